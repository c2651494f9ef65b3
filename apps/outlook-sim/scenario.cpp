// The scenario parser: lines into steps, each checked before anything runs.
#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/name_compare.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::outlooksim {
namespace {

using com::NamesEqual;

// The quote marks are dropped from the text, so the flag is all that still tells the keyword menu
// from a folder written as "menu".
struct Token {
  std::string text;
  bool quoted = false;
};

// A word ends at white space, a quoted text at its closing quote, with no blank needed after it:
// "a"b gives the quoted a and then the word b. A quote inside a word is an ordinary character, and
// "" gives a quoted token with empty text. A # has no meaning here; ParseScenario looks for it at
// the start of a line.
std::vector<Token> Tokenize(std::string_view line, const std::string& where) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    // The cast matters for bytes above 0x7F, as in UTF-8 names: where char is signed they are
    // negative, and isspace is undefined for such values.
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before a character that is no escape stays in the text, so "C:\temp" keeps
        // its backslash. "C:\new" would hold a line break, so that path has to be written
        // "C:\\new".
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          c = line[i++];
        } else if (c == '\\' && i < line.size() && line[i] == 'n') {
          c = '\n';
          ++i;
        } else if (c == '\\' && i < line.size() && line[i] == 'r') {
          c = '\r';
          ++i;
        }
        t.text += c;
      }
      if (!closed)
        throw ScenarioError(where + ": a quoted text is not closed");
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        t.text += line[i++];
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// Takes plain decimal digits and nothing else. The parameter what names the value in the message,
// so callers share one check and still report in their own terms.
int32_t Number(const Token& t, const std::string& where, const char* what) {
  int32_t n = 0;
  const char* end = t.text.data() + t.text.size();
  auto [ptr, ec] = std::from_chars(t.text.data(), end, n);
  // Comparing ptr with end refuses trailing characters: "12x" parses as 12 but stops at the x. A
  // value too large for 32 bits comes back in ec, and a quoted "3" is refused although its digits
  // are fine.
  if (t.quoted || ec != std::errc() || ptr != end || n < 0)
    throw ScenarioError(where + ": " + what + " must be a whole number, not \"" + t.text + "\"");
  return n;
}

// Number lets 0 through because counts need it, so the lower bound of 1 is set here, with a
// message of its own.
int32_t Index(const Token& t, const std::string& where) {
  int32_t n = Number(t, where, "an item's index");
  if (n < 1)
    throw ScenarioError(where + ": items are counted from 1");
  return n;
}

// The name may be in any letter case and may be quoted or not. An unknown name throws while
// parsing, so a step that gets a button holds one of these seven values.
int32_t Button(const Token& t, const std::string& where) {
  static const std::pair<const char*, int32_t> kButtons[] = {
      {"OK", forms::vbOK},       {"Cancel", forms::vbCancel}, {"Abort", forms::vbAbort},
      {"Retry", forms::vbRetry}, {"Ignore", forms::vbIgnore}, {"Yes", forms::vbYes},
      {"No", forms::vbNo},
  };
  for (const auto& [name, value] : kButtons) {
    if (NamesEqual(t.text, name))
      return value;
  }
  throw ScenarioError(where + ": \"" + t.text +
                      "\" is no message-box button (OK, Cancel, Abort, Retry, Ignore, Yes, No)");
}

// Only answers whether the name is known. ParseLine stores the field as it was typed, so Subject
// and SUBJECT both reach the step and have to be compared without regard to letter case.
bool IsField(std::string_view f) {
  for (const char* name : {"to", "cc", "bcc", "subject", "body"}) {
    if (NamesEqual(f, name))
      return true;
  }
  return false;
}

// The condition is worked out in full before the call, so it must guard itself: callers test the
// token count first and rely on && to stop before an index past the end is read.
void Expect(bool ok, const std::string& where, const char* usage) {
  if (!ok)
    throw ScenarioError(where + ": expected " + usage);
}

// Turns the tokens of one step into a Step by testing the leading words from top to bottom; the
// first branch that fits decides the usage text shown on a mistake. Specific forms therefore stand
// before general ones: "pick names" and "pick folder" come before the plain "pick", which stands
// for files. The step's line and text are filled in by ParseScenario.
Step ParseLine(const std::vector<Token>& t, const std::string& where) {
  // The braces matter because kind has no default of its own. Each branch below either sets kind
  // or throws.
  Step s{};
  // Tests for a keyword: in range, unquoted and equal in any letter case. The range test lets
  // callers ask for words past the end, and the quoted test lets names match keywords: open "menu"
  // 2 opens item 2 of a folder called menu, while open menu 2 opens the menu with the ID 2.
  auto word = [&](size_t i, const char* w) {
    return i < t.size() && !t[i].quoted && NamesEqual(t[i].text, w);
  };
  const size_t n = t.size();
  // A bare "answer", or one followed by an unknown word, also lands here and gets the usage of the
  // message form.
  if (word(0, "answer") && !word(1, "form")) {
    Expect(n == 5 && word(1, "message") && t[2].quoted && word(3, "with"), where,
           "answer message \"TEXT\" with BUTTON");
    s.kind = StepKind::AnswerMessage;
    s.args = {t[2].text};
    s.button = Button(t[4], where);
  } else if (word(0, "answer") && word(1, "form")) {
    Expect(n >= 5 && t[2].quoted && word(3, "with"), where,
           "answer form \"NAME\" with ACTION [ACTION ...] (click CTRL, select CTRL, tick CTRL, "
           "set CTRL \"TEXT\", enter CTRL, esc CTRL, choose CTRL \"TEXT\", check CTRL \"ITEM\", "
           "pick CTRL \"ITEM\", ctrlpick CTRL \"ITEM\", dblclick CTRL \"ITEM\", tab CTRL \"TAB\", "
           "right-click CTRL, menu \"CAPTION\", expect CTRL \"TEXT\", expect CTRL page \"TEXT\", "
           "expect CTRL rows N, expect CTRL "
           "shown|hidden|enabled|disabled, close)");
    s.kind = StepKind::AnswerForm;
    s.args = {t[2].text};
    // Each branch takes a whole action and moves i past it: 1 token for close, 2 for click, 3 for
    // set, 4 for expect with rows or page. A new action must advance i by just what it used, or
    // the next action is read from the wrong token.
    for (size_t i = 4; i < n;) {
      if (word(i, "close")) {
        s.actions.push_back({"close"});
        i += 1;
      } else if (word(i, "menu") && i + 1 < n && t[i + 1].quoted) {
        s.actions.push_back({"menu", t[i + 1].text});
        i += 2;
      } else if ((word(i, "click") || word(i, "select") || word(i, "tick") ||
                  word(i, "right-click")) &&
                 i + 1 < n) {
        s.actions.push_back({t[i].text, t[i + 1].text});
        i += 2;
      } else if ((word(i, "set") || word(i, "choose") || word(i, "check") || word(i, "tab") ||
                  word(i, "pick") || word(i, "ctrlpick") || word(i, "dblclick")) &&
                 i + 2 < n && t[i + 2].quoted) {
        s.actions.push_back({word(i, "set")        ? "set"
                             : word(i, "choose")   ? "choose"
                             : word(i, "tab")      ? "tab"
                             : word(i, "pick")     ? "pick"
                             : word(i, "ctrlpick") ? "ctrlpick"
                             : word(i, "dblclick") ? "dblclick"
                                                   : "check",
                             t[i + 1].text, t[i + 2].text});
        i += 3;
      } else if (word(i, "expect") && i + 3 < n && word(i + 2, "rows") && !t[i + 3].quoted) {
        // The two-word kinds keep the forms of expect apart in one list: expect lstX rows 3
        // becomes {"expect rows", "lstX", "3"}, with the count still as text, while expect txtX
        // "3" becomes {"expect", "txtX", "3"}.
        s.actions.push_back({"expect rows", t[i + 1].text, t[i + 3].text});
        i += 4;
      } else if (word(i, "expect") && i + 3 < n && word(i + 2, "page") && t[i + 3].quoted) {
        s.actions.push_back({"expect page", t[i + 1].text, t[i + 3].text});
        i += 4;
      } else if (word(i, "expect") && i + 2 < n && t[i + 2].quoted) {
        s.actions.push_back({"expect", t[i + 1].text, t[i + 2].text});
        i += 3;
      } else if ((word(i, "enter") || word(i, "esc")) && i + 1 < n) {
        s.actions.push_back({word(i, "enter") ? "enter" : "esc", t[i + 1].text});
        i += 2;
      } else if (word(i, "expect") && i + 2 < n &&
                 (word(i + 2, "shown") || word(i + 2, "hidden") || word(i + 2, "enabled") ||
                  word(i + 2, "disabled"))) {
        // The state is stored in lower case so that Hidden and hidden give the same action; the
        // control's name keeps its spelling.
        std::string state = t[i + 2].text;
        for (char& c : state)
          c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        s.actions.push_back({"expect state", t[i + 1].text, state});
        i += 3;
      } else {
        throw ScenarioError(
            where + ": \"" + t[i].text +
            "\" is no form action (click CTRL, select CTRL, tick CTRL, set CTRL "
            "\"TEXT\", enter CTRL, esc CTRL, choose CTRL \"TEXT\", check CTRL \"ITEM\", pick CTRL "
            "\"ITEM\", ctrlpick CTRL \"ITEM\", dblclick CTRL \"ITEM\", tab CTRL \"TAB\", "
            "right-click CTRL, menu "
            "\"CAPTION\", "
            "expect CTRL \"TEXT\", expect CTRL page \"TEXT\", expect CTRL rows N, expect "
            "CTRL shown|hidden|enabled|disabled, close)");
      }
    }
    // The click group stores its verb as typed, so Click would otherwise differ from click. Only
    // the first entry is changed, since the others are control names and texts whose case may
    // matter.
    for (auto& a : s.actions) {
      for (char& c : a[0])
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  } else if (word(0, "pick") && word(1, "names")) {
    Expect(n >= 3, where, "pick names \"NAME\" [\"NAME\" ...]");
    s.kind = StepKind::AnswerNames;
    for (size_t i = 2; i < n; ++i) {
      Expect(t[i].quoted, where, "pick names \"NAME\" [\"NAME\" ...]");
      s.args.push_back(t[i].text);
    }
    // The flag tells picking from cancelling, which shares the kind but leaves the flag false and
    // the names empty.
    s.flag = true;
  } else if (word(0, "cancel") && word(1, "names")) {
    Expect(n == 2, where, "cancel names");
    s.kind = StepKind::AnswerNames;
  } else if (word(0, "pick") && word(1, "folder")) {
    Expect(n == 3, where, "pick folder FOLDER");
    s.kind = StepKind::AnswerFolder;
    s.args = {t[2].text};
  } else if (word(0, "cancel") && word(1, "folder")) {
    // Cancelling is told from picking by its empty args; there is no flag for folders.
    Expect(n == 2, where, "cancel folder");
    s.kind = StepKind::AnswerFolder;
  } else if (word(0, "pick")) {
    Expect(n == 5 && word(1, "file") && t[2].quoted && word(3, "in") && t[4].quoted, where,
           "pick file \"PATH\" in \"TITLE\"");
    s.kind = StepKind::AnswerFile;
    // The title goes first although the line gives the path first, so args[0] is the title for
    // both pick and cancel. With pick file "a.csv" in "Open" the args are {"Open", "a.csv"}; a
    // cancel has the title alone.
    s.args = {t[4].text, t[2].text};
  } else if (word(0, "cancel")) {
    Expect(n == 3 && word(1, "file") && t[2].quoted, where, "cancel file \"TITLE\"");
    s.kind = StepKind::AnswerFile;
    s.args = {t[2].text};
  } else if (word(0, "advance")) {
    Expect(n == 2, where, "advance DURATION (90s, 15m, 2h, 1d)");
    s.kind = StepKind::AdvanceClock;
    // ParseDuration knows nothing of files and lines, so its error is caught and thrown again with
    // the place in front.
    try {
      s.seconds = ParseDuration(t[1].text);
    } catch (const ScenarioError& e) {
      throw ScenarioError(where + ": " + e.what());
    }
  } else if (word(0, "switch")) {
    Expect(n == 3 && word(1, "to"), where, "switch to FOLDER");
    s.kind = StepKind::SwitchFolder;
    s.args = {t[2].text};
  } else if (word(0, "select")) {
    Expect(n >= 2, where, "select N [N ...]");
    s.kind = StepKind::SelectItems;
    for (size_t i = 1; i < n; ++i)
      s.indexes.push_back(Index(t[i], where));
  } else if (word(0, "open") && !word(1, "menu")) {
    Expect(n == 3, where, "open FOLDER N");
    s.kind = StepKind::OpenItem;
    s.args = {t[1].text};
    s.number = Index(t[2], where);
  } else if (word(0, "new")) {
    Expect(n == 2 && word(1, "mail"), where, "new mail");
    s.kind = StepKind::NewMail;
  } else if (word(0, "type")) {
    Expect(n == 3 && !t[1].quoted && IsField(t[1].text) && t[2].quoted, where,
           "type to|cc|bcc|subject|body \"TEXT\"");
    s.kind = StepKind::Type;
    s.args = {t[1].text, t[2].text};
  } else if (word(0, "send")) {
    Expect(n == 1, where, "send");
    s.kind = StepKind::Send;
  } else if (word(0, "close")) {
    Expect(n == 2 && (word(1, "save") || word(1, "discard")), where, "close save|discard");
    s.kind = StepKind::CloseWindow;
    s.flag = word(1, "save");
  } else if (word(0, "click") && word(1, "ribbon")) {
    Expect(n == 3, where, "click ribbon ID");
    s.kind = StepKind::ClickRibbon;
    s.args = {t[2].text};
  } else if (word(0, "click") && (word(1, "bar") || (word(1, "main") && word(2, "bar")))) {
    // "click main bar" clicks the main window's bar while item windows are open.
    const size_t first = word(1, "main") ? 3 : 2;
    // The captions start after the bar's name, so at least two tokens must follow the keywords:
    // "click bar" needs four in all and "click main bar" five. The args are then the bar followed
    // by its captions in order.
    Expect(n >= first + 2, where, "click [main] bar \"BAR\" \"CAPTION\" [\"CAPTION\" ...]");
    s.kind = StepKind::ClickBar;
    s.flag = first == 3;
    for (size_t i = first; i < n; ++i)
      s.args.push_back(t[i].text);
  } else if (word(0, "open") && word(1, "menu")) {
    Expect(n == 3, where, "open menu ID");
    s.kind = StepKind::OpenMenu;
    s.args = {t[2].text};
  } else if (word(0, "expect")) {
    if (word(1, "message")) {
      Expect(n == 3 && t[2].quoted, where, "expect message \"TEXT\"");
      s.kind = StepKind::ExpectMessage;
      s.args = {t[2].text};
    } else if (word(1, "form") && word(3, "text")) {
      Expect(n == 5 && t[2].quoted && t[4].quoted, where, "expect form \"NAME\" text \"TEXT\"");
      s.kind = StepKind::ExpectFormText;
      s.args = {t[2].text, t[4].text};
    } else if (word(1, "form")) {
      // The fifth word is accepted only when it is modal, so a misspelt one is refused and not
      // silently read as a plain "shown".
      const bool modal = n == 5 && word(3, "shown") && word(4, "modal");
      Expect((n == 4 && word(3, "shown")) || modal, where, "expect form \"NAME\" shown [modal]");
      Expect(t[2].quoted, where, "expect form \"NAME\" shown [modal]");
      s.kind = StepKind::ExpectForm;
      s.args = {t[2].text};
      s.flag = modal;
    } else if (word(1, "order")) {
      // Four tokens mean two texts, the fewest that can have an order.
      Expect(n >= 4, where, "expect order \"SHOWN\" \"SHOWN\" [...]");
      s.kind = StepKind::ExpectOrder;
      for (size_t i = 2; i < n; ++i) {
        Expect(t[i].quoted, where, "expect order \"SHOWN\" \"SHOWN\" [...]");
        s.args.push_back(t[i].text);
      }
    } else if (word(1, "setting")) {
      Expect(n == 6 && t[2].quoted && t[3].quoted && t[5].quoted, where,
             "expect setting \"APP\" \"SECTION\" NAME \"TEXT\"");
      s.kind = StepKind::ExpectSetting;
      s.args = {t[2].text, t[3].text, t[4].text, t[5].text};
    } else if (word(1, "send")) {
      const bool hooked = n == 3 && word(2, "hooked");
      Expect(hooked || (n == 4 && word(2, "not") && word(3, "hooked")), where,
             "expect send hooked | not hooked");
      s.kind = StepKind::ExpectSendHook;
      s.flag = hooked;
    } else if (word(1, "shell") || word(1, "help")) {
      const bool shell = word(1, "shell");
      Expect(n == 3 && t[2].quoted, where,
             shell ? "expect shell \"TEXT\"" : "expect help \"TEXT\"");
      s.kind = shell ? StepKind::ExpectShell : StepKind::ExpectHelp;
      s.args = {t[2].text};
    } else if (word(1, "addin")) {
      const bool loaded = n == 4 && word(3, "loaded");
      const bool notLoaded = n == 5 && word(3, "not") && word(4, "loaded");
      Expect(loaded || notLoaded, where, "expect addin PROGID loaded|not loaded");
      s.kind = StepKind::ExpectAddin;
      s.args = {t[2].text};
      s.flag = loaded;
    } else if (word(1, "count")) {
      Expect(n == 4, where, "expect count FOLDER N");
      s.kind = StepKind::ExpectCount;
      s.args = {t[2].text};
      // Zero is allowed here, unlike for an index, so a scenario can expect an empty folder.
      s.number = Number(t[3], where, "a count");
    } else if (word(1, "subject") || word(1, "recipient") || word(1, "from") || word(1, "sender") ||
               word(1, "cc") || word(1, "attachment")) {
      Expect(n == 5 && t[4].quoted, where,
             "expect subject|recipient|cc|attachment|from|sender FOLDER N \"TEXT\"");
      // The last case has no test of its own and stands for sender. A word added to the condition
      // above needs its own line here, or it would become ExpectSender.
      s.kind = word(1, "subject")      ? StepKind::ExpectSubject
               : word(1, "recipient")  ? StepKind::ExpectRecipient
               : word(1, "cc")         ? StepKind::ExpectCc
               : word(1, "attachment") ? StepKind::ExpectAttachment
               : word(1, "from")       ? StepKind::ExpectFrom
                                       : StepKind::ExpectSender;
      s.args = {t[2].text, t[4].text};
      s.number = Index(t[3], where);
    } else if (word(1, "unread") || word(1, "read")) {
      Expect(n == 4, where, "expect unread|read FOLDER N");
      s.kind = StepKind::ExpectUnread;
      s.args = {t[2].text};
      s.number = Index(t[3], where);
      s.flag = word(1, "unread");
    } else if (word(1, "front") && word(2, "recipient")) {
      Expect(n == 4 && t[3].quoted, where, "expect front recipient \"TEXT\"");
      s.kind = StepKind::ExpectFrontRecipient;
      s.args = {t[3].text};
    } else if (word(1, "front") && word(2, "body")) {
      Expect(n == 4 && t[3].quoted, where, "expect front body \"TEXT\"");
      s.kind = StepKind::ExpectFrontBody;
      s.args = {t[3].text};
    } else if (word(1, "body") || word(1, "categories")) {
      const bool body = word(1, "body");
      Expect(n == 5 && t[4].quoted, where,
             body ? "expect body FOLDER N \"TEXT\"" : "expect categories FOLDER N \"TEXT\"");
      s.kind = body ? StepKind::ExpectBody : StepKind::ExpectCategory;
      s.args = {t[2].text, t[4].text};
      s.number = Index(t[3], where);
    } else if (word(1, "bar")) {
      Expect(n == 5 && t[2].quoted && t[3].quoted && (word(4, "visible") || word(4, "hidden")),
             where, "expect bar \"BAR\" \"CAPTION\" visible | hidden");
      s.kind = StepKind::ExpectBar;
      s.args = {t[2].text, t[3].text};
      s.flag = word(4, "visible");
    } else if (word(1, "ribbon")) {
      // A label check stores two args and a visibility check one. That size is what separates a
      // label check from "hidden", because the flag is false for both.
      const bool label = n == 5 && word(3, "label") && t[4].quoted;
      const bool shown = n == 4 && (word(3, "visible") || word(3, "hidden"));
      Expect(label || shown, where, "expect ribbon ID label \"TEXT\" | visible | hidden");
      s.kind = StepKind::ExpectRibbon;
      s.args = {t[2].text};
      if (label)
        s.args.push_back(t[4].text);
      s.flag = word(3, "visible");
    } else {
      throw ScenarioError(
          where +
          ": expect what? (message, addin, count, subject, recipient, cc, "
          "attachment, from, sender, unread, read, "
          "body, categories, ribbon, bar, form, order, setting, send, shell or help)");
    }
  } else {
    throw ScenarioError(where + ": unknown step \"" + t[0].text + "\"");
  }
  return s;
}

}  // namespace

// Splits off one unit letter and multiplies: "15m" is 15 times 60, so 900 seconds, and "90"
// without a letter is 90. Units are lower case and the number is whole: "2H" and "1.5h" are both
// refused.
double ParseDuration(std::string_view text) {
  // Must come first, because back() on an empty text is undefined.
  if (text.empty())
    throw ScenarioError("no duration given");
  double factor = 1;
  std::string_view number = text;
  switch (text.back()) {
    case 's':
      number.remove_suffix(1);
      break;
    case 'm':
      factor = 60;
      number.remove_suffix(1);
      break;
    case 'h':
      factor = 3600;
      number.remove_suffix(1);
      break;
    case 'd':
      factor = 86400;
      number.remove_suffix(1);
      break;
    default:
      break;
  }
  int64_t n = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  // A unit with no number, such as "m", leaves number empty and is refused here. Comparing ptr
  // with the end catches unknown units, which the switch leaves in the number.
  if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || n < 0)
    throw ScenarioError("\"" + std::string(text) + "\" is no duration (90s, 15m, 2h, 1d)");
  return static_cast<double>(n) * factor;
}

// Joins continued lines into whole steps and hands each to finish, which parses it at once. The
// first mistake throws, so a caller gets either a complete scenario or none.
Scenario ParseScenario(std::string_view text, std::string_view sourceName) {
  Scenario scenario;
  scenario.name = std::string(sourceName);
  // A UTF-8 byte-order mark, as some editors write, is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  // A step whose line ends in " \" goes on over the next lines; blank and
  // comment lines between its parts are skipped, so each part can carry
  // its own comment. The step counts as written on its first line.
  std::string pending;
  int pendingLine = 0;
  std::string part;
  // Handles one joined step. A part line only changes the current part and adds no step; other
  // lines are parsed and filed under that part. The place in messages is name:line, with the line
  // on which the step began.
  auto finish = [&](const std::string& written, int at) {
    const std::string where = scenario.name + ":" + std::to_string(at);
    const std::vector<Token> tokens = Tokenize(written, where);
    if (!tokens.empty() && !tokens[0].quoted && NamesEqual(tokens[0].text, "part")) {
      Expect(tokens.size() == 2, where, "part NAME");
      for (const std::string& known : scenario.parts) {
        if (NamesEqual(known, tokens[1].text))
          throw ScenarioError(where + ": the part " + tokens[1].text + " is there already");
      }
      part = tokens[1].text;
      scenario.parts.push_back(part);
      return;
    }
    // Steps and stepParts run in parallel, one entry each per step, and SelectPart reads them by
    // the same index, so what adds to one must add to the other.
    scenario.stepParts.push_back(part);
    Step step = ParseLine(tokens, where);
    step.line = at;
    step.text = written;
    scenario.steps.push_back(std::move(step));
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Files are read in binary, so lines ending in CR LF still carry the CR, which would hide a
    // closing backslash from the test below.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
      continue;
    std::string written = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    const bool goesOn = written.size() >= 2 && written.back() == '\\' &&
                        (written[written.size() - 2] == ' ' || written[written.size() - 2] == '\t');
    if (goesOn)
      written = written.substr(0, written.find_last_not_of(" \t", written.size() - 2) + 1);
    if (pending.empty())
      pendingLine = lineNo;
    pending += (pending.empty() ? "" : " ") + written;
    if (goesOn)
      continue;
    finish(pending, pendingLine);
    pending.clear();
  }
  if (!pending.empty())
    throw ScenarioError(scenario.name + ":" + std::to_string(pendingLine) +
                        ": the step goes on (its line ends in \" \\\") but the file ends there");
  return scenario;
}

// Works on the parsed scenario in place. An unknown name throws before anything is changed. The
// steps kept stay in their order, and those from before the first part line come along as a shared
// beginning.
void SelectPart(Scenario& scenario, const std::string& name) {
  auto known = std::find_if(scenario.parts.begin(), scenario.parts.end(),
                            [&](const std::string& part) { return NamesEqual(part, name); });
  if (known == scenario.parts.end()) {
    std::string parts;
    for (const std::string& part : scenario.parts)
      parts += (parts.empty() ? "" : ", ") + part;
    throw ScenarioError(scenario.name + ": no part " + name +
                        (parts.empty() ? std::string(" (the scenario has no parts)")
                                       : " (its parts: " + parts + ")"));
  }
  std::vector<Step> kept;
  std::vector<std::string> keptParts;
  for (size_t i = 0; i < scenario.steps.size(); ++i) {
    if (scenario.stepParts[i].empty() || NamesEqual(scenario.stepParts[i], *known)) {
      kept.push_back(std::move(scenario.steps[i]));
      keptParts.push_back(scenario.stepParts[i]);
    }
  }
  scenario.steps = std::move(kept);
  scenario.stepParts = std::move(keptParts);
  // The braces copy the name before the assignment replaces the list that known points into.
  scenario.parts = {*known};
}

void ExpandProfilePlaceholder(Scenario& scenario, const std::string& profileFolder) {
  auto expand = [&](std::string& text) {
    // The search goes on behind the inserted folder, not at its start; a folder whose own path
    // held the placeholder would otherwise be replaced without end.
    for (size_t at = text.find(kProfilePlaceholder); at != std::string::npos;
         at = text.find(kProfilePlaceholder, at + profileFolder.size()))
      text.replace(at, kProfilePlaceholder.size(), profileFolder);
  };
  // Only args and actions change. The step's text keeps the placeholder, so a report shows the
  // line as it was written.
  for (Step& step : scenario.steps) {
    for (std::string& arg : step.args)
      expand(arg);
    for (auto& action : step.actions) {
      for (size_t i = 2; i < action.size(); ++i)  // the texts, after the control's name
        expand(action[i]);
    }
  }
}

Scenario ReadScenario(const std::string& path) {
  std::error_code ec;
  // With an error code the test does not throw. A path that is not there simply counts as no
  // folder, and the open below reports it.
  if (std::filesystem::is_directory(path, ec))
    throw ScenarioError(path + ": cannot read the scenario: it is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ScenarioError(path + ": cannot read the scenario: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    throw ScenarioError(path + ": cannot read the scenario: " + std::strerror(errno));
  return ParseScenario(text.str(), path);
}

}  // namespace corvane::outlooksim
