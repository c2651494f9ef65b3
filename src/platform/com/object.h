// Object: the base of every object that the platform hands out or the add-in
// publishes (what IUnknown and IDispatch are on Windows).
//
// Lifetime is std::shared_ptr: an object lives while someone holds it, as a
// COM reference would keep it. Late binding is Invoke: a call by name, the way
// VB calls an object declared As Object, with arguments that the callee may
// change (by-reference parameters).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace corvane::com {

class Variant;

// What a call by name does: call a method, read a property, or assign one
// (the assigned value is the last argument).
enum class CallKind { Method, PropertyGet, PropertyPut };

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // VB's TypeName of the object ("MailItem", "Recordset", "crvConnect").
  virtual std::string TypeName() const = 0;

  // A call by name. Names compare case-insensitively, as in VB. Arguments are
  // in call order; the callee may assign to them (by-reference parameters).
  // The default raises 438, "Object doesn't support this property or method".
  virtual Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args);
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace corvane::com
