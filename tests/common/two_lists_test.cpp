// The two-list chooser.
#include "common/two_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fields_test_support.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "wizard/frm_wizard.h"

namespace corvane::common {
namespace {

// Drives a TwoLists chooser through a small form that has two multi-select lists, four buttons and
// a label. The fixture fills the left list with a to e, hands the chooser pointers to the controls
// and calls Connect, after which clicks on the form reach the chooser. The tests then compare the
// order of both lists, the caption that counts the chosen entries and the messages shown to the
// user.
class ChooserForm : public forms::Form {
 public:
  ChooserForm() : forms::Form("frmChooser") {
    lstNotChosen.SetMultiSelect(forms::vbMultiSelectExtended);
    lstChosen.SetMultiSelect(forms::vbMultiSelectExtended);
  }
  forms::ListBox lstNotChosen{*this, "lstNotChosen"};
  forms::ListBox lstChosen{*this, "lstChosen"};
  forms::CommandButton cmdAdd{*this, "cmdAdd"};
  forms::CommandButton cmdAddAll{*this, "cmdAddAll"};
  forms::CommandButton cmdRemove{*this, "cmdRemove"};
  forms::CommandButton cmdRemoveAll{*this, "cmdRemoveAll"};
  forms::Label lblSelected{*this, "lblSelected"};
};

std::vector<std::string> Entries(const forms::ListBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    out.push_back(list.List(i));
  return out;
}

class TwoListsTest : public testing::FieldsTest {
 protected:
  // The controls are handed over before Connect, because the chooser has no others to attach to.
  TwoListsTest() {
    form_ = forms::New<ChooserForm>();
    for (const char* name : {"a", "b", "c", "d", "e"})
      form_->lstNotChosen.AddItem(name);
    form_->Show();
    chooser_.lstNotChosen = &form_->lstNotChosen;
    chooser_.lstChosen = &form_->lstChosen;
    chooser_.cmdAdd = &form_->cmdAdd;
    chooser_.cmdAddAll = &form_->cmdAddAll;
    chooser_.cmdRemove = &form_->cmdRemove;
    chooser_.cmdRemoveAll = &form_->cmdRemoveAll;
    chooser_.lblSelected = &form_->lblSelected;
    chooser_.Connect();
  }
  ~TwoListsTest() override { form_->Unload(); }

  // Declared before chooser_, so the chooser, which points at the form's controls, is destroyed
  // first.
  std::shared_ptr<ChooserForm> form_;
  TwoLists chooser_;
};

TEST_F(TwoListsTest, MovesTheSelectedEntriesLastFirst) {
  // The plain click selects b, and the Ctrl clicks add c and e to the selection. The move takes
  // them from the bottom up and appends each one, so e, c, b follow the "z" that was there before.
  form_->lstNotChosen.ClickItem(1);
  form_->lstNotChosen.ClickItem(2, forms::vbCtrlMask);
  form_->lstNotChosen.ClickItem(4, forms::vbCtrlMask);
  form_->lstChosen.AddItem("z");
  chooser_.ListsMove(form_->lstNotChosen, form_->lstChosen);
  EXPECT_EQ((std::vector<std::string>{"a", "d"}), Entries(form_->lstNotChosen));
  EXPECT_EQ((std::vector<std::string>{"z", "e", "c", "b"}), Entries(form_->lstChosen));
}

TEST_F(TwoListsTest, AddWithoutASelectionTellsTheUser) {
  // The answer must be set up before the click, since the message comes up while the click is
  // handled.
  Ui().OnMessage("Please choose a contact from the left hand list first", forms::vbOK);
  form_->cmdAdd.Click();
  const auto shown = Messages();
  ASSERT_EQ(1u, shown.size()) << Ui().Report();
  EXPECT_EQ(forms::vbExclamation, shown[0].style);
  EXPECT_EQ("Select Contact", shown[0].title);
  EXPECT_EQ("0 contacts(s) selected", form_->lblSelected.Caption());
  EXPECT_EQ(5, form_->lstNotChosen.ListCount());
}

TEST_F(TwoListsTest, DoubleClicksMoveOneEntryEachWay) {
  form_->lstNotChosen.DblClickItem(2);
  EXPECT_EQ((std::vector<std::string>{"c"}), Entries(form_->lstChosen));
  EXPECT_EQ("1 contacts(s) selected", form_->lblSelected.Caption());
  form_->lstChosen.DblClickItem(0);
  EXPECT_EQ(0, form_->lstChosen.ListCount());
  // The entry that comes back is appended, so c ends up after e and not at its old place between b
  // and d.
  EXPECT_EQ((std::vector<std::string>{"a", "b", "d", "e", "c"}), Entries(form_->lstNotChosen));
}

TEST_F(TwoListsTest, AddAllAsksFirstAndMovesEveryEntry) {
  // Answering No must leave the right list empty; the same click answered with Yes then moves all
  // five, last first.
  Ui().OnMessage("Do you want to add all contacts?", forms::vbNo);
  form_->cmdAddAll.Click();
  EXPECT_EQ(0, form_->lstChosen.ListCount());
  Ui().OnMessage("Do you want to add all contacts?", forms::vbYes);
  form_->cmdAddAll.Click();
  EXPECT_EQ((std::vector<std::string>{"e", "d", "c", "b", "a"}), Entries(form_->lstChosen));
  EXPECT_EQ("5 contacts(s) selected", form_->lblSelected.Caption());
  // The pointer checked is that of the wizard's default form, not of the chooser form; it must be
  // back to normal once the move is done.
  EXPECT_EQ(forms::vbDefault, forms::Default<wizard::frmWizard>().MousePointer());
  // Messages are numbered from the start of the test, so index 0 is the question answered with No
  // and index 1 the one answered with Yes.
  EXPECT_EQ("Add All", Messages()[1].title);
  EXPECT_EQ(forms::vbYesNo + forms::vbQuestion, Messages()[1].style);
  // Nothing left to add.
  Ui().OnMessage("There are no contacts in the list to move!", forms::vbOK);
  form_->cmdAddAll.Click();
  EXPECT_EQ("No Contacts", Messages()[2].title);
  Ui().OnMessage("Do you want to remove all contacts?", forms::vbYes);
  form_->cmdRemoveAll.Click();
  EXPECT_EQ(5, form_->lstNotChosen.ListCount());
  EXPECT_EQ("Remove All", Messages()[3].title);
  EXPECT_EQ("0 contacts(s) selected", form_->lblSelected.Caption());
}

TEST_F(TwoListsTest, LineNumberOfTheFirstGreaterValue) {
  forms::ListBox& list = form_->lstChosen;
  for (const char* v : {"1", "5", "9"})
    list.AddItem(v);
  // The result equals the number of leading entries that are not greater than the value. With 1,
  // 5, 9 the value 4 gives 1, while 5 gives 2 because an equal entry is passed over, and 9 gives
  // 3, one past the last index.
  EXPECT_EQ(0, TwoLists::ListBoxLineNo(list, 0));
  EXPECT_EQ(1, TwoLists::ListBoxLineNo(list, 4));
  EXPECT_EQ(2, TwoLists::ListBoxLineNo(list, 5));
  EXPECT_EQ(3, TwoLists::ListBoxLineNo(list, 9));
  list.AddItem("x");
  // 20 is greater than 1, 5 and 9, so the search gets as far as "x", which is no number. The
  // result is then 0, the same as for a value below the first entry.
  EXPECT_EQ(0, TwoLists::ListBoxLineNo(list, 20));  // an error
}

}  // namespace
}  // namespace corvane::common
