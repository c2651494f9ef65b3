// Choosing and opening a file source on real files: the browse dialog's
// filters, default extension and initial folder per file kind and Outlook
// version (and a cancel), the folder of a typed path, the test-open of
// protected workbooks (.xls and .xlsx), the sheet listing of workbooks and
// a CSV file, and the table and query listing of nwind.mdb through DAO and,
// for ".MDB", through a hidden Access application.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/common_test_support.h"
#include "file_source_test_support.h"
#include "platform/access/application.h"
#include "platform/dao/dao_test_support.h"
#include "platform/dao/database.h"
#include "platform/dao/dbengine.h"
#include "platform/dao/row_source.h"

namespace corvane::filesources {
namespace {

using FilterPairs = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;
using testing::FilesFixture;
using testing::FileSourceTest;
using testing::Nwind;

// The tests use this text twice: it picks the scripted answer for the file dialog, and it is the
// title the dialog is expected to have asked for.
constexpr const char* kBrowseTitle = "Select your Contacts source file";

// Tests queue the answers to dialogs and forms first, then click, then read what was recorded. The
// record grows over a whole test, so a test that loops over cases looks at the last entry or at
// the growth since a count taken before the call.
class FileSourceOpeningTest : public FileSourceTest {
 protected:
  // Has to be set before the browse click, because the filters and default extension expected from
  // the dialog depend on this version.
  void SetVersion(const std::string& version) {
    app_->ProfileRef()->Settings().outlookVersion = version;
  }
  // The wizard is shown again, modal, after the dialog: a person hides it.
  void ExpectWizardBack() {
    // Queue this before the click: the click returns after the modal showing has ended, and hiding
    // the form is what ends it. Each case queues its own answer.
    Ui().OnForm("frmWizard", [](forms::Form& f) { f.Hide(); });
  }
  // What was shown, without the start-up tip the wizard's load shows.
  std::vector<forms::UiRecord> ShownWithoutTips() {
    std::vector<forms::UiRecord> out;
    for (const auto& r : Ui().Shown())
      if (r.form != "frmTips")
        out.push_back(r);
    return out;
  }
  // Returns copies of the file dialog records of the whole test, oldest first, so the dialog of
  // the current case is the last one.
  std::vector<forms::UiRecord> Dialogs() {
    std::vector<forms::UiRecord> out;
    for (const auto& r : Ui().Shown())
      if (r.kind == forms::UiRecord::Kind::FileDialog)
        out.push_back(r);
    return out;
  }
  // Puts a fixture into the scratch folder under another name, so a test can change the case of
  // the extension without touching the fixture. A file of that name already there is replaced.
  std::filesystem::path Copy(const std::filesystem::path& from, const std::string& name) {
    const auto to = scratch_.path() / name;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
};

TEST_F(FileSourceOpeningTest, TheBrowseDialogOffersTheFiltersOfTheFileKindAndVersion) {
  // The filters are compared exactly, order and spacing included: the .xlsx label has two blanks
  // before its bracket, the .xls label one.
  const FilterPairs excel2007 = {{"Microsoft Excel WorkBook  (*.xlsx)", "*.xlsx"},
                                 {"Microsoft Excel WorkBook 97 - 2003 (*.xls)", "*.xls"},
                                 {"All Supported Files (*.xls ; *.xlsx)", "*.xls;*.xlsx"}};
  const FilterPairs access2007 = {{"Microsoft Office Access 2007 Databases", "*.accdb"},
                                  {"Microsoft Office Access Files 97 - 2003", "*.mdb"},
                                  {"All Supported Files (*.mdb ; *.accdb)", "*.mdb;*.accdb"}};
  struct Case {
    const char* label;
    // A pointer to member lets one table drive different option buttons. It is applied to the
    // wizard with ->* in the loop.
    forms::OptionButton wizard::frmWizard::*option;
    const char* version;
    FilterPairs filters;
    const char* defaultExtension;
  };
  // The major version decides the Excel and Access filters: 11 gets .xls alone, while 12 gets
  // .xlsx as well. The 9.0 case also guards against comparing versions as text, where "9.0" would
  // sort after "12.0" and Access 2000 would be offered .accdb. CSV is listed under two versions to
  // show that its filter stays the same.
  const Case cases[] = {
      {"CSV on 2003",
       &wizard::frmWizard::optCSV,
       "11.0.0.8000",
       {{"CSV Files (*.csv)", "*.csv"}},
       "csv"},
      {"CSV on 2010",
       &wizard::frmWizard::optCSV,
       "14.0.0.4760",
       {{"CSV Files (*.csv)", "*.csv"}},
       "csv"},
      {"Excel on 2007", &wizard::frmWizard::optExcelFile, "12.0.0.6423", excel2007, "xlsx | xls"},
      {"Excel on 2003",
       &wizard::frmWizard::optExcelFile,
       "11.0.0.8000",
       {{"Microsoft Excel WorkBook (*.xls)", "*.xls"}},
       "xls"},
      {"Access on 2016", &wizard::frmWizard::optAccessFile, "16.0.0.4266", access2007,
       "accdb | mdb"},
      {"Access on 2000",
       &wizard::frmWizard::optAccessFile,
       "9.0.0.2711",
       {{"Microsoft Office Access Files", "*.mdb"}},
       "mdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetVersion(c.version);
    (wizard.get()->*c.option).SetValue(true);
    // Emptied because the wizard is shared by the cases and still holds the path chosen in the
    // previous one.
    wizard->txtFilePath.SetText("");
    // The label makes the path different in each case, such as C:\Data\CSV on 2003.file, so a path
    // left from an earlier case cannot pass the check below. No such file is created; browsing
    // just has to carry the name into the text box.
    const std::string chosen = std::string("C:\\Data\\") + c.label + ".file";
    Ui().OnOpenFile(kBrowseTitle, chosen);
    ExpectWizardBack();
    wizard->cmdBrowseSource_Click();
    const auto dialogs = Dialogs();
    ASSERT_FALSE(dialogs.empty());
    // Refers into the local copy above, so that copy must stay alive while the request is checked.
    const forms::FileDialogRequest& request = dialogs.back().dialog;
    EXPECT_EQ(request.kind, forms::FileDialogKind::Open);
    EXPECT_EQ(request.title, kBrowseTitle);
    EXPECT_EQ(request.filters, c.filters);
    EXPECT_EQ(request.defaultExtension, c.defaultExtension);
    EXPECT_EQ(wizard->txtFilePath.Text(), chosen);
    // The wizard came back, modal, after the dialog.
    const auto& last = Ui().Shown().back();
    EXPECT_EQ(last.kind, forms::UiRecord::Kind::Form);
    EXPECT_EQ(last.form, "frmWizard");
    EXPECT_TRUE(last.modal);
  }
  // Every queued dialog answer and wizard showing must have been used up, which proves that each
  // case really went through both.
  EXPECT_TRUE(Ui().UnusedRules().empty());
}

TEST_F(FileSourceOpeningTest, TheInitialFolderIsTheTypedPathsFolderAndACancelKeepsThePath) {
  struct Case {
    const char* label;
    const char* typed;
    const char* initialFolder;
  };
  // The expected folder is the trimmed text up to and including its last separator, backslash or
  // slash: "/srv/lists/people.csv" gives "/srv/lists/". Without a separator the whole text comes
  // back, so "people.csv" is its own initial folder.
  const Case cases[] = {
      {"nothing typed", "", ""},
      {"blanks only", "   ", ""},
      {"a full Windows path", "  C:\\Data\\Lists\\people.csv ", "C:\\Data\\Lists\\"},
      {"a bare file name", "people.csv", "people.csv"},
      {"a path of this machine", "/srv/lists/people.csv", "/srv/lists/"},
  };
  wizard->optCSV.SetValue(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wizard->txtFilePath.SetText(c.typed);
    // An answer without a path plays the person cancelling the dialog.
    Ui().OnOpenFile(kBrowseTitle, std::nullopt);
    ExpectWizardBack();
    wizard->cmdBrowseSource_Click();
    EXPECT_EQ(Dialogs().back().dialog.initialFolder, c.initialFolder);
    // Cancelled: the text is as it was, untrimmed.
    EXPECT_EQ(wizard->txtFilePath.Text(), c.typed);
  }
}

TEST_F(FileSourceOpeningTest, TheFolderOfAPathIsTrimmedInPlace) {
  struct Case {
    const char* path;
    const char* trimmed;
    const char* folder;
  };
  // A path that already ends in a separator is returned whole, and the leading double backslash of
  // a share is kept.
  const Case cases[] = {
      {"", "", ""},
      {"  x.csv  ", "x.csv", "x.csv"},
      {" C:\\a\\b\\c.xls", "C:\\a\\b\\c.xls", "C:\\a\\b\\"},
      {"C:\\a\\", "C:\\a\\", "C:\\a\\"},
      {"\\\\server\\share\\f.mdb ", "\\\\server\\share\\f.mdb", "\\\\server\\share\\"},
      {"\tx.csv", "\tx.csv", "\tx.csv"},  // only blanks are trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh string for each case, because the call trims its argument in place and both the
    // result and the changed argument are checked.
    std::string path = c.path;
    EXPECT_EQ(wizard->GetWinFolderPath(path), c.folder);
    EXPECT_EQ(path, c.trimmed);
  }
}

// Outlook contacts are a source without a file, so no dialog answer is queued here; the wizard's
// return still has to be.
TEST_F(FileSourceOpeningTest, WithoutAFileKindNoDialogIsShownButTheWizardComesBack) {
  wizard->optOutlookContacts.SetValue(true);
  wizard->txtFilePath.SetText("kept.csv");
  ExpectWizardBack();
  wizard->cmdBrowseSource_Click();
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_EQ(wizard->txtFilePath.Text(), "kept.csv");
  // Counts the showings of the wizard by name, so that other forms, such as the start-up tip, do
  // not disturb the count.
  size_t wizards = 0;
  for (const auto& r : Ui().Forms())
    wizards += r.form == "frmWizard" ? 1 : 0;
  EXPECT_EQ(wizards, 1u);
}

TEST_F(FileSourceOpeningTest, BrowsingFromTheShownWizardHidesItAndShowsItAgain) {
  // Shown on the source page.
  wizard->blnMailInspOpen = true;
  wizard->Unload();
  const std::string chosen = FilesFixture("rfc4180.csv").string();
  // Runs inside the Show call below, while the wizard is up. Its click hides the wizard, asks for
  // the file and shows the wizard a second time, all before the click returns. That second showing
  // is answered by the rule queued later, so the order of the two wizard rules matters: swapped,
  // the first showing would simply be hidden and nothing browsed.
  Ui().OnForm("frmWizard", [&](forms::Form&) {
    wizard->optCSV.SetValue(true);
    wizard->cmdBrowseSource.Click();
    // Back from the dialog and from the second showing, which a person
    // ended by hiding the wizard.
    EXPECT_EQ(wizard->txtFilePath.Text(), chosen);
  });
  Ui().OnOpenFile(kBrowseTitle, chosen);
  ExpectWizardBack();
  wizard->Show(forms::vbModal);
  const auto shown = ShownWithoutTips();
  // The wizard, the file dialog and the wizard again, in that order; one record more or less would
  // mean a missing or doubled showing.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].form, "frmWizard");
  EXPECT_EQ(shown[1].kind, forms::UiRecord::Kind::FileDialog);
  EXPECT_EQ(shown[2].form, "frmWizard");
  EXPECT_TRUE(shown[2].modal);
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

TEST_F(FileSourceOpeningTest, ProtectedWorkbooksAreRefusedBeforeExcelOpensThem) {
  const std::string protectedText =
      "The selected Excel File is password protected.\r\n\r\nCorvane uses only unprotected Excel "
      "Files";
  const auto damaged = scratch_.path() / "damaged.xls";
  common::testing::WriteFile(damaged, "not a workbook at all, just text");
  struct Case {
    const char* label;
    std::filesystem::path path;
    bool refused;
    std::string shown;  // "title | text prefix", "" for no message
  };
  // The order matters to the style checks after the loop: the first message must come from a
  // protected workbook and the last from the damaged one. The two cases after the damaged file
  // show no message, so they do not upset this.
  const Case cases[] = {
      {"a plain .xls", FilesFixture("contacts.xls"), false, ""},
      {"a plain .xlsx", FilesFixture("contacts.xlsx"), false, ""},
      {"a protected .xls", FilesFixture("protected.xls"), true,
       "Password Protected - Corvane | " + protectedText},
      // Tested as well: Excel would fail on it in the page's work.
      {"a protected .xlsx", FilesFixture("protected.xlsx"), true,
       "Password Protected - Corvane | " + protectedText},
      {"a protected .XLS in capitals", Copy(FilesFixture("protected.xls"), "PROT.XLS"), true,
       "Password Protected - Corvane | " + protectedText},
      {"a damaged .xls", damaged, true, "ProblemOpeningFile - Corvane | Error 3274: "},
      {"a CSV file", FilesFixture("rfc4180.csv"), false, ""},
      {"no such file", scratch_.path() / "missing.xls", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Messages pile up across the cases, so each case is judged by how many were added since this
    // count.
    const size_t before = Messages().size();
    // Shown beforehand so that both outcomes can be told apart: a refusal hides the progress
    // frame, an accepted file leaves it visible.
    wizard->fra1progress.SetVisible(true);
    EXPECT_EQ(wizard->ProblemOpeningFile(c.path.string()), c.refused);
    const auto shown = Shown();
    if (c.shown.empty()) {
      EXPECT_EQ(shown.size(), before);
      EXPECT_TRUE(wizard->fra1progress.Visible());
      continue;
    }
    ASSERT_EQ(shown.size(), before + 1);
    // Finding the text at position 0 is a prefix test. The damaged file needs it, since only the
    // start of its message, up to the error number, is fixed here.
    EXPECT_EQ(shown.back().rfind(c.shown, 0), 0u) << shown.back();
    EXPECT_FALSE(wizard->fra1progress.Visible());
  }
  const auto styles = Messages();
  // The first message is the password refusal, an exclamation; the last is the error on the
  // damaged file, shown as information.
  EXPECT_EQ(styles.front().style, forms::vbExclamation);
  EXPECT_EQ(styles.back().style, forms::vbInformation);
}

TEST_F(FileSourceOpeningTest, WorkbookSheetsWithRowsAreListedAndTheFirstTicked) {
  struct Case {
    const char* label;
    const char* file;
    const char* extension;
    Texts listed;
    const char* header;
    // Total and steps differ when there are chart sheets: three_sheets.xlsx has three worksheets
    // and a chart, so the total is 4 but the progress count ends at 3. The empty sheet is not
    // listed, yet it still takes a step.
    int32_t total;  // every sheet, chart sheets too
    int32_t steps;  // one per worksheet
  };
  const Case cases[] = {
      {"three sheets, the second empty, and a chart",
       "three_sheets.xlsx",
       "xlsx",
       {"People", "More"},
       "Sheets",
       4,
       3},
      // Bob's holds a header only; Empty nothing.
      {"header-only and empty sheets",
       "contacts.xlsx",
       "xlsx",
       {"Contacts", "Offset"},
       "Sheets",
       5,
       4},
      {"an old-format workbook", "contacts.xls", "xls", {"Contacts", "Offset"}, "Sheets", 4, 4},
      {"a CSV file", "rfc4180.csv", "csv", {"rfc4180"}, "CSV File", 1, 1},
  };
  // The single column is expected to be 100 narrower than the list, hence the 2900 below.
  wizard->lstViewSource.SetWidth(3000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenBook(FilesFixture(c.file));
    // A stale entry that must be gone afterwards, which shows that listing replaces the old items
    // instead of adding to them.
    ListItems({"left over"});
    // The counter is global and adds up, so without this reset the second case would start from
    // the steps of the first.
    common::Globals().glngProgressCount = 0;
    EXPECT_TRUE(wizard->LoadCsvExlFile(c.extension));
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(Ticked(), Texts{c.listed.front()});
    auto& headers = wizard->lstViewSource.ColumnHeaders();
    ASSERT_EQ(headers.Count(), 1);
    EXPECT_EQ(headers.Item(1)->Text, c.header);
    EXPECT_EQ(headers.Item(1)->Width, 2900);
    EXPECT_EQ(wizard->lngProgressTotal, c.total);
    EXPECT_EQ(common::Globals().glngProgressCount, c.steps);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileSourceOpeningTest, FilesWithoutRowsOrOfTheWrongKindAreRefused) {
  const std::string empty =
      "Empty File - Corvane | This file seems to be empty.\r\n"
      "Please select the correct File";
  struct Case {
    const char* label;
    const char* file;
    // Opening the book writes its real path into the text box. Replacing that path afterwards
    // makes the name disagree with the expected extension while the open workbook stays good, so
    // the refusal can come only from the name.
    const char* typed;  // txtFilePath, when not the file's path
    const char* extension;
    std::string shown;
  };
  const Case cases[] = {
      {"a header-only and an empty sheet", "no_rows.xlsx", nullptr, "xlsx", empty},
      {"a header-only CSV file", "header_only.csv", nullptr, "csv", empty},
      {"a workbook named .xls for .xlsx", "contacts.xlsx", "C:\\a\\contacts.xls", "xlsx",
       "Wrong File selected - Corvane | This is not an Excel File.\r\n"
       "Please select the correct File"},
      {"a CSV file named .txt", "rfc4180.csv", "C:\\a\\list.txt", "csv",
       "Wrong File selected - Corvane | This is not an CSV File.\r\n"
       "Please select the correct File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenBook(FilesFixture(c.file));
    if (c.typed)
      wizard->txtFilePath.SetText(c.typed);
    wizard->fra1progress.SetVisible(true);
    // Taken after the book is opened, so that the one message expected is the one from the loading
    // call.
    const size_t before = Messages().size();
    EXPECT_FALSE(wizard->LoadCsvExlFile(c.extension));
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Shown().back(), c.shown);
    EXPECT_FALSE(wizard->fra1progress.Visible());
  }
}

class AccessListingTest : public FileSourceOpeningTest {
 protected:
  // When nwind.mdb is absent the macro skips the test and returns from here, so the option is not
  // set and the test body does not run.
  void SetUp() override {
    FileSourceOpeningTest::SetUp();
    CORVANE_REQUIRE_NWIND_FIXTURE();
    wizard->optAccessFile.SetValue(true);
  }
  // What nwind.mdb should list, read straight from its definitions: the
  // tables that are no system objects, then the queries that change no data.
  Texts Expected() {
    // Opens the database on its own, apart from the wizard, so the expected names do not come from
    // the code under test.
    auto db = dao::CreateDBEngine()->OpenDatabase(Nwind().string());
    Texts out;
    // These collections count from 0, unlike the wizard's list items, which count from 1. The
    // attributes are a bit mask, so a table is left out when the system bit is set, whatever other
    // bits it has.
    for (int32_t i = 0; i < db->TableDefs()->Count(); ++i)
      if ((db->TableDefs()->Item(i)->Attributes() & dao::dbSystemObject) == 0)
        out.push_back(db->TableDefs()->Item(i)->Name());
    for (int32_t i = 0; i < db->QueryDefs()->Count(); ++i) {
      // Update, delete and append queries are left out; a query of any other type is kept.
      const int32_t type = db->QueryDefs()->Item(i)->Type();
      if (type != dao::dbQUpdate && type != dao::dbQDelete && type != dao::dbQAppend)
        out.push_back(db->QueryDefs()->Item(i)->Name());
    }
    return out;
  }
};

TEST_F(AccessListingTest, TablesWithoutSystemTablesThenQueriesAreListedUnticked) {
  const Texts expected = Expected();
  // Eight tables and at least one query. It must stop the test, because the next check takes the
  // first eight elements and would run past the end of a shorter list.
  ASSERT_GE(expected.size(), 9u);
  // The user tables first, in the database's order, then the queries.
  EXPECT_EQ(Texts(expected.begin(), expected.begin() + 8),
            (Texts{"Categories", "Customers", "Employees", "Order Details", "Orders", "Products",
                   "Shippers", "Suppliers"}));
  for (const char* query : {"Current Product List", "Quarterly Orders by Product"})
    EXPECT_NE(std::find(expected.begin(), expected.end(), query), expected.end()) << query;

  struct Case {
    const char* label;
    std::filesystem::path path;
    bool throughDao;
  };
  // The same content under two names: just the capitals in the file name send the second one
  // through the Access application.
  const Case cases[] = {
      {"nwind.mdb through DAO", Nwind(), true},
      {"NWIND.MDB in a hidden Access application", Copy(Nwind(), "NWIND.MDB"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both are cleared so that an object left by the previous case cannot pass for one opened by
    // this one; the checks below expect exactly one of them to be set.
    wizard->AccessDatabase = nullptr;
    wizard->AccessApplication = nullptr;
    common::Globals().glngProgressCount = 0;
    wizard->txtFilePath.SetText(c.path.string());
    ASSERT_TRUE(wizard->LoadAccessTables(c.path.string()));
    EXPECT_EQ(Listed(), expected);
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Text, "Tables");
    EXPECT_EQ(wizard->AccessDatabase != nullptr, c.throughDao);
    // Stops the test on failure, since the lines below use whichever object the case expects.
    ASSERT_EQ(wizard->AccessApplication != nullptr, !c.throughDao);
    if (!c.throughDao) {
      EXPECT_FALSE(wizard->AccessApplication->Visible());
      ASSERT_NE(wizard->AccessApplication->CurrentDb(), nullptr);
      // Shared: the file is only read.
      EXPECT_FALSE(wizard->AccessApplication->CurrentDb()->OpenedExclusive());
    } else {
      EXPECT_FALSE(wizard->AccessDatabase->OpenedExclusive());
      EXPECT_TRUE(wizard->AccessDatabase->OpenedReadOnly());
    }
    // One step per table definition and per query definition, listed or not.
    const auto db = c.throughDao ? wizard->AccessDatabase : wizard->AccessApplication->CurrentDb();
    // System tables and action queries count here too, so the total is larger than the number of
    // listed names whenever the file holds any of them.
    const int32_t total = db->TableDefs()->Count() + db->QueryDefs()->Count();
    EXPECT_EQ(wizard->lngProgressTotal, total);
    EXPECT_EQ(common::Globals().glngProgressCount, total);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessListingTest, ProtectedDamagedAndMisnamedDatabasesAreRefused) {
  // The damaged and locked files are made from the bytes of the real database, so each differs
  // from a good file in just the one respect being tested.
  const std::string bytes = dao::testing::ReadAll(Nwind());
  const auto locked = scratch_.path() / "locked.mdb";
  common::testing::WriteFile(locked, dao::testing::WithJet3Password(bytes, "secret"));
  // The same locked content in capitals, so that the Access application meets the password as
  // well; both ways must end in the same message.
  const auto lockedCaps = scratch_.path() / "LOCKED.MDB";
  common::testing::WriteFile(lockedCaps, dao::testing::WithJet3Password(bytes, "secret"));
  const auto cut = scratch_.path() / "cut.mdb";
  // Keeps the first 100 bytes, so the name is right but the content cannot be opened. The expected
  // message starts with the error of the failed opening, not with the wrong-file text.
  common::testing::WriteFile(cut, bytes.substr(0, 100));
  const std::string protectedText =
      "Database Protected - Corvane | Your database is password protected.\r\n\r\n"
      "Corvane uses only unprotected databases";
  struct Case {
    const char* label;
    std::string path;
    std::string shown;  // a prefix
  };
  const Case cases[] = {
      {"a password through DAO", locked.string(), protectedText},
      {"a password in the Access application", lockedCaps.string(), protectedText},
      {"a file cut short", cut.string(), "LoadAccessTables - Corvane | Error 3343: "},
      {"a text file", FilesFixture("rfc4180.csv").string(),
       "Wrong File selected - Corvane | This is not an Access File.\r\n"
       "Please select the correct File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Shown again for each case because the refusal before it has hidden the frame; otherwise the
    // last check would pass without the call doing anything.
    wizard->fra1progress.SetVisible(true);
    const size_t before = Messages().size();
    EXPECT_FALSE(wizard->LoadAccessTables(c.path));
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Shown().back().rfind(c.shown, 0), 0u) << Shown().back();
    EXPECT_FALSE(wizard->fra1progress.Visible());
  }
}

}  // namespace
}  // namespace corvane::filesources
