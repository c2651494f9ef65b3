// The stand-in Corvane.dot (see corvane_template.h).
#include "sim/corvane_template.h"

#include <memory>
#include <string>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/application.h"
#include "platform/outlook/event.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"

namespace corvane::sim {

namespace {

using com::CallKind;

// A new object is requested on each call, so a caller that needs two answers from the same Buttons
// object has to keep the pointer.
com::ObjectPtr NewButtons() {
  return com::CreateObject(kCorvaneButtonsProgId);
}

void CallButtons(std::string_view member) {
  com::CallByName(NewButtons(), member, CallKind::Method);
}

bool Locked(const com::ObjectPtr& buttons) {
  return runtime::CBool(com::CallByName(buttons, "IsLockedState", CallKind::Method));
}

// The wizard button and the "corvane" macro: nothing while the wizard's
// state is being copied.
void StartOrResume() {
  // One object serves both the lock test and the call, so the state tested belongs to the object
  // that then runs the wizard.
  com::ObjectPtr buttons = NewButtons();
  if (Locked(buttons))
    return;
  com::CallByName(buttons, "Corvane", CallKind::Method);
}

// What the template keeps while it is loaded: its hook on Outlook's send.
struct TemplateState {
  // Shared by the AutoExec and AutoExit macros, so the second can end the connection the first one
  // made.
  outlook::EventConnection sendHook;
};

// Send pressed on an e-mail that Word edits reaches the add-in's Word side.
// The hook runs in Word's apartment, as the template's code does.
void HookSend(const std::shared_ptr<TemplateState>& state) {
  // Dropping any earlier connection first keeps a repeated AutoExec from handing one send to the
  // add-in twice. It also means the early returns below leave no hook behind.
  state->sendHook.Disconnect();
  com::ObjectPtr outlookApp;
  try {
    outlookApp = com::CreateObject("Outlook.Application", "localhost");
  } catch (const com::ComError&) {
    return;  // no Outlook on this machine: nothing to hook
  }
  // Outlook may live in another apartment and arrive as a proxy. The cast needs the object behind
  // it, while the proxy's owner is kept for marshalling items later.
  const com::ApartmentProxy* proxy = com::AsProxy(outlookApp);
  auto app = std::dynamic_pointer_cast<outlook::Application>(proxy ? proxy->Target() : outlookApp);
  if (!app)
    return;
  // Current() is read now because the handler may later run elsewhere. The weak pointers keep the
  // connection from prolonging either apartment's life; once Word's is gone, the handler does
  // nothing.
  std::weak_ptr<com::Apartment> word = com::Apartment::Current().weak_from_this();
  std::weak_ptr<com::Apartment> outlookApartment =
      proxy && proxy->Owner() ? proxy->Owner() : std::weak_ptr<com::Apartment>();
  state->sendHook = app->ItemSend().Connect([word, outlookApartment](const com::ObjectPtr& item,
                                                                     bool& cancel) {
    std::shared_ptr<com::Apartment> inWord = word.lock();
    if (cancel || !inWord)
      return;
    // The item as Word's apartment sees it.
    com::ObjectPtr seen = item;
    if (!inWord->IsCurrent()) {
      // Without a proxy, or once its owner is gone, the item is taken to come from the main
      // apartment.
      std::shared_ptr<com::Apartment> from = outlookApartment.lock();
      seen = com::Marshal(item, from ? *from : com::Apartment::Main(), *inWord);
    }
    // Makes Word's apartment current until the handler returns, so the Buttons object below is
    // created there too.
    com::ApartmentScope scope(*inWord);
    // Only an e-mail whose window Word edits.
    com::ObjectPtr inspector =
        com::CallByName(seen, "GetInspector", CallKind::PropertyGet).AsObject();
    if (!runtime::CBool(com::CallByName(inspector, "IsWordMail", CallKind::PropertyGet)))
      return;
    com::Variant itemArg(seen);
    // The handler returned early if cancel was set, so this starts as False. The add-in changes
    // the Variant, not the bool, and its answer has to be copied back afterwards.
    com::Variant cancelArg(cancel);
    com::CallByName(NewButtons(), "SendButtonClickedInWord", CallKind::Method, itemArg, cancelArg);
    cancel = runtime::CBool(cancelArg);
  });
}

word::ControlSpec Button(const char* caption, const char* tooltip, const char* macro) {
  return word::ControlSpec{word::msoControlButton, caption, tooltip, macro, {}};
}

}  // namespace

word::TemplateContent CorvaneTemplateContent() {
  // The macro closures hold this by shared_ptr, so it outlives this function and every copy of the
  // content refers to the same hook.
  auto state = std::make_shared<TemplateState>();
  word::TemplateContent content;
  content.macros = {
      {"InsertCRVField",
       [](std::span<com::Variant> args) {
         // An argument of Name is passed on as [Name]; a call without arguments passes [].
         com::Variant field(std::string("[") + (args.empty() ? "" : runtime::CStr(args[0])) + "]");
         com::CallByName(NewButtons(), "InsertMField", CallKind::Method, field);
         return com::Variant();
       }},
      {"Unload_frmWizard",
       [](std::span<com::Variant>) {
         CallButtons("Unload_frmWizard");
         return com::Variant();
       }},
      {"corvane",
       [](std::span<com::Variant>) {
         StartOrResume();
         return com::Variant();
       }},
      {"SaveTemplate",
       [](std::span<com::Variant>) {
         CallButtons("SaveCorvaneTemplate");
         return com::Variant();
       }},
      {"load_frmEditAddTemplatePrompt",
       [](std::span<com::Variant>) {
         CallButtons("load_frmEditAddTemplatePrompt");
         return com::Variant();
       }},
      {word::kAutoExecMacro,
       [state](std::span<com::Variant>) {
         HookSend(state);
         return com::Variant();
       }},
      {word::kAutoExitMacro,
       [state](std::span<com::Variant>) {
         // Without this the handler would stay connected to Outlook after the template is
         // unloaded.
         state->sendHook.Disconnect();
         return com::Variant();
       }},
  };
  word::ControlSpec mField{word::msoControlPopup, "Insert &m-Field", "Insert m-Field", "", {}};
  // The third argument of each button names a macro and must match an entry in content.macros
  // above.
  content.toolbars.push_back({"Corvane",
                              {mField, Button("&Corvane Wizard", "Run Corvane Wizard", "corvane"),
                               Button("Save &Template", "Save this template", "SaveTemplate"),
                               Button("&Help", "Help for Corvane", "")}});
  return content;
}

}  // namespace corvane::sim
