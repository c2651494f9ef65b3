// CreateObject("Access.Application") through the platform's COM.
#include <gtest/gtest.h>

#include "platform/access/access_classes.h"
#include "platform/access/application.h"
#include "platform/com/activation.h"

namespace corvane::access {
namespace {

// Registers the Access classes and their ProgIDs, creates the application by ProgID and casts it
// to Application; the registration object is held in a local until the test ends.
TEST(AccessClasses, CreateObjectGivesAnInvisibleApplicationWithoutADatabase) {
  const auto registration = RegisterAccessClasses();
  ASSERT_EQ(RegisterAccessProgIds(), com::S_OK);
  const auto app = std::dynamic_pointer_cast<Application>(com::CreateObject(kApplicationProgId));
  ASSERT_TRUE(app);
  EXPECT_FALSE(app->Visible());
  EXPECT_EQ(app->CurrentDb(), nullptr);
}

}  // namespace
}  // namespace corvane::access
