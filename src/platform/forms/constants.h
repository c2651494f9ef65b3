// The forms runtime's named constants, as VB spells them: show modes, unload
// modes, mouse pointers, scale modes, key codes, shift and button masks, and
// the colours the add-in's forms use.
#pragma once

#include <cstdint>

namespace corvane::forms {

// Show.
inline constexpr int32_t vbModeless = 0;
inline constexpr int32_t vbModal = 1;

// The UnloadMode of QueryUnload: who is closing the form.
inline constexpr int32_t vbFormControlMenu = 0;  // the title bar's close box
inline constexpr int32_t vbFormCode = 1;         // Unload in code
inline constexpr int32_t vbAppWindows = 2;
inline constexpr int32_t vbAppTaskManager = 3;
inline constexpr int32_t vbFormMDIForm = 4;
inline constexpr int32_t vbFormOwner = 5;  // the owner form is closing

// MousePointer.
inline constexpr int32_t vbDefault = 0;
inline constexpr int32_t vbArrow = 1;
inline constexpr int32_t vbCrosshair = 2;
inline constexpr int32_t vbIbeam = 3;
inline constexpr int32_t vbHourglass = 11;
inline constexpr int32_t vbCustom = 99;

// ScaleMode.
inline constexpr int32_t vbUser = 0;
inline constexpr int32_t vbTwips = 1;
inline constexpr int32_t vbPoints = 2;
inline constexpr int32_t vbPixels = 3;
inline constexpr int32_t vbInches = 5;
inline constexpr int32_t vbMillimeters = 6;
inline constexpr int32_t vbCentimeters = 7;
inline constexpr int32_t vbHimetric = 8;

// Key codes.
inline constexpr int32_t vbKeyBack = 8;
inline constexpr int32_t vbKeyTab = 9;
inline constexpr int32_t vbKeyReturn = 13;
inline constexpr int32_t vbKeyShift = 16;
inline constexpr int32_t vbKeyControl = 17;
inline constexpr int32_t vbKeyMenu = 18;
inline constexpr int32_t vbKeyEscape = 27;
inline constexpr int32_t vbKeySpace = 32;
inline constexpr int32_t vbKeyEnd = 35;
inline constexpr int32_t vbKeyHome = 36;
inline constexpr int32_t vbKeyLeft = 37;
inline constexpr int32_t vbKeyUp = 38;
inline constexpr int32_t vbKeyRight = 39;
inline constexpr int32_t vbKeyDown = 40;
inline constexpr int32_t vbKeyDelete = 46;
inline constexpr int32_t vbKeyF1 = 112;

// Shift masks of key and mouse events, and mouse buttons.
inline constexpr int32_t vbShiftMask = 1;
inline constexpr int32_t vbCtrlMask = 2;
inline constexpr int32_t vbAltMask = 4;
inline constexpr int32_t vbLeftButton = 1;
inline constexpr int32_t vbRightButton = 2;
inline constexpr int32_t vbMiddleButton = 4;

// CheckBox values.
inline constexpr int32_t vbUnchecked = 0;
inline constexpr int32_t vbChecked = 1;
inline constexpr int32_t vbGrayed = 2;

// Colours are OLE colours: 0x00BBGGRR, or 0x800000nn for system colour nn.
inline constexpr uint32_t vbBlack = 0x000000;
inline constexpr uint32_t vbRed = 0x0000FF;
inline constexpr uint32_t vbGreen = 0x00FF00;
inline constexpr uint32_t vbBlue = 0xFF0000;
inline constexpr uint32_t vbWhite = 0xFFFFFF;
inline constexpr uint32_t vbButtonFace = 0x8000000F;
inline constexpr uint32_t vbButtonText = 0x80000012;
inline constexpr uint32_t vbWindowBackground = 0x80000005;
inline constexpr uint32_t vbWindowText = 0x80000008;
inline constexpr uint32_t vbHighlight = 0x8000000D;
inline constexpr uint32_t vbGrayText = 0x80000011;
inline constexpr uint32_t vbButtonShadow = 0x80000010;

// RGB(r, g, b) as VB composes it.
constexpr uint32_t RGB(uint32_t r, uint32_t g, uint32_t b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

}  // namespace corvane::forms
