// The quick merge on the stand-in Outlook: a profile with contacts, private
// distribution lists that contain each other, and a directory with nested
// lists, one of which reaches itself through another. The e-mail is opened
// in a compose window and the progress window is shown modally, as the
// quick-merge commands do; the messages are read back from Sent Items.
#include "merge/quick_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "../common/common_test_support.h"
#include "common/app_globals.h"
#include "platform/com/apartment.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/keyboard.h"
#include "preview/frm_merge_or_send.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::merge {
namespace {

using outlook::OlDefaultFolders;

constexpr const char* kBody =
    "<html><body><p>Dear [FirstName],</p><p>[FullName] / [lastname]</p></body></html>";

// One sent message as the test reads it.
struct Sent {
  std::string to;          // the one recipient's address
  std::string toName;      // its display name
  int32_t recipients = 0;  // every recipient
  std::vector<std::string> cc, bcc;
  std::string subject;
  std::string html;
};

class QuickMergeTest : public common::testing::CommonTest {
 protected:
  void Start(const std::string& editor = "html") {
    std::string json = common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                 "merge" / "quick_merge.json");
    const std::string key = "\"editor\": \"html\"";
    json.replace(json.find(key), key.size(), "\"editor\": \"" + editor + "\"");
    profile_ = sim::Profile::BuildFromText(
        scratch_.path() / ("profile-" + editor + "-" + std::to_string(++starts_)), json,
        "quick_merge.json");
    app_ = sim::SimApplication::Start(profile_);
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    common::Globals().gOutlookApp = app_;
    ns_ = app_->GetNamespace("MAPI");
  }
  void SetUp() override { Start(); }
  void TearDown() override {
    common::Globals().gOutlookApp = nullptr;
    ns_.reset();
    library_.reset();
    app_.reset();
  }

  // The e-mail, opened in a compose window that comes to the front.
  outlook::MailItemPtr Compose(const std::string& to, const std::string& html = kBody) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject("News for [FirstName]");
    mail->SetTo(to);
    mail->SetCC("carol@example.com");
    mail->SetBCC("audit@example.com");
    mail->SetHTMLBody(html);
    mail->Display();
    return mail;
  }

  // What a quick-merge command does: show the progress window modally.
  frmProgressBar& RunQuickMerge() {
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    auto& window = forms::Default<frmProgressBar>();
    window.Show(forms::vbModal);
    EXPECT_FALSE(window.IsLoaded()) << "the window closes when the run ends";
    return window;
  }

  int32_t CountIn(OlDefaultFolders folder) {
    return ns_->GetDefaultFolder(folder)->Items()->Count();
  }

  std::vector<Sent> SentMessages() {
    std::vector<Sent> out;
    auto items = ns_->GetDefaultFolder(OlDefaultFolders::olFolderSentMail)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i) {
      auto mail = outlook::As<outlook::MailItem>(items->Item(i));
      Sent s;
      auto recipients = mail->Recipients();
      s.recipients = recipients->Count();
      for (int32_t r = 1; r <= recipients->Count(); ++r) {
        auto rec = recipients->Item(r);
        switch (rec->Type()) {
          case outlook::OlMailRecipientType::olTo:
            s.to = rec->Address();
            s.toName = rec->Name();
            break;
          case outlook::OlMailRecipientType::olCC:
            s.cc.push_back(rec->Address());
            break;
          default:
            s.bcc.push_back(rec->Address());
        }
      }
      s.subject = mail->Subject();
      s.html = mail->HTMLBody();
      out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const Sent& a, const Sent& b) { return a.to < b.to; });
    return out;
  }

  std::vector<std::string> Addresses() {
    std::vector<std::string> out;
    for (const Sent& s : SentMessages())
      out.push_back(s.to);
    return out;
  }

  // Items anywhere in the store whose subject still holds a marker, or
  // half of one: a working copy or a half-made message left behind.
  int32_t HalfMadeItems() {
    int32_t found = 0;
    std::function<void(const outlook::FolderPtr&)> walk = [&](const outlook::FolderPtr& folder) {
      auto items = folder->Items();
      for (int32_t i = 1; i <= items->Count(); ++i) {
        auto item = std::dynamic_pointer_cast<outlook::MailItem>(items->Item(i));
        if (item && item->Subject().find("Name]") != std::string::npos)
          ++found;
      }
      auto folders = folder->Folders();
      for (int32_t i = 1; i <= folders->Count(); ++i)
        walk(folders->Item(i));
    };
    auto stores = ns_->Folders();
    for (int32_t i = 1; i <= stores->Count(); ++i)
      walk(stores->Item(i));
    return found;
  }

  // The number of e-mails the last message reports as sent, or -1.
  int32_t ReportedSent() {
    if (LastMessage().find("No e-mail was sent.") != std::string::npos)
      return 0;
    static const std::regex counted(R"((\d+) of \d+ e-mail\(s\) were sent out)");
    static const std::regex all(R"((\d+) e-mail\(s\) sent\.)");
    std::smatch m;
    const std::string text = LastMessage();
    if (std::regex_search(text, m, counted) || std::regex_search(text, m, all))
      return std::stoi(m[1]);
    return -1;
  }

  std::string LastMessage() {
    auto shown = Messages();
    return shown.empty() ? "" : shown.back().text;
  }

  win::ScopedKeyboard keyboard_;
  int starts_ = 0;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
  outlook::NameSpacePtr ns_;
};

TEST_F(QuickMergeTest, EachToRecipientAndListMemberGetsOnePersonalisedCopy) {
  // Two contacts and a directory list of three single members, one of them
  // in a nested list.
  auto mail = Compose("Carl Diaz; Dana Fox; Team");
  const int32_t drafts = CountIn(OlDefaultFolders::olFolderDrafts);
  // While the run is on, the window shows only its progress frame.
  Ui().OnMessage(forms::TextMatch::Contains("successfully"), [](const forms::MessageBoxRequest&) {
    auto& w = forms::Default<frmProgressBar>();
    EXPECT_EQ(w.Caption(), "Quick Corvane - Corvane");
    EXPECT_EQ(w.Width(), 5850);
    EXPECT_EQ(w.Height(), 1695);
    EXPECT_EQ(w.fra1progress.Left(), 0);
    EXPECT_FALSE(w.cmdOK.Visible());
    EXPECT_FALSE(w.lbltxt1.Visible());
    EXPECT_EQ(w.lblStatus.Caption(), "Processing e-mail 5 of 5 ...");
    // Another window in front and gone again activates the progress window
    // a second time: that starts no second run.
    auto other = forms::New<preview::frmMergeOrSend>();
    other->Show();
    other->Unload();
    return forms::vbOK;
  });

  frmProgressBar& window = RunQuickMerge();

  const std::vector<Sent> sent = SentMessages();
  ASSERT_EQ(sent.size(), 5u) << Ui().Report();
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      // address -> (subject, body paragraph with full name / last name)
      {"bob.stone@example.com", {"News for Bob", "Dr. Bob Q. Stone Jr. / Stone"}},
      {"carl@partner.example.com", {"News for Carl", "Carl Diaz / Diaz"}},
      {"dana.fox@home.example.net", {"News for Dana", "Dana Fox / Fox"}},
      {"eve@example.com", {"News for Eve", "Eve Park / Park"}},
      {"ivy@example.com", {"News for Ivy", "Ivy Chen / Chen"}},
  };
  for (const Sent& s : sent) {
    SCOPED_TRACE(s.to);
    auto it = expected.find(s.to);
    ASSERT_NE(it, expected.end());
    EXPECT_EQ(s.recipients, 3) << "one To, the CC and the BCC";
    EXPECT_EQ(s.cc, std::vector<std::string>{"carol@example.com"});
    EXPECT_EQ(s.bcc, std::vector<std::string>{"audit@example.com"});
    EXPECT_EQ(s.subject, it->second.first);
    EXPECT_NE(s.html.find("<p>" + it->second.second + "</p>"), std::string::npos) << s.html;
    EXPECT_EQ(s.html.find("Name]"), std::string::npos) << "no marker is left: " << s.html;
  }

  // The progress counted the single members and reached its maximum.
  EXPECT_EQ(window.ProgBarMax, 5);
  EXPECT_EQ(window.ProgBarItr, 5);
  EXPECT_EQ(LastMessage(), "The e-mails were successfully sent out\r\n\r\n5 e-mail(s) sent.");
  EXPECT_EQ(Messages().back().style, forms::vbInformation);
  EXPECT_EQ(Messages().back().title, "Corvane");

  // The open e-mail is unchanged; the working copy is neither in Drafts nor
  // in Deleted Items.
  EXPECT_EQ(mail->To(), "Carl Diaz; Dana Fox; Team");
  EXPECT_EQ(mail->Subject(), "News for [FirstName]");
  EXPECT_EQ(mail->HTMLBody(), kBody);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), drafts);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDeletedItems), 0);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
}

TEST_F(QuickMergeTest, ListsThatContainThemselvesAreExpandedOnceAndMembersWithoutSmtpAreSkipped) {
  // Partners holds itself and Friends, which holds Partners again; Ring One
  // holds Ring Two, which holds Ring One. "Fax Only" and "No Address" have
  // no SMTP address.
  Compose("Partners; Ring One");

  frmProgressBar& window = RunQuickMerge();

  EXPECT_EQ(Addresses(),
            (std::vector<std::string>{"bob.stone@example.com", "carl@partner.example.com",
                                      "dana.fox@home.example.net", "eve@example.com",
                                      "john.smith@example.org"}))
      << Ui().Report();
  // Nobody was mailed through the name of a list.
  for (const Sent& s : SentMessages())
    EXPECT_EQ(s.recipients, 3) << s.to;
  EXPECT_EQ(window.ProgBarMax, 7);
  EXPECT_EQ(window.ProgBarItr, 7);

  const std::string closing = LastMessage();
  EXPECT_EQ(Messages().back().style, forms::vbExclamation);
  EXPECT_EQ(closing.find("successfully"), std::string::npos) << closing;
  EXPECT_NE(closing.find("5 of 7 e-mail(s) were sent out."), std::string::npos) << closing;
  EXPECT_NE(closing.find("2 recipient(s) were skipped."), std::string::npos) << closing;
  EXPECT_NE(closing.find("Fax Only <fax:+44 20 7946 0000> - it has no usable SMTP address"),
            std::string::npos)
      << closing;
  EXPECT_NE(closing.find("No Address <> - it has no usable SMTP address"), std::string::npos)
      << closing;
}

TEST_F(QuickMergeTest, ANameWrittenLastNameFirstIsParsedFromTheDisplayName) {
  Compose("Friends");
  RunQuickMerge();
  for (const Sent& s : SentMessages()) {
    if (s.to != "john.smith@example.org")
      continue;
    EXPECT_EQ(s.subject, "News for John");
    EXPECT_NE(s.html.find("<p>Smith, John / Smith</p>"), std::string::npos) << s.html;
    return;
  }
  ADD_FAILURE() << "John Smith got no message: " << Ui().Report();
}

TEST_F(QuickMergeTest, AddressBookNamesAreDataInTheToLineAndInTheHtmlBody) {
  // A directory entry whose display name looks like more recipients and
  // like markup.
  Compose("mal");
  RunQuickMerge();
  const std::vector<Sent> sent = SentMessages();
  ASSERT_EQ(sent.size(), 1u) << Ui().Report();
  EXPECT_EQ(sent[0].recipients, 3);
  EXPECT_EQ(sent[0].to, "mal@example.com");
  EXPECT_EQ(sent[0].html.find("<mal@evil.example>"), std::string::npos) << sent[0].html;
  EXPECT_NE(sent[0].html.find("Mal &quot;x&quot; &lt;mal@evil.example&gt;; Victim"),
            std::string::npos)
      << sent[0].html;
}

TEST_F(QuickMergeTest, AFailedSendGoesToDeletedItemsAndIsNotReportedAsSuccess) {
  Compose("Carl Diaz; Dana Fox; Ivy Chen");
  app_->Faults().FailNth("Item.Send", 2);
  RunQuickMerge();

  EXPECT_EQ(SentMessages().size(), 2u) << Ui().Report();
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDeletedItems), 1);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
  const std::string closing = LastMessage();
  EXPECT_EQ(closing.find("successfully"), std::string::npos) << closing;
  EXPECT_NE(closing.find("2 of 3 e-mail(s) were sent out."), std::string::npos) << closing;
  EXPECT_NE(closing.find("1 e-mail(s) could not be sent and were moved to Deleted Items."),
            std::string::npos)
      << closing;
}

TEST_F(QuickMergeTest, WithoutToRecipientsNothingIsSentAndTheWindowCloses) {
  struct Case {
    const char* what;
    const char* to;
  };
  const Case cases[] = {{"empty To line", ""}, {"only an unknown name", "Nobody Known"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mail = Compose(c.to);
    const int32_t drafts = CountIn(OlDefaultFolders::olFolderDrafts);
    frmProgressBar& window = RunQuickMerge();
    EXPECT_EQ(window.ProgBarItr, 0);
    EXPECT_TRUE(SentMessages().empty());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text,
              "There must be at least one name or distribution list in the To... field.");
    EXPECT_EQ(Messages().back().title, "No Receipients - Corvane");
    EXPECT_EQ(Messages().back().style, forms::vbExclamation);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), drafts);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDeletedItems), 0);
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(QuickMergeTest, AnUnresolvedToRecipientIsReportedNotPassedOverInSilence) {
  Compose("Carl Diaz; Nobody Known");
  RunQuickMerge();
  EXPECT_EQ(Addresses(), std::vector<std::string>{"carl@partner.example.com"});
  const std::string closing = LastMessage();
  EXPECT_EQ(closing.find("successfully"), std::string::npos) << closing;
  EXPECT_NE(closing.find("Nobody Known <> - the name could not be resolved"), std::string::npos)
      << closing;
}

TEST_F(QuickMergeTest, TheBodyOfEachEditorIsRepairedAndMerged) {
  struct Case {
    const char* editor;
    std::string html;
    std::string expected;  // what the merged HTML body holds
  };
  const Case cases[] = {
      // Word splits a marker with its spelling markup; the repairs join it again.
      {"word", "<p>Hi [<span class=SpellE>FirstName</span>] [LastName]</p>", "Hi Carl Diaz"},
      {"html", "<p>Hi <a href=\"x\">[FirstName</a>] [LastName]</p>",
       "Hi <a href=\"x\">Carl</A> Diaz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    TearDown();
    Start(c.editor);
    Compose("Carl Diaz", c.html);
    RunQuickMerge();
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u) << Ui().Report();
    EXPECT_NE(sent[0].html.find(c.expected), std::string::npos) << sent[0].html;
  }
}

TEST_F(QuickMergeTest, APlainTextBodyIsMergedWithoutEscaping) {
  TearDown();
  Start("plain");
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Hi [FirstName]");
  mail->SetTo("Smith, John <john.smith@example.org>");
  mail->SetBody("Dear [FullName] & [FIRSTNAME]");
  mail->Display();
  RunQuickMerge();
  auto items = ns_->GetDefaultFolder(OlDefaultFolders::olFolderSentMail)->Items();
  ASSERT_EQ(items->Count(), 1) << Ui().Report();
  auto sent = outlook::As<outlook::MailItem>(items->Item(1));
  EXPECT_EQ(sent->Subject(), "Hi John");
  EXPECT_EQ(sent->Body(), "Dear Smith, John & John");
}

TEST_F(QuickMergeTest, StartedFromWordsApartmentTheRunWorksOnOutlooksObjects) {
  // The Word editor's macro shows the window in Word's apartment, whose
  // gOutlookApp is a proxy to Outlook's application.
  Compose("Carl Diaz; Team");
  auto word = com::Apartment::Create("Word");
  {
    com::ApartmentScope inWord(*word);
    ASSERT_EQ(common::Globals().gOutlookApp, nullptr);
    frmProgressBar& window = RunQuickMerge();
    EXPECT_NE(com::AsProxy(common::Globals().gOutlookApp), nullptr);
    EXPECT_EQ(window.ProgBarItr, 4) << "the window shown in Word's apartment shows the progress";
    common::Globals() = common::AppGlobals{};
    forms::ReleaseAllDefaults();
  }
  EXPECT_EQ(Addresses(),
            (std::vector<std::string>{"bob.stone@example.com", "carl@partner.example.com",
                                      "eve@example.com", "ivy@example.com"}))
      << Ui().Report();
  EXPECT_EQ(LastMessage(), "The e-mails were successfully sent out\r\n\r\n4 e-mail(s) sent.");
}

TEST_F(QuickMergeTest, AnErrorPartWayRemovesTheMessageInHandAndSaysWhereTheRunStopped) {
  // Five messages (two contacts, a list of three); the third one's save fails.
  Compose("Carl Diaz; Dana Fox; Team");
  const int32_t drafts = CountIn(OlDefaultFolders::olFolderDrafts);
  app_->Faults().FailNth("Item.Save", 3);

  frmProgressBar& window = RunQuickMerge();

  EXPECT_EQ(Addresses(),
            (std::vector<std::string>{"carl@partner.example.com", "dana.fox@home.example.net"}))
      << Ui().Report();
  EXPECT_EQ(window.ProgBarItr, 2);
  // Nothing half-made stays anywhere: not the working copy, not the third
  // message.
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), drafts);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDeletedItems), 0);
  EXPECT_EQ(HalfMadeItems(), 0);

  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().style, forms::vbCritical);
  EXPECT_EQ(Messages().back().title, "Corvane");
  EXPECT_EQ(LastMessage(),
            "Error -2147467259: The operation failed.\r\n\r\n"
            "2 of 5 e-mail(s) were sent out before the error.\r\n"
            "The error came while the e-mail to Eve Park <eve@example.com> was being made; it "
            "and the recipients after it got no e-mail.");
  EXPECT_EQ(Messages().size(), 1u) << "no success message follows: " << Ui().Report();
}

TEST_F(QuickMergeTest, AFailureAtAnyStepLeavesDraftsAndOutboxAsTheyWereAndReportsWhatWasSent) {
  // Each step that can fail, failed at each call in turn until the run gets
  // through: afterwards Drafts and the Outbox are as before, Sent Items holds
  // exactly the e-mails the last message reports, and nothing half-made is
  // left in any folder.
  for (const char* knob : {"Item.Save", "Item.Copy", "Item.SetBody", "Item.Move"}) {
    for (uint64_t nth = 1;; ++nth) {
      SCOPED_TRACE(std::string(knob) + " call " + std::to_string(nth));
      TearDown();
      Start();
      auto mail = Compose("Carl Diaz; Dana Fox; Team");
      const int32_t drafts = CountIn(OlDefaultFolders::olFolderDrafts);
      app_->Faults().FailNth(knob, nth);
      RunQuickMerge();
      const bool fired = app_->Faults().Calls(knob) >= nth;
      app_->Faults().ClearAll();

      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), drafts);
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
      EXPECT_EQ(static_cast<int32_t>(SentMessages().size()), ReportedSent()) << Ui().Report();
      // Only a message whose sending failed goes to Deleted Items.
      const std::string last = LastMessage();
      const bool sendFailed = last.find("could not be sent") != std::string::npos;
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDeletedItems), sendFailed ? 1 : 0) << last;
      EXPECT_EQ(HalfMadeItems(), 0) << last;
      EXPECT_EQ(mail->To(), "Carl Diaz; Dana Fox; Team");
      if (!fired) {
        EXPECT_EQ(ReportedSent(), 5) << last;
        break;
      }
      ASSERT_LT(nth, 40u) << "the knob never stops firing";
    }
  }
}

TEST_F(QuickMergeTest, AMemberOfTwoListsInTheToLineGetsAMessageFromEach) {
  // Bob stands in Inner Circle and, through Inner Circle, in Team.
  Compose("Inner Circle; Team");
  frmProgressBar& window = RunQuickMerge();
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"bob.stone@example.com", "bob.stone@example.com",
                                                   "eve@example.com", "ivy@example.com"}))
      << Ui().Report();
  EXPECT_EQ(window.ProgBarMax, 4);
  EXPECT_EQ(window.ProgBarItr, 4);
  EXPECT_EQ(LastMessage(), "The e-mails were successfully sent out\r\n\r\n4 e-mail(s) sent.");
}

TEST_F(QuickMergeTest, ARichTextBodyGetsNonAsciiValuesAsRtfUnicodeEscapes) {
  TearDown();
  Start("rtf");
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Hi [FirstName]");
  mail->SetTo("cmartin");
  mail->SetRTFBody(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0 "
      "Dear [FirstName] [LastName]!}");
  mail->Display();
  RunQuickMerge();
  auto items = ns_->GetDefaultFolder(OlDefaultFolders::olFolderSentMail)->Items();
  ASSERT_EQ(items->Count(), 1) << Ui().Report();
  auto sent = outlook::As<outlook::MailItem>(items->Item(1));
  const std::string rtf = sent->RTFBody();
  EXPECT_NE(rtf.find("Dear Chlo\\u233? \\u-10179?\\u-8704? \\{Martin\\}\\\\!"), std::string::npos)
      << rtf;
  EXPECT_EQ(rtf.find("\xC3"), std::string::npos) << "no raw UTF-8 byte in the RTF: " << rtf;
  // Read back as text, the values are what the address book holds.
  EXPECT_NE(sent->Body().find("Dear Chlo\u00e9 \U0001F600 {Martin}\\!"), std::string::npos)
      << sent->Body();
  EXPECT_EQ(sent->Subject(), "Hi Chlo\u00e9 \U0001F600");
}

TEST_F(QuickMergeTest, AComposeWindowWithoutItsItemStopsWithAPlainError) {
  Compose("Carl Diaz");
  const int32_t drafts = CountIn(OlDefaultFolders::olFolderDrafts);
  app_->Faults().FailNth("Inspector.CurrentItem", 1);
  RunQuickMerge();
  EXPECT_TRUE(SentMessages().empty());
  EXPECT_EQ(CountIn(OlDefaultFolders::olFolderDrafts), drafts);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(LastMessage(),
            "Error 91: The compose window holds no e-mail to merge.\r\n\r\nNo e-mail was sent.");
  EXPECT_EQ(Messages().back().style, forms::vbCritical);
}

TEST(QuickMergeText, RtfEscapeKeepsEveryCharacterReadable) {
  struct Case {
    const char* label;
    std::string text;
    std::string rtf;
  };
  const Case cases[] = {
      {"ascii stays", "Ann Lee", "Ann Lee"},
      {"control characters", "a\\b{c}", "a\\\\b\\{c\\}"},
      {"latin letter", "Chlo\u00e9", "Chlo\\u233?"},
      {"above 32767 is negative", "\uFB01", "\\u-1279?"},
      {"outside the first plane: two units", "\U0001F600", "\\u-10179?\\u-8704?"},
      {"a stray byte keeps its value", std::string("a\xFFz"), "a\\'ffz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RtfEscape(c.text), c.rtf);
  }
}

TEST(QuickMergeText, DoQuickMergeReplacesEveryMarkerWithoutRegardToCase) {
  const NameValues values{"Ann Lee", "Ann", "Lee"};
  EXPECT_EQ(DoQuickMerge("FullName] firstname] LASTNAME] FirstName]", values),
            "Ann Lee Ann Lee Ann");
  // A value that reads like a marker is not merged again.
  EXPECT_EQ(DoQuickMerge("FullName] LastName]", {"LastName]", "x", "Lee"}), "LastName] Lee");
}

}  // namespace
}  // namespace corvane::merge
