// The connection class of the library for Outlook 2000 to 2003 driven by
// name, as a late-bound caller drives it: its connection events, TearDown
// and its window events run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/connection/connection_test_support.h"
#include "platform/com/com_error.h"

namespace corvane::host::testing {
namespace {

using ConnectMembersTest = ConnectionTest;

// Outlook 2003 connecting and the add-in being unloaded, each event called
// by its name as a late-bound caller calls it.
TEST_F(ConnectMembersTest, TheEventsRunWhenCalledByName) {
  StartOutlook({.version = "11.0.0.8169"});
  CloseTipsAndPrompts();
  connect_ = std::make_shared<crvConnect>();
  const com::ObjectPtr self = connect_;
  com::ObjectPtr instance =
      std::make_shared<office::COMAddIn>(kProgId, "Corvane: personalised mail merge in Outlook");
  com::Variant custom{com::SafeArray()};
  com::CallByName(self, "AddinInstance_OnConnection", com::CallKind::Method, com::ObjectPtr(app_),
                  int32_t{office::ext_cm_Startup}, instance, custom);
  com::CallByName(self, "AddinInstance_OnStartupComplete", com::CallKind::Method, custom);
  EXPECT_EQ(common::Globals().gOutlookApp, com::ObjectPtr(app_));
  EXPECT_EQ(common::Globals().gProgID, kProgId);
  EXPECT_EQ(SendSinks(), 1u);
  EXPECT_EQ(ExplWraps().Count(), 1);

  com::CallByName(self, "objExpl_FolderSwitch", com::CallKind::Method);

  com::CallByName(self, "AddinInstance_OnBeginShutdown", com::CallKind::Method, custom);
  com::CallByName(self, "AddinInstance_OnDisconnection", com::CallKind::Method,
                  int32_t{office::ext_dm_UserClosed}, custom);
  EXPECT_EQ(common::Globals().gOutlookApp, nullptr);
  EXPECT_EQ(SendSinks(), 0u);
  com::CallByName(self, "TearDown", com::CallKind::Method);
}

}  // namespace
}  // namespace corvane::host::testing
