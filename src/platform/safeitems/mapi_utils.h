// MAPIUtils: the library's helpers. CreateRecipient resolves a text (an
// Exchange legacy DN, an SMTP address or a name) through the session's
// address book: a directory entry when one answers to it, else as Outlook
// resolves it; a text nothing resolves raises. It works unbound too, on the
// running Outlook's session.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/mapi_session.h"
#include "platform/outlook/namespace.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/rdo_session.h"

namespace corvane::safeitems {

class MAPIUtils : public com::Object {
 public:
  std::string TypeName() const override { return "MAPIUtils"; }

  void SetMAPIOBJECT(const com::ObjectPtr& mapiObject);
  com::ObjectPtr MAPIOBJECT() const { return token_; }
  SafeRecipientPtr CreateRecipient(std::string_view text, bool showDialog = false);
  // The saved state of a stored message.
  RDOMailPtr GetItemFromID(std::string_view entryId,
                           std::optional<std::string_view> storeId = std::nullopt);
  // One property of an object the library or Outlook gives (a message, a
  // folder, an address entry); absent raises MAPI_E_NOT_FOUND.
  com::Variant HrGetOneProp(const com::ObjectPtr& object, const com::Variant& tag);
  // Lets the session go.
  void CleanUp();

 private:
  outlook::NameSpacePtr Session();
  // The MAPI level of the session, whose address book finds directory
  // entries by address.
  std::shared_ptr<outlook::MapiSession> Directory();
  com::ObjectPtr token_;
  outlook::NameSpacePtr session_;
  std::shared_ptr<outlook::MapiSession> mapi_;
};

}  // namespace corvane::safeitems
