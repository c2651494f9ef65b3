// TwoLists: the two-list chooser, which moves entries between a list of
// entries not chosen and a list of chosen ones with four buttons (add, add
// all, remove, remove all) and double-clicks, and shows the count of chosen
// entries in a label.
//
// The owner assigns the controls (lblSelected may stay unset) and calls
// Connect, which hands the buttons' clicks and the lists' double-clicks to
// this object; the object must outlive those controls' use.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/list_controls.h"

namespace corvane::common {

class TwoLists {
 public:
  forms::ListBox* lstNotChosen = nullptr;
  forms::ListBox* lstChosen = nullptr;
  forms::CommandButton* cmdAdd = nullptr;
  forms::CommandButton* cmdAddAll = nullptr;
  forms::CommandButton* cmdRemove = nullptr;
  forms::CommandButton* cmdRemoveAll = nullptr;
  forms::Label* lblSelected = nullptr;

  // Hooks the assigned controls' events to the handlers below.
  void Connect();

  // Moves the selected entries of source to the end of destination, the
  // last one first. Without an index the source's ListIndex is taken; -1
  // moves nothing.
  void ListsMove(forms::ListBox& source, forms::ListBox& destination,
                 std::optional<int32_t> index = std::nullopt);
  // The 0-based index of the first row whose first-column value is greater
  // than `value`, or the row count when there is none; 0 on an error.
  static int16_t ListBoxLineNo(const forms::ListBox& list, int16_t value);
  // "<n> contacts(s) selected" into lblSelected, when it is set.
  void LabelUpdate();

  void cmdAdd_Click();
  void cmdAddAll_Click();
  void cmdRemove_Click();
  void cmdRemoveAll_Click();
  void lstChosen_DblClick() { cmdRemove_Click(); }
  void lstNotChosen_DblClick() { cmdAdd_Click(); }

 private:
  void MoveSelected(forms::ListBox& from, forms::ListBox& to, const char* notice);
  void MoveAll(forms::ListBox& from, forms::ListBox& to, const char* question, const char* title);
};

}  // namespace corvane::common
