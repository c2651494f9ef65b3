// The CSV reader: the encoding rule, Excel's quoting rules, and CSV files
// opened through Workbooks.Open as a workbook of one sheet.
#include <gtest/gtest.h>

#include "excel_test_support.h"
#include "platform/excel/application.h"
#include "platform/excel/csv_reader.h"
#include "platform/excel/file_error.h"

namespace corvane::excel {
namespace {

using com::Variant;
using testing::Fixture;
using testing::ScratchDir;

// Checks CSV reading layer by layer. DecodeCsvBytes turns bytes into UTF-8 and reports the
// encoding it chose, ParseCsv turns text into the cells of a sheet, and Workbooks()->Open takes a
// file all the way to a worksheet with ranges. Tables of strings drive the first two layers,
// fixture files and one scratch file the last. The lower layers refuse input with a FileError that
// carries a FileProblem, while Open reports a ComError.
TEST(CsvEncoding, DecidesByMarkThenByValidity) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  };
  // A single invalid sequence makes the whole text Windows-1252: E6 9D at the end begins a
  // three-byte character that never finishes, so the two bytes are read as "æ" and U+009D. The
  // UTF-16 rows pass their length, because a string made from the literal alone would stop at its
  // first zero byte; 8 is the two-byte mark and three units of two bytes.
  const Case cases[] = {
      {"UTF-8 mark dropped", "\xEF\xBB\xBFZo\xC3\xAB", "Zoë", TextEncoding::Utf8Bom},
      {"valid UTF-8 without mark", "Zo\xC3\xAB \xE6\x9D\xB1", "Zoë 東", TextEncoding::Utf8},
      {"plain ASCII", "a,b", "a,b", TextEncoding::Utf8},
      {"Latin letters in Windows-1252", "Zo\xEB M\xFCnchen", "Zoë München",
       TextEncoding::Windows1252},
      {"Windows-1252 euro and quotes", "\x80 \x93q\x94", "€ “q”", TextEncoding::Windows1252},
      {"a lone continuation byte", "a\x80", "a€", TextEncoding::Windows1252},
      {"an overlong form is not UTF-8", "\xC0\xAF", "À¯", TextEncoding::Windows1252},
      {"a cut-off sequence at the end", "ab\xE6\x9D", "abæ\xC2\x9D", TextEncoding::Windows1252},
      {"UTF-16 LE with mark",
       std::string("\xFF\xFE"
                   "a\0,\0\xEB\0",
                   8),
       "a,ë", TextEncoding::Utf16Le},
      {"UTF-16 BE with mark", std::string("\xFE\xFF\0a\0,", 6), "a,", TextEncoding::Utf16Be},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedText d = DecodeCsvBytes(c.bytes);
    EXPECT_EQ(d.utf8, c.text);
    EXPECT_EQ(d.encoding, c.encoding);
  }
}

TEST(CsvEncoding, BinaryDataIsRefused) {
  try {
    // The length keeps the two zero bytes at the end in the input.
    DecodeCsvBytes(std::string("PK\3\4\0\0", 6));
    FAIL() << "decoded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Problem(), FileProblem::WrongFormat);
  }
}

// Rows of a parsed text, each cell's text; "" for an empty cell.
std::vector<std::vector<std::string>> Grid(const SheetData& sheet) {
  std::vector<std::vector<std::string>> rows;
  const CellBox box = sheet.ValueBox();
  // Cells count from 1, and the box ends at the last row and column with a value. For "a,,c"
  // followed by ",," it is one row of three cells, so the second record does not show; empty text
  // gives no rows at all.
  for (int r = 1; r <= box.bottom; ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= box.right; ++c) {
      const Variant& v = sheet.At(r, c);
      // The dereference needs each filled cell to hold a string. A reader that turned "00123" into
      // a number would yield a null pointer here.
      row.push_back(v.IsEmpty() ? "" : *v.Get<std::string>());
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CsvParse, QuotesLineBreaksAndExcelQuirks) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* label;
    std::string text;
    Rows rows;
  };
  // A quote is special only at the start of a field: a"b keeps it as a plain character. After the
  // closing quote the field runs on to the next comma, so "ab"cd gives abcd.
  const Case cases[] = {
      {"plain", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"LF and CR alone end records", "a\nb\rc", {{"a"}, {"b"}, {"c"}}},
      {"comma inside quotes", "\"x, y\",z", {{"x, y", "z"}}},
      {"doubled quote", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"CR LF inside quotes becomes LF", "\"two\r\nlines\",x", {{"two\nlines", "x"}}},
      {"text after the closing quote is kept", "\"ab\"cd,e", {{"abcd", "e"}}},
      {"a quote inside an unquoted field", "a\"b,c", {{"a\"b", "c"}}},
      {"unterminated quote takes the rest", "\"open,\nstill", {{"open,\nstill"}}},
      {"formulas and leading zeros stay text",
       "=1+1,+cmd,-2,@x,00123",
       {{"=1+1", "+cmd", "-2", "@x", "00123"}}},
      {"empty fields are empty cells", "a,,c\n,,\n", {{"a", "", "c"}}},
      {"empty line in the middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"no final line break", "a,b", {{"a", "b"}}},
      {"blanks are kept", " a , b ", {{" a ", " b "}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Grid(ParseCsv(c.text, "s")), c.rows);
  }
}

TEST(CsvParse, TooManyColumnsIsRefusedNotCut) {
  std::string wide;
  // Writes as many fields as a sheet has columns, each closed by a comma; the last x is then one
  // column too many.
  for (int i = 0; i < kMaxColumnsXlsx; ++i) {
    wide += "x,";
  }
  wide += "x";
  try {
    ParseCsv(wide, "s");
    FAIL() << "parsed";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Problem(), FileProblem::TooLarge);
  }
}

TEST(CsvParse, SheetNameIsTheBaseNameOfAtMost31Characters) {
  EXPECT_EQ(CsvSheetName("/x/Contacts 2024.csv"), "Contacts 2024");
  EXPECT_EQ(CsvSheetName("/x/" + std::string(40, 'a') + ".csv"), std::string(31, 'a'));
  // The limit counts characters, not bytes. Of 30 letters and two "ë" the first 31 characters
  // stay, which take 32 bytes; a cut at 31 bytes would split the "ë".
  EXPECT_EQ(CsvSheetName("/x/" + std::string(30, 'a') + "ëë.csv"), std::string(30, 'a') + "ë");
}

TEST(CsvWorkbook, FixturesOpenAsOneSheetWorkbooks) {
  struct Case {
    const char* file;
    std::string sheet;
    std::string usedRange;
    std::vector<std::tuple<int, int, std::string>> cells;
  };
  // An empty file still opens as a workbook with one sheet, whose used range is $A$1 and whose
  // text there is empty.
  const Case cases[] = {
      {"rfc4180.csv",
       "rfc4180",
       "$A$1:$C$3",
       {{2, 1, "Smith, Ann"}, {2, 3, "said \"hi\""}, {3, 3, "two\nlines"}}},
      {"quirks.csv",
       "quirks",
       "$A$1:$D$4",
       {{2, 1, "00123"}, {2, 2, "=1+1"}, {2, 3, "abcd"}, {4, 2, "+cmd"}, {4, 3, "a\"b"}}},
      {"utf8_bom.csv", "utf8_bom", "$A$1:$B$2", {{1, 1, "Name"}, {2, 1, "Zoë"}, {2, 2, "Łódź"}}},
      {"utf8_nobom.csv", "utf8_nobom", "$A$1:$B$2", {{2, 1, "Zoë"}, {2, 2, "東京"}}},
      {"cp1252.csv", "cp1252", "$A$1:$B$2", {{2, 1, "Zoë"}, {2, 2, "München €"}}},
      {"header_only.csv", "header_only", "$A$1:$B$1", {{1, 2, "Email"}}},
      {"empty.csv", "empty", "$A$1", {{1, 1, ""}}},
  };
  auto app = CreateExcelApplication();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto book = app->Workbooks()->Open(Fixture(c.file).string());
    EXPECT_EQ(book->Sheets()->Count(), 1);
    // ActiveSheet is not typed as a Worksheet, so it is cast; a sheet of another type gives null
    // and stops the test before it is used.
    const auto ws = std::dynamic_pointer_cast<Worksheet>(book->ActiveSheet());
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->Name(), c.sheet);
    EXPECT_EQ(ws->UsedRange()->Address(), c.usedRange);
    for (const auto& [r, col, text] : c.cells) {
      // The texts must come through as written in the file: "00123" keeps its zeros, and "=1+1" is
      // not calculated.
      EXPECT_EQ(ws->Cells(r, col)->Text(), text) << "R" << r << "C" << col;
    }
    // One application serves all the cases, so each workbook is closed before the next opens.
    book->Close();
  }
}

TEST(CsvWorkbook, BinaryFileNamedCsvIsRefused) {
  ScratchDir dir("excel-csv");
  // The literal is split after \x7F because a hex escape takes all the hex digits that follow and
  // would swallow the E. The length 7 keeps the zero bytes.
  const auto path = dir.File("binary.csv", std::string("\x7F"
                                                       "ELF\0\0\1",
                                                       7));
  auto app = CreateExcelApplication();
  try {
    app->Workbooks()->Open(path.string());
    FAIL() << "opened";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), kExcelError);
    // Looks for part of the description only, so the rest of the message may change.
    EXPECT_NE(e.Description().find("not valid"), std::string::npos);
  }
}

}  // namespace
}  // namespace corvane::excel
