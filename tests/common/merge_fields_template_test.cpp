// The compiled merge template: a text scanned once for a run's fields and
// rendered per recipient, checked against replacing field after field.
#include "common/merge_fields_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/merge_fields.h"
#include "platform/com/com_error.h"

namespace corvane::common {
namespace {

// A Word-made HTML body: spelling spans, a link with URL-encoded markers,
// markers broken at their blanks, and text that only looks like markers.
const std::string kWordBody =
    "<html><body lang=EN-GB>\r\n"
    "<p class=MsoNormal>Dear [<span class=SpellE>FirstName</span>] [LASTNAME],</p>\r\n"
    "<p class=MsoNormal>Your account manager [Account\r\nManager Name] of [Company Name]\r\n"
    "will call on [Due Date]. <a href=\"https://example.com/u?c=%5bCompany\r\nName%5D&amp;"
    "n=%5BFirstName%5d\">Unsubscribe</a></p>\r\n"
    "<p class=MsoNormal>[<span \r\nclass=SpellE>Company Name</span>] [First Name] [FirstName\r\n"
    "[firstname]] 100% [Due \r\nDate] [Account \r\nManager \r\nName]</p>\r\n"
    "</body></html>";

const std::vector<std::string> kNames{"FirstName", "LastName", "Company Name",
                                      "Account Manager Name", "Due Date"};

// The run's text as replacing field after field gives it.
std::string FieldAfterField(std::string text, const std::vector<std::string>& values, bool spell) {
  for (size_t f = 0; f < kNames.size(); ++f)
    text = MergeFieldReplace(text, kNames[f], values[f], spell);
  return text;
}

std::vector<TemplateField> Fields(MarkerRule rule) {
  std::vector<TemplateField> fields;
  for (const std::string& name : kNames)
    fields.push_back({name, rule});
  return fields;
}

std::vector<std::string_view> Views(const std::vector<std::string>& values) {
  return {values.begin(), values.end()};
}

TEST(MergeTemplateTest, RendersWhatReplacingFieldAfterFieldGivesForEachRecipient) {
  const std::vector<std::vector<std::string>> recipients{
      {"Ann", "Lee", "Acme &amp; Sons", "Bob Ray", "1 May"},
      {"", "", "", "", ""},
      {"Zo\u00eb", "M\u00fcller-L\u00fcdenscheidt", "\u00c9cole", "x", "\r\n"},
  };
  for (bool spell : {false, true}) {
    const MergeTemplate compiled(
        kWordBody, Fields(spell ? MarkerRule::ReplacerWithSpelling : MarkerRule::Replacer));
    EXPECT_EQ(spell ? 10u : 8u, compiled.SlotCount());
    for (const auto& values : recipients) {
      SCOPED_TRACE(values[0] + (spell ? " (spell)" : ""));
      EXPECT_EQ(FieldAfterField(kWordBody, values, spell), compiled.Render(Views(values)));
    }
  }
}

TEST(MergeTemplateTest, NamesFoundByLookupAndByTheirOwnScanMixInListOrder) {
  // "50% off" and "a]b" are scanned for on their own, the others are
  // looked up; the result is the same as field after field.
  const std::string text =
      "[50% off] [a]b] [Name] %5bname%5d [Other\r\nName] [50%\r\noff] [a]b]] [NAME]";
  const std::vector<std::string> names{"Name", "50% off", "Other Name", "a]b", "name"};
  std::vector<TemplateField> fields;
  std::string expected = text;
  for (const std::string& name : names) {
    fields.push_back({name, MarkerRule::Replacer});
    expected = MergeFieldReplace(expected, name, "<" + name + ">", false);
  }
  const MergeTemplate compiled(text, fields);
  EXPECT_EQ(expected, compiled.Render({"<Name>", "<50% off>", "<Other Name>", "<a]b>", "<name>"}));
  EXPECT_EQ(8u, compiled.SlotCount());
}

TEST(MergeTemplateTest, AValueIsNeverSearchedAgain) {
  // Replacing field after field would turn the first value's "[LastName]"
  // into the second value; the template inserts every value unchanged.
  const MergeTemplate compiled(
      "[FirstName] [LastName] %5bLastName%5d",
      {{"FirstName", MarkerRule::Replacer}, {"LastName", MarkerRule::Replacer}});
  EXPECT_EQ("[LastName] %5bFirstName%5d %5bFirstName%5d",
            compiled.Render({"[LastName]", "%5bFirstName%5d"}));
  // Nor is a marker made of a value and the text beside it.
  const MergeTemplate split("[Last[A]Name]",
                            {{"A", MarkerRule::Replacer}, {"LastName", MarkerRule::Replacer}});
  EXPECT_EQ("[LastName]", split.Render({"", "Lee"}));
}

TEST(MergeTemplateTest, FieldsEarlierInTheListTakeOverlappingText) {
  // "[a[b]" holds a marker of "a[b" and, inside it, one of "b": the field
  // listed first takes the text, as the first replacement would.
  const std::vector<TemplateField> ab{{"a[b", MarkerRule::Replacer}, {"b", MarkerRule::Replacer}};
  const std::vector<TemplateField> ba{{"b", MarkerRule::Replacer}, {"a[b", MarkerRule::Replacer}};
  EXPECT_EQ("1", MergeTemplate("[a[b]", ab).Render({"1", "2"}));
  EXPECT_EQ("[a2", MergeTemplate("[a[b]", ba).Render({"2", "1"}));
}

TEST(MergeTemplateTest, TheQuickMergeRuleReplacesTheNameAndClosingBracketOnly) {
  const std::vector<TemplateField> fields{{"FullName", MarkerRule::NameAndBracket},
                                          {"FirstName", MarkerRule::NameAndBracket},
                                          {"LastName", MarkerRule::NameAndBracket}};
  struct Row {
    const char* what;
    std::string text;
    std::string expected;
  } rows[] = {
      {"any case", "FullName] firstname] LASTNAME]", "Ann Lee Ann Lee"},
      {"the opening bracket stays", "Dear [FirstName],", "Dear [Ann,"},
      {"no closing bracket", "FirstName LastName ]", "FirstName LastName ]"},
      {"URL-encoded brackets are no marker", "%5bFirstName%5d", "%5bFirstName%5d"},
      {"a name inside a longer word", "MyFirstName]", "MyAnn"},
      {"no blank in between", "FirstName ]", "FirstName ]"},
      {"adjacent", "FirstName]LastName]", "AnnLee"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.expected, MergeTemplate(r.text, fields).Render({"Ann Lee", "Ann", "Lee"}));
  }
}

TEST(MergeTemplateTest, EmptyTextsNamesAndTemplates) {
  EXPECT_EQ("", MergeTemplate().Render({}));
  EXPECT_EQ("", MergeTemplate("", {{"A", MarkerRule::Replacer}}).Render({"v"}));
  const MergeTemplate noName(
      "[] %5b%5d ]", {{"", MarkerRule::ReplacerWithSpelling}, {"", MarkerRule::NameAndBracket}});
  EXPECT_EQ(0u, noName.SlotCount());
  EXPECT_EQ("[] %5b%5d ]", noName.Render({"v", "w"}));
  const MergeTemplate whole("[A]", {{"A", MarkerRule::Replacer}});
  EXPECT_EQ("value", whole.Render({"value"}));
}

TEST(MergeTemplateTest, AWrongNumberOfValuesIsAnInvalidCall) {
  const MergeTemplate compiled("[A] [B]",
                               {{"A", MarkerRule::Replacer}, {"B", MarkerRule::Replacer}});
  for (const std::vector<std::string_view>& values :
       {std::vector<std::string_view>{"1"}, std::vector<std::string_view>{"1", "2", "3"}}) {
    SCOPED_TRACE(values.size());
    try {
      compiled.Render(values);
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(com::err::kInvalidProcedureCall, e.Number());
    }
  }
}

}  // namespace
}  // namespace corvane::common
