// The e-mail address checks and the comma-separated list helper.
#include "common/address_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::common {
namespace {

// One address text with the answer expected from each of the two checks. No row is valid without
// also being like an address, so Valid is the stricter check throughout the table.
struct AddressCase {
  const char* text;
  bool like;
  bool valid;
};

TEST(AddressChecksTest, LikeAndValidAcrossTheEdgeCases) {
  const std::vector<AddressCase> cases{
      {"ann@example.com", true, true},
      {"a@b.c", true, true},
      {"  ann@example.com  ", true, false},  // Like trims; Valid refuses the blanks
      {" ann@example.com", true, false},
      {"@example.com", false, false},
      {"ann@.example.com", false, false},
      {"ann@example.", false, false},
      {"ann@example", false, false},
      {"ann@ex@ample.com", false, false},
      {"ann@example.com@", false, false},
      {"@ann@example.com", false, false},
      {"ann@example..com", true, false},  // Like lets ".." through, Valid does not
      {"ann..lee@example.com", true, false},
      {"ann lee@example.com", true, false},
      {"ann,lee@example.com", true, false},
      {"ann;lee@example.com", true, false},
      {"ann'lee@example.com", true, false},
      {"\"ann\"@example.com", true, false},
      {"a@b.c.", true, true},  // only the first "." of the domain is examined
      {"ann.lee@mail.example.com", true, true},
      {"", false, false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(c.like, IsEmailAddressLike(c.text)) << "Like: [" << c.text << "]";
    // The brackets in the message make leading and trailing blanks of a failing text visible.
    EXPECT_EQ(c.valid, IsEmailAddressValid(c.text)) << "Valid: [" << c.text << "]";
  }
}

TEST(AddressChecksTest, ValidRefusesEachRefusedCharacter) {
  for (char c : std::string("!#$%^&*()=+{}[]|\\;:'/?>,< \"")) {
    const std::string text = std::string("an") + c + "n@example.com";
    EXPECT_FALSE(IsEmailAddressValid(text)) << text;
  }
  // The counterpart: a check that refused all punctuation would pass the loop but fail here.
  EXPECT_TRUE(IsEmailAddressValid("an-n_x@example.com"));
}

struct CsvCase {
  std::string list;
  std::string entry;
  std::string expected;
};

// Removing "A" from "A, B, C" gives "C, B", not "B, C": the order of the remaining entries is not
// kept.
TEST(CsvListItemRemoveTest, RemovesTheEntryAndMovesTheLastIntoItsPlace) {
  const std::vector<CsvCase> cases{
      {"A, B, C", "B", "A, C"},
      {"A, B, C", "A", "C, B"},
      {"A, B, C", "C", "A, B"},
      {"A, B, C", "D", "A, B, C"},
      {"A, B, C", "b", "A, B, C"},  // by character code
      {"A", "A", ""},
      {"", "A", ""},
      {"A,,B", "", "A,B"},
  };
  for (const CsvCase& c : cases) {
    // The function trims its arguments in place, so each row is copied and the messages below
    // still show the original text.
    std::string list = c.list;
    std::string entry = c.entry;
    const com::Variant result = CsvListItemRemove(list, entry);
    // An emptied list must still come back as a string, and the next line dereferences it, so a
    // failure ends the test here.
    ASSERT_TRUE(result.IsString()) << c.list;
    EXPECT_EQ(c.expected, *result.Get<std::string>()) << c.list << " - " << c.entry;
  }
}

// Only the outer blanks go. The caller's list still holds "Home" afterwards, as the shortened list
// is only returned.
TEST(CsvListItemRemoveTest, TrimsTheCallersVariables) {
  std::string list = "  Work, Home  ";
  std::string entry = "  Home ";
  EXPECT_EQ(com::Variant("Work"), CsvListItemRemove(list, entry));
  EXPECT_EQ("Work, Home", list);
  EXPECT_EQ("Home", entry);
}

}  // namespace
}  // namespace corvane::common
