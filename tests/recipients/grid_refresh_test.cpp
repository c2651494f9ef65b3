// The grid refresh after the flags changed: duplicates unticked at the end
// of a load but kept as ticked from the recipient pages, the counts beside
// the grid, the empty list's two outcomes, and the tick column's format.
#include <gtest/gtest.h>

#include "recipient_list_test_support.h"

namespace corvane::recipients {
namespace {

using testing::RecipientListTest;

// Checks what a refresh of the grid from m_Rs leaves in the ticks, the counts and the message box.
// Rows go in through OutlookList and AddEmails, ticks are written straight into the recordset, and
// a load or a direct refresh then runs. The flag given to Load_m_Rs_IntoListView picks the
// outcome: false stands for the end of a load, true for a call from the recipient pages.
class GridRefreshTest : public RecipientListTest {
 protected:
  // Three rows, one a duplicate of another, all ticked, loaded and shown.
  void LoadedWithADuplicate() {
    OutlookList();
    // The first two addresses differ only in case, which is enough to make the second a duplicate
    // of the first.
    AddEmails({"a@x", "A@X", "b@x"});
    SetAllTicks("True");
    wizard->ListsLoadPrepare();
  }
  void SetAllTicks(const std::string& value) {
    auto& rs = *wizard->m_Rs;
    // Clearing the filter first lets the loop reach rows that a load has hidden, such as the
    // duplicate.
    rs.SetFilter("");
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
      rs.Fields("Orvath_CRV_Ticked").SetValue(com::Variant(value));
  }
  std::string TickOf(const std::string& name) {
    for (auto& [n, t] : Pairs("strName", "Orvath_CRV_Ticked"))
      if (n == name)
        return t;
    // Equals neither "True" nor "False", so a missing row fails the comparison.
    return "?";
  }
};

TEST_F(GridRefreshTest, AtTheEndOfALoadDuplicatesAreUntickedAndHidden) {
  LoadedWithADuplicate();
  EXPECT_EQ(TickOf("n A@X"), "False");
  EXPECT_EQ(TickOf("n a@x"), "True");
  EXPECT_EQ(TickOf("n b@x"), "True");
  // Three rows were added, but the hidden duplicate counts on neither side of "2 of 2".
  EXPECT_EQ(wizard->lblSelected.Caption(), "2 of 2 selected!");
  EXPECT_EQ(wizard->dgVData.Tag(), "2");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridRefreshTest, FromTheRecipientPagesTickedDuplicatesKeepTheirTicks) {
  struct Case {
    const char* label;
    int32_t showDuplicates;
    std::string selected;
  };
  const Case cases[] = {{"duplicates shown", forms::vbChecked, "3 of 3 selected!"},
                        {"duplicates hidden", forms::vbUnchecked, "2 of 2 selected!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadedWithADuplicate();
    wizard->chkShowDuplicates.SetValue(c.showDuplicates);
    // The load has just unticked the duplicate, so it must be ticked again before the refresh
    // under test.
    SetAllTicks("True");
    bool onPages = true;
    wizard->Load_m_Rs_IntoListView(onPages);
    EXPECT_EQ(wizard->lblSelected.Caption(), c.selected);
    // The tag holds the selected count alone: "3 of 3 selected!" gives "3". Taking one character
    // works only for counts below ten.
    EXPECT_EQ(wizard->dgVData.Tag(), c.selected.substr(0, 1));
    EXPECT_EQ(TickOf("n A@X"), "True") << "the duplicate keeps its tick";
  }
}

TEST_F(GridRefreshTest, AnEmptyListAtTheEndOfALoadIsReportedAndTheGridLeftAlone) {
  OutlookList();
  auto earlier = wizard->m_Rs;
  wizard->dgVData.SetDataSource(earlier);
  // Read after SetDataSource, so that binding belongs to the baseline and only a later one would
  // change the count.
  const int32_t binds = wizard->dgVData.BindCount();
  const int32_t refreshes = wizard->dgVData.RefreshCount();
  wizard->RecordsetCreate();
  bool endOfLoad = false;
  wizard->Load_m_Rs_IntoListView(endOfLoad);
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "No contacts found!\r\n\r\nThis may be due to the following reasons:\r\n"
            "1. There were no contacts in the selected data source.\r\n"
            "2. Filter might have been applied.\r\n"
            "3. All the contacts in the data source are in your \"Do Not Send\" list.");
  EXPECT_EQ(shown[0].title, "No Contacts - Corvane");
  EXPECT_EQ(shown[0].style, forms::vbInformation);
  EXPECT_EQ(wizard->dgVData.DataSource(), earlier);
  EXPECT_EQ(wizard->dgVData.BindCount(), binds);
  EXPECT_EQ(wizard->dgVData.RefreshCount(), refreshes);
}

TEST_F(GridRefreshTest, AnEmptyListFromThePagesRebindsAndCountsNothing) {
  OutlookList();
  bool onPages = true;
  wizard->Load_m_Rs_IntoListView(onPages);
  EXPECT_TRUE(Messages().empty());
  // Unlike at the end of a load, the grid is bound even though the list is empty.
  EXPECT_EQ(wizard->dgVData.DataSource(), wizard->m_Rs);
  EXPECT_EQ(wizard->lblSelected.Caption(), "0 of 0 selected!");
  EXPECT_EQ(wizard->dgVData.Tag(), "0");
  EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Tag(), "0");
}

TEST_F(GridRefreshTest, TheTickColumnShowsItsBoxValuesAndTheOthersAreLocked) {
  LoadedWithADuplicate();
  auto& grid = wizard->dgVData;
  ASSERT_EQ(grid.Columns().Count(), 64);
  auto& tick = grid.Columns(0);
  EXPECT_EQ(tick.DataField(), "Orvath_CRV_Ticked");
  EXPECT_EQ(tick.Caption, "");
  EXPECT_EQ(tick.Width, 400);
  EXPECT_EQ(tick.Alignment, forms::dbgCenter);
  EXPECT_TRUE(tick.Locked) << "the tick boxes over it take the clicks";
  for (int32_t i = 1; i < grid.Columns().Count(); ++i)
    EXPECT_TRUE(grid.Columns(i).Locked) << i;
  EXPECT_EQ(grid.ApproxCount(), 2);
  auto& rs = *wizard->m_Rs;
  rs.MoveFirst();
  // The field holds "True" but the cell shows "1". Both visible rows are ticked, so either could
  // come first.
  EXPECT_EQ(tick.CellText(rs.Bookmark()), "1");
}

}  // namespace
}  // namespace corvane::recipients
