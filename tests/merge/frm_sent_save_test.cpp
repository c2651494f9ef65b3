// The sent-copy link of the wizard's page 9 and its dialog frmSentSave, as
// a person uses them on the sending profile: the first use, Outlook's
// folder picker with folders of other kinds and without the right to file
// into them, the caption cut at 20 characters, the preselection on
// reopening, Cancel and the close box, and the output choice that disables
// the link.
#include "merge/frm_sent_save.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "merge/sending_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {
namespace {

using outlook::OlDefaultFolders;

// The picker's title, by which OnPickFolder finds the window to answer.
constexpr const char* kPicker = "Select Folder";
constexpr const char* kInbox = "\\\\Mailbox - Ann Lee\\Inbox";

// All that the dialog hands back through the link: the caption, perhaps shortened, the tooltip,
// and the tag that identifies the folder. Compared as one value, so a check of "nothing changed"
// covers all three.
struct LinkState {
  std::string caption, toolTip, tag;
  bool operator==(const LinkState&) const = default;
};

// Lets a failed comparison print the three parts in readable form.
std::ostream& operator<<(std::ostream& os, const LinkState& s) {
  return os << "{" << s.caption << " | " << s.toolTip << " | " << s.tag << "}";
}

// The dialog keeps its result in the link itself: it reads caption, tooltip and tag when it opens
// and writes them back on OK. Tests queue the picker's answers and message replies first, then
// click the link through WithDialog and compare State with what they expect.
class SentSaveTest : public testing::SendingTest {
 protected:
  void SetUp() override {
    testing::SendingTest::SetUp();
    auto& w = forms::Default<wizard::frmWizard>();
    w.Show();
    int16_t page = wizard::kPageCreateAndSend;
    w.setStep_WordEditor(page);
  }
  void TearDown() override {
    forms::Default<wizard::frmWizard>().Unload();
    testing::SendingTest::TearDown();
  }
  forms::Label& Link() { return forms::Default<wizard::frmWizard>().lblSaveSentFolder; }
  LinkState State() { return {Link().Caption(), Link().ToolTipText(), Link().Tag()}; }
  void WithDialog(std::function<void(frmSentSave&)> person) {
    // Set up before the click, which runs the whole dialog. The link uses the shared default
    // instance, so the check below makes sure that it was unloaded and loads anew next time.
    Ui().OnForm<frmSentSave>(std::move(person));
    Link().Click();
    EXPECT_FALSE(forms::Default<frmSentSave>().IsLoaded());
  }
  // The tag's layout is entry ID, comma, store ID. Both are needed to find the folder again, as an
  // entry ID is looked up within its store.
  std::string TagOf(const outlook::FolderPtr& f) { return f->EntryID() + "," + f->StoreID(); }
  outlook::FolderPtr InboxFolder(const std::string& name) {
    return outlook::As<outlook::Folder>(
        Default(OlDefaultFolders::olFolderInbox)->Folders()->Item(name));
  }
  // Picks a folder in the dialog and presses OK.
  void PickAndAccept(const std::string& path) {
    Ui().OnPickFolder(kPicker, path);
    WithDialog([](frmSentSave& d) {
      // The folder label is disabled until this option is chosen, so the option has to be clicked
      // before the label.
      d.optSentItemsSaveToFolder.Click();
      d.lblSentItemsFolder.Click();
      d.cmdOk.Click();
    });
  }
};

// Caption and tooltip already read as the default before the first use. OK changes only the tag,
// from empty to the IDs of the real folder.
TEST_F(SentSaveTest, FirstUseOffersTheDefaultAndOkNamesTheSentItemsFolder) {
  EXPECT_EQ(State(), (LinkState{"Sent Items", "Default Sent Items Folder", ""}));
  EXPECT_EQ(Link().ForeColor(), kLinkBlue);
  WithDialog([](frmSentSave& d) {
    EXPECT_EQ(d.Caption(), "Sent Emails - Corvane");
    EXPECT_TRUE(d.optDefaultSentItems.Value());
    EXPECT_FALSE(d.lblSentItemsFolder.Enabled());
    d.cmdOk.Click();
  });
  EXPECT_EQ(State(), (LinkState{"Sent Items", "Default Sent Items Folder",
                                TagOf(Default(OlDefaultFolders::olFolderSentMail))}));
}

// A refused folder brings the picker up again, so one click on the label uses up all three picker
// answers and both messages, in the order they are queued here.
TEST_F(SentSaveTest, ThePickerRefusesOtherKindsAndFoldersWithoutTheRight) {
  Ui().OnPickFolder(kPicker, "\\\\Mailbox - Ann Lee\\Client Contacts");
  Ui().OnMessage("Please select a mail folder.", forms::vbOK);
  Ui().OnPickFolder(kPicker, std::string(kInbox) + "\\Read Only");
  Ui().OnMessage(
      "You do not have permission to file to the selected folder.\r\n\r\nChoose another folder.",
      forms::vbOK);
  Ui().OnPickFolder(kPicker, std::string(kInbox) + "\\Projects 2026 Archive");
  WithDialog([](frmSentSave& d) {
    d.optSentItemsSaveToFolder.Click();
    EXPECT_TRUE(d.lblSentItemsFolder.Enabled());
    d.lblSentItemsFolder.Click();
    // The name has 21 characters, one over the limit, so the first 20 are kept and three dots
    // added.
    EXPECT_EQ(d.lblSentItemsFolder.Caption(), "Projects 2026 Archiv...");
    d.cmdOk.Click();
  });
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u) << Ui().Report();
  EXPECT_EQ(messages[0].title, "Non-mail folder selected - Corvane");
  EXPECT_EQ(messages[0].style, forms::vbInformation);
  EXPECT_EQ(messages[1].title, "No permission - Corvane");
  EXPECT_EQ(messages[1].style, forms::vbInformation);
  auto folder = InboxFolder("Projects 2026 Archive");
  // The tooltip keeps the full path and the tag the IDs, so shortening the caption loses nothing.
  EXPECT_EQ(State(),
            (LinkState{"Projects 2026 Archiv...",
                       "\\\\Mailbox - Ann Lee\\Inbox\\Projects 2026 Archive", TagOf(folder)}));
  EXPECT_TRUE(Ui().UnusedRules().empty()) << Ui().Report();
}

// The limit is inclusive: a name of exactly 20 characters gets no dots. "Team Board" is taken
// without the message about mail folders.
TEST_F(SentSaveTest, AFolderNameOfTwentyCharactersAndAPostFolderAreKeptWhole) {
  PickAndAccept(std::string(kInbox) + "\\Exactly twenty chars");
  EXPECT_EQ(Link().Caption(), "Exactly twenty chars");
  EXPECT_EQ(Link().Tag(), TagOf(InboxFolder("Exactly twenty chars")));
  PickAndAccept(std::string(kInbox) + "\\Team Board");
  EXPECT_EQ(Link().Caption(), "Team Board");
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SentSaveTest, ReopeningPreselectsEachChoice) {
  // Deleted Items.
  WithDialog([](frmSentSave& d) {
    d.optSentItemsDelete.Click();
    d.cmdOk.Click();
  });
  auto deleted = Default(OlDefaultFolders::olFolderDeletedItems);
  // This fixed text has 27 characters and is not cut; the limit of 20 is for names of picked
  // folders.
  EXPECT_EQ(State(), (LinkState{"Deleted Items (Do Not Save)",
                                "\\\\Mailbox - Ann Lee\\Deleted Items", TagOf(deleted)}));
  WithDialog([](frmSentSave& d) {
    EXPECT_TRUE(d.optSentItemsDelete.Value());
    EXPECT_FALSE(d.lblSentItemsFolder.Enabled());
    d.optDefaultSentItems.Click();
    d.cmdOk.Click();
  });
  // Sent Items: preselected, with the folder's path as the label's tooltip.
  auto sent = Default(OlDefaultFolders::olFolderSentMail);
  WithDialog([&](frmSentSave& d) {
    EXPECT_TRUE(d.optDefaultSentItems.Value());
    // Inside the dialog the tooltip is the folder's path, while the link outside says "Default
    // Sent Items Folder".
    EXPECT_EQ(d.lblSentItemsFolder.ToolTipText(), sent->FolderPath());
    d.cmdOk.Click();
  });
  // A picked folder: the label shows it and is enabled.
  PickAndAccept(std::string(kInbox) + "\\Projects 2026 Archive");
  const LinkState picked = State();
  WithDialog([&](frmSentSave& d) {
    EXPECT_TRUE(d.optSentItemsSaveToFolder.Value());
    EXPECT_TRUE(d.lblSentItemsFolder.Enabled());
    EXPECT_EQ(d.lblSentItemsFolder.Caption(), picked.caption);
    EXPECT_EQ(d.lblSentItemsFolder.ToolTipText(), picked.toolTip);
    d.cmdOk.Click();
  });
  // OK with nothing touched must give back the same state, including the shortened caption, which
  // must not be cut a second time.
  EXPECT_EQ(State(), picked);
}

TEST_F(SentSaveTest, CancelAndTheCloseBoxChangeNothing) {
  PickAndAccept(std::string(kInbox) + "\\Projects 2026 Archive");
  const LinkState before = State();
  // Enter belongs with the ways to cancel: pressed after choosing an option, it must not accept
  // the choice.
  const std::function<void(frmSentSave&)> ways[] = {
      [](frmSentSave& d) { d.cmdCancel.Click(); },
      [](frmSentSave& d) { d.PressEscape(); },
      [](frmSentSave& d) { d.PressEnter(); },
      [](frmSentSave& d) { d.CloseBox(); },
  };
  for (const auto& close : ways) {
    WithDialog([&](frmSentSave& d) {
      d.optSentItemsDelete.Click();
      close(d);
    });
    EXPECT_EQ(State(), before);
  }
  // The close box after an earlier OK is still no OK.
  WithDialog([](frmSentSave& d) { d.cmdOk.Click(); });
  // The dialog before this one ended with OK. That result must not linger in the shared instance
  // and turn the close box into an acceptance.
  WithDialog([](frmSentSave& d) {
    d.optDefaultSentItems.Click();
    d.CloseBox();
  });
  EXPECT_EQ(State(), before);
}

TEST_F(SentSaveTest, OkWithoutAPickedFolderLeavesOutlooksDefault) {
  // The picker cancelled: the label keeps its design state, which OK copies.
  Ui().OnPickFolder(kPicker, std::nullopt);
  WithDialog([](frmSentSave& d) {
    d.optSentItemsSaveToFolder.Click();
    d.lblSentItemsFolder.Click();
    EXPECT_EQ(d.lblSentItemsFolder.Caption(), "Sent Items");
    d.cmdOk.Click();
  });
  // The tag stays empty because no folder was resolved, so the link is back at its state of first
  // use.
  EXPECT_EQ(State(), (LinkState{"Sent Items", "Default Sent Items Folder", ""}));
}

TEST_F(SentSaveTest, TheLinkTurnsRedUnderTheMouseAndBlueAgain) {
  WithDialog([](frmSentSave& d) {
    d.optSentItemsSaveToFolder.Click();
    d.lblSentItemsFolder.MouseMove();
    EXPECT_EQ(d.lblSentItemsFolder.ForeColor(), kLinkRed);
    // Moving over the form itself, off the label, is what restores the blue.
    d.MouseMove();
    EXPECT_EQ(d.lblSentItemsFolder.ForeColor(), kLinkBlue);
    d.cmdCancel.Click();
  });
}

// The two options switch the link and its text label together, in both directions.
TEST_F(SentSaveTest, TheDraftsOptionDisablesTheLink) {
  auto& w = forms::Default<wizard::frmWizard>();
  EXPECT_TRUE(w.optSendNSave.Value());
  w.optNotSendNDraft.Click();
  EXPECT_FALSE(w.lblSaveSentFolder.Enabled());
  EXPECT_FALSE(w.lblAfterEmailSentLabel.Enabled());
  // A click on a disabled control throws, which proves that the dialog cannot be opened from here.
  EXPECT_THROW(w.lblSaveSentFolder.Click(), forms::UiScriptError);
  w.optSendNSave.Click();
  EXPECT_TRUE(w.lblSaveSentFolder.Enabled());
  EXPECT_TRUE(w.lblAfterEmailSentLabel.Enabled());
}

}  // namespace
}  // namespace corvane::merge
