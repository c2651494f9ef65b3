// The compose editor of an inspector on a mail item: the field that has the
// focus (To, Cc, Bcc, Subject or the body), a caret in it, and the keyboard
// target through which typed characters arrive (platform/win/keyboard.h).
//
// The texts live in the item, not here: each edit reads the field's text
// from the document, changes it at the caret and writes it back, so what the
// add-in's code set on the item and what the person typed are one text.
// Positions count characters. Typing: a character goes in at the caret;
// Backspace and Delete remove the character before or after it; Enter breaks
// the line in the body and moves from the subject to the body; Tab moves to
// the next field (the body keeps its Tab as a character); the arrows, Home
// and End move the caret.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/text_target.h"

namespace corvane::sim {

enum class ComposeField { To, Cc, Bcc, Subject, Body };

// The texts an editor edits (the item's To, CC, BCC, Subject and Body).
class ComposeDocument {
 public:
  virtual ~ComposeDocument() = default;
  virtual std::string FieldText(ComposeField field) const = 0;
  // Inserts `text` at character position `at`, after removing `removed`
  // characters there.
  virtual void EditField(ComposeField field, int64_t at, int64_t removed,
                         const std::string& text) = 0;
};

class ComposeEditor final : public win::TextTarget {
 public:
  explicit ComposeEditor(std::shared_ptr<ComposeDocument> document);

  ComposeField Focused() const { return focused_; }
  // Moves the focus; the caret goes to the end of the field's text.
  void Focus(ComposeField field);
  int64_t Caret() const;
  void SetCaret(int64_t position);  // clamped to the text

  void ReceiveCharacter(char32_t character) override;
  void ReceiveKey(uint8_t virtualKey, int32_t shiftMask) override;

 private:
  int64_t Length() const;
  void Insert(const std::string& text);

  std::shared_ptr<ComposeDocument> document_;
  ComposeField focused_ = ComposeField::To;
  int64_t caret_ = 0;
};

}  // namespace corvane::sim
