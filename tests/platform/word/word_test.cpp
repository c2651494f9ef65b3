// The Word stand-in: found running (never started), its add-ins and
// templates, macros run by name in Word's apartment calling back into a
// class created by ProgID, the selection as the add-in types a field, and
// the template's toolbar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "platform/win/keyboard.h"
#include "platform/win/machine_registry.h"
#include "platform/word/running_word.h"

namespace corvane::word {
namespace {

using com::CallKind;
using com::Variant;

// Runs the body and returns the number of the ComError it raised, or 0 when it raised nothing.
// Other exception types pass through and fail the test.
int32_t ErrorNumberOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

// A folder with an (empty) add-in template in it, removed afterwards.
class TemplateFolder {
 public:
  // The random part keeps test runs from sharing a folder. The file name has to be the one the
  // tests pass to DefineTemplate, since that is how the path given to Add finds its macros and
  // toolbar; the text in the file plays no part.
  TemplateFolder() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("corvane-word-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "Corvane.dot") << "template";
  }
  // Uses the overload that reports through an error code, so a failed removal can't throw out of
  // the destructor.
  ~TemplateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path() const { return (dir_ / "Corvane.dot").string(); }

 private:
  std::filesystem::path dir_;
};

// The add-in's public class that the template's macros create by ProgID;
// it records the apartment each call ran in.
class Buttons final : public com::DispatchObject {
 public:
  // Keeps a bare pointer to the caller's vector, so the vector must outlive the object and the
  // factory that makes it.
  explicit Buttons(std::vector<std::string>* calls) {
    Members().Method("InsertMField", 1, [calls](std::span<Variant> a) {
      // Recorded first, because the argument is overwritten further down: the log and the document
      // get "[FirstName]", the caller gets "typed".
      calls->push_back(com::Apartment::Current().Name() + ": " + runtime::CStr(a[0]));
      // Types the field at Word's selection, reached as the template reaches it.
      com::ObjectPtr word = com::GetObject("", kWordProgId);
      com::ObjectPtr selection =
          com::CallByName(word, "Selection", CallKind::PropertyGet).AsObject();
      com::CallByName(selection, "TypeText", CallKind::Method, a[0]);
      a[0] = Variant("typed");  // by reference, back to the caller
      return Variant(true);
    });
  }
  std::string TypeName() const override { return "Buttons"; }
};

// Links the two registrations: the ProgID leads to this id and the id to the class factory, so
// both have to use the same value.
const com::CLSID kButtonsClsid = *com::GUID::Parse("{5D0C7B1A-2E3F-4A5B-8C9D-0E1F2A3B4C5D}");

// Builds the template's content: three macros and one toolbar whose buttons name their macros by
// string. The macros find Word and the add-in's class when they run, not when this is built, so
// InsertCRVField needs "Corvane.Buttons" registered by then.
TemplateContent CorvaneTemplate() {
  TemplateContent t;
  t.macros.emplace_back("InsertCRVField", [](std::span<Variant> args) {
    com::ObjectPtr buttons = com::CreateObject("Corvane.Buttons");
    // A Variant of its own, because the call writes its answer into it; copying it to args[0]
    // afterwards carries the answer one level further up. "FirstName" goes down as "[FirstName]"
    // and comes back as "typed".
    Variant field("[" + runtime::CStr(args[0]) + "]");
    com::CallByName(buttons, "InsertMField", CallKind::Method, field);
    args[0] = field;
    return Variant();
  });
  t.macros.emplace_back("corvane", [](std::span<Variant>) { return Variant("started"); });
  // A toolbar button's macro takes no arguments; it runs the field macro by name.
  t.macros.emplace_back("InsertFirstName", [](std::span<Variant>) {
    Variant name("FirstName");
    // Goes through Word's Run rather than calling the other macro directly, so it works only while
    // Word is running and the template is loaded.
    return com::CallByName(com::GetObject("", kWordProgId), "Run", CallKind::Method,
                           "InsertCRVField", name);
  });
  ControlSpec popup{msoControlPopup, "Insert &m-Field", "Insert a merge field", "", {}};
  // The button has to be added before the toolbar is built below, which takes a copy of the
  // pop-up. The pop-up comes first in the bar, which is why tests reach it as control 1.
  popup.controls.push_back({msoControlButton, "FirstName", "", "InsertFirstName", {}});
  t.toolbars.push_back({"Corvane",
                        {popup,
                         {msoControlButton, "&Corvane Wizard", "", "corvane", {}},
                         {msoControlButton, "Save &Template", "", "", {}},
                         {msoControlButton, "&Help", "", "", {}}}});
  return t;
}

// Gives each test a registry and a template folder of its own; Word itself is started by the
// tests, as some need the time before or after it runs.
class WordTest : public ::testing::Test {
 protected:
  win::ScopedRegistry registry_;
  TemplateFolder folder_;
};

TEST_F(WordTest, WordIsFoundOnlyWhileItRuns) {
  EXPECT_EQ(ErrorNumberOf([] { com::GetObject("", kWordProgId); }), com::err::kCantCreateObject);
  {
    // Word counts as running for the lifetime of this object; the closing brace ends it, and the
    // same lookup must then fail again.
    RunningWord word;
    com::ObjectPtr found = com::GetObject("", kWordProgId);
    ASSERT_TRUE(found);
    EXPECT_NE(com::AsProxy(found), nullptr) << "Outlook's apartment sees a proxy";
    EXPECT_EQ(runtime::CStr(com::CallByName(found, "Name", CallKind::PropertyGet)),
              "Microsoft Word");
    // Creating fails even while Word is running: GetObject attaches to the running instance,
    // whereas CreateObject would have to start a new one.
    EXPECT_EQ(ErrorNumberOf([] { com::CreateObject(kWordProgId); }), com::err::kCantCreateObject)
        << "nobody starts Word";
  }
  EXPECT_EQ(ErrorNumberOf([] { com::GetObject("", kWordProgId); }), com::err::kCantCreateObject);
}

TEST_F(WordTest, AddInsAreFoundByPathOrNameAndLoadTheirTemplate) {
  RunningWord word;
  Application& app = *word.App();
  // Only says what a file of this name contains. Nothing is loaded until Add is given a path
  // ending in that name, so the lookups before it find nothing.
  app.DefineTemplate("Corvane.dot", CorvaneTemplate());
  EXPECT_EQ(ErrorNumberOf([&] { app.AddIns()->Item(Variant(folder_.Path())); }),
            err::kMemberDoesNotExist);
  EXPECT_EQ(ErrorNumberOf([&] { app.AddIns()->Add(folder_.Path() + ".missing"); }),
            err::kFileNotFound);
  // The failed Add must not leave an entry behind.
  EXPECT_EQ(app.AddIns()->Count(), 0);

  AddInPtr added = app.AddIns()->Add(folder_.Path());
  EXPECT_TRUE(added->Installed()) << "Word installs what it adds";
  // An add-in answers to its full path, to its file name in any case and to its name without the
  // extension, and the three give the same object.
  for (std::string key : {folder_.Path(), std::string("corvane.dot"), std::string("Corvane")})
    EXPECT_EQ(app.AddIns()->Item(Variant(key)), added) << key;
  EXPECT_EQ(app.AddIns()->Add(folder_.Path()), added) << "the same path is one entry";

  // Loaded: the template is in Templates, saved, and its toolbar is there.
  TemplatePtr loaded = app.Templates()->Item(Variant(folder_.Path()));
  EXPECT_TRUE(loaded->Saved());
  CommandBarPtr bar = app.CommandBars()->Item(Variant("Corvane"));
  EXPECT_EQ(bar->Controls()->Item(Variant("corvane wizard")),
            bar->Controls()->Item(Variant("&Corvane Wizard")))
      << "captions match without regard to case or the accelerator mark";
  // The lookup ignores the accelerator mark and case, but the caption is kept as given. Changing
  // it counts as an edit of the template that owns the toolbar, so Saved turns false.
  bar->Controls()->Item(Variant("&corvane wizard"))->SetCaption("Resume &Corvane");
  EXPECT_FALSE(loaded->Saved()) << "a customised toolbar changes the template";

  // Unloading takes the template and its toolbar away; Delete removes the entry.
  added->SetInstalled(false);
  // Find returns null for what isn't there, where Item raises kMemberDoesNotExist, as the last
  // check of this test shows.
  EXPECT_EQ(app.Templates()->Find(folder_.Path()), nullptr);
  EXPECT_EQ(app.CommandBars()->Find("Corvane"), nullptr);
  added->Delete();
  EXPECT_EQ(app.AddIns()->Count(), 0);
  // The pointer still keeps the object alive after Delete, but the entry it stood for is gone, so
  // its members raise instead of answering from old state.
  EXPECT_EQ(ErrorNumberOf([&] { (void)added->Installed(); }), err::kObjectDeleted);
  EXPECT_EQ(ErrorNumberOf([&] { app.Templates()->Item(Variant(folder_.Path())); }),
            err::kMemberDoesNotExist);
}

TEST_F(WordTest, TheAddInDrivesWordByNameFromOutlooksApartment) {
  RunningWord word;
  word.App()->DefineTemplate("Corvane.dot", CorvaneTemplate());
  com::ObjectPtr app = com::GetObject("", kWordProgId);
  com::ObjectPtr addIns = com::CallByName(app, "AddIns", CallKind::PropertyGet).AsObject();
  com::ObjectPtr entry =
      com::CallByName(addIns, "Add", CallKind::Method, folder_.Path()).AsObject();
  // Switching the add-in off and on again unloads and reloads the template. The toolbar is fetched
  // afterwards because unloading takes the old one away.
  com::CallByName(entry, "Installed", CallKind::PropertyPut, false);
  com::CallByName(entry, "Installed", CallKind::PropertyPut, true);
  com::ObjectPtr bar =
      com::CallByName(app, "CommandBars", CallKind::PropertyGet, "Corvane").AsObject();
  com::ObjectPtr help = com::CallByName(bar, "Controls", CallKind::Method, "&Help").AsObject();
  // Hiding a button edits the template just as a new caption does, which is why Saved reads false
  // below until it is set back.
  com::CallByName(help, "Visible", CallKind::PropertyPut, false);
  com::ObjectPtr tmpl =
      com::CallByName(app, "Templates", CallKind::PropertyGet, folder_.Path()).AsObject();
  EXPECT_FALSE(runtime::CBool(com::CallByName(tmpl, "Saved", CallKind::PropertyGet)));
  com::CallByName(tmpl, "Saved", CallKind::PropertyPut, true);
  // Read directly from Word's own object, to show that the value put through the proxy reached it.
  EXPECT_TRUE(word.App()->Templates()->Find(folder_.Path())->Saved());

  // Failures on demand reach the caller as Word's error.
  word.App()->Faults().Knob("Template.Saved").FailNth(1);
  EXPECT_EQ(ErrorNumberOf([&] { com::CallByName(tmpl, "Saved", CallKind::PropertyPut, true); }),
            err::kCommandFailed);
}

TEST_F(WordTest, AMacroCallsTheAddInsClassByNameFromWordsApartment) {
  ASSERT_EQ(com::RegisterProgID("Corvane.Buttons", kButtonsClsid), com::S_OK);
  // Declared before the factory and Word, so it is destroyed after them; the Buttons objects write
  // to it through a bare pointer.
  std::vector<std::string> calls;
  com::ClassRegistration buttons = com::RegisterClassFactory(
      kButtonsClsid, com::MakeClassFactory([&] { return std::make_shared<Buttons>(&calls); }));
  RunningWord word;
  word.App()->DefineTemplate("Corvane.dot", CorvaneTemplate());
  // The field is typed at the selection, and asking for the selection raises kNoDocumentOpen when
  // no document is open.
  DocumentPtr doc = word.App()->AddDocument("Untitled Message");
  com::ObjectPtr app = com::GetObject("", kWordProgId);

  // Not loaded yet: the macro cannot be run.
  Variant name("FirstName");
  EXPECT_EQ(
      ErrorNumberOf([&] { com::CallByName(app, "Run", CallKind::Method, "InsertCRVField", name); }),
      err::kUnableToRunMacro);
  word.App()->AddIns()->Add(folder_.Path());

  // Starts in Main, runs the macro in Word, and the macro creates Buttons there. "FirstName" is
  // bracketed, logged and typed into the document, and then "typed" comes back through both calls
  // into this variable.
  com::CallByName(app, "Run", CallKind::Method, "InsertCRVField", name);
  EXPECT_EQ(calls, (std::vector<std::string>{"Word: [FirstName]"}));
  EXPECT_EQ(runtime::CStr(name), "typed") << "the argument travels back by reference";
  EXPECT_EQ(word.App()->ActiveDocument()->Text(), "[FirstName]");
  // The call into Word's apartment must hand control back with the caller's own apartment current
  // again.
  EXPECT_EQ(com::Apartment::Current().Name(), "Main");

  // The e-mail's document reaches the template's toolbar and its Application by name.
  com::ObjectPtr editor = com::Marshal(doc, word.Apartment());
  com::ObjectPtr bar =
      com::CallByName(editor, "CommandBars", CallKind::PropertyGet, "Corvane").AsObject();
  com::ObjectPtr wizard =
      com::CallByName(bar, "Controls", CallKind::Method, "&Corvane Wizard").AsObject();
  EXPECT_EQ(runtime::CStr(com::CallByName(wizard, "Caption", CallKind::PropertyGet)),
            "&Corvane Wizard");
  EXPECT_EQ(ErrorNumberOf([&] { com::CallByName(bar, "Controls", CallKind::Method, "Nope"); }),
            err::kInvalidArgument);
  com::ObjectPtr viaDoc = com::CallByName(editor, "Application", CallKind::PropertyGet).AsObject();
  EXPECT_EQ(runtime::CStr(com::CallByName(viaDoc, "Name", CallKind::PropertyGet)),
            "Microsoft Word");

  // A qualified name, any case; the toolbar button runs its macro too.
  EXPECT_EQ(runtime::CStr(word.App()->Run("Project.NewMacros.CORVANE")), "started");
  // Control 1 is the pop-up, and its FirstName button runs InsertFirstName, which runs
  // InsertCRVField by name. That ends in the same Buttons method, hence the second entry in the
  // log.
  word.App()
      ->CommandBars()
      ->Item(Variant("Corvane"))
      ->Controls()
      ->Item(Variant(1))
      ->Controls()
      ->Item(Variant("FirstName"))
      ->Execute();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(ErrorNumberOf([&] { word.App()->Run("NoSuchMacro"); }), err::kUnableToRunMacro);
  // "corvane" is loaded and ran just before, so kCommandFailed comes from the armed fault and
  // differs from kUnableToRunMacro for a name nobody defined.
  word.App()->Faults().Knob("Application.Run").FailNth(1);
  EXPECT_EQ(ErrorNumberOf([&] { word.App()->Run("corvane"); }), err::kCommandFailed);
}

TEST_F(WordTest, TheFieldIsTypedMarkedAndLeftWithTheCaretAfterIt) {
  RunningWord word;
  EXPECT_EQ(ErrorNumberOf([&] { word.App()->Selection(); }), err::kNoDocumentOpen);
  DocumentPtr doc = word.App()->AddDocument();
  doc->SetText("Dear ,");
  SelectionPtr sel = word.App()->Selection();
  // Puts the caret between the space and the comma of "Dear ,". The field has 11 characters, so it
  // will take up positions 5 to 15 and end at 16.
  EXPECT_EQ(sel->MoveRight(wdCharacter, 5), 5);
  const std::string field = "[FirstName]";
  const int32_t n = static_cast<int32_t>(field.size());
  sel->TypeText(field);
  // Typing leaves the caret at 16. Extending left by 11 keeps that end fixed and moves the other
  // to 5, which selects exactly the field for marking.
  EXPECT_EQ(sel->MoveLeft(wdCharacter, n, wdExtend), n);
  EXPECT_EQ(sel->Text(), field);
  sel->SetNoProofing(true);
  // Extending right moves the same end back from 5 to 16, so the selection closes up at 16.
  // Without Extend it would collapse first and then move on.
  EXPECT_EQ(sel->MoveRight(wdCharacter, n, wdExtend), n);
  EXPECT_EQ(sel->Start(), 16);
  EXPECT_EQ(sel->End(), 16) << "collapsed directly after the field";
  // Nothing is selected now, so this sets the state for what is typed next; without it the "!"
  // would take on the field's mark.
  sel->SetNoProofing(false);
  sel->TypeText("!");
  EXPECT_EQ(doc->Text(), "Dear [FirstName]!,");
  EXPECT_FALSE(doc->NoProofingAt(4));
  for (size_t i = 5; i < 16; ++i)
    EXPECT_TRUE(doc->NoProofingAt(i)) << i;
  EXPECT_FALSE(doc->NoProofingAt(16)) << "what is typed next is proofed again";
  // Positions 3 and 4 are proofed and 5 to 7 are not, so no single value fits the range and
  // wdUndefined is returned.
  sel->SetRange(3, 8);
  EXPECT_EQ(sel->NoProofing(), wdUndefined);
  // Without Extend a selection collapses first; another unit is refused.
  EXPECT_EQ(sel->MoveLeft(wdCharacter, 1), 1);
  EXPECT_EQ(sel->Start(), 3);
  EXPECT_EQ(sel->End(), 3);
  EXPECT_EQ(ErrorNumberOf([&] { sel->MoveLeft(2, 1); }), err::kBadParameter);
  // The count returned is the distance really moved: from 3 only three of the ten steps are
  // possible.
  EXPECT_EQ(sel->MoveLeft(wdCharacter, 10), 3) << "stops at the start";
}

TEST_F(WordTest, KeysTypedOnTheKeyboardLandAtTheSelection) {
  RunningWord word;
  DocumentPtr doc = word.App()->AddDocument();
  win::ScopedKeyboard keyboard;
  // Must come before SendKeys: keys go to whatever has the focus, not to a document named in the
  // call.
  keyboard.Get().SetFocus(doc->KeyboardTarget());
  // "Hallo" loses two letters to "Hal" and becomes "Hallo" again with "lo". Two steps left put the
  // caret at 3, Shift+Right selects the second "l", and Delete leaves "Halo".
  win::SendKeys("Hallo{BACKSPACE}{BACKSPACE}lo{LEFT 2}+{RIGHT}{DEL}", true);
  EXPECT_EQ(doc->Text(), "Halo");
}

}  // namespace
}  // namespace corvane::word

namespace corvane::word {
namespace {

TEST_F(WordTest, AClickReachesEachSinkInItsOwnApartmentBeforeTheMacro) {
  RunningWord word;
  // Shared by the macro and both sinks; the apartment name in front of an entry shows where it
  // ran, and the position shows the order.
  std::vector<std::string> order;
  TemplateContent t;
  t.macros.emplace_back("corvane", [&](std::span<Variant>) {
    order.push_back(com::Apartment::Current().Name() + ": macro");
    return Variant();
  });
  ControlSpec popup{msoControlPopup, "Insert &m-Field", "", "", {}};
  t.toolbars.push_back(
      {"Corvane", {popup, {msoControlButton, "&Corvane Wizard", "", "corvane", {}}}});
  word.App()->DefineTemplate("Corvane.dot", t);
  word.App()->AddIns()->Add(folder_.Path());
  auto controls = word.App()->CommandBars()->Find("Corvane")->Controls();
  CommandBarControlPtr button = controls->Item(Variant("Corvane Wizard"));

  // Hooked in Outlook's apartment: the sink runs there and sees a proxy.
  bool proxied = false;
  // A sink runs in the apartment that was current when it was hooked, here Main, although the
  // button belongs to Word. The connection is kept so that the sink can be taken off later.
  auto fromMain = button->OnClick([&](const com::ObjectPtr& ctrl, bool&) {
    order.push_back(com::Apartment::Current().Name() + ": sink");
    proxied = com::AsProxy(ctrl) != nullptr;
  });
  button->Execute();
  EXPECT_EQ(order, (std::vector<std::string>{"Main: sink", "Word: macro"}));
  EXPECT_TRUE(proxied);

  // Hooked in Word's apartment: the control itself; CancelDefault keeps
  // the macro from running. A click by name from Outlook reaches both.
  outlook::EventConnection fromWord;
  {
    // Makes Word's apartment current just for the hooking. The scope ends before the click, so the
    // sink has to be taken back into Word by the event itself.
    com::ApartmentScope inWord(word.Apartment());
    fromWord = button->OnClick([&](const com::ObjectPtr& ctrl, bool& cancelDefault) {
      order.push_back(com::Apartment::Current().Name() + ": sink, " +
                      (ctrl == button ? "itself" : "another"));
      // Stops the macro but not the other sink; the expected order below has two sink entries and
      // no macro entry.
      cancelDefault = true;
    });
  }
  order.clear();
  // Names both apartments: the button belongs to Word and the result is for use in Main, so
  // Execute goes through a proxy.
  com::ObjectPtr byName = com::Marshal(button, word.Apartment(), com::Apartment::Main());
  com::CallByName(byName, "Execute", CallKind::Method);
  EXPECT_EQ(order, (std::vector<std::string>{"Main: sink", "Word: sink, itself"}));

  // Unhooked: the macro alone; a pop-up only opens.
  fromMain.Disconnect();
  // With both sinks gone nothing sets cancelDefault any more, so the button's macro runs again.
  fromWord.Disconnect();
  order.clear();
  button->Execute();
  // The pop-up names no macro, so executing it adds nothing to the order.
  controls->Item(Variant(1))->Execute();
  EXPECT_EQ(order, (std::vector<std::string>{"Word: macro"}));
  EXPECT_EQ(button->ClickSinkCount(), 0u);
}

}  // namespace
}  // namespace corvane::word
