// Folder liveness, document-management stores and the personal-folders test.
#include "common/safe_item_stores.h"

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "platform/outlook/folder.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"

namespace corvane::common {

namespace {

// The message service of a document-management store.
constexpr const char* kDocumentStoreService = "NRTMS";

// Raises the object-variable-not-set error for an empty pointer, so that a null folder takes the
// same road as any other failure: both callers turn it into false in their catch block.
void RequireFolder(const outlook::FolderPtr& folder) {
  if (!folder)
    throw com::ComError(com::err::kObjectVariableNotSet);
}

}  // namespace

// Liveness is tested by use: two properties are read and their values dropped, and any exception
// counts as dead. An empty folder pointer therefore gives false too.
bool IsObjectAlive(const outlook::FolderPtr& folder) {
  try {
    RequireFolder(folder);
    (void)folder->Name();
    (void)folder->StoreID();
    return true;
  } catch (...) {
    return false;
  }
}

std::string FileSiteConnectedList() {
  std::string list;
  try {
    WriteLog("FileSiteConnectedList");
  } catch (...) {
  }
  // Declared outside the try block so that both objects live until the function returns, also when
  // a step fails.
  std::shared_ptr<safeitems::RDOSession> session;
  safeitems::RDOStorePtr store;
  try {
    runtime::DoEvents();
    session = NewRDOSession();
    BindSession(*session, GetOutlookVersion() == "9");
    runtime::DoEvents();
    std::shared_ptr<safeitems::RDOStores> stores = session->Stores();
    const int32_t count = stores->Count();
    // Store positions are 1-based. Events are pumped between the calls because a long walk over
    // the stores would otherwise block the user interface.
    for (int32_t i = 1; i <= count; ++i) {
      runtime::DoEvents();
      store = stores->Item(i);
      runtime::DoEvents();
      if (store) {
        runtime::DoEvents();
        // With matching stores A and B the list grows from "A," to "A,B," and is returned as
        // ",A,B,". Since every id has a comma on both sides, a caller can search for "," + id +
        // "," without hitting part of a longer id.
        if (store->StoreAccount()->ServiceName() == kDocumentStoreService)
          list += store->EntryID() + ",";
      }
      store.reset();
    }
    return "," + list;
  } catch (...) {
    WriteLog("FileSiteConnectedList_Error", 10000);
    // A failure in the middle drops the ids gathered so far; the empty text differs from the ","
    // of a profile without such stores.
    return {};
  }
}

bool IsKnownStoreProvider(const outlook::FolderPtr& folder) {
  try {
    RequireFolder(folder);
    // Always by hand-over, whatever the Outlook version.
    auto session = NewRDOSession();
    session->SetMAPIOBJECT(OutlookMapiObject(Globals().gOutlookApp));
    // The folder is opened again by its entry id in the new session, and the store id is read from
    // that copy rather than from the Outlook folder.
    safeitems::RDOFolderPtr sessionFolder = session->GetFolderFromID(folder->EntryID());
    return StoreIdProviderCheck(sessionFolder->StoreID());
  } catch (...) {
    return false;
  }
}

bool StoreIdProviderCheck(const std::string& storeEntryId) {
  // Positions are VB 16-bit integers: an id too long to be indexed raises 6.
  auto position = [](int64_t p) { return runtime::CInt(com::Variant(static_cast<double>(p))); };
  // The search skips the first 8 hex digits. If "0000" is found at 41, the name starts at b = 45;
  // "mspst.dll" takes 18 digits, so the closing "00" is at d = 63 and Mid takes 63 - 45 = 18
  // digits.
  const int16_t a = position(runtime::InStr(9, storeEntryId, "0000"));
  const int16_t b = position(int64_t{a} + 4);
  const int16_t d = position(runtime::InStr(b, storeEntryId, "00"));
  const std::string dll =
      runtime::LCase(HexTextDecode(runtime::Mid(storeEntryId, b, int64_t{d} - b)));
  return dll == "mspst.dll" || dll == "pstprx.dll";
}

std::string HexTextDecode(const std::string& hex) {
  std::string text;
  const int64_t length = runtime::Len(hex);
  for (int64_t i = 1; i <= length; i += 2) {
    // Each pair is read as a VB hex literal: "6D73" gives &H6D = 109 ("m"), then &H73 = 115 ("s").
    // An empty text skips the loop and gives "".
    const int32_t code = runtime::CLng(com::Variant("&H" + runtime::Mid(hex, i, 2)));
    text += runtime::Chr(code);
  }
  return text;
}

}  // namespace corvane::common
