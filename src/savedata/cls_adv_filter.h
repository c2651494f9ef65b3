// clsAdvFilter: the recipient filter kept as XML in the data e-mail
// "Corvane AdvanceSettings" of the settings folder.
//
// So far it holds what start-up needs: AdvanceFilterMailGet finds or makes
// the data e-mail (the filter table comes with the filter editor). It does
// not raise: a missing settings folder is told in a message box.
#pragma once

#include "platform/outlook/fwd.h"

namespace corvane::savedata {

inline constexpr const char* kAdvanceFilterSubject = "Corvane AdvanceSettings";

class clsAdvFilter {
 public:
  outlook::MailItemPtr AdvanceFilterMailGet();
};

}  // namespace corvane::savedata
