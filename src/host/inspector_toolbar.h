// The compose toolbar of Outlook 2000 to 2003: the texts, tags and faces of
// the add-in's own inspector toolbar (Outlook as the editor) and the
// captions by which the Word template's toolbar "Corvane" is driven (Word as
// the editor on Outlook 2002 and 2003). The building and the state
// operations are members of the inspector wrapper (insp_wrap.h), defined in
// inspector_toolbar.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/object.h"
#include "platform/outlook/windows.h"

namespace corvane::host {

// The add-in's own toolbar (named after the application title).
inline constexpr const char* kInspMFieldCaption = "Insert m-Fiel&d";
inline constexpr const char* kInspMFieldTooltip = "Click here to Insert m-Field";
inline constexpr int16_t kInspWizardCaptionId = 526;
inline constexpr int16_t kInspWizardTooltipId = 527;
inline constexpr const char* kInspWizardCaption = "&Corvane Wizard";
inline constexpr const char* kInspWizardTooltip = "Run Corvane Wizard";
inline constexpr const char* kInspWizardTagPrefix = "Corvane";
inline constexpr int16_t kInspWizardFaceId = 625;
inline constexpr const char* kInspSaveTemplateCaption = "&Save Template";
inline constexpr const char* kInspSaveTemplateTagPrefix = "Corvane SaveTemplate";
inline constexpr const char* kInspSaveTemplateTooltipPrefix = "Click to save this template in ";
inline constexpr int16_t kInspSaveTemplateFaceId = 3037;
inline constexpr const char* kInspHelpCaption = "&Help";
inline constexpr const char* kInspHelpTagPrefix = "Corvane Help";
inline constexpr const char* kInspHelpTooltipPrefix = "Help for ";
inline constexpr int16_t kInspHelpFaceId = 926;
inline constexpr int16_t kInspButtonStyle = 3;  // icon and caption
// The wizard button while the wizard waits on this e-mail.
inline constexpr const char* kResumeCaption = "Resume &Corvane";
inline constexpr const char* kResumeTooltip = "Resume Corvane Wizard";

// The Word template's toolbar and its controls.
inline constexpr const char* kWordToolbarName = "Corvane";
inline constexpr const char* kWordMFieldCaption = "Insert &m-Field";
inline constexpr const char* kWordWizardCaption = "&Corvane Wizard";
inline constexpr const char* kWordSaveTemplateCaption = "Save &Template";
inline constexpr const char* kWordHelpCaption = "&Help";

// The Word template file, as the template procedures name it.
inline constexpr const char* kWordTemplateFile = "\\Corvane.dot";

// The wizard button's refusal on anything but an unsent e-mail.
inline constexpr const char* kUnsentOnlyText =
    "This Wizard can only be used from an Unsent e-mail. Please create an e-mail first.";
inline constexpr const char* kUnsentOnlyTitle = "Please create e-mail first!";

}  // namespace corvane::host
