// PropertyAccessor: an object's MAPI properties by DASL schema name (see
// proptag.h) or by tag. Reading or deleting a property the object lacks
// raises "The property ... is unknown or cannot be found." Text comes as
// text, times as dates, PT_BINARY as an array of bytes, multi-valued text as
// an array of text. TryGetProperty reads without raising for a property
// the object lacks, for callers to which absence is an ordinary answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/outlook/errors.h"

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/proptag.h"

namespace corvane::outlook {

class PropertyAccessor : public com::Object {
 public:
  std::string TypeName() const override { return "PropertyAccessor"; }
  OlObjectClass Class() const { return OlObjectClass::olPropertyAccessor; }

  virtual com::Variant GetProperty(std::string_view schemaName) = 0;
  virtual void SetProperty(std::string_view schemaName, const com::Variant& value) = 0;
  virtual void DeleteProperty(std::string_view schemaName) = 0;

  virtual com::Variant GetProperty(PropTag tag) = 0;
  // The property, or nothing where GetProperty would raise kObjectNotFound.
  virtual std::optional<com::Variant> TryGetProperty(PropTag tag) {
    try {
      return GetProperty(tag);
    } catch (const com::ComError& e) {
      if (e.Number() != err::kObjectNotFound)
        throw;
    }
    return std::nullopt;
  }
  virtual void SetProperty(PropTag tag, const com::Variant& value) = 0;
  virtual void DeleteProperty(PropTag tag) = 0;
};

}  // namespace corvane::outlook
