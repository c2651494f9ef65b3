// Typing into the compose window's fields.
#include "sim/compose_editor.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"

namespace corvane::sim {

// Turns typed characters and keys into edits of the focused field. Only the focus and the caret
// are kept here; lengths are asked of the document afresh each time. Edits start from Caret(),
// which limits the stored position to the current text, and then store the new one. Moving the
// focus also resets the caret, so the two change together.
ComposeEditor::ComposeEditor(std::shared_ptr<ComposeDocument> document)
    : document_(std::move(document)) {}

int64_t ComposeEditor::Length() const {
  return runtime::Len(document_->FieldText(focused_));
}

void ComposeEditor::Focus(ComposeField field) {
  focused_ = field;
  caret_ = Length();
}

int64_t ComposeEditor::Caret() const {
  return std::min(caret_, Length());  // the text may have shrunk from code
}

void ComposeEditor::SetCaret(int64_t position) {
  caret_ = std::clamp<int64_t>(position, 0, Length());
}

void ComposeEditor::Insert(const std::string& text) {
  const int64_t at = Caret();
  document_->EditField(focused_, at, 0, text);
  caret_ = at + runtime::Len(text);
}

void ComposeEditor::ReceiveCharacter(char32_t c) {
  switch (c) {
    case 8: {  // Backspace
      const int64_t at = Caret();
      if (at == 0)
        return;
      document_->EditField(focused_, at - 1, 1, "");
      caret_ = at - 1;
      return;
    }
    case 13:
      // Enter does nothing in the To, Cc and Bcc fields.
      if (focused_ == ComposeField::Body)
        Insert("\r\n");
      else if (focused_ == ComposeField::Subject)
        Focus(ComposeField::Body);
      return;
    case 9:
      if (focused_ == ComposeField::Body) {
        Insert("\t");
        return;
      }
      // Relies on the order of ComposeField: Subject + 1 is Body. Body has returned above, so the
      // sum never passes the last field.
      Focus(static_cast<ComposeField>(static_cast<int>(focused_) + 1));
      return;
    case 27:
      return;
    default:
      if (c < 0x20)
        return;  // other control characters type nothing
      std::string text;
      runtime::utf8::Append(text, c);
      Insert(text);
  }
}

void ComposeEditor::ReceiveKey(uint8_t vk, int32_t) {
  switch (vk) {
    case 0x25:  // Left
      SetCaret(Caret() - 1);
      return;
    case 0x27:  // Right
      SetCaret(Caret() + 1);
      return;
    case 0x24:  // Home
      SetCaret(0);
      return;
    case 0x23:  // End
      SetCaret(Length());
      return;
    case 0x2E:  // Delete
      // The caret stays put, as the text behind it moves up.
      if (Caret() < Length())
        document_->EditField(focused_, Caret(), 1, "");
      return;
    default:
      return;
  }
}

}  // namespace corvane::sim
