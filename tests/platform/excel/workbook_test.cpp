// Workbooks.Open over the committed .xlsx/.xls fixtures: sheets, used ranges,
// values, texts, and the errors for files that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>

#include "excel_test_support.h"
#include "platform/com/dispatch.h"
#include "platform/excel/application.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/xlsx_reader.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"

namespace corvane::excel {
namespace {

using com::Variant;
using testing::Fixture;
using testing::ReadAll;
using testing::ScratchDir;

// Opens real .xlsx and .xls files through the application object and compares sheet names,
// addresses, values, texts and errors with literals. The ContactsTwins tests run once for each
// file name listed at their instantiation, so an expectation there has to hold for both formats
// unless it branches on GetParam(). SetUp opens the workbook that those bodies share through
// book_, and TearDown closes what a body has left in it. The plain tests open their own workbooks,
// to set the two formats side by side, or to provoke failures with unusable files and injected
// faults.
Variant DateValue(int y, int m, int d, int h = 0, int mi = 0) {
  return Variant(runtime::DateTimeSerial(y, m, d, h, mi, 0));
}

class ContactsTwins : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const auto path = Fixture(GetParam());
    // A skip here returns before anything is opened, so app_ and book_ stay null. The test body is
    // then not run, but GoogleTest still calls TearDown.
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << "fixture " << path << " is missing (run make_fixtures.py)";
    }
    app_ = CreateExcelApplication();
    book_ = app_->Workbooks()->Open(path.string());
  }
  void TearDown() override {
    // Null after a skipped SetUp, and in tests that closed the workbook themselves and reset the
    // pointer.
    if (book_) {
      book_->Close();
    }
  }
  // Built with the fixture object, so it is in place before SetUp opens the workbook. The expected
  // date texts, such as "3/5/2024 2:30:00 PM", depend on it.
  runtime::ScopedLocale locale_{runtime::Locale::EnglishUS()};
  ApplicationPtr app_;
  WorkbookPtr book_;
};

TEST_P(ContactsTwins, ListsWorksheetsInWorkbookOrder) {
  std::vector<std::string> names;
  for (const auto& ws : book_->Worksheets()->All()) {
    names.push_back(ws->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Contacts", "Empty", "Offset", "Bob's"}));
  EXPECT_EQ(book_->ActiveSheet()->Name(), "Contacts");
  // Lookup by name ignores case; a missing name is error 9.
  EXPECT_EQ(book_->Worksheets()->Item("bob'S")->Index(), 4);
  try {
    book_->Worksheets()->Item("Nope");
    // Reached only if the lookup returned. Without it, a lookup that quietly accepted an unknown
    // name would pass.
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kSubscriptOutOfRange);
  }
}

TEST_P(ContactsTwins, ValuesOfEveryKind) {
  const auto ws = book_->Worksheets()->Item("Contacts");
  struct Case {
    int row, column;
    Variant value;
    std::string text;
  };
  // Value and Text are checked separately because they differ in kind: {3, 5} holds a date with a
  // time of 14:30, while its text is the locale's rendering. An empty cell such as {3, 3} must
  // give a default Variant, yet its text is "".
  const Case cases[] = {
      {1, 1, Variant("Name"), "Name"},
      {2, 1, Variant("Zoë Smith"), "Zoë Smith"},
      {2, 3, Variant("00123"), "00123"},  // text stays text
      {2, 4, Variant(42.0), "42"},
      {2, 5, DateValue(2024, 3, 5), "3/5/2024"},
      {2, 6, Variant("Łódź 東京"), "Łódź 東京"},
      {3, 1, Variant("  Bob  "), "  Bob  "},  // blanks are the loader's to trim
      {3, 3, Variant(), ""},
      {3, 4, Variant(3.5), "3.5"},
      {3, 5, DateValue(2024, 3, 5, 14, 30), "3/5/2024 2:30:00 PM"},
      {4, 1, Variant(), ""},
      {5, 1, Variant("O'Brien"), "O'Brien"},
      {5, 4, Variant(-0.25), "-0.25"},
      {5, 5, DateValue(1999, 12, 31), "12/31/1999"},
      {5, 6, Variant("a, b"), "a, b"},
  };
  for (const auto& c : cases) {
    // Names the file and the cell in a failure message, since every row of the table shares the
    // two checks below.
    SCOPED_TRACE(::testing::Message() << GetParam() << " R" << c.row << "C" << c.column);
    const auto cell = ws->Cells(c.row, c.column);
    EXPECT_EQ(cell->Value(), c.value);
    EXPECT_EQ(cell->Text(), c.text);
  }
}

TEST_P(ContactsTwins, UsedRangeAndCurrentRegion) {
  const auto ws = book_->Worksheets()->Item("Contacts");
  // The formatted blank B8 of the .xlsx widens UsedRange; xlwt writes none.
  const std::string used = std::string(GetParam()).ends_with(".xlsx") ? "$A$1:$F$8" : "$A$1:$F$5";
  EXPECT_EQ(ws->UsedRange()->Address(), used);
  // The empty row 4 bounds the region around A1.
  EXPECT_EQ(ws->UsedRange()->CurrentRegion()->Address(), "$A$1:$F$3");

  // This block starts at C3, so positions inside it are shifted: Cells(2, 1) is sheet cell C4, and
  // array element {3, 2} is D5.
  const auto offset = book_->Worksheets()->Item("Offset");
  EXPECT_EQ(offset->UsedRange()->Address(), "$C$3:$D$5");
  EXPECT_EQ(offset->UsedRange()->Rows()->Count(), 3);
  EXPECT_EQ(offset->UsedRange()->Columns()->Count(), 2);
  // Cells of a range count from its first cell.
  EXPECT_EQ(offset->UsedRange()->Cells(2, 1)->Text(), "Ann");
  EXPECT_EQ(offset->UsedRange()->CurrentRegion()->Cells(1, 2)->Text(), "Email");
  // A block's Value is a 1-based two-dimensional array, row first.
  const Variant block = offset->UsedRange()->Value();
  ASSERT_TRUE(block.IsArray());
  EXPECT_EQ(block.AsArray().UBound(1), 3);
  EXPECT_EQ(block.AsArray().UBound(2), 2);
  EXPECT_EQ(block.AsArray().At({3, 2}), Variant("ben@example.com"));

  // An empty sheet still reports A1 as its used range, so a row count of 1 does not tell it from a
  // sheet with one filled row, such as "Bob's".
  const auto empty = book_->Worksheets()->Item("Empty");
  EXPECT_EQ(empty->UsedRange()->Address(), "$A$1");
  EXPECT_EQ(empty->UsedRange()->Rows()->Count(), 1);
  EXPECT_EQ(book_->Worksheets()->Item("Bob's")->UsedRange()->Rows()->Count(), 1);
}

TEST_P(ContactsTwins, ClosedWorkbookDisconnectsItsObjects) {
  // Both objects are taken before the close and kept afterwards. They must then raise a ComError
  // instead of answering from the closed workbook.
  const auto ws = book_->Worksheets()->Item(1);
  const auto cell = ws->Cells(1, 1);
  EXPECT_EQ(app_->Workbooks()->Count(), 1);
  book_->Close();
  EXPECT_EQ(app_->Workbooks()->Count(), 0);
  EXPECT_THROW(cell->Value(), com::ComError);
  EXPECT_THROW(ws->Name(), com::ComError);
  book_->Close();  // a second close does nothing
  // Leaves nothing for TearDown to close.
  book_.reset();
}

// A caller holding the workbook as a plain object (the wizard keeps its
// source workbook so) reaches its name and closes it by name.
TEST_P(ContactsTwins, ALateBoundCallerReadsTheNameAndClosesTheWorkbook) {
  // The same object under its base type, not a copy, so closing it through `plain` shows in
  // book_->IsClosed() below.
  const com::ObjectPtr plain = book_;
  // Name is the file name without its folder, which is why the test parameter itself is the
  // expected value. The lower-case "fullname" in the next call shows that late-bound names ignore
  // case.
  EXPECT_EQ(com::CallByName(plain, "Name", com::CallKind::PropertyGet), Variant(GetParam()));
  EXPECT_EQ(com::CallByName(plain, "fullname", com::CallKind::PropertyGet),
            Variant(book_->FullName()));
  com::CallByName(plain, "Close", com::CallKind::Method);
  EXPECT_TRUE(book_->IsClosed());
  EXPECT_EQ(app_->Workbooks()->Count(), 0);
  EXPECT_THROW(com::CallByName(plain, "Save", com::CallKind::Method), com::ComError);
  book_.reset();
}

// The parameter serves as the fixture's file name, as the expected workbook name, and by its
// ending as the choice of expected used range. A file added here must satisfy all three uses.
INSTANTIATE_TEST_SUITE_P(Twins, ContactsTwins, ::testing::Values("contacts.xlsx", "contacts.xls"));

TEST(Workbook, XlsxAndXlsTwinsHoldTheSameValues) {
  auto app = CreateExcelApplication();
  const auto x = app->Workbooks()->Open(Fixture("contacts.xlsx").string());
  const auto b = app->Workbooks()->Open(Fixture("contacts.xls").string());
  for (const auto& name : {"Contacts", "Offset", "Bob's", "Empty"}) {
    SCOPED_TRACE(name);
    const auto xs = x->Worksheets()->Item(name);
    const auto bs = b->Worksheets()->Item(name);
    // Eight rows and columns reach past the data and take in B8, the formatted blank that only the
    // .xlsx has. It must compare equal to the cell the .xls lacks.
    for (int r = 1; r <= 8; ++r) {
      for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(xs->Cells(r, c)->Value(), bs->Cells(r, c)->Value()) << "R" << r << "C" << c;
      }
    }
  }
}

TEST(Workbook, SheetsIncludesTheChartSheet) {
  auto app = CreateExcelApplication();
  const auto book = app->Workbooks()->Open(Fixture("contacts.xlsx").string());
  // The chart sheet counts in Sheets but not in Worksheets: four worksheets and one chart make 5,
  // and the chart sits last.
  EXPECT_EQ(book->Sheets()->Count(), 5);
  EXPECT_EQ(book->Worksheets()->Count(), 4);
  const auto chart = book->Sheets()->Item(5);
  EXPECT_EQ(chart->Name(), "Chart1");
  EXPECT_EQ(chart->TypeName(), "Chart");
  EXPECT_EQ(chart->Type(), xlChart);
}

// Booleans, an error value, cached formula results and a long text, as
// LibreOffice stores them in both formats.
TEST(Workbook, KindsReadFromCachedResults) {
  runtime::ScopedLocale locale(runtime::Locale::EnglishUS());
  auto app = CreateExcelApplication();
  const auto x = app->Workbooks()->Open(Fixture("kinds.xlsx").string())->Worksheets()->Item(1);
  EXPECT_EQ(x->Cells(2, 2)->Value(), Variant(true));
  EXPECT_EQ(x->Cells(2, 2)->Text(), "True");
  EXPECT_EQ(x->Cells(3, 2)->Text(), "False");
  EXPECT_EQ(x->Cells(4, 2)->Value(), Variant(CellError(kErrNA)));
  EXPECT_EQ(x->Cells(4, 2)->Text(), "#N/A");
  EXPECT_EQ(x->Cells(5, 2)->Value(), Variant(3.0));
  EXPECT_EQ(x->Cells(6, 2)->Value(), Variant("ab"));
  EXPECT_EQ(x->Cells(7, 2)->Text(), std::string(1200, 'x'));

  // The .xls twin gives the same values (formula results from its records).
  const auto b = app->Workbooks()->Open(Fixture("kinds.xls").string())->Worksheets()->Item(1);
  // Column 1 is compared too, so the cells beside the results must also match between the formats.
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= 2; ++c) {
      EXPECT_EQ(x->Cells(r, c)->Value(), b->Cells(r, c)->Value()) << "R" << r << "C" << c;
    }
  }
}

TEST(Workbook, DateFormatsMakeDates) {
  struct Case {
    const char* code;
    bool date;
  };
  // The false cases include date letters that are no date codes: the d in [Red], and the quoted
  // "day" and "d". A leading bracket alone decides nothing, as [$-409]mmmm and [h]:mm:ss are
  // dates. The doubled backslash is C++ escaping for a single one in the format code.
  const Case cases[] = {
      {"mm-dd-yy", true},
      {"m/d/yyyy h:mm", true},
      {"[$-409]mmmm d, yyyy", true},
      {"h:mm AM/PM", true},
      {"[h]:mm:ss", true},
      {"yyyy\\-mm", true},
      {"General", false},
      {"0.00", false},
      {"0.00E+00", false},
      {"#,##0;[Red]-#,##0", false},
      {"\"day\" 0", false},
      {"0;\"d\"", false},
      {"@", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDateFormatCode(c.code), c.date) << c.code;
  }
}

TEST(Workbook, FilesThatCannotBeUsedRaise1004WithTheReason) {
  ScratchDir dir("excel-open");
  // The raw bytes of both good files are kept to build bad ones from: each is written under the
  // other's extension, and each is cut in half.
  const std::string xlsx = ReadAll(Fixture("contacts.xlsx"));
  const std::string xls = ReadAll(Fixture("contacts.xls"));
  struct Case {
    std::string label;
    std::filesystem::path path;
    std::string expected;  // part of the description
    bool password = false;
  };
  // Building the table also writes the scratch files, so they exist before the first Open. A cut
  // file keeps its opening bytes and so still starts like its format; the .xlsx loses the zip
  // directory, which stands at the end of an archive. The flag left out of a row is false, so
  // those errors must not be taken for password errors.
  const Case cases[] = {
      {"protected xlsx", Fixture("protected.xlsx"), "password protected", true},
      {"protected xls", Fixture("protected.xls"), "password protected", true},
      {"xls named xlsx", dir.File("twin.xlsx", xls), "file format or file extension is not valid"},
      {"xlsx named xls", dir.File("twin.xls", xlsx), "file format or file extension is not valid"},
      {"text named xlsx", dir.File("text.xlsx", "Name,Email\n"), "is not valid"},
      {"text named xls", dir.File("text.xls", "Name,Email\n"), "is not valid"},
      {"empty xlsx", dir.File("empty.xlsx", ""), "is not valid"},
      {"truncated xlsx", dir.File("cut.xlsx", xlsx.substr(0, xlsx.size() / 2)), "is damaged"},
      {"truncated xls", dir.File("cut.xls", xls.substr(0, xls.size() / 2)), "is damaged"},
      {"missing file", dir.Path() / "missing.xlsx", "could not be found"},
      {"a folder", dir.Path(), "could not be found"},
  };
  auto app = CreateExcelApplication();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      app->Workbooks()->Open(c.path.string());
      // Records the failure without leaving the loop, so the remaining files are still tried.
      ADD_FAILURE() << "opened";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), kExcelError);
      EXPECT_NE(e.Description().find(c.expected), std::string::npos) << e.Description();
      EXPECT_EQ(IsPasswordProtectedError(e), c.password);
    }
  }
  // A failed Open must leave no half-opened workbook in the collection.
  EXPECT_EQ(app->Workbooks()->Count(), 0);
}

TEST(Workbook, OpenAndCloseFailOnDemand) {
  auto app = CreateExcelApplication();
  // The number picks which call fails: the first Open works, the second throws, and the third
  // works again, so the fault is used up once raised.
  app->Faults().FailCall("Workbooks.Open", 2, com::ComError(kExcelError, "injected", "test"));
  const auto first = app->Workbooks()->Open(Fixture("contacts.xlsx").string());
  EXPECT_THROW(app->Workbooks()->Open(Fixture("contacts.xlsx").string()), com::ComError);
  EXPECT_NO_THROW(app->Workbooks()->Open(Fixture("contacts.xlsx").string()));
  app->Faults().FailCall("Workbook.Close", 1, com::ComError(kExcelError, "injected", "test"));
  EXPECT_THROW(first->Close(), com::ComError);
  // A close that failed leaves the workbook open, so the caller can try again, and the second
  // attempt succeeds.
  EXPECT_FALSE(first->IsClosed());
  EXPECT_NO_THROW(first->Close());
  EXPECT_TRUE(first->IsClosed());
}

}  // namespace
}  // namespace corvane::excel
