// The compose ribbon's callbacks.
#include "host/ribbon_compose.h"

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/help.h"
#include "common/mailbox_folders.h"
#include "common/merge_start.h"
#include "common/product_info.h"
#include "host/ribbon_support.h"
#include "platform/outlook/item.h"
#include "savedata/template_save.h"

namespace corvane::host {

namespace {

// The wrapper of the control's window, or nullptr.
clsInspWrapPtr WrapperOf(const com::ObjectPtr& control) {
  // The match is by object identity: the control's Context must be the very Inspector object a
  // wrapper holds. A null Context gives nullptr as well.
  return FindOutlookInspector(RibbonControlContext(control));
}

bool IsTemplateBeingEdited(const clsInspWrap& wrapper) {
  // WrapperWindowItem raises error 91 when the wrapper no longer holds an Inspector, and that
  // error passes through the visibility callbacks to Office.
  return common::IsTemplateEditItem(WrapperWindowItem(wrapper));
}

}  // namespace

std::string MergeButtonBaseLabel() {
  const common::AppGlobals& g = common::Globals();
  std::string label;
  // The resource object is tested first because it may not be set. A missing object and a failed
  // load both end in the fixed label.
  if (g.clsRes &&
      g.clsRes->DLL_LoadString(kResMergeButtonLabel, label, common::kResourceStringBuffer))
    return label;
  return "&Corvane";
}

void Ribbon_OnLoad(const com::ObjectPtr& ribbon) {
  // Each load replaces the stored object, so RibbonsInvalidate redraws the ribbon handed over
  // last.
  common::Globals().gRibbonCompose = ribbon;
}

bool cmdCorvane_GetVisible(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  return wrapper && !IsTemplateBeingEdited(*wrapper);
}

bool cmdSaveTemplate_GetVisible(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  // The exact opposite of the test for the merge and Help buttons, so a wrapped window shows
  // either Save Template or those two. The null test must stay first, since the wrapper is
  // dereferenced after it.
  return wrapper && IsTemplateBeingEdited(*wrapper);
}

bool cmdHelp_GetVisible(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  return wrapper && !IsTemplateBeingEdited(*wrapper);
}

std::string cmdCorvane_GetLabel(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  if (!wrapper)
    return "";
  // The answer changes with the wizard's state but is only asked again after a redraw, so code
  // that changes that state has to call RibbonsInvalidate.
  return IsWizardWaitingOn(*wrapper) ? kResumeLabel : MergeButtonBaseLabel();
}

std::string cmdCorvane_GetSupertip(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  if (!wrapper)
    return "";
  // Uses the same condition as the label, which keeps the button's text and its tip in step.
  return IsWizardWaitingOn(*wrapper) ? "Resume Corvane Wizard"
                                     : "Run " + common::AppTitle() + " Wizard";
}

std::string cmdSaveTemplate_GetSupertip(const com::ObjectPtr&) {
  return "Click to save this template in " + common::AppTitle();
}

std::string cmdHelp_GetSupertip(const com::ObjectPtr&) {
  return "Help for " + common::AppTitle();
}

void cmdCorvane_Click(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  if (!wrapper) {
    MailNotSupportedMessage(MailNotSupported::Sending);
    return;
  }
  // The wizard is started on the item of the clicked window, not on whichever window is active.
  common::MergeStartFromInspector(WrapperWindowItem(*wrapper));
}

void cmdSaveTemplate_Click(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = WrapperOf(control);
  if (!wrapper) {
    MailNotSupportedMessage(MailNotSupported::SavingTemplates);
    return;
  }
  // TemplateSave is given no window; the wrapper lookup above serves only as a gate.
  savedata::TemplateSave();
}

void cmdHelp_Click(const com::ObjectPtr&) {
  common::HelpShow(0);
}

}  // namespace corvane::host
