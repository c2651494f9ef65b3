// Find of an equal text on a view sorted by that column, as the marking of
// listed addresses walks it: the same rows as on an unsorted clone over
// awkward values, and after changes made once the view was sorted.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/ado/ado_test_util.h"
#include "platform/ado/recordset.h"

namespace corvane::ado {
namespace {

using testing::MakeTable;

// The bookmarks of every row Find reaches for the value: first from the
// first row, then skipping one from each row found, as the do-not-send
// marking walks.
std::set<double> FindAll(Recordset& rs, const std::string& value) {
  std::set<double> found;
  const Condition match{"Email", CompareOp::Equal, Literal::Of(value)};
  if (rs.RecordCount() == 0)
    return found;
  rs.MoveFirst();
  rs.Find(match);
  while (!rs.IsEOF()) {
    const com::Variant mark = rs.Bookmark();
    found.insert(*mark.Get<double>());
    rs.Find(match, 1, SearchDirection::adSearchForward, mark);
  }
  return found;
}

const std::vector<std::string> kValues = {"b@x", "A@X",  "a@x", "", "o'neil@x", "Éva@x", "éva@x",
                                          "zz",  "a@x ", "a@x", "", "B@X",      "m"};

RecordsetPtr Emails() {
  std::vector<testing::Cells> rows;
  for (const auto& v : kValues) {
    if (v.empty())
      rows.push_back({testing::kNull});
    else
      rows.push_back({v});
  }
  return MakeTable({"Email"}, rows);
}

TEST(FindSorted, FindsTheSameRowsAsAScanForEveryValue) {
  auto sorted = Emails();
  sorted->SetSort(std::vector<SortKey>{{"email", false}});
  auto unsorted = sorted->Clone();
  std::vector<std::string> probes = kValues;
  for (const char* extra : {"", "a", "a@", "ÉVA@X", "zzz", "0", "O'NEIL@X"})
    probes.push_back(extra);
  for (const auto& probe : probes) {
    SCOPED_TRACE("'" + probe + "'");
    EXPECT_EQ(FindAll(*sorted, probe), FindAll(*unsorted, probe));
  }
  EXPECT_EQ(FindAll(*sorted, "a@x").size(), 3u) << "a@x twice and A@X";
}

TEST(FindSorted, ChangesThatUnsortTheViewAreStillFound) {
  struct Case {
    const char* label;
    std::function<void(Recordset&)> change;
    std::string value;
    size_t expected;
  };
  const Case cases[] = {
      {"a row's sorted value rewritten",
       [](Recordset& rs) {
         rs.MoveFirst();
         rs.Fields("Email").SetValue(com::Variant(std::string("zzzz")));
       },
       "zzzz", 1},
      {"a row added after the sort",
       [](Recordset& rs) {
         rs.AddNew(std::vector<std::string>{"Email"},
                   std::vector<com::Variant>{com::Variant(std::string("0@x"))});
       },
       "0@x", 1},
      {"the value written through a clone",
       [](Recordset& rs) {
         auto other = rs.Clone();
         other->MoveLast();
         other->Fields("Email").SetValue(com::Variant(std::string("0@x")));
       },
       "0@x", 1},
      {"a row deleted (the order stays sorted)",
       [](Recordset& rs) {
         rs.MoveLast();
         rs.Delete();
       },
       "a@x", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto rs = Emails();
    rs->SetSort(std::vector<SortKey>{{"Email", false}});
    c.change(*rs);
    EXPECT_EQ(FindAll(*rs, c.value).size(), c.expected);
  }
}

}  // namespace
}  // namespace corvane::ado
