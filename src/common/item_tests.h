// Tests of an Outlook item through the safe-item library: sent, received,
// unsent (a draft), and the submit time that tells an e-mail that was
// never submitted.
#pragma once

#include <string>

#include "platform/com/object.h"
#include "platform/outlook/item.h"

namespace corvane::common {

// The item's submit time (PR_CLIENT_SUBMIT_TIME) as text; "" when it was
// never submitted or the property cannot be read.
std::string SenderEmail(const com::ObjectPtr& item);

// The item's Sent is True (through a safe mail item); False on any error.
bool IsSentMail(const com::ObjectPtr& item);
// The item carries a receiver's name (PR_RECEIVED_BY_NAME); False on any error.
bool IsReceivedMail(const com::ObjectPtr& item);
// Neither sent nor received (both tests always run).
bool IsUnsentMail(const com::ObjectPtr& item);
// A mail item (class 43) that is neither sent nor received; False for any
// other item and on any error.
bool IsUnsentMailItem(const com::ObjectPtr& item);

}  // namespace corvane::common
