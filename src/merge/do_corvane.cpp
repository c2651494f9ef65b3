// Applying cases: DoCorvane (one case on one text for the current row), the
// arrows that reorder the case list, and the design of the case list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/trace.h"
#include "merge/merge_pieces.h"
#include "platform/com/com_error.h"
#include "platform/forms/list_view.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

// The name inside a marker: the text without its first and last character.
std::string NameInside(const std::string& marker) {
  if (marker.size() < 2)
    return "";
  return marker.substr(1, marker.size() - 2);
}

// Whether the condition of the criterion holds for the row value v and the
// comparison value c; nullopt for a criterion that is none of the seven.
std::optional<bool> ConditionHolds(const std::string& criterion, const std::string& v,
                                   const std::string& c) {
  if (criterion == "IS NOT EMPTY")
    return !v.empty();
  if (criterion == "IS EQUAL TO")
    return c == v;
  if (criterion == "IS NOT EQUAL TO")
    return c != v;
  if (criterion == "CONTAINS")
    return v.find(c) != std::string::npos;
  if (criterion == "IS LESS THAN")
    return runtime::Val(v) < runtime::Val(c);
  if (criterion == "IS GREATER THAN")
    return runtime::Val(v) > runtime::Val(c);
  return std::nullopt;
}

}  // namespace

void ApplyCase(wizard::frmWizard& wizard, MergePieces& pieces, const std::string& strField1,
               const std::string& strField2, const std::string& strCriteria,
               const std::string& strField1Val, MergedText kind) {
  ApplyCaseBy([&wizard](const std::string& name) { return RowText(wizard, name); }, pieces,
              strField1, strField2, strCriteria, strField1Val, kind);
}

void ApplyCaseBy(const FieldValueOf& valueOf, MergePieces& pieces, const std::string& strField1,
                 const std::string& strField2, const std::string& strCriteria,
                 const std::string& strField1Val, MergedText kind) {
  const std::string v = valueOf(NameInside(strField1));
  const bool replacementIsField = !strField2.empty() && strField2.front() == '[';
  const std::string secondName = replacementIsField ? NameInside(strField2) : std::string();
  // Line breaks become "<BR>" only where they mean nothing otherwise: in HTML.
  const bool addressBreaks = kind == MergedText::Html && IsAddressField(secondName);
  const auto value = [&](const std::string& text) {
    return MergePiece{ValueAs(text, kind, addressBreaks), true};
  };
  // The replacement of a holding condition: the second field's value, or
  // the fixed text, which goes in as written and may hold markers itself.
  const auto replacement = [&] {
    if (replacementIsField)
      return value(valueOf(secondName));
    return MergePiece{strField2, false};
  };

  if (strCriteria == "IS EMPTY") {
    ReplaceMarker(pieces, strField1, v.empty() ? replacement() : value(v));
    return;
  }
  const std::optional<bool> holds = ConditionHolds(strCriteria, v, strField1Val);
  if (holds.value_or(false))
    ReplaceMarker(pieces, strField1, replacement());
}

}  // namespace corvane::merge

namespace corvane::wizard {

std::string frmWizard::DoCorvane(const std::string& strMailBody, const std::string& strField1,
                                 const std::string& strField2, const std::string& strCriteria,
                                 const std::string& strField1Val, MergedText kind) {
  common::WriteLog("DoCorvane");
  try {
    merge::MergePieces pieces{{strMailBody, false}};
    merge::ApplyCase(*this, pieces, strField1, strField2, strCriteria, strField1Val, kind);
    return merge::Flatten(pieces);
  } catch (...) {
    return strMailBody;
  }
}

void frmWizard::MergeRunDesign() {
  // The case list itself is laid out by the page's design and filled by the
  // load; the run adds the arrows' hook-up and the progress bar's track.
  for (int32_t index : {1, 3})
    cmdUpDown(index).OnClick = [this, index] { cmdUpDown_Click(index); };
  Text1.SetWidth(4800);
  txtProgressBar.SetWidth(0);
}

void frmWizard::cmdUpDown_Click(int32_t index) {
  common::WriteLog("cmdUpDown_Click");
  forms::ListItems& items = lstVReplaceFields.ListItems();
  const std::shared_ptr<forms::ListItem> selected = lstVReplaceFields.SelectedItem();
  if (selected) {
    const int32_t at = selected->Index();
    const int32_t target = index == 1 ? at - 1 : at + 1;
    if (target >= 1 && target <= items.Count()) {
      forms::ListItem& a = *items.Item(at);
      forms::ListItem& b = *items.Item(target);
      const std::string text = a.Text();
      a.SetText(b.Text());
      b.SetText(text);
      for (int32_t sub : {1, 2, 3, 5}) {
        const std::string value = a.SubItems(sub);
        a.SetSubItems(sub, b.SubItems(sub));
        b.SetSubItems(sub, value);
      }
      std::swap(a.Checked, b.Checked);
      // Each row keeps the key of the saved case it shows.
      std::swap(a.Tag, b.Tag);
      b.SetSelected(true);
    }
  }
  lstVReplaceFields_Click();
  try {
    lstVReplaceFields.SetFocus();
  } catch (const com::ComError&) {
    // A list out of sight takes no focus; the move stands.
  }
}

}  // namespace corvane::wizard
