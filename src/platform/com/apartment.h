// Apartment: the context an object runs in, holding its own copy of the
// add-in's globals and of its forms' default instances.
//
// One thread runs everything; an apartment is a context, as COM's
// single-threaded apartments are to the code that runs in them. The main
// apartment always exists; other apartments (Word's, in tests) are created
// by name. Apartment::Current() is the one whose globals the running code
// sees; ApartmentScope makes another one current for its lifetime and
// restores the previous one when it ends, also when the body throws.
//
// Globals live in typed slots: Slot<T>() is the apartment's T, made on first
// use while that apartment is current, so each apartment has its own. Slots
// are destroyed in reverse order of creation, with their apartment current.
//
// An object belongs to the apartment in which it was handed out. A reference
// that travels to another apartment travels as a proxy (Marshal): calls by
// name on the proxy run in the owner's apartment for their duration and
// block the caller, the arguments travel both ways (by-reference results
// included), and objects inside them are marshalled in turn, so each stays
// owned by its apartment. A proxy returning home is unwrapped to the object
// itself. Calling a proxy whose apartment has ended raises
// RPC_E_DISCONNECTED.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::com {

class ApartmentProxy;

class Apartment : public std::enable_shared_from_this<Apartment> {
  struct Private {};

 public:
  Apartment(Private, std::string name);
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  // The main apartment, named "Main"; it lives for the process.
  static Apartment& Main();
  // The apartment whose globals the running code sees (Main unless a scope
  // says otherwise).
  static Apartment& Current();
  // A new apartment; it ends when the last reference to it goes (scopes and
  // proxies do not keep it alive beyond that).
  static std::shared_ptr<Apartment> Create(std::string name);

  const std::string& Name() const { return name_; }
  bool IsCurrent() const { return &Current() == this; }

  // This apartment's T, default-constructed on first use with this
  // apartment current.
  template <class T>
  T& Slot() {
    if (void* existing = FindSlot(typeid(T)))
      return *static_cast<T*>(existing);
    std::shared_ptr<void> made =
        MakeInHere([] { return std::shared_ptr<void>(std::make_shared<T>()); });
    return *static_cast<T*>(StoreSlot(typeid(T), std::move(made)));
  }
  // This apartment's T if it was made, else nullptr.
  template <class T>
  T* FindSlot() {
    return static_cast<T*>(FindSlot(typeid(T)));
  }
  // Destroys every slot (newest first), so the next use starts afresh: a
  // test's way back to a clean apartment.
  void ResetSlots();

 private:
  friend class ApartmentScope;
  friend class ApartmentProxy;
  friend ObjectPtr Marshal(const ObjectPtr&, Apartment&, Apartment&);

  void* FindSlot(std::type_index type) const;
  void* StoreSlot(std::type_index type, std::shared_ptr<void> value);
  std::shared_ptr<void> MakeInHere(const std::function<std::shared_ptr<void>()>& make);
  ObjectPtr ProxyFor(const ObjectPtr& object);

  std::string name_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> slots_;  // in creation order
  // One proxy per object owned here, so an object keeps one identity in
  // every other apartment (the proxy holds the object, the map does not).
  std::vector<std::pair<const Object*, std::weak_ptr<ApartmentProxy>>> proxies_;
};

// Makes an apartment current for the scope's lifetime.
class ApartmentScope {
 public:
  explicit ApartmentScope(Apartment& apartment);
  ~ApartmentScope();
  ApartmentScope(const ApartmentScope&) = delete;
  ApartmentScope& operator=(const ApartmentScope&) = delete;

 private:
  std::shared_ptr<Apartment> entered_;  // kept alive while current
  Apartment* previous_;
};

// A reference to `object`, owned by `owner`, fit for use in `user`: the object
// itself when user is owner, else a proxy that runs calls in owner. A proxy
// is unwrapped when it reaches its own apartment, and passed on as it is
// anywhere else. Nothing stays Nothing.
ObjectPtr Marshal(const ObjectPtr& object, Apartment& owner,
                  Apartment& user = Apartment::Current());

// Marshals every object inside a Variant (arrays included), in place.
void MarshalVariant(Variant& value, Apartment& owner, Apartment& user);

// The proxy of an object owned by another apartment.
class ApartmentProxy final : public Object {
 public:
  ApartmentProxy(ObjectPtr target, std::weak_ptr<Apartment> owner);

  // The target's TypeName, asked in its apartment.
  std::string TypeName() const override;
  Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args) override;

  const ObjectPtr& Target() const { return target_; }
  // The owning apartment, or nullptr when it has ended.
  std::shared_ptr<Apartment> Owner() const { return owner_.lock(); }

 private:
  std::shared_ptr<Apartment> LockOwner() const;

  ObjectPtr target_;
  std::weak_ptr<Apartment> owner_;
};

// The proxy behind `object`, or nullptr when it is no proxy.
const ApartmentProxy* AsProxy(const ObjectPtr& object);

// The object itself behind a reference from any apartment: a proxy's target,
// else the object as it is. For the add-in's typed references to objects
// whose state is the same in every apartment (a recordset, a resource
// reader): the caller then uses that one object directly.
ObjectPtr ObjectBehind(const ObjectPtr& object);
template <class T>
std::shared_ptr<T> ObjectBehindAs(const ObjectPtr& object) {
  return std::dynamic_pointer_cast<T>(ObjectBehind(object));
}

}  // namespace corvane::com
