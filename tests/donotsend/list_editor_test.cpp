// The do-not-send list editor: the button states, Edit and its input
// dialog, Delete matched by address, tabs in typed lines, the title-bar
// close of the input dialog, and a damaged data e-mail left untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/editor_test_support.h"
#include "donotsend/frm_do_not_send_list.h"
#include "donotsend/frm_get_user_input.h"

namespace corvane::donotsend {
namespace {

using testing::EditorTest;
using testing::Entries;

// A body as ADO writes the table: the initial schema and these rows.
std::string BodyWithRows(const std::vector<std::string>& rows) {
  // The rows keep the order given and are not escaped. An empty string makes a row with an empty
  // strEMail, which the editor lists under its placeholder text.
  std::string body = DoNotSendInitialBody();
  std::string data;
  for (const auto& r : rows)
    data += "    <z:row strEMail='" + r + "'/>\r\n";
  body.insert(body.find("</rs:data>"), data);
  return body;
}

class ListEditorTest : public EditorTest {
 protected:
  frmDoNotSendList& Editor(const std::vector<std::string>& rows) {
    // The body has to be in place before Load, since the editor fills its list from the data
    // e-mail then. A test that opens several tables must unload the editor between them.
    ReplaceDataMail(kDoNotSendSubject, BodyWithRows(rows));
    auto& editor = forms::Default<frmDoNotSendList>();
    editor.Load();
    return editor;
  }
  std::string Stored() { return StoredBody(kDoNotSendSubject); }
  static void SelectOnly(forms::ListBox& list, const std::vector<int32_t>& positions) {
    // Clears everything first, because the editor opens with its first entry selected. List
    // positions count from 0, unlike those of the table.
    for (int32_t i = 0; i < list.ListCount(); ++i)
      list.SetSelected(i, false);
    for (int32_t p : positions)
      list.SetSelected(p, true);
  }
  // Shows the editor modally: `person` acts on it, then it is closed.
  void Shown(frmDoNotSendList& editor, std::function<void(frmDoNotSendList&)> person) {
    // Registered before the modal Show, which returns only after cmdCancel has closed the form.
    // Several tests go on reading the editor's list after that.
    Ui().OnForm<frmDoNotSendList>([person](frmDoNotSendList& shown) {
      person(shown);
      shown.cmdCancel.Click();
    });
    editor.Show(forms::vbModal);
  }
  // The input dialog, when shown, gets these lines and the person's button.
  void AnswerInput(const std::string& text, bool ok = true) {
    // The text is captured by value: the handler runs later, when the dialog opens, and the
    // caller's string may be gone by then.
    Ui().OnForm<frmGetUserInput>([text, ok](frmGetUserInput& input) {
      input.txtUserInput.SetText(text);
      if (ok)
        input.cmdOk.Click();
      else
        input.Command1.Click();
    });
  }
};

TEST_F(ListEditorTest, ButtonStatesFollowTheSelection) {
  struct Row {
    const char* label;
    std::vector<std::string> rows;
    std::vector<int32_t> selected;
    bool edit, del;
  };
  // Edit needs exactly one selected entry and Delete at least one. Add stays enabled in each case,
  // even for an empty table.
  for (const Row& row :
       {Row{"empty table", {}, {}, false, false},
        Row{"none selected", {"a@x.com", "b@x.com"}, {}, false, false},
        Row{"one selected", {"a@x.com", "b@x.com"}, {1}, true, true},
        Row{"two selected", {"a@x.com", "b@x.com", "c@x.com"}, {0, 2}, false, true}}) {
    SCOPED_TRACE(row.label);
    auto& editor = Editor(row.rows);
    SelectOnly(editor.lstDoNotSendEmailAddress, row.selected);
    // The selection was set from code, so the button states are worked out again explicitly before
    // they are checked.
    editor.DisableEnableAddEdit();
    EXPECT_TRUE(editor.cmdAdd.Enabled());
    EXPECT_EQ(editor.cmdEdit.Enabled(), row.edit);
    EXPECT_EQ(editor.cmdDelete.Enabled(), row.del);
    editor.Unload();
  }
}

TEST_F(ListEditorTest, OpeningListsSortedWithTheFirstSelectedAndThePlaceholder) {
  auto& editor = Editor({"cat@x.com", "", "amy@x.com"});
  const auto entries = Entries(editor.lstDoNotSendEmailAddress);
  ASSERT_EQ(entries.size(), 3u);
  // Only the presence of the placeholder is checked, not its position. Entries cuts the trailing
  // blanks of the list's padded lines, which makes the plain comparison possible.
  EXPECT_NE(std::find(entries.begin(), entries.end(), kNoEmailGiven), entries.end());
  EXPECT_EQ(editor.lstDoNotSendEmailAddress.SelCount(), 1);
  EXPECT_TRUE(editor.lstDoNotSendEmailAddress.Selected(0));
  EXPECT_TRUE(editor.cmdEdit.Enabled());
  EXPECT_TRUE(editor.cmdDelete.Enabled());
}

// Double-click an entry, replace it by two lines: the old address and a
// new one come back once each, in one save.
TEST_F(ListEditorTest, EditIntoTwoLinesKeepsTheOldAndAddsTheNew) {
  auto& editor = Editor({"amy@x.com", "bob@x.com", "cat@x.com"});
  AnswerInput("bob@x.com\r\ndan@x.com");
  Shown(editor, [](frmDoNotSendList& shown) { shown.lstDoNotSendEmailAddress.DblClickItem(1); });
  const auto forms = Ui().Forms();
  // The first recorded form is the editor itself, so the input dialog is at index 1.
  ASSERT_GE(forms.size(), 2u);
  EXPECT_EQ(forms[1].form, "frmGetUserInput");
  EXPECT_EQ(forms[1].caption, "Edit email address - " + common::AppTitle());
  EXPECT_EQ(StoredAddresses(),
            (std::vector<std::string>{"amy@x.com", "bob@x.com", "cat@x.com", "dan@x.com"}));
}

// Edit removes and adds in one load and one save: when that save fails,
// the data e-mail keeps what it held, the edited address included.
TEST_F(ListEditorTest, AFailedSaveOfAnEditLosesNoAddress) {
  auto& editor = Editor({"amy@x.com", "bob@x.com"});
  const std::string before = Stored();
  // Set only after the editor has been prepared, so that the first save to fail is the one made by
  // the edit and not one made while setting up.
  Faults().FailNth("Item.Save", 1);
  AnswerInput("bob.new@x.com");
  Shown(editor, [](frmDoNotSendList& shown) { shown.lstDoNotSendEmailAddress.DblClickItem(1); });
  // Compares the whole body, not just the addresses, so a partial write of the removal would be
  // noticed too.
  EXPECT_EQ(Stored(), before);
  const auto titles = Messages();
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back().title, "Error:DoNotSendListSave - " + common::AppTitle());
}

TEST_F(ListEditorTest, EditIntoAnAddressAlreadyListedLeavesItOnce) {
  auto& editor = Editor({"amy@x.com", "bob@x.com", "cat@x.com"});
  AnswerInput("CAT@x.com");
  Shown(editor, [](frmDoNotSendList& shown) { shown.lstDoNotSendEmailAddress.DblClickItem(1); });
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"amy@x.com", "cat@x.com"}));
  EXPECT_EQ(Entries(editor.lstDoNotSendEmailAddress),
            (std::vector<std::string>{"amy@x.com", "cat@x.com"}));
}

// Cancel and the title bar's close change nothing; Edit without a
// selection says so.
TEST_F(ListEditorTest, CancelCloseAndNoSelectionChangeNothing) {
  auto& editor = Editor({"amy@x.com", "bob@x.com"});
  const std::string before = Stored();
  AnswerInput("new@x.com", false);
  // A second handler for the second dialog: the first double-click ends in Cancel, the other in
  // the close box. Both dialogs hold a valid new address, so only the way of closing keeps it out
  // of the table.
  Ui().OnForm<frmGetUserInput>([](frmGetUserInput& input) {
    input.txtUserInput.SetText("other@x.com");
    input.CloseBox();
  });
  Shown(editor, [](frmDoNotSendList& shown) {
    shown.lstDoNotSendEmailAddress.DblClickItem(0);
    shown.lstDoNotSendEmailAddress.DblClickItem(1);
    // Clicking the selected entry with Ctrl held takes away its selection and leaves none.
    shown.lstDoNotSendEmailAddress.ClickItem(1, forms::vbCtrlMask);
    ASSERT_EQ(shown.lstDoNotSendEmailAddress.SelCount(), 0);
    // With nothing selected both buttons are disabled, so they are enabled by hand to reach the
    // checks inside the click handlers.
    shown.cmdEdit.SetEnabled(true);
    shown.cmdEdit.Click();
    shown.cmdDelete.SetEnabled(true);
    shown.cmdDelete.Click();
  });
  EXPECT_EQ(Stored(), before);
  const auto messages = Messages();
  // The two dialogs closed without OK show no message; the two messages come from Edit and Delete.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Select a valid email to edit!");
  EXPECT_EQ(messages[0].title, "Invalid Email" + common::AppTitle());
  EXPECT_EQ(messages[0].style, forms::vbInformation);
  EXPECT_EQ(messages[1].text, "Select one or more email to delete!");
  EXPECT_EQ(messages[1].title, "No Emails Selected" + common::AppTitle());
}

// The list sorts the padded entries ("[No Email address given]" among
// them) and the table its addresses: rows are found by address.
TEST_F(ListEditorTest, DeleteRemovesExactlyTheSelectedAddresses) {
  auto& editor = Editor({"", "amy@x.com", "bob@x.com", "cat@x.com", "dan@x.com"});
  auto& list = editor.lstDoNotSendEmailAddress;
  // The table holds the blank address first; the list does not.
  ASSERT_NE(Entries(list).front(), kNoEmailGiven);
  std::vector<int32_t> chosen;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    const std::string e = Entries(list)[static_cast<size_t>(i)];
    if (e == kNoEmailGiven || e == "amy@x.com" || e == "cat@x.com")
      chosen.push_back(i);
  }
  ASSERT_EQ(chosen.size(), 3u);
  SelectOnly(list, chosen);
  // The No must leave all five entries and the selection in place, because the second click
  // deletes the same three without selecting them again.
  Answer({forms::vbNo, forms::vbYes});
  Shown(editor, [](frmDoNotSendList& shown) {
    shown.cmdDelete.Click();
    EXPECT_EQ(shown.lstDoNotSendEmailAddress.ListCount(), 5);
    shown.cmdDelete.Click();
  });
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"bob@x.com", "dan@x.com"}));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"bob@x.com", "dan@x.com"}));
  // After the deletion the list is filled again and its first entry is selected, as on opening.
  EXPECT_TRUE(list.Selected(0));
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Are you sure you want to delete the following email address(s)?");
  EXPECT_EQ(messages[0].title, "Delete Email Address - " + common::AppTitle());
  EXPECT_EQ(messages[0].style, forms::vbQuestion + forms::vbYesNo);
}

TEST_F(ListEditorTest, TheInputDialogRefusesBadLinesWithTheLineSelected) {
  struct Row {
    const char* label;
    std::string text;
    std::string editing;
    std::string message, title;
    // The selection expected in the text box, counted from 0; -1 means that it is not checked.
    int64_t selStart, selLength;
  };
  const std::string title = common::AppTitle();
  for (const Row& row :
       {Row{"blanks only", "   ", "", "Please enter the e-mail address",
            "Email Address missing - " + title, -1, -1},
        Row{"blanks, tabs and line breaks while editing", " \t\r\n  \r\n", "amy@x.com",
            "Please enter the e-mail address", "Email Address missing - " + title, -1, -1},
        Row{"invalid among valid", "good@x.com\r\n\r\n bad line \r\nok@x.com", "",
            "Please enter a valid Email Address", "Invalid Email Address - " + title, 14, 10},
        Row{"listed, not editing", "new@x.com\r\n AMY@x.com", "",
            "There is already an existing e-mail with this address.\r\nPlease enter another "
            "email address",
            "Existing Email Address - " + title, 11, 10}}) {
    SCOPED_TRACE(row.label);
    auto& editor = Editor({"amy@x.com"});
    auto& input = forms::Default<frmGetUserInput>();
    input.Load();
    // The dialog is driven directly here, so the test sets the address being edited itself; an
    // empty one means that a new address is being added.
    input.strEditEmail = row.editing;
    // Clears any earlier OK, so that Accepted afterwards speaks only of this showing.
    input.cmdOk.SetTag("");
    Ui().OnForm<frmGetUserInput>([&](frmGetUserInput& shown) {
      shown.txtUserInput.SetText(row.text);
      shown.cmdOk.Click();
      EXPECT_TRUE(shown.IsShown());
      if (row.selStart >= 0) {
        EXPECT_EQ(shown.txtUserInput.SelStart(), row.selStart);
        EXPECT_EQ(shown.txtUserInput.SelLength(), row.selLength);
      }
      shown.Command1.Click();
    });
    const size_t before = Messages().size();
    input.Show(forms::vbModal);
    const auto shown = MessagesFrom(before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, row.message);
    EXPECT_EQ(shown[0].title, row.title);
    EXPECT_EQ(shown[0].style, forms::vbInformation);
    EXPECT_FALSE(input.Accepted());
    EXPECT_EQ(input.Command1.Tag(), "Cancel");
    // Both default instances are unloaded so that the next row starts with a fresh dialog and
    // list.
    input.Unload();
    editor.Unload();
  }
}

TEST_F(ListEditorTest, AnAddressBeingEditedIsNotTestedAgainstTheList) {
  auto& editor = Editor({"amy@x.com"});
  auto& input = forms::Default<frmGetUserInput>();
  input.strEditEmail = "";
  EXPECT_TRUE(input.KeyAlreadyIn_List(editor.lstDoNotSendEmailAddress, " AMY@X.COM "));
  input.strEditEmail = "amy@x.com";
  EXPECT_FALSE(input.KeyAlreadyIn_List(editor.lstDoNotSendEmailAddress, "amy@x.com"));
}

TEST_F(ListEditorTest, TabsInATypedAddressAreRemoved) {
  auto& editor = Editor({"amy@x.com"});
  AnswerInput("\tne\tw@x.com\t\r\namy@x.com");
  Shown(editor, [](frmDoNotSendList& shown) { shown.lstDoNotSendEmailAddress.DblClickItem(0); });
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"amy@x.com", "new@x.com"}));
}

// A body that is no table: its message at each operation, and the data
// e-mail's body stays byte for byte.
TEST_F(ListEditorTest, ADamagedDataEmailIsNeverWritten) {
  auto& editor = Editor({"amy@x.com", "bob@x.com"});
  const std::string damaged = "<xml>this is no table</xml>";
  // The damage comes after the editor has loaded, so its list still shows two entries that can be
  // edited and deleted while the data e-mail can no longer be read.
  ReplaceDataMail(kDoNotSendSubject, damaged);
  auto& input = forms::Default<frmGetUserInput>();
  input.Load();
  input.txtUserInput.SetText("new@x.com");
  // Marks the dialog as confirmed without showing it, so that AddEmail can be called directly with
  // the typed text.
  input.cmdOk.SetTag("OK");
  editor.AddEmail();
  AnswerInput("new@x.com");
  // For the confirmation of the deletion; the boxes with one button do not use up this answer.
  Answer({forms::vbYes});
  Shown(editor, [](frmDoNotSendList& shown) {
    shown.lstDoNotSendEmailAddress.DblClickItem(0);
    shown.lstDoNotSendEmailAddress.ClickItem(1);
    shown.cmdDelete.Click();
  });
  EXPECT_EQ(Stored(), damaged);
  const auto texts = MessageTexts();
  const auto corrupted = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("appears to be corrupted") != std::string::npos;
  });
  // One message each for the add, the edit and the delete. A count of 3 also shows that the edit
  // reports the damage once and not separately for its removal and its addition.
  EXPECT_EQ(corrupted, 3);
}

}  // namespace
}  // namespace corvane::donotsend
