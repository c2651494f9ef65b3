// The body table and the safe item of a copy, shared by the merge runs.
#include "merge/body_plan.h"

#include "common/app_globals.h"
#include "common/message_box.h"
#include "common/safe_item_binding.h"
#include "merge/marker_repairs.h"
#include "merge/send_using_pref_acct.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

// The body table: the property merged by the editor kind and the body format.
BodyPlan PlanBody(int32_t editorKind, int32_t bodyFormat, bool routineB, bool spellCheck) {
  // The default plan merges the plain body with every flag off. A text editor gets it as it is,
  // and so does the last branch for a body format that is neither HTML nor RTF.
  BodyPlan plan;
  if (editorKind == kEditorText)
    return plan;
  if (editorKind == kEditorHtml) {
    plan.property = BodyProperty::Html;
    plan.anchorFix = true;
    plan.blankPlain = !routineB;
    return plan;
  }
  if (editorKind == kEditorRtf) {
    plan.property = BodyProperty::Rtf;
    // Only the RTF editor asks for both repairs; an RTF body under the remaining editor kinds gets
    // the anchor repair alone.
    plan.anchorFix = plan.rtfFix = true;
    return plan;
  }
  // Here the editor kind no longer decides, so the body format does. Kind 4 with format 2 and
  // routineB false gives HTML with the anchor repair, a blanked plain body and an immediate save.
  // This is the only branch that passes spellCheck on; the earlier ones leave it false whatever
  // the caller asked.
  if (bodyFormat == kFormatHtml) {
    plan.property = BodyProperty::Html;
    plan.anchorFix = true;
    plan.blankPlain = !routineB;
    plan.spellCheck = spellCheck;
    plan.saveAtOnce = true;
  } else if (bodyFormat == kFormatRtf) {
    plan.property = BodyProperty::Rtf;
    plan.anchorFix = true;
  }
  return plan;
}

MergedText KindOf(BodyProperty property) {
  switch (property) {
    case BodyProperty::Html:
      return MergedText::Html;
    case BodyProperty::Rtf:
      return MergedText::Rtf;
    case BodyProperty::Plain:
      break;
  }
  return MergedText::Plain;
}

// The repairs run on the text before any merging, because a marker still split by the editor would
// not be recognised as one. The anchor repair comes first and the RTF repair works on its result.
std::string PlannedBody(safeitems::SafeMailItem& safe, const BodyPlan& plan) {
  std::string body;
  switch (plan.property) {
    case BodyProperty::Plain:
      body = safe.Body();
      break;
    case BodyProperty::Html:
      body = safe.HTMLBody();
      break;
    case BodyProperty::Rtf:
      body = safe.RTFBody();
      break;
  }
  if (plan.anchorFix)
    body = MarkerAnchorFix(body);
  if (plan.rtfFix)
    body = MarkerRtfFix(body);
  return body;
}

void WritePlannedBody(safeitems::SafeMailItem& safe, const BodyPlan& plan,
                      const std::string& merged) {
  switch (plan.property) {
    case BodyProperty::Plain:
      safe.SetBody(merged);
      break;
    case BodyProperty::Html:
      // The blanking has to come before the HTML is set: in Outlook, assigning the plain body
      // afterwards would replace the HTML just written.
      if (plan.blankPlain)
        safe.SetBody(" ");
      safe.SetHTMLBody(merged);
      if (plan.saveAtOnce)
        safe.Save();
      break;
    case BodyProperty::Rtf:
      safe.SetRTFBody(merged);
      break;
  }
}

outlook::OutlookItemPtr TakeComposedEmail(wizard::frmWizard& wizard, outlook::Application& app,
                                          outlook::NameSpace& ns, std::string& blankEntryId) {
  if (wizard.RunsOnOpenEmail()) {
    // The wizard's own e-mail, never whichever compose window is in front.
    outlook::OutlookItemPtr own = wizard.ComposedEmail();
    if (!own)
      throw com::ComError(com::err::kObjectVariableNotSet);
    return own;
  }
  const int32_t choice = wizard.lstTemplates.ListIndex();
  if (choice == 0) {
    // The caller keeps blankEntryId between calls, so one blank e-mail serves them all: the first
    // call creates it and later calls fetch it by its ID.
    if (!blankEntryId.empty())
      return ns.GetItemFromID(blankEntryId);
    auto blank = app.CreateItem(outlook::OlItemType::olMailItem);
    // Saved before the ID is read, as Outlook gives a new item its EntryID only when it is saved.
    blank->Save();
    blankEntryId = blank->EntryID();
    return blank;
  }
  // ListIndex is -1 when nothing is selected. The list position is used as the array index
  // unchanged, so with three IDs the choices 1 and 2 are accepted and 3 raises; element 0 is not
  // read, since choice 0 means the blank e-mail.
  if (choice < 0 || static_cast<size_t>(choice) >= wizard.TemplateEntryIDs.size())
    throw com::ComError(com::err::kSubscriptOutOfRange);
  return ns.GetItemFromID(wizard.TemplateEntryIDs[static_cast<size_t>(choice)]);
}

bool RefuseEmptyOnBehalf(wizard::frmWizard& wizard) {
  // All three conditions must hold, and a name made only of spaces counts as empty.
  if (!wizard.optSendNSave.Value() || wizard.cboAccounts.Text() != kSendOnBehalfEntry ||
      !runtime::Trim(wizard.txtOtherAccName.Text()).empty())
    return false;
  common::MsgBoxTop(
      "Please enter the name of the mailbox on whose behalf the emails are to be sent.",
      forms::vbInformation, "No account name - " + common::AppTitle());
  return true;
}

}  // namespace corvane::merge
