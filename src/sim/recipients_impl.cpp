// Recipients, recipient rows and their resolution.
#include "sim/recipients_impl.h"

#include <algorithm>

#include "platform/outlook/contact_item.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/namespace.h"
#include "sim/address_book_impl.h"
#include "sim/address_text.h"
#include "sim/entry_id.h"
#include "sim/item_impl.h"
#include "sim/list_member_entries.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using namespace outlook::tags;

const uint8_t kOneOffUid[16] = {0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19,
                                0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02};

Bytes OneOffEntryId(const std::string& name, const std::string& type, const std::string& address) {
  Bytes b(4, 0);
  b.insert(b.end(), kOneOffUid, kOneOffUid + 16);
  b.push_back(0);
  b.push_back(0);
  for (const std::string* s : {&name, &type, &address}) {
    b.insert(b.end(), s->begin(), s->end());
    b.push_back(0);
  }
  return b;
}

// Returns its own vector of shared rows, so a caller can go through it while the item's list
// changes. Positions in it, plus one, are the indexes that Item and Index use.
std::vector<RowPtr> LiveRows(const ItemData& data) {
  std::vector<RowPtr> out;
  for (const auto& r : data.recipients)
    if (!r->detached)
      out.push_back(r);
  return out;
}

}  // namespace

// Resolved means that an entry id is present; its content is not examined. MakeRecipientRow writes
// none and ApplyResolution always does, which is what moves a row from one state to the other.
bool RowResolved(const PropBag& row) {
  return row.Find(PR_ENTRYID) != nullptr;
}

RowPtr MakeRecipientRow(std::string_view text, outlook::OlMailRecipientType type) {
  auto row = std::make_shared<Row>();
  AddressText parsed = ParseAddressText(text);
  row->props.SetText(PR_DISPLAY_NAME, parsed.name);
  // The address is left out when the text had none, so later reads fall back to an empty string.
  if (!parsed.address.empty())
    row->props.SetText(PR_EMAIL_ADDRESS, parsed.address);
  row->props.SetLong(PR_RECIPIENT_TYPE, static_cast<int32_t>(type));
  return row;
}

// Overwrites the row with the result and removes what does not apply to it, so nothing from an
// earlier resolution lingers beside the new values.
void ApplyResolution(PropBag& row, const Resolution& r) {
  row.SetText(PR_DISPLAY_NAME, r.name);
  row.SetText(PR_EMAIL_ADDRESS, r.address);
  row.SetText(PR_ADDRTYPE, r.addressType);
  // For an SMTP recipient both address properties are the same. For another type, such as "EX",
  // PR_EMAIL_ADDRESS keeps the native address and PR_SMTP_ADDRESS is set only if one is known.
  if (r.addressType == "SMTP")
    row.SetText(PR_SMTP_ADDRESS, r.address);
  else if (!r.smtpAddress.empty())
    row.SetText(PR_SMTP_ADDRESS, r.smtpAddress);
  else
    row.Erase(PR_SMTP_ADDRESS.id);
  row.SetLong(tags::kRowObjectKind, r.objectKind);
  // Without an item or directory entry behind it, the recipient gets a one-off id made from its
  // own text. Otherwise the hex id is kept as text for later lookups and its decoded bytes become
  // the entry id.
  if (r.itemEntryId.empty()) {
    row.Erase(tags::kRowItemEntryId.id);
    row.SetBinary(PR_ENTRYID, OneOffEntryId(r.name, r.addressType, r.address));
  } else {
    row.SetText(tags::kRowItemEntryId, r.itemEntryId);
    auto raw = HexDecode(r.itemEntryId);
    row.SetBinary(PR_ENTRYID, raw ? Bytes(raw->begin(), raw->end()) : Bytes());
  }
}

bool ResolveRow(SessionState& state, PropBag& row) {
  if (RowResolved(row))
    return true;
  std::string name = row.Text(PR_DISPLAY_NAME);
  std::string address = row.Text(PR_EMAIL_ADDRESS);
  if (LooksLikeSmtp(address) || LooksLikeSmtp(name)) {
    Resolution r;
    r.address = LooksLikeSmtp(address) ? address : name;
    r.name = name.empty() ? r.address : name;
    ApplyResolution(row, r);
    return true;
  }
  auto found = state.ResolveName(name);
  // A failed lookup leaves the row as it was, so it can be tried again later.
  if (!found)
    return false;
  ApplyResolution(row, *found);
  return true;
}

// Copies what it needs out of the row, so the entry does not follow later changes to the
// recipient. A row with no address type counts as SMTP.
AddressEntryImpl::AddressEntryImpl(const PropBag& row)
    : name_(row.Text(PR_DISPLAY_NAME)),
      address_(row.Text(PR_EMAIL_ADDRESS)),
      type_(row.Text(PR_ADDRTYPE, "SMTP")) {
  if (const Bytes* id = row.Binary(PR_ENTRYID))
    id_ = HexEncode(id->data(), id->size());
  // The kind is the one ApplyResolution stored. Kinds other than 1 and 2, including a row with
  // none, are told apart by address type alone.
  switch (row.Long(tags::kRowObjectKind)) {
    case 1:
      userType_ = outlook::OlAddressEntryUserType::olOutlookContactAddressEntry;
      break;
    case 2:
      userType_ = outlook::OlAddressEntryUserType::olOutlookDistributionListAddressEntry;
      break;
    default:
      userType_ = type_ == "EX" ? outlook::OlAddressEntryUserType::olExchangeUserAddressEntry
                                : outlook::OlAddressEntryUserType::olSmtpAddressEntry;
  }
}

namespace {

// The entry of a recipient resolved to a distribution list of a contact
// folder: its members are the list item's members, each as the entry its
// own row resolves to (a contact, a one-off, a directory entry or another
// list), read anew from the list item at each call.
class PrivateListEntryImpl : public AddressEntryImpl {
 public:
  PrivateListEntryImpl(const PropBag& row, std::shared_ptr<SessionState> state, std::string itemId)
      : AddressEntryImpl(row), state_(std::move(state)), itemId_(std::move(itemId)) {}

  // The count is taken once, but each member is fetched only when asked for, by opening the list
  // again. A list that cannot be opened now gives nullptr; one that disappears afterwards raises
  // object deleted on access.
  outlook::AddressEntriesPtr Members() override {
    auto list = List(state_, itemId_);
    if (!list)
      return nullptr;
    const int32_t count = list->MemberCount();
    // Local copies are captured instead of this, so the returned collection stays usable after the
    // entry itself is gone.
    auto state = state_;
    std::string itemId = itemId_;
    return std::make_shared<AddressEntriesImpl>(
        static_cast<size_t>(count), [state, itemId](size_t i) -> outlook::AddressEntryPtr {
          auto again = List(state, itemId);
          if (!again)
            outlook::RaiseObjectDeleted();
          // The collection counts from 0 and GetMember from 1: i = 0 asks for member 1.
          auto member = again->GetMember(static_cast<int32_t>(i) + 1);
          return member->AddressEntry();
        });
  }

 private:
  static std::shared_ptr<outlook::DistListItem> List(const std::shared_ptr<SessionState>& state,
                                                     const std::string& itemId) {
    auto ns = state ? state->NS() : nullptr;
    if (!ns || itemId.empty())
      return nullptr;
    // The cast turns an item of another class into nullptr, which callers treat like a missing
    // list.
    return std::dynamic_pointer_cast<outlook::DistListItem>(ns->GetItemFromID(itemId));
  }

  std::shared_ptr<SessionState> state_;
  std::string itemId_;
};

}  // namespace

// The item may be null for a recipient that belongs to no item. Index then gives 0, Delete is
// refused, and changes are made to the row alone.
RecipientImpl::RecipientImpl(std::shared_ptr<ItemImpl> item, std::shared_ptr<SessionState> state,
                             RowPtr row, bool readOnly)
    : item_(std::move(item)), state_(std::move(state)), row_(std::move(row)), readOnly_(readOnly) {}

// Called by Address, Type and AddressEntry but not by Name, so a member whose contact was deleted
// can still be shown by name.
void RecipientImpl::CheckMemberReadable() const {
  if (row_->props.Boolean(tags::kRowDeleted))
    throw com::ComError(static_cast<int32_t>(0x8000FFFF), "The member's contact was deleted.",
                        std::string(outlook::kErrorSource));
}

// Two things can end a recipient: its item, or its row being taken off the item's list. The
// detached flag covers the second and reaches every RecipientImpl that shares the row.
void RecipientImpl::CheckLive() const {
  if (item_)
    item_->CheckLive();
  if (row_->detached)
    outlook::RaiseObjectDeleted();
}

std::string RecipientImpl::Name() const {
  CheckLive();
  return row_->props.Text(PR_DISPLAY_NAME);
}

std::string RecipientImpl::Address() const {
  CheckLive();
  CheckMemberReadable();
  return row_->props.Text(PR_EMAIL_ADDRESS);
}

outlook::OlMailRecipientType RecipientImpl::Type() const {
  CheckLive();
  CheckMemberReadable();
  // A row without a stored type reads as 1, olTo. The recipient line functions below use the same
  // default, so such a row is part of the To line.
  return static_cast<outlook::OlMailRecipientType>(row_->props.Long(PR_RECIPIENT_TYPE, 1));
}

void RecipientImpl::SetType(outlook::OlMailRecipientType type) {
  CheckLive();
  if (readOnly_)
    outlook::Raise(outlook::err::kNoAccess, "The recipient cannot be changed.");
  if (item_)
    item_->Change();
  row_->props.SetLong(PR_RECIPIENT_TYPE, static_cast<int32_t>(type));
}

bool RecipientImpl::Resolved() const {
  CheckLive();
  return RowResolved(row_->props);
}

bool RecipientImpl::Resolve() {
  CheckLive();
  if (RowResolved(row_->props))
    return true;
  bool ok = ResolveRow(*state_, row_->props);
  // The item is marked changed only when this call resolved the row; an already resolved or
  // unresolvable recipient leaves it alone.
  if (ok && item_)
    item_->Change();
  return ok;
}

// Rows are matched by pointer, not by content, so two recipients with the same name and address
// have different indexes.
int32_t RecipientImpl::Index() const {
  CheckLive();
  if (!item_)
    return 0;
  auto rows = LiveRows(item_->Data());
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == row_)
      return static_cast<int32_t>(i + 1);
  return 0;
}

// A deleted or unreadable member raises, while an unresolved recipient gives nullptr. After that
// the stored object kind picks the entry class.
outlook::AddressEntryPtr RecipientImpl::AddressEntry() {
  CheckLive();
  CheckMemberReadable();
  if (row_->props.Boolean(tags::kRowUnreadable))
    throw com::ComError(kMemberEntryUnreadable, "The member's address entry cannot be opened.",
                        std::string(outlook::kErrorSource));
  if (!RowResolved(row_->props))
    return nullptr;
  if (row_->props.Long(tags::kRowObjectKind) == 1 && state_)
    return MakeContactMemberEntry(row_->props, state_);
  // When the directory no longer yields the entry, control falls through to the plain entry built
  // from the row's own values.
  if (row_->props.Long(tags::kRowObjectKind) == 3)
    if (auto entry = DirectoryEntryOfId(state_, row_->props.Text(tags::kRowItemEntryId)))
      return entry;
  if (row_->props.Long(tags::kRowObjectKind) == 2 && state_)
    return std::make_shared<PrivateListEntryImpl>(row_->props, state_,
                                                  row_->props.Text(tags::kRowItemEntryId));
  return std::make_shared<AddressEntryImpl>(row_->props);
}

void RecipientImpl::Delete() {
  CheckLive();
  if (readOnly_ || !item_)
    outlook::Raise(outlook::err::kNoAccess, "The recipient cannot be removed.");
  auto& rows = item_->Change().recipients;
  // Set before the row leaves the list, since other RecipientImpl objects may still hold it; their
  // next call then raises object deleted.
  row_->detached = true;
  std::erase(rows, row_);
}

int32_t RecipientsImpl::Count() {
  item_->CheckLive();
  return static_cast<int32_t>(LiveRows(item_->Data()).size());
}

// Indexes start at 1: with three live rows, 1 to 3 are accepted, and 0 or 4 raises. Each call
// makes a new wrapper, but wrappers of one recipient share its row and so see each other's
// changes.
outlook::RecipientPtr RecipientsImpl::Item(int32_t index) {
  item_->CheckLive();
  auto rows = LiveRows(item_->Data());
  if (index < 1 || index > static_cast<int32_t>(rows.size()))
    outlook::RaiseIndexOutOfBounds();
  return std::make_shared<RecipientImpl>(item_, item_->StatePtr(),
                                         rows[static_cast<size_t>(index - 1)]);
}

// The new recipient is a To recipient and stays unresolved until Resolve or ResolveAll runs, even
// when the text holds a full address.
outlook::RecipientPtr RecipientsImpl::Add(std::string_view name) {
  item_->CheckLive();
  auto row = MakeRecipientRow(name, outlook::OlMailRecipientType::olTo);
  item_->Change().recipients.push_back(row);
  return std::make_shared<RecipientImpl>(item_, item_->StatePtr(), row);
}

void RecipientsImpl::Remove(int32_t index) {
  Item(index)->Delete();
}

// Goes on after a failure so that as many rows as possible are resolved. With one row already
// resolved, one that resolves now and one that does not, it returns false yet marks the item
// changed. An empty list returns true.
bool RecipientsImpl::ResolveAll() {
  item_->CheckLive();
  bool all = true;
  bool changed = false;
  for (auto& row : LiveRows(item_->Data())) {
    if (RowResolved(row->props))
      continue;
    if (ResolveRow(item_->State(), row->props))
      changed = true;
    else
      all = false;
  }
  if (changed)
    item_->Change();
  return all;
}

// Joins the display names only, in list order, as in "Ann; Bob"; addresses are not part of the
// line. No matching recipient gives an empty string.
std::string RecipientLine(const ItemData& data, outlook::OlMailRecipientType type) {
  std::string out;
  for (const auto& r : data.recipients) {
    if (r->detached || r->props.Long(PR_RECIPIENT_TYPE, 1) != static_cast<int32_t>(type))
      continue;
    if (!out.empty())
      out += "; ";
    out += r->props.Text(PR_DISPLAY_NAME);
  }
  return out;
}

// Replaces all recipients of one type with fresh, unresolved rows, even for names that were there
// before; EditRecipientLine is the variant that keeps resolved ones. Old rows are detached first
// so that recipients still held by callers raise. New rows go after those of the other types.
void SetRecipientLine(ItemImpl& item, outlook::OlMailRecipientType type, std::string_view line) {
  auto& rows = item.Change().recipients;
  for (auto& r : rows)
    if (r->props.Long(PR_RECIPIENT_TYPE, 1) == static_cast<int32_t>(type))
      r->detached = true;
  std::erase_if(rows, [](const RowPtr& r) { return r->detached; });
  for (const auto& entry : SplitRecipientLine(line))
    rows.push_back(MakeRecipientRow(entry, type));
}

// If "Ann; Bob" are both resolved and the line becomes "Bob; Cy", Bob's row is reused with its
// entry id, Ann's stays detached and Cy gets a new unresolved row. The kept and new rows follow
// the order of the new line.
void EditRecipientLine(ItemImpl& item, outlook::OlMailRecipientType type, std::string_view line) {
  auto& rows = item.Change().recipients;
  std::vector<RowPtr> resolved;
  for (auto& r : rows) {
    if (r->detached || r->props.Long(PR_RECIPIENT_TYPE, 1) != static_cast<int32_t>(type))
      continue;
    if (RowResolved(r->props))
      resolved.push_back(r);
    // Every row of the type is detached and removed, including those to be kept; the resolved
    // vector holds the latter alive until they are matched below.
    r->detached = true;
  }
  std::erase_if(rows, [](const RowPtr& r) { return r->detached; });
  for (const auto& entry : SplitRecipientLine(line)) {
    // The whole entry is compared with the display name, exactly and with case. An entry spelled
    // differently from the stored name starts over as an unresolved row.
    auto kept = std::find_if(resolved.begin(), resolved.end(), [&](const RowPtr& r) {
      return r->props.Text(PR_DISPLAY_NAME) == entry;
    });
    if (kept == resolved.end()) {
      rows.push_back(MakeRecipientRow(entry, type));
      continue;
    }
    (*kept)->detached = false;
    rows.push_back(*kept);
    // A row can be claimed once: for "Ann; Ann" with a single resolved Ann, the first entry takes
    // her row and the second gets a new one.
    resolved.erase(kept);
  }
}

}  // namespace corvane::sim
