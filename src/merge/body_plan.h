// What the merge runs share about the composed e-mail and its copies: the
// e-mail the run copies, the refusal of an empty on-behalf name, which property of the
// copy is merged and how, by the editor kind and the body format (the body
// table), and the safe item wrapped round a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "merge/merge_pieces.h"
#include "platform/com/object.h"
#include "platform/outlook/fwd.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

inline constexpr int32_t kEditorText = 1;
inline constexpr int32_t kEditorHtml = 2;
inline constexpr int32_t kEditorRtf = 3;
inline constexpr int32_t kEditorWord = 4;
inline constexpr int32_t kFormatHtml = 2;
inline constexpr int32_t kFormatRtf = 3;

enum class BodyProperty { Plain, Html, Rtf };

struct BodyPlan {
  BodyProperty property = BodyProperty::Plain;
  bool anchorFix = false;
  bool rtfFix = false;
  bool blankPlain = false;
  bool spellCheck = false;
  bool saveAtOnce = false;
};

// The body table: the property merged by the editor kind and the body
// format; `routineB` keeps the plain body of an HTML e-mail.
BodyPlan PlanBody(int32_t editorKind, int32_t bodyFormat, bool routineB, bool spellCheck);

MergedText KindOf(BodyProperty property);

// The composed e-mail's text that the plan merges (its plain, HTML or RTF
// body), with the markers the editor split put back together.
std::string PlannedBody(safeitems::SafeMailItem& safe, const BodyPlan& plan);

// Writes a copy's merged text into the property the plan merges: the plain
// body blanked first where the plan says so, saved at once where it says so.
void WritePlannedBody(safeitems::SafeMailItem& safe, const BodyPlan& plan,
                      const std::string& merged);

// The composed e-mail: the wizard's own e-mail (frmWizard::ComposedEmail;
// raises 91 when it cannot be had), or the page-0 choice (a template, or a
// new blank e-mail, saved at once and found again by `blankEntryId`).
outlook::OutlookItemPtr TakeComposedEmail(wizard::frmWizard& wizard, outlook::Application& app,
                                          outlook::NameSpace& ns, std::string& blankEntryId);

// Sending on behalf of nobody would send in the user's own name: true (after
// saying so) when the run would.
bool RefuseEmptyOnBehalf(wizard::frmWizard& wizard);

}  // namespace corvane::merge
