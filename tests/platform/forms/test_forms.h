// Two small forms that exercise the runtime the way the add-in's forms use
// it, and a fixture that gives each test a clean apartment, a fixed clock
// and a scripted UI host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/clock.h"

namespace corvane::forms::testing {

// A dialog with a bit of everything. `log` records the events in order.
class frmSample : public Form {
 public:
  // Properties are set before the handlers are wired, so building the form logs none of the
  // control events that these assignments might raise.
  frmSample() : Form("frmSample") {
    SetCaption("Sample");
    lblInfo.SetCaption("Design caption");
    txtName.SetText("");
    cmdOK.SetCaption("&OK");
    cmdOK.SetDefault(true);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.SetCancel(true);
    chkOption.SetCaption("Option");
    fraGroup.SetCaption("Group");
    // Option buttons exclude one another within their container, so the frame and the form can
    // each have a chosen button. The containers are set before the values, so that choosing
    // optOnForm1 does not clear optInFrame1.
    optInFrame1.SetContainer(&fraGroup);
    optInFrame2.SetContainer(&fraGroup);
    optInFrame1.SetValue(true);
    optOnForm1.SetValue(true);
    cboPick.SetStyle(vbComboDropDownList);
    for (const char* item : {"Alpha", "Beta", "Gamma"})
      cboPick.AddItem(item);
    cboEdit.SetText("");
    lstItems.AddItem("one");
    lstItems.AddItem("two");
    cmdNav(0).SetCaption("Help");
    cmdNav(1).SetCaption("Cancel");
    cmdNav(3).SetCaption("&Next >");
    // The timer has its interval but starts disabled, so it stays quiet until a test enables it.
    tmrTick.SetInterval(1000);
    tmrTick.SetEnabled(false);

    cmdOK.OnClick = [this] {
      Note("cmdOK_Click");
      Hide();
    };
    // Unlike OK, which hides the form and leaves it loaded with its controls readable, Cancel
    // unloads it, and Form_QueryUnload may refuse that.
    cmdCancel.OnClick = [this] {
      Note("cmdCancel_Click");
      Unload();
    };
    chkOption.OnClick = [this] { Note("chkOption_Click"); };
    optInFrame1.OnClick = [this] { Note("optInFrame1_Click"); };
    optInFrame2.OnClick = [this] { Note("optInFrame2_Click"); };
    optOnForm1.OnClick = [this] { Note("optOnForm1_Click"); };
    optOnForm2.OnClick = [this] { Note("optOnForm2_Click"); };
    cboPick.OnClick = [this] { Note("cboPick_Click"); };
    lstItems.OnClick = [this] { Note("lstItems_Click"); };
    txtName.OnChange = [this] { Note("txtName_Change"); };
    // The note is written before the answer is given, so a refused attempt to leave the box shows
    // in `log` too.
    txtName.OnValidate = [this](bool& cancel) {
      Note("txtName_Validate");
      cancel = refuseName;
    };
    txtName.OnLostFocus = [this] { Note("txtName_LostFocus"); };
    txtName.OnKeyDown = [this](int32_t& keyCode, int32_t) {
      Note("txtName_KeyDown " + std::to_string(keyCode));
    };
    lblInfo.OnMouseMove = [this](int32_t, int32_t, float, float) { lblInfo.SetForeColor(vbRed); };
    // The index is captured by value because the click handler runs long after this wiring call
    // has returned.
    cmdNav.Wire([this](CommandButton& b, int32_t index) {
      b.OnClick = [this, index] { Note("cmdNav_Click " + std::to_string(index)); };
    });
    tmrTick.OnTimer = [this] { Note("tmrTick_Timer"); };
  }

  // Member variables: they survive Unload.
  int32_t loads = 0;
  int32_t result = 0;
  bool refuseName = false;
  bool cancelClose = false;
  std::vector<std::string> log;
  // Gains one entry per "QueryUnload" in `log`, in the same order, so a test can match the reason
  // to the event.
  std::vector<int32_t> unloadModes;
  // Lets a test see the form's end from outside: `log` is a member and cannot be read once the
  // form is gone.
  std::function<void()> onTerminate;

  // The controls are declared after `log` and the flags, so they are destroyed first, and the
  // handlers they hold capture a form whose log is still there.
  Label lblInfo{*this, "lblInfo"};
  TextBox txtName{*this, "txtName"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  CheckBox chkOption{*this, "chkOption"};
  Frame fraGroup{*this, "fraGroup"};
  OptionButton optInFrame1{*this, "optInFrame1"};
  OptionButton optInFrame2{*this, "optInFrame2"};
  OptionButton optOnForm1{*this, "optOnForm1"};
  OptionButton optOnForm2{*this, "optOnForm2"};
  ComboBox cboPick{*this, "cboPick"};
  ComboBox cboEdit{*this, "cboEdit"};
  ListBox lstItems{*this, "lstItems"};
  // Index 2 is left out on purpose of the numbering {0, 1, 3}, so three buttons do not mean
  // indexes 0 to 2; go by the index, not by a count.
  ControlArray<CommandButton> cmdNav{*this, "cmdNav", {0, 1, 3}};
  Timer tmrTick{*this, "tmrTick"};

  void Note(const std::string& what) { log.push_back(what); }

 protected:
  void Form_Initialize() override { Note("Initialize"); }
  void Form_Load() override {
    ++loads;
    Note("Load");
  }
  void Form_Activate() override { Note("Activate"); }
  void Form_Deactivate() override { Note("Deactivate"); }
  void Form_Resize() override { Note("Resize"); }
  // The mode is stored whether or not the close is refused; setting cancelClose makes the form
  // turn down the unload.
  void Form_QueryUnload(bool& cancel, int32_t mode) override {
    Note("QueryUnload");
    unloadModes.push_back(mode);
    cancel = cancelClose;
  }
  void Form_Unload(bool&) override { Note("Unload"); }
  // The hook is optional, and calling an empty std::function would throw, hence the test first.
  void Form_Terminate() override {
    if (onTerminate)
      onTerminate();
  }
  void Form_KeyDown(int32_t& keyCode, int32_t) override {
    // Noted before F1 is zeroed, so `log` keeps the real key code, "Form_KeyDown 112", though
    // txtName logs no KeyDown for it.
    Note("Form_KeyDown " + std::to_string(keyCode));
    if (keyCode == vbKeyF1)
      keyCode = 0;  // Help takes the key; the control never sees it
  }
};

// A second dialog, shown from the first.
class frmOther : public Form {
 public:
  frmOther() : Form("frmOther") {
    SetCaption("Other - Sample");
    cmdClose.SetCaption("&Close");
    cmdClose.SetCancel(true);
    cmdClose.OnClick = [this] { Unload(); };
  }
  CommandButton cmdClose{*this, "cmdClose"};
};

// Tests derive from this or alias it; they script the UI through host() and need no set-up of
// their own for the apartment or the clock.
class FormsTest : public ::testing::Test {
 protected:
  FormsTest()
      : apartment_(com::Apartment::Create("FormsTest")),
        enter_(*apartment_),
        clock_(std::make_shared<runtime::FixedClock>(com::Date{46000.5})),
        useClock_(clock_),
        host_(std::make_shared<ScriptedUiHost>()),
        useHost_(host_) {}

  ScriptedUiHost& host() { return *host_; }

  // The order of these members matters. They are built from top to bottom, so the apartment is
  // entered before the clock and the host are put in place, and destroyed in reverse, so each
  // scope ends before the owner declared above it lets go.
  std::shared_ptr<com::Apartment> apartment_;
  com::ApartmentScope enter_;
  // Fixed at 46000.5, where the half is noon of that day, so results that depend on the time do
  // not vary between runs.
  std::shared_ptr<runtime::FixedClock> clock_;
  runtime::ScopedClock useClock_;
  std::shared_ptr<ScriptedUiHost> host_;
  ScopedUiHost useHost_;
};

}  // namespace corvane::forms::testing
