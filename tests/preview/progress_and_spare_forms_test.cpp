// The endless progress window (its marquee on a virtual clock, topmost while
// shown, its timer stopped by the unload) and the five spare dialogs: what
// each hands back or stores, and the notices' picture by Outlook version.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../common/common_test_support.h"
#include "common/app_globals.h"
#include "common/registry_access.h"
#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "preview/frm_attachments.h"
#include "preview/frm_cc_and_bcc.h"
#include "preview/frm_edit_add_template_prompt.h"
#include "preview/frm_goto_email_edit.h"
#include "preview/frm_infinite_progress_bar.h"
#include "preview/frm_msg_box.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {
namespace {

// Outlook's application object as far as the version test reads it.
class VersionOnly final : public com::Object {
 public:
  explicit VersionOnly(std::string version) : version_(std::move(version)) {}
  std::string TypeName() const override { return "Application"; }
  // Any name other than "Version" throws, so a notice that began to read more of the application
  // object would meet an error here instead of an empty value.
  com::Variant Invoke(std::string_view name, com::CallKind, std::span<com::Variant>) override {
    if (name == "Version")
      return version_;
    throw com::ComError(com::err::kMethodNotSupported);
  }

 private:
  std::string version_;
};

// Runs the timer tests on a clock that stands still until a test moves it, so the number of ticks
// is exact and does not depend on the machine's speed.
class ProgressAndSpareFormsTest : public common::testing::CommonTest {
 protected:
  // The default forms and the globals are shared and would carry over into the next test. The
  // forms go first, while the globals they may read still hold their values.
  void TearDown() override {
    forms::ReleaseAllDefaults();
    common::Globals() = common::AppGlobals{};
    CommonTest::TearDown();
  }
  // One tick's worth of the virtual clock, then the pump.
  void Tick() {
    // Dividing by 1000.0 keeps the fraction of a second. An interval of 50 ms, for example,
    // becomes 0.05 s, where an integer division would give 0 and the timer would not come due.
    clock_->AdvanceSeconds(kProgressTickMilliseconds / 1000.0);
    runtime::DoEvents();
  }
  // Must be declared before scopedClock_: members are built in this order, and the scope takes the
  // finished clock. They are destroyed in reverse, so the scope ends first.
  std::shared_ptr<runtime::FixedClock> clock_ =
      std::make_shared<runtime::FixedClock>(runtime::DateSerial(2026, 12, 21));
  runtime::ScopedClock scopedClock_{clock_};
};

TEST_F(ProgressAndSpareFormsTest, TheBlockMovesAlongTheTrackAndStartsAgainPastItsEnd) {
  frmInfiniteProgressBar& bar = forms::Default<frmInfiniteProgressBar>();
  bar.Show(forms::vbModeless);
  bar.SetTopMost(true);
  EXPECT_EQ(bar.Caption(), "Loading Corvane Wizard ...");
  EXPECT_TRUE(bar.IsShown());
  EXPECT_FALSE(bar.IsShownModally());
  EXPECT_TRUE(bar.TopMost()) << "above every other window";
  EXPECT_EQ(bar.Image1.Left(), kProgressBlockStart);

  // The rule, step by step: 70 twips a tick until the track's width is
  // reached, then back to the start.
  const int32_t track = bar.Image6.Width();
  int32_t expected = kProgressBlockStart;
  bool wrapped = false;
  // The limit of 200 ends the loop if the block does not come back; the check of wrapped after the
  // loop then fails instead of the test hanging.
  for (int i = 0; i < 200 && !wrapped; ++i) {
    // The position before the step decides, so the block may pass the track's end by less than one
    // step. With a start of 0 and a track of 200, the lefts would run 70, 140, 210 and then 0.
    wrapped = expected >= track;
    expected = wrapped ? kProgressBlockStart : expected + kProgressBlockStep;
    Tick();
    ASSERT_EQ(bar.Image1.Left(), expected) << "tick " << i + 1;
  }
  EXPECT_TRUE(wrapped) << "the block came back to the start";
  // No tick without the clock moving.
  runtime::DoEvents();
  EXPECT_EQ(bar.Image1.Left(), kProgressBlockStart);
  EXPECT_GT(bar.RefreshCount(), 0);
}

TEST_F(ProgressAndSpareFormsTest, UnloadingTheProgressWindowStopsItsTimer) {
  frmInfiniteProgressBar& bar = forms::Default<frmInfiniteProgressBar>();
  bar.Show(forms::vbModeless);
  Tick();
  // Proves that the timer was running before the unload; without this check a timer that had not
  // started would pass the rest of the test as well.
  EXPECT_EQ(bar.Image1.Left(), kProgressBlockStart + kProgressBlockStep);
  bar.Unload();
  // A tick after the unload would move the block, loading the form again.
  for (int i = 0; i < 5; ++i)
    Tick();
  EXPECT_FALSE(bar.IsLoaded());
}

TEST_F(ProgressAndSpareFormsTest, TheShownWindowIsTopmostForItsScopeAndGoneAfterAnError) {
  bool shownTopmost = false;
  try {
    // The window's life is tied to this object, so the throw below tests that unwinding the scope
    // takes the window down. The findings go into a variable outside the try because the window is
    // gone by the time the catch is reached.
    InfiniteProgressShown shown;
    frmInfiniteProgressBar& bar = forms::Default<frmInfiniteProgressBar>();
    shownTopmost = bar.IsShown() && !bar.IsShownModally() && bar.TopMost() && bar.OwnerHwnd() == 0;
    throw com::ComError(com::err::kFileNotFound);
  } catch (const com::ComError&) {
  }
  EXPECT_TRUE(shownTopmost) << "modeless, without an owner, above every window";
  EXPECT_FALSE(forms::Default<frmInfiniteProgressBar>().IsLoaded());
}

TEST_F(ProgressAndSpareFormsTest, TheNoticesShowThePictureOfTheOutlookVersionAndStoreTheirBox) {
  // shownPicture is an index into a control array of two pictures, so 1 - shownPicture names the
  // one that must be hidden. Version 11 expects picture 1 and version 14 expects picture 0.
  struct Case {
    const char* label;
    const char* version;
    bool ticked;
    int shownPicture;
    const char* stored;
  };
  const Case cases[] = {
      {"Outlook 2003, box left unticked", "11.0.0.8169", false, 1, "False"},
      {"Outlook 2010, box ticked", "14.0.0.4760", true, 0, "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Has to be in place before the notices load, because their picture is checked straight after
    // Load.
    common::Globals().gOutlookApp = std::make_shared<VersionOnly>(c.version);
    {
      auto notice = forms::New<frmGotoEmailEdit>();
      notice->Load();
      EXPECT_EQ(notice->Caption(), common::AppTitle());
      EXPECT_EQ(notice->imgol03Nol07Img(c.shownPicture).Visible(), true);
      EXPECT_EQ(notice->imgol03Nol07Img(1 - c.shownPicture).Visible(), false);
      notice->chkMsgOnGotoEmailEdit.SetValue(c.ticked ? forms::vbChecked : forms::vbUnchecked);
      // Setting a command button's value to true presses it, so its click code has stored the box
      // and unloaded the form when this line returns.
      notice->cmdOk.SetValue(true);
      EXPECT_FALSE(notice->IsLoaded());
      EXPECT_EQ(common::GetSettingValue("DoNotShowMessageOnGoToEmailEdit"), c.stored);
    }
    {
      auto notice = forms::New<frmEditAddTemplatePrompt>();
      notice->Load();
      EXPECT_EQ(notice->imgol03Nol07Img(c.shownPicture).Visible(), true);
      EXPECT_EQ(notice->imgol03Nol07Img(1 - c.shownPicture).Visible(), false);
      notice->chkMsgOnAddEditTemplate.SetValue(c.ticked ? forms::vbChecked : forms::vbUnchecked);
      notice->cmdOk.SetValue(true);
      EXPECT_EQ(common::GetSettingValue("DoNotShowMessageOnAddEditTemplate"), c.stored);
    }
  }
}

TEST_F(ProgressAndSpareFormsTest, TheCcAndBccPickerHandsItsChoiceToTheWizard) {
  struct Case {
    const char* label;
    int32_t cc, bcc;
    const char* wizardCc;
    const char* wizardBcc;
  };
  // List index 0 is the "no" entry and hands over an empty text; index 1 gives the first address
  // field and index 2 the second. The names are compared exactly, capitals included.
  const Case cases[] = {
      {"no CC, a BCC", 0, 2, "", "Email2Address"},
      {"a CC, no BCC", 1, 0, "EMail1Address", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
    // A marker that is neither empty nor a field name, so an expected "" shows that the picker
    // wrote it and did not just leave the variable alone.
    wizard.CcFieldText = wizard.BccFieldText = "before";
    auto picker = forms::New<frmCCandBCC>();
    EXPECT_EQ(picker->cboCC.List(0), " < NO CC >");
    EXPECT_EQ(picker->cboBCC.List(0), " < NO BCC >");
    picker->cboCC.SetListIndex(c.cc);
    picker->cboBCC.SetListIndex(c.bcc);
    picker->cmdOk.SetValue(true);
    EXPECT_EQ(wizard.CcFieldText, c.wizardCc);
    EXPECT_EQ(wizard.BccFieldText, c.wizardBcc);
    EXPECT_FALSE(picker->IsLoaded());
    EXPECT_FALSE(wizard.IsLoaded()) << "the wizard's variables only";
  }
  // Cancel (also Enter, its default button) hands nothing over.
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  wizard.CcFieldText = "before";
  auto picker = forms::New<frmCCandBCC>();
  picker->cboCC.SetListIndex(1);
  picker->cmdCancel.SetValue(true);
  EXPECT_EQ(wizard.CcFieldText, "before");
}

TEST_F(ProgressAndSpareFormsTest,
       TheAttachmentsPickerTellsWhichButtonHidItAndTheNoticeNamesTheSource) {
  auto picker = forms::New<frmAttachments>();
  EXPECT_EQ(picker->lstAttachments.ListCount(), 12);
  picker->Show(forms::vbModeless);
  picker->cmdOk.SetValue(true);
  EXPECT_FALSE(picker->blnCancel);
  EXPECT_FALSE(picker->IsShown());
  // The same form is shown again after OK, so blnCancel has to change from false to true on this
  // second round.
  picker->Show(forms::vbModeless);
  picker->cmdCancel.SetValue(true);
  EXPECT_TRUE(picker->blnCancel);
  EXPECT_TRUE(picker->IsLoaded()) << "hidden, not unloaded";

  auto notice = forms::New<frmMsgBox>();
  // Set before the show, because the caption and both labels are worded for this source.
  notice->strSource = "table";
  notice->Show(forms::vbModeless);
  EXPECT_EQ(notice->Caption(), "Unable to load contacts - " + common::AppTitle());
  EXPECT_EQ(notice->lblLabel1.Caption(), "No contacts were loaded from the selected table.");
  EXPECT_EQ(notice->lblLabel2.Caption(), "1. There are no contacts on the selected table");
  notice->cmdOK.SetValue(true);
  EXPECT_FALSE(notice->IsLoaded());
}

}  // namespace
}  // namespace corvane::preview
