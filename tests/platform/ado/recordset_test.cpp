// The recordset's shape, rows and cursor: appending fields, AddNew with
// arrays, field writes, Null against "", the size and name errors, the
// errors of a closed recordset, and navigation.
#include "platform/ado/recordset.h"

#include <gtest/gtest.h>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/com/variant.h"

namespace corvane::ado {
namespace {

using testing::ColumnValues;
using testing::ErrorOf;
using testing::kNull;
using testing::MakeTable;

// Exercises a recordset from its field list to its cursor, its planned failures and its calls by
// name. Most tests build a table with MakeTable, which leaves the cursor on the first row, so
// fields can be read at once. ErrorOf gives the error number of a call, and ColumnValues walks the
// view from the top, moving the cursor as it goes. Array wraps values in a SafeArray, the form in
// which AddNew receives lists of names and values through a Variant.
com::Variant Array(std::vector<com::Variant> v) {
  return com::Variant(com::SafeArray::Of(std::move(v)));
}

TEST(RecordsetShape, FieldsAreFoundByNameWithoutRegardToCaseAndByOrdinal) {
  auto rs = MakeTable({"strName", "EMail1Address"}, {{"Ann", "ann@x"}});
  EXPECT_EQ(rs->Fields().Count(), 2);
  EXPECT_EQ(rs->Fields("Email1Address").Value(), com::Variant("ann@x"));
  // Lookup ignores case, but Name gives back the spelling the field was appended with.
  EXPECT_EQ(rs->Fields("EMAIL1ADDRESS").Name(), "EMail1Address");
  EXPECT_EQ(rs->Fields(0).Name(), "strName");
  EXPECT_EQ(rs->Fields(1).Type(), DataType::adVarChar);
  EXPECT_EQ(rs->Fields(1).DefinedSize(), 1000);
  EXPECT_EQ(rs->Fields().Item(com::Variant("strname")).Value(), com::Variant("Ann"));
  EXPECT_EQ(rs->TypeName(), "Recordset");
}

TEST(RecordsetShape, AppendRefusesDuplicatesUnsupportedTypesAndAnOpenRecordset) {
  auto rs = Recordset::Create();
  // Fields are appended before Open, since opening fixes the shape; the "Late" field below is
  // refused for that reason.
  rs->Fields().Append("Name", DataType::adVarChar, 10);
  EXPECT_EQ(ErrorOf([&] { rs->Fields().Append("NAME", DataType::adVarChar, 10); }),
            adoerr::kAlreadyInCollection);
  EXPECT_EQ(ErrorOf([&] { rs->Fields().Append("Blob", 205 /*adLongVarBinary*/, 10); }),
            adoerr::kArgumentsWrongType);
  rs->Open();
  EXPECT_EQ(ErrorOf([&] { rs->Fields().Append("Late", DataType::adVarChar, 10); }),
            adoerr::kNotAllowedInContext);
  EXPECT_EQ(ErrorOf([&] { rs->Open(); }), adoerr::kObjectOpen);
}

TEST(RecordsetShape, UnknownNamesAndOrdinalsRaise3265) {
  auto rs = MakeTable({"a"}, {{"1"}});
  EXPECT_EQ(ErrorOf([&] { rs->Fields("nope").Value(); }), 3265);
  EXPECT_EQ(ErrorOf([&] { rs->Fields(1); }), 3265);
  EXPECT_EQ(ErrorOf([&] { rs->Fields(-1); }), 3265);
  EXPECT_EQ(
      ErrorOf([&] {
        // The known name comes first, so the call fails only after a usable value was given; the
        // count below shows that no half-filled row stays.
        rs->AddNew(std::vector<std::string>{"a", "nope"}, {com::Variant("x"), com::Variant("y")});
      }),
      3265);
  EXPECT_EQ(rs->RecordCount(), 1) << "a refused AddNew adds no row";
}

TEST(RecordsetRows, AddNewWithArraysPlacesValuesByNameInAnyOrder) {
  auto rs = Recordset::Create();
  // 200 is the number of adVarChar in ADO; Append takes the bare number as well as the enumerator.
  for (const char* n : {"strName", "EMail1Address", "Orvath_CRV_Ticked"})
    rs->Fields().Append(n, 200, 1000);
  rs->Open();
  // The names are in the reverse of field order and in other case, so values placed by position
  // would land in the wrong fields.
  rs->AddNew(Array({com::Variant("email1address"), com::Variant("STRNAME")}),
             Array({com::Variant("b@x"), com::Variant("Bea")}));
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("Bea")) << "the new row is current";
  EXPECT_EQ(rs->Fields("EMail1Address").Value(), com::Variant("b@x"));
  EXPECT_TRUE(rs->Fields("Orvath_CRV_Ticked").Value().IsNull()) << "a field not named stays Null";
  rs->Fields("Orvath_CRV_Ticked").SetValue(com::Variant("False"));
  EXPECT_EQ(rs->Fields("Orvath_CRV_Ticked").Value(), com::Variant("False"));
  // The single name and value form adds a row too, and the cursor moves to it at position 2.
  rs->AddNew(com::Variant("strName"), com::Variant("Cy"));
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  EXPECT_EQ(rs->GetEditMode(), EditMode::adEditNone) << "AddNew with values commits at once";
}

TEST(RecordsetRows, AValueLongerThanItsFieldRaisesAndAddsNothing) {
  auto rs = Recordset::Create();
  rs->Fields().Append("code", DataType::adVarChar, 3);
  rs->Fields().Append("note", DataType::adVarWChar, 5);
  rs->Open();
  // The size counts characters, not bytes: "äöü" takes six bytes in UTF-8 yet fits a size of 3,
  // while "äöüß" is one character too long.
  const struct {
    const char* value;
    int32_t error;
  } cases[] = {{"abc", 0},
               {"abcd", adoerr::kMultipleStep},
               {"äöü", 0},
               {"äöüß", adoerr::kMultipleStep},
               {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const int32_t before = rs->RecordCount();
    const int32_t err = ErrorOf([&] {
      // The valid "note" is listed before "code", so a refusal of "code" must also discard what
      // was already accepted for the row.
      rs->AddNew(std::vector<std::string>{"note", "code"},
                 {com::Variant("ok"), com::Variant(c.value)});
    });
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(rs->RecordCount(), before + (c.error ? 0 : 1));
  }
  // The same number as hexadecimal 80040E21 read as a signed 32-bit integer.
  EXPECT_EQ(adoerr::kMultipleStep, -2147217887);
  rs->MoveFirst();
  EXPECT_EQ(ErrorOf([&] { rs->Fields("code").SetValue(com::Variant("long!")); }),
            adoerr::kMultipleStep);
  EXPECT_EQ(rs->Fields("code").Value(), com::Variant("abc")) << "a refused write changes nothing";
}

TEST(RecordsetRows, NullIsKeptApartFromEmptyText) {
  auto rs = MakeTable({"a", "b"}, {{"", kNull}});
  EXPECT_EQ(rs->Fields("a").Value(), com::Variant(""));
  EXPECT_TRUE(rs->Fields("b").Value().IsNull());
  rs->Fields("a").SetValue(com::Variant::Null());
  rs->Fields("b").SetValue(com::Variant(""));
  EXPECT_TRUE(rs->Fields("a").Value().IsNull());
  EXPECT_EQ(rs->Fields("b").Value(), com::Variant(""));
  rs->Fields("b").SetValue(com::Variant());
  EXPECT_TRUE(rs->Fields("b").Value().IsNull()) << "Empty is stored as Null";
  // Both fields are Null by now, and the saved XML must bring them back as Null, not as empty
  // text.
  auto back = Recordset::Create();
  back->OpenXml(rs->SaveXml());
  EXPECT_TRUE(back->Fields("a").Value().IsNull());
  EXPECT_TRUE(back->Fields("b").Value().IsNull());
  rs->Fields("a").SetValue(com::Variant(""));
  back->Close();
  back->OpenXml(rs->SaveXml());
  EXPECT_EQ(back->Fields("a").Value(), com::Variant("")) << "\"\" survives the XML form";
}

TEST(RecordsetRows, TypedFieldsConvertWhatTheyAreGiven) {
  auto rs = Recordset::Create();
  rs->Fields().Append("blnChecked", DataType::adBoolean, 2);
  rs->Fields().Append("n", DataType::adInteger, 4);
  rs->Open();
  // Both values are given as text; the fields store them by their own type and return a Boolean
  // and a 32-bit integer.
  rs->AddNew(std::vector<std::string>{"blnChecked", "n"},
             {com::Variant("False"), com::Variant("42")});
  EXPECT_EQ(rs->Fields("blnChecked").Value(), com::Variant(false));
  EXPECT_EQ(rs->Fields("n").Value(), com::Variant(int32_t{42}));
  rs->Fields("blnChecked").SetValue(com::Variant(true));
  EXPECT_EQ(rs->Fields("blnChecked").Value(), com::Variant(true));
  EXPECT_EQ(ErrorOf([&] { rs->Fields("n").SetValue(com::Variant("many")); }),
            adoerr::kMultipleStep);
  EXPECT_EQ(ErrorOf([&] { rs->Fields("blnChecked").SetValue(com::Variant("perhaps")); }),
            adoerr::kMultipleStep);
}

TEST(RecordsetRows, AddNewUpdateAndCancelUpdate) {
  auto rs = MakeTable({"strEMail"}, {{"a@x"}});
  rs->AddNew();
  EXPECT_EQ(rs->GetEditMode(), EditMode::adEditAdd);
  rs->Fields("strEMail").SetValue(com::Variant("b@x"));
  rs->Update();
  EXPECT_EQ(rs->GetEditMode(), EditMode::adEditNone);
  rs->AddNew();
  rs->Fields("strEMail").SetValue(com::Variant("dropped"));
  // The cancel has to come before ColumnValues, whose first move would otherwise commit the
  // pending row.
  rs->CancelUpdate();
  EXPECT_EQ(ColumnValues(*rs, "strEMail"), (std::vector<std::string>{"a@x", "b@x"}));
  rs->AddNew();
  rs->Fields("strEMail").SetValue(com::Variant("c@x"));
  rs->MoveFirst();  // moving commits the new row
  EXPECT_EQ(ColumnValues(*rs, "strEMail"), (std::vector<std::string>{"a@x", "b@x", "c@x"}));
}

TEST(RecordsetRows, DeleteLeavesADeletedCurrentRowUntilTheCursorMoves) {
  auto rs = MakeTable({"v"}, {{"1"}, {"2"}, {"3"}});
  // Trace: deleting row 2 leaves the cursor on the deleted place, with neither end reached and no
  // position. MoveNext then lands on "3". With "3" deleted, MoveNext reaches EOF; MoveFirst goes
  // back to "1", and once that is deleted both ends are true.
  rs->SetAbsolutePosition(2);
  rs->Delete();
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_FALSE(rs->IsEOF());
  EXPECT_FALSE(rs->IsBOF());
  EXPECT_EQ(rs->AbsolutePosition(), adPosUnknown);
  EXPECT_EQ(ErrorOf([&] { rs->Fields("v").Value(); }), adoerr::kBofOrEof);
  EXPECT_EQ(ErrorOf([&] { rs->Delete(); }), adoerr::kBofOrEof);
  rs->MoveNext();
  EXPECT_EQ(rs->Fields("v").Value(), com::Variant("3"));
  rs->Delete();
  rs->MoveNext();
  EXPECT_TRUE(rs->IsEOF());
  rs->MoveFirst();
  rs->Delete();
  rs->MovePrevious();
  EXPECT_TRUE(rs->IsBOF());
  EXPECT_TRUE(rs->IsEOF()) << "the last row is gone";
  EXPECT_EQ(rs->RecordCount(), 0);
}

TEST(RecordsetRows, DeletingEveryRowByPositionAsTheCaseTableDoes) {
  auto rs = MakeTable({"v"}, {{"1"}, {"2"}, {"3"}, {"4"}});
  while (rs->RecordCount() > 0) {
    // Working from the last row down keeps the position valid: 4, 3, 2, 1. Setting it also takes
    // the cursor off the row just deleted, on which a second Delete would raise.
    rs->SetAbsolutePosition(rs->RecordCount());
    rs->Delete();
  }
  EXPECT_EQ(rs->RecordCount(), 0);
}

TEST(RecordsetNavigation, MovesAndEnds) {
  auto rs = MakeTable({"v"}, {{"1"}, {"2"}});
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  rs->MoveLast();
  EXPECT_EQ(rs->Fields("v").Value(), com::Variant("2"));
  rs->MoveNext();
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
  EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), adoerr::kBofOrEof);
  // Three steps back from EOF pass row 2 and row 1 and end at BOF. Only a further step beyond BOF
  // raises, just as only a second MoveNext does at the other end.
  rs->MovePrevious();
  rs->MovePrevious();
  rs->MovePrevious();
  EXPECT_TRUE(rs->IsBOF());
  EXPECT_EQ(rs->AbsolutePosition(), adPosBOF);
  EXPECT_EQ(ErrorOf([&] { rs->MovePrevious(); }), adoerr::kBofOrEof);
  EXPECT_EQ(ErrorOf([&] { rs->Bookmark(); }), adoerr::kBofOrEof);
  // BOF counts as the place before row 1, so moving by 2 from there lands on row 2.
  rs->Move(2);
  EXPECT_EQ(rs->Fields("v").Value(), com::Variant("2"));

  auto empty = MakeTable({"v"}, {});
  EXPECT_TRUE(empty->IsBOF() && empty->IsEOF());
  EXPECT_EQ(empty->RecordCount(), 0);
  EXPECT_EQ(ErrorOf([&] { empty->MoveFirst(); }), adoerr::kBofOrEof);
}

TEST(RecordsetNavigation, AbsolutePositionTakesTextAndRefusesOutOfRange) {
  auto rs = MakeTable({"v"}, {{"1"}, {"2"}, {"3"}});
  rs->SetAbsolutePosition(com::Variant("3"));
  EXPECT_EQ(rs->Fields("v").Value(), com::Variant("3"));
  // With three rows the valid range is 1 to 3: "0" and "4" lie just outside it, "x" is no number,
  // and -1 checks a negative given as an integer.
  for (const com::Variant& bad :
       {com::Variant("0"), com::Variant("4"), com::Variant("x"), com::Variant(int32_t{-1})}) {
    SCOPED_TRACE(bad.DebugString());
    try {
      rs->SetAbsolutePosition(bad);
      ADD_FAILURE() << "accepted";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), adoerr::kArgumentsWrongType);
      EXPECT_FALSE(e.Description().empty());
    }
  }
  EXPECT_EQ(rs->AbsolutePosition(), 3) << "a refused position leaves the cursor";
}

TEST(RecordsetState, AClosedRecordsetRaises3704AsADODoes) {
  auto never = Recordset::Create();
  never->Fields().Append("a", DataType::adVarChar, 10);
  auto closed = MakeTable({"a"}, {{"1"}});
  closed->Close();
  // A recordset that was never opened and one closed after use must refuse the same calls in the
  // same way.
  for (auto* rs : {never.get(), closed.get()}) {
    EXPECT_EQ(rs->State(), adStateClosed);
    // The arguments are well formed and name the existing field "a", so the closed state is the
    // only reason left for an error.
    const std::vector<std::function<void()>> calls = {
        [&] { rs->RecordCount(); },
        [&] { rs->MoveFirst(); },
        [&] { rs->SetAbsolutePosition(1); },
        [&] { rs->AbsolutePosition(); },
        [&] { rs->IsEOF(); },
        [&] { rs->AddNew(); },
        [&] { rs->AddNew(com::Variant("a"), com::Variant("x")); },
        [&] { rs->SetFilter("a='1'"); },
        [&] { rs->SetSort("a"); },
        [&] { rs->Find("a='1'"); },
        [&] { rs->Fields("a").Value(); },
        [&] { rs->SaveXml(); },
        [&] { rs->Close(); },
        [&] { rs->Clone(); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      try {
        calls[i]();
        ADD_FAILURE() << "no error";
      } catch (const com::ComError& e) {
        EXPECT_EQ(e.Number(), adoerr::kObjectClosed);
        EXPECT_EQ(e.Description(), "Operation is not allowed when the object is closed.");
      }
    }
  }
  closed->Open();
  EXPECT_EQ(closed->RecordCount(), 0) << "reopening gives the same fields, no rows";
  EXPECT_EQ(closed->Fields().Count(), 1);
}

TEST(RecordsetFailures, PlannedFailuresFireOnTheNthCall) {
  auto rs = MakeTable({"a"}, {});
  // The second AddNew fails and the plan is then spent, so the third succeeds. Two rows remain,
  // "1" and "3".
  rs->Failures().FailOn(Operation::AddNew, 2, adoerr::kMultipleStep);
  rs->AddNew(com::Variant("a"), com::Variant("1"));
  EXPECT_EQ(ErrorOf([&] { rs->AddNew(com::Variant("a"), com::Variant("2")); }),
            adoerr::kMultipleStep);
  rs->AddNew(com::Variant("a"), com::Variant("3"));
  EXPECT_EQ(rs->RecordCount(), 2);
  // A persistent failure keeps firing from the given call on, so both saves fail until Clear
  // removes the plan.
  rs->Failures().FailOn(Operation::Save, 1, adoerr::kUnspecified, /*persistent=*/true);
  EXPECT_NE(ErrorOf([&] { rs->SaveXml(); }), 0);
  EXPECT_NE(ErrorOf([&] { rs->SaveXml(); }), 0);
  rs->Failures().Clear();
  EXPECT_EQ(ErrorOf([&] { rs->SaveXml(); }), 0);
}

TEST(RecordsetDispatch, CallsByNameReachTheMembers) {
  auto rs = MakeTable({"strEMail"}, {{"b@x"}, {"a@x"}});
  std::vector<com::Variant> sort{com::Variant("strEMail ASC")};
  // Sorting puts a@x ahead of b@x and leaves the cursor on the first row of the new order, which
  // is why Collect reads a@x below.
  rs->Invoke("Sort", com::CallKind::PropertyPut, sort);
  std::vector<com::Variant> none;
  // Member names are matched without regard to case here as well.
  EXPECT_EQ(rs->Invoke("recordcount", com::CallKind::PropertyGet, none), com::Variant(int32_t{2}));
  std::vector<com::Variant> key{com::Variant("strEMail")};
  EXPECT_EQ(rs->Invoke("Collect", com::CallKind::PropertyGet, key), com::Variant("a@x"));
  rs->Invoke("MoveNext", com::CallKind::Method, none);
  // One step from the first of two rows reaches the second, so EOF is still false.
  EXPECT_EQ(rs->Invoke("EOF", com::CallKind::PropertyGet, none), com::Variant(false));
  // 438 is Automation's error for a member the object does not have.
  EXPECT_EQ(ErrorOf([&] { rs->Invoke("NoSuchMember", com::CallKind::Method, none); }), 438);
}

}  // namespace
}  // namespace corvane::ado
