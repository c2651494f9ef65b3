// A bar's or pop-up's controls: lookup by index or caption, and Add.
#include "platform/office/command_bar_controls.h"

#include "platform/com/com_error.h"
#include "platform/office/command_bars.h"
#include "platform/runtime/conversions.h"

namespace corvane::office {

namespace {

// The caption as a person reads it: without "&" and in lower case.
std::string CaptionKey(std::string_view caption) {
  // Every "&" is dropped, a doubled one too, and only A to Z are folded; other bytes pass
  // unchanged. "Save && E&xit" becomes "save  exit", with both spaces kept.
  std::string out;
  for (char c : caption) {
    if (c == '&')
      continue;
    out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

[[noreturn]] void Invalid() {
  throw com::ComError(com::err::kInvalidProcedureCall, "Office");
}

}  // namespace

CommandBarControls::CommandBarControls(std::weak_ptr<office::CommandBar> bar)
    : bar_(std::move(bar)) {
  auto item = [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); };
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, item)
      .Method("", 1, item)
      .Method("Add", 0, 5, [this](std::span<com::Variant> a) {
        // An optional argument counts as missing when the span is too short, the Variant is empty
        // or it holds an ErrorValue. The default then applies and no conversion is tried.
        auto given = [&](size_t i) {
          return i < a.size() && !a[i].IsEmpty() &&
                 !(a[i].Get<com::ErrorValue>() != nullptr);  // a missing argument
        };
        // The cast accepts any number; Add rejects whatever is neither a button nor a pop-up.
        auto type = given(0) ? static_cast<MsoControlType>(runtime::CLng(a[0])) : msoControlButton;
        int32_t id = given(1) ? runtime::CLng(a[1]) : kCustomControlId;
        std::string parameter = given(2) ? runtime::CStr(a[2]) : std::string();
        int32_t before = given(3) ? runtime::CLng(a[3]) : 0;
        bool temporary = given(4) ? runtime::CBool(a[4]) : false;
        return com::Variant(Add(type, id, parameter, before, temporary));
      });
}

int32_t CommandBarControls::Count() const {
  auto bar = bar_.lock();
  if (!bar || bar->Deleted())
    throw com::ComError(com::err::kE_Fail, "Method 'Count' of object 'CommandBarControls' failed",
                        "Office");
  return static_cast<int32_t>(bar->Items().size());
}

// Unlike Count and Item, this answers null for a bar that is gone or deleted. When several
// captions share a key, the first in bar order wins.
CommandBarControlPtr CommandBarControls::Find(std::string_view caption) const {
  auto bar = bar_.lock();
  if (!bar || bar->Deleted())
    return nullptr;
  const std::string key = CaptionKey(caption);
  for (const auto& control : bar->Items()) {
    if (CaptionKey(control->Caption()) == key)
      return control;
  }
  return nullptr;
}

CommandBarControlPtr CommandBarControls::Item(const com::Variant& indexOrCaption) const {
  // Calling Count first makes a missing or deleted bar raise E_FAIL before the argument is
  // examined; the unchecked lock() at the end relies on it.
  const int32_t count = Count();
  // A string is always taken as a caption, so "2" looks for a control captioned 2, not for the
  // second control.
  if (const std::string* caption = indexOrCaption.Get<std::string>()) {
    if (auto found = Find(*caption))
      return found;
    Invalid();
  }
  int32_t index = runtime::CLng(indexOrCaption);
  if (index < 1 || index > count)
    Invalid();
  return bar_.lock()->Items()[static_cast<size_t>(index - 1)];
}

CommandBarControlPtr CommandBarControls::Add(MsoControlType type, int32_t id,
                                             const std::string& parameter, int32_t before,
                                             bool temporary) {
  auto bar = bar_.lock();
  if (!bar || bar->Deleted())
    throw com::ComError(com::err::kE_Fail, "Method 'Add' of object 'CommandBarControls' failed",
                        "Office");
  // This comes before the argument checks, so a forced failure gives E_FAIL even when the
  // arguments are invalid too.
  if (auto host = bar->host_.lock(); host && host->FailAdd(host->controlsAddKnob_))
    throw com::ComError(com::err::kE_Fail, "Method 'Add' of object 'CommandBarControls' failed",
                        "Office");
  if (type != msoControlButton && type != msoControlPopup)
    Invalid();
  if (id < 1)
    Invalid();
  // Positions run from 0 to count + 1. With three controls, 4 still means the end and 5 raises.
  const int32_t count = static_cast<int32_t>(bar->Items().size());
  if (before < 0 || before > count + 1)
    Invalid();
  CommandBarControlPtr control;
  if (type == msoControlButton)
    control = std::make_shared<CommandBarButton>(id, temporary || bar->Temporary(), bar->host_);
  else
    control = std::make_shared<CommandBarPopup>(id, temporary || bar->Temporary(), bar->host_);
  control->added_ = true;
  control->parameter_ = parameter;
  control->parent_ = bar;
  // With three controls, before = 2 gives offset 1, ahead of the present second control, while 0
  // gives offset 3, the end. The bar owns the control through items_; parent_ points back weakly,
  // so the two form no ownership cycle.
  size_t at = before == 0 ? bar->items_.size() : static_cast<size_t>(before - 1);
  bar->items_.insert(bar->items_.begin() + static_cast<std::ptrdiff_t>(at), control);
  return control;
}

// Returns a copy of the list, so later changes to the bar don't disturb a caller's loop. A deleted
// bar that still exists gives its controls; an expired one gives an empty list.
std::vector<CommandBarControlPtr> CommandBarControls::All() const {
  auto bar = bar_.lock();
  if (!bar)
    return {};
  return bar->Items();
}

}  // namespace corvane::office
