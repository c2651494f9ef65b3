// The criteria and sort string parser: the strings the add-in builds read as
// the conditions they mean, and malformed strings are refused with the place
// where reading stopped.
#include "platform/ado/criteria.h"

#include <gtest/gtest.h>

namespace corvane::ado {
namespace {

// Feeds criteria and sort strings to the parsers and compares the resulting structures, or the
// position carried by the error. C builds a condition with a text literal, the commonest kind
// here; number and date literals are spelled out in the tables. Criteria are compared as a list of
// OR groups, each a list of conditions joined by AND. Formatting is checked by parsing its output
// again.
Condition C(std::string col, CompareOp op, std::string text) {
  return Condition{std::move(col), op, Literal::Of(std::move(text))};
}

struct ParseCase {
  const char* text;
  Criteria expected;
};

TEST(CriteriaParser, ReadsTheStringsTheAddInBuilds) {
  using enum CompareOp;
  // AND binds tighter than OR, so a='1' OR b='2' AND c='3' gives two groups, {a} and {b, c}. A
  // doubled quote inside a literal stands for one, so 'o''''b@x' reads as o''b@x. ANDROID checks
  // that a name starting with AND is not split into the operator.
  const ParseCase cases[] = {
      {"Orvath_CRV_DoNotSendTo='True'",
       Criteria::Where(C("Orvath_CRV_DoNotSendTo", Equal, "True"))},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='True'",
       Criteria::AllOf({C("Orvath_CRV_DoNotSendTo", NotEqual, "True"),
                        C("Orvath_CRV_Duplicates", Equal, "True")})},
      {"FieldName = 'O''Brien' AND WorkSheetName='Sheet 2'",
       Criteria::AllOf({C("FieldName", Equal, "O'Brien"), C("WorkSheetName", Equal, "Sheet 2")})},
      {"strEMail = 'o''''b@x'", Criteria::Where(C("strEMail", Equal, "o''b@x"))},
      {"[Company Name]<>''", Criteria::Where(C("Company Name", NotEqual, ""))},
      {"[f] LIKE '%v%'", Criteria::Where(C("f", Like, "%v%"))},
      {"[f] like 'v*'", Criteria::Where(C("f", Like, "v*"))},
      {"  a >= 'x'  and b<='y' ",
       Criteria::AllOf({C("a", GreaterOrEqual, "x"), C("b", LessOrEqual, "y")})},
      {"a='1' OR b='2'", Criteria{{{C("a", Equal, "1")}, {C("b", Equal, "2")}}}},
      {"(a='1' AND b='2') OR (c='3' AND d='4')",
       Criteria{
           {{C("a", Equal, "1"), C("b", Equal, "2")}, {C("c", Equal, "3"), C("d", Equal, "4")}}}},
      {"a='1' OR b='2' AND c='3'",
       Criteria{{{C("a", Equal, "1")}, {C("b", Equal, "2"), C("c", Equal, "3")}}}},
      {"(a='x')", Criteria::Where(C("a", Equal, "x"))},
      {"Amount > 12.5",
       Criteria::Where(Condition{"Amount", Greater, {Literal::Kind::Number, "12.5"}})},
      {"Day = #2025-03-07#",
       Criteria::Where(Condition{"Day", Equal, {Literal::Kind::Date, "2025-03-07"}})},
      {"ANDROID='x'", Criteria::Where(C("ANDROID", Equal, "x"))},
      {"", Criteria{}},
      {"   ", Criteria{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCriteria(c.text), c.expected);
  }
}

TEST(CriteriaParser, RefusesMalformedStringsWithThePlace) {
  // Positions count from 1. In a='x' b='y' the stray b is character 7; a='x' AND has nine
  // characters, so the missing condition is reported at 10, one past the end. An OR group in
  // parentheses joined by AND is refused at 1, wherever the group stands.
  const struct {
    const char* text;
    size_t position;
  } cases[] = {
      {"a='unterminated", 3},
      {"a 'x'", 3},
      {"a=", 3},
      {"='x'", 1},
      {"[a='x'", 1},
      {"a='x' b='y'", 7},
      {"a='x' AND", 10},
      {"(a='x' OR b='y') AND c='z'", 1},
      {"c='z' AND (a='x' OR b='y')", 1},
      {"(a='x'", 7},
      {"a='x')", 6},
      {"[f] LIKE '*v'", 10},
      {"[f] LIKE 'a*b*'", 10},
      {"[f] LIKE 5", 10},
      {"a=#2025-01-01", 3},
      {"[]='x'", 1},
      {"a=12abc", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseCriteria(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const CriteriaError& e) {
      EXPECT_EQ(e.Position(), c.position) << e.what();
    }
  }
}

TEST(CriteriaParser, FormattedCriteriaReadBackTheSame) {
  using enum CompareOp;
  // Chosen to need care when printed: a column name with a space, a value holding both kinds of
  // quote, an empty value, and two OR groups.
  const Criteria samples[] = {
      Criteria::AllOf({C("Sheet Name", Equal, "It's \"here\""), C("x", Like, "*a*")}),
      Criteria{{{C("a", Less, "1"), C("b", Greater, "2")}, {C("c", NotEqual, "")}}},
  };
  for (const auto& c : samples)
    EXPECT_EQ(ParseCriteria(FormatCriteria(c)), c) << FormatCriteria(c);
}

TEST(SortParser, ReadsKeysAndDirections) {
  const struct {
    const char* text;
    // The bool of a SortKey is true for descending; a key without a direction sorts ascending.
    std::vector<SortKey> keys;
  } cases[] = {
      {"strName", {{"strName", false}}},
      {"[E-mail Address]", {{"E-mail Address", false}}},
      {"[Orvath_CRV_DoNotSendTo] ASC, [Orvath_CRV_Duplicates] ASC",
       {{"Orvath_CRV_DoNotSendTo", false}, {"Orvath_CRV_Duplicates", false}}},
      {"strCategory DESC", {{"strCategory", true}}},
      {"Subject asc,strName desc", {{"Subject", false}, {"strName", true}}},
      {"[ Padded ] DESC", {{" Padded ", true}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSort(c.text), c.keys);
  }
  // An unclosed bracket, two directions, a trailing comma, an unknown direction word and a stray
  // closing bracket are refused.
  for (const char* bad : {"[open", "a ASC DESC", "a,", "a b", "[a]]"}) {
    EXPECT_THROW(ParseSort(bad), CriteriaError) << bad;
  }
}

}  // namespace
}  // namespace corvane::ado
