// The intrinsic controls: Click raised by code, option groups, combo and
// list rules, control arrays, Default and Cancel, focus and Validate, timers.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/forms/errors.h"
#include "platform/runtime/pump.h"
#include "support/error_of.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

using ControlsTest = FormsTest;

// Entries must match in full, index or key code included: "cmdNav_Click 3" is not counted for
// "cmdNav_Click 8".
int32_t Count(const std::vector<std::string>& log, const std::string& what) {
  return static_cast<int32_t>(std::count(log.begin(), log.end(), what));
}

using test_support::ErrorOf;

TEST_F(ControlsTest, ValueAndListIndexSetByCodeRaiseClickOnlyWhenTheyChange) {
  struct Case {
    const char* what;
    // The change takes the form as a parameter because the table is built before any form exists;
    // each case then gets a form of its own.
    std::function<void(frmSample&)> change;
    const char* event;
    int32_t clicks;
  };
  const Case cases[] = {
      {"check box 0 -> 1", [](frmSample& f) { f.chkOption.SetValue(vbChecked); }, "chkOption_Click",
       1},
      {"check box 0 -> 0", [](frmSample& f) { f.chkOption.SetValue(vbUnchecked); },
       "chkOption_Click", 0},
      {"check box 0 -> 2 -> 2",
       [](frmSample& f) {
         // The first call goes from 0 to 2 and raises Click, the second finds 2 already set and
         // raises nothing, so one Click is expected.
         f.chkOption.SetValue(vbGrayed);
         f.chkOption.SetValue(vbGrayed);
       },
       "chkOption_Click", 1},
      {"option already selected", [](frmSample& f) { f.optInFrame1.SetValue(true); },
       "optInFrame1_Click", 0},
      {"option newly selected", [](frmSample& f) { f.optInFrame2.SetValue(true); },
       "optInFrame2_Click", 1},
      {"option set False", [](frmSample& f) { f.optInFrame1.SetValue(false); }, "optInFrame1_Click",
       0},
      {"combo ListIndex -1 -> 1", [](frmSample& f) { f.cboPick.SetListIndex(1); }, "cboPick_Click",
       1},
      {"combo ListIndex -1 -> -1", [](frmSample& f) { f.cboPick.SetListIndex(-1); },
       "cboPick_Click", 0},
      {"combo Text of an entry", [](frmSample& f) { f.cboPick.SetText("gamma"); }, "cboPick_Click",
       1},
      {"list ListIndex 0 twice",
       [](frmSample& f) {
         // Only the step from -1 to 0 is a change; selecting entry 0 again is silent.
         f.lstItems.SetListIndex(0);
         f.lstItems.SetListIndex(0);
       },
       "lstItems_Click", 1},
      {"text box Text", [](frmSample& f) { f.txtName.SetText("x"); }, "txtName_Change", 1},
      {"text box same Text", [](frmSample& f) { f.txtName.SetText(""); }, "txtName_Change", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = New<frmSample>();
    // Loading first and clearing the log afterwards keeps events raised by the load out of the
    // count, so only those of the change remain.
    form->Load();
    form->log.clear();
    c.change(*form);
    EXPECT_EQ(Count(form->log, c.event), c.clicks) << ::testing::PrintToString(form->log);
    form->Unload();
  }
}

// Each group starts with its first button selected. The checks look at both groups after every
// change, because a mistake in grouping shows up as a button cleared in the wrong container.
TEST_F(ControlsTest, OptionButtonsAreGroupedByContainer) {
  auto form = New<frmSample>();
  form->optInFrame2.SetValue(true);
  EXPECT_FALSE(form->optInFrame1.Value());
  EXPECT_TRUE(form->optOnForm1.Value()) << "a frame's group leaves the form's alone";
  form->optOnForm2.SetValue(true);
  EXPECT_FALSE(form->optOnForm1.Value());
  EXPECT_TRUE(form->optInFrame2.Value());
  // Moving a button into the frame moves it into the frame's group.
  form->optOnForm1.SetContainer(&form->fraGroup);
  // optOnForm1 was cleared when optOnForm2 was selected, so this is a real change. It now clears
  // optInFrame2, its new neighbour, and leaves optOnForm2 selected although the two once shared a
  // group.
  form->optOnForm1.SetValue(true);
  EXPECT_FALSE(form->optInFrame2.Value());
  EXPECT_TRUE(form->optOnForm2.Value());
  // A label cannot hold other controls, so it is refused as a container.
  EXPECT_EQ(ErrorOf([&] { form->optOnForm2.SetContainer(&form->lblInfo); }),
            err::kInvalidPropertyValue);
  form->Unload();
}

TEST_F(ControlsTest, DropDownListComboRefusesTextNotInItsList) {
  auto form = New<frmSample>();
  // The refusal must also leave the combo as it was, which the next two checks confirm: still no
  // entry selected and no text.
  EXPECT_EQ(ErrorOf([&] { form->cboPick.SetText("Delta"); }), err::kTextPropertyReadOnly);
  EXPECT_EQ(form->cboPick.ListIndex(), -1);
  EXPECT_EQ(form->cboPick.Text(), "");
  form->cboPick.SetText("Beta");
  EXPECT_EQ(form->cboPick.ListIndex(), 1);
  EXPECT_EQ(form->cboPick.Text(), "Beta");
  // With three entries the highest index is 2, so 3 is the first one refused.
  EXPECT_EQ(ErrorOf([&] { form->cboPick.SetListIndex(3); }), err::kInvalidPropertyValue);
  // A drop-down combo takes any text and finds the entry it names.
  form->cboEdit.AddItem("Email1Address");
  // Text that names no entry is kept, with ListIndex at -1. Text that names one, letter case
  // aside, selects it: "EMAIL1ADDRESS" finds "Email1Address" at 0.
  form->cboEdit.SetText("anything");
  EXPECT_EQ(form->cboEdit.ListIndex(), -1);
  form->cboEdit.SetText("EMAIL1ADDRESS");
  EXPECT_EQ(form->cboEdit.ListIndex(), 0);
  form->Unload();
}

TEST_F(ControlsTest, ListEntriesKeepItemDataSortingAndTheSelectedEntry) {
  auto form = New<frmSample>();
  ListBox& list = form->lstItems;
  list.SetListIndex(1);  // "two"
  // Inserting at 0 pushes "two" from index 1 to 2, and the selection must follow the entry rather
  // than stay on the number.
  list.AddItem("zero", 0);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(list.Text(), "two");
  // The 99 belongs to the entry "two", not to the position: once entry 0 is removed it is read
  // back at index 1.
  list.SetItemData(2, 99);
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.ItemData(1), 99);
  // Reading past the end gives an empty text, whereas -2 raises an error. Removing past the end
  // raises as well, so the leniency holds for reading only.
  EXPECT_EQ(list.List(5), "");
  EXPECT_EQ(ErrorOf([&] { (void)list.List(-2); }), err::kInvalidPropertyArrayIndex);
  EXPECT_EQ(ErrorOf([&] { list.RemoveItem(7); }), err::kInvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { list.SetSorted(true); }), err::kCantSetAtRunTime);
  // Index 1 is the selected entry itself. Removing it selects no neighbour but leaves ListIndex at
  // -1.
  list.RemoveItem(1);
  EXPECT_EQ(list.ListIndex(), -1);
  form->Unload();
}

// A sorted, check-box list box, as the do-not-send wizard has.
class frmLists : public Form {
 public:
  // The constructor stands for design time, the place for settings such as Sorted: the test above
  // shows SetSorted refused with kCantSetAtRunTime once a form is in use.
  frmLists() : Form("frmLists") {
    lstSorted.SetSorted(true);
    lstChecks.SetStyle(vbListBoxCheckbox);
    lstExtended.SetMultiSelect(vbMultiSelectExtended);
    lstChecks.OnItemCheck = [this](int32_t i) { checks.push_back(i); };
  }
  // Declared before the list boxes, so it is built before them and destroyed after them, and the
  // OnItemCheck handler that writes to it does not outlive it.
  std::vector<int32_t> checks;
  ListBox lstSorted{*this, "lstSorted"};
  ListBox lstChecks{*this, "lstChecks"};
  ListBox lstExtended{*this, "lstExtended"};
};

// A sorted list orders its entries by their upper-cased texts: a prefix
// first, letter case aside, letters beyond ASCII by their upper-case code
// point, blanks before points, "[" after the letters.
TEST_F(ControlsTest, SortedListOrdersByUpperCasedText) {
  struct Row {
    const char* label;
    std::vector<std::string> added;
    std::vector<std::string> listed;
  };
  for (const Row& row : {
           // Upper-casing decides the last row: "ZZ" starts with 0x5A, just below "[" at 0x5B,
           // while lower-case "z" at 0x7A would sort after it. In the same row a blank (0x20)
           // comes before a point (0x2E), so the padded "ab" precedes "ab.c". The accented word
           // starts with U+00C9 when upper-cased, which is above "Z".
           Row{"prefix first", {"abc", "ab", "a"}, {"a", "ab", "abc"}},
           Row{"case aside, equal ones in arrival order", {"b", "B", "a"}, {"a", "b", "B"}},
           Row{"beyond ASCII",
               {"\xC3\xA9t\xC3\xA9", "zed", "Eve"},
               {"Eve", "zed", "\xC3\xA9t\xC3\xA9"}},
           Row{"padded entries",
               {"ab.c   ", "ab     ", "[No Email address given]  ", "zz   "},
               {"ab     ", "ab.c   ", "zz   ", "[No Email address given]  "}},
       }) {
    SCOPED_TRACE(row.label);
    auto form = New<frmLists>();
    // Entries go in one at a time, so each has to find its place among those already listed; that
    // is also how "b" stays ahead of a later "B".
    for (const auto& s : row.added)
      form->lstSorted.AddItem(s);
    std::vector<std::string> listed;
    for (int32_t i = 0; i < form->lstSorted.ListCount(); ++i)
      listed.push_back(form->lstSorted.List(i));
    EXPECT_EQ(listed, row.listed);
    form->Unload();
  }
}

TEST_F(ControlsTest, SortedCheckBoxAndMultiSelectLists) {
  auto form = New<frmLists>();
  for (const char* s : {"pear", "Apple", "banana"})
    form->lstSorted.AddItem(s);
  EXPECT_EQ(form->lstSorted.List(0), "Apple");
  EXPECT_EQ(form->lstSorted.List(1), "banana");
  // NewIndex is where the latest entry landed, not the end of the list: "banana" went between
  // "Apple" and "pear", at 1.
  EXPECT_EQ(form->lstSorted.NewIndex(), 1);

  for (const char* s : {"a@x.com", "b@x.com", "c@x.com"})
    form->lstChecks.AddItem(s);
  form->lstChecks.SetSelected(2, true);
  // The second call changes nothing, so OnItemCheck runs once and checks holds a single 2.
  form->lstChecks.SetSelected(2, true);
  EXPECT_EQ(form->checks, (std::vector<int32_t>{2}));
  EXPECT_EQ(form->lstChecks.SelCount(), 1);
  EXPECT_EQ(form->lstChecks.ListIndex(), -1) << "a tick does not move the caret";

  for (const char* s : {"1", "2", "3", "4"})
    form->lstExtended.AddItem(s);
  form->Show(vbModeless);
  form->lstExtended.ClickItem(0);
  // A Shift click selects the range from the entry clicked before, 0, up to 2: three entries. The
  // Ctrl click that follows toggles entry 1 alone and leaves 0 and 2 selected.
  form->lstExtended.ClickItem(2, vbShiftMask);
  EXPECT_EQ(form->lstExtended.SelCount(), 3);
  form->lstExtended.ClickItem(1, vbCtrlMask);
  EXPECT_FALSE(form->lstExtended.Selected(1));
  EXPECT_EQ(form->lstExtended.SelCount(), 2);
  // A tick made by a person raises the same event as SetSelected in code, so 0 is appended after
  // the earlier 2.
  form->lstChecks.CheckItem(0);
  EXPECT_TRUE(form->lstChecks.Selected(0));
  EXPECT_EQ(form->checks, (std::vector<int32_t>{2, 0}));
  form->Unload();
}

TEST_F(ControlsTest, ControlArraysMayHaveGapsAndGrowAtRunTime) {
  auto form = New<frmSample>();
  ControlArray<CommandButton>& nav = form->cmdNav;
  // Count is the number of elements and UBound the highest index, both 3 here because index 2 is
  // missing. A loop from LBound to UBound would raise at the gap; Indexes gives the ones that
  // exist.
  EXPECT_EQ(nav.Count(), 3);
  EXPECT_EQ(nav.LBound(), 0);
  EXPECT_EQ(nav.UBound(), 3);
  EXPECT_EQ(nav.Indexes(), (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(ErrorOf([&] { (void)nav(2); }), err::kControlArrayElementDoesNotExist);
  EXPECT_EQ(nav(3).Index(), 3);

  // A loaded element starts hidden whatever the element it copies, so the test makes it visible
  // before clicking it.
  CommandButton& added = nav.Load(8);
  EXPECT_EQ(added.Caption(), "Help") << "copied from the lowest element";
  EXPECT_FALSE(added.Visible());
  EXPECT_EQ(ErrorOf([&] { nav.Load(8); }), err::kObjectAlreadyLoaded);
  // Only elements added by Load can be unloaded: element 1 belongs to the design and is refused,
  // while element 8 is let go at the end and UBound drops back to 3.
  EXPECT_EQ(ErrorOf([&] { nav.Unload(1); }), err::kCantUnloadDesignTimeControl);
  EXPECT_EQ(form->FindControl("cmdNav", 8), &added);

  form->Show(vbModeless);
  added.SetVisible(true);
  added.Click();
  nav(3).Click();
  EXPECT_EQ(Count(form->log, "cmdNav_Click 8"), 1) << "a loaded element is wired with its index";
  EXPECT_EQ(Count(form->log, "cmdNav_Click 3"), 1);
  nav.Unload(8);
  EXPECT_EQ(nav.UBound(), 3);
  form->Unload();
}

TEST_F(ControlsTest, DefaultAndCancelButtonsAnswerEnterAndEsc) {
  auto form = New<frmSample>();
  form->Show(vbModeless);
  form->PressEnter();
  EXPECT_EQ(Count(form->log, "cmdOK_Click"), 1);
  form->Show(vbModeless);
  form->cmdNav(3).SetDefault(true);
  // Setting Default on one button takes it from the one that had it, so the next Enter must reach
  // cmdNav(3) instead of cmdOK.
  EXPECT_FALSE(form->cmdOK.Default()) << "one default button per form";
  form->PressEnter();
  EXPECT_EQ(Count(form->log, "cmdNav_Click 3"), 1);
  form->cmdCancel.SetEnabled(false);
  form->PressEscape();  // a disabled cancel button does nothing
  EXPECT_TRUE(form->IsLoaded());
  form->cmdCancel.SetEnabled(true);
  // With the button enabled again, Esc clicks it and the form ends up unloaded, which is why this
  // test has no Unload of its own.
  form->PressEscape();
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(ControlsTest, ValidateCanKeepTheFocusFromAClick) {
  auto form = New<frmSample>();
  form->Show(vbModeless);
  // An assertion, because the rest depends on it: Validate concerns the control that is losing the
  // focus, here txtName.
  ASSERT_EQ(form->ActiveControl(), &form->txtName) << "the first control in tab order";
  form->refuseName = true;
  // The click would first move the focus to the button. txtName refuses to let it go, so neither
  // the focus nor the Click event reaches cmdOK.
  form->cmdOK.Click();
  EXPECT_EQ(Count(form->log, "cmdOK_Click"), 0);
  EXPECT_EQ(form->ActiveControl(), &form->txtName);
  form->refuseName = false;
  form->cmdOK.Click();
  EXPECT_EQ(Count(form->log, "cmdOK_Click"), 1);
  form->Unload();
}

TEST_F(ControlsTest, APersonCannotUseWhatIsHiddenDisabledOrNotShown) {
  auto form = New<frmSample>();
  form->Load();
  // Two kinds of failure are told apart: an action a person could not perform throws
  // UiScriptError, while a call from code, such as SetFocus on a form not yet shown, raises a
  // numbered run-time error.
  EXPECT_THROW(form->cmdOK.Click(), UiScriptError) << "the form is not shown";
  EXPECT_EQ(ErrorOf([&] { form->txtName.SetFocus(); }), err::kInvalidProcedureCall);
  form->Show(vbModeless);
  form->cmdOK.SetEnabled(false);
  EXPECT_THROW(form->cmdOK.Click(), UiScriptError);
  // Only the frame is hidden and the option button's own setting is untouched, so usability
  // depends on the containers as well.
  form->fraGroup.SetVisible(false);
  EXPECT_THROW(form->optInFrame2.Click(), UiScriptError) << "its frame is hidden";
  EXPECT_THROW(form->cboPick.Type("x"), UiScriptError) << "a drop-down list takes no typing";
  EXPECT_THROW(form->cboPick.Choose("Delta"), UiScriptError);
  form->cboPick.Choose("Gamma");
  EXPECT_EQ(form->cboPick.ListIndex(), 2);
  form->Unload();
}

TEST_F(ControlsTest, TypingHonoursMaxLengthLockedAndMultiLine) {
  auto form = New<frmSample>();
  form->Show(vbModeless);
  TextBox& box = form->txtName;
  box.SetMaxLength(5);
  // Typing stops at the fifth character, so "Hello" is kept and the rest dropped.
  box.Type("Hello, world");
  EXPECT_EQ(box.Text(), "Hello");
  box.PressKey(vbKeyBack);
  EXPECT_EQ(box.Text(), "Hell");
  // SelStart counts from 0: start 1 and length 2 in "Hell" cover "el". Typing "a" replaces the
  // selection, giving "H" + "a" + "l".
  box.SetSelStart(1);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelText(), "el");
  box.Type("a");
  EXPECT_EQ(box.Text(), "Hal");
  // A MaxLength of 0 means no limit. Lowering it to 3 afterwards does not cut the text already in
  // the box.
  box.SetMaxLength(0);
  box.SetText("a longer text set by code is kept whole");
  box.SetMaxLength(3);
  EXPECT_EQ(box.Text(), "a longer text set by code is kept whole");
  // Locked stops a person's edit, here Replace, without an error: the text simply stays the same.
  box.SetLocked(true);
  box.Replace("zz");
  EXPECT_EQ(box.Text(), "a longer text set by code is kept whole");
  // Enter in a single-line box with a default button presses the button.
  box.SetLocked(false);
  box.Type("\n");
  EXPECT_EQ(Count(form->log, "cmdOK_Click"), 1);
  form->Unload();
}

// An input dialog with a multi-line box and no default button, as the
// do-not-send editor's is.
class frmInput : public Form {
 public:
  // MultiLine has to be set here, since changing it on the form in use raises kCantSetAtRunTime.
  // cmdCancel is made the cancel button but nothing is made the default, so Enter is left to the
  // text box.
  frmInput() : Form("frmInput") {
    txtUserInput.SetMultiLine(true);
    txtUserInput.SetText("");
    txtUserInput.OnKeyUp = [this](int32_t& key, int32_t) { keyUps.push_back(key); };
    cmdCancel.SetCancel(true);
  }
  std::vector<int32_t> keyUps;
  TextBox txtUserInput{*this, "txtUserInput"};
  CommandButton cmdCancel{*this, "cmdCancel"};
};

TEST_F(ControlsTest, EnterBreaksTheLineInAMultiLineBoxWhenNoButtonIsDefault) {
  auto form = New<frmInput>();
  form->Show(vbModeless);
  // The newline is typed as the Enter key: it goes into the text as a carriage return and line
  // feed, and its KeyUp is raised like that of other keys.
  form->txtUserInput.Type("a@x.com\nb@x.com");
  EXPECT_EQ(form->txtUserInput.Text(), "a@x.com\r\nb@x.com");
  EXPECT_NE(std::find(form->keyUps.begin(), form->keyUps.end(), vbKeyReturn), form->keyUps.end());
  EXPECT_EQ(ErrorOf([&] { form->txtUserInput.SetMultiLine(false); }), err::kCantSetAtRunTime);
  form->Unload();
}

TEST_F(ControlsTest, TimerFiresOnTheClockThroughDoEventsWhileItsFormIsLoaded) {
  auto form = New<frmSample>();
  form->Load();
  form->tmrTick.SetEnabled(true);
  // The timer is enabled but no time has passed on the test's clock, so nothing is due. Ticks are
  // delivered by DoEvents, so each advance of the clock is followed by one.
  runtime::DoEvents();
  EXPECT_EQ(Count(form->log, "tmrTick_Timer"), 0);
  clock_->AdvanceSeconds(1.0);
  runtime::DoEvents();
  EXPECT_EQ(Count(form->log, "tmrTick_Timer"), 1);
  // The interval is one second: half a second after the first tick nothing is due, and the second
  // half completes the next interval.
  clock_->AdvanceSeconds(0.5);
  runtime::DoEvents();
  EXPECT_EQ(Count(form->log, "tmrTick_Timer"), 1);
  clock_->AdvanceSeconds(0.5);
  runtime::DoEvents();
  EXPECT_EQ(Count(form->log, "tmrTick_Timer"), 2);
  form->Unload();
  clock_->AdvanceSeconds(5);
  runtime::DoEvents();
  EXPECT_EQ(Count(form->log, "tmrTick_Timer"), 2) << "an unloaded form's timer is gone";
  form->Load();
  EXPECT_FALSE(form->tmrTick.Enabled()) << "back to its design: stopped";
  form->Unload();
}

TEST_F(ControlsTest, TabMovesTheFocusInTabIndexOrderOverUsableControls) {
  auto form = New<frmSample>();
  form->Show(vbModeless);
  ASSERT_EQ(form->ActiveControl(), &form->txtName);
  // With these two out of use, Tab goes from txtName straight to chkOption, and the backward Tab
  // returns the same way.
  form->cmdOK.SetEnabled(false);
  form->cmdCancel.SetVisible(false);
  form->PressTab();
  EXPECT_EQ(form->ActiveControl(), &form->chkOption);
  form->PressTab(true);
  EXPECT_EQ(form->ActiveControl(), &form->txtName);
  // A high TabIndex moves chkOption behind the others, so Tab from txtName now finds optInFrame1.
  // SetFocus does not depend on the order and still reaches chkOption.
  form->chkOption.SetTabIndex(100);
  form->PressTab();
  EXPECT_EQ(form->ActiveControl(), &form->optInFrame1);
  form->chkOption.SetFocus();
  EXPECT_EQ(form->ActiveControl(), &form->chkOption);
  EXPECT_EQ(ErrorOf([&] { form->lblInfo.SetFocus(); }), err::kInvalidProcedureCall);
  form->Unload();
}

TEST_F(ControlsTest, KeyPreviewSeesKeysBeforeTheFocusedControl) {
  auto form = New<frmSample>();
  form->SetKeyPreview(true);
  form->Show(vbModeless);
  // Showing the form may log events too; the whole log is compared below, so it has to start
  // empty.
  form->log.clear();
  form->PressKey(vbKeyF1);
  form->PressKey('A');
  // F1 (112) is seen by the form and goes no further: no txtName_KeyDown 112 follows. Key 65
  // reaches the form, then the text box, and only then changes the text, to a small "a" since
  // Shift is not held.
  EXPECT_EQ(form->log, (std::vector<std::string>{"Form_KeyDown 112", "Form_KeyDown 65",
                                                 "txtName_KeyDown 65", "txtName_Change"}));
  EXPECT_EQ(form->txtName.Text(), "a");
  form->Unload();
}

TEST_F(ControlsTest, MouseEventsReachEnabledControlsOnly) {
  auto form = New<frmSample>();
  form->Show(vbModeless);
  form->lblInfo.SetEnabled(false);
  // The colour tells whether the event arrived: the label turns red on a mouse move, and must not
  // while it is disabled.
  form->lblInfo.MouseMove();
  EXPECT_NE(form->lblInfo.ForeColor(), vbRed);
  form->lblInfo.SetEnabled(true);
  form->lblInfo.MouseMove();
  EXPECT_EQ(form->lblInfo.ForeColor(), vbRed);
  form->Unload();
  EXPECT_NE(form->lblInfo.ForeColor(), vbRed) << "back to its design colour";
  // Using a control loads its form, as the dispatch test shows for a label's Caption, so the
  // colour check after the first Unload calls for a second one.
  form->Unload();
}

TEST_F(ControlsTest, ControlsCollectionNamesEveryKind) {
  auto form = New<frmSample>();
  std::vector<std::string> names;
  for (const Control* c : form->Controls())
    names.push_back(c->TypeName());
  EXPECT_EQ(names.front(), "Label");
  EXPECT_EQ(std::count(names.begin(), names.end(), "OptionButton"), 4);
  // Array elements count one by one: cmdOK, cmdCancel and the three elements of cmdNav make five.
  EXPECT_EQ(std::count(names.begin(), names.end(), "CommandButton"), 5);
  EXPECT_EQ(names.back(), "Timer");
  // The window handle leads back to the very same control object, not to a copy.
  EXPECT_EQ(ControlFromHwnd(form->cboPick.hWnd()), &form->cboPick);
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms::testing
