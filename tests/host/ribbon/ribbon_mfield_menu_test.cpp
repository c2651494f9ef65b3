// The compose ribbon's Insert m-Field menu: the 62 contact fields by default,
// the wizard's own file fields for the e-mail it works on, names that must
// survive the menu's XML and the keyboard, and what a click types where.
#include "host/ribbon_mfield_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "ribbon_test_support.h"
#include "sim/compose_editor.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {
namespace {

using sim::ComposeField;

// Checks which names the compose window's m-Field menu offers and what a click puts into the
// e-mail. Compose opens a window, WizardOpen sets the wizard form and the two globals the menu
// goes by, OpenMenu makes the ribbon fetch the items, and a click types the chosen name in square
// brackets through the simulated keyboard. The order matters: wizard state before the menu, the
// menu before the click, and the focus in place when the click comes. The three names here stand
// at the end of a file source's field list, and the menu leaves them out.
const char* const kFlags[] = {"Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo",
                              "Orvath_CRV_Ticked"};

class MFieldMenuTest : public testing::RibbonTest {
 protected:
  // The menu's content comes from OnGetContent, and the document sets invalidateContentOnDrop, so
  // opening it again after a change of wizard state gives the new list.
  std::vector<office::RibbonControlState> OpenMenu(const ComposeWindow& window) {
    return RibbonOf(window.inspector)->OpenMenu("crvMField");
  }
  static std::vector<std::string> Labels(const std::vector<office::RibbonControlState>& items) {
    std::vector<std::string> labels;
    for (const auto& item : items)
      labels.push_back(item.label);
    return labels;
  }
  // The wizard open with a source of that kind (an option of its source
  // page) and that field list; waiting on `entryId`.
  static void WizardOpen(const char* option, std::vector<std::string> fields,
                         const std::string& entryId) {
    // The option and the list are set straight on the shared default form, without walking through
    // the wizard's pages. TearDown releases the default forms, so nothing set here reaches the
    // next test.
    auto& wizard = forms::Default<wizard::frmWizard>();
    auto* button = dynamic_cast<forms::OptionButton*>(wizard.FindControl(option));
    // On failure this leaves the helper, not the calling test; googletest allows ASSERT only in
    // functions that return void.
    ASSERT_TRUE(button) << option;
    button->SetValue(true);
    std::vector<com::Variant> values(fields.begin(), fields.end());
    wizard.varFieldList = com::Variant(com::SafeArray::Of(std::move(values)));
    common::Globals().gWizardLoaded = true;
    common::Globals().gWizardLoadedOnInsptEID = entryId;
  }
  // Works on its own copy, so a list such as file can be reused for several cases. {"Id"} becomes
  // four entries with "Id" first.
  static std::vector<std::string> WithFlags(std::vector<std::string> fields) {
    fields.insert(fields.end(), std::begin(kFlags), std::end(kFlags));
    return fields;
  }
  sim::ComposeEditor& EditorOf(const ComposeWindow& window) {
    auto inspector = std::dynamic_pointer_cast<sim::SimInspector>(window.inspector);
    EXPECT_TRUE(inspector);
    return inspector->Editor();
  }
};

TEST_F(MFieldMenuTest, WithoutAWizardTheMenuListsTheSixtyTwoContactFields) {
  auto window = Compose();
  const auto items = OpenMenu(window);
  ASSERT_EQ(items.size(), 62u);
  EXPECT_EQ(Labels(items), DefaultRibbonFieldNames());
  for (size_t i = 0; i < items.size(); ++i) {
    // The number in an id is the position in the list, counted from 0. Later tests rely on it:
    // btnmField1 is FirstName and btnmField12 the separator.
    EXPECT_EQ(items[i].id, "btnmField" + std::to_string(i));
    // A callback is handed the control's id and tag, not its label, so the tag has to carry the
    // field name.
    EXPECT_EQ(items[i].tag, items[i].label);
  }
  // The comparison above uses the product's own list and would still pass if that list changed;
  // these fixed positions would not.
  EXPECT_EQ(items.front().label, "LastName");
  // The separator is an ordinary button labelled with 38 hyphens, and it counts among the 62.
  EXPECT_EQ(items[12].label, std::string(38, '-'));
  EXPECT_EQ(items[17].label, "BusinessAddress");  // the address fields again at their groups
  EXPECT_EQ(items.back().label, "WebPage");
}

TEST_F(MFieldMenuTest, TheWizardsFileFieldsAreOfferedOnlyForItsOwnEmail) {
  // Both e-mails are saved, because the wizard is tied to its e-mail by EntryID and a new item has
  // none until then.
  auto mine = Compose(true, true, "Mine");
  auto other = Compose(true, true, "Other");
  const std::vector<std::string> file = {"Name", "Email", "City"};
  struct Case {
    const char* what;
    const char* option;
    std::vector<std::string> fields;
    bool wizardLoaded;
    bool onMine;
    std::vector<std::string> expected;  // empty: the 62 defaults
  };
  // The file's fields need three things at once: a loaded wizard, a file as its source, and this
  // e-mail as the one it waits on. The first three rows meet them all; each of the last three
  // breaks one and falls back to the defaults.
  const Case cases[] = {
      {"an Excel source on this e-mail", "optExcelFile", WithFlags(file), true, true, file},
      {"a CSV source on this e-mail", "optCSV", WithFlags(file), true, true, file},
      {"an Access source on this e-mail", "optAccessFile", WithFlags({"Id"}), true, true, {"Id"}},
      {"an Excel source on another e-mail", "optExcelFile", WithFlags(file), true, false, {}},
      {"an Outlook source on this e-mail",
       "optOutlookContacts",
       {"LastName", "FirstName"},
       true,
       true,
       {}},
      {"a wizard that has closed", "optExcelFile", WithFlags(file), false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WizardOpen(c.option, c.fields, (c.onMine ? mine : other).mail->EntryID());
    // Has to follow WizardOpen, which sets the flag to true; the row with the closed wizard turns
    // it off again.
    common::Globals().gWizardLoaded = c.wizardLoaded;
    // Other was opened last and is in front, so this brings the tested window back.
    mine.inspector->Activate();
    const auto items = OpenMenu(mine);
    if (c.expected.empty()) {
      EXPECT_EQ(items.size(), 62u);
      continue;
    }
    EXPECT_EQ(Labels(items), c.expected);
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_EQ(items[i].id, "btnmField" + std::to_string(i));
  }
}

TEST_F(MFieldMenuTest, AWizardWithoutFieldsGivesAnEmptyMenu) {
  auto window = Compose(true, true);
  WizardOpen("optExcelFile", {}, window.mail->EntryID());
  // WizardOpen stores an array even for no names, so the list is replaced by an empty Variant. The
  // menu then has no items at all: with a file source it does not fall back to the 62 defaults.
  forms::Default<wizard::frmWizard>().varFieldList = com::Variant();
  EXPECT_TRUE(OpenMenu(window).empty());
  EXPECT_TRUE(Failures().empty());
}

// Field names come from the user's files: every one gives a well-formed
// menu whose button carries the name unchanged, and a click types it when
// it is printable.
TEST_F(MFieldMenuTest, AnyFileFieldNameSurvivesTheMenuAndIsTypedAsItIs) {
  struct Case {
    std::string name;
    std::string typed;  // "" when nothing may be typed
  };
  // The last two names show in the menu as they are but type nothing: sent as keystrokes, a line
  // break or a tab would act as a key.
  const std::vector<Case> cases = {
      {"Name & Co", "[Name & Co]"}, {"<Tag>", "[<Tag>]"}, {"\"Quote\"", "[\"Quote\"]"},
      {"It's", "[It's]"},           {"Line\nBreak", ""},  {"Tab\tbed", ""},
  };
  auto window = Compose(true, true);
  std::vector<std::string> names;
  for (const Case& c : cases)
    names.push_back(c.name);
  // Nine names go in and six come out, the three flags being dropped, so a button's number is
  // still the index of its case.
  WizardOpen("optExcelFile", WithFlags(names), window.mail->EntryID());
  ASSERT_TRUE(Failures().empty());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto items = OpenMenu(window);
    ASSERT_EQ(items.size(), cases.size());
    EXPECT_EQ(items[i].label, cases[i].name);
    EXPECT_EQ(items[i].tag, cases[i].name);
    // Emptied every round, so the body holds what this click typed and nothing from the one
    // before.
    window.mail->SetBody("");
    EditorOf(window).Focus(ComposeField::Body);
    // True for the two unprintable names as well: the click reaches its callback, which then types
    // nothing.
    EXPECT_TRUE(RibbonOf(window.inspector)->Click(items[i].id));
    EXPECT_EQ(window.mail->Body(), cases[i].typed);
  }
  EXPECT_TRUE(Failures().empty());
  EXPECT_EQ(keyboard_.Get().Undelivered(), "");
}

TEST_F(MFieldMenuTest, AClickTypesTheFieldAtTheCaretOfItsWindow) {
  auto window = Compose();
  window.mail->SetBody("Dear ,");
  EditorOf(window).Focus(ComposeField::Body);
  // Position 5 lies after "Dear " and before the comma, so the field lands between them.
  EditorOf(window).SetCaret(5);
  OpenMenu(window);
  ASSERT_TRUE(RibbonOf(window.inspector)->Click("btnmField1"));
  EXPECT_EQ(window.mail->Body(), "Dear [FirstName],");

  // In the subject line when the caret is there.
  EditorOf(window).Focus(ComposeField::Subject);
  OpenMenu(window);
  ASSERT_TRUE(RibbonOf(window.inspector)->Click("btnmField2"));
  // "Offer" is the subject Compose gives by default; the field is typed after it.
  EXPECT_EQ(window.mail->Subject(), "Offer[FullName]");
}

TEST_F(MFieldMenuTest, TheSeparatorTypesNothing) {
  auto window = Compose();
  EditorOf(window).Focus(ComposeField::Body);
  OpenMenu(window);
  // Cleared after the menu has opened, so any key event found below comes from the click. Checking
  // events as well as the body also catches keys that leave no text.
  keyboard_.Get().ClearRecords();
  ASSERT_TRUE(RibbonOf(window.inspector)->Click("btnmField12"));
  EXPECT_EQ(window.mail->Body(), "");
  EXPECT_TRUE(keyboard_.Get().Events().empty());
}

// The keystrokes go wherever the focus is: once another window has come to
// the front, the field the person chose for this one is not typed at all.
TEST_F(MFieldMenuTest, NothingIsTypedOnceAnotherWindowHasTheFocus) {
  auto first = Compose(true, false, "First");
  auto second = Compose(true, false, "Second");
  EditorOf(first).Focus(ComposeField::Body);
  // Both windows have their caret in the body, so a stray keystroke would show up in the second
  // e-mail.
  EditorOf(second).Focus(ComposeField::Body);
  first.inspector->Activate();
  OpenMenu(first);
  // Comes between opening the menu and the click: the field is chosen while the first window is in
  // front, and the focus is gone when typing would start.
  second.inspector->Activate();
  keyboard_.Get().ClearRecords();
  EXPECT_TRUE(RibbonOf(first.inspector)->Click("btnmField1"));
  EXPECT_EQ(first.mail->Body(), "");
  EXPECT_EQ(second.mail->Body(), "");
  EXPECT_TRUE(keyboard_.Get().Events().empty());
}

TEST_F(MFieldMenuTest, AWindowWithoutAWrapperGetsNoMenuAndNoTyping) {
  auto window = Compose(false);
  EXPECT_EQ(runtime::CStr(Call("OnGetContent", ControlIn(window.inspector, "crvMField"))), "");
  EXPECT_TRUE(OpenMenu(window).empty());

  Ui().OnMessage("Corvane only supports sending e-mails directly from Outlook.", forms::vbOK);
  EditorOf(window).Focus(ComposeField::Body);
  // The menu is empty here, so there is no button to click; the callback gets a control built by
  // hand, with the field name as its tag.
  Call("CrvInsertField_Click", ControlIn(window.inspector, "btnmField1", "FirstName"));
  EXPECT_EQ(window.mail->Body(), "");
  // One message in total: the two requests for the menu above stay silent, and only the attempt to
  // insert explains itself.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "Mail not supported - Corvane");
}

TEST_F(MFieldMenuTest, RemoveSpecialStringPressesBackspaceThatManyTimes) {
  for (int16_t n : {3, 1, 0, -2}) {
    keyboard_.Get().ClearRecords();
    com::Variant length(n);
    // Invoked directly because Call passes a control, while this method takes a number.
    addIn_->Invoke("removeSpecialString", com::CallKind::Method,
                   std::span<com::Variant>(&length, 1));
    // A length of 3 gives three separate sends of one backspace, not one send with a count. Zero
    // and -2 give none; the guard also keeps -2 from becoming a huge size_t.
    EXPECT_EQ(keyboard_.Get().SentKeys().size(), static_cast<size_t>(n > 0 ? n : 0)) << n;
    for (const auto& sent : keyboard_.Get().SentKeys())
      EXPECT_EQ(sent.keys, "{BACKSPACE}");
  }
}

}  // namespace
}  // namespace corvane::host
