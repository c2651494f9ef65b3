// Session binding, clean-up, Google Apps Sync detection and the copy
// without the Exchange message id.
#include "common/safe_item_binding.h"

#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/item.h"
#include "platform/outlook/property_accessor.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::common {

namespace {

// Connects the safe-item library to Outlook's mail session, and uses it to find a Google Apps Sync
// store and to copy an e-mail without its message id. NewRDOSession creates a session and
// RDOSessionBind binds it, which must happen before its stores are read. The shared state is in
// Globals(): InitializeRDOSession binds the session held there, while GoogleAppConnected works on
// a session of its own and raises a flag. InitializeRDOSession and RedemptionCleanup show their
// errors in message boxes, whereas the detection turns errors into its answer.
constexpr const char* kMessageIdSet = "{D900C334-08A3-4163-8654-2BDB59CBAB2C}";
constexpr const char* kMessageIdName = "PR_EMS_MESSAGE_ID";
// The property accessor's name of the string-named property above.
constexpr const char* kMessageIdDasl =
    "http://schemas.microsoft.com/mapi/string/{D900C334-08A3-4163-8654-2BDB59CBAB2C}/"
    "PR_EMS_MESSAGE_ID";
// The property type the library's tag of the message id is given.
constexpr int32_t kMessageIdType = 0x14;

// The Google Apps Sync markers of a store.
constexpr const char* kGoogleUserType = "GOOG";
constexpr const char* kGoogleRootPath = "\\\\google";

// Errors ignored from here on: runs the step and swallows what it raises.
template <class F>
void Ignoring(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

std::shared_ptr<safeitems::RDOSession> NewRDOSession() {
  auto session =
      std::dynamic_pointer_cast<safeitems::RDOSession>(com::CreateObject(kRDOSessionProgId));
  if (!session)
    throw com::ComError(com::err::kTypeMismatch);
  return session;
}

void RDOSessionBind(safeitems::RDOSession& session) {
  BindSession(session, GetOutlookVersionNumber() == 9);
}

void InitializeRDOSession() {
  WriteLog("InitializeRDOSession");
  AppGlobals& g = Globals();
  if (!g.gOutlookApp)
    return;
  try {
    auto session = std::dynamic_pointer_cast<safeitems::RDOSession>(g.gRDOSession);
    // An empty gRDOSession, or one of another type, is raised inside the try, so it reaches the
    // user through the same message box as a failed binding.
    if (!session)
      throw com::ComError(com::err::kObjectRequired);
    RDOSessionBind(*session);
  } catch (...) {
    forms::MsgBox(ErrorText(CurrentError("InitializeRDOSession")), forms::vbCritical,
                  "InitializeRDOSession - " + AppTitle());
  }
}

void RedemptionCleanup() {
  try {
    auto utils =
        std::dynamic_pointer_cast<safeitems::MAPIUtils>(com::CreateObject(kMAPIUtilsProgId));
    if (!utils)
      throw com::ComError(com::err::kTypeMismatch);
    utils->CleanUp();
  } catch (...) {
    forms::MsgBox(ErrorText(CurrentError("basGlobals.RedemptionCleanup")), forms::vbInformation,
                  "basGlobals.RedemptionCleanup");
  }
}

bool GoogleAppConnected() {
  // These steps stand outside the try below, so without the wrapper a failure in logging or in the
  // message pump would reach the caller.
  Ignoring([] {
    WriteLog("GoogleAppConnected");
    runtime::DoEvents();
  });
  bool found = false;
  std::shared_ptr<safeitems::RDOSession> session;
  safeitems::RDOStorePtr store;
  // Once the first store is there, errors are ignored for the rest of the walk.
  bool ignoring = false;
  try {
    session = NewRDOSession();
    RDOSessionBind(*session);
    if (!session->LoggedOn())
      return false;
    runtime::DoEvents();
    std::shared_ptr<safeitems::RDOStores> stores = session->Stores();
    const int32_t count = stores->Count();
    for (int32_t i = 1; i <= count; ++i) {
      auto walk = [&] {
        runtime::DoEvents();
        store = stores->Item(i);
        runtime::DoEvents();
      };
      // Until a first store has been fetched, an error ends the search with false through the
      // outer catch. After that, a store that cannot be fetched stays null and is skipped.
      if (ignoring) {
        store.reset();
        Ignoring(walk);
      } else {
        walk();
      }
      if (!store)
        continue;
      ignoring = true;
      Ignoring([] { runtime::DoEvents(); });
      // A test that raises counts as met; both markers are always asked.
      bool met = true;
      try {
        safeitems::AddressEntryPtr user = session->CurrentUser();
        if (!user)
          throw com::ComError(com::err::kObjectVariableNotSet);
        const bool googleUser = user->Type() == kGoogleUserType;
        // InStr gives a position counted from 1, or 0 for no match, and the Text comparison
        // ignores case, so "\\Google" anywhere in the path matches too.
        const bool googleRoot = runtime::InStr(1, store->IPMRootFolder()->FolderPath(),
                                               kGoogleRootPath, runtime::Compare::Text) > 0;
        met = googleUser || googleRoot;
      } catch (...) {
        met = true;
      }
      if (met) {
        found = true;
        // The flag is only raised here: a later false result leaves an earlier true in place.
        if (!Globals().gblnGoogleApp)
          Globals().gblnGoogleApp = true;
        break;
      }
      store.reset();
    }
    return found;
  } catch (...) {
    WriteLog("GoogleAppConnected_Error", 10000);
    return false;
  }
}

com::ObjectPtr MailItemCopyWithoutMessageId(const com::ObjectPtr& item) {
  WriteLog("MailItemCopyWithoutMessageId");
  const int16_t version = GetOutlookVersionNumber();
  auto outlookItem = outlook::As<outlook::OutlookItem>(item);
  if (!outlookItem)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (version >= 12) {
    // The removal has to come before Copy, which duplicates the item as it stands. Its errors are
    // ignored, so the copy is still attempted when the property cannot be deleted.
    Ignoring([&] { outlookItem->PropertyAccessor()->DeleteProperty(kMessageIdDasl); });
    return outlookItem->Copy();
  }
  if (version == 11) {
    auto safe = NewSafeMailItem();
    safe->SetItem(item);
    // A property tag holds the id in its upper 16 bits and the type in its lower 16, so an id part
    // of 0x80120000 becomes 0x80120014.
    const int32_t tag =
        safe->GetIDsFromNames(kMessageIdSet, com::Variant(kMessageIdName)) | kMessageIdType;
    safe->SetFields(com::Variant(tag), com::Variant());
    safe.reset();
    return outlookItem->Copy();
  }
  return outlookItem->Copy();
}

}  // namespace corvane::common
