// Command bars per window: the built-in Menu Bar, lookups by name and
// caption with Office's errors, temporary controls per window, Click
// routing by Tag with CancelDefault, and faces pasted from the clipboard.
#include "platform/office/command_bars.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/win/clipboard.h"

namespace corvane::office {
namespace {

// These tests open windows on a host, add bars and controls to them, and judge the outcome by
// lookups, by the com::ComError raised, or by what the host recorded in DefaultActions and
// SinkErrors. googletest builds a new fixture for each test, so controls kept for later windows
// and the recorded clicks come from that test alone. Some calls go through com::CallByName and
// others straight to the C++ methods, and both must reach the same objects. A new bar starts
// hidden, so a test that clicks by caption shows the bar first.
struct CommandBarsFixture : ::testing::Test {
  CommandBarsHostPtr host = CommandBarsHost::Create();

  // The tag text goes in twice: as Add's third argument, which becomes the control's Parameter,
  // and again through SetTag, which is what click routing and FindControl look at. The 0 names no
  // control to insert before. Buttons are temporary unless a test passes false, as those that must
  // outlive their window do.
  static CommandBarButtonPtr AddButton(const CommandBarControlsPtr& controls,
                                       const std::string& caption, const std::string& tag = {},
                                       bool temporary = true) {
    auto button = std::dynamic_pointer_cast<CommandBarButton>(
        controls->Add(msoControlButton, kCustomControlId, tag, 0, temporary));
    button->SetCaption(caption);
    button->SetTag(tag);
    return button;
  }
};

// Office's error 5; `officeText`: with Office's own description (the
// host's refusals of a person's click say what was wrong instead).
void ExpectInvalidCall(const std::function<void()>& f, const char* what, bool officeText = true) {
  // Any exception other than com::ComError leaves this function and fails the test in googletest.
  // The checks here do not stop the test, so one run reports every call that misbehaves, each
  // labelled by `what`.
  try {
    f();
    ADD_FAILURE() << what << ": nothing raised";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kInvalidProcedureCall) << what;
    if (officeText) {
      EXPECT_EQ(e.Description(), "Invalid procedure call or argument") << what;
    }
  }
}

TEST_F(CommandBarsFixture, EveryWindowHasAMenuBarWithHelp) {
  auto explorer = host->OpenWindow(WindowKind::Explorer);
  CommandBarPtr menuBar = explorer->Item(com::Variant("Menu Bar"));
  EXPECT_EQ(explorer->ActiveMenuBar(), menuBar);
  EXPECT_EQ(menuBar->Type(), msoBarTypeMenuBar);
  EXPECT_TRUE(menuBar->BuiltIn());
  auto help = menuBar->Controls()->Item(com::Variant("Help"));
  EXPECT_EQ(help->Caption(), "&Help");
  EXPECT_EQ(help->Type(), msoControlPopup);
  // Index counts from 1, so being equal to Count means that Help is the last control.
  EXPECT_EQ(help->Index(), menuBar->Controls()->Count());
  // Type 0 leaves the type open and the id alone decides. The comparison is between pointers, so
  // the lookup must hand out the same object as Item does.
  EXPECT_EQ(explorer->FindControl(0, kHelpMenuId), help);

  // The option belongs to this window; the explorer above, opened without options, has Help. Find
  // is used because it answers null where Item would raise.
  auto noHelp = host->OpenWindow(WindowKind::Inspector, {.helpMenu = false});
  EXPECT_EQ(noHelp->ActiveMenuBar()->Controls()->Find("Help"), nullptr);
}

TEST_F(CommandBarsFixture, LookupsThatFindNothingRaiseInvalidProcedureCall) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto controls = w->ActiveMenuBar()->Controls();
  // With n controls, n + 1 is the first index Item must refuse; Add's position argument is tested
  // one further, at n + 2. The refused calls in between must not change n.
  const int32_t count = controls->Count();
  ExpectInvalidCall([&] { w->Item(com::Variant("Corvane")); }, "bar by name");
  ExpectInvalidCall([&] { w->Item(com::Variant(int32_t{0})); }, "bar index 0");
  ExpectInvalidCall([&] { w->Item(com::Variant(w->Count() + 1)); }, "bar index past the end");
  ExpectInvalidCall([&] { controls->Item(com::Variant("Pellmoor")); }, "control by caption");
  ExpectInvalidCall([&] { controls->Item(com::Variant(count + 1)); }, "control index");
  ExpectInvalidCall([&] { controls->Add(msoControlEdit); }, "unsupported type");
  ExpectInvalidCall([&] { controls->Add(msoControlButton, 1, "", count + 2); }, "before");
  // "Standard" is a bar the explorer window already has when it opens, so nothing needs to be
  // added first.
  ExpectInvalidCall([&] { w->Add("Standard"); }, "bar name taken");
  ExpectInvalidCall([&] { w->ActiveMenuBar()->Delete(); }, "built-in bar");
  // Called by name as the add-in calls them, the same error comes back.
  ExpectInvalidCall(
      [&] { com::CallByName(w, "Item", com::CallKind::Method, std::string("Corvane")); },
      "by name");
  // Unlike Item, FindControl reports no match as a null pointer, so callers must test its result.
  EXPECT_EQ(w->FindControl(msoControlButton, 0, "no such tag"), nullptr) << "FindControl: Nothing";
}

TEST_F(CommandBarsFixture, CaptionLookupIgnoresTheAcceleratorAndCase) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto controls = w->ActiveMenuBar()->Controls();
  // Read before the Add below, which moves Help.
  const int32_t helpIndex = controls->Item(com::Variant("&Help"))->Index();
  // The fourth argument is the position to insert before. If Help was at 5, the new pop-up takes 5
  // and Help moves to 6.
  auto top = controls->Add(msoControlPopup, kCustomControlId, "", helpIndex, true);
  top->SetCaption("Pell&moor");
  EXPECT_EQ(top->Index(), helpIndex) << "made before Help";
  EXPECT_EQ(controls->Item(com::Variant("&Help"))->Index(), helpIndex + 1);
  // Without ampersands and in one case, all five spellings come to "pellmoor", so it does not
  // matter where the accelerator stands or whether it is given.
  for (const char* caption : {"Pellmoor", "Pell&moor", "pellmoor", "&Pellmoor", "PELL&MOOR"})
    EXPECT_EQ(controls->Item(com::Variant(caption)), top) << caption;
  // The whole caption must match: a prefix, a trailing space and an extra letter all miss.
  // "Pel&lmoorx" comes to "pellmoorx", which shows that dropping the ampersand does not loosen the
  // comparison.
  for (const char* caption : {"Pell", "Pellmoor ", "Pel&lmoorx"})
    EXPECT_EQ(controls->Find(caption), nullptr) << caption;
}

TEST_F(CommandBarsFixture, AddByNameWithOfficesArgumentsAndDefaults) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  // The arguments go by position: name, position, menu bar flag, temporary. The empty Variant
  // stands for the flag left out, so Add must use its default there and still take the fourth
  // argument.
  com::Variant bar = com::CallByName(w, "Add", com::CallKind::Method, std::string("Corvane"),
                                     int32_t{msoBarTop}, com::Variant(), true);
  CommandBarPtr toolbar = std::dynamic_pointer_cast<CommandBar>(bar.AsObject());
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(toolbar->Visible()) << "a new bar is hidden until the add-in shows it";
  EXPECT_TRUE(toolbar->Temporary());
  EXPECT_EQ(toolbar->Position(), msoBarTop);
  com::CallByName(toolbar, "Visible", com::CallKind::PropertyPut, true);
  EXPECT_TRUE(toolbar->Visible());

  com::ObjectPtr controls =
      com::CallByName(toolbar, "Controls", com::CallKind::PropertyGet).AsObject();
  // The 1 asks for a button, as the cast below confirms. The empty Variant leaves the id to its
  // default, kCustomControlId, and the third argument comes back as Parameter. Temporary is not
  // passed at all, so the control takes it from its bar.
  com::Variant made = com::CallByName(controls, "Add", com::CallKind::Method, int32_t{1},
                                      com::Variant(), std::string("Send42"));
  auto send = std::dynamic_pointer_cast<CommandBarButton>(made.AsObject());
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->Parameter(), "Send42");
  EXPECT_TRUE(send->Temporary()) << "a temporary bar's controls are temporary";
  EXPECT_EQ(send->Id(), kCustomControlId);
  com::CallByName(send, "FaceId", com::CallKind::PropertyPut, int32_t{3037});
  com::CallByName(send, "Style", com::CallKind::PropertyPut, int32_t{msoButtonIconAndCaption});
  EXPECT_EQ(send->FaceId(), 3037);
  EXPECT_EQ(send->Style(), msoButtonIconAndCaption);
  // Bar names are compared without regard to case, as captions are.
  EXPECT_EQ(w->Item(com::Variant("corvane")), toolbar);

  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(
      toolbar->Controls()->Add(msoControlPopup, kCustomControlId, "", 0, true));
  auto sub = popup->CommandBar()->Controls()->Add(msoControlPopup);
  sub->SetCaption("More");
  sub->SetTag("more-tag");
  EXPECT_EQ(w->FindControl(msoControlPopup, 0, "more-tag"), sub) << "found inside pop-ups";
  EXPECT_EQ(toolbar->FindControl(0, 0, "more-tag"), nullptr) << "not recursive by default";
  // The last argument makes the bar's own search go down into pop-ups; the window's FindControl
  // above does so without being asked.
  EXPECT_EQ(toolbar->FindControl(0, 0, "more-tag", false, true), sub);
}

// Pairs of temporary and kept items are put on the menu bar, among the bars and on a kept bar, and
// one kept item inside the built-in Help pop-up. Closing the window must sort them at each of
// these levels, which a later window of the same kind then shows.
TEST_F(CommandBarsFixture, TemporaryControlsVanishWithTheirWindowAndOthersStay) {
  auto first = host->OpenWindow(WindowKind::Inspector);
  auto menu = first->ActiveMenuBar()->Controls();
  auto temp = AddButton(menu, "Temporary", "t1", true);
  auto kept = AddButton(menu, "Kept", "k1", false);
  // Set after the button was made, so finding 49 in the third window shows that the state at
  // closing is carried over, not just the arguments given to Add.
  kept->SetFaceId(49);
  auto helpControls =
      std::dynamic_pointer_cast<CommandBarPopup>(menu->Item(com::Variant("&Help")))->Controls();
  AddButton(helpControls, "Kept In Help", "", false);
  auto tempBar = first->Add("T", msoBarTop, false, true);
  auto keptBar = first->Add("K", msoBarTop, false, false);
  AddButton(keptBar->Controls(), "On K", "", false);
  // A kept bar may hold temporary controls: the bar comes back in the next window without this
  // one.
  AddButton(keptBar->Controls(), "Temp On K", "", true);

  // Opened while the first window is still open. Even "Kept" is missing here, so non-temporary
  // controls are not shared between open windows; they appear in a window opened after the first
  // has closed.
  auto second = host->OpenWindow(WindowKind::Inspector);
  EXPECT_EQ(second->ActiveMenuBar()->Controls()->Find("Temporary"), nullptr)
      << "each window has its own controls";
  EXPECT_EQ(second->ActiveMenuBar()->Controls()->Find("Kept"), nullptr);

  first->Close();
  EXPECT_TRUE(first->Closed());
  // The test still holds the pointer, so the object exists, but its calls must raise once its
  // window is closed.
  EXPECT_THROW(temp->Caption(), com::ComError) << "the closed window's controls are gone";
  EXPECT_THROW(tempBar->Name(), com::ComError);

  auto third = host->OpenWindow(WindowKind::Inspector);
  auto keptAgain = third->ActiveMenuBar()->Controls()->Find("Kept");
  ASSERT_NE(keptAgain, nullptr) << "a non-temporary control stays for the next window";
  EXPECT_EQ(keptAgain->Tag(), "k1");
  EXPECT_EQ(std::static_pointer_cast<CommandBarButton>(keptAgain)->FaceId(), 49);
  EXPECT_EQ(third->ActiveMenuBar()->Controls()->Find("Temporary"), nullptr);
  auto help = std::dynamic_pointer_cast<CommandBarPopup>(
      third->ActiveMenuBar()->Controls()->Item(com::Variant("Help")));
  EXPECT_NE(help->Controls()->Find("Kept In Help"), nullptr);
  EXPECT_EQ(third->Find("T"), nullptr);
  ASSERT_NE(third->Find("K"), nullptr);
  EXPECT_NE(third->Find("K")->Controls()->Find("On K"), nullptr);
  EXPECT_EQ(third->Find("K")->Controls()->Find("Temp On K"), nullptr);

  // What was kept came from an inspector, so an explorer must not receive it.
  auto explorer = host->OpenWindow(WindowKind::Explorer);
  EXPECT_EQ(explorer->ActiveMenuBar()->Controls()->Find("Kept"), nullptr)
      << "kept per kind of window";
}

TEST_F(CommandBarsFixture, AClickReachesEveryButtonWithTheSameTagAndOnlyThose) {
  auto w1 = host->OpenWindow(WindowKind::Explorer);
  auto w2 = host->OpenWindow(WindowKind::Explorer);
  auto bar1 = w1->Add("Corvane", msoBarTop, false, true);
  auto bar2 = w2->Add("Corvane", msoBarTop, false, true);
  // Only bar1 is shown, because ClickControl below needs a visible bar. Execute on shared2 works
  // although bar2 stays hidden.
  bar1->SetVisible(true);
  auto shared1 = AddButton(bar1->Controls(), "Field", "Name17");
  auto shared2 = AddButton(bar2->Controls(), "Field", "Name17");
  // The two "Settings" buttons have the same caption and no tag. Neither may hear the other's
  // click, so an absent tag must not count as a shared one.
  auto own1 = AddButton(bar1->Controls(), "Settings");
  auto own2 = AddButton(bar2->Controls(), "Settings");

  std::vector<std::string> heard;
  // `who` is copied into the sink because it ends with this call, while `heard` is shared by
  // reference. The returned connection must be kept in a variable, since dropping it disconnects
  // the sink.
  auto listen = [&](const CommandBarButtonPtr& b, std::string who) {
    return b->Click().Connect([&heard, who](const CommandBarButtonPtr& ctrl, bool&) {
      heard.push_back(who + " <- " + ctrl->Caption() + "/" + ctrl->Tag());
    });
  };
  auto c1 = listen(shared1, "shared1");
  auto c2 = listen(shared2, "shared2");
  auto c3 = listen(own1, "own1");
  auto c4 = listen(own2, "own2");

  // The clicked button's sinks run first, then those of the other window's button with that tag.
  // shared1 was connected earlier, so the expected order is not that of connecting.
  shared2->Execute();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"shared2 <- Field/Name17", "shared1 <- Field/Name17"}));
  heard.clear();
  host->ClickControl(w1, "Corvane", {"settings"});  // a person's click, by caption
  EXPECT_EQ(heard, (std::vector<std::string>{"own1 <- Settings/"})) << "untagged: its own sinks";
  heard.clear();

  c1.Disconnect();
  { auto gone = std::move(c2); }  // a connection destroyed disconnects
  shared1->Execute();
  EXPECT_TRUE(heard.empty());
  // Three clicks were made: shared2, "settings" and shared1. Each adds one default action, whether
  // it reached two sinks, one or none.
  EXPECT_EQ(host->DefaultActions().size(), 3u);
}

TEST_F(CommandBarsFixture, CancelDefaultByReferenceStopsTheDefaultAction) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto bar = w->Add("Corvane", msoBarTop, false, true);
  bar->SetVisible(true);
  auto send = AddButton(bar->Controls(), "&Send", "Send5");
  send->SetOnAction("<!Corvane.crvConnect>");
  bool cancel = false;
  // The sink reads `cancel` through a reference at each click, so the test can change the answer
  // without connecting again.
  auto c = send->Click().Connect(
      [&](const CommandBarButtonPtr&, bool& cancelDefault) { cancelDefault = cancel; });
  send->Execute();
  ASSERT_EQ(host->DefaultActions().size(), 1u);
  EXPECT_EQ(host->DefaultActions()[0].onAction, "<!Corvane.crvConnect>");
  cancel = true;
  // The caption path also ignores the accelerator: "Send" finds "&Send". The count below stays at
  // 1 because this click was cancelled.
  host->ClickControl(w, "Corvane", {"Send"});
  EXPECT_EQ(host->DefaultActions().size(), 1u);

  // A sink that raises is recorded; the click goes on to the others.
  auto failing = send->Click().Connect(
      [](const CommandBarButtonPtr&, bool&) { throw com::ComError(91, "Handler"); });
  // The first sink now lets the default action run, so a second action shows that the raising sink
  // neither cancelled the click nor stopped it.
  cancel = false;
  EXPECT_NO_THROW(send->Execute());
  EXPECT_EQ(host->SinkErrors().size(), 1u);
  EXPECT_EQ(host->DefaultActions().size(), 2u);
}

TEST_F(CommandBarsFixture, PeopleCannotClickWhatTheyCannotSee) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto bar = w->Add("Corvane", msoBarTop, false, true);
  auto hidden = AddButton(bar->Controls(), "Hidden");
  // The button itself is visible and enabled; the bar, never shown so far, is the reason for the
  // refusal.
  ExpectInvalidCall([&] { host->ClickControl(w, "Corvane", {"Hidden"}); }, "hidden bar", false);
  bar->SetVisible(true);
  // With the bar now shown, the control's own visibility is the one thing left to refuse the
  // click.
  hidden->SetVisible(false);
  ExpectInvalidCall([&] { host->ClickControl(w, "Corvane", {"Hidden"}); }, "hidden control", false);
  ExpectInvalidCall([&] { host->ClickControl(w, "Corvane", {"Missing"}); }, "missing control",
                    false);
  ExpectInvalidCall([&] { host->ClickControl(w, "Nope", {"Hidden"}); }, "missing bar", false);
  // Made visible again so that being disabled is the only reason left for Execute to fail.
  hidden->SetVisible(true);
  hidden->SetEnabled(false);
  EXPECT_THROW(hidden->Execute(), com::ComError) << "a disabled control does not execute";
}

TEST_F(CommandBarsFixture, ADeletedControlFailsWhateverIsAskedOfIt) {
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto bar = w->Add("Corvane", msoBarTop, false, true);
  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(
      bar->Controls()->Add(msoControlPopup, kCustomControlId, "", 0, true));
  auto inner = AddButton(popup->Controls(), "Inner");
  // Deleting a pop-up takes the controls inside it along. `inner` is still held here, so its next
  // call must raise rather than answer from old state.
  popup->Delete();
  EXPECT_EQ(bar->Controls()->Count(), 0);
  try {
    inner->Caption();
    ADD_FAILURE();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kE_Fail);
    // The text is built from the member called and the object's type name, so it changes with the
    // call that failed.
    EXPECT_EQ(e.Description(), "Method 'Caption' of object 'CommandBarButton' failed");
  }
  bar->Delete();
  EXPECT_EQ(w->Find("Corvane"), nullptr);
  EXPECT_THROW(bar->Controls(), com::ComError);
}

TEST_F(CommandBarsFixture, AddCanBeMadeToFailOnDemand) {
  // The count is per knob and runs over calls to Add made by the test: the first control is made
  // and the second fails. Setting the knobs before OpenWindow shows that the window's own controls
  // neither fail nor use up the count.
  host->ControlsAddKnob().FailNth(2);
  host->BarsAddKnob().FailNth(1);
  auto w = host->OpenWindow(WindowKind::Explorer);  // the window's own content never fails
  EXPECT_NE(w->ActiveMenuBar()->Controls()->Find("Help"), nullptr);
  EXPECT_THROW(w->Add("Corvane", msoBarTop, false, true), com::ComError);
  // The same call now succeeds: the knob hit just the first Add, and the failed one left no bar
  // behind that would make the name taken.
  auto bar = w->Add("Corvane", msoBarTop, false, true);
  EXPECT_NO_THROW(bar->Controls()->Add());
  try {
    bar->Controls()->Add();
    ADD_FAILURE();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kE_Fail);
    EXPECT_EQ(e.Description(), "Method 'Add' of object 'CommandBarControls' failed");
  }
  // The failed Add must leave nothing in the collection, so only the first control is counted.
  EXPECT_EQ(bar->Controls()->Count(), 1);
}

// A 2 x 1 pixel 24-bit DIB, and a 1-bit mask of the same size.
std::vector<uint8_t> Dib(uint16_t bits) {
  // The 40 bytes are the bitmap header. Fields not set below stay 0, among them the compression
  // field, where 0 means plain uncompressed pixels.
  std::vector<uint8_t> d(40, 0);
  // Header fields are little-endian: put32(4, 2) writes 2, 0, 0, 0, which is a width of 2.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      d[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, 2);
  put32(8, 1);
  // Planes and bits per pixel are 16-bit fields whose high bytes are already 0, so writing the low
  // byte is enough for 1 and 24.
  d[12] = 1;
  d[14] = static_cast<uint8_t>(bits);
  if (bits == 1) {
    put32(20, 4);
    d.insert(d.end(), {0, 0, 0, 0, 255, 255, 255, 0});  // black, white
    // The leftmost pixel is the highest bit. 0x40 is 01000000 in binary, so pixel 0 takes colour
    // 0, black, and pixel 1 takes colour 1, white.
    d.insert(d.end(), {0x40, 0, 0, 0});                 // pixel 2 white
  } else {
    // Two pixels of 3 bytes make 6, and a row is padded to a multiple of 4, hence 8.
    put32(20, 8);
    d.insert(d.end(), {0, 0, 255, 0, 255, 0, 0, 0});  // red, blue (BGR), row padded
  }
  return d;
}

TEST_F(CommandBarsFixture, PasteFaceTakesTheButtonFormatsThenADib) {
  win::ScopedClipboard clipboard;
  auto w = host->OpenWindow(WindowKind::Explorer);
  auto button = AddButton(w->ActiveMenuBar()->Controls(), "Face");
  EXPECT_THROW(button->PasteFace(), com::ComError) << "an empty clipboard has no face";

  clipboard.Get().SetData(win::CF_DIB, Dib(24));
  // A FaceId is set first so that its return to 0 after the paste can be seen.
  button->SetFaceId(625);
  button->PasteFace();
  ASSERT_NE(button->Picture(), nullptr);
  // Pixel gives red in the highest byte, while the DIB stores blue first: the bytes 0, 0, 255 read
  // back as 0xFF0000.
  EXPECT_EQ(button->Picture()->Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(button->Mask(), nullptr);
  EXPECT_EQ(button->FaceId(), 0) << "the pasted face replaces the FaceId's";

  // The plain DIB is still on the clipboard, so getting a mask shows that the button formats are
  // tried before it.
  clipboard.Get().SetData(win::RegisterClipboardFormat("Toolbar Button Face"), Dib(24));
  clipboard.Get().SetData(win::RegisterClipboardFormat("Toolbar Button Mask"), Dib(1));
  com::CallByName(button, "PasteFace", com::CallKind::Method);
  ASSERT_NE(button->Mask(), nullptr);
  EXPECT_EQ(button->Mask()->Pixel(1, 0), 0xFFFFFFu);
  EXPECT_EQ(button->Mask()->Pixel(0, 0), 0x000000u);

  button->SetFaceId(49);
  EXPECT_EQ(button->Picture(), nullptr) << "a FaceId set later replaces the face";

  // The button formats must go first; left in place, they would be pasted instead of the damaged
  // DIB.
  clipboard.Get().Clear();
  clipboard.Get().SetData(win::CF_DIB, {1, 2, 3});
  EXPECT_THROW(button->PasteFace(), com::ComError) << "a damaged picture pastes nothing";
  // A failed paste must leave the button as it was, with the FaceId set above.
  EXPECT_EQ(button->FaceId(), 49);
}

}  // namespace
}  // namespace corvane::office
