// Which Outlook each library serves, and the refusal text it shows: the
// library for Outlook 2007 and later serves 12 and above, the one for
// Outlook 2000 to 2003 serves 11 and below; a version that is no number is
// refused by both.
#include <gtest/gtest.h>

#include "host/crv_connect.h"

namespace corvane::host {
namespace {

#ifdef CORVANE_LEGACY
constexpr bool kLegacy = true;
#else
constexpr bool kLegacy = false;
#endif

TEST(OutlookVersionTest, EachLibraryServesItsOwnOutlooks) {
  struct Case {
    const char* major;
    bool servedBy2007;
    bool servedByLegacy;
  };
  const Case cases[] = {
      {"9", false, true},  {"10", false, true},   {"11", false, true},
      {"12", true, false}, {"14", true, false},   {"16", true, false},
      {"", false, false},  {"abc", false, false}, {"12a", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.major);
    EXPECT_EQ(OutlookVersionAccepted(c.major), kLegacy ? c.servedByLegacy : c.servedBy2007);
  }
}

TEST(OutlookVersionTest, TheRefusalNamesTheOtherLibrarysOutlooks) {
  const std::string text = VersionRefusalText("Corvane", "https://example.com/get");
  const std::string expected =
      kLegacy ? "You have installed a version of Corvane that only works with Outlook 2000, "
                "2002 and 2003.\r\nYou can download the Outlook 2007 version of Corvane from:"
                "\r\nhttps://example.com/get\r\n\r\nWould you like to go to the page and "
                "download the correct version now?"
              : "You have installed a version of Corvane that only works with Outlook 2007."
                "\r\nYou can download the Outlook 2000, 2002 or 2003 version of Corvane from:"
                "\r\nhttps://example.com/get\r\n\r\nWould you like to go to the page and "
                "download the correct version now?";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace corvane::host
