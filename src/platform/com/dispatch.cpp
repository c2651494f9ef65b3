// Member tables of classes called by name, and VB's CallByName.
#include "platform/com/dispatch.h"

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"

namespace corvane::com {

// Keeps a table from case-folded member names to handlers and runs the one that a call by name
// selects. Each name has three separate slots, for method, read and assignment, and the listing
// methods all fill them through Add. A call goes from CallByName through the object's virtual
// Invoke to the table, where Resolve picks the slot and the argument count is checked before the
// handler runs.
Dispatch& Dispatch::Add(std::string_view name, Member Entry::*slot, int minArgs, int maxArgs,
                        Handler handler) {
  std::string folded = FoldName(name);
  // Must precede the operator[] below, which inserts the key. A name listed again, even in other
  // case or for another slot, thus keeps its first spelling and place in names_.
  if (!members_.contains(folded))
    names_.emplace_back(name);
  Member& member = members_[folded].*slot;
  member.minArgs = minArgs;
  // An upper limit below the lower one is raised to it: 2 and 0 become exactly 2.
  member.maxArgs = maxArgs < minArgs ? minArgs : maxArgs;
  member.handler = std::move(handler);
  return *this;
}

Dispatch& Dispatch::Method(std::string_view name, int args, Handler handler) {
  return Add(name, &Entry::method, args, args, std::move(handler));
}

Dispatch& Dispatch::Method(std::string_view name, int minArgs, int maxArgs, Handler handler) {
  return Add(name, &Entry::method, minArgs, maxArgs, std::move(handler));
}

Dispatch& Dispatch::PropertyGet(std::string_view name, int args, Handler handler) {
  return Add(name, &Entry::get, args, args, std::move(handler));
}

Dispatch& Dispatch::PropertyPut(std::string_view name, int args, Handler handler) {
  return Add(name, &Entry::put, args, args, std::move(handler));
}

Dispatch& Dispatch::Property(std::string_view name, std::function<Variant()> get,
                             std::function<void(const Variant&)> put) {
  PropertyGet(name, 0, [get = std::move(get)](std::span<Variant>) { return get(); });
  // Without this test the wrapping lambda would fill the slot even for an empty put, and
  // assignments would no longer raise 438.
  if (put) {
    PropertyPut(name, 1, [put = std::move(put)](std::span<Variant> args) {
      put(args[0]);
      return Variant();
    });
  }
  return *this;
}

const Dispatch::Member* Dispatch::Resolve(std::string_view name, CallKind kind) const {
  auto it = members_.find(FoldName(name));
  if (it == members_.end())
    return nullptr;
  const Entry& e = it->second;
  switch (kind) {
    // A filled slot of the requested kind wins; the fallback ignores argument counts, so a
    // mismatch there raises 450 rather than trying the other slot.
    case CallKind::Method:
      return e.method ? &e.method : e.get ? &e.get : nullptr;
    case CallKind::PropertyGet:
      return e.get ? &e.get : e.method ? &e.method : nullptr;
    case CallKind::PropertyPut:
      return e.put ? &e.put : nullptr;
  }
  return nullptr;
}

bool Dispatch::Has(std::string_view name, CallKind kind) const {
  return Resolve(name, kind) != nullptr;
}

Variant Dispatch::Invoke(std::string_view typeName, std::string_view name, CallKind kind,
                         std::span<Variant> args) const {
  const Member* member = Resolve(name, kind);
  if (!member)
    throw ComError(err::kMethodNotSupported, std::string(typeName));
  const auto count = static_cast<int>(args.size());
  if (count < member->minArgs || count > member->maxArgs) {
    throw ComError(err::kWrongNumberOfArguments, std::string(typeName));
  }
  // The handler is copied so that a member which replaces the table's entry
  // while it runs (re-listing itself) keeps running safely.
  Handler handler = member->handler;
  return handler(args);
}

Variant DispatchObject::Invoke(std::string_view name, CallKind kind, std::span<Variant> args) {
  return members_.Invoke(TypeName(), name, kind, args);
}

Variant CallByName(const ObjectPtr& object, std::string_view name, CallKind kind,
                   std::span<Variant> args) {
  // Checked first because the virtual call below dereferences the object.
  if (!object)
    throw ComError(err::kObjectVariableNotSet);
  return object->Invoke(name, kind, args);
}

}  // namespace corvane::com
