// ExplorerWrap: the add-in's companion of one Outlook main window. It
// builds the window's toolbar (named after the application title: the
// product pop-up with its commands and the "&Send" button for drafts,
// hidden from Outlook 2010 on) and its entry on the "Menu Bar", shows
// "&Send" only while the default Drafts folder is shown, and takes itself
// out of g_colExplWrap when its window closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/office/command_bar_controls.h"
#include "platform/office/command_bars.h"
#include "platform/outlook/event.h"
#include "platform/outlook/windows.h"

namespace corvane::host {

class ExplorerWrap : public com::DispatchObject {
 public:
  ExplorerWrap();
  ~ExplorerWrap() override;
  std::string TypeName() const override { return "ExplorerWrap"; }

  // Stores the explorer and hooks its events.
  void SetExplorer(const outlook::ExplorerPtr& explorer);
  outlook::ExplorerPtr Explorer() const { return m_objExpl; }
  void SetKey(int64_t key) { key_ = key; }
  int64_t Key() const { return key_; }

  // Builds or finds this window's toolbar and Menu Bar entry; never raises.
  void ExplorerMenuMake(const outlook::ExplorerPtr& objExp);
  // ExplorerMenuMake on the wrapped explorer; always false.
  bool InitButton();
  // Shows "&Send" only while the active explorer shows the default Drafts.
  void DraftsSendEnable();
  // Makes the toolbar's "Do not Send List" button visible; raises 91 when
  // the wrapper has no such button.
  void ResetButtonsOnToolbar();

  // The window's events: Activate and SelectionChange do nothing,
  // FolderSwitch shows or hides "&Send", Close takes the wrapper out of
  // g_colExplWrap.
  void m_objExpl_Activate() {}
  void m_objExpl_SelectionChange() {}
  void m_objExpl_FolderSwitch();
  void m_objExpl_Close();

  // The click handlers of the toolbar's (CBB_) and the Menu Bar entry's
  // (gcmdMenu_) buttons. Each runs its entry procedure and lets its errors
  // go to Office; CancelDefault is left as it is.
  void CBB_Wizard_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_DoNotSendListViewedit_Click(const office::CommandBarButtonPtr& ctrl,
                                       bool& cancelDefault);
  void CBB_TemplateManager_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_DraftsSend_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Settings_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Check4Updates_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Support_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Help_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_About_Corvane_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void gcmdMenu_Corvane_Settings_Click(const office::CommandBarButtonPtr& ctrl,
                                       bool& cancelDefault);
  void gcmdMenu_CheckUpdate_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void gcmdMenu_Corvane_Support_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void gcmdMenu_Corvane_Help_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void gcmdMenu_Corvane_About_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);

  // Views for the add-in and tests.
  const office::CommandBarPtr& Toolbar() const { return toolbar_; }
  const office::CommandBarButtonPtr& DraftsSendButton() const { return CBB_DraftsSend; }
  const std::string& TagEnding() const { return tagEnding_; }

 private:
  using ClickHandler = void (ExplorerWrap::*)(const office::CommandBarButtonPtr&, bool&);
  // Steps 4 to 10 of ExplorerMenuMake: the toolbar, its menus and "&Send".
  void ToolbarMake(const office::CommandBarsPtr& bars, const std::string& title);
  // Steps 11 to 15: the entry on the "Menu Bar" and its menu; returns the
  // top entry.
  office::CommandBarPopupPtr MenuBarEntryMake(const office::CommandBarsPtr& bars);
  // Hooks the Click of every button found or made.
  void ClicksHook();

  outlook::ExplorerPtr m_objExpl;
  int64_t key_ = 0;
  std::string tagEnding_;
  office::CommandBarPtr toolbar_;
  office::CommandBarPopupPtr productPopup_;
  office::CommandBarPopupPtr morePopup_;
  office::CommandBarButtonPtr CBB_Wizard, CBB_DoNotSendListViewedit, CBB_TemplateManager,
      CBB_DraftsSend, CBB_Settings, CBB_Check4Updates, CBB_Support, CBB_Help, CBB_About_Corvane;
  office::CommandBarButtonPtr gcmdMenu_Corvane_Settings, gcmdMenu_CheckUpdate,
      gcmdMenu_Corvane_Support, gcmdMenu_Corvane_Help, gcmdMenu_Corvane_About;
  std::vector<outlook::EventConnection> explEvents_;
  std::vector<outlook::EventConnection> clickEvents_;
};

using ExplorerWrapPtr = std::shared_ptr<ExplorerWrap>;

}  // namespace corvane::host
