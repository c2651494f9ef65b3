// The drafts dialog as a person uses it on the sending profile (accounts a
// and b, an Exchange mailbox whose directory lets Ann send for Bea Boss but
// not for Carl Closed): the account list and its preselection, the
// selection walk with its skips (no mail item, no recipients, recipients
// that do not resolve, a message already sent), the sent-copy folder, the
// account, on-behalf and Outlook 2000 sends, failures of one send and of
// the walk, the Google Apps Sync form without the Outbox move, and the bar.
#include "merge/frm_draft_send.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/drafts_send.h"
#include "merge/frm_sent_save.h"
#include "merge/send_using_pref_acct.h"
#include "merge/sending_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "sim/windows_impl.h"

namespace corvane::merge {
namespace {

using outlook::OlDefaultFolders;

constexpr const char* kSentOut = " emails were sent out.";
constexpr const char* kRefusedOnBehalf =
    "You do not have the permission to send the message on behalf of the specified user.";

std::vector<std::string> Entries(const forms::ComboBox& combo) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < combo.ListCount(); ++i)
    out.push_back(combo.List(i));
  return out;
}

bool HavePython() {
  return std::filesystem::exists("/usr/bin/python3");
}

class DraftSendTest : public testing::SendingTest {
 protected:
  void TearDown() override {
    forms::ReleaseAllDefaults();
    testing::SendingTest::TearDown();
  }

  // A saved draft in Drafts.
  outlook::MailItemPtr Draft(const std::string& subject,
                             const std::string& to = "dora@example.net") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    if (!to.empty())
      mail->SetTo(to);
    mail->SetBody("Hello");
    mail->Save();
    return mail;
  }
  // The main window on Drafts with these items selected.
  void Select(const std::vector<com::ObjectPtr>& items) {
    auto explorer = app_->ActiveExplorer();
    if (!explorer)
      explorer = app_->OpenExplorer(Default(OlDefaultFolders::olFolderDrafts));
    explorer->SetCurrentFolder(Default(OlDefaultFolders::olFolderDrafts));
    std::dynamic_pointer_cast<sim::SimExplorer>(explorer)->Select(items);
  }
  // The drafts command, with the person's actions on the dialog.
  void SendDrafts(std::function<void(frmDraftSend&)> person) {
    Ui().OnForm<frmDraftSend>(std::move(person));
    common::DraftsSend();
    EXPECT_FALSE(forms::Default<frmDraftSend>().IsLoaded());
  }
  // The count message is answered; what the bar showed then is kept.
  void AnswerCount() {
    Ui().OnMessage(forms::TextMatch::Contains(kSentOut), [this](const forms::MessageBoxRequest&) {
      auto& dialog = forms::Default<frmDraftSend>();
      barAtEnd_ = dialog.lbl1progressbar.Width();
      trackAtEnd_ = dialog.lbl1bar.Width();
      return forms::vbOK;
    });
  }
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> out;
    for (const auto& m : Messages())
      out.push_back(m.text);
    return out;
  }
  outlook::FolderPtr InboxFolder(const std::string& name) {
    return outlook::As<outlook::Folder>(
        Default(OlDefaultFolders::olFolderInbox)->Folders()->Item(name));
  }

  int32_t barAtEnd_ = -1;
  int32_t trackAtEnd_ = -1;
};

// Three drafts, a contact and a draft whose recipient resolves to nobody:
// the three go out through b into the folder picked for the sent copies;
// the others stay in Drafts; the bar is full.
TEST_F(DraftSendTest, TheDraftsGoOutThroughTheChosenAccountIntoThePickedFolder) {
  if (!HavePython())
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  auto contact = app_->CreateItem(outlook::OlItemType::olContactItem);
  contact->Save();
  contact = contact->Move(Default(OlDefaultFolders::olFolderDrafts));
  std::vector<com::ObjectPtr> selection = {Draft("One"), Draft("Two"), contact,
                                           Draft("Nobody", "Zed Nowhere-Known"), Draft("Three")};
  Select(selection);
  Ui().OnPickFolder("Select Folder", "\\\\Mailbox - Ann Lee\\Inbox\\Projects 2026 Archive");
  Ui().OnForm<frmSentSave>([](frmSentSave& d) {
    d.optSentItemsSaveToFolder.Click();
    d.lblSentItemsFolder.Click();
    d.cmdOk.Click();
  });
  AnswerCount();
  SendDrafts([](frmDraftSend& d) {
    EXPECT_EQ(d.Caption(), "Send from Drafts Folder - Corvane for Outlook");
    EXPECT_EQ(d.lblxEmailSelected.Caption(),
              "5 email(s) are ready to be sent from the Drafts folder.");
    EXPECT_EQ(Entries(d.cboAccounts), (std::vector<std::string>{"a", "b", kSendOnBehalfEntry}));
    EXPECT_EQ(d.cboAccounts.Text(), "a") << "the default account is preselected";
    EXPECT_FALSE(d.txtOtherAccName.IsEffectivelyVisible());
    EXPECT_FALSE(d.fra1progress.Visible());
    d.cboAccounts.Choose("b");
    d.lblSaveSentFolder.Click();
    EXPECT_EQ(d.lblSaveSentFolder.Caption(), "Projects 2026 Archiv...");
    d.cmdSend.Click();
  });
  ASSERT_EQ(MessageTexts(), (std::vector<std::string>{std::string("3") + kSentOut}))
      << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "Sent Emails - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  const auto files = Delivered();
  ASSERT_EQ(files.size(), 3u);
  for (const auto& f : files)
    EXPECT_EQ(ReadEml(f, "from"), "ann.b@mail.example.org");
  auto archive = InboxFolder("Projects 2026 Archive")->Items();
  ASSERT_EQ(archive->Count(), 3);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 0);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
  auto drafts = Default(OlDefaultFolders::olFolderDrafts)->Items();
  ASSERT_EQ(drafts->Count(), 2);
  std::vector<std::string> left;
  for (int32_t i = 1; i <= drafts->Count(); ++i)
    left.push_back(drafts->Item(i)->MessageClass() + " " + drafts->Item(i)->Subject());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"IPM.Contact ", "IPM.Note Nobody"}));
  EXPECT_EQ(common::Globals().glngProgressCount, 5);
  EXPECT_EQ(barAtEnd_, trackAtEnd_ - 80);
}

// Items that are skipped still move the bar; what is skipped stays as it
// was and is not counted.
TEST_F(DraftSendTest, SkippedItemsStayAndAreNotCounted) {
  auto first = OutboxMessage("Gone before");
  first->Send();
  ASSERT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 1);
  auto sentCopy = Default(OlDefaultFolders::olFolderSentMail)->Items()->Item(1);
  struct Row {
    const char* label;
    std::function<std::vector<com::ObjectPtr>()> selection;
    int32_t sent;
    int32_t draftsAfter;
  } rows[] = {
      {"a draft without recipients",
       [&] { return std::vector<com::ObjectPtr>{Draft("Nobody", "")}; }, 0, 1},
      {"a message already sent, then a draft",
       [&] {
         return std::vector<com::ObjectPtr>{sentCopy, Draft("Fine")};
       },
       1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const size_t deliveredBefore = Delivered().size();
    const size_t shownBefore = Messages().size();
    auto items = row.selection();
    Select(items);
    AnswerCount();
    SendDrafts([](frmDraftSend& d) { d.cmdSend.Click(); });
    ASSERT_EQ(Messages().size(), shownBefore + 1) << Ui().Report();
    EXPECT_EQ(Messages().back().text, std::to_string(row.sent) + kSentOut);
    EXPECT_EQ(Delivered().size(), deliveredBefore + static_cast<size_t>(row.sent));
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), row.draftsAfter);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
    EXPECT_EQ(common::Globals().glngProgressCount, static_cast<int32_t>(items.size()));
    EXPECT_EQ(barAtEnd_, trackAtEnd_ - 80);
    // Cleared for the next row.
    auto drafts = Default(OlDefaultFolders::olFolderDrafts)->Items();
    while (drafts->Count() > 0)
      drafts->Item(1)->Delete();
  }
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 2) << "the sent copy went out once";
}

TEST_F(DraftSendTest, TheBarNeverRunsPastItsTrack) {
  Select({Draft("One")});
  Ui().OnMessage(forms::TextMatch::Contains(kSentOut), [](const forms::MessageBoxRequest&) {
    auto& d = forms::Default<frmDraftSend>();
    const int32_t full = d.lbl1bar.Width() - 80;
    EXPECT_EQ(d.lbl1progressbar.Width(), full);
    d.UpdateProgBar();
    d.UpdateProgBar();
    EXPECT_EQ(d.lbl1progressbar.Width(), full);
    return forms::vbOK;
  });
  SendDrafts([](frmDraftSend& d) { d.cmdSend.Click(); });
  EXPECT_EQ(Messages().size(), 1u) << Ui().Report();
}

// The account procedure refuses one send: its own message, the draft left
// unsent in the Outbox, uncounted, and the walk goes on.
TEST_F(DraftSendTest, ASendThatFailsLeavesTheDraftInTheOutboxUncounted) {
  auto refused = Draft("Not yours");
  refused->SetSentOnBehalfOfName("Carl Closed");
  refused->Save();
  Select({refused, Draft("Fine")});
  Ui().OnMessage(forms::TextMatch::Regex("^Number : "), forms::vbOK);
  AnswerCount();
  SendDrafts([](frmDraftSend& d) { d.cmdSend.Click(); });
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                std::string("Number : -2147024891\r\nDescription : ") + kRefusedOnBehalf,
                std::string("1") + kSentOut}))
      << Ui().Report();
  EXPECT_EQ(Delivered().size(), 1u);
  auto outbox = Default(OlDefaultFolders::olFolderOutbox)->Items();
  ASSERT_EQ(outbox->Count(), 1);
  EXPECT_EQ(outbox->Item(1)->Subject(), "Not yours");
  EXPECT_FALSE(outlook::As<outlook::MailItem>(outbox->Item(1))->Sent());
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 0);
}

// An error in the walk ends it with its report and no count: what was sent
// stays sent, the rest stays in Drafts.
TEST_F(DraftSendTest, AnErrorMidWalkKeepsTheDraftsAlreadySent) {
  Select({Draft("One"), Draft("Two"), Draft("Three")});
  app_->Faults().FailNth("Item.Move", 2);
  Ui().OnMessage(forms::TextMatch::Contains("Error "), forms::vbOK);
  SendDrafts([](frmDraftSend& d) { d.cmdSend.Click(); });
  ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"Error -2147467259: The operation failed."}))
      << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "frmDraftSend.cmdSend_Click - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Delivered().size(), 1u);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 1);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 2);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
  EXPECT_EQ(forms::Default<frmDraftSend>().MousePointer(), forms::vbDefault);
}

// With a Google Apps Sync store the drafts are sent from where they are:
// no move is made (every move would fail here).
TEST_F(DraftSendTest, WithGoogleAppsSyncTheDraftsAreSentWithoutTheOutboxMove) {
  common::Globals().gblnGoogleApp = true;
  Select({Draft("One"), Draft("Two")});
  app_->Faults().FailNth("Item.Move", 1, true);
  AnswerCount();
  SendDrafts([](frmDraftSend& d) { d.cmdSend.Click(); });
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{std::string("2") + kSentOut}))
      << Ui().Report();
  EXPECT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 0);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 2);
}

// Outlook 2000: one entry, and the drafts go out with their own Send (a
// refusal is the walk's error, not the account procedure's message).
TEST_F(DraftSendTest, OnOutlook2000OnlyTheDefaultEntryAndTheItemsOwnSend) {
  Start("9.0.0.2416");
  auto refused = Draft("Not yours");
  refused->SetSentOnBehalfOfName("Carl Closed");
  refused->Save();
  Select({Draft("Fine"), refused});
  Ui().OnMessage(forms::TextMatch::Contains("Error "), forms::vbOK);
  SendDrafts([](frmDraftSend& d) {
    EXPECT_EQ(Entries(d.cboAccounts), (std::vector<std::string>{kOutlook2000AccountEntry}));
    EXPECT_EQ(d.cboAccounts.Text(), kOutlook2000AccountEntry);
    d.cmdSend.Click();
  });
  ASSERT_EQ(MessageTexts(),
            (std::vector<std::string>{std::string("Error -2147024891: ") + kRefusedOnBehalf}))
      << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "frmDraftSend.cmdSend_Click - Corvane");
  EXPECT_EQ(Delivered().size(), 1u);
}

// No mail account: the default name's error while the dialog loads, the
// one entry that sends through the default account, chosen, and the
// draft goes out in the user's name.
TEST_F(DraftSendTest, AProfileWithoutAccountsSendsThroughTheDefault) {
  if (!HavePython())
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  Start("16.0.0.4266", R"({
    "outlook_version": "16.0.0.4266",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Personal Folders", "kind": "pst"}]
  })");
  Select({Draft("Plain")});
  Ui().OnMessage(forms::TextMatch::Regex("^Number : "), forms::vbOK);
  AnswerCount();
  SendDrafts([](frmDraftSend& d) {
    EXPECT_EQ(Entries(d.cboAccounts), (std::vector<std::string>{kDefaultAccountEntry}));
    EXPECT_EQ(d.cboAccounts.Text(), kDefaultAccountEntry);
    EXPECT_FALSE(d.txtOtherAccName.Enabled()) << "no Exchange store";
    d.cmdSend.Click();
  });
  ASSERT_EQ(Messages().size(), 2u) << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "Corvane");
  EXPECT_EQ(Messages()[1].text, std::string("1") + kSentOut);
  const auto files = Delivered();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ReadEml(files[0], "from"), "ann@example.com");
}

// On behalf of another mailbox: the name box comes with the entry; no name
// is refused before anything moves; a mailbox that lets the user send in
// its name gets From, the user Sender.
TEST_F(DraftSendTest, OnBehalfNeedsANameAndSendsInThatMailboxsName) {
  if (!HavePython())
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  Select({Draft("For Bea"), Draft("For Bea too")});
  Ui().OnMessage(forms::TextMatch::Contains("Please enter the name"), forms::vbOK).Times(2);
  AnswerCount();
  SendDrafts([&](frmDraftSend& d) {
    d.cboAccounts.Choose(kSendOnBehalfEntry);
    EXPECT_TRUE(d.lblAcNameLabel.IsEffectivelyVisible());
    EXPECT_TRUE(d.txtOtherAccName.IsEffectivelyVisible());
    EXPECT_EQ(d.ActiveControl(), &d.txtOtherAccName);
    EXPECT_EQ(d.txtOtherAccName.Text(), "");
    for (const char* name : {"", "   "}) {
      SCOPED_TRACE(std::string("name \"") + name + "\"");
      d.txtOtherAccName.SetText(name);
      d.cmdSend.Click();
      EXPECT_TRUE(d.IsLoaded()) << "the dialog stays for the name";
      EXPECT_TRUE(Delivered().empty());
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 2);
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
    }
    d.cboAccounts.Choose("b");
    EXPECT_FALSE(d.txtOtherAccName.IsEffectivelyVisible());
    d.cboAccounts.Choose(kSendOnBehalfEntry);
    d.txtOtherAccName.SetText("Bea Boss");
    d.cmdSend.Click();
  });
  ASSERT_EQ(Messages().size(), 3u) << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "No account name - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_EQ(Messages()[2].text, std::string("2") + kSentOut);
  const auto files = Delivered();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& f : files) {
    EXPECT_EQ(ReadEml(f, "from"), "boss@example.com");
    EXPECT_EQ(ReadEml(f, "sender"), "ann@example.com");
  }
}

// A mailbox that gave no right: the refusal is reported, nothing after it
// is moved, and the count says none went out.
TEST_F(DraftSendTest, ARefusedOnBehalfSendStopsTheWalkWithTheCount) {
  Select({Draft("For Carl"), Draft("For Carl too")});
  Ui().OnMessage(forms::TextMatch::Contains("Error "), forms::vbOK);
  AnswerCount();
  SendDrafts([](frmDraftSend& d) {
    d.cboAccounts.Choose(kSendOnBehalfEntry);
    d.txtOtherAccName.SetText("Carl Closed");
    d.cmdSend.Click();
  });
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{std::string("Error -2147024891: ") + kRefusedOnBehalf,
                                      std::string("0") + kSentOut}))
      << Ui().Report();
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 1);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 1);
}

// Where the sent copies go by the link's tag: Outlook's place without one,
// the chosen folder, and Outlook's place again for a folder that is gone.
TEST_F(DraftSendTest, TheSentCopiesGoWhereTheLinkSays) {
  auto gone = InboxFolder("Exactly twenty chars");
  const std::string goneTag = SentFolderTag(*gone);
  gone->Delete();  // into Deleted Items, and from there for good
  outlook::As<outlook::Folder>(
      Default(OlDefaultFolders::olFolderDeletedItems)->Folders()->Item("Exactly twenty chars"))
      ->Delete();
  struct Row {
    const char* label;
    std::string tag;
    OlDefaultFolders copies;
  } rows[] = {
      {"no tag", "", OlDefaultFolders::olFolderSentMail},
      {"Deleted Items", SentFolderTag(*Default(OlDefaultFolders::olFolderDeletedItems)),
       OlDefaultFolders::olFolderDeletedItems},
      {"a folder that is gone", goneTag, OlDefaultFolders::olFolderSentMail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const int32_t before = CountIn(row.copies);
    Select({Draft(row.label)});
    AnswerCount();
    SendDrafts([&](frmDraftSend& d) {
      d.lblSaveSentFolder.SetTag(row.tag);
      d.cmdSend.Click();
    });
    EXPECT_EQ(Messages().back().text, std::string("1") + kSentOut) << Ui().Report();
    EXPECT_EQ(CountIn(row.copies), before + 1);
  }
}

TEST_F(DraftSendTest, RecipientsThatCannotBeCheckedCountAsUnresolved) {
  auto& dialog = forms::Default<frmDraftSend>();
  EXPECT_FALSE(dialog.IsAllRecipientsResolved(nullptr));
  EXPECT_TRUE(dialog.IsAllRecipientsResolved(Draft("Fine", "dora@example.net; Bea Boss")));
  EXPECT_FALSE(dialog.IsAllRecipientsResolved(Draft("Mixed", "dora@example.net; Zed Nowhere")));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  auto moved = Draft("Moved away");
  moved->Move(Default(OlDefaultFolders::olFolderDeletedItems));  // the old object is dead now
  Ui().OnMessage(forms::TextMatch::Contains("Error "), forms::vbOK);
  EXPECT_FALSE(dialog.IsAllRecipientsResolved(moved));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "frmDraftSend.IsAllRecipientsResolved - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  dialog.Unload();
}

TEST_F(DraftSendTest, CancelSendsNothing) {
  Select({Draft("Kept")});
  SendDrafts([](frmDraftSend& d) { d.cmdCancel.Click(); });
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), 1);
}

}  // namespace
}  // namespace corvane::merge
