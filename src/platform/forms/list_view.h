// ListView: the common controls' list view, as the wizard's source list,
// cases page and filter editor use it (report view with check boxes).
//
// ColumnHeaders and ListItems are 1-based keyed collections. An item's
// SubItems(i) exist for i from 1 to ColumnHeaders.Count - 1; others raise
// 380. While Sorted, the items are kept in order of the SortKey column
// (0 is the item's Text) in SortOrder, without regard to case. ItemCheck is
// raised when a person ticks a box, not when code sets Checked; KeyDown is
// raised before the selection moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/keyed_items.h"

namespace corvane::forms {

inline constexpr int32_t lvwIcon = 0;
inline constexpr int32_t lvwSmallIcon = 1;
inline constexpr int32_t lvwList = 2;
inline constexpr int32_t lvwReport = 3;
inline constexpr int32_t lvwAscending = 0;
inline constexpr int32_t lvwDescending = 1;
inline constexpr int32_t lvwColumnLeft = 0;
inline constexpr int32_t lvwColumnRight = 1;
inline constexpr int32_t lvwColumnCenter = 2;

class ListView;

class ColumnHeader : public KeyedItem {
 public:
  std::string Text;
  int32_t Width = 1440;
  int32_t Alignment = lvwColumnLeft;
  std::string Tag;
  // The SubItems index this column shows (0 for the first, the items' Text).
  int32_t SubItemIndex() const { return Index() - 1; }
};

class ColumnHeaders : public KeyedItems<ColumnHeader> {
 public:
  ColumnHeaders() : KeyedItems("ColumnHeaders") {}
  // Add(, , text, width): width -1 keeps the default of 1440 twips.
  std::shared_ptr<ColumnHeader> Add(int32_t index = 0, const std::string& key = "",
                                    const std::string& text = "", int32_t width = -1,
                                    int32_t alignment = lvwColumnLeft);
};

class ListItem : public KeyedItem {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string v) { text_ = std::move(v); }
  // 1 .. ColumnHeaders.Count - 1; "" for a sub-item never set.
  std::string SubItems(int32_t index) const;
  void SetSubItems(int32_t index, std::string v);
  std::string Tag;
  bool Checked = false;
  bool Ghosted = false;
  bool Bold = false;
  uint32_t ForeColor = vbWindowText;
  std::string ToolTipText;
  bool Selected() const { return selected_; }
  // In a single-selection list, selecting one item clears the others.
  void SetSelected(bool v);

 private:
  friend class ListView;
  friend class ListItems;
  void CheckSubItem(int32_t index) const;
  std::string text_;
  std::vector<std::string> subItems_;  // [0] is SubItems(1)
  bool selected_ = false;
  ListView* owner_ = nullptr;
};

class ListItems : public KeyedItems<ListItem> {
 public:
  explicit ListItems(ListView& owner) : KeyedItems("ListItems"), owner_(&owner) {}
  std::shared_ptr<ListItem> Add(int32_t index = 0, const std::string& key = "",
                                const std::string& text = "");
  void Clear();

 private:
  friend class ListView;
  void Erase(size_t at) override;
  ListView* owner_;
};

struct ListViewProps {
  int32_t view = lvwIcon;
  bool checkboxes = false, fullRowSelect = false, gridLines = false;
  bool hideColumnHeaders = false, hideSelection = true, multiSelect = false;
  int32_t labelEdit = 0;
  bool sorted = false;
  int32_t sortKey = 0, sortOrder = lvwAscending;
};

class ListView : public ControlWith<ListViewProps> {
 public:
  ListView(Form& form, std::string name);
  ~ListView() override;
  std::string TypeName() const override { return "ListView"; }
  bool CanHaveFocus() const override { return true; }

  forms::ColumnHeaders& ColumnHeaders();
  forms::ListItems& ListItems();

  int32_t View() const;
  void SetView(int32_t v);
  bool Checkboxes() const;
  void SetCheckboxes(bool v);
  bool FullRowSelect() const;
  void SetFullRowSelect(bool v);
  bool GridLines() const;
  void SetGridLines(bool v);
  bool HideColumnHeaders() const;
  void SetHideColumnHeaders(bool v);
  bool HideSelection() const;
  void SetHideSelection(bool v);
  bool MultiSelect() const;
  void SetMultiSelect(bool v);
  int32_t LabelEdit() const;
  void SetLabelEdit(int32_t v);
  bool Sorted() const;
  void SetSorted(bool v);
  int32_t SortKey() const;
  void SetSortKey(int32_t v);
  int32_t SortOrder() const;
  void SetSortOrder(int32_t v);
  // The selected item (the last one selected in a multi-selection list), or nullptr.
  std::shared_ptr<ListItem> SelectedItem() const;
  void SetSelectedItem(const std::shared_ptr<ListItem>& item);

  std::function<void(ListItem& item)> OnItemCheck;
  std::function<void(ListItem& item)> OnItemClick;
  std::function<void(ColumnHeader& column)> OnColumnClick;

  // What a person does; items and columns are 1-based.
  void ClickItem(int32_t index);
  void DblClickItem(int32_t index);
  void CheckItem(int32_t index);
  void ClickColumn(int32_t index);

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;

 private:
  friend class ListItem;
  friend class ListItems;
  void Sort();
  void ItemSelected(ListItem& item, bool selected);
  void Adopt();
  ListItem& PersonItem(int32_t index, const char* action);

  forms::ColumnHeaders columns_;
  forms::ListItems items_;
  std::vector<std::shared_ptr<ColumnHeader>> designColumns_;
  std::vector<std::shared_ptr<ListItem>> designItems_;
  ListItem* selected_ = nullptr;
};

}  // namespace corvane::forms
