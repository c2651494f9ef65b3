// The filter table in its data e-mail: what it does differently from the
// case table (its body, its sort, LoadList unticking in memory, its titles
// and texts, its folder test) and its start-up call.
#include "savedata/cls_adv_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "data_email_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "savedata/data_email.h"

namespace corvane::savedata {
namespace {

using testing::FixtureText;
using testing::kFolderPath;

// Mirrors the four columns of one filter row, in the order the braced initialisers in these tests
// use: field, condition, value, tick. The defaulted equality lets whole vectors be compared in one
// expectation, and the stream operator makes gtest print a mismatch as readable rows.
struct FilterRow {
  std::string field, condition, value;
  bool checked = false;
  friend bool operator==(const FilterRow&, const FilterRow&) = default;
  friend std::ostream& operator<<(std::ostream& os, const FilterRow& r) {
    return os << "{" << r.field << "|" << r.condition << "|" << r.value << "|" << r.checked << "}";
  }
};

// Reads the table through the object's own row buffer: setting the position fills it, then the
// getters copy it out. Positions are 1-based and passed as text. The walk leaves the object on its
// last row, so a test that cares about the current position has to check it before calling this.
std::vector<FilterRow> Rows(clsAdvFilter& filter) {
  std::vector<FilterRow> rows;
  for (int32_t i = 1; i <= filter.Count(); ++i) {
    filter.SetAbsolutePosition(std::to_string(i));
    rows.push_back(
        {filter.strField(), filter.strCondition(), filter.strValue(), filter.blnChecked()});
  }
  return rows;
}

// A filter body as ADO writes one: the initial schema and these rows.
std::string BodyWithRows(const std::vector<FilterRow>& rows) {
  // The values go into single-quoted attributes as they are, with no escaping, so a caller must
  // pass an apostrophe as an entity. The rows land just before the closing data tag, in the order
  // given; without that tag the insert would throw std::out_of_range.
  std::string body = AdvanceFilterInitialBody();
  std::string data;
  for (const auto& r : rows)
    data += "    <z:row blnChecked='" + std::string(r.checked ? "True" : "False") +
            "' strCondition='" + r.condition + "' strField='" + r.field + "' strValue='" + r.value +
            "'/>\r\n";
  body.insert(body.find("</rs:data>"), data);
  return body;
}

// Stored order is company, city, e-mail, while sorting by field gives city, company, e-mail, so a
// load that did not sort would show. Two rows are ticked and one is not, which makes the unticking
// visible too.
const std::vector<FilterRow> kTicked = {
    {"[CompanyName]", "CONTAINS", "Acme", true},
    {"[City]", "IS EXACTLY", "Oslo", true},
    {"[Email1Address]", "DOESN&apos;T CONTAIN", "example.org", false},
};

class FilterTableTest : public testing::DataEmailTest {
 protected:
  std::string Stored() { return StoredBody(kAdvanceFilterSubject); }
};

TEST_F(FilterTableTest, StartUpMakesTheDataEmailWithTheEmptyTable) {
  // Pins the generated body to the fixture text first, because the other tests use
  // AdvanceFilterInitialBody as their reference.
  EXPECT_EQ(AdvanceFilterInitialBody(), FixtureText("savedata", "filter_initial_body.xml"));
  clsAdvFilter filter;
  ASSERT_TRUE(filter.AdvanceFilterMailGet());
  EXPECT_EQ(Stored(), AdvanceFilterInitialBody());
  ASSERT_TRUE(filter.LoadList());
  EXPECT_EQ(filter.Count(), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FilterTableTest, LoadListSortsAndUnticksInMemoryOnly) {
  const std::string body = BodyWithRows(kTicked);
  PutDataMail(kAdvanceFilterSubject, body);
  clsAdvFilter filter;
  ASSERT_TRUE(filter.LoadList());
  // ADO reports -3 as the position past the end. This has to be read before Rows, which moves the
  // position.
  EXPECT_EQ(filter.AbsolutePosition(), "-3") << "after the last row, as the unticking left it";
  EXPECT_EQ(Rows(filter),
            (std::vector<FilterRow>{{"[City]", "IS EXACTLY", "Oslo", false},
                                    {"[CompanyName]", "CONTAINS", "Acme", false},
                                    {"[Email1Address]", "DOESN'T CONTAIN", "example.org", false}}));
  // Comparing the whole text shows that neither the sort nor the unticking was written back by the
  // load.
  EXPECT_EQ(Stored(), body) << "the data e-mail keeps its ticks";
  // The next save stores the rows unticked.
  filter.SetAbsolutePosition("1");
  // Only the first row, [City] after the sort, is edited, yet Update writes the whole table, so
  // the tick on [CompanyName] is gone from the stored body as well. The check reopens with
  // AdvanceFilterMailOpen because LoadList would untick the rows itself and hide what was stored.
  ASSERT_TRUE(filter.Edit());
  filter.SetstrValue("Bergen");
  ASSERT_TRUE(filter.Update());
  clsAdvFilter reloaded;
  ASSERT_TRUE(reloaded.AdvanceFilterMailOpen());
  EXPECT_EQ(Rows(reloaded),
            (std::vector<FilterRow>{{"[City]", "IS EXACTLY", "Bergen", false},
                                    {"[CompanyName]", "CONTAINS", "Acme", false},
                                    {"[Email1Address]", "DOESN'T CONTAIN", "example.org", false}}));
}

TEST_F(FilterTableTest, TheFilterEditorsRewriteKeepsTheRowsItWrites) {
  PutDataMail(kAdvanceFilterSubject, BodyWithRows(kTicked));
  clsAdvFilter filter;
  ASSERT_TRUE(filter.LoadList());
  filter.DeleteAll();
  // Written with [Title] first and blanks around Acme. The reopened table gives [CompanyName]
  // first and the trimmed value, and both ticks survive.
  const std::vector<FilterRow> written = {{"[Title]", "IS NOT EMPTY", "", true},
                                          {"[CompanyName]", "CONTAINS", "  Acme  ", true}};
  for (const auto& row : written) {
    // The order matters: AddNew sets the mode that Update demands, the setters fill the buffer,
    // and Update both adds the row and stores the table. No separate save follows.
    filter.AddNew();
    filter.SetstrField(row.field);
    filter.SetstrCondition(row.condition);
    filter.SetstrValue(row.value);
    filter.SetblnChecked(row.checked);
    ASSERT_TRUE(filter.Update());
  }
  clsAdvFilter reloaded;
  ASSERT_TRUE(reloaded.AdvanceFilterMailOpen());
  EXPECT_EQ(Rows(reloaded), (std::vector<FilterRow>{{"[CompanyName]", "CONTAINS", "Acme", true},
                                                    {"[Title]", "IS NOT EMPTY", "", true}}));
}

TEST_F(FilterTableTest, ADamagedBodyGetsTheFilterTextAndStays) {
  PutDataMail(kAdvanceFilterSubject, "filter rows typed by hand");
  clsAdvFilter filter;
  EXPECT_FALSE(filter.LoadList());
  ASSERT_EQ(Messages().size(), 1u);
  // The subject stands in single quotes here, unlike in the case table's message, so the two texts
  // are not interchangeable.
  EXPECT_EQ(Messages()[0].text,
            "The Advance Filter settings appears to be corrupted. \r\n\r\n"
            "This data is saved in an e-mail labeled 'Corvane AdvanceSettings' in the folder " +
                std::string(kFolderPath) +
                ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
                "You can correct this by:\r\n"
                "1. Deleting/renaming your old data email so that " +
                common::AppTitle() +
                " can automatically make a new email to save its data OR\r\n"
                "2. Manually fixing the error in the data email");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  auto rs = ado::Recordset::Create();
  OpenTableFromText(*rs, AdvanceFilterInitialBody());
  // The recordset handed over is a good one, so the refusal comes from the unreadable body already
  // stored, which must not be overwritten.
  EXPECT_FALSE(filter.AdvanceFilterMailSave(com::Variant(rs)));
  EXPECT_EQ(Messages().back().title, "Error:AdvanceFilterMailSave - " + common::AppTitle());
  EXPECT_EQ(Stored(), "filter rows typed by hand");
}

TEST_F(FilterTableTest, WithoutASettingsFolderTheSaveNamesItsOwnTitle) {
  // The failure outlasts one call: the load reports the missing folder once, and the save reports
  // it again before adding its own message, which gives three in all.
  Faults().FailNth("Folders.Add", 1, true);
  clsAdvFilter filter;
  EXPECT_FALSE(filter.LoadList());
  auto rs = ado::Recordset::Create();
  OpenTableFromText(*rs, AdvanceFilterInitialBody());
  EXPECT_FALSE(filter.AdvanceFilterMailSave(com::Variant(rs)));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                FolderNotFoundText(kFolderPath), FolderNotFoundText(kFolderPath),
                                "Unable to find mail item that is used to save e-mail addresses"}));
  // This title has a blank after "Error:", while the title for a damaged body has none. Both
  // spellings are fixed by these tests.
  EXPECT_EQ(Messages().back().title, "Error: AdvanceFilterMailSave - " + common::AppTitle());
}

TEST_F(FilterTableTest, TheFolderTestNeedsTheStoredIdsAndPath) {
  clsAdvFilter filter;
  auto folder = Settings();
  struct Case {
    const char* what;
    std::string entryId, storeId, path;
    bool expected;
  };
  // The second case is the one that passes, and the others each depart from it in one respect: no
  // ids, another folder's ids, another path, or an entry id that resolves to nothing. Ids that
  // open a real folder are therefore not enough; its path has to agree with the stored one.
  const Case cases[] = {
      {"nothing stored", "", "", kFolderPath, false},
      {"the ids and the path of the settings folder", folder->EntryID(), folder->StoreID(),
       kFolderPath, true},
      {"the ids of another folder", Drafts()->EntryID(), Drafts()->StoreID(), kFolderPath, false},
      {"another stored path", folder->EntryID(), folder->StoreID(), "\\\\Mailbox\\Corvane", false},
      {"an id that names nothing", "0000", folder->StoreID(), kFolderPath, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All three settings are rewritten on every pass, so no case depends on what the one before it
    // left.
    common::SaveSettingValue("FolderEntryid", c.entryId);
    common::SaveSettingValue("FolderStoreid", c.storeId);
    common::SaveSettingValue("FolderPath", c.path);
    EXPECT_EQ(filter.GetDefaultFolder(), c.expected);
  }
}

TEST_F(FilterTableTest, CreateCorvaneFolderMakesOneDataEmailAndNamesCorvaneInItsError) {
  clsAdvFilter filter;
  filter.CreateCorvaneFolder();
  // The repeated call must find the existing data e-mail and not add a second one with the same
  // subject.
  filter.CreateCorvaneFolder();
  EXPECT_EQ(WithSubject(Settings(), kAdvanceFilterSubject).size(), 1u);
  EXPECT_EQ(Stored(), AdvanceFilterInitialBody());
  // Armed only after the two good calls, so it hits the next count. The error is reported, not
  // thrown: number, description and fixed text run together without separators, under an empty
  // title.
  Faults().FailNth("Items.Count", 1, false, 440, "Items cannot be counted.");
  filter.CreateCorvaneFolder();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"440Items cannot be counted.Folder already exists - Corvane"});
  EXPECT_EQ(Messages()[0].title, "");
}

TEST_F(FilterTableTest, MembersAreCalledByName) {
  PutDataMail(kAdvanceFilterSubject, BodyWithRows(kTicked));
  auto filter = std::make_shared<clsAdvFilter>();
  // Members are looked up by their text names, so renaming one would still compile and fail only
  // here. Position "2" is [CompanyName] because LoadList has sorted the rows.
  EXPECT_EQ(com::CallByName(filter, "LoadList", com::CallKind::Method), com::Variant(true));
  EXPECT_EQ(com::CallByName(filter, "Count", com::CallKind::PropertyGet), com::Variant(3));
  EXPECT_TRUE(com::CallByName(filter, "m_RsAdvSettings", com::CallKind::PropertyGet).IsObject());
  com::CallByName(filter, "AbsolutePosition", com::CallKind::PropertyPut, com::Variant("2"));
  EXPECT_EQ(com::CallByName(filter, "strField", com::CallKind::PropertyGet),
            com::Variant("[CompanyName]"));
  // No AddNew or Edit came before, so Update answers false and leaves its reason in ErrorReport;
  // it does not raise.
  EXPECT_EQ(com::CallByName(filter, "Update", com::CallKind::Method), com::Variant(false));
  EXPECT_EQ(com::CallByName(filter, "ErrorReport", com::CallKind::PropertyGet),
            com::Variant("AddNew or Edit method must be done before the Update"));
}

}  // namespace
}  // namespace corvane::savedata
