// The case editor: the six row texts with their sub-items and stored
// case, the four refusals in order with their focus, the value box and the
// criteria, the separator, the inputs cleared after an add, texts too long
// for the table, and updates reaching exactly the stored case the wizard's
// row shows, after adds, moves and sorts.
#include "savedata/frm_add_case.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"
#include "savedata/cls_case.h"
#include "savedata/saved_table.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_test_support.h"

namespace corvane::savedata {

// Comparing and printing stored cases (found by argument lookup).
inline bool operator==(const SavedRow& a, const SavedRow& b) {
  // All five members take part, so two cases that differ just in their check mark are unequal. The
  // tests compare whole vectors of stored cases with it.
  return a.strField == b.strField && a.strField2 == b.strField2 &&
         a.strCondition == b.strCondition && a.strValue == b.strValue &&
         a.blnChecked == b.blnChecked;
}

inline std::ostream& operator<<(std::ostream& out, const SavedRow& r) {
  // The value stands in quotes so that an empty one or one with blanks at its ends can be seen in
  // a failure message.
  return out << "{" << r.strField << ", " << r.strField2 << ", " << r.strCondition << ", '"
             << r.strValue << "', " << r.blnChecked << "}";
}

namespace {

using wizard::frmWizard;

// The six cases of a new case table, by their tested field, in stored order.
const std::vector<std::string> kDefaultFields = {"[FirstName]",   "[LastName]", "[FullName]",
                                                 "[CompanyName]", "[NickName]", "[JobTitle]"};

// A person's input of one case, left undone where empty.
struct Input {
  // Field names are given without brackets, as the lists offer them; the expectations add the
  // brackets. The tables below fill this struct by position, so the order of its members matters.
  std::string field1, criterion, value;
  bool byText = false;
  std::string field2, customText;
};

// The criterion is chosen before the value is typed because a criterion that takes no value
// empties and hides the value box. With byText set, field2 is ignored; otherwise customText is.
void Enter(frmAddCase& e, const Input& in) {
  if (!in.field1.empty())
    e.cboCaseFields1.Choose(in.field1);
  if (!in.criterion.empty())
    e.cboCaseCriteria.Choose(in.criterion);
  if (!in.value.empty()) {
    e.txtCaseValue.Focus();
    e.txtCaseValue.SetText(in.value);
  }
  if (in.byText) {
    e.optReplaceByText.Click();
    if (!in.customText.empty()) {
      e.txtCustomText.Focus();
      e.txtCustomText.SetText(in.customText);
    }
  } else if (!in.field2.empty()) {
    e.cboCaseFields2.Choose(in.field2);
  }
}

class CaseEditorTest : public wizard::testing::WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    Open();
  }

  // The editor opened from the add link; the person acts, then closes it
  // when it is still open.
  void AddWith(const std::function<void(frmAddCase&)>& person) {
    // The script must be registered before the link is clicked, since the click opens the form
    // that runs it. The tests read their captured locals as soon as this helper returns, so the
    // whole visit to the editor has to be over by then.
    Ui().OnForm<frmAddCase>([person](frmAddCase& e) {
      person(e);
      if (e.IsLoaded() && e.IsShown())
        e.cmdCaseCancel.Click();
    });
    Wizard().lblAddCaseLink_Click();
  }
  // The editor opened on the wizard's row at that position (a double
  // click); the person acts, then cancels when it is still open.
  void EditWith(int32_t row, const std::function<void(frmAddCase&)>& person) {
    frmWizard& w = Wizard();
    // The double-click handler takes no row argument, so the row to edit has to be made the
    // selected one first.
    w.lstVReplaceFields.SetSelectedItem(w.lstVReplaceFields.ListItems().Item(row));
    Ui().OnForm<frmAddCase>([person](frmAddCase& e) {
      person(e);
      // A successful update closes the editor by itself; the cancel is for visits that leave it
      // open, such as a refused update.
      if (e.IsLoaded() && e.IsShown())
        e.cmdCaseCancel.Click();
    });
    w.lstVReplaceFields_DblClick();
  }

  // The stored cases as a new load reads them.
  std::vector<SavedRow> Stored() {
    // A clsCASE of its own, not the wizard's gclsCase, so that the result shows what was really
    // saved rather than what the wizard holds in memory.
    clsCASE cases;
    EXPECT_TRUE(cases.LoadList());
    std::vector<SavedRow> out;
    for (int32_t i = 1; i <= cases.Count(); ++i) {
      // Positions count from 1 and are passed as text.
      cases.SetAbsolutePosition(std::to_string(i));
      out.push_back({cases.strField(), cases.strField2(), cases.strCondition(), cases.strValue(),
                     cases.blnChecked()});
    }
    return out;
  }
  // In the order the list shows, which after a sort need not be the stored order that Stored()
  // returns.
  std::vector<std::string> RowTexts() {
    std::vector<std::string> out;
    for (const auto& row : Wizard().lstVReplaceFields.ListItems())
      out.push_back(row->Text());
    return out;
  }
};

// All six inputs go into the same wizard, so the table grows from its 6 default cases to 12. That
// is why each pass looks at the last row and the last stored case.
TEST_F(CaseEditorTest, TheSixRowTextsTheirSubItemsAndTheStoredCase) {
  const struct {
    const char* label;
    Input in;
    std::string text, inserted, storedValue;
  } cases[] = {
      {"value, field",
       {"Department", "IS EQUAL TO", "Sales", false, "FirstName", ""},
       "IF [Department] IS EQUAL TO 'Sales' THEN INSERT [FirstName]",
       "[FirstName]",
       "Sales"},
      {"value, text trimmed",
       {"Department", "CONTAINS", " Sal ", true, "", "  dear friend "},
       "IF [Department] CONTAINS 'Sal' THEN INSERT 'dear friend'",
       "dear friend",
       "Sal"},
      {"value, no text",
       {"Title", "IS GREATER THAN", "5", true, "", ""},
       "IF [Title] IS GREATER THAN '5' THEN INSERT [Nothing]",
       "",
       "5"},
      {"no value, field",
       {"Department", "IS NOT EMPTY", "", false, "WebPage", ""},
       "IF [Department] IS NOT EMPTY THEN INSERT [WebPage]",
       "[WebPage]",
       ""},
      {"no value, text",
       {"Department", "IS EMPTY", "", true, "", "friend"},
       "IF [Department] IS EMPTY THEN INSERT 'friend'",
       "friend",
       ""},
      {"no value, blank text",
       {"Department", "IS EMPTY", "", true, "", "   "},
       "IF [Department] IS EMPTY THEN INSERT [Nothing]",
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string status;
    AddWith([&](frmAddCase& e) {
      Enter(e, c.in);
      e.cmdAddCase.Click();
      // Read inside the script, while the editor is still open; the helper cancels it right
      // afterwards.
      status = e.lblStatus.Caption();
      EXPECT_TRUE(e.IsShown()) << "add mode stays open";
    });
    EXPECT_EQ(status, kCaseAddedStatus);
    auto& rows = Wizard().lstVReplaceFields.ListItems();
    auto row = rows.Item(rows.Count());
    EXPECT_EQ(row->Text(), c.text);
    // Sub-items 1 to 5 are the parts of the sentence: tested field, criterion, value, the word
    // THEN, and what is inserted. An inserted field keeps its brackets, while custom text is held
    // bare and trimmed, and no text at all is held as "".
    EXPECT_EQ(row->SubItems(1), "[" + c.in.field1 + "]");
    EXPECT_EQ(row->SubItems(2), c.in.criterion);
    EXPECT_EQ(row->SubItems(3), c.storedValue);
    EXPECT_EQ(row->SubItems(4), "THEN");
    EXPECT_EQ(row->SubItems(5), c.inserted);
    EXPECT_TRUE(row->Checked);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), static_cast<size_t>(rows.Count()));
    // SavedRow lists the inserted part before the criterion and the value, unlike the sub-items.
    EXPECT_EQ(stored.back(),
              (SavedRow{"[" + c.in.field1 + "]", c.inserted, c.in.criterion, c.storedValue, true}));
    // The Tag is what an update later uses to find the stored case, so a row without the right key
    // could not be edited.
    EXPECT_EQ(row->Tag, Wizard().gclsCase->RowKey(Wizard().gclsCase->Count()))
        << "the new row is tied to its stored case";
  }
}

// Several inputs break more than one rule, which shows the order: a separator is refused before a
// missing field, a missing field before a missing criterion, and that before a missing value. With
// nothing entered, for example, the message is about the field. A separator in the second list
// still sends the focus to the first one.
TEST_F(CaseEditorTest, TheFourRefusalsComeInOrderWithTheirFocus) {
  const struct {
    const char* label;
    Input in;
    std::string text, title, focus;
  } cases[] = {
      {"separator as tested field, nothing else",
       {kCaseFieldSeparator, "", "", false, "", ""},
       "Please select a valid field",
       "Invalid Field selected - ",
       "cboCaseFields1"},
      {"separator as inserted field",
       {"", "", "", false, kCaseFieldSeparator, ""},
       "Please select a valid field",
       "Invalid Field selected - ",
       "cboCaseFields1"},
      {"nothing at all",
       {"", "", "", false, "", ""},
       "Please select a field",
       "Field not selected - ",
       "cboCaseFields1"},
      {"no inserted field",
       {"Department", "IS EQUAL TO", "x", false, "", ""},
       "Please select a field",
       "Field not selected - ",
       "cboCaseFields2"},
      {"no criterion",
       {"Department", "", "", true, "", "friend"},
       "Please select a criteria",
       "Criteria not selected - ",
       "cboCaseCriteria"},
      {"no value",
       {"Department", "IS EQUAL TO", "", false, "FirstName", ""},
       "Please enter a value for the first field",
       "Field value not entered - ",
       "txtCaseValue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto before = Stored();
    const int32_t rows = Wizard().lstVReplaceFields.ListItems().Count();
    // Messages pile up over the passes, so the count before the click marks where this pass's own
    // messages begin.
    const size_t shown = Messages().size();
    std::string focus;
    AddWith([&](frmAddCase& e) {
      Enter(e, c.in);
      e.cmdAddCase.Click();
      // The focus must be read before the helper cancels the editor. An empty name stands for no
      // active control.
      focus = e.ActiveControl() ? e.ActiveControl()->Name() : "";
    });
    const auto messages = MessagesFrom(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].title, c.title + common::AppTitle());
    // The mask leaves the icon part of the style, so the buttons are not compared here.
    EXPECT_EQ(messages[0].style & forms::kMsgBoxIconMask, forms::vbExclamation);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(Wizard().lstVReplaceFields.ListItems().Count(), rows) << "a refusal changes nothing";
    EXPECT_EQ(Stored(), before);
  }
}

TEST_F(CaseEditorTest, CriteriaWithoutValueEmptyAndHideTheValueBox) {
  // Each local starts at the opposite of what is expected, so the checks after the visit fail if
  // the script never ran.
  bool shownAfterEmpty = true, enabledAfterEmpty = true, shownAgain = false;
  std::string valueAfterEmpty = "?";
  AddWith([&](frmAddCase& e) {
    // List positions count from 0, so 5 and 6 are the last two of the seven criteria. A failed
    // ASSERT inside the script leaves just the script; the test itself goes on.
    ASSERT_EQ(e.cboCaseCriteria.ListCount(), 7);
    EXPECT_EQ(e.cboCaseCriteria.List(5), "IS LESS THAN");
    EXPECT_EQ(e.cboCaseCriteria.List(6), "IS GREATER THAN");
    // The editor opens set to insert a field: the second field list can be used and the custom
    // text box cannot.
    EXPECT_TRUE(e.cboCaseFields2.Enabled());
    EXPECT_FALSE(e.txtCustomText.Enabled());
    e.cboCaseCriteria.Choose("IS EQUAL TO");
    e.txtCaseValue.Focus();
    e.txtCaseValue.SetText("typed");
    e.cboCaseCriteria.Choose("IS EMPTY");
    valueAfterEmpty = e.txtCaseValue.Text();
    shownAfterEmpty = e.txtCaseValue.Visible();
    enabledAfterEmpty = e.txtCaseValue.Enabled();
    // A criterion that takes a value brings the box back, both visible and enabled.
    e.cboCaseCriteria.Choose("IS LESS THAN");
    shownAgain = e.txtCaseValue.Visible() && e.txtCaseValue.Enabled();
    // Back to a criterion without value, so the add below succeeds with the value box empty.
    e.cboCaseCriteria.Choose("IS EMPTY");
    e.cboCaseFields1.Choose("Department");
    e.cboCaseFields2.Choose("FirstName");
    e.cmdAddCase.Click();
  });
  EXPECT_EQ(valueAfterEmpty, "");
  EXPECT_FALSE(shownAfterEmpty);
  EXPECT_FALSE(enabledAfterEmpty);
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(Stored().back(), (SavedRow{"[Department]", "[FirstName]", "IS EMPTY", "", true}));
  EXPECT_EQ(RowTexts().back(), "IF [Department] IS EMPTY THEN INSERT [FirstName]");

  // A value of blanks passes the check and is stored empty.
  AddWith([&](frmAddCase& e) {
    Enter(e, {"Title", "IS NOT EQUAL TO", "   ", false, "LastName", ""});
    e.cmdAddCase.Click();
  });
  EXPECT_EQ(Stored().back(), (SavedRow{"[Title]", "[LastName]", "IS NOT EQUAL TO", "", true}));
  // The empty quotes stay in the sentence because this criterion takes a value; with IS EMPTY the
  // sentence has no quotes at all.
  EXPECT_EQ(RowTexts().back(), "IF [Title] IS NOT EQUAL TO '' THEN INSERT [LastName]");
}

// In the usual list the separator sits at index 12. A file source can have a real column there, so
// the separator must be recognised by its text and not by its position.
TEST_F(CaseEditorTest, AFileSourcesThirteenthFieldIsAnOrdinaryField) {
  const size_t shown = Messages().size();
  AddWith([&](frmAddCase& e) {
    ASSERT_EQ(e.cboCaseFields1.List(12), kCaseFieldSeparator);
    // As the wizard refills both lists for a file source.
    for (forms::ComboBox* list : {&e.cboCaseFields1, &e.cboCaseFields2}) {
      list->Clear();
      // Fourteen names put Column13 at index 12, exactly where the separator stood before the
      // lists were cleared.
      for (int i = 1; i <= 14; ++i)
        list->AddItem("Column" + std::to_string(i));
    }
    Enter(e, {"Column13", "IS EMPTY", "", false, "Column13", ""});
    ASSERT_EQ(e.cboCaseFields1.ListIndex(), 12);
    e.cmdAddCase.Click();
  });
  EXPECT_TRUE(MessagesFrom(shown).empty());
  EXPECT_EQ(Stored().back(), (SavedRow{"[Column13]", "[Column13]", "IS EMPTY", "", true}));
}

// The first add inserts custom text and the editor then stays open. Clicking again without new
// input must meet the missing-field refusal, otherwise a double click would store the case twice.
TEST_F(CaseEditorTest, AnAddClearsTheInputsSoASecondAddIsRefused) {
  const size_t shown = Messages().size();
  // Starting at 0 and "?" keeps the expected -1 and "" from being met by values the script never
  // set.
  int32_t field1 = 0, criterion = 0, field2 = 0;
  std::string value = "?", custom = "?", statusAfterSecond = "?";
  AddWith([&](frmAddCase& e) {
    Enter(e, {"Department", "CONTAINS", "x", true, "", "friend"});
    e.cmdAddCase.Click();
    field1 = e.cboCaseFields1.ListIndex();
    criterion = e.cboCaseCriteria.ListIndex();
    field2 = e.cboCaseFields2.ListIndex();
    value = e.txtCaseValue.Text();
    custom = e.txtCustomText.Text();
    e.cmdAddCase.Click();
    statusAfterSecond = e.lblStatus.Caption();
  });
  // An index of -1 means that nothing is selected in the list.
  EXPECT_EQ(field1, -1);
  EXPECT_EQ(criterion, -1);
  EXPECT_EQ(field2, -1);
  EXPECT_EQ(value, "");
  EXPECT_EQ(custom, "");
  const auto messages = MessagesFrom(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please select a field");
  EXPECT_EQ(Stored().size(), kDefaultFields.size() + 1) << "one case added";
  EXPECT_EQ(statusAfterSecond, "") << "the refused add's focus move clears the status";
}

// The limit is 255 characters after trimming: a value of 255 with a blank at each end, 257 as
// typed, is accepted. Characters are counted, not bytes, so 254 letters and one of two bytes pass
// although they take 256 bytes.
TEST_F(CaseEditorTest, TextsLongerThanAFieldHoldsAreRefusedNotCut) {
  const std::string max(255, 'v');
  const struct {
    const char* label;
    Input in;
    std::string message;  // "" = added
  } cases[] = {
      {"value of 255", {"Title", "IS EQUAL TO", max, false, "LastName", ""}, ""},
      {"value of 256",
       {"Title", "IS EQUAL TO", max + "v", false, "LastName", ""},
       "You can only enter up to 255 characters for the 'Value'"},
      {"value of 255 with blanks around",
       {"Title", "IS EQUAL TO", " " + max + " ", false, "LastName", ""},
       ""},
      {"custom text of 255 letters, one of two bytes",
       {"Title", "IS EMPTY", "", true, "", std::string(254, 'x') + "\xC3\xA9"},
       ""},
      {"custom text of 256",
       {"Title", "IS EMPTY", "", true, "", max + "x"},
       "You can only enter up to 255 characters for the 'Custom Text'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t storedBefore = Stored().size();
    const size_t shown = Messages().size();
    std::string focus;
    // The two start at different numbers, so their comparison cannot succeed by chance if the
    // script did not run.
    int64_t selected = -1, length = -2;
    AddWith([&](frmAddCase& e) {
      Enter(e, c.in);
      e.cmdAddCase.Click();
      focus = e.ActiveControl() ? e.ActiveControl()->Name() : "";
      // The box the long text was typed into, which is also the one that must get the focus and
      // the selection.
      forms::TextBox& box = c.in.byText ? e.txtCustomText : e.txtCaseValue;
      selected = box.SelLength();
      length = runtime::Len(box.Text());
    });
    const auto messages = MessagesFrom(shown);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(Stored().size(), storedBefore + 1);
      // An accepted case ends here: the add has cleared the boxes, so there is no selection left
      // to compare.
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(Stored().size(), storedBefore) << "nothing stored";
    EXPECT_EQ(focus, c.in.byText ? "txtCustomText" : "txtCaseValue");
    EXPECT_EQ(selected, length) << "the whole text selected";
  }
}

TEST_F(CaseEditorTest, AnUpdateChangesExactlyTheChosenStoredCase) {
  // An add first: the table's mode is then "Add", and an update must not
  // append.
  AddWith([](frmAddCase& e) {
    Enter(e, {"Department", "IS EMPTY", "", true, "", "friend"});
    e.cmdAddCase.Click();
  });
  auto expected = Stored();
  // The six default cases and the one just added, which is therefore row 7 of the list and index 6
  // of this vector.
  ASSERT_EQ(expected.size(), 7u);

  std::string caption, confirm;
  bool stillShown = true;
  // Just the criterion is changed; the fields and the text loaded from the row must come through
  // the update as they were.
  EditWith(7, [&](frmAddCase& e) {
    caption = e.Caption();
    confirm = e.cmdAddCase.Caption();
    e.cboCaseCriteria.Choose("IS NOT EMPTY");
    e.cmdAddCase.Click();
    // Taken before the helper's own cancel, which would otherwise hide whether the update closed
    // the editor.
    stillShown = e.IsLoaded() && e.IsShown();
  });
  EXPECT_EQ(caption, "Edit Case");
  EXPECT_EQ(confirm, "&Update");
  EXPECT_FALSE(stillShown) << "an update closes the editor";
  expected[6].strCondition = "IS NOT EMPTY";
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(RowTexts().back(), "IF [Department] IS NOT EMPTY THEN INSERT 'friend'");
  EXPECT_EQ(RowTexts().size(), 7u) << "no row added";

  // The list sorted by its sentence, then a row moved: each edit reaches
  // the stored case its row shows.
  frmWizard& w = Wizard();
  // After this sort a row's position no longer has to match its place in the table, so an update
  // that went by position could reach the wrong case.
  w.lstVReplaceFields_ColumnClick(*w.lstVReplaceFields.ColumnHeaders().Item(1));
  for (int32_t pick : {1, 4, 7}) {
    SCOPED_TRACE(pick);
    // The tested field identifies the stored case, because the seven cases test seven different
    // fields. It is read before the edit, from the row as shown.
    const std::string field = w.lstVReplaceFields.ListItems().Item(pick)->SubItems(1);
    EditWith(pick, [](frmAddCase& e) {
      // The criterion comes first: a case such as IS EMPTY opens with no value to type, and
      // choosing IS EQUAL TO makes the box available.
      e.cboCaseCriteria.Choose("IS EQUAL TO");
      e.txtCaseValue.Focus();
      e.txtCaseValue.SetText("edited");
      e.cmdAddCase.Click();
    });
    // The expectation stays in stored order and carries over from pick to pick, so the comparison
    // also shows that the other cases and their order are unchanged.
    for (auto& row : expected) {
      if (row.strField == field) {
        row.strCondition = "IS EQUAL TO";
        row.strValue = "edited";
      }
    }
    EXPECT_EQ(Stored(), expected);
  }
}

TEST_F(CaseEditorTest, AnUpdateWhoseStoredCaseIsGoneChangesNothing) {
  // The first stored case removed from the wizard's table behind the
  // list's back: the first row's key then names no stored case.
  clsCASE& cases = *Wizard().gclsCase;
  cases.SetAbsolutePosition("1");
  ASSERT_TRUE(cases.Delete());
  const std::string key = Wizard().lstVReplaceFields.ListItems().Item(1)->Tag;
  // Position 0 stands for a key that matches no stored case, as real positions begin at 1.
  ASSERT_EQ(cases.PositionOfKey(key), 0);
  // Taken after the deletion, so the comparison at the end covers the update alone.
  const auto before = Stored();
  const auto texts = RowTexts();
  const size_t shown = Messages().size();
  bool stillShown = false;
  EditWith(1, [&](frmAddCase& e) {
    e.cboCaseCriteria.Choose("IS NOT EMPTY");
    e.cmdAddCase.Click();
    // Unlike a successful update, the failed one leaves the editor open; the helper then cancels
    // it.
    stillShown = e.IsShown();
  });
  const auto messages = MessagesFrom(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kCaseNotReached);
  EXPECT_EQ(messages[0].title, "Update CASE Failure! - " + common::AppTitle());
  EXPECT_TRUE(stillShown);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(RowTexts(), texts);
  // The sub-items are checked apart from the row texts, since a failed update could leave the
  // sentence alone and still alter the criterion behind it.
  EXPECT_EQ(Wizard().lstVReplaceFields.ListItems().Item(1)->SubItems(2), "IS EMPTY");
}

}  // namespace
}  // namespace corvane::savedata
