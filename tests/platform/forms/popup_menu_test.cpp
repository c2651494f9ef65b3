// Pop-up menus: what the host is offered (visible commands, the disabled
// ones marked), the chosen command's Click run before PopupMenu returns, a
// dismissal running nothing, and the script's errors for a command the
// menu cannot give or a menu no rule expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/errors.h"
#include "platform/forms/menu.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

// A form with one pop-up menu that holds an ordinary, an invisible and a disabled command, plus a
// menu with no commands. The Click handlers write to log, which shows what ran.
class frmMenus : public Form {
 public:
  frmMenus() : Form("frmMenus") {
    // The parent menu is invisible, yet it can still be popped up; only its children's visibility
    // decides what is offered.
    mnuList.SetVisible(false);
    mnuOpen.SetCaption("Open");
    mnuHidden.SetCaption("Hidden");
    mnuHidden.SetVisible(false);
    mnuLocked.SetCaption("Locked");
    mnuLocked.SetEnabled(false);
    mnuOpen.OnClick = [this] { log.push_back("open"); };
    mnuLocked.OnClick = [this] { log.push_back("locked"); };
  }
  // The parent is declared before its commands so that it is already constructed when they receive
  // its address.
  Menu mnuList{*this, "mnuList"};
  Menu mnuOpen{*this, "mnuOpen", &mnuList};
  Menu mnuHidden{*this, "mnuHidden", &mnuList};
  Menu mnuLocked{*this, "mnuLocked", &mnuList};
  Menu mnuEmpty{*this, "mnuEmpty"};
  std::vector<std::string> log;
};

class PopupMenuTest : public FormsTest {
 protected:
  // Pops the menu up from inside the form's modal showing; what ran after.
  std::vector<std::string> PopUp(frmMenus& f, std::optional<std::string> command) {
    // The menu rule must be in place before Show, because the form script opens the menu while
    // Show is still running.
    host().OnPopupMenu("mnuList", std::move(command));
    std::vector<std::string> after;
    // Capturing by reference works because the script runs before Show returns, while f and after
    // still exist.
    host().OnForm("frmMenus", [&](Form&) {
      f.PopupMenu(f.mnuList, 0, 30, 40);
      // The log is copied after PopupMenu returns and before Hide, so a handler that ran any later
      // would be missing from the result.
      after = f.log;
      f.Hide();
    });
    f.Show(vbModal);
    return after;
  }
};

TEST_F(PopupMenuTest, TheChosenCommandRunsAndADismissalRunsNothing) {
  struct Row {
    const char* label;
    std::optional<std::string> command;
    std::vector<std::string> ran;
  };
  const Row rows[] = {
      {"the command chosen", std::string("Open"), {"open"}},
      {"dismissed", std::nullopt, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    auto f = New<frmMenus>();
    EXPECT_EQ(PopUp(*f, r.command), r.ran);
    const auto& shown = host().Shown();
    // The host keeps its records across the rows, so the search runs backwards to find this row's
    // menu and not that of an earlier one.
    const auto last = std::find_if(shown.rbegin(), shown.rend(), [](const UiRecord& record) {
      return record.kind == UiRecord::Kind::PopupMenu;
    });
    ASSERT_NE(last, shown.rend());
    const UiRecord& menu = *last;
    EXPECT_EQ(menu.popupMenu.form, "frmMenus");
    EXPECT_EQ(menu.popupMenu.menu, "mnuList");
    // The invisible command is left out altogether, while the disabled one is offered and also
    // listed as disabled.
    EXPECT_EQ(menu.popupMenu.commands, (std::vector<std::string>{"Open", "Locked"}));
    EXPECT_EQ(menu.popupMenu.disabled, (std::vector<std::string>{"Locked"}));
    EXPECT_EQ(menu.popupMenu.x, 30);
    EXPECT_EQ(menu.popupMenu.y, 40);
    EXPECT_EQ(menu.path, r.command);
  }
}

TEST_F(PopupMenuTest, ACommandTheMenuCannotGiveIsAScriptError) {
  // The three names fail for different reasons: one command is invisible, one is disabled and one
  // does not exist.
  for (const char* command : {"Hidden", "Locked", "Nowhere"}) {
    SCOPED_TRACE(command);
    auto f = New<frmMenus>();
    EXPECT_THROW(PopUp(*f, std::string(command)), UiScriptError);
    EXPECT_TRUE(f->log.empty());
    // The exception leaves PopUp before its script reaches Hide, so the form is unloaded here.
    f->Unload();
  }
}

TEST_F(PopupMenuTest, AMenuNoRuleExpectsFailsAndAMenuWithoutCommandsOrAHiddenFormRaises) {
  auto f = New<frmMenus>();
  host().OnForm("frmMenus", [&](Form&) {
    // No OnPopupMenu rule exists in this test. The exceptions are caught inside the script, so it
    // still reaches Hide and the modal Show returns normally.
    EXPECT_THROW(f->PopupMenu(f->mnuList), UnexpectedUi);
    EXPECT_THROW(f->PopupMenu(f->mnuEmpty), com::ComError);
    f->Hide();
  });
  f->Show(vbModal);
  EXPECT_THROW(f->PopupMenu(f->mnuList), com::ComError) << "the form is not shown";
  EXPECT_TRUE(f->log.empty());
}

}  // namespace
}  // namespace corvane::forms::testing
