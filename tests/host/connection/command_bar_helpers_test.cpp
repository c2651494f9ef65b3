// The command-bar helpers: building twice adds nothing, the "HELP" rule,
// the action text, tags of their own per window, and button faces that
// leave the user's clipboard as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include <set>

#include "connection_test_support.h"
#include "host/button_pictures.h"
#include "host/command_bar_helpers.h"
#include "platform/win/clipboard.h"

namespace corvane::host::testing {
namespace {

// Exercises the helpers that put buttons and pop-ups on command bars, first on a bare bar and then
// through whole Explorer windows. The helpers look for a control by caption before adding one: the
// toolbar helper then returns nothing, while the menu helpers hand back the control they found.
// Later groups check that each window's send button has its own tag, and that Outlook 2000, where
// a face is pasted from the clipboard, gives the user's text back afterwards. The mask tests read
// the clipboard data byte by byte.
class CommandBarHelpersTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    window_ = bars_->OpenWindow(office::WindowKind::Explorer);
    bar_ = window_->Add("Corvane", office::msoBarTop, false, true);
  }
  office::CommandBarsHostPtr bars_ = office::CommandBarsHost::Create();
  office::CommandBarsPtr window_;
  office::CommandBarPtr bar_;
};

TEST_F(CommandBarHelpersTest, ToolbarButtonAddMakesATemporaryButtonOnceByCaption) {
  auto button = ToolbarButtonAdd("Corvane.crvConnect", bar_, "&Send", "Send1_7", "Send them", 3037,
                                 true, 3, "", "");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->Temporary());
  EXPECT_EQ(button->Caption(), "&Send");
  EXPECT_EQ(button->Tag(), "Send1_7");
  // The one text given as the tag serves as the parameter too.
  EXPECT_EQ(button->Parameter(), "Send1_7");
  EXPECT_EQ(button->TooltipText(), "Send them");
  EXPECT_EQ(button->OnAction(), "<!Corvane.crvConnect>");
  EXPECT_EQ(button->FaceId(), 3037);
  // The 3 passed as the style is msoButtonIconAndCaption.
  EXPECT_EQ(button->Style(), office::msoButtonIconAndCaption);
  EXPECT_TRUE(button->BeginGroup());
  // Not among the arguments above. In Office a priority of 1 keeps a control from being dropped
  // when the bar runs out of room.
  EXPECT_EQ(button->Priority(), 1);

  // Found by caption, "&" ignored: nothing is added, nothing returned.
  EXPECT_EQ(
      ToolbarButtonAdd("Corvane.crvConnect", bar_, "Send", "Send1_8", "", 0, false, 3, "", ""),
      nullptr);
  EXPECT_EQ(bar_->Controls()->Count(), 1);
}

TEST_F(CommandBarHelpersTest, BuildingAMenuTwiceAddsNothing) {
  // Running one lambda twice guarantees equal arguments both times. The result order is fixed, and
  // the checks rely on it: 0 the pop-up, 1 "More", 2 "Settings...", 3 the wizard button.
  auto build = [&] {
    auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(
        ExplorerMenuPopUpAdd(bar_, "Corvane", "", true));
    auto more = ExplorerSubMenuPopUpAdd(popup, "More", "", true);
    auto settings = ExplorerMenuControlAdd(more, "Settings...", true, {}, 0, 0);
    auto wizard = ExplorerMenuControlAdd(popup, "Start Corvane Wizard", true, {}, 625, 3);
    return std::vector<office::CommandBarControlPtr>{popup, more, settings, wizard};
  };
  const auto first = build();
  for (const auto& c : first)
    ASSERT_TRUE(c);
  // The user hid one; building again shows it and keeps everything else.
  first[2]->SetVisible(false);
  // 99 differs from the 625 that `build` passes, so finding 99 after the second run proves that an
  // existing button's face is not set again.
  std::dynamic_pointer_cast<office::CommandBarButton>(first[3])->SetFaceId(99);
  const auto second = build();
  // Compares pointers, so the second run must return the same four controls and not equal new
  // ones.
  EXPECT_EQ(second, first);
  EXPECT_TRUE(first[2]->Visible());
  EXPECT_EQ(std::dynamic_pointer_cast<office::CommandBarButton>(first[3])->FaceId(), 99);
  EXPECT_EQ(bar_->Controls()->Count(), 1);
  // Two and not three: "Settings..." sits inside "More", which leaves "More" and the wizard button
  // directly under the pop-up.
  EXPECT_EQ(std::dynamic_pointer_cast<office::CommandBarPopup>(first[0])->Controls()->Count(), 2);
  for (const auto& c : first)
    EXPECT_TRUE(c->Temporary());
}

TEST_F(CommandBarHelpersTest, ACaptionHoldingHelpGetsTheHelpFace) {
  auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(
      ExplorerMenuPopUpAdd(bar_, "Corvane", "", false));
  struct Case {
    const char* caption;
    int16_t faceId, style;
    int32_t wantFace, wantStyle;
  };
  // "help" counts wherever it stands in the caption and in either case. It then overrides both the
  // face and the style passed: "Online help desk" asks for 5 and 2 and gets 49 and 3. The last two
  // captions lack the word and keep their own values, a face of 0 included.
  const Case cases[] = {{"&Help", 926, 3, 49, 3},
                        {"Help", 0, 0, 49, 3},
                        {"Online help desk", 5, 2, 49, 3},
                        {"Settings", 0, 3, 0, 3},
                        {"About Corvane", 17, 0, 17, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto b = ExplorerMenuControlAdd(popup, c.caption, false, {}, c.faceId, c.style);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->FaceId(), c.wantFace);
    EXPECT_EQ(b->Style(), c.wantStyle);
  }
}

TEST_F(CommandBarHelpersTest, AFoundControlOfAnotherKindIsNoPopUp) {
  auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(
      ExplorerMenuPopUpAdd(bar_, "Corvane", "", false));
  ExplorerMenuControlAdd(popup, "More", false, {}, 0, 0);
  // The caption is taken by a plain button, which cannot hold a submenu, so the caller gets
  // nullptr and no second "More" is made.
  EXPECT_EQ(ExplorerSubMenuPopUpAdd(popup, "More", "", false), nullptr);
  // A pop-up of that caption is not a button: a new button goes beside it.
  ExplorerSubMenuPopUpAdd(popup, "Tools", "", false);
  auto tools = ExplorerMenuControlAdd(popup, "Tools", false, {}, 0, 0);
  ASSERT_TRUE(tools);
  // The button "More", the pop-up "Tools" and the button "Tools". A second "More" would have made
  // it four.
  EXPECT_EQ(popup->Controls()->Count(), 3);
}

TEST_F(CommandBarHelpersTest, HelpersGiveNothingWhenTheBarCannotTakeControls) {
  // Makes adding controls fail. The helpers must turn that into nullptr, so callers have to test
  // the result before using it.
  bars_->ControlsAddKnob().FailNth(1, true);
  EXPECT_EQ(ToolbarButtonAdd("P", bar_, "&Send", "t", "", 0, false, 3, "", ""), nullptr);
  EXPECT_EQ(ExplorerMenuPopUpAdd(bar_, "Corvane", "", false), nullptr);
  // A missing parent is answered the same way, so the result of a failed pop-up can be passed
  // straight on.
  EXPECT_EQ(ExplorerMenuControlAdd(nullptr, "Help", false, {}, 0, 0), nullptr);
}

TEST(RandomNumberTest, CallsInTheSameTickGiveDifferentNumbersInTheRange) {
  std::set<int32_t> seen;
  // 200 calls in a row take so little time that many share one clock tick; a generator seeded from
  // the clock on each call would give the same number again and again.
  for (int i = 0; i < 200; ++i) {
    const int32_t n = RandomNumberGet(1, 100000);
    // The lower argument is itself excluded and the upper one included, so 1 to 100000 gives 2 to
    // 100000.
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 100000);
    seen.insert(n);
  }
  // 200 draws from about 100000 values repeat by chance about 0.2 times on average, so more than
  // 190 different ones leaves ample room for luck.
  EXPECT_GT(seen.size(), 190u) << "the generator repeats itself";
}

using WindowTagsTest = ConnectionTest;

TEST_F(WindowTagsTest, EveryWindowsSendButtonHasItsOwnTagSoOneClickRunsInOneWindow) {
  StartOutlook({.version = "12.0.0.6423"});
  common::Globals().gOutlookApp = app_;
  common::Globals().gProgID = kProgId;
  // The window that is already open and the four opened below make five, the number of slots in
  // the click counts.
  std::vector<outlook::ExplorerPtr> windows{explorer_};
  for (int i = 0; i < 4; ++i)
    windows.push_back(app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderDrafts)));
  for (const auto& w : windows)
    AddExpl(w);
  // A set drops duplicates, so its size equals the number of windows only if no two buttons share
  // a tag.
  std::set<std::string> tags;
  std::vector<office::CommandBarButtonPtr> buttons;
  for (const auto& wrap : ExplorerWrappers()) {
    // Asserted and not merely expected, because the tag is read through the pointer on the next
    // line.
    ASSERT_TRUE(wrap->DraftsSendButton()) << "key " << wrap->Key();
    tags.insert(wrap->DraftsSendButton()->Tag());
    buttons.push_back(wrap->DraftsSendButton());
  }
  EXPECT_EQ(tags.size(), windows.size());
  std::vector<int> clicks(buttons.size(), 0);
  std::vector<office::EventConnection> hooks;
  for (size_t i = 0; i < buttons.size(); ++i)
    hooks.push_back(
        buttons[i]->Click().Connect([&clicks, i](const office::CommandBarButtonPtr&, bool& cancel) {
          ++clicks[i];
          cancel = true;
        }));
  // The wrapper's own handler (drafts sending) tells the person what it did.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  Ui().OnForm("frmDraftSend", [](forms::Form& f) { f.Hide(); }).Always();
  // Office raises Click for each hooked control with the same tag, not only for the one pressed.
  // With a shared tag other slots would count too; with separate tags only index 2 does.
  buttons[2]->Execute();
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1, 0, 0}));
  // One message or one form at most, counted together. None at all is also accepted.
  EXPECT_LE(Ui().Messages().size() + Ui().Forms().size(), 1u) << "drafts sending ran twice";
}

// Runs under version 9.0, where a command-bar button has no Picture property to set, so a picture
// can become a face only by way of the clipboard. Text is put there first to stand for what the
// user had copied.
class Outlook2000FaceTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    StartOutlook({.version = "9.0.0.2711"});
    common::Globals().gOutlookApp = app_;
    window_ = bars_->OpenWindow(office::WindowKind::Inspector);
    bar_ = window_->Add("Corvane", office::msoBarTop, false, true);
    clipboard_.Get().SetText("the user's own text");
  }
  // The list of formats shows what the text alone would not: a bitmap or a button face left behind
  // beside it.
  std::vector<uint32_t> Formats() { return clipboard_.Get().Formats(); }
  win::ScopedClipboard clipboard_;
  office::CommandBarsHostPtr bars_ = office::CommandBarsHost::Create();
  office::CommandBarsPtr window_;
  office::CommandBarPtr bar_;
};

TEST_F(Outlook2000FaceTest, WithoutAPictureTheClipboardIsNeverPastedAsAFace) {
  auto button = ToolbarButtonAdd(kProgId, bar_, "&Help", "Help_1", "", 0, false, 3, "", "");
  ASSERT_TRUE(button);
  // No picture name and a face of 0 leave nothing to paste. Pasting anyway would take whatever the
  // clipboard holds.
  EXPECT_EQ(button->Picture(), nullptr) << "the user's clipboard became the face";
  EXPECT_EQ(clipboard_.Get().Text(), "the user's own text");
  EXPECT_EQ(Formats(), (std::vector<uint32_t>{win::CF_TEXT}));
  // A FaceId gives the face instead.
  auto withFace = ToolbarButtonAdd(kProgId, bar_, "&Wizard", "W_1", "", 625, false, 3, "", "");
  EXPECT_EQ(withFace->FaceId(), 625);
}

TEST_F(Outlook2000FaceTest, APictureFaceLeavesTheUsersClipboardAsItWas) {
  if (!std::filesystem::exists(common::testing::BuiltResourceDll()))
    GTEST_SKIP() << "the test resource library was not built";
  std::filesystem::copy_file(common::testing::BuiltResourceDll(),
                             AddinFolder() / "CorvaneResource.dll");
  // Separates a library without the bitmap from a failed paste, which would otherwise look the
  // same further down.
  ASSERT_TRUE(OwnBitmap("603")) << "the resource library has no bitmap 603";
  auto button = ToolbarButtonAdd(kProgId, bar_, "&Corvane", "C_1", "", 0, false, 3, "603", "");
  ASSERT_TRUE(button);
  EXPECT_NE(button->Picture(), nullptr) << "the picture was not pasted as the face";
  EXPECT_EQ(clipboard_.Get().Text(), "the user's own text");
  EXPECT_EQ(Formats(), (std::vector<uint32_t>{win::CF_TEXT}));
}

TEST_F(Outlook2000FaceTest, ButtonFaceFromPictureRefusesWhatIsNoBitmap) {
  auto icon = forms::Picture::Blank(16, 16, 0xFFFFFF, forms::Picture::Type::Icon);
  // A missing picture and an icon are both refused, with 481, Visual Basic's number for an invalid
  // picture.
  for (const forms::PicturePtr& p : {forms::PicturePtr{}, icon}) {
    try {
      ButtonFaceFromPicture(p, 0xFF00FF);
      FAIL() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), 481);
    }
  }
}

TEST_F(Outlook2000FaceTest, TheMaskMarksTheTransparentColourWhite) {
  // This colour reads the same with red and blue swapped, so the case says nothing about byte
  // order; the mixed bitmap in the next test covers that.
  auto picture = forms::Picture::Blank(2, 1, 0xFF00FF);  // magenta, 0x00RRGGBB
  // A picture all of the transparent colour: an all-white mask.
  ButtonFaceFromPicture(picture, 0xFF00FF);
  auto mask = clipboard_.Get().Data(win::RegisterClipboardFormat("Toolbar Button Mask"));
  ASSERT_TRUE(mask);
  // 40 bytes of header and 8 for the two colours come first, so byte 48 is the first with pixels.
  // The two pixels are its top two bits, hence 0xC0.
  ASSERT_GE(mask->size(), 49u);
  EXPECT_EQ((*mask)[48] & 0xC0, 0xC0);  // both pixels white (transparent)
  EXPECT_TRUE(clipboard_.Get().Data(win::RegisterClipboardFormat("Toolbar Button Face")));
}

TEST_F(Outlook2000FaceTest, TheMaskIsWhiteOnlyWhereTheExactTransparentColourStands) {
  // A real bitmap of mixed colours; the transparent colour's bytes differ,
  // so a swapped channel marks the wrong pixel.
  auto picture = forms::Picture::FromBmpFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                             "resources" / "mask_3x2.bmp");
  ButtonFaceFromPicture(picture, 0x00123456);  // OLE 0x00BBGGRR: RGB (0x56, 0x34, 0x12)

  auto mask = clipboard_.Get().Data(win::RegisterClipboardFormat("Toolbar Button Mask"));
  ASSERT_TRUE(mask);
  // Three pixels at one bit each need one byte, but a bitmap row is padded to a multiple of four,
  // so two rows take 8 bytes and the whole 56.
  ASSERT_EQ(mask->size(), 40u + 8u + 2u * 4u) << "header, two colours, two 4-byte rows";
  // Puts four bytes together with the lowest first, the order in which a bitmap header stores its
  // numbers.
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>((*mask)[at]) | (static_cast<uint32_t>((*mask)[at + 1]) << 8) |
           (static_cast<uint32_t>((*mask)[at + 2]) << 16) |
           (static_cast<uint32_t>((*mask)[at + 3]) << 24);
  };
  EXPECT_EQ(u32(4), 3u);
  EXPECT_EQ(u32(8), 2u) << "bottom-up rows";
  EXPECT_EQ((*mask)[14], 1) << "one bit per pixel";
  EXPECT_EQ(u32(40), 0x00000000u) << "colour 0: black";
  EXPECT_EQ(u32(44), 0x00FFFFFFu) << "colour 1: white";
  // Bottom row first: black, transparent, one step off; then the top row:
  // transparent, the swapped bytes, red. Unused bits stay 0.
  EXPECT_EQ((*mask)[48], 0x40) << "bottom row: only the middle pixel is transparent";
  EXPECT_EQ((*mask)[49] | (*mask)[50] | (*mask)[51], 0);
  EXPECT_EQ((*mask)[52], 0x80) << "top row: only the first pixel is transparent";
  EXPECT_EQ((*mask)[53] | (*mask)[54] | (*mask)[55], 0);

  // The face keeps every pixel as it is, in the file's byte order.
  auto face = clipboard_.Get().Data(win::RegisterClipboardFormat("Toolbar Button Face"));
  ASSERT_TRUE(face);
  // Three pixels of three bytes are 9, padded to 12 a row, so the face has 40 + 24 = 64 bytes and
  // no colour table.
  ASSERT_EQ(face->size(), 40u + 2u * 12u);
  const std::vector<uint8_t> rows(face->begin() + 40, face->end());
  // The transparent colour is stored as 12 34 56. Its neighbours are near misses: 13 34 56 is one
  // step off in blue, and 56 34 12 has red and blue swapped, so a loose or swapped comparison
  // would mark them.
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x13, 0x34, 0x56, 0, 0, 0,   // bottom row, BGR
      0x12, 0x34, 0x56, 0x56, 0x34, 0x12, 0x00, 0x00, 0xFF, 0, 0, 0};  // top row
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace corvane::host::testing

namespace corvane::host::testing {
namespace {

// The whole count of controls under a bar, pop-ups' contents included.
int32_t ControlCount(const office::CommandBarPtr& bar) {
  // A pop-up counts as one control itself, and its contents are added by calling the function on
  // its own bar. A bar with one pop-up of two buttons gives 3.
  int32_t n = 0;
  for (const auto& c : bar->Items()) {
    ++n;
    if (auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(c))
      n += ControlCount(popup->CommandBar());
  }
  return n;
}

TEST_F(WindowTagsTest, BuildingAMainWindowsMenusTwiceAddsNothing) {
  StartOutlook({.version = "12.0.0.6423"});
  common::Globals().gOutlookApp = app_;
  AddExpl(explorer_);
  auto bars = BarsOf(explorer_);
  auto toolbar = bars->Find("Corvane");
  auto menuBar = bars->Item(com::Variant("Menu Bar"));
  ASSERT_TRUE(toolbar);
  // Counted after AddExpl has built the menus once, so these are the numbers that a second build
  // must leave unchanged.
  const int32_t toolbarControls = ControlCount(toolbar);
  const int32_t menuControls = ControlCount(menuBar);
  EXPECT_EQ(toolbarControls, 11);  // pop-up, 3 items, "More" with 5, "&Send"
  ExplorerWrapPtr wrap = ExplWraps().Find("0");
  // Builds the same window's controls again through its wrapper, with the first set still in
  // place.
  wrap->InitButton();
  EXPECT_EQ(ControlCount(toolbar), toolbarControls);
  EXPECT_EQ(ControlCount(menuBar), menuControls);
  EXPECT_EQ(bars->Count(), 3) << "a second toolbar was made";
  // The "&Send" button was there already: this build reacts to none.
  EXPECT_EQ(wrap->DraftsSendButton(), nullptr);
}

}  // namespace
}  // namespace corvane::host::testing
