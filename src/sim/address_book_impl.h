// The stand-in's address book as Outlook's object model shows it: the
// Global Address List over the profile's directory, one address list per
// contact folder, their entries, the Exchange views of directory entries,
// and the Select Names dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/address_book.h"
#include "platform/outlook/select_names_dialog.h"
#include "sim/address_book.h"
#include "sim/session_state.h"

namespace corvane::sim {

// The Outlook entry of a directory entry: an ExchangeUser or an
// ExchangeDistributionList.
outlook::AddressEntryPtr MakeDirectoryEntry(const std::shared_ptr<SessionState>& state,
                                            size_t index);
// The entry a directory entry id names, or null.
outlook::AddressEntryPtr DirectoryEntryOfId(const std::shared_ptr<SessionState>& state,
                                            std::string_view entryIdHex);

class AddressEntriesImpl : public outlook::AddressEntries {
 public:
  using Maker = std::function<outlook::AddressEntryPtr(size_t)>;
  AddressEntriesImpl(size_t count, Maker make) : count_(count), make_(std::move(make)) {}
  int32_t Count() override { return static_cast<int32_t>(count_); }
  outlook::AddressEntryPtr Item(int32_t index) override;

 private:
  size_t count_;
  Maker make_;
};

outlook::AddressListsPtr MakeAddressLists(const std::shared_ptr<SessionState>& state);
// Raises when the profile has no directory.
outlook::AddressListPtr MakeGlobalAddressList(const std::shared_ptr<SessionState>& state);
outlook::SelectNamesDialogPtr MakeSelectNamesDialog(const std::shared_ptr<SessionState>& state);

}  // namespace corvane::sim
