// ExplorerWrap: the main window's toolbar and Menu Bar entry, the "&Send"
// button's visibility, and the window's events (see expl_wrap.h).
#include "host/expl_wrap.h"

#include <optional>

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
#include "platform/com/com_error.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "settings/check_updates.h"
#include "settings/frm_about.h"
#include "settings/frm_settings.h"

namespace corvane::host {
namespace {

template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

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

void ExplorerWrap::SetExplorer(const outlook::ExplorerPtr& explorer) {
  explEvents_.clear();
  m_objExpl = explorer;
  if (!explorer)
    return;
  // The handlers hold the wrapper weakly: the collection owns it.
  std::weak_ptr<ExplorerWrap> self = std::static_pointer_cast<ExplorerWrap>(shared_from_this());
  auto on = [&](outlook::Explorer::WindowEvent& event, void (ExplorerWrap::*handler)()) {
    explEvents_.push_back(event.Connect([self, handler] {
      if (auto w = self.lock())
        ((*w).*handler)();
    }));
  };
  on(explorer->OnActivate(), &ExplorerWrap::m_objExpl_Activate);
  on(explorer->OnFolderSwitch(), &ExplorerWrap::m_objExpl_FolderSwitch);
  on(explorer->OnSelectionChange(), &ExplorerWrap::m_objExpl_SelectionChange);
  on(explorer->OnClose(), &ExplorerWrap::m_objExpl_Close);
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
  ToolbarMake(bars, title);
  office::CommandBarPopupPtr top = MenuBarEntryMake(bars);
  ClicksHook();
  Guarded([&] { ResetButtonsOnToolbar(); });
  Guarded([&] { objExp->Display(); });
  Guarded([&] { top->SetVisible(true); });
  Guarded([&] {
    toolbar_->SetVisible(true);
    bool hide = true;  // a version that is no number counts as 14 or more
    try {
      hide = common::GetOutlookVersionNumber() >= 14;
    } catch (...) {
    }
    if (hide)
      toolbar_->SetVisible(false);
  });
}

void ExplorerWrap::ToolbarMake(const office::CommandBarsPtr& bars, const std::string& title) {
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
  // Null when the bar already holds a "&Send": this wrapper then reacts to none.
  CBB_DraftsSend =
      ToolbarButtonAdd(common::Globals().gProgID, toolbar_, "&Send", "Send1" + tagEnding_,
                       "Send selected e-mail(s)", 3037, false, 3, "", "");
  Guarded([&] { DraftsSendEnable(); });
}

office::CommandBarPopupPtr ExplorerWrap::MenuBarEntryMake(const office::CommandBarsPtr& bars) {
  office::CommandBarPtr menuBar;
  office::CommandBarControlPtr helpMenu;
  Guarded([&] { menuBar = bars->Item(com::Variant("Menu Bar")); });
  Guarded([&] { helpMenu = menuBar->Controls()->Find("Help"); });
  const std::string findCaption = ResourceText(517, "Pellmoor");
  const std::string createCaption = ResourceText(518, "Pell&moor");
  const std::string productText = ResourceText(523, "Corvane");
  const std::string aboutName = ResourceText(520, "Corvane");
  std::string groupName, productName = productText;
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
    // Before Outlook's Help menu, else at the position of the bar's count.
    std::optional<int32_t> before;
    Guarded([&] { before = helpMenu ? helpMenu->Index() : menuBar->Controls()->Count(); });
    top = std::dynamic_pointer_cast<office::CommandBarPopup>(
        ExplorerMenuPopUpAdd(menuBar, createCaption, "", false, before));
  }
  office::CommandBarPopupPtr product;
  Guarded([&] {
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
  return top;
}

void ExplorerWrap::ClicksHook() {
  clickEvents_.clear();
  std::weak_ptr<ExplorerWrap> self = std::static_pointer_cast<ExplorerWrap>(shared_from_this());
  auto hook = [&](const office::CommandBarButtonPtr& button, ClickHandler handler) {
    if (!button)
      return;
    clickEvents_.push_back(button->Click().Connect(
        [self, handler](const office::CommandBarButtonPtr& ctrl, bool& cancelDefault) {
          if (auto w = self.lock())
            ((*w).*handler)(ctrl, cancelDefault);
        }));
  };
  hook(CBB_Wizard, &ExplorerWrap::CBB_Wizard_Click);
  hook(CBB_DoNotSendListViewedit, &ExplorerWrap::CBB_DoNotSendListViewedit_Click);
  hook(CBB_TemplateManager, &ExplorerWrap::CBB_TemplateManager_Click);
  hook(CBB_DraftsSend, &ExplorerWrap::CBB_DraftsSend_Click);
  hook(CBB_Settings, &ExplorerWrap::CBB_Settings_Click);
  hook(CBB_Check4Updates, &ExplorerWrap::CBB_Check4Updates_Click);
  hook(CBB_Support, &ExplorerWrap::CBB_Support_Click);
  hook(CBB_Help, &ExplorerWrap::CBB_Help_Click);
  hook(CBB_About_Corvane, &ExplorerWrap::CBB_About_Corvane_Click);
  hook(gcmdMenu_Corvane_Settings, &ExplorerWrap::gcmdMenu_Corvane_Settings_Click);
  hook(gcmdMenu_CheckUpdate, &ExplorerWrap::gcmdMenu_CheckUpdate_Click);
  hook(gcmdMenu_Corvane_Support, &ExplorerWrap::gcmdMenu_Corvane_Support_Click);
  hook(gcmdMenu_Corvane_Help, &ExplorerWrap::gcmdMenu_Corvane_Help_Click);
  hook(gcmdMenu_Corvane_About, &ExplorerWrap::gcmdMenu_Corvane_About_Click);
}

void ExplorerWrap::DraftsSendEnable() {
  if (!CBB_DraftsSend)
    return;
  try {
    CBB_DraftsSend->SetVisible(false);
    auto app = outlook::As<outlook::Application>(common::Globals().gOutlookApp);
    const std::string current = app->ActiveExplorer()->CurrentFolder()->EntryID();
    const std::string drafts = app->GetNamespace("MAPI")
                                   ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts)
                                   ->EntryID();
    if (current == drafts)
      CBB_DraftsSend->SetVisible(true);
  } catch (...) {
    Guarded([&] { CBB_DraftsSend->SetVisible(false); });
  }
}

void ExplorerWrap::ResetButtonsOnToolbar() {
  if (!CBB_DoNotSendListViewedit)
    throw com::ComError(com::err::kObjectVariableNotSet);
  CBB_DoNotSendListViewedit->SetVisible(true);
}

void ExplorerWrap::m_objExpl_FolderSwitch() {
  Guarded([&] { DraftsSendEnable(); });
}

void ExplorerWrap::m_objExpl_Close() {
  // Kept alive to the end of the handler: KillExpl drops the collection's hold.
  auto keep = std::static_pointer_cast<ExplorerWrap>(shared_from_this());
  Guarded([&] { KillExpl(key_, keep); });
  explEvents_.clear();
  m_objExpl = nullptr;
}

// --- The click handlers ----------------------------------------------------------

void ExplorerWrap::CBB_Wizard_Click(const office::CommandBarButtonPtr&, bool&) {
  common::ExplorerWizardClick();
}

void ExplorerWrap::CBB_DoNotSendListViewedit_Click(const office::CommandBarButtonPtr&, bool&) {
  common::DoNotSendListShow();
}

void ExplorerWrap::CBB_TemplateManager_Click(const office::CommandBarButtonPtr&, bool&) {
  common::TemplateListShow();
}

void ExplorerWrap::CBB_DraftsSend_Click(const office::CommandBarButtonPtr&, bool&) {
  common::DraftsSend();
}

void ExplorerWrap::CBB_Settings_Click(const office::CommandBarButtonPtr&, bool&) {
  settings::SettingsDialogShow();
}

void ExplorerWrap::CBB_Check4Updates_Click(const office::CommandBarButtonPtr&, bool&) {
  settings::CheckUpdatesClick();
}

void ExplorerWrap::CBB_Support_Click(const office::CommandBarButtonPtr&, bool&) {
  common::ContactSupportClick();
}

void ExplorerWrap::CBB_Help_Click(const office::CommandBarButtonPtr&, bool&) {
  common::HelpShow();
}

void ExplorerWrap::CBB_About_Corvane_Click(const office::CommandBarButtonPtr&, bool&) {
  settings::AboutBoxShow();
}

void ExplorerWrap::gcmdMenu_Corvane_Settings_Click(const office::CommandBarButtonPtr& ctrl,
                                                   bool& cancelDefault) {
  CBB_Settings_Click(ctrl, cancelDefault);
}

void ExplorerWrap::gcmdMenu_CheckUpdate_Click(const office::CommandBarButtonPtr& ctrl,
                                              bool& cancelDefault) {
  CBB_Check4Updates_Click(ctrl, cancelDefault);
}

void ExplorerWrap::gcmdMenu_Corvane_Support_Click(const office::CommandBarButtonPtr& ctrl,
                                                  bool& cancelDefault) {
  CBB_Support_Click(ctrl, cancelDefault);
}

void ExplorerWrap::gcmdMenu_Corvane_Help_Click(const office::CommandBarButtonPtr& ctrl,
                                               bool& cancelDefault) {
  CBB_Help_Click(ctrl, cancelDefault);
}

void ExplorerWrap::gcmdMenu_Corvane_About_Click(const office::CommandBarButtonPtr& ctrl,
                                                bool& cancelDefault) {
  CBB_About_Corvane_Click(ctrl, cancelDefault);
}

}  // namespace corvane::host
