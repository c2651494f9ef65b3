// The binding of the safe-item library ("crvRedemption." + class name) to
// Outlook's own session, the library's clean-up call, the detection of a
// Google Apps Sync store and the copy of an e-mail without its Exchange
// message id.
//
// Binding rule: on Outlook 2000 (major version 9) a session logs on;
// otherwise it is handed the MAPIOBJECT of Outlook's Session. The store
// tests of the library (document-management stores, personal-folders
// stores, folder liveness) are in safe_item_stores.h, included here.
#pragma once

#include <memory>
#include <string>

#include "common/safe_item_stores.h"
#include "platform/com/object.h"
#include "platform/outlook/item.h"

namespace corvane::safeitems {
class RDOSession;
}

namespace corvane::common {

inline constexpr const char* kRDOSessionProgId = "crvRedemption.crvRDOSession";
inline constexpr const char* kSafeMailItemProgId = "crvRedemption.crvSafeMailItem";
inline constexpr const char* kMAPIUtilsProgId = "crvRedemption.crvMAPIUtils";

// A new session object of the library; raises 429 when it is not installed.
std::shared_ptr<safeitems::RDOSession> NewRDOSession();

// Binds a session by the rule above, through the apartment's gOutlookApp
// (created when empty). Errors reach the caller.
void RDOSessionBind(safeitems::RDOSession& session);

// Binds the apartment's gRDOSession by the rule above; does nothing when
// gOutlookApp is empty. An error shows a plain message box
// ("InitializeRDOSession - " + the application title) and leaves the
// session unbound.
void InitializeRDOSession();

// The library's clean-up (crvMAPIUtils.CleanUp). An error shows a plain
// message box under the title "basGlobals.RedemptionCleanup".
void RedemptionCleanup();

// True when a store of the profile is a Google Apps Sync store (its current
// user's address type "GOOG", or "\\google" in the path of its root folder
// of personal items; a store whose test raises counts as one), and then
// sets gblnGoogleApp. False when the library cannot be created or bound,
// when the session is not logged on, or on an error before the first store
// was tested. Shows no message.
bool GoogleAppConnected();

// A copy of the mail item, made after the Exchange message id was removed
// from the item in memory (Outlook 2003 and later); on Outlook 2000 and
// 2002 a plain copy. Never the item itself. Errors of the copy (and on
// Outlook 2003 of the removal) reach the caller.
com::ObjectPtr MailItemCopyWithoutMessageId(const com::ObjectPtr& item);

}  // namespace corvane::common
