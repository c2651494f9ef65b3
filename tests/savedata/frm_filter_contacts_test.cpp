// The filter editor: its columns and stored rows, Add To List with its
// checks, the pickers' reactions, the field check on a person's tick,
// double-click, the header sort, Remove, and OK (the half-entry question,
// one save of the whole list, the wizard's labels, a failed save) and
// Cancel.
#include "savedata/frm_filter_contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/saved_table.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_test_support.h"

namespace corvane::savedata {
namespace {

// This is the text by which SetUp tells the half-entry question from other messages, so that it
// gets answer_ instead of the general vbOK.
constexpr const char* kHalfEntryQuestion =
    "Do you want to add the new criteria that you entered to your filter?";
constexpr const char* kFieldNamesDiffer =
    "This filter cannot be applied to this list because the field names are different.";

// One filter line as the tests compare it. The tick is part of the equality, so each comparison of
// rows also checks which ones are ticked.
struct Row {
  std::string field, condition, value;
  bool ticked = false;
  bool operator==(const Row&) const = default;
  // Compares the same four members as the equality, in the order field, condition, value, tick.
  // Rows that differ only in the tick sort with the unticked one first, so sorted lists compare
  // reliably.
  bool operator<(const Row& o) const {
    return std::tie(field, condition, value, ticked) <
           std::tie(o.field, o.condition, o.value, o.ticked);
  }
};

// GoogleTest prints a Row through this when an expectation fails. The tick appears as 1 or 0.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.field << ", " << r.condition << ", '" << r.value << "', " << r.ticked
             << "}";
}

// Returns the rows in the order the list shows them, unsorted, so a test can check the order as
// well. The item's own text is the first column, which must read WHERE on every row; the sub-items
// 1 to 3 are field, condition and value.
std::vector<Row> ListRows(frmFilterContacts& f) {
  std::vector<Row> out;
  for (const auto& item : f.lstVFilter.ListItems()) {
    EXPECT_EQ(item->Text(), "WHERE");
    out.push_back({item->SubItems(1), item->SubItems(2), item->SubItems(3), item->Checked});
  }
  return out;
}

// A test usually stores rows with StoreFilter, acts on the dialog inside WithEditor, and then
// checks the outcome through Stored, the messages shown or the wizard's labels. What the dialog
// holds has to be copied out inside the callback, because the dialog has been closed by the time
// WithEditor returns.
class FilterEditorTest : public wizard::testing::WizardTest {
 protected:
  // As the common fixture, with the half-entry question answered by
  // answer_.
  void SetUp() override {
    StartText(common::testing::PersonalProfile());
    common::SaveSettingValue("FolderPath", testing::kFolderPath);
    // The handler captures this and reads answer_ only when the question comes up, so a test can
    // still change the answer after SetUp, even between two openings of the editor.
    Ui().OnMessage(kHalfEntryQuestion, [this](const forms::MessageBoxRequest&) { return answer_; })
        .Always();
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    // Comes last so that a message raised while the wizard opens already finds its handler.
    Open();
  }

  // Stores these rows as the filter and lets the wizard's table read them
  // as they were stored (ticks included).
  void StoreFilter(const std::vector<Row>& rows) {
    std::vector<SavedRow> saved;
    for (const Row& r : rows)
      saved.push_back({r.field, "", r.condition, r.value, r.ticked});
    // The rows go in through the wizard's own table object, so the editor opened later works on
    // them. A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Wizard().gclsAdvFilter->RowsReplace(saved));
  }
  // The stored rows as the data e-mail holds them (sorted by the load).
  std::vector<Row> Stored() {
    // A fresh object is loaded here, not the wizard's, so the result shows what was really stored
    // and not what the wizard still has in memory.
    clsAdvFilter filter;
    EXPECT_TRUE(filter.AdvanceFilterMailOpen());
    std::vector<Row> out;
    // Positions count from 1 and are passed as text. With two rows the loop visits "1" and "2";
    // with none it is skipped and the result is empty.
    for (int32_t n = 1; n <= filter.Count(); ++n) {
      filter.SetAbsolutePosition(std::to_string(n));
      out.push_back(
          {filter.strField(), filter.strCondition(), filter.strValue(), filter.blnChecked()});
    }
    // Sorted by Row's own order, so an expected list of several rows must be sorted the same way
    // before it is compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string StoredFilterBody() { return StoredBody(kAdvanceFilterSubject); }

  // The editor opened from the wizard's filter link; the person acts on
  // it, then it is cancelled when still open. True when it was left open.
  bool WithEditor(const std::function<void(frmFilterContacts&)>& person) {
    bool leftOpen = false;
    // Has to be registered before the link is clicked, since the click is what shows the form. The
    // callback writes to leftOpen by reference and has finished when the click returns.
    Ui().OnForm<frmFilterContacts>([&](frmFilterContacts& f) {
      person(f);
      // Read before the Cancel below, which would otherwise hide whether the person's own action
      // had closed the dialog.
      leftOpen = f.IsLoaded() && f.IsShown();
      if (leftOpen)
        f.cmdFCancel.Click();
    });
    Wizard().lblFilterLink_Click();
    return leftOpen;
  }
  // With the default, an unexpected half-entry question leaves the dialog open instead of storing
  // or dropping the entry.
  int32_t answer_ = forms::vbCancel;

  // Gives an empty string when no control is active, so a comparison with an expected name fails
  // cleanly instead of following a null pointer.
  static std::string Focused(frmFilterContacts& f) {
    return f.ActiveControl() ? f.ActiveControl()->Name() : "";
  }
};

TEST_F(FilterEditorTest, TheListShowsTheStoredRowsUnderItsColumns) {
  StoreFilter(
      {{"[CompanyName]", "CONTAINS", "design", true}, {"[Title]", "IS NOT EMPTY", "", false}});
  std::vector<std::string> headers;
  std::vector<int32_t> widths;
  int32_t listWidth = 0;
  std::vector<Row> rows;
  int32_t fields = 0;
  WithEditor([&](frmFilterContacts& f) {
    for (const auto& column : f.lstVFilter.ColumnHeaders()) {
      headers.push_back(column->Text);
      widths.push_back(column->Width);
    }
    listWidth = f.lstVFilter.Width();
    rows = ListRows(f);
    fields = f.cboFields.ListCount();
  });
  EXPECT_EQ(headers, (std::vector<std::string>{"", "Contacts [Field]", "Condition", "Value"}));
  // The widths derive from the list's width by integer division, with 100 taken off the last
  // column. A list 4000 wide would give 1000, 1000, 1000 and 900.
  EXPECT_EQ(widths, (std::vector<int32_t>{listWidth / 4, listWidth / 4, listWidth / 4,
                                          listWidth / 4 - 100}));
  EXPECT_EQ(rows, (std::vector<Row>{{"[CompanyName]", "CONTAINS", "design", true},
                                    {"[Title]", "IS NOT EMPTY", "", false}}));
  // Counts every entry of the picker, the separator included.
  EXPECT_EQ(fields, 60);
}

// Each refused entry must give exactly one message, put the focus on the control to correct and
// leave the list empty. The last part takes the longest value allowed and checks that it is added.
TEST_F(FilterEditorTest, AddToListChecksTheEntryInOrder) {
  // The longest value accepted. The refused case appends one more character to make 256, so both
  // sides of the limit are covered.
  const std::string max(255, 'v');
  const struct {
    const char* label;
    std::function<void(frmFilterContacts&)> enter;
    std::string text, title, focus;
    int32_t icon;
  } cases[] = {
      {"separator", [](frmFilterContacts& f) { f.cboFields.Choose(kFilterFieldSeparator); },
       "Please select a valid Field", "Invalid Field! - ", "cboFields", forms::vbExclamation},
      {"no field", [](frmFilterContacts&) {}, "There is no Field selected\r\nPlease select a field",
       "No Field selected - ", "cboFields", forms::vbExclamation},
      {"no condition",
       [](frmFilterContacts& f) {
         f.cboFields.Choose("Title");
         // Choosing a field preselects a condition, so it has to be taken away again to reach the
         // check for a missing one.
         f.cboCondition.SetListIndex(-1);
       },
       "There is no condition selected\r\nPlease select a condition", "No Condition selected - ",
       "cboCondition", forms::vbExclamation},
      {"value of 256",
       [max](frmFilterContacts& f) {
         // With the field chosen and its condition preselected, the length of the value is the
         // only thing left to refuse.
         f.cboFields.Choose("Title");
         f.txtValue.Focus();
         f.txtValue.SetText(max + "v");
       },
       "You can only enter up to 255 characters for the 'Value'", "", "txtValue",
       forms::vbInformation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Messages pile up over the whole test. The size taken here marks where this case starts, and
    // MessagesFrom returns only what came after it.
    const size_t shown = Messages().size();
    std::string focus;
    bool added = true;
    int64_t selected = -1;
    WithEditor([&](frmFilterContacts& f) {
      c.enter(f);
      // The handler is called directly, not through Click, because its return value tells whether
      // the row was added.
      added = f.cmdFAddToList_Click();
      focus = Focused(f);
      selected = f.txtValue.SelLength();
      EXPECT_EQ(f.lstVFilter.ListItems().Count(), 0);
    });
    EXPECT_FALSE(added);
    const auto messages = MessagesFrom(shown);
    // Fatal, because the lines below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].title, c.title + common::AppTitle());
    EXPECT_EQ(messages[0].style & forms::kMsgBoxIconMask, c.icon);
    EXPECT_EQ(focus, c.focus);
    if (c.focus == "txtValue") {
      EXPECT_EQ(selected, 256) << "the whole value selected";
    }
  }

  // 255 characters are added, ticked, and the entry is cleared.
  std::vector<Row> rows;
  // These starting values differ from the expected -1, -1 and empty text, so the checks cannot
  // pass unless the callback ran and read the cleared controls.
  int32_t field = 0, condition = 0;
  std::string value = "?";
  const size_t shown = Messages().size();
  WithEditor([&](frmFilterContacts& f) {
    f.cboFields.Choose("WebPage");
    f.txtValue.Focus();
    f.txtValue.SetText(max);
    f.cmdFAddToList.Click();
    rows = ListRows(f);
    field = f.cboFields.ListIndex();
    condition = f.cboCondition.ListIndex();
    value = f.txtValue.Text();
  });
  EXPECT_TRUE(MessagesFrom(shown).empty());
  // No condition was chosen by hand: CONTAINS comes from the preselection. A newly added row is
  // ticked at once.
  EXPECT_EQ(rows, (std::vector<Row>{{"[WebPage]", "CONTAINS", max, true}}));
  EXPECT_EQ(field, -1);
  EXPECT_EQ(condition, -1);
  EXPECT_EQ(value, "");
}

// The steps build on each other in one dialog: a real field preselects CONTAINS, the separator
// clears the condition again, and a condition without a value empties and disables the value box.
TEST_F(FilterEditorTest, ThePickersPreselectAndTheValueBoxFollowsTheCondition) {
  WithEditor([](frmFilterContacts& f) {
    f.cboFields.Choose("LastName");
    EXPECT_EQ(f.cboCondition.Text(), "CONTAINS");
    f.cboFields.Choose(kFilterFieldSeparator);
    EXPECT_EQ(f.cboCondition.ListIndex(), -1);
    f.cboFields.Choose("Categories");
    f.txtValue.Focus();
    f.txtValue.SetText("typed");
    f.cboCondition.Choose("IS NOT EMPTY");
    EXPECT_EQ(f.txtValue.Text(), "");
    EXPECT_FALSE(f.txtValue.Enabled());
    // An empty value is no obstacle here, and the text typed before the condition changed must not
    // turn up in the row.
    f.cmdFAddToList.Click();
    EXPECT_EQ(ListRows(f), (std::vector<Row>{{"[Categories]", "IS NOT EMPTY", "", true}}));
    f.cboFields.Choose("Title");
    f.cboCondition.Choose("IS EXACTLY");
    EXPECT_TRUE(f.txtValue.Enabled());
  });
}

// The row's field is compared with the picker's entries without its brackets and without regard to
// case, so [lastname] matches LastName. Region is not offered: its tick is taken back with one
// message, while the other two ticks stay.
TEST_F(FilterEditorTest, APersonsTickNeedsAFieldThePickerOffers) {
  StoreFilter({{"[Region]", "CONTAINS", "north", false},
               {"[lastname]", "CONTAINS", "a", false},
               {"[WebPage]", "IS NOT EMPTY", "", false}});
  const size_t shown = Messages().size();
  std::vector<bool> ticks;
  WithEditor([&](frmFilterContacts& f) {
    for (int32_t i = 1; i <= 3; ++i)
      f.lstVFilter.CheckItem(i);
    for (const auto& item : f.lstVFilter.ListItems())
      ticks.push_back(item->Checked);
  });
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, true})) << "Region is no Outlook field";
  const auto messages = MessagesFrom(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kFieldNamesDiffer);
  EXPECT_EQ(messages[0].title, "Invalid field name - " + common::AppTitle());
  EXPECT_EQ(messages[0].style & forms::kMsgBoxIconMask, forms::vbInformation);
}

// Town is only the tail of the entry "Name,Town". A search through the entries joined by commas
// would find ",Town," in ",Name,Town,Zip," and wrongly accept the first row. Entries must be
// compared whole, so just the second row keeps its tick.
TEST_F(FilterEditorTest, AFieldHoldingACommaDoesNotLetANameMatchAcrossEntries) {
  StoreFilter({{"[Town]", "CONTAINS", "x", false}, {"[Name,Town]", "CONTAINS", "y", false}});
  const size_t shown = Messages().size();
  std::vector<bool> ticks;
  WithEditor([&](frmFilterContacts& f) {
    // As the wizard puts a file source's fields in after the load.
    f.cboFields.Clear();
    f.cboFields.AddItem("Name,Town");
    f.cboFields.AddItem("Zip");
    f.lstVFilter.CheckItem(1);
    f.lstVFilter.CheckItem(2);
    for (const auto& item : f.lstVFilter.ListItems())
      ticks.push_back(item->Checked);
  });
  EXPECT_EQ(ticks, (std::vector<bool>{false, true}));
  EXPECT_EQ(MessagesFrom(shown).size(), 1u);
}

TEST_F(FilterEditorTest, DoubleClickReversesTheTickWithoutTheFieldCheck) {
  // Region is a field that a direct tick refuses, so a tick that stays without any message proves
  // that the check was not run.
  StoreFilter({{"[Region]", "CONTAINS", "north", false}});
  const size_t shown = Messages().size();
  std::vector<bool> ticks;
  WithEditor([&](frmFilterContacts& f) {
    f.lstVFilter.DblClickItem(1);
    ticks.push_back(f.lstVFilter.ListItems().Item(1)->Checked);
    f.lstVFilter.DblClickItem(1);
    ticks.push_back(f.lstVFilter.ListItems().Item(1)->Checked);
  });
  EXPECT_EQ(ticks, (std::vector<bool>{true, false}));
  EXPECT_TRUE(MessagesFrom(shown).empty());
}

TEST_F(FilterEditorTest, TheConditionHeaderSortsAscendingDescendingAscending) {
  // In this order the conditions are neither ascending nor descending, so the first click already
  // has to move rows.
  StoreFilter({{"[A]", "IS EXACTLY", "1", false},
               {"[B]", "CONTAINS", "2", false},
               {"[C]", "DOESN'T CONTAIN", "3", false}});
  std::vector<std::vector<std::string>> orders;
  std::vector<int32_t> sortOrders;
  WithEditor([&](frmFilterContacts& f) {
    for (int click = 0; click < 3; ++click) {
      // Column clicks count from 1, while SortKey counts from 0 as the sub-items do. Column 3 is
      // therefore sort key 2, the condition.
      f.lstVFilter.ClickColumn(3);
      std::vector<std::string> order;
      for (const auto& item : f.lstVFilter.ListItems())
        order.push_back(item->SubItems(2));
      orders.push_back(order);
      sortOrders.push_back(f.lstVFilter.SortOrder());
      EXPECT_EQ(f.lstVFilter.SortKey(), 2);
      EXPECT_TRUE(f.lstVFilter.Sorted());
    }
  });
  const std::vector<std::string> ascending = {"CONTAINS", "DOESN'T CONTAIN", "IS EXACTLY"};
  const std::vector<std::string> descending = {"IS EXACTLY", "DOESN'T CONTAIN", "CONTAINS"};
  EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{ascending, descending, ascending}));
  EXPECT_EQ(sortOrders,
            (std::vector<int32_t>{forms::lvwAscending, forms::lvwDescending, forms::lvwAscending}));
}

TEST_F(FilterEditorTest, RemoveTakesTheSelectedRowAndKeepsASelection) {
  StoreFilter({{"[A]", "CONTAINS", "1", false},
               {"[B]", "CONTAINS", "2", false},
               {"[C]", "CONTAINS", "3", false}});
  const size_t shown = Messages().size();
  WithEditor([&](frmFilterContacts& f) {
    // Four removals follow from here. The first takes [B] and selects [C], the next two take [C]
    // and then [A] without a further click, and the last finds an empty list and shows the only
    // message.
    f.lstVFilter.ClickItem(2);
    f.cmdRemoveFilter.Click();
    EXPECT_EQ(ListRows(f),
              (std::vector<Row>{{"[A]", "CONTAINS", "1", false}, {"[C]", "CONTAINS", "3", false}}));
    ASSERT_TRUE(f.lstVFilter.SelectedItem());
    EXPECT_EQ(f.lstVFilter.SelectedItem()->SubItems(1), "[C]");
    f.cmdRemoveFilter.Click();
    f.cmdRemoveFilter.Click();
    EXPECT_EQ(f.lstVFilter.ListItems().Count(), 0);
    f.cmdRemoveFilter.Click();
  });
  const auto messages = MessagesFrom(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "There is no items to remove");
  // The removals touched just the dialog's list. WithEditor cancels the dialog, so all three rows
  // are still stored.
  EXPECT_EQ(Stored().size(), 3u) << "Cancel stores nothing";
}

// The labels depend on whether a row is ticked, not on whether rows exist: two unticked rows give
// the same captions as an empty list.
TEST_F(FilterEditorTest, OkStoresTheListAndSetsTheWizardsLabels) {
  const struct {
    const char* label;
    std::vector<Row> rows;  // stored before, as the list shows them
    bool applied;
  } cases[] = {
      {"a ticked row", {{"[CompanyName]", "CONTAINS", "design", true}}, true},
      {"rows all unticked",
       {{"[CompanyName]", "CONTAINS", "design", false}, {"[Title]", "IS NOT EMPTY", "", false}},
       false},
      {"an empty list", {}, false},
  };
  // The cases share one wizard and the ticked one runs first, so the second case also shows that
  // the labels go back once no row is ticked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StoreFilter(c.rows);
    const bool leftOpen = WithEditor([](frmFilterContacts& f) { f.cmdFOk.Click(); });
    EXPECT_FALSE(leftOpen);
    std::vector<Row> expected = c.rows;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Stored(), expected);
    wizard::frmWizard& w = Wizard();
    EXPECT_EQ(w.lblFilterStatus.Caption(),
              c.applied ? "Filter Has been Applied" : "No Filtering has been applied");
    EXPECT_EQ(w.lblFilterStatus.ForeColor(), c.applied ? 0xFFu : wizard::kSystemButtonTextColour);
    EXPECT_EQ(w.lblFilterStatus.FontBold(), c.applied);
    EXPECT_EQ(w.lblFilterLink.Caption(), c.applied ? "Edit Filter" : "Filter Contacts");
  }
}

TEST_F(FilterEditorTest, OkAsksAboutAHalfEnteredRow) {
  const struct {
    const char* label;
    int32_t answer;
    bool asked, leftOpen;
    std::vector<Row> stored;
  } cases[] = {
      {"Yes", forms::vbYes, true, false, {{"[Title]", "CONTAINS", "x", true}}},
      {"No", forms::vbNo, true, false, {}},
      {"Cancel", forms::vbCancel, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Empties the stored filter for each case, so the row stored after Yes cannot pass for a
    // result of No or Cancel.
    StoreFilter({});
    answer_ = c.answer;
    const size_t shown = Messages().size();
    std::string field, value;
    const bool leftOpen = WithEditor([&](frmFilterContacts& f) {
      f.cboFields.Choose("Title");
      f.txtValue.Focus();
      // Field and value are filled in and the condition is preselected, so the entry is complete
      // but not yet in the list. That is what makes OK ask, and why Yes stores it with CONTAINS.
      f.txtValue.SetText("x");
      f.cmdFOk.Click();
      // Read only while open: touching a control of an unloaded form loads it.
      if (f.IsLoaded()) {
        field = f.cboFields.Text();
        value = f.txtValue.Text();
      }
    });
    const auto messages = MessagesFrom(shown);
    ASSERT_EQ(messages.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(messages[0].title, "Add new criteria - " + common::AppTitle());
    EXPECT_EQ(messages[0].style & forms::kMsgBoxButtonsMask, forms::vbYesNoCancel);
    EXPECT_EQ(leftOpen, c.leftOpen);
    if (c.leftOpen) {
      EXPECT_EQ(field, "Title") << "the entry is kept";
      EXPECT_EQ(value, "x");
    }
    EXPECT_EQ(Stored(), c.stored);
  }

  // An entry Add To List would refuse is dropped without a question.
  const size_t shown = Messages().size();
  // The separator is no valid field, so there is nothing worth asking about: OK closes the dialog
  // in silence.
  const bool leftOpen = WithEditor([](frmFilterContacts& f) {
    f.cboFields.Choose(kFilterFieldSeparator);
    f.cmdFOk.Click();
  });
  EXPECT_FALSE(leftOpen);
  EXPECT_TRUE(MessagesFrom(shown).empty());
}

TEST_F(FilterEditorTest, AFailedSaveKeepsTheStoredFilterAndTheDialogOpen) {
  StoreFilter({{"[CompanyName]", "CONTAINS", "design", true}, {"[Title]", "CONTAINS", "x", true}});
  const std::string before = StoredFilterBody();
  // A text the wizard does not use itself, so that any update of the label would show in the check
  // at the end.
  Wizard().lblFilterStatus.SetCaption("as before");
  const size_t shown = Messages().size();
  bool leftOpen = false;
  WithEditor([&](frmFilterContacts& f) {
    // One row is removed and one added, so the dialog's list differs from the stored filter but
    // again has two rows when OK is clicked.
    f.lstVFilter.ClickItem(1);
    f.cmdRemoveFilter.Click();
    f.cboFields.Choose("LastName");
    f.cmdFAddToList.Click();
    // Armed directly before OK, so that the failure hits the save that OK makes and nothing
    // earlier.
    Faults().FailNth("Item.Save", 1, true);
    f.cmdFOk.Click();
    leftOpen = f.IsLoaded() && f.IsShown();
    EXPECT_EQ(f.lstVFilter.ListItems().Count(), 2) << "the list as the person left it";
  });
  EXPECT_TRUE(leftOpen);
  EXPECT_FALSE(MessagesFrom(shown).empty()) << "the failure is shown";
  // Comparing the whole body also catches a half-written filter, which a count of rows could miss.
  EXPECT_EQ(StoredFilterBody(), before) << "the stored filter is whole";
  EXPECT_EQ(Wizard().lblFilterStatus.Caption(), "as before");
  EXPECT_EQ(Wizard().gclsAdvFilter->Count(), 2) << "the wizard's table as stored";
}

TEST_F(FilterEditorTest, CancelStoresNothing) {
  StoreFilter({{"[CompanyName]", "CONTAINS", "design", false}});
  const std::string before = StoredFilterBody();
  Wizard().lblFilterLink.SetCaption("as before");
  // Makes two kinds of change, a tick and a new row, before cancelling. The dialog is then closed
  // already, so WithEditor does not click Cancel a second time.
  WithEditor([](frmFilterContacts& f) {
    f.lstVFilter.CheckItem(1);
    f.cboFields.Choose("Title");
    f.cmdFAddToList.Click();
    f.cmdFCancel.Click();
  });
  EXPECT_EQ(StoredFilterBody(), before);
  EXPECT_EQ(Wizard().lblFilterLink.Caption(), "as before");
}

}  // namespace
}  // namespace corvane::savedata
