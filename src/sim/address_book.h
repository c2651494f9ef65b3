// AddressBook: the profile's Exchange directory, the Global Address List:
// users and distribution lists (which may nest), each a property bag as the
// directory keeps it (PR_DISPLAY_NAME, PR_EMAIL_ADDRESS with the legacy DN,
// PR_ADDRTYPE "EX", PR_SMTP_ADDRESS, PR_EMS_AB_PROXY_ADDRESSES, PR_OBJECT_TYPE,
// PR_DISPLAY_TYPE and the directory fields).
//
// It is read from the "address_book" part of a profile description (see
// tests/fixtures/profiles/README.md), kept in the profile as
// address_book.json, and read-only while Outlook runs.
//
// Faults an entry can carry: "deleted" (every property read raises
// 0x8000FFFF, as an entry removed from the directory does), "unreadable"
// tags (those reads raise MAPI_E_NO_ACCESS) and "unresolvable" (no name or
// address resolves to it; "address": only its legacy DN resolves to nothing).
//
// Look-ups by name, address and entry id go through indexes made once with
// the directory (it is read-only), so resolving every entry of a large
// directory stays linear.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/prop_value.h"

namespace corvane::sim {

// A fault in a description: the JSON pointer below "address_book" and what is wrong.
class AddressBookError : public std::runtime_error {
 public:
  AddressBookError(std::string pointer, const std::string& message)
      : std::runtime_error(message), pointer_(std::move(pointer)) {}
  const std::string& Pointer() const { return pointer_; }

 private:
  std::string pointer_;
};

inline constexpr int32_t kDeletedEntryError = static_cast<int32_t>(0x8000FFFF);
inline constexpr int32_t kNoAccessError = static_cast<int32_t>(0x80070005);

struct AbEntry {
  std::string key;  // the description's id
  bool list = false;
  PropBag props;
  std::vector<size_t> members;  // indices of the list's direct members
  std::string entryId;          // hex
  bool deleted = false;
  bool unresolvable = false;
  bool addressUnresolvable = false;  // the legacy DN answers to nothing
  std::vector<PropTag> unreadable;
  // A user's AddressEntryUserType: 0 a mailbox user, 5 a remote user, 2 a
  // public folder ("kind": "user", "remote", "public_folder").
  int32_t userKind = 0;

  std::string Name() const;
  std::string LegacyDn() const;
  std::string Smtp() const;  // PR_SMTP_ADDRESS, else the primary proxy
  std::vector<std::string> Proxies() const;
  // Raises as a read of that tag raises (deleted, unreadable), else returns.
  void CheckRead(PropTag tag) const;
};

class AddressBook {
 public:
  // Reads and checks the description's "address_book" object.
  static std::shared_ptr<AddressBook> FromJson(const nlohmann::json& j);

  const std::string& GalName() const { return galName_; }
  const std::vector<AbEntry>& Entries() const { return entries_; }
  const AbEntry* ByEntryId(std::string_view entryIdHex) const;
  std::optional<size_t> IndexOfEntryId(std::string_view entryIdHex) const;
  // The resolvable entries a name or address text names: display name,
  // alias, legacy DN, SMTP or proxy address (without regard to case), in
  // directory order.
  std::vector<size_t> Match(std::string_view text) const;
  // The first entry, in list order, whose legacy DN or SMTP address is the
  // text (without regard to case); deleted and unresolvable entries answer
  // to nothing.
  std::optional<size_t> ByAddress(std::string_view text) const;
  // The entries in the order the list shows them (by display name).
  const std::vector<size_t>& SortedByName() const { return sortedByName_; }

 private:
  void BuildIndexes();

  std::string galName_ = "Global Address List";
  std::vector<AbEntry> entries_;
  std::vector<size_t> sortedByName_;
  // Folded texts (as EqualsText compares them) to entries.
  std::unordered_map<std::string, std::vector<size_t>> byText_;
  std::unordered_map<std::string, size_t> byAddress_;
  std::unordered_map<std::string, size_t> byEntryId_;
};

// The text as runtime::EqualsText compares it, every character case-folded:
// two texts are equal so when their folded texts are the same.
std::string FoldedText(std::string_view text);

// The directory's entry id of a legacy DN (the Exchange address-book shape:
// flags, the directory's provider UID, version, type, the DN).
std::string ExchangeEntryId(std::string_view legacyDn, bool list);

}  // namespace corvane::sim
