// CreateObject of DAO's engine ProgIDs through the platform's COM.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/dao/dao_classes.h"
#include "platform/dao/dbengine.h"

namespace corvane::dao {
namespace {

TEST(DaoClasses, BothEngineProgIdsMakeEngines) {
  const auto registrations = RegisterDaoClasses();
  ASSERT_EQ(RegisterDaoProgIds(), com::S_OK);
  for (const auto progId : {kDBEngine36ProgId, kDBEngine120ProgId}) {
    EXPECT_TRUE(std::dynamic_pointer_cast<DBEngine>(com::CreateObject(progId))) << progId;
  }
}

}  // namespace
}  // namespace corvane::dao
