// The display name the contact loaders compose, and their date rule.
#include <gtest/gtest.h>

#include "platform/outlook/constants.h"
#include "recipients/contact_loading_support.h"

namespace corvane::recipients {
namespace {

// Checks the two text helpers of the contact loaders by direct calls, without a wizard or a
// profile: ComposeContactName, which joins names, address and company into the display name, and
// ContactDateText, which turns a date value into text.
TEST(ContactName, NamesThenTheFirstAddressWithTheCompanyInBrackets) {
  struct Case {
    const char* label;
    const char* first;
    const char* last;
    const char* address;
    const char* company;
    const char* name;
  };
  // The address stands in only when both names are blank, and the company is appended in either
  // case. With "Ann", no last name and "Acme", the separating blank ends up before the bracket and
  // survives as "Ann (Acme)"; without a company, outer blanks go.
  const Case cases[] = {
      {"first, last, company", "Ann", "Lee", "a@x", "Acme", "Ann Lee(Acme)"},
      {"first and company: the blank stays", "Ann", "", "a@x", "Acme", "Ann (Acme)"},
      {"last only", "", "Lee", "a@x", "", "Lee"},
      {"no names: the address", "", "", "a@x", "Acme", "a@x(Acme)"},
      {"blank names: the address", "  ", " ", "a@x", "", "a@x"},
      {"nothing but a company", "", "", "", "Acme", "(Acme)"},
      {"nothing", "", "", "", "", ""},
      {"outer blanks trimmed", " Ann", "Lee ", "", "", "Ann Lee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ComposeContactName(c.first, c.last, c.address, c.company), c.name);
  }
}

TEST(ContactName, OutlooksNoDateGivesAnEmptyText) {
  EXPECT_EQ(ContactDateText(com::Variant(outlook::kNoDate)), "");
  EXPECT_EQ(ContactDateText(com::Variant()), "");
  // Day 45719, counted from 30 December 1899, is 3 March 2025. The expected text is the US short
  // date, so it depends on the locale in force.
  EXPECT_EQ(ContactDateText(com::Variant(com::Date{45719.0})), "3/3/2025");
}

}  // namespace
}  // namespace corvane::recipients
