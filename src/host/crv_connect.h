// crvConnect: the add-in's connection class, the object Outlook creates by
// its ProgID ("Corvane.crvConnect") and connects through the add-in
// connection interface.
//
// OnConnection is the add-in's whole start-up, OnDisconnection its
// shutdown. Between the two the class keeps hooks on Outlook's explorers
// and inspectors: a new main window or mail/post window gets its wrapper,
// and the close of the last window lets go of Outlook (OutAddIn's
// uninitialisation).
//
// Start-up: the product texts first (an error there fails the connection);
// every later step is guarded so that no error reaches Outlook. An Outlook
// version this library does not serve is refused with a message offering
// the other library's download page; a refused add-in stays inert: the
// window events wrap nothing.
//
// Shutdown: every step is guarded and the releases always run, so an error
// in one step never keeps Outlook from closing.
//
// In the Outlook 2007 library the class is also the ribbon's extensibility
// object: GetCustomUI answers Office and the ribbon callbacks are members.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/office/addin_connection.h"
#include "platform/outlook/event.h"
#include "platform/outlook/windows.h"
#ifndef CORVANE_LEGACY
#include "platform/office/ribbon.h"
#endif

namespace corvane::host {

class OutAddIn;

// The refusal message's title.
inline constexpr const char* kVersionRefusalTitle =
    "Please Download Software for Correct Version of Outlook!";
// The refusal message of this library for the application title.
std::string VersionRefusalText(const std::string& appTitle, const std::string& downloadUrl);
// Whether this library serves the Outlook of that major version text.
bool OutlookVersionAccepted(const std::string& majorVersionText);

// The positions of WordEditorVariablesGet's 16 parameters: a contract with
// every caller, since calls go by name with the arguments in this order.
enum BridgeRecord : size_t {
  kBridgeHomePage,
  kBridgeEmailAddress,
  kBridgeDownloadURL,
  kBridgeClsRes,
  kBridgeWizardInitiatedAtExplorer,
  kBridgeWizardLoaded,
  kBridgeWizardLoadedOnInsptEID,
  kBridgeRs4Word,
  kBridgeFieldList4Word,
  kBridgeCC4Word,
  kBridgeBCC4Word,
  kBridgeAttach4Word,
  kBridgeSourceID4Word,
  kBridgeLoadFromOutlookSession,
  kBridgeInspWraps,
  kBridgeGoogleApp,
  kBridgeRecordSize
};

// The caller's side of WordEditorVariablesGet, the same from every
// apartment: makes gOutlookApp when empty, has Outlook make a connection
// object in its main apartment, and fills the calling apartment's globals
// from that apartment's (the resource reader and the wrapper collection
// become the main apartment's). Returns the connection object for the
// command's further bridge calls; the caller drops it at the command's
// end. An error making the object reaches the caller, the globals
// untouched.
com::ObjectPtr BridgeStateFetch();

class crvConnect : public com::DispatchObject,
                   public office::IDTExtensibility2
#ifndef CORVANE_LEGACY
    ,
                   public office::IRibbonExtensibility
#endif
{
 public:
  crvConnect();
  ~crvConnect() override;
  std::string TypeName() const override {
    return "crvConnect";
  }

  void OnConnection(const com::ObjectPtr& application, office::ext_ConnectMode connectMode,
                    const com::ObjectPtr& addInInst, com::SafeArray& custom) override;
  void OnDisconnection(office::ext_DisconnectMode removeMode, com::SafeArray& custom) override;
  // These three do nothing.
  void OnAddInsUpdate(com::SafeArray& custom) override;
  void OnStartupComplete(com::SafeArray& custom) override;
  void OnBeginShutdown(com::SafeArray& custom) override;

#ifndef CORVANE_LEGACY
  std::string GetCustomUI(const std::string& ribbonId) override;
#endif

  // --- The bridge: members another apartment calls by name on a second
  // instance that Outlook makes in its main apartment (the values are
  // written into this object's apartment). ---------------------------------
  // Hands this apartment's state to the caller: `record` holds the caller's
  // 16 variables in BridgeRecord order, each overwritten in place. Texts
  // and booleans are copies; the resource reader, the inspector-wrapper
  // collection and the recipient recordset are references to this
  // apartment's objects. The recordset and the field list (as texts) go
  // only while a wizard is open, and the list only when the recordset went
  // and holds elements. Each copy that fails is skipped; nothing is raised.
  void WordEditorVariablesGet(std::span<com::Variant> record);
  // Unloads this apartment's wizard (its unload work runs); nothing
  // happens when none is loaded.
  void Unload_frmWizard();
  // Writes gblnWizardInitiatedAtExplorer, gWizardLoaded,
  // gWizardLoadedOnInsptEID, gblnLoadFromOutlookSession_frmWizard_4Word and
  // gblnGoogleApp from the five arguments, in that order. A value that does
  // not convert leaves its global as it was; nothing is raised.
  void WordEditorVariablesSet(const com::Variant& gblnWizardInitiatedAtExplorer_1,
                              const com::Variant& gWizardLoaded_1,
                              const com::Variant& gWizardLoadedOnInsptEID_1,
                              const com::Variant& gblnLoadFromOutlookSession_frmWizard_4Word_1,
                              const com::Variant& gblnGoogleApp_1);

  // Writes gblnWizardInitiatedAtExplorer; a value that does not convert
  // leaves it as it was.
  void WordEditorImportantVariablesSet(const com::Variant& gblnWizardInitiatedAtExplorer_1);
  // This apartment's wizard form (made, not loaded, when there is none),
  // for a caller that reads its controls by name.
  com::Variant GetOutlookSession_frmWizard();
  // Unloads this apartment's wizard, then sets gWizardLoaded True again:
  // the merge goes on in the caller's wizard. An error of the unload
  // reaches the caller, gWizardLoaded left as the unload left it.
  void CloseOutlookSession_frmWizard();

  // Releases the application's shared objects; errors ignored step by step.
  void TearDown();

  // The window events (public so the stand-in's events and tests reach them).
  void colExpl_NewExplorer(const outlook::ExplorerPtr& explorer);
  void colInsp_NewInspector(const outlook::InspectorPtr& inspector);
  void objExpl_Close();
  void objExpl_FolderSwitch();
  void objInsp_Close();

  // Views for tests.
  bool Refused() const {
    return refused_;
  }
  OutAddIn* OutAddInOrNull() const {
    return m_OutAddIn.get();
  }
  const outlook::ExplorerPtr& HookedExplorer() const {
    return objExpl;
  }
  const outlook::InspectorPtr& HookedInspector() const {
    return objInsp;
  }
  bool WindowCollectionsHooked() const {
    return colExpl != nullptr && colInsp != nullptr;
  }

 private:
  OutAddIn& OutAddInGet();  // made on first use
  void SetExplorerHook(const outlook::ExplorerPtr& explorer);
  void SetInspectorHook(const outlook::InspectorPtr& inspector);
  void ReleaseWindowHooks();
  void RefuseVersion();
  void StartupExplorerSteps();
  void UpdateCheckPrompt();
  void RemoveExplMenu(const std::string& menuName);
  void RemoveInspToolbar(const std::string& toolbarName);
  void RemoveExplToolbar(const std::string& toolbarName);
  void RegisterMembers();
  void RegisterConnectionMembers();
  void RegisterBridgeMembers();
  void RegisterWindowEventMembers();

  std::unique_ptr<OutAddIn> m_OutAddIn;
  outlook::ExplorerPtr objExpl;
  std::shared_ptr<outlook::Explorers> colExpl;
  outlook::InspectorPtr objInsp;
  std::shared_ptr<outlook::Inspectors> colInsp;
  outlook::EventConnection colExplHook_, colInspHook_;
  std::vector<outlook::EventConnection> objExplHooks_;
  outlook::EventConnection objInspHook_;
  // The start-up refused this Outlook: window events do nothing.
  bool refused_ = false;
};

}  // namespace corvane::host
