// Typing a merge field into the compose window with keyboard events: the
// key stream and what arrives at the caret, Caps Lock kept out of the way,
// nothing typed where the compose window lost the front or the text holds
// control characters, the Backspace press by Windows version, and the
// command-bar menu's insertion by Outlook version and editor.
#include "common/field_typing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/office/command_bars.h"
#include "platform/runtime/conversions.h"
#include "platform/win/desktop.h"
#include "platform/win/key_layout.h"
#include "platform/win/keyboard.h"
#include "platform/win/system_info.h"
#include "typing_test_support.h"

namespace corvane::common {
namespace {

using sim::ComposeField;
using win::KEYEVENTF_KEYUP;

// Checks three ways of putting text into a compose window: TypeFieldWithKeys, SendBackspaceKey and
// InsertMergeFieldFromMenu. The simulated keyboard records each key event and each write of the
// keyboard state, so a test compares the recorded stream with an expected one as well as the text
// that arrived. The usual order is to open a message, focus the subject, clear the records, make
// the call and then read records and text. The helpers at the top build the expected stream from
// small pieces, and Key holds the part of an event that is compared.
struct Key {
  uint8_t vk;
  bool up;
  bool operator==(const Key&) const = default;
};

// Keeps just the key and its direction, so whole streams can be compared with one equality; scan
// codes and extra info are checked separately.
std::vector<Key> KeysOf(const std::vector<win::KeyEventRecord>& events) {
  std::vector<Key> out;
  for (const auto& e : events)
    out.push_back({e.virtualKey, e.IsKeyUp()});
  return out;
}

// Each press flips the state, so a test that calls this once to turn Caps Lock on calls it again
// to turn it off.
void PressCapsLock() {
  win::keybd_event(win::VK_CAPITAL, 0x3A, 0);
  win::keybd_event(win::VK_CAPITAL, 0x3A, KEYEVENTF_KEYUP);
}

// The Alt code of a bracket: Alt, keypad 9, keypad `second`, Alt released.
std::vector<Key> AltCode(uint8_t second) {
  // Keypad 9 and 1 make character 91, "[", and 9 and 3 make 93, "]". Alt stays down until both
  // digits are done, since its release ends the code.
  return {{win::VK_LMENU, false}, {win::VK_NUMPAD9, false}, {win::VK_NUMPAD9, true},
          {second, false},        {second, true},           {win::VK_LMENU, true}};
}

// The virtual key of a letter is the code of its capital, so case is carried by Shift alone. Shift
// goes up before the letter does, and this order counts because the streams are compared event by
// event.
std::vector<Key> Letter(char upper, bool shift) {
  const auto vk = static_cast<uint8_t>(upper);
  if (shift)
    return {{win::VK_SHIFT, false}, {vk, false}, {win::VK_SHIFT, true}, {vk, true}};
  return {{vk, false}, {vk, true}};
}

std::vector<Key> ExpectedFirstName() {
  std::vector<Key> keys = AltCode(win::VK_NUMPAD1);
  const std::string name = "FirstName";
  for (char c : name) {
    const bool upper = c >= 'A' && c <= 'Z';
    // A small letter is shifted to its capital for the key code: 'i' - 'a' + 'A' gives 'I'. In
    // FirstName the two capitals take four events each and the seven small letters two each, so
    // with six for each bracket the stream has 34 events.
    auto k = Letter(static_cast<char>(upper ? c : c - 'a' + 'A'), upper);
    keys.insert(keys.end(), k.begin(), k.end());
  }
  auto close = AltCode(win::VK_NUMPAD3);
  keys.insert(keys.end(), close.begin(), close.end());
  return keys;
}

class FieldTypingTest : public testing::TypingTest {};

TEST_F(FieldTypingTest, TheFieldLandsAtTheCaretWithCapsLockOnOrOff) {
  for (const bool capsOn : {false, true}) {
    SCOPED_TRACE(capsOn ? "Caps Lock on" : "Caps Lock off");
    auto mail = Compose("Dear ");
    auto window = Front();
    window->Editor().Focus(ComposeField::Subject);
    if (capsOn)
      PressCapsLock();
    // Cleared after the Caps Lock press, so the expected stream holds nothing but the field's own
    // keys.
    Keys().ClearRecords();
    const int32_t writesBefore = Keys().StateWrites();

    EXPECT_TRUE(TypeFieldWithKeys("[FirstName]", com::ObjectPtr(window)));

    EXPECT_EQ(mail->Subject(), "Dear [FirstName]");
    EXPECT_EQ(KeysOf(Keys().Events()), ExpectedFirstName());
    for (const auto& e : Keys().Events())
      EXPECT_FALSE(e.capsLockOn) << "Caps Lock is off while the field is typed";
    EXPECT_EQ(Keys().CapsLockOn(), capsOn) << "Caps Lock is as it was afterwards";
    // The two writes belong to turning Caps Lock off before the field and on again after it.
    EXPECT_EQ(Keys().StateWrites() - writesBefore, capsOn ? 2 : 0)
        << "with Caps Lock off the keyboard state is read but not written";
    // Each key goes with its own scan code.
    const auto& first = Keys().Events().front();
    EXPECT_EQ(first.scanCode, win::MapVirtualKey(win::VK_LMENU, 0));
    // Events 0 to 5 are the Alt code of "[" and event 6 is Shift going down, so event 7 is the
    // first letter.
    EXPECT_EQ(Keys().Events()[7].virtualKey, 'F');
    EXPECT_EQ(Keys().Events()[7].scanCode, win::MapVirtualKey('F', 0));
    for (const auto& e : Keys().Events())
      EXPECT_EQ(e.extraInfo, 0u);
    if (capsOn)
      PressCapsLock();
    window->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(FieldTypingTest, NothingIsTypedUnlessTheComposeWindowIsInFront) {
  struct Case {
    const char* name;
    // Moves the front away (or not) and gives the window passed as the source.
    std::function<com::ObjectPtr(const std::shared_ptr<sim::SimInspector>&)> arrange;
  };
  // Each arrange function runs after the compose window has had the front and the focus, so the
  // change it makes is the sole reason for the refusal. In all but the last case the source is
  // still that compose window; the last keeps it in front but passes an empty pointer.
  const std::vector<Case> cases = {
      {"the main window came to the front",
       [&](const std::shared_ptr<sim::SimInspector>& w) {
         app_->OpenExplorer(app_->GetNamespace("MAPI")->GetDefaultFolder(
             outlook::OlDefaultFolders::olFolderInbox));
         return com::ObjectPtr(w);
       }},
      {"another compose window came to the front",
       [&](const std::shared_ptr<sim::SimInspector>& w) {
         Compose("Other");
         return com::ObjectPtr(w);
       }},
      {"no window is in front",
       [&](const std::shared_ptr<sim::SimInspector>& w) {
         Desktop().SetForeground(0);
         return com::ObjectPtr(w);
       }},
      {"a dialog of another program is in front",
       [&](const std::shared_ptr<sim::SimInspector>& w) {
         Desktop().SetForeground(0x7777);
         return com::ObjectPtr(w);
       }},
      {"the command names no window",
       [&](const std::shared_ptr<sim::SimInspector>&) { return com::ObjectPtr(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mail = Compose("Dear ");
    auto window = Front();
    window->Editor().Focus(ComposeField::Subject);
    // Caps Lock is turned on because with it off no state would be written even when typing
    // succeeds, and the check of the write count would prove little.
    PressCapsLock();
    com::ObjectPtr source = c.arrange(window);
    Keys().ClearRecords();
    const int32_t writesBefore = Keys().StateWrites();

    EXPECT_FALSE(TypeFieldWithKeys("[FirstName]", source));

    EXPECT_TRUE(Keys().Events().empty()) << "not one key event";
    EXPECT_EQ(Keys().StateWrites(), writesBefore) << "the keyboard state is untouched";
    EXPECT_TRUE(Keys().CapsLockOn());
    EXPECT_EQ(mail->Subject(), "Dear ");
    PressCapsLock();
    // Everything opened here goes, so the next case starts alike.
    for (int32_t i = app_->Inspectors()->Count(); i >= 1; --i)
      app_->Inspectors()->Item(i)->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(FieldTypingTest, OnlyTextOfPrintableCharactersIsTyped) {
  struct Case {
    std::string text;
    bool typed;
    std::string arrives;  // what the subject gains
  };
  // One bad character refuses the whole text: "[First\rName]" does not even produce its opening
  // bracket. Characters without a key of their own, such as ß or Chinese signs, are still accepted
  // and must arrive unchanged. The literal with ß is split before the "e" because a hex escape
  // would otherwise take that letter as another digit.
  const std::vector<Case> cases = {
      {"[First\rName]", false, ""},
      {"[First\nName]", false, ""},
      {"[A\tB]", false, ""},
      {"[Esc\x1b]", false, ""},
      {"[Del\x7f]", false, ""},
      {"[Next\xc2\x85Line]", false, ""},  // U+0085, a C1 control character
      {"[Bad\xff]", false, ""},           // a byte that is no UTF-8 character
      {"", false, ""},
      {"[", true, "["},
      {"[]", true, "[]"},
      {"[Name & Co]", true, "[Name & Co]"},
      {"[Stra\xc3\x9f"
       "e]",
       true,
       "[Stra\xc3\x9f"
       "e]"},  // ß: no key types it
      {"[\xe5\x90\x8d\xe5\x89\x8d]", true, "[\xe5\x90\x8d\xe5\x89\x8d]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto mail = Compose("S:");
    auto window = Front();
    window->Editor().Focus(ComposeField::Subject);
    Keys().ClearRecords();
    EXPECT_EQ(TypeFieldWithKeys(c.text, com::ObjectPtr(window)), c.typed);
    EXPECT_EQ(mail->Subject(), "S:" + c.arrives);
    if (!c.typed) {
      EXPECT_TRUE(Keys().Events().empty());
    }
    window->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(FieldTypingTest, TheBackspaceGoesAsKeyEventsOnVistaOnlyAndTakesOneCharacterBack) {
  struct Case {
    const char* name;
    uint32_t major, minor, platform;
    bool vista;
  };
  // Only version 6.0 on the NT platform counts as Vista. 6.1 shows that the minor number matters,
  // and the last row shows that the platform does too.
  const std::vector<Case> cases = {
      {"Windows Vista", 6, 0, win::VER_PLATFORM_WIN32_NT, true},
      {"Windows XP", 5, 1, win::VER_PLATFORM_WIN32_NT, false},
      {"Windows 7", 6, 1, win::VER_PLATFORM_WIN32_NT, false},
      {"Windows 10", 10, 0, win::VER_PLATFORM_WIN32_NT, false},
      {"a 6.0 that is not NT", 6, 0, win::VER_PLATFORM_WIN32_WINDOWS, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The current system information is copied and just the version is changed; the scoped object
    // then keeps it in force for one pass of the loop.
    win::SystemInfo info = win::CurrentSystemInfo();
    info.version.dwMajorVersion = c.major;
    info.version.dwMinorVersion = c.minor;
    info.version.dwPlatformId = c.platform;
    win::ScopedSystemInfo system(info);
    EXPECT_EQ(IsWindowsVista(), c.vista);

    auto mail = Compose("Hello!");
    Front()->Editor().Focus(ComposeField::Subject);
    Keys().ClearRecords();
    SendBackspaceKey();
    EXPECT_EQ(mail->Subject(), "Hello");
    // Key events and SendKeys calls are recorded in separate lists. On Vista the second list must
    // stay empty and the press appears as key down and key up; elsewhere there is one
    // "{BACKSPACE}" call that waits for the keys to be handled.
    if (c.vista) {
      EXPECT_TRUE(Keys().SentKeys().empty());
      EXPECT_EQ(KeysOf(Keys().Events()),
                (std::vector<Key>{{win::VK_BACK, false}, {win::VK_BACK, true}}));
      EXPECT_EQ(Keys().Events()[0].scanCode, win::MapVirtualKey(win::VK_BACK, 0));
    } else {
      ASSERT_EQ(Keys().SentKeys().size(), 1u);
      EXPECT_EQ(Keys().SentKeys()[0].keys, "{BACKSPACE}");
      EXPECT_TRUE(Keys().SentKeys()[0].wait);
    }
    Front()->Close(outlook::OlInspectorClose::olDiscard);
  }
}

// --- The command-bar menu's insertion ----------------------------------------

class MenuInsertionTest : public testing::TypingTest {
 protected:
  // A menu entry as the command-bar menu holds it.
  office::CommandBarControlPtr Entry(const std::string& caption) {
    // The window is opened on first use and kept for later entries. The counter gives each bar its
    // own name, so a test may ask for several entries.
    if (!bars_)
      bars_ = host_->OpenWindow(office::WindowKind::Inspector);
    auto bar = bars_->Add("Menu " + std::to_string(++made_), office::msoBarTop, false, true);
    auto button = bar->Controls()->Add(office::msoControlButton);
    button->SetCaption(caption);
    return button;
  }
  // Word with the add-in's template loaded, its field macro recording what
  // it is given.
  void LoadTemplate() {
    const auto dot = scratch_.path() / "Corvane.dot";
    testing::WriteFile(dot, "template");
    word::TemplateContent content;
    // The macro writes into macroCalls_ of this fixture, which is how a test sees that it ran and
    // which argument it got.
    content.macros.emplace_back("InsertCRVField", [this](std::span<com::Variant> args) {
      macroCalls_.push_back(runtime::CStr(args[0]));
      return com::Variant();
    });
    // What the template can do comes from this definition, tied to its file name; the bytes on
    // disk contain no macro. It is defined before AddIns loads the path, so the macro is known by
    // then.
    word_->App()->DefineTemplate("Corvane.dot", content);
    word_->App()->AddIns()->Add(dot.string());
  }

  office::CommandBarsHostPtr host_ = office::CommandBarsHost::Create();
  office::CommandBarsPtr bars_;
  int made_ = 0;
  std::vector<std::string> macroCalls_;
};

TEST_F(MenuInsertionTest, TheSeparatorEntryInsertsNothing) {
  for (const char* version : {"16.0.0.4266", "11.0.0.8169"}) {
    SCOPED_TRACE(version);
    Start(version);
    auto mail = Compose("S:");
    Front()->Editor().Focus(ComposeField::Subject);
    Keys().ClearRecords();
    // The entry carries the separator's caption, so the caption alone must be enough for the call
    // to leave without a key or a change, on both versions.
    InsertMergeFieldFromMenu(Entry(std::string(kMFieldSeparatorCaption)));
    EXPECT_EQ(mail->Subject(), "S:");
    EXPECT_TRUE(Keys().Events().empty());
  }
}

TEST_F(MenuInsertionTest, WordOnOutlook2002And2003RunsTheTemplatesMacroElseTheFieldIsTyped) {
  struct Case {
    const char* version;
    const char* editor;
    bool macro;
  };
  const std::vector<Case> cases = {
      {"11.0.0.8169", "word", true},   // Outlook 2003, Word edits the e-mail
      {"10.0.0.6626", "word", true},   // Outlook 2002
      {"9.0.0.2711", "word", false},   // Outlook 2000: no template, the keys
      {"11.0.0.8169", "html", false},  // Outlook 2003 as its own editor
      {"12.0.0.6423", "html", false},  // Outlook 2007
      {"16.0.0.4266", "html", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.editor);
    Start(c.version, c.editor);
    // The list belongs to the fixture and outlives Start, so calls from the row before would
    // otherwise be counted here.
    macroCalls_.clear();
    // The template is loaded whenever Word is there, whatever the row expects, so a row that wants
    // typing does not pass merely because the macro was absent.
    if (word_)
      LoadTemplate();
    auto mail = Compose("S:");
    if (!word_)
      Front()->Editor().Focus(ComposeField::Subject);
    Keys().ClearRecords();

    InsertMergeFieldFromMenu(Entry("FirstName"));

    if (c.macro) {
      // The macro is given the bare caption, while the typed form of the same entry has brackets
      // around it.
      EXPECT_EQ(macroCalls_, std::vector<std::string>{"FirstName"});
      EXPECT_TRUE(Keys().Events().empty()) << "nothing is typed beside the macro";
    } else {
      EXPECT_TRUE(macroCalls_.empty());
      // With Word as editor the field lands in the document, otherwise in the focused subject. The
      // search allows for other text around it, such as the "S:" of the subject.
      const std::string text = word_ ? word_->App()->ActiveDocument()->Text() : mail->Subject();
      EXPECT_NE(text.find("[FirstName]"), std::string::npos) << text;
    }
  }
}

TEST_F(MenuInsertionTest, AFailingMacroLeavesTheEmailUnchangedAndReachesTheCaller) {
  Start("11.0.0.8169", "word");  // the template is not loaded: the macro cannot run
  Compose("S:");
  Keys().ClearRecords();
  EXPECT_THROW(InsertMergeFieldFromMenu(Entry("FirstName")), com::ComError);
  EXPECT_TRUE(Keys().Events().empty()) << "nothing is typed instead";
  // "S:" is the subject, so the Word document starts empty and must still be empty after the
  // error.
  EXPECT_EQ(word_->App()->ActiveDocument()->Text(), "");
}

TEST_F(MenuInsertionTest, WithoutAComposeWindowTheErrorReachesTheCaller) {
  // Start opens the session but no message is composed, so the insertion has no window to work on
  // and must throw rather than return quietly.
  Start("11.0.0.8169", "html");
  EXPECT_THROW(InsertMergeFieldFromMenu(Entry("FirstName")), com::ComError);
}

}  // namespace
}  // namespace corvane::common
