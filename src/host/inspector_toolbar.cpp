// The compose toolbar of Outlook 2000 to 2003 (see inspector_toolbar.h):
// the building of the add-in's own toolbar, the three state operations over
// it and over the Word template's toolbar, and the Save Template and Help
// clicks. These are members of the inspector wrapper.
#include "host/inspector_toolbar.h"

#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/help.h"
#include "common/item_tests.h"
#include "common/mailbox_folders.h"
#include "common/merge_start.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/preview_page_files.h"
#include "common/recipient_resolution.h"
#include "common/safe_item_binding.h"
#include "common/word_editor.h"
#include "host/command_bar_helpers.h"
#include "host/insp_wrap.h"
#include "merge/frm_progress_bar.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/office/command_bars.h"
#include "platform/outlook/item.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "preview/frm_wiz_or_quick_merge.h"
#include "savedata/template_save.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {

namespace {

template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const com::ComError&) {
  }
}

// A string of the resource library, else the built-in text.
std::string ResourceText(int16_t id, const std::string& fallback) {
  try {
    auto& res = common::Globals().clsRes;
    std::string text;
    if (res && res->DLL_LoadString(id, text, 256) && !text.empty())
      return text;
  } catch (const com::ComError&) {
  }
  return fallback;
}

void SetVisible(const com::ObjectPtr& control, bool visible) {
  if (!control)
    throw com::ComError(com::err::kObjectVariableNotSet);
  com::CallByName(control, "Visible", com::CallKind::PropertyPut, visible);
}

}  // namespace

// --- Building ---------------------------------------------------------------

void clsInspWrap::BuildInspectorToolbar() {
  // 1. Only on Outlook 2000 to 2003, and only an e-mail not yet sent.
  if (common::GetOutlookVersionNumber() >= 12)
    return;
  const com::ObjectPtr item = m_objInsp->CurrentItem();
  if (common::IsReceivedMail(item) || !common::SenderEmail(item).empty())
    return;

  // 2. The key text ends the buttons' tags, so no two windows share one.
  const std::string keyText = std::to_string(m_intKey);

  // 3. Word as the editor: the template's own toolbar serves the e-mail.
  if (m_blnWordEditor) {
    if (!common::IsOutlook2002WordMailBuild())
      common::WordTemplateLoad(m_objInsp, kWordTemplateFile);
    return;
  }

  // 4. Outlook as the editor: the wizard button's texts.
  const std::string wizardCaption = ResourceText(kInspWizardCaptionId, kInspWizardCaption);
  const std::string wizardTooltip = ResourceText(kInspWizardTooltipId, kInspWizardTooltip);
  const std::string title = common::AppTitle();

  // 5. The toolbar named after the application title: found, else made.
  auto bars = std::dynamic_pointer_cast<office::CommandBars>(m_objBarInspector->CommandBars());
  if (!bars)
    throw com::ComError(com::err::kObjectVariableNotSet);
  office::CommandBarPtr bar;
  Step([&] { bar = bars->Item(com::Variant(title)); });
  if (!bar)
    bar = bars->Add(title, office::msoBarTop, false, true);

  // 6. / 7. The m-Field menu with its default entries.
  m_popMField = ExplorerMenuPopUpAdd(bar, kInspMFieldCaption, kInspMFieldTooltip, true);
  FillMFieldPopup();

  // 8. The three buttons (nothing when the bar already holds one).
  const std::string& progId = common::Globals().gProgID;
  CBB_Insp_Wizard =
      ToolbarButtonAdd(progId, bar, wizardCaption, kInspWizardTagPrefix + keyText, wizardTooltip,
                       kInspWizardFaceId, false, kInspButtonStyle, "", "");
  CBB_Insp_SaveTemplate =
      ToolbarButtonAdd(progId, bar, kInspSaveTemplateCaption, kInspSaveTemplateTagPrefix + keyText,
                       kInspSaveTemplateTooltipPrefix + title, kInspSaveTemplateFaceId, true,
                       kInspButtonStyle, "", "");
  CBB_Insp_Help = ToolbarButtonAdd(progId, bar, kInspHelpCaption, kInspHelpTagPrefix + keyText,
                                   kInspHelpTooltipPrefix + title, kInspHelpFaceId, true,
                                   kInspButtonStyle, "", "");
  HookButtons();

  // 9. Shown, in the state the e-mail asks for.
  bar->SetVisible(true);
  if (common::IsTemplateEditItem(item))
    SetToolbarButtonToSaveTemplate();
  else
    SetToolbarButtonButton();
}

void clsInspWrap::HookButtons() {
  buttonEvents_.clear();
  if (CBB_Insp_Wizard)
    buttonEvents_.push_back(CBB_Insp_Wizard->Click().Connect(
        [this](const office::CommandBarButtonPtr& ctrl, bool& cancel) {
          CBB_Insp_Wizard_Click(ctrl, cancel);
        }));
  if (CBB_Insp_Help)
    buttonEvents_.push_back(CBB_Insp_Help->Click().Connect(
        [this](const office::CommandBarButtonPtr& ctrl, bool& cancel) {
          CBB_Insp_Help_Click(ctrl, cancel);
        }));
  if (CBB_Insp_SaveTemplate)
    buttonEvents_.push_back(CBB_Insp_SaveTemplate->Click().Connect(
        [this](const office::CommandBarButtonPtr& ctrl, bool& cancel) {
          CBB_Insp_SaveTemplate_Click(ctrl, cancel);
        }));
}

// --- The Word template's toolbar --------------------------------------------

com::ObjectPtr clsInspWrap::WordToolbarControl(const std::string& caption) const {
  com::ObjectPtr document = m_objInsp->WordEditor();
  com::ObjectPtr bar =
      com::CallByName(document, "CommandBars", com::CallKind::Method, std::string(kWordToolbarName))
          .AsObject();
  return com::CallByName(bar, "Controls", com::CallKind::Method, caption).AsObject();
}

// --- The states ---------------------------------------------------------------

com::Variant clsInspWrap::SetToolbarButtonButton() {
  // No error handling of its own: a wrapper without a toolbar raises here.
  if (!CBB_Insp_Wizard || !CBB_Insp_Help || !CBB_Insp_SaveTemplate)
    throw com::ComError(com::err::kObjectVariableNotSet);
  CBB_Insp_Wizard->SetVisible(true);
  const std::string caption = ResourceText(kInspWizardCaptionId, kInspWizardCaption);
  const std::string tooltip = ResourceText(kInspWizardTooltipId, kInspWizardTooltip);
  if (InResumeState(com::ObjectPtr(m_objInsp->CurrentItem()))) {
    CBB_Insp_Wizard->SetCaption(kResumeCaption);
    CBB_Insp_Wizard->SetTooltipText(kResumeTooltip);
  } else {
    CBB_Insp_Wizard->SetCaption(caption);
    CBB_Insp_Wizard->SetTooltipText(tooltip);
  }
  SetVisible(m_popMField, true);
  CBB_Insp_Help->SetVisible(true);
  CBB_Insp_SaveTemplate->SetVisible(false);
  return {};
}

com::Variant clsInspWrap::SetToolbarButtonToSaveTemplate() {
  if (m_blnWordEditor) {
    // The Word toolbar, errors ignored: the wizard control hidden under
    // whichever caption it has now.
    try {
      SetVisible(WordToolbarControl(kWordWizardCaption), false);
    } catch (const com::ComError&) {
      Step([&] { SetVisible(WordToolbarControl(kResumeCaption), false); });
    }
    Step([&] { SetVisible(WordToolbarControl(kWordSaveTemplateCaption), true); });
    Step([&] { SetVisible(WordToolbarControl(kWordHelpCaption), true); });
    return {};
  }
  if (!CBB_Insp_Wizard || !CBB_Insp_Help || !CBB_Insp_SaveTemplate)
    throw com::ComError(com::err::kObjectVariableNotSet);
  CBB_Insp_Wizard->SetVisible(false);
  CBB_Insp_Help->SetVisible(true);
  CBB_Insp_SaveTemplate->SetVisible(true);
  return {};
}

com::Variant clsInspWrap::SetToolbarWordButtons() {
  bool applies = false;
  Step([&] { applies = common::GetOutlookVersionNumber() < 12 && m_blnWordEditor; });
  if (!applies)
    return {};
  Step([&] { SetVisible(WordToolbarControl(kWordMFieldCaption), true); });
  com::ObjectPtr wizardControl;
  try {
    wizardControl = WordToolbarControl(kWordWizardCaption);
    SetVisible(wizardControl, true);
  } catch (const com::ComError&) {
    wizardControl = nullptr;
    Step([&] {
      wizardControl = WordToolbarControl(kResumeCaption);
      SetVisible(wizardControl, true);
    });
  }
  Step([&] {
    if (!wizardControl)
      return;
    // The resume state of the e-mail in Outlook's active compose window.
    com::ObjectPtr active =
        com::CallByName(common::OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
            .AsObject();
    com::ObjectPtr item =
        com::CallByName(active, "CurrentItem", com::CallKind::PropertyGet).AsObject();
    const bool resume = InResumeState(item);
    com::CallByName(wizardControl, "Caption", com::CallKind::PropertyPut,
                    std::string(resume ? kResumeCaption : kWordWizardCaption));
    com::CallByName(wizardControl, "TooltipText", com::CallKind::PropertyPut,
                    std::string(resume ? kResumeTooltip : kInspWizardTooltip));
  });
  Step([&] { SetVisible(WordToolbarControl(kWordSaveTemplateCaption), false); });
  Step([&] { SetVisible(WordToolbarControl(kWordHelpCaption), true); });
  return {};
}

// --- Clicks ---------------------------------------------------------------------

void clsInspWrap::CBB_Insp_SaveTemplate_Click(const office::CommandBarButtonPtr&, bool&) {
  savedata::TemplateSave();
}

void clsInspWrap::CBB_Insp_Help_Click(const office::CommandBarButtonPtr&, bool&) {
  common::HelpShow();
}

}  // namespace corvane::host

namespace corvane::host {

void clsInspWrap::CBB_Insp_Wizard_Click(const office::CommandBarButtonPtr&, bool&) {
  // The e-mail of Outlook's active compose window.
  com::ObjectPtr inspector =
      com::CallByName(common::OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
          .AsObject();
  com::ObjectPtr mail =
      com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();
  WizardButtonStart(mail);
}

}  // namespace corvane::host

namespace corvane::host {

void clsInspWrap::WizardButtonStart(const com::ObjectPtr& mail) {
  // 1. Only an unsent e-mail.
  const bool qualifies =
      mail && runtime::CLng(com::CallByName(mail, "Class", com::CallKind::PropertyGet)) == 43 &&
      !common::IsReceivedMail(mail) && common::SenderEmail(mail).empty();
  if (!qualifies) {
    common::MsgBoxTop(kUnsentOnlyText, forms::vbExclamation, kUnsentOnlyTitle);
    return;
  }

  // 2. Saved, and seen through a safe mail item.
  com::CallByName(mail, "Save", com::CallKind::Method);
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject(common::kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(mail);

  // 3. The placeholder of a suspended merge alone in To: it goes.
  if (common::IsPlaceholderOnlyRecipient(safe)) {
    common::PlaceholderRecipientSet(mail, false);
    com::CallByName(mail, "To", com::CallKind::PropertyPut, std::string());
    safe->Save();
  }

  // 4. Wizard or quick merge: asked only when To holds recipients.
  enum class Choice { None, Wizard, QuickMerge };
  Choice choice = Choice::Wizard;
  if (!safe->To().empty() && !common::IsPlaceholderOnlyRecipient(safe)) {
    auto& form = forms::Default<preview::frmWizOrQuickMerge>();
    form.Load();
    form.Show(forms::vbModal);
    const std::string answer = form.cmdOK.Tag();
    choice = answer == "1" ? Choice::Wizard : answer == "2" ? Choice::QuickMerge : Choice::None;
    form.Unload();
  }

  // 5. Quick merge.
  if (choice == Choice::QuickMerge) {
    if (common::ResolveAllEmailRecipients()) {
      common::PlaceholderRecipientSet(mail, false);
      forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
    }
    return;
  }
  if (choice != Choice::Wizard)
    return;

  // 6. The wizard, on an e-mail whose recipients resolve.
  if (!common::ResolveAllEmailRecipients())
    return;
  common::Globals().gblnWizardInitiatedAtExplorer = false;
  WizardShowOnMail(mail);
}

}  // namespace corvane::host

namespace corvane::host {

void clsInspWrap::WizardShowOnMail(const com::ObjectPtr& mail) {
  common::AppGlobals& g = common::Globals();
  std::string path;
  std::string entryId = runtime::CStr(com::CallByName(mail, "EntryID", com::CallKind::PropertyGet));

  // 7. A wizard already open.
  if (g.gWizardLoaded) {
    if (common::IsWizardEmail(entryId)) {
      // It waits on this e-mail: back on its preview page.
      wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
      wiz.optContinueSendEmail.SetValue(true);
      com::CallByName(mail, "Save", com::CallKind::Method);
      wiz.cmdPreviewNavigate(0).SetEnabled(false);
      wiz.lblLargeEmailPreview.SetEnabled(true);
      bool addressBook = wiz.optGALAddrBk.Value();
      int32_t recipients = 0;
      if (addressBook) {
        com::ObjectPtr names =
            com::CallByName(g.SelectNamesDialog, "Recipients", com::CallKind::PropertyGet)
                .AsObject();
        recipients = runtime::CLng(com::CallByName(names, "Count", com::CallKind::PropertyGet));
      } else {
        recipients = wiz.m_Rs_Recordcount();
      }
      wiz.cmdPreviewNavigate(1).SetEnabled(recipients >= 2);
      bool workOnCopy = true;
      wiz.CopyTemplateEnterField(addressBook, entryId, workOnCopy);
      int32_t first = 1;
      bool withFieldNames = true;
      bool blankEmail = false;
      path = wiz.SetItemToDisplay(first, withFieldNames, entryId, blankEmail);
      if (addressBook)
        wiz.wbEmailPreview.SetTag("1");
      int16_t page = wizard::kPagePreview;
      wiz.setStep_WordEditor(page);
    } else {
      // It waits on another e-mail: give that merge up, or stop.
      const int32_t answer = common::MsgBoxTop(
          std::string("You are currently in the middle of an Corvane on a different email.") +
              "\r\n\r\n" +
              "Would you like to Cancel the other Corvane and start a new one on this email?",
          forms::vbYesNo + forms::vbInformation, "Start new Corvane? -" + common::AppTitle());
      if (answer != forms::vbYes)
        return;
      forms::Default<wizard::frmWizard>().Unload();
    }
  }

  // 8. The preview page of the first recipient on show.
  if (!runtime::Trim(path).empty())
    common::ResumedPreviewShow(forms::Default<wizard::frmWizard>(), path);

  // 9. The wizard on this e-mail.
  wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
  wiz.blnMailInspOpen = true;
  wiz.optContinueSendEmail.SetValue(true);
  wiz.Show(forms::vbModal);
}

}  // namespace corvane::host
