// crvConnect: start-up, shutdown and the window events (see crv_connect.h).
#include "host/crv_connect.h"

#include <charconv>
#include <string>
#include <utility>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/default_templates.h"
#include "common/mailbox_folders.h"
#include "common/outlook_version.h"
#include "common/pre_setup.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/shell_open.h"
#include "common/trace.h"
#include "common/word_editor.h"
#include "host/expl_wrap.h"
#include "host/insp_wrap.h"
#include "host/out_addin.h"
#include "host/wrapper_collections.h"
#include "platform/com/activation.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/office/command_bars.h"
#include "platform/outlook/application.h"
#include "platform/outlook/item.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/cls_case.h"
#include "settings/frm_confirm_check_update.h"
#include "settings/tips.h"
#ifndef CORVANE_LEGACY
#include "host/ribbon_callbacks.h"
#endif

namespace corvane::host {
namespace {

// Runs the add-in's life inside Outlook. OnConnection fills the shared globals, hooks the window
// collections, tests the version, and then starts the send handler and wraps the first main
// window; the new-window events do the same for windows opened later. One explorer and one
// inspector are hooked at a time, and on a close the hook moves to the active window. When the
// last window closes the handler is uninitialised, but the collection hooks stay, so the next new
// window starts it again. OnDisconnection removes menus and toolbars while the wrappers still
// exist, and only then releases the handler, the resources and the hooks.
constexpr const char* kCrLf = "\r\n";

// One guarded step: an error is ignored and the next step runs.
template <class F>
void Step(F&& f) {
  // A return inside a step's lambda leaves that step only, not the method around it. Steps can be
  // nested: an error in the inner one does not end the outer one.
  try {
    f();
  } catch (...) {
  }
}

// A test whose error counts as passed.
template <class F>
bool TestOrTrue(F&& f) {
  try {
    return f();
  } catch (...) {
    return true;
  }
}

// Null when the global is empty or holds another type. It is read afresh at each use because
// RefuseVersion and OnDisconnection empty it.
std::shared_ptr<outlook::Application> App() {
  return std::dynamic_pointer_cast<outlook::Application>(common::Globals().gOutlookApp);
}

office::CommandBarsPtr BarsOf(const com::ObjectPtr& bars) {
  return std::dynamic_pointer_cast<office::CommandBars>(bars);
}

// The built-in text is the answer when there is no resource reader, when the load fails and when
// the loaded text is empty.
std::string ResourceText(int16_t id, const char* builtIn) {
  std::string text;
  auto& res = common::Globals().clsRes;
  if (res && res->DLL_LoadString(id, text, 256) && !text.empty())
    return text;
  return builtIn;
}

// The major version as a 16-bit integer; nothing for a text that is no
// whole number or lies outside that range.
std::optional<int16_t> WholeNumber(const std::string& text) {
  int16_t n = 0;
  const std::string t = runtime::Trim(text);
  // "11" and " 12 " give numbers. "12.0" gives nothing because parsing stops at the point, before
  // the end of the text, and "70000" gives nothing because it does not fit 16 bits.
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
    return std::nullopt;
  return n;
}

}  // namespace

// The two builds split the versions between them: "11" passes only in the legacy build, "12" only
// in the other. A text that is no whole number is refused by both.
bool OutlookVersionAccepted(const std::string& majorVersionText) {
  const std::optional<int16_t> major = WholeNumber(majorVersionText);
  if (!major)
    return false;
#ifdef CORVANE_LEGACY
  return *major <= 11;
#else
  return *major >= 12;
#endif
}

// The builds carry mirrored texts: each names the versions it serves and offers the download for
// the others. The closing question is what the Yes and No buttons in RefuseVersion answer.
std::string VersionRefusalText(const std::string& appTitle, const std::string& downloadUrl) {
#ifdef CORVANE_LEGACY
  const std::string works = " that only works with Outlook 2000, 2002 and 2003.";
  const std::string other = "You can download the Outlook 2007 version of ";
#else
  const std::string works = " that only works with Outlook 2007.";
  const std::string other = "You can download the Outlook 2000, 2002 or 2003 version of ";
#endif
  return "You have installed a version of " + appTitle + works + kCrLf + other + appTitle +
         " from:" + kCrLf + downloadUrl + kCrLf + kCrLf +
         "Would you like to go to the page and download the correct version now?";
}

// Registering here lets a bridge instance be called by name as soon as it has been made.
crvConnect::crvConnect() {
  RegisterMembers();
}

// Defined here and not in the header because the unique_ptr member needs the complete OutAddIn
// type, which the header only declares.
crvConnect::~crvConnect() = default;

// The members a caller reaches by name, in the class's member order.
void crvConnect::RegisterMembers() {
  RegisterConnectionMembers();
  RegisterBridgeMembers();
  RegisterWindowEventMembers();
#ifndef CORVANE_LEGACY
  AddRibbonCallbacks(Members());
#endif
}

#ifndef CORVANE_LEGACY
std::string crvConnect::GetCustomUI(const std::string& ribbonId) {
  // The host:: prefix is needed: without it the name would mean this member, which would call
  // itself without end.
  return host::GetCustomUI(ribbonId);
}
#endif

// Never gives null, so shutdown can uninitialise without a test; after a refused start that call
// makes the object first.
OutAddIn& crvConnect::OutAddInGet() {
  if (!m_OutAddIn)
    m_OutAddIn = std::make_unique<OutAddIn>();
  return *m_OutAddIn;
}

// The order of the steps matters. The application object must be in the globals before App() can
// serve the later steps, and the version test stands before the send handler and the first
// window's wrapper are set up.
void crvConnect::OnConnection(const com::ObjectPtr& application,
                              office::ext_ConnectMode /*connectMode*/,
                              const com::ObjectPtr& addInInst, com::SafeArray& /*custom*/) {
  common::WriteLog("crvConnect.AddinInstance_OnConnection");
  // 1. The product texts: an error here fails the connection.
  common::ProductInfoLoad();
  common::AppGlobals& g = common::Globals();
  // Clears a refusal left from an earlier connection of the same object; otherwise its window
  // events would stay off.
  refused_ = false;
  // 2. The application object.
  Step([&] { g.gOutlookApp = application; });
  // 3. The help file is Corvane.chm in the library's own folder, where the
  // help procedures look for it.
  // 4. The administrator's pre-set.
  Step([] { common::InitializeSetup(); });
  // 5. The window collections: new windows are wrapped from here on.
  Step([&] {
    // The collection is kept in a member because Outlook stops raising its events once the last
    // reference to it is gone.
    auto app = App();
    colExpl = app->Explorers();
    // The handler captures this, so the connection must not outlive the object; ReleaseWindowHooks
    // cuts it.
    colExplHook_ = colExpl->NewExplorer().Connect(
        [this](const outlook::ExplorerPtr& e) { colExpl_NewExplorer(e); });
  });
  Step([&] {
    auto app = App();
    // A step of its own, so a failure on the explorers does not keep the inspectors from being
    // hooked.
    colInsp = app->Inspectors();
    colInspHook_ = colInsp->NewInspector().Connect(
        [this](const outlook::InspectorPtr& i) { colInsp_NewInspector(i); });
  });
  // 6. The version test.
  bool accepted = false;
  // A version that cannot be read leaves accepted false and is refused like a wrong one.
  Step([&] { accepted = OutlookVersionAccepted(common::GetOutlookVersion()); });
  if (!accepted) {
    RefuseVersion();
    // Returns normally, so Outlook sees a connected add-in; the handler, the wrappers and the
    // templates are never set up.
    return;
  }
  // 7. The ProgID and the send event.
  Step([&] {
    // Must come before InitHandler, which is given the ProgID here and again by the new-window
    // events.
    g.gProgID = runtime::CStr(com::CallByName(addInInst, "ProgId", com::CallKind::PropertyGet));
  });
  Step([&] { OutAddInGet().InitHandler(g.gOutlookApp, g.gProgID); });
  // 8. Google Apps Sync.
  g.gblnGoogleApp = false;
  // An error in the test counts as connected, so the flag is off only when the test plainly says
  // no.
  g.gblnGoogleApp = TestOrTrue([] { return common::GoogleAppConnected(); });
  // 9. The first main window.
  bool haveExplorer = false;
  // Outlook can be running without a main window, for example with just a mail window open; the
  // steps for the first explorer are then left out.
  Step([&] { haveExplorer = App()->Explorers()->Count() >= 1; });
  if (haveExplorer)
    StartupExplorerSteps();
  // 10. The update prompt.
  Step([&] { UpdateCheckPrompt(); });
  // 11. The default templates, last.
  Step([] { common::ImportDefaultTemplates("", false); });
}

void crvConnect::RefuseVersion() {
  common::WriteLog("crvConnect.RefuseVersion");
  common::AppGlobals& g = common::Globals();
  // From here on the add-in stays inert: the window hooks stay in place (as
  // Outlook keeps them) but wrap nothing.
  refused_ = true;
  // The flag is already set when the box opens, so a window opened while it waits for an answer is
  // not wrapped.
  Step([&] {
    const int32_t answer =
        forms::MsgBox(VersionRefusalText(common::AppTitle(), g.gDownloadURL),
                      forms::vbYesNo | forms::vbInformation, kVersionRefusalTitle);
    if (answer == forms::vbYes)
      common::ShellOpen(com::Variant(g.gDownloadURL));
  });
  // Comes after the message and outside any step, so the application object is let go whatever
  // happened there.
  g.gOutlookApp.reset();
}

void crvConnect::StartupExplorerSteps() {
  common::WriteLog("crvConnect.StartupExplorerSteps");
  // Outlook's collections count from 1. The hook goes to the first window and the wrapper to the
  // active one, which are the same when only one is open.
  Step([&] { SetExplorerHook(App()->Explorers()->Item(1)); });
  Step([&] { AddExpl(App()->ActiveExplorer()); });
  // Lets waiting window messages be handled before the folder and mail work begins.
  Step([] { runtime::DoEvents(); });
  savedata::clsCASE cases;
  std::string folderPath;
  Step([&] { cases.CreateCorvaneFolder(); });
  // The path is read here but saved only after the case and filter mail steps have run.
  Step([&] { folderPath = common::FolderPathGet(common::GetSettingsFolder()); });
  Step([&] { cases.CaseMailGet(); });
  Step([&] {
    savedata::clsAdvFilter filter;
    filter.AdvanceFilterMailGet();
  });
  Step([&] { common::SaveSettingValue("FolderPath", folderPath); });
  Step([] { settings::DisplayTip(1); });
}

// The setting holds "DoNotCheck", a date, or neither. A date that has passed brings the prompt; a
// text that is no date is replaced by today plus 6 days. A first start on day 1 therefore stores
// day 7, and the prompt comes from day 8 on.
void crvConnect::UpdateCheckPrompt() {
  common::WriteLog("crvConnect.UpdateCheckPrompt");
  std::string v = runtime::Trim(common::GetSettingValue("LastCheckUpdateDate", ""));
  // With no wrapped main window the prompt may be held back for this start. Only the local copy
  // changes; the saved setting stays as it is.
  if (ExplWraps().Count() == 0) {
    const bool noInspector = TestOrTrue([] { return common::ActiveInspectorActivate(); });
    // Both tests take an error as true, so a failure here leans towards not asking.
    const bool above10 = TestOrTrue([] { return common::GetOutlookVersionNumber() > 10; });
    if (noInspector && above10)
      v = "DoNotCheck";
  }
  if (v == "DoNotCheck")
    return;
  const com::Variant value(v);
  if (runtime::IsDate(value)) {
    // The stored day itself gives a difference of 0 and does not prompt; the day after gives 1 and
    // does.
    if (runtime::DateDiff("d", runtime::CDate(value), runtime::Now()) >= 1) {
      auto& form = forms::Default<settings::frmConfirmCheckUpdate>();
      form.Load();
      // Modal, so the template import that follows in OnConnection waits until the user has closed
      // the form.
      form.Show(forms::vbModal);
    }
    return;
  }
  const com::Date today = runtime::CDate(com::Variant(runtime::ShortDate(runtime::Today())));
  common::SaveSettingValue("LastCheckUpdateDate",
                           runtime::ShortDate(runtime::DateAdd("d", 6, today)));
}

// Menus and toolbars are taken away only when the user switched the add-in off, not when Outlook
// itself closes. This has to come before UnInitHandler, because the removals walk the window
// wrappers that it releases.
void crvConnect::OnDisconnection(office::ext_DisconnectMode removeMode,
                                 com::SafeArray& /*custom*/) {
  common::WriteLog("crvConnect.AddinInstance_OnDisconnection");
  common::AppGlobals& g = common::Globals();
  // Every step is guarded, so the releases below always run.
  if (removeMode == office::ext_dm_UserClosed) {
    Step([&] { RemoveInspToolbar(common::AppTitle()); });
    std::string menuName = "Corvane";
    // Read while the resource reader is still open. The built-in name set above remains if this
    // throws.
    Step([&] { menuName = ResourceText(523, "Corvane"); });
    Step([&] { RemoveExplMenu(menuName); });
    Step([&] { RemoveExplToolbar(common::AppTitle()); });
    Step([&] {
      const std::string version = common::GetOutlookVersion();
      const std::optional<int16_t> major = WholeNumber(version);
      // Versions "10" and "11" pass. "9" is excluded by name, and "12" and above by the number.
      if (major && *major <= 11 && version != "9") {
        // The running Word (never started) gives up the Word template.
        com::ObjectPtr word = com::GetObject("", "Word.Application");
        common::UnLoadAddin(word, true);
        word.reset();
      }
    });
  }
  Step([&] { OutAddInGet().UnInitHandler(); });
  g.gblnIntroEmailDone = false;
  m_OutAddIn.reset();
  Step([&] {
    if (g.clsRes)
      g.clsRes->CloseLibrary();
  });
  // Stands outside the step, so the reader is let go even when CloseLibrary throws.
  g.clsRes.reset();
  TearDown();
  // The application object goes after TearDown, once the hooks and window collections taken from
  // it have been released.
  g.gOutlookApp.reset();
  g.gProgID.clear();
}

void crvConnect::TearDown() {
  common::WriteLog("crvConnect.TearDown");
  common::AppGlobals& g = common::Globals();
  Step([&] { g.gExcelApp.reset(); });
  Step([&] {
    if (g.SourceWorkbook) {
      // The global is emptied by the move before Close is called, so the reference is dropped even
      // if Close throws and a second TearDown does not close the workbook again.
      com::ObjectPtr book = std::move(g.SourceWorkbook);
      com::CallByName(book, "Close", com::CallKind::Method);
    }
  });
  g.SourceWorkbook.reset();
  Step([] { forms::ReleaseAllDefaults(); });
  Step([&] { g.gclsAutoUpdate.reset(); });
  Step([&] { g.m_Rs_4Word.reset(); });
  ReleaseWindowHooks();
}

// Each connection is cut before the object that raises its events is released. Members already
// empty are simply cleared again.
void crvConnect::ReleaseWindowHooks() {
  objExplHooks_.clear();
  objExpl.reset();
  colExplHook_.Disconnect();
  colExpl.reset();
  objInspHook_.Disconnect();
  objInsp.reset();
  colInspHook_.Disconnect();
  colInsp.reset();
}

void crvConnect::OnAddInsUpdate(com::SafeArray& /*custom*/) {}

void crvConnect::OnStartupComplete(com::SafeArray& /*custom*/) {}

void crvConnect::OnBeginShutdown(com::SafeArray& /*custom*/) {}

// --- Window events ---------------------------------------------------------

void crvConnect::SetExplorerHook(const outlook::ExplorerPtr& explorer) {
  // Dropping the old connections first keeps the close of a window no longer followed from running
  // objExpl_Close. A null explorer therefore just unhooks.
  objExplHooks_.clear();
  objExpl = explorer;
  if (!explorer)
    return;
  // The handlers are not told which window raised the event; they rely on objExpl being the only
  // explorer hooked.
  objExplHooks_.push_back(explorer->OnClose().Connect([this] { objExpl_Close(); }));
  objExplHooks_.push_back(explorer->OnFolderSwitch().Connect([this] { objExpl_FolderSwitch(); }));
}

// Same rule as for explorers: the old hook goes first, and null leaves nothing hooked.
void crvConnect::SetInspectorHook(const outlook::InspectorPtr& inspector) {
  objInspHook_.Disconnect();
  objInsp = inspector;
  if (inspector)
    objInspHook_ = inspector->OnClose().Connect([this] { objInsp_Close(); });
}

void crvConnect::colExpl_NewExplorer(const outlook::ExplorerPtr& explorer) {
  common::WriteLog("crvConnect.colExpl_NewExplorer");
  if (refused_)
    return;
  common::AppGlobals& g = common::Globals();
  Step([&] { SetExplorerHook(explorer); });
  Step([&] {
    // The close of the last window uninitialises the handler, so a window opened after that has to
    // start it again before it is wrapped.
    if (!OutAddInGet().IsInitialized())
      OutAddInGet().InitHandler(g.gOutlookApp, g.gProgID);
  });
  Step([&] { AddExpl(explorer); });
}

void crvConnect::colInsp_NewInspector(const outlook::InspectorPtr& inspector) {
  common::WriteLog("crvConnect.colInsp_NewInspector");
  if (refused_)
    return;
  common::AppGlobals& g = common::Globals();
  // The close hook goes to every new inspector, also to those whose item gets no wrapper below.
  Step([&] { SetInspectorHook(inspector); });
  Step([&] {
    if (!OutAddInGet().IsInitialized())
      OutAddInGet().InitHandler(g.gOutlookApp, g.gProgID);
  });
  Step([&] {
    auto item = inspector->CurrentItem();
    // A missing item gives the zero value, which is neither olMail nor olPost, so the window is
    // not wrapped.
    const auto cls = item ? item->Class() : outlook::OlObjectClass{};
    if (cls == outlook::OlObjectClass::olMail || cls == outlook::OlObjectClass::olPost)
      AddInsp(inspector);
  });
}

void crvConnect::objExpl_Close() {
  common::WriteLog("crvConnect.objExpl_Close");
  if (refused_)
    return;
  Step([&] {
    auto app = App();
    // Moves the hook to the window now active. With none left objExpl becomes null, which the
    // last-window test below depends on.
    SetExplorerHook(app ? app->ActiveExplorer() : nullptr);
  });
  bool lastWindow = false;
  Step([&] {
    auto app = App();
    // Last means no explorer to follow and no inspector open. If the count fails the flag stays
    // false and the handler keeps running.
    lastWindow = !objExpl && app && app->Inspectors()->Count() == 0;
  });
  if (!lastWindow)
    return;
  Step([&] {
    const std::string version = common::GetOutlookVersion();
    const std::optional<int16_t> major = WholeNumber(version);
    if (major && *major <= 11 && version != "9") {
      // The running Word (never started) gives up the Word template.
      com::ObjectPtr word = com::GetObject("", "Word.Application");
      common::UnLoadAddin(word, true);
      word.reset();
    }
  });
  // Only the handler is stopped. The collection hooks stay, so colExpl_NewExplorer or
  // colInsp_NewInspector can start it again.
  Step([&] { OutAddInGet().UnInitHandler(); });
}

void crvConnect::objExpl_FolderSwitch() {
  common::WriteLog("crvConnect.objExpl_FolderSwitch");
  if (refused_)
    return;
  Step([&] {
    if (common::GetOutlookVersionNumber() >= 12) {
      const com::ObjectPtr ribbon = common::Globals().gRibbonExplorer;
      // The ribbon exists from version 12 on. Invalidate makes Office ask the ribbon callbacks
      // again, so the controls can follow the new folder.
      if (ribbon)
        com::CallByName(ribbon, "Invalidate", com::CallKind::Method);
    }
  });
}

void crvConnect::objInsp_Close() {
  common::WriteLog("crvConnect.objInsp_Close");
  if (refused_)
    return;
  // Copied first because SetInspectorHook replaces objInsp, and the wrapper of the closing window
  // is looked up further down.
  const outlook::InspectorPtr closing = objInsp;
  Step([&] {
    auto app = App();
    SetInspectorHook(app ? app->ActiveInspector() : nullptr);
  });
  Step([&] {
    auto app = App();
    // A count of one still passes, since the window now closing can still be in the collection;
    // two or more mean that another one is open.
    if (!app || app->Explorers()->Count() != 0 || app->Inspectors()->Count() > 1)
      return;
    // The uninitialisation releases the wrappers, and with them their own
    // close handlers: the closing window's wrapper does its close work
    // (the template marker, a waiting wizard) first.
    Step([&] {
      // Windows that hold neither mail nor a post have no wrapper, hence the test.
      if (auto wrapper = FindInspectorWrapper(closing))
        wrapper->m_objInsp_Close();
    });
    OutAddInGet().UnInitHandler();
  });
}

// --- Removal of the add-in's menus and toolbars ----------------------------

void crvConnect::RemoveExplMenu(const std::string& menuName) {
  common::WriteLog("crvConnect.RemoveExplMenu");
  const std::string topCaption = ResourceText(517, "Pellmoor");
  std::string subMenu, entry = menuName;
  // "Tools/Corvane" gives the submenu "Tools" and the entry "Corvane"; a name without a slash is
  // an entry directly in the add-in's top menu. Only the first slash splits.
  if (auto slash = menuName.find('/'); slash != std::string::npos) {
    subMenu = menuName.substr(0, slash);
    entry = menuName.substr(slash + 1);
  }
  for (const ExplorerWrapPtr& wrapper : ExplorerWrappers()) {
    Step([&] {
      auto explorer = wrapper->Explorer();
      // A step of its own, so a window that cannot be shown still has its menu removed.
      Step([&] { explorer->Display(); });
      auto bars = BarsOf(explorer->CommandBars());
      auto menuBar = bars->Item(com::Variant("Menu Bar"));
      auto top =
          std::dynamic_pointer_cast<office::CommandBarPopup>(menuBar->Controls()->Find(topCaption));
      if (!top)
        return;
      office::CommandBarPopupPtr holder = top;
      if (!subMenu.empty())
        holder = std::dynamic_pointer_cast<office::CommandBarPopup>(top->Controls()->Find(subMenu));
      if (!holder)
        return;
      Step([&] {
        if (auto control = holder->Controls()->Find(entry))
          control->Delete();
      });
      Step([&] {
        // The menu that held the entry goes only once it is empty, so other entries in it are
        // kept. With a submenu it is the submenu that is deleted, not the top menu.
        if (holder->Controls()->Count() == 0)
          holder->Delete();
      });
    });
  }
}

void crvConnect::RemoveInspToolbar(const std::string& toolbarName) {
  common::WriteLog("crvConnect.RemoveInspToolbar");
  bool before2007 = false;
  // If the version cannot be read the flag stays false and nothing is removed.
  Step([&] { before2007 = common::GetOutlookVersionNumber() < 12; });
  if (!before2007)
    return;
  for (const clsInspWrapPtr& wrapper : InspectorWrappers()) {
    Step([&] {
      auto inspector = wrapper->Inspector();
      Step([&] { inspector->Display(); });
      if (inspector->EditorType() == outlook::olEditorWord) {
        // The Word template's toolbar goes with the template.
        com::ObjectPtr document = inspector->WordEditor();
        common::UnLoadAddin(
            com::CallByName(document, "Application", com::CallKind::PropertyGet).AsObject(), true);
        // Leaves only this window's step; the loop goes on with the next wrapper.
        return;
      }
      auto bars = BarsOf(inspector->CommandBars());
      // A window without the toolbar is no error and is passed over.
      if (auto bar = bars ? bars->Find(toolbarName) : nullptr)
        bar->Delete();
    });
  }
}

// Has no version test, unlike RemoveInspToolbar: the bar is looked for in every wrapped main
// window and deleted where it is found.
void crvConnect::RemoveExplToolbar(const std::string& toolbarName) {
  common::WriteLog("crvConnect.RemoveExplToolbar");
  for (const ExplorerWrapPtr& wrapper : ExplorerWrappers()) {
    Step([&] {
      auto explorer = wrapper->Explorer();
      Step([&] { explorer->Display(); });
      auto bars = BarsOf(explorer->CommandBars());
      if (auto bar = bars ? bars->Find(toolbarName) : nullptr)
        bar->Delete();
    });
  }
}

}  // namespace corvane::host
