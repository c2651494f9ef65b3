// The wizard's load and unload: the pages prepared in order (banner, texts,
// first page, cases, filter, accounts, sending rule, field names, wheel
// procedure of the grids), and the release of what a run held.
#include "wizard/wizard_startup.h"

#include <cstdint>
#include <optional>

#include "common/accts_list_fill.h"
#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "filesources/grid_module_state.h"
#include "merge/send_using_pref_acct.h"
#include "platform/access/application.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/dao/database.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/win/desktop.h"
#include "platform/win/window_procs.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/cls_case.h"
#include "settings/tips.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_pictures.h"

namespace corvane::wizard {

namespace {

constexpr int16_t kResWizardBanner = 607;
constexpr int16_t kResProductText = 516;
constexpr int16_t kStartTip = 2;
constexpr const char* kDeliveryNote =
    " will mark your e-mails for delivery using your chosen time as the start time. You must "
    "ensure that your computer is connected to the Internet at the appropriate time";
// The case list's sentence column is this much narrower than the list.
constexpr int32_t kSentenceColumnMargin = 50;

bool IsEmptinessCondition(const std::string& condition) {
  return condition == "IS EMPTY" || condition == "IS NOT EMPTY";
}

// A whole number of at most nine digits (so it fits the merge's counters).
std::optional<int32_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  int32_t value = 0;
  for (char c : text)
    value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::string CaseSentence(const std::string& field, const std::string& condition,
                         const std::string& value, const std::string& inserted) {
  std::string sentence = "IF " + field + " " + condition;
  if (!IsEmptinessCondition(condition))
    sentence += " '" + value + "'";
  sentence += " THEN INSERT ";
  if (inserted.empty())
    return sentence + "[Nothing]";
  if (inserted.front() == '[')
    return sentence + inserted;
  return sentence + "'" + inserted + "'";
}

std::string RuleLinkCaption(std::string_view stored) {
  const std::string text = runtime::Trim(std::string(stored));
  const size_t blank = text.find(' ');
  if (blank != std::string::npos) {
    const std::optional<int32_t> count = WholeNumber(runtime::Trim(text.substr(0, blank)));
    const std::optional<int32_t> minutes = WholeNumber(runtime::Trim(text.substr(blank + 1)));
    if (count && minutes && *count >= 1)
      return "Send " + std::to_string(*count) + " e-mail(s) every " + std::to_string(*minutes) +
             " minute(s)";
  }
  return kRuleAllAtOnceCaption;
}

std::string CasesCorruptNotice(const std::string& folderPath) {
  return "The list of your CASES appears to be corrupted.\r\n\r\n"
         "This data is saved in an e-mail labeled 'Corvane CASES' in the folder " +
         folderPath +
         ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
         "You can correct this by:\r\n"
         "1. Deleting/renaming your old data email so that Corvane can automatically make a new "
         "email to save its data\r\n"
         "2. Manually fixing the error in the data email";
}

void frmWizard::Form_Load() {
  common::AppGlobals& g = common::Globals();
  // 1. The distribution-list warning, and tip 2 unless a wizard is open or
  // the last run just finished.
  blnShowMissingMemberMsg = true;
  if (!blnWizardFinished && !g.gWizardLoaded)
    settings::DisplayTip(kStartTip);
  blnWizardFinished = false;
  // The e-mail this run merges: the one of the compose window it opens on.
  WizardEmailRecord();
  // 2, 3. The banner and the delivery note.
  BannerLoad();
  std::string product;
  if (g.clsRes && g.clsRes->DLL_LoadString(kResProductText, product, common::kResourceStringBuffer))
    lblS7_1.SetCaption(product + kDeliveryNote);
  // 4, 5. A fresh run: no page on show yet.
  blnLastStep = false;
  blnListsLoading = false;
  blnCancel = false;
  for (int32_t page = 0; page < kPageCount; ++page)
    fraStep(page).SetLeft(kParkedFrameLeft);
  // 6, 7. The resource texts, then the first page.
  common::FormResourceStringsApply(*this);
  int16_t forward = kDirectionNext;
  if (g.gblnWizardInitiatedAtExplorer || !blnMailInspOpen) {
    int16_t first = kPageChooseEmail;
    SetStep(first, forward);
  } else {
    int16_t first = kPageChooseSource;
    SetStep(first, forward);
    cmdNav(kNavBack).SetEnabled(false);
  }
  // 8 to 13. The category choice, the cases and the filter.
  cboCategorySave.SetListIndex(0);
  CasesLoad();
  FilterStatusLoad();
  if (lstVReplaceFields.ListItems().Count() < 2) {
    cmdUpDown(1).SetEnabled(false);
    cmdUpDown(3).SetEnabled(false);
  }
  // 14, 15. The accounts.
  AccountsLoad();
  // 16. The sending rule.
  lblRuleLink.SetCaption(RuleLinkCaption(common::GetSettingValue("SendingRule", "")));
  // 17. The Outlook Address Book comes with Outlook 2007.
  common::ResumeNext versionTest("frmWizard.Form_Load");
  versionTest.Step([this] {
    if (common::GetOutlookVersionNumber() < 12)
      optGALAddrBk.SetEnabled(false);
  });
  // 18 to 22. Field names, categories, the ticked count and the pickers.
  OutlookFieldNamesInit();
  ContactCategories.Reset();
  dgVData.SetTag("0");
  cboEmail.SetListIndex(0);
  cboName.SetListIndex(3);
  cboCompany.SetListIndex(0);
  cmdPreviewNavigate(0).SetTag("");
  // 23. The wheel procedure on both grids (restored by the unload).
  RecipientGridLoad();
}

void frmWizard::BannerLoad() {
  forms::PicturePtr banner;
  if (!common::LoadBitmapFromResourceDLL(kResWizardBanner, banner) || !banner)
    banner = WizardBitmapResource(kWizardBannerResource);
  for (int32_t page = 0; page < kPageCount; ++page)
    imgWizTop(page).SetPicture(banner);
}

void frmWizard::CasesLoad() {
  forms::ColumnHeaders& columns = lstVReplaceFields.ColumnHeaders();
  columns.Clear();
  columns.Add(0, "", "", lstVReplaceFields.Width() - kSentenceColumnMargin);
  for (const char* header : {"[Fields]", "Criteria", "Value", "", "[Field]/Value"})
    columns.Add(0, "", header, 0);

  gclsCase = std::make_shared<savedata::clsCASE>();
  bool loaded = false;
  try {
    loaded = gclsCase->LoadList();
  } catch (const com::ComError&) {
    loaded = false;  // an unreadable table is reported as corrupt below
  }
  if (!loaded) {
    chkSaveReplaceFields.SetEnabled(false);
    gCaseEmailCorrupt = true;
    lblCASEcorrupt.SetCaption(CasesCorruptNotice(common::GetSettingValue("FolderPath", "")));
    return;
  }
  const int32_t count = gclsCase->Count();
  for (int32_t i = 1; i <= count; ++i) {
    gclsCase->SetAbsolutePosition(std::to_string(i));
    const std::string field = gclsCase->strField();
    const std::string condition = gclsCase->strCondition();
    const std::string value = gclsCase->strValue();
    const std::string inserted = gclsCase->strField2();
    auto row =
        lstVReplaceFields.ListItems().Add(0, "", CaseSentence(field, condition, value, inserted));
    row->SetSubItems(1, field);
    row->SetSubItems(2, condition);
    row->SetSubItems(3, value);
    row->SetSubItems(4, "THEN");
    row->SetSubItems(5, inserted);
    row->Checked = gclsCase->blnChecked();
    // The row's key to its saved case, for editing and removing it.
    row->Tag = gclsCase->RowKey(i);
  }
  gCaseEmailCorrupt = false;
}

void frmWizard::FilterStatusLoad() {
  gclsAdvFilter = std::make_shared<savedata::clsAdvFilter>();
  bool loaded = false;
  try {
    loaded = gclsAdvFilter->LoadList();
  } catch (const com::ComError&) {
    loaded = false;
  }
  if (!loaded) {
    gAdvFilterEmailCorrupt = true;
    return;
  }
  const int32_t count = gclsAdvFilter->Count();
  for (int32_t i = 1; i <= count; ++i) {
    gclsAdvFilter->SetAbsolutePosition(std::to_string(i));
    if (gclsAdvFilter->blnChecked()) {
      lblFilterStatus.SetCaption("Filter Has been Applied");
      lblFilterStatus.SetForeColor(kLinkHoverColour);
      lblFilterStatus.SetFontBold(true);
      lblFilterLink.SetCaption("Edit Filter");
      break;
    }
    lblFilterStatus.SetCaption("No Filtering has been applied");
    lblFilterStatus.SetForeColor(kSystemButtonTextColour);
    lblFilterStatus.SetFontBold(false);
    lblFilterLink.SetCaption("Filter Contacts");
  }
  gAdvFilterEmailCorrupt = false;
}

void frmWizard::AccountsLoad() {
  // Without a readable profile the controls keep their design: the page
  // still opens, and the merge reports what it cannot reach.
  common::ResumeNext accounts("frmWizard.Form_Load");
  accounts.Step([this] {
    if (!merge::IsExchangeStorePresent())
      txtOtherAccName.SetEnabled(false);
  });
  accounts.Step([this] {
    if (common::GetOutlookVersion() != "9") {
      common::AcctsListFill(cboAccounts);
      return;
    }
    cboAccounts.Clear();
    cboAccounts.AddItem(kDefaultAccountItem2000);
    txtOtherAccName.SetVisible(false);
    lblAcNameLabel.SetVisible(false);
  });
}

void frmWizard::Form_Unload(bool& /*cancel*/) {
  common::AppGlobals& g = common::Globals();
  // Every step on its own: a failing one never stops the ones after it, so
  // no wizard stays recorded open and no Access or Excel is left running.
  common::ResumeNext step("frmWizard.Form_Unload");
  step.Step([&] {
    gclsAdvFilter = nullptr;
    gclsCase = nullptr;
  });
  step.Step([&] {
    g.gExcelApp = nullptr;
    if (com::ObjectPtr book = std::move(g.SourceWorkbook))
      com::CallByName(book, "Close", com::CallKind::Method);
  });
  step.Step([&] {
    oclsExtFileInfo = nullptr;
    oclsTemplates = nullptr;
  });
  step.Step([&] { g.SelectNamesDialog = nullptr; });
  step.Step([&] {
    if (std::shared_ptr<access::Application> access = std::move(AccessApplication)) {
      step.Step([&] { access->CloseCurrentDatabase(); });
      access->Quit();
    }
  });
  step.Step([&] {
    if (std::shared_ptr<dao::Database> database = std::move(AccessDatabase))
      database->Close();
  });
  step.Step([&] {
    g.gRDOSession = nullptr;
    g.gblnWizardInitiatedAtExplorer = false;
  });
  // Help opens through HTML Help: close its windows.
  step.Step([&] {
    if (blnHelpShown)
      win::HtmlHelp(0, "", win::HH_CLOSE_ALL, 0);
    blnHelpShown = false;
  });
  g.gWizardLoaded = false;
  g.gWizardLoadedOnInsptEID.clear();
  CC_BCC_Attach_Clear(false);
  step.Step([&] { g.m_Rs_4Word = nullptr; });
  step.Step([&] {
    htmlTemplate = nullptr;
    htmlPreview = nullptr;
  });
  step.Step([&] {
    if (std::shared_ptr<ado::Recordset> clone = std::move(m_Rs_Clone)) {
      if (clone->State() == ado::adStateOpen)
        clone->Close();
    }
  });
  // The grids go with the window: give them back their own procedures.
  step.Step([&] { GridWheelRestore(); });
  blnWizardFinished = false;
}

void frmWizard::GridWheelRestore() {
  filesources::GridModuleState& module = filesources::GridModule();
  if (module.wizard.lock().get() != this)
    return;
  if (module.glngPrevWndProcVData != 0)
    win::SetWindowLongA(dgVData.hWnd(), win::GWL_WNDPROC, module.glngPrevWndProcVData);
  if (module.glngPrevWndProcVDataViewOnly != 0)
    win::SetWindowLongA(dgVDataViewOnly.hWnd(), win::GWL_WNDPROC,
                        module.glngPrevWndProcVDataViewOnly);
  module.glngPrevWndProcVData = 0;
  module.glngPrevWndProcVDataViewOnly = 0;
  module.wizard.reset();
}

}  // namespace corvane::wizard
