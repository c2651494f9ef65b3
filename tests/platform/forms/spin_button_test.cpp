// The Forms 2.0 spin button (limits, steps, Change, SpinUp and SpinDown,
// the focus and the arrow keys) and the label's relief.
#include "platform/forms/spin_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/basic_controls.h"
#include "platform/forms/errors.h"
#include "platform/forms/text_box.h"
#include "support/error_of.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

using test_support::ErrorOf;

// A month spin beside a text box; `log` records the spin's events with the
// value each one saw.
class frmSpin : public Form {
 public:
  frmSpin() : Form("frmSpin") {
    txtBefore.SetTabIndex(0);
    spbMonth.SetTabIndex(1);
    spbMonth.SetMin(-1);
    spbMonth.SetMax(12);
    // The limits come first because SetValue refuses a number outside them and a limit that moves
    // can take the value with it; 5 lies inside -1 to 12.
    spbMonth.SetValue(5);
    lblCell.SetSpecialEffect(fmSpecialEffectRaised);
    // Wired after the design values are set, so the constructor's own SetValue leaves nothing in
    // `log`.
    spbMonth.OnChange = [this] { Note("Change"); };
    spbMonth.OnSpinUp = [this] { Note("SpinUp"); };
    spbMonth.OnSpinDown = [this] { Note("SpinDown"); };
    // The flag is read when Validate runs, so a test can switch the refusal on and off while the
    // form is shown.
    txtBefore.OnValidate = [this](bool& cancel) { cancel = refuseLeaving; };
  }
  TextBox txtBefore{*this, "txtBefore"};
  SpinButton spbMonth{*this, "spbMonth"};
  Label lblCell{*this, "lblCell"};
  std::vector<std::string> log;
  bool refuseLeaving = false;

 private:
  // Value() is read while the handler runs, so "Change 6" also proves that the new value was in
  // place before the event was raised.
  void Note(const char* event) {
    log.push_back(std::string(event) + " " + std::to_string(spbMonth.Value()));
  }
};

using SpinButtonTest = FormsTest;

TEST_F(SpinButtonTest, ArrowsStepBySmallChangeInsideTheLimitsAndAlwaysRaiseTheirEvent) {
  // The limits may stand in either order: up heads for Max, so from 5 with Min 10 and Max 0 it
  // gives 4. A step that would pass a limit lands on it, as 8 + 5 = 13 becomes 10. The expected
  // log has Change ahead of the arrow's own event, and no Change where the value stays put.
  struct Row {
    const char* label;
    int32_t min, max, start, smallChange;
    bool up;
    int32_t value;
    std::vector<std::string> log;
  } rows[] = {
      {"up", -1, 12, 5, 1, true, 6, {"Change 6", "SpinUp 6"}},
      {"down", -1, 12, 5, 1, false, 4, {"Change 4", "SpinDown 4"}},
      {"up onto Max", -1, 12, 11, 1, true, 12, {"Change 12", "SpinUp 12"}},
      {"up at Max: no change, still SpinUp", -1, 12, 12, 1, true, 12, {"SpinUp 12"}},
      {"down at Min", -1, 12, -1, 1, false, -1, {"SpinDown -1"}},
      {"a large step stops at Max", 0, 10, 8, 5, true, 10, {"Change 10", "SpinUp 10"}},
      {"Min above Max: up moves toward Max", 10, 0, 5, 1, true, 4, {"Change 4", "SpinUp 4"}},
      {"Min above Max: down moves toward Min", 10, 0, 5, 1, false, 6, {"Change 6", "SpinDown 6"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    auto form = New<frmSpin>();
    form->Show(vbModeless);
    form->spbMonth.SetMin(row.min);
    form->spbMonth.SetMax(row.max);
    // Set after both limits, since they may drag the value from its design 5: SetMin(10) under Max
    // 12 moves it to 10 before the start value is given.
    form->spbMonth.SetValue(row.start);
    form->spbMonth.SetSmallChange(row.smallChange);
    // Drops any Change raised by the set-up, so the log holds the single arrow press alone.
    form->log.clear();
    if (row.up)
      form->spbMonth.SpinUp();
    else
      form->spbMonth.SpinDown();
    EXPECT_EQ(form->spbMonth.Value(), row.value);
    EXPECT_EQ(form->log, row.log);
    form->Unload();
  }
}

TEST_F(SpinButtonTest, ValueOutsideTheLimitsIsRefusedAndALimitMovedPastItBringsItAlong) {
  auto form = New<frmSpin>();
  form->Load();
  form->log.clear();
  EXPECT_EQ(ErrorOf([&] { form->spbMonth.SetValue(13); }), err::kInvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { form->spbMonth.SetValue(-2); }), err::kInvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { form->spbMonth.SetSmallChange(-1); }), err::kInvalidPropertyValue);
  EXPECT_EQ(form->spbMonth.Value(), 5);
  form->spbMonth.SetValue(5);
  EXPECT_TRUE(form->log.empty()) << "the same value raises no Change";
  form->spbMonth.SetMax(3);
  EXPECT_EQ(form->spbMonth.Value(), 3);
  // With Min above Max the allowed range runs from 3 to 8, so 3 is still inside it and no Change
  // is raised.
  form->spbMonth.SetMin(8);
  EXPECT_EQ(form->spbMonth.Value(), 3) << "limits 8 and 3 still hold it";
  // The range is now 8 to 10; the value 3 falls below it and moves to the nearer limit, 8.
  form->spbMonth.SetMax(10);
  EXPECT_EQ(form->spbMonth.Value(), 8);
  EXPECT_EQ(form->log, (std::vector<std::string>{"Change 3", "Change 8"}));
  form->Unload();
  form->Load();
  EXPECT_EQ(form->spbMonth.Min(), -1) << "Load restores the design";
  EXPECT_EQ(form->spbMonth.Max(), 12);
  EXPECT_EQ(form->spbMonth.Value(), 5);
  form->Unload();
}

TEST_F(SpinButtonTest, ThePersonsArrowTakesTheFocusAndTheArrowKeysSpin) {
  auto form = New<frmSpin>();
  form->Show(vbModeless);
  ASSERT_EQ(form->ActiveControl(), &form->txtBefore);
  form->refuseLeaving = true;
  // The arrow first asks for the focus, which runs the Validate of txtBefore; its refusal ends the
  // press before the value is touched.
  form->spbMonth.SpinUp();
  EXPECT_EQ(form->spbMonth.Value(), 5) << "a Validate that keeps the focus stops the spin";
  EXPECT_EQ(form->ActiveControl(), &form->txtBefore);
  form->refuseLeaving = false;
  form->PressTab();
  ASSERT_EQ(form->ActiveControl(), &form->spbMonth);
  form->log.clear();
  // From 5 the keys give 6, 7, 8, 7, 6, 7. No step meets a limit, so six keys log a Change and a
  // spin event apiece, 12 entries.
  for (int32_t key : {vbKeyUp, vbKeyRight, vbKeyRight, vbKeyDown, vbKeyLeft, vbKeyUp})
    form->PressKey(key);
  EXPECT_EQ(form->spbMonth.Value(), 7);
  EXPECT_EQ(form->log.back(), "SpinUp 7");
  EXPECT_EQ(form->log.size(), 12u);
  form->spbMonth.SetEnabled(false);
  EXPECT_THROW(form->spbMonth.SpinDown(), UiScriptError);
  form->Unload();
}

TEST_F(SpinButtonTest, ALabelsReliefIsFlatRaisedSunkenEtchedOrBump) {
  auto form = New<frmSpin>();
  form->Load();
  EXPECT_EQ(form->lblCell.SpecialEffect(), fmSpecialEffectRaised);
  // Bump has to stay last in this list, because the check after the refused values expects to find
  // it still set.
  for (int32_t effect :
       {fmSpecialEffectFlat, fmSpecialEffectSunken, fmSpecialEffectEtched, fmSpecialEffectBump}) {
    SCOPED_TRACE(effect);
    form->lblCell.SetSpecialEffect(effect);
    EXPECT_EQ(form->lblCell.SpecialEffect(), effect);
  }
  // The accepted numbers have a gap: 4 and 5 are refused as well as -1 and 7, so testing against a
  // lowest and a highest value would not be enough.
  for (int32_t bad : {-1, 4, 5, 7}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorOf([&] { form->lblCell.SetSpecialEffect(bad); }), err::kInvalidPropertyValue);
  }
  EXPECT_EQ(form->lblCell.SpecialEffect(), fmSpecialEffectBump);
  form->Unload();
  form->Load();
  EXPECT_EQ(form->lblCell.SpecialEffect(), fmSpecialEffectRaised) << "Load restores the design";
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms::testing
