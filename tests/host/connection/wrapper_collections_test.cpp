// The wrapper collections: keys that only grow, the removal rules, and
// which windows get a wrapper.
#include <gtest/gtest.h>

#include "connection_test_support.h"
#include "platform/com/com_error.h"

namespace corvane::host::testing {
namespace {

using WrapperCollectionsTest = ConnectionTest;

// Lists the keys in the order Snapshot gives them, so the comparisons below check the order as
// well as the content.
std::vector<std::string> Keys(const ExplWrapCollection& c) {
  std::vector<std::string> keys;
  for (const auto& [k, w] : c.Snapshot())
    keys.push_back(k);
  return keys;
}
std::vector<std::string> Keys(const InspWrapCollection& c) {
  std::vector<std::string> keys;
  for (const auto& [k, w] : c.Snapshot())
    keys.push_back(k);
  return keys;
}

// Explorers and inspectors count their keys separately, both from 0. With explorers 0 and 1 open,
// closing 1 and opening another gives key 2, so a key still held by someone can never name a newer
// window.
TEST_F(WrapperCollectionsTest, KeysAreNeverReusedAfterAWindowCloses) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Keys(ExplWraps()), (std::vector<std::string>{"0"}));
  auto second = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderDrafts));
  EXPECT_EQ(Keys(ExplWraps()), (std::vector<std::string>{"0", "1"}));
  second->Close();
  EXPECT_EQ(Keys(ExplWraps()), (std::vector<std::string>{"0"}));
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  EXPECT_EQ(Keys(ExplWraps()), (std::vector<std::string>{"0", "2"}));

  auto first = OpenNewMail();
  auto secondMail = OpenNewMail();
  EXPECT_EQ(Keys(InspWraps()), (std::vector<std::string>{"0", "1"}));
  // The wrapper's own close handling removes it; the key stays used.
  auto wrap = InspWraps().Find("0");
  // The wrapper is removed by a direct call while its window is still open. The next mail window
  // gets 2 and not the freed 0, so the removal leaves the counter alone.
  KillInsp(0, wrap);
  OpenNewMail();
  EXPECT_EQ(Keys(InspWraps()), (std::vector<std::string>{"1", "2"}));
}

// 32767 is the largest signed 16-bit number, so the second window opened after the counters are
// set needs 32768. A counter or a key conversion of only sixteen bits would fail there.
TEST_F(WrapperCollectionsTest, CountersAreWideEnoughToKeepWrappingPastSixteenBits) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  // Set after Connect, when the start-up explorer already holds key 0. That is why the explorer
  // list below has three keys and the inspector list two.
  HostState().gInspWrapKey = 32767;
  HostState().gExplWrapKey = 32767;
  OpenNewMail();
  auto last = OpenNewMail();
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  EXPECT_EQ(Keys(InspWraps()), (std::vector<std::string>{"32767", "32768"}));
  EXPECT_EQ(Keys(ExplWraps()), (std::vector<std::string>{"0", "32767", "32768"}));
  // The window past the old limit still takes its own wrapper away on close.
  last->Close(outlook::OlInspectorClose::olDiscard);
  // Closing has to find the wrapper under 32768 and remove that one alone, which leaves its
  // neighbour 32767 in place.
  EXPECT_EQ(Keys(InspWraps()), (std::vector<std::string>{"32767"}));
}

// KillExpl removes an entry only when the wrapper passed is the one stored under the key. Key 0
// with the wrapper of key 1 raises error 1 and removes nothing, and so the later call with the
// matching pair still succeeds.
TEST_F(WrapperCollectionsTest, KillExplRaisesForAnotherWrapperAndForAMissingKey) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  ExplorerWrapPtr zero = ExplWraps().Find("0");
  ExplorerWrapPtr one = ExplWraps().Find("1");
  try {
    KillExpl(0, one);
    FAIL() << "no error for another wrapper";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 1);
    EXPECT_EQ(e.Description(), "Unexpected Error in KillExpl");
  }
  EXPECT_EQ(ExplWraps().Count(), 2) << "nothing removed";
  KillExpl(1, one);
  EXPECT_EQ(ExplWraps().Count(), 1);
  // The same pair that worked a moment ago raises now, because key 1 has left the collection.
  EXPECT_THROW(KillExpl(1, one), com::ComError);
}

// Unlike KillExpl, the inspector side ignores a wrong call instead of raising. Callers therefore
// get no sign of a mismatch; the count at the end shows that none of the three calls removed a
// wrapper.
TEST_F(WrapperCollectionsTest, KillInspNeverRaises) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  OpenNewMail();
  OpenNewMail();
  clsInspWrapPtr zero = InspWraps().Find("0");
  EXPECT_NO_THROW(KillInsp(7, zero));     // a key that is gone
  EXPECT_NO_THROW(KillInsp(1, zero));     // another wrapper's key
  EXPECT_NO_THROW(KillInsp(0, nullptr));  // no wrapper
  EXPECT_EQ(InspWraps().Count(), 2);
}

// Only the item type decides about the wrapper, while the hooked inspector changes with each new
// window, wrapped or not.
TEST_F(WrapperCollectionsTest, OnlyMailAndPostWindowsAreWrapped) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  struct Case {
    outlook::OlItemType type;
    bool wrapped;
  };
  const Case cases[] = {{outlook::OlItemType::olMailItem, true},
                        {outlook::OlItemType::olPostItem, true},
                        {outlook::OlItemType::olContactItem, false},
                        {outlook::OlItemType::olAppointmentItem, false},
                        {outlook::OlItemType::olTaskItem, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The windows of earlier cases stay open, so each case measures the growth of the count and
    // not the count itself.
    const int32_t before = InspWraps().Count();
    auto item = app_->CreateItem(c.type);
    item->Display();
    EXPECT_EQ(InspWraps().Count() - before, c.wrapped ? 1 : 0);
    // The connection follows the newest window whatever it shows.
    EXPECT_EQ(connect_->HookedInspector(), app_->ActiveInspector());
  }
}

// The order of the checks matters. Release leaves the global pointer null, and the first
// ExplWraps() call afterwards creates a new empty collection, so the null check has to come before
// the count and the non-null check after it.
TEST_F(WrapperCollectionsTest, AReleasedCollectionReadsAsEmpty) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  ReleaseExplWraps();
  ReleaseInspWraps();
  EXPECT_EQ(HostState().g_colExplWrap, nullptr);
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_EQ(InspWraps().Count(), 0);
  EXPECT_NE(HostState().g_colExplWrap, nullptr);
}

TEST_F(WrapperCollectionsTest, TheIntroductionStepRunsOncePerConnection) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(common::Globals().gblnIntroEmailDone);
  // The introduction file is missing here: the attempt is recorded.
  EXPECT_EQ(Setting("IntroEmailCreated"), "NOTCREATED");
  // A marker value the start-up attempt did not write. If the second explorer ran the step again
  // and recorded its attempt, the marker would be overwritten.
  common::SaveSettingValue("IntroEmailCreated", "retry?");
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  EXPECT_EQ(Setting("IntroEmailCreated"), "retry?") << "a second explorer ran it again";
}

}  // namespace
}  // namespace corvane::host::testing
