// The shared steps of the data e-mails: the lookup by exact subject, the
// table text cut out of a body, the no-break space rules, and the refusal
// to write over a body that is not a table.
#include "savedata/data_email.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_email_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"

namespace corvane::savedata {
namespace {

using testing::FixtureText;
using testing::kNoBreakSpace;

// Held as a std::string so that a string literal can be joined to it with +; two character
// pointers cannot be added.
const std::string nb = kNoBreakSpace;

// Both modes turn a no-break space outside attribute values into one blank; they differ only
// inside a value, where OutsideValues keeps it and Everywhere drops it without a blank, so 'x',
// no-break space, 'y' becomes 'xy'. Quotes count only within a tag, and a value ends at the same
// kind of quote that opened it.
TEST(NoBreakSpaces, OutsideValuesTheyBecomeBlanksInsideTheyAreKeptOrDropped) {
  struct Case {
    const char* what;
    std::string text;
    std::string outsideValues;
    std::string everywhere;
  };
  // Replacement is one for one with no collapsing: a blank followed by two no-break spaces comes
  // out as three blanks. The character is the byte pair C2 A0, so a single A0 byte has to pass
  // through unchanged.
  const Case cases[] = {
      {"in place of the blank between attributes", "<z:row a='1'" + nb + "b='2'/>",
       "<z:row a='1' b='2'/>", "<z:row a='1' b='2'/>"},
      {"beside a blank", "<z:row a='1' " + nb + nb + "b='2'/>", "<z:row a='1'   b='2'/>",
       "<z:row a='1'   b='2'/>"},
      {"inside a single-quoted value", "<z:row a='x" + nb + "y'/>", "<z:row a='x" + nb + "y'/>",
       "<z:row a='xy'/>"},
      {"inside a double-quoted value holding an apostrophe", "<z:row a=\"it's" + nb + "\"/>",
       "<z:row a=\"it's" + nb + "\"/>", "<z:row a=\"it's\"/>"},
      {"between elements and before the first", nb + "<a/>" + nb + "<b/>", " <a/> <b/>",
       " <a/> <b/>"},
      {"an apostrophe outside a tag opens no value", "it's" + nb + "<a b='" + nb + "'/>",
       "it's <a b='" + nb + "'/>", "it's <a b=''/>"},
      {"a lone 0xA0 byte is no no-break space", "<a b='\xA0'/>\xA0", "<a b='\xA0'/>\xA0",
       "<a b='\xA0'/>\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RemoveNoBreakSpaces(c.text, NoBreakSpaces::OutsideValues), c.outsideValues);
    EXPECT_EQ(RemoveNoBreakSpaces(c.text, NoBreakSpaces::Everywhere), c.everywhere);
  }
}

TEST(TableText, IsTheXmlPartOfTheBody) {
  const std::string xml = FixtureText("savedata", "filter_initial_body.xml");
  // The hand-written line before the table and the signature after it are both cut off, line
  // breaks included.
  EXPECT_EQ(TableTextOf("Notes by hand\r\n" + xml + "\r\n-- \r\nAnn", NoBreakSpaces::OutsideValues),
            xml);
  EXPECT_EQ(TableTextOf("  " + xml + "  ", NoBreakSpaces::Everywhere), xml);
  EXPECT_TRUE(IsReadableTable("Hello\r\n" + xml, NoBreakSpaces::OutsideValues));
  // The last text has both outer tags but leaves rs:data unclosed, so finding the start and end of
  // the XML is not enough to call a table readable.
  for (const char* damaged : {"", "   ", "<xml>", "text only", "<xml><rs:data></xml>"}) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(IsReadableTable(damaged, NoBreakSpaces::OutsideValues));
  }
}

TEST(TableText, AWrittenTableReadsBackRowForRow) {
  auto rs = ado::Recordset::Create();
  OpenTableFromText(*rs, FixtureText("savedata", "cases_initial_body.xml"));
  const std::string written = TableXmlOf(*rs);
  auto back = ado::Recordset::Create();
  OpenTableFromText(*back, written);
  // The loop below ends with the rows of the table read back, so rows lost in writing would go
  // unnoticed without these fixed counts.
  ASSERT_EQ(back->RecordCount(), 6);
  ASSERT_EQ(back->Fields().Count(), 5);
  rs->MoveFirst();
  // Both recordsets step together, and values are matched by field name, so column order is not
  // part of the check.
  for (back->MoveFirst(); !back->IsEOF(); back->MoveNext(), rs->MoveNext())
    for (int32_t f = 0; f < rs->Fields().Count(); ++f)
      EXPECT_EQ(back->Fields(rs->Fields(f).Name()).Value(), rs->Fields(f).Value());
}

TEST(JoinLines, UsesCrLfWithNoBreakAfterTheLast) {
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb");
  EXPECT_EQ(JoinLines({"only"}), "only");
}

class DataEmailLookupTest : public testing::DataEmailTest {
 protected:
  DataEmailKind Kind() {
    DataEmailKind kind;
    kind.subject = "Corvane CASES";
    kind.initialBody = FixtureText("savedata", "cases_initial_body.xml");
    kind.saveName = "CaseSave";
    return kind;
  }
  outlook::MailItemPtr Get() {
    const DataEmailKind kind = Kind();
    // The callback supplies the e-mail when the lookup finds none. It holds kind by reference,
    // which is valid because the call ends before kind goes out of scope.
    return GetDataMail(kind, [&](outlook::FolderPtr& f) { return MakeDataMail(f, kind); });
  }
};

TEST_F(DataEmailLookupTest, TheFirstExactSubjectIsFoundAndOtherCasesAreNot) {
  PutDataMail("corvane cases", "lower");
  PutDataMail("Corvane CASES ", "trailing blank");
  auto made = Get();
  ASSERT_TRUE(made);
  // The initial body shows that a new e-mail was made: the two near misses carry "lower" and
  // "trailing blank" instead.
  EXPECT_EQ(made->Body(), Kind().initialBody);
  PutDataMail("Corvane CASES", "second");
  EXPECT_EQ(Get()->Body(), Kind().initialBody);
  // The two are the one made by the first Get and the one put in as "second"; the later Get added
  // none.
  EXPECT_EQ(WithSubject(Settings(), "Corvane CASES").size(), 2u);
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
}

TEST_F(DataEmailLookupTest, APostWithTheSubjectIsNoDataEmail) {
  auto post = Settings()->Items()->Add(outlook::OlItemType::olPostItem);
  post->SetSubject("Corvane CASES");
  post->Save();
  auto made = Get();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Body(), Kind().initialBody);
  auto found = Get();
  ASSERT_TRUE(found);
  // Bodies alone could not tell this, since a second new e-mail would hold the same initial body.
  EXPECT_EQ(found->EntryID(), made->EntryID()) << "found, not made again";
}

TEST_F(DataEmailLookupTest, AWriteOverADamagedBodyIsRefused) {
  auto mail = PutDataMail("Corvane CASES", "damaged by hand");
  EXPECT_THROW(WriteDataMailBody(mail, Kind().initialBody, NoBreakSpaces::OutsideValues),
               com::ComError);
  // The exception is not enough by itself: the stored text must also be untouched, so the refusal
  // has to come before anything is saved.
  EXPECT_EQ(StoredBody("Corvane CASES"), "damaged by hand");
}

}  // namespace
}  // namespace corvane::savedata
