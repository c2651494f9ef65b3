// clsCASE: the case table (the saved conditional-text rules) kept as XML in
// the data e-mail "Corvane CASES" of the settings folder.
//
// So far it holds what start-up needs: CreateCorvaneFolder finds or makes
// the settings folder, and CaseMailGet finds or makes the data e-mail (the
// table itself comes with the case editor). Neither raises: a missing
// settings folder is told in a message box.
#pragma once

#include <string>

#include "platform/com/object.h"
#include "platform/outlook/fwd.h"

namespace corvane::savedata {

inline constexpr const char* kCasesSubject = "Corvane CASES";

// The mail item with this subject in the settings folder, made (empty,
// saved) when absent; null, after the folder-not-found message, when there
// is no settings folder.
outlook::MailItemPtr DataMailGet(const std::string& subject);

class clsCASE {
 public:
  void CreateCorvaneFolder();
  outlook::MailItemPtr CaseMailGet();
};

}  // namespace corvane::savedata
