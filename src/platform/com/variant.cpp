// Variant storage, equality and test output; SafeArray bounds, element
// access and ReDim Preserve.
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/com/com_error.h"

namespace corvane::com {
namespace {

// The largest array the stand-in allocates; VB raises "Out of memory" (7)
// long before it could address more.
constexpr size_t kMaxArrayElements = size_t{1} << 28;

// Stands in for an array whose box is null, as a move leaves it. It is shared and const, so only
// code that reads may be given it.
const SafeArray& EmptyArray() {
  static const SafeArray empty;
  return empty;
}

// Gives the shortest digits that read back as the same double. A Single is widened before it gets
// here, so 0.1 held as a float prints as 0.10000000149011612.
std::string ShortestDouble(double d) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, d);
  return ec == std::errc{} ? std::string(text, end) : std::string("?");
}

// "2025-03-07 21:30:00" for an OLE date; the serial counts days from
// 1899-12-30, and for negative serials the fraction still counts forward
// from midnight, as the platform stores them.
std::string DateText(double serial) {
  // Screens out NaN, infinities and huge serials first, because the casts to integer below are
  // undefined for values that do not fit.
  if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
    return "(invalid)";
  // Truncation toward zero with an absolute fraction splits negative serials correctly: -1.25
  // gives day -1 and 0.25, which is 1899-12-29 06:00:00.
  double whole = std::trunc(serial);
  double fraction = std::fabs(serial - whole);
  int64_t seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += serial < 0 ? -1 : 1;
  }
  // Days since 1970-01-01, then the civil date (proleptic Gregorian).
  int64_t z = static_cast<int64_t>(whole) - 25569 + 719468;
  // Rounds the quotient down for negative day numbers too, so that the day within the 400-year era
  // (146097 days) stays between 0 and 146096.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Years run from March here, so a leap day falls
  // at the end. Serial 45723 gives z 739622, era 5, day of era 9137, year of era 25 and day of
  // year 6, hence 2025-03-07.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[128];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string CurrencyText(Currency c) {
  int64_t whole = c.scaled / 10000;
  int64_t part = c.scaled % 10000;
  // Integer division loses the sign of amounts between -1 and 0, so it is put back by hand: -2500
  // scaled gives "-0" and then ".25".
  std::string text = (c.scaled < 0 && whole == 0) ? "-0" : std::to_string(whole);
  if (part != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(part < 0 ? -part : part));
    std::string fraction = digits;
    // Ends before the string is empty, since a nonzero part has at least one nonzero digit.
    while (fraction.back() == '0')
      fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

}  // namespace

const char* VarTypeName(VarType t) {
  switch (t) {
    case VarType::Empty:
      return "VT_EMPTY";
    case VarType::Null:
      return "VT_NULL";
    case VarType::Integer:
      return "VT_I2";
    case VarType::Long:
      return "VT_I4";
    case VarType::Single:
      return "VT_R4";
    case VarType::Double:
      return "VT_R8";
    case VarType::Currency:
      return "VT_CY";
    case VarType::Date:
      return "VT_DATE";
    case VarType::String:
      return "VT_BSTR";
    case VarType::Object:
      return "VT_DISPATCH";
    case VarType::Error:
      return "VT_ERROR";
    case VarType::Boolean:
      return "VT_BOOL";
    case VarType::Byte:
      return "VT_UI1";
    case VarType::Array:
      return "VT_ARRAY|VT_VARIANT";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "VT_?";
}

// ---- Variant -------------------------------------------------------------

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

// The array sits behind a pointer because a SafeArray itself stores Variants, so neither type
// could contain the other directly.
Variant::Variant(SafeArray v) : value_(ArrayBox{std::make_unique<SafeArray>(std::move(v))}) {}

// Copies an array deeply, element by element, while an object reference is copied as a pointer to
// the same object. A null box becomes an empty array, so the copy has a box of its own.
Variant::Variant(const Variant& other) {
  if (const ArrayBox* box = std::get_if<ArrayBox>(&other.value_)) {
    value_ = ArrayBox{std::make_unique<SafeArray>(box->array ? *box->array : SafeArray())};
    return;
  }
  std::visit(
      [this](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        // ArrayBox holds a unique_ptr and cannot be copy-assigned; without this test the visitor
        // would not compile for that alternative.
        if constexpr (!std::is_same_v<T, ArrayBox>)
          value_ = held;
      },
      other.value_);
}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    // The full copy is made before the old value is released. This lets a variant be assigned an
    // element of its own array, and leaves the target unchanged if copying throws.
    Variant copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Variant::~Variant() = default;

// Maps the index of the active alternative to its VarType, so the table must list the kinds in the
// order of Value. The assertion compares only the lengths; swapping two entries would still
// compile and report wrong types.
VarType Variant::Type() const {
  static constexpr VarType kByIndex[] = {
      VarType::Empty,  VarType::Null,     VarType::Integer, VarType::Long,   VarType::Single,
      VarType::Double, VarType::Currency, VarType::Date,    VarType::String, VarType::Object,
      VarType::Error,  VarType::Boolean,  VarType::Byte,    VarType::Array};
  static_assert(std::size(kByIndex) == std::variant_size_v<Value>);
  return kByIndex[value_.index()];
}

// Empty and Null are not Nothing: the variant must be of the Object kind and hold a null pointer.
bool Variant::IsNothing() const {
  const ObjectPtr* p = std::get_if<ObjectPtr>(&value_);
  return p && !*p;
}

// Date and Boolean are left out, although VB can calculate with both.
bool Variant::IsNumber() const {
  switch (Type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
      return true;
    default:
      return false;
  }
}

ObjectPtr Variant::AsObject() const {
  const ObjectPtr* p = std::get_if<ObjectPtr>(&value_);
  if (!p)
    throw ComError(err::kObjectRequired);
  return *p;
}

// Cannot create a missing box through a const variant, so it hands out the shared empty array
// instead.
const SafeArray& Variant::AsArray() const {
  const ArrayBox* box = std::get_if<ArrayBox>(&value_);
  if (!box)
    throw ComError(err::kTypeMismatch);
  return box->array ? *box->array : EmptyArray();
}

// Creates a missing box rather than using the shared empty array, because the caller may write
// through the reference. That reference is good only until the variant is assigned to or
// destroyed.
SafeArray& Variant::AsArray() {
  ArrayBox* box = std::get_if<ArrayBox>(&value_);
  if (!box)
    throw ComError(err::kTypeMismatch);
  if (!box->array)
    box->array = std::make_unique<SafeArray>();  // a moved-from array
  return *box->array;
}

bool operator==(const Variant& a, const Variant& b) {
  // Kinds are compared before values, so an Integer 1 and a Long 1 are unequal. This also
  // guarantees that the std::get calls below find the same alternative in b.
  if (a.value_.index() != b.value_.index())
    return false;
  if (const auto* boxA = std::get_if<Variant::ArrayBox>(&a.value_)) {
    const auto& boxB = std::get<Variant::ArrayBox>(b.value_);
    const SafeArray& arrayA = boxA->array ? *boxA->array : EmptyArray();
    const SafeArray& arrayB = boxB.array ? *boxB.array : EmptyArray();
    return arrayA == arrayB;
  }
  return std::visit(
      [&b](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, Variant::ArrayBox>) {
          return false;  // handled above
        } else {
          return held == std::get<T>(b.value_);
        }
      },
      a.value_);
}

// Each dereferenced Get relies on its case label: the type requested must be the alternative that
// Type() reported, or the pointer would be null.
std::string Variant::DebugString() const {
  std::string type = VarTypeName(Type());
  switch (Type()) {
    case VarType::Empty:
    case VarType::Null:
      return type;
    case VarType::Integer:
      return type + " " + std::to_string(*Get<int16_t>());
    case VarType::Long:
      return type + " " + std::to_string(*Get<int32_t>());
    case VarType::Byte:
      return type + " " + std::to_string(*Get<uint8_t>());
    case VarType::Single:
      return type + " " + ShortestDouble(*Get<float>());
    case VarType::Double:
      return type + " " + ShortestDouble(*Get<double>());
    case VarType::Currency:
      return type + " " + CurrencyText(*Get<Currency>());
    case VarType::Date: {
      double serial = Get<Date>()->serial;
      return type + " " + DateText(serial) + " (" + ShortestDouble(serial) + ")";
    }
    case VarType::String:
      return type + " \"" + *Get<std::string>() + "\"";
    case VarType::Boolean:
      return type + (*Get<bool>() ? " True" : " False");
    case VarType::Error: {
      char text[16];
      // The unsigned cast shows the bit pattern of a negative code: -2146826246 prints as
      // 0x800A07FA.
      std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(Get<ErrorValue>()->scode));
      return type + " " + text;
    }
    case VarType::Object: {
      const ObjectPtr& object = *Get<ObjectPtr>();
      return type + " " + (object ? object->TypeName() : std::string("Nothing"));
    }
    // Lists elements in storage order, first dimension fastest, and recurses for nested arrays. A
    // Long 1 and the text a give VT_ARRAY|VT_VARIANT(0 To 1) {VT_I4 1, VT_BSTR "a"}.
    case VarType::Array: {
      const SafeArray& array = AsArray();
      std::string text = type + "(";
      for (int32_t d = 1; d <= array.Dimensions(); ++d) {
        if (d > 1)
          text += ", ";
        text += std::to_string(array.LBound(d)) + " To " + std::to_string(array.UBound(d));
      }
      text += ") {";
      for (size_t i = 0; i < array.Elements().size(); ++i) {
        if (i > 0)
          text += ", ";
        text += array.Elements()[i].DebugString();
      }
      return text + "}";
    }
  }
  return type;
}

void PrintTo(const Variant& v, std::ostream* os) {
  *os << v.DebugString();
}

// ---- SafeArray -----------------------------------------------------------

SafeArray::SafeArray(std::vector<Bound> bounds) : bounds_(std::move(bounds)) {
  if (bounds_.empty())
    throw ComError(err::kSubscriptOutOfRange);
  size_t count = 1;
  for (const Bound& b : bounds_) {
    // Computed in 64 bits, since the span of two 32-bit bounds can reach 2^32. A span of 0 (upper
    // one below lower) is a legal empty dimension; less than that raises 9.
    int64_t span = int64_t{b.upper} - b.lower + 1;
    if (span < 0)
      throw ComError(err::kSubscriptOutOfRange);
    size_t n = static_cast<size_t>(span);
    // Dividing the limit tests the product before it is formed, so the multiplication cannot
    // overflow. The zero test protects the division.
    if (n != 0 && count > kMaxArrayElements / n)
      throw ComError(err::kOutOfMemory);
    count *= n;
  }
  // The new elements are default-constructed, which makes them Empty.
  data_.resize(count);
}

SafeArray SafeArray::Of(std::vector<Variant> values) {
  if (values.size() > kMaxArrayElements)
    throw ComError(err::kOutOfMemory);
  SafeArray array;
  // The size must be read before the vector is moved from. No values give the bounds 0 To -1, and
  // the limit above keeps the cast within 32 bits.
  array.bounds_ = {Bound{0, static_cast<int32_t>(values.size()) - 1}};
  array.data_ = std::move(values);
  return array;
}

int32_t SafeArray::LBound(int32_t dimension) const {
  if (dimension < 1 || dimension > Dimensions())
    throw ComError(err::kSubscriptOutOfRange);
  return bounds_[static_cast<size_t>(dimension - 1)].lower;
}

int32_t SafeArray::UBound(int32_t dimension) const {
  if (dimension < 1 || dimension > Dimensions())
    throw ComError(err::kSubscriptOutOfRange);
  return bounds_[static_cast<size_t>(dimension - 1)].upper;
}

// Turns VB indices into a position in data_. With bounds (1 To 3, 0 To 1), the indices (2, 1) give
// (2 - 1) * 1 + (1 - 0) * 3 = 4. An empty dimension rejects every index.
size_t SafeArray::Offset(std::initializer_list<int32_t> indices) const {
  if (indices.size() != bounds_.size())
    throw ComError(err::kSubscriptOutOfRange);
  size_t offset = 0;
  size_t stride = 1;
  size_t d = 0;
  for (int32_t index : indices) {
    const Bound& b = bounds_[d++];
    if (index < b.lower || index > b.upper)
      throw ComError(err::kSubscriptOutOfRange);
    offset += static_cast<size_t>(int64_t{index} - b.lower) * stride;
    stride *= static_cast<size_t>(b.Count());
  }
  return offset;
}

const Variant& SafeArray::At(std::initializer_list<int32_t> indices) const {
  return data_[Offset(indices)];
}

// The reference points into the vector, so a later RedimPreserve may invalidate it.
Variant& SafeArray::At(std::initializer_list<int32_t> indices) {
  return data_[Offset(indices)];
}

void SafeArray::RedimPreserve(int32_t newUpper) {
  Bound& last = bounds_.back();
  // Widened to 64 bits so that subtracting 1 from the smallest possible lower bound does not
  // overflow.
  if (int64_t{newUpper} < int64_t{last.lower} - 1)
    throw ComError(err::kSubscriptOutOfRange);
  // Number of elements in one step of the last dimension; it stays 1 for a one-dimensional array.
  // Growing (1 To 3, 0 To 1) to an upper bound of 2 gives 3 * 3 = 9 elements.
  size_t inner = 1;
  for (size_t d = 0; d + 1 < bounds_.size(); ++d)
    inner *= static_cast<size_t>(bounds_[d].Count());
  size_t newCount = static_cast<size_t>(int64_t{newUpper} - last.lower + 1);
  if (inner != 0 && newCount > kMaxArrayElements / inner)
    throw ComError(err::kOutOfMemory);
  // The last dimension varies slowest, so the elements kept stay where they are.
  data_.resize(inner * newCount);
  // Set after the resize, so that if allocation throws, the bounds still describe the data.
  last.upper = newUpper;
}

// The bounds must match exactly, not just the lengths: 0 To 1 and 1 To 2 differ even with equal
// elements.
bool operator==(const SafeArray& a, const SafeArray& b) {
  if (a.bounds_.size() != b.bounds_.size())
    return false;
  for (size_t d = 0; d < a.bounds_.size(); ++d) {
    if (a.bounds_[d].lower != b.bounds_[d].lower || a.bounds_[d].upper != b.bounds_[d].upper) {
      return false;
    }
  }
  return a.data_ == b.data_;
}

}  // namespace corvane::com
