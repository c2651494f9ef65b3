// ControlArray: registration with the form and the errors of missing elements.
#include "platform/forms/control_array.h"

namespace corvane::forms {

ControlArrayBase::ControlArrayBase(Form& form, std::string name)
    : form_(form), name_(std::move(name)) {
  form_.Register(this);
}

ControlArrayBase::~ControlArrayBase() {
  form_.Unregister(this);
}

void ControlArrayBase::TouchForm() const {
  form_.Touch();
}

void ControlArrayBase::RaiseMissing(int32_t index) const {
  throw com::ComError(err::kControlArrayElementDoesNotExist,
                      "Control array element '" + std::to_string(index) + "' doesn't exist", name_);
}

}  // namespace corvane::forms
