// The recordset and stream classes made through the platform's COM by class
// id, as CreateObject("ADODB.Recordset") reaches them once the ProgIDs are
// in the registry.
#include "platform/ado/ado_classes.h"

#include <gtest/gtest.h>

#include "platform/com/activation.h"

namespace corvane::ado {
namespace {

TEST(AdoClasses, TheRegisteredFactoriesMakeRecordsetsAndStreams) {
  const auto registrations = RegisterAdoClasses();
  ASSERT_TRUE(registrations.recordset.IsActive());
  ASSERT_TRUE(registrations.stream.IsActive());
  com::ObjectPtr rs;
  ASSERT_EQ(com::CoCreateInstance(*com::GUID::Parse(kRecordsetClsid), rs), com::S_OK);
  EXPECT_EQ(rs->TypeName(), "Recordset");
  com::ObjectPtr stream;
  ASSERT_EQ(com::CoCreateInstance(*com::GUID::Parse(kStreamClsid), stream), com::S_OK);
  EXPECT_EQ(stream->TypeName(), "Stream");
  com::ObjectPtr other;
  com::CoCreateInstance(*com::GUID::Parse(kRecordsetClsid), other);
  EXPECT_NE(other, rs) << "each creation is a new recordset";
}

}  // namespace
}  // namespace corvane::ado
