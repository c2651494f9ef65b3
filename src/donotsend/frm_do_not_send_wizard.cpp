// frmDoNotSendWizard: the collecting wizard (see frm_do_not_send_wizard.h).
#include "donotsend/frm_do_not_send_wizard.h"

#include <algorithm>
#include <vector>

#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/help.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_add_unsubcribe_words.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

namespace {

// Walks the user through a three-page form and writes the chosen addresses to the stored
// do-not-send table. The navigation buttons share one click handler, which changes pages through
// ShowStep, and the option picked on page 0 decides whether Next runs a collection into the
// working table or opens the typing page. Finish loads a separate table from storage, adds the
// ticked or typed addresses, copies the accepted ones into the list editor's list box and saves.
// Two flags and the shared working table let a Cancel that arrives during a collection take effect
// once the collection has returned.
constexpr int32_t kPageShown = 0;
// Pages are switched by position, not by visibility: a frame moved this far left is out of view,
// yet its controls keep their contents.
constexpr int32_t kPageOutside = -10000;
constexpr int32_t kKeyF1 = 112;
constexpr const char* kCaption = "Add email addresses to the \"Do Not Send\" list.";
constexpr const char* kFinishNote =
    "Click Finish to add selected email address(es) to the \"Do Not Send\" List";

// Serves both exits of ValidateEmailAddress that find no address. A failed SetFocus is swallowed
// so that the caller still gets to answer false instead of passing on an error.
void EnterAddressMessage(forms::TextBox& box) {
  common::MsgBoxTop("Please enter the e-mail address", forms::vbInformation,
                    "Email Address missing - " + common::AppTitle());
  try {
    box.SetFocus();
  } catch (...) {
    // A form not in view takes no focus; the message has been shown.
  }
}

// Runs on the editor's list before the adding loops, so what is selected afterwards comes from the
// adding itself or from SelectFirstWhenNone.
void DeselectAll(forms::ListBox& list) {
  for (int32_t i = 0; i < list.ListCount(); ++i)
    list.SetSelected(i, false);
}

// When the stored table has rows and nothing is selected, the first entry.
void SelectFirstWhenNone(clsDoNotSendList& table, forms::ListBox& list) {
  // The table and the list box are separate objects, so both are tested: index 0 exists only when
  // the list box itself has an entry.
  if (table.RecordCount() > 0 && list.SelCount() == 0 && list.ListCount() > 0)
    list.SetSelected(0, true);
}

}  // namespace

// Sets up what stays the same for the life of the form: layout, captions, containers and handlers.
// What belongs to one showing, such as the page in view and the availability of the folder option,
// is set again in Form_Load.
frmDoNotSendWizard::frmDoNotSendWizard() : forms::Form("frmDoNotSendWizard") {
  SetCaption("??? Wizard");
  // Starts from the form's current font and changes the name alone, so its size and style are
  // kept.
  forms::Font tahoma = Font();
  tahoma.name = "Tahoma";
  SetFont(tahoma);
  // The form sees key presses before the focused control does; without this F1 would not reach
  // Form_KeyDown while a text box or button has the focus.
  SetKeyPreview(true);
  SetWidth(7320);
  SetHeight(5520);
  for (int32_t i = 0; i <= 2; ++i) {
    fraStep(i).SetLeft(i == 0 ? kPageShown : kPageOutside);
    fraStep(i).SetTop(0);
    fraStep(i).SetWidth(7200);
    fraStep(i).SetHeight(4320);
    fraStep(i).SetBorderStyle(0);
  }
  fraStep(0).SetCaption("Step 1");
  fraStep(1).SetCaption("Step 2");
  fraStep(2).SetCaption("Finished!");
  // Making the controls children of their page's frame is what lets ShowStep move, enable or
  // disable a whole page through the frame alone.
  auto on = [this](int32_t page, std::initializer_list<forms::Control*> controls) {
    for (forms::Control* c : controls)
      c->SetContainer(&fraStep(page));
  };
  on(0, {&lblStep2Title, &lblS2_1, &optManuallyAdd, &optSelectedEmail, &optUnsubscrInSubject,
         &lblMaintainList, &lbl2000above, &fra1progress});
  // The bar's labels sit inside fra1progress, so hiding that one frame takes the progress display
  // away.
  lbl1progressbar.SetContainer(&fra1progress);
  lbl1bar.SetContainer(&fra1progress);
  on(1, {&lblStep3Title, &Label2, &lstEmailAddresses, &cmdSelectAll, &cmdDeSelectAll, &Label1});
  on(2, {&Label23, &Label24, &txtUserInput, &Label3});

  picNav.SetTop(4320);
  picNav.SetWidth(7200);
  picNav.SetHeight(600);
  const char* captions[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
  const int32_t lefts[] = {120, 2520, 3720, 4815, 6000};
  // The two arrays are read with the kNav constants as index, so their order has to follow Help 0,
  // Cancel 1, Back 2, Next 3, Finish 4.
  for (int32_t i = kNavHelp; i <= kNavFinish; ++i) {
    cmdNav(i).SetContainer(&picNav);
    cmdNav(i).SetCaption(captions[i]);
    cmdNav(i).SetLeft(lefts[i]);
    cmdNav(i).SetTop(120);
    cmdNav(i).SetWidth(1095);
  }
  // Escape presses Cancel. The default button, pressed by Enter, is switched on and off later in
  // cmdNav_Click.
  cmdNav(kNavCancel).SetCancel(true);
  cmdNav(kNavFinish).SetDefault(true);
  cmdNav.Wire([this](forms::CommandButton& button, int32_t index) {
    button.OnClick = [this, index] { cmdNav_Click(index); };
  });

  lblStep2Title.SetCaption("Add Email addresses to your Do Not Send List");
  lblStep2Title.SetFontBold(true);
  lblS2_1.SetCaption(
      "How will you enter the email address of contacts to add to \"Do Not Send\" list?");
  optManuallyAdd.SetCaption("Manually add new items to the list");
  optSelectedEmail.SetCaption("Email address (sender) of currently selected email(s)");
  optUnsubscrInSubject.SetCaption(
      "Emails in current folder with unsubscribe/bounce back words in subject");
  // Set before the option handlers are attached further down, so EnableDisableMaintainLink cannot
  // run from it; the link is disabled explicitly below to match.
  optManuallyAdd.SetValue(true);
  lblMaintainList.SetCaption("Maintain Word List");
  lblMaintainList.SetForeColor(common::kLinkNormalColor);
  lblMaintainList.SetMousePointer(forms::vbCustom);
  lblMaintainList.SetEnabled(false);
  lbl2000above.SetCaption("(Supported in Outlook 2002 and above)");
  lbl2000above.SetForeColor(0x000080);
  lbl2000above.SetVisible(false);
  fra1progress.SetCaption("");
  lbl1progressbar.SetCaption("");
  lbl1bar.SetCaption("");
  fra1progress.SetBorderStyle(0);
  fra1progress.SetVisible(false);
  fra1progress.SetWidth(6000);
  // This label stays invisible: its width serves as the measure of a full bar in UpdateProgBar.
  lbl1bar.SetWidth(5880);
  lbl1bar.SetVisible(false);
  lbl1progressbar.SetBackColor(kProgressGreen);
  lbl1progressbar.SetWidth(0);

  lblStep3Title.SetCaption("List of email addresses detected");
  lblStep3Title.SetFontBold(true);
  Label2.SetCaption("Email Addresses:");
  lstEmailAddresses.SetStyle(forms::vbListBoxCheckbox);
  cmdSelectAll.SetCaption("Select All");
  cmdDeSelectAll.SetCaption("De-Select All");
  Label1.SetCaption(kFinishNote);

  Label23.SetCaption("Manually add email addresses to the \"Do Not Send\" list");
  Label23.SetFontBold(true);
  Label24.SetCaption("Enter one email address per line:");
  txtUserInput.SetMultiLine(true);
  txtUserInput.SetText("");
  Label3.SetCaption(kFinishNote);

  cmdSelectAll.OnClick = [this] { TickAll(true); };
  cmdDeSelectAll.OnClick = [this] { TickAll(false); };
  for (forms::OptionButton* option : {&optManuallyAdd, &optSelectedEmail, &optUnsubscrInSubject})
    option->OnClick = [this] { EnableDisableMaintainLink(); };
  lblMaintainList.OnClick = [this] { MaintainListClick(); };
  lblMaintainList.OnMouseMove = [this](int32_t, int32_t, float, float) {
    common::LinkLabelHighlight(lblMaintainList);
  };
  // The link has no handler for the mouse leaving it. It goes back to its normal colour when the
  // mouse next moves over a page frame or the folder option.
  auto normal = [this](int32_t, int32_t, float, float) {
    common::LinkLabelNormal(lblMaintainList);
  };
  for (int32_t i = 0; i <= 2; ++i)
    fraStep(i).OnMouseMove = normal;
  optUnsubscrInSubject.OnMouseMove = normal;
}

void frmDoNotSendWizard::Form_Load() {
  common::WriteLog("frmDoNotSendWizard.Form_Load");
  m_objDNSL = std::make_shared<clsDoNotSendList>();
  m_objDNSL->InitialiseRS();
  m_blnFinish = false;
  m_blnCollecting = false;
  m_blnCancelWhileCollecting = false;
  // ShowStep moves out only the page recorded in m_intStep. Sending all three away first and
  // zeroing that number keeps a page left over from an earlier showing out of view.
  for (int32_t i = 0; i <= 2; ++i)
    fraStep(i).SetLeft(kPageOutside);
  m_intStep = 0;
  ShowStep(0);
  // Because loading clears this, an opener that wants the typing mode has to set it after the load
  // and before the form is activated.
  blnClickFromWizard = false;
  // Outlook 2000 has no query on the subject the folder option needs.
  bool folderMode = true;
  common::ResumeNext steps("frmDoNotSendWizard.Form_Load");
  // Version 10 is Outlook 2002, so version 9 turns the folder option off and shows the note. If
  // reading the version fails, folderMode keeps its true and the option stays available.
  steps.Step([&] { folderMode = common::GetOutlookVersionNumber() >= 10; });
  optUnsubscrInSubject.SetEnabled(folderMode);
  lblMaintainList.SetEnabled(folderMode);
  lbl2000above.SetVisible(!folderMode);
}

// Puts the cursor in the text box for the typing mode only. ShowStep skips its own focus attempt
// in that mode and leaves it to this event.
void frmDoNotSendWizard::Form_Activate() {
  if (!blnClickFromWizard)
    return;
  try {
    txtUserInput.SetFocus();
  } catch (...) {
    // The text box cannot take the focus: nothing else to do.
  }
}

void frmDoNotSendWizard::Form_KeyDown(int32_t& keyCode, int32_t /*shift*/) {
  if (keyCode == kKeyF1)
    cmdNav_Click(kNavHelp);
}

// Lets the form's own Unload call through, as well as a close while nothing is being collected. A
// close during a collection would take the form away under the running Next.
void frmDoNotSendWizard::Form_QueryUnload(bool& cancel, int32_t unloadMode) {
  if (!m_blnCollecting || unloadMode == forms::vbFormCode)
    return;
  // Keeps the form open for now; the Next branch of cmdNav_Click finds the flag set when
  // PopulateEmailList returns and unloads then.
  cancel = true;
  m_objDNSL.reset();
  m_blnCancelWhileCollecting = true;
}

// Brings page n into view and sets the buttons to suit it: Back and Finish work on pages 1 and 2,
// Next on page 0 only.
void frmDoNotSendWizard::ShowStep(int32_t n) {
  m_blnFinish = n != 0;
  fraStep(m_intStep).SetEnabled(false);
  fraStep(n).SetLeft(kPageShown);
  // When n is the page already in view, as from Form_Load or after a collection that answered
  // false, this move would push out the page just brought in.
  if (n != m_intStep)
    fraStep(m_intStep).SetLeft(kPageOutside);
  // Has to follow the disabling above, so that a page shown again ends up enabled.
  fraStep(n).SetEnabled(true);
  try {
    SetCaption(kCaption);
  } catch (...) {
    // The caption is only a caption.
  }
  // Changed only after the moves, which still need the number of the page being left.
  m_intStep = n;
  cmdNav(kNavBack).SetEnabled(n != 0);
  cmdNav(kNavNext).SetEnabled(n == 0);
  cmdNav(kNavFinish).SetEnabled(m_blnFinish);
  // A page other than 0 with the manual option chosen means the typing page, whose text box gets
  // the focus.
  if (n != 0 && optManuallyAdd.Value() && !blnClickFromWizard) {
    try {
      txtUserInput.SetFocus();
    } catch (...) {
      // Not in view yet: the focus comes when it is.
    }
  }
}

void frmDoNotSendWizard::cmdNav_Click(int32_t Index) {
  common::WriteLog("frmDoNotSendWizard.cmdNav_Click");
  // Enter presses Finish, except on the typing page, where it starts a line.
  cmdNav(kNavFinish).SetDefault(m_intStep != 2);
  switch (Index) {
    case kNavHelp:
      common::HelpTopicShow(kDoNotSendHelpTopic);
      break;
    case kNavCancel:
      m_objDNSL.reset();
      // A collection in progress stops at its next item; Next closes the
      // form once the collector has returned.
      if (m_blnCollecting) {
        m_blnCancelWhileCollecting = true;
        return;
      }
      Unload();
      break;
    case kNavBack:
      // Page 2 is entered straight from page 0, so Back from it skips page 1. From page 1 the
      // subtraction gives 0 too.
      ShowStep(m_intStep == 2 ? 0 : m_intStep - 1);
      break;
    case kNavNext: {
      if (optManuallyAdd.Value()) {
        // The SetDefault at the top of this method went by the page being left, which is 0 here,
        // and made Finish the default. It has to be undone as the typing page opens.
        cmdNav(kNavFinish).SetDefault(false);
        ShowStep(2);
        break;
      }
      // Cancel and the close box can be handled while PopulateEmailList is still running, and they
      // read this flag to decide whether to unload or only to ask for a stop.
      m_blnCollecting = true;
      m_blnCancelWhileCollecting = false;
      const bool collected = PopulateEmailList();
      m_blnCollecting = false;
      if (m_blnCancelWhileCollecting) {
        m_blnCancelWhileCollecting = false;
        Unload();
        break;
      }
      // A collection that answered false leaves the user on page 0, where another source can be
      // picked.
      ShowStep(collected ? 1 : 0);
      break;
    }
    case kNavFinish:
      // Finish works from the list box or the typed text, so the working table is no longer
      // needed.
      m_objDNSL.reset();
      // Page 0 is disabled while another page is in view, so the option still tells which page
      // Finish was pressed on.
      if (optManuallyAdd.Value()) {
        if (AddManualEmailAddressToList())
          Unload();
        break;
      }
      if (AddEmailAddressesToXML()) {
        Unload();
        break;
      }
      // A failed save or an error has said so itself.
      if (m_blnNothingTicked)
        common::MsgBoxTop("Please select an e-mail address", forms::vbInformation,
                          "No email address selected - " + common::AppTitle());
      break;
    default:
      break;
  }
}

// Collects from the chosen source and answers what the collector answered. With the manual option
// neither call below would run and the answer would stay false; cmdNav_Click does not come here in
// that case.
bool frmDoNotSendWizard::PopulateEmailList() {
  common::WriteLog("frmDoNotSendWizard.PopulateEmailList");
  bool answer = false;
  common::ReportErrors("frmDoNotSendWizard.PopulateEmailList", [&] {
    // A new table for each run, so pressing Next again after Back does not add to the addresses of
    // the previous run.
    m_objDNSL = std::make_shared<clsDoNotSendList>();
    m_objDNSL->InitialiseRS();
    lbl1progressbar.SetWidth(0);
    fra1progress.SetVisible(true);
    // UpdateProgBar counts on in this shared counter, so each run has to start it at zero.
    common::Globals().glngProgressCount = 0;
    SetMousePointer(forms::vbHourglass);
    if (optSelectedEmail.Value())
      answer = FilterFolderToMakeRecordset(m_objDNSL, "", true);
    else if (optUnsubscrInSubject.Value())
      answer = FilterFolderToMakeRecordset(m_objDNSL, kUnsubscribeMode, false);
    if (answer)
      FillList();
  });
  // Stands outside the guarded block so that the bar and the hourglass also go away after an
  // error.
  HideProgressBar();
  return answer;
}

void frmDoNotSendWizard::FillList() {
  common::WriteLog("frmDoNotSendWizard.FillList");
  lstEmailAddresses.Clear();
  int32_t widest = 0;
  // Cancel may have let go of the table in the meantime; no table counts as zero rows.
  const int16_t count = m_objDNSL ? m_objDNSL->RecordCount() : int16_t{0};
  for (int16_t i = 1; i <= count; ++i) {
    // Table positions start at 1. A copy is handed over, so the call cannot disturb the loop
    // counter.
    int16_t at = i;
    m_objDNSL->AbsolutePosition(at);
    const std::string address = m_objDNSL->strDNSLEMail();
    // Blank rows are left out, so an index in the list box need not match a row of the table.
    if (runtime::Trim(address).empty())
      continue;
    lstEmailAddresses.AddItem(PaddedEntry(address));
    widest = std::max(widest, EntryExtent(*this, address));
  }
  DisableEnableDeselectSelect();
  common::SetListHorizontalExtent(lstEmailAddresses, widest);
}

void frmDoNotSendWizard::DisableEnableDeselectSelect() {
  const bool any = lstEmailAddresses.ListCount() > 0;
  cmdSelectAll.SetEnabled(any);
  cmdDeSelectAll.SetEnabled(any);
}

// Goes from the last entry to the first, so the top entry is the last one touched.
void frmDoNotSendWizard::TickAll(bool ticked) {
  for (int32_t i = lstEmailAddresses.ListCount() - 1; i >= 0; --i)
    lstEmailAddresses.SetSelected(i, ticked);
}

// Answers true only when something was ticked and the save succeeded. A false answer can also mean
// an error, so m_blnNothingTicked tells the caller when the missing tick was the reason.
bool frmDoNotSendWizard::AddEmailAddressesToXML() {
  common::WriteLog("frmDoNotSendWizard.AddEmailAddressesToXML");
  bool answer = false;
  m_blnNothingTicked = false;
  common::ReportErrors("frmDoNotSendWizard.AddEmailAddressesToXML", [&] {
    // A separate table loaded from storage, so the ticked addresses join the saved ones instead of
    // replacing them.
    clsDoNotSendList table;
    table.LoadDoNotSendList();
    auto& editor = forms::Default<frmDoNotSendList>();
    forms::ListBox& list = editor.lstDoNotSendEmailAddress;
    DeselectAll(list);
    int32_t ticked = 0;
    int32_t widest = 0;
    for (int32_t i = lstEmailAddresses.ListCount() - 1; i >= 0; --i) {
      if (!lstEmailAddresses.Selected(i))
        continue;
      // Counts ticks, not additions: when the table turns down every ticked address, the save
      // still runs and the user is not told to select one.
      ++ticked;
      // The entry is the address as the working table stores it; the table
      // stores it so again from the address itself, never doubling an
      // apostrophe twice.
      const std::string stored = runtime::Trim(lstEmailAddresses.List(i));
      std::string address = DoNotSendUnstoredForm(stored);
      if (table.AddToRS(address)) {
        editor.AddToList(address);
        widest = std::max(widest, EntryExtent(editor, address));
      }
    }
    common::SetListHorizontalExtent(list, widest);
    SelectFirstWhenNone(table, list);
    editor.DisableEnableAddEdit();
    // Tested after the editor's list has been put in order, so its selection and buttons are right
    // in this case too. The return leaves only the lambda, with answer still false.
    if (ticked == 0) {
      m_blnNothingTicked = true;
      return;
    }
    answer = table.DoNotSendListSave();
  });
  return answer;
}

// Accepts the text when it holds at least one address and every non-blank line is valid. It stops
// at the first bad line and selects it.
bool frmDoNotSendWizard::ValidateEmailAddress() {
  common::WriteLog("frmDoNotSendWizard.ValidateEmailAddress");
  const std::string text = txtUserInput.Text();
  if (runtime::Trim(text).empty()) {
    EnterAddressMessage(txtUserInput);
    return false;
  }
  int64_t start = 0;
  int32_t good = 0;
  for (const std::string& line : runtime::Split(text, "\r\n")) {
    // Measured on the untrimmed line, because leading and trailing blanks also take up places in
    // the text box.
    const int64_t length = runtime::Len(line);
    const std::string trimmed = runtime::Trim(line);
    if (!trimmed.empty()) {
      if (!common::IsEmailAddressValid(trimmed)) {
        common::MsgBoxTop("Please enter a valid Email Address", forms::vbInformation,
                          "Invalid Email Address - " + common::AppTitle());
        try {
          txtUserInput.SetFocus();
        } catch (...) {
          // Not in view: the selection still marks the line.
        }
        txtUserInput.SetSelStart(start);
        txtUserInput.SetSelLength(length);
        return false;
      }
      ++good;
    }
    // The 2 stands for the line break removed by Split. With lines of 3 and 4 characters, the
    // second starts at 3 + 2 = 5 and a third at 5 + 4 + 2 = 11.
    start += length + 2;
  }
  // Only line breaks and blanks: no address was typed.
  if (good == 0) {
    EnterAddressMessage(txtUserInput);
    return false;
  }
  return true;
}

bool frmDoNotSendWizard::AddManualEmailAddressToList() {
  common::WriteLog("frmDoNotSendWizard.AddManualEmailAddressToList");
  bool answer = false;
  common::ReportErrors("frmDoNotSendWizard.AddManualEmailAddressToList", [&] {
    clsDoNotSendList table;
    table.LoadDoNotSendList();
    if (!ValidateEmailAddress())
      return;
    auto& editor = forms::Default<frmDoNotSendList>();
    forms::ListBox& list = editor.lstDoNotSendEmailAddress;
    // Split the same way as in ValidateEmailAddress, so the lines added here are the ones checked
    // there.
    const std::vector<std::string> lines = runtime::Split(txtUserInput.Text(), "\r\n");
    DeselectAll(list);
    for (const std::string& line : lines) {
      if (runtime::Trim(line).empty())
        continue;
      std::string address = runtime::Replace(runtime::Trim(line), "\t", "");
      // A line the table turns down is passed over without a message here, and the save still
      // covers the others.
      if (table.AddToRS(address))
        editor.AddToList(address);
    }
    SelectFirstWhenNone(table, list);
    editor.DisableEnableAddEdit();
    answer = table.DoNotSendListSave();
  });
  return answer;
}

void frmDoNotSendWizard::UpdateProgBar() {
  int32_t& count = common::Globals().glngProgressCount;
  ++count;
  // Until a total is set the steps are counted but nothing is drawn; this also keeps zero out of
  // the division below.
  if (ProgBarMax <= 0)
    return;
  const int64_t full = std::max<int64_t>(0, lbl1bar.Width() - 80);
  // The count is capped at the total, so extra steps cannot overrun the bar. With the width of
  // 5880, full is 5800, and step 25 of 100 gives 25 * 5800 / 100 = 1450. The 64-bit product leaves
  // room for large counts.
  const int64_t width = std::min<int64_t>(count, ProgBarMax) * full / ProgBarMax;
  lbl1progressbar.SetWidth(static_cast<int32_t>(width));
}

void frmDoNotSendWizard::HideProgressBar() {
  fra1progress.SetVisible(false);
  SetMousePointer(forms::vbDefault);
}

// Runs on a click on any of the three options, so choosing another source disables the link again.
void frmDoNotSendWizard::EnableDisableMaintainLink() {
  lblMaintainList.SetEnabled(optUnsubscrInSubject.Value());
}

void frmDoNotSendWizard::MaintainListClick() {
  common::ReportErrors("frmDoNotSendWizard.lblMaintainList_Click", [&] {
    auto& words = forms::Default<frmAddUnsubcribeWords>();
    words.Load();
    // Modal, so the click returns only when the word editor has closed, and Next cannot be pressed
    // meanwhile.
    words.Show(forms::vbModal, *this);
  });
}

}  // namespace corvane::donotsend
