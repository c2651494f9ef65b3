// CreateObject("Excel.Application") through the platform's COM once the
// factory and the ProgID are registered.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/excel/application.h"
#include "platform/excel/excel_classes.h"

namespace corvane::excel {
namespace {

TEST(ExcelClasses, CreateObjectGivesANewInvisibleApplication) {
  const auto registration = RegisterExcelClasses();
  ASSERT_TRUE(registration.IsActive());
  ASSERT_EQ(RegisterExcelProgIds(), com::S_OK);
  const auto first = std::dynamic_pointer_cast<Application>(com::CreateObject(kApplicationProgId));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->Visible());
  EXPECT_NE(com::CreateObject("excel.application"), first) << "each creation is a new instance";
}

}  // namespace
}  // namespace corvane::excel
