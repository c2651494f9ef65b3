// The wizard's merge-field lists: the Outlook layout replaces whatever the
// lists held, with Empty values (not ""); the file layout puts the three
// flag names after the file's fields; the value reset writes "" and is
// silent on lists never sized; a list too short for the Outlook names
// raises 9 and is left whole.
#include "filesources/merge_field_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_test_support.h"
#include "platform/com/com_error.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "recipients/contact_field_index.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

using wizard::frmWizard;

// Works on the wizard's default instance, which is created on first use. Names and Types read a
// list from its lower to its upper bound, so a test can tell an Empty element from an empty text.
class MergeFieldListsTest : public common::testing::CommonTest {
 protected:
  ~MergeFieldListsTest() override { forms::ReleaseAllDefaults(); }
  frmWizard& Wizard() { return forms::Default<frmWizard>(); }

  static std::vector<std::string> Names(const com::Variant& list) {
    std::vector<std::string> out;
    const com::SafeArray& a = list.AsArray();
    // An element that is no string gets a marker, so an Empty value cannot pass for "" in a
    // comparison.
    for (int32_t i = a.LBound(); i <= a.UBound(); ++i)
      out.push_back(a[i].IsString() ? *a[i].Get<std::string>() : "<not a text>");
    return out;
  }
  static std::vector<com::VarType> Types(const com::Variant& list) {
    std::vector<com::VarType> out;
    const com::SafeArray& a = list.AsArray();
    for (int32_t i = a.LBound(); i <= a.UBound(); ++i)
      out.push_back(a[i].Type());
    return out;
  }
  // The expected names come from the shared field table, so this comparison checks the copying;
  // the spellings are pinned by a test of their own.
  static std::vector<std::string> OutlookLayout() {
    const auto& names = recipients::ContactFieldNames();
    return {names.begin(), names.end()};
  }
};

TEST_F(MergeFieldListsTest, TheOutlookLayoutReplacesWhateverTheListsHeld) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as none of the lambdas captures anything.
    void (*before)(frmWizard&);
  };
  const Case cases[] = {
      {"never sized", [](frmWizard&) {}},
      {"a file layout with values",
       [](frmWizard& w) {
         // Five fields and the three flag names make eight entries, fewer than the 61 needed, so
         // the list has to grow.
         SetFileFieldLayout({"Name", "Email", "City", "Zip", "Phone"}, w.varFieldList,
                            w.varFieldValues);
         w.varFieldValues.AsArray()[1] = std::string("ann@example.com");
       }},
      {"the Outlook layout of the last load, with values",
       [](frmWizard& w) {
         w.Initialize_OL_Contact_Fields();
         // Values at position 1 and at the last position, 60, show that the whole range is cleared
         // and not just its beginning.
         w.varFieldValues.AsArray()[recipients::cfiEMail1Address] = std::string("a@example.com");
         w.varFieldValues.AsArray()[recipients::cfiEmail3AddressType] = std::string("SMTP");
       }},
      {"a longer file layout",
       [](frmWizard& w) {
         std::vector<std::string> many;
         // 70 fields and three flags give 73 entries; the list must shrink to 61, with no "Column"
         // name left behind the Outlook ones.
         for (int i = 0; i < 70; ++i)
           many.push_back("Column" + std::to_string(i));
         SetFileFieldLayout(many, w.varFieldList, w.varFieldValues);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmWizard& w = Wizard();
    c.before(w);
    w.Initialize_OL_Contact_Fields();
    EXPECT_EQ(w.varFieldList.AsArray().LBound(), 0);
    EXPECT_EQ(Names(w.varFieldList), OutlookLayout());
    EXPECT_EQ(w.varFieldValues.AsArray().LBound(), 0);
    EXPECT_EQ(Types(w.varFieldValues), std::vector<com::VarType>(61, com::VarType::Empty))
        << "freshly sized values hold no value, not the empty text";
    // Ends the life of w, so the next case starts with lists that were never sized.
    forms::ReleaseAllDefaults();
  }
}

TEST_F(MergeFieldListsTest, TheSpellingsTheLoadersRelyOn) {
  frmWizard& w = Wizard();
  w.Initialize_OL_Contact_Fields();
  // The comparison is case-sensitive: position 1 is spelled "EMail1Address" with a capital M,
  // while its neighbours at 28, 54 and 56 start with "Email".
  const std::pair<int32_t, const char*> rows[] = {
      {0, "strName"},           {1, "EMail1Address"},
      {10, "EntryID"},          {11, "Categories"},
      {17, "Birthday"},         {28, "Email1AddressType"},
      {53, "Anniversary"},      {54, "Email2Address"},
      {56, "Email3Address"},    {59, "Email2AddressType"},
      {60, "Email3AddressType"}};
  for (auto [position, name] : rows) {
    SCOPED_TRACE(position);
    int32_t index = position;
    EXPECT_EQ(w.varFieldList_GetItem(index), name);
  }
  // The count is the upper bound of the list, not the number of names: 61 names at positions 0 to
  // 60 give 60. A loop over the names has to include it.
  EXPECT_EQ(w.varFieldList_GetCount(), 60);
}

TEST_F(MergeFieldListsTest, TheFileLayoutEndsWithTheThreeFlagNames) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"five fields", {"Name", "Email", "City", "Zip", "Phone"}},
      {"one field", {"Email"}},
      {"no field", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a plain text instead of an array, so the layout must replace the variant rather
    // than resize what it holds.
    com::Variant list = com::Variant(std::string("left over"));
    com::Variant values;
    SetFileFieldLayout(c.fields, list, values);
    std::vector<std::string> expected = c.fields;
    // The flags come in this fixed order even when the file has no fields; the list then has just
    // these three entries.
    expected.insert(expected.end(),
                    {"Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"});
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(Types(values), std::vector<com::VarType>(expected.size(), com::VarType::Empty));
  }
}

TEST_F(MergeFieldListsTest, ClearingTheValuesWritesTheEmptyTextAndIsSilentOnUnsizedLists) {
  frmWizard& w = Wizard();
  // The reset may run before any load, when there is no array to walk through; it must neither
  // raise an error nor create one.
  EXPECT_NO_THROW(w.Clear_varFieldValues());
  EXPECT_TRUE(w.varFieldValues.IsEmpty()) << "nothing sized by the reset";
  EXPECT_TRUE(w.varFieldList.IsEmpty());

  SetFileFieldLayout({"Name", "Email"}, w.varFieldList, w.varFieldValues);
  w.varFieldValues.AsArray()[0] = std::string("Ann");
  // Two fields and three flags fill positions 0 to 4, so this is the last one, the ticked flag.
  // The reset clears flags as well as fields.
  w.varFieldValues.AsArray()[4] = std::string("True");
  w.Clear_varFieldValues();
  // All five are strings now, also those that were still Empty. After a reset a value is thus "",
  // whereas a freshly sized one is Empty.
  EXPECT_EQ(Types(w.varFieldValues), std::vector<com::VarType>(5, com::VarType::String));
  EXPECT_EQ(Names(w.varFieldValues), std::vector<std::string>(5, ""));
  EXPECT_EQ(Names(w.varFieldList),
            (std::vector<std::string>{"Name", "Email", "Orvath_CRV_Duplicates",
                                      "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"}))
      << "the names are left alone";
}

TEST_F(MergeFieldListsTest, WritingTheOutlookNamesNeedsAListThatReachesPosition60) {
  struct Case {
    const char* what;
    com::Variant list;
  };
  // The upper bound decides: "0 to 59" has 60 elements and misses by one, as the last name goes to
  // position 60.
  const Case cases[] = {
      {"never sized", com::Variant()},
      {"0 to 40", com::Variant(com::SafeArray({com::SafeArray::Bound{0, 40}}))},
      {"0 to 59", com::Variant(com::SafeArray({com::SafeArray::Bound{0, 59}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmWizard& w = Wizard();
    w.varFieldList = c.list;
    try {
      w.Set_varFieldList_Values();
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), com::err::kSubscriptOutOfRange);
    }
    if (c.list.IsArray()) {
      // The list must be untouched after the error. With "0 to 40" all 41 elements are still
      // Empty, although the first 41 names would have fitted.
      EXPECT_EQ(Types(w.varFieldList),
                std::vector<com::VarType>(c.list.AsArray().ElementCount(), com::VarType::Empty))
          << "nothing written into a list too short";
    }
    forms::ReleaseAllDefaults();
  }

  // Sized 0 to 60: the names are written, the values left alone.
  frmWizard& w = Wizard();
  // The argument is the upper bound, so 60 gives both lists 61 elements.
  SizeFieldLists(60, w.varFieldList, w.varFieldValues);
  w.varFieldValues.AsArray()[5] = std::string("Contoso");
  w.Set_varFieldList_Values();
  EXPECT_EQ(Names(w.varFieldList), OutlookLayout());
  // Writing the names is separate from resetting the values, so a value set beforehand survives
  // it.
  EXPECT_EQ(runtime::CStr(w.varFieldValues.AsArray()[5]), "Contoso");
}

}  // namespace
}  // namespace corvane::filesources
