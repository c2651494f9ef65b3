// As<T>: VB's Set x = obj with x declared of a given Outlook type. Nothing
// stays Nothing; an object of another kind raises 13, "Type mismatch" (a
// store root's Parent, the NameSpace, used as a Folder). A reference handed
// over from another apartment (a proxy) is of the kind of the object behind
// it, as a marshalled interface is: the typed reference is that object.
#pragma once

#include <memory>

#include "platform/com/apartment.h"
#include "platform/com/object.h"
#include "platform/outlook/errors.h"

namespace corvane::outlook {

template <class T, class From>
std::shared_ptr<T> As(const std::shared_ptr<From>& object) {
  if (!object)
    return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed)
    typed = std::dynamic_pointer_cast<T>(com::ObjectBehind(object));
  if (!typed)
    RaiseTypeMismatch();
  return typed;
}

}  // namespace corvane::outlook
