// The unsubscribe key-word editor: the words read from the setting, Add
// and its refusals, Delete, Reset, and the join stored after each.
#include "donotsend/frm_add_unsubcribe_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "common/unsubscribe_keywords.h"
#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/editor_test_support.h"
#include "donotsend/frm_enter_unsbscrb_wrd.h"

namespace corvane::donotsend {
namespace {

using testing::EditorTest;
using testing::Entries;

class KeyWordEditorTest : public EditorTest {
 protected:
  // Loads the default instance without showing it, so a test can read its controls directly. After
  // an Unload, the next call loads it again from the stored setting.
  frmAddUnsubcribeWords& Words() {
    auto& words = forms::Default<frmAddUnsubcribeWords>();
    words.Load();
    return words;
  }
  // Shows the editor modally: `person` acts on it, then closes it.
  void Shown(std::function<void(frmAddUnsubcribeWords&)> person) {
    // The handler has to be registered before Show, because a modal Show returns only once the
    // form is closed. The click on cmdClose ends it.
    Ui().OnForm<frmAddUnsubcribeWords>([person](frmAddUnsubcribeWords& shown) {
      person(shown);
      shown.cmdClose.Click();
    });
    Words().Show(forms::vbModal);
  }
  // The input dialog, when shown, gets these words typed and OK pressed on
  // each until one is taken; then Cancel when it still shows.
  void AnswerInput(std::vector<std::string> words) {
    Ui().OnForm<frmEnterUnsbscrbWrd>([words](frmEnterUnsbscrbWrd& input) {
      for (const auto& w : words) {
        // An accepted word closes the dialog, and the words after it are then not typed. A refused
        // word leaves it open for the next one.
        if (!input.IsShown())
          break;
        input.txtUserInput.SetText(w);
        input.cmdOk.Click();
      }
      // Without this Cancel a dialog whose words were all refused, or which got none, would stay
      // open.
      if (input.IsShown())
        input.Command1.Click();
    });
  }
  // Reads through the program's own getter, which gives the defaults when nothing is stored. Tests
  // that must tell "nothing stored" from "defaults stored" read the raw setting with "absent" as
  // fallback.
  static std::string Stored() { return common::UnsubscribeKeyWordsGet(); }
};

TEST_F(KeyWordEditorTest, NoStoredSettingListsTheTwoDefaults) {
  auto& words = Words();
  EXPECT_EQ(Entries(words.lstUnsubscwrds), (std::vector<std::string>{"unsubscribe", "undeliver"}));
  EXPECT_EQ(words.Caption(), "Unsubscribe Key Words - " + common::AppTitle());
  EXPECT_TRUE(words.cmdDelete.Enabled());
  words.Unload();
  // A cancelled Add stores the unchanged list.
  AnswerInput({});
  Shown([](frmAddUnsubcribeWords& shown) { shown.cmdAdd.Click(); });
  // The stored form is the words joined by the separator c#r#v18, with none before the first word
  // or after the last.
  EXPECT_EQ(common::GetSettingValue(common::kUnsubscribeKeyWordsName, "absent"),
            "unsubscribec#r#v18undeliver");
}

// Each typed word: accepted (appended, selected alone, stored) or refused
// with its message, the dialog open and the text selected.
TEST_F(KeyWordEditorTest, AddAcceptsOrRefusesATypedWord) {
  const std::string title = common::AppTitle();
  const std::string invalid =
      "Invalid character in the word. \r\nFollowing characters are not supported: \r\n"
      "&  '  >  <  \"\r\n\r\nPlease enter a valid word.";
  struct Row {
    const char* label;
    std::string typed;
    std::string message, messageTitle;  // "" when accepted
    std::string stored;
  };
  const std::string both = "unsubscribec#r#v18undeliver";
  // The separator row is refused because "stopc#r#v18go" would otherwise read back as the two
  // words stop and go. The existing word is found after trimming and without regard to case, so "
  // UnSubscribe " matches unsubscribe.
  for (const Row& row : {
           Row{"blanks around, inner blank kept", "  remove me  ", "", "",
               both + "c#r#v18remove me"},
           Row{"tabs removed", "ta\tke\t", "", "", both + "c#r#v18take"},
           Row{"existing in other case", " UnSubscribe ",
               "There is already an existing word. \r\n\r\nPlease enter another word",
               "Existing Word - " + title, both},
           Row{"tabs and blanks only", " \t \t ", "Please enter a word!",
               "No text Entered - " + title, both},
           Row{"ampersand", "a&b", invalid, "Invalid word - " + title, both},
           Row{"apostrophe", "don't", invalid, "Invalid word - " + title, both},
           Row{"the separator", "stopc#r#v18go", invalid, "Invalid word - " + title, both},
       }) {
    SCOPED_TRACE(row.label);
    // Accepted rows store a third word, so each round puts back the two-word list first.
    common::UnsubscribeKeyWordsSave(both);
    Ui().OnForm<frmEnterUnsbscrbWrd>([&](frmEnterUnsbscrbWrd& input) {
      EXPECT_EQ(input.Caption(), "Add unsubscribe words");
      EXPECT_EQ(input.lblMessage.Caption(), "Enter the Unsubscribe Word added in Subject");
      input.txtUserInput.SetText(row.typed);
      input.cmdOk.Click();
      if (!row.message.empty()) {
        EXPECT_TRUE(input.IsShown());
        // The selection is checked for refused words only; a line of tabs and blanks counts as no
        // text and has its own message.
        if (row.messageTitle != "No text Entered - " + title) {
          EXPECT_EQ(input.txtUserInput.SelStart(), 0);
          EXPECT_EQ(input.txtUserInput.SelLength(),
                    static_cast<int64_t>(input.txtUserInput.Text().size()));
        }
        // A refusal keeps the dialog open, so it has to be cancelled here before the editor's Add
        // can return.
        input.Command1.Click();
      }
    });
    const size_t before = Messages().size();
    Shown([&](frmAddUnsubcribeWords& shown) {
      shown.cmdAdd.Click();
      if (row.message.empty()) {
        const auto& list = shown.lstUnsubscwrds;
        // The new word goes to the end of the list. It must be the only selected entry, so the
        // selection that was there before has been dropped.
        EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
        EXPECT_EQ(list.SelCount(), 1);
      }
    });
    const auto shownMessages = MessagesFrom(before);
    if (row.message.empty()) {
      EXPECT_TRUE(shownMessages.empty());
    } else {
      ASSERT_EQ(shownMessages.size(), 1u);
      EXPECT_EQ(shownMessages[0].text, row.message);
      EXPECT_EQ(shownMessages[0].title, row.messageTitle);
      EXPECT_EQ(shownMessages[0].style, forms::vbInformation);
    }
    // A refused word leaves the setting exactly as this round began; an accepted one adds the
    // separator and the cleaned word.
    EXPECT_EQ(common::GetSettingValue(common::kUnsubscribeKeyWordsName, "absent"), row.stored);
  }
}

// Every word deleted: "" stored, the editor opens empty with Delete
// disabled, and a folder collection reports that no words are left.
TEST_F(KeyWordEditorTest, DeletingEveryWordStoresEmpty) {
  // One Yes for each of the two deletions.
  Answer({forms::vbYes, forms::vbYes});
  Shown([](frmAddUnsubcribeWords& shown) {
    // The second entry goes first; the one left is then at position 0.
    shown.lstUnsubscwrds.ClickItem(1);
    shown.cmdDelete.Click();
    shown.lstUnsubscwrds.ClickItem(0);
    shown.cmdDelete.Click();
    EXPECT_FALSE(shown.cmdDelete.Enabled());
  });
  // The empty string must be stored as a real value. If the setting were missing instead, the
  // editor would open with the two defaults again.
  EXPECT_EQ(common::GetSettingValue(common::kUnsubscribeKeyWordsName, "absent"), "");
  auto& again = Words();
  EXPECT_EQ(again.lstUnsubscwrds.ListCount(), 0);
  EXPECT_FALSE(again.cmdDelete.Enabled());
  again.Unload();
  const auto confirm = Messages().front();
  EXPECT_EQ(confirm.text, "Are you sure you want to delete the selected item(s)?");
  EXPECT_EQ(confirm.title, "Confirm delete - " + common::AppTitle());
  EXPECT_EQ(confirm.style, forms::vbQuestion + forms::vbYesNo);

  forms::Default<frmDoNotSendWizard>().Load();
  auto table = std::make_shared<clsDoNotSendList>();
  table->InitialiseRS();
  const size_t before = Messages().size();
  FilterFolderToMakeRecordset(table, kUnsubscribeMode, false);
  const auto shown = MessagesFrom(before);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "No Unsubscribe Words - " + common::AppTitle());
}

TEST_F(KeyWordEditorTest, DeleteWithoutASelectionOrAnsweredNoKeepsTheWords) {
  // A single answer is enough: the first Delete has no selection and only shows a notice, so the
  // No is still queued for the confirmation of the second.
  Answer({forms::vbNo});
  Shown([](frmAddUnsubcribeWords& shown) {
    shown.cmdDelete.Click();
    shown.lstUnsubscwrds.ClickItem(0);
    shown.cmdDelete.Click();
  });
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Please select an item from the list");
  EXPECT_EQ(messages[0].title, "No item selected - " + common::AppTitle());
  EXPECT_EQ(Stored(), "unsubscribec#r#v18undeliver");
  // The getter on the line above returns the defaults, while the raw setting is still missing:
  // neither attempt wrote anything.
  EXPECT_EQ(common::GetSettingValue(common::kUnsubscribeKeyWordsName, "absent"), "absent");
}

TEST_F(KeyWordEditorTest, ResetAnsweredNoKeepsAndYesRestoresTheDefaults) {
  common::UnsubscribeKeyWordsSave("removec#r#v18bounce");
  Answer({forms::vbNo});
  Shown([](frmAddUnsubcribeWords& shown) { shown.cmdReset.Click(); });
  EXPECT_EQ(Stored(), "removec#r#v18bounce");
  const auto reset = Messages().back();
  EXPECT_EQ(reset.text,
            "This action will reset your list of unsubscribe keywords.\r\nYou will lose any "
            "changes you made to your unsubscribe list.\r\n\r\nDo you want to continue?");
  EXPECT_EQ(reset.title, "Confirm reset - " + common::AppTitle());
  Answer({forms::vbYes});
  Shown([](frmAddUnsubcribeWords& shown) {
    shown.cmdReset.Click();
    // The open list itself must show the defaults right after the reset, not only the stored
    // setting.
    EXPECT_EQ(Entries(shown.lstUnsubscwrds),
              (std::vector<std::string>{"unsubscribe", "undeliver"}));
  });
  EXPECT_EQ(common::GetSettingValue(common::kUnsubscribeKeyWordsName, "absent"),
            "unsubscribec#r#v18undeliver");
}

TEST_F(KeyWordEditorTest, TheJoinDropsEmptyEntriesAtTheFront) {
  auto& words = Words();
  words.lstUnsubscwrds.Clear();
  for (const char* w : {"", "", "stop", "", "end"})
    words.lstUnsubscwrds.AddItem(w);
  // The two empty entries before "stop" disappear without a separator. The empty one in the middle
  // stays, which gives two separators side by side between stop and end.
  EXPECT_EQ(JoinKeyWords(words.lstUnsubscwrds), "stopc#r#v18c#r#v18end");
}

}  // namespace
}  // namespace corvane::donotsend
