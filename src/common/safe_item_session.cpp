// MAPIOBJECT hand-over, session binding and new safe mail items.
#include "common/safe_item_session.h"

#include "common/outlook_version.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/application.h"
#include "platform/outlook/namespace.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::common {

// Creates the library's mail items and ties its objects to Outlook: a session gets Outlook's
// MAPIOBJECT or logs on by itself, and a mail item is wrapped. BindSession calls
// OutlookMapiObject, which uses typed calls when the application object can be cast and calls by
// name when it cannot.
com::ObjectPtr OutlookMapiObject(const com::ObjectPtr& app) {
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (auto typed = std::dynamic_pointer_cast<outlook::Application>(app)) {
    outlook::NameSpacePtr session = typed->Session();
    if (!session)
      throw com::ComError(com::err::kObjectVariableNotSet);
    return session->MAPIOBJECT();
  }
  // Outlook of another apartment, by name.
  com::ObjectPtr session = com::CallByName(app, "Session", com::CallKind::PropertyGet).AsObject();
  return com::CallByName(session, "MAPIOBJECT", com::CallKind::PropertyGet).AsObject();
}

void BindSession(safeitems::RDOSession& session, bool logon) {
  if (logon) {
    session.Logon();
    return;
  }
  // The apartment's Outlook is needed only on this path, so it is not created here for a logon.
  session.SetMAPIOBJECT(OutlookMapiObject(OutlookAppEnsure()));
}

std::shared_ptr<safeitems::SafeMailItem> NewSafeMailItem() {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject("crvRedemption.crvSafeMailItem"));
  // The cast gives null for an object of another type; raising here means callers never receive a
  // null pointer.
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  return safe;
}

std::shared_ptr<safeitems::SafeMailItem> NewSafeMailItem(const com::ObjectPtr& item) {
  auto safe = NewSafeMailItem();
  safe->SetItem(item);
  return safe;
}

}  // namespace corvane::common
