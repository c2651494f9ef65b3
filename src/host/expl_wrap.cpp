// ExplorerWrap: the main window's toolbar and Menu Bar entry, the "&Send"
// button's visibility, and the window's events (see expl_wrap.h).
#include "host/expl_wrap.h"

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/drafts_send.h"
#include "common/form_helpers.h"
#include "common/help.h"
#include "common/merge_start.h"
#include "common/outlook_version.h"
#include "common/support_email.h"
#include "common/trace.h"
#include "host/command_bar_helpers.h"
#include "host/wrapper_collections.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "settings/check_updates.h"
#include "settings/frm_about.h"
#include "settings/frm_settings.h"

namespace corvane::host {
namespace {

// Gives one Outlook main window its toolbar and Menu Bar entry and reacts to the window's events.
// SetExplorer stores the window and connects the events; ExplorerMenuMake finds or adds the
// toolbar, fills both menus, connects the clicks and settles what is visible. A folder switch runs
// DraftsSendEnable again, and closing the window removes the wrapper through KillExpl and lets go
// of the explorer. Many calls into Office run through Guarded, so a failed step does not stop the
// build. The key must be set before the build, since the tag ending is made from it.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// Falls back to the built-in text when there is no resource object, the load fails, the text is
// empty or an exception comes up, so a caption is there even without resources.
std::string ResourceText(int16_t id, const char* builtIn) {
  std::string text;
  try {
    auto& res = common::Globals().clsRes;
    if (res && res->DLL_LoadString(id, text, 256) && !text.empty())
      return text;
  } catch (...) {
  }
  return builtIn;
}

}  // namespace

ExplorerWrap::ExplorerWrap() = default;

ExplorerWrap::~ExplorerWrap() = default;

// The old connections go first, so a replaced window no longer reaches this wrapper; a null
// explorer just detaches it. The wrapper must already be owned by a shared_ptr, because
// shared_from_this fails otherwise, so this cannot run from the constructor.
void ExplorerWrap::SetExplorer(const outlook::ExplorerPtr& explorer) {
  explEvents_.clear();
  m_objExpl = explorer;
  if (!explorer)
    return;
  // The handlers hold the wrapper weakly: the collection owns it.
  std::weak_ptr<ExplorerWrap> self = std::static_pointer_cast<ExplorerWrap>(shared_from_this());
  explEvents_.push_back(explorer->OnFolderSwitch().Connect([self] {
    if (auto w = self.lock())
      w->m_objExpl_FolderSwitch();
  }));
  explEvents_.push_back(explorer->OnClose().Connect([self] {
    if (auto w = self.lock())
      w->m_objExpl_Close();
  }));
}

bool ExplorerWrap::InitButton() {
  common::WriteLog("ExplorerWrap.InitButton");
  Guarded([&] { ExplorerMenuMake(m_objExpl); });
  return false;
}

void ExplorerWrap::ExplorerMenuMake(const outlook::ExplorerPtr& objExp) {
  common::WriteLog("ExplorerWrap.ExplorerMenuMake");
  if (!objExp)
    return;
  Guarded([&] { tagEnding_ = TagEndingFor(key_); });
  Guarded([&] { objExp->Display(); });
  const std::string title = common::AppTitle();
  office::CommandBarsPtr bars;
  Guarded([&] { bars = std::dynamic_pointer_cast<office::CommandBars>(objExp->CommandBars()); });
  if (!bars)
    return;
  // A bar that already carries the application title is reused, so a second run does not add
  // another. A new bar is docked at the top and is temporary, so Office drops it when Outlook
  // closes.
  Guarded([&] {
    toolbar_ = nullptr;
    for (int32_t i = 1; i <= bars->Count(); ++i) {
      auto bar = bars->Item(com::Variant(i));
      if (bar && bar->Name() == title) {
        toolbar_ = bar;
        break;
      }
    }
    if (!toolbar_)
      toolbar_ = bars->Add(title, office::msoBarTop, false, true);
  });
  Guarded([&] {
    productPopup_ = std::dynamic_pointer_cast<office::CommandBarPopup>(
        ExplorerMenuPopUpAdd(toolbar_, "Corvane", "", true));
  });
  CBB_Wizard = ExplorerMenuControlAdd(productPopup_, "Start Corvane Wizard", true, {}, 625, 3);
  CBB_DoNotSendListViewedit =
      ExplorerMenuControlAdd(productPopup_, "Do not Send List", true, {}, 162, 3);
  CBB_TemplateManager = ExplorerMenuControlAdd(productPopup_, "Template Manager", false, {}, 53, 3);
  morePopup_ = ExplorerSubMenuPopUpAdd(productPopup_, "More", "", true);
  CBB_Settings = ExplorerMenuControlAdd(morePopup_, "Settings...", true, {}, 0, 0);
  CBB_Check4Updates = ExplorerMenuControlAdd(morePopup_, "Check for Updates...", true, {}, 0, 0);
  CBB_Support = ExplorerMenuControlAdd(morePopup_, "Contact Support", true, {}, 0, 0);
  CBB_Help = ExplorerMenuControlAdd(morePopup_, "&Help", false, {}, 926, 3);
  CBB_About_Corvane = ExplorerMenuControlAdd(morePopup_, "&About " + title, true, {}, 0, 0);
  CBB_DraftsSend =
      ToolbarButtonAdd(common::Globals().gProgID, toolbar_, "&Send", "Send1" + tagEnding_,
                       "Send selected e-mail(s)", 3037, false, 3, "", "");
  Guarded([&] { DraftsSendEnable(); });

  office::CommandBarPtr menuBar;
  office::CommandBarControlPtr helpMenu;
  Guarded([&] { menuBar = bars->Item(com::Variant("Menu Bar")); });
  Guarded([&] { helpMenu = menuBar->Controls()->Find("Help"); });
  // The search caption has no ampersand; the one used to create the entry does, and there it marks
  // the access key.
  const std::string findCaption = ResourceText(517, "Pellmoor");
  const std::string createCaption = ResourceText(518, "Pell&moor");
  const std::string productText = ResourceText(523, "Corvane");
  const std::string aboutName = ResourceText(520, "Corvane");
  std::string groupName, productName = productText;
  // Only the first slash splits the text: "A/B" gives group "A" and product "B", "A/B/C" gives "A"
  // and "B/C". Without a slash the group stays empty and the whole text is the product.
  if (auto slash = productText.find('/'); slash != std::string::npos) {
    groupName = productText.substr(0, slash);
    productName = productText.substr(slash + 1);
  }
  office::CommandBarPopupPtr top;
  Guarded([&] {
    top =
        std::dynamic_pointer_cast<office::CommandBarPopup>(menuBar->Controls()->Find(findCaption));
  });
  if (!top && menuBar) {
    std::optional<int32_t> before;
    // The new entry takes Help's position: with Help at 9, before is 9. Without a Help menu the
    // count of controls is used, and if reading either fails, before stays empty.
    Guarded([&] { before = helpMenu ? helpMenu->Index() : menuBar->Controls()->Count(); });
    top = std::dynamic_pointer_cast<office::CommandBarPopup>(
        ExplorerMenuPopUpAdd(menuBar, createCaption, "", false, before));
  }
  office::CommandBarPopupPtr product;
  Guarded([&] {
    // With a group the product menu sits one level deeper, under a pop-up set off by a separator
    // line; without one it hangs directly under the top entry.
    if (!groupName.empty()) {
      auto group = std::dynamic_pointer_cast<office::CommandBarPopup>(
          ExplorerMenuPopUpAdd(top->CommandBar(), groupName, "", false));
      group->SetBeginGroup(true);
      product = std::dynamic_pointer_cast<office::CommandBarPopup>(
          ExplorerMenuPopUpAdd(group->CommandBar(), productName, "", false));
    } else {
      product = std::dynamic_pointer_cast<office::CommandBarPopup>(
          ExplorerMenuPopUpAdd(top->CommandBar(), productName, "", false));
    }
  });
  gcmdMenu_Corvane_Settings = ExplorerMenuControlAdd(product, "Settings", false, {}, 0, 3);
  gcmdMenu_CheckUpdate = ExplorerMenuControlAdd(product, "Check for Updates", true, {}, 0, 0);
  gcmdMenu_Corvane_Support = ExplorerMenuControlAdd(product, "Support", false, {}, 0, 3);
  gcmdMenu_Corvane_Help = ExplorerMenuControlAdd(product, "Help", false, {}, 0, 3);
  gcmdMenu_Corvane_About = ExplorerMenuControlAdd(product, "About " + aboutName, true, {}, 0, 3);

  // The clicks each button reacts to.
  clickEvents_.clear();
  // Buttons that could not be made are null and are skipped. The handler holds just a plain
  // function pointer, so the lambdas passed in must capture nothing, and the connection does not
  // keep the wrapper alive.
  auto hook = [&](const office::CommandBarButtonPtr& button, void (*procedure)()) {
    if (!button)
      return;
    clickEvents_.push_back(button->Click().Connect(
        [procedure](const office::CommandBarButtonPtr&, bool&) { procedure(); }));
  };
  hook(CBB_Wizard, [] { common::ExplorerWizardClick(); });
  hook(CBB_DoNotSendListViewedit, [] { common::DoNotSendListShow(); });
  hook(CBB_TemplateManager, [] { common::TemplateListShow(); });
  hook(CBB_DraftsSend, [] { common::DraftsSend(); });
  hook(CBB_Settings, [] { settings::SettingsDialogShow(); });
  hook(CBB_Support, [] { common::ContactSupportClick(); });
  hook(CBB_Check4Updates, [] { settings::CheckUpdatesClick(); });
  hook(CBB_Help, [] { common::HelpShow(); });
  hook(CBB_About_Corvane, [] { settings::AboutBoxShow(); });
  hook(gcmdMenu_Corvane_Settings, [] { settings::SettingsDialogShow(); });
  hook(gcmdMenu_Corvane_Support, [] { common::ContactSupportClick(); });
  hook(gcmdMenu_CheckUpdate, [] { settings::CheckUpdatesClick(); });
  hook(gcmdMenu_Corvane_Help, [] { common::HelpShow(); });
  hook(gcmdMenu_Corvane_About, [] { settings::AboutBoxShow(); });

  Guarded([&] { ResetButtonsOnToolbar(); });
  Guarded([&] { objExp->Display(); });
  Guarded([&] { top->SetVisible(true); });
  Guarded([&] {
    toolbar_->SetVisible(true);
    bool hide = true;  // a version that is no number counts as 14 or more
    try {
      // Version 12 leaves the toolbar visible, 14 and 16 hide it; if the query fails, hide keeps
      // its initial true.
      hide = common::GetOutlookVersionNumber() >= 14;
    } catch (...) {
    }
    if (hide)
      toolbar_->SetVisible(false);
  });
}

void ExplorerWrap::DraftsSendEnable() {
  if (!CBB_DraftsSend)
    return;
  try {
    // Hidden first and shown again only when the two entry IDs match, so an error on the way ends
    // with a hidden button.
    CBB_DraftsSend->SetVisible(false);
    auto app = outlook::As<outlook::Application>(common::Globals().gOutlookApp);
    const std::string current = app->ActiveExplorer()->CurrentFolder()->EntryID();
    const std::string drafts = app->GetNamespace("MAPI")
                                   ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts)
                                   ->EntryID();
    if (current == drafts)
      CBB_DraftsSend->SetVisible(true);
  } catch (...) {
    // Guarded because hiding may be the very call that failed, and an exception here would leave
    // the method.
    Guarded([&] { CBB_DraftsSend->SetVisible(false); });
  }
}

void ExplorerWrap::ResetButtonsOnToolbar() {
  if (CBB_DoNotSendListViewedit)
    CBB_DoNotSendListViewedit->SetVisible(true);
}

void ExplorerWrap::m_objExpl_FolderSwitch() {
  Guarded([&] { DraftsSendEnable(); });
}

void ExplorerWrap::m_objExpl_Close() {
  // Kept alive to the end of the handler: KillExpl drops the collection's hold.
  auto keep = std::static_pointer_cast<ExplorerWrap>(shared_from_this());
  Guarded([&] { KillExpl(key_, keep); });
  // Runs even if KillExpl failed, since that call is guarded, so the events are disconnected and
  // the explorer released either way.
  explEvents_.clear();
  m_objExpl = nullptr;
}

}  // namespace corvane::host
