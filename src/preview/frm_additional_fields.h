// frmAdditionalFields: the modal dialog of the recipient data's additional
// fields: which fields hold the e-mail address, the display name and the
// company (tab "Basic"), which fields name per-recipient attachments
// ("Attachments", a list with tick boxes) and which fields hold per-recipient
// CC and BCC addresses ("CC/BCC"). The tab strip tsAttachCCBCC lies over the
// three frames of fraAttachCCBCC: the selected tab's frame stands at Left
// kAdditionalFieldsFrameShown, the others at kAdditionalFieldsFrameParked.
// The wizard fills and chooses the six lists before the show and reads them
// after it unless blnCancel is True: True after Cancel (also Enter and
// Esc) and after each load, so a title-bar close keeps the settings as they
// were; False after OK. Both buttons only hide the dialog.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::preview {

inline constexpr int32_t kAdditionalFieldsFrameShown = 240;
inline constexpr int32_t kAdditionalFieldsFrameParked = 10000;
// The frames of fraAttachCCBCC, by tab.
inline constexpr int32_t kFrameBasic = 0;
inline constexpr int32_t kFrameAttachments = 1;
inline constexpr int32_t kFrameCCBCC = 2;
// The first entries of cboCC and cboBCC: no CC, no BCC field.
inline constexpr const char* kNoCCEntry = " < NO CC >";
inline constexpr const char* kNoBCCEntry = " < NO BCC >";

class frmAdditionalFields : public forms::Form {
 public:
  frmAdditionalFields();

  forms::TabStrip tsAttachCCBCC{*this, "tsAttachCCBCC"};
  forms::ControlArray<forms::Frame> fraAttachCCBCC{*this, "fraAttachCCBCC", {0, 1, 2}};
  forms::ControlArray<forms::Label> Label1{*this, "Label1", {0, 1, 2}};
  forms::ControlArray<forms::Image> imgTab{*this, "imgTab", {0, 1, 2}};

  // Frame 0, "Basic".
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox cboEmail{*this, "cboEmail"};
  forms::Label Label5{*this, "Label5"};
  forms::ComboBox cboName{*this, "cboName"};
  forms::Label Label6{*this, "Label6"};
  forms::ComboBox cboCompany{*this, "cboCompany"};
  forms::Label Label8{*this, "Label8"};
  forms::Label Label7{*this, "Label7"};
  forms::Label Label9{*this, "Label9"};

  // Frame 1, "Attachments".
  forms::Label Label14{*this, "Label14"};
  forms::ListBox lstAttachments{*this, "lstAttachments"};
  forms::Label Label12{*this, "Label12"};
  forms::Label Label11{*this, "Label11"};

  // Frame 2, "CC/BCC".
  forms::Label Label16{*this, "Label16"};
  forms::ComboBox cboCC{*this, "cboCC"};
  forms::ComboBox cboBCC{*this, "cboBCC"};
  forms::Label Label18{*this, "Label18"};
  forms::Label Label19{*this, "Label19"};

  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // False after OK; True after Cancel and after each load.
  bool blnCancel = true;

  // Shows the frame of the selected tab and parks the other two.
  void tsAttachCCBCC_Click();

 protected:
  void Form_Load() override;
};

}  // namespace corvane::preview
