// A document's text and its selection: the part of Word the add-in types
// merge fields through.
//
// The text is a sequence of characters, each with its NoProofing mark (no
// spelling or grammar check). The selection has an anchor and an active
// end: MoveLeft and MoveRight with Extend move the active end only (so
// moving left by n and then right by n, both extending, comes back to a
// collapsed insertion point where it started); without Extend a selection
// collapses first (to its start for MoveLeft, its end for MoveRight), which
// counts as one move, as the arrow keys do. Only the character unit (1) is
// supported; another unit raises 4120.
//
// TypeText replaces the selection and leaves an insertion point after what
// was typed. Typed characters take the NoProofing mark set at that
// insertion point when one was set there, else the mark of the character
// before it. NoProofing reads True (-1) or False (0) when the selection (or
// the character before an insertion point) agrees, and 9999999
// (wdUndefined) for a mixed selection.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/word/errors.h"

namespace corvane::word {

inline constexpr int32_t wdCharacter = 1;
inline constexpr int32_t wdMove = 0;
inline constexpr int32_t wdExtend = 1;
inline constexpr int32_t wdUndefined = 9999999;

// The characters of a document and their marks.
struct DocumentText {
  std::u32string chars;
  std::vector<bool> noProofing;  // one per character
};

class Selection : public com::DispatchObject {
 public:
  Selection(std::shared_ptr<DocumentText> text, std::shared_ptr<FaultPlan> faults);
  std::string TypeName() const override { return "Selection"; }

  // 0-based character positions; Start <= End.
  int64_t Start() const;
  int64_t End() const;
  std::string Text() const;  // the selected text (UTF-8)
  void SetRange(int64_t start, int64_t end);

  void TypeText(const std::string& text);
  // Deletes the selection, or the character before an insertion point.
  void TypeBackspace();
  // Deletes the selection, or the character after an insertion point.
  void Delete();
  // The number of units moved.
  int32_t MoveLeft(int32_t unit = wdCharacter, int32_t count = 1, int32_t extend = wdMove);
  int32_t MoveRight(int32_t unit = wdCharacter, int32_t count = 1, int32_t extend = wdMove);
  int32_t NoProofing() const;
  void SetNoProofing(bool value);

 private:
  int32_t Move(int32_t unit, int32_t count, int32_t extend, int direction);
  void Replace(const std::u32string& with);

  std::shared_ptr<DocumentText> text_;
  std::shared_ptr<FaultPlan> faults_;
  int64_t anchor_ = 0, active_ = 0;
  // NoProofing set on an insertion point, for what is typed there next.
  std::optional<bool> pendingNoProofing_;
};

using SelectionPtr = std::shared_ptr<Selection>;

}  // namespace corvane::word
