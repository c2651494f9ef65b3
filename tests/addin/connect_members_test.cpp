// The connection class as each built library makes it: the library for
// Outlook 2000 to 2003 publishes exactly the connection events, the bridge
// and the window events, and nothing of the ribbon answers it; the library
// for Outlook 2007 and later adds the ribbon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addin/addin_library.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/office/ribbon.h"

namespace corvane::addin::testing {
namespace {

const std::vector<std::string> kPublicMembers = {
    // The connection events.
    "AddinInstance_OnAddInsUpdate",
    "AddinInstance_OnBeginShutdown",
    "AddinInstance_OnConnection",
    "AddinInstance_OnDisconnection",
    "AddinInstance_OnStartupComplete",
    // The bridge and the shutdown's releases.
    "WordEditorVariablesGet",
    "Unload_frmWizard",
    "WordEditorVariablesSet",
    "WordEditorImportantVariablesSet",
    "GetOutlookSession_frmWizard",
    "CloseOutlookSession_frmWizard",
    "TearDown",
    // The window events.
    "objExpl_Close",
    "objExpl_FolderSwitch",
    "objInsp_Close",
    "colExpl_NewExplorer",
    "colInsp_NewInspector",
};

// The ribbon's members: the extensibility member, the load callbacks,
// callbacks of both groups, and the keystroke helper a callback uses.
const char* const kRibbonMembers[] = {
    "GetCustomUI",          "Ribbon_OnLoad",       "ERibbon_OnLoad",
    "cmdCorvane_Click",     "cmdCorvane_GetLabel", "OnGetContent",
    "CrvInsertField_Click", "cbbWizard_GetLabel",  "SendBackspaceKey"};

com::ObjectPtr MakeConnect(const AddinLibrary& library, const LibraryVariant& v) {
  auto getClassObject = library.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
  com::ClassFactoryPtr factory;
  if (!getClassObject || getClassObject(*com::GUID::Parse(v.clsid), factory) != com::S_OK)
    return nullptr;
  com::ObjectPtr connect;
  factory->CreateInstance(connect);
  return connect;
}

// The error number a call by name raises; 0 when it answers.
int32_t CallError(const com::ObjectPtr& object, const char* name) {
  try {
    com::Variant ribbonId("Microsoft.Outlook.Mail.Compose");
    com::CallByName(object, name, com::CallKind::Method, ribbonId);
    return 0;
  } catch (const com::ComError& e) {
    return e.Number();
  }
}

TEST(AddinConnectMembers, TheLegacyConnectionClassHasTheThreeGroupsAndNoRibbon) {
  AddinLibrary library(kLegacy);
  ASSERT_TRUE(library.Loaded()) << dlerror();
  com::ObjectPtr connect = MakeConnect(library, kLegacy);
  ASSERT_NE(connect, nullptr);
  auto* members = dynamic_cast<com::DispatchObject*>(connect.get());
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->PublicMembers().Names(), kPublicMembers);
  EXPECT_EQ(dynamic_cast<office::IRibbonExtensibility*>(connect.get()), nullptr)
      << "asked for the ribbon interface, it must give none";
  for (const char* name : kRibbonMembers) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CallError(connect, name), 438);
  }
}

TEST(AddinConnectMembers, TheOutlook2007ConnectionClassAddsTheRibbon) {
  AddinLibrary library(k2007);
  ASSERT_TRUE(library.Loaded()) << dlerror();
  com::ObjectPtr connect = MakeConnect(library, k2007);
  ASSERT_NE(connect, nullptr);
  auto* ribbon = dynamic_cast<office::IRibbonExtensibility*>(connect.get());
  ASSERT_NE(ribbon, nullptr);
  EXPECT_NE(ribbon->GetCustomUI("Microsoft.Outlook.Mail.Compose").find("<customUI"),
            std::string::npos);
  const std::vector<std::string>& names =
      dynamic_cast<com::DispatchObject&>(*connect).PublicMembers().Names();
  ASSERT_GT(names.size(), kPublicMembers.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + kPublicMembers.size()),
            kPublicMembers)
      << "the three groups come first, in the same order";
  for (const char* name : {"Ribbon_OnLoad", "ERibbon_OnLoad", "cmdCorvane_Click", "OnGetContent"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
  }
}

}  // namespace
}  // namespace corvane::addin::testing
