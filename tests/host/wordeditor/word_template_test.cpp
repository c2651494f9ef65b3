// The add-in's Word template in the Word of a compose window: the Outlook
// 2002 builds that reach Word through the safe-item library, loading and
// marking the template, unloading and removing it, and a field typed into
// Word's selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/word_editor.h"
#include "platform/forms/msgbox_style.h"
#include "platform/word/errors.h"
#include "word_editor_test_support.h"

namespace corvane::host::testing {
namespace {

class WordTemplateTest : public WordEditorTest {};

TEST_F(WordTemplateTest, OnlyOutlook2002FromBuild6515TakesTheSafeItemRoute) {
  struct Case {
    const char* version;
    bool expected;
  };
  const Case cases[] = {
      {"10.0.0.6514", false}, {"10.0.0.6515", true}, {"10.0.0.6626", true},
      {"11.0.0.8000", false}, {"9.0.0.6515", false}, {"12.0.0.6515", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    StartWord(c.version);
    EXPECT_EQ(common::IsOutlook2002WordMailBuild(), c.expected);
  }
}

TEST_F(WordTemplateTest, LoadingFindsOrAddsTheTemplateAndBringsTheEmailBack) {
  struct Case {
    const char* label;
    bool file;       // the template file lies beside the add-in
    int known;       // 0: unknown to Word, 1: listed, not loaded, 2: loaded
    bool addFails;   // Word refuses to add it
    bool installed;  // expected afterwards
    bool message;    // the refusal is shown
  };
  const Case cases[] = {
      {"unknown: added and loaded", true, 0, false, true, false},
      {"listed: loaded", true, 1, false, true, false},
      {"already loaded: only the window", true, 2, false, true, false},
      {"no file: nothing", false, 0, false, false, false},
      {"refused by Word: told", true, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartWord("11.0.0.8169", c.file);
    newInspector_.Disconnect();  // windows unwrapped: the loading is the test's alone
    if (c.known > 0)
      Word()->AddIns()->Add(TemplatePath().string(), c.known == 2);
    if (c.addFails)
      Word()->Faults().Knob("AddIns.Add").FailNth(1);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    auto mine = Compose("Mine");
    Compose("In front");
    const int32_t listed = Word()->AddIns()->Count();

    common::WordTemplateLoad(mine.inspector, kWordTemplateFile);

    EXPECT_EQ(app_->ActiveInspector(), mine.inspector) << "the e-mail's window is in front";
    EXPECT_EQ(Word()->AddIns()->Count(), listed + (c.known == 0 && c.installed ? 1 : 0));
    EXPECT_EQ(Entry() && Entry()->Installed(), c.installed);
    EXPECT_EQ(Word()->CommandBars()->Find("Corvane") != nullptr, c.installed);
    const auto shown = Ui().Messages();
    ASSERT_EQ(shown.size(), c.message ? 1u : 0u) << Ui().Report();
    if (c.message) {
      EXPECT_NE(shown[0].text.find("Command failed"), std::string::npos) << "the description";
      EXPECT_EQ(shown[0].style, forms::vbOKOnly);
      EXPECT_EQ(shown[0].title, common::AppTitle());
    }
  }
}

TEST_F(WordTemplateTest, ANewEmailInWordGetsTheTemplatesToolbarKeptAsSaved) {
  auto first = Compose("First");
  ASSERT_TRUE(Entry());
  EXPECT_TRUE(Entry()->Installed());
  auto bar = Word()->CommandBars()->Find("Corvane");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->Controls()->Item(com::Variant("&Corvane Wizard"))->Visible());
  EXPECT_FALSE(bar->Controls()->Item(com::Variant("Save &Template"))->Visible());
  // A second window: the template is not added again; each activation
  // leaves the template as saved after the toolbar's changes.
  Compose("Second");
  first.inspector->Activate();
  EXPECT_EQ(Word()->AddIns()->Count(), 1);
  EXPECT_TRUE(Word()->Templates()->Find(TemplatePath().string())->Saved());
}

TEST_F(WordTemplateTest, MarkingSavedKeepsWordFromAskingAboutTheTemplate) {
  auto window = Compose();
  Install();
  auto loaded = Word()->Templates()->Find(TemplatePath().string());
  ASSERT_TRUE(loaded);
  loaded->MarkChanged();  // the add-in re-captioned a control of its toolbar
  common::WordTemplateMarkSaved(window.inspector, kWordTemplateFile);
  EXPECT_TRUE(loaded->Saved());
  // A template Word does not hold: nothing is raised.
  Entry()->SetInstalled(false);
  EXPECT_NO_THROW(common::WordTemplateMarkSaved(window.inspector, kWordTemplateFile));
}

TEST_F(WordTemplateTest, UnloadingTakesTheTemplateOutOfWordsList) {
  struct Case {
    const char* label;
    int known;  // 0: unknown, 1: listed, not loaded, 2: loaded
    bool remove;
    bool listedAfter;
  };
  const Case cases[] = {
      {"loaded, removed", 2, true, false},
      {"loaded, kept in the list", 2, false, true},
      {"unknown: added and at once removed", 0, true, false},
      {"listed, not loaded: left as it is", 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartWord("11.0.0.8169");
    if (c.known > 0)
      Word()->AddIns()->Add(TemplatePath().string(), c.known == 2);
    std::shared_ptr<word::Template> loaded = Word()->Templates()->Find(TemplatePath().string());
    if (loaded)
      loaded->MarkChanged();

    common::UnLoadAddin(com::ObjectPtr(Word()), c.remove);

    EXPECT_EQ(Entry() != nullptr, c.listedAfter);
    EXPECT_FALSE(Entry() && Entry()->Installed());
    EXPECT_FALSE(Word()->Templates()->Find(TemplatePath().string())) << "not loaded";
    EXPECT_FALSE(Word()->CommandBars()->Find("Corvane"));
    if (loaded) {
      EXPECT_TRUE(loaded->Saved()) << "unloaded as saved: Word asks nothing";
    }
  }
  // No template file: Word's list stays as it was, nothing is raised.
  StartWord("11.0.0.8169", false);
  EXPECT_NO_THROW(common::UnLoadAddin(com::ObjectPtr(Word()), true));
  EXPECT_EQ(Word()->AddIns()->Count(), 0);
}

TEST_F(WordTemplateTest, AFieldTypedIntoWordIsLeftUnproofedWithTheCursorAfterIt) {
  auto window = Compose();
  auto document = Word()->ActiveDocument();
  ASSERT_TRUE(document);
  document->SetText("Dear ,");
  document->Selection()->MoveRight(1, 5, 0);

  EXPECT_TRUE(common::WordSelectionInsert("[FirstName]"));
  document->Selection()->TypeText("x");

  EXPECT_EQ(document->Text(), "Dear [FirstName]x,");
  for (size_t i = 5; i < 16; ++i)
    EXPECT_TRUE(document->NoProofingAt(i)) << i;
  EXPECT_FALSE(document->NoProofingAt(16)) << "what is typed next is proofed";
  EXPECT_FALSE(document->NoProofingAt(4));
}

TEST_F(WordTemplateTest, NoFieldIsTypedWithoutAnEmailThatWordEdits) {
  struct Case {
    const char* label;
    const char* version;
    const char* editor;
    int window;  // 0: none, 1: an e-mail, 2: a post
  };
  const Case cases[] = {
      {"no window", "11.0.0.8169", "word", 0},
      {"a post", "11.0.0.8169", "word", 2},
      {"Outlook's own editor", "11.0.0.8169", "html", 1},
      {"Outlook 2000's Word", "9.0.0.2711", "word", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartWord(c.version);
    if (std::string(c.editor) != "word") {
      Start(c.version, c.editor);
      app_->WindowsRef().UseWord(Word());
    }
    if (c.window == 1)
      Compose();
    if (c.window == 2)
      Open(ItemIn(PostFolder(), "A post"));
    auto document = Word()->ActiveDocument();
    const std::string before = document ? document->Text() : "";
    EXPECT_FALSE(common::WordSelectionInsert("[FirstName]"));
    if (document) {
      EXPECT_EQ(document->Text(), before);
    }
  }
}

}  // namespace
}  // namespace corvane::host::testing
