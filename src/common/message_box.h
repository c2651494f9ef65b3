// MsgBoxTop: the add-in's message box, owned by whatever window is in front
// (an Outlook window, a Word window editing an e-mail, or one of the
// add-in's own forms), which is brought to the front again when the box
// closes. It has no error handling of its own.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::common {

// The button pressed (forms::vbOK ... forms::vbNo).
int32_t MsgBoxTop(const std::string& text, int32_t flags, const std::string& title);

}  // namespace corvane::common
