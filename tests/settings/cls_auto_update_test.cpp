// clsAutoUpdate: the version rule, the tag reader, the repair of the stored
// values and the one request with every kind of reply.
#include "settings/cls_auto_update.h"

#include <gtest/gtest.h>

#include "settings/frm_download.h"
#include "settings/update_check_test_support.h"

namespace corvane::settings {
namespace {

using testing::Reply;
using testing::UpdateCheckTest;

// The parts are compared from the left: 3.2.1 against 3.1.9 is not newer although 9 is more than
// 1, because the lower minor decides first. A different major ends the question in both
// directions, and a version that cannot be read counts as not newer.
TEST(VersionRuleTest, OnlyANewerMinorOrRevisionOfTheSameMajorCounts) {
  struct Row {
    const char* current;
    const char* newest;
    bool newer;
  } rows[] = {
      {"3.0.53", "4.0.0", false},  {"3.0.53", "3.1.0", true},   {"3.0.53", "3.0.60", true},
      {"3.0.53", "3.0.53", false}, {"3.0.53", "2.9.99", false}, {"3.2.1", "3.1.9", false},
      {"3.2.1", "3.2.10", true},   {"3.0.53", "3.0.x", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.current) + " against " + row.newest);
    EXPECT_EQ(IsNewerVersion(row.current, row.newest), row.newer);
  }
}

TEST(VersionRuleTest, AVersionIsExactlyThreeWholeNumbersInSixteenBits) {
  // 32767 is the largest signed 16-bit number, so the third text is the upper limit in each part.
  for (const char* good : {"3.0.53", "0.0.0", "32767.32767.32767"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(ParseVersion(good).has_value());
  }
  // Nothing is trimmed or filled in: a space at either end, a sign, an empty part and a fourth
  // part each make the text unreadable.
  for (const char* bad :
       {"3.x", "3", "3.0", "99999.0.0", "3.0.53.1", "3..1", "-1.0.0", " 3.0.1", "3.0.1 ", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseVersion(bad).has_value());
  }
}

TEST_F(UpdateCheckTest, TheFirstObjectOnAFreshProfileStoresTheFiveValues) {
  // Constructing the object is what writes the values; no method is called before they are read
  // back.
  clsAutoUpdate check;
  EXPECT_EQ(Setting("blnAutomaticUpdate"), "1");
  EXPECT_EQ(Setting("intNumDayUpdate"), "30");
  // Set back by the whole interval of 30 days, so a new profile does not wait a month for its
  // first check.
  EXPECT_EQ(Setting("dtmLastUpdateDate"), DaysFromToday(-30));
  EXPECT_EQ(Setting("blnNotNotify"), "1");
  EXPECT_EQ(Setting("strVersionNotNotify"), "3.0.53");
  // The constructor leaves this mark unwritten; Initialise sets it.
  EXPECT_EQ(Setting("strRegistryInitialise"), "(absent)");
  EXPECT_EQ(check.CurrentVersion(), "3.0.53");
  EXPECT_EQ(check.AutoUpdate(), "1");
}

TEST_F(UpdateCheckTest, AnIntervalOutsideOneTo32767IsRepairedToThirty) {
  for (const char* stored : {"0", "-5", "x", "", "40000", "7"}) {
    SCOPED_TRACE(stored);
    common::SaveSettingValue("blnAutomaticUpdate", "1");
    common::SaveSettingValue("intNumDayUpdate", stored);
    clsAutoUpdate check;
    // The 7 is in range and shows that the repair leaves good values alone. The others are too
    // small, too large or no number: 40000 is a number, but above 32767.
    EXPECT_EQ(Setting("intNumDayUpdate"), std::string(stored) == "7" ? "7" : "30");
  }
}

TEST_F(UpdateCheckTest, AMissingVersionNotToNotifyIsWrittenButAValidProfileKeepsItsValues) {
  // Four of the five values are stored here. strVersionNotNotify is left out, so the object reads
  // its default.
  common::SaveSettingValue("blnAutomaticUpdate", "0");
  common::SaveSettingValue("intNumDayUpdate", "14");
  common::SaveSettingValue("dtmLastUpdateDate", "2/1/2026");
  common::SaveSettingValue("blnNotNotify", "0");
  clsAutoUpdate check;
  EXPECT_EQ(Setting("blnAutomaticUpdate"), "0");
  EXPECT_EQ(Setting("intNumDayUpdate"), "14");
  EXPECT_EQ(Setting("dtmLastUpdateDate"), "2/1/2026");
  EXPECT_EQ(Setting("blnNotNotify"), "0");
  // Read with its default "False", which is not empty: nothing repairs it.
  EXPECT_EQ(check.VersionNotNotify(), "False");
}

TEST_F(UpdateCheckTest, InitialiseSetsTheFirstValuesOnceAndTheCheckIsDueAtOnce) {
  clsAutoUpdate first;  // step A has stored its own first values
  // An empty mark counts as not yet initialised, so the next call may replace what the constructor
  // stored.
  common::SaveSettingValue("strRegistryInitialise", "");
  first.Initialise(true, 14);
  EXPECT_EQ(Setting("strRegistryInitialise"), "ProgrammerInitialised");
  EXPECT_EQ(Setting("intNumDayUpdate"), "14");
  // The date goes back by the interval just given, 14 days, not by the constructor's 30. That
  // makes the check due today.
  EXPECT_EQ(Setting("dtmLastUpdateDate"), DaysFromToday(-14));
  EXPECT_TRUE(first.CheckDue());
  // Once initialised, a second call changes nothing but repairs.
  first.Initialise(false, 3);
  // The second call asked for false and 3, yet the values of the first call stand, because the
  // mark is now set.
  EXPECT_EQ(Setting("blnAutomaticUpdate"), "1");
  EXPECT_EQ(Setting("intNumDayUpdate"), "14");
}

TEST_F(UpdateCheckTest, TheRequestNamesTheProgramAndTheVersionUnescaped) {
  // The reply is set before the check runs, since UpdateAvailable sends its request at once and
  // waits for the answer.
  AnswerBody(Reply("3.0.53"));
  clsAutoUpdate check;
  check.UpdateAvailable();
  ASSERT_EQ(server_.Targets().size(), 1u);
  EXPECT_EQ(server_.Targets()[0], "/services/uploadversion.asp?program=CorvanePRO&version=3.0.53");
}

TEST_F(UpdateCheckTest, EachKindOfReplyGivesItsResult) {
  // A left shift by 20 gives 1,048,576 bytes, one MiB; the last row adds a single byte.
  const std::string big(size_t{1} << 20, 'x');
  struct Row {
    const char* label;
    test_support::HttpAnswer answer;
    std::string expected;
  } rows[] = {
      {"a newer revision", {200, Reply("3.0.60")}, "3.0.60"},
      {"written with a", {200, Reply("3a0a60")}, "3.0.60"},
      {"the same version", {200, Reply("3.0.53")}, ""},
      {"a new major", {200, Reply("4.0.0")}, ""},
      {"an empty list with a newer version",
       {200, "<SOFTWARELIST></SOFTWARELIST><FREEVERSION>3.0.60</FREEVERSION>"},
       ""},
      {"no FREEVERSION", {200, "<SOFTWARELIST>x</SOFTWARELIST>"}, ""},
      {"no SOFTWARELIST", {200, "<html>Welcome</html>"}, kUnreadableReply},
      {"lower-case tags", {200, "<softwarelist>x</softwarelist>"}, kUnreadableReply},
      {"3.x", {200, Reply("3.x")}, kUnreadableReply},
      {"3", {200, Reply("3")}, kUnreadableReply},
      {"99999.0.0", {200, Reply("99999.0.0")}, kUnreadableReply},
      {"an empty body", {200, ""}, kNoNetConnection},
      {"a 404 page", {404, Reply("3.0.60")}, kUnreadableReply},
      {"1 MiB + 1", {200, big + "y"}, kUnreadableReply},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Answer(row.answer);
    // A new object for each row, so no reply is carried over from the row before.
    clsAutoUpdate check;
    EXPECT_EQ(check.UpdateAvailable(), row.expected);
  }
}

TEST_F(UpdateCheckTest, TheTagReaderFindsFirstOpeningAndFirstClosingTags) {
  AnswerBody(
      "<SOFTWARELIST>list</SOFTWARELIST><MSG>first</MSG><MSG>second</MSG>"
      "</BACK>x<BACK><EMPTY></EMPTY><UTF>Grüße</UTF>");
  clsAutoUpdate check;
  // Must come first: it fetches the reply that XmlDataGet then searches.
  check.UpdateAvailable();
  EXPECT_EQ(check.XmlDataGet("MSG"), "first");
  // Tag names are matched with their case, so the MSG element is not found under this name.
  EXPECT_EQ(check.XmlDataGet("msg"), "");
  EXPECT_EQ(check.XmlDataGet("BACK"), "");  // closing before opening
  EXPECT_EQ(check.XmlDataGet("EMPTY"), "");
  EXPECT_EQ(check.XmlDataGet("MISSING"), "");
  EXPECT_EQ(check.XmlDataGet("UTF"), "Grüße");
}

TEST_F(UpdateCheckTest, AWindows1252ReplyIsDecodedOnce) {
  // The literal is split after \xDF because the next letter, e, is a hexadecimal digit and would
  // be read as part of the escape. The two bytes are the Windows-1252 codes of ü and ß.
  AnswerBody(
      "<SOFTWARELIST>x</SOFTWARELIST><MSG>Gr\xFC\xDF"
      "e</MSG>");
  clsAutoUpdate check;
  check.UpdateAvailable();
  EXPECT_EQ(check.XmlDataGet("MSG"), "Grüße");
}

TEST_F(UpdateCheckTest, ANewerVersionHandsItsDownloadAndMessageToThePrompt) {
  AnswerBody(Reply("3.1.0"));
  clsAutoUpdate check;
  EXPECT_EQ(check.UpdateAvailable(), "3.1.0");
  // The default instance is shared, so this is the same form the check filled. It holds the values
  // in its fields while it is still unloaded.
  auto& prompt = forms::Default<frmDownload>();
  EXPECT_EQ(prompt.strDownload, "https://dl.example/free");
  EXPECT_EQ(prompt.strUpdatedMessage, "Version 3.1.0 is out.");
  EXPECT_FALSE(prompt.IsLoaded());
}

TEST_F(UpdateCheckTest, ANonWebServiceAddressSendsNoRequest) {
  AnswerBody(Reply("3.1.0"));
  const std::string hostPort = server_.Address().substr(7);
  common::SaveSettingValue("UpdateServiceAddress", "ftp://" + hostPort);
  clsAutoUpdate check;
  EXPECT_EQ(check.UpdateAvailable(), kNoNetConnection);
  // The server had a newer version ready, so an empty list shows that the refusal came before a
  // request was sent.
  EXPECT_TRUE(server_.Targets().empty());
}

}  // namespace
}  // namespace corvane::settings
