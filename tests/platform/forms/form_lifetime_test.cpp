// Default instances, implicit loading, design values, Show and Unload.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/forms/errors.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

using FormLifetimeTest = FormsTest;

// Asking HasDefault must not create the instance, so it is checked before anything else touches
// the form. Writing the plain member result then creates it, which runs Initialize but not Load.
// The second Default call must reach the same object, or the 7 would be missing.
TEST_F(FormLifetimeTest, MemberVariableCreatesTheDefaultInstanceWithoutLoadingIt) {
  EXPECT_FALSE(HasDefault<frmSample>());
  Default<frmSample>().result = 7;
  frmSample& form = Default<frmSample>();
  EXPECT_TRUE(HasDefault<frmSample>());
  EXPECT_EQ(FindDefault("frmSample"), &form);
  // FindDefault looks a form up by name and gives null for one that has no default instance yet,
  // instead of creating it.
  EXPECT_EQ(FindDefault("frmOther"), nullptr);
  EXPECT_EQ(form.result, 7);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(form.log, (std::vector<std::string>{"Initialize"}));
}

// The rows show that reading is enough to load a form, not just changing it, and that even Hide
// loads. Loading happens exactly once and does not show the form.
TEST_F(FormLifetimeTest, TouchingAControlOrAFormPropertyLoadsTheForm) {
  struct Case {
    const char* what;
    std::function<void(frmSample&)> touch;
  };
  const Case cases[] = {
      {"read a label caption", [](frmSample& f) { (void)f.lblInfo.Caption(); }},
      {"set a check box", [](frmSample& f) { f.chkOption.SetValue(vbChecked); }},
      {"read an array element", [](frmSample& f) { (void)f.cmdNav(3).Caption(); }},
      {"read the form caption", [](frmSample& f) { (void)f.Caption(); }},
      {"Load", [](frmSample& f) { f.Load(); }},
      {"Hide", [](frmSample& f) { f.Hide(); }},
      {"the Controls collection", [](frmSample& f) { (void)f.Controls(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a new instance, loads would carry over from the previous row and the count of 1
    // below would fail.
    ReleaseDefault<frmSample>();
    frmSample& form = Default<frmSample>();
    ASSERT_FALSE(form.IsLoaded());
    c.touch(form);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_EQ(form.loads, 1);
    EXPECT_FALSE(form.IsShown());
    // Unloading comes before the next row's ReleaseDefault because a loaded form outlives the
    // release of its default instance and would stay among the loaded forms.
    form.Unload();
  }
}

TEST_F(FormLifetimeTest, EachApartmentHasItsOwnDefaultInstance) {
  frmSample& here = Default<frmSample>();
  here.result = 1;
  // The hourglass is set before the second apartment is entered, so reading vbDefault inside it
  // shows that the pointer is also kept per apartment.
  SetScreenMousePointer(vbHourglass);
  auto other = com::Apartment::Create("Word");
  {
    // The scope makes the other apartment current until the closing brace. The last two checks
    // depend on the first apartment being current again.
    com::ApartmentScope enter(*other);
    frmSample& there = Default<frmSample>();
    EXPECT_NE(&there, &here);
    EXPECT_EQ(there.result, 0);
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
  }
  EXPECT_EQ(ScreenMousePointer(), vbHourglass);
  EXPECT_EQ(&Default<frmSample>(), &here);
}

TEST_F(FormLifetimeTest, LoadRestoresDesignValuesWhileMemberVariablesSurvive) {
  frmSample& form = Default<frmSample>();
  // This first touch of a control loads the form, which makes loads 1. The edits that follow act
  // on the loaded controls.
  form.lblInfo.SetCaption("changed");
  form.txtName.SetText("typed");
  form.chkOption.SetValue(vbChecked);
  form.optInFrame2.SetValue(true);
  form.cboPick.AddItem("Delta");
  form.cboPick.SetListIndex(2);
  // Element 7 is added to the control array at run time, so it belongs to the loaded state and
  // must be gone after the reload.
  form.cmdNav.Load(7);
  form.SetCaption("Changed caption");
  form.result = 42;
  ASSERT_TRUE(form.Unload());
  // IsLoaded does not load the form, so it can be checked here. Reading a control first would load
  // the form again and spoil the check.
  EXPECT_FALSE(form.IsLoaded());

  EXPECT_EQ(form.lblInfo.Caption(), "Design caption");  // reloads
  // loads is a member variable, so it survives the unload and counts both loads: the first by
  // SetCaption on the label, the second by reading its caption.
  EXPECT_EQ(form.loads, 2);
  EXPECT_EQ(form.txtName.Text(), "");
  EXPECT_EQ(form.chkOption.Value(), vbUnchecked);
  EXPECT_TRUE(form.optInFrame1.Value());
  EXPECT_FALSE(form.optInFrame2.Value());
  // The design list has three items. Adding "Delta" made four, and the reload brings back three
  // with nothing selected, although index 2 was chosen before.
  EXPECT_EQ(form.cboPick.ListCount(), 3);
  EXPECT_EQ(form.cboPick.ListIndex(), -1);
  EXPECT_FALSE(form.cmdNav.Exists(7));
  EXPECT_EQ(form.Caption(), "Sample");
  EXPECT_EQ(form.result, 42);
}

TEST_F(FormLifetimeTest, ReleasingTheDefaultInstanceDoesNotUnloadALoadedForm) {
  // A weak pointer watches the form's lifetime without extending it, so expired() tells whether
  // someone else still owns the form.
  std::weak_ptr<com::Object> weak;
  {
    frmSample& form = Default<frmSample>();
    form.Load();
    weak = form.weak_from_this();
  }
  ReleaseDefault<frmSample>();
  // The default instance's reference is gone, but being loaded still keeps the form alive, and it
  // is still listed in LoadedForms.
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(LoadedForms().size(), 1u);
  // The locked pointer keeps the object valid across Unload. After that it is the last owner, so
  // the reset ends the form and the weak pointer expires.
  auto form = std::static_pointer_cast<frmSample>(weak.lock());
  form->Unload();
  form.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(HasDefault<frmSample>());
}

TEST_F(FormLifetimeTest, UnloadFromItsOwnEventKeepsTheFormAliveUntilTheEventEnds) {
  // The script clicks Cancel while Show is running, so the form unloads from inside one of its own
  // event handlers.
  host().OnForm("frmSample", [](Form& f) { static_cast<frmSample&>(f).cmdCancel.Click(); });
  std::shared_ptr<frmSample> form = New<frmSample>();
  std::weak_ptr<com::Object> weak = form;
  int32_t terminated = 0;
  form->onTerminate = [&terminated] { ++terminated; };
  form->Show(vbModal);
  EXPECT_EQ(form->log.back(), "Unload");
  // The local shared pointer still owns the form here. Only the reset below releases it, and
  // Terminate must then run exactly once.
  EXPECT_EQ(terminated, 0);
  form.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(terminated, 1);
}

// Modal Show returns when the person's action hides or unloads the form.
TEST_F(FormLifetimeTest, ModalShowReturnsOnHideAndOnUnload) {
  struct Case {
    const char* what;
    std::function<void(frmSample&)> person;
    bool stillLoaded;
    const char* lastEvent;  // Hide deactivates the form; Unload does not
  };
  const Case cases[] = {
      {"OK hides", [](frmSample& f) { f.cmdOK.Click(); }, true, "Deactivate"},
      {"Cancel unloads", [](frmSample& f) { f.cmdCancel.Click(); }, false, "Unload"},
      {"Enter presses the default button", [](frmSample& f) { f.PressEnter(); }, true,
       "Deactivate"},
      {"Esc presses the cancel button", [](frmSample& f) { f.PressEscape(); }, false, "Unload"},
      {"the close box unloads", [](frmSample& f) { f.CloseBox(); }, false, "Unload"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row adds one rule for its own Show. The check after the loop that no rule is left
    // unused proves that the five scripts all ran.
    host().OnForm<frmSample>(c.person);
    frmSample& form = Default<frmSample>();
    // The default instance is reused from row to row, so events of the previous row would
    // otherwise remain in the log.
    form.log.clear();
    form.Show(vbModal);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(form.IsLoaded(), c.stillLoaded);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(form.log.empty());
    EXPECT_EQ(form.log.back(), c.lastEvent);
    // The OK and Enter rows leave the form hidden but loaded. Unloading makes the next row start
    // from an unloaded form, as the first one does.
    form.Unload();
  }
  EXPECT_TRUE(host().UnusedRules().empty());
}

TEST_F(FormLifetimeTest, FirstShowRaisesLoadResizeActivateInOrder) {
  host().OnForm("frmSample", ScriptedUiHost::PressEnter());
  frmSample& form = Default<frmSample>();
  form.Show(vbModal);
  // Enter presses the default button without moving the focus: no Validate.
  EXPECT_EQ(form.log, (std::vector<std::string>{"Initialize", "Load", "Resize", "Activate",
                                                "cmdOK_Click", "Deactivate"}));
}

TEST_F(FormLifetimeTest, ModalFormShowsAMessageBoxAndASecondModalForm) {
  frmSample& sample = Default<frmSample>();
  // Wire hands over the array's buttons with their indexes. The index is captured by value because
  // the handler runs long after the callback has returned; the form is captured by reference
  // because it outlives the click.
  sample.cmdNav.Wire([&sample](CommandButton& b, int32_t index) {
    b.OnClick = [&sample, index] {
      if (index != 3)
        return;
      sample.result = MsgBox("Go on?", vbYesNo + vbQuestion, "Next - Sample");
      // Show does not return until frmOther has closed, so the note on the next line is written
      // after frmSample has been activated again.
      Default<frmOther>().Show(vbModal, sample);
      sample.Note("back from frmOther");
      sample.Hide();
    };
  });
  host().OnForm<frmSample>([](frmSample& f) { f.cmdNav(3).Click(); });
  host().OnMessage(TextMatch::Contains("Go on"), vbNo);
  host().OnForm<frmOther>([&sample](frmOther& f) {
    // This runs while frmOther is up, so a click on the form beneath it must be refused. The
    // exception is caught here, so the script can go on to close frmOther.
    EXPECT_THROW(sample.cmdOK.Click(), UiScriptError) << "frmOther is modal over it";
    f.PressEscape();
  });

  // One call drives the whole chain: the frmSample script clicks button 3, whose handler shows the
  // message box, then frmOther, and then hides frmSample, which ends this Show.
  sample.Show(vbModal);

  EXPECT_EQ(sample.result, vbNo);
  EXPECT_FALSE(Default<frmOther>().IsLoaded());
  const auto& shown = host().Shown();
  ASSERT_EQ(shown.size(), 3u) << host().Report();
  EXPECT_EQ(shown[0].form, "frmSample");
  EXPECT_TRUE(shown[0].modal);
  EXPECT_EQ(shown[0].owner, 0);
  EXPECT_EQ(shown[1].kind, UiRecord::Kind::MessageBox);
  EXPECT_EQ(shown[1].text, "Go on?");
  EXPECT_EQ(shown[1].style, vbYesNo + vbQuestion);
  EXPECT_EQ(shown[1].title, "Next - Sample");
  EXPECT_EQ(shown[1].ownerName, "frmSample");
  EXPECT_EQ(shown[1].answer, vbNo);
  EXPECT_EQ(shown[2].form, "frmOther");
  EXPECT_EQ(shown[2].caption, "Other - Sample");
  EXPECT_EQ(shown[2].ownerName, "frmSample");
  // frmSample was deactivated for frmOther and activated again when it closed.
  const std::vector<std::string> expected = {"Deactivate", "Activate", "back from frmOther"};
  // std::search looks for the three entries as an unbroken run. An event between them would fail
  // the test, while those before and after do not matter.
  auto at = std::search(sample.log.begin(), sample.log.end(), expected.begin(), expected.end());
  EXPECT_NE(at, sample.log.end()) << ::testing::PrintToString(sample.log);
}

TEST_F(FormLifetimeTest, QueryUnloadTellsTheCloseBoxFromCodeAndMayCancel) {
  frmSample& form = Default<frmSample>();
  // The first CloseBox is refused and the second ends the modal Show. Both ask with
  // vbFormControlMenu, giving the first two entries of unloadModes.
  host().OnForm<frmSample>([](frmSample& f) {
    f.cancelClose = true;
    f.CloseBox();  // refused: the form stays up
    EXPECT_TRUE(f.IsShownModally());
    f.cancelClose = false;
    f.CloseBox();
  });
  form.Show(vbModal);
  // The form was unloaded by the close box, so it is loaded again to give Unload something to ask
  // about. The refused Unload further down adds the fourth entry.
  form.Load();
  EXPECT_TRUE(form.Unload());
  form.cancelClose = true;
  form.Load();
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_EQ(form.unloadModes,
            (std::vector<int32_t>{vbFormControlMenu, vbFormControlMenu, vbFormCode, vbFormCode}));
  // With cancelClose still set, the last Unload would be refused and the form would stay loaded
  // after the test.
  form.cancelClose = false;
  form.Unload();
}

TEST_F(FormLifetimeTest, ShowingAShownFormModallyRaises400) {
  host().OnForm<frmSample>([](frmSample& f) {
    try {
      f.Show(vbModal);
      // ADD_FAILURE lets the script continue to Hide. FAIL would return from the lambda and leave
      // the form up.
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), err::kFormAlreadyDisplayed);
    }
    f.Hide();
  });
  Default<frmSample>().Show(vbModal);
}

TEST_F(FormLifetimeTest, AFormHiddenAndShownAgainFromItsOwnHandlerNests) {
  int32_t rounds = 0;
  frmSample& form = Default<frmSample>();
  // The first click hides the form, counts 1 and shows it again inside the handler. The second
  // click hides it and counts 2, so no third Show follows and both Show calls return.
  form.cmdOK.OnClick = [&form, &rounds] {
    form.Hide();
    if (++rounds == 1)
      form.Show(vbModal);
  };
  // Each Show uses the rule once, so the nested Show needs a second use.
  host().OnForm<frmSample>([](frmSample& f) { f.cmdOK.Click(); }).Times(2);
  form.Show(vbModal);
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(host().Forms().size(), 2u);
  EXPECT_TRUE(host().UnusedRules().empty());
}

TEST_F(FormLifetimeTest, ModelessShowReturnsAtOnceAndIsRecorded) {
  frmSample& form = Default<frmSample>();
  // No rule is scripted for this form: a modeless Show is recorded but needs no script to close
  // it.
  form.Show(vbModeless);
  EXPECT_TRUE(form.IsShown());
  EXPECT_FALSE(form.IsShownModally());
  form.SetTopMost(true);
  EXPECT_TRUE(form.TopMost());
  EXPECT_EQ(ActiveForm(), &form);
  ASSERT_EQ(host().Forms().size(), 1u);
  EXPECT_FALSE(host().Forms()[0].modal);
  form.Unload();
  EXPECT_EQ(ActiveForm(), nullptr);
}

TEST_F(FormLifetimeTest, OwnedFormsCloseWithTheirOwner) {
  frmSample& owner = Default<frmSample>();
  owner.Show(vbModeless);
  Default<frmOther>().Show(vbModeless, owner);
  owner.Unload();
  EXPECT_FALSE(Default<frmOther>().IsLoaded());
}

TEST_F(FormLifetimeTest, GeometryAndTextMetricsAreDeterministic) {
  frmSample& form = Default<frmSample>();
  int resizes = 0;
  form.Load();
  // Loading may log events of its own, so the log is emptied to count just what Move and SetWidth
  // raise.
  form.log.clear();
  form.Move(0, 0, 6000, 4000);
  form.SetWidth(6000);  // unchanged: no Resize
  for (const auto& e : form.log)
    resizes += e == "Resize";
  EXPECT_EQ(resizes, 1);
  // The client area is smaller than the form: 6000 - 5880 leaves 120 twips for the frame's width,
  // and 4000 - 3520 leaves 480 for its height.
  EXPECT_DOUBLE_EQ(form.ScaleWidth(), 5880);
  EXPECT_DOUBLE_EQ(form.ScaleHeight(), 3520);
  EXPECT_DOUBLE_EQ(form.TextWidth("abcd"), 4 * 105);
  // Text of several lines is as wide as its longest line, here the six characters of "abcdef".
  EXPECT_DOUBLE_EQ(form.TextWidth("ab\r\nabcdef"), 6 * 105);
  // At 15 twips to a pixel, 4 * 105 = 420 twips make 28 pixels. The same ratio turns the 5880
  // twips of ScaleWidth into 392 below.
  EXPECT_DOUBLE_EQ(form.ScaleX(form.TextWidth("abcd"), vbTwips, vbPixels), 28);
  form.SetScaleMode(vbPixels);
  EXPECT_DOUBLE_EQ(form.ScaleWidth(), 392);
  EXPECT_THROW(form.SetScaleMode(42), com::ComError);
}

}  // namespace
}  // namespace corvane::forms::testing

namespace corvane::forms::testing {
namespace {

class frmTicking : public Form {
 public:
  // The timer member is already constructed when the constructor body runs, so its interval can be
  // set here.
  frmTicking() : Form("frmTicking") { tmrTick.SetInterval(50); }
  Timer tmrTick{*this, "tmrTick"};
};

// The main apartment's forms end before the message pump that their timers
// use (a sanitizer build catches the use after free this guards against).
TEST(FormExitTest, MainApartmentFormWithARunningTimerEndsCleanlyAtExit) {
  // The statement runs in a child process, because std::exit ends the process. It destroys static
  // objects but no locals, so the order of that static cleanup is what decides whether the exit
  // code is 0.
  EXPECT_EXIT(
      {
        Default<frmTicking>().Load();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace corvane::forms::testing
