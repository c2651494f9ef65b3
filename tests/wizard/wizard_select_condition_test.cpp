// Selecting recipients by condition on page 4: the dialog as the wizard
// fills it, the ticks each condition sets on Outlook and file rows, the
// report, the grid's sort by its tick column, and conditions the recordset
// cannot search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/ado/ado_errors.h"
#include "platform/ado/criteria.h"
#include "platform/forms/msgbox_style.h"
#include "preview/frm_select_deselect.h"
#include "support/error_of.h"
#include "wizard/recipient_page_test_support.h"

namespace corvane::wizard {
namespace {

using preview::frmSelectDeselect;
using test_support::ErrorOf;
using Names = std::vector<std::string>;

// What the person does in the dialog: the field, then the value (typed in
// the box or the category picker, whichever shows), then the condition,
// then Select, UnSelect or Cancel.
struct Choice {
  // Plays the condition dialog of page 4 and compares the ticks and messages it leaves. A test
  // loads contacts or file rows, sets the starting ticks, and hands a Choice to Run, which
  // registers the dialog's answers and then clicks the link that opens it. The order matters:
  // loading makes a new list, so ticks come after it and before Run. Results are read from the
  // wizard's recordset, its labels and the recorded messages. The last test leaves the dialog out
  // and calls the find loop itself.
  std::string field;
  std::string condition;
  std::string value;
  // Select is the default, so a row names a button only when it unselects or cancels.
  int16_t button = preview::kSelectDeselectSelect;
};

class SelectConditionTest : public testing::RecipientPageTest {
 protected:
  // Five contacts; e@x is on the do-not-send list.
  void LoadContacts() {
    // Registered before the rows are prepared, so that e@x is kept out of the shown rows. It
    // carries the category Business on purpose: a search that ignored the filter would count three
    // matches, not two.
    DoNotSend({"e@x"});
    OutlookList();
    const struct {
      const char* email;
      const char* categories;
      const char* lastName;
    } rows[] = {
        {"a@x", "Business, Personal", "O'Neil"}, {"b@x", "Business", "Smith"},  {"c@x", "", ""},
        {"d@x", "Personal", "O'Neil"},           {"e@x", "Business", "Hidden"},
    };
    for (const auto& r : rows)
      AddRow({{"EMail1Address", r.email},
              {"strName", std::string("n ") + r.email},
              {"Categories", r.categories},
              {"LastName", r.lastName}});
    Prepare();
  }
  // A file list whose headers hold a bracket and a quote.
  void LoadFile() {
    // In recordset criteria a bracket closes a field name and a quote ends a text value, so these
    // headers break any criterion built by plain joining.
    const Names fields = {"Email", "Last]Name", "Note's"};
    FileList(fields, "Email");
    // The field list as the fields page leaves it: the file's fields, then
    // the three flag columns.
    std::vector<com::Variant> names;
    for (const std::string& f : fields)
      names.push_back(com::Variant(f));
    // The flag columns are part of the field list here so that a test can show the dialog leaving
    // them out.
    for (const char* flag : {kDuplicatesColumn, kDoNotSendToColumn, kTickedColumn})
      names.push_back(com::Variant(std::string(flag)));
    wizard->varFieldList = com::Variant(com::SafeArray::Of(names));
    AddRow({{"Email", "p@x"}, {"Last]Name", "x"}, {"Note's", "it's due"}});
    AddRow({{"Email", "q@x"}, {"Last]Name", "y"}, {"Note's", "paid"}});
    AddRow({{"Email", "r@x"}, {"Last]Name", "x"}, {"Note's", "50% off"}});
    Prepare();
  }

  // Runs the link with the person's choice; the messages it showed.
  std::vector<forms::UiRecord> Run(const Choice& c) {
    Ui().OnForm<frmSelectDeselect>([c](frmSelectDeselect& d) {
      // The field comes first because it decides whether the category picker or the text box
      // shows; the visibility test below depends on it.
      d.cboFields.Choose(c.field);
      if (d.cboCategories.Visible())
        d.cboCategories.Type(c.value);
      else
        d.txtValue.Type(c.value);
      d.cboCondition.Choose(c.condition);
      if (c.button == preview::kSelectDeselectSelect)
        d.cmdSelect.Click();
      else if (c.button == preview::kSelectDeselectUnselect)
        d.cmdDeSelect.Click();
      else
        d.cmdCancel.Click();
    });
    // Taken after the handler is registered and before the click, so only messages of this run are
    // returned.
    const size_t before = Messages().size();
    wizard->lblCategory_Click();
    return MessagesFrom(before);
  }
};

TEST_F(SelectConditionTest, ConditionsTickTheirShownRowsAndReportThem) {
  const std::string selected = "Selected contacts - " + common::AppTitle();
  const std::string unselected = "Unselected contacts - " + common::AppTitle();
  const Names all = {"a@x", "b@x", "c@x", "d@x"};
  // A category cell is a list, and EQUALS compares whole entries without regard to case:
  // "business" finds a@x, with "Business, Personal", and b@x. "Bus" equals no entry but is
  // contained in both.
  const struct {
    const char* label;
    Names ticked;  // before the link
    Choice choice;
    // For the unselect row, NOT EQUALS O'Neil meets b@x with Smith and c@x with an empty name, so
    // a@x and d@x keep their ticks.
    Names after;
    std::string report;  // "" for no message
    std::string title;
  } cases[] = {
      {"a category in other letter case",
       {},
       {"Categories", "EQUALS", "business"},
       {"a@x", "b@x"},
       "2 contact(s) were selected based on Categories EQUALS business.",
       selected},
      {"a part of a category does not equal it", {}, {"Categories", "EQUALS", "Bus"}, {}, "", ""},
      {"a part of a category is contained",
       {},
       {"Categories", "CONTAINS", "Bus"},
       {"a@x", "b@x"},
       "2 contact(s) were selected based on Categories CONTAINS Bus.",
       selected},
      {"not equal takes rows without any category",
       {},
       {"Categories", "NOT EQUALS", "Business"},
       {"c@x", "d@x"},
       "2 contact(s) were selected based on Categories NOT EQUALS Business.",
       selected},
      {"an empty category takes the rows without one",
       {},
       {"Categories", "EQUALS", ""},
       {"c@x"},
       "1 contact(s) were selected based on Categories EQUALS .",
       selected},
      {"a typed value with a quote",
       {},
       {"LastName", "EQUALS", "O'Neil"},
       {"a@x", "d@x"},
       "2 contact(s) were selected based on LastName EQUALS O'Neil.",
       selected},
      {"is not empty whatever the box holds",
       {},
       {"LastName", "IS NOT EMPTY", "zzz"},
       {"a@x", "b@x", "d@x"},
       "3 contact(s) were selected based on LastName IS NOT EMPTY zzz.",
       selected},
      {"already ticked rows are counted",
       {"a@x", "b@x"},
       {"Categories", "EQUALS", "Business"},
       {"a@x", "b@x"},
       "2 contact(s) were selected based on Categories EQUALS Business.",
       selected},
      {"unticking by a typed value",
       all,
       {"LastName", "NOT EQUALS", "O'Neil", preview::kSelectDeselectUnselect},
       {"a@x", "d@x"},
       "2 contact(s) were unselected based on LastName NOT EQUALS O'Neil.",
       unselected},
      {"unticking with no match shows nothing",
       all,
       {"LastName", "EQUALS", "Nobody", preview::kSelectDeselectUnselect},
       all,
       "",
       ""},
      {"cancel changes nothing",
       {"b@x"},
       {"Categories", "EQUALS", "Business", preview::kSelectDeselectNothing},
       {"b@x"},
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Loaded again for each row, so that ticks from the row before do not count.
    LoadContacts();
    Tick(c.ticked, "EMail1Address");
    const auto shown = Run(c.choice);
    if (c.report.empty()) {
      // The streamed text is evaluated only when the expectation fails, so the first message is
      // not read from an empty list.
      EXPECT_TRUE(shown.empty()) << shown.front().text;
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.report);
      EXPECT_EQ(shown[0].title, c.title);
      // The mask keeps the icon part of the style, so the check does not depend on the button
      // flags.
      EXPECT_EQ(shown[0].style & 0xF0, forms::vbInformation);
    }
    EXPECT_EQ(wizard->lblSelected.Caption(), std::to_string(c.after.size()) + " of 4 selected!");
    EXPECT_EQ(wizard->dgVData.DataSource(), wizard->m_Rs) << "the grid is attached again";
    EXPECT_FALSE(forms::Default<frmSelectDeselect>().IsLoaded());
    EXPECT_EQ(wizard->MousePointer(), forms::vbDefault);
    EXPECT_EQ(Ticked("EMail1Address"), c.after) << "the do-not-send row e@x is never ticked";
  }
}

TEST_F(SelectConditionTest, TheDialogOffersTheSourcesFieldsAndSortedCategories) {
  DoNotSend({});
  OutlookList();
  AddRow({{"EMail1Address", "a@x"}, {"Categories", "Personal, business"}});
  AddRow({{"EMail1Address", "b@x"}, {"Categories", "Holiday Cards"}});
  Prepare();
  Names fields, categories;
  // The starting values differ from what is expected, so a dialog that never opened would fail the
  // checks below.
  std::string categoryText = "unread";
  bool boxShown = true;
  Ui().OnForm<frmSelectDeselect>([&](frmSelectDeselect& d) {
    for (int32_t i = 0; i < d.cboFields.ListCount(); ++i)
      fields.push_back(d.cboFields.List(i));
    for (int32_t i = 0; i < d.cboCategories.ListCount(); ++i)
      categories.push_back(d.cboCategories.List(i));
    categoryText = d.cboCategories.Text();
    boxShown = d.txtValue.Visible();
    EXPECT_EQ(d.cboFields.Text(), "Categories");
    EXPECT_EQ(d.cboCondition.Text(), "EQUALS");
    // Read while the dialog is open: the wizard shows the hourglass during the whole run, not only
    // during the search.
    EXPECT_EQ(wizard->MousePointer(), forms::vbHourglass);
    d.cmdCancel.Click();
  });
  wizard->lblCategory_Click();
  // Categories is put in front of the 61 Outlook fields, 1 + 61 = 62. Entry n of the combo is
  // therefore field n - 1 of the wizard's list, checked at both ends with 0 and 60.
  ASSERT_EQ(fields.size(), 62u);
  EXPECT_EQ(fields[0], "Categories");
  int32_t at = 0;
  EXPECT_EQ(fields[1], wizard->varOutlookFieldNames_GetItem(at));
  at = 60;
  EXPECT_EQ(fields[61], wizard->varOutlookFieldNames_GetItem(at));
  // The cell "Personal, business" is split into two entries, and the sort ignores letter case: by
  // character code the lower-case business would come last.
  EXPECT_EQ(categories, (Names{"business", "Holiday Cards", "Personal"}));
  EXPECT_EQ(categoryText, "") << "no category stands chosen";
  EXPECT_FALSE(boxShown);

  // The same wizard now gets a file source, so the combo must be filled from the new field list
  // and the text box must take the picker's place.
  LoadFile();
  fields.clear();
  Ui().OnForm<frmSelectDeselect>([&](frmSelectDeselect& d) {
    for (int32_t i = 0; i < d.cboFields.ListCount(); ++i)
      fields.push_back(d.cboFields.List(i));
    EXPECT_EQ(d.cboFields.Text(), "Email");
    EXPECT_TRUE(d.txtValue.Visible());
    EXPECT_FALSE(d.cboCategories.Visible());
    d.cmdCancel.Click();
  });
  wizard->lblCategory_Click();
  EXPECT_EQ(fields, (Names{"Email", "Last]Name", "Note's"})) << "no flag column is offered";
}

TEST_F(SelectConditionTest, AnEmptyListShowsItsMessageAndNoDialog) {
  OutlookList();
  const size_t before = Messages().size();
  wizard->lblCategory_Click();
  const auto shown = MessagesFrom(before);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No contacts available to select/unselect.");
  EXPECT_EQ(shown[0].title, "No Contacts - " + common::AppTitle());
  // Looks through the record of shown forms, because the message alone would not prove that the
  // dialog stayed closed.
  for (const auto& f : Ui().Forms())
    EXPECT_NE(f.form, "frmSelectDeselect");
}

TEST_F(SelectConditionTest, UntickingByCategoryWhileSortedTickedFirstMissesNoRow) {
  LoadContacts();
  Tick({"a@x", "b@x", "c@x", "d@x"}, "EMail1Address");
  // A click on the tick column's header sorting descending: ticked rows
  // first, the next click to sort ascending.
  wizard->SetSortDirection("DESC");
  // The click sorts by the tick column in the direction set above and turns the stored direction
  // round for the next click.
  wizard->dgVData_HeadClick(0);
  ASSERT_EQ(wizard->SortDirection(), "ASC");
  ASSERT_TRUE(wizard->SortedByTicked());
  // Unticking a row changes the very column the list is sorted by, so the row moves away under the
  // search. With a@x and b@x both matching, a loop that just stepped on could pass over the
  // second; both must be met.
  const auto shown = Run({"Categories", "EQUALS", "Business", preview::kSelectDeselectUnselect});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "2 contact(s) were unselected based on Categories EQUALS Business.");
  EXPECT_EQ(wizard->SortDirection(), "ASC") << "sorted ticked first again";
  EXPECT_EQ(Ticked("EMail1Address"), (Names{"c@x", "d@x"}));
}

TEST_F(SelectConditionTest, FileHeadersWithBracketsAndQuotesAreTakenAsTheyAre) {
  const struct {
    const char* label;
    Choice choice;
    Names after;
  } cases[] = {
      {"a header holding ]", {"Last]Name", "EQUALS", "x"}, {"p@x", "r@x"}},
      {"a header holding a quote", {"Note's", "CONTAINS", "it's"}, {"p@x"}},
      {"not equals on a header holding ]", {"Last]Name", "NOT EQUALS", "x"}, {"q@x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    LoadFile();
    const auto shown = Run(c.choice);
    ASSERT_EQ(shown.size(), 1u);
    // The expected text is built from the choice as typed, so any escaping done for the search
    // must not show in the report.
    EXPECT_EQ(shown[0].text, std::to_string(c.after.size()) +
                                 " contact(s) were selected based on " + c.choice.field + " " +
                                 c.choice.condition + " " + c.choice.value + ".");
    EXPECT_EQ(Ticked("Email"), c.after);
  }
}

// A typed wildcard inside a CONTAINS value cannot be searched: the person
// is told so in the procedure's error message, not left to think that no
// row matched, and no tick changes.
TEST_F(SelectConditionTest, AConditionTheListCannotSearchIsReported) {
  // The row r@x holds "50% off", so the first value does occur in the list; silence would wrongly
  // read as no match.
  for (const char* value : {"50%", "a*b"}) {
    SCOPED_TRACE(value);
    LoadFile();
    // One tick is set on a row that neither value matches, so a cleared or added tick would show
    // after the failed search.
    Tick({"q@x"}, "Email");
    const auto shown = Run({"Note's", "CONTAINS", value});
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 is a test of how the text begins; the rest of the
    // message is left open.
    EXPECT_EQ(shown[0].text.rfind("Error 3001: ", 0), 0u) << shown[0].text;
    EXPECT_EQ(shown[0].title, "frmWizard.SelectDeselectIn_Rs - " + common::AppTitle());
    EXPECT_EQ(shown[0].style & 0xF0, forms::vbCritical);
    EXPECT_EQ(Ticked("Email"), (Names{"q@x"}));
    EXPECT_EQ(wizard->dgVData.DataSource(), wizard->m_Rs) << "the grid is still reloaded";
  }
}

TEST_F(SelectConditionTest, TheFindLoopSetsEveryMatchOnceAndRaisesWhatItCannotSearch) {
  LoadContacts();
  // Sorted by name descending under the grid's filter: the loop resumes
  // after each row it set and meets each matching row once.
  wizard->m_Rs->SetSort("strName DESC");
  // The lower-case value still meets O'Neil on a@x and d@x, which gives the 2.
  const ado::Condition oneil{"LastName", ado::CompareOp::Equal, ado::Literal::Of("o'neil")};
  EXPECT_EQ(wizard->SelectDeselectIn_Rs_Find(wizard->m_Rs, oneil, true), 2);
  // The result counts the matching rows, not the changed ones, so a second run over ticked rows
  // gives 2 again.
  EXPECT_EQ(wizard->SelectDeselectIn_Rs_Find(wizard->m_Rs, oneil, true), 2) << "counted again";
  // A lone % matches whatever the address holds. The count is 4 and not 5 because e@x is hidden by
  // the filter.
  const ado::Condition all{"EMail1Address", ado::CompareOp::Like, ado::Literal::Of("%")};
  EXPECT_EQ(wizard->SelectDeselectIn_Rs_Find(wizard->m_Rs, all, false), 4) << "shown rows only";
  // An unknown field has to raise an error from the loop; a result of 0 would look like a search
  // without a match.
  const ado::Condition missing{"NoSuchField", ado::CompareOp::Equal, ado::Literal::Of("x")};
  EXPECT_EQ(ErrorOf([&] { wizard->SelectDeselectIn_Rs_Find(wizard->m_Rs, missing, true); }),
            ado::adoerr::kItemNotFound);
}

}  // namespace
}  // namespace corvane::wizard
