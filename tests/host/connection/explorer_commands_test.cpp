// The main window's commands reach their dialogs: the toolbar's and the
// Menu Bar's update check open the update-check dialog.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "connection_test_support.h"
#include "platform/office/command_bar_controls.h"
#include "platform/office/command_bars.h"

namespace corvane::host::testing {
namespace {

using ExplorerCommandsTest = ConnectionTest;

// The control reached from `bar` through the pop-ups captioned `path`.
office::CommandBarControlPtr ControlAt(const office::CommandBarPtr& bar,
                                       std::initializer_list<std::string> path) {
  // The bar itself must not be null. Only the steps below it are checked.
  office::CommandBarControlsPtr controls = bar->Controls();
  office::CommandBarControlPtr control;
  for (const std::string& caption : path) {
    // Meets a path that goes on after a missing control or after a plain button, since both leave
    // `controls` null. If only the last caption is missing, the loop ends normally and the null
    // `control` is returned.
    if (!controls)
      return nullptr;
    control = controls->Find(caption);
    auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(control);
    controls = popup ? popup->Controls() : nullptr;
  }
  return control;
}

// Runs each command through Execute and reads the record of forms shown.
TEST_F(ExplorerCommandsTest, BothUpdateCheckCommandsOpenTheUpdateDialog) {
  struct Case {
    const char* bar;
    std::initializer_list<std::string> path;
  };
  const Case cases[] = {
      {"Corvane", {"Corvane", "More", "Check for Updates..."}},
      {"Menu Bar", {"Pellmoor", "Corvane", "Check for Updates"}},
  };
  StartOutlook({.version = "12.0.0.6423"});
  // These rules must stand before Connect, because the add-in may show its windows while
  // connecting, and the update dialog opened below is answered by the same lasting rule.
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    // Taken after connecting, so that forms shown at start-up don't count as the command's.
    const size_t before = Ui().Forms().size();
    office::CommandBarControlPtr command = ControlAt(BarsOf(explorer_)->Find(c.bar), c.path);
    ASSERT_TRUE(command);
    command->Execute();
    ASSERT_EQ(Ui().Forms().size(), before + 1);
    EXPECT_EQ(Ui().Forms().back().form, "frmConfirmCheckUpdate");
    EXPECT_TRUE(Ui().Forms().back().modal);
  }
}

}  // namespace
}  // namespace corvane::host::testing
