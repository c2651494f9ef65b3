// Dispatch: how a C++ class publishes members to calls by name (what a VB
// class's public members are to a late-bound caller).
//
// A class derives from DispatchObject and, in its constructor, lists its
// members in Members(): methods, property reads and property assignments,
// each with the number of arguments it takes. Handlers receive the caller's
// arguments in call order and may assign to them: by-reference parameters.
// Names compare without regard to case. An unknown name raises 438, a wrong
// number of arguments 450.
//
// As VB's late binding does, a read (PropertyGet) may reach a method and a
// method call may reach a property read ("x = obj.Count" with Count a
// function, "obj.Item(1)" with Item a property); an assignment reaches only a
// property assignment.
//
// CallByName is VB's CallByName: a call by name on any Object, with the
// arguments given as values or as Variant variables that receive the
// by-reference results.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::com {

class Dispatch {
 public:
  using Handler = std::function<Variant(std::span<Variant> args)>;

  // A method taking exactly `args` arguments, or between minArgs and maxArgs
  // (trailing optional arguments the caller may leave out).
  Dispatch& Method(std::string_view name, int args, Handler handler);
  Dispatch& Method(std::string_view name, int minArgs, int maxArgs, Handler handler);
  // A property read with `args` index arguments (usually none).
  Dispatch& PropertyGet(std::string_view name, int args, Handler handler);
  // A property assignment; the value assigned is the last of `args` arguments.
  Dispatch& PropertyPut(std::string_view name, int args, Handler handler);
  // A plain property without index arguments: a read and, when `put` is
  // given, an assignment.
  Dispatch& Property(std::string_view name, std::function<Variant()> get,
                     std::function<void(const Variant&)> put = {});

  bool Has(std::string_view name, CallKind kind) const;
  // Every member's name as first listed, in listing order (what a type
  // library tells of a class's members).
  const std::vector<std::string>& Names() const { return names_; }

  // Runs the member; `typeName` is the source of the errors it raises.
  Variant Invoke(std::string_view typeName, std::string_view name, CallKind kind,
                 std::span<Variant> args) const;

 private:
  struct Member {
    int minArgs = 0;
    int maxArgs = 0;
    Handler handler;
    explicit operator bool() const { return static_cast<bool>(handler); }
  };
  struct Entry {
    Member method;
    Member get;
    Member put;
  };
  Dispatch& Add(std::string_view name, Member Entry::*slot, int minArgs, int maxArgs,
                Handler handler);
  const Member* Resolve(std::string_view name, CallKind kind) const;

  std::unordered_map<std::string, Entry> members_;  // by folded name
  std::vector<std::string> names_;
};

// The base of a class whose members are called by name. Not copyable: the
// handlers it lists usually capture `this`.
class DispatchObject : public Object {
 public:
  DispatchObject() = default;
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args) override;
  // The members a call by name reaches.
  const Dispatch& PublicMembers() const { return members_; }

 protected:
  Dispatch& Members() { return members_; }

 private:
  Dispatch members_;
};

// A call by name on `object` with the arguments in place (the callee may
// change them). Nothing raises 91.
Variant CallByName(const ObjectPtr& object, std::string_view name, CallKind kind,
                   std::span<Variant> args);
inline Variant CallByName(const ObjectPtr& object, std::string_view name, CallKind kind) {
  return CallByName(object, name, kind, std::span<Variant>());
}

namespace detail {
template <class A>
void WriteBack(A&& target, Variant& value) {
  if constexpr (std::is_same_v<A, Variant&>)
    target = std::move(value);
}
}  // namespace detail

// A call by name with arguments given one by one: a Variant variable passed
// as a non-const lvalue receives what the callee assigned to its parameter
// (by reference); anything else is passed by value.
template <class... Args>
requires(sizeof...(Args) > 0 && !(sizeof...(Args) == 1 &&
                                  (std::is_convertible_v<Args, std::span<Variant>> && ...))) Variant
    CallByName(const ObjectPtr& object, std::string_view name, CallKind kind, Args&&... args) {
  std::array<Variant, sizeof...(Args)> values{Variant(args)...};
  Variant result = CallByName(object, name, kind, std::span<Variant>(values));
  size_t i = 0;
  (detail::WriteBack(std::forward<Args>(args), values[i++]), ...);
  return result;
}

}  // namespace corvane::com
