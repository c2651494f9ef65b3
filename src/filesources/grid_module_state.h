// The recipient grid's module values, one set per apartment: the flag that
// is set while the tick boxes are placed, the window procedures the two
// grids had before the wheel procedure was installed on them, and the
// wheel movement not yet turned into whole rows.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/object.h"
#include "platform/forms/control.h"

namespace corvane::wizard {
class frmWizard;
}

namespace corvane::filesources {

struct GridModuleState {
  bool gblnCheckBoxesPositioning = false;
  int32_t glngPrevWndProcVData = 0;
  int32_t glngPrevWndProcVDataViewOnly = 0;
  int32_t lngWheelDelta = 0;
  // The wizard whose grids the wheel procedure was installed on.
  std::weak_ptr<com::Object> wizard;
};

// The current apartment's values.
GridModuleState& GridModule();

// Adds to x and y (twips) the offset of ctl's container from the form's
// client area: each container's Left and Top, and for a single border
// (BorderStyle 1) 30 twips more (three-dimensional) or 15 (flat). On return
// ctl is the last container visited.
void ControlContainerOffset(forms::Control*& ctl, int32_t& x, int32_t& y);

// The wizard's wheel window procedure: turns wheel movement into whole rows
// of both grids and passes every message to the receiving grid's previous
// procedure.
int32_t DataGridWheelProc(int64_t hwnd, int32_t msg, int32_t wParam, int32_t lParam);
// Scrolls both grids of the wizard by `rows` (positive: up) and places the
// tick boxes.
void DataGridsWheelScroll(int16_t& rows);
void DataGridsWheelScroll(wizard::frmWizard& wizard, int16_t& rows);

}  // namespace corvane::filesources
