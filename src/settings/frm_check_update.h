// frmCheckUpdate: the invisible carrier of one update check. Loading it
// makes the shared clsAutoUpdate, runs the check behind the waiting window
// and keeps its status in intUpdateStatus (1 a newer version, 2 the newest
// version, 3 no usable answer). Its 60-second timer closes the waiting
// window when the answer is slow; the check goes on and its result counts.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::settings {

inline constexpr int16_t kUpdateNewer = 1;
inline constexpr int16_t kUpdateNewest = 2;
inline constexpr int16_t kUpdateNoConnection = 3;

class frmCheckUpdate : public forms::Form {
 public:
  frmCheckUpdate();

  forms::Timer tmrActivate{*this, "tmrActivate"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  int16_t intUpdateStatus = 0;
  // With status 3: the server answered, but its answer could not be read
  // (false: no answer at all).
  bool blnReplyUnreadable = false;

 protected:
  void Form_Load() override;
};

}  // namespace corvane::settings
