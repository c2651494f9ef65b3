// ScriptedUiHost: the UI host of tests and scenarios.
//
// A script says what the person at the screen does:
// - when a form is shown modally (by its name, its class or its caption): a
//   callback that sets controls and clicks, as a person would, through the
//   controls' own person actions; it must leave the form hidden or unloaded;
// - how to answer a message box whose text matches (exactly, by a part, or
//   by a regular expression): a fixed answer or a callback;
// - which path an open or save dialog returns, or that it is cancelled;
// - which folder the mail client's folder picker returns (one it offers),
//   or that it is cancelled;
// - which recipients, by type, the mail client's Select Names dialog ends
//   with (a fixed answer or a callback), or that it is cancelled;
// - which command of a pop-up menu (by the menu's name) is chosen, or that
//   the menu is dismissed.
// Rules are used in the order they were given; each answers once unless
// told Times(n) or Always(). Modeless forms need no rule.
//
// Everything shown is recorded (form, caption, message text, style, title,
// owner, modal or not, the request of a dialog, the answer given) for
// assertions. Anything shown that no rule expects throws UnexpectedUi with a
// report of what was shown and of the script, and is also kept in
// Failures(), so a test can still see it if the add-in's own error handling
// swallowed the exception.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/ui_host.h"

namespace corvane::forms {

// A text to match.
class TextMatch {
 public:
  // Text converts to an exact match.
  TextMatch(const char* exact) : TextMatch(Exact(exact)) {}
  TextMatch(std::string exact) : TextMatch(Exact(std::move(exact))) {}

  static TextMatch Exact(std::string text);
  static TextMatch Contains(std::string part);
  // ECMAScript syntax; matches anywhere in the text unless anchored.
  static TextMatch Regex(std::string pattern);
  static TextMatch Any();

  bool Matches(const std::string& text) const;
  std::string Describe() const;

 private:
  enum class How { Exact, Contains, Regex, Any };
  TextMatch(How how, std::string text) : how_(how), text_(std::move(text)) {}
  How how_;
  std::string text_;
};

// One thing that was shown.
struct UiRecord {
  enum class Kind { Form, MessageBox, FileDialog, FolderPicker, SelectNames, PopupMenu };
  Kind kind = Kind::Form;
  // Forms.
  std::string form;
  std::string caption;
  bool modal = false;
  // Message boxes.
  std::string text;
  int32_t style = 0;
  std::string title;
  int32_t answer = 0;
  // File dialogs.
  FileDialogRequest dialog;
  // File dialogs and folder pickers: the path chosen (nullopt: cancelled).
  std::optional<std::string> path;
  // Folder pickers.
  FolderPickRequest folderPick;
  // Select Names dialogs, and the recipients they ended with (nullopt: cancelled).
  SelectNamesRequest selectNames;
  std::optional<NamesByType> names;
  // Pop-up menus, and the command chosen (nullopt: dismissed; in `path`).
  PopupMenuRequest popupMenu;
  // Every kind.
  Hwnd owner = 0;
  std::string ownerName;  // the owner form's name, when the owner is a form

  std::string Describe() const;
};

// What a watcher of the screen is told as things appear: a form as it is
// shown and when it goes, and each message box or dialog with the answer
// the script gave it (none when nothing answered it).
class UiShowObserver {
 public:
  virtual ~UiShowObserver() = default;
  virtual void FormShown(const Form& form, bool modal) = 0;
  virtual void FormHidden(const Form& form) = 0;
  virtual void Answered(const UiRecord& record) = 0;
};

class ScriptedUiHost : public UiHost {
 public:
  using Person = std::function<void(Form&)>;
  using Answerer = std::function<int32_t(const MessageBoxRequest&)>;
  using NamesAnswerer = std::function<std::optional<NamesByType>(const SelectNamesRequest&)>;

  class Rule {
   public:
    Rule& Times(int32_t n);
    Rule& Always();
    int32_t Used() const { return used_; }
    std::string Describe() const;

   private:
    friend class ScriptedUiHost;
    enum class Kind { Form, MessageBox, FileDialog, FolderPicker, SelectNames, PopupMenu };
    bool Available() const { return times_ < 0 || used_ < times_; }

    Kind kind_ = Kind::Form;
    std::string formName;
    std::function<bool(const Form&)> formTest;
    std::string formTestName;
    std::optional<TextMatch> match;
    Person person;
    Answerer answerer;
    std::string answerName;
    std::optional<FileDialogKind> dialogKind;
    std::optional<std::string> path;
    NamesAnswerer namesAnswerer;
    int32_t times_ = 1;
    int32_t used_ = 0;
  };

  ScriptedUiHost() = default;

  // Forms shown modally.
  Rule& OnForm(std::string formName, Person person);
  Rule& OnFormCaption(TextMatch caption, Person person);
  template <class T>
  Rule& OnForm(std::function<void(T&)> person);
  // The showings of a form class that also pass `test` (for example one
  // state of the form); `testName` describes it in reports.
  template <class T>
  Rule& OnFormWhere(std::string testName, std::function<bool(const T&)> test,
                    std::function<void(T&)> person);

  // Message boxes.
  Rule& OnMessage(TextMatch text, int32_t answer);
  Rule& OnMessage(TextMatch text, Answerer answer);

  // File dialogs, by title; nullopt cancels. OnFileDialog matches both kinds.
  Rule& OnOpenFile(TextMatch title, std::optional<std::string> path);
  Rule& OnSaveFile(TextMatch title, std::optional<std::string> path);
  Rule& OnFileDialog(TextMatch title, std::optional<std::string> path);

  // The folder picker, by its title: the path of a folder it offers, or
  // nullopt to cancel. A path it does not offer is a script error.
  Rule& OnPickFolder(TextMatch title, std::optional<std::string> path);

  // The Select Names dialog, by its caption: the recipients it ends with
  // (they replace the ones it started with), or nullopt to cancel.
  Rule& OnSelectNames(TextMatch caption, std::optional<NamesByType> names);
  Rule& OnSelectNames(TextMatch caption, NamesAnswerer answer);

  // Pop-up menus, by the menu's name: the caption of the command chosen, or
  // nullopt to dismiss. A command the menu does not offer, or offers
  // disabled, is a script error.
  Rule& OnPopupMenu(TextMatch menu, std::optional<std::string> command);

  // Ready-made persons.
  static Person CloseBox();     // the title bar's close box
  static Person PressEnter();   // the default button
  static Person PressEscape();  // the cancel button

  // What was shown, in order.
  const std::vector<UiRecord>& Shown() const { return shown_; }
  std::vector<UiRecord> Messages() const;
  std::vector<UiRecord> Forms() const;
  // Failures: unexpected windows and script errors, each a full report.
  const std::vector<std::string>& Failures() const { return failures_; }
  // Rules that expected more showings than they got ("used 0 of 1").
  std::vector<std::string> UnusedRules() const;
  // Everything shown and the script, for a failing test's message.
  std::string Report() const;
  // Tells `observer` what is shown from now on (null: nobody).
  void SetObserver(std::shared_ptr<UiShowObserver> observer) { observer_ = std::move(observer); }

  // UiHost.
  void FormShown(Form& form, bool modal, Hwnd owner) override;
  void FormHidden(Form& form) override;
  void RunModal(Form& form) override;
  int32_t MessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> PickFolder(const FolderPickRequest& request) override;
  std::optional<NamesByType> SelectNames(const SelectNamesRequest& request) override;
  std::optional<std::string> PopupMenu(const PopupMenuRequest& request) override;

 private:
  Rule& Add(Rule rule);
  Rule* FindForm(const Form& form);
  Rule* FindDialog(Rule::Kind kind, const std::string& title);
  [[noreturn]] void Fail(const std::string& what);
  void Tell(const UiRecord& record) const;
  static std::string Demangle(const char* name);

  std::vector<std::unique_ptr<Rule>> rules_;
  std::vector<UiRecord> shown_;
  std::vector<std::string> failures_;
  std::shared_ptr<UiShowObserver> observer_;
};

template <class T>
ScriptedUiHost::Rule& ScriptedUiHost::OnForm(std::function<void(T&)> person) {
  Rule rule;
  rule.kind_ = Rule::Kind::Form;
  rule.formTest = [](const Form& f) { return dynamic_cast<const T*>(&f) != nullptr; };
  rule.formTestName = Demangle(typeid(T).name());
  rule.person = [person = std::move(person)](Form& f) { person(dynamic_cast<T&>(f)); };
  return Add(std::move(rule));
}

template <class T>
ScriptedUiHost::Rule& ScriptedUiHost::OnFormWhere(std::string testName,
                                                  std::function<bool(const T&)> test,
                                                  std::function<void(T&)> person) {
  Rule rule;
  rule.kind_ = Rule::Kind::Form;
  rule.formTest = [test = std::move(test)](const Form& f) {
    const T* form = dynamic_cast<const T*>(&f);
    return form != nullptr && test(*form);
  };
  rule.formTestName = Demangle(typeid(T).name()) + " " + std::move(testName);
  rule.person = [person = std::move(person)](Form& f) { person(dynamic_cast<T&>(f)); };
  return Add(std::move(rule));
}

}  // namespace corvane::forms
