// frmSettings: the settings dialog, opened modally by the settings commands
// of the main window. It edits three per-user values that other parts of
// the add-in read, writing them only on OK:
// - "ContactsLoad Method": "Method 1" (optnew) stores the empty text, which
//   an absent value also means; "Method 2" (optOld) stores "2", and any
//   other stored text reads as Method 2;
// - "HTML Routine": the entry "A" or "B" of cboHTMLRoutine (exact compare:
//   a stored "b" reads as "A"); not written when no entry is selected;
// - "UseFastLoadingMethod": "True" or "False" from chkFastLoading, which is
//   shown, read and written only on Outlook 2007 and later.
// It also reloads the default templates into the Templates folder (the link
// on the tab "Other") and opens the tips window for browsing (Show Tips).
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::settings {

inline constexpr int16_t kResProductName = 516;
inline constexpr int16_t kResSettingsHeader = 608;

inline constexpr const char* kContactsLoadMethodName = "ContactsLoad Method";
inline constexpr const char* kHtmlRoutineName = "HTML Routine";
inline constexpr const char* kUseFastLoadingName = "UseFastLoadingMethod";

// The link colours of the dialog and the about box (OLE colours).
inline constexpr uint32_t kLinkNormal = 0xFF0000;  // RGB(0, 0, 255)
inline constexpr uint32_t kLinkHover = 0x0000FF;   // RGB(255, 0, 0)

class frmSettings : public forms::Form {
 public:
  frmSettings();

  forms::Image imgSettingTopScreen{*this, "imgSettingTopScreen"};
  forms::Label Label5{*this, "Label5"};
  forms::TabStrip tsSettings{*this, "tsSettings"};
  forms::ControlArray<forms::Frame> fraSettings{*this, "fraSettings", {1, 2, 3}};
  // Loading Contacts
  forms::Label lblSetence1{*this, "lblSetence1"};
  forms::Label Label3{*this, "Label3"};
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::OptionButton optnew{*this, "optnew"};
  forms::OptionButton optOld{*this, "optOld"};
  forms::CheckBox chkFastLoading{*this, "chkFastLoading"};
  // HTML Routine
  forms::Label Label2{*this, "Label2"};
  forms::Label Label6{*this, "Label6"};
  forms::Label Label1{*this, "Label1"};
  forms::ComboBox cboHTMLRoutine{*this, "cboHTMLRoutine"};
  // Other
  forms::Label lblReloadDefaultTemplates{*this, "lblReloadDefaultTemplates"};
  forms::Label Label7{*this, "Label7"};
  forms::Label Label8{*this, "Label8"};
  forms::Label lblStatusLoadingTemplates{*this, "lblStatusLoadingTemplates"};

  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::CommandButton cmdStartUpWizard{*this, "cmdStartUpWizard"};

 protected:
  void Form_Load() override;

 private:
  void cmdOK_Click();
  void tsSettings_Click();
  void lblReloadDefaultTemplates_Click();
};

// The commands' entry: the dialog's shared instance (made when absent)
// shown modally with no owner; returns when the user closes it.
void SettingsDialogShow();

}  // namespace corvane::settings
