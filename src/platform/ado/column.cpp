// Row storage and the conversion of values to and from a column's type.
#include "platform/ado/column.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ado/ado_errors.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::ado {

namespace {

// Packs a row's values into one heap block and converts them between Variants and the bytes of a
// column's type. A value enters through ToStorage or ToStorageView, which apply the column's
// limits, and the resulting cells are laid out by Row. Reading takes a cell as a view into the
// block and hands it to FromStorage or StorageText. Cells have no index, so finding one means
// walking the length markers from the start of the row. The bytes carry no type either, so writer
// and reader must agree on the form used for each column type.
void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    // Seven bits go out at a time, lowest first, with the top bit saying that more follow. 300 is
    // written as AC 02.
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Must agree with PutVarint, because Build allocates by this count: 127 takes one byte, 128 takes
// two.
size_t VarintSize(uint64_t v) {
  size_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

uint64_t GetVarint(const uint8_t*& p) {
  uint64_t v = 0;
  int shift = 0;
  // p ends up just past the number, at the value's bytes. There is no bounds check, so p must
  // stand on a complete marker. AC 02 reads as 44 + (2 << 7) = 300.
  while (*p & 0x80) {
    v |= static_cast<uint64_t>(*p++ & 0x7F) << shift;
    shift += 7;
  }
  v |= static_cast<uint64_t>(*p++) << shift;
  return v;
}

// The value's memory as it is, in the machine's own byte order. Read must be given the same T to
// get it back.
template <class T>
std::string Bytes(T value) {
  std::string out(sizeof(T), '\0');
  std::memcpy(out.data(), &value, sizeof(T));
  return out;
}

template <class T>
T Read(std::string_view bytes) {
  T value{};
  // A cell of another length than T reads as zero rather than as part of a number.
  if (bytes.size() == sizeof(T))
    std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// Does not return, so callers carry on after it without an else. The field's name is put in the
// message for every refusal.
[[noreturn]] void Refuse(const Column& column, std::string_view why) {
  RaiseAdo(adoerr::kMultipleStep, kFieldSource,
           "(field '" + column.name + "': " + std::string(why) + ")");
}

}  // namespace

// Takes a plain number so that values outside the enum can be asked about. A type added here that
// is not text also needs a case in ToStorage and FromStorage, whose defaults treat it as text.
bool IsSupportedType(int32_t type) {
  switch (static_cast<DataType>(type)) {
    case DataType::adSmallInt:
    case DataType::adInteger:
    case DataType::adSingle:
    case DataType::adDouble:
    case DataType::adCurrency:
    case DataType::adDate:
    case DataType::adBSTR:
    case DataType::adBoolean:
    case DataType::adTinyInt:
    case DataType::adUnsignedTinyInt:
    case DataType::adBigInt:
    case DataType::adChar:
    case DataType::adWChar:
    case DataType::adVarChar:
    case DataType::adLongVarChar:
    case DataType::adVarWChar:
    case DataType::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

Row::Row(const std::vector<std::optional<std::string>>& cells) {
  // The views point into the caller's strings, which outlive the call to Build, where the bytes
  // are copied.
  std::vector<CellBytes> views;
  views.reserve(cells.size());
  for (const auto& c : cells)
    views.push_back(c ? CellBytes(*c) : std::nullopt);
  Build(views);
}

Row::Row(const std::vector<CellBytes>& cells) {
  Build(cells);
}

void Row::Build(const std::vector<CellBytes>& cells) {
  size_t total = 0;
  for (const auto& c : cells)
    total += c ? VarintSize(c->size() + 1) + c->size() : 1;
  auto block = std::make_unique<uint8_t[]>(total);
  uint8_t* p = block.get();
  std::vector<uint8_t> marker;
  for (const auto& c : cells) {
    marker.clear();
    PutVarint(marker, c ? c->size() + 1 : 0);
    std::memcpy(p, marker.data(), marker.size());
    p += marker.size();
    // An empty value is complete with its marker 1, which is what tells it apart from Null's 0.
    if (c && !c->empty()) {
      std::memcpy(p, c->data(), c->size());
      p += c->size();
    }
  }
  data_ = std::move(block);
  size_ = static_cast<uint32_t>(total);
}

CellBytes Row::Cell(size_t index) const {
  if (!data_)
    return std::nullopt;
  const uint8_t* p = data_.get();
  const uint8_t* end = p + size_;
  // The cost grows with index; to read several columns, Cells does it in one walk. A column beyond
  // the stored cells reads as Null.
  for (size_t i = 0; p < end; ++i) {
    const uint64_t marker = GetVarint(p);
    if (i == index) {
      if (marker == 0)
        return std::nullopt;
      return std::string_view(reinterpret_cast<const char*>(p), marker - 1);
    }
    if (marker > 0)
      p += marker - 1;
  }
  return std::nullopt;
}

std::vector<CellBytes> Row::Cells(size_t columnCount) const {
  std::vector<CellBytes> out;
  out.reserve(columnCount);
  const uint8_t* p = data_ ? data_.get() : nullptr;
  const uint8_t* end = p ? p + size_ : nullptr;
  for (size_t i = 0; i < columnCount; ++i) {
    // Once the block runs out, the remaining columns are filled with Null, so the result has
    // columnCount entries even for a default-constructed row.
    if (!p || p >= end) {
      out.push_back(std::nullopt);
      continue;
    }
    const uint64_t marker = GetVarint(p);
    if (marker == 0) {
      out.push_back(std::nullopt);
      continue;
    }
    out.push_back(std::string_view(reinterpret_cast<const char*>(p), marker - 1));
    p += marker - 1;
  }
  return out;
}

// The block is spliced: the bytes before and after the cell are copied
// round the new cell, in place when the cell keeps its size.
void Row::SetCell(size_t columnCount, size_t index, CellBytes value) {
  const uint8_t* begin = data_ ? data_.get() : nullptr;
  const uint8_t* end = begin ? begin + size_ : nullptr;
  const uint8_t* p = begin;
  size_t i = 0;
  // Stops with p on the marker of the wanted cell, or at the end if the row holds fewer cells.
  for (; p && p < end && i < index; ++i) {
    const uint64_t marker = GetVarint(p);
    if (marker > 0)
      p += marker - 1;
  }
  if (!p || p >= end || i != index) {
    // A row shorter than its columns: rebuild it whole.
    auto cells = Cells(columnCount);
    std::optional<std::string> copy;
    if (value)
      copy.emplace(*value);
    // index must be below columnCount, as the list has just that many entries. The other cells
    // still view the old block, which stays alive until the rebuilt row replaces it.
    cells[index] = copy ? CellBytes(*copy) : std::nullopt;
    Row rebuilt(cells);
    *this = std::move(rebuilt);
    return;
  }
  const uint8_t* cellStart = p;
  const uint64_t oldMarker = GetVarint(p);
  const uint8_t* cellEnd = oldMarker > 0 ? p + (oldMarker - 1) : p;
  // Ten bytes hold any 64-bit number at seven bits a byte. The loop writes the same form as
  // PutVarint, without a heap buffer.
  uint8_t markerBytes[10];
  size_t markerSize = 0;
  for (uint64_t v = value ? value->size() + 1 : 0;; v >>= 7) {
    markerBytes[markerSize++] = static_cast<uint8_t>(v >= 0x80 ? (v & 0x7F) | 0x80 : v);
    if (v < 0x80)
      break;
  }
  const std::string_view marker(reinterpret_cast<const char*>(markerBytes), markerSize);
  const size_t newCell = marker.size() + (value ? value->size() : 0);
  const size_t oldCell = static_cast<size_t>(cellEnd - cellStart);
  const size_t prefix = static_cast<size_t>(cellStart - begin);
  const size_t suffix = static_cast<size_t>(end - cellEnd);
  // The new value may view this very block: copy it out first.
  const std::string bytes = value ? std::string(*value) : std::string();
  // Equal total size means no later cell has to move. This also covers Null replaced by an empty
  // text, where one marker byte changes from 0 to 1.
  if (newCell == oldCell) {
    uint8_t* at = data_.get() + prefix;
    std::memcpy(at, marker.data(), marker.size());
    if (!bytes.empty())
      std::memcpy(at + marker.size(), bytes.data(), bytes.size());
    return;
  }
  // Changing the Null in 03 61 62 00 01 to "x" keeps a prefix of 3 bytes, writes 02 78 and keeps a
  // suffix of 1, giving 6 bytes.
  const size_t total = prefix + newCell + suffix;
  auto block = std::make_unique<uint8_t[]>(total);
  uint8_t* out = block.get();
  std::memcpy(out, begin, prefix);
  out += prefix;
  std::memcpy(out, marker.data(), marker.size());
  out += marker.size();
  if (!bytes.empty()) {
    std::memcpy(out, bytes.data(), bytes.size());
    out += bytes.size();
  }
  // Later cells are copied unchanged, since their markers hold lengths and not positions. The old
  // block must live until here because begin and cellEnd point into it.
  if (suffix > 0)
    std::memcpy(out, cellEnd, suffix);
  data_ = std::move(block);
  size_ = static_cast<uint32_t>(total);
}

std::optional<std::string> ToStorage(const Column& column, const com::Variant& value) {
  if (value.IsEmpty() || value.IsNull())
    return std::nullopt;
  try {
    switch (column.type) {
      case DataType::adBoolean:
        return Bytes<uint8_t>(runtime::CBool(value) ? 1 : 0);
      case DataType::adTinyInt: {
        // Converted at a wider type first, so the range is checked before the narrowing cast could
        // wrap the value.
        const int32_t v = runtime::CLng(value);
        if (v < -128 || v > 127)
          Refuse(column, "value out of range");
        return Bytes<int8_t>(static_cast<int8_t>(v));
      }
      case DataType::adUnsignedTinyInt: {
        const int32_t v = runtime::CLng(value);
        if (v < 0 || v > 255)
          Refuse(column, "value out of range");
        return Bytes<uint8_t>(static_cast<uint8_t>(v));
      }
      case DataType::adSmallInt:
        return Bytes<int16_t>(runtime::CInt(value));
      case DataType::adInteger:
        return Bytes<int32_t>(runtime::CLng(value));
      case DataType::adBigInt: {
        const double d = std::nearbyint(runtime::CDbl(value));
        // The limits lie just inside the 64-bit range, which ends near 9.22e18, so the cast below
        // is defined. Writing the test as a negation also refuses NaN, for which both comparisons
        // are false.
        if (!(d >= -9.2e18 && d <= 9.2e18))
          Refuse(column, "value out of range");
        return Bytes<int64_t>(static_cast<int64_t>(d));
      }
      case DataType::adSingle: {
        const double d = runtime::CDbl(value);
        if (std::fabs(d) > std::numeric_limits<float>::max())
          Refuse(column, "value out of range");
        return Bytes<float>(static_cast<float>(d));
      }
      case DataType::adDouble:
        return Bytes<double>(runtime::CDbl(value));
      case DataType::adCurrency: {
        // Currency is stored as a whole number of ten-thousandths, so 12.5 becomes 125000. A value
        // that is already Currency hands over that number directly and avoids rounding through a
        // double.
        if (const auto* c = value.Get<com::Currency>())
          return Bytes<int64_t>(c->scaled);
        const double d = runtime::CDbl(value) * 10000.0;
        if (!(d >= -9.2e18 && d <= 9.2e18))
          Refuse(column, "value out of range");
        return Bytes<int64_t>(static_cast<int64_t>(std::nearbyint(d)));
      }
      case DataType::adDate:
        return Bytes<double>(runtime::CDate(value).serial);
      default:
        break;
    }
    std::string text = runtime::CStr(value);
    // A text of at most definedSize bytes has at most that many characters.
    if (HasLengthLimit(column.type) && column.definedSize > 0 &&
        (text.size() > static_cast<size_t>(column.definedSize) || column.type == DataType::adChar ||
         column.type == DataType::adWChar)) {
      const int64_t length = runtime::Len(text);
      if (length > column.definedSize) {
        Refuse(column, "the value has " + std::to_string(length) +
                           " characters; the field holds at most " +
                           std::to_string(column.definedSize));
      }
      if (column.type == DataType::adChar || column.type == DataType::adWChar) {
        // Padding is counted in characters: "ab" in a field of 5 gets three spaces. With non-ASCII
        // text the stored bytes can therefore exceed the defined size.
        text.append(static_cast<size_t>(column.definedSize - length), ' ');
      }
    }
    return text;
  } catch (const com::ComError& e) {
    // Refusals raised inside the try pass through unchanged; any other conversion error is turned
    // into one that names the field.
    if (e.Number() == adoerr::kMultipleStep)
      throw;
    Refuse(column, e.what());
  }
}

CellBytes ToStorageView(const Column& column, const com::Variant& value, std::string& scratch) {
  if (const auto* text = value.Get<std::string>()) {
    // Compares bytes, which is quick and errs on the strict side. A longer text may still fit by
    // characters, and ToStorage below makes that count.
    const bool fits = !HasLengthLimit(column.type) || column.definedSize <= 0 ||
                      text->size() <= static_cast<size_t>(column.definedSize);
    const bool fixed = column.type == DataType::adChar || column.type == DataType::adWChar;
    if (IsTextType(column.type) && fits && !fixed)
      return std::string_view(*text);
  }
  auto stored = ToStorage(column, value);
  if (!stored)
    return std::nullopt;
  // The returned view points into scratch, so the caller must keep scratch alive and unchanged
  // while using it.
  scratch = std::move(*stored);
  return std::string_view(scratch);
}

com::Variant FromStorage(const Column& column, CellBytes cell) {
  if (!cell)
    return com::Variant::Null();
  const std::string_view b = *cell;
  switch (column.type) {
    case DataType::adBoolean:
      return com::Variant(Read<uint8_t>(b) != 0);
    case DataType::adTinyInt:
      // The signed byte is widened to 16 bits, so -5 still reads as -5.
      return com::Variant(static_cast<int16_t>(Read<int8_t>(b)));
    case DataType::adUnsignedTinyInt:
      return com::Variant(Read<uint8_t>(b));
    case DataType::adSmallInt:
      return com::Variant(Read<int16_t>(b));
    case DataType::adInteger:
      return com::Variant(Read<int32_t>(b));
    case DataType::adBigInt:
      // VB has no 64-bit integer variant: it reads as a Double.
      return com::Variant(static_cast<double>(Read<int64_t>(b)));
    case DataType::adSingle:
      return com::Variant(Read<float>(b));
    case DataType::adDouble:
      return com::Variant(Read<double>(b));
    case DataType::adCurrency:
      return com::Variant(com::Currency{Read<int64_t>(b)});
    case DataType::adDate:
      return com::Variant(com::Date{Read<double>(b)});
    default:
      return com::Variant(std::string(b));
  }
}

// The parameter cannot express Null, so the caller has to deal with that first. Stored text is
// already in its final form; other types go back through a Variant so that CStr decides how they
// look.
std::string StorageText(const Column& column, std::string_view bytes) {
  if (IsTextType(column.type))
    return std::string(bytes);
  return runtime::CStr(FromStorage(column, bytes));
}

}  // namespace corvane::ado
