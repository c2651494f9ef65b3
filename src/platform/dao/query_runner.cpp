// The saved-query runner: definition rows to a plan, criteria parsed by a
// small grammar, rows filtered, sorted and cut to TOP n.
#include "platform/dao/query_runner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "platform/com/com_error.h"
#include "platform/dao/dao_errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace corvane::dao {
namespace {

// Attribute numbers of a stored query definition.
constexpr int kKind = 1;
constexpr int kParameter = 2;
constexpr int kFlags = 3;
constexpr int kInput = 5;
constexpr int kColumn = 6;
constexpr int kJoin = 7;
constexpr int kWhere = 8;
constexpr int kGroupBy = 9;
constexpr int kHaving = 10;
constexpr int kOrderBy = 11;
constexpr int kSelectKind = 1;
constexpr int kDistinctRow = 8;
constexpr int kTop = 16;

class Unsupported {
 public:
  explicit Unsupported(std::string what) : what_(std::move(what)) {}
  const std::string& What() const { return what_; }

 private:
  std::string what_;
};

// ---- tokens -------------------------------------------------------------------

struct Token {
  enum Kind { End, Name, String, Number, Date, Symbol } kind = End;
  std::string text;
};

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '[') {
      const size_t close = s.find(']', i);
      if (close == std::string_view::npos) {
        throw Unsupported("an unclosed [name]");
      }
      tokens.push_back({Token::Name, std::string(s.substr(i + 1, close - i - 1))});
      i = close + 1;
    } else if (c == '\'' || c == '"') {
      std::string text;
      size_t k = i + 1;
      for (;; ++k) {
        if (k >= s.size()) {
          throw Unsupported("an unclosed text");
        }
        if (s[k] == c) {
          if (k + 1 < s.size() && s[k + 1] == c) {
            text.push_back(c);
            ++k;
            continue;
          }
          break;
        }
        text.push_back(s[k]);
      }
      tokens.push_back({Token::String, std::move(text)});
      i = k + 1;
    } else if (c == '#') {
      const size_t close = s.find('#', i + 1);
      if (close == std::string_view::npos) {
        throw Unsupported("an unclosed #date#");
      }
      tokens.push_back({Token::Date, std::string(s.substr(i + 1, close - i - 1))});
      i = close + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t k = i;
      while (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) {
        ++k;
      }
      tokens.push_back({Token::Number, std::string(s.substr(i, k - i))});
      i = k;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80) {
      size_t k = i;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_' ||
                              static_cast<unsigned char>(s[k]) >= 0x80)) {
        ++k;
      }
      tokens.push_back({Token::Name, std::string(s.substr(i, k - i))});
      i = k;
    } else if (c == '<' || c == '>') {
      std::string op(1, c);
      if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) {
        op.push_back(s[i + 1]);
      }
      tokens.push_back({Token::Symbol, op});
      i += op.size();
    } else if (std::string_view("=().!*,-").find(c) != std::string_view::npos) {
      tokens.push_back({Token::Symbol, std::string(1, c)});
      ++i;
    } else {
      throw Unsupported(std::string("the character '") + c + "'");
    }
  }
  tokens.push_back({Token::End, {}});
  return tokens;
}

// ---- names of the source's fields ---------------------------------------------

struct Source {
  std::string name;
  std::string alias;
  const RowSet* rows = nullptr;
  std::set<std::string> parameters;  // upper-cased names that are no field

  bool Qualifies(std::string_view q) const {
    return runtime::EqualsText(q, name) || (!alias.empty() && runtime::EqualsText(q, alias));
  }
  // The field's index, or nullopt when the reference names no field (a
  // parameter, as Jet treats it).
  std::optional<size_t> Field(const std::vector<std::string>& parts, bool bang) {
    std::optional<size_t> index;
    if (!bang && (parts.size() == 1 || (parts.size() == 2 && Qualifies(parts[0])))) {
      const auto& names = rows->fieldNames;
      for (size_t i = 0; i < names.size(); ++i) {
        if (runtime::EqualsText(names[i], parts.back())) {
          index = i;
        }
      }
    }
    if (!index) {
      std::string joined;
      for (const auto& p : parts) {
        if (!joined.empty()) {
          joined.push_back('!');
        }
        joined.append(runtime::UCase(p));
      }
      parameters.insert(joined);
    }
    return index;
  }
};

// ---- criteria -----------------------------------------------------------------

struct Node;
using NodePtr = std::unique_ptr<Node>;
struct Node {
  enum Kind { Or, And, Not, Compare, IsNull, Like, Field, Literal } kind;
  std::string op;
  bool negated = false;
  NodePtr left, right;
  size_t field = 0;
  com::Variant value;
};

class Parser {
 public:
  Parser(std::vector<Token> tokens, Source& source) : t_(std::move(tokens)), source_(source) {}

  NodePtr Parse() {
    NodePtr n = OrExpr();
    if (Peek().kind != Token::End) {
      throw Unsupported("the criteria's \"" + Peek().text + "\"");
    }
    return n;
  }

  // A field reference alone (an output column or a sort key); nullopt for "*".
  std::optional<std::pair<std::vector<std::string>, bool>> Reference() {
    std::vector<std::string> parts;
    bool bang = false;
    while (true) {
      if (IsSymbol("*")) {
        Next();
        return std::nullopt;
      }
      if (Peek().kind != Token::Name) {
        throw Unsupported("an expression");
      }
      parts.push_back(Next().text);
      if (IsSymbol(".") || IsSymbol("!")) {
        bang |= Next().text == "!";
        continue;
      }
      break;
    }
    if (Peek().kind != Token::End) {
      throw Unsupported("an expression");
    }
    return std::make_pair(parts, bang);
  }

 private:
  const Token& Peek() const { return t_[pos_]; }
  const Token& Next() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }
  bool IsSymbol(std::string_view s) const {
    return Peek().kind == Token::Symbol && Peek().text == s;
  }
  bool IsWord(std::string_view w) const {
    return Peek().kind == Token::Name && runtime::EqualsText(Peek().text, w);
  }

  NodePtr Binary(Node::Kind kind, NodePtr l, NodePtr r) {
    auto n = std::make_unique<Node>(Node{kind});
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }
  NodePtr OrExpr() {
    NodePtr n = AndExpr();
    while (IsWord("OR")) {
      Next();
      n = Binary(Node::Or, std::move(n), AndExpr());
    }
    return n;
  }
  NodePtr AndExpr() {
    NodePtr n = NotExpr();
    while (IsWord("AND")) {
      Next();
      n = Binary(Node::And, std::move(n), NotExpr());
    }
    return n;
  }
  NodePtr NotExpr() {
    if (IsWord("NOT")) {
      Next();
      const Nesting guard(*this);
      return Binary(Node::Not, NotExpr(), nullptr);
    }
    return Comparison();
  }
  // Criteria from a file may nest without end; the parser's recursion stops
  // at a depth no real query reaches.
  struct Nesting {
    explicit Nesting(Parser& p) : parser(p) {
      if (++parser.depth_ > 200) {
        throw Unsupported("criteria nested too deeply");
      }
    }
    ~Nesting() { --parser.depth_; }
    Parser& parser;
  };
  NodePtr Comparison() {
    NodePtr left = Operand();
    if (Peek().kind == Token::Symbol &&
        (Peek().text == "=" || Peek().text == "<>" || Peek().text == "<" || Peek().text == ">" ||
         Peek().text == "<=" || Peek().text == ">=")) {
      const std::string op = Next().text;
      NodePtr n = Binary(Node::Compare, std::move(left), Operand());
      n->op = op;
      return n;
    }
    if (IsWord("IS")) {
      Next();
      bool negated = false;
      if (IsWord("NOT")) {
        Next();
        negated = true;
      }
      if (!IsWord("NULL")) {
        throw Unsupported("IS without NULL");
      }
      Next();
      NodePtr n = Binary(Node::IsNull, std::move(left), nullptr);
      n->negated = negated;
      return n;
    }
    bool negated = false;
    if (IsWord("NOT")) {
      Next();
      negated = true;
      if (!IsWord("LIKE")) {
        throw Unsupported("NOT without LIKE");
      }
    }
    if (IsWord("LIKE")) {
      Next();
      NodePtr n = Binary(Node::Like, std::move(left), Operand());
      n->negated = negated;
      return n;
    }
    return left;
  }
  NodePtr Operand() {
    if (IsSymbol("(")) {
      Next();
      const Nesting guard(*this);
      NodePtr n = OrExpr();
      if (!IsSymbol(")")) {
        throw Unsupported("an unbalanced parenthesis");
      }
      Next();
      return n;
    }
    auto literal = [](com::Variant v) {
      auto n = std::make_unique<Node>(Node{Node::Literal});
      n->value = std::move(v);
      return n;
    };
    const bool minus = IsSymbol("-");
    if (minus) {
      Next();
      if (Peek().kind != Token::Number) {
        throw Unsupported("a negated expression");
      }
    }
    const Token& t = Peek();
    switch (t.kind) {
      case Token::String:
        return literal(com::Variant(Next().text));
      case Token::Number: {
        const double v = std::strtod(Next().text.c_str(), nullptr);
        return literal(com::Variant(minus ? -v : v));
      }
      case Token::Date: {
        int m = 0, d = 0, y = 0;
        if (std::sscanf(t.text.c_str(), "%d/%d/%d", &m, &d, &y) != 3 || y < 100 || y > 9999 ||
            m < 1 || m > 12 || d < 1 || d > 31) {
          throw Unsupported("the date #" + t.text + "#");
        }
        Next();
        return literal(com::Variant(runtime::DateSerial(y, m, d)));
      }
      case Token::Name: {
        for (const auto& [word, value] :
             {std::pair{"TRUE", true}, {"YES", true}, {"FALSE", false}, {"NO", false}}) {
          if (IsWord(word)) {
            Next();
            return literal(com::Variant(value));
          }
        }
        if (IsWord("NULL")) {
          Next();
          return literal(com::Variant::Null());
        }
        std::vector<std::string> parts{Next().text};
        bool bang = false;
        while (IsSymbol(".") || IsSymbol("!")) {
          bang |= Next().text == "!";
          if (Peek().kind != Token::Name) {
            throw Unsupported("a field reference");
          }
          parts.push_back(Next().text);
        }
        if (IsSymbol("(")) {
          throw Unsupported("the function " + parts.back());
        }
        auto n = std::make_unique<Node>(Node{Node::Field});
        const auto index = source_.Field(parts, bang);
        n->field = index.value_or(0);
        return n;
      }
      default:
        throw Unsupported(t.text.empty() ? "an incomplete criterion" : "\"" + t.text + "\"");
    }
  }

  std::vector<Token> t_;
  size_t pos_ = 0;
  int depth_ = 0;
  Source& source_;
};

std::optional<double> Number(const com::Variant& v) {
  if (const auto* b = v.Get<bool>()) {
    return *b ? -1.0 : 0.0;
  }
  if (const auto* d = v.Get<com::Date>()) {
    return d->serial;
  }
  if (const auto* c = v.Get<com::Currency>()) {
    return static_cast<double>(c->scaled) / 10000.0;
  }
  if (const auto* x = v.Get<double>())
    return *x;
  if (const auto* x = v.Get<float>())
    return *x;
  if (const auto* x = v.Get<int32_t>())
    return *x;
  if (const auto* x = v.Get<int16_t>())
    return *x;
  if (const auto* x = v.Get<uint8_t>())
    return *x;
  return std::nullopt;
}

// -1, 0, 1; nullopt when either side is Null or they cannot be compared.
std::optional<int> CompareValues(const com::Variant& a, const com::Variant& b) {
  if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty()) {
    return std::nullopt;
  }
  const auto* sa = a.Get<std::string>();
  const auto* sb = b.Get<std::string>();
  if (sa != nullptr && sb != nullptr) {
    const std::string ua = runtime::UCase(*sa), ub = runtime::UCase(*sb);
    return ua < ub ? -1 : ua > ub ? 1 : 0;
  }
  const auto na = Number(a), nb = Number(b);
  if (na && nb) {
    return *na < *nb ? -1 : *na > *nb ? 1 : 0;
  }
  return std::nullopt;
}

// Three-valued: true, false, or nullopt (unknown).
std::optional<bool> Evaluate(const Node& n, const std::vector<com::Variant>& row);

com::Variant ValueOf(const Node& n, const std::vector<com::Variant>& row) {
  if (n.kind == Node::Field) {
    return row.at(n.field);
  }
  if (n.kind == Node::Literal) {
    return n.value;
  }
  const auto b = Evaluate(n, row);
  return b ? com::Variant(*b) : com::Variant::Null();
}

std::optional<bool> Evaluate(const Node& n, const std::vector<com::Variant>& row) {
  switch (n.kind) {
    case Node::Or: {
      const auto l = Evaluate(*n.left, row), r = Evaluate(*n.right, row);
      if ((l && *l) || (r && *r))
        return true;
      if (l && r)
        return false;
      return std::nullopt;
    }
    case Node::And: {
      const auto l = Evaluate(*n.left, row), r = Evaluate(*n.right, row);
      if ((l && !*l) || (r && !*r))
        return false;
      if (l && r)
        return true;
      return std::nullopt;
    }
    case Node::Not: {
      const auto l = Evaluate(*n.left, row);
      return l ? std::optional<bool>(!*l) : std::nullopt;
    }
    case Node::Compare: {
      const auto c = CompareValues(ValueOf(*n.left, row), ValueOf(*n.right, row));
      if (!c)
        return std::nullopt;
      if (n.op == "=")
        return *c == 0;
      if (n.op == "<>")
        return *c != 0;
      if (n.op == "<")
        return *c < 0;
      if (n.op == ">")
        return *c > 0;
      if (n.op == "<=")
        return *c <= 0;
      return *c >= 0;
    }
    case Node::IsNull: {
      const com::Variant v = ValueOf(*n.left, row);
      return (v.IsNull() || v.IsEmpty()) != n.negated;
    }
    case Node::Like: {
      const com::Variant v = ValueOf(*n.left, row);
      const com::Variant p = ValueOf(*n.right, row);
      const auto* s = v.Get<std::string>();
      const auto* pattern = p.Get<std::string>();
      if (s == nullptr || pattern == nullptr)
        return std::nullopt;
      return runtime::Like(*s, *pattern, runtime::Compare::Text) != n.negated;
    }
    case Node::Field:
    case Node::Literal: {
      const auto number = Number(ValueOf(n, row));
      if (!number)
        return std::nullopt;
      return *number != 0;
    }
  }
  return std::nullopt;
}

[[noreturn]] void CannotRun(std::string_view query, const std::string& what) {
  throw com::ComError(err::kInvalidOperation,
                      "Invalid operation. The saved query '" + std::string(query) +
                          "' cannot be opened as rows here: it uses " + what +
                          ", which this database engine does not run.",
                      std::string(kSource));
}

}  // namespace

RowSet RunSavedQuery(std::string_view name, const std::vector<QueryDefinitionRow>& definition,
                     const RowReader& readSource) {
  try {
    int kind = kSelectKind, flags = 0, parameters = 0;
    std::string top;
    std::vector<const QueryDefinitionRow*> inputs, columns, orderBy;
    const QueryDefinitionRow* where = nullptr;
    // Declared parameters are asked for before anything else is looked at.
    for (const auto& row : definition) {
      parameters += row.attribute == kParameter ? 1 : 0;
    }
    if (parameters > 0) {
      throw DaoError(err::kTooFewParameters, std::to_string(parameters));
    }
    for (const auto& row : definition) {
      switch (row.attribute) {
        case kKind:
          kind = row.flag;
          break;
        case kFlags:
          flags = row.flag;
          top = row.name1;
          break;
        case kInput:
          inputs.push_back(&row);
          break;
        case kColumn:
          columns.push_back(&row);
          break;
        case kJoin:
          throw Unsupported("a join");
        case kWhere:
          where = &row;
          break;
        case kGroupBy:
          throw Unsupported("grouping");
        case kHaving:
          throw Unsupported("grouping");
        case kOrderBy:
          orderBy.push_back(&row);
          break;
        default:
          break;
      }
    }
    if (kind != kSelectKind) {
      throw Unsupported(kind == 6 ? "a crosstab" : kind == 9 ? "a union" : "its kind");
    }
    if ((flags & ~(kDistinctRow | kTop)) != 0) {
      throw Unsupported("DISTINCT or another option");
    }
    if (inputs.size() != 1 || !inputs[0]->expression.empty() || inputs[0]->name1.empty()) {
      throw Unsupported(inputs.empty() ? "no table" : "more than one table or a sub-query");
    }
    if (columns.empty()) {
      throw Unsupported("no fields");
    }

    // A form reference in the criteria ([Forms]![Orders]![OrderID]) is a
    // parameter whatever the source holds: DAO asks for it first.
    if (where != nullptr) {
      std::set<std::string> references;
      const auto tokens = Tokenize(where->expression);
      for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Name && tokens[i + 1].kind == Token::Symbol &&
            tokens[i + 1].text == "!") {
          std::string joined = runtime::UCase(tokens[i].text);
          size_t k = i + 1;
          while (k + 1 < tokens.size() && tokens[k].text == "!" &&
                 tokens[k + 1].kind == Token::Name) {
            joined.push_back('!');
            joined.append(runtime::UCase(tokens[k + 1].text));
            k += 2;
          }
          references.insert(joined);
          i = k - 1;
        }
      }
      if (!references.empty()) {
        throw DaoError(err::kTooFewParameters, std::to_string(references.size()));
      }
    }
    const RowSet input = readSource(inputs[0]->name1);
    Source source{inputs[0]->name1, inputs[0]->name2, &input, {}};

    NodePtr criteria;
    if (where != nullptr && !where->expression.empty()) {
      criteria = Parser(Tokenize(where->expression), source).Parse();
    }
    // Output fields: (source index, output name).
    std::vector<std::pair<size_t, std::string>> out;
    for (const auto* c : columns) {
      Parser p(Tokenize(c->expression), source);
      const auto ref = p.Reference();
      if (!ref) {
        for (size_t i = 0; i < input.fieldNames.size(); ++i) {
          out.emplace_back(i, input.fieldNames[i]);
        }
        continue;
      }
      const auto index = source.Field(ref->first, ref->second);
      if (index) {
        out.emplace_back(*index, c->name1.empty() ? input.fieldNames[*index] : c->name1);
      }
    }
    std::vector<std::pair<size_t, bool>> keys;  // source index, descending
    for (const auto* o : orderBy) {
      Parser p(Tokenize(o->expression), source);
      const auto ref = p.Reference();
      if (!ref) {
        throw Unsupported("ORDER BY *");
      }
      const auto index = source.Field(ref->first, ref->second);
      if (index) {
        keys.emplace_back(*index, runtime::EqualsText(o->name1, "D"));
      }
    }
    if (!source.parameters.empty()) {
      throw DaoError(err::kTooFewParameters, std::to_string(source.parameters.size()));
    }

    std::vector<const std::vector<com::Variant>*> rows;
    for (const auto& row : input.rows) {
      if (!criteria || Evaluate(*criteria, row).value_or(false)) {
        rows.push_back(&row);
      }
    }
    auto order = [&](const std::vector<com::Variant>* a, const std::vector<com::Variant>* b) {
      for (const auto& [index, descending] : keys) {
        const com::Variant& x = (*a)[index];
        const com::Variant& y = (*b)[index];
        const bool xn = x.IsNull() || x.IsEmpty(), yn = y.IsNull() || y.IsEmpty();
        int c = xn || yn ? (xn == yn ? 0 : xn ? -1 : 1) : CompareValues(x, y).value_or(0);
        if (descending) {
          c = -c;
        }
        if (c != 0) {
          return c < 0;
        }
      }
      return false;
    };
    std::stable_sort(rows.begin(), rows.end(), order);
    if ((flags & kTop) != 0) {
      const long n = std::strtol(top.c_str(), nullptr, 10);
      if (n <= 0) {
        throw Unsupported("TOP without a count");
      }
      size_t keep = std::min(rows.size(), static_cast<size_t>(n));
      // Jet's TOP keeps the rows that tie with the last one kept.
      while (!keys.empty() && keep > 0 && keep < rows.size() &&
             !order(rows[keep - 1], rows[keep]) && !order(rows[keep], rows[keep - 1])) {
        ++keep;
      }
      rows.resize(keep);
    }

    RowSet result;
    for (const auto& [index, outName] : out) {
      result.fieldNames.push_back(outName);
    }
    for (const auto* row : rows) {
      std::vector<com::Variant> values;
      for (const auto& [index, outName] : out) {
        values.push_back((*row)[index]);
      }
      result.rows.push_back(std::move(values));
    }
    return result;
  } catch (const Unsupported& u) {
    CannotRun(name, u.What());
  }
}

}  // namespace corvane::dao
