// The cases page: the move buttons as keys move the selection, the header
// sort, the case editor opened to add and to edit (its lists for a file
// source, its mode by the replacement), removing a case, the corrupt-cases
// messages, and every edit and removal reaching the saved case the row
// shows after moves and sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "platform/com/variant.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "savedata/cls_case.h"
#include "savedata/frm_add_case.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

// Used both to register the answer and to count the questions, so it has to match the wizard's
// wording exactly. Otherwise the box would get the catch-all's OK and not be counted.
constexpr const char* kDeleteQuestion = "Are you sure you want to delete the selected item?";

// The six cases of a new case table, by their tested field, in stored order.
const std::vector<std::string> kDefaultFields = {"[FirstName]",   "[LastName]", "[FullName]",
                                                 "[CompanyName]", "[NickName]", "[JobTitle]"};

// Fits only the default cases, which share the criterion IS EMPTY and the replacement [Nothing]
// and differ in the tested field.
std::string Sentence(const std::string& field) {
  return "IF " + field + " IS EMPTY THEN INSERT [Nothing]";
}

// Keeps the order given, so the result can be compared directly with the rows from top to bottom.
std::vector<std::string> Sentences(const std::vector<std::string>& fields) {
  std::vector<std::string> out;
  for (const std::string& f : fields)
    out.push_back(Sentence(f));
  return out;
}

// What the case editor showed when it came up.
struct EditorSeen {
  std::string caption, confirm, close;
  std::string field1, criterion, value, field2, customText;
  // Both modes start false. A test that expects exactly one of them true therefore fails if the
  // editor never came up.
  bool byField = false, byText = false, field2Enabled = false, customEnabled = false;
  std::vector<std::string> fields1, fields2, criteria;
};

// Copies the entries in list order, since the editor is unloaded by the time they are compared.
std::vector<std::string> Entries(const forms::ComboBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    out.push_back(list.List(i));
  return out;
}

class CasesPageTest : public testing::WizardTest {
 protected:
  // As the common fixture, with the removal question answered by answer_.
  void SetUp() override {
    // Starts the profile itself and does not call the common fixture's SetUp, so the folder
    // setting has to be saved here too, before a wizard is opened.
    StartText(common::testing::PersonalProfile());
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    // The handler reads answer_ through `this` when the box is shown, so a test can change the
    // answer after SetUp, even from row to row.
    Ui().OnMessage(kDeleteQuestion, [this](const forms::MessageBoxRequest&) { return answer_; })
        .Always();
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  }

  // The wizard on the cases page, shown modally while `person` acts on it.
  void AsPerson(frmWizard& w, const std::function<void(frmWizard&)>& person) {
    // The page is put on show first and the handler registered before Show, because the modal Show
    // runs `person` and returns only after the form is hidden.
    int16_t page = kPageCases;
    w.setStep_WordEditor(page);
    Ui().OnForm<frmWizard>([person](frmWizard& shown) {
      // A failed ASSERT inside `person` returns from that function alone, so the Hide below still
      // ends the modal display.
      person(shown);
      // Hides without unloading: the tests go on using the same wizard, with its rows, order and
      // selection, after this returns.
      shown.Hide();
    });
    w.Show(forms::vbModal);
  }

  // The editor's state when it is shown next; the person then closes it.
  void ExpectEditor(EditorSeen& seen) {
    // Must be called before the click that opens the editor, and `seen` must live until that click
    // returns. The texts and lists are copied first and the editor is then cancelled, so looking
    // at it saves no case.
    Ui().OnForm<savedata::frmAddCase>([&seen](savedata::frmAddCase& e) {
      seen.caption = e.Caption();
      seen.confirm = e.cmdAddCase.Caption();
      seen.close = e.cmdCaseCancel.Caption();
      seen.field1 = e.cboCaseFields1.Text();
      seen.criterion = e.cboCaseCriteria.Text();
      seen.value = e.txtCaseValue.Text();
      seen.field2 = e.cboCaseFields2.Text();
      seen.customText = e.txtCustomText.Text();
      seen.byField = e.optReplaceByField.Value();
      seen.byText = e.optReplaceByText.Value();
      seen.field2Enabled = e.cboCaseFields2.Enabled();
      seen.customEnabled = e.txtCustomText.Enabled();
      seen.fields1 = Entries(e.cboCaseFields1);
      seen.fields2 = Entries(e.cboCaseFields2);
      seen.criteria = Entries(e.cboCaseCriteria);
      e.cmdCaseCancel.Click();
    });
  }

  std::vector<std::string> RowTexts(frmWizard& w) {
    std::vector<std::string> out;
    // Row texts from top to bottom as displayed, which after a move or a sort is not the stored
    // order.
    for (const auto& row : w.lstVReplaceFields.ListItems())
      out.push_back(row->Text());
    return out;
  }
  // The tested fields of the saved cases, in stored order, as a new load
  // reads them.
  std::vector<std::string> StoredFields() {
    // Loads the cases anew and does not ask the wizard's gclsCase, so the result shows what was
    // really saved. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    savedata::clsCASE cases;
    EXPECT_TRUE(cases.LoadList());
    std::vector<std::string> out;
    for (int32_t i = 1; i <= cases.Count(); ++i) {
      // Positions count from 1 and are passed as text.
      cases.SetAbsolutePosition(std::to_string(i));
      out.push_back(cases.strField());
    }
    return out;
  }
  // Counts from the start of the test, so several openings add up.
  size_t EditorsShown() {
    size_t n = 0;
    for (const auto& f : Ui().Forms())
      n += f.form == "frmAddCase" ? 1 : 0;
    return n;
  }
  // A running total as well; a test compares it before and after the click it is checking.
  size_t QuestionsAsked() {
    size_t n = 0;
    for (const auto& m : Messages())
      n += m.text == kDeleteQuestion ? 1 : 0;
    return n;
  }
  bool EditorLoaded() {
    // HasDefault comes first, so the check does not ask for the default editor when there is none.
    return forms::HasDefault<savedata::frmAddCase>() &&
           forms::Default<savedata::frmAddCase>().IsLoaded();
  }
  void Select(frmWizard& w, int32_t row) {
    // Rows count from 1, unlike the vectors they are compared with.
    w.lstVReplaceFields.SetSelectedItem(w.lstVReplaceFields.ListItems().Item(row));
  }
  // A case table with no rows.
  void NoCases() {
    // Cuts what lies between the data tags and keeps both tags and the text around them, as in
    // A<rs:data>rows</rs:data>B becoming A<rs:data></rs:data>B. The body then still reads as a
    // case table, one without rows, and not as corrupt. Call it before Open, because the wizard
    // reads the cases when it loads.
    std::string body = savedata::CasesInitialBody();
    const size_t from = body.find("<rs:data>") + std::string("<rs:data>").size();
    const size_t to = body.find("</rs:data>");
    ReplaceDataMail(savedata::kCasesSubject, body.substr(0, from) + body.substr(to));
  }

  // Yes unless a test says otherwise, so a removal goes through by default.
  int32_t answer_ = forms::vbYes;
};

TEST_F(CasesPageTest, KeysSetTheMoveButtonsForWhereTheSelectionGoes) {
  struct Row {
    // `on` is the row the key is pressed on and landsOn the row selected afterwards. An arrow key
    // that reaches row 1 or 6 from its neighbour turns off one button and leaves the other as it
    // was, which is why those rows start with the other one off. Pressed on the end row itself, it
    // turns the opposite button on. Home, End and a letter turn both on from the inner rows used
    // here, even where the selection lands on an end row.
    const char* what;
    int32_t on;
    int32_t key;
    bool upBefore, downBefore;
    bool up, down;
    int32_t landsOn;
  } rows[] = {
      {"Up on row 2 keeps Down", 2, forms::vbKeyUp, true, false, false, false, 1},
      {"Up on row 1", 1, forms::vbKeyUp, true, true, false, true, 1},
      {"Up on row 4", 4, forms::vbKeyUp, false, false, true, true, 3},
      {"Down on the last but one keeps Up", 5, forms::vbKeyDown, false, true, false, false, 6},
      {"Down on the last", 6, forms::vbKeyDown, true, true, true, false, 6},
      {"Down on row 2", 2, forms::vbKeyDown, false, false, true, true, 3},
      {"Home on row 5", 5, forms::vbKeyHome, false, false, true, true, 1},
      {"End on row 2", 2, forms::vbKeyEnd, false, false, true, true, 6},
      {"a letter on row 3", 3, 'A', false, false, true, true, 3},
  };
  frmWizard& w = Open();
  // The landing rows and the "last" cases in the table assume six rows.
  ASSERT_EQ(w.lstVReplaceFields.ListItems().Count(), 6);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AsPerson(w, [&](frmWizard& shown) {
      // The click comes first and the buttons are set after it, so the row's starting states hold
      // whatever the click did to them.
      shown.lstVReplaceFields.ClickItem(r.on);
      shown.cmdUpDown(1).SetEnabled(r.upBefore);
      shown.cmdUpDown(3).SetEnabled(r.downBefore);
      shown.lstVReplaceFields.PressKey(r.key);
      EXPECT_EQ(shown.cmdUpDown(1).Enabled(), r.up);
      EXPECT_EQ(shown.cmdUpDown(3).Enabled(), r.down);
      // SelectedItem can be empty, so it is checked before its index is read.
      ASSERT_TRUE(shown.lstVReplaceFields.SelectedItem());
      EXPECT_EQ(shown.lstVReplaceFields.SelectedItem()->Index(), r.landsOn);
    });
  }
}

TEST_F(CasesPageTest, HeaderClicksAlternateAndAnotherHeaderSortsAscending) {
  frmWizard& w = Open();
  // The sentences share the start "IF " and differ first in the field name, so one sorted list of
  // fields serves for the sentence column and the field column alike.
  std::vector<std::string> ascending = kDefaultFields;
  std::sort(ascending.begin(), ascending.end());
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  struct Row {
    const char* what;
    int32_t header;
    const std::vector<std::string>& fields;
  } rows[] = {
      {"first click on the sentence", 1, descending},
      {"second click", 1, ascending},
      {"third click", 1, descending},
      {"then the field column", 2, ascending},
      {"the field column again", 2, descending},
  };
  // The clicks run within one showing because each result depends on the click before it: a
  // repeated header reverses the order, a new one starts ascending. The first click on the
  // sentence column already gives descending order.
  AsPerson(w, [&](frmWizard& shown) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.what);
      shown.lstVReplaceFields.ClickColumn(r.header);
      EXPECT_EQ(RowTexts(shown), Sentences(r.fields));
    }
  });
  EXPECT_EQ(StoredFields(), kDefaultFields) << "sorting changes only the list";
}

TEST_F(CasesPageTest, AnEmptyListOpensNothingAndAsksNothing) {
  // Has to come before Open, or the wizard would already have listed the default cases.
  NoCases();
  frmWizard& w = Open();
  ASSERT_EQ(w.lstVReplaceFields.ListItems().Count(), 0);
  const size_t shownBefore = Messages().size();
  AsPerson(w, [&](frmWizard& shown) {
    // The two buttons get opposite states, so a handler that sets both alike would be noticed.
    shown.cmdUpDown(1).SetEnabled(true);
    shown.cmdUpDown(3).SetEnabled(false);
    shown.lblEditCase.Click();
    shown.lblRemoveCase.Click();
    shown.lstVReplaceFields.PressKey(forms::vbKeyDown);
    shown.lstVReplaceFields.PressKey(forms::vbKeyUp);
    // Called directly, since an empty list has no row to double-click.
    shown.lstVReplaceFields_DblClick();
    EXPECT_TRUE(shown.cmdUpDown(1).Enabled());
    EXPECT_FALSE(shown.cmdUpDown(3).Enabled());
  });
  EXPECT_EQ(Messages().size(), shownBefore);
  EXPECT_EQ(EditorsShown(), 0u);
}

TEST_F(CasesPageTest, RemovingACaseAsksThenDeletesTheSavedCaseAndTheRow) {
  struct Row {
    const char* what;
    int32_t cases;  // the first n default cases
    int32_t remove;
    int32_t answer;
    int32_t selected;  // afterwards; 0: none left
    bool up, down;
  } rows[] = {
      {"No keeps list and table", 3, 2, forms::vbNo, 2, true, true},
      {"the only row", 1, 1, forms::vbYes, 0, false, false},
      {"the first of three", 3, 1, forms::vbYes, 1, false, true},
      {"the middle of three", 3, 2, forms::vbYes, 2, true, false},
      {"the last of three", 3, 3, forms::vbYes, 2, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    forms::ReleaseAllDefaults();
    // The expected fields: the first n defaults, from which the removed one is taken out further
    // down.
    std::vector<std::string> fields(kDefaultFields.begin(), kDefaultFields.begin() + r.cases);
    // The row before may have deleted cases, so the full table is put back first.
    ReplaceDataMail(savedata::kCasesSubject, savedata::CasesInitialBody());
    {
      // The block ends this object before the wizard opens and loads its own copy of the cases.
      savedata::clsCASE cases;
      ASSERT_TRUE(cases.LoadList());
      // Deletes from the end, so the positions still to be visited do not shift: for three cases
      // it removes 6, 5 and 4.
      for (int32_t n = cases.Count(); n > r.cases; --n) {
        cases.SetAbsolutePosition(std::to_string(n));
        ASSERT_TRUE(cases.Delete());
      }
    }
    frmWizard& w = Open();
    answer_ = r.answer;
    const size_t asked = QuestionsAsked();
    Select(w, r.remove);
    // Both buttons start enabled. With No they must stay so; with Yes the states expected below
    // have to come from the removal itself.
    w.cmdUpDown(1).SetEnabled(true);
    w.cmdUpDown(3).SetEnabled(true);
    w.lblRemoveCase_Click();
    EXPECT_EQ(QuestionsAsked(), asked + 1);
    // A copy of the last box, which is the question itself: a Yes or a No brings up no further
    // message.
    const forms::UiRecord question = Messages().back();
    EXPECT_EQ(question.style, forms::vbYesNo + forms::vbQuestion);
    EXPECT_EQ(question.title, "Delete item - " + common::AppTitle());
    if (r.answer == forms::vbYes)
      fields.erase(fields.begin() + (r.remove - 1));
    EXPECT_EQ(RowTexts(w), Sentences(fields));
    EXPECT_EQ(StoredFields(), fields);
    const auto selected = w.lstVReplaceFields.SelectedItem();
    // 0 stands for no selection. Otherwise the selection keeps its position or falls back to the
    // new last row: removing 2 of 3 stays on 2, now the last, so only Up is enabled, while
    // removing 1 of 3 stays on 1 with only Down enabled.
    EXPECT_EQ(selected ? selected->Index() : 0, r.selected);
    EXPECT_EQ(w.cmdUpDown(1).Enabled(), r.up);
    EXPECT_EQ(w.cmdUpDown(3).Enabled(), r.down);
    // Unloaded before the next row releases the default instances.
    w.Unload();
  }
}

TEST_F(CasesPageTest, TheEditorOffersAFileSourcesFieldsWithoutTheFlagColumns) {
  frmWizard& w = Open();
  EditorSeen outlook;
  ExpectEditor(outlook);
  w.lblAddCaseLink_Click();
  EXPECT_EQ(outlook.caption, "Add Case");
  EXPECT_EQ(outlook.confirm, "&Add Case");
  EXPECT_EQ(outlook.close, "&Close");
  // 12 fields stand above the separator at index 12 and 50 below it, at 13 to 62, which makes 63
  // entries.
  ASSERT_EQ(outlook.fields1.size(), 63u) << "the editor's own Outlook fields";
  EXPECT_EQ(outlook.fields1[0], "LastName");
  EXPECT_EQ(outlook.fields1[12], savedata::kCaseFieldSeparator);
  EXPECT_EQ(outlook.fields1[13], "Anniversary");
  EXPECT_EQ(outlook.fields1[62], "WebPage");
  EXPECT_EQ(outlook.fields2, outlook.fields1);
  EXPECT_EQ(outlook.criteria,
            (std::vector<std::string>{"IS EMPTY", "IS NOT EMPTY", "IS EQUAL TO", "IS NOT EQUAL TO",
                                      "CONTAINS", "IS LESS THAN", "IS GREATER THAN"}));
  EXPECT_FALSE(EditorLoaded())
      << "the editor closed is unloaded, so the next one starts from its design";

  // The same wizard turns into a file source. This works because each click loads a new editor
  // that takes its fields from the source chosen at that moment.
  w.optCSV.SetValue(true);
  // Indexes 0 to 6: four file fields, then the three flag columns, which the editor must leave
  // out.
  com::SafeArray names({com::SafeArray::Bound{0, 6}});
  const std::vector<std::string> file = {"Email", "FirstName", "CC", "File"};
  for (int32_t i = 0; i < 4; ++i)
    names[i] = file[static_cast<size_t>(i)];
  names[4] = std::string(kDuplicatesColumn);
  names[5] = std::string(kDoNotSendToColumn);
  names[6] = std::string(kTickedColumn);
  w.varFieldList = com::Variant(std::move(names));
  for (const char* how : {"add", "edit"}) {
    SCOPED_TRACE(how);
    EditorSeen seen;
    ExpectEditor(seen);
    if (std::string(how) == "add") {
      w.lblAddCaseLink_Click();
    } else {
      // Row 1 tests [FirstName], which this file also has, so the editor can preselect it without
      // the brackets.
      Select(w, 1);
      w.lblEditCase_Click();
      EXPECT_EQ(seen.field1, "FirstName");
    }
    EXPECT_EQ(seen.fields1, file);
    EXPECT_EQ(seen.fields2, file);
  }
  // One opening for the Outlook source and two for the file, by Add and by Edit.
  EXPECT_EQ(EditorsShown(), 3u);
}

TEST_F(CasesPageTest, EditingOpensInTheModeOfTheReplacement) {
  // `inserted` decides the mode. A bracketed name opens the field mode, even if that field is no
  // longer offered and its box stays blank. Plain text, an empty string and [Nothing] open the
  // text mode, the last two with an empty text box. A tested field that is not offered leaves its
  // own box blank and does not stop the other controls from being filled.
  struct Row {
    const char* what;
    const char* field;
    const char* criterion;
    const char* value;
    const char* inserted;
    bool byField;
    const char* field1;
    const char* field2;
    const char* customText;
  } rows[] = {
      {"a field", "[FirstName]", "IS EMPTY", "", "[LastName]", true, "FirstName", "LastName", ""},
      {"an empty replacement", "[CompanyName]", "CONTAINS", "Ltd", "", false, "CompanyName", "",
       ""},
      {"a custom text", "[LastName]", "IS EQUAL TO", "Lee", "Customer", false, "LastName", "",
       "Customer"},
      {"[Nothing] as shown", "[JobTitle]", "IS NOT EMPTY", "", "[Nothing]", false, "JobTitle", "",
       ""},
      {"a tested field no longer offered", "[Fax]", "IS LESS THAN", "5", "[Spouse]", true, "",
       "Spouse", ""},
      {"a replacement field no longer offered", "[FirstName]", "IS EMPTY", "", "[Gone]", true,
       "FirstName", "", ""},
  };
  frmWizard& w = Open();
  const size_t messages = Messages().size();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The row's cells are overwritten while the saved case stays as it was, so the values seen in
    // the editor must come from the list. Cells 1, 2, 3 and 5 hold the field, the criterion, the
    // value and the replacement.
    auto row = w.lstVReplaceFields.ListItems().Item(2);
    row->SetSubItems(1, r.field);
    row->SetSubItems(2, r.criterion);
    row->SetSubItems(3, r.value);
    row->SetSubItems(5, r.inserted);
    Select(w, 2);
    // A new record for each row, so nothing seen in an earlier editor can satisfy the checks.
    EditorSeen seen;
    ExpectEditor(seen);
    w.lstVReplaceFields_DblClick();
    EXPECT_EQ(seen.caption, "Edit Case");
    EXPECT_EQ(seen.confirm, "&Update");
    EXPECT_EQ(seen.close, "&Cancel");
    EXPECT_EQ(seen.field1, r.field1);
    EXPECT_EQ(seen.criterion, r.criterion);
    EXPECT_EQ(seen.value, r.value);
    EXPECT_EQ(seen.byField, r.byField);
    // Exactly one mode is on and only its input is enabled; the other input is disabled.
    EXPECT_EQ(seen.byText, !r.byField);
    EXPECT_EQ(seen.field2Enabled, r.byField);
    EXPECT_EQ(seen.customEnabled, !r.byField);
    EXPECT_EQ(seen.field2, r.field2);
    EXPECT_EQ(seen.customText, r.customText);
  }
  EXPECT_EQ(Messages().size(), messages) << "the field steps ignore their errors";
  EXPECT_EQ(StoredFields(), kDefaultFields) << "opening the editor changes no saved case";
}

TEST_F(CasesPageTest, AnUnreadableRowIsReportedAndTheEditorIsNotShown) {
  frmWizard& w = Open();
  auto row = w.lstVReplaceFields.ListItems().Item(1);
  // A criterion the editor's list does not have. Unlike a missing field it is not passed over: the
  // error stops the opening.
  row->SetSubItems(2, "IS SIMILAR TO");
  Select(w, 1);
  w.lstVReplaceFields_DblClick();
  ASSERT_FALSE(Messages().empty());
  const forms::UiRecord shown = Messages().back();
  // rfind with position 0 matches only at the start, so the number is checked and the description
  // after it may vary.
  EXPECT_EQ(shown.text.rfind("Error 383: ", 0), 0u) << shown.text;
  EXPECT_EQ(shown.style, forms::vbInformation);
  EXPECT_EQ(shown.title, "lstVReplaceFields_DblClick - " + common::AppTitle());
  EXPECT_EQ(EditorsShown(), 0u);
  // The editor must not stay loaded after the failure, or the next opening would find it half
  // filled.
  EXPECT_FALSE(EditorLoaded());
}

// Moves and a sort reorder only the list: an edit and a removal must still
// reach the saved case the selected row shows.
TEST_F(CasesPageTest, AfterMovesAndASortEditAndRemoveHitTheCaseShown) {
  frmWizard& w = Open();
  // The third case ([FullName]) moved to the top.
  Select(w, 3);
  // The selection moves along with the row, so two clicks on Up take it from 3 to 2 to 1.
  w.cmdUpDown_Click(1);
  w.cmdUpDown_Click(1);
  std::vector<std::string> shown = {"[FullName]",    "[FirstName]", "[LastName]",
                                    "[CompanyName]", "[NickName]",  "[JobTitle]"};
  ASSERT_EQ(RowTexts(w), Sentences(shown));
  // Every row's key reaches the saved case the row shows, as the editor's
  // update finds it.
  for (const auto& row : w.lstVReplaceFields.ListItems()) {
    SCOPED_TRACE(row->Text());
    // The Tag travels with the row when the list is reordered, whereas the row number does not:
    // row 1 now shows the case stored third. Looking the position up by key is what keeps edits
    // and removals on the right case.
    const int32_t position = w.gclsCase->PositionOfKey(row->Tag);
    // A position below 1 means that the key was not found, and the lookup after it would be
    // meaningless.
    ASSERT_GT(position, 0);
    w.gclsCase->SetAbsolutePosition(std::to_string(position));
    EXPECT_EQ(w.gclsCase->strField(), row->SubItems(1));
  }
  Select(w, 1);
  // Row 1 shows [FullName], stored third. Deleting by row number would have removed [FirstName]
  // instead.
  w.lblRemoveCase_Click();
  std::vector<std::string> stored = {"[FirstName]", "[LastName]", "[CompanyName]", "[NickName]",
                                     "[JobTitle]"};
  EXPECT_EQ(StoredFields(), stored);

  // Sorted descending: NickName, LastName, JobTitle, FirstName, CompanyName.
  AsPerson(w, [](frmWizard& s) { s.lstVReplaceFields.ClickColumn(1); });
  EditorSeen seen;
  ExpectEditor(seen);
  // The double-click selects row 2 and opens the editor, which is cancelled. The row stays
  // selected, so the removal that follows takes [LastName].
  AsPerson(w, [](frmWizard& s) { s.lstVReplaceFields.DblClickItem(2); });
  EXPECT_EQ(seen.field1, "LastName");
  w.lblRemoveCase_Click();
  stored = {"[FirstName]", "[CompanyName]", "[NickName]", "[JobTitle]"};
  EXPECT_EQ(StoredFields(), stored);
  // The list keeps its descending order without the removed row, while the table keeps the stored
  // order.
  EXPECT_EQ(RowTexts(w), Sentences({"[NickName]", "[JobTitle]", "[FirstName]", "[CompanyName]"}));

  // The next wizard lists what is stored, in stored order.
  w.Unload();
  // A newly loaded wizard reads the saved table again, so neither the move nor the sort survives.
  Open();
  EXPECT_EQ(RowTexts(Wizard()), Sentences(stored));
}

TEST_F(CasesPageTest, ARowWithoutItsSavedCaseDeletesNothing) {
  frmWizard& w = Open();
  // The whole body is kept for comparison, so any rewriting of the saved cases would show, not
  // just a missing row.
  const std::string before = StoredBody(savedata::kCasesSubject);
  // An empty key matches no saved case, although the row still shows one.
  w.lstVReplaceFields.ListItems().Item(2)->Tag = "";
  Select(w, 2);
  w.lblRemoveCase_Click();
  const forms::UiRecord shown = Messages().back();
  // 3021 is the number ADO uses when there is no current record. The row stays in the list,
  // because no saved case was deleted with it.
  EXPECT_EQ(shown.text, "Error 3021 : The saved case of the selected item was not found");
  EXPECT_EQ(shown.style, forms::vbExclamation);
  EXPECT_EQ(shown.title, "lblRemoveCase - " + common::AppTitle());
  EXPECT_EQ(StoredBody(savedata::kCasesSubject), before);
  EXPECT_EQ(RowTexts(w), Sentences(kDefaultFields));
}

TEST_F(CasesPageTest, CorruptCasesOnlyExplainWhyOnAddAndRemove) {
  // Replaced before Open, since gCaseEmailCorrupt is checked right after the wizard has loaded and
  // both links depend on it.
  ReplaceDataMail(savedata::kCasesSubject, "These are no cases.");
  frmWizard& w = Open();
  ASSERT_TRUE(w.gCaseEmailCorrupt);
  const std::string text =
      "The list of your CASES appears to be corrupted. \r\n\r\n"
      "This data is saved in an e-mail labeled 'Corvane CASES' in the folder " +
      std::string(savedata::testing::kFolderPath) +
      ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
      "You can correct this by:\r\n"
      "1. Deleting/renaming your old data email so that " +
      common::AppTitle() +
      " can automatically make a new email to save its data OR\r\n"
      "2. Manually fixing the error in the data email";
  // Both links show the same explanation and differ in the title, which names the action that
  // failed.
  struct Row {
    const char* what;
    std::function<void()> click;
    std::string title;
  } rows[] = {
      {"add", [&] { w.lblAddCaseLink_Click(); }, "Add CASE Failure! - " + common::AppTitle()},
      {"remove", [&] { w.lblRemoveCase_Click(); }, "Remove CASE Failure! - " + common::AppTitle()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const size_t before = Messages().size();
    r.click();
    const auto shown = MessagesFrom(before);
    // Exactly one box: the removal question must not follow the explanation, nor a second error.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].style, forms::vbInformation);
    EXPECT_EQ(shown[0].title, r.title);
  }
  EXPECT_EQ(EditorsShown(), 0u);
  // The unreadable body is left as it is, so the user can still repair it by hand as the message
  // suggests.
  EXPECT_EQ(StoredBody(savedata::kCasesSubject), "These are no cases.");
}

}  // namespace
}  // namespace corvane::wizard
