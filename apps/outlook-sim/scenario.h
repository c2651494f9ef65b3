// Scenarios: what a person does in the stand-in Outlook, one step a line,
// and what they expect to see (docs/scenarios.md describes the format).
//
// A line is words and "quoted texts" (a quoted text may hold \", \\ and
// \n, a line break).
// Blank lines and lines starting with # are skipped. A line that is not a
// known step is refused at parse time with "file:line: what is wrong", so a
// scenario never half-runs because of a typing error in its last line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::outlooksim {

class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class StepKind {
  AnswerMessage,         // answer message "TEXT" with BUTTON
  AnswerFile,            // pick file "PATH" in "TITLE" | cancel file "TITLE"
  AnswerFolder,          // pick folder FOLDER | cancel folder
  AnswerNames,           // pick names "NAME" ["NAME" ...] | cancel names
  AdvanceClock,          // advance DURATION
  SwitchFolder,          // switch to FOLDER
  SelectItems,           // select N [N...]
  OpenItem,              // open FOLDER N
  NewMail,               // new mail
  Type,                  // type FIELD "TEXT"
  Send,                  // send
  CloseWindow,           // close save|discard
  ClickRibbon,           // click ribbon ID
  OpenMenu,              // open menu ID
  ClickBar,              // click [main] bar "BAR" "CAPTION" ["CAPTION" ...]
  ExpectMessage,         // expect message "TEXT"
  ExpectAddin,           // expect addin PROGID loaded | not loaded
  ExpectCount,           // expect count FOLDER N
  ExpectSubject,         // expect subject FOLDER N "TEXT"
  ExpectRecipient,       // expect recipient FOLDER N "TEXT"
  ExpectCc,              // expect cc FOLDER N "TEXT"
  ExpectAttachment,      // expect attachment FOLDER N "NAME"
  ExpectFrom,            // expect from FOLDER N "TEXT"
  ExpectSender,          // expect sender FOLDER N "TEXT"
  ExpectBody,            // expect body FOLDER N "TEXT"
  ExpectUnread,          // expect unread|read FOLDER N
  ExpectCategory,        // expect categories FOLDER N "TEXT"
  ExpectFrontBody,       // expect front body "TEXT"
  ExpectFrontRecipient,  // expect front recipient "TEXT"
  AnswerForm,            // answer form "NAME" with ACTION [ACTION ...]
  ExpectForm,            // expect form "NAME" shown [modal]
  ExpectFormText,        // expect form "NAME" text "TEXT"
  ExpectOrder,           // expect order "SHOWN" "SHOWN" [...]
  ExpectSetting,         // expect setting "APP" "SECTION" NAME "TEXT"
  ExpectSendHook,        // expect send hooked | not hooked
  ExpectShell,           // expect shell "TEXT"
  ExpectHelp,            // expect help "TEXT"
  ExpectRibbon,          // expect ribbon ID label "TEXT" | visible | hidden
  ExpectBar,             // expect bar "BAR" "CAPTION" visible | hidden
};

struct Step {
  StepKind kind;
  int line = 0;
  std::string text;  // the line as written, for the report
  std::vector<std::string> args;
  int32_t number = 0;            // a count or an item's index
  std::vector<int32_t> indexes;  // select
  double seconds = 0;            // advance
  int32_t button = 0;            // answer: vbOK ... vbNo
  bool flag = false;             // expect addin: loaded; close: save; expect ribbon, bar: visible;
                                 // click bar: the main window's
  // answer form: the person's actions on the form, in order: {"click",
  // "cmdOK"}, {"select", "optWizard"}, {"tick", "chkX"}, {"set", "txtX",
  // "TEXT"}, {"choose", "cboX", "TEXT"}, {"check", "lstX", "ITEM"}, {"close"}.
  std::vector<std::vector<std::string>> actions;
};

struct Scenario {
  std::string name;
  std::vector<Step> steps;
  // A scenario may be cut into parts by `part NAME` lines, each a road to
  // run on a fresh profile of its own: the parts' names in order, and for
  // each step the part it belongs to ("" before the first part line).
  std::vector<std::string> parts;
  std::vector<std::string> stepParts;
};

// Parses a scenario's text; sourceName names it in messages.
Scenario ParseScenario(std::string_view text, std::string_view sourceName);
// Reads and parses a scenario file.
Scenario ReadScenario(const std::string& path);

// Keeps the steps before the first part and those of the part NAME (any
// letter case); throws ScenarioError naming the parts there are when the
// scenario has no such part.
void SelectPart(Scenario& scenario, const std::string& name);

// The placeholder that stands for the profile's folder in a scenario's
// texts (`set txtFilePath "@PROFILE@/files/customers.csv"`).
inline constexpr std::string_view kProfilePlaceholder = "@PROFILE@";
// Replaces the placeholder in every text and action of the steps by the
// profile's folder as an absolute path.
void ExpandProfilePlaceholder(Scenario& scenario, const std::string& profileFolder);

// "90s", "15m", "2h", "1d", or a number of seconds: the seconds; throws
// ScenarioError on anything else.
double ParseDuration(std::string_view text);

}  // namespace corvane::outlooksim
