// frmSheetTableInfo: "Contacts Loaded", a small modal dialog that reports
// how many columns of one sheet or table of a file source were loaded as
// merge fields, lists them and asks whether to go on. Yes closes it; No
// first asks the wizard to stop loading further sheets or tables
// (frmWizard.blnCancel_Loading_SheetTable). The code that shows it sets the
// four public variables first. Nothing shows it yet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace corvane::filesources {

// The help topics of the two links.
inline constexpr const char* kOutlookFieldsTopic = "Reference/extFileFormat.htm#OutlookFields";
inline constexpr const char* kFileFormatTopic = "Reference/extFileFormat.htm";
// The links' colours (blue-green-red order): red under the mouse, else blue.
inline constexpr uint32_t kLinkHoverColor = 0x0000FF;
inline constexpr uint32_t kLinkColor = 0xFF0000;

class frmSheetTableInfo : public forms::Form {
 public:
  frmSheetTableInfo();

  // Set by the code that shows the dialog.
  int32_t lngNumColumns = 0;
  int32_t lngNumColumnsLoaded = 0;
  std::string strSheetTableName;
  std::string strfields;

  forms::Label lblLabel2{*this, "lblLabel2"};
  forms::TextBox txtSheetTableName{*this, "txtSheetTableName"};
  forms::Label Label6{*this, "Label6"};
  forms::TextBox txtFieldNames{*this, "txtFieldNames"};
  forms::Label Label5{*this, "Label5"};
  forms::Label lblFieldsLink{*this, "lblFieldsLink"};
  forms::Label Label7{*this, "Label7"};
  forms::Label Label9{*this, "Label9"};
  forms::Label lblUrl{*this, "lblUrl"};
  forms::Label Label8{*this, "Label8"};
  forms::Label Label11{*this, "Label11"};
  forms::CommandButton cmdYes{*this, "cmdYes"};
  forms::CommandButton cmdNo{*this, "cmdNo"};
  forms::Image Image1{*this, "Image1"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  void cmdYes_Click();
  void cmdNo_Click();
};

}  // namespace corvane::filesources
