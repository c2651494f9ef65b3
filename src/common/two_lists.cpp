// The two-list chooser.
#include "common/two_lists.h"

#include <string>

#include "platform/com/variant.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "wizard/frm_wizard.h"

namespace corvane::common {

// Controls left null are skipped. The handlers capture this object's address, so it must be
// neither moved nor destroyed while the controls can still raise events.
void TwoLists::Connect() {
  if (cmdAdd)
    cmdAdd->OnClick = [this] { cmdAdd_Click(); };
  if (cmdAddAll)
    cmdAddAll->OnClick = [this] { cmdAddAll_Click(); };
  if (cmdRemove)
    cmdRemove->OnClick = [this] { cmdRemove_Click(); };
  if (cmdRemoveAll)
    cmdRemoveAll->OnClick = [this] { cmdRemoveAll_Click(); };
  if (lstChosen)
    lstChosen->OnDblClick = [this] { lstChosen_DblClick(); };
  if (lstNotChosen)
    lstNotChosen->OnDblClick = [this] { lstNotChosen_DblClick(); };
}

void TwoLists::ListsMove(forms::ListBox& source, forms::ListBox& destination,
                         std::optional<int32_t> index) {
  // The index serves only as a gate: any value other than -1 lets the move go on, and the rows
  // moved are always the selected ones.
  if (index.value_or(source.ListIndex()) == -1)
    return;
  int32_t toMove = source.SelCount();
  // Going backwards keeps the row numbers valid, since removing row i shifts only rows already
  // visited. With B and D selected in A, B, C, D, the destination receives D, then B. The loop
  // stops early once the counted selection has been moved.
  for (int32_t i = source.ListCount() - 1; i >= 0 && toMove > 0; --i) {
    if (!source.Selected(i))
      continue;
    destination.AddItem(source.List(i));
    source.RemoveItem(i);
    --toMove;
  }
}

int16_t TwoLists::ListBoxLineNo(const forms::ListBox& list, int16_t value) {
  try {
    const int32_t count = list.ListCount();
    for (int32_t i = 0; i < count; ++i) {
      // For rows 2, 5, 9 a value of 5 gives row 2 and a value of 9 gives 3, the row count. In an
      // ascending list this is the place to insert the value after its equals. A row that is not a
      // number raises an error and leads to 0.
      if (runtime::CDbl(com::Variant(list.List(i))) > value)
        return static_cast<int16_t>(i);
    }
    return static_cast<int16_t>(count);
  } catch (...) {
    return 0;
  }
}

void TwoLists::LabelUpdate() {
  // Without a label nothing is read, so lstChosen is needed here only when lblSelected is set.
  if (lblSelected)
    lblSelected->SetCaption(std::to_string(lstChosen->ListCount()) + " contacts(s) selected");
}

// Shared by the add and remove buttons and the double-clicks; the direction lies in the order of
// the two lists. With nothing selected the user is told and the focus goes to the source list.
void TwoLists::MoveSelected(forms::ListBox& from, forms::ListBox& to, const char* notice) {
  if (from.SelCount() > 0) {
    ListsMove(from, to);
  } else {
    forms::MsgBox(notice, forms::vbExclamation, "Select Contact");
    from.SetFocus();
  }
  LabelUpdate();
}

void TwoLists::MoveAll(forms::ListBox& from, forms::ListBox& to, const char* question,
                       const char* title) {
  if (from.ListCount() == 0) {
    forms::MsgBox("There are no contacts in the list to move!", forms::vbExclamation,
                  "No Contacts");
  } else if (forms::MsgBox(question, forms::vbYesNo + forms::vbQuestion, title) == forms::vbYes) {
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.SetMousePointer(forms::vbHourglass);
    // Moving everything reuses ListsMove by selecting all rows first. As that works from the last
    // row up, A, B, C arrive as C, B, A.
    for (int32_t i = 0; i < from.ListCount(); ++i)
      from.SetSelected(i, true);
    wizard.SetMousePointer(forms::vbDefault);
    // Every entry is selected: move them whatever entry has the focus (the
    // list's ListIndex may still be -1 after selecting from code).
    ListsMove(from, to, 0);
  }
  LabelUpdate();
}

// Dereferences both list pointers without a test, as the other three button handlers do, so both
// lists must be assigned before any event can arrive.
void TwoLists::cmdAdd_Click() {
  MoveSelected(*lstNotChosen, *lstChosen, "Please choose a contact from the left hand list first");
}

void TwoLists::cmdRemove_Click() {
  MoveSelected(*lstChosen, *lstNotChosen, "Please choose a contact from the right hand list first");
}

void TwoLists::cmdAddAll_Click() {
  MoveAll(*lstNotChosen, *lstChosen, "Do you want to add all contacts?", "Add All");
}

void TwoLists::cmdRemoveAll_Click() {
  MoveAll(*lstChosen, *lstNotChosen, "Do you want to remove all contacts?", "Remove All");
}

}  // namespace corvane::common
