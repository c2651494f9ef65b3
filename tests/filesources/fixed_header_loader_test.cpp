// The fixed-header loader on real files: which headings it recognises, the
// values and derived fields of each row, rows without an address, sheets
// that load nothing, the Excel path by sheet name, cancel and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/fixed_header_loader.h"
#include "platform/excel/application.h"
#include "platform/excel/constants.h"
#include "platform/runtime/pump.h"
#include "recipients/contact_field_index.h"
#include "recipients/recipient_list_test_support.h"

namespace corvane::filesources {
namespace {

using recipients::testing::RecipientListTest;

// CORVANE_FIXTURES_DIR has to be a path set by the build, so the tests find their files whatever
// the working directory is.
std::string Fixture(const std::string& name) {
  return (std::filesystem::path(CORVANE_FIXTURES_DIR) / "filesources" / name).string();
}

// Prepares the wizard with the Outlook field layout and an empty contact list, so a test only has
// to open a file and start the load. Open puts the workbook in the shared globals and sets the
// source option, and Rows reads the result back from the recordset.
class FixedHeaderLoaderTest : public RecipientListTest {
 protected:
  void SetUp() override {
    RecipientListTest::SetUp();
    // The merge lists are sized and named here; a test that presets a field value has to do so
    // after this step, because it leaves the values Empty.
    wizard->Initialize_OL_Contact_Fields();
    OutlookList();
  }
  void TearDown() override {
    // The globals outlive the test, so the workbook reference is dropped here, before the
    // application that owns the workbook quits.
    common::Globals().SourceWorkbook.reset();
    // The pointer stays null in a test that opens no file, such as the one on the headings.
    if (excel_)
      excel_->Quit();
    RecipientListTest::TearDown();
  }
  // Opens the file as the source workbook of a CSV or an Excel source.
  excel::WorkbookPtr Open(const std::string& name) {
    excel_ = excel::CreateExcelApplication();
    auto book = excel_->Workbooks()->Open(Fixture(name));
    common::Globals().SourceWorkbook = book;
    // The source option decides whether the sheet name given to the loader counts. The test on the
    // ending is case-sensitive, so a fixture named ".CSV" would be taken for an Excel source.
    if (name.ends_with(".csv"))
      wizard->optCSV.SetValue(true);
    else
      wizard->optExcelFile.SetValue(true);
    return book;
  }
  // Every row of m_Rs by EntryID: its values of `columns`.
  std::map<std::string, std::map<std::string, std::string>> Rows(
      const std::vector<std::string>& columns) {
    std::map<std::string, std::map<std::string, std::string>> out;
    // The filter is reset before the first column is read, so that the ids and each column cover
    // the same rows.
    wizard->m_Rs->SetFilter("");
    const auto ids = Column("EntryID");
    for (const std::string& c : columns) {
      const auto values = Column(c);
      // Ids and values are joined by index alone, so both columns must come back in the same row
      // order. Two rows with the same EntryID would collapse into one entry.
      for (size_t i = 0; i < ids.size(); ++i)
        out[ids[i]][c] = values[i];
    }
    return out;
  }

  excel::ApplicationPtr excel_;
};

// Pins the heading table together with its order. The 59 headings are the 61 Outlook field names,
// positions 0 to 60, without strName and EntryID, which a file may not fill by a heading.
TEST_F(FixedHeaderLoaderTest, TheFiftyNineHeadingsAreTheUpperCasedOutlookFieldsButEntryID) {
  const std::vector<std::string> expected = {"EMAIL1ADDRESS",
                                             "LASTNAME",
                                             "FIRSTNAME",
                                             "FULLNAME",
                                             "COMPANYNAME",
                                             "TITLE",
                                             "DEPARTMENT",
                                             "BUSINESSADDRESS",
                                             "MAILINGADDRESS",
                                             "CATEGORIES",
                                             "HOMEADDRESS",
                                             "NICKNAME",
                                             "JOBTITLE",
                                             "ASSISTANTNAME",
                                             "ASSISTANTTELEPHONENUMBER",
                                             "BIRTHDAY",
                                             "BUSINESSADDRESSCITY",
                                             "BUSINESSADDRESSCOUNTRY",
                                             "BUSINESSADDRESSPOSTALCODE",
                                             "BUSINESSADDRESSPOSTOFFICEBOX",
                                             "BUSINESSADDRESSSTATE",
                                             "BUSINESSADDRESSSTREET",
                                             "BUSINESSFAXNUMBER",
                                             "BUSINESSHOMEPAGE",
                                             "BUSINESSTELEPHONENUMBER",
                                             "COMPANYMAINTELEPHONENUMBER",
                                             "EMAIL1ADDRESSTYPE",
                                             "EMAIL1DISPLAYNAME",
                                             "HOMEADDRESSCITY",
                                             "HOMEADDRESSCOUNTRY",
                                             "HOMEADDRESSPOSTALCODE",
                                             "HOMEADDRESSPOSTOFFICEBOX",
                                             "HOMEADDRESSSTATE",
                                             "HOMEADDRESSSTREET",
                                             "HOMEFAXNUMBER",
                                             "HOMETELEPHONENUMBER",
                                             "MAILINGADDRESSCITY",
                                             "MAILINGADDRESSCOUNTRY",
                                             "MAILINGADDRESSPOSTALCODE",
                                             "MAILINGADDRESSPOSTOFFICEBOX",
                                             "MAILINGADDRESSSTATE",
                                             "MAILINGADDRESSSTREET",
                                             "OFFICELOCATION",
                                             "PROFESSION",
                                             "SPOUSE",
                                             "MANAGERNAME",
                                             "USER1",
                                             "USER2",
                                             "USER3",
                                             "USER4",
                                             "WEBPAGE",
                                             "ANNIVERSARY",
                                             "EMAIL2ADDRESS",
                                             "EMAIL2DISPLAYNAME",
                                             "EMAIL3ADDRESS",
                                             "EMAIL3DISPLAYNAME",
                                             "MOBILETELEPHONENUMBER",
                                             "EMAIL2ADDRESSTYPE",
                                             "EMAIL3ADDRESSTYPE"};
  std::vector<std::string> headings;
  for (const auto& [heading, position] : FixedHeadings()) {
    headings.push_back(heading);
    // Each heading is looked up again by name, so a table entry and the lookup cannot drift apart.
    EXPECT_EQ(FixedHeadingPosition(heading), position);
  }
  EXPECT_EQ(headings, expected);
  // -1 marks a heading that is not recognised. These two are real field names, but the loader
  // fills them itself: the row number goes into EntryID and the display text into strName.
  EXPECT_EQ(FixedHeadingPosition("ENTRYID"), -1);
  EXPECT_EQ(FixedHeadingPosition("STRNAME"), -1);
}

TEST_F(FixedHeaderLoaderTest, ACsvLoadsItsRowsByHeadingsInAnyCase) {
  Open("fixed_headers.csv");
  // For a CSV source the sheet name plays no part, so a name that fits no sheet must not disturb
  // the load.
  wizard->LoadCsvExlContacts("ignored for a CSV source");
  const auto rows = Rows({"strName", "EMail1Address", "FirstName", "LastName", "CompanyName",
                          "Title", "User1", wizard::kTickedColumn, wizard::kDoNotSendToColumn});
  using Values = std::map<std::string, std::string>;
  // Builds the whole expected row. Both flags start as "False", and since their names are spelled
  // out here while the rows are read through the wizard's constants, the comparison pins those
  // spellings too.
  auto row = [](std::string name, std::string mail, std::string first, std::string last,
                std::string company, std::string title, std::string user1) {
    return Values{
        {"strName", name},  {"EMail1Address", mail},        {"FirstName", first},
        {"LastName", last}, {"CompanyName", company},       {"Title", title},
        {"User1", user1},   {"Orvath_CRV_Ticked", "False"}, {"Orvath_CRV_DoNotSendTo", "False"}};
  };
  const std::map<std::string, Values> expected = {
      // "First Name" and " FirstName" fill nothing; the later User1 wins;
      // values are not trimmed.
      {"2", row("Ann Lee(Acme)", "ann@x.example", "Ann", "Lee", "Acme", " Dr ", "second")},
      // Row 3 has no address: not added.
      {"4", row("cid@x.example", "cid@x.example", "", "", "", "", "")},
      {"5", row("dee@x.example(Acme)", "dee@x.example", "", "", "Acme", "", "")},
      {"6", row("Eve", "eve@x.example", "Eve", "", "", "", "")},
      {"7", row("Fay", "fay@x.example", "", "Fay", "", "", "")},
  };
  EXPECT_EQ(rows, expected);
  // One status per row read, the row without an address too.
  EXPECT_EQ(wizard->lblStatusStep2.Caption(), "Loading Contacts 5 ...");
  // Rows 2 to 7 are six rows read, hence six refreshes, although only five of them end up in the
  // list.
  EXPECT_EQ(wizard->lblStatusStep2.RefreshCount(), 6);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FixedHeaderLoaderTest, AnExcelSheetIsTakenByNameAndUnfilledFieldsKeepTheirValue) {
  Open("fixed_headers.xlsx");
  // Title has no column on this sheet. The value set here must therefore show up in every loaded
  // row, which proves that the loader writes only the fields it found a heading for.
  wizard->varFieldValues.AsArray()[recipients::cfiTitle] = com::Variant(std::string("Kept"));
  wizard->LoadCsvExlContacts("leads");
  const auto rows =
      Rows({"strName", "EMail1Address", "FullName", "CompanyName", "Categories", "Title"});
  using Values = std::map<std::string, std::string>;
  // FullName does not feed strName: the first row has "Gil Ray" there and still shows its address.
  // The second row's empty cells overwrite "Gil Ray" and "Globex", so nothing leaks from one row
  // into the next in a column the sheet has.
  const std::map<std::string, Values> expected = {
      {"2",
       {{"strName", "gil@x.example(Globex)"},
        {"EMail1Address", "gil@x.example"},
        {"FullName", "Gil Ray"},
        {"CompanyName", "Globex"},
        {"Categories", "Leads"},
        {"Title", "Kept"}}},
      {"3",
       {{"strName", "hal@x.example"},
        {"EMail1Address", "hal@x.example"},
        {"FullName", ""},
        {"CompanyName", ""},
        {"Categories", ""},
        {"Title", "Kept"}}},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FixedHeaderLoaderTest, SheetsWithoutARecognisedFirstRowLoadNothingAndShowNothing) {
  struct Case {
    const char* label;
    const char* sheet;
  };
  // Only row 1 is searched for headings, so a proper table that starts lower down counts as a
  // sheet without any.
  const Case cases[] = {
      {"no heading names a contact field", "Other"},
      {"row 1 empty, the table from row 3", "Late"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OutlookList();
    Open("fixed_headers.xlsx");
    // A marker text: if it is still there after the load, no status was written at all.
    wizard->lblStatusStep2.SetCaption("before");
    wizard->LoadCsvExlContacts(c.sheet);
    EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
    EXPECT_EQ(wizard->lblStatusStep2.Caption(), "before");
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FixedHeaderLoaderTest, TheStatusGoesToTheOutlookSourcePageWhileItIsShown) {
  // With the Word editor at step 2 the progress text goes to the label of that page instead of
  // lblStatusStep2; the text itself is the same as in the CSV test.
  int16_t page = 2;
  wizard->setStep_WordEditor(page);
  Open("fixed_headers.csv");
  wizard->LoadCsvExlContacts("");
  EXPECT_EQ(wizard->lblStatusStepOutlook.Caption(), "Loading Contacts 5 ...");
}

TEST_F(FixedHeaderLoaderTest, ACancelEmptiesTheListInTheOutlookLayout) {
  // A file layout of two fields stands ready: the cancel must not use it.
  FileList({"Name", "Email"}, "Email");
  // Puts the Outlook layout back over the file layout, and the recordset is then created from it.
  // The order matters, as the recordset takes its fields from the lists.
  wizard->Initialize_OL_Contact_Fields();
  wizard->RecordsetCreate();
  Open("fixed_headers.csv");
  int passes = 0;
  runtime::ScopedPumpHook hook([&] {
    // By the count used in the error test below, pass 29 is the first cell of row 5, so pass 30 is
    // its second. Rows 2 and 4 are already in the list by then, and the cancel has something to
    // remove.
    if (++passes == 30)
      wizard->blnCancel = true;
  });
  wizard->LoadCsvExlContacts("");
  // The 61 Outlook names and three further columns make 64. A recordset rebuilt from the two file
  // fields would have far fewer.
  EXPECT_EQ(wizard->m_Rs->Fields().Count(), 64);
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
  EXPECT_TRUE(wizard->blnCancel) << "the cancel stays set for the caller";
  EXPECT_TRUE(Messages().empty());
}

// Both errors strike in the middle of the load. The loader must catch them, show one message and
// keep what it has, unlike a missing sheet, which is raised to the caller.
TEST_F(FixedHeaderLoaderTest, AnErrorWhileLoadingIsShownAndTheRowsBeforeItStay) {
  struct Case {
    const char* label;
    int32_t number;  // 0: the workbook is closed under the load
    const char* text;
    int32_t style;
    const char* title;
  };
  // Error 1004 gets its own text and an exclamation mark; another error is shown with its number
  // under the procedure's name. Only the start of the text is compared, so the description behind
  // the number is left open.
  const Case cases[] = {
      {"error 1004 of the spreadsheet", excel::kExcelError,
       "At least one of the sheets selected is password protected\r\nThe contacts from these "
       "sheets will not be loaded\r\n\r\nCorvane uses only unprotected worksheets",
       forms::vbExclamation, "WorkSheet protected - Corvane"},
      {"the workbook closed", 0, "Error -2147417848: ", forms::vbInformation,
       "LoadCsvExlContacts - Corvane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OutlookList();
    auto book = Open("fixed_headers.csv");
    // Messages pile up over the cases, so the count before the load marks where this case's own
    // begin.
    const size_t seen = Messages().size();
    // Rows 2 and 4 are in when the 37th cell (row 5's first) is read.
    int passes = 0;
    runtime::ScopedPumpHook hook([&] {
      // One pass comes before the data rows, then one for each of the nine cells in a row: 1 + 9 *
      // 3 covers rows 2, 3 and 4, and the next pass, the 29th, belongs to row 5. Testing for
      // equality makes the hook act once only.
      if (++passes != 1 + 9 * 3 + 1)
        return;
      // Thrown from inside the pump, the error surfaces within the load just as if the spreadsheet
      // had raised it while a cell was read.
      if (c.number != 0)
        throw com::ComError(c.number, "Unable to get the Value property", "Microsoft Excel");
      // Nothing is thrown here; the load runs into the error by itself when it next uses the
      // closed workbook.
      book->Close();
    });
    wizard->LoadCsvExlContacts("");
    // Row 3 is absent for want of an address, and the half-read row 5 must not have been added.
    EXPECT_EQ(Column("EntryID"), (std::vector<std::string>{"2", "4"}));
    const auto shown = MessagesFrom(seen);
    // Stops the test here if no message came, since the checks below index the first one.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.rfind(c.text, 0), 0u) << shown[0].text;
    EXPECT_EQ(shown[0].style, c.style);
    EXPECT_EQ(shown[0].title, c.title);
  }
}

// The sheet is looked up outside the part of the loader that turns errors into messages, so the
// caller has to be ready for the exception.
TEST_F(FixedHeaderLoaderTest, AMissingSheetReachesTheCaller) {
  Open("fixed_headers.xlsx");
  EXPECT_THROW(wizard->LoadCsvExlContacts("NoSuchSheet"), com::ComError);
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
}

}  // namespace
}  // namespace corvane::filesources
