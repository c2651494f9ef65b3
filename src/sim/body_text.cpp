// Conversions between plain, HTML and RTF bodies.
#include "sim/body_text.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::sim {

namespace {

// The first place from `from` on where `needle` (lower case) stands in
// text, in any case.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  // Only the text is lowered during the comparison, so a needle holding a capital letter never
  // matches. An empty needle counts as not found.
  if (needle.empty() || text.size() < needle.size())
    return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                                    static_cast<unsigned char>(needle[k]))
      ++k;
    if (k == needle.size())
      return i;
  }
  return std::string_view::npos;
}

// Names are compared with their case, which keeps auml and Auml apart. nbsp becomes an ordinary
// space, but HtmlToText emits it as text instead of collapsing it, so "a&nbsp;&nbsp;b" keeps both
// spaces.
const std::pair<const char*, char32_t> kEntities[] = {
    {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},       {"quot", U'"'},    {"apos", U'\''},
    {"nbsp", U' '},    {"copy", 0xA9},    {"reg", 0xAE},      {"trade", 0x2122}, {"euro", 0x20AC},
    {"pound", 0xA3},   {"yen", 0xA5},     {"cent", 0xA2},     {"sect", 0xA7},    {"deg", 0xB0},
    {"middot", 0xB7},  {"bull", 0x2022},  {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013},
    {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"laquo", 0xAB},
    {"raquo", 0xBB},   {"auml", 0xE4},    {"ouml", 0xF6},     {"uuml", 0xFC},    {"Auml", 0xC4},
    {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},    {"eacute", 0xE9},  {"egrave", 0xE8},
    {"ecirc", 0xEA},   {"aacute", 0xE1},  {"agrave", 0xE0},   {"acirc", 0xE2},   {"ccedil", 0xE7},
    {"ntilde", 0xF1},  {"oacute", 0xF3},  {"iacute", 0xED},   {"uacute", 0xFA},  {"Eacute", 0xC9},
    {"times", 0xD7},   {"divide", 0xF7},  {"shy", 0xAD},
};

// Decodes the entity at html[i] == '&'; returns false (and leaves out alone)
// when it is none.
bool DecodeEntity(std::string_view html, size_t& i, std::string& out) {
  size_t semi = html.find(';', i);
  // The distance counts the '&' and the name, so names of up to 11 characters pass. A semicolon
  // further away is taken to belong to later text.
  if (semi == std::string_view::npos || semi - i > 12)
    return false;
  std::string_view name = html.substr(i + 1, semi - i - 1);
  if (name.empty())
    return false;
  char32_t code = 0;
  if (name[0] == '#') {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty())
      return false;
    for (char c : digits)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                : std::isdigit(static_cast<unsigned char>(c))))
        return false;
    // The digits were checked above, so strtoul reads the whole string: "&#x20AC;" and "&#8364;"
    // both give 0x20AC, the euro sign.
    code = static_cast<char32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10));
    if (code == 0 || code > 0x10FFFF)
      return false;
  } else {
    bool found = false;
    for (const auto& [n, c] : kEntities) {
      if (name == n) {
        code = c;
        found = true;
        break;
      }
    }
    if (!found)
      return false;
  }
  runtime::utf8::Append(out, code);
  // i moves only on success. After a failure the caller still stands on the '&' and copies it as
  // ordinary text.
  i = semi + 1;
  return true;
}

// What a tag does to the text: nothing, hides what it holds (script, style,
// head, title), breaks the line (br), starts or ends preformatted text,
// starts a block on a line of its own, or ends a table cell.
enum class TagKind { Other, Hidden, Break, Pre, Block, Cell };

// The kind of a tag by its name in lower case.
TagKind KindOfTag(std::string_view tag) {
  // Branching on the length first leaves few comparisons per tag. An empty name, which HtmlToText
  // passes for an overlong name or for "<!DOCTYPE ...>", ends in the default branch as Other.
  switch (tag.size()) {
    case 1:
      return tag == "p" ? TagKind::Block : TagKind::Other;
    case 2:
      if (tag == "br")
        return TagKind::Break;
      if (tag == "td" || tag == "th")
        return TagKind::Cell;
      if ((tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') || tag == "tr" || tag == "li" ||
          tag == "ul" || tag == "ol" || tag == "hr")
        return TagKind::Block;
      return TagKind::Other;
    case 3:
      return tag == "div" ? TagKind::Block : tag == "pre" ? TagKind::Pre : TagKind::Other;
    case 4:
      return tag == "head" ? TagKind::Hidden : TagKind::Other;
    case 5:
      return tag == "style" || tag == "title" ? TagKind::Hidden
             : tag == "table"                 ? TagKind::Block
                                              : TagKind::Other;
    case 6:
      return tag == "script" ? TagKind::Hidden : TagKind::Other;
    case 10:
      return tag == "blockquote" ? TagKind::Block : TagKind::Other;
    default:
      return TagKind::Other;
  }
}

// Collapses the spaces next to line breaks and trims the text's ends: each
// line loses its leading and trailing spaces, empty lines at either end go,
// and lines are joined with CRLF. One pass, with no piece copied apart.
std::string Tidy(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  size_t pendingBreaks = 0;  // empty lines met since the last line with text
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos)
      nl = text.size();
    size_t a = start;
    size_t b = nl;
    while (a < b && text[a] == ' ')
      ++a;
    while (b > a && text[b - 1] == ' ')
      --b;
    if (a < b) {
      // Counts the break that ends the previous line of text; blank lines in between were counted
      // in the other branch. For "a\n\nb" the blank line makes 1 and b makes 2, giving
      // "a\r\n\r\nb".
      if (!out.empty())
        ++pendingBreaks;
      for (; pendingBreaks > 0; --pendingBreaks)
        out += "\r\n";
      out.append(text.data() + a, b - a);
    } else if (!out.empty()) {
      // Blank lines before the first text are not counted, and those after the last text are
      // counted but never written, which trims both ends.
      ++pendingBreaks;
    }
    start = nl + 1;
  }
  return out;
}

}  // namespace

// Walks the HTML once, writing text to out and turning tags into single '\n' characters, which
// Tidy later rewrites as CRLF. White space is not written when met but remembered in pendingSpace,
// so a run of it becomes at most one space, and none at the start of a line. Broken markup does
// not fail: it is copied as text or dropped.
std::string HtmlToText(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  bool pendingSpace = false;
  int pre = 0;
  size_t i = 0;
  auto emit = [&](std::string_view s) {
    // The remembered space is written only once more text follows on the same line: "a  <b>b</b>"
    // gives "a b", while a space after a line break vanishes.
    if (pendingSpace && !out.empty() && out.back() != '\n')
      out += ' ';
    pendingSpace = false;
    out += s;
  };
  // Characters that end a run of plain text: markup, entities, white space.
  const auto plain = [&](char c) {
    return c != '<' && c != '&' && c != ' ' && c != '\t' && c != '\r' && c != '\n';
  };
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      if (html.substr(i, 4) == "<!--") {
        size_t end = html.find("-->", i + 4);
        // A comment that is never closed swallows the rest of the input.
        i = end == std::string_view::npos ? html.size() : end + 3;
        continue;
      }
      size_t end = html.find('>', i);
      if (end == std::string_view::npos) {
        // A '<' with no '>' after it cannot be a tag, so the remainder is copied as it stands,
        // with its entities left undecoded.
        emit(html.substr(i));
        break;
      }
      std::string_view inner = html.substr(i + 1, end - i - 1);
      bool closing = !inner.empty() && inner[0] == '/';
      size_t nameStart = closing ? 1 : 0;
      size_t nameEnd = nameStart;
      // The colon is part of the name, so a prefixed tag such as "p:x" is not mistaken for p. The
      // scan stops at a space or slash, so "br/" and "br clear=all" both give br.
      while (nameEnd < inner.size() &&
             (std::isalnum(static_cast<unsigned char>(inner[nameEnd])) || inner[nameEnd] == ':'))
        ++nameEnd;
      // The name in lower case; a longer one than any known tag is none.
      char name[12];
      const size_t nameLength = nameEnd - nameStart;
      std::string_view tag;
      // The longest known name, blockquote, has 10 characters and fits. A name over 12 leaves tag
      // empty, and KindOfTag then returns Other.
      if (nameLength <= sizeof name) {
        for (size_t k = 0; k < nameLength; ++k)
          name[k] =
              static_cast<char>(std::tolower(static_cast<unsigned char>(inner[nameStart + k])));
        tag = std::string_view(name, nameLength);
      }
      const TagKind kind = KindOfTag(tag);
      i = end + 1;
      if (!closing && kind == TagKind::Hidden) {
        // The content is skipped by searching for the closing tag, not by parsing, because a
        // script may hold '<' and '>' of its own. The '>' is left off so that "</script >" is
        // found too. With no closing tag the rest of the input is dropped.
        const std::string close = "</" + std::string(tag);
        size_t at = FindNoCase(html, close, i);
        if (at == std::string_view::npos)
          break;
        size_t gt = html.find('>', at);
        i = gt == std::string_view::npos ? html.size() : gt + 1;
        continue;
      }
      if (kind == TagKind::Break) {
        // Written every time, unlike the break of a block, so "a<br><br>b" keeps its empty line.
        out += "\n";
        pendingSpace = false;
      } else if (kind == TagKind::Pre) {
        pre += closing ? -1 : 1;
        out += "\n";
      } else if (kind == TagKind::Block) {
        // Opening and closing block tags both come here, and the test on the last character makes
        // "</p><p>" a single break: "<p>a</p><p>b</p>" ends as two adjacent lines.
        if (!out.empty() && out.back() != '\n')
          out += "\n";
        pendingSpace = false;
      } else if (closing && kind == TagKind::Cell) {
        // Puts a space between neighbouring cells: "<td>a</td><td>b</td>" gives "a b". The row's
        // closing tag clears the one left after the last cell.
        pendingSpace = true;
      }
      continue;
    }
    if (c == '&') {
      std::string decoded;
      if (DecodeEntity(html, i, decoded)) {
        emit(decoded);
        continue;
      }
    }
    if (pre <= 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      pendingSpace = true;
      ++i;
      continue;
    }
    // Inside preformatted text '\n' alone marks the line end; dropping '\r' leaves Tidy clean
    // lines to join with CRLF.
    if (pre > 0 && c == '\r') {
      ++i;
      continue;
    }
    // This character and the plain ones after it, as one piece; outside
    // preformatted text one space between two words stands for itself, so a
    // sentence is one piece.
    size_t run = i + 1;
    while (run < html.size()) {
      if (plain(html[run])) {
        ++run;
      } else if (pre <= 0 && html[run] == ' ' && run + 1 < html.size() && plain(html[run + 1])) {
        // Steps over the space and the plain character just tested behind it. A space before a
        // tag, an entity or more white space fails the test and is left to pendingSpace.
        run += 2;
      } else {
        break;
      }
    }
    emit(html.substr(i, run - i));
    i = run;
  }
  return Tidy(out);
}

std::string RtfToText(std::string_view rtf) {
  std::string out;
  std::string pendingAnsi;
  // Has to run before anything is appended to out directly; otherwise the bytes still waiting
  // would land after text that follows them in the document.
  auto flushAnsi = [&] {
    if (!pendingAnsi.empty()) {
      out += win::Cp1252ToUtf8(pendingAnsi);
      pendingAnsi.clear();
    }
  };
  struct Group {
    bool skip;
    int uc;
  };
  std::vector<Group> stack{{false, 1}};
  int skipChars = 0;
  char32_t high = 0;
  size_t i = 0;
  while (i < rtf.size()) {
    char c = rtf[i];
    Group& g = stack.back();
    if (c == '{') {
      // A new group inherits the state of its parent, so everything nested in a skipped group is
      // skipped as well. The push may move the vector's storage, which is why the next step goes
      // through stack.back() and not g.
      stack.push_back(g);
      ++i;
      // "{\*" marks a destination that a reader may ignore if it does not know it, so the whole
      // group is left out.
      if (i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*')
        stack.back().skip = true;
      continue;
    }
    if (c == '}') {
      if (stack.size() > 1)
        stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\\') {
      if (i + 1 >= rtf.size())
        break;
      char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (!g.skip) {
          if (skipChars > 0) {
            --skipChars;
          } else {
            pendingAnsi += n;
          }
        }
        i += 2;
        continue;
      }
      if (n == '\'') {
        if (i + 3 < rtf.size() + 0 && i + 3 <= rtf.size()) {
          std::string hex(rtf.substr(i + 2, 2));
          if (!g.skip) {
            if (skipChars > 0)
              --skipChars;
            else
              pendingAnsi += static_cast<char>(std::strtoul(hex.c_str(), nullptr, 16));
          }
        }
        i += 4;
        continue;
      }
      if (n == '~') {
        if (!g.skip)
          pendingAnsi += ' ';
        i += 2;
        continue;
      }
      // Other control symbols, such as "\*" and "\-", take two characters and leave no text.
      if (!std::isalpha(static_cast<unsigned char>(n))) {
        i += 2;
        continue;
      }
      size_t j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
        ++j;
      std::string word(rtf.substr(i + 1, j - i - 1));
      bool hasArg = false;
      long arg = 0;
      size_t k = j;
      if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
        size_t s = k;
        ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
          ++k;
        arg = std::strtol(std::string(rtf.substr(s, k - s)).c_str(), nullptr, 10);
        hasArg = true;
      }
      // One space after a control word is its delimiter, not text: "\par Hello" yields "Hello"
      // without a leading space. A second space would be kept.
      if (k < rtf.size() && rtf[k] == ' ')
        ++k;
      i = k;
      static const char* kDestinations[] = {"fonttbl",    "colortbl",
                                            "stylesheet", "info",
                                            "pict",       "header",
                                            "footer",     "object",
                                            "generator",  "themedata",
                                            "datastore",  "latentstyles",
                                            "listtable",  "listoverridetable",
                                            "rsidtbl",    "xmlnstbl",
                                            "mmathPr",    "htmltag"};
      // A destination word marks the group it stands in, so the font table, pictures and the like
      // leave no text until that group's closing brace restores the outer state.
      for (const char* d : kDestinations)
        if (word == d)
          g.skip = true;
      if (g.skip)
        continue;
      if (word == "par" || word == "line" || word == "sect" || word == "row") {
        flushAnsi();
        out += "\r\n";
      } else if (word == "tab" || word == "cell") {
        flushAnsi();
        out += "\t";
      } else if (word == "uc" && hasArg) {
        g.uc = static_cast<int>(arg);
      } else if (word == "u" && hasArg) {
        flushAnsi();
        long code = arg < 0 ? arg + 65536 : arg;
        if (code >= 0xD800 && code <= 0xDBFF) {
          // The first half of a surrogate pair is kept until the second arrives: 0xD83D followed
          // by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          high = static_cast<char32_t>(code);
        } else if (code >= 0xDC00 && code <= 0xDFFF && high) {
          runtime::utf8::Append(
              out, 0x10000 + ((high - 0xD800) << 10) + (static_cast<char32_t>(code) - 0xDC00));
          high = 0;
        } else {
          runtime::utf8::Append(out, static_cast<char32_t>(code));
        }
        skipChars = g.uc;
      } else if (word == "emdash") {
        flushAnsi();
        out += "\xE2\x80\x94";
      } else if (word == "endash") {
        flushAnsi();
        out += "\xE2\x80\x93";
      } else if (word == "bullet") {
        flushAnsi();
        out += "\xE2\x80\xA2";
      } else if (word == "lquote" || word == "rquote") {
        flushAnsi();
        out += word == "lquote" ? "\xE2\x80\x98" : "\xE2\x80\x99";
      } else if (word == "ldblquote" || word == "rdblquote") {
        flushAnsi();
        out += word == "ldblquote" ? "\xE2\x80\x9C" : "\xE2\x80\x9D";
      }
      continue;
    }
    // Raw line breaks in RTF source only lay out the file; real ones come from words such as \par.
    // TextToRtf relies on this when it writes CRLF after each \par.
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (!g.skip) {
      if (skipChars > 0)
        --skipChars;
      else
        pendingAnsi += c;
    }
    ++i;
  }
  flushAnsi();
  // Drops every break at the end, so a closing \par adds no empty line to the text.
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0)
    out.resize(out.size() - 2);
  return out;
}

// Works in one pass over the input, so the '&' of an entity it has written is not escaped again.
// The apostrophe passes unchanged, so an attribute value built with this needs double quotes.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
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
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string TextToHtml(std::string_view text) {
  std::string out =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=utf-8\">\r\n</head>\r\n<body>\r\n";
  // Escaping has to come before the breaks are put in, or the "<br>" tags would themselves be
  // escaped. CRLF is first reduced to LF so that it gives one "<br>": "a\r\nb" becomes
  // "a<br>\r\nb".
  std::string escaped = HtmlEscape(text);
  escaped = runtime::Replace(escaped, "\r\n", "\n");
  escaped = runtime::Replace(escaped, "\n", "<br>\r\n");
  out += escaped;
  out += "\r\n</body>\r\n</html>\r\n";
  return out;
}

std::string TextToRtf(std::string_view text) {
  // The space after \fs22 ends the control word; without it a text starting with a digit would be
  // read as part of the number.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0\\fs22 ";
  auto chars = runtime::utf8::Decode(text);
  for (size_t k = 0; k < chars.codes.size(); ++k) {
    char32_t c = chars.codes[k];
    // The '\n' of a CRLF pair writes the \par, so the '\r' would add nothing.
    if (c == '\r')
      continue;
    if (c == '\n') {
      out += "\\par\r\n";
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      // The trailing space keeps the next letters from joining the control word, and the reader
      // drops it.
      out += "\\tab ";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      int16_t v = static_cast<int16_t>(static_cast<uint16_t>(c));
      out += "\\u" + std::to_string(v) + "?";
    } else {
      char32_t s = c - 0x10000;
      for (char32_t unit : {0xD800 + (s >> 10), 0xDC00 + (s & 0x3FF)}) {
        int16_t v = static_cast<int16_t>(static_cast<uint16_t>(unit));
        out += "\\u" + std::to_string(v) + "?";
      }
    }
  }
  out += "}";
  return out;
}

}  // namespace corvane::sim
