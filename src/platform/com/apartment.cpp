// Apartments: the current context, per-apartment slots, and the proxies that
// carry calls by name from one apartment into another.
#include "platform/com/apartment.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/com/hresult.h"

namespace corvane::com {
namespace {

// The current apartment; nullptr means Main. One thread runs the apartments;
// each thread that ever used them would see its own current one.
thread_local Apartment* g_current = nullptr;

// Makes `apartment` current without holding a reference: for the
// apartment's own destructor, when no reference to it is left to take.
class RawSwitch {
 public:
  explicit RawSwitch(Apartment* apartment) : previous_(g_current) { g_current = apartment; }
  ~RawSwitch() { g_current = previous_; }
  RawSwitch(const RawSwitch&) = delete;
  RawSwitch& operator=(const RawSwitch&) = delete;

 private:
  Apartment* previous_;
};

// Destroys the slots newest first; slots that their destructors make anew
// are destroyed as well.
void DestroySlots(std::vector<std::pair<std::type_index, std::shared_ptr<void>>>& slots) {
  while (!slots.empty()) {
    auto taken = std::move(slots);
    slots.clear();
    while (!taken.empty())
      taken.pop_back();
  }
}

}  // namespace

// ---- Apartment ------------------------------------------------------------

Apartment::Apartment(Private, std::string name) : name_(std::move(name)) {}

Apartment::~Apartment() {
  RawSwitch inHere(this);
  DestroySlots(slots_);
}

Apartment& Apartment::Main() {
  static const std::shared_ptr<Apartment> main = std::make_shared<Apartment>(Private{}, "Main");
  return *main;
}

Apartment& Apartment::Current() {
  return g_current ? *g_current : Main();
}

std::shared_ptr<Apartment> Apartment::Create(std::string name) {
  return std::make_shared<Apartment>(Private{}, std::move(name));
}

void* Apartment::FindSlot(std::type_index type) const {
  for (const auto& [key, value] : slots_) {
    if (key == type)
      return value.get();
  }
  return nullptr;
}

void* Apartment::StoreSlot(std::type_index type, std::shared_ptr<void> value) {
  // The constructor of the new value may itself have made this slot (through
  // a nested Slot<T>()); the first one made stays.
  if (void* existing = FindSlot(type))
    return existing;
  slots_.emplace_back(type, std::move(value));
  return slots_.back().second.get();
}

std::shared_ptr<void> Apartment::MakeInHere(const std::function<std::shared_ptr<void>()>& make) {
  ApartmentScope inHere(*this);
  return make();
}

void Apartment::ResetSlots() {
  ApartmentScope inHere(*this);
  DestroySlots(slots_);
}

ObjectPtr Apartment::ProxyFor(const ObjectPtr& object) {
  std::erase_if(proxies_, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [target, proxy] : proxies_) {
    if (target == object.get())
      return proxy.lock();
  }
  auto proxy = std::make_shared<ApartmentProxy>(object, weak_from_this());
  proxies_.emplace_back(object.get(), proxy);
  return proxy;
}

// ---- ApartmentScope -------------------------------------------------------

ApartmentScope::ApartmentScope(Apartment& apartment)
    : entered_(apartment.shared_from_this()), previous_(g_current) {
  g_current = &apartment;
}

ApartmentScope::~ApartmentScope() {
  g_current = previous_;
}

// ---- Marshalling ----------------------------------------------------------

const ApartmentProxy* AsProxy(const ObjectPtr& object) {
  return dynamic_cast<const ApartmentProxy*>(object.get());
}

ObjectPtr ObjectBehind(const ObjectPtr& object) {
  const ApartmentProxy* proxy = AsProxy(object);
  return proxy ? ObjectBehind(proxy->Target()) : object;
}

ObjectPtr Marshal(const ObjectPtr& object, Apartment& owner, Apartment& user) {
  if (!object)
    return object;
  if (const ApartmentProxy* proxy = AsProxy(object)) {
    // A proxy names its own owner, whoever hands it on.
    return proxy->Owner().get() == &user ? proxy->Target() : object;
  }
  if (&owner == &user)
    return object;
  return owner.ProxyFor(object);
}

void MarshalVariant(Variant& value, Apartment& owner, Apartment& user) {
  if (ObjectPtr* object = value.Get<ObjectPtr>()) {
    *object = Marshal(*object, owner, user);
    return;
  }
  if (value.IsArray()) {
    for (Variant& element : value.AsArray().MutableElements())
      MarshalVariant(element, owner, user);
  }
}

// ---- ApartmentProxy -------------------------------------------------------

ApartmentProxy::ApartmentProxy(ObjectPtr target, std::weak_ptr<Apartment> owner)
    : target_(std::move(target)), owner_(std::move(owner)) {}

std::shared_ptr<Apartment> ApartmentProxy::LockOwner() const {
  std::shared_ptr<Apartment> owner = owner_.lock();
  if (!owner)
    throw ErrorFromHResult(RPC_E_DISCONNECTED);
  return owner;
}

std::string ApartmentProxy::TypeName() const {
  std::shared_ptr<Apartment> owner = owner_.lock();
  if (!owner)
    return target_->TypeName();
  ApartmentScope inOwner(*owner);
  return target_->TypeName();
}

Variant ApartmentProxy::Invoke(std::string_view name, CallKind kind, std::span<Variant> args) {
  std::shared_ptr<Apartment> owner = LockOwner();
  Apartment& caller = Apartment::Current();
  for (Variant& a : args)
    MarshalVariant(a, caller, *owner);
  // The arguments come back to the caller also when the call raises: the
  // caller's variables never hold a bare object of another apartment.
  auto bringBack = [&] {
    for (Variant& a : args)
      MarshalVariant(a, *owner, caller);
  };
  Variant result;
  try {
    ApartmentScope inOwner(*owner);
    result = target_->Invoke(name, kind, args);
  } catch (...) {
    bringBack();
    throw;
  }
  bringBack();
  MarshalVariant(result, *owner, caller);
  return result;
}

}  // namespace corvane::com
