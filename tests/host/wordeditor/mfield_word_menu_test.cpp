// The Word template's Insert m-Field menu on Outlook 2003: each entry the
// compose window's wrapper puts there is hooked, and a click types the field
// through the template's macro where Word's cursor stands (the separator
// types nothing); a rebuilt menu's entries type theirs; with two windows in
// Word, whose toolbar they share, a click types its field once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "host/mfield_command_bar.h"
#include "platform/com/variant.h"
#include "platform/word/document.h"
#include "platform/word/selection.h"
#include "wizard/frm_wizard.h"
#include "word_editor_test_support.h"

namespace corvane::host::testing {
namespace {

class WordMFieldClickTest : public WordEditorTest {
 protected:
  word::CommandBarControlPtr Menu() {
    auto bar = Word()->CommandBars()->Find("Corvane");
    EXPECT_TRUE(bar);
    return bar ? bar->Controls()->Item(com::Variant("Insert &m-Field")) : nullptr;
  }
  // A person clicks the entry of that caption.
  void Click(const std::string& caption) {
    Menu()->Controls()->Item(com::Variant(caption))->Execute();
  }
  // The document of the window in Word, its text "Dear ," with the cursor
  // after "Dear ".
  word::DocumentPtr DocumentOf(const Window&) {
    auto document = Word()->ActiveDocument();
    EXPECT_TRUE(document);
    document->SetText("Dear ,");
    document->Selection()->MoveRight(1, 5, 0);
    return document;
  }
};

TEST_F(WordMFieldClickTest, AClickTypesTheFieldWhereTheCursorStands) {
  struct Case {
    const char* caption;
    const char* text;  // after the click and an "x" typed next
  };
  const Case cases[] = {
      {"FirstName", "Dear [FirstName]x,"},
      {"WebPage", "Dear [WebPage]x,"},
      {"--------------------------------------", "Dear x,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto window = Compose("Offer");
    auto document = DocumentOf(window);
    ASSERT_EQ(Menu()->Controls()->Count(), 59);
    Click(c.caption);
    document->Selection()->TypeText("x");
    EXPECT_EQ(document->Text(), c.text);
    window.inspector->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(WordMFieldClickTest, ARebuiltMenusEntriesTypeTheirFieldsOnceWithTwoWindowsInWord) {
  auto window = Compose("Here", true);
  auto document = DocumentOf(window);
  auto& g = common::Globals();
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = window.item->EntryID();
  window.wrapper->SetMFieldValues(
      com::Variant(com::SafeArray::Of({"Name", "Email", wizard::kDuplicatesColumn,
                                       wizard::kDoNotSendToColumn, wizard::kTickedColumn})),
      true, false);
  Click("Email");
  EXPECT_EQ(document->Text(), "Dear [Email],");

  // A second window in Word fills the shared menu with its own entries: the
  // first window's handlers went with the entries they were made for.
  g.gWizardLoaded = false;
  g.gWizardLoadedOnInsptEID.clear();
  auto other = Compose("Other");
  auto otherDocument = DocumentOf(other);
  ASSERT_EQ(Menu()->Controls()->Count(), 59);
  Click("FirstName");
  EXPECT_EQ(otherDocument->Text(), "Dear [FirstName],");
  EXPECT_EQ(document->Text(), "Dear [Email],");
}

}  // namespace
}  // namespace corvane::host::testing
