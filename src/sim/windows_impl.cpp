// Explorers and inspectors, the window in front, and their events.
#include "sim/windows_impl.h"

#include <algorithm>

#include "platform/com/apartment.h"
#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "platform/win/desktop.h"
#include "sim/body_text.h"
#include "sim/folder_impl.h"
#include "sim/item_impl.h"
#include "sim/message_body.h"
#include "sim/recipients_impl.h"

namespace corvane::sim {

namespace {

// The characters of an HTML body a person sees and edits (tags left out,
// entities as the character they stand for), each with its place in the
// HTML source.
struct HtmlText {
  std::string text;
  std::vector<size_t> offsets;  // byte offset of each character, then of the end
};

// Walks the source once, noting where each visible character starts. For "<body>a&amp;b</body>"
// the text is "a&b" and the offsets are 6, 7, 12 and 13: the entity starts at 7, "b" at 12, and 13
// is the end.
HtmlText VisibleText(const std::string& html) {
  HtmlText out;
  std::string lower = runtime::LCase(html);
  size_t begin = 0, end = html.size();
  // The tags are looked for in a lowercase copy, so their case does not matter. Without a body tag
  // the whole string is walked; a body tag that never closes leaves nothing to show.
  if (size_t b = lower.find("<body"); b != std::string::npos) {
    size_t gt = lower.find('>', b);
    begin = gt == std::string::npos ? html.size() : gt + 1;
    size_t e = lower.rfind("</body");
    end = e == std::string::npos || e < begin ? html.size() : e;
  }
  size_t i = begin;
  while (i < end) {
    if (html[i] == '<') {
      size_t gt = html.find('>', i);
      // A tag without its ">" swallows the rest of the range.
      i = gt == std::string::npos ? end : gt + 1;
      continue;
    }
    out.offsets.push_back(i);
    if (html[i] == '&') {
      size_t semi = html.find(';', i);
      // The ";" must come within eight bytes of the ampersand and inside the body. Otherwise the
      // ampersand falls through and is taken as an ordinary character.
      if (semi != std::string::npos && semi < end && semi - i <= 8) {
        out.text += HtmlToText(html.substr(i, semi - i + 1));
        i = semi + 1;
        continue;
      }
    }
    size_t length = 1;
    runtime::utf8::DecodeAt(html, i, length);
    out.text += html.substr(i, length);
    i += length;
  }
  // The extra entry gives an insertion after the last character a place to go, and means that
  // offsets has an entry even for an empty body.
  out.offsets.push_back(end);
  return out;
}

// The fields of an item as the compose editor edits them.
class ItemFields final : public ComposeDocument {
 public:
  explicit ItemFields(std::shared_ptr<ItemImpl> item) : item_(std::move(item)) {}

  std::string FieldText(ComposeField field) const override {
    switch (field) {
      case ComposeField::To:
        return Typed(0, Named("To"));
      case ComposeField::Cc:
        return Typed(1, Named("CC"));
      case ComposeField::Bcc:
        return Typed(2, Named("BCC"));
      case ComposeField::Subject:
        return item_->Subject();
      case ComposeField::Body:
        if (HasOwnHtml(*item_))
          return VisibleText(HtmlBodyOf(*item_)).text;
        return item_->Body();
    }
    return {};
  }

  void EditField(ComposeField field, int64_t at, int64_t removed,
                 const std::string& text) override {
    if (field == ComposeField::Body && HasOwnHtml(*item_)) {
      const std::string html = HtmlBodyOf(*item_);
      const HtmlText visible = VisibleText(html);
      // One less than the entries, since the last offset marks the end. Clamping both edges keeps
      // the two lookups below in range for a negative or too large position.
      const auto count = static_cast<int64_t>(visible.offsets.size()) - 1;
      const auto from = static_cast<size_t>(std::clamp<int64_t>(at, 0, count));
      const auto to = static_cast<size_t>(std::clamp<int64_t>(at + removed, 0, count));
      const size_t a = visible.offsets[from], b = visible.offsets[to];
      // Only the bytes between the two offsets change, so markup before and after stays. With
      // "a&amp;b" in a body tag, removing one character at 1 takes bytes 7 to 12, the whole
      // entity. Escaping keeps a typed "<" from becoming a tag.
      SetHtmlBodyOf(*item_, html.substr(0, a) + HtmlEscape(text) + html.substr(b));
      return;
    }
    const std::string old = FieldText(field);
    // Mid counts from 1, so at + removed + 1 is the first character kept. For "abcd" with at 1 and
    // removed 2, the result is "a", the new text, then "d".
    const std::string changed = runtime::Left(old, at) + text + runtime::Mid(old, at + removed + 1);
    switch (field) {
      case ComposeField::To:
        SetTyped(0, "To", changed);
        return;
      case ComposeField::Cc:
        SetTyped(1, "CC", changed);
        return;
      case ComposeField::Bcc:
        SetTyped(2, "BCC", changed);
        return;
      case ComposeField::Subject:
        item_->SetSubject(changed);
        return;
      case ComposeField::Body:
        item_->SetBody(changed);
        return;
    }
  }

 private:
  // The address lines exist on mail; other kinds have none.
  std::string Named(const char* name) const {
    com::Variant v;
    // A field the item does not have reads as empty text.
    return item_->GetBuiltIn(name, v) ? runtime::CStr(v) : std::string();
  }
  void SetNamed(const char* name, const std::string& text) {
    item_->SetBuiltIn(name, com::Variant(text));
  }

  // An address line as the person types it: the item's line drops the
  // blanks and ";" at its end (they make no recipient yet), so the text
  // typed so far is kept while the item's line is still the one it gave.
  struct TypedLine {
    std::string typed;
    std::string gave;  // the item's line right after the typed text was set
  };
  std::string Typed(int line, const std::string& itemLine) const {
    const TypedLine& t = typed_[line];
    // After typing "Ann;" the item may give back "Ann"; the typed form is shown as long as the
    // item still says "Ann". Once something else changes the line, the item's own text wins.
    return !t.typed.empty() && itemLine == t.gave ? t.typed : itemLine;
  }
  void SetTyped(int line, const char* name, const std::string& text) {
    // Recipients already resolved in the line stay resolved.
    if (static_cast<int32_t>(item_->Class()) == 43)
      EditRecipientLine(*item_, static_cast<outlook::OlMailRecipientType>(line + 1), text);
    else
      SetNamed(name, text);
    // The line is read back only after it was set, because Typed compares against what the item
    // made of the text.
    typed_[line] = {text, Named(name)};
  }

  std::shared_ptr<ItemImpl> item_;
  TypedLine typed_[3];
};

class SelectionImpl final : public outlook::Selection {
 public:
  // Holds its own list, so a later change of the explorer's selection does not alter a Selection
  // already handed out.
  explicit SelectionImpl(std::vector<com::ObjectPtr> items) : items_(std::move(items)) {}
  int32_t Count() override { return static_cast<int32_t>(items_.size()); }
  com::ObjectPtr Item(int32_t index) override {
    if (index < 1 || index > Count())
      outlook::RaiseIndexOutOfBounds();
    return items_[static_cast<size_t>(index - 1)];
  }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override {
    if (com::NamesEqual(name, "Count"))
      return Count();
    // An empty name stands for the default member, so calling the object with one index works like
    // Item.
    if ((name.empty() || com::NamesEqual(name, "Item")) && args.size() == 1)
      return Item(runtime::CLng(args[0]));
    return Object::Invoke(name, kind, args);
  }

 private:
  std::vector<com::ObjectPtr> items_;
};

}  // namespace

// What the two collections share: the link to the manager (gone once the
// session ended) and Count and Item by name.
template <class Collection>
class SimWindowCollection : public Collection {
 public:
  // The manager keeps its collections, so they refer back weakly; a strong pointer would form a
  // cycle and neither would be freed.
  explicit SimWindowCollection(std::weak_ptr<WindowManager> w) : w_(std::move(w)) {}
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override {
    if (com::NamesEqual(name, "Count"))
      return this->Count();
    if ((name.empty() || com::NamesEqual(name, "Item")) && args.size() == 1)
      return com::ObjectPtr(this->Item(runtime::CLng(args[0])));
    return com::Object::Invoke(name, kind, args);
  }

 protected:
  // Every use of the lists goes through here, so a collection a caller still holds after the
  // session raises the deleted-object error.
  WindowManager& M() const {
    auto m = w_.lock();
    if (!m)
      outlook::RaiseObjectDeleted();
    return *m;
  }
  // The window at a 1-based index of one of the manager's lists.
  template <class Window>
  static std::shared_ptr<Window> At(const std::vector<std::shared_ptr<Window>>& windows,
                                    int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(windows.size()))
      outlook::RaiseIndexOutOfBounds();
    return windows[static_cast<size_t>(index - 1)];
  }

 private:
  std::weak_ptr<WindowManager> w_;
};

// The two collections, over the manager's lists.
class SimExplorersImpl final : public SimWindowCollection<outlook::Explorers> {
 public:
  using SimWindowCollection::SimWindowCollection;
  int32_t Count() override { return static_cast<int32_t>(M().explorers_.size()); }
  outlook::ExplorerPtr Item(int32_t index) override { return At(M().explorers_, index); }
  outlook::ExplorerPtr Add(const outlook::FolderPtr& folder) override {
    // The new explorer is listed and announced but does not come to the front until it is
    // displayed.
    return M().AddExplorer(folder);
  }
  NewExplorerEvent& NewExplorer() override { return M().newExplorer_; }
};

class SimInspectorsImpl final : public SimWindowCollection<outlook::Inspectors> {
 public:
  using SimWindowCollection::SimWindowCollection;
  int32_t Count() override { return static_cast<int32_t>(M().inspectors_.size()); }
  outlook::InspectorPtr Item(int32_t index) override { return At(M().inspectors_, index); }
  NewInspectorEvent& NewInspector() override { return M().newInspector_; }
};

// --- WindowManager ------------------------------------------------------------

WindowManager::WindowManager(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}

// Made on first use and then reused, so callers share one object and its events. It cannot be made
// in the constructor, where weak_from_this has no owner yet.
std::shared_ptr<outlook::Explorers> WindowManager::Explorers() {
  if (!explorersObject_)
    explorersObject_ = std::make_shared<SimExplorersImpl>(weak_from_this());
  return explorersObject_;
}

std::shared_ptr<outlook::Inspectors> WindowManager::Inspectors() {
  if (!inspectorsObject_)
    inspectorsObject_ = std::make_shared<SimInspectorsImpl>(weak_from_this());
  return inspectorsObject_;
}

// front_ is ordered from back to front, with explorers and inspectors mixed, so the search runs
// from its end. With explorer A, explorer B and inspector C in that order, B is the answer. Before
// any explorer was displayed, the last one added is used.
outlook::ExplorerPtr WindowManager::ActiveExplorer() const {
  for (auto it = front_.rbegin(); it != front_.rend(); ++it) {
    if (auto e = std::dynamic_pointer_cast<SimExplorer>(*it))
      return e;
  }
  return explorers_.empty() ? nullptr : explorers_.back();
}

outlook::InspectorPtr WindowManager::ActiveInspector() const {
  for (auto it = front_.rbegin(); it != front_.rend(); ++it) {
    if (auto i = std::dynamic_pointer_cast<SimInspector>(*it))
      return i;
  }
  // Unlike explorers, inspectors have no fallback: one that never came to the front is not
  // reported.
  return nullptr;
}

std::shared_ptr<SimExplorer> WindowManager::AddExplorer(const outlook::FolderPtr& folder) {
  auto e = std::make_shared<SimExplorer>(weak_from_this(), folder, NextHandle());
  // Listed before the event, so a handler that looks through Explorers already finds the new
  // window.
  explorers_.push_back(e);
  newExplorer_.Raise(e);
  return e;
}

// Matches by the item's address and looks only at inspectors with a window; those in hidden_ are
// left to the callers.
std::shared_ptr<SimInspector> WindowManager::InspectorOf(const ItemImpl* item) const {
  for (const auto& i : inspectors_) {
    if (i->ItemPtr() == item)
      return i;
  }
  return nullptr;
}

// Gives an item one inspector: the open one, else a live hidden one, else a new hidden one. No
// event is raised, as no window opens.
std::shared_ptr<SimInspector> WindowManager::InspectorFor(const std::shared_ptr<ItemImpl>& item) {
  if (auto open = InspectorOf(item.get()))
    return open;
  // Dead and closed entries go first, which is why the loop below can use each locked pointer
  // without checking it.
  std::erase_if(hidden_, [](const std::weak_ptr<SimInspector>& w) {
    auto i = w.lock();
    return !i || i->closed_;
  });
  for (const auto& w : hidden_) {
    auto i = w.lock();
    if (i->ItemPtr() == item.get())
      return i;
  }
  auto insp = std::make_shared<SimInspector>(weak_from_this(), item, NextHandle());
  // hidden_ holds weak pointers, so an inspector that is never displayed lives only as long as
  // someone else keeps it.
  hidden_.push_back(insp);
  return insp;
}

// Opens the item's window in a fixed order: list it, prepare the Word document, raise
// NewInspector, raise the item's Open event, then bring it to the front. Returns null when a
// handler cancels or closes it, and just brings forward a window that is already open.
std::shared_ptr<SimInspector> WindowManager::OpenInspector(const std::shared_ptr<ItemImpl>& item) {
  if (auto open = InspectorOf(item.get())) {
    BringToFront(open);
    return open;
  }
  // Handlers run below and may drop the last other reference to the manager, so it holds itself
  // until the method returns.
  auto keep = shared_from_this();
  // The item's inspector made by GetInspector becomes the window.
  std::shared_ptr<SimInspector> insp;
  for (auto it = hidden_.begin(); it != hidden_.end(); ++it) {
    auto i = it->lock();
    // Nothing was purged here, so expired and closed entries have to be skipped. The erase
    // invalidates the iterator, hence the break.
    if (i && !i->closed_ && i->ItemPtr() == item.get()) {
      insp = i;
      hidden_.erase(it);
      break;
    }
  }
  if (!insp)
    insp = std::make_shared<SimInspector>(weak_from_this(), item, NextHandle());
  // Set before any event, so that a handler calling Display brings this window forward and does
  // not open the item again.
  insp->shown_ = true;
  inspectors_.push_back(insp);
  // Word opens the e-mail's document with the window, so that the window's
  // WordEditor is there when NewInspector is raised.
  const int32_t cls = static_cast<int32_t>(item->Class());
  // A document is made only once per inspector, and only when Word is connected and is the editor
  // for this kind of item.
  if (word_ && !insp->document_ && insp->EditorType() == outlook::olEditorWord &&
      (cls == 43 || cls == 45)) {
    insp->document_ = word_->AddDocument(item->Subject().empty() ? "Untitled" : item->Subject());
    insp->document_->SetText(item->Body());
  }
  newInspector_.Raise(insp);
  bool cancel = false;
  item->OnOpen().Raise(cancel);
  // NewInspector has already been raised by now, so a cancelled window has to be withdrawn from
  // the list. closed_ covers a handler that closed the window without cancelling.
  if (cancel || insp->closed_) {
    std::erase(inspectors_, insp);
    insp->closed_ = true;
    if (insp->document_ && word_)
      word_->CloseDocument(insp->document_);
    return nullptr;
  }
  BringToFront(insp);
  return insp;
}

// The old front window is told before the order changes and the new one after it, so deactivation
// comes before activation.
void WindowManager::BringToFront(const com::ObjectPtr& window) {
  // A window already in front raises no second pair of events.
  if (!front_.empty() && front_.back() == window)
    return;
  auto keep = shared_from_this();
  if (!front_.empty()) {
    // A copy of the pointer keeps the old window alive while its handler runs, even if that
    // handler changes front_.
    com::ObjectPtr previous = front_.back();
    if (auto e = std::dynamic_pointer_cast<SimExplorer>(previous))
      e->deactivate_.Raise();
    else if (auto i = std::dynamic_pointer_cast<SimInspector>(previous))
      i->deactivate_.Raise();
  }
  // Removing the window first keeps it in the list once, at its new place.
  std::erase(front_, window);
  front_.push_back(window);
  ActivateFront();
}

// Gives the last window of front_ the foreground and raises its Activate event. The foreground is
// set first, so handlers already see the right handle; with no window left it is cleared to 0.
void WindowManager::ActivateFront() {
  if (front_.empty()) {
    win::CurrentDesktop().SetForeground(0);
    return;
  }
  com::ObjectPtr w = front_.back();
  if (auto e = std::dynamic_pointer_cast<SimExplorer>(w)) {
    win::CurrentDesktop().SetForeground(e->Hwnd());
    e->activate_.Raise();
  } else if (auto i = std::dynamic_pointer_cast<SimInspector>(w)) {
    win::CurrentDesktop().SetForeground(i->Hwnd());
    if (word_ && i->document_)
      word_->Activate(i->document_);
    i->activate_.Raise();
  }
}

// Drops the window from the order without raising its Deactivate event; the caller decides whether
// the next window is activated.
void WindowManager::Forget(const com::ObjectPtr& window, bool activateNext) {
  std::erase(front_, window);
  if (activateNext)
    ActivateFront();
}

void WindowManager::ConnectKeyboard(win::Keyboard& keyboard) {
  // The finder is stored by the keyboard, so it holds the manager weakly and finds no target once
  // the session is gone.
  std::weak_ptr<WindowManager> weak = weak_from_this();
  keyboard_ =
      keyboard.AddFocusFinder([weak](win::HWND foreground) -> std::shared_ptr<win::TextTarget> {
        auto self = weak.lock();
        if (!self)
          return nullptr;
        // Only inspectors take typed text, so an explorer in the foreground gives no target.
        for (const auto& i : self->inspectors_) {
          if (i->Hwnd() == foreground)
            return i->KeyboardTarget();
        }
        return nullptr;
      });
}

// --- SimExplorer --------------------------------------------------------------

SimExplorer::SimExplorer(std::weak_ptr<WindowManager> windows, outlook::FolderPtr folder,
                         win::HWND hwnd)
    : windows_(std::move(windows)), folder_(std::move(folder)), hwnd_(hwnd) {}

// Guards the members: it raises the deleted-object error after the window closed or the session
// ended. Members that ignore the result call it for that check alone.
std::shared_ptr<WindowManager> SimExplorer::Windows() const {
  auto w = windows_.lock();
  if (!w || closed_)
    outlook::RaiseObjectDeleted();
  return w;
}

void SimExplorer::SetCurrentFolder(const outlook::FolderPtr& folder) {
  Windows();
  if (!folder)
    outlook::Raise(outlook::err::kInvalidArgument, "The folder is not valid.");
  folder_ = folder;
  // The old folder's items cannot stay selected. They are cleared before FolderSwitch, and no
  // selection event is raised for it.
  selection_.clear();
  folderSwitch_.Raise();
}

outlook::SelectionPtr SimExplorer::Selection() {
  Windows();
  return std::make_shared<SelectionImpl>(selection_);
}

std::string SimExplorer::Caption() {
  Windows();
  return (folder_ ? folder_->Name() : std::string()) + " - Microsoft Outlook";
}

void SimExplorer::Display() {
  auto w = Windows();
  displayed_ = true;
  w->BringToFront(shared_from_this());
}

void SimExplorer::Activate() {
  Display();
}

// The window hears Deactivate while still usable. It is then marked closed and leaves both lists
// before Close is raised, so a handler calling guarded members gets the deleted-object error. The
// next window is activated last, and only if this one was in front.
void SimExplorer::Close() {
  auto w = Windows();
  // Holds the explorer alive while the lists let go of it and its events still run.
  auto self = std::static_pointer_cast<SimExplorer>(shared_from_this());
  const bool wasFront = !w->front_.empty() && w->front_.back() == self;
  if (wasFront)
    deactivate_.Raise();
  closed_ = true;
  std::erase(w->explorers_, self);
  std::erase(w->front_, com::ObjectPtr(self));
  close_.Raise();
  if (wasFront)
    w->ActivateFront();
}

void SimExplorer::Select(std::vector<com::ObjectPtr> items) {
  Windows();
  selection_ = std::move(items);
  // Raised on each call, even when the items are the same or the list is empty.
  selectionChange_.Raise();
}

com::Variant SimExplorer::Invoke(std::string_view name, com::CallKind kind,
                                 std::span<com::Variant> args) {
  using com::NamesEqual;
  if (NamesEqual(name, "CurrentFolder")) {
    if (kind == com::CallKind::PropertyPut && !args.empty()) {
      // In a property put the new value is the last argument. An object that is not a folder
      // becomes null here, which SetCurrentFolder turns into the invalid-argument error.
      SetCurrentFolder(std::dynamic_pointer_cast<outlook::Folder>(args.back().AsObject()));
      return {};
    }
    return com::ObjectPtr(CurrentFolder());
  }
  if (NamesEqual(name, "Selection"))
    return com::ObjectPtr(Selection());
  if (NamesEqual(name, "Caption"))
    return Caption();
  if (NamesEqual(name, "Display") || NamesEqual(name, "Activate")) {
    Display();
    return {};
  }
  if (NamesEqual(name, "Close")) {
    Close();
    return {};
  }
  if (NamesEqual(name, "CommandBars"))
    return CommandBars();
  return Object::Invoke(name, kind, args);
}

// --- SimInspector -------------------------------------------------------------

SimInspector::SimInspector(std::weak_ptr<WindowManager> windows, std::shared_ptr<ItemImpl> item,
                           win::HWND hwnd)
    : windows_(std::move(windows)),
      item_(std::move(item)),
      editor_(std::make_shared<ComposeEditor>(std::make_shared<ItemFields>(item_))),
      hwnd_(hwnd) {
  // A new message starts in its To line, any other in its body.
  const bool newMail = static_cast<int32_t>(item_->Class()) == 43 && item_->EntryID().empty() &&
                       runtime::Trim(ItemFields(item_).FieldText(ComposeField::To)).empty();
  // All three conditions must hold: class 43, no entry id and a blank To line. An unsaved message
  // whose To line is already filled therefore starts in its body.
  if (newMail) {
    editor_->Focus(ComposeField::To);
  } else {
    editor_->Focus(ComposeField::Body);
    // Typing starts ahead of any text the body already has.
    editor_->SetCaret(0);
  }
}

std::shared_ptr<WindowManager> SimInspector::Windows() const {
  auto w = windows_.lock();
  if (!w || closed_)
    outlook::RaiseObjectDeleted();
  return w;
}

outlook::OutlookItemPtr SimInspector::CurrentItem() {
  auto w = Windows();
  // Outlook gives Nothing for a window whose item is being closed.
  if (w->State().faults.Get("Inspector.CurrentItem").knob.ShouldFail())
    return nullptr;
  return std::dynamic_pointer_cast<outlook::OutlookItem>(item_->Self());
}

int32_t SimInspector::EditorType() {
  auto w = Windows();
  const int32_t cls = static_cast<int32_t>(item_->Class());
  // The configured editor applies to these two classes only; the others always report RTF.
  if (cls == 43 || cls == 45)
    return w->State().settings.editorType;
  return outlook::olEditorRTF;
}

// Null until OpenInspector has made a document, so an inspector not yet shown has none. The
// document belongs to Word's apartment, so the caller gets it marshalled to its own.
com::ObjectPtr SimInspector::WordEditor() {
  auto w = Windows();
  if (!document_ || !w->Word())
    return nullptr;
  return com::Marshal(document_, w->Word()->Apartment(), com::Apartment::Current());
}

// Answers null where WordEditor would raise, so it can be asked about a closed inspector.
std::shared_ptr<com::Apartment> SimInspector::EditorApartment() const {
  auto w = windows_.lock();
  if (!w || closed_ || !document_ || !w->Word())
    return nullptr;
  return w->Word()->Apartment().shared_from_this();
}

std::string SimInspector::Caption() {
  Windows();
  const std::string subject = item_->Subject();
  return (subject.empty() ? std::string("Untitled") : subject) + " - Message";
}

void SimInspector::Display(bool modal) {
  auto w = Windows();
  if (!shown_) {
    // Opening the window of an inspector not yet shown is opening the item.
    item_->Display(modal);
    return;
  }
  w->BringToFront(shared_from_this());
}

void SimInspector::Activate() {
  auto w = Windows();
  // Runs before anything is shown or brought forward, so a simulated failure leaves the window
  // order as it was.
  w->State().faults.Check("Inspector.Activate");
  if (!shown_) {
    item_->Display(false);
    return;
  }
  w->BringToFront(shared_from_this());
}

void SimInspector::Close(outlook::OlInspectorClose saveMode) {
  Windows();
  if (!shown_) {
    // No window to close: the item gets the close mode, the inspector ends.
    item_->ApplyCloseMode(saveMode);
    closed_ = true;
    return;
  }
  bool cancel = false;
  // The item's event comes before the close mode is applied, so cancelling leaves both item and
  // window untouched. The handler may also have closed the window itself, in which case nothing is
  // left to do.
  item_->OnClose().Raise(cancel);
  if (cancel || closed_)
    return;
  item_->ApplyCloseMode(saveMode);
  CloseWindow();
}

// Closes the window only: the item's Close event and the close mode are the business of Close. A
// window already closed, or one whose session ended, is ignored without an error.
void SimInspector::CloseWindow() {
  auto w = windows_.lock();
  if (!w || closed_)
    return;
  auto self = std::static_pointer_cast<SimInspector>(shared_from_this());
  const bool wasFront = !w->front_.empty() && w->front_.back() == self;
  if (wasFront)
    deactivate_.Raise();
  // Raised before closed_ is set, the reverse of the explorer, so handlers can still use
  // CurrentItem and WordEditor.
  close_.Raise();  // still among the inspectors
  closed_ = true;
  std::erase(w->inspectors_, self);
  std::erase(w->front_, com::ObjectPtr(self));
  // The document goes after the Close event, since a handler may still be reading it.
  if (document_ && w->Word())
    w->Word()->CloseDocument(document_);
  if (wasFront)
    w->ActivateFront();
}

// Keystrokes go to the Word document when there is one, otherwise to the compose editor that edits
// the item's fields directly.
std::shared_ptr<win::TextTarget> SimInspector::KeyboardTarget() {
  if (document_)
    return document_->KeyboardTarget();
  return editor_;
}

com::Variant SimInspector::Invoke(std::string_view name, com::CallKind kind,
                                  std::span<com::Variant> args) {
  using com::NamesEqual;
  if (NamesEqual(name, "CurrentItem"))
    return com::ObjectPtr(CurrentItem());
  if (NamesEqual(name, "EditorType"))
    return EditorType();
  if (NamesEqual(name, "IsWordMail"))
    return IsWordMail();
  if (NamesEqual(name, "WordEditor"))
    return WordEditor();
  if (NamesEqual(name, "Caption"))
    return Caption();
  if (NamesEqual(name, "Display")) {
    // Without an argument the window opens non-modal.
    Display(!args.empty() && runtime::CBool(args[0]));
    return {};
  }
  if (NamesEqual(name, "Activate")) {
    Activate();
    return {};
  }
  if (NamesEqual(name, "Close")) {
    // A call without an argument uses close mode 0.
    Close(static_cast<outlook::OlInspectorClose>(args.empty() ? 0 : runtime::CLng(args[0])));
    return {};
  }
  if (NamesEqual(name, "CommandBars"))
    return CommandBars();
  return Object::Invoke(name, kind, args);
}

}  // namespace corvane::sim
