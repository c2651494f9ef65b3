// The stand-in's windows: explorers and inspectors, which one is in front,
// and the events they raise in Outlook's order (platform/outlook/windows.h).
//
// Windows have handles of their own; the window in front is the desktop's
// foreground window, so the keyboard's characters go to the focused field of
// the inspector in front: its compose editor (compose_editor.h), or the Word
// document that edits it when Word is the editor.
//
// Knobs (faults.h): "Inspector.Activate" (Activate raises), and the item's
// "Item.Display".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/outlook/windows.h"
#include "platform/win/keyboard.h"
#include "platform/word/application.h"
#include "sim/compose_editor.h"
#include "sim/session_state.h"

namespace corvane::sim {

class ItemImpl;
class SimExplorer;
class SimInspector;

class WindowManager : public std::enable_shared_from_this<WindowManager> {
 public:
  explicit WindowManager(std::shared_ptr<SessionState> state);

  std::shared_ptr<outlook::Explorers> Explorers();
  std::shared_ptr<outlook::Inspectors> Inspectors();
  outlook::ExplorerPtr ActiveExplorer() const;
  outlook::InspectorPtr ActiveInspector() const;

  // A new explorer on the folder (NewExplorer); not displayed.
  std::shared_ptr<SimExplorer> AddExplorer(const outlook::FolderPtr& folder);
  // The item's window: the one it has, else a new one (NewInspector, Open,
  // Activate). Null when the item's Open was cancelled.
  std::shared_ptr<SimInspector> OpenInspector(const std::shared_ptr<ItemImpl>& item);
  // The open inspector of an item, or null.
  std::shared_ptr<SimInspector> InspectorOf(const ItemImpl* item) const;
  // The item's GetInspector: its open window, else its inspector not yet
  // shown (made on first asking and given again while someone holds it).
  // Shown by its Display, which is the item's Display.
  std::shared_ptr<SimInspector> InspectorFor(const std::shared_ptr<ItemImpl>& item);

  // Word as the e-mail editor: inspectors of mail and posts whose editor is
  // Word get a document of this application.
  void UseWord(word::ApplicationPtr word) { word_ = std::move(word); }
  const word::ApplicationPtr& Word() const { return word_; }
  // Routes the keyboard's characters to the inspector in front.
  void ConnectKeyboard(win::Keyboard& keyboard);

  SessionState& State() const { return *state_; }

 private:
  friend class SimExplorer;
  friend class SimInspector;
  friend class SimExplorersImpl;
  friend class SimInspectorsImpl;

  // Brings a window to the front: Deactivate of the one in front, then its Activate.
  void BringToFront(const com::ObjectPtr& window);
  // Takes a window out of the front order; the next one comes to the front.
  void Forget(const com::ObjectPtr& window, bool activateNext);
  void ActivateFront();
  win::HWND NextHandle() { return nextHandle_ += 0x10; }

  std::shared_ptr<SessionState> state_;
  std::vector<std::shared_ptr<SimExplorer>> explorers_;
  std::vector<std::shared_ptr<SimInspector>> inspectors_;
  std::vector<com::ObjectPtr> front_;                // the windows shown, the one in front last
  std::vector<std::weak_ptr<SimInspector>> hidden_;  // inspectors not yet shown
  outlook::Explorers::NewExplorerEvent newExplorer_;
  outlook::Inspectors::NewInspectorEvent newInspector_;
  std::shared_ptr<outlook::Explorers> explorersObject_;
  std::shared_ptr<outlook::Inspectors> inspectorsObject_;
  word::ApplicationPtr word_;
  win::FocusFinderRegistration keyboard_;
  win::HWND nextHandle_ = 0x30000;
};

class SimExplorer final : public outlook::Explorer {
 public:
  SimExplorer(std::weak_ptr<WindowManager> windows, outlook::FolderPtr folder, win::HWND hwnd);

  outlook::FolderPtr CurrentFolder() override { return folder_; }
  void SetCurrentFolder(const outlook::FolderPtr& folder) override;
  outlook::SelectionPtr Selection() override;
  std::string Caption() override;
  void Display() override;
  void Activate() override;
  void Close() override;
  WindowEvent& OnActivate() override { return activate_; }
  WindowEvent& OnDeactivate() override { return deactivate_; }
  WindowEvent& OnClose() override { return close_; }
  WindowEvent& OnFolderSwitch() override { return folderSwitch_; }
  WindowEvent& OnSelectionChange() override { return selectionChange_; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // What a person does: selects these items (of any class).
  void Select(std::vector<com::ObjectPtr> items);
  win::HWND Hwnd() const { return hwnd_; }
  bool Closed() const { return closed_; }
  // The window's command bars, handed over by whatever opens them (the
  // window surfaces); also reached by name ("CommandBars").
  com::ObjectPtr CommandBars() override { return commandBars_.lock(); }
  void SetCommandBars(const com::ObjectPtr& bars) { commandBars_ = bars; }
  int64_t GetWindow() override { return hwnd_; }

 private:
  friend class WindowManager;
  std::shared_ptr<WindowManager> Windows() const;
  std::weak_ptr<WindowManager> windows_;
  outlook::FolderPtr folder_;
  std::vector<com::ObjectPtr> selection_;
  win::HWND hwnd_;
  bool displayed_ = false, closed_ = false;
  WindowEvent activate_, deactivate_, close_, folderSwitch_, selectionChange_;
  std::weak_ptr<com::Object> commandBars_;
};

class SimInspector final : public outlook::Inspector {
 public:
  SimInspector(std::weak_ptr<WindowManager> windows, std::shared_ptr<ItemImpl> item,
               win::HWND hwnd);

  outlook::OutlookItemPtr CurrentItem() override;
  int32_t EditorType() override;
  bool IsWordMail() override { return EditorType() == outlook::olEditorWord; }
  com::ObjectPtr WordEditor() override;
  std::string Caption() override;
  void Display(bool modal) override;
  void Activate() override;
  void Close(outlook::OlInspectorClose saveMode) override;
  WindowEvent& OnActivate() override { return activate_; }
  WindowEvent& OnDeactivate() override { return deactivate_; }
  WindowEvent& OnClose() override { return close_; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // The window closes by itself, its item untouched (after the item was
  // sent): Deactivate, Close, and the next window comes to the front.
  void CloseWindow();
  // The compose editor of the item's fields (mail and posts).
  ComposeEditor& Editor() { return *editor_; }
  // The Word document that edits the item; null when Outlook's editor does.
  const word::DocumentPtr& Document() const { return document_; }
  // The apartment of the Word that edits the item (null when none does):
  // what is raised for the item while Word edits it (ItemSend) runs there.
  std::shared_ptr<com::Apartment> EditorApartment() const;

  // Where typed characters go: the Word document, else the compose editor.
  std::shared_ptr<win::TextTarget> KeyboardTarget();
  win::HWND Hwnd() const { return hwnd_; }
  bool Closed() const { return closed_; }
  // False for an item's inspector not yet displayed (GetInspector).
  bool Shown() const { return shown_; }
  const ItemImpl* ItemPtr() const { return item_.get(); }
  // The window's command bars, handed over by whatever opens them (the
  // window surfaces); also reached by name ("CommandBars").
  com::ObjectPtr CommandBars() override { return commandBars_.lock(); }
  void SetCommandBars(const com::ObjectPtr& bars) { commandBars_ = bars; }
  int64_t GetWindow() override { return hwnd_; }

 private:
  friend class WindowManager;
  std::shared_ptr<WindowManager> Windows() const;
  std::weak_ptr<WindowManager> windows_;
  std::shared_ptr<ItemImpl> item_;
  std::shared_ptr<ComposeEditor> editor_;
  word::DocumentPtr document_;
  win::HWND hwnd_;
  bool closed_ = false;
  bool shown_ = false;
  WindowEvent activate_, deactivate_, close_;
  std::weak_ptr<com::Object> commandBars_;
};

}  // namespace corvane::sim
