// The add-in's own helpers for the safe-item library's objects, shared by
// the procedures that bind sessions and wrap items (not a public service).
#pragma once

#include <memory>

#include "platform/com/object.h"

namespace corvane::safeitems {
class RDOSession;
class SafeMailItem;
}  // namespace corvane::safeitems

namespace corvane::common {

// The MAPIOBJECT of the Session of Outlook's application object `app`;
// raises 91 for no application.
com::ObjectPtr OutlookMapiObject(const com::ObjectPtr& app);

// Binds the session: by Logon when `logon`, else by handing it the
// MAPIOBJECT of the apartment's Outlook (created when missing).
void BindSession(safeitems::RDOSession& session, bool logon);

// A new safe mail item of the library; raises 429 when it is not installed.
std::shared_ptr<safeitems::SafeMailItem> NewSafeMailItem();
// The same, bound to `item` (a mail item of Outlook's object model).
std::shared_ptr<safeitems::SafeMailItem> NewSafeMailItem(const com::ObjectPtr& item);

}  // namespace corvane::common
