// The wizard's navigation buttons on the stand-in Outlook: Help per page
// (and F1), the checks of Next in their order, Cancel while loading and
// when leaving, the Back routes, the account preselection of page 9, the
// file-path test and the three links.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/help.h"
#include "filesources/file_source_test_support.h"
#include "merge/frm_schedule_send.h"
#include "merge/frm_sending_rule.h"
#include "platform/forms/constants.h"
#include "platform/runtime/pump.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "preview/frm_exit_wizard.h"
#include "wizard/navigation_test_support.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

using filesources::testing::FilesFixture;

// Presses the wizard's navigation buttons and compares the page on show, the messages, the help
// calls and the state of the buttons. A test opens the form with Open, telling it whether it comes
// from a main window and whether it works on an open e-mail, and reaches a page by ShowPage or by
// filling in a source and pressing Next. Answers to questions and dialogs are registered before
// the press that raises them, because the press returns only when they are dealt with. Message and
// dialog records grow during a test, so checks count from a size taken just before the press.
constexpr int32_t kKeyF1 = 112;

class WizardNavigationTest : public testing::NavigationTest {
 protected:
  // Gives an empty string when no help call was recorded, so a missing call shows as a failed
  // comparison and not as a read from an empty list.
  std::string LastHelpFile() {
    const auto& calls = Desktop().HtmlHelps();
    return calls.empty() ? std::string() : calls.back().file;
  }
  // HTML Help names a topic as the help file, then "::/", then the path inside it. The topic is
  // appended as it stands, so its %20 must stay encoded in the expected value too.
  std::string HelpFileOf(const std::string& topic) {
    return (win::AppPath() / common::kHelpFileName).string() + "::/" + topic;
  }
};

TEST_F(WizardNavigationTest, HelpOpensTheTopicOfThePageOnShow) {
  // Indexed by page number, so the order has to follow the page constants. Some topics are split
  // over two adjacent literals, which the language joins into one entry; a stray comma between
  // them would shift the later pages, and a missing entry would leave a null pointer at the end.
  const char* topics[kPageCount] = {
      "Main%20Features/Start%20Corvane%20Wizard/"
      "1Which%20Email%20do%20you%20want%20to%20Send%20to%20Your%20List.htm",
      "Main%20Features/Start%20Corvane%20Wizard/2Locate%20your%20Contact%20Source.htm",
      "Main%20Features/Start%20Corvane%20Wizard/3Where%20are%20your%20Contacts.htm",
      "Other%20Features/Load%20Contacts%20from%20an%20External%20Source.htm",
      "Main%20Features/Start%20Corvane%20Wizard/"
      "4Who%20do%20you%20want%20to%20send%20this%20e-mail%20to.htm",
      "Main%20Features/Start%20Corvane%20Wizard/5Confirm%20Your%20Mailing%20List.htm",
      "Main%20Features/Start%20Corvane%20Wizard/"
      "6What%20if%20some%20Contact%20information%20is%20missing.htm",
      "Main%20Features/Start%20Corvane%20Wizard/7Preview%20your%20Emails.htm",
      "Main%20Features/Start%20Corvane%20Wizard/"
      "8When%20and%20how%20do%20you%20want%20to%20send%20your%20emails.htm",
      "Main%20Features/Start%20Corvane%20Wizard/9Create%20and%20Send%20Emails.htm",
  };
  frmWizard& w = Open(true, false);
  // Checked before the first press, so the true after the loop can come only from the Help button.
  EXPECT_FALSE(WizardTestAccess::HelpShown(w));
  for (int16_t page = 0; page < kPageCount; ++page) {
    SCOPED_TRACE(page);
    ShowPage(page);
    Nav(kNavHelp);
    EXPECT_EQ(LastHelpFile(), HelpFileOf(topics[page]));
    // The command is the same on the ten pages; the page is told apart by the topic in the file
    // name alone.
    EXPECT_EQ(Desktop().HtmlHelps().back().command, win::HH_DISPLAY_TOC);
  }
  EXPECT_TRUE(WizardTestAccess::HelpShown(w)) << "the unload closes what Help opened";
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(WizardNavigationTest, TheButtonsAndF1ReachTheNavigationAndOtherKeysDoNot) {
  frmWizard& w = Open(true, false);
  ShowPage(kPageCases);
  size_t helpsWithF1 = 0;
  size_t helpsWithOtherKey = 0;
  // Registered before the modal Show, which runs it. The Hide at its end lets Show return, and the
  // counts are taken inside, between the key presses, so that a help call can be put down to one
  // key.
  Ui().OnForm<frmWizard>([&](frmWizard& shown) {
    shown.PressKey(kKeyF1, forms::vbShiftMask);
    helpsWithF1 = Desktop().HtmlHelps().size();
    // The count is cumulative: it is 1 after F1 and has to be 1 still after this key.
    shown.PressKey('A');
    helpsWithOtherKey = Desktop().HtmlHelps().size();
    shown.cmdNav(kNavHelp).Click();
    shown.Hide();
  });
  w.Show(forms::vbModal);
  EXPECT_EQ(helpsWithF1, 1u) << "F1 runs Help whatever the shift state";
  EXPECT_EQ(helpsWithOtherKey, 1u);
  ASSERT_EQ(Desktop().HtmlHelps().size(), 2u) << "the Help button";
  // The literal topics are held by the test above, so the form's own HelpTopic is enough here to
  // show that the button and the page agree.
  EXPECT_EQ(LastHelpFile(), HelpFileOf(frmWizard::HelpTopic(kPageCases)));
}

TEST_F(WizardNavigationTest, AnIndexBeyondFinishDoesNothing) {
  frmWizard& w = Open(true, false);
  ShowPage(kPageChooseSource);
  // One index above the buttons and one below zero: neither may turn the page, open Help or show a
  // message.
  Nav(5);
  Nav(-1);
  EXPECT_EQ(w.CurrentStep(), kPageChooseSource);
  EXPECT_TRUE(Desktop().HtmlHelps().empty());
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(WizardNavigationTest, NextOnTheSourcePageChecksTheFilePathExactly) {
  const std::filesystem::path folder = scratch_.path() / "sources";
  std::filesystem::create_directories(folder);
  const std::filesystem::path csv = folder / "people.csv";
  // The copy gives the wildcard rows a file to match. A check made by directory search would find
  // people.csv for both *.csv and people.cs? and let them pass, while the rows expect a refusal.
  std::filesystem::copy_file(FilesFixture("rows.csv"), csv);
  struct Case {
    const char* label;
    std::string path;
    const char* title;  // "" when Next goes on to page 2
    const char* text;
  };
  const Case cases[] = {
      {"no path", "", "No Contact Source File",
       "No Contacts File Selected\r\nPlease enter or browse for the Contacts Source file"},
      {"a missing file", (folder / "gone.csv").string(), "Invalid File path",
       "This File path does not exist!\r\nPlease enter a valid file path"},
      {"a wildcard that matches a file", (folder / "*.csv").string(), "Invalid File path",
       "This File path does not exist!\r\nPlease enter a valid file path"},
      {"a single-character wildcard", (folder / "people.cs?").string(), "Invalid File path",
       "This File path does not exist!\r\nPlease enter a valid file path"},
      {"a folder", folder.string(), "Invalid File path",
       "This File path does not exist!\r\nPlease enter a valid file path"},
      {"the file", csv.string(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    ASSERT_EQ(w.CurrentStep(), kPageChooseSource);
    w.optCSV.SetValue(true);
    w.txtFilePath.SetText(c.path);
    // An empty title stands for an acceptable path, so one comparison serves both outcomes: true
    // for people.csv, false for the five other rows.
    EXPECT_EQ(w.CheckFileExists(), std::string(c.title).empty());
    // Taken after the direct call of CheckFileExists, so only what Next itself shows is compared.
    const size_t before = MessageCount();
    Next();
    if (std::string(c.title).empty()) {
      EXPECT_EQ(w.CurrentStep(), kPageSourceLists) << Ui().Report();
    } else {
      EXPECT_EQ(w.CurrentStep(), kPageChooseSource);
      // Stops the test unless exactly one message came, because the two lines below read the last
      // message and must mean this one.
      ASSERT_EQ(TitlesFrom(before), (std::vector<std::string>{c.title}));
      EXPECT_EQ(Ui().Messages().back().text, c.text);
      EXPECT_EQ(Ui().Messages().back().style, forms::vbExclamation);
    }
    // The row's wizard is unloaded before the next row opens one, so that its page, option and
    // path are not carried over.
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, NextOnPageTwoWithNothingTickedNamesTheSourceKind) {
  frmWizard& w = Open(false, true);
  w.optExcelFile.SetValue(true);
  w.txtFilePath.SetText(FilesFixture("three_sheets.xlsx").string());
  Next();
  ASSERT_EQ(w.CurrentStep(), kPageSourceLists) << Ui().Report();
  // List items count from 1, hence the loop up to and including Count. The ticks are taken away by
  // hand, whatever state the page came up with.
  for (int32_t i = 1; i <= w.lstViewSource.ListItems().Count(); ++i)
    w.lstViewSource.ListItems().Item(i)->Checked = false;
  const size_t before = MessageCount();
  Next();
  EXPECT_EQ(w.CurrentStep(), kPageSourceLists);
  ASSERT_EQ(TitlesFrom(before), (std::vector<std::string>{"No Source selected"}));
  // The word "Sheet(s)" comes from the Excel option chosen above; the message names what the list
  // holds.
  EXPECT_EQ(Ui().Messages().back().text,
            "There is no Sheet(s) selected\r\n\r\nPlease select at least one Sheet");
}

TEST_F(WizardNavigationTest, NextOnTheTickPageNeedsATickAndSizesTheReviewForTheSource) {
  struct Case {
    const char* label;
    bool contacts;
    int32_t gridHeight;
    bool categoryShown;
  };
  // The grid gives up room for the category panel: it is 2140 high with the panel and 3110 without
  // it, a difference of 970.
  const Case cases[] = {
      {"Outlook contacts", true, 2140, true},
      {"a CSV file", false, 3110, false},
  };
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName\r\ncarl@example.org,Carl\r\ndina@example.org,Dina\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    if (c.contacts)
      ContactsToTickPage();
    else
      CsvToTickPage(csv, "Email", "FirstName");
    // The grid's Tag reads "0" as long as no row is ticked, which is the state the first Next has
    // to refuse.
    ASSERT_EQ(w.dgVData.Tag(), "0");
    size_t before = MessageCount();
    Next();
    EXPECT_EQ(w.CurrentStep(), kPageTickRecipients);
    ASSERT_EQ(TitlesFrom(before), (std::vector<std::string>{"No contacts selected"}));
    EXPECT_EQ(Ui().Messages().back().text,
              "There are no contacts selected.\r\n\r\n"
              "Please select at least one contact before clicking Next.");
    // Leaves one row unticked, so the review must hold fewer rows than the list: the file has two,
    // and 2 - 1 gives the 1 expected below.
    TickAllBut({1});
    before = MessageCount();
    Next();
    EXPECT_EQ(w.CurrentStep(), kPageReviewRecipients) << Ui().Report();
    EXPECT_EQ(w.dgVDataViewOnly.Height(), c.gridHeight);
    // The count label follows the grid's lower edge at a distance of 100, which puts it 2240 below
    // the grid's top for contacts and 3210 for a file. A changed height without a moved label
    // would fail here.
    EXPECT_EQ(w.lblViewOnlyContactsCount.Top(), w.dgVDataViewOnly.Top() + c.gridHeight + 100);
    EXPECT_EQ(w.pctCategory.Visible(), c.categoryShown);
    EXPECT_EQ(w.lblViewOnlyContactsCount.Caption(),
              std::to_string(w.m_Rs_Recordcount()) + " Contact(s)");
    EXPECT_EQ(w.m_Rs_Recordcount(), c.contacts ? 2 : 1) << "the ticked rows under review";
    EXPECT_EQ(MessageCount(), before);
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, NextOnTheReviewPageNeedsACategoryNameForACategoryAction) {
  struct Case {
    const char* label;
    int32_t action;
    const char* name;
    bool stays;
  };
  // Blanks alone count as no name, so "   " is held back like "". Without an action the empty name
  // does not matter.
  const Case cases[] = {
      {"no action", 0, "", false},
      {"add without a name", 1, "", true},
      {"replace with blanks only", 2, "   ", true},
      {"add with a name", 1, "Friends", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    ContactsToTickPage();
    TickAllBut();
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageReviewRecipients);
    // The action is chosen before the name, in the order a person would take, because its handler
    // also governs the name combo: it is enabled for actions other than 0.
    w.cboCategorySave.SetListIndex(c.action);
    w.cboSaveDeleteCat.SetText(c.name);
    const size_t before = MessageCount();
    Next();
    const size_t confirmations = c.action == 2 ? 1 : 0;  // the replace question of the combo
    if (c.stays) {
      EXPECT_EQ(w.CurrentStep(), kPageReviewRecipients);
      const auto titles = TitlesFrom(before);
      ASSERT_FALSE(titles.empty());
      // Only the last title is compared, since the replace action may put its own question in
      // front of it.
      EXPECT_EQ(titles.back(), "Category name missing");
      EXPECT_EQ(Ui().Messages().back().text, "Please enter or select a Category name");
    } else {
      EXPECT_EQ(w.CurrentStep(), kPageCases);
      EXPECT_EQ(MessageCount(), before + confirmations);
      EXPECT_EQ(w.cboSaveDeleteCat.Enabled(), c.action != 0)
          << "the category action's handler runs again on page 6";
    }
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, CancelDuringAContactsLoadKeepsPageTwo) {
  frmWizard& w = Open(false, true);
  w.optOutlookContacts.SetValue(true);
  Next();
  ASSERT_EQ(w.CurrentStep(), kPageSourceLists);
  // Registered ahead of the load, because the question comes up while Next is still running.
  Answer("cancel the loading", forms::vbYes);
  int32_t cancels = 0;
  {
    // The hook lives only within the braces. The later Next has to load undisturbed, so the hook
    // must be gone by then.
    runtime::ScopedPumpHook hook([&] {
      // Cancel is pressed only once loading has begun, for outside a load the same button asks
      // about leaving the wizard. The counter is raised before the press, so a pump run while the
      // question is open cannot press it again.
      if (w.ListsLoading() && cancels == 0) {
        ++cancels;
        Nav(kNavCancel);
      }
    });
    Next();
  }
  ASSERT_EQ(cancels, 1) << "the load pumps while it runs";
  EXPECT_EQ(w.CurrentStep(), kPageSourceLists);
  EXPECT_GT(w.m_Rs_Recordcount(), 0) << "the folder's table loader keeps the rows it read";
  // The flag has to be down again after the cancelled load, so that the next load is not taken for
  // a cancelled one.
  EXPECT_FALSE(w.blnCancel);
  EXPECT_TRUE(w.IsLoaded());
  const auto titles = TitlesFrom(0);
  // Counted from the start of the test, so a second question anywhere in it would show.
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Cancel Loading"), 1);
  // Reading the first message also shows that nothing was said before the question.
  EXPECT_EQ(Ui().Messages().front().text,
            "This action will cancel the loading of contacts.\r\n\r\n"
            "Are you sure you want to cancel the loading?");
  EXPECT_EQ(Ui().Messages().front().style, forms::vbQuestion | forms::vbYesNo);
  // The page is still usable: Next loads again and goes on.
  Next();
  EXPECT_EQ(w.CurrentStep(), kPageTickRecipients) << Ui().Report();
}

TEST_F(WizardNavigationTest, CancelDuringACsvLoadKeepsTheFieldsPageAndNoKeepsLoading) {
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName\r\ncarl@example.org,Carl\r\ndina@example.org,Dina\r\n");
  struct Case {
    const char* label;
    int32_t answer;
    int16_t page;
  };
  const Case cases[] = {
      {"Yes", forms::vbYes, kPageFileFields},
      {"No", forms::vbNo, kPageTickRecipients},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    w.optCSV.SetValue(true);
    w.txtFilePath.SetText(csv.string());
    // The first Next leads to page 2 and the second to the fields page. The load under test starts
    // with the third, inside the hook's braces.
    Next();
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageFileFields);
    Answer("cancel the loading", c.answer);
    // Declared outside the braces, so it can still be checked when the hook is gone. It also keeps
    // the hook from pressing Cancel twice in one load.
    bool asked = false;
    {
      runtime::ScopedPumpHook hook([&] {
        if (w.ListsLoading() && !asked) {
          asked = true;
          Nav(kNavCancel);
        }
      });
      Next();
    }
    EXPECT_TRUE(asked);
    // After Yes the fields page stays. After No the same press of Next finishes the load and
    // arrives on the tick page.
    EXPECT_EQ(w.CurrentStep(), c.page) << Ui().Report();
    EXPECT_FALSE(w.blnCancel);
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, CancelAsksM2OrOffersTheExitDialogByPageAndStart) {
  struct Case {
    const char* label;
    bool fromMainWindow;
    bool onOpenEmail;
    int16_t page;
    bool exitDialog;
  };
  // In these rows the exit dialog needs three things together: no main window, an open e-mail, and
  // page 7 or 9. The second, third and fourth rows miss just one of them each and get the plain
  // question instead.
  const Case cases[] = {
      {"main window, page 9", true, false, kPageCreateAndSend, false},
      {"main window with an open e-mail, page 7", true, true, kPagePreview, false},
      {"no open e-mail, page 8", false, false, kPageSendingRule, false},
      {"open e-mail, page 6", false, true, kPageCases, false},
      {"open e-mail, page 7", false, true, kPagePreview, true},
      {"open e-mail, page 9", false, true, kPageCreateAndSend, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(c.fromMainWindow, c.onOpenEmail);
    ShowPage(c.page);
    const size_t before = MessageCount();
    // Dialogs shown are counted over the whole test, so each row compares with its own starting
    // count.
    const size_t dialogs = FormsShown("frmExitWizard");
    // The person answers No, or the dialog's Cancel: the wizard stays.
    if (c.exitDialog)
      Ui().OnForm<preview::frmExitWizard>([](preview::frmExitWizard& d) { d.cmdCancel.Click(); });
    else
      Answer("Are you sure you want to exit?", forms::vbNo);
    // First round, declined: the wizard must stay loaded on the same page. The second round below
    // presses the same button and accepts.
    Nav(kNavCancel);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.CurrentStep(), c.page);
    if (c.exitDialog) {
      EXPECT_EQ(FormsShown("frmExitWizard"), dialogs + 1);
      EXPECT_EQ(MessageCount(), before);
      EXPECT_FALSE(forms::Default<preview::frmExitWizard>().IsLoaded()) << "unloaded after";
    } else {
      EXPECT_EQ(FormsShown("frmExitWizard"), dialogs);
      ASSERT_EQ(TitlesFrom(before), (std::vector<std::string>{"Exit Wizard"}));
      EXPECT_EQ(Ui().Messages().back().text,
                "This action will close the Corvane Wizard.\r\n\r\nAre you sure you want to "
                "exit?");
      EXPECT_EQ(Ui().Messages().back().style, forms::vbInformation | forms::vbYesNo);
    }
    // Yes, or "Exit the Corvane process": the wizard closes.
    if (c.exitDialog)
      Ui().OnForm<preview::frmExitWizard>([](preview::frmExitWizard& d) {
        // The option is set before OK, which acts on the option chosen at that moment.
        d.optExitWizard.SetValue(true);
        d.cmdOk.Click();
      });
    else
      Answer("Are you sure you want to exit?", forms::vbYes);
    // Set by hand, so that the false below shows that closing cleared it and not that it was never
    // set.
    common::Globals().gWizardLoaded = true;
    Nav(kNavCancel);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_FALSE(common::Globals().gWizardLoaded);
  }
}

TEST_F(WizardNavigationTest, GotoEmailToEditSuspendsTheWizardOnItsPage) {
  Compose("Offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  int16_t last = kPageCreateAndSend;
  int16_t next = kDirectionNext;
  w.SetStep(last, next);
  ASSERT_TRUE(w.cmdNav(kNavFinish).Enabled());
  // Set by hand as well, but here it must survive: the wizard is only hidden, and the flag still
  // says that one is loaded.
  common::Globals().gWizardLoaded = true;
  // The handlers are nested because the dialogs are. The outer one runs within the wizard's modal
  // Show and registers the answer to the exit dialog just before the Cancel that opens it.
  Ui().OnForm<frmWizard>([&](frmWizard& shown) {
    Ui().OnForm<preview::frmExitWizard>([](preview::frmExitWizard& d) {
      d.optGotoEmailEdit.SetValue(true);
      d.cmdOk.Click();
    });
    shown.cmdNav(kNavCancel).Click();
  });
  w.Show(forms::vbModal);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_FALSE(w.IsShown()) << "hidden while the e-mail is edited";
  EXPECT_TRUE(common::Globals().gWizardLoaded);
  EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
  // Back on page 9 again later, Finish is offered once the page is entered.
  int16_t again = kPageCreateAndSend;
  w.SetStep(again, next);
  EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
}

TEST_F(WizardNavigationTest, BackGoesOnePageBackButForThreeRoutes) {
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName\r\ncarl@example.org,Carl\r\n");
  struct Case {
    const char* label;
    bool fromMainWindow;
    int source;  // 0 contacts, 1 CSV, 2 the Outlook address book
    int16_t from;
    int16_t to;
    // Back is off on the first page of a run: kPageChooseEmail from a main window,
    // kPageChooseSource on an open e-mail. The same target page therefore expects false in one row
    // and true in another.
    bool backEnabled;
    bool leftoverList = false;
  };
  const Case cases[] = {
      {"page 4 of Outlook contacts passes page 3", false, 0, kPageTickRecipients, kPageSourceLists,
       true},
      {"page 4 of a CSV file", false, 1, kPageTickRecipients, kPageFileFields, true},
      {"page 6 of the address book goes to the source page", false, 2, kPageCases,
       kPageChooseSource, false},
      {"page 6 of the address book from a main window", true, 2, kPageCases, kPageChooseSource,
       true},
      {"page 2 on an open e-mail", false, 0, kPageSourceLists, kPageChooseSource, false},
      {"page 1 from a main window", true, 0, kPageChooseSource, kPageChooseEmail, false},
      {"page 9", false, 1, kPageCreateAndSend, kPageSendingRule, true},
      {"page 6 of the address book with a list left from another source", false, 2, kPageCases,
       kPageChooseSource, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(c.fromMainWindow, !c.fromMainWindow);
    if (c.source == 0) {
      w.optOutlookContacts.SetValue(true);
      // Goes only as far as the row needs: no press for page 1, one for page 2 and two for page 4,
      // since Outlook contacts have no fields page between those.
      if (c.from >= kPageSourceLists) {
        ShowPage(kPageChooseSource);
        Next();
      }
      if (c.from >= kPageTickRecipients)
        Next();
    } else if (c.source == 1) {
      ShowPage(kPageChooseSource);
      CsvToTickPage(csv, "Email", "FirstName");
    } else {
      w.optGALAddrBk.SetValue(true);
      // With an empty page-2 list the page-2 road would stop and leave a
      // stale page 5 on show.
      w.lstViewSource.ListItems().Clear();
      // With an entry left in the list, its being empty can no longer tell the address book apart.
      // Back has to go by the chosen option and still reach the source page.
      if (c.leftoverList)
        w.lstViewSource.ListItems().Add(0, "", "Contacts");
    }
    // For rows already walked to their page this enters it once more; for pages 6 and 9 it jumps
    // there without the steps between.
    ShowPage(c.from);
    Back();
    EXPECT_EQ(w.CurrentStep(), c.to) << Ui().Report();
    // The step number could be right with the wrong frame in view, so the frame's position is
    // checked too: the page on show stands at Left 0.
    EXPECT_EQ(w.fraStep(c.to).Left(), 0);
    EXPECT_EQ(w.cmdNav(kNavBack).Enabled(), c.backEnabled);
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, BackFromTheFieldsPageForgetsTheCcBccAndAttachmentFields) {
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName,Cc\r\ncarl@example.org,Carl,x@example.org\r\n");
  frmWizard& w = Open(false, true);
  w.optCSV.SetValue(true);
  w.txtFilePath.SetText(csv.string());
  Next();
  Next();
  ASSERT_EQ(w.CurrentStep(), kPageFileFields);
  // Filled directly, so that the fields are known to hold something before Back and the empty
  // values afterwards mean that Back cleared them.
  w.CC_BCC_Attach_SetCC("Cc");
  w.CC_BCC_Attach_SetBCC("Cc");
  w.AttachmentFields = {"1"};
  Back();
  EXPECT_EQ(w.CurrentStep(), kPageSourceLists);
  EXPECT_EQ(w.CcFieldText, "");
  EXPECT_EQ(w.BccFieldText, "");
  // No entry and a single empty entry both count as forgotten. The size is tested first, so the
  // first element is read only when it exists.
  EXPECT_TRUE(w.AttachmentFields.empty() ||
              (w.AttachmentFields.size() == 1 && w.AttachmentFields[0].empty()));
}

TEST_F(WizardNavigationTest, NextOnTheAddressBookSourceGoesToPageSixOnlyWithPickedNames) {
  struct Case {
    const char* label;
    // No value means that the names dialog was cancelled; a value without names means that it was
    // confirmed with nobody picked. Both must leave the source page on show.
    std::optional<forms::NamesByType> picked;
    int16_t page;
  };
  forms::NamesByType one;
  one.to = {"Bea Boss"};
  const Case cases[] = {
      {"cancelled", std::nullopt, kPageChooseSource},
      {"nobody picked", forms::NamesByType{}, kPageChooseSource},
      {"one name", one, kPageCases},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    w.optGALAddrBk.SetValue(true);
    // Has to be in place before Next, which opens the names dialog from within the press.
    Ui().OnSelectNames(forms::TextMatch::Any(), c.picked);
    Next();
    EXPECT_EQ(w.CurrentStep(), c.page) << Ui().Report();
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, PageNinePreselectsTheEmailsAccountOrTheFirstEntry) {
  struct Case {
    const char* label;
    bool fromMainWindow;
    std::vector<std::string> entries;  // empty: as the load lists them
    std::string account;
  };
  // The third row lists only Other and Sales, so the e-mail's account cannot be found and the
  // first entry is expected.
  const Case cases[] = {
      {"the open e-mail's account", false, {}, "ann@example.com"},
      {"the blank e-mail from a main window: the default account", true, {}, "ann@example.com"},
      {"an account the list lacks", false, {"Other", "Sales"}, "Other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // From a main window nothing is composed, and the wizard works on a blank e-mail; the other
    // rows need one open before Open is called.
    if (!c.fromMainWindow)
      Compose("Offer " + std::string(c.label), "<p>Hello</p>");
    frmWizard& w = Open(c.fromMainWindow, !c.fromMainWindow);
    if (!c.entries.empty()) {
      w.cboAccounts.Clear();
      for (const std::string& e : c.entries)
        w.cboAccounts.AddItem(e);
      // Puts the choice on the second entry, Sales, so that Other on page 9 can only come from the
      // preselection and not from what stood there before.
      w.cboAccounts.SetListIndex(1);
    }
    // Stops one page short, because the preselection is made when Next enters page 9.
    ShowPage(kPageSendingRule);
    const size_t before = MessageCount();
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageCreateAndSend);
    EXPECT_EQ(w.cboAccounts.Text(), c.account);
    EXPECT_EQ(MessageCount(), before) << Ui().Report();
    EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
    w.Unload();
  }
}

TEST_F(WizardNavigationTest, TheThreeLinksOpenTheirDialogOrHelpTopic) {
  frmWizard& w = Open(true, false);
  // The dialogs are hidden without OK, so the captions read below must come through unchanged.
  Ui().OnForm<merge::frmSendingRule>([](merge::frmSendingRule& f) { f.Hide(); });
  Ui().OnForm<merge::frmScheduleSend>([](merge::frmScheduleSend& f) { f.Hide(); });
  const std::string rule = w.lblRuleLink.Caption();
  const std::string schedule = w.lblScheduleLink.Caption();
  w.lblRuleLink_Click();
  EXPECT_EQ(FormsShown("frmSendingRule"), 1u);
  w.lblScheduleLink_Click();
  EXPECT_EQ(FormsShown("frmScheduleSend"), 1u);
  EXPECT_EQ(w.lblRuleLink.Caption(), rule) << "a dialog left without OK changes nothing";
  EXPECT_EQ(w.lblScheduleLink.Caption(), schedule);
  // Leads to the topic the Help button gives for the fourth page in the first test.
  w.lblchkHelp_Click();
  EXPECT_EQ(LastHelpFile(),
            HelpFileOf("Other%20Features/Load%20Contacts%20from%20an%20External%20Source.htm"));
  EXPECT_EQ(MessageCount(), 0u);
}

}  // namespace
}  // namespace corvane::wizard
