// The stand-in's ContactItem and DistListItem. A contact's fields are kept
// under the tags Outlook gives them (given name 0x3A06, surname 0x3A11, the
// e-mail fields at 0x8080.., ...), the named ones at fixed ids, so the
// safe-item library and folder tables read the same values.
#pragma once

#include <optional>

#include "platform/outlook/contact_item.h"
#include "sim/item_impl.h"
#include "sim/session_state.h"

namespace corvane::sim {

// The tag of a contact field by its object-model name (case-insensitive),
// for the text fields and the two dates.
std::optional<PropTag> ContactFieldTag(std::string_view name);

class SimContactItem : public outlook::ContactItem, public ItemImpl {
 public:
  using ItemImpl::ItemImpl;

#define CORVANE_SIM_TEXT_FIELD(F) \
  std::string F() const override; \
  void Set##F(std::string_view value) override;
  CORVANE_CONTACT_TEXT_FIELDS(CORVANE_SIM_TEXT_FIELD)
#undef CORVANE_SIM_TEXT_FIELD
#define CORVANE_SIM_DATE_FIELD(F) \
  com::Date F() const override;   \
  void Set##F(com::Date value) override;
  CORVANE_CONTACT_DATE_FIELDS(CORVANE_SIM_DATE_FIELD)
#undef CORVANE_SIM_DATE_FIELD

  int32_t DefaultFolderKind() const override {
    return 10;
  }
  bool GetBuiltIn(std::string_view name, com::Variant& out) const override;
  bool SetBuiltIn(std::string_view name, const com::Variant& value) override;
  void BeforeSave() override;

  // A field's text as Outlook shows it (FullName composed when not set, the
  // e-mail display names and types derived).
  std::string FieldText(std::string_view name) const;
  void SetFieldText(std::string_view name, std::string_view value);
};

class SimDistListItem : public outlook::DistListItem, public ItemImpl {
 public:
  using ItemImpl::ItemImpl;

  std::string DLName() const override;
  void SetDLName(std::string_view name) override;
  int32_t MemberCount() const override;
  outlook::RecipientPtr GetMember(int32_t index) override;
  void AddMember(const outlook::RecipientPtr& recipient) override;
  void RemoveMember(const outlook::RecipientPtr& recipient) override;

  int32_t DefaultFolderKind() const override { return 10; }
  bool GetBuiltIn(std::string_view name, com::Variant& out) const override;
  bool SetBuiltIn(std::string_view name, const com::Variant& value) override;

  // Adds a member row directly (the profile builder's contacts, one-offs and
  // nested lists).
  // Appends a member row (unsaved); returns it.
  RowPtr AddMemberRow(const Resolution& member);
};

}  // namespace corvane::sim
