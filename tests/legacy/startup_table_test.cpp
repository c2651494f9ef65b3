// The version test at start-up, row by row over the Outlook versions, in
// the library this executable is built with: the library for Outlook 2000
// to 2003 serves 9 to 11, the one for Outlook 2007 and later 12 and above;
// a version that is no number is refused by both. A refusal shows that
// library's exact text, Yes opens the download page, and the start-up ends
// there: no send hook, no main-window wrapper, no update prompt.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "host/connection/connection_test_support.h"
#include "platform/win/desktop.h"

namespace corvane::host::testing {
namespace {

#ifdef CORVANE_LEGACY
constexpr bool kLegacyLibrary = true;
#else
constexpr bool kLegacyLibrary = false;
#endif

struct VersionRow {
  const char* label;
  const char* version;  // Application.Version
  bool real;            // a version the stand-in's profile takes as it is
  bool servedByLegacy;
  bool servedBy2007;
  bool yes;  // the answer to a refusal
};

const VersionRow kRows[] = {
    {"Outlook 2000", "9.0.0.2711", true, true, false, true},
    {"Outlook 2002", "10.0.0.6626", true, true, false, false},
    {"Outlook 2003", "11.0.0.8169", true, true, false, true},
    {"Outlook 2007", "12.0.0.6423", true, false, true, false},
    {"Outlook 2010", "14.0.0.4760", true, false, true, true},
    {"Outlook 2016", "16.0.0.4266", true, false, true, false},
    {"no number", "abc.0.0.1", false, false, false, true},
    {"beyond 16 bits", "70000.0.0.1", false, false, false, false},
};

std::string RefusalText(const std::string& url) {
  const std::string works = kLegacyLibrary ? " that only works with Outlook 2000, 2002 and 2003."
                                           : " that only works with Outlook 2007.";
  const std::string other = kLegacyLibrary
                                ? "You can download the Outlook 2007 version of "
                                : "You can download the Outlook 2000, 2002 or 2003 version of ";
  return "You have installed a version of Corvane" + works + "\r\n" + other + "Corvane from:\r\n" +
         url + "\r\n\r\nWould you like to go to the page and download the correct version now?";
}

class StartupTableTest : public ConnectionTest, public ::testing::WithParamInterface<VersionRow> {};

TEST_P(StartupTableTest, EachVersionIsServedOrRefusedByThisLibrarysRule) {
  const VersionRow& row = GetParam();
  // The stand-in's profile takes only real versions; the others are put
  // in once Outlook runs, as an Outlook answering that text would.
  StartOutlook({.version = row.real ? row.version : "11.0.0.8169"});
  if (!row.real)
    profile_->Settings().outlookVersion = row.version;
  // A stored date two days back: the update prompt would be due.
  common::SaveSettingValue("LastCheckUpdateDate", "12/19/2026");
  CloseTipsAndPrompts();
  Ui().OnMessage(forms::TextMatch::Contains("Would you like to go to the page"),
                 row.yes ? forms::vbYes : forms::vbNo);
  ASSERT_TRUE(Connect()) << "a refusal is no connection failure";

  const bool served = kLegacyLibrary ? row.servedByLegacy : row.servedBy2007;
  const common::AppGlobals& g = common::Globals();
  EXPECT_EQ(connect_->Refused(), !served);
  if (served) {
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.gOutlookApp, com::ObjectPtr(app_));
    EXPECT_EQ(SendSinks(), 1u);
    EXPECT_EQ(ExplWraps().Count(), 1);
    EXPECT_TRUE(Desktop().ShellExecutes().empty());
    return;
  }
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, RefusalText(g.gDownloadURL));
  EXPECT_EQ(messages[0].title, "Please Download Software for Correct Version of Outlook!");
  EXPECT_EQ(messages[0].style, forms::vbYesNo | forms::vbInformation);
  const auto& shell = Desktop().ShellExecutes();
  if (row.yes) {
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].file, g.gDownloadURL);
  } else {
    EXPECT_TRUE(shell.empty());
  }
  EXPECT_EQ(g.gOutlookApp, nullptr);
  EXPECT_EQ(SendSinks(), 0u);
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_TRUE(FormsShown().empty()) << "no tip and no update prompt after a refusal";
  EXPECT_TRUE(connect_->WindowCollectionsHooked());
}

// The row's label in letters and digits, as a test name.
std::string RowName(const ::testing::TestParamInfo<VersionRow>& row) {
  std::string name;
  for (const char* c = row.param.label; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)))
      name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Versions, StartupTableTest, ::testing::ValuesIn(kRows), RowName);

}  // namespace
}  // namespace corvane::host::testing
