// frmAddUnsubcribeWords: the unsubscribe key-word editor, opened modally by
// the collecting wizard's "Maintain Word List" link. So far it is its window
// and its Close; its list and commands come with the key-word editor itself.
#pragma once

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::donotsend {

class frmAddUnsubcribeWords : public forms::Form {
 public:
  frmAddUnsubcribeWords();

  forms::CommandButton cmdClose{*this, "cmdClose"};

 protected:
  void Form_Load() override;
};

}  // namespace corvane::donotsend
