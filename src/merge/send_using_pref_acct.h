// crvSendUsingPrefAcct: sending one message through a named mail account of
// the profile, and the account questions of the account lists (which mail
// accounts there are, in Outlook's order; the default one; the one a
// message is set to go out from; whether an Exchange store makes sending on
// behalf of another mailbox available).
//
// Every procedure that needs the safe-item library makes its own session,
// bound to the MAPIOBJECT of Outlook's Session (IsExchangeStorePresent logs
// on instead on Outlook 2000), and lets it go before it returns.
//
// Sending: below Outlook 14 the message is opened through the session from
// its saved state, its account looked up by the trimmed name and set, and
// the library sends it; from 14 on Outlook's own item is sent with the first
// of Outlook's accounts whose DisplayName equals the name exactly, after a
// Save. A name that matches no account ("Send Using Default Account", an
// empty text) sets no account: the message keeps its own, which for a new
// message means the default account sends.
//
// Errors of SendMailUsingAccount, GetItemAccountName, GetDefaultAccountName
// and of the session set-up of IsExchangeStorePresent are shown as
// "Number : " + number + CR LF + "Description : " + description (critical
// icon, the application title alone as title); the procedure then answers
// False or "".
#pragma once

#include <memory>
#include <string>

#include "platform/com/object.h"

namespace corvane::safeitems {
class RDOAccountOrder;
class RDOStore;
}  // namespace corvane::safeitems

namespace corvane::merge {

// The caller name by which the wizard's merge calls SendMailUsingAccount:
// it copies the deferred delivery time below Outlook 14 only when the
// sending rule or schedule is not the default, and raises the wizard's
// lngXEmailsMerged. Compared exactly.
inline constexpr const char* kWizardCaller = "frmWizard";

// The account-list entries that name no account.
inline constexpr const char* kSendOnBehalfEntry =
    "Send on Behalf of (Microsoft Exchange Users only)";
inline constexpr const char* kDefaultAccountEntry = "Send Using Default Account";

// True when the message was handed to sending. `item` is an Outlook mail
// item or a safe mail item wrapping one; only its EntryID and
// DeferredDeliveryTime are read. False (after the message) leaves the
// message where the caller put it, and the wizard's count unchanged.
bool SendMailUsingAccount(const com::ObjectPtr& item, const std::string& accountName,
                          const std::string& caller);

// True when the profile has an available store of an Exchange kind
// (primary or delegate mailbox, public folders).
bool IsExchangeStorePresent();

// Whether a store of the session can be used: a personal-folders store
// when its data file is there (or the test for it fails), any other store
// (one that has no data file) always. Never raises.
bool IsStoreAvailable(safeitems::RDOStore& store);

// The name of the account the stored message is set to go out from, else
// the default account's name; "" after an error.
std::string GetItemAccountName(const com::ObjectPtr& item);

// The name of the first mail account in Outlook's order; "" after an
// error (no account among them).
std::string GetDefaultAccountName();

// The mail accounts in Outlook's order (the default first); nullptr when
// the session is not logged on or on any error, without a message.
std::shared_ptr<safeitems::RDOAccountOrder> GetMailAccountsInOrder();

// Every account name followed by ";" ("a;b;"); "" without accounts. An
// error reading the names reaches the caller.
std::string GetAccountNamesList();

}  // namespace corvane::merge
