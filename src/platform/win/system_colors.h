// GetSysColor: the colours of the Windows display scheme that the add-in's
// forms read, as COLORREF values (0x00BBGGRR).
//
// The machine shows the default scheme of Windows 7; only the entries the
// add-in reads are kept, and any other index gives 0, as Windows gives for
// an index it does not support.
#pragma once

#include <cstdint>

namespace corvane::win {

inline constexpr int32_t COLOR_HIGHLIGHT = 13;  // selected items
inline constexpr int32_t COLOR_BTNFACE = 15;    // face of buttons and dialogs
inline constexpr int32_t COLOR_BTNSHADOW = 16;  // shadowed edges, dimmed text

uint32_t GetSysColor(int32_t index);

}  // namespace corvane::win
