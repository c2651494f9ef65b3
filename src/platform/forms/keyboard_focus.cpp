// Characters and keys from the keyboard, typed into a form's text box.
#include "platform/forms/keyboard_focus.h"

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/utf8.h"

namespace corvane::forms {

namespace {

class TextBoxTarget final : public win::TextTarget {
 public:
  TextBoxTarget(std::shared_ptr<const com::Object> form, TextBox& box)
      : form_(std::move(form)), box_(&box) {}

  void ReceiveCharacter(char32_t character) override {
    if (character == vbKeyEscape) {
      box_->PressKey(vbKeyEscape);  // the cancel button answers it
      return;
    }
    std::string text;
    runtime::utf8::Append(text, character);
    box_->Type(text);
  }

  void ReceiveKey(uint8_t virtualKey, int32_t shiftMask) override {
    box_->PressKey(virtualKey, shiftMask);  // VB's key codes are the virtual keys
  }

 private:
  std::shared_ptr<const com::Object> form_;  // keeps the box's form alive
  TextBox* box_;
};

}  // namespace

std::shared_ptr<win::TextTarget> FocusedTextBoxTarget(Hwnd foreground) {
  Form* form = foreground != 0 ? FormFromHwnd(foreground) : ActiveForm();
  if (!form || !form->IsShown() || form->ModalFormAbove())
    return nullptr;
  auto* box = dynamic_cast<TextBox*>(form->ActiveControl());
  if (!box || !box->IsEffectivelyVisible() || !box->IsEffectivelyEnabled())
    return nullptr;
  std::shared_ptr<const com::Object> keep = form->weak_from_this().lock();
  if (!keep)
    return nullptr;
  return std::make_shared<TextBoxTarget>(std::move(keep), *box);
}

}  // namespace corvane::forms
