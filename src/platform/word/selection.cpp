// Typing, moving and the NoProofing mark of a document's selection.
#include "platform/word/selection.h"

#include <algorithm>

#include "platform/runtime/conversions.h"
#include "platform/runtime/utf8.h"

namespace corvane::word {

// Edits and reads a character sequence shared with the document, through two positions, anchor_
// and active_, either of which may be the lower. TypeText, TypeBackspace and Delete all end in
// Replace, which keeps the characters and their NoProofing marks in step; MoveLeft and MoveRight
// both run through Move. A mark set on an insertion point waits in pendingNoProofing_ until text
// is typed there or the selection is moved or set anew.
Selection::Selection(std::shared_ptr<DocumentText> text, std::shared_ptr<FaultPlan> faults)
    : text_(std::move(text)), faults_(std::move(faults)) {
  auto arg = [](std::span<com::Variant> a, size_t i, int32_t fallback) {
    // An argument left out or passed as Empty takes the fallback, so MoveLeft without arguments
    // moves one character and does not extend.
    return a.size() > i && !a[i].IsEmpty() ? runtime::CLng(a[i]) : fallback;
  };
  Members()
      .Property("Start", [this] { return com::Variant(static_cast<int32_t>(Start())); })
      .Property("End", [this] { return com::Variant(static_cast<int32_t>(End())); })
      .Property("Text", [this] { return com::Variant(Text()); })
      .Method("TypeText", 1,
              [this](std::span<com::Variant> a) {
                TypeText(runtime::CStr(a[0]));
                return com::Variant();
              })
      .Method("TypeBackspace", 0,
              [this](std::span<com::Variant>) {
                TypeBackspace();
                return com::Variant();
              })
      .Method("MoveLeft", 0, 3,
              [this, arg](std::span<com::Variant> a) {
                return com::Variant(MoveLeft(arg(a, 0, wdCharacter), arg(a, 1, 1), arg(a, 2, 0)));
              })
      .Method("MoveRight", 0, 3,
              [this, arg](std::span<com::Variant> a) {
                return com::Variant(MoveRight(arg(a, 0, wdCharacter), arg(a, 1, 1), arg(a, 2, 0)));
              })
      .Property(
          "NoProofing", [this] { return com::Variant(NoProofing()); },
          [this](const com::Variant& v) { SetNoProofing(runtime::CBool(v)); });
}

int64_t Selection::Start() const {
  return std::min(anchor_, active_);
}
int64_t Selection::End() const {
  return std::max(anchor_, active_);
}

std::string Selection::Text() const {
  std::string out;
  for (int64_t i = Start(); i < End(); ++i)
    runtime::utf8::Append(out, text_->chars[static_cast<size_t>(i)]);
  return out;
}

void Selection::SetRange(int64_t start, int64_t end) {
  const auto size = static_cast<int64_t>(text_->chars.size());
  anchor_ = std::clamp<int64_t>(start, 0, size);
  // The lower bound is the anchor already clamped, so an end before the start collapses: in a text
  // of 10, SetRange(5, 2) gives 5 to 5.
  active_ = std::clamp<int64_t>(end, anchor_, size);
  pendingNoProofing_.reset();
}

void Selection::Replace(const std::u32string& with) {
  const auto start = static_cast<size_t>(Start());
  const auto end = static_cast<size_t>(End());
  // Read before the erase below, while start - 1 still names the character before the selection.
  // At the start of the text there is none, and the mark is False.
  bool mark = start > 0 && text_->noProofing[start - 1];
  if (pendingNoProofing_ && start == end)
    mark = *pendingNoProofing_;
  text_->chars.replace(start, end - start, with);
  text_->noProofing.erase(text_->noProofing.begin() + static_cast<std::ptrdiff_t>(start),
                          text_->noProofing.begin() + static_cast<std::ptrdiff_t>(end));
  text_->noProofing.insert(text_->noProofing.begin() + static_cast<std::ptrdiff_t>(start),
                           with.size(), mark);
  anchor_ = active_ = static_cast<int64_t>(start + with.size());
  // A deletion inserts nothing, so a pending mark survives a Backspace and still applies to the
  // next text typed.
  if (!with.empty())
    pendingNoProofing_.reset();
}

void Selection::TypeText(const std::string& text) {
  // Checked before anything changes, so a failure on demand leaves text and selection as they
  // were.
  faults_->Check("Selection.TypeText");
  const std::vector<char32_t> codes = runtime::utf8::Decode(text).codes;
  Replace(std::u32string(codes.begin(), codes.end()));
}

void Selection::TypeBackspace() {
  // With no selection, the character before is selected first and then replaced by nothing: from 3
  // the range becomes 2 to 3, and the insertion point ends at 2. At position 0 nothing is deleted.
  if (Start() == End() && Start() > 0)
    anchor_ = active_ - 1;
  Replace(U"");
}

void Selection::Delete() {
  // The mirror of TypeBackspace: the active end steps forward over one character, and at the end
  // of the text nothing happens.
  if (Start() == End() && End() < static_cast<int64_t>(text_->chars.size()))
    active_ = anchor_ + 1;
  Replace(U"");
}

int32_t Selection::Move(int32_t unit, int32_t count, int32_t extend, int direction) {
  if (unit != wdCharacter)
    Raise(err::kBadParameter, "Unit");
  // A negative count turns the direction round: MoveLeft by -2 runs as a move right by 2, and the
  // result is counted as positive.
  if (count < 0)
    return Move(unit, -count, extend, -direction);
  const auto size = static_cast<int64_t>(text_->chars.size());
  int32_t moved = 0;
  // Collapsing uses up one of the moves. With 2 to 5 selected in a longer text, MoveRight by 3
  // goes to 5, then two steps on to 7, and returns 3.
  if (extend == wdMove && Start() != End() && count > 0) {
    anchor_ = active_ = direction < 0 ? Start() : End();
    moved = 1;
  }
  for (; moved < count; ++moved) {
    const int64_t next = active_ + direction;
    // Stops at either end of the text, so the result can be less than count: MoveLeft by 5 from
    // position 1 returns 1.
    if (next < 0 || next > size)
      break;
    active_ = next;
  }
  // When extending, the anchor stays behind: from 4, two steps left select 2 to 4.
  if (extend == wdMove)
    anchor_ = active_;
  pendingNoProofing_.reset();
  return moved;
}

int32_t Selection::MoveLeft(int32_t unit, int32_t count, int32_t extend) {
  return Move(unit, count, extend, -1);
}

int32_t Selection::MoveRight(int32_t unit, int32_t count, int32_t extend) {
  return Move(unit, count, extend, +1);
}

int32_t Selection::NoProofing() const {
  const auto start = static_cast<size_t>(Start());
  const auto end = static_cast<size_t>(End());
  // An insertion point reports the mark that typing there would take, by the same rule as Replace:
  // the pending one first, else that of the character before.
  if (start == end) {
    if (pendingNoProofing_)
      return *pendingNoProofing_ ? -1 : 0;
    return start > 0 && text_->noProofing[start - 1] ? -1 : 0;
  }
  const auto first = text_->noProofing.begin() + static_cast<std::ptrdiff_t>(start);
  const auto last = text_->noProofing.begin() + static_cast<std::ptrdiff_t>(end);
  if (std::all_of(first, last, [](bool b) { return b; }))
    return -1;
  if (std::none_of(first, last, [](bool b) { return b; }))
    return 0;
  return wdUndefined;
}

void Selection::SetNoProofing(bool value) {
  const auto start = static_cast<size_t>(Start());
  const auto end = static_cast<size_t>(End());
  // There is no character to mark yet, so the value is kept for Replace to use.
  if (start == end) {
    pendingNoProofing_ = value;
    return;
  }
  std::fill(text_->noProofing.begin() + static_cast<std::ptrdiff_t>(start),
            text_->noProofing.begin() + static_cast<std::ptrdiff_t>(end), value);
}

}  // namespace corvane::word
