// Contact members' address entries over the member row and the contact.
#include "sim/list_member_entries.h"

#include "platform/com/com_error.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/namespace.h"
#include "sim/item_impl.h"
#include "sim/property_accessor_impl.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using namespace outlook::tags;

// Builds address entries that combine a stored member row with the live contact it names. Every
// read that needs the contact opens it again through OpenContact(), so nothing of the contact is
// cached and its disappearance is noticed at the next read. The address and the property accessor
// both end in RaiseGone() when that fails, whereas the address type is answered from the row
// alone.
[[noreturn]] void RaiseGone() {
  throw com::ComError(kMemberContactGone, "The member's contact cannot be found.",
                      std::string(outlook::kErrorSource));
}

// The properties the member row itself gives.
bool IsRowProperty(uint16_t id) {
  return id == PR_DISPLAY_NAME.id || id == PR_EMAIL_ADDRESS.id || id == PR_ADDRTYPE.id ||
         id == PR_SMTP_ADDRESS.id || id == PR_ENTRYID.id;
}

// The contact the member names; null when it cannot be opened.
std::shared_ptr<ItemImpl> OpenContact(const std::shared_ptr<SessionState>& state,
                                      const std::string& itemId) {
  // No session, no id, a COM error and an item of another class all come out as null, so callers
  // have one case to test.
  auto ns = state ? state->NS() : nullptr;
  if (!ns || itemId.empty())
    return nullptr;
  try {
    return std::dynamic_pointer_cast<ItemImpl>(ns->GetItemFromID(itemId));
  } catch (const com::ComError&) {
    return nullptr;
  }
}

class ContactMemberEntryImpl : public AddressEntryImpl {
 public:
  ContactMemberEntryImpl(const PropBag& row, std::shared_ptr<SessionState> state)
      : AddressEntryImpl(row),
        row_(std::make_shared<PropBag>(row)),
        state_(std::move(state)),
        itemId_(row.Text(tags::kRowItemEntryId)),
        gone_(row.Boolean(tags::kRowContactGone)) {}

  std::string Address() const override {
    // The address comes from the row, yet it is given only while the contact can be opened.
    if (Gone())
      RaiseGone();
    return AddressEntryImpl::Address();
  }

  outlook::PropertyAccessorPtr PropertyAccessor() override {
    PropBackend b;
    // The lambda captures copies of the members and not this, so an accessor remains usable after
    // its entry has been released. The row is shared, not duplicated.
    auto row = row_;
    auto state = state_;
    auto itemId = itemId_;
    const bool gone = gone_;
    b.get = [row, state, itemId, gone](PropTag tag) -> std::optional<Prop> {
      // Must come before the contact is opened: this is the one property still readable when the
      // contact is gone. A row without it gives no value and does not raise.
      if (tag.id == PR_ADDRTYPE.id) {
        if (const Prop* p = row->Find(tag.id))
          return *p;
        return std::nullopt;
      }
      auto contact = gone ? nullptr : OpenContact(state, itemId);
      if (!contact)
        RaiseGone();
      // The row wins for name, address and id, even where the contact has its own value. The
      // reference into the contact's data holds because contact keeps the item alive until the
      // lambda returns.
      const PropBag& props = IsRowProperty(tag.id) ? *row : contact->Data().props;
      if (const Prop* p = props.Find(tag.id))
        return *p;
      return std::nullopt;
    };
    return std::make_shared<PropertyAccessorImpl>(std::move(b));
  }

 private:
  bool Gone() const { return gone_ || !OpenContact(state_, itemId_); }

  std::shared_ptr<PropBag> row_;
  std::shared_ptr<SessionState> state_;
  std::string itemId_;
  bool gone_;
};

}  // namespace

outlook::AddressEntryPtr MakeContactMemberEntry(const PropBag& row,
                                                std::shared_ptr<SessionState> state) {
  return std::make_shared<ContactMemberEntryImpl>(row, std::move(state));
}

}  // namespace corvane::sim
