// The sending-rule dialog opened from the wizard's rule link on page 8, as
// a person uses it: what it shows for the link's caption, the numbers it
// takes and refuses, what it writes into the link and into the stored
// "SendingRule", and that Cancel, Esc and the close box change nothing.
#include "merge/frm_sending_rule.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/registry_access.h"
#include "merge/sending_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/win/machine_registry.h"
#include "platform/win/settings_store.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {
namespace {

// Used both as a preset for the link and as the expected result. The dialog reads its two numbers
// back out of this wording.
constexpr const char* kThreeEveryTen = "Send 3 e-mail(s) every 10 minute(s)";

// The rule lives in two places: the link's caption, which belongs to the open wizard, and the
// stored setting, which a wizard reads when it loads. WithDialog clicks the link and lets the
// dialog change the first and, if ticked, the second; OpenWizard then shows what survives a
// reload.
class SendingRuleTest : public testing::SendingTest {
 protected:
  void SetUp() override {
    // The base class comes first, since the wizard loads on the profile it starts.
    testing::SendingTest::SetUp();
    OpenWizard();
  }
  void TearDown() override {
    if (forms::HasDefault<wizard::frmWizard>())
      forms::Default<wizard::frmWizard>().Unload();
    testing::SendingTest::TearDown();
  }
  // A new wizard, shown on page 8 (its load reads the stored rule).
  wizard::frmWizard& OpenWizard() {
    auto& w = forms::Default<wizard::frmWizard>();
    // Unloading throws away the caption of the old wizard, so whatever the link shows after Show
    // comes from the stored rule alone.
    w.Unload();
    w.Show();
    int16_t page = wizard::kPageSendingRule;
    w.setStep_WordEditor(page);
    return w;
  }
  wizard::frmWizard& Wizard() { return forms::Default<wizard::frmWizard>(); }
  // Clicks the rule link; `person` works the dialog and must close it.
  void WithDialog(std::function<void(frmSendingRule&)> person) {
    // Registered before the click, because the click opens the dialog and comes back only after it
    // is closed.
    Ui().OnForm<frmSendingRule>(std::move(person));
    Wizard().lblRuleLink.Click();
    EXPECT_FALSE(forms::Default<frmSendingRule>().IsShown());
  }
  // What a person does for 3 e-mails every 10 minutes, ticking the box
  // when `store`; then OK.
  static void ChooseThreeEveryTen(frmSendingRule& d, bool store) {
    // Selected first: the two number boxes are disabled while all at once is chosen.
    d.optSmallLots.Click();
    d.txtEmailNo.Replace("3");
    d.txtMinutes.Replace("10");
    if (store)
      d.chkSaveSendingRule.Click();
    d.cmdOk.Click();
  }
  std::string Stored() {
    return win::GetSetting(common::kSettingsApp, common::kSettingsSection, "SendingRule", "<none>");
  }
};

TEST_F(SendingRuleTest, OpensOnTheRuleOfTheLink) {
  Wizard().lblRuleLink.SetCaption(kThreeEveryTen);
  WithDialog([](frmSendingRule& d) {
    EXPECT_TRUE(d.optSmallLots.Value());
    EXPECT_EQ(d.txtEmailNo.Text(), "3");
    EXPECT_EQ(d.txtMinutes.Text(), "10");
    EXPECT_TRUE(d.txtEmailNo.Enabled() && d.txtMinutes.Enabled() && d.Label1.Enabled() &&
                d.Label2.Enabled());
    d.cmdCancel.Click();
  });
  Wizard().lblRuleLink.SetCaption(wizard::kRuleAllAtOnceCaption);
  WithDialog([](frmSendingRule& d) {
    EXPECT_TRUE(d.optAllAtOnce.Value());
    EXPECT_FALSE(d.optSmallLots.Value());
    // The all-at-once caption holds no numbers, so the disabled boxes show 2 and 5 as a starting
    // point.
    EXPECT_EQ(d.txtEmailNo.Text(), "2");
    EXPECT_EQ(d.txtMinutes.Text(), "5");
    EXPECT_FALSE(d.txtEmailNo.Enabled() || d.txtMinutes.Enabled() || d.Label1.Enabled() ||
                 d.Label2.Enabled());
    d.cmdCancel.Click();
  });
  EXPECT_EQ(Wizard().lblRuleLink.Caption(), wizard::kRuleAllAtOnceCaption);
}

// Numbers that are not whole numbers from 1 to 32767 are refused: the
// message, the dialog still open with the input, nothing written.
TEST_F(SendingRuleTest, RefusesCountsAndIntervalsTheMergeCannotUse) {
  // Two messages share the refusals. Empty text, text without a number, zero and negatives count
  // as not greater than 0; a positive fraction such as 1.5, or a value above 32767, gets the
  // whole-number message.
  struct Row {
    const char* n;
    const char* m;
    const char* message;
  } rows[] = {
      {"0", "10", "Enter a value greater than 0"},
      {"3", "0", "Enter a value greater than 0"},
      {"", "10", "Enter a value greater than 0"},
      {"x", "10", "Enter a value greater than 0"},
      {"3", "-2", "Enter a value greater than 0"},
      {"1.5", "10", "Enter a whole number from 1 to 32767"},
      {"3", "2.25", "Enter a whole number from 1 to 32767"},
      {"3", "40000", "Enter a whole number from 1 to 32767"},
      {"32768", "1", "Enter a whole number from 1 to 32767"},
  };
  // Set once for all rows, so the caption must survive every refusal. It also opens the dialog on
  // small lots, with the boxes enabled.
  Wizard().lblRuleLink.SetCaption(kThreeEveryTen);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("n \"") + row.n + "\", m \"" + row.m + "\"");
    Ui().OnMessage(row.message, forms::vbOK);
    WithDialog([&](frmSendingRule& d) {
      // Ticked on purpose: a refused number must not reach the stored rule either.
      d.chkSaveSendingRule.Click();
      d.txtEmailNo.Replace(row.n);
      d.txtMinutes.Replace(row.m);
      d.cmdOk.Click();
      EXPECT_TRUE(d.IsShown()) << "the dialog stays open";
      EXPECT_EQ(d.txtEmailNo.Text(), row.n);
      EXPECT_EQ(d.txtMinutes.Text(), row.m);
      d.cmdCancel.Click();
    });
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().title, "Invalid number - Corvane");
    EXPECT_EQ(Messages().back().style, forms::vbExclamation);
    EXPECT_EQ(Wizard().lblRuleLink.Caption(), kThreeEveryTen);
    EXPECT_EQ(Stored(), "<none>");
  }
  // A rule is used up only by a message with its exact text, so this shows that each row got the
  // message it names.
  EXPECT_TRUE(Ui().UnusedRules().empty()) << Ui().Report();
}

// The numbers are rewritten in their shortest form: "04" becomes 4, "5.0" becomes 5, and "12 more"
// counts as its leading 12. The stored form is just the two numbers with a space between.
TEST_F(SendingRuleTest, WritesTheNumbersShortestAndStoresThemWhenTicked) {
  struct Row {
    const char* n;
    const char* m;
    bool tick;
    const char* caption;
    const char* stored;
  } rows[] = {
      {"04", "010", false, "Send 4 e-mail(s) every 10 minute(s)", "<none>"},
      {"1", "1", true, "Send 1 e-mail(s) every 1 minute(s)", "1 1"},
      {"32767", "32767", true, "Send 32767 e-mail(s) every 32767 minute(s)", "32767 32767"},
      {"12 more", "5.0", true, "Send 12 e-mail(s) every 5 minute(s)", "12 5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.n) + " " + row.m);
    WithDialog([&](frmSendingRule& d) {
      d.optSmallLots.Click();
      d.txtEmailNo.Replace(row.n);
      d.txtMinutes.Replace(row.m);
      if (row.tick)
        d.chkSaveSendingRule.Click();
      d.cmdOk.Click();
      EXPECT_FALSE(d.IsLoaded());
    });
    EXPECT_EQ(Wizard().lblRuleLink.Caption(), row.caption);
    EXPECT_EQ(Stored(), row.stored);
  }
}

TEST_F(SendingRuleTest, TheNextWizardStartsFromTheStoredRuleOnly) {
  // Not ticked: only this wizard's link changes.
  WithDialog([](frmSendingRule& d) { ChooseThreeEveryTen(d, false); });
  EXPECT_EQ(Wizard().lblRuleLink.Caption(), kThreeEveryTen);
  // Without the tick nothing was stored, so a reload falls back to all at once.
  EXPECT_EQ(OpenWizard().lblRuleLink.Caption(), wizard::kRuleAllAtOnceCaption);

  // Ticked: the next wizard starts from it.
  WithDialog([](frmSendingRule& d) { ChooseThreeEveryTen(d, true); });
  EXPECT_EQ(Stored(), "3 10");
  EXPECT_EQ(OpenWizard().lblRuleLink.Caption(), kThreeEveryTen);

  // All at once, ticked, is stored as such.
  WithDialog([](frmSendingRule& d) {
    // The reloaded wizard took "3 10" from the store, so its dialog opens on small lots.
    EXPECT_TRUE(d.optSmallLots.Value());
    d.optAllAtOnce.Click();
    // The box opens unticked although the last dialog was ticked, so this one click ticks it.
    d.chkSaveSendingRule.Click();
    d.cmdOk.Click();
  });
  EXPECT_EQ(Wizard().lblRuleLink.Caption(), wizard::kRuleAllAtOnceCaption);
  EXPECT_EQ(Stored(), "AllAtOnce");
  EXPECT_EQ(OpenWizard().lblRuleLink.Caption(), wizard::kRuleAllAtOnceCaption);
}

TEST_F(SendingRuleTest, CancelEscapeAndTheCloseBoxChangeNothing) {
  Wizard().lblRuleLink.SetCaption(kThreeEveryTen);
  const std::function<void(frmSendingRule&)> ways[] = {
      [](frmSendingRule& d) { d.cmdCancel.Click(); },
      [](frmSendingRule& d) { d.PressEscape(); },
      [](frmSendingRule& d) { d.CloseBox(); },
  };
  for (const auto& close : ways) {
    WithDialog([&](frmSendingRule& d) {
      // The opposite choice plus the tick, so that an OK by mistake would show in both the link
      // and the store.
      d.optAllAtOnce.Click();
      d.chkSaveSendingRule.Click();
      close(d);
    });
    EXPECT_EQ(Wizard().lblRuleLink.Caption(), kThreeEveryTen);
    EXPECT_EQ(Stored(), "<none>");
  }
}

// The numbers here are valid and only the saving fails. The link must then stay as it was too, so
// the caption and the store do not drift apart.
TEST_F(SendingRuleTest, ARuleThatCannotBeStoredIsReportedAndChangesNothing) {
  std::filesystem::create_directories(scratch_.path() / "hives");
  win::ScopedRegistry onDisk(std::make_shared<win::Registry>(scratch_.path() / "hives"));
  // Comes after the scoped registry is in place, so that the failure is set on that one; the first
  // save is the one that fails.
  win::CurrentRegistry().SaveFailures().FailNth(1);
  // Only the start of the message is fixed, leaving the rest of the error text open.
  Ui().OnMessage(forms::TextMatch::Regex("^Error 75: "), forms::vbOK);
  WithDialog([](frmSendingRule& d) {
    ChooseThreeEveryTen(d, true);
    EXPECT_TRUE(d.IsShown()) << "the dialog stays open";
    d.cmdCancel.Click();
  });
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].title, "frmSendingRule.cmdOK_Click - Corvane");
  EXPECT_EQ(Wizard().lblRuleLink.Caption(), wizard::kRuleAllAtOnceCaption);
  EXPECT_EQ(Stored(), "<none>");
}

}  // namespace
}  // namespace corvane::merge
