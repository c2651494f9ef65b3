// The tips: four short screens shown in the modal window frmTips at the
// moments the user meets each step, unless the user switched that tip off
// (the per-user value "Disabled Tips": tip numbers each followed by ";",
// such as "1;3;"), and a browse mode (tip 0) that shows every tip.
//
// So far the window is its frame and the tip it shows; its texts, pictures,
// arrows and the box for switching a tip off come with the tips window.
#pragma once

#include <cstdint>

#include "platform/forms/form.h"

namespace corvane::settings {

inline constexpr const char* kDisabledTipsName = "Disabled Tips";

class frmTips : public forms::Form {
 public:
  frmTips();

  // The tip shown (1 to 4).
  int16_t mnCurTip = 0;
};

// True when "Disabled Tips" lists the tip: ";" + the stored text holds ";"
// + the number + ";" (so "13;" switches off neither 1 nor 3).
bool IsTipDisabled(int16_t tip);

// Shows tip n (1 to 4) modally unless it is switched off; 0 opens the window
// on tip 1 for browsing. Returns when the window has closed.
void DisplayTip(int16_t tip);

}  // namespace corvane::settings
