// The recipient filter test on rows of a file list, with the filter table
// read from its data e-mail: the four condition words matched exactly,
// containment on upper-cased texts, "IS EXACTLY" untrimmed and
// case-sensitive, the first failing row deciding; a row on a field the list
// lacks passed over while the later rows still apply; any other error shown
// once per load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recipients/recipient_list_test_support.h"
#include "savedata/cls_adv_filter.h"

namespace corvane::filesources {
namespace {

using recipients::testing::RecipientListTest;

struct FilterRow {
  std::string field, condition, value;
  bool checked = true;
};

std::string Xml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\'')
      out += "&apos;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

class RecipientFilterTest : public RecipientListTest {
 protected:
  void SetUp() override {
    RecipientListTest::SetUp();
    FileList({"Email", "CompanyName", "LastName", "JobTitle"}, "Email");
  }
  // The filter table with these rows, read as the wizard holds it.
  void Filter(const std::vector<FilterRow>& rows) {
    std::string body = savedata::AdvanceFilterInitialBody();
    std::string data;
    for (const auto& r : rows)
      data += "    <z:row blnChecked='" + std::string(r.checked ? "True" : "False") +
              "' strCondition='" + Xml(r.condition) + "' strField='" + Xml(r.field) +
              "' strValue='" + Xml(r.value) + "'/>\r\n";
    body.insert(body.find("</rs:data>"), data);
    ReplaceDataMail(savedata::kAdvanceFilterSubject, body);
    wizard->gclsAdvFilter = std::make_shared<savedata::clsAdvFilter>();
    ASSERT_TRUE(wizard->gclsAdvFilter->AdvanceFilterMailOpen());
    ASSERT_EQ(wizard->gclsAdvFilter->Count(), static_cast<int32_t>(rows.size()));
  }
  // The test on a new row with this one value (the others empty).
  bool Passes(const std::string& field, const std::string& value) {
    AddRow({{field, value}});
    return wizard->AdvanceFilterPass();
  }
};

TEST_F(RecipientFilterTest, EachConditionOnItsOwn) {
  struct Case {
    const char* label;
    FilterRow row;
    const char* field;
    const char* value;
    bool passes;
  };
  const Case cases[] = {
      {"contains, other case",
       {"[CompanyName]", "CONTAINS", "acme"},
       "CompanyName",
       "ACME Ltd",
       true},
      {"contains, the whole", {"[CompanyName]", "CONTAINS", "acme"}, "CompanyName", "Acme", true},
      {"contains, split by a blank",
       {"[CompanyName]", "CONTAINS", "acme"},
       "CompanyName",
       "Ac me",
       false},
      {"contains, empty value", {"[CompanyName]", "CONTAINS", "acme"}, "CompanyName", "", false},
      {"contains nothing: every value", {"[CompanyName]", "CONTAINS", ""}, "CompanyName", "", true},
      {"exactly", {"[LastName]", "IS EXACTLY", "Smith"}, "LastName", "Smith", true},
      {"exactly, other case", {"[LastName]", "IS EXACTLY", "Smith"}, "LastName", "smith", false},
      {"exactly, a trailing blank",
       {"[LastName]", "IS EXACTLY", "Smith"},
       "LastName",
       "Smith ",
       false},
      {"exactly nothing: an empty value", {"[LastName]", "IS EXACTLY", ""}, "LastName", "", true},
      {"doesn't contain",
       {"[Email]", "DOESN'T CONTAIN", "EXAMPLE.ORG"},
       "Email",
       "a@example.org",
       false},
      {"doesn't contain, elsewhere",
       {"[Email]", "DOESN'T CONTAIN", "example.org"},
       "Email",
       "a@example.com",
       true},
      {"not empty, empty", {"[JobTitle]", "IS NOT EMPTY", ""}, "JobTitle", "", false},
      {"not empty, one blank", {"[JobTitle]", "IS NOT EMPTY", ""}, "JobTitle", " ", true},
      {"a word in lower case is no condition",
       {"[CompanyName]", "contains", "acme"},
       "CompanyName",
       "Other",
       true},
      {"an unchecked row",
       {"[CompanyName]", "CONTAINS", "acme", false},
       "CompanyName",
       "Other",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Filter({c.row});
    EXPECT_EQ(Passes(c.field, c.value), c.passes);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RecipientFilterTest, TheFirstFailingRowDecidesAndAMissingFieldIsPassedOver) {
  struct Case {
    const char* label;
    std::vector<FilterRow> rows;
    bool passes;
  };
  const FilterRow acme{"[CompanyName]", "CONTAINS", "acme"};
  const FilterRow notSmith{"[LastName]", "DOESN'T CONTAIN", "smith"};
  const FilterRow missing{"[City]", "IS EXACTLY", "Oslo"};
  const Case cases[] = {
      {"fails the first", {notSmith, acme}, false},
      {"passes the first, fails the second", {acme, notSmith}, false},
      {"no rows", {}, true},
      // The saved row on a field this source lacks switches nothing off.
      {"a missing field, then a failing row", {missing, notSmith}, false},
      {"a missing field, then a passing row", {missing, acme}, true},
      {"a field without brackets", {{"LastName", "IS EXACTLY", "x"}, notSmith}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Filter(c.rows);
    AddRow({{"CompanyName", "Acme Ltd"}, {"LastName", "Smith"}});
    EXPECT_EQ(wizard->AdvanceFilterPass(), c.passes);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RecipientFilterTest, AnotherErrorIsShownOncePerLoadAndTheRowPassedOver) {
  // A field given as "[" alone: its name cannot be taken from the brackets.
  Filter({{"[", "IS EXACTLY", "x"}, {"[LastName]", "DOESN'T CONTAIN", "smith"}});
  EXPECT_FALSE(Passes("LastName", "Smith"));
  EXPECT_TRUE(Passes("LastName", "Jones"));
  EXPECT_TRUE(Passes("LastName", "Brown"));
  auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "frmWizard.AdvanceFilterPass - Corvane");
  EXPECT_EQ(shown[0].text.rfind("Error 5: ", 0), 0u) << shown[0].text;
  // The next load shows it again, once.
  wizard->FileLoadTalliesReset();
  EXPECT_TRUE(Passes("LastName", "Jones"));
  EXPECT_TRUE(Passes("LastName", "Brown"));
  EXPECT_EQ(Messages().size(), 2u);
}

}  // namespace
}  // namespace corvane::filesources
