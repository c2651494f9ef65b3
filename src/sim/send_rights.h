// Send-on-behalf rights, as Exchange keeps and checks them: a mailbox of
// the directory lists the users who may send in its name in
// PR_EMS_AB_PUBLIC_DELEGATES (kept here as the multi-valued text of their
// legacy DNs, 0x8015101E; a profile gives it under a user's "fields"). A
// message sent through an Exchange account (or, in a profile without
// accounts, as the profile's user) whose on-behalf name
// (PR_SENT_REPRESENTING_NAME) is one mailbox of the directory goes out only
// when the sender is that mailbox or one of its delegates; otherwise the
// transport refuses it. A POP3, IMAP or other account's send does not pass
// through Exchange and is not checked.
//
// Names that are no single mailbox of the directory (a one-off address, a
// distribution list, an ambiguous name) and profiles without a directory
// are not checked, as a server without such rights would not.
#pragma once

#include "platform/outlook/proptag.h"
#include "sim/eml_writer.h"
#include "sim/prop_value.h"

namespace corvane::sim {

class SessionState;
struct AccountSpec;

inline constexpr outlook::PropTag kPublicDelegates{0x8015, outlook::PropType::MvString8};

// Raises MAPI_E_NO_ACCESS (0x80070005), "You do not have the permission to
// send the message on behalf of the specified user.", when the message's
// on-behalf name is a directory mailbox that `sender` may not send for.
// `account` is the sending account, nullptr for none.
void RequireSendOnBehalfRight(const SessionState& state, const PropBag& message,
                              const AccountSpec* account, const Mailbox& sender);

}  // namespace corvane::sim
