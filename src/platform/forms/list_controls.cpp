// ComboBox and ListBox.
#include "platform/forms/list_controls.h"

#include <algorithm>
#include <numeric>

#include "platform/forms/errors.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"

namespace corvane::forms {

// --- ListEntries ----------------------------------------------------------

namespace {
// The order of the upper-cased texts, compared character by character as
// they are read, so that a long entry costs only up to its first
// difference (the order of code points is that of their UTF-8 bytes).
bool SortsBefore(const std::string& a, const std::string& b) {
  // i and j are byte offsets, moved on separately by la and lb, because two characters that match
  // once upper-cased can take different numbers of bytes.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    size_t la = 1, lb = 1;
    const char32_t ca = runtime::utf8::ToUpper(runtime::utf8::DecodeAt(a, i, la));
    const char32_t cb = runtime::utf8::ToUpper(runtime::utf8::DecodeAt(b, j, lb));
    if (ca != cb)
      return ca < cb;
    i += la;
    j += lb;
  }
  // When one text runs out first, the shorter one sorts first: "Ab" goes before "abc". Equal texts
  // give false both ways, the strict ordering that upper_bound and stable_sort require.
  return i >= a.size() && j < b.size();
}
}  // namespace

// Keeps items, itemData and selected parallel: entry i of each describes the same line of the
// list. The owning control must shift its own listIndex by the position returned here.
int32_t ListEntries::Insert(const std::string& item, int32_t index, const std::string& source) {
  // Count() itself is allowed and appends, as -1 does: with 3 entries, -1 to 3 pass and 4 raises.
  // The test precedes every change, and applies to a sorted list too.
  if (index < -1 || index > Count())
    Raise(err::kInvalidProcedureCall, source);
  int32_t at = index == -1 ? Count() : index;
  // A sorted list overrides the index asked for. upper_bound needs the entries to be in
  // SortsBefore order and puts the new one after its equals: "b" added to "a", "B", "c" lands at
  // 2.
  if (sorted) {
    at = static_cast<int32_t>(std::upper_bound(items.begin(), items.end(), item, SortsBefore) -
                              items.begin());
  }
  items.insert(items.begin() + at, item);
  // A new entry starts with the number 0 and unselected, whatever its neighbours hold.
  itemData.insert(itemData.begin() + at, 0);
  selected.insert(selected.begin() + at, false);
  newIndex = at;
  return at;
}

// Accepts only existing entries, so -1 raises here although Insert takes it. All three vectors
// lose the same position, which moves each later entry down by one.
void ListEntries::Remove(int32_t index, const std::string& source) {
  if (index < 0 || index >= Count())
    Raise(err::kInvalidProcedureCall, source);
  items.erase(items.begin() + index);
  itemData.erase(itemData.begin() + index);
  selected.erase(selected.begin() + index);
}

void ListEntries::Clear() {
  items.clear();
  itemData.clear();
  selected.clear();
  newIndex = -1;
}

// Sorts a list of positions instead of the texts, so that numbers and selection flags can follow
// their entries. For "c", "a", "b" the order becomes 1, 2, 0.
void ListEntries::Sort() {
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, so texts that differ only in case keep the order they had.
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return SortsBefore(items[a], items[b]); });
  ListEntries sortedCopy;
  for (size_t i : order) {
    sortedCopy.items.push_back(items[i]);
    sortedCopy.itemData.push_back(itemData[i]);
    sortedCopy.selected.push_back(selected[i]);
  }
  // Only the three vectors are taken back. The copy's sorted and newIndex hold mere defaults, and
  // this list keeps its own.
  items = std::move(sortedCopy.items);
  itemData = std::move(sortedCopy.itemData);
  selected = std::move(sortedCopy.selected);
}

// A linear search from the top even when the list is sorted, so of several matching entries the
// lowest index wins.
int32_t ListEntries::FindExact(const std::string& text) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (runtime::EqualsText(items[static_cast<size_t>(i)], text))
      return i;
  }
  return -1;
}

namespace {

// The lenient check, for reading texts: -1 (nothing chosen) and positions past the end give "",
// and only an index below -1 raises. Text can therefore pass listIndex on without testing it.
std::string ItemOrEmpty(const ListEntries& list, int32_t index, const std::string& source) {
  if (index < -1)
    Raise(err::kInvalidPropertyArrayIndex, source);
  if (index == -1 || index >= list.Count())
    return "";
  return list.items[static_cast<size_t>(index)];
}

// The strict check, for replacing texts and for item data and selection flags, where the entry has
// to exist; -1 raises here.
void CheckIndex(const ListEntries& list, int32_t index, const std::string& source) {
  if (index < 0 || index >= list.Count())
    Raise(err::kInvalidPropertyArrayIndex, source);
}

}  // namespace

// --- ComboBox -------------------------------------------------------------

ComboBox::ComboBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  // The edit text starts out as the control's name. It is read through Name() because the
  // parameter has already been moved into the base.
  p_.text = Name();
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

int32_t ComboBox::Style() const {
  Touch();
  return p_.style;
}
void ComboBox::SetStyle(int32_t v) {
  RequireDesignTime();
  // The three styles are the consecutive values 0 to 2, so a range test covers them.
  if (v < vbComboDropDown || v > vbComboDropDownList)
    Raise(err::kInvalidPropertyValue, Name());
  p_.style = v;
  // A drop-down list has no free edit text; Text reads the chosen entry instead.
  if (v == vbComboDropDownList)
    p_.text.clear();
}
bool ComboBox::Sorted() const {
  Touch();
  return p_.list.sorted;
}
void ComboBox::SetSorted(bool v) {
  RequireDesignTime();
  p_.list.sorted = v;
  if (v)
    p_.list.Sort();
}
bool ComboBox::Locked() const {
  Touch();
  return p_.locked;
}
void ComboBox::SetLocked(bool v) {
  Touch();
  p_.locked = v;
}

std::string ComboBox::Text() const {
  Touch();
  // The entry at listIndex decides here, not p_.text, so with nothing chosen the result is "".
  if (p_.style == vbComboDropDownList)
    return ItemOrEmpty(p_.list, p_.listIndex, Name());
  return p_.text;
}

// Setting a text also looks for its entry. A drop-down list handles it as a selection and raises
// Click; the other styles store the text and raise Change.
void ComboBox::SetText(const std::string& v) {
  Touch();
  const int32_t found = p_.list.FindExact(v);
  if (p_.style == vbComboDropDownList) {
    // Even "" is refused here unless the list has an empty entry.
    if (found < 0)
      Raise(err::kTextPropertyReadOnly, Name());
    SetListIndex(found);
    return;
  }
  // Compared before the text is overwritten, and with regard to case, unlike FindExact: setting
  // "RED" over "Red" raises Change although listIndex stays on the same entry.
  const bool changed = v != p_.text;
  p_.text = v;
  // The index follows the text directly, without Select, so no Click is raised; a text that
  // matches no entry leaves -1.
  p_.listIndex = found;
  if (changed && !InDesign())
    Fire(OnChange);
}

int32_t ComboBox::ListIndex() const {
  Touch();
  return p_.listIndex;
}

void ComboBox::SetListIndex(int32_t v) {
  Touch();
  // -1 is valid and clears the choice, so in an empty list it is the only value accepted.
  if (v < -1 || v >= p_.list.Count())
    Raise(err::kInvalidPropertyValue, Name());
  Select(v);
}

// The common end of SetListIndex, ChooseIndex and the arrow keys. It expects an index already
// checked, from -1 to Count() - 1.
void ComboBox::Select(int32_t index) {
  if (index == p_.listIndex)
    return;
  // Index and text are both set before Click is raised, so a handler reads the new choice from
  // either.
  p_.listIndex = index;
  p_.text = index >= 0 ? p_.list.items[static_cast<size_t>(index)] : std::string();
  if (!InDesign())
    Fire(OnClick);
}

int32_t ComboBox::ListCount() const {
  Touch();
  return p_.list.Count();
}
std::string ComboBox::List(int32_t index) const {
  Touch();
  return ItemOrEmpty(p_.list, index, Name());
}
void ComboBox::SetList(int32_t index, const std::string& v) {
  Touch();
  CheckIndex(p_.list, index, Name());
  p_.list.items[static_cast<size_t>(index)] = v;
  // The edit text holds a copy of the chosen entry, so it has to be renewed when that entry is
  // rewritten. No event is raised.
  if (index == p_.listIndex)
    p_.text = v;
}
int32_t ComboBox::ItemData(int32_t index) const {
  Touch();
  CheckIndex(p_.list, index, Name());
  return p_.list.itemData[static_cast<size_t>(index)];
}
void ComboBox::SetItemData(int32_t index, int32_t v) {
  Touch();
  CheckIndex(p_.list, index, Name());
  p_.list.itemData[static_cast<size_t>(index)] = v;
}
int32_t ComboBox::NewIndex() const {
  Touch();
  return p_.list.newIndex;
}

void ComboBox::AddItem(const std::string& item, int32_t index) {
  Touch();
  const int32_t at = p_.list.Insert(item, index, Name());
  // Keeps the same entry chosen: with entry 2 chosen, an insertion at 2 moves it to 3, while one
  // at 3 leaves it alone. -1 stays -1, as at is never negative.
  if (p_.listIndex >= at)
    ++p_.listIndex;
}

void ComboBox::RemoveItem(int32_t index) {
  Touch();
  p_.list.Remove(index, Name());
  // Removing the chosen entry leaves none chosen, and removing one above it moves the index up
  // with its entry. Neither raises Click.
  if (p_.listIndex == index) {
    p_.listIndex = -1;
  } else if (p_.listIndex > index) {
    --p_.listIndex;
  }
}

void ComboBox::Clear() {
  Touch();
  p_.list.Clear();
  p_.listIndex = -1;
  p_.text.clear();
}

// Finds the entry without regard to case and leaves the rest to ChooseIndex. Usability is tested
// first here too, so that an unusable control is reported before a missing entry.
void ComboBox::Choose(const std::string& item) {
  RequirePersonCanUse("choose from");
  const int32_t index = p_.list.FindExact(item);
  if (index < 0) {
    throw UiScriptError("cannot choose \"" + item + "\" from " + Name() +
                        ": it is not in its list");
  }
  ChooseIndex(index);
}

// Everything that can refuse the choice is tested before the focus moves, so a refused choice
// raises no events from here.
void ComboBox::ChooseIndex(int32_t index) {
  RequirePersonCanUse("choose from");
  if (index < 0 || index >= p_.list.Count()) {
    throw UiScriptError("cannot choose entry " + std::to_string(index) + " of " + Name() +
                        ": it has " + std::to_string(p_.list.Count()) + " entries");
  }
  if (p_.locked)
    throw UiScriptError("cannot choose from " + Name() + ": it is locked");
  // Without the focus the choice is dropped silently: neither DropDown nor Click follows.
  if (!Focus())
    return;
  // DropDown is raised even when the current entry is picked again; Select then raises no Click.
  Fire(OnDropDown);
  Select(index);
}

void ComboBox::Type(const std::string& text) {
  RequirePersonCanUse("type into");
  if (p_.style == vbComboDropDownList) {
    throw UiScriptError("cannot type into " + Name() +
                        ": it is a drop-down list; a person can only choose from it");
  }
  if (p_.locked)
    throw UiScriptError("cannot type into " + Name() + ": it is locked");
  if (!Focus())
    return;
  // One KeyPress per code point, not per byte, so a character of several bytes arrives whole.
  for (char32_t c : runtime::utf8::Decode(text).codes) {
    int32_t ascii = static_cast<int32_t>(c);
    Fire(OnKeyPress, ascii);
    // ascii is tested after KeyPress has run: 0 drops the character, and any other value is what
    // gets applied.
    if (ascii != 0)
      ApplyCharacter(ascii);
  }
}

void ComboBox::ApplyCharacter(int32_t keyAscii) {
  // Tested again for each character, since a KeyPress handler can lock the box while Type is still
  // in its loop.
  if (p_.style == vbComboDropDownList || p_.locked)
    return;
  std::string text = p_.text;
  if (keyAscii == vbKeyBack) {
    // Backspace removes the last character, counted in characters and not bytes. The lower limit
    // of 0 keeps an empty text empty.
    text = runtime::Left(text, std::max<int64_t>(0, runtime::Len(text) - 1));
  } else if (keyAscii >= 32) {
    // Characters go at the end of the text. Codes below 32 other than Backspace, such as Enter
    // (13), end in the return below and change nothing.
    runtime::utf8::Append(text, static_cast<char32_t>(keyAscii));
  } else {
    return;
  }
  p_.text = text;
  // The choice follows the typing without a Click: with an entry "One", typing "on" gives -1 and
  // the "e" after it gives that entry's index.
  p_.listIndex = p_.list.FindExact(text);
  Fire(OnChange);
}

void ComboBox::ApplyKey(int32_t keyCode, int32_t) {
  // The empty list has to stop here: Up would otherwise compute max(-2, 0) = 0 and make Select
  // read an entry that does not exist.
  if (p_.locked || p_.list.Count() == 0)
    return;
  // Starting from -1, either arrow chooses entry 0. At the ends the index is held, not wrapped:
  // with 3 entries, Down on 2 gives 2 again, and Select raises nothing.
  if (keyCode == vbKeyDown)
    Select(std::min(p_.listIndex + 1, p_.list.Count() - 1));
  if (keyCode == vbKeyUp)
    Select(std::max(p_.listIndex - 1, 0));
}

std::string ComboBox::DescribeValue() const {
  const std::string text =
      p_.style == vbComboDropDownList ? ItemOrEmpty(p_.list, p_.listIndex, Name()) : p_.text;
  // Reads like "Red" (3 entries, ListIndex 0), with the quotes included.
  return "\"" + text + "\" (" + std::to_string(p_.list.Count()) + " entries, ListIndex " +
         std::to_string(p_.listIndex) + ")";
}

// --- ListBox --------------------------------------------------------------

ListBox::ListBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

int32_t ListBox::Style() const {
  Touch();
  return p_.style;
}
void ListBox::SetStyle(int32_t v) {
  RequireDesignTime();
  if (v != vbListBoxStandard && v != vbListBoxCheckbox)
    Raise(err::kInvalidPropertyValue, Name());
  p_.style = v;
}
int32_t ListBox::MultiSelect() const {
  Touch();
  return p_.multiSelect;
}
void ListBox::SetMultiSelect(int32_t v) {
  RequireDesignTime();
  if (v < vbMultiSelectNone || v > vbMultiSelectExtended)
    Raise(err::kInvalidPropertyValue, Name());
  p_.multiSelect = v;
}
bool ListBox::Sorted() const {
  Touch();
  return p_.list.sorted;
}
void ListBox::SetSorted(bool v) {
  RequireDesignTime();
  p_.list.sorted = v;
  if (v)
    p_.list.Sort();
}

std::string ListBox::Text() const {
  Touch();
  return ItemOrEmpty(p_.list, p_.listIndex, Name());
}

int32_t ListBox::ListIndex() const {
  Touch();
  return p_.listIndex;
}

void ListBox::SetListIndex(int32_t v) {
  Touch();
  if (v < -1 || v >= p_.list.Count())
    Raise(err::kInvalidPropertyValue, Name());
  // Setting the current index again raises no Click and leaves the selection flags as they are.
  if (v == p_.listIndex)
    return;
  // With single selection the flags mirror listIndex, so the old one is cleared before the new one
  // is set. In a multiple or check-box list the index is only the caret, and moving it leaves the
  // flags alone.
  if (!IsMulti()) {
    std::fill(p_.list.selected.begin(), p_.list.selected.end(), false);
    if (v >= 0)
      p_.list.selected[static_cast<size_t>(v)] = true;
  }
  p_.listIndex = v;
  if (!InDesign())
    Fire(OnClick);
}

int32_t ListBox::ListCount() const {
  Touch();
  return p_.list.Count();
}
std::string ListBox::List(int32_t index) const {
  Touch();
  return ItemOrEmpty(p_.list, index, Name());
}
void ListBox::SetList(int32_t index, const std::string& v) {
  Touch();
  CheckIndex(p_.list, index, Name());
  p_.list.items[static_cast<size_t>(index)] = v;
}
int32_t ListBox::ItemData(int32_t index) const {
  Touch();
  CheckIndex(p_.list, index, Name());
  return p_.list.itemData[static_cast<size_t>(index)];
}
void ListBox::SetItemData(int32_t index, int32_t v) {
  Touch();
  CheckIndex(p_.list, index, Name());
  p_.list.itemData[static_cast<size_t>(index)] = v;
}
int32_t ListBox::NewIndex() const {
  Touch();
  return p_.list.newIndex;
}

void ListBox::CheckRange(int32_t index) const {
  CheckIndex(p_.list, index, Name());
}

bool ListBox::Selected(int32_t index) const {
  Touch();
  CheckRange(index);
  return p_.list.selected[static_cast<size_t>(index)];
}

void ListBox::SetSelected(int32_t index, bool v) {
  Touch();
  CheckRange(index);
  // With single selection this is a move of ListIndex and raises Click. Clearing the current entry
  // gives -1; clearing another does nothing, as it was not selected.
  if (!IsMulti()) {
    if (v) {
      SetListIndex(index);
    } else if (p_.listIndex == index) {
      SetListIndex(-1);
    }
    return;
  }
  // Here only the flag changes; ListIndex stays where it is.
  ChangeSelected(index, v);
}

// Flags of multiple and check-box lists change through here, so ItemCheck comes only for a real
// change. A list without check boxes changes silently. The index must already be checked.
void ListBox::ChangeSelected(int32_t index, bool v) {
  const size_t i = static_cast<size_t>(index);
  if (p_.list.selected[i] == v)
    return;
  p_.list.selected[i] = v;
  if (p_.style == vbListBoxCheckbox && !InDesign())
    Fire(OnItemCheck, index);
}

int32_t ListBox::SelCount() const {
  Touch();
  return static_cast<int32_t>(std::count(p_.list.selected.begin(), p_.list.selected.end(), true));
}

int32_t ListBox::TopIndex() const {
  Touch();
  return p_.topIndex;
}

void ListBox::SetTopIndex(int32_t v) {
  Touch();
  // The inner max lets 0 pass for an empty list; with 5 entries, 0 to 4 are valid.
  if (v < 0 || v > std::max(0, p_.list.Count() - 1))
    Raise(err::kInvalidPropertyValue, Name());
  p_.topIndex = v;
}

int32_t ListBox::HorizontalExtent() const {
  Touch();
  return p_.horizontalExtent;
}
void ListBox::SetHorizontalExtent(int32_t v) {
  Touch();
  // A negative width becomes 0 instead of raising an error.
  p_.horizontalExtent = std::max(0, v);
}

void ListBox::AddItem(const std::string& item, int32_t index) {
  Touch();
  const int32_t at = p_.list.Insert(item, index, Name());
  // Same shift as in the combo box. The selection flags have already moved inside
  // ListEntries::Insert, so flag and index still meet on the same entry.
  if (p_.listIndex >= at)
    ++p_.listIndex;
}

void ListBox::RemoveItem(int32_t index) {
  Touch();
  p_.list.Remove(index, Name());
  if (p_.listIndex == index) {
    p_.listIndex = -1;
  } else if (p_.listIndex > index) {
    --p_.listIndex;
  }
  // Keeps the top line on an existing entry: with 5 entries and top 4, removing one gives 3. An
  // emptied list gives 0.
  p_.topIndex = std::min(p_.topIndex, std::max(0, p_.list.Count() - 1));
}

void ListBox::Clear() {
  Touch();
  p_.list.Clear();
  p_.listIndex = -1;
  p_.topIndex = 0;
}

// --- What a person does ---------------------------------------------------

void ListBox::ClickItem(int32_t index, int32_t shift) {
  RequirePersonCanUse("click into");
  if (index < 0 || index >= p_.list.Count()) {
    throw UiScriptError("cannot click entry " + std::to_string(index) + " of " + Name() +
                        ": it has " + std::to_string(p_.list.Count()) + " entries");
  }
  if (!Focus())
    return;
  // The selection changes between MouseDown and Click, so a MouseDown handler still sees the old
  // one and a Click handler the new one.
  Fire(OnMouseDown, vbLeftButton, shift, 0.0f, 0.0f);
  // A simple list toggles the clicked entry and ignores Shift and Ctrl.
  if (p_.multiSelect == vbMultiSelectSimple) {
    ChangeSelected(index, !p_.list.selected[static_cast<size_t>(index)]);
  } else if (p_.multiSelect == vbMultiSelectExtended) {
    if ((shift & vbShiftMask) && anchor_ >= 0) {
      // Selects from the anchor to the click and clears everything else: anchor 1 and a click on 3
      // of 5 entries select 1 to 3 and clear 0 and 4. The anchor stays, so the next Shift click
      // measures from the same entry.
      const int32_t lo = std::min(anchor_, index), hi = std::max(anchor_, index);
      for (int32_t i = 0; i < p_.list.Count(); ++i)
        ChangeSelected(i, i >= lo && i <= hi);
    } else if (shift & vbCtrlMask) {
      // Ctrl toggles this one entry, keeps the others, and makes it the start of a later Shift
      // range.
      ChangeSelected(index, !p_.list.selected[static_cast<size_t>(index)]);
      anchor_ = index;
    } else {
      // A plain click, or a Shift click before there is an anchor, leaves just this entry
      // selected.
      for (int32_t i = 0; i < p_.list.Count(); ++i)
        ChangeSelected(i, i == index);
      anchor_ = index;
    }
  }
  // SetListIndex raises nothing for an unchanged index, so a multiple list clicked on its caret
  // needs the separate Click below.
  const bool moved = index != p_.listIndex;
  if (moved) {
    SetListIndex(index);  // raises Click
  } else if (IsMulti()) {
    Fire(OnClick);  // the selection changed under the same caret
  }
  Fire(OnMouseUp, vbLeftButton, shift, 0.0f, 0.0f);
}

void ListBox::DblClickItem(int32_t index) {
  ClickItem(index);
  // Handlers run by the first click may have hidden the form or the list; a double-click can then
  // no longer arrive.
  if (!Parent().IsShown() || !IsEffectivelyVisible())
    return;
  Fire(OnDblClick);
}

void ListBox::CheckItem(int32_t index) {
  RequirePersonCanUse("tick an entry of");
  if (p_.style != vbListBoxCheckbox) {
    throw UiScriptError("cannot tick an entry of " + Name() + ": it has no check boxes");
  }
  if (index < 0 || index >= p_.list.Count()) {
    throw UiScriptError("cannot tick entry " + std::to_string(index) + " of " + Name() +
                        ": it has " + std::to_string(p_.list.Count()) + " entries");
  }
  if (!Focus())
    return;
  // The tick changes first, so ItemCheck comes before the Click that a moved caret raises.
  ChangeSelected(index, !p_.list.selected[static_cast<size_t>(index)]);
  if (index != p_.listIndex)
    SetListIndex(index);
}

void ListBox::ApplyKey(int32_t keyCode, int32_t) {
  // In an empty list Up would ask for entry 0, which SetListIndex refuses with an error.
  if (p_.list.Count() == 0)
    return;
  // The index stops at both ends, as in the combo box. In a multiple or check-box list the arrows
  // move only the caret.
  if (keyCode == vbKeyDown)
    SetListIndex(std::min(p_.listIndex + 1, p_.list.Count() - 1));
  if (keyCode == vbKeyUp)
    SetListIndex(std::max(p_.listIndex - 1, 0));
}

void ListBox::ApplyCharacter(int32_t keyAscii) {
  // Space toggles the tick at the caret, which needs a caret: with ListIndex -1 it does nothing.
  if (keyAscii == vbKeySpace && p_.style == vbListBoxCheckbox && p_.listIndex >= 0) {
    ChangeSelected(p_.listIndex, !p_.list.selected[static_cast<size_t>(p_.listIndex)]);
  }
}

std::string ListBox::DescribeValue() const {
  std::string out = "(" + std::to_string(p_.list.Count()) + " entries, ListIndex " +
                    std::to_string(p_.listIndex) + ")";
  // Lists at most ten entries; the count in front still gives the full number. Two entries with
  // the first selected read (2 entries, ListIndex 0) [x]"a" "b".
  for (int32_t i = 0; i < p_.list.Count() && i < 10; ++i) {
    out += std::string(" ") + (p_.list.selected[static_cast<size_t>(i)] ? "[x]" : "") + "\"" +
           p_.list.items[static_cast<size_t>(i)] + "\"";
  }
  return out;
}

}  // namespace corvane::forms
