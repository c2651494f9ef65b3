// Object's default call by name: an object that publishes no members raises 438.
#include "platform/com/object.h"

#include "platform/com/com_error.h"
#include "platform/com/variant.h"

namespace corvane::com {

Variant Object::Invoke(std::string_view, CallKind, std::span<Variant>) {
  throw ComError(err::kMethodNotSupported, TypeName());
}

}  // namespace corvane::com
