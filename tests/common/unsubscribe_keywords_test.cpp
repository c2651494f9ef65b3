// The unsubscribe key words in the settings store.
#include "common/unsubscribe_keywords.h"

#include <gtest/gtest.h>

#include "common/registry_access.h"
#include "common_test_support.h"

namespace corvane::common {
namespace {

class UnsubscribeKeyWordsTest : public testing::CommonTest {};

TEST_F(UnsubscribeKeyWordsTest, AbsentMeansTheTwoDefaultWords) {
  EXPECT_EQ("unsubscribec#r#v18undeliver", UnsubscribeKeyWordsGet());
}

TEST_F(UnsubscribeKeyWordsTest, SavedWordsReadBackTrimmed) {
  struct Case {
    std::string saved;
    std::string stored;  // also what is read back
  } cases[] = {
      {"", ""},  // no key words at all, not the defaults
      {"   ", ""},
      {"remove", "remove"},
      {"  stop c#r#v18 remove me  ", "stop c#r#v18 remove me"},  // inner blanks stay
      {"KeyNotInReg", "KeyNotInReg"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(UnsubscribeKeyWordsSave(c.saved).IsEmpty());
    EXPECT_EQ(c.stored, GetSettingValue(kUnsubscribeKeyWordsName, "<absent>")) << c.saved;
    if (c.stored != "KeyNotInReg") {
      EXPECT_EQ(c.stored, UnsubscribeKeyWordsGet()) << c.saved;
    }
  }
  // The read's default doubles as the mark of an absent value.
  EXPECT_EQ("unsubscribec#r#v18undeliver", UnsubscribeKeyWordsGet());
}

TEST_F(UnsubscribeKeyWordsTest, AValueStoredWithBlanksIsReadTrimmed) {
  SaveSettingValue(kUnsubscribeKeyWordsName, "  leave  ");
  EXPECT_EQ("leave", UnsubscribeKeyWordsGet());
}

}  // namespace
}  // namespace corvane::common
