// The wizard's page controls: the sending controls locked for the merge,
// the account-name box of the on-behalf entry, the Drafts option, the link
// labels' hover and reset colours, the case list's move buttons, the
// CC/BCC/attachment values, and the members other apartments call by name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/forms/constants.h"
#include "platform/runtime/conversions.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_pictures.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

// Adds two helpers to the shared wizard fixture: one reads a row of enabled flags as a vector, the
// other raises a mouse move by hand. The tests work on the form's own controls and handlers,
// mostly without showing the form.
class WizardControlsTest : public testing::WizardTest {
 protected:
  // The enabled state of the seven sending controls, in SendingEmailMode's
  // order, then of the sent-folder link's label.
  std::vector<bool> SendingStates(frmWizard& w) {
    // The order is part of the contract with the tables below, since the vectors are compared
    // position by position: index 2 is the sent-folder link and index 7 its label.
    return {w.cboAccounts.Enabled(),        w.txtOtherAccName.Enabled(),
            w.lblSaveSentFolder.Enabled(),  w.cmdNav(kNavBack).Enabled(),
            w.cmdNav(kNavFinish).Enabled(), w.optSendNSave.Enabled(),
            w.optNotSendNDraft.Enabled(),   w.lblAfterEmailSentLabel.Enabled()};
  }
  // Calls the handler directly, so the form need not be shown and no real pointer is involved. The
  // assertion returns from this helper alone: a control without a handler is reported and the
  // calling loop goes on with its next control.
  void Move(forms::Control& control) {
    ASSERT_TRUE(control.OnMouseMove) << control.Name();
    control.OnMouseMove(0, 0, 0, 0);
  }
};

// A merge start disables the first seven controls whatever the output option is. Ending it enables
// them again, except that the link stays disabled while Drafts is chosen. The label follows the
// output option in both states, which is why the last column differs between the Outbox and Drafts
// rows.
TEST_F(WizardControlsTest, SendingEmailModeLocksTheSendingControlsAndTheDraftsOptionKeepsTheLink) {
  struct Row {
    const char* what;
    bool drafts;
    bool status;
    std::vector<bool> states;
  } rows[] = {
      {"Outbox, merge starts",
       false,
       true,
       {false, false, false, false, false, false, false, true}},
      {"Drafts, merge starts",
       true,
       true,
       {false, false, false, false, false, false, false, false}},
      {"Outbox, no merge", false, false, {true, true, true, true, true, true, true, true}},
      {"Drafts, no merge", true, false, {true, true, false, true, true, true, true, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Drops the default form instances so that the Drafts choice and the locks of one row cannot
    // colour the next.
    forms::ReleaseAllDefaults();
    frmWizard& w = Open();
    // Gives the second column its meaning: the box starts disabled, so the true expected with no
    // merge must come from SendingEmailMode(false), which enables it without regard to its earlier
    // state.
    ASSERT_FALSE(w.txtOtherAccName.Enabled()) << "no Exchange store: the box starts disabled";
    if (r.drafts)
      w.optNotSendNDraft.SetValue(true);  // its click disables the label and the link
    // Runs after the option is set, because the result for the link depends on the option chosen
    // at the time of the call.
    w.SendingEmailMode(r.status);
    EXPECT_EQ(SendingStates(w), r.states);
    // Help and Cancel are not among the states compared above, so they are checked separately for
    // both values of the status.
    EXPECT_TRUE(w.cmdNav(kNavHelp).Enabled());
    EXPECT_TRUE(w.cmdNav(kNavCancel).Enabled()) << "Cancel stays usable during the merge";
    w.Unload();
  }
}

// The option clicks alone drive the link and label here, without SendingEmailMode. Switching to
// Drafts and back catches a handler that disables the pair but never enables it again.
TEST_F(WizardControlsTest, TheOutputOptionsSwitchTheSentCopyLinkAndItsLabel) {
  frmWizard& w = Open();
  EXPECT_TRUE(w.optSendNSave.Value()) << "the design sends through the Outbox";
  w.optNotSendNDraft.SetValue(true);
  EXPECT_FALSE(w.lblAfterEmailSentLabel.Enabled());
  EXPECT_FALSE(w.lblSaveSentFolder.Enabled());
  w.optSendNSave.SetValue(true);
  EXPECT_TRUE(w.lblAfterEmailSentLabel.Enabled());
  EXPECT_TRUE(w.lblSaveSentFolder.Enabled());
}

TEST_F(WizardControlsTest, TheOnBehalfEntryShowsTheAccountNameBoxWithTheFocus) {
  Restart(testing::WizardProfile("16.0.0.4266", true));
  // Set inside the callback below. Without it the test would pass when the callback never ran, as
  // its expectations would then not be evaluated.
  bool checked = false;
  // Registered before Show, since a modal Show returns only after the form is closed or hidden.
  // The checks therefore run while the form is up, where the focus can be observed, and CloseBox
  // lets Show return.
  Ui().OnForm<frmWizard>([&](frmWizard& w) {
    int16_t page = kPageCreateAndSend;
    w.setStep_WordEditor(page);
    w.cboAccounts.Choose("Send on Behalf of (Microsoft Exchange Users only)");
    EXPECT_TRUE(w.lblAcNameLabel.Visible());
    EXPECT_TRUE(w.txtOtherAccName.Visible());
    EXPECT_EQ(w.ActiveControl(), &w.txtOtherAccName);
    // Choosing an ordinary account afterwards proves that the box and its label are hidden again,
    // not merely shown once.
    w.cboAccounts.Choose("Sales");
    EXPECT_FALSE(w.lblAcNameLabel.Visible());
    EXPECT_FALSE(w.txtOtherAccName.Visible());
    checked = true;
    w.CloseBox();
  });
  // Both start flags are given before Show loads the form. Setting a variable does not load it, as
  // the last test here checks.
  common::Globals().gblnWizardInitiatedAtExplorer = false;
  Wizard().blnMailInspOpen = true;
  Wizard().Show(forms::vbModal);
  EXPECT_TRUE(checked) << Ui().Report();
  EXPECT_FALSE(Wizard().IsLoaded()) << "the close box unloaded it";
}

// Each row goes through three states: every link at rest, every link orange after a move over it,
// and every link at rest again after one move over the surrounding control.
TEST_F(WizardControlsTest, LinksTurnOrangeUnderTheMouseAndBackToTheirRestColourAroundThem) {
  frmWizard& w = Open();
  using Links = std::vector<forms::Label*>;
  struct Row {
    const char* what;
    Links links;
    // The control whose mouse move resets the row's links. It is usually the page's frame, but
    // Image7 and Label23 must do the same for the links of pages 1 and 6.
    forms::Control* around;
  } rows[] = {
      {"page 0", {&w.lblTemplateLargePreview}, &w.fraStep(0)},
      {"page 1", {&w.lblchkHelp}, &w.fraStep(1)},
      {"the file-source notes", {&w.lblchkHelp}, &w.Image7},
      {"page 2", {&w.lblFilterLink, &w.lblAttachCCBCCLink}, &w.fraStep(2)},
      {"page 3", {&w.lblAttachCCBCCLink1}, &w.fraStep(3)},
      {"page 4", {&w.lblCategory, &w.lblDoNotSendToListCountStatus}, &w.fraStep(4)},
      {"page 6", {&w.lblAddCaseLink, &w.lblEditCase, &w.lblRemoveCase}, &w.fraStep(6)},
      {"the double-click hint", {&w.lblAddCaseLink, &w.lblEditCase, &w.lblRemoveCase}, &w.Label23},
      {"page 7", {&w.lblLargeEmailPreview}, &w.fraStep(7)},
      {"page 8", {&w.lblRuleLink, &w.lblScheduleLink}, &w.fraStep(8)},
      {"page 9", {&w.lblSaveSentFolder}, &w.fraStep(9)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (forms::Label* link : r.links) {
      // One label has a rest colour of its own, so the expected value is chosen per link. A reset
      // that used the common colour for it would fail.
      const uint32_t rest =
          link == &w.lblDoNotSendToListCountStatus ? kDoNotSendLinkColour : kLinkRestColour;
      EXPECT_EQ(link->ForeColor(), rest) << link->Name();
      // The custom pointer and the icon belong together: MouseIcon is displayed only while
      // MousePointer is vbCustom.
      EXPECT_EQ(link->MousePointer(), forms::vbCustom) << link->Name();
      ASSERT_NE(link->MouseIcon(), nullptr) << link->Name();
      EXPECT_EQ(link->MouseIcon()->PixelWidth(), kHandCursorSize);
      EXPECT_EQ(link->MouseIcon()->PictureType(), forms::Picture::Type::Icon);
      Move(*link);
    }
    // Moving from one link straight onto the next leaves both orange.
    for (forms::Label* link : r.links)
      EXPECT_EQ(link->ForeColor(), kLinkHoverColour) << link->Name();
    // A single move has to reset the whole row, for example all three case links of page 6,
    // because several may be orange at once.
    Move(*r.around);
    for (forms::Label* link : r.links) {
      const uint32_t rest =
          link == &w.lblDoNotSendToListCountStatus ? kDoNotSendLinkColour : kLinkRestColour;
      EXPECT_EQ(link->ForeColor(), rest) << link->Name();
    }
  }
}

// Guards against resets that reach too far. Seven links are turned orange, and of the places
// touched afterwards only the frame of page 0 may reset one, its own.
TEST_F(WizardControlsTest, PlacesWithoutTheirLinksChangeNoColour) {
  frmWizard& w = Open();
  // The label with the different rest colour is left out, so the final check can use
  // kLinkRestColour alone.
  std::vector<forms::Label*> all = {
      &w.lblTemplateLargePreview, &w.lblFilterLink, &w.lblCategory,
      &w.lblAddCaseLink,          &w.lblRuleLink,   &w.lblScheduleLink,
      &w.lblSaveSentFolder};
  for (forms::Label* link : all)
    Move(*link);
  // Page 5 has no link, and the step labels of page 8 never reset.
  Move(w.fraStep(5));
  Move(w.lblStep(1));
  Move(w.lblStep(3));
  // A link of another page stays orange on its page, also after a page change.
  Move(w.fraStep(0));
  int16_t page = kPageSendingRule;
  w.setStep_WordEditor(page);
  for (forms::Label* link : all)
    EXPECT_EQ(link->ForeColor(),
              link == &w.lblTemplateLargePreview ? kLinkRestColour : kLinkHoverColour)
        << link->Name();
}

// cmdUpDown(1) moves a case up and cmdUpDown(3) moves it down, so each must be disabled where the
// selected row has no neighbour on that side.
TEST_F(WizardControlsTest, TheMoveButtonsFollowTheSelectedCase) {
  frmWizard& w = Open();
  forms::ListItems& rows = w.lstVReplaceFields.ListItems();
  rows.Clear();
  // Disabled beforehand so that a click handler which enabled either button for an empty list
  // would be noticed.
  w.cmdUpDown(1).SetEnabled(false);
  w.cmdUpDown(3).SetEnabled(false);
  w.lstVReplaceFields_Click();
  EXPECT_FALSE(w.cmdUpDown(1).Enabled()) << "an empty list changes nothing";
  EXPECT_FALSE(w.cmdUpDown(3).Enabled());
  for (const char* text : {"IF a", "IF b", "IF c"})
    rows.Add(0, "", text);
  struct Row {
    int32_t selected;
    bool up;
    bool down;
  } table[] = {{1, false, true}, {2, true, true}, {3, true, false}};
  // Positions count from 1. Of the three rows, row 1 can only go down, row 2 both ways and row 3
  // only up.
  for (const Row& r : table) {
    SCOPED_TRACE(r.selected);
    w.lstVReplaceFields.SetSelectedItem(rows.Item(r.selected));
    // The handler is called explicitly after the selection is set, as the button states are worked
    // out in the click.
    w.lstVReplaceFields_Click();
    EXPECT_EQ(w.cmdUpDown(1).Enabled(), r.up);
    EXPECT_EQ(w.cmdUpDown(3).Enabled(), r.down);
  }
}

// The flag chooses the extent: true clears the attachment fields and keeps CC and BCC, false
// clears all three. A cleared attachment list holds one empty string, so its size is 1 and not 0,
// unlike the list of a wizard that was never cleared.
TEST_F(WizardControlsTest, TheFieldChoicesAreClearedWholeOrAttachmentsOnly) {
  frmWizard& w = Open();
  EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{}) << "unset until first cleared";
  w.CC_BCC_Attach_SetCC(" Email2Address ");
  w.CC_BCC_Attach_SetBCC("Email3Address");
  w.AttachmentFields = {"2", "7"};
  EXPECT_EQ(w.CcFieldText, " Email2Address ") << "stored unchanged";
  w.CC_BCC_Attach_Clear(true);
  EXPECT_EQ(w.CcFieldText, " Email2Address ");
  EXPECT_EQ(w.BccFieldText, "Email3Address");
  EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{""});
  // Filled again so that the second clear has a value to remove.
  w.AttachmentFields = {"2"};
  w.CC_BCC_Attach_Clear(false);
  EXPECT_EQ(w.CcFieldText, "");
  EXPECT_EQ(w.BccFieldText, "");
  EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{""});
}

// Covers a variable written and read by name, methods called by name, and an unknown name, which
// must throw ComError instead of being ignored.
TEST_F(WizardControlsTest, OtherApartmentsReachTheWizardsMembersByName) {
  // An instance of its own, held by a shared pointer, in place of the default one the other tests
  // use.
  auto w = forms::New<frmWizard>();
  common::Globals().gblnWizardInitiatedAtExplorer = false;
  com::CallByName(w, "blnMailInspOpen", com::CallKind::PropertyPut, true);
  EXPECT_TRUE(w->blnMailInspOpen);
  EXPECT_FALSE(w->IsLoaded()) << "a variable does not load the form";
  w->Load();
  com::CallByName(w, "CC_BCC_Attach_SetCC", com::CallKind::Method, std::string("Email1Address"));
  EXPECT_EQ(w->CcFieldText, "Email1Address");
  com::CallByName(w, "CC_BCC_Attach_Clear", com::CallKind::Method, false);
  EXPECT_EQ(w->CcFieldText, "");
  com::CallByName(w, "SendingEmailMode", com::CallKind::Method, true);
  EXPECT_FALSE(w->cboAccounts.Enabled());
  // Written directly and read by name, the reverse of the put above; CLng turns the returned value
  // into a number for the comparison.
  w->lngXEmailsMerged = 4;
  EXPECT_EQ(runtime::CLng(com::CallByName(w, "lngXEmailsMerged", com::CallKind::PropertyGet)), 4);
  EXPECT_THROW(com::CallByName(w, "NoSuchMember", com::CallKind::Method), com::ComError);
  w->Unload();
}

}  // namespace
}  // namespace corvane::wizard
