// UserProperties of the stand-in's items: each a named property of the
// public-strings set under its name, with the list of names and types kept in
// the item's definitions property, in the order they were added.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outlook/user_property.h"

namespace corvane::sim {

class ItemImpl;

class UserPropertiesImpl : public outlook::UserProperties {
 public:
  explicit UserPropertiesImpl(std::shared_ptr<ItemImpl> item) : item_(std::move(item)) {}

  int32_t Count() override;
  outlook::UserPropertyPtr Item(int32_t index) override;
  outlook::UserPropertyPtr Item(std::string_view name) override;
  outlook::UserPropertyPtr Add(std::string_view name, outlook::OlUserPropertyType type,
                               bool addToFolderFields) override;
  outlook::UserPropertyPtr Find(std::string_view name) override;
  void Remove(int32_t index) override;

 private:
  std::shared_ptr<ItemImpl> item_;
};

class UserPropertyImpl : public outlook::UserProperty {
 public:
  UserPropertyImpl(std::shared_ptr<ItemImpl> item, std::string name)
      : item_(std::move(item)), name_(std::move(name)) {}

  std::string Name() const override { return name_; }
  outlook::OlUserPropertyType Type() const override;
  com::Variant Value() const override;
  void SetValue(const com::Variant& value) override;
  void Delete() override;

 private:
  std::shared_ptr<ItemImpl> item_;
  std::string name_;
};

// The value of an item's user property, when it has one of that name.
std::optional<com::Variant> UserPropertyValue(const ItemImpl& item, std::string_view name);
// Sets an existing user property; false when the item has none of that name.
bool SetUserPropertyValue(ItemImpl& item, std::string_view name, const com::Variant& value);

}  // namespace corvane::sim
