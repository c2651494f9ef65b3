// frmTemplateList: the template manager, the modal dialog "Templates". It
// lists the templates of the Templates folder (a clsTemplates made at the
// load, entry i standing for position i + 1) with a preview of the one
// selected, and offers New, Edit, Delete, Import, a large preview and
// Close. New and Edit end the dialog: the e-mail opens in its own compose
// window carrying the template marker, whose Save Template files it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/object.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/web_browser.h"
#include "platform/outlook/fwd.h"
#include "savedata/cls_templates.h"

namespace corvane::savedata {

// The width every entry of the list is padded to with blanks.
inline constexpr int64_t kTemplateEntryWidth = 500;
// The entry of a template whose stored subject is empty.
inline constexpr const char* kEmptySubjectEntry = "[No Subject]";
// The colour of the import status.
inline constexpr uint32_t kTemplateStatusColour = 0xC0;

class frmTemplateList : public forms::Form {
 public:
  frmTemplateList();

  // The background; the pointer over it turns the link blue again.
  forms::PictureBox picUnprocessedEmails{*this, "picUnprocessedEmails"};
  forms::Label Label1{*this, "Label1"};
  forms::ListBox lstTemplates{*this, "lstTemplates"};
  forms::PictureBox picPreviewPane{*this, "picPreviewPane"};
  forms::Frame fraPreviewPane{*this, "fraPreviewPane"};
  forms::WebBrowser WebBrowser1{*this, "WebBrowser1"};
  forms::Label lblTemplateLargePreview{*this, "lblTemplateLargePreview"};
  // Shown while templates are imported.
  forms::Label lblStatus{*this, "lblStatus"};
  forms::CommandButton cmdAdd{*this, "cmdAdd"};
  forms::CommandButton cmdEdit{*this, "cmdEdit"};
  forms::CommandButton cmdDelete{*this, "cmdDelete"};
  forms::CommandButton cmdImport{*this, "cmdImport"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // The list object behind lstTemplates: made at the load (and again after
  // an import), released by Close.
  std::shared_ptr<clsTemplates> oclsTemplates;
  // False while the list is being (re)filled: clicks on it are ignored.
  bool blnListLoaded = false;
  // The document WebBrowser1 shows; released when the dialog unloads.
  com::ObjectPtr htmlTemplate;

  // Fills lstTemplates from the list object, selects the first entry,
  // updates the buttons and the preview, and lets the list scroll as far
  // as the widest subject.
  void PopulateList();
  // The buttons for the entries and the selection, and the preview of the
  // selected template (written as the working folder's temp_html.html).
  void DisableEnableAddEdit();
  // Removes the selected template (into Deleted Items) and its entry.
  void deleteTemplate();
  // After New and Edit: tip 4, or on Outlook 2002 and 2003 with Word as the
  // editor the Word macro that shows it; nothing on Outlook 2000 with Word,
  // nor before 2007 when the add-in wraps no window.
  void PromptAddEditMessage();
  bool htmlTemplate_oncontextmenu() { return false; }

  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdDelete_Click();
  // The import of templates from a ZIP file.
  void cmdImport_Click();
  void cmdCancel_Click();
  void lstTemplates_Click();
  void lblTemplateLargePreview_Click();

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;

 private:
  // Opens the e-mail in its compose window with the template marker.
  void OpenForEditing(const outlook::OutlookItemPtr& mail);
  void Edit();
};

}  // namespace corvane::savedata
