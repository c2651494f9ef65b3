// The six accessors through which other code and other apartments read
// the wizard's two field lists: 0 and "" for a list never filled, the upper
// bound (not the number of entries) as the count, and 9 for an index
// outside an allocated list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_test_support.h"
#include "filesources/merge_field_lists.h"
#include "platform/com/com_error.h"
#include "platform/forms/form.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

using wizard::frmWizard;

// The tests work on the default instance of the form. Releasing it in the destructor also covers a
// test that ended early, so the next one starts with new lists.
class FieldListAccessorsTest : public common::testing::CommonTest {
 protected:
  ~FieldListAccessorsTest() override { forms::ReleaseAllDefaults(); }
};

// Returns 0 when the read raised nothing, so a missing error fails the caller's comparison just as
// a wrong number does.
int32_t ErrorOf(const frmWizard& w, int32_t index) {
  try {
    (void)w.varFieldList_GetItem(index);
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(FieldListAccessorsTest, TheFieldListAccessorsFollowTheListsState) {
  struct Item {
    int32_t index;
    std::string text;
  };
  struct Case {
    const char* what;
    void (*set)(frmWizard&);
    int32_t lbound;
    int32_t count;
    std::vector<Item> items;
    std::vector<int32_t> outOfRange;
  };
  // A list of one element has the count 0, the same as a list never filled; only reading an item
  // tells them apart. Five file fields take 0 to 4 and the three added columns 5 to 7, so the
  // count is 7 and 8 is the first index outside. A list never filled raises no error, not even for
  // -3.
  const Case cases[] = {
      {"never filled", [](frmWizard&) {}, 0, 0, {{0, ""}, {5, ""}, {-3, ""}, {1000, ""}}, {}},
      {"one element",
       [](frmWizard& w) { w.varFieldList = com::Variant(com::SafeArray::Of({"Email"})); },
       0,
       0,
       {{0, "Email"}},
       {1, -1}},
      {"a file of five fields",
       [](frmWizard& w) {
         SetFileFieldLayout({"Name", "Email", "City", "Zip", "Phone"}, w.varFieldList,
                            w.varFieldValues);
       },
       0,
       7,
       {{0, "Name"},
        {4, "Phone"},
        {5, "Orvath_CRV_Duplicates"},
        {6, "Orvath_CRV_DoNotSendTo"},
        {7, "Orvath_CRV_Ticked"}},
       {8, -1}},
      {"an element without a value reads as the empty text",
       [](frmWizard& w) {
         // The bounds 0 and 2 allocate three elements and give none a value. Reading one is no
         // error, but index 3 is already outside.
         w.varFieldList = com::Variant(com::SafeArray({com::SafeArray::Bound{0, 2}}));
       },
       0,
       2,
       {{1, ""}},
       {3}},
      {"the Outlook layout",
       [](frmWizard& w) { w.Initialize_OL_Contact_Fields(); },
       0,
       60,
       {{0, "strName"}, {60, "Email3AddressType"}},
       {61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The default instance is made on first use and then shared, so it has to be released at the
    // end of each case, or the next would find this one's lists.
    frmWizard& w = forms::Default<frmWizard>();
    c.set(w);
    EXPECT_EQ(w.varFieldList_GetLBound(), c.lbound);
    EXPECT_EQ(w.varFieldList_GetCount(), c.count);
    for (const Item& item : c.items) {
      int32_t index = item.index;
      EXPECT_EQ(w.varFieldList_GetItem(index), item.text) << "index " << item.index;
    }
    for (int32_t index : c.outOfRange)
      EXPECT_EQ(ErrorOf(w, index), com::err::kSubscriptOutOfRange) << "index " << index;
    // Filling the lists did not load the form either, so both can be done on a form that was never
    // shown.
    EXPECT_FALSE(w.IsLoaded()) << "reading the lists does not load the form";
    forms::ReleaseAllDefaults();
  }
}

TEST_F(FieldListAccessorsTest, TheOutlookFieldNamesCountIsTheirUpperBound) {
  // Nothing is filled by the test here: these names are present on a new default instance, while
  // varFieldList starts out unfilled. The two lists both end at 60 but differ in content, with
  // "WebPage" last here and "Email3AddressType" there.
  frmWizard& w = forms::Default<frmWizard>();
  EXPECT_EQ(w.varOutlookFieldNames_GetLBound(), 0);
  EXPECT_EQ(w.varOutlookFieldNames_GetCount(), 60);
  int32_t last = 60;
  EXPECT_EQ(w.varOutlookFieldNames_GetItem(last), "WebPage");
  for (int32_t index : {61, -1}) {
    SCOPED_TRACE(index);
    try {
      (void)w.varOutlookFieldNames_GetItem(index);
      // Reached only if the read raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), com::err::kSubscriptOutOfRange);
    }
  }
  // A list never filled in this apartment answers 0 and "".
  w.varOutlookFieldNames = com::Variant();
  // Index 12 was valid while the list was filled. With the list emptied it gives the empty text
  // instead of an error.
  int32_t any = 12;
  EXPECT_EQ(w.varOutlookFieldNames_GetLBound(), 0);
  EXPECT_EQ(w.varOutlookFieldNames_GetCount(), 0);
  EXPECT_EQ(w.varOutlookFieldNames_GetItem(any), "");
}

}  // namespace
}  // namespace corvane::filesources
