// The shutdown: a user unload removes the add-in's menu and toolbars from
// every main window; every shutdown releases what the add-in holds, even
// when one of its steps fails.
#include <gtest/gtest.h>

#include "connection_test_support.h"
#include "platform/com/com_error.h"
#include "settings/tips.h"

namespace corvane::host::testing {
namespace {

using ShutdownTest = ConnectionTest;

// An object whose every call fails, as a broken workbook or window would.
class Broken : public com::DispatchObject {
 public:
  std::string TypeName() const override { return "Workbook"; }
  // Overrides the general entry for calls by name, so whatever is asked of the object fails. The
  // call is counted before the throw, which lets a test see that it was tried.
  com::Variant Invoke(std::string_view, com::CallKind, std::span<com::Variant>) override {
    ++calls;
    throw com::ComError(-2147417848, "The object invoked has disconnected from its clients.",
                        "Workbook");
  }
  int calls = 0;
};

// The send event must have no sink left. The two new-window events are compared with counts given
// by the caller, since sinks that aren't the add-in's may remain on them.
void ExpectEverythingReleased(const std::shared_ptr<sim::SimApplication>& app, size_t explorerSinks,
                              size_t inspectorSinks) {
  const common::AppGlobals& g = common::Globals();
  EXPECT_EQ(app->ItemSend().SinkCount(), 0u) << "the send hook is still in place";
  EXPECT_EQ(g.gOutlookApp, nullptr);
  EXPECT_EQ(g.clsRes, nullptr);
  EXPECT_EQ(g.gExcelApp, nullptr);
  EXPECT_EQ(g.SourceWorkbook, nullptr);
  EXPECT_EQ(g.gclsAutoUpdate, nullptr);
  EXPECT_EQ(g.m_Rs_4Word, nullptr);
  EXPECT_FALSE(g.gblnIntroEmailDone);
  EXPECT_EQ(HostState().g_colExplWrap, nullptr);
  EXPECT_EQ(HostState().g_colInspWrap, nullptr);
  EXPECT_FALSE(forms::HasDefault<settings::frmTips>());
  EXPECT_EQ(app->Explorers()->NewExplorer().SinkCount(), explorerSinks);
  EXPECT_EQ(app->Inspectors()->NewInspector().SinkCount(), inspectorSinks);
}

TEST_F(ShutdownTest, AUserUnloadRemovesTheMenuAndToolbarsOfEveryMainWindow) {
  StartOutlook({.version = "12.0.0.6423"});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  // Opened after the connection, so this window gets its menu and toolbar by another way than the
  // one already open at start-up.
  auto second = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderDrafts));
  // Shows that the bars are there before the unload; without it the checks for their absence
  // further down would prove nothing.
  for (const auto& w : {explorer_, second}) {
    auto bars = BarsOf(w);
    ASSERT_TRUE(bars->Find("Corvane")) << "no toolbar to remove";
    auto top = bars->Item(com::Variant("Menu Bar"))->Controls()->Find("Pellmoor");
    ASSERT_TRUE(top);
  }
  ASSERT_TRUE(host_->Unload(kProgId));
  for (const auto& w : {explorer_, second}) {
    auto bars = BarsOf(w);
    EXPECT_EQ(bars->Find("Corvane"), nullptr);
    // The top entry held only the product's menu: it goes too.
    EXPECT_EQ(bars->Item(com::Variant("Menu Bar"))->Controls()->Find("Pellmoor"), nullptr);
    // A built-in entry must survive, so clearing the whole Menu Bar would not pass.
    EXPECT_TRUE(bars->Item(com::Variant("Menu Bar"))->Controls()->Find("Help"));
  }
  ExpectEverythingReleased(app_, explorerSinks_, inspectorSinks_);
  EXPECT_TRUE(host_->Failures().empty());
}

TEST_F(ShutdownTest, OutlooksOwnShutdownLeavesTheMenusButReleasesEverything) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  // Outlook closing, not a user unload: the same releases are expected, but the toolbar stays in
  // the window.
  host_->Shutdown();
  EXPECT_TRUE(BarsOf(explorer_)->Find("Corvane"));
  ExpectEverythingReleased(app_, explorerSinks_, inspectorSinks_);
}

TEST_F(ShutdownTest, AFailingStepNeverKeepsTheReleasesFromRunning) {
  StartOutlook({.version = "12.0.0.6423"});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  // A main window whose bars are gone, and a workbook that fails to close.
  BarsOf(explorer_)->Close();
  // The local pointer keeps the workbook alive after the shutdown has cleared the global one, so
  // its call count can still be read.
  auto workbook = std::make_shared<Broken>();
  common::Globals().SourceWorkbook = workbook;
  common::Globals().gExcelApp = std::make_shared<Broken>();
  // Creates the default tip form, so that the check for its release has something to look for.
  forms::Default<settings::frmTips>();
  ASSERT_TRUE(host_->Unload(kProgId));
  // One call means that closing was tried and threw; the releases checked next must have run in
  // spite of it.
  EXPECT_EQ(workbook->calls, 1) << "the workbook was not asked to close";
  ExpectEverythingReleased(app_, explorerSinks_, inspectorSinks_);
  // The message is built just when the check fails, and then the list has a first entry; on the
  // passing path [0] is never evaluated.
  EXPECT_TRUE(host_->Failures().empty()) << host_->Failures()[0].description;
}

TEST_F(ShutdownTest, ALaterConnectionRunsTheIntroductionStepAgain) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(host_->Unload(kProgId));
  EXPECT_FALSE(common::Globals().gblnIntroEmailDone);
  // A new connection object, as the unloaded one is not used again. The introduction flag goes
  // from false back to true, and one wrapper, not two, shows that the first connection's wrapper
  // is gone.
  auto again = std::make_shared<crvConnect>();
  host_->Load(again, kProgId);
  EXPECT_TRUE(common::Globals().gblnIntroEmailDone);
  EXPECT_EQ(ExplWraps().Count(), 1);
}

}  // namespace
}  // namespace corvane::host::testing
