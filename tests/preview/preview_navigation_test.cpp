// Moving the preview from one recipient to another: SetEmailPreview's
// moves and button states, the page's Previous and Next with their guard,
// the large window's buttons, position box and layout, and the wizard's
// small preview handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/apartment_forms.h"
#include "platform/runtime/pump.h"
#include "preview/frm_email_preview.h"
#include "preview_test_support.h"

namespace corvane::preview {
namespace {

// Drives the wizard's own handlers and the large window over one shared recipient list. A test
// composes and enters the preview first, then moves the position and compares what the browser
// showed, the button states and the wizard's current position, which have to agree after each
// move.
class NavigationTest : public testing::PreviewTest {
 protected:
  // All five fixture rows ticked (or the first `count` of them), the
  // preview page entered on a template naming each first name.
  void Open(int32_t count = 5) {
    // Shows() cuts the name out from between "Dear " and the next "<", so the body has to keep
    // that wording and a tag straight after the field.
    Compose("Hello [FirstName]", "<p>Dear [FirstName]</p>");
    std::vector<int32_t> ticked;
    // Row numbers start at 1: a count of 2 ticks rows 1 and 2.
    for (int32_t i = 1; i <= count; ++i)
      ticked.push_back(i);
    LoadRecipients(ticked);
    EnterPreview();
    // An ASSERT in a helper leaves the helper, not the test, so the calling test runs on after a
    // failure here.
    ASSERT_EQ(W().CurrentStep(), wizard::kPagePreview) << Ui().Report();
    ASSERT_EQ(W().m_Rs->RecordCount(), count);
  }
  // The greeting of the page the browser showed last, as it was then.
  std::string Shows(forms::WebBrowser& browser) {
    // Reads the content recorded when the browser navigated, not the page file. That file has one
    // fixed path and is written again for the next recipient, so reading it would not prove that
    // the browser was told to show the new page.
    const auto& shown = browser.Shown();
    if (shown.empty())
      return "";
    const std::string& page = shown.back().content;
    const size_t at = page.find("Dear ");
    // "Dear " is five characters long. In "<p>Dear Ben</p>" it is found at 3, the name starts at 8
    // and "<" is at 11, so the length is 11 - 3 - 5 = 3.
    return at == std::string::npos ? "" : page.substr(at + 5, page.find('<', at) - at - 5);
  }
  // ValueAt puts the recordset's position back, so asking for a name in the middle of a test does
  // not disturb the move being checked.
  std::string FirstNameAt(int32_t position) { return ValueAt(position, "FirstName"); }
};

// The codes are 0 previous, 1 next, 2 first, 3 last and 4 for the position given in itemAt, which
// the other codes leave at 0 here. A refused move returns an empty path and both button states
// true, even at an end of the list.
TEST_F(NavigationTest, SetEmailPreviewMovesByItsCodeAndGivesTheButtonStates) {
  Open();
  struct Row {
    const char* label;
    int32_t from;
    int16_t code;
    int32_t itemAt;
    int32_t to;  // 0: nothing rendered
    bool previous;
    bool next;
  };
  const Row rows[] = {
      {"previous at 2 of 5", 2, 0, 0, 1, false, true},
      {"next at 4 of 5", 4, 1, 0, 5, true, false},
      {"previous at 1 is refused", 1, 0, 0, 0, true, true},
      {"next at 5 is refused", 5, 1, 0, 0, true, true},
      {"next in the middle", 2, 1, 0, 3, true, true},
      {"first", 3, 2, 0, 1, false, true},
      {"last", 2, 3, 0, 5, true, false},
      {"to 3", 1, 4, 3, 3, true, true},
      {"to 1", 4, 4, 1, 1, false, true},
      {"to 5", 1, 4, 5, 5, true, false},
      {"to 0 moves nothing", 3, 4, 0, 0, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Each row starts from its own position, so the rows do not depend on their order or on where
    // the last move ended.
    W().m_Rs->SetAbsolutePosition(r.from);
    // Both flags start as the opposite of what is expected, so the row passes only if
    // SetEmailPreview writes them. For "previous at 2 of 5", previous goes in true and has to come
    // back false.
    bool previous = !r.previous;
    bool next = !r.next;
    const std::string path = W().SetEmailPreview(r.code, previous, next, r.itemAt);
    EXPECT_EQ(previous, r.previous);
    EXPECT_EQ(next, r.next);
    EXPECT_EQ(path, r.to == 0 ? "" : PageFile().string());
    // A refused move leaves the position alone: "next at 5" has to stay at 5 and not run past the
    // end.
    EXPECT_EQ(W().CurrentItemBeingPreviewed(), r.to == 0 ? r.from : r.to);
    if (r.to != 0) {
      // The "<" after the name makes the whole name match, not just its beginning.
      EXPECT_NE(Page().find("Dear " + FirstNameAt(r.to) + "<"), std::string::npos) << Page();
    }
  }
}

// 32767 is the largest signed 16-bit value; 40000 held in such a variable would turn into -25536.
// The test takes a position above that limit through the move itself, the box's text, a typed
// number, a step by one and the way back to the wizard.
TEST_F(NavigationTest, PositionsBeyond32767MoveThePageAndTheWindow) {
  Compose("Hello [FirstName]", "<p>Dear [FirstName]</p>");
  LargeList(40000);
  EnterPreview();
  ASSERT_EQ(W().m_Rs->RecordCount(), 40000);
  bool previous = false;
  bool next = false;
  // Moving to the last recipient before the window is opened makes the window start at 40000.
  EXPECT_EQ(W().SetEmailPreview(3, previous, next, 0), PageFile().string());
  EXPECT_EQ(W().CurrentItemBeingPreviewed(), 40000);
  EXPECT_NE(Page().find("Dear P40000<"), std::string::npos);
  // The callback has to be registered before the click that opens the window. It plays the user
  // and has to close the window, so that the click handler can return to the checks below it.
  Ui().OnForm<frmEmailPreview>([&](frmEmailPreview& f) {
    EXPECT_EQ(f.txtItemAt.Text(), "40000");
    EXPECT_EQ(f.txtMaxCount.Text(), "40000");
    // Setting the text is only the typing; the Return key confirms it and causes the move.
    f.txtItemAt.SetText("33000");
    f.txtItemAt.PressKey(forms::vbKeyReturn);
    EXPECT_EQ(f.txtItemAt.Text(), "33000");
    EXPECT_EQ(Shows(f.wbEmailPreview), "P33000");
    f.cmdPreviewNavigate(1).Click();
    EXPECT_EQ(f.txtItemAt.Text(), "33001");
    f.cmdClose.Click();
  });
  W().lblLargeEmailPreview_Click();
  // The window's last step, from 33000 to 33001, is where the wizard has to stand once the window
  // is closed.
  EXPECT_EQ(W().CurrentItemBeingPreviewed(), 33001);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(NavigationTest, AnErrorInAWindowsHandlerShowsItsErrorBoxAndTheWindowStays) {
  Open(2);
  // Several boxes are expected, so the answer stays in force for each of them and takes whatever
  // text they carry.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  Ui().OnForm<frmEmailPreview>([&](frmEmailPreview& f) {
    W().m_Rs->Close();  // the recipient list is gone: every move raises
    // The two buttons have separate handlers. The second has to reach its own error after the
    // first has failed, which it could not do if the failed move left the guard set.
    for (forms::CommandButton* button : {&f.cmdPreviewNavigateEnd, &f.cmdPreviewNavigate(1)})
      button->Click();
    // The guard is the Tag of the Previous button, whichever button was clicked. Empty means that
    // no move is running.
    EXPECT_EQ(f.cmdPreviewNavigate(0).Tag(), "") << "the guard is cleared after the error";
    EXPECT_TRUE(f.IsShown());
    f.cmdClose.Click();
  });
  W().lblLargeEmailPreview_Click();
  std::vector<std::string> titles;
  for (const auto& m : Messages())
    titles.push_back(m.title);
  // The title names the form and the handler that caught the error, so each handler must have
  // reported for itself. Presence is checked and not a count, which allows for further boxes.
  for (const char* title : {"frmEmailPreview.cmdPreviewNavigateEnd_Click - Corvane",
                            "frmEmailPreview.cmdPreviewNavigate_Click - Corvane"}) {
    SCOPED_TRACE(title);
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << Ui().Report();
  }
}

TEST_F(NavigationTest, OneRecipientOfOneGivesNoWayOnward) {
  Open(1);
  // Position 1 of 1 is both ends of the list, so entering the page has to disable both directions.
  EXPECT_FALSE(W().cmdPreviewNavigate(0).Enabled());
  EXPECT_FALSE(W().cmdPreviewNavigate(1).Enabled());
  bool previous = true;
  bool next = true;
  // A move to the last recipient is carried out even when it is the current one: the page is
  // rendered again. The states returned follow the move, so previous is true here although the
  // page's Previous button was disabled on entry.
  EXPECT_EQ(W().SetEmailPreview(3, previous, next, 0), PageFile().string());
  EXPECT_TRUE(previous);
  EXPECT_FALSE(next);
  EXPECT_EQ(W().CurrentItemBeingPreviewed(), 1);
}

TEST_F(NavigationTest, ThePagesPreviousAndNextShowEachRecipientAndIgnoreAClickDuringAMove) {
  Open();
  wizard::frmWizard& w = W();
  EXPECT_EQ(Shows(w.wbEmailPreview), FirstNameAt(1));
  // Index 1 is Next and index 0 is Previous.
  w.cmdPreviewNavigate_Click(1);
  EXPECT_EQ(Shows(w.wbEmailPreview), FirstNameAt(2));
  EXPECT_TRUE(w.cmdPreviewNavigate(0).Enabled());
  {
    // A second click while the move pumps messages is ignored.
    int32_t clicks = 0;
    // The hook runs while the move pumps messages, which puts the second click inside the first.
    // The counter limits this to the first pump, so the hook does not click again on later ones.
    runtime::ScopedPumpHook hook([&] {
      if (clicks++ == 0)
        w.cmdPreviewNavigate_Click(1);
    });
    w.cmdPreviewNavigate_Click(1);
  }
  // The position was 2 before the click, so 3 means one step was made; 4 would mean that the
  // nested click moved as well.
  EXPECT_EQ(w.CurrentItemBeingPreviewed(), 3);
  EXPECT_EQ(w.cmdPreviewNavigate(0).Tag(), "");
  // Two more steps lead from 3 to 5, the last, which shows that the cleared guard lets later
  // clicks through.
  w.cmdPreviewNavigate_Click(1);
  w.cmdPreviewNavigate_Click(1);
  EXPECT_EQ(Shows(w.wbEmailPreview), FirstNameAt(5));
  EXPECT_FALSE(w.cmdPreviewNavigate(1).Enabled());
  w.cmdPreviewNavigate_Click(0);
  EXPECT_EQ(Shows(w.wbEmailPreview), FirstNameAt(4));
  EXPECT_TRUE(w.cmdPreviewNavigate(1).Enabled());
  // The browser's document answers the context menu with False.
  runtime::DoEvents();
  auto document = std::dynamic_pointer_cast<forms::HtmlDocument>(w.htmlPreview);
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->ContextMenu());
}

TEST_F(NavigationTest, TheLargeWindowStepsFirstLastAndByThePositionBox) {
  Open();
  // Starting at 2 of 5 leaves both directions open, so the window has to begin with its First and
  // Last buttons enabled.
  W().cmdPreviewNavigate_Click(1);
  struct Typed {
    const char* label;
    const char* text;
    const char* box;
    int32_t position;
    bool renders;
  };
  // The rows build on each other, starting from 2. "3.9" is cut to 3 and rendered; 0, 6 and a word
  // are refused and the box goes back to 3; 3 again is no move and renders nothing; " 5 " is
  // accepted without its blanks.
  const Typed typed[] = {
      {"3.9", "3.9", "3", 3, true},     {"0", "0", "3", 3, false},
      {"6 of 5", "6", "3", 3, false},   {"a word", "abc", "3", 3, false},
      {"the same", "3", "3", 3, false}, {"5", " 5 ", "5", 5, true},
  };
  // The expectations inside the callback count for nothing if the window does not open, so the
  // flag proves that they ran.
  bool ran = false;
  Ui().OnForm<frmEmailPreview>([&](frmEmailPreview& f) {
    ran = true;
    EXPECT_EQ(f.Caption(), "Email(s) Preview");
    EXPECT_EQ(f.txtItemAt.Text(), "2");
    EXPECT_EQ(f.txtMaxCount.Text(), "5");
    EXPECT_TRUE(f.cmdPreviewNavigateFirst.Enabled());
    EXPECT_TRUE(f.cmdPreviewNavigateEnd.Enabled());
    EXPECT_EQ(Shows(f.wbEmailPreview), FirstNameAt(2));
    f.cmdPreviewNavigateFirst.Click();
    EXPECT_EQ(f.txtItemAt.Text(), "1");
    EXPECT_FALSE(f.cmdPreviewNavigateFirst.Enabled());
    EXPECT_FALSE(f.cmdPreviewNavigate(0).Enabled());
    EXPECT_EQ(Shows(f.wbEmailPreview), FirstNameAt(1));
    f.cmdPreviewNavigateEnd.Click();
    EXPECT_EQ(f.txtItemAt.Text(), "5");
    EXPECT_FALSE(f.cmdPreviewNavigateEnd.Enabled());
    EXPECT_EQ(Shows(f.wbEmailPreview), FirstNameAt(5));
    f.cmdPreviewNavigate(0).Click();
    EXPECT_EQ(f.txtItemAt.Text(), "4");
    EXPECT_EQ(W().CurrentItemBeingPreviewed(), 4) << "the wizard moved too";
    // Text, Tag and recordset position are set together, so that the box and the wizard agree on 2
    // before the table starts.
    f.txtItemAt.SetText("2");
    f.txtItemAt.SetTag("2");
    W().m_Rs->SetAbsolutePosition(2);
    for (const Typed& t : typed) {
      SCOPED_TRACE(t.label);
      // Pages shown so far. Comparing with this afterwards tells a real navigation from a box
      // whose text merely changed.
      const size_t before = f.wbEmailPreview.Shown().size();
      f.txtItemAt.SetText(t.text);
      f.txtItemAt.PressKey(forms::vbKeyReturn);
      EXPECT_EQ(f.txtItemAt.Text(), t.box);
      EXPECT_EQ(W().CurrentItemBeingPreviewed(), t.position);
      EXPECT_EQ(f.wbEmailPreview.Shown().size() > before, t.renders);
      if (t.renders) {
        EXPECT_EQ(Shows(f.wbEmailPreview), FirstNameAt(t.position));
      }
    }
    // A number typed but not confirmed is discarded with the focus.
    f.txtItemAt.SetText("1");
    f.cmdRefresh.Focus();
    EXPECT_EQ(f.txtItemAt.Text(), "5");
    // Refresh shows the page rendered last.
    f.cmdRefresh.Click();
    EXPECT_EQ(Shows(f.wbEmailPreview), FirstNameAt(5));
    f.cmdClose.Click();
  });
  W().lblLargeEmailPreview_Click();
  EXPECT_TRUE(ran) << Ui().Report();
  // Back on the page: the recipient the window left, with its buttons.
  EXPECT_EQ(Shows(W().wbEmailPreview), FirstNameAt(5));
  EXPECT_FALSE(W().cmdPreviewNavigate(1).Enabled());
  EXPECT_TRUE(W().cmdPreviewNavigate(0).Enabled());
}

TEST_F(NavigationTest, TheWindowOpensWithItsButtonsByTheOpenersStates) {
  struct Row {
    int16_t code;
    bool previous;
    bool next;
  };
  Open(2);
  // Code 0 disables the backward pair, 1 the forward pair and 2 both. The values 3 and 7 disable
  // nothing.
  for (const Row& r : {Row{0, false, true}, Row{1, true, false}, Row{2, false, false},
                       Row{3, true, true}, Row{7, true, true}}) {
    SCOPED_TRACE(r.code);
    auto window = forms::New<frmEmailPreview>();
    // The window is loaded without being shown, so its fields can be filled in before Show, which
    // reads them to set the buttons.
    window->Load();
    window->intDisableNavButton = r.code;
    window->strCurrentHtmFilePath = PageFile().string();
    window->txtMaxCount.SetText("2");
    Ui().OnForm<frmEmailPreview>([&](frmEmailPreview& f) {
      EXPECT_EQ(f.cmdPreviewNavigate(0).Enabled(), r.previous);
      EXPECT_EQ(f.cmdPreviewNavigateFirst.Enabled(), r.previous);
      EXPECT_EQ(f.cmdPreviewNavigate(1).Enabled(), r.next);
      EXPECT_EQ(f.cmdPreviewNavigateEnd.Enabled(), r.next);
      // The test does not fill in this box, so the 1 comes from the window itself.
      EXPECT_EQ(f.txtItemAt.Text(), "1");
      f.cmdClose.Click();
    });
    window->Show(forms::vbModal);
  }
}

TEST_F(NavigationTest, ResizingLaysTheWindowOutAndKeepsItsSmallestSize) {
  Open(1);
  auto window = forms::New<frmEmailPreview>();
  window->Load();
  // The controls keep fixed distances from the right and bottom edges: Close is at 12000 - 1485 =
  // 10515 and 8000 - 1110 = 6890. The two boxes and the "of" label sit 40 lower than the buttons,
  // at 6930.
  window->Move(0, 0, 12000, 8000);
  EXPECT_EQ(window->cmdClose.Left(), 10515);
  struct Row {
    const char* name;
    forms::Control* control;
    int32_t left;
    int32_t top;
  };
  frmEmailPreview& f = *window;
  for (const Row& r :
       {Row{"refresh", &f.cmdRefresh, 5715, 6890},
        Row{"first", &f.cmdPreviewNavigateFirst, 6195, 6890},
        Row{"previous", &f.cmdPreviewNavigate(0), 6795, 6890},
        Row{"position", &f.txtItemAt, 7395, 6930}, Row{"of", &f.lblOf, 8115, 6930},
        Row{"count", &f.txtMaxCount, 8355, 6930}, Row{"next", &f.cmdPreviewNavigate(1), 9075, 6890},
        Row{"last", &f.cmdPreviewNavigateEnd, 9675, 6890},
        Row{"close", &f.cmdClose, 10515, 6890}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.control->Left(), r.left);
    EXPECT_EQ(r.control->Top(), r.top);
  }
  EXPECT_EQ(f.wbEmailPreview.Width(), 12000 - 630);
  EXPECT_EQ(f.wbEmailPreview.Height(), 8000 - (f.wbEmailPreview.Top() + 1215));
  // The size asked for gives way to the minimum, and the controls have to be placed by the size
  // the window really took. Placed by the requested size, Close would not match the two checks at
  // the end.
  window->Move(0, 0, 9000, 5000);
  EXPECT_EQ(window->Width(), kPreviewMinWidth);
  EXPECT_EQ(window->Height(), kPreviewMinHeight);
  EXPECT_EQ(f.cmdClose.Left(), kPreviewMinWidth - 1485);
  EXPECT_EQ(f.cmdClose.Top(), kPreviewMinHeight - 1110);
}

TEST_F(NavigationTest, TemplateModeHidesTheNavigationAndShowsThePageAtEveryActivation) {
  Open(1);
  auto window = forms::New<frmEmailPreview>();
  window->Load();
  window->blnLoadTemplates = true;
  window->SetTemplatePreviewMode();
  window->strCurrentHtmFilePath = PageFile().string();
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &window->cmdPreviewNavigate(0), &window->cmdPreviewNavigate(1),
           &window->cmdPreviewNavigateFirst, &window->cmdPreviewNavigateEnd, &window->txtItemAt,
           &window->txtMaxCount, &window->lblOf})
    EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_TRUE(window->cmdRefresh.Visible());
  int32_t shows = 0;
  Ui().OnForm<frmEmailPreview>([&](frmEmailPreview& f) {
        ++shows;
        // One navigation for each activation: the count is 1 in the first call and 2 in the
        // second.
        EXPECT_EQ(f.wbEmailPreview.NavigationCount(), shows);
        // Hiding ends the modal Show but keeps the window loaded, so the second Show activates the
        // same instance and its navigation count goes on.
        f.Hide();
      })
      .Times(2);
  window->Show(forms::vbModal);
  window->Show(forms::vbModal);
  EXPECT_EQ(shows, 2);
}

TEST_F(NavigationTest, TheLinksTurnBlueOverTheirPictureBoxesAndTheMarqueeWraps) {
  Open(1);
  wizard::frmWizard& w = W();
  struct Row {
    const char* box;
    forms::Control* picture;
    forms::Label* link;
  };
  for (const Row& r : {Row{"pctListBy", &w.pctListBy, &w.lblAttachCCBCCLink},
                       Row{"Picture1", &w.Picture1, &w.lblSaveSentFolder},
                       Row{"Picture3", &w.Picture3, &w.lblLargeEmailPreview},
                       Row{"Picture4", &w.Picture4, &w.lblLargeEmailPreview}}) {
    SCOPED_TRACE(r.box);
    // The hover colour is set first so that the reset can be seen. It is set again for each row
    // because Picture3 and Picture4 share one link.
    r.link->SetForeColor(wizard::kLinkHoverColour);
    ASSERT_TRUE(r.picture->OnMouseMove);
    r.picture->OnMouseMove(0, 0, 0, 0);
    EXPECT_EQ(r.link->ForeColor(), wizard::kLinkRestColour);
  }
  EXPECT_EQ(w.tmrProgressUpdateContact.Interval(), 50);
  // The timer's handler is called directly, without waiting for its interval. Each tick moves the
  // image by 70: 100, 170, 240. With Image4 200 wide, 240 lies past its edge, so the next tick
  // starts again at -1200.
  w.Image4.SetWidth(200);
  w.imgGreen.SetLeft(100);
  w.tmrProgressUpdateContact_Timer();
  EXPECT_EQ(w.imgGreen.Left(), 170);
  w.tmrProgressUpdateContact_Timer();
  EXPECT_EQ(w.imgGreen.Left(), 240);
  w.tmrProgressUpdateContact_Timer();
  EXPECT_EQ(w.imgGreen.Left(), -1200);
}

}  // namespace
}  // namespace corvane::preview
