// As<T>: VB's Set x = obj with x declared of a given Outlook type. Nothing
// stays Nothing; an object of another kind raises 13, "Type mismatch" (a
// store root's Parent, the NameSpace, used as a Folder). An object of
// another apartment (a proxy, as Word's apartment sees Outlook's objects)
// is taken as the object it stands for, as a typed reference to a
// marshalled interface is: the calls made through it are its own.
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
  if (!typed) {
    if (const com::ApartmentProxy* proxy = com::AsProxy(object))
      typed = std::dynamic_pointer_cast<T>(proxy->Target());
  }
  if (!typed)
    RaiseTypeMismatch();
  return typed;
}

}  // namespace corvane::outlook
