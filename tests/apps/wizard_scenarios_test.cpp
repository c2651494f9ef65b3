// The wizard opened and closed end to end: outlook-sim runs the scenario
// files of tests/apps/scenarios on the sample profile with the library for
// Outlook 2007 and later, the stored sending rule written into the user's
// registry first.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/sim_profile_test.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::FileText;
using corvane::test_support::ShellQuote;
using corvane::test_support::Substituted;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/apps/scenarios";

class WizardScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  WizardScenarioTest() : SimProfileTest("wizard") {}
  // The run directory made afresh from a profile of tests/fixtures/profiles,
  // the library registered.
  // A per-user setting of the add-in in the user's hive (a UTF-16 .reg file).
  void StoreSetting(const std::string& name, const std::string& value) {
    const std::string text =
        "\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864]"
        "\r\n\"" +
        name + "\"=\"" + value + "\"\r\n";
    std::ofstream out(dir_ / "registry" / "HKCU.reg", std::ios::binary | std::ios::app);
    for (char c : text)
      out.put(c).put('\0');
  }
};

TEST_F(WizardScenarioTest, TheWizardOpensOnItsFirstPageAndClosingItLeavesTheEmailAlone) {
  StoreSetting("SendingRule", "5 10");
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "wizard_open_and_close.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// Three merges of three contacts from an open e-mail, ended by "Close and
// Delete", "Save as new template" and "Do Nothing (leave open)".
TEST_F(WizardScenarioTest, TheEndOfMergeDialogFilesTheComposedEmailAsChosen) {
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "end_of_merge_choices.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// Cancel on the preview page of a merge on an open e-mail: "Goto Email to
// Edit" steps aside; "Exit" ends the merge; a later title-bar close of the
// question keeps the wizard.
TEST_F(WizardScenarioTest, CancelOnThePreviewPageAsksWhetherToEditOrExit) {
  for (const char* file : {"exit_wizard_goto_email.txt", "exit_wizard_choices.txt"}) {
    SCOPED_TRACE(file);
    const CommandOutcome run = Sim("run " + ShellQuote((kScenarios / file).string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  }
}

// The selection link on an Outlook source ticks exactly the rows of one
// category, and its dialog swaps and greys the value entry as the field
// and the condition change.
TEST_F(WizardScenarioTest, TheSelectionLinkTicksTheRowsOfOneCategory) {
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "select_by_condition.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// The preview page and the large window step through three recipients of
// a CSV file, each page with its row's values.
TEST_F(WizardScenarioTest, ThePreviewStepsThroughThreeRecipientsOnThePageAndInTheLargeWindow) {
  const CommandOutcome run = RunWithRecipientsCsv(kScenarios / "preview_three_recipients.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// A CSV source's CC field chosen in the additional-fields dialog: each
// merged message has its row's CC; a later choice abandoned with the
// dialog's close box changes nothing.
TEST_F(WizardScenarioTest, TheAdditionalFieldsDialogGivesEachMessageItsRowsCC) {
  const fs::path scenario = dir_ / "additional_fields_cc.txt";
  std::ofstream(scenario, std::ios::binary) << Substituted(
      FileText(kScenarios / "additional_fields_cc.txt"), "@FIXTURES@", CORVANE_FIXTURES_DIR);
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// Page 4's link ticks the contacts of one category and the merge to Drafts
// makes messages for exactly those: the scenario runs on a profile whose
// contacts carry categories (tests/fixtures/profiles/categories.json).
TEST_F(WizardScenarioTest, TickingByCategoryMergesExactlyThoseContactsToDrafts) {
  ASSERT_NO_FATAL_FAILURE(UseProfile("categories.json"));
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "wizard_select_by_category.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("all 19 steps passed"), std::string::npos) << run.output;
}

// A failed expectation on the wizard names the control and what it shows.
TEST_F(WizardScenarioTest, AFailedExpectationOnAFormNamesTheControl) {
  const fs::path scenario = dir_ / "s.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "new mail\n"
         "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with expect lblRuleLink \"Send 5 e-mail(s) every 10 "
         "minute(s)\" close\n"
         "click ribbon cmdCorvane\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("lblRuleLink of frmWizard shows no \"Send 5 e-mail(s) every 10 "
                            "minute(s)\""),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"Send all e-mails at once\""), std::string::npos) << run.output;
}

// An expectation of a state outside the four is refused before Outlook
// starts, naming the actions there are.
TEST_F(WizardScenarioTest, AnExpectationOfAnUnknownStateIsNoFormAction) {
  const fs::path scenario = dir_ / "s.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with expect \"cmdNav(2)\" sideways close\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("s.txt:2: \"expect\" is no form action"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("expect CTRL shown|hidden|enabled|disabled"), std::string::npos)
      << run.output;
}

// "check" ticks a list view's item by its text; on another kind of control
// the run stops saying what the control is not.
TEST_F(WizardScenarioTest, CheckOnAControlThatIsNoListViewStopsTheRun) {
  const fs::path scenario = dir_ / "s.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with check lblTemplateLargePreview \"rows\" close\n"
         "click ribbon cmdCorvaneE_Mail\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("lblTemplateLargePreview of frmWizard is no list view"),
            std::string::npos)
      << run.output;
}

// "set" types into a text box or an editable combo; a drop-down list takes
// no typing, and the run stops saying so; a control of another kind is
// named as neither.
TEST_F(WizardScenarioTest, SetRefusesADropDownListAndAControlThatTakesNoText) {
  struct Case {
    const char* label;
    const char* action;
    const char* report;
  };
  const Case cases[] = {
      {"drop-down list", "set cboAccounts \"ann.lee@example.com\"",
       "cboAccounts of frmWizard is a drop-down list that takes no typing: choose one of its "
       "entries instead"},
      {"label", "set lblRuleLink \"x\"", "lblRuleLink of frmWizard is no text box or combo box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path scenario = dir_ / "s.txt";
    std::ofstream(scenario, std::ios::binary) << "answer form \"frmTips\" with close\n"
                                                 "new mail\n"
                                                 "answer form \"frmTips\" with close\n"
                                                 "answer form \"frmWizard\" with "
                                              << c.action
                                              << " close\n"
                                                 "click ribbon cmdCorvane\n";
    const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
  }
}

// "tab" clicks a tab of a tab strip by its caption; on another kind of
// control the run stops saying what the control is not.
TEST_F(WizardScenarioTest, TabOnAControlThatIsNoTabStripStopsTheRun) {
  const fs::path scenario = dir_ / "s.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with tab lblTemplateLargePreview \"Basic\" close\n"
         "click ribbon cmdCorvaneE_Mail\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("lblTemplateLargePreview of frmWizard is no tab strip"),
            std::string::npos)
      << run.output;
}

// A parameter's name in the test's name: its letters and digits.
std::string ParamName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  for (const char* c = info.param; *c != '\0' && *c != '.'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// A person's roads through the wizard's pages, each a scenario file of
// tests/apps/scenarios run on a fresh sample profile: the checks of Next
// and Finish as the person meets them, the Back routes, Cancel and Help by
// page, and the report after a merge that made nothing.

class WizardRoadTest : public WizardScenarioTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(WizardRoadTest, TheScenarioRunsToItsEnd) {
  const CommandOutcome run = Sim("run " + ShellQuote((kScenarios / GetParam()).string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Roads, WizardRoadTest,
                         ::testing::Values("wizard_file_source_checks.txt",
                                           "wizard_no_source_ticked.txt",
                                           "wizard_tick_and_category_checks.txt",
                                           "wizard_back_routes.txt", "wizard_finish_declined.txt",
                                           "wizard_cancel_by_page.txt", "wizard_help_by_page.txt",
                                           "wizard_report_rules.txt"),
                         ParamName);

// The Outlook Address Book's road needs a directory: the scenario runs on
// the Exchange directory profile of tests/fixtures/profiles.
TEST_F(WizardScenarioTest, BackFromTheAddressBooksPageSixLandsOnPageOne) {
  ASSERT_NO_FATAL_FAILURE(UseProfile("exchange_directory.json"));
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "wizard_address_book_back.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// From an open e-mail to a workbook with a CC and an attachment column:
// the field choices opened from page 3, two saved cases reordered and
// deleted on page 6 and saved, the drafts each with their own attachment
// and CC, and the next wizard listing the saved cases in their new order.
TEST_F(WizardScenarioTest, AMergeToAWorkbookGivesEachDraftItsAttachmentAndCcAndSavesTheCases) {
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "merge_cases_attachments_cc.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// The demo's two roads (apps/outlook-sim/sample/wizard-demo.txt), each on a
// fresh sample profile as scripts/demo.sh runs them: a whole merge from a
// CSV file into Drafts, and one from the Contacts folder, sent, with a new
// category on the ticked contacts.
class WizardDemoTest : public WizardScenarioTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(WizardDemoTest, ThePartRunsToItsEnd) {
  const fs::path demo = fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/wizard-demo.txt";
  const CommandOutcome run =
      Sim(std::string("run --part ") + GetParam() + " " + ShellQuote(demo.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Demo, WizardDemoTest, ::testing::Values("drafts", "contacts"), ParamName);

// "pick" selects a row of a list view by its text; a row no list view lists,
// a CC recipient or an attachment an item lacks stop the run saying what
// there is.
TEST_F(WizardScenarioTest, PickAndTheCcAndAttachmentExpectationsSayWhatThereIs) {
  struct Row {
    const char* what;
    std::string steps;
    std::string said;
  } rows[] = {
      {"a row no list view lists",
       "answer form \"frmTips\" with close\n"
       "answer form \"frmTips\" with close\n"
       "answer form \"frmWizard\" with pick lstVReplaceFields \"IF nothing\" close\n"
       "click ribbon cmdCorvaneE_Mail\n",
       "lstVReplaceFields of frmWizard lists no \"IF nothing\""},
      {"pick on a label",
       "answer form \"frmTips\" with close\n"
       "answer form \"frmTips\" with close\n"
       "answer form \"frmWizard\" with pick lblTemplateLargePreview \"x\" close\n"
       "click ribbon cmdCorvaneE_Mail\n",
       "lblTemplateLargePreview of frmWizard is no list view"},
      {"a CC the draft lacks", "answer form \"frmTips\" with close\nexpect cc Drafts 1 \"x@y.z\"\n",
       "item 1 of Drafts has no CC recipient \"x@y.z\""},
      {"an attachment the draft lacks",
       "answer form \"frmTips\" with close\nexpect attachment Drafts 1 \"offer.txt\"\n",
       "item 1 of Drafts has no attachment \"offer.txt\" (it has none)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const fs::path scenario = dir_ / "s.txt";
    std::ofstream(scenario, std::ios::binary) << r.steps;
    const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(r.said), std::string::npos) << run.output;
  }
}

// The case editor through the cases page: a case added with a custom text
// shows in the list and in the preview; a double click edits that case in
// place, and the next wizard reads it back from the data e-mail.
TEST_F(WizardScenarioTest, TheCaseEditorAddsACaseAndUpdatesItInPlace) {
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "case_editor_add_and_update.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// The filter editor on a CSV source: a row added and OK leaves only the
// matching rows in the next load; unticked and OK, all rows come back.
TEST_F(WizardScenarioTest, TheFilterEditorLimitsTheNextLoadOfACsvFile) {
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "filter_csv_source.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// A double click on a row no list view lists, and a row count a list does
// not have, stop the run saying what there is.
TEST_F(WizardScenarioTest, DoubleClickAndRowCountExpectationsSayWhatThereIs) {
  const fs::path scenario = dir_ / "rows.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "new mail\n"
         "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with expect lstVReplaceFields rows 5 close\n"
         "click ribbon cmdCorvane\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("lstVReplaceFields of frmWizard has 6 rows, not 5"), std::string::npos)
      << run.output;

  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "new mail\n"
         "answer form \"frmTips\" with close\n"
         "answer form \"frmWizard\" with dblclick lstVReplaceFields \"no such case\" close\n"
         "click ribbon cmdCorvane\n";
  const CommandOutcome missing = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_NE(missing.output.find("no such case"), std::string::npos) << missing.output;
}

}  // namespace

// From the main window the template page lists the profile's templates and
// previews the one chosen; its pop-up menu leads to the template manager
// only when the person says Yes, closing the wizard.
TEST_F(WizardScenarioTest, TheTemplatePageListsAndPreviewsTemplatesAndOffersTheTemplateManager) {
  ASSERT_NO_FATAL_FAILURE(UseProfile("templates.json"));
  const CommandOutcome run =
      Sim("run " + ShellQuote((kScenarios / "wizard_template_page.txt").string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// "Goto Email to Edit" on a merge of a template from the main window: a
// copy of the template opens from Drafts, the template is left alone, and
// Send brings the wizard back, whose Finish merges the edited e-mail.
TEST_F(WizardScenarioTest, GotoEmailToEditOnATemplateMergesTheEditedCopy) {
  ASSERT_NO_FATAL_FAILURE(UseProfile("templates.json"));
  const CommandOutcome run = RunWithRecipientsCsv(kScenarios / "wizard_template_goto_email.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}
