// Window procedures: each window's procedure, replaced with SetWindowLongA
// (GWL_WNDPROC) and chained with CallWindowProcA, as a subclassing caller
// does.
//
// A procedure is a plain function; AddressOf gives it a 32-bit address
// (the same one every time) by which SetWindowLongA takes it and returns the
// one it replaces. A window that nobody subclassed runs its own procedure,
// DefWindowProcA, which handles no message and returns 0 (so a grid's own
// procedure never scrolls on a wheel message). SendMessageA runs the
// window's present procedure and returns its result.
//
// The table of addresses and of the windows' procedures belongs to the
// apartment that is current.
#pragma once

#include <cstdint>

#include "platform/win/last_error.h"

namespace corvane::win {

using HWND = int64_t;
using WNDPROC = int32_t (*)(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam);

inline constexpr int32_t GWL_WNDPROC = -4;
inline constexpr int32_t WM_MOUSEWHEEL = 0x020A;  // 522
inline constexpr int32_t WHEEL_DELTA = 120;
inline constexpr uint32_t ERROR_INVALID_INDEX = 1413;

// The procedure every window starts with: handles nothing, returns 0.
int32_t DefWindowProcA(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam);

// The 32-bit address of a procedure (never 0 for a procedure).
int32_t AddressOf(WNDPROC proc);

// Index GWL_WNDPROC: makes `newLong` (an address from AddressOf) the
// window's procedure and returns the previous one's address. Any other
// index, or an address that names no procedure, changes nothing and returns
// 0 with the last error set.
int32_t SetWindowLongA(HWND hwnd, int32_t index, int32_t newLong);
// The window's procedure's address (GWL_WNDPROC only; 0 otherwise).
int32_t GetWindowLongA(HWND hwnd, int32_t index);

// Runs the procedure at that address for the message; 0 (last error set)
// when the address names none.
int32_t CallWindowProcA(int32_t prevWndFunc, HWND hwnd, int32_t msg, int32_t wParam,
                        int32_t lParam);
// Runs the window's present procedure for the message.
int32_t SendMessageA(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam);

// The wParam of a wheel message: the delta in the high word, the key state
// (MK_* bits) in the low word.
int32_t MakeWheelWParam(int16_t delta, uint16_t keys = 0);
// The signed high word of a wheel message's wParam.
int16_t WheelDelta(int32_t wParam);

}  // namespace corvane::win
