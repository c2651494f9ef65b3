// ScriptedUiHost: answers from a script, records what was shown, and reports
// what nobody expected.
#include "platform/forms/scripted_ui_host.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "platform/forms/errors.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"

namespace corvane::forms {

// --- TextMatch ------------------------------------------------------------

TextMatch TextMatch::Exact(std::string text) {
  return TextMatch(How::Exact, std::move(text));
}
TextMatch TextMatch::Contains(std::string part) {
  return TextMatch(How::Contains, std::move(part));
}
TextMatch TextMatch::Regex(std::string pattern) {
  std::regex check(pattern);  // a bad pattern fails when the script is written, not later
  (void)check;
  return TextMatch(How::Regex, std::move(pattern));
}
TextMatch TextMatch::Any() {
  return TextMatch(How::Any, "");
}

bool TextMatch::Matches(const std::string& text) const {
  switch (how_) {
    case How::Exact:
      return text == text_;
    // An empty part is found at position 0, so it matches every text.
    case How::Contains:
      return text.find(text_) != std::string::npos;
    case How::Regex:
      // The expression is built again for each comparison, since only the pattern's text is kept;
      // Regex() has already proved that it compiles.
      return std::regex_search(text, std::regex(text_));
    case How::Any:
      return true;
  }
  // Reached only when how_ holds none of the enumerators, as each case above returns.
  return false;
}

std::string TextMatch::Describe() const {
  switch (how_) {
    case How::Exact:
      return "\"" + text_ + "\"";
    case How::Contains:
      return "containing \"" + text_ + "\"";
    case How::Regex:
      return "matching /" + text_ + "/";
    case How::Any:
      return "any";
  }
  return "";
}

// --- Records --------------------------------------------------------------

namespace {

// An owner handle of 0 means no owner. A nonzero handle without a form name reads "owner window
// (hwnd 42)", one with a name "owner Main (hwnd 42)".
std::string OwnerText(Hwnd owner, const std::string& ownerName) {
  if (owner == 0)
    return "no owner";
  return "owner " + (ownerName.empty() ? std::string("window") : ownerName) + " (hwnd " +
         std::to_string(owner) + ")";
}

std::string KindName(FileDialogKind kind) {
  return kind == FileDialogKind::Open ? "open" : "save";
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty())
      out += separator;
    out += item;
  }
  return out;
}

// Types without names are left out: two To names and one BCC name give "To [a; b], BCC [c]".
// "nobody" stands for a dialog that ended with no recipients, which is a different outcome from a
// cancelled one.
std::string NamesText(const NamesByType& names) {
  std::string out;
  const auto add = [&out](const char* type, const std::vector<std::string>& some) {
    if (some.empty())
      return;
    if (!out.empty())
      out += ", ";
    out += std::string(type) + " [" + Joined(some, "; ") + "]";
  };
  add("To", names.to);
  add("CC", names.cc);
  add("BCC", names.bcc);
  return out.empty() ? "nobody" : out;
}

// Holds no outcome, so UiRecord::Describe() can append one while the failure messages of
// PickFolder() use the text as it is.
std::string FolderPickText(const FolderPickRequest& request) {
  return "folder picker \"" + request.title + "\" offering [" + Joined(request.folders, " | ") +
         "]";
}

std::string PopupMenuText(const PopupMenuRequest& request) {
  std::string disabled;
  if (!request.disabled.empty())
    disabled = ", disabled [" + Joined(request.disabled, " | ") + "]";
  return "pop-up menu " + request.form + "." + request.menu + " offering [" +
         Joined(request.commands, " | ") + "]" + disabled;
}

std::string SelectNamesText(const SelectNamesRequest& request) {
  return "Select Names dialog \"" + request.caption + "\", list \"" + request.initialList + "\"" +
         (request.showOnlyInitialList ? " only" : "") + ", display mode " +
         std::to_string(request.displayMode) + ", starting with " + NamesText(request.current);
}

// Looked up at the time of showing and kept in the record as text, so that a later report does not
// depend on the owner form still existing. A window that is no form gives an empty name, which
// OwnerText() words as "window".
std::string OwnerName(Hwnd owner) {
  if (owner == 0)
    return "";
  const Form* form = FormFromHwnd(owner);
  return form ? form->Name() : "";
}

}  // namespace

std::string UiRecord::Describe() const {
  switch (kind) {
    case Kind::Form:
      return std::string(modal ? "modal" : "modeless") + " form " + form + " \"" + caption +
             "\", " + OwnerText(owner, ownerName);
    case Kind::MessageBox:
      // An answer of 0 stands for none given, so the arrow is left out while a box is unanswered
      // or its script has failed.
      return "message box \"" + text + "\", " + MsgBoxStyleName(style) + ", title \"" + title +
             "\", " + OwnerText(owner, ownerName) +
             (answer ? " -> " + MsgBoxAnswerName(answer) : std::string());
    case Kind::FileDialog: {
      std::string filters;
      for (const auto& [description, pattern] : dialog.filters) {
        if (!filters.empty())
          filters += " | ";
        filters += description + " (" + pattern + ")";
      }
      // A file dialog's text ends in an arrow whether or not a rule answered it; FileDialog()
      // relies on this when it cuts the outcome off for its failure message.
      return KindName(dialog.kind) + " dialog \"" + dialog.title + "\", filters [" + filters +
             "], filter index " + std::to_string(dialog.filterIndex) + ", folder \"" +
             dialog.initialFolder + "\", default extension \"" + dialog.defaultExtension + "\", " +
             OwnerText(owner, ownerName) +
             (path ? " -> \"" + *path + "\"" : std::string(" -> cancelled"));
    }
    case Kind::FolderPicker:
      return FolderPickText(folderPick) +
             (path ? " -> \"" + *path + "\"" : std::string(" -> cancelled"));
    case Kind::SelectNames:
      // Recipients that are set but empty read " -> nobody"; only nullopt reads as cancelled.
      return SelectNamesText(selectNames) +
             (names ? " -> " + NamesText(*names) : std::string(" -> cancelled"));
    case Kind::PopupMenu:
      return PopupMenuText(popupMenu) +
             (path ? " -> \"" + *path + "\"" : std::string(" -> dismissed"));
  }
  return "";
}

// --- Rules ----------------------------------------------------------------

ScriptedUiHost::Rule& ScriptedUiHost::Rule::Times(int32_t n) {
  // Zero would make a rule that Available() never lets through, and a negative count is the mark
  // for no limit, so both are refused before times_ changes. The count is the rule's total,
  // including uses already made.
  if (n < 1)
    throw UiScriptError("a script rule must be used at least once: " + Describe());
  times_ = n;
  return *this;
}

ScriptedUiHost::Rule& ScriptedUiHost::Rule::Always() {
  // Available() reads a negative count as no limit. UnusedRules() passes over such a rule, so it
  // is not reported even when nothing used it.
  times_ = -1;
  return *this;
}

std::string ScriptedUiHost::Rule::Describe() const {
  std::string what;
  switch (kind_) {
    case Kind::Form:
      // The criteria are tried in the same order as in FindForm(): name, then class, then caption,
      // so the text names the one that decides.
      what = !formName.empty()       ? "modal form " + formName
             : !formTestName.empty() ? "modal form of class " + formTestName
                                     : "modal form with caption " + match->Describe();
      break;
    case Kind::MessageBox:
      what = "message box " + match->Describe() + " -> " + answerName;
      break;
    case Kind::FileDialog:
      // A rule made by OnFileDialog() has no dialogKind and reads "file dialog", as it serves both
      // kinds.
      what = (dialogKind ? KindName(*dialogKind) : std::string("file")) + " dialog " +
             match->Describe() + " -> " + (path ? "\"" + *path + "\"" : std::string("cancel"));
      break;
    case Kind::FolderPicker:
      what = "folder picker " + match->Describe() + " -> " +
             (path ? "\"" + *path + "\"" : std::string("cancel"));
      break;
    case Kind::SelectNames:
      what = "Select Names dialog " + match->Describe() + " -> " + answerName;
      break;
    case Kind::PopupMenu:
      what = "pop-up menu " + match->Describe() + " -> " +
             (path ? "\"" + *path + "\"" : std::string("dismiss"));
      break;
  }
  // A fresh rule ends in "(used 0 of 1)"; one set to Always() and used three times ends in "(used
  // 3 of any)".
  return what + " (used " + std::to_string(used_) + " of " +
         (times_ < 0 ? std::string("any") : std::to_string(times_)) + ")";
}

ScriptedUiHost::Rule& ScriptedUiHost::Add(Rule rule) {
  // Each rule has its own allocation, so the reference returned here stays valid while later rules
  // make the vector grow. Callers depend on that: they chain Times() or Always(), and several
  // On... methods fill in fields after adding. The position in the vector is also the order in
  // which rules are tried.
  rules_.push_back(std::make_unique<Rule>(std::move(rule)));
  return *rules_.back();
}

ScriptedUiHost::Rule& ScriptedUiHost::OnForm(std::string formName, Person person) {
  Rule rule;
  rule.kind_ = Rule::Kind::Form;
  rule.formName = std::move(formName);
  rule.person = std::move(person);
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnFormCaption(TextMatch caption, Person person) {
  Rule rule;
  rule.kind_ = Rule::Kind::Form;
  rule.match = std::move(caption);
  rule.person = std::move(person);
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnMessage(TextMatch text, int32_t answer) {
  // The fixed answer is wrapped in a callback so that MessageBox() has a single way to ask. The
  // label is then replaced, so that reports name the button instead of "the script's answer".
  // Whether the box has that button is checked only when it is shown.
  Rule& rule = OnMessage(std::move(text), [answer](const MessageBoxRequest&) { return answer; });
  rule.answerName = MsgBoxAnswerName(answer);
  return rule;
}

ScriptedUiHost::Rule& ScriptedUiHost::OnMessage(TextMatch text, Answerer answer) {
  Rule rule;
  rule.kind_ = Rule::Kind::MessageBox;
  rule.match = std::move(text);
  rule.answerer = std::move(answer);
  rule.answerName = "the script's answer";
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnOpenFile(TextMatch title, std::optional<std::string> path) {
  // The rule is added for both kinds and then narrowed through the returned reference, which is
  // the stored rule itself.
  Rule& rule = OnFileDialog(std::move(title), std::move(path));
  rule.dialogKind = FileDialogKind::Open;
  return rule;
}

ScriptedUiHost::Rule& ScriptedUiHost::OnSaveFile(TextMatch title, std::optional<std::string> path) {
  Rule& rule = OnFileDialog(std::move(title), std::move(path));
  rule.dialogKind = FileDialogKind::Save;
  return rule;
}

ScriptedUiHost::Rule& ScriptedUiHost::OnFileDialog(TextMatch title,
                                                   std::optional<std::string> path) {
  Rule rule;
  rule.kind_ = Rule::Kind::FileDialog;
  rule.match = std::move(title);
  rule.path = std::move(path);
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnPickFolder(TextMatch title,
                                                   std::optional<std::string> path) {
  Rule rule;
  rule.kind_ = Rule::Kind::FolderPicker;
  rule.match = std::move(title);
  rule.path = std::move(path);
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnPopupMenu(TextMatch menu,
                                                  std::optional<std::string> command) {
  Rule rule;
  rule.kind_ = Rule::Kind::PopupMenu;
  rule.match = std::move(menu);
  // The caption of the command travels in path, the field that holds a file or folder for the
  // other dialogs; PopupMenu() reads it from there.
  rule.path = std::move(command);
  return Add(std::move(rule));
}

ScriptedUiHost::Rule& ScriptedUiHost::OnSelectNames(TextMatch caption,
                                                    std::optional<NamesByType> names) {
  // The label has to be made before names is moved into the callback below, which leaves the
  // parameter without its content.
  const std::string answerName = names ? NamesText(*names) : std::string("cancel");
  Rule& rule = OnSelectNames(
      std::move(caption), [names = std::move(names)](const SelectNamesRequest&) { return names; });
  rule.answerName = answerName;
  return rule;
}

ScriptedUiHost::Rule& ScriptedUiHost::OnSelectNames(TextMatch caption, NamesAnswerer answer) {
  Rule rule;
  rule.kind_ = Rule::Kind::SelectNames;
  rule.match = std::move(caption);
  // The callback receives the whole request, so it can build its result from the recipients the
  // dialog starts with; returning nullopt cancels.
  rule.namesAnswerer = std::move(answer);
  rule.answerName = "the script's answer";
  return Add(std::move(rule));
}

ScriptedUiHost::Person ScriptedUiHost::CloseBox() {
  return [](Form& form) { form.CloseBox(); };
}
ScriptedUiHost::Person ScriptedUiHost::PressEnter() {
  return [](Form& form) { form.PressEnter(); };
}
ScriptedUiHost::Person ScriptedUiHost::PressEscape() {
  return [](Form& form) { form.PressEscape(); };
}

std::string ScriptedUiHost::Demangle(const char* name) {
  int status = 0;
  // With a null buffer the function allocates the result with malloc, so it must be released with
  // free and not delete. On failure the result is null, the raw name is used instead, and freeing
  // null does nothing.
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  return result;
}

// --- Reports --------------------------------------------------------------

std::vector<UiRecord> ScriptedUiHost::Messages() const {
  // The copies keep the order of showing but are numbered among message boxes alone, so an index
  // here is not an index into Shown().
  std::vector<UiRecord> out;
  std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(out),
               [](const UiRecord& r) { return r.kind == UiRecord::Kind::MessageBox; });
  return out;
}

std::vector<UiRecord> ScriptedUiHost::Forms() const {
  // Modal and modeless showings are both included, and a form shown twice gives two records.
  std::vector<UiRecord> out;
  std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(out),
               [](const UiRecord& r) { return r.kind == UiRecord::Kind::Form; });
  return out;
}

std::vector<std::string> ScriptedUiHost::UnusedRules() const {
  std::vector<std::string> out;
  for (const auto& rule : rules_) {
    // The first test leaves out rules set to Always(), whose count is -1. A rule with Times(3)
    // that was used twice is listed as "used 2 of 3".
    if (rule->times_ > 0 && rule->used_ < rule->times_)
      out.push_back(rule->Describe());
  }
  return out;
}

std::string ScriptedUiHost::Report() const {
  std::string out = "Shown so far:";
  if (shown_.empty())
    out += " nothing";
  for (size_t i = 0; i < shown_.size(); ++i) {
    out += "\n  " + std::to_string(i + 1) + ". " + shown_[i].Describe();
  }
  out += "\nScript:";
  if (rules_.empty())
    out += " no rules";
  for (const auto& rule : rules_)
    out += "\n  - " + rule->Describe();
  return out;
}

void ScriptedUiHost::Fail(const std::string& what) {
  // The report is taken at the moment of failure, so the dialog methods put their record in shown_
  // before they call this; otherwise the window at fault would be absent from the list.
  const std::string report = what + "\n" + Report();
  failures_.push_back(report);
  throw UnexpectedUi(report);
}

void ScriptedUiHost::Tell(const UiRecord& record) const {
  // The reference leads to a caller's local record or into shown_, where a later showing can move
  // it, so an observer that wants to keep the record must copy it.
  if (observer_)
    observer_->Answered(record);
}

// --- UiHost ---------------------------------------------------------------

void ScriptedUiHost::FormHidden(Form& form) {
  // Hiding leaves no entry in shown_; only the observer learns of it.
  if (observer_)
    observer_->FormHidden(form);
}

void ScriptedUiHost::FormShown(Form& form, bool modal, Hwnd owner) {
  UiRecord record;
  record.kind = UiRecord::Kind::Form;
  // Name and caption are copied now, so the record keeps what the form said when it appeared, even
  // if the caption changes later.
  record.form = form.Name();
  record.caption = form.Caption();
  record.modal = modal;
  record.owner = owner;
  record.ownerName = OwnerName(owner);
  shown_.push_back(std::move(record));
  // Comes after the record is stored, so an observer that asks for Shown() finds this showing in
  // it.
  if (observer_)
    observer_->FormShown(form, modal);
}

ScriptedUiHost::Rule* ScriptedUiHost::FindForm(const Form& form) {
  for (const auto& rule : rules_) {
    // Rules that are used up are passed over, so two rules for the same form answer its first and
    // second showing in turn.
    if (rule->kind_ != Rule::Kind::Form || !rule->Available())
      continue;
    // Only one criterion decides: a rule with a form name is compared by name alone, and the
    // caption counts only when there is neither a name nor a class test.
    const bool matches = !rule->formName.empty() ? rule->formName == form.Name()
                         : rule->formTest        ? rule->formTest(form)
                                                 : rule->match->Matches(form.Caption());
    if (matches)
      return rule.get();
  }
  return nullptr;
}

void ScriptedUiHost::RunModal(Form& form) {
  // Keeps the form alive until the end of this method: the person may unload it, yet its state and
  // name are still read afterwards.
  const std::shared_ptr<const com::Object> keep = form.shared_from_this();
  Rule* rule = FindForm(form);
  if (rule == nullptr) {
    Fail("Unexpected modal form " + form.Name() + " \"" + form.Caption() +
         "\" (no script rule expects it):\n  " + runtime::Replace(form.Describe(), "\n", "\n  "));
  }
  // Counted before the person acts. If the action brings up the same form again, a rule meant for
  // one showing is already spent and the nested showing needs a rule of its own.
  ++rule->used_;
  // A copy is called, so a callback that changes state held inside itself starts afresh at each
  // showing under Times(n) or Always().
  const Person person = rule->person;
  try {
    if (person)
      person(form);
  } catch (const UnexpectedUi&) {
    // Fail() has already stored its report, so the exception passes on without a second entry in
    // failures_.
    throw;
  } catch (const UiScriptError& e) {
    // A script error thrown by the person's action has not gone through Fail(), so it is stored
    // here with the form's name and the report, then passed on unchanged.
    failures_.push_back(std::string("While the script acted on ") + form.Name() + ": " + e.what() +
                        "\n" + Report());
    throw;
  }
  // A modal loop pumps: let what the script set in motion (a timer it made due) run.
  if (form.IsShownModally())
    runtime::DoEvents();
  // Asked again because the events just run may have closed the form. A null person reaches this
  // point too, and then passes only if the form is no longer shown modally.
  if (form.IsShownModally()) {
    Fail("The script for " + form.Name() +
         " ended with the form still shown modally; it must hide or unload it:\n  " +
         runtime::Replace(form.Describe(), "\n", "\n  "));
  }
}

int32_t ScriptedUiHost::MessageBox(const MessageBoxRequest& request) {
  UiRecord record;
  record.kind = UiRecord::Kind::MessageBox;
  record.text = request.text;
  record.style = request.style;
  record.title = request.title;
  record.owner = request.owner;
  record.ownerName = OwnerName(request.owner);
  // Recorded before the answer is asked for, so that this box stands ahead of whatever the
  // callback brings up and appears in any failure report.
  shown_.push_back(record);
  // An index is kept because the callback may cause further showings, and a growing vector would
  // leave a reference dangling.
  const size_t at = shown_.size() - 1;

  Rule* found = nullptr;
  for (const auto& rule : rules_) {
    if (rule->kind_ == Rule::Kind::MessageBox && rule->Available() &&
        rule->match->Matches(request.text)) {
      found = rule.get();
      break;
    }
  }
  if (found == nullptr) {
    // The observer is told even though nothing answered; the record's answer is still 0.
    Tell(record);
    Fail("Unexpected " + record.Describe() + " (no script rule expects it)");
  }
  // As in RunModal(), the use is counted before the callback runs, so a nested box cannot take the
  // same spent rule.
  ++found->used_;
  const int32_t answer = found->answerer(request);
  const std::vector<int32_t> buttons = MsgBoxButtons(request.style);
  // A person can only press a button that is there: a script that answers Yes to a box with OK
  // alone fails here instead of handing the caller an impossible result.
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
    Tell(record);
    Fail("The script answers " + MsgBoxAnswerName(answer) + " to a " + record.Describe() +
         ", which has no such button");
  }
  // Only the stored record receives the answer; the local copy stays unanswered, which is why the
  // observer is given the stored one.
  shown_[at].answer = answer;
  Tell(shown_[at]);
  return answer;
}

std::optional<std::string> ScriptedUiHost::FileDialog(const FileDialogRequest& request) {
  UiRecord record;
  record.kind = UiRecord::Kind::FileDialog;
  record.dialog = request;
  record.owner = request.owner;
  record.ownerName = OwnerName(request.owner);
  for (const auto& rule : rules_) {
    if (rule->kind_ != Rule::Kind::FileDialog || !rule->Available())
      continue;
    // An unset dialogKind accepts open and save dialogs alike.
    if (rule->dialogKind && *rule->dialogKind != request.kind)
      continue;
    if (!rule->match->Matches(request.title))
      continue;
    ++rule->used_;
    // The script's path is recorded and returned as written; the filters, initial folder and
    // default extension of the request are not applied to it.
    record.path = rule->path;
    shown_.push_back(record);
    Tell(record);
    return rule->path;
  }
  shown_.push_back(record);
  Tell(record);
  // Nothing was chosen, but Describe() words an empty path as " -> cancelled". Cutting at the last
  // arrow removes just that, even when the dialog's title contains an arrow itself.
  Fail("Unexpected " + record.Describe().substr(0, record.Describe().rfind(" -> ")) +
       " (no script rule expects it)");
}

// Serves the kinds that are matched by one text alone: the folder picker's title, the Select Names
// caption and the pop-up menu's name.
ScriptedUiHost::Rule* ScriptedUiHost::FindDialog(Rule::Kind kind, const std::string& title) {
  for (const auto& rule : rules_) {
    if (rule->kind_ == kind && rule->Available() && rule->match->Matches(title))
      return rule.get();
  }
  return nullptr;
}

std::optional<std::string> ScriptedUiHost::PickFolder(const FolderPickRequest& request) {
  UiRecord record;
  record.kind = UiRecord::Kind::FolderPicker;
  record.folderPick = request;
  Rule* rule = FindDialog(Rule::Kind::FolderPicker, request.title);
  if (rule == nullptr) {
    shown_.push_back(record);
    Tell(record);
    Fail("Unexpected " + FolderPickText(request) + " (no script rule expects it)");
  }
  // Counted before the path is checked, so a report about a folder that is not offered shows the
  // rule as used.
  ++rule->used_;
  if (rule->path) {
    // A person can only pick a folder that is there; the picker's own
    // spelling is returned, as names of folders match without regard to case.
    const auto offered = std::find_if(
        request.folders.begin(), request.folders.end(),
        [&](const std::string& folder) { return runtime::EqualsText(folder, *rule->path); });
    if (offered == request.folders.end()) {
      shown_.push_back(record);
      Fail("The script picks the folder \"" + *rule->path + "\" in a " + FolderPickText(request) +
           ", which does not offer it");
    }
    record.path = *offered;
  }
  shown_.push_back(record);
  Tell(record);
  return record.path;
}

std::optional<std::string> ScriptedUiHost::PopupMenu(const PopupMenuRequest& request) {
  UiRecord record;
  record.kind = UiRecord::Kind::PopupMenu;
  record.popupMenu = request;
  record.owner = request.owner;
  // Only the menu's name is compared, not its form, so a menu of the same name on another form can
  // take the rule as well.
  Rule* rule = FindDialog(Rule::Kind::PopupMenu, request.menu);
  if (rule == nullptr) {
    shown_.push_back(record);
    Tell(record);
    Fail("Unexpected " + PopupMenuText(request) + " (no script rule expects it)");
  }
  ++rule->used_;
  if (rule->path) {
    // A person can only choose a command the menu offers and lets be chosen.
    const auto& offered = request.commands;
    // Captions are compared exactly, including case, unlike the folder paths in PickFolder().
    const bool there = std::find(offered.begin(), offered.end(), *rule->path) != offered.end();
    const bool disabled = std::find(request.disabled.begin(), request.disabled.end(),
                                    *rule->path) != request.disabled.end();
    // A command found in both lists is reported as disabled; one absent from commands is reported
    // as not offered, whatever the disabled list says.
    if (!there || disabled) {
      shown_.push_back(record);
      Fail("The script chooses \"" + *rule->path + "\" in a " + PopupMenuText(request) +
           (there ? ", where it is disabled" : ", which does not offer it"));
    }
    record.path = *rule->path;
  }
  shown_.push_back(record);
  Tell(record);
  return record.path;
}

std::optional<NamesByType> ScriptedUiHost::SelectNames(const SelectNamesRequest& request) {
  UiRecord record;
  record.kind = UiRecord::Kind::SelectNames;
  record.selectNames = request;
  Rule* rule = FindDialog(Rule::Kind::SelectNames, request.caption);
  if (rule == nullptr) {
    shown_.push_back(record);
    Tell(record);
    Fail("Unexpected " + SelectNamesText(request) + " (no script rule expects it)");
  }
  ++rule->used_;
  // The result is taken without a check against the request, and a set without names counts as an
  // answer, not as a cancel. The callback runs before the record is stored, so anything it brings
  // up is listed ahead of this dialog.
  record.names = rule->namesAnswerer(request);
  shown_.push_back(record);
  Tell(record);
  return record.names;
}

}  // namespace corvane::forms
