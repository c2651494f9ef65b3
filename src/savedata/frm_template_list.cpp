// frmTemplateList: its design, the list with its preview, New, Edit,
// Delete, the large preview and Close.
#include "savedata/frm_template_list.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/mailbox_folders.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "host/wrapper_collections.h"
#include "merge/mapi_namespace.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/safeitems/safe_items.h"
#include "preview/frm_email_preview.h"
#include "preview/preview_html.h"
#include "preview/temp_files.h"
#include "savedata/template_properties.h"
#include "wizard/wizard_pictures.h"

namespace corvane::savedata {

namespace {

constexpr const char* kPreviewFile = "temp_html.html";
constexpr const char* kSafeInspectorProgId = "crvRedemption.crvSafeInspector";

// Runs a step with its errors ignored.
template <class Step>
void Ignoring(Step&& step) {
  // Used for steps whose failure must not stop what follows: the browser's refresh and the
  // e-mail's second save.
  try {
    step();
  } catch (...) {
    // Ignored, as the step's own description asks.
  }
}

// The caller supplies the separator, as in "Delete Template - ", and the application title follows
// it.
std::string Titled(const std::string& before) {
  return before + common::AppTitle();
}

// The template e-mail with that entry id, from the "MAPI" namespace.
outlook::OutlookItemPtr TemplateMail(const std::string& entryID) {
  outlook::OutlookItemPtr mail = merge::MapiNamespace()->GetItemFromID(entryID);
  // A missing item becomes an error here, so callers need no null test of their own and their
  // error report covers the case.
  if (!mail)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return mail;
}

// True when Outlook's active compose or read window shows the item with
// that entry id (an item without one, such as an unsaved e-mail, is none).
bool OpenInActiveWindow(const std::string& entryID) {
  // A failure while asking Outlook counts as "not open", so editing goes ahead.
  try {
    std::shared_ptr<outlook::Inspector> window = merge::OutlookApplication()->ActiveInspector();
    if (!window)
      return false;
    outlook::OutlookItemPtr item = window->CurrentItem();
    return item && item->EntryID() == entryID;
  } catch (...) {
    return false;
  }
}

}  // namespace

frmTemplateList::frmTemplateList() : forms::Form("frmTemplateList") {
  SetCaption("Templates");
  SetWidth(9900);
  SetHeight(6300);
  picUnprocessedEmails.Move(0, 0, 9780, 5820);
  picUnprocessedEmails.SetBorderStyle(0);
  Label1.SetCaption("List of Templates:");
  Label1.Move(120, 120, 3255, 255);
  lstTemplates.Move(120, 420, 3255, 4515);
  picPreviewPane.Move(3480, 120, 6180, 4545);
  fraPreviewPane.Move(0, 0, 6180, 4545);
  fraPreviewPane.SetContainer(&picPreviewPane);
  WebBrowser1.Move(60, 60, 6060, 4425);
  WebBrowser1.SetContainer(&fraPreviewPane);
  lblTemplateLargePreview.SetCaption("Show Preview in Larger Window");
  lblTemplateLargePreview.Move(3480, 4710, 3015, 255);
  lblTemplateLargePreview.SetForeColor(common::kLinkNormalColor);
  lblTemplateLargePreview.SetMousePointer(forms::vbCustom);
  lblTemplateLargePreview.SetMouseIcon(wizard::LinkHandCursor());
  lblStatus.SetCaption("Importing Templates. Please wait ...");
  lblStatus.Move(120, 4995, 5415, 255);
  lblStatus.SetForeColor(kTemplateStatusColour);
  lblStatus.SetVisible(false);
  cmdAdd.SetCaption("&New");
  cmdAdd.Move(120, 5340, 1095, 375);
  cmdEdit.SetCaption("&Edit");
  cmdEdit.Move(1320, 5340, 1095, 375);
  cmdDelete.SetCaption("&Delete");
  cmdDelete.Move(2520, 5340, 1095, 375);
  cmdImport.SetCaption("&Import");
  cmdImport.Move(3720, 5340, 1095, 375);
  cmdCancel.SetCaption("&Close");
  cmdCancel.Move(8565, 5340, 1095, 375);
  cmdCancel.SetCancel(true);

  cmdAdd.OnClick = [this] { cmdAdd_Click(); };
  cmdEdit.OnClick = [this] { cmdEdit_Click(); };
  cmdDelete.OnClick = [this] { cmdDelete_Click(); };
  cmdImport.OnClick = [this] { cmdImport_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
  lstTemplates.OnClick = [this] { lstTemplates_Click(); };
  // Focus refreshes the buttons and the preview without the blnListLoaded test that
  // lstTemplates_Click makes.
  lstTemplates.OnGotFocus = [this] { DisableEnableAddEdit(); };
  lstTemplates.OnDblClick = [this] { cmdEdit_Click(); };
  lblTemplateLargePreview.OnClick = [this] { lblTemplateLargePreview_Click(); };
  // The link lights up while the mouse moves over it and returns to normal when the mouse moves
  // over the picture box around it, so the two handlers belong together.
  lblTemplateLargePreview.OnMouseMove = [this](int32_t, int32_t, float, float) {
    common::LinkLabelHighlight(lblTemplateLargePreview);
  };
  picUnprocessedEmails.OnMouseMove = [this](int32_t, int32_t, float, float) {
    common::LinkLabelNormal(lblTemplateLargePreview);
  };
  // The context-menu handler is attached to the document, not to the browser, so it is set again
  // for each page that finishes loading.
  WebBrowser1.OnDocumentComplete = [this](const std::string&) {
    forms::HtmlDocumentPtr document = WebBrowser1.Document();
    if (document)
      document->oncontextmenu = [this] { return htmlTemplate_oncontextmenu(); };
    htmlTemplate = document;
  };
}

void frmTemplateList::Form_Load() {
  // While this is false lstTemplates_Click does nothing, so a click raised during the filling
  // builds no preview; PopulateList refreshes once itself at its end.
  blnListLoaded = false;
  oclsTemplates = std::make_shared<clsTemplates>();
  PopulateList();
  blnListLoaded = true;
}

void frmTemplateList::Form_Unload(bool& /*cancel*/) {
  // Lets go of the page's document when the form unloads.
  htmlTemplate = nullptr;
}

// Row i of the list stands for template i + 1, and preview, edit and delete all count on it. No
// template may be skipped or sorted here, which is why one with a blank subject gets a substitute
// entry instead of being left out.
void frmTemplateList::PopulateList() {
  // 1.
  lstTemplates.Clear();
  // 2.
  double widest = 0;
  // With no template set the count is 0, and the list is simply left empty.
  const int32_t count = oclsTemplates ? oclsTemplates->TemplateCount() : 0;
  for (int32_t position = 1; position <= count; ++position) {
    oclsTemplates->AbsolutePosition(position);
    std::string subject = oclsTemplates->strTemplateSubject();
    if (runtime::Trim(subject).empty())
      subject = kEmptySubjectEntry;
    // The subject is padded with spaces up to kTemplateEntryWidth; the maximum with 0 keeps the
    // count of spaces from going negative for a longer one.
    const int64_t length = runtime::Len(subject);
    // A subject of 500 characters or more is listed as it is.
    lstTemplates.AddItem(subject +
                         runtime::Space(std::max<int64_t>(0, kTemplateEntryWidth - length)));
    // Measured on the subject without its padding, so the scroll range follows the widest real
    // text. A subject 180.4 pixels wide gives 190.4 with the margin, rounded to 190.
    const double pixels = std::round(ScaleX(TextWidth(subject), ScaleMode(), forms::vbPixels) + 10);
    widest = std::max(widest, pixels);
  }
  // 3.
  if (count > 0)
    lstTemplates.SetListIndex(0);
  // 4.
  DisableEnableAddEdit();
  // 5.
  common::SetListHorizontalExtent(lstTemplates, static_cast<int32_t>(widest));
}

// Brings the buttons and the preview in line with the selection. An error on the way is reported
// and ends the step, leaving the Edit and Delete buttons as they were.
void frmTemplateList::DisableEnableAddEdit() {
  common::ReportErrors("frmProcTemplateList.DisableEnableAddEdit", [&] {
    // 1.
    if (lstTemplates.ListCount() == 0) {
      cmdAdd.SetEnabled(true);
      cmdEdit.SetEnabled(false);
      cmdDelete.SetEnabled(false);
      // Hidden so that the page of a template just deleted does not stay on view.
      WebBrowser1.SetVisible(false);
      return;
    }
    // 2.
    WebBrowser1.SetVisible(true);
    const int32_t selected = lstTemplates.ListIndex();
    if (selected >= 0) {
      if (!oclsTemplates)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // List rows count from 0 and templates from 1. The position has to be set first, as the
      // entry id is read from the current template.
      oclsTemplates->AbsolutePosition(selected + 1);
      outlook::OutlookItemPtr mail = TemplateMail(oclsTemplates->strTemplateEntryID());
      const std::string page = preview::GetHTMLFile(mail);
      WebBrowser1.Navigate(page);
      // Gives the navigation a chance to start before the refresh. A refresh that fails is
      // ignored, so the buttons below are still set.
      runtime::DoEvents();
      Ignoring([&] { WebBrowser1.Refresh(); });
    }
    // 3.
    cmdAdd.SetEnabled(true);
    cmdEdit.SetEnabled(selected >= 0);
    cmdDelete.SetEnabled(selected >= 0);
  });
}

void frmTemplateList::lstTemplates_Click() {
  if (blnListLoaded)
    DisableEnableAddEdit();
}

void frmTemplateList::cmdAdd_Click() {
  common::ReportErrors("frmTemplateList.cmdAdd_Click", [&] {
    // 1.
    outlook::OutlookItemPtr mail =
        merge::OutlookApplication()->CreateItem(outlook::OlItemType::olMailItem);
    auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
        com::CreateObject(common::kSafeMailItemProgId));
    if (!safe)
      throw com::ComError(com::err::kObjectVariableNotSet);
    safe->SetItem(mail);
    // 2.
    Unload();
    // 3. The new e-mail is kept in the Templates folder from the start.
    if (common::Globals().gblnGoogleApp) {
      outlook::FolderPtr templates = common::GetTemplatesFolder();
      if (!templates)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // Move returns the item in its new folder, and the old reference no longer stands for it.
      // Both mail and the safe wrapper must therefore be pointed at the returned one.
      mail = mail->Move(templates);
      safe->SetItem(mail);
    }
    // 4-5.
    OpenForEditing(mail);
  });
}

void frmTemplateList::cmdEdit_Click() {
  // Also runs on a double click in the list.
  common::ReportErrors("frmTemplateList.cmdEdit_Click", [&] { Edit(); });
}

void frmTemplateList::Edit() {
  // 1.
  const int32_t selected = lstTemplates.ListIndex();
  if (selected < 0) {
    forms::MsgBox("Select a template to edit!", forms::vbInformation,
                  Titled("No Template Selected - "));
    return;
  }
  // 2.
  if (!oclsTemplates)
    throw com::ComError(com::err::kObjectVariableNotSet);
  oclsTemplates->AbsolutePosition(selected + 1);
  // Kept in a local, since the steps after Unload should not depend on the form's state.
  const std::string entryID = oclsTemplates->strTemplateEntryID();
  // 3.
  if (OpenInActiveWindow(entryID)) {
    forms::MsgBox(
        "This item is already open or it is selected in Outlook.\r\n\r\n"
        "If you want to edit it close the " +
            common::AppTitle() + " screen or else choose another template to edit.",
        forms::vbInformation, common::AppTitle());
    return;
  }
  // 4.
  outlook::OutlookItemPtr mail = TemplateMail(entryID);
  // The e-mail is fetched first: if that fails, the dialog is still there. OpenForEditing works on
  // the e-mail alone and reads none of the form's controls.
  Unload();
  OpenForEditing(mail);
}

// Shared by New and Edit, so an edited template gets its marker written again. The e-mail is
// marked and saved before it is displayed, and the notice comes last because it looks for the
// window that Display opens.
void frmTemplateList::OpenForEditing(const outlook::OutlookItemPtr& mail) {
  // The marker's write saves the e-mail; the second save is the e-mail's own.
  AddTemplateUserProperties(mail, kTemplateMarkerValue);
  Ignoring([&] { mail->Save(); });
  mail->Display();
  PromptAddEditMessage();
}

void frmTemplateList::cmdDelete_Click() {
  if (lstTemplates.ListIndex() < 0) {
    forms::MsgBox("Select a template to delete!", forms::vbInformation,
                  Titled("No Template Selected - "));
    return;
  }
  const int32_t answer = forms::MsgBox(
      "Do you wish to delete the selected template?\r\n\r\nThe Delete cannot be undone.",
      forms::vbYesNo + forms::vbQuestion, Titled("Delete Template - "));
  if (answer == forms::vbYes)
    deleteTemplate();
}

void frmTemplateList::deleteTemplate() {
  // Runs from the last row up, because removing a row shifts those after it. With rows 1 and 3
  // selected, row 3 (template 4) goes first and row 1 is still template 2.
  for (int32_t i = lstTemplates.ListCount() - 1; i >= 0; --i) {
    if (!lstTemplates.Selected(i))
      continue;
    // The row leaves the list only when the template's removal succeeded, which keeps row i and
    // template i + 1 in step.
    lstTemplates.SetListIndex(i);
    // A template whose move fails stays listed, without a message.
    if (oclsTemplates && oclsTemplates->TemplateRemoveFromRS(i + 1))
      lstTemplates.RemoveItem(i);
  }
  // Run once after the loop, so the preview is not rebuilt for each deleted template.
  DisableEnableAddEdit();
  if (lstTemplates.ListCount() > 0 && lstTemplates.ListIndex() < 0)
    lstTemplates.SetListIndex(0);
}

void frmTemplateList::lblTemplateLargePreview_Click() {
  if (lstTemplates.ListCount() < 1) {
    forms::MsgBox("There are no Templates to display.", forms::vbInformation,
                  Titled("No Templates - "));
    return;
  }
  common::ReportErrors("frmTemplateList.lblTemplateLargePreview_Click", [&] {
    auto& window = forms::Default<preview::frmEmailPreview>();
    window.Load();
    // The mode and the file path are set after Load and before Show: a modal Show returns only
    // when the window closes, too late for settings.
    window.blnLoadTemplates = true;
    window.SetTemplatePreviewMode();
    const std::string folder = preview::CreateTempFolders();
    // Without a temporary folder the path stays empty, not a bare file name.
    window.strCurrentHtmFilePath =
        folder.empty() ? std::string() : (std::filesystem::path(folder) / kPreviewFile).string();
    window.Show(forms::vbModal);
  });
}

void frmTemplateList::cmdCancel_Click() {
  // The template set is dropped with the dialog; the next Form_Load makes a new one.
  oclsTemplates = nullptr;
  Unload();
}

// Called right after Display; handling pending events first lets the new window come up before
// ActiveInspector is asked for it.
void frmTemplateList::PromptAddEditMessage() {
  // 1.
  runtime::DoEvents();
  // 2. Before Outlook 2007 the notice needs a wrapped window, and in Word
  // it comes from the Word template (Outlook 2000 has none to show).
  if (common::GetOutlookVersionNumber() <= 11) {
    if (host::InspWraps().Count() == 0)
      return;
    std::shared_ptr<outlook::Inspector> window = merge::OutlookApplication()->ActiveInspector();
    // An e-mail in another editor, or no active window at all, falls through to the ordinary tip
    // at the end.
    if (window && window->EditorType() == outlook::olEditorWord) {
      if (common::GetOutlookVersion() != "9") {
        auto safe = std::dynamic_pointer_cast<safeitems::SafeInspector>(
            com::CreateObject(kSafeInspectorProgId));
        if (!safe)
          throw com::ComError(com::err::kObjectVariableNotSet);
        safe->SetItem(window);
        // The notice is a macro run by name in Word itself, so Word's Application object is
        // reached through the inspector's editor.
        com::ObjectPtr word =
            com::CallByName(safe->WordEditor(), "Application", com::CallKind::PropertyGet)
                .AsObject();
        com::CallByName(word, "Run", com::CallKind::Method,
                        com::Variant("load_frmEditAddTemplatePrompt"));
      }
      // Leaves for each Word window, whether or not the macro was run, so the tip below is not
      // shown as well.
      return;
    }
  }
  // 3.
  common::TipShowFour();
}

}  // namespace corvane::savedata
