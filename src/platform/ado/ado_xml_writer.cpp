// Writing a recordset in ADO's XML form.
#include "platform/ado/ado_xml.h"

#include <charconv>
#include <cstring>
#include <set>

#include "platform/ado/value_compare.h"
#include "platform/runtime/calendar.h"

namespace corvane::ado {

namespace {

// Threshold at which WriteRowsetXml hands its buffer to the sink, 1048576 bytes. It is no hard
// cap, since the size is checked only after a whole row has been added.
constexpr size_t kPieceBytes = size_t{1} << 20;

constexpr std::string_view kEol = "\r\n";

// Both quote characters count because values stand inside single-quoted attributes. Control
// characters count because an XML reader turns a raw tab or line break in an attribute into a
// space. The parameter is unsigned so that bytes from 0x80 up don't compare as below 0x20; they
// pass through unchanged.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == '&' || c == '<' || c == '>' || c == '\'' || c == '"';
}

// Copies unescaped stretches in one append instead of byte by byte; run marks where the pending
// stretch starts. For "a<b", the '<' at index 1 flushes "a", sets run to 2 and adds "&lt;", and
// the append after the loop adds "b".
void AppendEscaped(std::string& out, std::string_view text) {
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c))
      continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&#x27;";
        break;
      case '"':
        out += "&quot;";
        break;
      default: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += "&#x";
        // The high digit is left out when it is zero, so a tab becomes "&#x9;" and 0x1F becomes
        // "&#x1F;".
        if (c >= 0x10)
          out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
        out.push_back(';');
      }
    }
  }
  out.append(text.data() + run, text.size() - run);
}

// A name that XML readers take as an attribute name as it is.
bool IsPlainXmlName(std::string_view name) {
  if (name.empty())
    return false;
  const auto first = static_cast<unsigned char>(name[0]);
  if (!(std::isalpha(first) || first == '_'))
    return false;
  // XML reserves names that begin with "xml" in any mix of case, so such a column gets an alias.
  if (name.size() >= 3 && (name[0] == 'x' || name[0] == 'X') &&
      (name[1] == 'm' || name[1] == 'M') && (name[2] == 'l' || name[2] == 'L')) {
    return false;
  }
  for (unsigned char c : name) {
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-'))
      return false;
  }
  return true;
}

// Fixed-size values come as raw bytes with no promise of alignment, hence memcpy and not a pointer
// cast. If the byte count differs from sizeof(T), the result is zero and nothing is read.
template <class T>
T Read(std::string_view bytes) {
  T value{};
  if (bytes.size() == sizeof(T))
    std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// to_chars ignores the locale, so the decimal separator is always a point. For a float or double
// it gives the shortest text that reads back to the same value, which 64 bytes hold with room to
// spare. Keep float as float: 0.1f widened to double would print as 0.10000000149011612.
template <class T>
void AppendNumber(std::string& out, T value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof(buf), value);
  out.append(buf, r.ptr);
}

// Needs v in 0 to 99, as there is no range check; 7 gives "07".
void AppendTwo(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// Gives the form 1999-03-07T09:05:00, with no zone and no fraction of a second. The fields are
// padded to fixed width, the year to four digits.
void AppendDate(std::string& out, double serial) {
  const auto f = runtime::calendar::Split(com::Date{serial});
  char year[8];
  std::snprintf(year, sizeof(year), "%04d", f.year);
  out += year;
  out.push_back('-');
  AppendTwo(out, f.month);
  out.push_back('-');
  AppendTwo(out, f.day);
  out.push_back('T');
  AppendTwo(out, f.hour);
  out.push_back(':');
  AppendTwo(out, f.minute);
  out.push_back(':');
  AppendTwo(out, f.second);
}

// The integer counts ten-thousandths. For -12500 the magnitude is 12500, the whole part 1 and the
// remainder 2500, which is trimmed to give "-1.25". A value of 500 keeps its leading zeros and
// gives "0.05".
void AppendCurrency(std::string& out, int64_t scaled) {
  const bool negative = scaled < 0;
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude doesn't
  // fit in a signed one.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  if (negative)
    out.push_back('-');
  AppendNumber(out, magnitude / 10000);
  uint64_t frac = magnitude % 10000;
  if (frac == 0)
    return;
  std::string digits(4, '0');
  for (int i = 3; i >= 0; --i) {
    digits[static_cast<size_t>(i)] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  // Stops before the string is empty, because a zero remainder has already returned.
  while (digits.back() == '0')
    digits.pop_back();
  out.push_back('.');
  out += digits;
}

// The value's text as the XML form holds it.
void AppendValue(std::string& out, const Column& c, std::string_view b) {
  // The cases that return produce only characters that need no escaping, so they append directly.
  // Everything else is taken as text and goes through AppendEscaped.
  switch (c.type) {
    case DataType::adBoolean:
      out += Read<uint8_t>(b) ? "True" : "False";
      return;
    case DataType::adTinyInt:
      AppendNumber(out, static_cast<int>(Read<int8_t>(b)));
      return;
    case DataType::adUnsignedTinyInt:
      AppendNumber(out, static_cast<int>(Read<uint8_t>(b)));
      return;
    case DataType::adSmallInt:
      AppendNumber(out, Read<int16_t>(b));
      return;
    case DataType::adInteger:
      AppendNumber(out, Read<int32_t>(b));
      return;
    case DataType::adBigInt:
      AppendNumber(out, Read<int64_t>(b));
      return;
    case DataType::adSingle:
      AppendNumber(out, Read<float>(b));
      return;
    case DataType::adDouble:
      AppendNumber(out, Read<double>(b));
      return;
    case DataType::adCurrency:
      AppendCurrency(out, Read<int64_t>(b));
      return;
    case DataType::adDate:
      AppendDate(out, Read<double>(b));
      return;
    default:
      AppendEscaped(out, b);
  }
}

// What the schema section says about a column type. FormOf must agree with AppendValue: a type
// described here as a number has to be written as one there.
struct TypeForm {
  const char* dtType;
  const char* dbType;  // nullptr: none
  int maxLength;       // 0: the column's defined size
  int precision;       // 0: none
  bool fixed;
};

TypeForm FormOf(DataType t) {
  switch (t) {
    case DataType::adBoolean:
      return {"boolean", nullptr, 2, 0, true};
    case DataType::adTinyInt:
      return {"i1", nullptr, 1, 3, true};
    case DataType::adUnsignedTinyInt:
      return {"ui1", nullptr, 1, 3, true};
    case DataType::adSmallInt:
      return {"i2", nullptr, 2, 5, true};
    case DataType::adInteger:
      return {"int", nullptr, 4, 10, true};
    case DataType::adBigInt:
      return {"i8", nullptr, 8, 19, true};
    case DataType::adSingle:
      return {"r4", nullptr, 4, 7, true};
    case DataType::adDouble:
      return {"float", nullptr, 8, 15, true};
    // Shares "i8" with adBigInt; only the dbtype tells the two apart.
    case DataType::adCurrency:
      return {"i8", "currency", 8, 19, true};
    case DataType::adDate:
      return {"dateTime", "variantdate", 16, 0, true};
    case DataType::adVarChar:
      return {"string", "str", 0, 0, false};
    case DataType::adChar:
      return {"string", "str", 0, 0, true};
    case DataType::adLongVarChar:
      return {"string", "str", 0, 0, false};
    case DataType::adBSTR:
      return {"string", "bstr", 0, 0, false};
    case DataType::adWChar:
      return {"string", nullptr, 0, 0, true};
    default:
      return {"string", nullptr, 0, 0, false};
  }
}

// Only the value is escaped, so name must already be legal XML.
void AppendAttr(std::string& out, std::string_view name, std::string_view value) {
  out.push_back(' ');
  out += name;
  out += "='";
  AppendEscaped(out, value);
  out.push_back('\'');
}

}  // namespace

// Picks attribute names first, then writes the schema and the rows, both of which use those names
// to tie a cell to its column. Pointers in rows must not be null. The buffer is reused after each
// sink call, so a sink must copy what it wants to keep.
void WriteRowsetXml(const std::vector<Column>& columns, const std::vector<const Row*>& rows,
                    const XmlSink& sink) {
  // Attribute names: the column's own name when it is a plain XML name,
  // else an alias that no other column uses.
  std::vector<std::string> attrNames(columns.size());
  std::set<std::string> used;
  // All plain names are recorded before any alias is chosen, so an alias also avoids columns
  // further on. With columns "Order Id" and "c0", the first would be "c0", finds it taken and
  // becomes "c0_1".
  for (size_t i = 0; i < columns.size(); ++i) {
    if (IsPlainXmlName(columns[i].name)) {
      attrNames[i] = columns[i].name;
      used.insert(FoldedKey(columns[i].name));
    }
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!attrNames[i].empty())
      continue;
    std::string alias = "c" + std::to_string(i);
    for (int k = 1; used.count(FoldedKey(alias)); ++k)
      alias = "c" + std::to_string(i) + "_" + std::to_string(k);
    used.insert(FoldedKey(alias));
    attrNames[i] = alias;
  }

  // The text goes to the sink in pieces of about kPieceBytes, so a large
  // recordset is never held twice.
  std::string out;
  // The extra 64 KiB lets the row that crosses the threshold fit without a reallocation, unless
  // that row is larger.
  out.reserve(kPieceBytes + 64 * 1024);

  out += "<xml xmlns:s='";
  out += kNsSchema;
  out += "'";
  out += kEol;
  out += "\txmlns:dt='";
  out += kNsDataTypes;
  out += "'";
  out += kEol;
  out += "\txmlns:rs='";
  out += kNsRowset;
  out += "'";
  out += kEol;
  out += "\txmlns:z='";
  out += kNsRowsetSchema;
  out += "'>";
  out += kEol;
  out += "<s:Schema id='RowsetSchema'>";
  out += kEol;
  out += "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>";
  out += kEol;
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    out += "\t\t<s:AttributeType";
    AppendAttr(out, "name", attrNames[i]);
    // The real name is written only when an alias replaced it, so a reader can get it back.
    if (attrNames[i] != c.name)
      AppendAttr(out, "rs:name", c.name);
    // Ordinals count from 1, while the alias numbers count from 0.
    AppendAttr(out, "rs:number", std::to_string(i + 1));
    if (c.attributes & attr::adFldIsNullable)
      out += " rs:nullable='true'";
    if (c.attributes & attr::adFldMayDefer)
      out += " rs:maydefer='true'";
    if (c.attributes & attr::adFldUpdatable)
      out += " rs:write='true'";
    if (c.attributes & attr::adFldKeyColumn)
      out += " rs:keycolumn='true'";
    if (!c.baseTable.empty())
      AppendAttr(out, "rs:basetable", c.baseTable);
    if (!c.baseColumn.empty())
      AppendAttr(out, "rs:basecolumn", c.baseColumn);
    out += ">";
    out += kEol;
    const TypeForm form = FormOf(c.type);
    out += "\t\t\t<s:datatype dt:type='";
    out += form.dtType;
    out += "'";
    if (form.dbType) {
      out += " rs:dbtype='";
      out += form.dbType;
      out += "'";
    }
    // A text column without a defined size has no limit: no maxLength.
    const int32_t maxLength = form.maxLength ? form.maxLength : c.definedSize;
    if (maxLength > 0) {
      out += " dt:maxLength='";
      out += std::to_string(maxLength);
      out += "'";
    }
    if (form.precision)
      out += " rs:precision='" + std::to_string(form.precision) + "'";
    if (form.fixed)
      out += " rs:fixedlength='true'";
    if (c.type == DataType::adLongVarChar || c.type == DataType::adLongVarWChar)
      out += " rs:long='true'";
    // Written only when neither null flag is set.
    if (!(c.attributes & (attr::adFldIsNullable | attr::adFldMayBeNull)))
      out += " rs:maybenull='false'";
    out += "/>";
    out += kEol;
    out += "\t\t</s:AttributeType>";
    out += kEol;
  }
  out += "\t\t<s:extends type='rs:rowbase'/>";
  out += kEol;
  out += "\t</s:ElementType>";
  out += kEol;
  out += "</s:Schema>";
  out += kEol;
  out += "<rs:data>";
  out += kEol;
  for (const Row* r : rows) {
    out += "\t<z:row";
    const auto cells = r->Cells(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      // A null cell gets no attribute at all, which keeps it distinct from an empty string,
      // written as name=''.
      if (!cells[i])
        continue;
      out.push_back(' ');
      out += attrNames[i];
      out += "='";
      AppendValue(out, columns[i], *cells[i]);
      out.push_back('\'');
    }
    out += "/>";
    out += kEol;
    // Checked between rows, so a piece never ends inside one. The schema goes out with the first
    // piece.
    if (out.size() >= kPieceBytes) {
      sink(out);
      out.clear();
    }
  }
  out += "</rs:data>";
  out += kEol;
  out += "</xml>";
  // Sends the remaining rows and the closing tags. With no rows this is the only call and carries
  // the whole document.
  sink(out);
}

std::string WriteRowsetXml(const std::vector<Column>& columns,
                           const std::vector<const Row*>& rows) {
  std::string xml;
  // A guess to limit reallocations: 256 bytes per column for the schema, then each row's data plus
  // room for names and markup. Escaping or long names can exceed it, and the string then simply
  // grows.
  size_t estimate = 1024 + columns.size() * 256;
  for (const Row* r : rows)
    estimate += r->ByteSize() + columns.size() * 8 + 16;
  xml.reserve(estimate);
  WriteRowsetXml(columns, rows, [&xml](std::string_view piece) { xml.append(piece); });
  return xml;
}

}  // namespace corvane::ado
