// ListView: columns, items, sorting, selection and what a person does.
#include "platform/forms/list_view.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace corvane::forms {

// --- ColumnHeaders --------------------------------------------------------

std::shared_ptr<ColumnHeader> ColumnHeaders::Add(int32_t index, const std::string& key,
                                                 const std::string& text, int32_t width,
                                                 int32_t alignment) {
  auto column = std::make_shared<ColumnHeader>();
  column->Text = text;
  // A negative width means none was given and keeps the column's default; 0 is taken as a real
  // width.
  if (width >= 0)
    column->Width = width;
  column->Alignment = alignment;
  // Insert tests index and key before it stores anything, so a refused column never enters the
  // collection.
  return Insert(index, key, std::move(column));
}

// --- ListItem -------------------------------------------------------------

void ListItem::CheckSubItem(int32_t index) const {
  const int32_t columns = owner_ ? owner_->columns_.Count() : 0;
  // The first column shows the item's own text, so sub-items run from 1 to columns - 1: three
  // columns allow 1 and 2, and a single column allows none.
  if (owner_ != nullptr && (index < 1 || index >= columns)) {
    Raise(err::kInvalidPropertyValue, "ListItem.SubItems");
  }
  // An item outside a list has no columns to measure against, so only the lower limit holds.
  if (index < 1)
    Raise(err::kInvalidPropertyValue, "ListItem.SubItems");
}

std::string ListItem::SubItems(int32_t index) const {
  CheckSubItem(index);
  const size_t at = static_cast<size_t>(index - 1);
  // A sub-item that was never set reads as "", since the vector grows only when one is written.
  return at < subItems_.size() ? subItems_[at] : std::string();
}

void ListItem::SetSubItems(int32_t index, std::string v) {
  CheckSubItem(index);
  const size_t at = static_cast<size_t>(index - 1);
  // Grows just far enough: setting sub-item 3 first creates 1 and 2 as empty texts.
  if (subItems_.size() <= at)
    subItems_.resize(at + 1);
  subItems_[at] = std::move(v);
}

void ListItem::SetSelected(bool v) {
  // The list has to do this for its own items, because selecting one may mean clearing others and
  // moves selected_.
  if (owner_ != nullptr) {
    owner_->ItemSelected(*this, v);
  } else {
    selected_ = v;
  }
}

// --- ListItems ------------------------------------------------------------

std::shared_ptr<ListItem> ListItems::Add(int32_t index, const std::string& key,
                                         const std::string& text) {
  auto item = std::make_shared<ListItem>();
  item->text_ = text;
  item->owner_ = owner_;
  // Held as a shared pointer of its own, since Insert returns a reference into the vector that
  // Sort replaces.
  std::shared_ptr<ListItem> added = Insert(index, key, std::move(item));
  // In a sorted list the sort decides the final place; the index given matters only among equal
  // texts.
  if (owner_->p_.sorted)
    owner_->Sort();
  return added;
}

void ListItems::Clear() {
  // Items can outlive the collection in callers' hands, so each must forget its list. The base
  // Clear is not virtual and Replace calls that one, which is why RestoreDesign and CopyFrom call
  // this version first.
  for (auto& item : items_)
    item->owner_ = nullptr;
  owner_->selected_ = nullptr;
  KeyedItems::Clear();
}

void ListItems::Erase(size_t at) {
  // Remove by index and by key both arrive here. selected_ is a plain pointer and must be reset
  // before the item may be destroyed; no neighbour is selected in its place.
  if (owner_->selected_ == items_[at].get())
    owner_->selected_ = nullptr;
  items_[at]->owner_ = nullptr;
  KeyedItems::Erase(at);
}

// --- ListView -------------------------------------------------------------

ListView::ListView(Form& form, std::string name)
    : ControlWith(form, std::move(name)), items_(*this) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

ListView::~ListView() {
  // Detaches items that callers still hold; their SetSelected would otherwise call into a
  // destroyed list.
  items_.Clear();
}

forms::ColumnHeaders& ListView::ColumnHeaders() {
  Touch();
  return columns_;
}

forms::ListItems& ListView::ListItems() {
  Touch();
  return items_;
}

// For properties that are stored without a check or a side effect; those with either are written
// out below.
#define CORVANE_LISTVIEW_PROPERTY(Type, Get, Set, field) \
  Type ListView::Get() const {                           \
    Touch();                                             \
    return p_.field;                                     \
  }                                                      \
  void ListView::Set(Type v) {                           \
    Touch();                                             \
    p_.field = v;                                        \
  }
CORVANE_LISTVIEW_PROPERTY(int32_t, View, SetView, view)
CORVANE_LISTVIEW_PROPERTY(bool, Checkboxes, SetCheckboxes, checkboxes)
CORVANE_LISTVIEW_PROPERTY(bool, FullRowSelect, SetFullRowSelect, fullRowSelect)
CORVANE_LISTVIEW_PROPERTY(bool, GridLines, SetGridLines, gridLines)
CORVANE_LISTVIEW_PROPERTY(bool, HideColumnHeaders, SetHideColumnHeaders, hideColumnHeaders)
CORVANE_LISTVIEW_PROPERTY(bool, HideSelection, SetHideSelection, hideSelection)
CORVANE_LISTVIEW_PROPERTY(int32_t, LabelEdit, SetLabelEdit, labelEdit)
#undef CORVANE_LISTVIEW_PROPERTY

bool ListView::MultiSelect() const {
  Touch();
  return p_.multiSelect;
}
void ListView::SetMultiSelect(bool v) {
  Touch();
  p_.multiSelect = v;
  // Back to single selection: the item in selected_ keeps its flag and the others lose theirs.
  // With none there, all are cleared.
  if (!v) {
    for (const auto& item : items_) {
      if (item.get() != selected_)
        item->selected_ = false;
    }
  }
}

bool ListView::Sorted() const {
  Touch();
  return p_.sorted;
}
void ListView::SetSorted(bool v) {
  Touch();
  p_.sorted = v;
  // Switching sorting off leaves the items in the order they have.
  if (v)
    Sort();
}
int32_t ListView::SortKey() const {
  Touch();
  return p_.sortKey;
}
void ListView::SetSortKey(int32_t v) {
  Touch();
  // There is no upper limit, because an item without that sub-item simply sorts as "".
  if (v < 0)
    Raise(err::kInvalidPropertyValue, Name());
  p_.sortKey = v;
  if (p_.sorted)
    Sort();
}
int32_t ListView::SortOrder() const {
  Touch();
  return p_.sortOrder;
}
void ListView::SetSortOrder(int32_t v) {
  Touch();
  if (v != lvwAscending && v != lvwDescending)
    Raise(err::kInvalidPropertyValue, Name());
  p_.sortOrder = v;
  if (p_.sorted)
    Sort();
}

void ListView::Sort() {
  const int32_t key = p_.sortKey;
  auto textOf = [key](const ListItem& item) {
    // Key 0 is the item's text and key n its sub-item n, so key 2 reads subItems_[1]. Values are
    // compared as upper-cased text, which puts "10" before "9".
    if (key == 0)
      return runtime::UCase(item.text_);
    const size_t at = static_cast<size_t>(key - 1);
    return runtime::UCase(at < item.subItems_.size() ? item.subItems_[at] : std::string());
  };
  // Sorts a copy of the pointers. The items themselves stay the same objects, so selected_ remains
  // valid.
  std::vector<std::shared_ptr<ListItem>> items(items_.begin(), items_.end());
  std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
    // Descending swaps the operands instead of negating the result: equal texts then still compare
    // as false, as stable_sort requires, and keep their order.
    return p_.sortOrder == lvwAscending ? textOf(*a) < textOf(*b) : textOf(*b) < textOf(*a);
  });
  items_.items_ = std::move(items);
  // Until this runs, each item's Index still gives its place before the sort.
  items_.Renumber();
}

std::shared_ptr<ListItem> ListView::SelectedItem() const {
  Touch();
  // selected_ is a plain pointer, so the loop looks for the shared pointer that owns the item.
  for (const auto& item : items_) {
    if (item.get() == selected_)
      return item;
  }
  return nullptr;
}

void ListView::SetSelectedItem(const std::shared_ptr<ListItem>& item) {
  Touch();
  if (!item) {
    // Null clears every flag, also when several items are selected.
    for (const auto& i : items_)
      i->selected_ = false;
    selected_ = nullptr;
    return;
  }
  // Refuses an item of another list and one that was removed, as selected_ may only point at an
  // item held here.
  if (item->owner_ != this)
    Raise(err::kInvalidPropertyValue, Name());
  ItemSelected(*item, true);
}

// Changes the selection without raising events; the callers for a person's clicks and keys raise
// them. selected_ is the item selected last, and clearing a different one leaves it in place.
void ListView::ItemSelected(ListItem& item, bool selected) {
  if (selected && !p_.multiSelect) {
    for (const auto& i : items_)
      i->selected_ = false;
  }
  item.selected_ = selected;
  if (selected) {
    selected_ = &item;
  } else if (selected_ == &item) {
    selected_ = nullptr;
  }
}

// --- What a person does ---------------------------------------------------

ListItem& ListView::PersonItem(int32_t index, const char* action) {
  RequirePersonCanUse(action);
  if (index < 1 || index > items_.Count()) {
    throw UiScriptError(std::string("cannot ") + action + " item " + std::to_string(index) +
                        " of " + Name() + ": it has " + std::to_string(items_.Count()) + " items");
  }
  return *items_.Item(index);
}

void ListView::ClickItem(int32_t index) {
  ListItem& item = PersonItem(index, "click");
  // Keeps the item alive if a handler removes it, since the events below still pass the reference.
  std::shared_ptr<ListItem> keep = items_.Item(index);
  if (!Focus())
    return;
  Fire(OnMouseDown, vbLeftButton, 0, 0.0f, 0.0f);
  ItemSelected(item, true);
  // ItemClick comes before Click, and also when the item was already selected.
  Fire(OnItemClick, item);
  Fire(OnClick);
  Fire(OnMouseUp, vbLeftButton, 0, 0.0f, 0.0f);
}

void ListView::DblClickItem(int32_t index) {
  ClickItem(index);
  // A handler of the first click may have hidden the form or the list, which ends the
  // double-click.
  if (!Parent().IsShown() || !IsEffectivelyVisible())
    return;
  Fire(OnDblClick);
}

void ListView::CheckItem(int32_t index) {
  ListItem& item = PersonItem(index, "tick");
  if (!p_.checkboxes)
    throw UiScriptError("cannot tick an item of " + Name() + ": it has no check boxes");
  std::shared_ptr<ListItem> keep = items_.Item(index);
  if (!Focus())
    return;
  // Toggled before the event, so the handler reads the new state. Ticking neither selects the item
  // nor raises ItemClick.
  item.Checked = !item.Checked;
  Fire(OnItemCheck, item);
}

void ListView::ClickColumn(int32_t index) {
  RequirePersonCanUse("click a column of");
  // Headers can be clicked only in report view, and only while they are not hidden.
  if (p_.view != lvwReport || p_.hideColumnHeaders) {
    throw UiScriptError("cannot click a column of " + Name() + ": it shows no column headers");
  }
  if (index < 1 || index > columns_.Count()) {
    throw UiScriptError("cannot click column " + std::to_string(index) + " of " + Name() +
                        ": it has " + std::to_string(columns_.Count()) + " columns");
  }
  // Holds the column through the event even if the handler removes it. Nothing is sorted here;
  // that is up to the handler.
  std::shared_ptr<ColumnHeader> column = columns_.Item(index);
  Fire(OnColumnClick, *column);
}

void ListView::ApplyKey(int32_t keyCode, int32_t) {
  if (items_.Count() == 0)
    return;
  // 0 stands for no selection, from which Down and Up both lead to item 1.
  const int32_t at = selected_ ? selected_->Index() : 0;
  int32_t to = at;
  if (keyCode == vbKeyDown)
    to = std::min(at + 1, items_.Count());
  if (keyCode == vbKeyUp)
    to = std::max(at - 1, 1);
  if (keyCode == vbKeyHome)
    to = 1;
  if (keyCode == vbKeyEnd)
    to = items_.Count();
  // At the ends the target equals the current item: with 3 items, Down on 3 gives min(4, 3) = 3,
  // and no event is raised.
  if (to == at || to < 1)
    return;
  std::shared_ptr<ListItem> item = items_.Item(to);
  ItemSelected(*item, true);
  Fire(OnItemClick, *item);
}

void ListView::ApplyCharacter(int32_t keyAscii) {
  if (keyAscii != vbKeySpace || !p_.checkboxes || selected_ == nullptr)
    return;
  // Index is 1-based and current for an item in the collection, so it leads back to the shared
  // pointer, which holds the item through the event.
  std::shared_ptr<ListItem> item = items_.Item(selected_->Index());
  item->Checked = !item->Checked;
  Fire(OnItemCheck, *item);
}

// --- Design values --------------------------------------------------------

void ListView::Adopt() {
  for (const auto& item : items_)
    item->owner_ = this;
  selected_ = nullptr;
  for (const auto& item : items_) {
    if (item->selected_)
      selected_ = item.get();
  }
}

void ListView::SaveDesign() {
  ControlWith::SaveDesign();
  // Columns and items live outside p_ and are saved as copies, so later changes to the live ones
  // do not reach the design values.
  designColumns_ = columns_.Cloned();
  designItems_ = items_.Cloned();
}

void ListView::RestoreDesign() {
  ControlWith::RestoreDesign();
  // Detaches the old items and resets selected_ while they still exist; Replace does neither.
  items_.Clear();
  std::vector<std::shared_ptr<ColumnHeader>> columns;
  // Copies once more, so that the saved design stays untouched and can be restored again.
  for (const auto& column : designColumns_)
    columns.push_back(std::make_shared<ColumnHeader>(*column));
  columns_.Replace(std::move(columns));
  std::vector<std::shared_ptr<ListItem>> items;
  for (const auto& item : designItems_)
    items.push_back(std::make_shared<ListItem>(*item));
  items_.Replace(std::move(items));
  Adopt();
}

void ListView::CopyFrom(const Control& other) {
  ControlWith::CopyFrom(other);
  // The cast is unchecked: other must be a ListView.
  const auto& model = static_cast<const ListView&>(other);
  items_.Clear();
  columns_.Replace(model.columns_.Cloned());
  items_.Replace(model.items_.Cloned());
  Adopt();
}

std::string ListView::DescribeValue() const {
  std::string out = "(" + std::to_string(items_.Count()) + " items)";
  int shown = 0;
  for (const auto& item : items_) {
    // Stops after ten items; the count in front still gives the full number.
    if (++shown > 10)
      break;
    out += std::string(" ") + (item->Checked ? "[x]" : "") + "\"" + item->text_ + "\"";
  }
  return out;
}

}  // namespace corvane::forms
