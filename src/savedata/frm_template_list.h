// frmTemplateList: the template manager, the modal dialog "Templates" that
// lists the template e-mails of the Templates folder. Its list, preview and
// commands are built with the template manager itself; so far the dialog is
// its window.
#pragma once

#include "platform/forms/form.h"

namespace corvane::savedata {

class frmTemplateList : public forms::Form {
 public:
  frmTemplateList();
};

}  // namespace corvane::savedata
