// The CC and BCC check of the e-mail in Outlook's active compose window, on
// the stand-in Outlook with the safe-item library registered.
#include "common/recipient_resolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "common_test_support.h"
#include "platform/com/activation.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/outlook.h"
#include "platform/outlook/windows.h"
#include "platform/safeitems/registration.h"
#include "platform/win/keyboard.h"
#include "sim/application_impl.h"
#include "sim/compose_editor.h"
#include "sim/profile.h"
#include "sim/windows_impl.h"

namespace corvane::common {
namespace {

using sim::ComposeField;

// Checks ResolveAllEmailRecipients, which saves the e-mail in the compose window in front and
// refuses it with a message when a CC or BCC entry cannot be resolved. The fixture starts a
// simulated Outlook, connects a keyboard to it, registers the safe-item library and puts the
// application into gOutlookApp. A test then opens an e-mail with Compose, fills its fields by
// typing or through its properties, and compares the result and the message boxes. Several tests
// also make the save fail or take the library away to see how errors are reported.
constexpr const char* kRefusal =
    "At least one of the email addresses entered in the CC and/or BCC field is invalid.\r\n\r\n"
    "Please check the email addresses and try again.";

class RecipientResolutionTest : public testing::CommonTest {
 protected:
  // Outlook of that version with that editor ("html", "word"), the
  // safe-item library installed, and gOutlookApp holding Outlook.
  void Start(const std::string& version, const std::string& editor = "html") {
    // Start can follow an earlier Start, as SetUp has already run one, so the previous Outlook and
    // library are released first.
    Stop();
    profile_ = sim::Profile::BuildFromText(scratch_.path() / ("profile-" + version + "-" + editor),
                                           R"({
      "outlook_version": ")" + version + R"(",
      "editor": ")" + editor + R"(",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
                                           "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    // Without this link the keys sent by TypeInto would not reach this Outlook's compose window.
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    Globals().gOutlookApp = app_;
  }
  // Safe to repeat: clearing an empty pointer or optional does nothing, so both Start and TearDown
  // can call it.
  void Stop() {
    Globals().gOutlookApp = nullptr;
    library_.reset();
    app_.reset();
  }
  void SetUp() override { Start("16.0.0.4266"); }
  void TearDown() override { Stop(); }

  // A new e-mail opened in a compose window, which comes to the front.
  outlook::MailItemPtr Compose() {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->Display();
    return mail;
  }
  // Looked up at each call through the active inspector, so it follows whichever compose window is
  // in front.
  sim::ComposeEditor& Editor() {
    auto inspector = std::dynamic_pointer_cast<sim::SimInspector>(app_->ActiveInspector());
    EXPECT_TRUE(inspector);
    return inspector->Editor();
  }
  // What the person types into a field of the compose window in front.
  void TypeInto(ComposeField field, const std::string& keys) {
    // The focus is set first because the keys go to the field that has it.
    Editor().Focus(field);
    win::SendKeys(keys, true);
  }
  void UninstallLibrary() { library_->Unregister("crvSafeMailItem"); }

  win::ScopedKeyboard keyboard_;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
};

TEST_F(RecipientResolutionTest, AnUnresolvableNameIsRefusedOnCcAndBccAndPassesOnTo) {
  struct Case {
    ComposeField line;
    bool passes;
  };
  const Case cases[] = {
      {ComposeField::Cc, false},
      {ComposeField::Bcc, false},
      {ComposeField::To, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.line));
    // The answer is prepared only for rows that must show the box; a passing row expects none.
    if (!c.passes)
      Ui().OnMessage(kRefusal, forms::vbOK);
    // The list of messages grows over the rows, so each row compares with the count it started
    // from.
    const size_t before = Messages().size();
    auto mail = Compose();
    TypeInto(ComposeField::To, "bob@example.com");
    TypeInto(ComposeField::Cc, "Carol <carol@example.com>");
    // The semicolon parts the unknown name from the good address already in To or CC. In the BCC
    // row the field holds nothing before it.
    TypeInto(c.line, "; Nobody Known");
    EXPECT_EQ(ResolveAllEmailRecipients(), c.passes);
    // The save comes before the verdict, so even a refused e-mail has an identifier afterwards.
    EXPECT_FALSE(mail->EntryID().empty()) << "the e-mail was saved";
    EXPECT_NE(mail->Recipients()->Count(), 0);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), before + (c.passes ? 0 : 1)) << Ui().Report();
    if (!c.passes) {
      EXPECT_EQ(shown.back().text, kRefusal);
      EXPECT_EQ(shown.back().style, forms::vbInformation);
      EXPECT_EQ(shown.back().title, "Invalid Recipient(s) - Corvane");
    }
    // Discarding closes this window, so the next row's e-mail is the one in front.
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(RecipientResolutionTest, ResolvableCopyRecipientsPassAndTheAppIsCreatedWhenMissing) {
  auto mail = Compose();
  mail->SetCC("Carol <carol@example.com>; dave@example.com");
  mail->SetBCC("eve@example.com");
  EXPECT_TRUE(ResolveAllEmailRecipients());
  // An apartment without Outlook's object creates it by ProgID.
  Globals().gOutlookApp = nullptr;
  EXPECT_TRUE(ResolveAllEmailRecipients());
  // Creation gives back the Outlook that is already running and stores it in the global, so the
  // open e-mail is still found.
  EXPECT_EQ(Globals().gOutlookApp, app_);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(RecipientResolutionTest, ErrorsAreReportedAndRefuse) {
  struct Expected {
    std::string text;
    int32_t style;
    std::string title;
  };
  // Only the style and title are used from here; its empty text is not compared.
  const Expected critical{"", forms::vbCritical, "basGlobals.ResolveAllEmailRecipients - Corvane"};
  // One answer for each of the four failing calls below, whatever the text; the texts are compared
  // at the end.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Times(4);

  // No compose window.
  EXPECT_FALSE(ResolveAllEmailRecipients());
  // The window in front shows a contact, not an e-mail.
  auto contact = app_->CreateItem(outlook::OlItemType::olContactItem);
  contact->Display();
  EXPECT_FALSE(ResolveAllEmailRecipients());
  contact->Close(outlook::OlInspectorClose::olDiscard);
  // A save that fails with E_FAIL shows its description alone.
  auto mail = Compose();
  mail->SetCC("carol@example.com");
  // Makes the next save fail, and the empty EntryID afterwards shows that the e-mail was not
  // stored.
  app_->Faults().FailNth("Item.Save", 1);
  EXPECT_FALSE(ResolveAllEmailRecipients());
  EXPECT_TRUE(mail->EntryID().empty());
  // The safe-item library is not installed: nothing is saved.
  UninstallLibrary();
  EXPECT_FALSE(ResolveAllEmailRecipients());
  EXPECT_TRUE(mail->EntryID().empty());

  // Listed in the order of the calls above, since the loop compares by position.
  const Expected expected[] = {
      {"Error 91: Object variable or With block variable not set", critical.style, critical.title},
      {"Error 13: Type mismatch", critical.style, critical.title},
      {"The operation failed.", forms::vbInformation, "Corvane"},
      {"Error 429: ActiveX component can't create object", critical.style, critical.title},
  };
  auto shown = Messages();
  // Must be an ASSERT, because the loop indexes both lists with the same number.
  ASSERT_EQ(shown.size(), std::size(expected)) << Ui().Report();
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].text, expected[i].text);
    EXPECT_EQ(shown[i].style, expected[i].style);
    EXPECT_EQ(shown[i].title, expected[i].title);
  }
}

TEST_F(RecipientResolutionTest, BeforeOutlook2007WithWordAsEditorAnErrorShowsNothing) {
  struct Case {
    const char* version;
    const char* editor;
    bool reported;
  };
  // Silence needs both conditions, a version before 12 and Word as editor. The second and third
  // rows change one of them each and the message comes back.
  const Case cases[] = {
      {"11.0.0.8169", "word", false},
      {"11.0.0.8169", "html", true},
      {"12.0.0.6504", "word", true},
      {"16.0.0.4266", "word", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.editor);
    // Replaces the Outlook that SetUp started with the row's version and editor.
    Start(c.version, c.editor);
    if (c.reported)
      Ui().OnMessage("The operation failed.", forms::vbOK);
    const size_t before = Messages().size();
    Compose();
    app_->Faults().FailNth("Item.Save", 1);
    // The result is false in the silent row too, so the caller still learns of the failure.
    EXPECT_FALSE(ResolveAllEmailRecipients());
    EXPECT_EQ(Messages().size(), before + (c.reported ? 1 : 0)) << Ui().Report();
  }
}

}  // namespace
}  // namespace corvane::common
