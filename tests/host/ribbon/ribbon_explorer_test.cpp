// The main window's group: its fixed labels, the Drafts "Send" button that
// follows the folder shown, and each command reaching its dialog.
#include "host/ribbon_explorer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "common/product_info.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/runtime/conversions.h"
#include "ribbon_test_support.h"

namespace corvane::host {
namespace {

// Drives the main window's group through the simulated Outlook and checks what the person would
// see: labels, visibility, messages, dialogs, an opened page, the help file or a new e-mail.
// Control reads the state the ribbon kept from its last draw, so a change of folder shows after
// RibbonsInvalidate and not before. Click goes through the ribbon by control id, while Call
// reaches a callback by name even when its button is hidden. Answers to messages and dialogs are
// registered with Ui() before the click that raises them. The inherited SetUp opens the main
// window on the Inbox.
class ExplorerRibbonTest : public testing::RibbonTest {
 protected:
  office::RibbonControlState Control(const std::string& id) { return ControlOf(explorer_, id); }
  bool Click(const std::string& id) { return RibbonOf(explorer_)->Click(id); }
  // Saving puts a new, unsent e-mail into Outlook's default Drafts folder, so the returned item
  // can be selected there.
  outlook::MailItemPtr Draft(const std::string& subject) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->Save();
    return mail;
  }
};

TEST_F(ExplorerRibbonTest, TheMenuShowsItsLabels) {
  struct Case {
    const char* id;
    const char* label;
  };
  // Some of these labels are fixed in the document ("More", "Send"), others come from getLabel
  // callbacks (cbbWizard, cbbCRVAboutCorvane). CRVSettings2 is left out because it has a screentip
  // and no label.
  const Case cases[] = {
      {"cmdCorvaneE_Mail", "Corvane"},
      {"cbbCrvDropDown", "Corvane"},
      {"cbbWizard", "Start Corvane Wizard"},
      {"cbbDoNotSendListViewedit", "Do not Send List"},
      {"cbbTemplateManager", "Template Manager"},
      {"cbbCRVMore", "More"},
      {"cbbCRVSettings", "Settings..."},
      {"cbbCRVCheckUpdates", "Check for Updates..."},
      {"cbbCRVContactSupport", "Contact Support"},
      {"cbbCRVHelp", "Help"},
      {"cbbCRVAboutCorvane", "About Corvane"},
      {"cmdDraftSend", "Send"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Control(c.id).label, c.label) << c.id;
    // The Send button is exempt because the window shows the Inbox, where it is hidden. The
    // std::string makes this compare characters; two plain literals would compare addresses.
    EXPECT_TRUE(c.id == std::string("cmdDraftSend") || Control(c.id).visible) << c.id;
  }
  EXPECT_EQ(Control("cmdDraftSend").supertip, "Send selected e-mail(s).");
  // The ribbon host records a callback that throws instead of passing the error on, so wrong
  // callbacks show up here. The text after << is evaluated when the check fails, so front() is not
  // reached on an empty list.
  EXPECT_TRUE(Failures().empty()) << Failures().front().description;
  // The ribbon hands itself over in the document's onLoad callback, ERibbon_OnLoad.
  // RibbonsInvalidate needs this object to redraw the main window's group.
  ASSERT_TRUE(common::Globals().gRibbonExplorer);
  EXPECT_EQ(common::Globals().gRibbonExplorer->TypeName(), "IRibbonUI");
}

TEST_F(ExplorerRibbonTest, TheSendButtonShowsOnlyWhileTheDefaultDraftsFolderIsShown) {
  EXPECT_FALSE(Control("cmdDraftSend").visible);
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderDrafts));
  // The visibility was fetched while the Inbox was shown and is kept; without this call the button
  // would stay hidden in Drafts.
  RibbonsInvalidate();
  EXPECT_TRUE(Control("cmdDraftSend").visible);
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderInbox));
  EXPECT_TRUE(Control("cmdDraftSend").visible) << "kept until the next redraw";
  RibbonsInvalidate();
  EXPECT_FALSE(Control("cmdDraftSend").visible);
}

TEST_F(ExplorerRibbonTest, SendOutsideTheDraftsFolderOnlyExplains) {
  Ui().OnMessage("This button only works from your default Drafts folder.", forms::vbOK);
  // Called by name because the button is hidden on the Inbox. A person can still get here: after a
  // change of folder the button stays visible until the next redraw.
  Call("cmdDraftSend_Click", ControlIn(explorer_, "cmdDraftSend"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "Not your default Drafts folder - Corvane");
  // An exact match: vbOKOnly is zero, so the information icon alone means a box with just an OK
  // button.
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
}

TEST_F(ExplorerRibbonTest, SendInTheDraftsFolderOpensTheDraftsDialogForTheSelection) {
  auto drafts = Default(outlook::OlDefaultFolders::olFolderDrafts);
  auto first = Draft("One");
  auto second = Draft("Two");
  explorer_->SetCurrentFolder(drafts);
  // Makes the button visible before it is clicked; the folder change alone would leave it as drawn
  // for the Inbox.
  RibbonsInvalidate();

  // Nothing selected: the person is asked to select first.
  Ui().OnMessage("Please select the emails that you want to send first!", forms::vbOK);
  ASSERT_TRUE(Click("cmdDraftSend"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "No emails selected - Corvane");

  // Selecting items is done on the simulated window, so the Outlook interface pointer is cast to
  // it first.
  std::dynamic_pointer_cast<sim::SimExplorer>(explorer_)->Select({first, second});
  std::string label;
  Ui().OnForm("frmDraftSend", [&](forms::Form& form) {
    // Runs while the dialog is up. The caption is copied out before Unload, which ends the modal
    // dialog and lets Click return; the two selected drafts give "2 email(s)".
    label = dynamic_cast<forms::Label*>(form.FindControl("lblxEmailSelected"))->Caption();
    form.Unload();
  });
  ASSERT_TRUE(Click("cmdDraftSend"));
  EXPECT_EQ(label, "2 email(s) are ready to be sent from the Drafts folder.");
}

TEST_F(ExplorerRibbonTest, EachCommandOpensItsDialog) {
  struct Case {
    const char* id;
    const char* form;
  };
  // Settings and the wizard can each be reached from two controls, so both ids are tried. Help,
  // Contact Support and Send have tests of their own, since they open no dialog or need a
  // selection first.
  const Case cases[] = {
      {"cbbCRVSettings", "frmSettings"},         {"CRVSettings2", "frmSettings"},
      {"cbbCRVAboutCorvane", "frmAbout"},        {"cbbDoNotSendListViewedit", "frmDoNotSendList"},
      {"cbbTemplateManager", "frmTemplateList"}, {"cbbCRVCheckUpdates", "frmConfirmCheckUpdate"},
      {"cmdCorvaneE_Mail", "frmWizard"},         {"cbbWizard", "frmWizard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Starts false for every command, so a dialog opened by an earlier one cannot count for this
    // one.
    bool shown = false;
    Ui().OnForm(c.form, [&](forms::Form& form) {
      shown = true;
      EXPECT_TRUE(form.IsShownModally());
      form.Unload();
    });
    EXPECT_TRUE(Click(c.id));
    EXPECT_TRUE(shown);
  }
  EXPECT_TRUE(Failures().empty()) << Failures().front().description;
}

// The about box shows the product's texts: from the resource library when
// it is there (string 519 as the link's text, bitmap 601), else the built-in
// ones (the home page without its first seven characters as the link).
TEST_F(ExplorerRibbonTest, TheAboutBoxShowsTheProductsTexts) {
  struct Seen {
    std::string caption, title, version, link, copyright;
    bool picture = false;
  };
  // Opens the about box once and returns copies of its texts. The box is modal, so the handler has
  // filled seen by the time Click returns.
  auto about = [&] {
    Seen seen;
    Ui().OnForm("frmAbout", [&](forms::Form& form) {
      auto label = [&](const char* name) {
        return dynamic_cast<forms::Label*>(form.FindControl(name))->Caption();
      };
      seen = {form.Caption(),
              label("lblTitle"),
              label("lblVersion"),
              label("lblHomePage"),
              label("lblCopyRight"),
              dynamic_cast<forms::Image*>(form.FindControl("imgAboutPro"))->Picture() != nullptr};
      // Every call of about() therefore opens the home page once, which is why exactly one opened
      // page is expected after the first call.
      form.FindControl("lblHomePage")->Click();  // opens the home page; the box stays
      form.FindControl("cmdOK")->Click();
    });
    EXPECT_TRUE(Click("cbbCRVAboutCorvane"));
    return seen;
  };
  // The resource library has not been copied into place yet, so this load settles on the built-in
  // texts.
  common::ProductInfoLoad();
  Seen plain = about();
  EXPECT_EQ(plain.caption, "About Corvane");
  EXPECT_EQ(plain.title, "Corvane");
  EXPECT_EQ(plain.version, "Version 3.0.53");
  EXPECT_EQ(plain.link, "corvane.orvath.example/");  // the home page without its scheme
  EXPECT_EQ(plain.copyright, common::kBuiltInCopyright);
  EXPECT_FALSE(plain.picture);
  ASSERT_EQ(Desktop().ShellExecutes().size(), 1u);
  // The link's text is shortened, but the click has to open the full address.
  EXPECT_EQ(Desktop().ShellExecutes()[0].file, common::kBuiltInHomePage);

  // By now the built-in half has been checked; without the library the rest is reported as
  // skipped.
  if (!std::filesystem::exists(common::testing::BuiltResourceDll()))
    GTEST_SKIP() << "the test resource library was not built (mingw-w64 binutils missing)";
  // copy_file throws when the target exists, so nothing may have put a library there earlier. The
  // texts are read by ProductInfoLoad, so the second load below is what brings the new ones in.
  std::filesystem::copy_file(common::testing::BuiltResourceDll(), common::ResourceLibraryPath());
  common::ProductInfoLoad();
  Seen branded = about();
  EXPECT_EQ(branded.caption, "About Corvane Test Edition");
  EXPECT_EQ(branded.title, "Corvane Test Edition");
  EXPECT_EQ(branded.link, "www.orvath.example/corvane/");
  EXPECT_EQ(branded.copyright, "Copyright (c) 2026 Orvath Test");
  EXPECT_TRUE(branded.picture);
}

TEST_F(ExplorerRibbonTest, HelpOpensTheHelpFile) {
  ASSERT_TRUE(Click("cbbCRVHelp"));
  ASSERT_EQ(Desktop().HtmlHelps().size(), 1u);
  // Compares the file name alone, because the folder depends on where the test runs.
  EXPECT_EQ(std::filesystem::path(Desktop().HtmlHelps()[0].file).filename(), "Corvane.chm");
}

TEST_F(ExplorerRibbonTest, ContactSupportWritesToTheSupportAddressOrOpensItsPage) {
  common::Globals().gEmailAddress = "support@orvath.example";
  ASSERT_TRUE(Click("cbbCRVContactSupport"));
  auto inspector = app_->ActiveInspector();
  ASSERT_TRUE(inspector);
  auto mail = outlook::As<outlook::MailItem>(inspector->CurrentItem());
  EXPECT_EQ(mail->To(), "support@orvath.example");
  EXPECT_EQ(mail->Subject(), "Corvane");
  // rfind with position 0 looks at the very start, so this means "begins with": three empty lines
  // for the question, then the marker.
  EXPECT_EQ(mail->Body().rfind("\r\n\r\n\r\n[Enter your question above]\r\n", 0), 0u);
  // The number is the outlook_version of the profile built in SetUp; changing it there breaks this
  // line.
  EXPECT_NE(mail->Body().find("Outlook Version Unknown: 16.0.0.4266\r\n"), std::string::npos);
  // The e-mail case opens no page, so the single page counted below belongs to the second click.
  EXPECT_TRUE(Desktop().ShellExecutes().empty());

  common::Globals().gEmailAddress = "https://corvane.orvath.example/support";
  ASSERT_TRUE(Click("cbbCRVContactSupport"));
  ASSERT_EQ(Desktop().ShellExecutes().size(), 1u);
  EXPECT_EQ(Desktop().ShellExecutes()[0].file, "https://corvane.orvath.example/support");
}

TEST_F(ExplorerRibbonTest, WithoutOutlookTheSendButtonsCallbacksFail) {
  common::Globals().gOutlookApp = nullptr;
  // Called for its side effect: the ribbon asks the callback, which fails, and the host records
  // the failure instead of throwing.
  Control("cmdDraftSend");
  ASSERT_FALSE(Failures().empty());
  EXPECT_EQ(Failures().back().callback, "cmdDraftSend_GetVisible");
  EXPECT_EQ(Failures().back().number, 91);
  // Called directly there is no host in between, so the error reaches the caller, and no message
  // box has been shown on the way.
  EXPECT_THROW(Call("cmdDraftSend_Click", ControlIn(explorer_, "cmdDraftSend")), com::ComError);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace corvane::host
