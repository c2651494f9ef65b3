// Parsing and evaluating Jet and DASL filters.
#include "sim/filter.h"

#include <cctype>
#include <cmath>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "sim/item_impl.h"
#include "sim/prop_value.h"

namespace corvane::sim {

// Turns a filter text into a tree of comparisons once, then runs that tree against items. Parse
// strips an @SQL= prefix, Tokenize cuts the rest into tokens, and Parser builds the nodes by
// recursive descent; syntax errors go through Bad, which quotes the whole filter. Matches walks
// the tree from the root: at a comparison, FilterValue fetches the property from the item and
// CompareValues orders it against the literal. Property names are not checked while parsing, so an
// unknown one shows only in evaluation. And and Or nodes hold two children, Not holds one, a
// comparison none.
struct Filter::Node {
  enum class Kind { And, Or, Not, Compare };
  Kind kind = Kind::Compare;
  std::vector<std::shared_ptr<Node>> children;
  std::string property;  // Compare
  bool dasl = false;
  std::string op;  // "=", "<>", "<", "<=", ">", ">=", "like", "ci_startswith", "ci_phrasematch"
  com::Variant value;
};

namespace {

using Node = Filter::Node;

// The text is already cooked: brackets and outer quotes are gone, doubled quotes are single, and
// words are folded so that keywords match in any case.
struct Token {
  enum class Kind { Property, Dasl, String, Number, Op, Word, LParen, RParen, End };
  Kind kind;
  std::string text;
};

[[noreturn]] void Bad(std::string_view filter, std::string_view why) {
  outlook::Raise(outlook::err::kInvalidArgument, "Cannot parse condition. Error at \"" +
                                                     std::string(why) + "\" in \"" +
                                                     std::string(filter) + "\".");
}

// For example, [Size] >= 10 gives Property "Size", Op ">=", Number "10" and End. The whole filter
// is passed along for error texts only, since s may lack the @SQL= prefix.
std::vector<Token> Tokenize(std::string_view s, bool dasl, std::string_view whole) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '(') {
      out.push_back({Token::Kind::LParen, "("});
      ++i;
    } else if (c == ')') {
      out.push_back({Token::Kind::RParen, ")"});
      ++i;
    } else if (c == '[') {
      size_t e = s.find(']', i);
      if (e == std::string_view::npos)
        Bad(whole, s.substr(i));
      out.push_back({Token::Kind::Property, std::string(s.substr(i + 1, e - i - 1))});
      i = e + 1;
    } else if (c == '\'' || c == '"') {
      std::string text;
      size_t j = i + 1;
      bool closed = false;
      while (j < s.size()) {
        // A doubled quote stands for one quote inside the text: 'O''Brien' reads as O'Brien. A
        // single one closes it.
        if (s[j] == c) {
          if (j + 1 < s.size() && s[j + 1] == c) {
            text += c;
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        text += s[j++];
      }
      if (!closed)
        Bad(whole, s.substr(i));
      // In DASL, double quotes enclose a property name and single quotes a value; in Jet both
      // enclose values.
      bool isDaslName = dasl && c == '"';
      out.push_back({isDaslName ? Token::Kind::Dasl : Token::Kind::String, text});
      i = j + 1;
    } else if (c == '<' || c == '>' || c == '=') {
      std::string op(1, c);
      // Takes the longer operator when there is one, so "<>" is not read as "<" followed by ">".
      if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>')))
        op += s[i + 1];
      out.push_back({Token::Kind::Op, op});
      // A minus counts only with a digit right after it; otherwise it falls through to the error
      // branch.
      i += op.size();
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && i + 1 < s.size() &&
                std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i + 1;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.'))
        ++j;
      out.push_back({Token::Kind::Number, std::string(s.substr(i, j - i))});
      i = j;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i + 1;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
        ++j;
      out.push_back({Token::Kind::Word, com::FoldName(s.substr(i, j - i))});
      i = j;
    } else {
      Bad(whole, s.substr(i));
    }
  }
  // The End token lets the parser look at the current token without a bounds check, as nothing
  // steps past it.
  out.push_back({Token::Kind::End, ""});
  return out;
}

class Parser {
 public:
  Parser(std::vector<Token> tokens, bool dasl, std::string_view whole)
      : t_(std::move(tokens)), dasl_(dasl), whole_(whole) {}

  // Tokens left over after a full expression are an error, so "[A] = 1 [B] = 2" is refused instead
  // of being cut short.
  std::shared_ptr<Node> Parse() {
    auto n = Or();
    if (t_[p_].kind != Token::Kind::End)
      Bad(whole_, t_[p_].text);
    return n;
  }

 private:
  // Steps forward only on a match, so callers can try one keyword after another.
  bool Word(const char* w) {
    if (t_[p_].kind == Token::Kind::Word && t_[p_].text == w) {
      ++p_;
      return true;
    }
    return false;
  }
  // Or calls And, which calls Not, so "and" binds tighter than "or": "a or b and c" groups as "a
  // or (b and c)". Chains of the same operator group to the left.
  std::shared_ptr<Node> Or() {
    auto left = And();
    while (Word("or")) {
      auto n = std::make_shared<Node>();
      n->kind = Node::Kind::Or;
      n->children = {left, And()};
      left = n;
    }
    return left;
  }
  std::shared_ptr<Node> And() {
    auto left = Not();
    while (Word("and")) {
      auto n = std::make_shared<Node>();
      n->kind = Node::Kind::And;
      n->children = {left, Not()};
      left = n;
    }
    return left;
  }
  // Calls itself for the operand, so "not not x" works, and "not" covers just the next comparison
  // or parenthesis: "not a and b" means "(not a) and b".
  std::shared_ptr<Node> Not() {
    if (Word("not")) {
      auto n = std::make_shared<Node>();
      n->kind = Node::Kind::Not;
      n->children = {Not()};
      return n;
    }
    return Primary();
  }
  std::shared_ptr<Node> Primary() {
    if (t_[p_].kind == Token::Kind::LParen) {
      ++p_;
      auto n = Or();
      if (t_[p_].kind != Token::Kind::RParen)
        Bad(whole_, t_[p_].text.empty() ? "end" : t_[p_].text);
      ++p_;
      return n;
    }
    auto n = std::make_shared<Node>();
    // The references to tokens stay good while p_ advances because the token vector does not
    // change during parsing.
    const Token& prop = t_[p_];
    if (prop.kind == Token::Kind::Property) {
      n->dasl = false;
    } else if (prop.kind == Token::Kind::Dasl) {
      n->dasl = true;
    } else {
      Bad(whole_, prop.text.empty() ? "end" : prop.text);
    }
    n->property = prop.text;
    ++p_;
    const Token& op = t_[p_];
    if (op.kind == Token::Kind::Op) {
      n->op = op.text;
    } else if (op.kind == Token::Kind::Word &&
               (op.text == "like" || op.text == "ci_startswith" || op.text == "ci_phrasematch")) {
      n->op = op.text;
    } else {
      Bad(whole_, op.text.empty() ? "end" : op.text);
    }
    ++p_;
    const Token& v = t_[p_];
    switch (v.kind) {
      case Token::Kind::String:
        n->value = v.text;
        break;
      case Token::Kind::Number:
        n->value = std::strtod(v.text.c_str(), nullptr);
        break;
      // The bare words true and false are the only ones allowed as values; another word drops
      // through to the error.
      case Token::Kind::Word:
        if (v.text == "true" || v.text == "false") {
          n->value = v.text == "true";
          break;
        }
        [[fallthrough]];
      default:
        Bad(whole_, v.text.empty() ? "end" : v.text);
    }
    ++p_;
    return n;
  }

  std::vector<Token> t_;
  size_t p_ = 0;
  bool dasl_;
  std::string_view whole_;
};

// SQL LIKE with % and _, without regard to case.
bool SqlLike(std::string_view text, std::string_view pattern) {
  // Both sides are upper-cased first, so the Like call can compare binary. The pattern "5%*"
  // becomes "5*[*]": a 5, then anything, then a real asterisk.
  std::string t = runtime::UCase(text), p = runtime::UCase(pattern);
  // Translate to VB's Like: % -> *, _ -> ?, and escape VB's own wildcards.
  std::string vb;
  for (char c : p) {
    if (c == '%')
      vb += '*';
    else if (c == '_')
      vb += '?';
    else if (c == '*' || c == '?' || c == '#' || c == '[')
      vb += std::string("[") + c + "]";
    else
      vb += c;
  }
  return runtime::Like(t, vb, runtime::Compare::Binary);
}

// And and Or stop as soon as the left side decides, so the right side's property may not be read
// at all.
bool Evaluate(const Node& n, const ItemImpl& item) {
  switch (n.kind) {
    case Node::Kind::And:
      return Evaluate(*n.children[0], item) && Evaluate(*n.children[1], item);
    case Node::Kind::Or:
      return Evaluate(*n.children[0], item) || Evaluate(*n.children[1], item);
    case Node::Kind::Not:
      return !Evaluate(*n.children[0], item);
    case Node::Kind::Compare:
      break;
  }
  com::Variant v = FilterValue(item, n.property, n.dasl);
  if (n.op == "like")
    return !v.IsEmpty() && SqlLike(runtime::CStr(v), runtime::CStr(n.value));
  if (n.op == "ci_startswith") {
    // A missing property counts as empty text here and in the phrase match, whereas "like" never
    // matches one, not even with "%".
    std::string a = runtime::UCase(v.IsEmpty() ? std::string() : runtime::CStr(v));
    return a.starts_with(runtime::UCase(runtime::CStr(n.value)));
  }
  if (n.op == "ci_phrasematch")
    return runtime::InStr(v.IsEmpty() ? std::string() : runtime::CStr(v), runtime::CStr(n.value),
                          runtime::Compare::Text) > 0;
  // A missing property differs from any value, so "<>" holds and the other ordering operators
  // fail.
  if (v.IsEmpty())
    return n.op == "<>";
  com::Variant rhs = n.value;
  // A date property compares with a date written as text.
  if (v.Get<com::Date>() && rhs.IsString()) {
    // Without this the text would force a comparison as strings. Text that is no date matches
    // nothing, even under "<>".
    auto d = runtime::ParseDate(*rhs.Get<std::string>());
    if (!d)
      return false;
    rhs = *d;
  }
  int c;
  // Values that cannot be converted for comparison make the test false instead of ending the whole
  // search with an error.
  try {
    c = CompareValues(v, rhs);
  } catch (const com::ComError&) {
    return false;
  }
  if (n.op == "=")
    return c == 0;
  if (n.op == "<>")
    return c != 0;
  if (n.op == "<")
    return c < 0;
  if (n.op == "<=")
    return c <= 0;
  if (n.op == ">")
    return c > 0;
  if (n.op == ">=")
    return c >= 0;
  return false;
}

// DASL names the stand-in maps to object-model properties.
const std::pair<const char*, const char*> kDaslNames[] = {
    {"urn:schemas:httpmail:subject", "Subject"},
    {"urn:schemas:mailheader:subject", "Subject"},
    {"urn:schemas:httpmail:textdescription", "Body"},
    {"urn:schemas:httpmail:fromname", "SenderName"},
    {"urn:schemas:httpmail:fromemail", "SenderEmailAddress"},
    {"urn:schemas:httpmail:displayto", "To"},
    {"urn:schemas:httpmail:displaycc", "CC"},
    {"urn:schemas:httpmail:datereceived", "ReceivedTime"},
    {"urn:schemas:httpmail:date", "SentOn"},
    {"urn:schemas:httpmail:read", "UnRead"},
    {"urn:schemas:contacts:email1", "Email1Address"},
    {"urn:schemas:contacts:givenName", "FirstName"},
    {"urn:schemas:contacts:sn", "LastName"},
    {"urn:schemas:contacts:cn", "FullName"},
    {"http://schemas.microsoft.com/mapi/proptag/0x001a001f", "MessageClass"},
    {"http://schemas.microsoft.com/mapi/proptag/0x0037001f", "Subject"},
    {"http://schemas.microsoft.com/mapi/proptag/0x0037001e", "Subject"},
};

}  // namespace

// The body stays a view into the caller's text, with an @SQL= prefix cut off. Once the trimmed
// text is known to start with that prefix, the first '=' in the untrimmed text must be the
// prefix's own, so leading blanks do no harm.
std::shared_ptr<Filter> Filter::Parse(std::string_view text) {
  std::string_view body = runtime::Trim(text).empty() ? std::string_view() : text;
  bool dasl = false;
  std::string trimmed = runtime::Trim(text);
  if (trimmed.size() >= 5 && com::NamesEqual(std::string_view(trimmed).substr(0, 5), "@SQL=")) {
    dasl = true;
    body = std::string_view(text).substr(text.find('=') + 1);
  }
  if (runtime::Trim(body).empty())
    Bad(text, "empty filter");
  auto f = std::make_shared<Filter>();
  f->root_ = Parser(Tokenize(body, dasl, text), dasl, text).Parse();
  return f;
}

bool Filter::Matches(const ItemImpl& item) const {
  return Evaluate(*root_, item);
}

// A DASL name goes through the table first, so a mapped one reads the same object-model property
// as its Jet form. Other DASL names are parsed as MAPI property names and looked up among the
// item's stored properties.
com::Variant FilterValue(const ItemImpl& item, std::string_view property, bool dasl) {
  std::string name(property);
  if (dasl) {
    bool mapped = false;
    for (const auto& [schema, om] : kDaslNames) {
      if (runtime::EqualsText(property, schema)) {
        name = om;
        mapped = true;
        break;
      }
    }
    if (!mapped) {
      auto parsed = outlook::PropertyName::Parse(property);
      if (!parsed)
        return {};
      PropTag tag = parsed->tag;
      if (parsed->kind != outlook::PropertyName::Kind::Tag) {
        // Named properties have no fixed id, so the item's store translates the name. The -1 marks
        // a name that is not numeric, and an id of zero means the store has none, which gives
        // Empty.
        uint16_t id = item.Store()->IdFromName(
            parsed->set, parsed->name,
            parsed->kind == outlook::PropertyName::Kind::NamedId ? parsed->tag.id : -1, false);
        if (!id)
          return {};
        tag = PropTag(id, PropType::Unspecified);
      }
      const Prop* p = item.Data().props.Find(tag.id);
      return p ? ToVariant(*p) : com::Variant();
    }
  }
  try {
    return item.ItemProperty(name);
  } catch (const com::ComError& e) {
    // Only "not found" becomes Empty; other errors, such as an injected read failure, go on to the
    // caller.
    if (e.Number() == outlook::err::kObjectNotFound)
      return {};
    throw;
  }
}

// Returns -1, 0 or 1. If either side is text both are compared as upper-cased text, so the string
// "10" sorts before the number 9; otherwise both become doubles, dates by their serial.
int CompareValues(const com::Variant& a, const com::Variant& b) {
  if (a.IsEmpty() || b.IsEmpty())
    return a.IsEmpty() == b.IsEmpty() ? 0 : (a.IsEmpty() ? -1 : 1);
  if (a.IsString() || b.IsString()) {
    std::string x = runtime::UCase(runtime::CStr(a)), y = runtime::UCase(runtime::CStr(b));
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  double x = a.Get<com::Date>() ? a.Get<com::Date>()->serial : runtime::CDbl(a);
  double y = b.Get<com::Date>() ? b.Get<com::Date>()->serial : runtime::CDbl(b);
  // Date serials count days in floating point, so times that should be equal can differ in the
  // last bits. The margin of 1e-9 days is under a tenth of a millisecond.
  if (std::fabs(x - y) < 1e-9)
    return 0;
  return x < y ? -1 : 1;
}

}  // namespace corvane::sim
