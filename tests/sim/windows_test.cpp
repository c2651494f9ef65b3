// Explorers and inspectors: their events in the order Outlook raises them,
// the compose editor receiving a field typed on the keyboard (Caps Lock on
// and off, a name beyond ASCII through Alt codes), Word as the editor, an
// explorer's selection of mixed items, and an item's inspector whether its
// window is open or not yet shown.
#include <gtest/gtest.h>

#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/utf8.h"
#include "platform/win/keyboard.h"
#include "platform/word/running_word.h"
#include "sim/sim_fixture.h"
#include "sim/windows_impl.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Records what windows and items raise as lines of text, then compares the lines with the expected
// order. The handlers that Watch and WatchItem connect append to log, and Take hands over its
// contents and leaves it empty, so an expectation covers just what came since the previous Take. A
// handler must therefore be connected before the call whose events matter. The typing tests work
// differently: they connect a scoped keyboard to the simulated windows, send key events through
// AltCode and TypeField, and read the result back from the item or from Word's document.
class Windows : public SimTest {
 protected:
  void Note(const std::string& what) { log.push_back(what); }
  void Watch(const ExplorerPtr& e, const std::string& name) {
    keep.push_back(e->OnActivate().Connect([this, name] { Note(name + ".Activate"); }));
    keep.push_back(e->OnDeactivate().Connect([this, name] { Note(name + ".Deactivate"); }));
    keep.push_back(e->OnClose().Connect([this, name] {
      // The count is read while the event is being raised, so the line shows whether the closing
      // explorer is still in the collection. The suffix appears only when no explorer is active at
      // that moment.
      Note(name + ".Close explorers=" + std::to_string(app->Explorers()->Count()) +
           (app->ActiveExplorer() ? "" : " active=Nothing"));
    }));
  }
  void Watch(const InspectorPtr& i, const std::string& name) {
    keep.push_back(i->OnActivate().Connect([this, name] { Note(name + ".Activate"); }));
    keep.push_back(i->OnDeactivate().Connect([this, name] { Note(name + ".Deactivate"); }));
    keep.push_back(i->OnClose().Connect([this, name] {
      // Read during the event as well; a closing inspector still counts itself here, so the last
      // one notes inspectors=1.
      Note(name + ".Close inspectors=" + std::to_string(app->Inspectors()->Count()));
    }));
  }
  void WatchItem(const OutlookItemPtr& item) {
    keep.push_back(item->OnOpen().Connect([this](bool& cancel) {
      Note("Item.Open");
      // Read when the event comes, not when it is connected, so a test can flip cancelOpen after
      // WatchItem.
      cancel = cancelOpen;
    }));
    keep.push_back(item->OnClose().Connect([this](bool&) { Note("Item.Close"); }));
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  // Holds the connections for the length of a test. Declared after log, it is destroyed before
  // log, which the handlers write to.
  std::vector<EventConnection> keep;
  bool cancelOpen = false;
};

TEST_F(Windows, EventsComeInOutlooksOrder) {
  InspectorPtr seen;
  keep.push_back(app->Explorers()->NewExplorer().Connect([&](const ExplorerPtr& e) {
    Note("NewExplorer");
    // Watching from inside the handler is early enough to catch the first Activate, which follows
    // NewExplorer.
    Watch(e, "Explorer");
  }));
  keep.push_back(app->Inspectors()->NewInspector().Connect([&](const InspectorPtr& i) {
    // The new inspector is counted and its item readable already.
    Note("NewInspector " + std::to_string(app->Inspectors()->Count()) + " " +
         i->CurrentItem()->Subject());
    Watch(i, "Inspector");
    seen = i;
  }));
  EXPECT_EQ(app->ActiveExplorer(), nullptr);
  EXPECT_EQ(app->ActiveInspector(), nullptr);
  auto explorer = app->OpenExplorer(Default(OlDefaultFolders::olFolderInbox));
  EXPECT_EQ(Take(), (std::vector<std::string>{"NewExplorer", "Explorer.Activate"}));

  auto mail = NewMail();
  mail->SetSubject("Plan");
  // Connected before Display, because Open is raised during that call.
  WatchItem(mail);
  mail->Display();
  EXPECT_EQ(Take(), (std::vector<std::string>{"NewInspector 1 Plan", "Item.Open",
                                              "Explorer.Deactivate", "Inspector.Activate"}));
  EXPECT_EQ(app->ActiveInspector(), seen);
  EXPECT_EQ(As<MailItem>(seen->CurrentItem()), mail);
  mail->Display();
  EXPECT_TRUE(Take().empty()) << "an open item's window is only brought to the front";

  // The inspector is in front at this point, so each of the two calls moves the front window and
  // gives one Deactivate followed by one Activate.
  explorer->Activate();
  seen->Activate();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Inspector.Deactivate", "Explorer.Activate",
                                              "Explorer.Deactivate", "Inspector.Activate"}));
  // The item hears of the close before its window does, and the explorer behind becomes active
  // only after the inspector's Close.
  seen->Close(OlInspectorClose::olDiscard);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Item.Close", "Inspector.Deactivate",
                                      "Inspector.Close inspectors=1", "Explorer.Activate"}));
  EXPECT_EQ(app->Inspectors()->Count(), 0);
  EXPECT_EQ(app->ActiveInspector(), nullptr);
  // The pointer in seen outlives the window, but the inspector behind it is over and refuses to
  // give its item.
  EXPECT_EQ(ErrorOf([&] { seen->CurrentItem(); }), err::kObjectDeleted);

  // The last window closes; a new one comes.
  explorer->Close();
  // Unlike an inspector, the explorer has already left the collection when its Close is raised,
  // hence 0 and no active explorer.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Explorer.Deactivate",
                                              "Explorer.Close explorers=0 active=Nothing"}));
  app->OpenExplorer(Default(OlDefaultFolders::olFolderDrafts));
  EXPECT_EQ(Take(), (std::vector<std::string>{"NewExplorer", "Explorer.Activate"}));

  // Open cancelled: no window; Activate failing on demand.
  cancelOpen = true;
  auto other = NewMail();
  WatchItem(other);
  // The handler cancels Open, so Display ends without an inspector in the collection.
  other->Display();
  EXPECT_EQ(app->Inspectors()->Count(), 0);
  cancelOpen = false;
  other->Display();
  // Set after the window is open, so that the fault falls on the explicit Activate below. The
  // count starts here: the Activate called on the first inspector does not use it up.
  app->Faults().FailNth("Inspector.Activate", 1);
  EXPECT_NE(ErrorOf([&] { app->ActiveInspector()->Activate(); }), 0);
}

TEST_F(Windows, AMessageSentFromItsWindowClosesTheWindow) {
  auto explorer = app->OpenExplorer(Default(OlDefaultFolders::olFolderInbox));
  Watch(explorer, "Explorer");
  auto mail = NewMail();
  mail->Recipients()->Add("Bob <bob@example.com>");
  mail->Display();
  Watch(app->ActiveInspector(), "Inspector");
  // Drops the Explorer.Deactivate that Display caused, leaving only the events of the send.
  Take();
  mail->Send();
  // No Item.Close appears in this list because WatchItem was not called for the mail.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Inspector.Deactivate", "Inspector.Close inspectors=1",
                                      "Explorer.Activate"}));
  EXPECT_EQ(app->Inspectors()->Count(), 0);
}

TEST_F(Windows, WriteAndSendCanBeCancelled) {
  auto mail = NewMail();
  mail->SetSubject("Draft");
  mail->Recipients()->Add("Bob <bob@example.com>");
  // Both handlers capture this by reference, so one assignment switches Write and Send together
  // from refused to allowed.
  bool cancel = true;
  int writes = 0, sends = 0;
  auto w = mail->OnWrite().Connect([&](bool& c) {
    ++writes;
    c = cancel;
  });
  auto s = mail->OnSend().Connect([&](bool& c) {
    ++sends;
    c = cancel;
  });
  mail->Save();
  EXPECT_EQ(mail->EntryID(), "") << "Write cancelled the save";
  mail->Send();
  EXPECT_FALSE(mail->Sent());
  cancel = false;
  mail->Save();
  EXPECT_NE(mail->EntryID(), "");
  // One for each Save; the cancelled Send raised no Write of its own.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(sends, 1);
}

// The add-in's way of typing a field: Caps Lock off meanwhile, the brackets
// as Alt codes, a character the layout has no key for as its ANSI Alt code.
void AltCode(const std::string& digits) {
  using namespace win;
  // Alt stays down while the digits are typed on the numeric keypad, and the character comes when
  // Alt is released. 0x38 is the scan code of the left Alt key.
  keybd_event(VK_LMENU, 0x38, 0);
  for (char d : digits) {
    // Only the digits 0 to 9 may be passed: '9' becomes VK_NUMPAD0 + 9, and anything else would
    // land on an unrelated key.
    const auto vk = static_cast<uint8_t>(VK_NUMPAD0 + (d - '0'));
    keybd_event(vk, static_cast<uint8_t>(MapVirtualKey(vk, 0)), 0);
    keybd_event(vk, static_cast<uint8_t>(MapVirtualKey(vk, 0)), KEYEVENTF_KEYUP);
  }
  keybd_event(VK_LMENU, 0x38, KEYEVENTF_KEYUP);
}

void TypeField(const std::string& field) {
  using namespace win;
  KeyboardState state{};
  GetKeyboardState(state);
  // The low bit of a key's state is its toggle, which for Caps Lock means on; the high bit would
  // mean held down.
  const bool caps = (state[VK_CAPITAL] & 1) != 0;
  if (caps) {
    // With Caps Lock left on, the letters would change case and "First" would arrive as "fIRST".
    state[VK_CAPITAL] = 0;
    SetKeyboardState(state);
  }
  // Decoded to code points so that é is one element, not two UTF-8 bytes, and the test for first
  // and last counts characters.
  const auto chars = runtime::utf8::Decode(field).codes;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The first and last characters are typed as [ (91) and ] (93) without being looked at, so the
    // field must come with its brackets.
    if (i == 0 || i + 1 == chars.size()) {
      AltCode(i == 0 ? "91" : "93");
      continue;
    }
    const int16_t key = VkKeyScan(chars[i]);
    if (key == -1) {
      // The leading zero selects the ANSI code page, where é is 233. Any other character without a
      // key is typed as 63, a question mark.
      AltCode(chars[i] == U'é' ? "0233" : "063");
      continue;
    }
    // VkKeyScan packs the key into the low byte and the shift state into the high one: 'F' gives
    // 0x146, key 0x46 with the Shift bit 0x100 set.
    const auto vk = static_cast<uint8_t>(key & 0xFF);
    const bool shift = (key & 0x100) != 0;
    if (shift)
      keybd_event(VK_SHIFT, 0x2A, 0);
    keybd_event(vk, static_cast<uint8_t>(MapVirtualKey(vk, 0)), 0);
    if (shift)
      keybd_event(VK_SHIFT, 0x2A, KEYEVENTF_KEYUP);
    keybd_event(vk, static_cast<uint8_t>(MapVirtualKey(vk, 0)), KEYEVENTF_KEYUP);
  }
  if (caps) {
    // The array still holds the state read at the start, so writing it back restores Caps Lock
    // along with the other keys as they were before typing.
    state[VK_CAPITAL] = 1;
    SetKeyboardState(state);
  }
}

TEST_F(Windows, TheComposeEditorReceivesTheFieldTypedOnTheKeyboard) {
  win::ScopedKeyboard keyboard;
  app->WindowsRef().ConnectKeyboard(keyboard.Get());
  auto mail = NewMail();
  mail->SetSubject("Hello !");
  mail->SetHTMLBody("<html><body><p>Dear ,</p><p>Ann &amp; team</p></body></html>");
  mail->Display();
  // The cast is needed for Editor(), through which the test sets focus and caret.
  auto inspector = std::dynamic_pointer_cast<SimInspector>(app->ActiveInspector());
  ASSERT_TRUE(inspector);
  EXPECT_EQ(inspector->Editor().Focused(), ComposeField::To) << "a new message starts in To";
  for (bool caps : {false, true}) {
    win::KeyboardState s = keyboard.Get().State();
    s[win::VK_CAPITAL] = caps ? 1 : 0;
    keyboard.Get().SetState(s);
    inspector->Editor().Focus(ComposeField::Subject);
    // Position 6 is just after "Hello " and before the exclamation mark. The second pass inserts
    // at the same place, in front of the first field, which gives two fields in a row.
    inspector->Editor().SetCaret(6);
    TypeField("[First Name]");
    EXPECT_EQ(keyboard.Get().CapsLockOn(), caps);
  }
  EXPECT_EQ(mail->Subject(), "Hello [First Name][First Name]!");
  inspector->Editor().Focus(ComposeField::Body);
  // The caret counts the visible text, not the markup: five characters are "Dear ", so the field
  // lands before the comma inside the first paragraph.
  inspector->Editor().SetCaret(5);
  TypeField("[Prénom]");
  EXPECT_NE(mail->HTMLBody().find("<p>Dear [Prénom],</p><p>Ann &amp; team</p>"), std::string::npos)
      << mail->HTMLBody();
  // Nothing reaches a window that is not in front.
  app->OpenExplorer(Default(OlDefaultFolders::olFolderInbox));
  // The last pass of the loop left Caps Lock on and TypeField restored it, so the x becomes X.
  // With the explorer in front it stays undelivered.
  win::SendKeys("x", true);
  EXPECT_EQ(keyboard.Get().Undelivered(), "X") << "Caps Lock is still on";
  EXPECT_EQ(mail->Subject(), "Hello [First Name][First Name]!");
}

TEST_F(Windows, WordEditsTheMessageWhenItIsTheEditor) {
  word::RunningWord word;
  // Chosen before Display, so that the window opens with Word as its editor.
  app->WindowsRef().UseWord(word.App());
  win::ScopedKeyboard keyboard;
  app->WindowsRef().ConnectKeyboard(keyboard.Get());
  auto mail = NewMail();
  mail->SetBody("Dear ,");
  mail->Display();
  InspectorPtr inspector = app->ActiveInspector();
  EXPECT_EQ(inspector->EditorType(), olEditorWord);
  EXPECT_TRUE(inspector->IsWordMail());
  com::ObjectPtr document = inspector->WordEditor();
  ASSERT_TRUE(document);
  EXPECT_NE(com::AsProxy(document), nullptr) << "Word's document lives in Word's apartment";
  // Moves past the five characters of "Dear ", so the typed field goes in before the comma.
  word.App()->Selection()->MoveRight(word::wdCharacter, 5);
  TypeField("[FirstName]");
  EXPECT_EQ(word.App()->ActiveDocument()->Text(), "Dear [FirstName],");
  inspector->Close(OlInspectorClose::olDiscard);
  // Closing the inspector also closes the document that Word held for it.
  EXPECT_TRUE(word.App()->Documents().empty());
}

TEST_F(Windows, TheSendOfAnEmailWordEditsIsRaisedInWordsApartment) {
  word::RunningWord word;
  app->WindowsRef().UseWord(word.App());
  std::vector<std::string> seen;
  auto hook = app->ItemSend().Connect([&](const com::ObjectPtr& item, bool&) {
    // Notes where the handler runs and whether the item reaches it as a proxy, the two things that
    // differ between the sends below.
    seen.push_back(com::Apartment::Current().Name() + (com::AsProxy(item) ? ", proxy" : ", item"));
  });
  auto inWord = NewMail();
  inWord->SetTo("bob@example.com");
  inWord->Display();
  inWord->Send();
  // Not open in a window: Word edits nothing, the event stays in Outlook's.
  auto unopened = NewMail();
  unopened->SetTo("bob@example.com");
  unopened->Send();
  EXPECT_EQ(seen, (std::vector<std::string>{"Word, proxy", "Main, item"}));
}

TEST_F(Windows, AnExplorersSelectionHoldsItemsOfAnyClass) {
  auto explorer = std::dynamic_pointer_cast<SimExplorer>(
      app->OpenExplorer(Default(OlDefaultFolders::olFolderInbox)));
  int switches = 0, changes = 0;
  auto a = explorer->OnFolderSwitch().Connect([&] { ++switches; });
  auto b = explorer->OnSelectionChange().Connect([&] { ++changes; });
  auto mail = NewMail();
  auto contact =
      Default(OlDefaultFolders::olFolderContacts)->Items()->Add(OlItemType::olContactItem);
  // The selection mixes a mail and a contact and still raises a single change event.
  explorer->Select({mail, contact});
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(explorer->Selection()->Count(), 2);
  // Selection counts from 1, so Item(2) is the contact.
  EXPECT_EQ(As<OutlookItem>(explorer->Selection()->Item(2))->Class(), OlObjectClass::olContact);
  // Switching folders empties the selection. The changes counter is not read again, so the test
  // leaves open whether that raises SelectionChange.
  explorer->SetCurrentFolder(Default(OlDefaultFolders::olFolderDrafts));
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(explorer->Selection()->Count(), 0);
  EXPECT_EQ(explorer->CurrentFolder()->EntryID(),
            Default(OlDefaultFolders::olFolderDrafts)->EntryID());
  EXPECT_EQ(explorer->Caption(), "Drafts - Microsoft Outlook");
}

TEST_F(Windows, GetInspectorOfAnOpenItemIsItsWindow) {
  auto mail = NewMail();
  mail->Display();
  InspectorPtr window = app->Inspectors()->Item(1);
  // Connected after Display, so the log starts empty and an event could only come from the
  // GetInspector calls.
  Watch(window, "Inspector");
  EXPECT_EQ(mail->GetInspector(), window);
  // The same property reached late bound by name must give the identical object, not a second
  // wrapper.
  EXPECT_EQ(com::CallByName(mail, "GetInspector", com::CallKind::PropertyGet).AsObject(), window);
  EXPECT_TRUE(Take().empty()) << "asking for the inspector raises no window event";
  EXPECT_EQ(app->Inspectors()->Count(), 1);
}

TEST_F(Windows, GetInspectorOfAClosedItemIsHiddenUntilDisplayed) {
  auto explorer = app->OpenExplorer(Default(OlDefaultFolders::olFolderInbox));
  Watch(explorer, "Explorer");
  // Connected before GetInspector, so a window opened too early would show up in the log.
  keep.push_back(app->Inspectors()->NewInspector().Connect([&](const InspectorPtr& i) {
    Note("NewInspector " + std::to_string(app->Inspectors()->Count()));
    Watch(i, "Inspector");
  }));
  auto mail = NewMail();
  mail->SetSubject("Plan");
  WatchItem(mail);
  InspectorPtr hidden = mail->GetInspector();
  ASSERT_TRUE(hidden);
  EXPECT_EQ(app->Inspectors()->Count(), 0);
  EXPECT_EQ(app->ActiveInspector(), nullptr);
  EXPECT_TRUE(Take().empty()) << "no window opened";
  EXPECT_EQ(As<MailItem>(hidden->CurrentItem()), mail);
  EXPECT_EQ(hidden->Caption(), "Plan - Message");
  EXPECT_EQ(mail->GetInspector(), hidden) << "asked again before it is shown";
  EXPECT_EQ(com::CallByName(mail, "GetInspector", com::CallKind::PropertyGet).AsObject(), hidden);

  // Its Display opens the item's window, and that window is this inspector.
  hidden->Display();
  // The same order as when the item itself is displayed; the hidden inspector is counted from
  // NewInspector on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"NewInspector 1", "Item.Open", "Explorer.Deactivate",
                                              "Inspector.Activate"}));
  EXPECT_EQ(app->Inspectors()->Item(1), hidden);
  EXPECT_EQ(app->ActiveInspector(), hidden);
  mail->Display();
  EXPECT_EQ(app->Inspectors()->Count(), 1) << "the item's Display finds the same window";
  EXPECT_EQ(mail->GetInspector(), hidden);
}

TEST_F(Windows, AHiddenInspectorOpensAsTheItemDoesAndClosesWithoutAWindow) {
  // Its Display is the item's: the same knob, and the item's Display shows it.
  auto first = NewMail();
  InspectorPtr firstInspector = first->GetInspector();
  // The fault is set on the item's Display but hits the inspector's, which shows that both take
  // the same path.
  app->Faults().FailNth("Item.Display", 1);
  EXPECT_NE(ErrorOf([&] { firstInspector->Display(); }), 0);
  EXPECT_EQ(app->Inspectors()->Count(), 0);
  // The failed attempt leaves the hidden inspector usable: the item's Display shows that one
  // instead of making another.
  first->Display();
  EXPECT_EQ(app->ActiveInspector(), firstInspector);

  // Closed before it is shown: the item gets the close mode, no window
  // events, and the inspector is over.
  auto second = NewMail();
  second->SetSubject("Kept");
  WatchItem(second);
  InspectorPtr secondInspector = second->GetInspector();
  Watch(secondInspector, "Hidden");
  secondInspector->Close(OlInspectorClose::olSave);
  // Both the item and the inspector are watched, so an empty log means that not even Item.Close
  // was raised.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(second->EntryID().empty()) << "olSave saved the item";
  EXPECT_EQ(ErrorOf([&] { secondInspector->CurrentItem(); }), err::kObjectDeleted);
  // A closed inspector is not handed out again; the item gets a new one.
  EXPECT_NE(second->GetInspector(), secondInspector);
  // The one counted is the first mail's window, still open; neither inspector of the second mail
  // was shown.
  EXPECT_EQ(app->Inspectors()->Count(), 1);

  second->Delete();
  EXPECT_EQ(ErrorOf([&] { second->GetInspector(); }), err::kObjectDeleted);
}

}  // namespace
}  // namespace corvane::sim::testing
