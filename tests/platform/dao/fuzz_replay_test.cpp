// Replays the saved-query fuzz target's seeds and regression inputs
// (fuzz/files/{seeds,regressions}/fuzz_query_criteria) the way the target
// runs them: each must end normally or with a DAO error.
#include <gtest/gtest.h>

#include <filesystem>

#include "dao_test_support.h"
#include "platform/com/com_error.h"
#include "platform/dao/query_runner.h"

namespace corvane::dao {
namespace {

// Runs saved queries through RunSavedQuery on small tables held in memory, without a database
// file. A query is a list of QueryDefinitionRow entries, and a callback supplies the source table,
// so mainly the criteria text varies. The first test takes its texts from stored files and accepts
// rows or a ComError; another exception fails it. The second builds its definitions in a lambda
// and checks which rows come back, in what order, and the error numbers.
TEST(FuzzReplay, QueryCriteriaInputs) {
  using com::Variant;
  RowSet table;
  table.fieldNames = {"Name", "Age", "Active"};
  table.rows = {{Variant("Ann"), Variant(int32_t{30}), Variant(true)},
                {Variant::Null(), Variant(2.5), Variant(false)},
                {Variant("bob"), Variant::Null(), Variant(true)}};
  const std::filesystem::path root = std::filesystem::path(CORVANE_SOURCE_DIR) / "fuzz" / "files";
  int replayed = 0;
  for (const char* kind : {"seeds", "regressions"}) {
    const auto dir = root / kind / "fuzz_query_criteria";
    // A missing directory is passed over; the count at the end fails the test if neither directory
    // gave an input.
    if (!std::filesystem::is_directory(dir)) {
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      const std::string text = testing::ReadAll(entry.path());
      // The first line names the output column and the rest is the criteria: "T.Age", a line feed
      // and "Age > 1" select T.Age where Age > 1. Without a line feed the whole text is the
      // criteria and the column is T.Name.
      const size_t newline = text.find('\n');
      const std::string column = newline == std::string::npos ? "T.Name" : text.substr(0, newline);
      const std::string where = newline == std::string::npos ? text : text.substr(newline + 1);
      // The first number tells what a row holds: 5 the source table, 6 an output column, 8 the
      // criteria, 11 the column to sort by.
      const std::vector<QueryDefinitionRow> definition = {
          {1, 1, "", "", ""},    {5, 0, "T", "A", ""},    {6, 0, "", "", column},
          {8, 0, "", "", where}, {11, 0, "D", "", "Age"},
      };
      try {
        // The callback ignores the name it is asked for and returns a copy, so one input cannot
        // change the rows the next one sees.
        RunSavedQuery("replay", definition, [&](std::string_view) { return table; });
      } catch (const com::ComError&) {
      }
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

// The seed "basic" selects by a criteria mixing AND, NOT, OR, LIKE and IS
// NOT NULL; its result shows the three-valued logic and the sort.
TEST(SavedQuery, CriteriaFollowJetLogic) {
  using com::Variant;
  RowSet table;
  table.fieldNames = {"Name", "Age"};
  table.rows = {{Variant("Ann"), Variant(int32_t{30})},
                {Variant::Null(), Variant(int32_t{40})},
                {Variant("bob"), Variant::Null()},
                {Variant("Cy"), Variant(int32_t{20})}};
  auto run = [&](const std::string& where, const std::string& top = "") {
    std::vector<QueryDefinitionRow> d = {{1, 1, "", "", ""},
                                         {5, 0, "T", "", ""},
                                         {6, 0, "", "", "T.Name"},
                                         {8, 0, "", "", where},
                                         {11, 0, "", "", "Age"}};
    if (!top.empty()) {
      // Added only when a limit is given: "2" keeps the first two rows after sorting.
      d.push_back({3, 16, top, "", ""});
    }
    std::vector<std::string> names;
    for (const auto& row : RunSavedQuery("q", d, [&](std::string_view) { return table; }).rows) {
      names.push_back(row[0].IsNull() ? "<null>" : *row[0].Get<std::string>());
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(run("Age > 25"), (Names{"Ann", "<null>"}));                  // Null age is not > 25
  EXPECT_EQ(run("Not Age > 25"), (Names{"Cy"}));                         // nor is it not > 25
  // Ann matches because text compares without regard to case, and bob through his Null age. For
  // the row without a name the first test is unknown and the second false, so it is left out.
  EXPECT_EQ(run("Name = 'ANN' Or Age Is Null"), (Names{"bob", "Ann"}));  // Null sorts first
  EXPECT_EQ(run("Name Like 'b*'"), (Names{"bob"}));
  // Empty criteria keep all the rows, in order of age: Null, 20, 30, 40.
  EXPECT_EQ(run(""), (Names{"bob", "Cy", "Ann", "<null>"}));
  EXPECT_EQ(run("", "2"), (Names{"bob", "Cy"}));
  try {
    run("Age > Len(Name)");
    ADD_FAILURE() << "ran a function";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 3219);
  }
  try {
    // Parentheses nested this deep must end in an error; a parser that recursed without a limit
    // would exhaust the call stack.
    run(std::string(100000, '(') + "Age > 1" + std::string(100000, ')'));
    ADD_FAILURE() << "parsed";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 3219);
  }
  try {
    // A bracketed name that is no column counts as a parameter without a value, which has its own
    // error apart from the refused syntax above.
    run("Age > [Minimum age]");
    ADD_FAILURE() << "ran without its parameter";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 3061);
  }
}

}  // namespace
}  // namespace corvane::dao
