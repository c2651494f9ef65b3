// Reading ADO's XML form into columns and rows, as a stream of events.
//
// The document goes through libxml2's SAX2 push parser: the schema first,
// then every row is appended as its element is read, so a large recordset
// never exists as a document tree. (libxml2 rather than expat: its push
// parser hands over names with their namespaces resolved and attribute
// values as ranges, and reads this attribute-heavy format about twice as
// fast.) Text arrives as UTF-8 (a file's bytes are decoded chunk by
// chunk from the charset its mark or declaration names).
//
// Two things stand between the text and expat:
// - Our writer (and ADO) writes control characters as character references
//   ("&#x1;"), which XML 1.0 and so libxml2 refuse. A small filter turns each
//   such reference into a private marker (U+F8FF followed by '@' + the
//   code) before the parser sees it, doubles any U+F8FF already in the text, and
//   attribute values are mapped back. Only attribute values are read, and
//   U+F8FF cannot stand in an XML name, so nothing else is affected.
// - No DTD is ever used: entity declarations are refused, parameter
//   entities and external entities are never loaded.
#include "platform/ado/ado_xml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ado/ado_errors.h"
#include "platform/ado/charsets.h"
#include "platform/ado/value_compare.h"
#include "platform/com/com_error.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::ado {

namespace {

[[noreturn]] void Malformed(const std::string& why) {
  RaiseAdo(adoerr::kUnspecified, kRecordsetSource,
           "(the recordset's XML form cannot be read: " + why + ")");
}

// A refusal raised while the parser runs; carried out past libxml2.
struct MalformedText {
  std::string why;
};

[[noreturn]] void Refuse(const std::string& why) {
  throw MalformedText{why};
}

bool IsTrue(std::optional<std::string_view> v) {
  return v && (EqualText(*v, "true") || *v == "1" || *v == "-1");
}

// An element's attributes with their namespaces resolved, kept past the
// element's start (a column's definition ends after its s:datatype child).
class ResolvedAttrs {
 public:
  void Add(std::string ns, std::string local, std::string value) {
    items_.push_back({std::move(ns), std::move(local), std::move(value)});
  }
  bool Empty() const { return items_.empty(); }
  // The attribute `local` of namespace `ns` ("" for an unqualified one).
  std::optional<std::string_view> Get(std::string_view ns, std::string_view local) const {
    for (const Item& i : items_) {
      if (i.local == local && i.ns == ns)
        return std::string_view(i.value);
    }
    return std::nullopt;
  }

 private:
  struct Item {
    std::string ns, local, value;
  };
  std::vector<Item> items_;
};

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

ColumnForm ReadColumn(const ResolvedAttrs& at, const ResolvedAttrs& dt) {
  auto Attr = [](const ResolvedAttrs& a, std::string_view ns, std::string_view local) {
    return a.Get(ns, local);
  };
  ColumnForm f;
  const auto name = Attr(at, "", "name");
  if (!name || name->empty())
    Refuse("a column definition has no name");
  f.attrName = std::string(*name);
  const auto alias = Attr(at, kNsRowset, "name");
  f.column.name = std::string(alias ? *alias : *name);
  if (f.column.name.empty())
    Refuse("a column has an empty name");

  // The type is on the attribute type itself or on its s:datatype child.
  auto typeAttr = [&](std::string_view ns, std::string_view local) {
    auto v = Attr(at, ns, local);
    if (!v)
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
      Refuse("column '" + f.column.name + "' has the maxLength '" + std::string(*len) + "'");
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
    Refuse("column '" + c.name + "' cannot hold the value '" + std::string(text.substr(0, 60)) +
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
    Refuse("a value of column '" + c.name + "' is longer than its maxLength " +
           std::to_string(c.definedSize));
  }
  out.assign(text);
}

constexpr std::string_view kMarker = "\xEF\xA3\xBF";  // U+F8FF, UTF-8

// Whether a referenced code point must go through the marker: the controls
// XML 1.0 refuses, and the marker itself.
bool NeedsMarker(uint32_t code) {
  return (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) || code == 0xF8FF;
}

// A character reference at the start of `text` ("&#x1;", "&#13;"): its
// length and code, or nothing (not a reference, or cut by the end of text).
std::optional<std::pair<size_t, uint32_t>> CharRef(std::string_view text) {
  if (text.size() < 3 || text[0] != '&' || text[1] != '#')
    return std::nullopt;
  const bool hex = text[2] == 'x';
  size_t i = hex ? 3 : 2;
  uint32_t code = 0;
  const size_t start = i;
  for (; i < text.size() && i < start + 8; ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      break;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  if (i == start || i >= text.size() || text[i] != ';')
    return std::nullopt;
  return std::make_pair(i + 1, code);
}

// Attribute values with the marker mapped back (see the file comment).
std::string_view Unshield(std::string_view value, std::string& buffer) {
  if (value.find(kMarker[0]) == std::string_view::npos ||
      value.find(kMarker) == std::string_view::npos)
    return value;
  buffer.clear();
  size_t i = 0;
  while (i < value.size()) {
    const size_t m = value.find(kMarker, i);
    if (m == std::string_view::npos) {
      buffer.append(value.substr(i));
      break;
    }
    buffer.append(value.substr(i, m - i));
    i = m + kMarker.size();
    if (value.substr(i, kMarker.size()) == kMarker) {
      buffer.append(kMarker);
      i += kMarker.size();
    } else if (i < value.size() && value[i] >= '@' && value[i] <= '_') {
      buffer.push_back(static_cast<char>(value[i] - '@'));
      ++i;
    } else {
      buffer.append(kMarker);
    }
  }
  return buffer;
}

// Column positions by attribute name, looked up with a name's view.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using ColumnsByName = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

// One attribute as the parser hands it over.
struct AttrView {
  std::string_view local;
  std::string_view uri;  // "" for an unqualified attribute
  std::string_view value;
};

// Reads z:row elements into rows. Text values are taken as views into the
// parser's attribute values; typed values are converted into per-column
// buffers.
class RowReader {
 public:
  explicit RowReader(const std::vector<ColumnForm>& forms)
      : forms_(forms), scratch_(forms.size()), unshielded_(forms.size()), cells_(forms.size()) {
    for (size_t i = 0; i < forms.size(); ++i)
      byAttr_.emplace(forms[i].attrName, i);
  }

  // The row of values already matched to their columns (the fast reader's).
  Row ReadMatched(const std::vector<std::pair<size_t, std::string_view>>& values) {
    std::fill(cells_.begin(), cells_.end(), std::nullopt);
    for (const auto& [index, value] : values) {
      const Column& c = forms_[index].column;
      if (IsTextType(c.type) && (!HasLengthLimit(c.type) || c.definedSize <= 0 ||
                                 value.size() <= static_cast<size_t>(c.definedSize))) {
        cells_[index] = value;
      } else {
        ToStored(c, value, scratch_[index]);
        cells_[index] = scratch_[index];
      }
    }
    return Row(cells_);
  }

  // The row a z:row makes, over `base` (the original row of an update).
  Row Read(const std::vector<AttrView>& atts, const Row* base = nullptr) {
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
    for (const AttrView& a : atts) {
      if (!a.uri.empty())
        continue;  // the columns' attributes are unqualified
      size_t index = forms_.size();
      if (guess < forms_.size() && forms_[guess].attrName == a.local) {
        index = guess;
      } else {
        const auto it = byAttr_.find(a.local);
        if (it == byAttr_.end())
          continue;  // not in the schema: ignored, as ADO does
        index = it->second;
      }
      guess = index + 1;
      const Column& c = forms_[index].column;
      const std::string_view value = Unshield(a.value, unshielded_[index]);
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
  std::vector<std::string> unshielded_;
  std::vector<CellBytes> cells_;
  ColumnsByName byAttr_;
};

// An element's attributes kept as texts, for the rows of an rs:update
// (its original may come after it).
class KeptAttributes {
 public:
  explicit KeptAttributes(const std::vector<AttrView>& atts) {
    texts_.reserve(atts.size() * 3);
    for (const AttrView& a : atts) {
      texts_.emplace_back(a.local);
      texts_.emplace_back(a.uri);
      texts_.emplace_back(a.value);
    }
    for (size_t i = 0; i < texts_.size(); i += 3)
      views_.push_back({texts_[i], texts_[i + 1], texts_[i + 2]});
  }
  KeptAttributes(const KeptAttributes&) = delete;
  KeptAttributes& operator=(const KeptAttributes&) = delete;
  const std::vector<AttrView>& Get() const { return views_; }

 private:
  std::vector<std::string> texts_;
  std::vector<AttrView> views_;
};

// The document's structure as the parser walks it.
enum class Role {
  Root,
  Schema,
  ElementType,
  AttributeType,
  DataType,
  Data,
  Insert,
  Update,
  Original,
  Ignore
};

constexpr size_t kPieceBytes = kXmlReadPieceBytes;

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// How a parser runs: the whole document; the document up to the start of its
// rows (the fast row reader takes over there); or only checking the text
// after the rows (inside a root element the reader opens for it).
enum class ParseMode { Whole, UpToRows, AfterRows };

// Where the rows begin, as the parser saw it stopping there.
struct RowsStart {
  size_t offset = 0;        // of the '>' (or "/>") closing the rs:data start tag
  std::string dataQName;    // "rs:data" as the document writes it
  std::string rowQName;     // "z:row" as it would be written there
  std::string rootOpenTag;  // "<xml xmlns:s='...' ...>": the root with its declarations
};

class RowsetParser {
 public:
  explicit RowsetParser(ParseMode mode = ParseMode::Whole) : mode_(mode) {
    sax_.initialized = XML_SAX2_MAGIC;
    sax_.startElementNs = &OnStart;
    sax_.endElementNs = &OnEnd;
    sax_.entityDecl = &OnEntityDecl;
    sax_.serror = &OnError;
    sax_.warning = &OnWarning;
  }
  ~RowsetParser() {
    if (ctxt_) {
      xmlFreeDoc(ctxt_->myDoc);
      ctxt_->myDoc = nullptr;
      xmlFreeParserCtxt(ctxt_);
    }
  }
  RowsetParser(const RowsetParser&) = delete;
  RowsetParser& operator=(const RowsetParser&) = delete;

  // Takes the next piece of the document's UTF-8 text; last marks its end.
  void Feed(std::string_view text, bool last) {
    do {
      if (rowsStart_)
        return;
      const std::string_view piece = text.substr(0, kPieceBytes);
      text.remove_prefix(piece.size());
      const bool final = last && text.empty();
      std::string_view work = piece;
      std::string joined;
      if (!tail_.empty()) {
        joined = tail_ + std::string(piece);
        tail_.clear();
        work = joined;
      }
      if (work.find('&') == std::string_view::npos && work.find('\xEF') == std::string_view::npos) {
        Parse(work, final);
        continue;
      }
      shielded_.clear();
      const size_t used = Shield(work, final, shielded_);
      tail_.assign(work.substr(used));
      if (shielded_.size() != used || shielded_ != work.substr(0, used))
        shieldChanged_ = true;
      Parse(shielded_, final);
    } while (!text.empty());
  }

  // UpToRows: where the rows begin once the parser stopped there (the text
  // it was fed must be unchanged by the marker filter up to that point).
  const std::optional<RowsStart>& RowsBegin() const { return rowsStart_; }
  bool ShieldChanged() const { return shieldChanged_; }
  const std::vector<ColumnForm>& Forms() const { return forms_; }

  // The columns with the rows another reader read.
  RowsetData FinishWith(std::vector<Row> rows) {
    RowsetData data;
    data.rows = std::move(rows);
    for (auto& f : forms_)
      data.columns.push_back(std::move(f.column));
    return data;
  }

  RowsetData Finish() {
    if (mode_ == ParseMode::AfterRows)
      return {};
    if (!rootSeen_)
      Refuse("it has no root element");
    CheckSchema();
    RowsetData data;
    data.rows = std::move(rows_);
    data.columns.reserve(forms_.size());
    for (auto& f : forms_)
      data.columns.push_back(std::move(f.column));
    return data;
  }

 private:
  static RowsetParser& Self(void* ctx) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    return *static_cast<RowsetParser*>(ctxt->_private);
  }
  static void OnStart(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                      const xmlChar* uri, int nbNamespaces, const xmlChar** namespaces,
                      int nbAttributes, int /*nbDefaulted*/, const xmlChar** attributes) {
    RowsetParser& p = Self(ctx);
    if (p.mode_ == ParseMode::AfterRows)
      return;
    p.Guarded([&] {
      p.scopeSizes_.push_back(p.bindings_.size());
      for (int i = 0; i < nbNamespaces; ++i)
        p.bindings_.emplace_back(std::string(View(namespaces[2 * i])),
                                 std::string(View(namespaces[2 * i + 1])));
      p.prefix_ = View(prefix);
      p.atts_.clear();
      for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        p.atts_.push_back({View(a[0]), View(a[2]),
                           std::string_view(reinterpret_cast<const char*>(a[3]),
                                            static_cast<size_t>(a[4] - a[3]))});
      }
      p.Start(View(localname), View(uri));
    });
  }
  static void OnEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    RowsetParser& p = Self(ctx);
    if (p.mode_ == ParseMode::AfterRows)
      return;
    p.Guarded([&] {
      p.bindings_.resize(p.scopeSizes_.back());
      p.scopeSizes_.pop_back();
      p.End();
    });
  }
  static void OnEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*,
                           xmlChar*) {
    Self(ctx).Guarded([] { Refuse("it declares an entity (no DTD is used)"); });
  }
  static void OnError(void* ctx, xmlError* error) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!ctxt || !ctxt->_private || !error || error->level < XML_ERR_ERROR)
      return;
    RowsetParser& p = Self(ctx);
    if (!p.error_) {
      std::string message = error->message ? error->message : "malformed XML";
      while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
      p.error_ = message + " at line " + std::to_string(error->line);
    }
  }
  static void OnWarning(void*, const char*, ...) {}

  // Nothing may unwind through libxml2: an error stops the parser and is
  // raised once it has returned.
  template <class F>
  void Guarded(F&& f) {
    if (error_)
      return;
    try {
      f();
    } catch (const MalformedText& e) {
      error_ = e.why;
    } catch (const std::exception& e) {
      error_ = e.what();
    }
    if (error_)
      xmlStopParser(ctxt_);
  }

  void Parse(std::string_view text, bool final) {
    if (!ctxt_) {
      ctxt_ = xmlCreatePushParserCtxt(&sax_, nullptr, nullptr, 0, nullptr);
      if (!ctxt_)
        Refuse("the XML reader could not start");
      ctxt_->_private = this;
      xmlCtxtUseOptions(ctxt_, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_HUGE |
                                   XML_PARSE_IGNORE_ENC | XML_PARSE_NOWARNING);
      xmlSwitchEncoding(ctxt_, XML_CHAR_ENCODING_UTF8);
    }
    const int rc = xmlParseChunk(ctxt_, text.data(), static_cast<int>(text.size()), final ? 1 : 0);
    if (rowsStart_)
      return;  // stopped where the rows begin: the fast reader goes on
    if (error_)
      Refuse(*error_);
    if (rc != 0 || (final && !ctxt_->wellFormed))
      Refuse("the document is not well-formed XML");
  }

  // The text with the references to refused characters marked (see the
  // file comment); returns how much of `in` was taken (the rest may be a
  // reference cut by the piece's end).
  static size_t Shield(std::string_view in, bool last, std::string& out) {
    size_t run = 0;
    size_t i = 0;
    while (true) {
      const size_t amp = in.find('&', i);
      const size_t lead = in.find('\xEF', i);
      const size_t at = std::min(amp, lead);
      if (at == std::string_view::npos)
        break;
      if (in[at] == '&') {
        const auto ref = CharRef(in.substr(at));
        if (!ref) {
          if (!last && in.size() - at < 16 && in.find(';', at) == std::string_view::npos) {
            out.append(in.substr(run, at - run));
            return at;
          }
          i = at + 1;
          continue;
        }
        i = at + ref->first;
        if (!NeedsMarker(ref->second))
          continue;
        out.append(in.substr(run, at - run));
        out.append(kMarker);
        if (ref->second == 0xF8FF)
          out.append(kMarker);
        else
          out.push_back(static_cast<char>('@' + ref->second));
        run = i;
        continue;
      }
      if (in.substr(at, kMarker.size()) == kMarker) {
        out.append(in.substr(run, at + kMarker.size() - run));
        out.append(kMarker);
        run = i = at + kMarker.size();
        continue;
      }
      if (!last && in.size() - at < kMarker.size() &&
          kMarker.substr(0, in.size() - at) == in.substr(at)) {
        out.append(in.substr(run, at - run));
        return at;
      }
      i = at + 1;
    }
    out.append(in.substr(run));
    return in.size();
  }

  bool IsRow(std::string_view local, std::string_view uri) const {
    return uri == kNsRowsetSchema && local == rowName_;
  }
  ResolvedAttrs Resolve() const {
    ResolvedAttrs r;
    for (const AttrView& a : atts_)
      r.Add(std::string(a.uri), std::string(a.local), std::string(a.value));
    return r;
  }
  std::optional<std::string_view> Unqualified(std::string_view local) const {
    for (const AttrView& a : atts_) {
      if (a.uri.empty() && a.local == local)
        return a.value;
    }
    return std::nullopt;
  }

  void Start(std::string_view local, std::string_view uri) {
    Role role = Role::Ignore;
    auto is = [&](std::string_view ns, std::string_view name) {
      return uri == ns && local == name;
    };
    if (stack_.empty()) {
      role = Role::Root;
      rootSeen_ = true;
      rootOpenTag_ = "<" + QName(prefix_, local);
      for (const auto& [pre, ns] : bindings_)
        rootOpenTag_ += " xmlns" + (pre.empty() ? std::string() : ":" + pre) + "='" + ns + "'";
      rootOpenTag_ += ">";
    } else {
      switch (stack_.back()) {
        case Role::Root:
          if (!schemaSeen_ && is(kNsSchema, "Schema")) {
            role = Role::Schema;
            schemaSeen_ = true;
          } else if (!dataSeen_ && is(kNsRowset, "data")) {
            role = Role::Data;
            dataSeen_ = true;
            CheckSchema();
            reader_.emplace(forms_);
            if (mode_ == ParseMode::UpToRows) {
              StopAtRows(local);
              if (rowsStart_)
                return;
            }
          }
          break;
        case Role::Schema:
          if (!elementTypeSeen_ && is(kNsSchema, "ElementType")) {
            role = Role::ElementType;
            elementTypeSeen_ = true;
            const auto rowName = Unqualified("name");
            if (!rowName || rowName->empty())
              Refuse("its s:ElementType has no name");
            rowName_ = std::string(*rowName);
          }
          break;
        case Role::ElementType:
          if (is(kNsSchema, "AttributeType")) {
            role = Role::AttributeType;
            column_ = Resolve();
            columnType_ = ResolvedAttrs();
            typeSeen_ = false;
          }
          break;
        case Role::AttributeType:
          if (!typeSeen_ && is(kNsSchema, "datatype")) {
            role = Role::DataType;
            typeSeen_ = true;
            columnType_ = Resolve();
          }
          break;
        case Role::Data:
          if (IsRow(local, uri)) {
            rows_.push_back(reader_->Read(atts_));
          } else if (is(kNsRowset, "insert")) {
            role = Role::Insert;
          } else if (is(kNsRowset, "update")) {
            role = Role::Update;
            original_.reset();
            changed_.reset();
            originalSeen_ = false;
          }
          // rs:delete holds rows that are gone; anything else is ignored.
          break;
        case Role::Insert:
          if (IsRow(local, uri))
            rows_.push_back(reader_->Read(atts_));
          break;
        case Role::Update:
          if (!originalSeen_ && is(kNsRowset, "original")) {
            role = Role::Original;
            originalSeen_ = true;
          } else if (!changed_ && IsRow(local, uri)) {
            changed_.emplace(atts_);
          }
          break;
        case Role::Original:
          if (!original_ && IsRow(local, uri))
            original_.emplace(atts_);
          break;
        default:
          break;
      }
    }
    stack_.push_back(role);
  }

  void End() {
    const Role role = stack_.back();
    stack_.pop_back();
    if (role == Role::AttributeType) {
      ColumnForm f = ReadColumn(column_, columnType_);
      if (!names_.emplace(FoldedKey(f.column.name), forms_.size()).second)
        Refuse("the column name '" + f.column.name + "' appears twice");
      if (!attrNames_.emplace(f.attrName, forms_.size()).second)
        Refuse("the column attribute name '" + f.attrName + "' appears twice");
      forms_.push_back(std::move(f));
    } else if (role == Role::Update) {
      std::optional<Row> original;
      if (original_)
        original = reader_->Read(original_->Get());
      if (changed_)
        rows_.push_back(reader_->Read(changed_->Get(), original ? &*original : nullptr));
      else if (original)
        rows_.push_back(std::move(*original));
    }
  }

  static std::string QName(std::string_view prefix, std::string_view local) {
    return prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local);
  }

  // The rs:data start tag has been read: note where the rows begin and stop.
  void StopAtRows(std::string_view local) {
    RowsStart r;
    r.offset = static_cast<size_t>(xmlByteConsumed(ctxt_));
    r.dataQName = QName(prefix_, local);
    std::optional<std::string> rowPrefix;
    for (auto it = bindings_.rbegin(); it != bindings_.rend() && !rowPrefix; ++it) {
      if (it->second == kNsRowsetSchema)
        rowPrefix = it->first;
    }
    if (!rowPrefix)
      return;  // no prefix names the rows here: the whole parse reads them
    // A prefix bound again later would make the rows' prefix another one.
    for (const auto& b : bindings_) {
      if (b.first == *rowPrefix && b.second != kNsRowsetSchema)
        return;
    }
    r.rowQName = QName(*rowPrefix, rowName_);
    r.rootOpenTag = rootOpenTag_;
    rowsStart_ = std::move(r);
    xmlStopParser(ctxt_);
  }

  void CheckSchema() const {
    if (!schemaSeen_)
      Refuse("it has no s:Schema element");
    if (!elementTypeSeen_)
      Refuse("its schema has no s:ElementType");
    if (forms_.empty())
      Refuse("its schema defines no columns");
  }

  ParseMode mode_;
  std::optional<RowsStart> rowsStart_;
  bool shieldChanged_ = false;
  std::string_view prefix_;
  std::string rootOpenTag_;
  std::vector<std::pair<std::string, std::string>> bindings_;  // (prefix, uri) in scope
  std::vector<size_t> scopeSizes_;
  xmlSAXHandler sax_{};
  xmlParserCtxtPtr ctxt_ = nullptr;
  std::optional<std::string> error_;
  std::string tail_;
  std::string shielded_;
  std::vector<AttrView> atts_;
  std::vector<Role> stack_;
  bool rootSeen_ = false, schemaSeen_ = false, elementTypeSeen_ = false, dataSeen_ = false;
  bool typeSeen_ = false, originalSeen_ = false;
  std::string rowName_;
  ResolvedAttrs column_, columnType_;
  std::vector<ColumnForm> forms_;
  std::unordered_map<std::string, size_t> names_, attrNames_;
  std::optional<RowReader> reader_;
  std::optional<KeptAttributes> original_, changed_;
  std::vector<Row> rows_;
};

// The fast row reader: the rows of rs:data in the form ADO and our writer
// give them, read straight from the text. It takes only whitespace,
// `<z:row .../>` elements with unqualified attributes of the schema's
// columns, and the end tag `</rs:data>`; anything else (a comment, pending
// changes, an attribute it does not know, a character or reference it does
// not take) makes it give up, and the whole document is read again by the
// parser, which then has the last word on it. What it takes it checks as
// the parser would: names, whitespace between attributes, quotes, the
// characters XML allows, references, attribute-value normalisation.
class FastRows {
 public:
  enum class Status { More, Done, GiveUp };

  FastRows(const std::vector<ColumnForm>& forms, std::string rowQName, std::string dataQName)
      : forms_(forms),
        reader_(forms),
        rowOpen_("<" + std::move(rowQName)),
        dataClose_("</" + std::move(dataQName)),
        decoded_(forms.size()),
        seen_(forms.size(), 0) {
    for (size_t i = 0; i < forms.size(); ++i) {
      byAttr_.emplace(forms[i].attrName, i);
      plainName_.push_back(IsPlainName(forms[i].attrName));
    }
  }

  // Reads the rows of the text; `after` receives the offset past the end tag
  // once it is Done. Text after the last complete row is kept for the next call.
  Status Feed(std::string_view piece, bool last, std::string& rest) {
    std::string_view text = piece;
    if (!carry_.empty()) {
      carry_.append(piece);
      joined_.swap(carry_);
      carry_.clear();
      text = joined_;
    }
    size_t i = 0;
    while (true) {
      while (i < text.size() && IsBlank(text[i]))
        ++i;
      if (i == text.size())
        return last ? Status::GiveUp : Keep(text, i);
      const std::string_view at = text.substr(i);
      if (at.size() < dataClose_.size() + 1 || at.size() < rowOpen_.size() + 2) {
        if (!last)
          return Keep(text, i);
      }
      if (at.substr(0, dataClose_.size()) == dataClose_) {
        size_t j = i + dataClose_.size();
        while (j < text.size() && IsBlank(text[j]))
          ++j;
        if (j == text.size())
          return last ? Status::GiveUp : Keep(text, i);
        if (text[j] != '>')
          return Status::GiveUp;
        rest.assign(text.substr(j + 1));
        return Status::Done;
      }
      if (at.substr(0, rowOpen_.size()) != rowOpen_)
        return Status::GiveUp;
      size_t end = 0;
      switch (ReadRow(text, i + rowOpen_.size(), end)) {
        case RowEnd::Read:
          i = end;
          continue;
        case RowEnd::Cut:
          return last ? Status::GiveUp : Keep(text, i);
        case RowEnd::Refused:
          return Status::GiveUp;
      }
    }
  }

  std::vector<Row> TakeRows() { return std::move(rows_); }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool IsNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c >= 0x80;
  }
  static bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
  }

  // A name this reader takes as an attribute's name: a name start, then
  // name characters, no prefix.
  static bool IsPlainName(std::string_view name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
      return false;
    for (const char c : name) {
      if (!IsNameByte(static_cast<unsigned char>(c)))
        return false;
    }
    return true;
  }

  Status Keep(std::string_view text, size_t from) {
    carry_.assign(text.substr(from));
    return Status::More;
  }

  enum class RowEnd { Read, Cut, Refused };

  // The row whose attributes begin at `i` (just after "<z:row"): Read with
  // `end` past its "/>", Cut when the text ends inside it, Refused when it is
  // not a row this reader takes.
  RowEnd ReadRow(std::string_view text, size_t i, size_t& end) {
    values_.clear();
    guess_ = 0;
    std::fill(seen_.begin(), seen_.end(), 0);
    while (true) {
      const size_t before = i;
      while (i < text.size() && IsBlank(text[i]))
        ++i;
      if (i + 1 >= text.size())
        return RowEnd::Cut;
      if (text[i] == '/') {
        if (text[i + 1] != '>')
          return RowEnd::Refused;
        end = i + 2;
        rows_.push_back(reader_.ReadMatched(values_));
        return RowEnd::Read;
      }
      if (i == before)
        return RowEnd::Refused;  // attributes are separated by whitespace
      const size_t nameStart = i;
      // Attributes come in column order: the next column's name is tried
      // first, as a whole (names of columns that are plain XML names only).
      size_t index = forms_.size();
      if (guess_ < forms_.size() && plainName_[guess_]) {
        const std::string& expected = forms_[guess_].attrName;
        const size_t after = i + expected.size();
        if (after < text.size() && text.compare(i, expected.size(), expected) == 0 &&
            (text[after] == '=' || IsBlank(text[after]))) {
          index = guess_;
          i = after;
        }
      }
      if (index == forms_.size()) {
        if (!IsNameStart(static_cast<unsigned char>(text[i])))
          return RowEnd::Refused;
        while (i < text.size() && IsNameByte(static_cast<unsigned char>(text[i])))
          ++i;
      }
      const std::string_view name = text.substr(nameStart, i - nameStart);
      while (i < text.size() && IsBlank(text[i]))
        ++i;
      if (i == text.size())
        return RowEnd::Cut;
      if (text[i] != '=')
        return RowEnd::Refused;
      ++i;
      while (i < text.size() && IsBlank(text[i]))
        ++i;
      if (i == text.size())
        return RowEnd::Cut;
      if (text[i] != '\'' && text[i] != '"')
        return RowEnd::Refused;
      const char quote = text[i++];
      const size_t close = text.find(quote, i);
      if (close == std::string_view::npos)
        return RowEnd::Cut;
      if (index == forms_.size()) {
        const auto it = byAttr_.find(name);
        if (it != byAttr_.end())
          index = it->second;
      }
      if (index == forms_.size() || seen_[index])
        return RowEnd::Refused;  // an attribute it does not know, or one given twice
      seen_[index] = 1;
      guess_ = index + 1;
      std::string_view value = text.substr(i, close - i);
      if (!Value(value, decoded_[index]))
        return RowEnd::Refused;
      values_.emplace_back(index, value);
      i = close + 1;
    }
  }

  // The value as the parser would give it; false for what it does not take.
  // Whether any of the eight bytes is below 0x20, from 0x80, '&' or '<'.
  static bool WordNeedsLook(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    return ((w | ((w - 0x2020202020202020ull) & ~w)) & kHigh) != 0 ||
           hasZero(w ^ (0x26 * kOnes)) != 0 || hasZero(w ^ (0x3C * kOnes)) != 0;
  }
  static bool IsPlain(std::string_view value) {
    size_t i = 0;
    for (; i + 8 <= value.size(); i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, value.data() + i, 8);
      if (WordNeedsLook(w))
        return false;
    }
    for (; i < value.size(); ++i) {
      const auto c = static_cast<unsigned char>(value[i]);
      if (c < 0x20 || c >= 0x80 || c == '&' || c == '<')
        return false;
    }
    return true;
  }

  static bool Value(std::string_view& value, std::string& buffer) {
    if (IsPlain(value))
      return true;
    if (!win::IsValidUtf8(value))
      return false;
    buffer.clear();
    for (size_t i = 0; i < value.size(); ++i) {
      const auto c = static_cast<unsigned char>(value[i]);
      if (c == '<')
        return false;
      if (c == '\t' || c == '\n') {
        buffer.push_back(' ');
      } else if (c == '\r') {
        buffer.push_back(' ');
        if (i + 1 < value.size() && value[i + 1] == '\n')
          ++i;
      } else if (c < 0x20) {
        return false;
      } else if (c == 0xEF && value.substr(i, 3) == "\xEF\xBF\xBE") {
        return false;  // U+FFFE and U+FFFF are not characters
      } else if (c == 0xEF && value.substr(i, 3) == "\xEF\xBF\xBF") {
        return false;
      } else if (c == '&') {
        const std::string_view rest = value.substr(i);
        if (const auto ref = CharRef(rest)) {
          const uint32_t code = ref->second;
          if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000) || code == 0xFFFE ||
              code == 0xFFFF)
            return false;
          runtime::utf8::Append(buffer, static_cast<char32_t>(code));
          i += ref->first - 1;
          continue;
        }
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
        bool found = false;
        for (const auto& [entity, ch] : kNamed) {
          if (rest.substr(0, entity.size()) == entity) {
            buffer.push_back(ch);
            i += entity.size() - 1;
            found = true;
            break;
          }
        }
        if (!found)
          return false;
      } else {
        buffer.push_back(static_cast<char>(c));
      }
    }
    value = buffer;
    return true;
  }

  const std::vector<ColumnForm>& forms_;
  RowReader reader_;
  std::string rowOpen_, dataClose_;
  std::string carry_, joined_;
  std::vector<std::string> decoded_;
  std::vector<char> seen_;
  std::vector<char> plainName_;  // per column: its name is a plain XML name
  size_t guess_ = 0;
  std::vector<std::pair<size_t, std::string_view>> values_;
  std::vector<Row> rows_;
  ColumnsByName byAttr_;
};

// The document's text as it comes: pieces of UTF-8, nothing at the end.
using TextPieces = std::function<std::optional<std::string_view>()>;

bool& FastRowsSwitch() {
  static bool enabled = true;
  return enabled;
}

bool FastRowsEnabled() {
  return FastRowsSwitch();
}

// Reads with the fast row reader where it can: the parser up to the rows,
// the fast reader over them, the parser again over what follows them.
// Nothing when the fast reader gave up (the caller reads the whole document
// with the parser).
std::optional<RowsetData> ReadFast(const TextPieces& next) {
  constexpr size_t kMaxHead = size_t{4} << 20;
  RowsetParser head(ParseMode::UpToRows);
  std::string headText;
  while (!head.RowsBegin()) {
    const std::optional<std::string_view> piece = next();
    if (!piece) {
      head.Feed({}, true);
      return head.Finish();  // no rows section: the parser read it all
    }
    headText.append(*piece);
    head.Feed(*piece, false);
    if (head.RowsBegin())
      break;
    if (headText.size() > kMaxHead)
      return std::nullopt;
  }
  const RowsStart& start = *head.RowsBegin();
  if (head.ShieldChanged() || start.offset >= headText.size())
    return std::nullopt;
  std::string_view text = std::string_view(headText).substr(start.offset);
  if (text.substr(0, 2) == "/>")
    return std::nullopt;  // an empty rs:data: rare enough to leave to the parser
  if (text.empty() || text[0] != '>')
    return std::nullopt;
  text.remove_prefix(1);

  FastRows rows(head.Forms(), start.rowQName, start.dataQName);
  std::string after;
  // Each piece is read before the next is asked for (asking may reuse its buffer).
  FastRows::Status status = rows.Feed(text, false, after);
  while (status == FastRows::Status::More) {
    headText.clear();  // the head's text is no longer needed
    const std::optional<std::string_view> piece = next();
    status = piece ? rows.Feed(*piece, false, after) : rows.Feed({}, true, after);
    if (!piece && status == FastRows::Status::More)
      return std::nullopt;
  }
  if (status == FastRows::Status::GiveUp)
    return std::nullopt;

  // What follows the rows: checked by the parser inside the root's start tag.
  RowsetParser tail(ParseMode::AfterRows);
  try {
    tail.Feed(start.rootOpenTag, false);
    tail.Feed(after, false);
    while (const std::optional<std::string_view> more = next())
      tail.Feed(*more, false);
    tail.Feed({}, true);
  } catch (const MalformedText&) {
    return std::nullopt;  // the parser, reading it all, gives the reason
  }
  return head.FinishWith(rows.TakeRows());
}

// Reads with the fast row reader, else (or when it gave up) with the
// parser alone; a refusal becomes the recordset's error.
template <class Whole, class Pieces>
RowsetData Parsed(Whole&& whole, Pieces&& pieces) {
  try {
    if (FastRowsEnabled()) {
      if (std::optional<RowsetData> fast = ReadFast(pieces()))
        return std::move(*fast);
    }
  } catch (const com::ComError&) {
    // The parser, reading the whole document, gives the reason.
  } catch (const MalformedText&) {
  }
  try {
    RowsetParser parser;
    whole(parser);
    return parser.Finish();
  } catch (const MalformedText& e) {
    Malformed(e.why);
  }
}

}  // namespace

ScopedFastRows::ScopedFastRows(bool enabled) : previous_(FastRowsSwitch()) {
  FastRowsSwitch() = enabled;
}

ScopedFastRows::~ScopedFastRows() {
  FastRowsSwitch() = previous_;
}

RowsetData ReadRowsetXml(std::string_view xml) {
  return Parsed([&](RowsetParser& p) { p.Feed(xml, true); },
                [&]() -> TextPieces {
                  return [xml, done = false]() mutable -> std::optional<std::string_view> {
                    if (done)
                      return std::nullopt;
                    done = true;
                    return xml;
                  };
                });
}

RowsetData ReadRowsetXml(std::string&& xml) {
  return ReadRowsetXml(std::string_view(xml));
}

namespace {

// A document file's text, chunk by chunk, decoded from its charset.
class FileText {
 public:
  explicit FileText(const std::filesystem::path& file) : in_(file, std::ios::binary) {
    if (!in_)
      RaiseAdo(adoerr::kFileError, kRecordsetSource, "(" + file.string() + ")");
    std::string_view first = ReadChunk();
    const std::optional<XmlCharset> cs = DetectXmlCharset(first);
    if (!cs)
      Malformed(file.string() + " declares an encoding that cannot be read");
    first.remove_prefix(std::min(cs->skip, first.size()));
    decoder_.emplace(cs->charset);
    chunk_ = first;
  }
  // The next piece of text; nothing once the file has been read.
  std::optional<std::string_view> Next() {
    if (done_)
      return std::nullopt;
    const bool last = in_.eof() || !in_;
    const std::string_view text = decoder_->Decode(chunk_, last, text_);
    if (last)
      done_ = true;
    else
      chunk_ = ReadChunk();
    return text;
  }

 private:
  static constexpr size_t kChunk = size_t{1} << 18;
  // Reads into the buffer the last piece handed out does not use: the next
  // chunk is read ahead (to know whether the piece is the last) while the
  // caller still holds that piece.
  std::string_view ReadChunk() {
    std::string& bytes = bytes_[next_];
    next_ ^= 1;
    bytes.resize(kChunk);
    in_.read(bytes.data(), static_cast<std::streamsize>(kChunk));
    return std::string_view(bytes.data(), static_cast<size_t>(in_.gcount()));
  }
  std::ifstream in_;
  std::string bytes_[2];
  int next_ = 0;
  std::string text_;
  std::string_view chunk_;
  std::optional<ChunkDecoder> decoder_;
  bool done_ = false;
};

}  // namespace

RowsetData ReadRowsetXmlFile(const std::filesystem::path& file) {
  auto source = std::make_shared<std::optional<FileText>>();
  return Parsed(
      [&](RowsetParser& p) {
        FileText text(file);
        while (const std::optional<std::string_view> piece = text.Next())
          p.Feed(*piece, false);
        p.Feed({}, true);
      },
      [&]() -> TextPieces {
        source->emplace(file);
        return [source]() { return (*source)->Next(); };
      });
}

}  // namespace corvane::ado
