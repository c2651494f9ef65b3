// Redrawing the ribbons: RibbonsInvalidate makes both ribbons ask their
// callbacks again, skips a ribbon not handed over yet and one that fails;
// activating a wrapped compose window redraws them, so the merge button
// follows the wizard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "host/ribbon_callbacks.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "ribbon_test_support.h"

namespace corvane::host {
namespace {

// A ribbon object whose redraw fails.
class BrokenRibbon : public com::DispatchObject {
 public:
  BrokenRibbon() {
    Members().Method("Invalidate", 0, [this](std::span<com::Variant>) -> com::Variant {
      ++calls;
      throw com::ComError(-2147467259, "the ribbon is gone", "IRibbonUI");
    });
  }
  std::string TypeName() const override { return "IRibbonUI"; }
  int calls = 0;
};

class RibbonRedrawTest : public testing::RibbonTest {};

TEST_F(RibbonRedrawTest, BothRibbonsAskAgainAfterARedraw) {
  auto window = Compose(true, true);
  EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").label, "&Corvane");
  EXPECT_FALSE(ControlOf(explorer_, "cmdDraftSend").visible);

  common::Globals().gWizardLoaded = true;
  common::Globals().gWizardLoadedOnInsptEID = window.mail->EntryID();
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderDrafts));
  EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").label, "&Corvane") << "not yet redrawn";

  RibbonsInvalidate();
  EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").label, "Resume &Corvane");
  EXPECT_TRUE(ControlOf(explorer_, "cmdDraftSend").visible);
}

TEST_F(RibbonRedrawTest, ARibbonNotHandedOverOrFailingIsSkipped) {
  EXPECT_FALSE(ControlOf(explorer_, "cmdDraftSend").visible);
  const common::AppGlobals saved = common::Globals();
  ASSERT_TRUE(saved.gRibbonExplorer);
  common::Globals().gRibbonExplorer = nullptr;
  common::Globals().gRibbonCompose = nullptr;
  EXPECT_NO_THROW(RibbonsInvalidate());

  common::Globals().gRibbonExplorer = saved.gRibbonExplorer;
  auto broken = std::make_shared<BrokenRibbon>();
  common::Globals().gRibbonCompose = broken;
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderDrafts));
  EXPECT_NO_THROW(RibbonsInvalidate());
  EXPECT_EQ(broken->calls, 1);
  EXPECT_TRUE(ControlOf(explorer_, "cmdDraftSend").visible);
}

// The person leaves the wizard to edit e-mail A and comes back to its
// window: A's merge button now offers to resume, B's does not.
TEST_F(RibbonRedrawTest, ActivatingAWrappedWindowRedrawsItsRibbon) {
  auto a = Compose(true, true, "A");
  auto b = Compose(true, true, "B");
  EXPECT_EQ(ControlOf(a.inspector, "cmdCorvane").label, "&Corvane");
  EXPECT_EQ(ControlOf(b.inspector, "cmdCorvane").label, "&Corvane");

  common::Globals().gWizardLoaded = true;
  common::Globals().gWizardLoadedOnInsptEID = a.mail->EntryID();
  a.inspector->Activate();
  EXPECT_EQ(ControlOf(a.inspector, "cmdCorvane").label, "Resume &Corvane");
  EXPECT_EQ(ControlOf(b.inspector, "cmdCorvane").label, "&Corvane");

  // The wizard ends; the next activation gives the base label back.
  common::Globals().gWizardLoaded = false;
  b.inspector->Activate();
  a.inspector->Activate();
  EXPECT_EQ(ControlOf(a.inspector, "cmdCorvane").label, "&Corvane");
}

}  // namespace
}  // namespace corvane::host
