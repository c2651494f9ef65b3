// The parser and printer of criteria and sort strings.
#include "platform/ado/criteria.h"

#include <memory>
#include <optional>

namespace corvane::ado {

namespace {

// Parses filter and sort strings into lists of conditions or keys, and prints such lists back as
// text. One Reader moves a single position through the string, and the parse functions call it in
// grammar order: name, operator, value. A filter ends up as alternatives joined by OR, each a list
// of conditions joined by AND, so nested parentheses are flattened while parsing. Any syntax error
// leaves by a CriteriaError that carries the position, and no partial result is returned. The
// printers write a form that the parsers can read again.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class Reader {
 public:
  // Keeps a view, so the text must outlive the Reader.
  explicit Reader(std::string_view text) : s_(text) {}

  void SkipBlanks() {
    while (i_ < s_.size() && IsBlank(s_[i_]))
      ++i_;
  }
  // Moves past blanks before testing, so trailing blanks count as the end.
  bool AtEnd() {
    SkipBlanks();
    return i_ >= s_.size();
  }
  // Gives a zero character at the end, so callers can compare without a bounds check of their own.
  char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  size_t Pos() const { return i_; }

  [[noreturn]] void Fail(const std::string& what) const { Fail(what, i_); }
  // Positions are counted from 0 inside and reported from 1. Callers pass an earlier position when
  // the fault lies there, such as an opening quote that is not closed.
  [[noreturn]] void Fail(const std::string& what, size_t at) const {
    throw CriteriaError(
        what + " at character " + std::to_string(at + 1) + " of \"" + std::string(s_) + "\"",
        at + 1);
  }

  // A keyword (AND, OR, LIKE, ASC, DESC) at the current position, not glued
  // to a following name character.
  bool TakeKeyword(std::string_view word) {
    SkipBlanks();
    // The position does not pass the end of the text, so the subtraction cannot wrap.
    if (s_.size() - i_ < word.size())
      return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if (Lower(s_[i_ + k]) != Lower(word[k]))
        return false;
    }
    const size_t after = i_ + word.size();
    if (after < s_.size()) {
      const char c = s_[after];
      // The word must end here: "ORDER" is not taken as OR, while "AND(" and "LIKE'a%'" need no
      // blank. On failure the position stays at the word, so another keyword can be tried.
      if (!IsBlank(c) && c != '(' && c != ')' && c != '\'' && c != '[' && c != '#' && c != ',') {
        return false;
      }
    }
    i_ = after;
    return true;
  }

  bool Take(char c) {
    SkipBlanks();
    if (Peek() != c)
      return false;
    ++i_;
    return true;
  }

  // A field name: [anything but ]] or a bare run of name characters.
  std::string Name(bool stopAtComma) {
    SkipBlanks();
    const size_t start = i_;
    if (Peek() == '[') {
      // Brackets allow blanks and operator signs in a name, as in [Last Name]. The first ] closes
      // it, so a name cannot contain one.
      const size_t close = s_.find(']', i_ + 1);
      if (close == std::string_view::npos)
        Fail("a field name in brackets has no closing ]", start);
      std::string name(s_.substr(i_ + 1, close - i_ - 1));
      i_ = close + 1;
      if (name.empty())
        Fail("empty field name", start);
      return name;
    }
    // A bare name ends at a blank or at a character that could begin the next part, so "Age>=5"
    // gives Age. A comma ends it just for sort strings, where it separates keys.
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (IsBlank(c) || c == '<' || c == '>' || c == '=' || c == '(' || c == ')' || c == '\'' ||
          c == '#' || c == '[' || c == ']' || (stopAtComma && c == ',')) {
        break;
      }
      ++i_;
    }
    if (i_ == start)
      Fail("a field name was expected", start);
    return std::string(s_.substr(start, i_ - start));
  }

  CompareOp Operator() {
    SkipBlanks();
    const size_t start = i_;
    if (TakeKeyword("LIKE"))
      return CompareOp::Like;
    auto next = [&](char c) { return i_ + 1 < s_.size() && s_[i_ + 1] == c; };
    switch (Peek()) {
      case '=':
        ++i_;
        return CompareOp::Equal;
      case '<':
        // The two-character operators are tested first; otherwise "<=" would be read as "<" and
        // leave "=" to be taken as the value.
        if (next('>')) {
          i_ += 2;
          return CompareOp::NotEqual;
        }
        if (next('=')) {
          i_ += 2;
          return CompareOp::LessOrEqual;
        }
        ++i_;
        return CompareOp::Less;
      case '>':
        if (next('=')) {
          i_ += 2;
          return CompareOp::GreaterOrEqual;
        }
        ++i_;
        return CompareOp::Greater;
      default:
        Fail("an operator (=, <>, <, >, <=, >= or LIKE) was expected", start);
    }
  }

  Literal Value() {
    SkipBlanks();
    const size_t start = i_;
    if (Peek() == '\'') {
      std::string text;
      ++i_;
      for (;;) {
        if (i_ >= s_.size())
          Fail("the text value has no closing apostrophe", start);
        const char c = s_[i_++];
        if (c != '\'') {
          text.push_back(c);
          continue;
        }
        // Two apostrophes in a row stand for one, so 'O''Brien' gives O'Brien. A single one ends
        // the text.
        if (Peek() == '\'') {
          text.push_back('\'');
          ++i_;
          continue;
        }
        break;
      }
      return {Literal::Kind::Text, std::move(text)};
    }
    if (Peek() == '#') {
      const size_t close = s_.find('#', i_ + 1);
      if (close == std::string_view::npos)
        Fail("the #value# has no closing #", start);
      // The text between the signs is kept as written; whether it is a date is not checked here.
      std::string text(s_.substr(i_ + 1, close - i_ - 1));
      i_ = close + 1;
      return {Literal::Kind::Date, std::move(text)};
    }
    // A number: sign, optional $, digits, point, exponent.
    std::string text;
    if (Peek() == '+' || Peek() == '-')
      text.push_back(s_[i_++]);
    // The currency sign is dropped from the stored text: -$12.50 is kept as -12.50.
    if (Peek() == '$')
      ++i_;
    bool digits = false;
    while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.')) {
      digits = digits || s_[i_] != '.';
      text.push_back(s_[i_++]);
    }
    if (digits && (Peek() == 'e' || Peek() == 'E')) {
      text.push_back(s_[i_++]);
      if (Peek() == '+' || Peek() == '-')
        text.push_back(s_[i_++]);
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
        text.push_back(s_[i_++]);
    }
    // A sign or a point without a digit is not a number. This is also where anything that starts
    // like none of the three kinds of value ends up.
    if (!digits)
      Fail("a value ('text', #date# or a number) was expected", start);
    // A number must be followed by a blank, a closing parenthesis or the end, so 12abc is refused
    // instead of being split after 12.
    if (i_ < s_.size() && !IsBlank(s_[i_]) && s_[i_] != ')')
      Fail("the number is not well formed", start);
    return {Literal::Kind::Number, std::move(text)};
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

void CheckLikePattern(const Reader& r, const std::string& pattern, size_t at) {
  if (!LikePatternSupported(pattern))
    r.Fail("a LIKE pattern may have a wildcard only at its end or at both ends", at);
}

Condition ParseCondition(Reader& r) {
  Condition c;
  c.column = r.Name(false);
  c.op = r.Operator();
  r.SkipBlanks();
  // Remembered before the value is read, so an error about it points to its start and not past its
  // end.
  const size_t at = r.Pos();
  c.value = r.Value();
  if (c.op == CompareOp::Like) {
    if (c.value.kind != Literal::Kind::Text)
      r.Fail("LIKE needs a text value", at);
    CheckLikePattern(r, c.value.text, at);
  }
  return c;
}

using Alternatives = std::vector<std::vector<Condition>>;

// Declared early because units and expressions call each other: a parenthesis inside a unit holds
// a whole expression.
Alternatives ParseExpression(Reader& r, int depth);

Alternatives ParseUnit(Reader& r, int depth) {
  r.SkipBlanks();
  if (r.Take('(')) {
    // Limits the recursion, so a long run of parentheses gives an error and does not exhaust the
    // stack. The outermost one is at depth 0, so 65 levels pass and the 66th fails.
    if (depth > 64)
      r.Fail("parentheses are nested too deeply");
    Alternatives inner = ParseExpression(r, depth + 1);
    if (!r.Take(')'))
      r.Fail("a closing parenthesis was expected");
    return inner;
  }
  // A single condition is one alternative with one member, the same shape a parenthesised group
  // returns.
  return Alternatives{{ParseCondition(r)}};
}

// expression := unit { (AND | OR) unit }, AND binding tighter than OR; a
// parenthesised group with OR may not take part in an AND.
Alternatives ParseExpression(Reader& r, int depth) {
  Alternatives result;
  std::vector<Alternatives> andRun;  // units joined by AND since the last OR
  size_t runStart = r.Pos();
  auto closeRun = [&]() {
    // A unit standing alone between ORs hands its alternatives up, so (A=1 OR B=2) OR C=3 becomes
    // three of them.
    if (andRun.size() == 1) {
      for (auto& alt : andRun[0])
        result.push_back(std::move(alt));
    } else {
      std::vector<Condition> group;
      for (auto& unit : andRun) {
        // Units joined by AND are merged into one group, which works only if each has a single
        // alternative: (A=1 AND B=2) AND C=3 gives one group of three.
        if (unit.size() != 1) {
          r.Fail("a group joined by OR cannot be joined to another clause by AND", runStart);
        }
        for (auto& c : unit[0])
          group.push_back(std::move(c));
      }
      result.push_back(std::move(group));
    }
    andRun.clear();
  };
  andRun.push_back(ParseUnit(r, depth));
  for (;;) {
    r.SkipBlanks();
    if (r.TakeKeyword("AND")) {
      andRun.push_back(ParseUnit(r, depth));
      continue;
    }
    const size_t orAt = r.Pos();
    if (r.TakeKeyword("OR")) {
      // OR ends the current run. In A=1 AND B=2 OR C=3, A and B are closed as one group before C
      // starts the next, which gives AND its tighter binding.
      closeRun();
      runStart = orAt;
      andRun.push_back(ParseUnit(r, depth));
      continue;
    }
    // Anything else is left unread. ParseUnit then expects a closing parenthesis, and
    // ParseCriteria the end of the text.
    break;
  }
  // The last run has no OR behind it to close it.
  closeRun();
  return result;
}

// Brackets are added to plain names too, so a name with blanks can be parsed again.
std::string Bracketed(const std::string& name) {
  return "[" + name + "]";
}

std::string Quoted(const Literal& v) {
  switch (v.kind) {
    case Literal::Kind::Number:
      return v.text;
    case Literal::Kind::Date:
      return "#" + v.text + "#";
    case Literal::Kind::Text:
      break;
  }
  std::string out = "'";
  for (char c : v.text) {
    out.push_back(c);
    // Doubles the apostrophes that Value reduced to one, so the printed text reads back the same.
    if (c == '\'')
      out.push_back('\'');
  }
  out.push_back('\'');
  return out;
}

}  // namespace

std::string_view CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "=";
    case CompareOp::NotEqual:
      return "<>";
    case CompareOp::Less:
      return "<";
    case CompareOp::Greater:
      return ">";
    case CompareOp::LessOrEqual:
      return "<=";
    case CompareOp::GreaterOrEqual:
      return ">=";
    case CompareOp::Like:
      return "LIKE";
  }
  return "=";
}

bool LikePatternSupported(std::string_view pattern) {
  const auto wild = [](char c) { return c == '*' || c == '%'; };
  for (size_t k = 0; k < pattern.size(); ++k) {
    // A pattern without wildcards passes. "abc*" and "*abc*" pass as well, while "*abc" and "a*b"
    // are refused, as is a wildcard in the middle of "*a*b*".
    if (!wild(pattern[k]))
      continue;
    const bool last = k + 1 == pattern.size();
    const bool first = k == 0;
    if (last)
      continue;
    if (first && wild(pattern.back()) && pattern.size() >= 2)
      continue;
    return false;
  }
  return true;
}

Criteria ParseCriteria(std::string_view text) {
  Reader r(text);
  if (r.AtEnd())
    return {};
  Criteria out;
  out.anyOf = ParseExpression(r, 0);
  // Catches text left after a complete expression: in A=1 B=2 the error points to B.
  if (!r.AtEnd())
    r.Fail("AND or OR was expected");
  return out;
}

std::vector<SortKey> ParseSort(std::string_view text) {
  Reader r(text);
  std::vector<SortKey> keys;
  if (r.AtEnd())
    return keys;
  for (;;) {
    SortKey key;
    key.column = r.Name(true);
    // Ascending is the default, so ASC is read and its result ignored. "[Name] DESC, Age" gives
    // Name descending and Age ascending.
    if (r.TakeKeyword("DESC")) {
      key.descending = true;
    } else {
      r.TakeKeyword("ASC");
    }
    keys.push_back(std::move(key));
    if (r.AtEnd())
      break;
    // After a comma the loop reads another name, so a comma at the end of the string is an error.
    if (!r.Take(','))
      r.Fail("a comma, ASC or DESC was expected");
  }
  return keys;
}

std::string FormatCriteria(const Criteria& criteria) {
  std::string out;
  for (size_t g = 0; g < criteria.anyOf.size(); ++g) {
    const auto& group = criteria.anyOf[g];
    if (g > 0)
      out += " OR ";
    // Parentheses are written where a group of several conditions stands beside others: ([A] = 1
    // AND [B] = 2) OR [C] = 3. AND binds tighter anyway, so they do not change how the text is
    // parsed.
    const bool paren = criteria.anyOf.size() > 1 && group.size() > 1;
    if (paren)
      out += "(";
    for (size_t k = 0; k < group.size(); ++k) {
      if (k > 0)
        out += " AND ";
      out += Bracketed(group[k].column);
      out += " ";
      out += CompareOpText(group[k].op);
      out += " ";
      out += Quoted(group[k].value);
    }
    if (paren)
      out += ")";
  }
  return out;
}

std::string FormatSort(const std::vector<SortKey>& keys) {
  std::string out;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k > 0)
      out += ", ";
    out += Bracketed(keys[k].column);
    // The direction is written out even when ascending, so equal key lists give equal strings.
    out += keys[k].descending ? " DESC" : " ASC";
  }
  return out;
}

}  // namespace corvane::ado
