// Reading ADO's XML form into columns and rows.
#include "platform/ado/ado_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/ado/ado_errors.h"
#include "platform/ado/value_compare.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/text.h"

namespace corvane::ado {

namespace {

[[noreturn]] void Malformed(const std::string& why) {
  RaiseAdo(adoerr::kUnspecified, kRecordsetSource,
           "(the recordset's XML form cannot be read: " + why + ")");
}

std::string_view LocalName(std::string_view qname) {
  const size_t colon = qname.find(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

std::string_view PrefixOf(std::string_view qname) {
  const size_t colon = qname.find(':');
  return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

// The namespace bound to `prefix` where `node` stands ("" when none).
std::string_view NamespaceOf(pugi::xml_node node, std::string_view prefix) {
  std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n; n = n.parent()) {
    if (n.type() != pugi::node_element)
      continue;
    if (const auto a = n.attribute(attr.c_str()))
      return a.value();
  }
  return {};
}

bool Is(pugi::xml_node node, std::string_view ns, std::string_view local) {
  if (node.type() != pugi::node_element)
    return false;
  const std::string_view q = node.name();
  if (LocalName(q) != local)
    return false;
  return NamespaceOf(node, PrefixOf(q)) == ns;
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view ns, std::string_view local) {
  for (pugi::xml_node c : parent.children()) {
    if (Is(c, ns, local))
      return c;
  }
  return {};
}

// An attribute of `node` in namespace `ns` (or unqualified when ns is "").
std::optional<std::string_view> Attr(pugi::xml_node node, std::string_view ns,
                                     std::string_view local) {
  for (pugi::xml_attribute a : node.attributes()) {
    const std::string_view q = a.name();
    if (LocalName(q) != local)
      continue;
    const std::string_view prefix = PrefixOf(q);
    if (ns.empty() ? prefix.empty()
                   : (!prefix.empty() && prefix != "xmlns" && NamespaceOf(node, prefix) == ns)) {
      return std::string_view(a.value());
    }
  }
  return std::nullopt;
}

bool IsTrue(std::optional<std::string_view> v) {
  return v && (EqualText(*v, "true") || *v == "1" || *v == "-1");
}

struct ColumnForm {
  std::string attrName;  // the name rows use
  Column column;
};

DataType TypeFrom(std::string_view dtType, std::string_view dbType, bool fixed, bool isLong) {
  const auto t = FoldedKey(dtType);
  const auto db = FoldedKey(dbType);
  if (t.empty() || t == "STRING") {
    if (db == "STR")
      return isLong ? DataType::adLongVarChar : (fixed ? DataType::adChar : DataType::adVarChar);
    if (db == "BSTR")
      return DataType::adBSTR;
    return isLong ? DataType::adLongVarWChar : (fixed ? DataType::adWChar : DataType::adVarWChar);
  }
  if (t == "BOOLEAN")
    return DataType::adBoolean;
  if (t == "INT" || t == "I4")
    return DataType::adInteger;
  if (t == "I2")
    return DataType::adSmallInt;
  if (t == "I1")
    return DataType::adTinyInt;
  if (t == "UI1")
    return DataType::adUnsignedTinyInt;
  if (t == "UI2")
    return DataType::adInteger;
  if (t == "UI4" || t == "UI8")
    return DataType::adBigInt;
  if (t == "I8")
    return db == "CURRENCY" ? DataType::adCurrency : DataType::adBigInt;
  if (t == "R4")
    return DataType::adSingle;
  if (t == "FLOAT" || t == "R8" || t == "NUMBER" || t == "FIXED.14.4") {
    return db == "CURRENCY" ? DataType::adCurrency : DataType::adDouble;
  }
  if (t == "DATETIME" || t == "DATETIME.TZ" || t == "DATE" || t == "TIME" || t == "TIME.TZ")
    return DataType::adDate;
  // Types we do not model (binary, GUIDs) are kept as their text.
  return DataType::adVarWChar;
}

ColumnForm ReadColumn(pugi::xml_node at) {
  ColumnForm f;
  const auto name = Attr(at, "", "name");
  if (!name || name->empty())
    Malformed("a column definition has no name");
  f.attrName = std::string(*name);
  const auto alias = Attr(at, kNsRowset, "name");
  f.column.name = std::string(alias ? *alias : *name);
  if (f.column.name.empty())
    Malformed("a column has an empty name");

  // The type is on the attribute type itself or on its s:datatype child.
  pugi::xml_node dt = Child(at, kNsSchema, "datatype");
  auto typeAttr = [&](std::string_view ns, std::string_view local) {
    auto v = Attr(at, ns, local);
    if (!v && dt)
      v = Attr(dt, ns, local);
    return v;
  };
  const auto dtType = typeAttr(kNsDataTypes, "type");
  const auto dbType = typeAttr(kNsRowset, "dbtype");
  const bool fixed = IsTrue(typeAttr(kNsRowset, "fixedlength"));
  const bool isLong = IsTrue(typeAttr(kNsRowset, "long"));
  f.column.type = TypeFrom(dtType.value_or(""), dbType.value_or(""), fixed, isLong);
  if (const auto len = typeAttr(kNsDataTypes, "maxLength")) {
    int32_t n = 0;
    const auto r = std::from_chars(len->data(), len->data() + len->size(), n);
    if (r.ec != std::errc() || r.ptr != len->data() + len->size() || n < 0) {
      Malformed("column '" + f.column.name + "' has the maxLength '" + std::string(*len) + "'");
    }
    f.column.definedSize = n;
  }
  int32_t a = 0;
  if (IsTrue(Attr(at, kNsRowset, "nullable")))
    a |= attr::adFldIsNullable | attr::adFldMayBeNull;
  const auto maybeNull = typeAttr(kNsRowset, "maybenull");
  if (maybeNull && !IsTrue(maybeNull))
    a &= ~attr::adFldMayBeNull;
  if (maybeNull && IsTrue(maybeNull))
    a |= attr::adFldMayBeNull;
  if (IsTrue(Attr(at, kNsRowset, "maydefer")))
    a |= attr::adFldMayDefer;
  if (IsTrue(Attr(at, kNsRowset, "write")))
    a |= attr::adFldUpdatable;
  if (IsTrue(Attr(at, kNsRowset, "keycolumn")))
    a |= attr::adFldKeyColumn;
  if (fixed)
    a |= attr::adFldFixed;
  if (isLong)
    a |= attr::adFldLong;
  f.column.attributes = a;
  if (const auto t = Attr(at, kNsRowset, "basetable"))
    f.column.baseTable = std::string(*t);
  if (const auto c = Attr(at, kNsRowset, "basecolumn"))
    f.column.baseColumn = std::string(*c);
  return f;
}

template <class T>
std::string Bytes(T value) {
  std::string out(sizeof(T), '\0');
  std::memcpy(out.data(), &value, sizeof(T));
  return out;
}

template <class T>
bool ParseInt(std::string_view s, T& out) {
  if (!s.empty() && s.front() == '+')
    s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& out) {
  if (!s.empty() && s.front() == '+')
    s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// yyyy-mm-dd[Thh:mm[:ss[.fff]]][Z|+hh:mm|-hh:mm], or a time alone.
bool ParseDateTime(std::string_view s, double& serial) {
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0;
  double sec = 0;
  auto num = [&](size_t at, size_t len, int& v) {
    return at + len <= s.size() && ParseInt(s.substr(at, len), v);
  };
  size_t i = 0;
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d))
      return false;
    i = 10;
    if (i < s.size() && (s[i] == 'T' || s[i] == ' '))
      ++i;
  }
  if (i < s.size() && s.size() - i >= 5 && s[i + 2] == ':') {
    if (!num(i, 2, h) || !num(i + 3, 2, mi))
      return false;
    i += 5;
    if (i < s.size() && s[i] == ':') {
      size_t j = i + 1;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.'))
        ++j;
      if (!ParseDouble(s.substr(i + 1, j - i - 1), sec))
        return false;
      i = j;
    }
  }
  // A zone suffix is accepted and ignored: the value is kept as written.
  if (i < s.size() && (s[i] == 'Z' || s[i] == '+' || s[i] == '-'))
    i = s.size();
  if (i != s.size())
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > runtime::calendar::DaysInMonth(y, mo) || h > 23 ||
      mi > 59 || sec >= 61 || y < runtime::calendar::kMinYear || y > runtime::calendar::kMaxYear) {
    return false;
  }
  const int64_t days = runtime::calendar::DaysFromCivil(y, mo, d);
  const int64_t seconds = h * 3600 + mi * 60 + static_cast<int64_t>(sec + 0.5);
  serial = runtime::calendar::FromDaySeconds(days, seconds).serial;
  return true;
}

// The value's storage form, from the XML text of a column's value.
void ToStored(const Column& c, std::string_view text, std::string& out) {
  auto bad = [&]() {
    Malformed("column '" + c.name + "' cannot hold the value '" + std::string(text.substr(0, 60)) +
              "'");
  };
  switch (c.type) {
    case DataType::adBoolean: {
      if (EqualText(text, "true") || text == "1" || text == "-1") {
        out = Bytes<uint8_t>(1);
      } else if (EqualText(text, "false") || text == "0") {
        out = Bytes<uint8_t>(0);
      } else {
        bad();
      }
      return;
    }
    case DataType::adTinyInt: {
      int8_t v = 0;
      if (!ParseInt(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adUnsignedTinyInt: {
      uint8_t v = 0;
      if (!ParseInt(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adSmallInt: {
      int16_t v = 0;
      if (!ParseInt(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adInteger: {
      int32_t v = 0;
      if (!ParseInt(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adBigInt: {
      int64_t v = 0;
      if (!ParseInt(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adSingle: {
      double v = 0;
      if (!ParseDouble(text, v))
        bad();
      out = Bytes(static_cast<float>(v));
      return;
    }
    case DataType::adDouble: {
      double v = 0;
      if (!ParseDouble(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    case DataType::adCurrency: {
      double v = 0;
      if (!ParseDouble(text, v) || !(v > -9.2e14 && v < 9.2e14))
        bad();
      out = Bytes(static_cast<int64_t>(std::nearbyint(v * 10000.0)));
      return;
    }
    case DataType::adDate: {
      double v = 0;
      if (!ParseDateTime(text, v))
        bad();
      out = Bytes(v);
      return;
    }
    default:
      break;
  }
  if (HasLengthLimit(c.type) && c.definedSize > 0 &&
      text.size() > static_cast<size_t>(c.definedSize) && runtime::Len(text) > c.definedSize) {
    Malformed("a value of column '" + c.name + "' is longer than its maxLength " +
              std::to_string(c.definedSize));
  }
  out.assign(text);
}

// Reads z:row elements into rows. Text values are taken as views into the
// parsed document; typed values are converted into per-column buffers.
class RowReader {
 public:
  explicit RowReader(const std::vector<ColumnForm>& forms)
      : forms_(forms), scratch_(forms.size()), cells_(forms.size()) {
    for (size_t i = 0; i < forms.size(); ++i)
      byAttr_.emplace(forms[i].attrName, i);
  }

  // The row a z:row makes, over `base` (the original row of an update).
  Row Read(pugi::xml_node row, const Row* base = nullptr) {
    if (base) {
      cells_ = base->Cells(forms_.size());
      // The base's views die with it: keep them in the scratch buffers.
      for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i]) {
          scratch_[i].assign(*cells_[i]);
          cells_[i] = scratch_[i];
        }
      }
    } else {
      std::fill(cells_.begin(), cells_.end(), std::nullopt);
    }
    size_t guess = 0;
    for (pugi::xml_attribute a : row.attributes()) {
      const char* name = a.name();
      size_t index = forms_.size();
      if (guess < forms_.size() && forms_[guess].attrName == name) {
        index = guess;
      } else {
        const auto it = byAttr_.find(name);
        if (it == byAttr_.end())
          continue;  // not in the schema: ignored, as ADO does
        index = it->second;
      }
      guess = index + 1;
      const Column& c = forms_[index].column;
      const std::string_view value = a.value();
      if (IsTextType(c.type) && !HasLengthLimit(c.type)) {
        cells_[index] = value;
      } else if (IsTextType(c.type) &&
                 (c.definedSize <= 0 || value.size() <= static_cast<size_t>(c.definedSize))) {
        cells_[index] = value;
      } else {
        ToStored(c, value, scratch_[index]);
        cells_[index] = scratch_[index];
      }
    }
    return Row(cells_);
  }

 private:
  const std::vector<ColumnForm>& forms_;
  std::vector<std::string> scratch_;
  std::vector<CellBytes> cells_;
  std::unordered_map<std::string, size_t> byAttr_;
};

}  // namespace

RowsetData ReadRowsetXml(std::string_view xml) {
  return ReadRowsetXml(std::string(xml));
}

RowsetData ReadRowsetXml(std::string&& xml) {
  pugi::xml_document doc;
  const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  const pugi::xml_parse_result parsed =
      doc.load_buffer_inplace(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    Malformed(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
  }
  const pugi::xml_node root = doc.document_element();
  if (!root)
    Malformed("it has no root element");
  const pugi::xml_node schema = Child(root, kNsSchema, "Schema");
  if (!schema)
    Malformed("it has no s:Schema element");
  const pugi::xml_node rowType = Child(schema, kNsSchema, "ElementType");
  if (!rowType)
    Malformed("its schema has no s:ElementType");
  const auto rowName = Attr(rowType, "", "name");
  if (!rowName || rowName->empty())
    Malformed("its s:ElementType has no name");

  std::vector<ColumnForm> forms;
  std::unordered_map<std::string, size_t> names;
  std::unordered_map<std::string, size_t> attrNames;
  for (pugi::xml_node c : rowType.children()) {
    if (!Is(c, kNsSchema, "AttributeType"))
      continue;
    ColumnForm f = ReadColumn(c);
    if (!names.emplace(FoldedKey(f.column.name), forms.size()).second) {
      Malformed("the column name '" + f.column.name + "' appears twice");
    }
    if (!attrNames.emplace(f.attrName, forms.size()).second) {
      Malformed("the column attribute name '" + f.attrName + "' appears twice");
    }
    forms.push_back(std::move(f));
  }
  if (forms.empty())
    Malformed("its schema defines no columns");

  RowsetData data;
  const pugi::xml_node body = Child(root, kNsRowset, "data");
  if (body) {
    RowReader reader(forms);
    auto isRow = [&](pugi::xml_node n) { return Is(n, kNsRowsetSchema, *rowName); };
    for (pugi::xml_node n : body.children()) {
      if (n.type() != pugi::node_element)
        continue;
      if (isRow(n)) {
        data.rows.push_back(reader.Read(n));
      } else if (Is(n, kNsRowset, "insert")) {
        for (pugi::xml_node r : n.children()) {
          if (isRow(r))
            data.rows.push_back(reader.Read(r));
        }
      } else if (Is(n, kNsRowset, "update")) {
        std::optional<Row> original;
        if (const pugi::xml_node o = Child(n, kNsRowset, "original")) {
          for (pugi::xml_node r : o.children()) {
            if (isRow(r)) {
              original = reader.Read(r);
              break;
            }
          }
        }
        bool changed = false;
        for (pugi::xml_node r : n.children()) {
          if (!isRow(r))
            continue;
          data.rows.push_back(reader.Read(r, original ? &*original : nullptr));
          changed = true;
          break;
        }
        if (!changed && original)
          data.rows.push_back(std::move(*original));
      }
      // rs:delete holds rows that are gone; anything else is ignored.
    }
  }
  data.columns.reserve(forms.size());
  for (auto& f : forms)
    data.columns.push_back(std::move(f.column));
  return data;
}

}  // namespace corvane::ado
