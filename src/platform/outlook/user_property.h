// UserProperties and UserProperty: an item's custom fields, kept as named
// properties of the public-strings set under their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class UserProperty : public com::Object {
 public:
  std::string TypeName() const override { return "UserProperty"; }
  OlObjectClass Class() const { return OlObjectClass::olUserProperty; }

  virtual std::string Name() const = 0;
  virtual OlUserPropertyType Type() const = 0;
  virtual com::Variant Value() const = 0;
  // Converted to the property's type; a value that does not convert raises 13.
  virtual void SetValue(const com::Variant& value) = 0;
  virtual void Delete() = 0;
};

class UserProperties : public com::Object {
 public:
  std::string TypeName() const override { return "UserProperties"; }
  OlObjectClass Class() const { return OlObjectClass::olUserProperties; }

  virtual int32_t Count() = 0;
  virtual UserPropertyPtr Item(int32_t index) = 0;          // 1-based
  virtual UserPropertyPtr Item(std::string_view name) = 0;  // raises when absent
  // Adds a property (or returns the existing one of that name and type).
  virtual UserPropertyPtr Add(std::string_view name, OlUserPropertyType type,
                              bool addToFolderFields = true) = 0;
  // nullptr when the item has no property of that name (case-insensitive).
  virtual UserPropertyPtr Find(std::string_view name) = 0;
  virtual void Remove(int32_t index) = 0;
};

}  // namespace corvane::outlook
