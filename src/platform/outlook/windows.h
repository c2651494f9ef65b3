// Outlook's windows: explorers (main windows showing a folder) and
// inspectors (windows showing one item), their collections and their events.
//
// Events come in the order Outlook raises them:
// - a new inspector (an item's Display): Inspectors.NewInspector (the
//   inspector is in the collection and its CurrentItem readable), the item's
//   Open (Cancel keeps the window from opening), Deactivate of the window
//   that was active, the inspector's Activate;
// - an inspector closing: the item's Close (Cancel keeps it open), the save
//   the close mode asks for, the inspector's Deactivate, its Close (it is
//   still in Inspectors then), then Activate of the window that comes to the
//   front;
// - an explorer closing: its Deactivate, its Close (it has left Explorers
//   then, so ActiveExplorer is another one or Nothing), then Activate of the
//   window that comes to the front;
// - a new explorer: Explorers.NewExplorer when it is made, Deactivate and
//   Activate when it is displayed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/event.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

// OlEditorType: what edits an inspector's item.
inline constexpr int32_t olEditorText = 1;
inline constexpr int32_t olEditorHTML = 2;
inline constexpr int32_t olEditorRTF = 3;
inline constexpr int32_t olEditorWord = 4;

// The items selected in an explorer (of any class: mail, posts, contacts...).
class Selection : public com::Object {
 public:
  std::string TypeName() const override { return "Selection"; }
  virtual int32_t Count() = 0;
  virtual com::ObjectPtr Item(int32_t index) = 0;  // 1-based
};

class Explorer : public com::Object {
 public:
  std::string TypeName() const override { return "Explorer"; }
  virtual FolderPtr CurrentFolder() = 0;
  // Shows another folder (FolderSwitch); the selection empties.
  virtual void SetCurrentFolder(const FolderPtr& folder) = 0;
  virtual std::shared_ptr<outlook::Selection> Selection() = 0;
  virtual std::string Caption() = 0;
  virtual void Display() = 0;
  virtual void Activate() = 0;
  virtual void Close() = 0;

  using WindowEvent = Event<>;
  virtual WindowEvent& OnActivate() = 0;
  virtual WindowEvent& OnDeactivate() = 0;
  virtual WindowEvent& OnClose() = 0;
  virtual WindowEvent& OnFolderSwitch() = 0;
  virtual WindowEvent& OnSelectionChange() = 0;

  // The window's command bars (Office's CommandBars object); Nothing when
  // the window has none.
  virtual com::ObjectPtr CommandBars() { return nullptr; }
  // The window's handle (what IOleWindow::GetWindow gives); 0 when unknown.
  virtual int64_t GetWindow() { return 0; }
};

class Inspector : public com::Object {
 public:
  std::string TypeName() const override { return "Inspector"; }
  virtual OutlookItemPtr CurrentItem() = 0;
  virtual int32_t EditorType() = 0;  // olEditorText ... olEditorWord
  virtual bool IsWordMail() = 0;
  // The Word document that edits the item (Word as editor), else Nothing.
  virtual com::ObjectPtr WordEditor() = 0;
  virtual std::string Caption() = 0;
  virtual void Display(bool modal = false) = 0;
  // Brings the window to the front; raises when it cannot (its knob).
  virtual void Activate() = 0;
  virtual void Close(OlInspectorClose saveMode) = 0;

  using WindowEvent = Event<>;
  virtual WindowEvent& OnActivate() = 0;
  virtual WindowEvent& OnDeactivate() = 0;
  virtual WindowEvent& OnClose() = 0;

  // The window's command bars (Office's CommandBars object); Nothing when
  // the window has none.
  virtual com::ObjectPtr CommandBars() { return nullptr; }
  // The window's handle (what IOleWindow::GetWindow gives); 0 when unknown.
  virtual int64_t GetWindow() { return 0; }
};

using ExplorerPtr = std::shared_ptr<Explorer>;
using InspectorPtr = std::shared_ptr<Inspector>;
using SelectionPtr = std::shared_ptr<Selection>;

class Explorers : public com::Object {
 public:
  std::string TypeName() const override { return "Explorers"; }
  virtual int32_t Count() = 0;
  virtual ExplorerPtr Item(int32_t index) = 0;  // 1-based
  // A new explorer on the folder, not yet displayed (NewExplorer).
  virtual ExplorerPtr Add(const FolderPtr& folder) = 0;
  using NewExplorerEvent = Event<const ExplorerPtr&>;
  virtual NewExplorerEvent& NewExplorer() = 0;
};

class Inspectors : public com::Object {
 public:
  std::string TypeName() const override { return "Inspectors"; }
  virtual int32_t Count() = 0;
  virtual InspectorPtr Item(int32_t index) = 0;  // 1-based
  using NewInspectorEvent = Event<const InspectorPtr&>;
  virtual NewInspectorEvent& NewInspector() = 0;
};

using ExplorersPtr = std::shared_ptr<Explorers>;
using InspectorsPtr = std::shared_ptr<Inspectors>;

}  // namespace corvane::outlook
