// The stand-in of the add-in's Word template Corvane.dot: what the template
// file holds when Word loads it as a global template, for a Word that edits
// e-mails on Outlook 2002 and 2003.
//
// Its toolbar "Corvane" holds the pop-up "Insert &m-Field" (filled by the
// add-in), the buttons "&Corvane Wizard", "Save &Template" and "&Help" (the
// last with no macro of its own in this stand-in).
// Every macro reaches the add-in through a Buttons object it creates by the
// ProgID "Corvane.Buttons" in Word's apartment (one per call):
//
// - "InsertCRVField" (name): Buttons.InsertMField with "[" + name + "]";
// - "Unload_frmWizard": Buttons.Unload_frmWizard;
// - "corvane" and the wizard button: Buttons.Corvane, unless a copy of the
//   wizard's state is under way (IsLockedState);
// - "SaveTemplate" (Save Template button): Buttons.SaveCorvaneTemplate;
// - "load_frmEditAddTemplatePrompt": Buttons.load_frmEditAddTemplatePrompt;
// - "AutoExec" (the template is loaded): hooks Outlook's ItemSend, so that
//   Send pressed on an e-mail Word edits reaches
//   Buttons.SendButtonClickedInWord (Item, Cancel), after the handlers hooked
//   before it and only while none of them cancelled; "AutoExit" unhooks it.
//
// The file itself: kCorvaneTemplateFile beside the add-in library.
#pragma once

#include "platform/word/application.h"

namespace corvane::sim {

inline constexpr const char* kCorvaneTemplateFile = "Corvane.dot";
inline constexpr const char* kCorvaneButtonsProgId = "Corvane.Buttons";

// The template's content, for word::Application::DefineTemplate.
word::TemplateContent CorvaneTemplateContent();

}  // namespace corvane::sim
