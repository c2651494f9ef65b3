// Variant: VB's Variant as a value type.
//
// It holds one of the kinds VB's VarType reports. Text is UTF-8. A Date is an
// OLE automation date (days since 1899-12-30, the fraction is the time of
// day). An object reference may be Nothing (an Object variant holding null).
// Arrays are SafeArrays of Variants with VB's bounds and are copied with the
// variant, as VB copies arrays on assignment.
//
// This header only stores and compares values. The conversions with VB's
// rules (CStr, CLng, CInt, CDbl, CBool, CDate, Val, IsDate), which depend on
// the locale, live in platform/runtime/conversions.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/object.h"

namespace corvane::com {

// VB's VarType codes.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,  // 16-bit
  Long = 3,     // 32-bit
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Byte = 17,
  Array = 8192,  // vbArray; an array's VarType is vbArray + vbVariant here
};

// "VT_BSTR", "VT_I4", ... for test output and traces.
const char* VarTypeName(VarType t);

struct Date {
  double serial = 0.0;  // OLE automation date
  friend bool operator==(Date, Date) = default;
};

struct Currency {
  int64_t scaled = 0;  // value times 10,000
  friend bool operator==(Currency, Currency) = default;
};

// A VB error value (CVErr), such as Excel's #N/A cell.
struct ErrorValue {
  int32_t scode = 0;
  friend bool operator==(ErrorValue, ErrorValue) = default;
};

class SafeArray;

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();

  Variant(bool v) : value_(v) {}
  Variant(int16_t v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(uint8_t v) : value_(v) {}
  Variant(float v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(Currency v) : value_(v) {}
  Variant(Date v) : value_(v) {}
  Variant(ErrorValue v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(ObjectPtr v) : value_(std::move(v)) {}    // null: Nothing
  Variant(std::nullptr_t) : value_(ObjectPtr()) {}  // Nothing
  template <class T>
  requires std::is_base_of_v<Object, T> Variant(std::shared_ptr<T> v)
      : value_(ObjectPtr(std::move(v))) {}
  Variant(SafeArray v);

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept = default;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept = default;
  ~Variant();

  VarType Type() const;
  bool IsEmpty() const { return Type() == VarType::Empty; }
  bool IsNull() const { return Type() == VarType::Null; }
  bool IsObject() const { return Type() == VarType::Object; }
  bool IsNothing() const;  // an Object variant holding no object
  bool IsArray() const { return Type() == VarType::Array; }
  bool IsString() const { return Type() == VarType::String; }
  // True for the numeric kinds (Integer, Long, Single, Double, Currency, Byte).
  bool IsNumber() const;

  // The stored value when it is of exactly that kind, else nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&value_);
  }

  // The object held; raises 424 "Object required" when this is not an object
  // variant; returns null for Nothing.
  ObjectPtr AsObject() const;
  // The array held; raises 13 "Type mismatch" when this is not an array.
  const SafeArray& AsArray() const;
  SafeArray& AsArray();

  // Same kind and same value (objects by identity). Not VB's "=" operator,
  // which converts; that is runtime::CompareValues.
  friend bool operator==(const Variant& a, const Variant& b);

  // "VT_BSTR \"abc\"", "VT_I4 42", "VT_DISPATCH Nothing": for test output.
  std::string DebugString() const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct ArrayBox {
    std::unique_ptr<SafeArray> array;
  };
  using Value = std::variant<std::monostate, NullTag, int16_t, int32_t, float, double, Currency,
                             Date, std::string, ObjectPtr, ErrorValue, bool, uint8_t, ArrayBox>;
  Value value_;
};

// gtest prints Variants through this.
void PrintTo(const Variant& v, std::ostream* os);

// A VB array of Variants: one or more dimensions, each with its own lower and
// upper bound (VB arrays are 0-based by default; Excel's ranges and ADO's
// GetRows give other shapes). Elements are stored with the first dimension
// varying fastest, as in a SAFEARRAY.
class SafeArray {
 public:
  struct Bound {
    int32_t lower = 0;
    int32_t upper = -1;  // upper < lower: an empty dimension
    int32_t Count() const { return upper >= lower ? upper - lower + 1 : 0; }
  };

  SafeArray() = default;  // one empty dimension, like Array()
  explicit SafeArray(std::vector<Bound> bounds);
  // A 0-based one-dimensional array of the given values.
  static SafeArray Of(std::vector<Variant> values);

  int32_t Dimensions() const { return static_cast<int32_t>(bounds_.size()); }
  // LBound / UBound of a 1-based dimension; raise 9 for a dimension out of range.
  int32_t LBound(int32_t dimension = 1) const;
  int32_t UBound(int32_t dimension = 1) const;
  size_t ElementCount() const { return data_.size(); }

  // Element access by VB indices (one per dimension); raise 9 out of range.
  const Variant& At(std::initializer_list<int32_t> indices) const;
  Variant& At(std::initializer_list<int32_t> indices);
  const Variant& operator[](int32_t index) const { return At({index}); }
  Variant& operator[](int32_t index) { return At({index}); }

  // ReDim Preserve: only the last dimension's upper bound changes; existing
  // elements are kept, new ones are Empty. The new upper bound may be one
  // below the lower bound (an empty array); anything lower raises 9.
  void RedimPreserve(int32_t newUpper);

  const std::vector<Variant>& Elements() const { return data_; }
  // The elements for in-place change (the shape stays as it is).
  std::span<Variant> MutableElements() { return data_; }

  friend bool operator==(const SafeArray& a, const SafeArray& b);

 private:
  size_t Offset(std::initializer_list<int32_t> indices) const;

  std::vector<Bound> bounds_{Bound{}};
  std::vector<Variant> data_;
};

}  // namespace corvane::com
