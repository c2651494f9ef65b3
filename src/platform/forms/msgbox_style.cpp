// Message-box style flags and answers: the button sets and the names.
#include "platform/forms/msgbox_style.h"

#include <cstdio>

namespace corvane::forms {

// Splits a message-box style into its bit fields and turns styles and answers into button lists,
// answers and names. The button set is the low four bits, and the default button is looked up by
// position in the list made from it. The name functions only build text; a value they do not know
// is shown as a number rather than dropped.
std::vector<int32_t> MsgBoxButtons(int32_t style) {
  switch (style & kMsgBoxButtonsMask) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int32_t MsgBoxDefaultAnswer(int32_t style) {
  const std::vector<int32_t> buttons = MsgBoxButtons(style);
  // The shift turns the field into a zero-based position: vbYesNo + vbDefaultButton2 is 260, which
  // gives 256 >> 8 = 1, the second button, vbNo.
  const size_t which = static_cast<size_t>((style & kMsgBoxDefaultMask) >> 8);
  // A default button beyond the box's buttons falls back to the first, as the platform does.
  return which < buttons.size() ? buttons[which] : buttons.front();
}

int32_t MsgBoxCancelAnswer(int32_t style) {
  switch (style & kMsgBoxButtonsMask) {
    case vbYesNo:
    case vbAbortRetryIgnore:
      return 0;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
      return vbCancel;
    // A box with only OK is closed with vbOK. Unknown button sets land here too, matching the lone
    // vbOK that MsgBoxButtons gives them.
    default:
      return vbOK;
  }
}

namespace {

const char* ButtonsName(int32_t buttons) {
  switch (buttons) {
    case vbOKOnly:
      return "vbOKOnly";
    case vbOKCancel:
      return "vbOKCancel";
    case vbAbortRetryIgnore:
      return "vbAbortRetryIgnore";
    case vbYesNoCancel:
      return "vbYesNoCancel";
    case vbYesNo:
      return "vbYesNo";
    case vbRetryCancel:
      return "vbRetryCancel";
    // The null tells MsgBoxStyleName to leave these bits in its remainder, so they appear in
    // hexadecimal.
    default:
      return nullptr;
  }
}

const char* IconName(int32_t icon) {
  switch (icon) {
    case vbCritical:
      return "vbCritical";
    case vbQuestion:
      return "vbQuestion";
    case vbExclamation:
      return "vbExclamation";
    case vbInformation:
      return "vbInformation";
    default:
      return nullptr;
  }
}

}  // namespace

// Each part that gets a name has its bits cleared from `rest`, so what remains at the end is what
// no name covers. For 292, vbYesNo takes 4, vbQuestion takes 32 and vbDefaultButton2 takes 256,
// leaving 0.
std::string MsgBoxStyleName(int32_t style) {
  std::string out;
  auto add = [&out](const std::string& part) {
    if (!out.empty())
      out += " + ";
    out += part;
  };
  int32_t rest = style;
  const int32_t buttons = style & kMsgBoxButtonsMask;
  if (const char* b = ButtonsName(buttons)) {
    add(b);
    rest &= ~kMsgBoxButtonsMask;
  }
  const int32_t icon = style & kMsgBoxIconMask;
  if (icon != 0) {
    if (const char* i = IconName(icon)) {
      add(i);
      rest &= ~kMsgBoxIconMask;
    }
  }
  const int32_t def = style & kMsgBoxDefaultMask;
  // vbDefaultButton1 is 0 and so cannot be told from a style that names no default; it is left out
  // of the text.
  if (def == vbDefaultButton2 || def == vbDefaultButton3 || def == vbDefaultButton4) {
    add("vbDefaultButton" + std::to_string((def >> 8) + 1));
    rest &= ~kMsgBoxDefaultMask;
  }
  const struct {
    int32_t flag;
    const char* name;
  } flags[] = {{vbSystemModal, "vbSystemModal"},
               {vbMsgBoxHelpButton, "vbMsgBoxHelpButton"},
               {vbMsgBoxSetForeground, "vbMsgBoxSetForeground"},
               {vbMsgBoxRight, "vbMsgBoxRight"},
               {vbMsgBoxRtlReading, "vbMsgBoxRtlReading"}};
  for (const auto& f : flags) {
    if (rest & f.flag) {
      add(f.name);
      rest &= ~f.flag;
    }
  }
  // Style 6 has no button name, so it reads "&H6 (6)".
  if (rest != 0)
    add("&H" + [rest] {
      char buf[16];
      // %X takes an unsigned value; 32 bits need at most eight digits, well within the buffer.
      std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(rest));
      return std::string(buf);
    }());
  return out + " (" + std::to_string(style) + ")";
}

std::string MsgBoxAnswerName(int32_t answer) {
  switch (answer) {
    case vbOK:
      return "vbOK";
    case vbCancel:
      return "vbCancel";
    case vbAbort:
      return "vbAbort";
    case vbRetry:
      return "vbRetry";
    case vbIgnore:
      return "vbIgnore";
    case vbYes:
      return "vbYes";
    case vbNo:
      return "vbNo";
    default:
      return "answer " + std::to_string(answer);
  }
}

}  // namespace corvane::forms
