// Recipients of the stand-in's messages (and members of its distribution
// lists): views over an item's recipient rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/outlook/recipient.h"
#include "sim/item_data.h"
#include "sim/session_state.h"

namespace corvane::sim {

class ItemImpl;

class AddressEntryImpl : public outlook::AddressEntry {
 public:
  explicit AddressEntryImpl(const PropBag& row);
  std::string Name() const override { return name_; }
  std::string Address() const override { return address_; }
  std::string Type() const override { return type_; }
  outlook::OlAddressEntryUserType AddressEntryUserType() const override { return userType_; }
  outlook::OlDisplayType DisplayType() const override {
    return type_ == "MAPIPDL" ? outlook::OlDisplayType::olPrivateDistList
                              : outlook::OlDisplayType::olUser;
  }
  std::string ID() const override { return id_; }

 private:
  std::string name_, address_, type_, id_;
  outlook::OlAddressEntryUserType userType_;
};

class RecipientImpl : public outlook::Recipient {
 public:
  // item: the owner (null for a recipient of no item, as CreateRecipient makes).
  RecipientImpl(std::shared_ptr<ItemImpl> item, std::shared_ptr<SessionState> state, RowPtr row,
                bool readOnly = false);

  std::string Name() const override;
  std::string Address() const override;
  outlook::OlMailRecipientType Type() const override;
  void SetType(outlook::OlMailRecipientType type) override;
  bool Resolved() const override;
  bool Resolve() override;
  int32_t Index() const override;
  outlook::AddressEntryPtr AddressEntry() override;
  void Delete() override;

  const RowPtr& RowRef() const { return row_; }

 private:
  void CheckLive() const;
  void CheckMemberReadable() const;
  std::shared_ptr<ItemImpl> item_;
  std::shared_ptr<SessionState> state_;
  RowPtr row_;
  bool readOnly_;
};

class RecipientsImpl : public outlook::Recipients {
 public:
  explicit RecipientsImpl(std::shared_ptr<ItemImpl> item) : item_(std::move(item)) {}

  int32_t Count() override;
  outlook::RecipientPtr Item(int32_t index) override;
  outlook::RecipientPtr Add(std::string_view name) override;
  void Remove(int32_t index) override;
  bool ResolveAll() override;

 private:
  std::shared_ptr<ItemImpl> item_;
};

// A recipient row for a text ("Name <addr>", an address or a name), unresolved.
RowPtr MakeRecipientRow(std::string_view text, outlook::OlMailRecipientType type);
// Resolves a row in place; false when it stays unresolved.
bool ResolveRow(SessionState& state, PropBag& row);
void ApplyResolution(PropBag& row, const Resolution& r);
bool RowResolved(const PropBag& row);

// To, CC, BCC as text: the display names of that type joined by "; ".
std::string RecipientLine(const ItemData& data, outlook::OlMailRecipientType type);
// Replaces the recipients of that type with the entries of the line.
void SetRecipientLine(ItemImpl& item, outlook::OlMailRecipientType type, std::string_view line);
// The line as a person edits it in the compose window: an entry that is the
// display name of a resolved recipient of that type keeps that recipient
// (the window shows it resolved); the other entries are new, unresolved.
void EditRecipientLine(ItemImpl& item, outlook::OlMailRecipientType type, std::string_view line);

}  // namespace corvane::sim
