// The stand-in's transport. Send submits a message: it is checked (a
// recipient that does not resolve refuses the send, as Outlook does), the
// ItemSend event may cancel it, and it is filed in the Outbox with the
// sender recorded. Delivery takes every submitted message in an Outbox whose
// deferred delivery time is not ahead of the clock: it is written as an .eml
// into the profile's outgoing folder (its Bcc and envelope beside it, in
// <name>.envelope.json), and its sent copy is filed in the folder the message
// names (SaveSentMessageFolder), else the store's Sent Items, with Sent and
// SentOn set; DeleteAfterSubmit keeps no copy. Each delivery is one
// recoverable step (see OutgoingFiles): when a session starts, what a killed
// one left half done is settled first and the Outbox is then delivered, so
// no message is lost and none goes out twice.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace corvane::sim {

class ItemImpl;
class SessionState;

void SubmitMessage(ItemImpl& item);
// Settles the deliveries a killed session left half done; returns how many
// it completed.
int RecoverDeliveries(const std::shared_ptr<SessionState>& state);
// Delivers what is due; returns the .eml files written.
std::vector<std::filesystem::path> DeliverDueMessages(const std::shared_ptr<SessionState>& state);

}  // namespace corvane::sim
