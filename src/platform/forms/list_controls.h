// ComboBox and ListBox.
//
// Both hold a list of texts with a number per entry (ItemData), optionally
// kept sorted (case-insensitively, as the platform sorts). Setting ListIndex
// from code raises Click when it changes. A drop-down list combo
// (vbComboDropDownList) takes only texts of its list: setting any other Text
// raises 383. A ListBox selects one entry, several (MultiSelect simple or
// extended), or has check boxes (Style vbListBoxCheckbox), where Selected(i)
// is the tick and a change of it raises ItemCheck.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace corvane::forms {

inline constexpr int32_t vbComboDropDown = 0;
inline constexpr int32_t vbComboSimple = 1;
inline constexpr int32_t vbComboDropDownList = 2;
inline constexpr int32_t vbMultiSelectNone = 0;
inline constexpr int32_t vbMultiSelectSimple = 1;
inline constexpr int32_t vbMultiSelectExtended = 2;
inline constexpr int32_t vbListBoxStandard = 0;
inline constexpr int32_t vbListBoxCheckbox = 1;

// The entries of a list and the rules for adding and removing them.
struct ListEntries {
  std::vector<std::string> items;
  std::vector<int32_t> itemData;
  std::vector<bool> selected;
  bool sorted = false;
  int32_t newIndex = -1;

  int32_t Count() const { return static_cast<int32_t>(items.size()); }
  // Where the item goes: the given index, or its sorted place; raises 5 out of range.
  int32_t Insert(const std::string& item, int32_t index, const std::string& source);
  void Remove(int32_t index, const std::string& source);
  void Clear();
  void Sort();
  // The first entry equal to the text without regard to case, or -1.
  int32_t FindExact(const std::string& text) const;
};

struct ComboBoxProps {
  ListEntries list;
  int32_t style = vbComboDropDown;
  std::string text;
  int32_t listIndex = -1;
  bool locked = false;
};

class ComboBox : public ControlWith<ComboBoxProps> {
 public:
  ComboBox(Form& form, std::string name);
  std::string TypeName() const override { return "ComboBox"; }
  bool CanHaveFocus() const override { return true; }

  int32_t Style() const;
  void SetStyle(int32_t v);  // at design only
  bool Sorted() const;
  void SetSorted(bool v);  // at design only
  bool Locked() const;
  void SetLocked(bool v);

  // The edit text; for a drop-down list, the chosen entry's text.
  std::string Text() const;
  void SetText(const std::string& v);
  int32_t ListIndex() const;
  void SetListIndex(int32_t v);  // -1 .. ListCount - 1, else 380
  int32_t ListCount() const;
  // "" for an index past the end; 381 below -1.
  std::string List(int32_t index) const;
  void SetList(int32_t index, const std::string& v);
  int32_t ItemData(int32_t index) const;
  void SetItemData(int32_t index, int32_t v);
  int32_t NewIndex() const;
  void AddItem(const std::string& item, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();

  std::function<void()> OnChange;
  std::function<void()> OnDropDown;

  // A person picks an entry from the list (raises DropDown, then Click when it changes).
  void Choose(const std::string& item);
  void ChooseIndex(int32_t index);
  // A person types into the edit part of a drop-down combo (raises Change).
  void Type(const std::string& text);

 protected:
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;

 private:
  void Select(int32_t index);
};

struct ListBoxProps {
  ListEntries list;
  int32_t listIndex = -1;
  int32_t topIndex = 0;
  int32_t multiSelect = vbMultiSelectNone;
  int32_t style = vbListBoxStandard;
  int32_t horizontalExtent = 0;
};

class ListBox : public ControlWith<ListBoxProps> {
 public:
  ListBox(Form& form, std::string name);
  std::string TypeName() const override { return "ListBox"; }
  bool CanHaveFocus() const override { return true; }

  int32_t Style() const;
  void SetStyle(int32_t v);  // at design only
  int32_t MultiSelect() const;
  void SetMultiSelect(int32_t v);  // at design only
  bool Sorted() const;
  void SetSorted(bool v);  // at design only

  std::string Text() const;  // the entry at ListIndex
  int32_t ListIndex() const;
  void SetListIndex(int32_t v);
  int32_t ListCount() const;
  std::string List(int32_t index) const;
  void SetList(int32_t index, const std::string& v);
  int32_t ItemData(int32_t index) const;
  void SetItemData(int32_t index, int32_t v);
  int32_t NewIndex() const;
  bool Selected(int32_t index) const;
  void SetSelected(int32_t index, bool v);
  int32_t SelCount() const;
  int32_t TopIndex() const;
  void SetTopIndex(int32_t v);
  // The scrolling width in pixels (what LB_SETHORIZONTALEXTENT sets).
  int32_t HorizontalExtent() const;
  void SetHorizontalExtent(int32_t v);
  void AddItem(const std::string& item, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();

  std::function<void(int32_t index)> OnItemCheck;

  // A person clicks an entry's text (with vbShiftMask or vbCtrlMask in an
  // extended list), double-clicks it, or clicks its check box.
  void ClickItem(int32_t index, int32_t shift = 0);
  void DblClickItem(int32_t index);
  void CheckItem(int32_t index);

 protected:
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;

 private:
  bool IsMulti() const {
    return p_.multiSelect != vbMultiSelectNone || p_.style == vbListBoxCheckbox;
  }
  void CheckRange(int32_t index) const;
  void ChangeSelected(int32_t index, bool v);
  int32_t anchor_ = -1;
};

}  // namespace corvane::forms
