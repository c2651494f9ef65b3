// The least recipient filter test the list loading calls.
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

// The filter table comes with the recipient filter's work; until then no
// row is held back.
bool frmWizard::AdvanceFilterPass() {
  return true;
}

}  // namespace corvane::wizard
