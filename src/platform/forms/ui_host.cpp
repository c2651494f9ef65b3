// The current UI host, the host used when none is installed, and the
// message-box and file-dialog entry points.
#include "platform/forms/ui_host.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"

namespace corvane::forms {

namespace {

// Without a host nothing can be shown: say what was about to be.
class NoUiHost final : public UiHost {
 public:
  // Passes message boxes and dialogs to the host held in one process-wide slot. ScopedUiHost fills
  // the slot and puts the former host back when it ends; CurrentUiHost falls back to a host that
  // throws UiScriptError, naming what was to be shown, while the slot is empty.
  void FormShown(Form& form, bool modal, Hwnd) override {
    throw UiScriptError("no UI host is installed: cannot show form " + form.Name() +
                        (modal ? " modally" : ""));
  }
  void RunModal(Form& form) override {
    throw UiScriptError("no UI host is installed: cannot run the modal form " + form.Name());
  }
  int32_t MessageBox(const MessageBoxRequest& r) override {
    throw UiScriptError("no UI host is installed: cannot show the message box \"" + r.text +
                        "\" titled \"" + r.title + "\"");
  }
  std::optional<std::string> FileDialog(const FileDialogRequest& r) override {
    throw UiScriptError("no UI host is installed: cannot show the file dialog \"" + r.title + "\"");
  }
  std::optional<std::string> PickFolder(const FolderPickRequest& r) override {
    throw UiScriptError("no UI host is installed: cannot show the folder picker \"" + r.title +
                        "\"");
  }
  std::optional<NamesByType> SelectNames(const SelectNamesRequest& r) override {
    throw UiScriptError("no UI host is installed: cannot show the Select Names dialog \"" +
                        r.caption + "\"");
  }
};

// An empty pointer means that no host is installed. Being a local static, the slot exists from its
// first use, whatever the order of static initialisation.
std::shared_ptr<UiHost>& CurrentSlot() {
  static std::shared_ptr<UiHost> current;
  return current;
}

}  // namespace

// The slot is read at each call, so fetch the host anew instead of keeping the reference: it may
// dangle once the ScopedUiHost that installed it ends.
UiHost& CurrentUiHost() {
  static NoUiHost none;
  const std::shared_ptr<UiHost>& current = CurrentSlot();
  return current ? *current : none;
}

// Installing a null host is allowed and brings back the throwing one for the scope.
ScopedUiHost::ScopedUiHost(std::shared_ptr<UiHost> host) : previous_(std::move(CurrentSlot())) {
  CurrentSlot() = std::move(host);
}

ScopedUiHost::~ScopedUiHost() {
  // Scopes must end in the reverse order of their creation. If an outer one ended first, the inner
  // one would later put the outer's host back into the slot.
  CurrentSlot() = std::move(previous_);
}

int32_t MsgBox(const std::string& text, int32_t style, const std::string& title) {
  const Form* active = ActiveForm();
  return MsgBoxOwned(active ? active->hWnd() : 0, text, style, title);
}

int32_t MsgBoxOwned(Hwnd owner, const std::string& text, int32_t style, const std::string& title) {
  // Filled by position, so the order must match the fields of MessageBoxRequest.
  return CurrentUiHost().MessageBox(MessageBoxRequest{text, style, title, owner});
}

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) {
  return CurrentUiHost().FileDialog(request);
}

}  // namespace corvane::forms
