// GUID text form, ordering, hashing and generation.
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "platform/com/guid.h"

namespace corvane::com {
namespace {

TEST(GuidTest, ParsesTheRegistryFormInEitherCase) {
  // The last two groups of the text are the eight Data4 bytes in reading order: C000 gives C0 and
  // 00, and the final group gives the other six, ending in 46.
  const GUID expected{0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  for (const char* text :
       {"{0006F03A-0000-0000-C000-000000000046}", "{0006f03a-0000-0000-c000-000000000046}",
        "{0006F03a-0000-0000-c000-000000000046}"}) {
    SCOPED_TRACE(text);
    std::optional<GUID> parsed = GUID::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, expected);
    // Output is in upper case with braces, whatever the case of the input.
    EXPECT_EQ(parsed->ToString(), "{0006F03A-0000-0000-C000-000000000046}");
  }
}

TEST(GuidTest, RejectsAnythingElse) {
  // Several rows keep the full length of 38 characters, such as the one with a digit in place of
  // the first hyphen, so a length check alone would not reject them. The plus sign would slip
  // through a parser built on strtoul.
  for (const char* text :
       {"", "0006F03A-0000-0000-C000-000000000046", "{0006F03A-0000-0000-C000-000000000046",
        " {0006F03A-0000-0000-C000-000000000046}", "{0006F03A-0000-0000-C000-0000000000460}",
        "{0006F03A-0000-0000-C000-00000000004}", "{0006F03A00000-0000-C000-000000000046}",
        "{0006F03A-0000-0000-C0000-00000000046}", "{0006F03G-0000-0000-C000-000000000046}",
        "{0006F03A-0000-0000-C000-00000000004 }", "{+006F03A-0000-0000-C000-000000000046}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(GUID::Parse(text).has_value());
  }
}

TEST(GuidTest, OrdersAndHashesByValue) {
  // The two differ only in the last byte, so comparison must reach the end of Data4.
  GUID a = *GUID::Parse("{00000001-0000-0000-0000-000000000000}");
  GUID b = *GUID::Parse("{00000001-0000-0000-0000-000000000001}");
  EXPECT_LT(a, b);
  EXPECT_NE(a, b);
  std::unordered_set<GUID> set{a, b, *GUID::Parse("{00000001-0000-0000-0000-000000000000}")};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(GUID{}.IsNull());
  EXPECT_FALSE(a.IsNull());
}

TEST(GuidTest, NewGuidsAreDistinctVersion4AndRoundTrip) {
  std::set<GUID> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g = GUID::New();
    // The top four bits of Data3 hold the version, 4, and the top two bits of Data4[0] must be 10,
    // hence 0x80 under the mask 0xC0.
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    EXPECT_EQ(GUID::Parse(g.ToString()), g);
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace corvane::com
