// ADO's XML form: fixtures in the form ADO writes open and save back, every
// value survives a round trip, the column order follows the document, the
// text edit that moves Orvath_CRV_Ticked to the front works on what we
// write, and malformed documents leave the recordset closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/ado/ado_xml.h"
#include "platform/ado/recordset.h"
#include "platform/ado/stream.h"
#include "platform/ado/xml_golden_tables.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace corvane::ado {
namespace {

using testing::AllValues;
using testing::ColumnValues;
using testing::ErrorOf;
using testing::Fixture;
using testing::kNull;
using testing::MakeTable;
using testing::ReadBytes;
using Names = std::vector<std::string>;

Names ColumnNames(Recordset& rs) {
  // Names are taken by index, so the result shows the order of the fields as well as their names.
  Names out;
  for (int32_t i = 0; i < rs.Fields().Count(); ++i)
    out.push_back(rs.Fields(i).Name());
  return out;
}

// Saves through a Stream and opens the text again, as the add-in does.
RecordsetPtr ThroughStream(Recordset& rs) {
  auto stream = Stream::Create();
  stream->Open();
  rs.Save(*stream, adPersistXML);
  // Goes back to the start so that Open reads the text from its first character.
  stream->SetPosition(0);
  auto back = Recordset::Create();
  back->Open(*stream);
  return back;
}

TEST(AdoXmlFixtures, TheInitialCaseTableOpensInDocumentOrder) {
  auto rs = Recordset::Create();
  rs->Open(Fixture("case_table.xml"));
  EXPECT_EQ(ColumnNames(*rs),
            (Names{"blnChecked", "strCondition", "strField", "strField2", "strValue"}));
  EXPECT_EQ(rs->Fields("blnChecked").Type(), DataType::adBoolean);
  EXPECT_EQ(rs->Fields("strField").Type(), DataType::adVarWChar);
  EXPECT_EQ(rs->Fields("strField").DefinedSize(), 255);
  // Nullability is one bit among the attributes. It corresponds to rs:maybenull in the saved
  // schema, which is 'false' for blnChecked further down.
  EXPECT_TRUE(rs->Fields("strField").Attributes() & attr::adFldIsNullable);
  EXPECT_FALSE(rs->Fields("blnChecked").Attributes() & attr::adFldIsNullable);
  EXPECT_EQ(rs->RecordCount(), 6);
  EXPECT_EQ(ColumnValues(*rs, "strField"), (Names{"[FirstName]", "[LastName]", "[FullName]",
                                                  "[CompanyName]", "[NickName]", "[JobTitle]"}));
  // Puts the cursor on the first row before single values are read, wherever the walk over
  // strField left it.
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields("blnChecked").Value(), com::Variant(true));
  EXPECT_EQ(rs->Fields("strField2").Value(), com::Variant(""));

  // Saved back, the same table comes out, with ADO's schema details.
  const std::string xml = rs->SaveXml();
  // The fragment is matched as one string, so the order of the attributes is pinned along with
  // their values.
  EXPECT_NE(
      xml.find(
          "<s:AttributeType name='blnChecked' rs:number='1' rs:maydefer='true' rs:write='true' "
          "rs:basetable='tblCase' rs:basecolumn='blnChecked'>"),
      std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true' "
                     "rs:maybenull='false'/>"),
            std::string::npos);
  // Boolean values are written as 'True' with a capital, unlike the lower-case 'true' of the
  // schema's attributes. Empty text is written as an empty attribute and not left out.
  EXPECT_NE(
      xml.find(
          "<z:row blnChecked='True' strCondition='IS EMPTY' strField='[FirstName]' strField2='' "
          "strValue=''/>"),
      std::string::npos);
  auto back = Recordset::Create();
  back->OpenXml(xml);
  EXPECT_EQ(ColumnNames(*back), ColumnNames(*rs));
  EXPECT_EQ(AllValues(*back), AllValues(*rs));
  // Values alone would not show a lost schema detail such as nullability, so one column's
  // attributes are compared too.
  EXPECT_EQ(back->Fields("strValue").Attributes(), rs->Fields("strValue").Attributes());
}

TEST(AdoXmlFixtures, TheEmptyDoNotSendTableTakesRowsAndSavesThem) {
  auto rs = Recordset::Create();
  auto stream = Stream::Create();
  stream->Open();
  stream->WriteText(ReadBytes(Fixture("donotsend_empty.xml")));
  stream->SetPosition(0);
  rs->Open(*stream);
  EXPECT_EQ(rs->RecordCount(), 0);
  // With no rows at all, the cursor is before the first and after the last at the same time.
  EXPECT_TRUE(rs->IsBOF() && rs->IsEOF());
  EXPECT_EQ(rs->Fields("strEMail").DefinedSize(), 250);
  // Two ways to add a row: AddNew without arguments starts one that Update completes, while AddNew
  // with a field and a value needs no Update, as the row saved below shows.
  rs->AddNew();
  rs->Fields("strEMail").SetValue(com::Variant("o'neil@example.com"));
  rs->Update();
  rs->AddNew(com::Variant("strEMail"), com::Variant("A@example.com"));
  auto back = ThroughStream(*rs);
  back->SetSort("strEMail ASC");
  EXPECT_EQ(ColumnValues(*back, "strEMail"), (Names{"A@example.com", "o'neil@example.com"}));
  // The limit read from the fixture is 250, so 251 characters is the shortest value that must be
  // refused. It is tried on the reopened copy, so the limit has passed through a save as well.
  EXPECT_EQ(
      ErrorOf([&] { back->AddNew(com::Variant("strEMail"), com::Variant(std::string(251, 'x'))); }),
      adoerr::kMultipleStep)
      << "the persisted maxLength still limits the field";
}

TEST(AdoXmlFixtures, PendingChangesCountAsADOMeansThem) {
  auto rs = Recordset::Create();
  rs->Open(Fixture("pending_changes.xml"));
  EXPECT_EQ(ColumnValues(*rs, "strEMail"), (Names{"kept@example.com", "new@example.com",
                                                  "added1@example.com", "added2@example.com"}));
  // ColumnValues shows Null as the text "<null>", which keeps it apart from an empty string.
  EXPECT_EQ(ColumnValues(*rs, "strNote"),
            (Names{"kept", "unchanged note", "<null>", "second insert"}))
      << "an update's row takes its new values over the original's";
  EXPECT_EQ(rs->Fields("strNote").Type(), DataType::adVarChar);
  const std::string xml = rs->SaveXml();
  EXPECT_EQ(xml.find("rs:update"), std::string::npos) << "we write plain rows";
  auto back = Recordset::Create();
  back->OpenXml(xml);
  EXPECT_EQ(AllValues(*back), AllValues(*rs));
}

TEST(AdoXmlFixtures, EntitiesLineBreaksAndNonAsciiTextReadAndRoundTrip) {
  auto rs = Recordset::Create();
  rs->Open(Fixture("entities_multiline.xml"));
  EXPECT_EQ(ColumnNames(*rs), (Names{"strName", "Company Name"}))
      << "document order, not rs:number";
  EXPECT_EQ(ColumnValues(*rs, "strName"),
            (Names{"O'Brien & Sons", "<b>bold</b> \"quoted\" 'apos'", "tab\tinside"}));
  EXPECT_EQ(ColumnValues(*rs, "Company Name"),
            (Names{"Line one\r\nLine two", "Grüße aus München €€ 日本", "<null>"}));
  const std::string xml = rs->SaveXml();
  // A blank is not allowed in an XML attribute name, so the column gets an alias and its real name
  // goes into rs:name. The alias counts from 0 and rs:number from 1, so the second column is c1
  // with number 2.
  EXPECT_NE(xml.find("<s:AttributeType name='c1' rs:name='Company Name' rs:number='2'"),
            std::string::npos)
      << xml;
  // An XML parser turns a raw line break in an attribute value into a blank; written as character
  // references, the CR and LF survive the reading.
  EXPECT_NE(xml.find("c1='Line one&#xD;&#xA;Line two'"), std::string::npos);
  auto back = ThroughStream(*rs);
  EXPECT_EQ(ColumnNames(*back), ColumnNames(*rs));
  EXPECT_EQ(AllValues(*back), AllValues(*rs));
}

TEST(AdoXmlFixtures, EncodingsOfTheBytesAreHonoured) {
  // Both files must give the same text. The euro sign is what tells Windows-1252 from Latin-1,
  // where its byte is a control character.
  for (const char* name : {"windows1252.xml", "utf16.xml"}) {
    SCOPED_TRACE(name);
    auto rs = Recordset::Create();
    rs->Open(Fixture(name));
    EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Café € 5"}));
  }
}

TEST(AdoXmlFixtures, MalformedDocumentsRaiseAndLeaveTheRecordsetClosed) {
  for (const char* name :
       {"malformed_unclosed.xml", "malformed_no_schema.xml", "malformed_duplicate_column.xml",
        "malformed_bad_boolean.xml", "malformed_too_long.xml"}) {
    SCOPED_TRACE(name);
    auto rs = MakeTable({"a"}, {{"1"}});
    // The clone is taken while the recordset is open, so that after the failed Open it can show
    // that rows held elsewhere were not touched.
    auto clone = rs->Clone();
    rs->Close();
    try {
      rs->Open(Fixture(name));
      // Records the failure without throwing, so the checks after the try block and the remaining
      // fixtures still run.
      ADD_FAILURE() << "opened";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), adoerr::kUnspecified);
      // The number is the unspecified one, so the description is what ties the error to the
      // reading of the XML.
      EXPECT_NE(e.Description().find("XML form cannot be read"), std::string::npos)
          << e.Description();
    }
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_EQ(clone->RecordCount(), 1) << "a clone keeps the rows it had";
  }
  auto rs = Recordset::Create();
  EXPECT_EQ(ErrorOf([&] { rs->OpenXml("not xml at all"); }), adoerr::kUnspecified);
  EXPECT_EQ(ErrorOf([&] { rs->OpenXml(""); }), adoerr::kUnspecified);
  // A file that cannot be opened has its own error number, apart from that of a file whose content
  // is malformed.
  EXPECT_EQ(ErrorOf([&] { rs->Open(Fixture("no_such_file.xml")); }), adoerr::kFileError);
  EXPECT_EQ(rs->State(), adStateClosed);
}

TEST(AdoXmlFixtures, ADoctypeIsNeverResolved) {
  const std::string xml =
      "<!DOCTYPE xml [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
      "xmlns:rs='urn:schemas-microsoft-com:rowset' "
      "xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'><s:ElementType name='row' "
      "content='eltOnly'>"
      "<s:AttributeType name='a'/></s:ElementType></s:Schema><rs:data><z:row "
      "a='&x;'/></rs:data></xml>";
  auto rs = Recordset::Create();
  // Either outcome passes: the value stays the literal &x; or the document is refused with
  // kUnspecified. A value holding the content of the named file would fail the comparison.
  try {
    rs->OpenXml(xml);
    EXPECT_EQ(rs->Fields("a").Value(), com::Variant("&x;")) << "the entity is not expanded";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), adoerr::kUnspecified);
  }
}

TEST(AdoXmlRoundTrip, A64ColumnThousandRowTableKeepsEveryValue) {
  // Every XML special character, line breaks, tabs, blanks at the ends, control
  // characters, non-ASCII text; header names with blanks, apostrophes,
  // ampersands, non-ASCII and names that look like generated aliases.
  auto rs = golden::TrickyTable(1000);
  const Names columns = ColumnNames(*rs);
  const auto expected = AllValues(*rs);
  auto back = ThroughStream(*rs);
  // Aliases follow the column's index, and "O'Brien & Co <x>" stands at index 59, just where a
  // generated name would be c59, which is also the real name of the column at index 62. Both have
  // to come back under their own names.
  EXPECT_EQ(ColumnNames(*back), columns);
  EXPECT_EQ(back->RecordCount(), 1000);
  EXPECT_TRUE(AllValues(*back) == expected);

  const auto file = std::filesystem::temp_directory_path() /
                    ("ado_roundtrip_" + std::to_string(::getpid()) + ".xml");
  // Clears a file left by an earlier run, which would make the first Save fail.
  std::filesystem::remove(file);
  rs->Save(file);
  // The refused second Save must also leave the file as it was, since it is read back below.
  EXPECT_EQ(ErrorOf([&] { rs->Save(file); }), adoerr::kWriteFailed) << "Save does not overwrite";
  auto fromFile = Recordset::Create();
  fromFile->Open(file);
  EXPECT_TRUE(AllValues(*fromFile) == expected);
  std::filesystem::remove(file);
}

TEST(AdoXmlRoundTrip, TypedValuesKeepTheirTypes) {
  auto rs = Recordset::Create();
  rs->Fields().Append("b", DataType::adBoolean, 2);
  rs->Fields().Append("i", DataType::adInteger, 4);
  rs->Fields().Append("d", DataType::adDouble, 8);
  rs->Fields().Append("t", DataType::adDate, 8);
  rs->Fields().Append("m", DataType::adCurrency, 8);
  rs->Fields().Append("s", DataType::adSmallInt, 2);
  rs->Fields().Append("w", DataType::adLongVarWChar, 100000);
  rs->Open();
  // The values sit where a careless text form loses something: an integer next to the lowest
  // 32-bit one, a sum that is 0.30000000000000004 and needs 17 digits to return exactly, a time
  // with seconds, and negative amounts.
  rs->AddNew(Names{"b", "i", "d", "t", "m", "s", "w"},
             {com::Variant(true), com::Variant(int32_t{-2147483647}), com::Variant(0.1 + 0.2),
              com::Variant(runtime::DateTimeSerial(2025, 3, 7, 21, 30, 5)),
              com::Variant(com::Currency{-12345678}), com::Variant(int16_t{-5}),
              com::Variant(std::string(5000, 'w'))});
  // Sets one field of seven, so the round trip also covers fields that were given no value.
  rs->AddNew(Names{"b"}, {com::Variant(false)});
  auto back = ThroughStream(*rs);
  EXPECT_EQ(AllValues(*back), AllValues(*rs));
  for (int32_t i = 0; i < rs->Fields().Count(); ++i)
    EXPECT_EQ(back->Fields(i).Type(), rs->Fields(i).Type());
}

TEST(AdoXmlSave, TheViewsRowsAreSavedInItsOrderAndTheCursorGoesToTheFirst) {
  auto rs = MakeTable({"n", "t"}, {{"1", "True"}, {"2", "False"}, {"3", "True"}});
  // The filter leaves rows 1 and 3, the descending sort shows them as 3 and 1, and MoveLast puts
  // the cursor on position 2. After the save it stands on position 1.
  rs->SetFilter("t='True'");
  rs->SetSort("n DESC");
  rs->MoveLast();
  auto back = ThroughStream(*rs);
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  EXPECT_EQ(ColumnValues(*back, "n"), (Names{"3", "1"})) << "in the order the view showed them";
  // A filter of 0 means none: only the rows are saved, not the view's settings.
  EXPECT_EQ(back->Filter(), com::Variant(int32_t{0})) << "a reopened recordset is fresh";
  EXPECT_EQ(back->Sort(), "");
}

// The add-in's text edit of the saved form (moving the tick column's
// definition to the head of the schema, or back to its end), done with the
// runtime's text rules as the add-in does it.
std::string MoveTickColumn(std::string xml, bool revert) {
  using runtime::Compare;
  // Positions count from 1 and 0 means not found. The schema stands before the rows, so the first
  // match is the column's definition even if a value holds the same text.
  const int64_t a = runtime::InStr(xml, "'Orvath_CRV_Ticked'", Compare::Text);
  std::string chunk;
  if (a > 0) {
    // Searches backwards from the name to the bracket that opens its element.
    const int64_t c = runtime::InStrRev(xml, "<", a);
    // "AttributeType>" has 14 characters, so adding 13 gives the position of its closing bracket.
    // The opening tag has a blank after AttributeType, so only the end tag matches.
    const int64_t d = runtime::InStr(c, xml, "AttributeType>", Compare::Text) + 13;
    // Both ends belong to the chunk, hence the 1 added: from 100 to 180 it is 81 characters.
    chunk = runtime::Mid(xml, c, d - c + 1);
  }
  // The chunk is taken out before the new place is looked up, so that p is a position in the
  // shortened text.
  if (!chunk.empty())
    xml = runtime::Replace(xml, chunk, "");
  int64_t p = 0;
  if (!revert) {
    // The chunk goes right after the bracket that ends the ElementType start tag, ahead of the
    // other columns' definitions.
    const int64_t s = runtime::InStr(xml, "s:ElementType", Compare::Text);
    p = runtime::InStr(s, xml, ">", Compare::Text);
  } else {
    // Searches from the end of the text for the last remaining definition; adding 13 again reaches
    // its closing bracket.
    p = runtime::InStrRev(xml, "AttributeType>", -1, Compare::Text) + 13;
  }
  // Everything up to p stays on the left and the rest follows the chunk. With an empty chunk the
  // two parts join to the same text as before.
  return runtime::Left(xml, p) + chunk + runtime::Mid(xml, p + 1);
}

TEST(AdoXmlReorder, MovingTheTickColumnsDefinitionReopensWithThatColumnFirst) {
  auto rs = MakeTable({"strName", "EMail1Address", "Orvath_CRV_Duplicates",
                       "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"},
                      {{"Ann 'Orvath_CRV_Ticked'", "a@x", "False", "False", "True"},
                       {"Bo", kNull, "True", "False", "False"}});
  // Taken before the recordset is closed, as the reference for the reverted text at the end.
  const auto before = AllValues(*rs);
  auto stream = Stream::Create();
  stream->Open();
  rs->Save(*stream, adPersistXML);
  stream->SetPosition(0);
  // The first value of strName holds the quoted column name on purpose: the edit must move the
  // definition and leave that row alone.
  const std::string moved = MoveTickColumn(stream->ReadText(), false);

  // The recordset object is closed and opened again from the edited text.
  auto edited = Stream::Create();
  edited->Open();
  edited->WriteText(moved);
  edited->SetPosition(0);
  // The same object is opened again, so it has to be closed first.
  rs->Close();
  rs->Open(*edited);
  EXPECT_EQ(ColumnNames(*rs), (Names{"Orvath_CRV_Ticked", "strName", "EMail1Address",
                                     "Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo"}));
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Ann 'Orvath_CRV_Ticked'", "Bo"}));
  EXPECT_EQ(ColumnValues(*rs, "Orvath_CRV_Ticked"), (Names{"True", "False"}));
  EXPECT_EQ(rs->Fields(0).Name(), "Orvath_CRV_Ticked");

  // And back: the column is last again, every value kept.
  const std::string reverted = MoveTickColumn(rs->SaveXml(), true);
  auto again = Recordset::Create();
  again->OpenXml(reverted);
  EXPECT_EQ(again->Fields(4).Name(), "Orvath_CRV_Ticked");
  // The whole tables can be compared because the reverted column order is the original one again.
  EXPECT_EQ(AllValues(*again), before);

  // Without a tick column the edit changes nothing.
  auto plain = MakeTable({"strEMail"}, {{"x@y"}});
  const std::string xml = plain->SaveXml();
  EXPECT_EQ(MoveTickColumn(xml, false), xml);
}

}  // namespace
}  // namespace corvane::ado
