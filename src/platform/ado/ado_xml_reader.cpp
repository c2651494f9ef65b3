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
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ado/ado_errors.h"
#include "platform/ado/charsets.h"
#include "platform/ado/value_compare.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/text.h"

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
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  const std::vector<ColumnForm>& forms_;
  std::vector<std::string> scratch_;
  std::vector<std::string> unshielded_;
  std::vector<CellBytes> cells_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byAttr_;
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

class RowsetParser {
 public:
  RowsetParser() {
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
      Parse(shielded_, final);
    } while (!text.empty());
  }

  RowsetData Finish() {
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
  static void OnStart(void* ctx, const xmlChar* localname, const xmlChar* /*prefix*/,
                      const xmlChar* uri, int /*nbNamespaces*/, const xmlChar** /*namespaces*/,
                      int nbAttributes, int /*nbDefaulted*/, const xmlChar** attributes) {
    RowsetParser& p = Self(ctx);
    p.Guarded([&] {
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
    p.Guarded([&] { p.End(); });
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

  void CheckSchema() const {
    if (!schemaSeen_)
      Refuse("it has no s:Schema element");
    if (!elementTypeSeen_)
      Refuse("its schema has no s:ElementType");
    if (forms_.empty())
      Refuse("its schema defines no columns");
  }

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

// Runs a parse, turning a refusal into the recordset's error.
template <class F>
RowsetData Parsed(F&& feed) {
  try {
    RowsetParser parser;
    feed(parser);
    return parser.Finish();
  } catch (const MalformedText& e) {
    Malformed(e.why);
  }
}

}  // namespace

RowsetData ReadRowsetXml(std::string_view xml) {
  return Parsed([&](RowsetParser& p) { p.Feed(xml, true); });
}

RowsetData ReadRowsetXml(std::string&& xml) {
  return ReadRowsetXml(std::string_view(xml));
}

RowsetData ReadRowsetXmlFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    RaiseAdo(adoerr::kFileError, kRecordsetSource, "(" + file.string() + ")");
  constexpr size_t kChunk = size_t{1} << 18;
  std::string bytes(kChunk, '\0');
  auto readChunk = [&]() {
    in.read(bytes.data(), static_cast<std::streamsize>(kChunk));
    return std::string_view(bytes.data(), static_cast<size_t>(in.gcount()));
  };
  std::string_view chunk = readChunk();
  const std::optional<XmlCharset> cs = DetectXmlCharset(chunk);
  if (!cs)
    Malformed(file.string() + " declares an encoding that cannot be read");
  chunk.remove_prefix(std::min(cs->skip, chunk.size()));
  ChunkDecoder decoder(cs->charset);
  std::string text;
  return Parsed([&](RowsetParser& p) {
    while (true) {
      const bool last = in.eof() || !in;
      p.Feed(decoder.Decode(chunk, last, text), last);
      if (last)
        break;
      chunk = readChunk();
    }
  });
}

}  // namespace corvane::ado
