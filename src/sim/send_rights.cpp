// The send-on-behalf check of the transport.
#include "sim/send_rights.h"

#include <optional>
#include <variant>
#include <vector>

#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/address_book.h"
#include "sim/address_text.h"
#include "sim/session_state.h"

namespace corvane::sim {

namespace {

// The directory's users (not lists) that the text names.
std::vector<size_t> UsersNamed(const AddressBook& book, const std::string& text) {
  // The numbers collected are positions in `book.Entries()`, so the callers can compare two users
  // by number or fetch their entries with it.
  std::vector<size_t> users;
  if (runtime::Trim(text).empty())
    return users;
  for (size_t i : book.Match(text))
    if (!book.Entries()[i].list)
      users.push_back(i);
  return users;
}

// The one mailbox an on-behalf text names: by its address when it has one
// ("Name <addr>"), else by the name.
std::optional<size_t> MailboxNamed(const AddressBook& book, const std::string& onBehalf) {
  // The address decides when the text has both parts, so a name that is spelled differently or
  // shared by several users does not matter.
  const AddressText parsed = ParseAddressText(onBehalf);
  const std::vector<size_t> users =
      UsersNamed(book, parsed.address.empty() ? onBehalf : parsed.address);
  // Zero users and two or more are treated alike: the result is empty, and
  // `RequireSendOnBehalfRight` lets the message through.
  if (users.size() != 1)
    return std::nullopt;
  return users.front();
}

// The property may hold a list of DNs or one plain string; a single string becomes a list of one.
// A missing property, or one of another type, means no delegates, which leaves only the mailbox's
// own user.
std::vector<std::string> DelegatesOf(const AbEntry& mailbox) {
  const Prop* p = mailbox.props.Find(kPublicDelegates.id);
  if (p && std::holds_alternative<std::vector<std::string>>(p->value))
    return std::get<std::vector<std::string>>(p->value);
  if (p && std::holds_alternative<std::string>(p->value))
    return {std::get<std::string>(p->value)};
  return {};
}

// The sender's address may match several directory users, and one of them being the mailbox or a
// delegate is enough. No match at all means no right.
bool MayActFor(const AddressBook& book, size_t mailbox, const Mailbox& sender) {
  const std::vector<size_t> senders = UsersNamed(book, sender.address);
  const std::vector<std::string> delegates = DelegatesOf(book.Entries()[mailbox]);
  for (size_t s : senders) {
    if (s == mailbox)
      return true;
    // Delegates are compared by legacy DN. An entry without a DN is passed over, since an empty DN
    // would otherwise equal an empty string in the delegate list.
    const std::string dn = book.Entries()[s].LegacyDn();
    for (const std::string& d : delegates)
      if (!dn.empty() && runtime::EqualsText(d, dn))
        return true;
  }
  return false;
}

}  // namespace

void RequireSendOnBehalfRight(const SessionState& state, const PropBag& message,
                              const AccountSpec* account, const Mailbox& sender) {
  if (account && account->type != outlook::OlAccountType::olExchange)
    return;
  const std::string onBehalf = message.Text(outlook::tags::PR_SENT_REPRESENTING_NAME);
  // The name comparison here is exact; a sender whose own name is written differently goes on to
  // the look-up, where `MayActFor` accepts the mailbox itself.
  if (!state.addressBook || onBehalf.empty() || onBehalf == sender.name)
    return;
  const std::optional<size_t> mailbox = MailboxNamed(*state.addressBook, onBehalf);
  if (!mailbox || MayActFor(*state.addressBook, *mailbox, sender))
    return;
  outlook::Raise(outlook::err::kNoAccess,
                 "You do not have the permission to send the message on behalf of the specified "
                 "user.");
}

}  // namespace corvane::sim
