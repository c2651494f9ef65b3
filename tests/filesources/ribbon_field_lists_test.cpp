// The hand-over of the field lists where the compose windows have ribbons:
// Outlook 2010 and later redraws the main window's ribbon once, whatever
// the arguments, and nothing without a loaded one; Outlook 2007 does
// nothing at all. Neither writes any state nor asks for a bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "connect_bridge_support.h"
#include "host/ribbon/ribbon_test_support.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

// Calls SetFieldNamesOnInspector with the same four argument pairs under two Outlook generations
// and checks its side effects. On the newer one, each call must add one whole redraw of the main
// window's ribbon and leave the compose ribbon alone; on Outlook 2007 no redraw may happen. Both
// fixtures register a connect object, so that a count of zero bridges made means none was asked
// for. Wizard state in the shared globals is set before each call and compared afterwards.
struct Arguments {
  bool onCancel;
  bool mergeDone;
};
// The four combinations of the two flags, since the outcome must not depend on either.
constexpr Arguments kCallers[] = {{true, false}, {true, true}, {false, false}, {false, true}};

class RibbonFieldListsTest : public host::testing::RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    connect_.Register();
  }
  int32_t ExplorerRedraws() const {
    return ribbons_->WholeInvalidations(office::ribbon_id::kExplorer);
  }
  testing::ConnectRegistration connect_;
};

TEST_F(RibbonFieldListsTest, Outlook2010AndLaterRedrawTheMainWindowsRibbonOnce) {
  ASSERT_TRUE(common::Globals().gRibbonExplorer) << "the main window's ribbon is loaded";
  auto compose = Compose(true, true);
  auto& g = common::Globals();
  for (const Arguments& a : kCallers) {
    SCOPED_TRACE(std::to_string(a.onCancel) + "," + std::to_string(a.mergeDone));
    g.gWizardLoaded = true;
    g.gWizardLoadedOnInsptEID = compose.mail->EntryID();
    // The counters keep running over the loop, so each pass compares with a value read just before
    // its call.
    const int32_t before = ExplorerRedraws();
    const int32_t composeBefore = ribbons_->WholeInvalidations(office::ribbon_id::kMailCompose);
    forms::Default<wizard::frmWizard>().SetFieldNamesOnInspector(a.onCancel, a.mergeDone);
    EXPECT_EQ(ExplorerRedraws(), before + 1);
    EXPECT_EQ(ribbons_->WholeInvalidations(office::ribbon_id::kMailCompose), composeBefore);
    EXPECT_EQ(g.gWizardLoadedOnInsptEID, compose.mail->EntryID()) << "the entry id stays";
  }
  EXPECT_TRUE(connect_.Registered());
  EXPECT_EQ(connect_.Made(), 0) << "no bridge";
  EXPECT_TRUE(Messages().empty());

  // Without a loaded main-window ribbon there is nothing to redraw.
  g.gRibbonExplorer = nullptr;
  const int32_t before = ExplorerRedraws();
  forms::Default<wizard::frmWizard>().SetFieldNamesOnInspector(true, true);
  EXPECT_EQ(ExplorerRedraws(), before);
  EXPECT_TRUE(Messages().empty());
}

// A ribbon object that counts its redraws.
class CountingRibbon : public com::DispatchObject {
 public:
  // Invalidate is registered by name, so a call through the dispatch interface reaches the lambda.
  // The lambda holds this, so the object must stay at its address while it can be called.
  CountingRibbon() {
    Members().Method("Invalidate", 0, [this](std::span<com::Variant>) {
      ++redraws;
      return com::Variant();
    });
  }
  std::string TypeName() const override { return "IRibbonUI"; }
  int redraws = 0;
};

class Outlook2007FieldListsTest : public common::testing::CommonTest {
 protected:
  void SetUp() override {
    com::Apartment::Main().ResetSlots();
    // Major version 12 is Outlook 2007, which is what selects the branch under test. The rest is a
    // small profile with one account and one store.
    profile_ = sim::Profile::BuildFromText(scratch_.path() / "profile", R"({
      "outlook_version": "12.0.0.6423",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
                                           "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    common::Globals().gOutlookApp = app_;
    connect_.Register();
  }
  // Default forms go first, while the application and globals they may use still exist. The
  // globals are reset before app_, as gOutlookApp refers to the same application.
  void TearDown() override {
    forms::ReleaseAllDefaults();
    common::Globals() = common::AppGlobals{};
    app_.reset();
    com::Apartment::Main().ResetSlots();
  }
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  testing::ConnectRegistration connect_;
};

TEST_F(Outlook2007FieldListsTest, NothingChanges) {
  ASSERT_TRUE(connect_.Registered());
  auto ribbon = std::make_shared<CountingRibbon>();
  auto& g = common::Globals();
  // One object stands for both ribbons, so a redraw through either pointer shows up in the single
  // counter.
  g.gRibbonExplorer = ribbon;
  g.gRibbonCompose = ribbon;
  for (const Arguments& a : kCallers) {
    SCOPED_TRACE(std::to_string(a.onCancel) + "," + std::to_string(a.mergeDone));
    g.gWizardLoaded = true;
    g.gWizardLoadedOnInsptEID = "00000000ABCD";
    forms::Default<wizard::frmWizard>().SetFieldNamesOnInspector(a.onCancel, a.mergeDone);
    EXPECT_EQ(g.gWizardLoadedOnInsptEID, "00000000ABCD");
    EXPECT_TRUE(g.gWizardLoaded);
  }
  EXPECT_EQ(ribbon->redraws, 0);
  EXPECT_EQ(connect_.Made(), 0);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace corvane::filesources
