// The keyboard: the layout functions, key state, the translation of key
// events into characters (Shift, Caps Lock, Alt codes), SendKeys, and where
// the characters go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/runtime/utf8.h"
#include "platform/win/desktop.h"
#include "platform/win/key_layout.h"
#include "platform/win/keyboard.h"

namespace corvane::win {
namespace {

// A text field that records what reaches it.
class RecordingTarget : public TextTarget {
 public:
  // Characters arrive as code points and are stored as UTF-8, so tests can compare the text with
  // ordinary string literals.
  void ReceiveCharacter(char32_t c) override { runtime::utf8::Append(text, c); }
  // Receives keys that produce no character, such as Delete or the arrows. Backspace does not come
  // here: it arrives as the character "\b".
  void ReceiveKey(uint8_t vk, int32_t mask) override { keys.emplace_back(vk, mask); }
  std::string text;
  std::vector<std::pair<uint8_t, int32_t>> keys;
};

// Presses and releases one key, with the scan code the layout gives for it. Modifiers are left
// alone, so a caller can hold Shift or Alt around it.
void Tap(uint8_t vk) {
  const auto scan = static_cast<uint8_t>(MapVirtualKey(vk, MAPVK_VK_TO_VSC));
  keybd_event(vk, scan, 0, 0);
  keybd_event(vk, scan, KEYEVENTF_KEYUP, 0);
}

// Alt held while the digits of `code` are tapped on the keypad.
void AltCode(const std::string& code) {
  // The 0 is MAPVK_VK_TO_VSC. Alt has to stay down across all the digits, because the character is
  // produced only when it is released. The code may contain nothing but digits, each mapped by its
  // distance from '0'.
  keybd_event(VK_LMENU, static_cast<uint8_t>(MapVirtualKey(VK_LMENU, 0)), 0, 0);
  for (char d : code)
    Tap(static_cast<uint8_t>(VK_NUMPAD0 + (d - '0')));
  keybd_event(VK_LMENU, static_cast<uint8_t>(MapVirtualKey(VK_LMENU, 0)), KEYEVENTF_KEYUP, 0);
}

// How the add-in types a merge field: Caps Lock switched off for the
// duration, the brackets as Alt codes 91 and 93, every other character
// through its key (Shift when VkKeyScan asks for it), and a character the
// layout has no key for as the Alt code of its ANSI value.
void TypeFieldAsTheAddInDoes(const std::string& field) {
  KeyboardState state{};
  GetKeyboardState(state);
  // Bit 0 of the entry is the toggle and bit 0x80 means the key is held, so only bit 0 says
  // whether Caps Lock is on.
  const bool capsWasOn = (state[VK_CAPITAL] & 1) != 0;
  // The state is written only when there is something to switch off. A test below counts on this:
  // two writes with Caps Lock on, none with it off.
  if (capsWasOn) {
    state[VK_CAPITAL] = 0;
    SetKeyboardState(state);
  }
  // Decoded first so that a letter such as é is one step of the loop and not two bytes.
  const std::vector<char32_t> chars = runtime::utf8::Decode(field).codes;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The brackets are chosen by position, not by looking at the character: the first is typed as
    // "[" and the last as "]" whatever the field contains.
    if (i == 0) {
      AltCode("91");
    } else if (i + 1 == chars.size()) {
      // The -1 has to be ruled out before the result is split, because its bits would read as key
      // 0xFF with Shift. For 'F' the result 0x146 splits into key 0x46 and the Shift bit 0x100.
      AltCode("93");
    } else if (const int16_t key = VkKeyScan(chars[i]); key != -1) {
      const auto vk = static_cast<uint8_t>(key & 0xFF);
      std::string one;
      runtime::utf8::Append(one, chars[i]);
      // OemKeyScan takes a byte of the OEM code page, hence the conversion. Its result carries
      // Shift in the high word; the cast keeps the scan code alone, so 0x10021 for 'F' becomes
      // 0x21.
      const auto scan = static_cast<uint8_t>(OemKeyScan(static_cast<uint8_t>(CharToOem(one)[0])));
      const bool shift = (key & 0x100) != 0;
      if (shift)
        keybd_event(VK_SHIFT, static_cast<uint8_t>(MapVirtualKey(VK_SHIFT, 0)), 0, 0);
      keybd_event(vk, scan, 0, 0);
      // Shift may be released before the key is, since the character is produced when the key goes
      // down.
      if (shift)
        keybd_event(VK_SHIFT, static_cast<uint8_t>(MapVirtualKey(VK_SHIFT, 0)), KEYEVENTF_KEYUP, 0);
      keybd_event(vk, scan, KEYEVENTF_KEYUP, 0);
    } else {
      const uint8_t ansi = chars[i] == U'é' ? 0xE9 : chars[i] == U'ü' ? 0xFC : '?';
      // The leading zero selects the ANSI code page: é gives "0233". Without it the number would
      // be read in the OEM code page. Characters other than é and ü end up as "?", typed as "063".
      AltCode("0" + std::to_string(ansi));
    }
  }
  if (capsWasOn) {
    // The snapshot taken before typing is reused, so the other entries go back to what they were
    // then.
    state[VK_CAPITAL] = 1;
    SetKeyboardState(state);
  }
}

class KeyboardTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so keyboard_ already exists when the body
  // gives the focus to target_. With that explicit focus, the window in front does not matter for
  // delivery.
  KeyboardTest() : target_(std::make_shared<RecordingTarget>()) {
    keyboard_.Get().SetFocus(target_);
  }
  Keyboard& kb() { return keyboard_.Get(); }
  // Changes one entry in a copy of the current state and writes the whole back, so held keys and
  // Num Lock are kept.
  void SetCapsLock(bool on) {
    KeyboardState s = kb().State();
    s[VK_CAPITAL] = on ? 1 : 0;
    kb().SetState(s);
  }

  ScopedDesktop desktop_;
  ScopedKeyboard keyboard_;
  std::shared_ptr<RecordingTarget> target_;
};

TEST(KeyLayoutTest, ScanCodesAndKeysOfTheUsLayout) {
  // Left Alt shares its scan code with the generic Alt key, and a key the layout does not know
  // gives 0.
  struct Row {
    uint32_t vk, scan;
  } rows[] = {{VK_BACK, 0x0E},    {VK_SHIFT, 0x2A},   {VK_CAPITAL, 0x3A}, {VK_NUMPAD1, 0x4F},
              {VK_NUMPAD3, 0x51}, {VK_NUMPAD9, 0x49}, {VK_LMENU, 0x38},   {'F', 0x21},
              {'N', 0x31},        {VK_RETURN, 0x1C},  {0xFF, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(MapVirtualKey(r.vk, MAPVK_VK_TO_VSC), r.scan) << "vk " << r.vk;
  }
  EXPECT_EQ(MapVirtualKey(0x21, MAPVK_VSC_TO_VK), uint32_t{'F'});
  EXPECT_EQ(MapVirtualKey(0x4B, MAPVK_VSC_TO_VK), uint32_t{VK_LEFT}) << "the arrow, not keypad 4";
  EXPECT_EQ(MapVirtualKey('q', MAPVK_VK_TO_CHAR), 0u) << "0x71 is F2";
  EXPECT_EQ(MapVirtualKey('Q', MAPVK_VK_TO_CHAR), uint32_t{'Q'});

  // The low byte is the key, 0x100 asks for Shift and 0x200 for Ctrl. So '!' is Shift+1 (0x131), a
  // line feed is Ctrl+Enter (0x20D) and the control character 1 is Ctrl+A (0x241). Characters
  // without a key give -1.
  struct Scan {
    char32_t c;
    int16_t key;
  } scans[] = {{'a', 0x41},   {'F', 0x146}, {'[', 0xDB},  {'{', 0x1DB}, {' ', 0x20},
               {'1', 0x31},   {'!', 0x131}, {'_', 0x1BD}, {'\b', 0x08}, {'\r', 0x0D},
               {'\n', 0x20D}, {1, 0x241},   {U'é', -1},   {U'€', -1}};
  for (const Scan& s : scans) {
    EXPECT_EQ(VkKeyScan(s.c), s.key) << "char " << static_cast<uint32_t>(s.c);
  }

  EXPECT_EQ(OemKeyScan('F'), 0x10021u) << "Shift (high word) and the scan code";
  EXPECT_EQ(OemKeyScan('i'), 0x17u);
  EXPECT_EQ(OemKeyScan(0x82), 0xFFFFFFFFu) << "no key types an accented letter";
  EXPECT_EQ(CharToOem("Prénom"), "Pr\x82nom");
  EXPECT_EQ(CharToOem("5 €"), "5 ?") << "the OEM code page has no euro sign";
  EXPECT_EQ(OemCharacter(0x82), U'é');
  EXPECT_EQ(AnsiCharacter(0xE9), U'é');
  EXPECT_EQ(AnsiCharacter(0x80), U'€');
}

TEST_F(KeyboardTest, TheFieldArrivesWhetherCapsLockIsOnOrOff) {
  for (bool caps : {false, true}) {
    SCOPED_TRACE(caps ? "Caps Lock on" : "Caps Lock off");
    target_->text.clear();
    kb().ClearRecords();
    SetCapsLock(caps);
    // Read after SetCapsLock so that the preparation cannot count among the writes of the typing
    // itself.
    const int32_t writesBefore = kb().StateWrites();
    TypeFieldAsTheAddInDoes("[First Name]");
    EXPECT_EQ(target_->text, "[First Name]");
    EXPECT_EQ(kb().CapsLockOn(), caps) << "the state is put back";
    EXPECT_EQ(kb().StateWrites() - writesBefore, caps ? 2 : 0);
    ASSERT_FALSE(kb().Events().empty());
    // Each event keeps the Caps Lock state of its own moment, so this can still be checked after
    // the state was restored. ClearRecords makes the front event the first of this round.
    EXPECT_FALSE(kb().Events().front().capsLockOn) << "Caps Lock is off while typing";
    EXPECT_FALSE(kb().ShiftDown());
    EXPECT_FALSE(kb().AltDown());
  }
}

TEST_F(KeyboardTest, CapsLockLeftOnInvertsTheCaseOfLettersOnly) {
  // Shift and Caps Lock cancel out for a letter, giving "f", but Shift+1 is still "!". Without
  // Shift the letter is a capital and the digit is unchanged.
  SetCapsLock(true);
  kb().SendEvent(VK_SHIFT, 0x2A, 0, 0);
  Tap('F');
  Tap('1');
  kb().SendEvent(VK_SHIFT, 0x2A, KEYEVENTF_KEYUP, 0);
  Tap('F');
  Tap('1');
  EXPECT_EQ(target_->text, "f!F1");
  // Pressing Caps Lock toggles it; holding it (a repeat) does not toggle again.
  keybd_event(VK_CAPITAL, 0x3A, 0, 0);
  // The key is still down, so this is a repeat. If it toggled too, Caps Lock would be on again at
  // the end.
  keybd_event(VK_CAPITAL, 0x3A, 0, 0);
  keybd_event(VK_CAPITAL, 0x3A, KEYEVENTF_KEYUP, 0);
  EXPECT_FALSE(kb().CapsLockOn());
}

TEST_F(KeyboardTest, AltCodesTypeTheCharacterOfTheirCodeOnAltRelease) {
  // Codes wrap at 256, so 347 gives 91, which is "[". 0233 and 130 reach the same é through the
  // two code pages. A code of 0, or Alt pressed and released with no digits, types nothing.
  struct Case {
    const char* code;
    const char* typed;
  } cases[] = {
      {"91", "["},   {"93", "]"},  {"0233", "é"}, {"130", "é"},  // ANSI with 0, OEM without
      {"0128", "€"}, {"347", "["}, {"0", ""},     {"", ""},
  };
  for (const Case& c : cases) {
    target_->text.clear();
    keybd_event(VK_LMENU, 0x38, 0, 0);
    for (const char* d = c.code; *d; ++d) {
      Tap(static_cast<uint8_t>(VK_NUMPAD0 + (*d - '0')));
      EXPECT_EQ(target_->text, "") << "nothing arrives before Alt is released";
    }
    keybd_event(VK_LMENU, 0x38, KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(target_->text, c.typed) << "Alt+" << c.code;
  }
  // A field name beyond ASCII goes through the same path.
  target_->text.clear();
  // Here é has no key on the layout, so an Alt code runs in the middle of characters typed through
  // their keys and must not disturb them.
  TypeFieldAsTheAddInDoes("[Prénom]");
  EXPECT_EQ(target_->text, "[Prénom]");
}

TEST_F(KeyboardTest, AltWithAnotherKeyIsACommandAndTypesNothing) {
  // The F pressed under Alt discards the 9 typed before it, and the 1 after it does not start a
  // new code, so releasing Alt gives no character. Ctrl+V is a command in the same way.
  keybd_event(VK_MENU, 0x38, 0, 0);
  Tap(VK_NUMPAD9);
  Tap('F');  // Alt+F opens a menu
  Tap(VK_NUMPAD1);
  keybd_event(VK_MENU, 0x38, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0x1D, 0, 0);
  Tap('V');
  keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(target_->text, "");
  // Backspace counts as a character and lands in the text, while Delete has none and arrives as a
  // key.
  Tap(VK_BACK);
  Tap(VK_DELETE);
  EXPECT_EQ(target_->text, "\b");
  ASSERT_EQ(target_->keys.size(), 1u);
  EXPECT_EQ(target_->keys[0].first, VK_DELETE);
}

TEST_F(KeyboardTest, TheKeyStateFollowsTheKeys) {
  keybd_event(VK_LSHIFT, 0x2A, 0, 0);
  KeyboardState s{};
  GetKeyboardState(s);
  EXPECT_EQ(s[VK_LSHIFT] & 0x80, 0x80);
  EXPECT_EQ(s[VK_SHIFT] & 0x80, 0x80) << "the generic key is down with either side";
  // The right key goes down before the left is released, so at every point one side is held and
  // the generic Shift must not drop out in between.
  keybd_event(VK_RSHIFT, 0x36, 0, 0);
  keybd_event(VK_LSHIFT, 0x2A, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(kb().ShiftDown()) << "the right Shift still holds it";
  keybd_event(VK_RSHIFT, 0x36, KEYEVENTF_KEYUP, 0);
  EXPECT_FALSE(kb().ShiftDown());
  EXPECT_EQ(kb().State()[VK_NUMLOCK], 1) << "Num Lock starts on";
}

// "+" applies to the next key or to a group in parentheses, so "+(ab)c" leaves the c small. Braces
// quote the special characters and take a repeat count: "{LEFT 2}" delivers two keys. Ctrl and Alt
// combinations type nothing, and of "{F5}{DEL}" only Delete reaches the field.
TEST_F(KeyboardTest, SendKeysTypesVbsKeyNotation) {
  struct Case {
    const char* keys;
    const char* typed;
    size_t keysReceived;
  } cases[] = {
      {"{BACKSPACE}", "\b", 0}, {"{bs 3}", "\b\b\b", 0}, {"+a", "A", 0},
      {"+(ab)c", "ABc", 0},     {"~", "\r", 0},          {"{+}{{}{}}{~}", "+{}~", 0},
      {"a{LEFT 2}b", "ab", 2},  {"é", "é", 0},           {"^a%b", "", 0},
      {"{F5}{DEL}", "", 1},
  };
  for (const Case& c : cases) {
    target_->text.clear();
    target_->keys.clear();
    SendKeys(c.keys, true);
    EXPECT_EQ(target_->text, c.typed) << c.keys;
    EXPECT_EQ(target_->keys.size(), c.keysReceived) << c.keys;
    // Each string has to release the modifiers it pressed, or the next case would start with one
    // held.
    EXPECT_FALSE(kb().ShiftDown() || kb().CtrlDown() || kb().AltDown()) << c.keys;
  }
  ASSERT_FALSE(kb().SentKeys().empty());
  EXPECT_EQ(kb().SentKeys().front().keys, "{BACKSPACE}");
  EXPECT_TRUE(kb().SentKeys().front().wait);
}

TEST_F(KeyboardTest, SendKeysRefusesWhatItCannotReadAndTypesNothingOfIt) {
  // "ab{NOPE}" begins with two valid characters, yet nothing may arrive: the whole string has to
  // be understood before the first key is sent. The others are unclosed or empty braces,
  // unbalanced parentheses, a Shift with nothing to apply to, a count that is no number and a
  // function key beyond those known.
  for (const char* bad : {"ab{NOPE}", "{", "{}", "(ab", "ab)", "+", "}", "{LEFT x}", "{F17}"}) {
    target_->text.clear();
    try {
      SendKeys(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), com::err::kInvalidProcedureCall) << bad;
    }
    EXPECT_EQ(target_->text, "") << bad;
  }
}

TEST_F(KeyboardTest, SendKeysFailsOnDemand) {
  // The armed failure hits one call, raising 70 before anything is typed; the same call then
  // succeeds.
  kb().SendKeysFailure().FailNth(1);
  try {
    SendKeys("{BACKSPACE}", true);
    ADD_FAILURE() << "no failure";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 70);
  }
  EXPECT_EQ(target_->text, "");
  SendKeys("{BACKSPACE}", true);
  EXPECT_EQ(target_->text, "\b");
}

TEST_F(KeyboardTest, CharactersGoToTheFocusOrToTheFinderOfTheWindowInFront) {
  // Without an explicit focus, the finders are asked with the window in front at the time of
  // sending. Each answers for its own window and returns null for others, and a character nobody
  // claims is kept in Undelivered.
  kb().SetFocus(nullptr);
  auto inspector = std::make_shared<RecordingTarget>();
  auto form = std::make_shared<RecordingTarget>();
  auto inspectorFinder = kb().AddFocusFinder(
      [&](HWND w) -> std::shared_ptr<TextTarget> { return w == 100 ? inspector : nullptr; });
  auto formFinder = kb().AddFocusFinder(
      [&](HWND w) -> std::shared_ptr<TextTarget> { return w == 200 ? form : nullptr; });
  desktop_.Get().SetForeground(100);
  SendKeys("a");
  desktop_.Get().SetForeground(200);
  SendKeys("b");
  desktop_.Get().SetForeground(300);
  SendKeys("c");
  EXPECT_EQ(inspector->text, "a");
  EXPECT_EQ(form->text, "b");
  EXPECT_EQ(kb().Undelivered(), "c") << "no window of ours was in front";
  // Once its finder is removed, window 200 is as unknown as 300, so the "d" joins the earlier "c"
  // in the undelivered text, which accumulates.
  formFinder.Remove();
  desktop_.Get().SetForeground(200);
  SendKeys("d");
  EXPECT_EQ(kb().Undelivered(), "cd");
  kb().SetFocus(target_);
  SendKeys("e");
  EXPECT_EQ(target_->text, "e") << "an explicit focus wins";
}

}  // namespace
}  // namespace corvane::win
