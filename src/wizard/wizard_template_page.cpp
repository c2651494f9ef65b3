// Page 0's template list with its preview, the template manager offered by
// a right-click on the list, and the two large previews (page 0's chosen
// e-mail, page 7's merged messages).
#include <filesystem>
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/preview_page_files.h"
#include "common/product_info.h"
#include "legacy/object_model_members.h"
#include "platform/ado/recordset.h"
#include "platform/forms/apartment_forms.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "preview/frm_email_preview.h"
#include "preview/preview_html.h"
#include "preview/preview_tokens.h"
#include "preview/temp_files.h"
#include "savedata/cls_templates.h"
#include "savedata/frm_template_list.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kWaitingCaption = "Waiting for preview ...";
constexpr const char* kTemplateMissingCaption = "Template not available";
constexpr const char* kTemplateMissingFile = "template_missing.html";

// Runs a step with its errors ignored.
template <class Step>
void Ignoring(Step&& step) {
  try {
    step();
  } catch (...) {
    // Ignored, as the page's own steps are.
  }
}

// The file of the working folder ("" when the folder cannot be made).
std::string WorkingFile(const std::string& name) {
  const std::string folder = preview::CreateTempFolders();
  if (folder.empty())
    return "";
  return (std::filesystem::path(folder) / name).string();
}

// The notice shown in place of a template that can no longer be opened.
std::string TemplateMissingPage() {
  const std::string path = WorkingFile(kTemplateMissingFile);
  if (path.empty())
    return "";
  const std::string page =
      "<HTML><HEAD><TITLE>Template not available</TITLE></HEAD><BODY>"
      "<P><FONT face=Arial size=2>This template could not be opened. It may have been "
      "moved or deleted since the list was filled.</FONT></P>"
      "<P><FONT face=Arial size=2>Please choose another template, or close the wizard and "
      "start it again to refresh the list.</FONT></P></BODY></HTML>";
  return preview::TextFileWrite(path, page) ? path : "";
}

// Null when no dialog is held or the object is of another type, so callers test the result before
// counting recipients.
std::shared_ptr<outlook::SelectNamesDialog> PickedNames() {
  return std::dynamic_pointer_cast<outlook::SelectNamesDialog>(common::Globals().SelectNamesDialog);
}

}  // namespace

// The menu stays invisible because it is shown only as a popup by lstTemplates_MouseUp. The
// handlers capture this, so they must not be called once the wizard is gone.
void frmWizard::TemplatePageDesign() {
  mnuTemplates.SetCaption("mnuTemplates");
  mnuTemplates.SetVisible(false);
  mnuTemplates_AddEditTemplates.SetCaption("Add/Edit Templates (Template Manager)");
  mnuTemplates_AddEditTemplates.OnClick = [this] { mnuTemplates_AddEditTemplates_Click(); };
  lstTemplates.OnClick = [this] { lstTemplates_Click(); };
  lstTemplates.OnMouseUp = [this](int32_t button, int32_t shift, float x, float y) {
    lstTemplates_MouseUp(button, shift, x, y);
  };
  lblTemplateLargePreview.OnClick = [this] { lblTemplateLargePreview_Click(); };
}

// Shows the chosen row in the small browser. Row n above 0 is template n, found by the position
// StepChooseEmail gave it; row 0, and also no selection at -1, shows the blank e-mail page. A
// template that fails to open ends in the notice, not in an error.
void frmWizard::lstTemplates_Click() {
  lblTemplatePreviewStatus.SetCaption(kWaitingCaption);
  lblTemplatePreviewStatus.SetVisible(true);
  const int32_t row = lstTemplates.ListIndex();
  com::ObjectPtr mail;
  if (row > 0) {
    std::string page;
    // Each failure, from a missing Outlook to an id that no longer opens, leaves page empty, so
    // the one test below covers them all. The throw for a null object takes the same route.
    try {
      auto templates = std::dynamic_pointer_cast<savedata::clsTemplates>(oclsTemplates);
      auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
      if (!templates || !app)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // The position must be set before the id is read, as the collection hands out the values of
      // its current template.
      templates->AbsolutePosition(row);
      mail = app->GetNamespace("MAPI")->GetItemFromID(templates->strTemplateEntryID());
      page = preview::GetHTMLFile(mail, "");
    } catch (...) {
      page.clear();
    }
    if (page.empty()) {
      // The template was moved or deleted after the list was filled: the
      // preview says so and the wizard goes on.
      Ignoring([&] {
        const std::string notice = TemplateMissingPage();
        runtime::DoEvents();
        if (!notice.empty())
          wbPreview.Navigate(notice);
        // The page's completion events pass first, so the label keeps the
        // notice's caption.
        runtime::DoEvents();
      });
      lblTemplatePreviewStatus.SetCaption(kTemplateMissingCaption);
      lblTemplatePreviewStatus.SetVisible(true);
      return;
    }
    // Waiting events are handled before the browser is sent to the new page.
    runtime::DoEvents();
    wbPreview.Navigate(page);
  } else {
    Ignoring([&] {
      bool blankEmail = true;
      const std::string page = common::Create_GALAddrBk_DL_Preview(blankEmail);
      runtime::DoEvents();
      wbPreview.Navigate(page);
    });
  }
  // A failed refresh doesn't matter: the navigation has already been asked for.
  Ignoring([&] {
    runtime::DoEvents();
    wbPreview.Refresh();
  });
  // The mail item is held until the preview has been requested, then released.
  mail.reset();
}

void frmWizard::lstTemplates_MouseUp(int32_t Button, int32_t /*Shift*/, float X, float Y) {
  if (Button == forms::vbRightButton)
    PopupMenu(mnuTemplates, 0, X, Y);
}

void frmWizard::mnuTemplates_AddEditTemplates_Click() {
  const int32_t answer = forms::MsgBox(
      "Do you wish to close the wizard and go to the Template Manager?\r\n\r\n"
      "Template Manager can be used to edit existing or add new templates to Corvane.",
      forms::vbYesNo | forms::vbQuestion, "Add/Edit Templates - " + common::AppTitle());
  if (answer != forms::vbYes)
    return;
  // Hidden first, so the wizard isn't on screen behind the modal manager. Show returns when the
  // manager closes, and since its errors are ignored, Unload is reached in either case.
  Hide();
  Ignoring([] {
    auto& manager = forms::Default<savedata::frmTemplateList>();
    manager.Load();
    manager.Show(forms::vbModal);
  });
  Unload();
}

void frmWizard::lblTemplateLargePreview_Click() {
  common::ReportErrors("frmWizard.lblTemplateLargePreview_Click", [&] {
    auto& window = forms::Default<preview::frmEmailPreview>();
    window.Load();
    window.blnLoadTemplates = true;
    window.SetTemplatePreviewMode();
    // Row 0 is the blank e-mail; any other index counts as a template.
    const bool templateRow = lstTemplates.ListIndex() != 0;
    // Outlook 2007 reports 12, so this is true from that version on. Only the blank e-mail on such
    // a version uses temp_mht.mht; a template, or any row on Outlook 2003 (11), uses
    // temp_html.html.
    const bool mimeHtml = common::GetOutlookVersionNumber() > 11;
    window.strCurrentHtmFilePath =
        WorkingFile(templateRow || !mimeHtml ? "temp_html.html" : "temp_mht.mht");
    window.Show(forms::vbModal);
  });
}

void frmWizard::lblLargeEmailPreview_Click() {
  const bool addressBook = optGALAddrBk.Value();
  // Fetched once and shared by the preview and the button update below, so both count the same
  // recipients. It stays null for other sources.
  std::shared_ptr<outlook::SelectNamesDialog> names = addressBook ? PickedNames() : nullptr;
  common::ReportErrors("frmWizard.lblLargeEmailPreview_Click",
                       [&] { LargeEmailPreviewShow(addressBook, names); });
  // From here on errors are ignored, so the buttons are always set.
  Ignoring([&] {
    if (addressBook) {
      // The browser's tag holds the number of the recipient shown, counted from 1. With "3" shown
      // of 3 picked, Previous is enabled and Next is not. An empty tag reads as 0.
      const int32_t shown = static_cast<int32_t>(runtime::Val(wbEmailPreview.Tag()));
      const int32_t picked = names ? names->Recipients()->Count() : 0;
      cmdPreviewNavigate(0).SetEnabled(shown != 1);
      cmdPreviewNavigate(1).SetEnabled(shown != picked);
    } else {
      // For other sources the recordset's own position, also counted from 1, takes the place of
      // the tag.
      const int32_t position = m_Rs ? m_Rs->AbsolutePosition() : 0;
      cmdPreviewNavigate(0).SetEnabled(position != 1);
      cmdPreviewNavigate(1).SetEnabled(m_Rs_Recordcount() != position);
    }
  });
}

// Hands the large window its page, button state and count, waits until it closes, then refreshes
// the small browser. The order matters: Show is modal, so whatever the window needs must be set
// before it.
void frmWizard::LargeEmailPreviewShow(bool addressBook,
                                      const std::shared_ptr<outlook::SelectNamesDialog>& names) {
  auto& window = forms::Default<preview::frmEmailPreview>();
  window.Load();
  std::string page = WorkingFile(preview::kPageFileName);
  if (names) {
    const int32_t shown = static_cast<int32_t>(runtime::Val(wbEmailPreview.Tag()));
    // The tag may be empty or out of date, so the number is checked against the picked names
    // before it is used as an index. A distribution list has no merged page of its own and is
    // passed on as the marker kGALAddressBookDL.
    if (shown >= 1 && shown <= legacy::PickedNamesCount(names)) {
      const com::ObjectPtr entry = legacy::PickedAddressEntry(names, shown);
      if (entry && legacy::AddressEntryUserTypeOf(entry) ==
                       outlook::OlAddressEntryUserType::olExchangeDistributionListAddressEntry)
        page = kGALAddressBookDL;
    }
  }
  window.strCurrentHtmFilePath = page;
  const bool previous = cmdPreviewNavigate(0).Enabled();
  const bool next = cmdPreviewNavigate(1).Enabled();
  // Packs both button states into one number: 3 when both are enabled, 1 for Previous only, 0 for
  // Next only, 2 for neither. On the first of several recipients Previous is off and Next is on,
  // which gives 0.
  window.intDisableNavButton = previous && next ? 3 : (previous ? 1 : (next ? 0 : 2));
  const int32_t count =
      addressBook ? (names ? names->Recipients()->Count() : 0) : m_Rs_Recordcount();
  window.txtMaxCount.SetText(std::to_string(count));
  window.blnLoadTemplates = false;
  window.Show(forms::vbModal);

  // The window may have moved to another recipient: the page shows it now.
  if (page == kGALAddressBookDL) {
    // The marker is not a path the browser could open, so it is exchanged for a real preview file
    // before Navigate.
    bool blankEmail = false;
    page = common::Create_GALAddrBk_DL_Preview(blankEmail);
  }
  wbEmailPreview.Navigate(page);
  // The three calls share one guard: if the first refresh fails, the event pump and the second
  // refresh are skipped as well.
  Ignoring([&] {
    wbEmailPreview.Refresh();
    runtime::DoEvents();
    wbEmailPreview.Refresh();
  });
}

}  // namespace corvane::wizard
