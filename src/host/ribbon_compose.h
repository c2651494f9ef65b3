// The callbacks of the compose window's ribbon group: the hand-over of its
// ribbon object, the visibility, labels and tips of the merge, Save
// Template and Help buttons, and their clicks. Each finds the window's
// wrapper through the control's Context; a window the add-in did not wrap
// hides the three buttons and answers a click with the "Mail not supported"
// box.
//
// So a template being edited shows Insert m-Field and Save Template, every
// other wrapped e-mail Insert m-Field, the merge button and Help, and the
// merge button reads "Resume &Corvane" while the wizard waits on that very
// e-mail.
//
// Errors: no callback handles errors; an error reaches the ribbon, which
// keeps the control as it was.
#pragma once

#include <string>

#include "platform/com/object.h"

namespace corvane::host {

inline constexpr int16_t kResMergeButtonLabel = 526;
inline constexpr const char* kResumeLabel = "Resume &Corvane";

// String 526 of the resource library, else "&Corvane".
std::string MergeButtonBaseLabel();

void Ribbon_OnLoad(const com::ObjectPtr& ribbon);

bool cmdCorvane_GetVisible(const com::ObjectPtr& control);
bool cmdSaveTemplate_GetVisible(const com::ObjectPtr& control);
bool cmdHelp_GetVisible(const com::ObjectPtr& control);
std::string cmdCorvane_GetLabel(const com::ObjectPtr& control);
std::string cmdCorvane_GetSupertip(const com::ObjectPtr& control);
std::string cmdSaveTemplate_GetSupertip(const com::ObjectPtr& control);
std::string cmdHelp_GetSupertip(const com::ObjectPtr& control);
void cmdCorvane_Click(const com::ObjectPtr& control);
void cmdSaveTemplate_Click(const com::ObjectPtr& control);
void cmdHelp_Click(const com::ObjectPtr& control);

}  // namespace corvane::host
