// Message-box style flags and answers, as the platform defines them.
//
// A style is the sum of one button set, one icon, one default button and the
// modality and placement flags; the answer is the button pressed. The name
// functions spell a style or an answer the way VB code does ("vbYesNo +
// vbQuestion", "vbYes"), so that test output reads like the code it checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::forms {

// Buttons (the low four bits).
inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbOKCancel = 1;
inline constexpr int32_t vbAbortRetryIgnore = 2;
inline constexpr int32_t vbYesNoCancel = 3;
inline constexpr int32_t vbYesNo = 4;
inline constexpr int32_t vbRetryCancel = 5;
// Icons.
inline constexpr int32_t vbCritical = 16;
inline constexpr int32_t vbQuestion = 32;
inline constexpr int32_t vbExclamation = 48;
inline constexpr int32_t vbInformation = 64;
// Default button.
inline constexpr int32_t vbDefaultButton1 = 0;
inline constexpr int32_t vbDefaultButton2 = 256;
inline constexpr int32_t vbDefaultButton3 = 512;
inline constexpr int32_t vbDefaultButton4 = 768;
// Modality and placement.
inline constexpr int32_t vbApplicationModal = 0;
inline constexpr int32_t vbSystemModal = 4096;
inline constexpr int32_t vbMsgBoxHelpButton = 16384;
inline constexpr int32_t vbMsgBoxSetForeground = 65536;
inline constexpr int32_t vbMsgBoxRight = 524288;
inline constexpr int32_t vbMsgBoxRtlReading = 1048576;

// Answers.
inline constexpr int32_t vbOK = 1;
inline constexpr int32_t vbCancel = 2;
inline constexpr int32_t vbAbort = 3;
inline constexpr int32_t vbRetry = 4;
inline constexpr int32_t vbIgnore = 5;
inline constexpr int32_t vbYes = 6;
inline constexpr int32_t vbNo = 7;

inline constexpr int32_t kMsgBoxButtonsMask = 0x0F;
inline constexpr int32_t kMsgBoxIconMask = 0xF0;
inline constexpr int32_t kMsgBoxDefaultMask = 0xF00;

// The answers a style's buttons can give, left to right ({vbYes, vbNo} for
// vbYesNo). An unknown button set gives {vbOK}, as the platform shows OK.
std::vector<int32_t> MsgBoxButtons(int32_t style);
// The answer of the default button (Enter): vbDefaultButton2 on vbYesNo is vbNo.
int32_t MsgBoxDefaultAnswer(int32_t style);
// The answer the close box and Esc give, or 0 when the box has no such
// button (vbYesNo and vbAbortRetryIgnore cannot be closed that way).
int32_t MsgBoxCancelAnswer(int32_t style);

// "vbYesNo + vbQuestion + vbDefaultButton2 (292)"; "vbOKOnly (0)".
std::string MsgBoxStyleName(int32_t style);
// "vbYes"; "answer 9" for a number that is no answer.
std::string MsgBoxAnswerName(int32_t answer);

}  // namespace corvane::forms
