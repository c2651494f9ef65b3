// frmDoNotSendWizard: the collecting wizard, a three-page modal form that
// adds addresses to the do-not-send list.
//
// Page 0 chooses the source: addresses typed in, the senders of the e-mails
// selected in Outlook's main window, or the e-mails of the current folder
// whose subject holds an unsubscribe or bounce key word (Outlook 2002 and
// later). Next collects the addresses into a working table (the address
// collector) and lists them on page 1 with a tick box each, or shows page 2
// for typing. Finish adds the ticked or typed addresses to the stored table,
// saves it and adds them to the list editor's list, which is open behind.
//
// Opened by the list editor's Add: from Outlook's main window on page 0;
// from the merge wizard straight on page 2 with only OK and Cancel.
//
// Where it differs from a plain reading of what it does:
// - Cancel pressed while a collection runs does not unload the form under
//   its own running Next: it lets go of the working table (which stops the
//   collector at the next item) and the form closes once Next returns; the
//   title bar's close box then does the same;
// - a typed text of only line breaks says "Please enter the e-mail
//   address", as an empty one does;
// - after a failed save on page 1 only the save's own message is shown, not
//   "Please select an e-mail address".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::donotsend {

class clsDoNotSendList;

inline constexpr int32_t kNavHelp = 0;
inline constexpr int32_t kNavCancel = 1;
inline constexpr int32_t kNavBack = 2;
inline constexpr int32_t kNavNext = 3;
inline constexpr int32_t kNavFinish = 4;
inline constexpr const char* kDoNotSendHelpTopic =
    "Main%20Features/Do%20Not%20Send%20List/Do%20Not%20Send%20List.htm";
// The colour of the progress bar (&H00C000&).
inline constexpr uint32_t kProgressGreen = 0x00C000;

class frmDoNotSendWizard : public forms::Form {
 public:
  frmDoNotSendWizard();

  forms::ControlArray<forms::Frame> fraStep{*this, "fraStep", {0, 1, 2}};
  forms::PictureBox picNav{*this, "picNav"};
  forms::ControlArray<forms::CommandButton> cmdNav{*this, "cmdNav", {0, 1, 2, 3, 4}};

  // Page 0.
  forms::Label lblStep2Title{*this, "lblStep2Title"};
  forms::Label lblS2_1{*this, "lblS2_1"};
  forms::OptionButton optManuallyAdd{*this, "optManuallyAdd"};
  forms::OptionButton optSelectedEmail{*this, "optSelectedEmail"};
  forms::OptionButton optUnsubscrInSubject{*this, "optUnsubscrInSubject"};
  forms::Label lblMaintainList{*this, "lblMaintainList"};
  forms::Label lbl2000above{*this, "lbl2000above"};
  forms::Frame fra1progress{*this, "fra1progress"};
  forms::Label lbl1progressbar{*this, "lbl1progressbar"};
  forms::Label lbl1bar{*this, "lbl1bar"};

  // Page 1.
  forms::Label lblStep3Title{*this, "lblStep3Title"};
  forms::Label Label2{*this, "Label2"};
  forms::ListBox lstEmailAddresses{*this, "lstEmailAddresses"};
  forms::CommandButton cmdSelectAll{*this, "cmdSelectAll"};
  forms::CommandButton cmdDeSelectAll{*this, "cmdDeSelectAll"};
  forms::Label Label1{*this, "Label1"};

  // Page 2.
  forms::Label Label23{*this, "Label23"};
  forms::Label Label24{*this, "Label24"};
  forms::TextBox txtUserInput{*this, "txtUserInput"};
  forms::Label Label3{*this, "Label3"};

  // The total of the progress bar (set by the address collector).
  int32_t ProgBarMax = 0;
  // True when the list editor opened the form for typing; Load clears it.
  bool blnClickFromWizard = false;

  void cmdNav_Click(int32_t Index);
  bool PopulateEmailList();
  void FillList();
  void DisableEnableDeselectSelect();
  bool AddEmailAddressesToXML();
  bool AddManualEmailAddressToList();
  bool ValidateEmailAddress();
  void UpdateProgBar();
  void HideProgressBar();
  void EnableDisableMaintainLink();

  // The page in view (0 to 2).
  int32_t PageShown() const { return m_intStep; }
  // The working table (nullptr once Cancel, Finish or a failed load let go of it).
  const std::shared_ptr<clsDoNotSendList>& WorkingTable() const { return m_objDNSL; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int32_t& keyCode, int32_t shift) override;
  // The close box during a collection acts as Cancel does then.
  void Form_QueryUnload(bool& cancel, int32_t unloadMode) override;

 private:
  void ShowStep(int32_t n);
  void TickAll(bool ticked);
  void MaintainListClick();

  int32_t m_intStep = 0;
  bool m_blnFinish = false;
  std::shared_ptr<clsDoNotSendList> m_objDNSL;
  // A collection is running (inside Next); Cancel then only asks it to stop.
  bool m_blnCollecting = false;
  bool m_blnCancelWhileCollecting = false;
  // Why the last AddEmailAddressesToXML answered False: nothing was ticked.
  bool m_blnNothingTicked = false;
};

}  // namespace corvane::donotsend
