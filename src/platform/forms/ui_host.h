// UiHost: what shows the add-in's windows to a person.
//
// The forms runtime and the platform's dialogs go through the current host:
// a form being shown or hidden, the modal loop of a modal form, message
// boxes, the common open and save file dialogs, and the mail client's own
// pickers (its folder picker and its Select Names dialog), described here in
// plain texts so that this family needs nothing of the mail client's types. The host is a
// process-wide current instance, replaced for a scope by ScopedUiHost (as
// the clock is); ScriptedUiHost answers from a test's script, and a renderer
// for people can come later, needing nothing but what the forms hold.
// Without a host installed, anything shown raises UiScriptError, so a
// headless run never waits for a person who is not there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/msgbox_style.h"

namespace corvane::forms {

class Form;
using Hwnd = int64_t;

struct MessageBoxRequest {
  std::string text;
  int32_t style = vbOKOnly;
  std::string title;
  Hwnd owner = 0;  // 0: no owner
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  // (description, pattern) pairs in the order shown: {"CSV Files (*.csv)", "*.csv"}.
  std::vector<std::pair<std::string, std::string>> filters;
  int32_t filterIndex = 1;  // 1-based, as the platform counts
  std::string initialFolder;
  std::string defaultExtension;
  std::string fileName;  // the name proposed in the box
  int32_t flags = 0;     // the platform's OFN_ flags, as the caller gave them
  Hwnd owner = 0;
};

// The mail client's folder picker: the folders it offers, each by its path
// (\\Personal Folders\Inbox), in the order shown.
struct FolderPickRequest {
  std::string title;
  std::vector<std::string> folders;
};

// Names of recipients by recipient type.
struct NamesByType {
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;

  bool operator==(const NamesByType&) const = default;
};

// The mail client's Select Names dialog.
struct SelectNamesRequest {
  std::string caption;
  std::string initialList;  // the address list it opens on ("" for the default)
  bool showOnlyInitialList = false;
  int32_t displayMode = 1;  // the client's default display mode number (1: mail)
  NamesByType current;      // the recipients it starts with (display names)
};

// A pop-up menu shown at the mouse: the commands it offers (the captions
// of its visible commands, in order; those the person cannot choose are in
// `disabled` too).
struct PopupMenuRequest {
  std::string form;  // the name of the form that pops it up
  std::string menu;  // the menu's name
  std::vector<std::string> commands;
  std::vector<std::string> disabled;
  float x = 0;
  float y = 0;
  Hwnd owner = 0;
};

class UiHost {
 public:
  virtual ~UiHost() = default;

  // A form has just become visible (modal or not), before it is activated.
  virtual void FormShown(Form& form, bool modal, Hwnd owner) = 0;
  // A shown form was hidden or unloaded.
  virtual void FormHidden(Form& /*form*/) {}
  // The modal loop: pumps events and lets the person act until the form is
  // no longer shown modally; returns then. Called only while it is.
  virtual void RunModal(Form& form) = 0;
  // The button pressed (vbOK ... vbNo).
  virtual int32_t MessageBox(const MessageBoxRequest& request) = 0;
  // The chosen path, or nullopt when the person cancelled.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  // The path of the folder picked (one of those offered), or nullopt when
  // the person cancelled. A host that shows no picker cancels.
  virtual std::optional<std::string> PickFolder(const FolderPickRequest& /*request*/) {
    return std::nullopt;
  }
  // The recipients the dialog ends with, by type (names or addresses, as a
  // person would type them), or nullopt when the person cancelled. A host
  // that shows no such dialog cancels.
  virtual std::optional<NamesByType> SelectNames(const SelectNamesRequest& /*request*/) {
    return std::nullopt;
  }
  // The caption of the command chosen (an enabled one it offers), or
  // nullopt when the person dismissed the menu. A host that shows no menu
  // dismisses it.
  virtual std::optional<std::string> PopupMenu(const PopupMenuRequest& /*request*/) {
    return std::nullopt;
  }
};

// The current host. Never null: without one installed it is a host that
// raises UiScriptError for anything shown.
UiHost& CurrentUiHost();

// Installs a host until destroyed, restoring the previous one.
class ScopedUiHost {
 public:
  explicit ScopedUiHost(std::shared_ptr<UiHost> host);
  ~ScopedUiHost();
  ScopedUiHost(const ScopedUiHost&) = delete;
  ScopedUiHost& operator=(const ScopedUiHost&) = delete;

 private:
  std::shared_ptr<UiHost> previous_;
};

// VB's MsgBox: owned by the active form of the apartment, if any.
int32_t MsgBox(const std::string& text, int32_t style = vbOKOnly, const std::string& title = "");
// A message box with an explicit owner window (0 for none).
int32_t MsgBoxOwned(Hwnd owner, const std::string& text, int32_t style = vbOKOnly,
                    const std::string& title = "");
// The common file dialogs; nullopt when cancelled.
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request);

}  // namespace corvane::forms
