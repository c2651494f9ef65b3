// The ribbon documents, the callbacks they name and the ribbons' redraw.
#include "host/ribbon_callbacks.h"

#include <functional>
#include <span>
#include <string_view>

#include "common/app_globals.h"
#include "host/ribbon_compose.h"
#include "host/ribbon_documents.h"
#include "host/ribbon_explorer.h"
#include "host/ribbon_mfield_menu.h"
#include "platform/com/com_error.h"
#include "platform/office/ribbon.h"
#include "platform/runtime/conversions.h"

namespace corvane::host {

// Supplies the ribbon XML Office asks for and registers, by name, the callbacks that XML refers
// to. The link between the two is text only: a value such as onAction="cmdHelp_Click" must match a
// name registered in AddRibbonCallbacks exactly, and the compiler cannot check it. Once a document
// loads, its onLoad callback stores the ribbon object in the globals, and RibbonsInvalidate later
// uses that object to make Office ask the get callbacks again. An empty string from GetCustomUI
// means the window gets no ribbon of ours.
std::string GetCustomUI(const std::string& ribbonId) {
  // The title is read when the document is asked for and becomes a plain label attribute, so a
  // later redraw does not ask for it again.
  if (ribbonId == office::ribbon_id::kMailCompose)
    return ComposeRibbonXmlGet(common::AppTitle());
  if (ribbonId == office::ribbon_id::kMailRead)
    return "";
  if (ribbonId == office::ribbon_id::kExplorer)
    return ExplorerRibbonXmlGet();
  return "";
}

namespace {

using Control = const com::ObjectPtr&;

// The callbacks by kind: each takes the control Office hands over.
void Action(com::Dispatch& members, std::string_view name, void (*callback)(Control)) {
  // The 1 is the argument count, which is what makes args[0] the control. An onAction or onLoad
  // callback has no result, so an empty Variant goes back.
  members.Method(name, 1, [callback](std::span<com::Variant> args) {
    callback(args[0].AsObject());
    return com::Variant();
  });
}

void Text(com::Dispatch& members, std::string_view name, std::string (*callback)(Control)) {
  // The returned string becomes the answer to getLabel, getSupertip or getContent. An exception
  // from the callback is not caught here and passes to the caller.
  members.Method(name, 1, [callback](std::span<com::Variant> args) {
    return com::Variant(callback(args[0].AsObject()));
  });
}

void Flag(com::Dispatch& members, std::string_view name, bool (*callback)(Control)) {
  // The same shape for getVisible, with the bool carried back in a Variant.
  members.Method(name, 1, [callback](std::span<com::Variant> args) {
    return com::Variant(callback(args[0].AsObject()));
  });
}

}  // namespace

void AddRibbonCallbacks(com::Dispatch& members) {
  // Load callbacks: the ribbon objects into the globals.
  Action(members, "Ribbon_OnLoad", Ribbon_OnLoad);
  Action(members, "ERibbon_OnLoad", ERibbon_OnLoad);

  // The compose window's group.
  Flag(members, "cmdCorvane_GetVisible", cmdCorvane_GetVisible);
  Flag(members, "cmdSaveTemplate_GetVisible", cmdSaveTemplate_GetVisible);
  Flag(members, "cmdHelp_GetVisible", cmdHelp_GetVisible);
  Text(members, "cmdCorvane_GetLabel", cmdCorvane_GetLabel);
  Text(members, "cmdCorvane_GetSupertip", cmdCorvane_GetSupertip);
  Text(members, "cmdSaveTemplate_GetSupertip", cmdSaveTemplate_GetSupertip);
  Text(members, "cmdHelp_GetSupertip", cmdHelp_GetSupertip);
  Action(members, "cmdCorvane_Click", cmdCorvane_Click);
  Action(members, "cmdSaveTemplate_Click", cmdSaveTemplate_Click);
  Action(members, "cmdHelp_Click", cmdHelp_Click);

  // Its Insert m-Field menu.
  Text(members, "OnGetContent", OnGetContent);
  // This name does not stand in the compose document itself. The buttons that OnGetContent builds
  // at run time carry it in their onAction.
  Action(members, "CrvInsertField_Click", CrvInsertField_Click);
  Action(members, "cmdInsert_Click", cmdInsert_Click);
  // Registered by hand because its argument is a number and not a control, so none of the three
  // helpers fits.
  members.Method("removeSpecialString", 1, [](std::span<com::Variant> args) {
    removeSpecialString(runtime::CInt(args[0]));
    return com::Variant();
  });

  // The main window's group.
  Text(members, "cbbECrvDropDown_GetLabel", cbbECrvDropDown_GetLabel);
  Text(members, "cbbWizard_GetLabel", cbbWizard_GetLabel);
  Text(members, "cbbDoNotSendListViewedit_GetLabel", cbbDoNotSendListViewedit_GetLabel);
  Text(members, "cbbTemplateManager_GetLabel", cbbTemplateManager_GetLabel);
  Text(members, "cbbCRVAboutCorvane_GetLabel", cbbCRVAboutCorvane_GetLabel);
  Flag(members, "cbbDoNotSendListViewedit_GetVisible", cbbDoNotSendListViewedit_GetVisible);
  Flag(members, "cmdDraftSend_GetVisible", cmdDraftSend_GetVisible);
  Text(members, "cmdDraftSend_GetSupertip", cmdDraftSend_GetSupertip);
  // Two buttons of the main-window document name this callback: the large face of the split button
  // and the first entry of its menu.
  Action(members, "cbbWizard_Click", cbbWizard_Click);
  Action(members, "cbbDoNotSendListViewedit_Click", cbbDoNotSendListViewedit_Click);
  Action(members, "cbbTemplateManager_Click", cbbTemplateManager_Click);
  Action(members, "cbbCRVSettings_Click", cbbCRVSettings_Click);
  Action(members, "cbbCRVSettings2_Click", cbbCRVSettings2_Click);
  Action(members, "cbbCRVCheckUpdates_Click", cbbCRVCheckUpdates_Click);
  Action(members, "cbbCRVContactSupport_Click", cbbCRVContactSupport_Click);
  // The button that names this one has the id cbbCRVHelp; Office goes by the onAction text, not by
  // the id.
  Action(members, "cmdCRVHelp_Click", cmdCRVHelp_Click);
  Action(members, "cbbCRVAboutCorvane_Click", cbbCRVAboutCorvane_Click);
  Action(members, "cmdDraftSend_Click", cmdDraftSend_Click);
}

void RibbonsInvalidate() {
  common::AppGlobals& g = common::Globals();
  // Copies: a redraw may run callbacks that replace the globals.
  for (com::ObjectPtr ribbon : {g.gRibbonCompose, g.gRibbonExplorer}) {
    // A ribbon is null until its onLoad callback has run, for instance when no compose window has
    // been opened yet.
    if (!ribbon)
      continue;
    // The try block sits inside the loop so that a failure ends only this pass. Only ComError is
    // caught; another exception type would leave the function.
    try {
      com::CallByName(ribbon, "Invalidate", com::CallKind::Method);
    } catch (const com::ComError&) {
      // One ribbon that cannot redraw does not keep the other from it.
    }
  }
}

}  // namespace corvane::host
