// The main window's wrapper: both bars it builds (with and without the
// resource library, with and without Outlook's Help menu), the toolbar
// hidden from Outlook 2010 on, a second build on the same bars, the "&Send"
// button that follows the folder shown, where every one of its commands
// leads, and two main windows whose commands each run once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/addins_list.h"
#include "connection_test_support.h"
#include "platform/com/com_error.h"
#include "platform/office/command_bar_controls.h"
#include "platform/office/command_bars.h"
#include "platform/win/desktop.h"

namespace corvane::host::testing {
namespace {

// A bar's controls as text: "caption" for a button, "caption[...]" for a
// pop-up, a "|" before a control that begins a group, a "~" before a
// hidden one.
std::string Tree(const office::CommandBarPtr& bar) {
  // Builds the text depth first, one bar at a time, calling itself for each pop-up's inner bar.
  // The group mark is written before the hidden mark, so a hidden control that begins a group
  // reads "|~caption". For example, a pop-up A holding B and a hidden C, followed by D, gives
  // "A[B, ~C], D".
  std::string out;
  for (const auto& c : bar->Controls()->All()) {
    if (!out.empty())
      out += ", ";
    if (c->BeginGroup())
      out += "|";
    if (!c->Visible())
      out += "~";
    out += c->Caption();
    if (auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(c))
      out += "[" + Tree(popup->CommandBar()) + "]";
  }
  return out;
}

// Follows the captions down from the bar, one pop-up for each caption but the last. A missing bar,
// a missing control, a button in the middle of the path and an empty path all give null, so
// callers can pass the result of Find straight in and assert on the control alone.
office::CommandBarControlPtr ControlAt(const office::CommandBarPtr& bar,
                                       const std::vector<std::string>& path) {
  office::CommandBarControlsPtr controls = bar ? bar->Controls() : nullptr;
  office::CommandBarControlPtr control;
  for (const std::string& caption : path) {
    if (!controls)
      return nullptr;
    control = controls->Find(caption);
    auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(control);
    controls = popup ? popup->Controls() : nullptr;
  }
  return control;
}

// Adds to the connection fixture a one-call start with or without the resource library. Tests that
// must change Outlook's bars or stores before the add-in connects call StartOutlook,
// CloseTipsAndPrompts and Connect themselves instead.
class ExplorerWrapTest : public ConnectionTest {
 protected:
  // Leaves a connected add-in with its bars built. The skip and the assertion below return from
  // this method only, not from the test, so a caller that asks for the resource library has to
  // check IsSkipped afterwards.
  void Start(const std::string& version, bool resources) {
    if (resources) {
      if (!std::filesystem::exists(common::testing::BuiltResourceDll()))
        GTEST_SKIP() << "the test resource library was not built";
      // The library has to be in the add-in's folder before Connect, because the bars take their
      // texts while they are built. copy_file without options fails when the target exists, so a
      // test that starts more than once must remove the old copy first.
      std::filesystem::copy_file(common::testing::BuiltResourceDll(),
                                 AddinFolder() / "CorvaneResource.dll");
    }
    StartOutlook({.version = version});
    CloseTipsAndPrompts();
    ASSERT_TRUE(Connect());
    common::testing::WizardStartSettled();
  }
  // The toolbar is looked up by the add-in's current title, which the resource library can change.
  // Null when either the toolbar or the button is missing.
  office::CommandBarControlPtr SendButton() {
    return ControlAt(BarsOf(explorer_)->Find(common::AppTitle()), {"&Send"});
  }
};

// Compares whole bars as text, so an added, missing, reordered, renamed, hidden or regrouped
// control changes the result. The first two cases differ only in the Outlook version and the
// toolbar's visibility. The third changes the titles and also puts one more pop-up level into the
// Menu Bar entry.
TEST_F(ExplorerWrapTest, BothBarsHoldTheirCommandsWithAndWithoutTheResourceLibrary) {
  struct Case {
    const char* label;
    const char* version;
    bool resources;
    const char* title;  // the toolbar's name
    bool toolbarVisible;
    std::string toolbar;
    std::string topEntry;  // the Menu Bar's entry, as Tree shows it
  };
  const Case cases[] = {
      {"Outlook 2007, built-in texts", "12.0.0.6423", false, "Corvane", true,
       "|Corvane[|Start Corvane Wizard, |Do not Send List, Template Manager, "
       "|More[|Settings..., |Check for Updates..., |Contact Support, &Help, "
       "|&About Corvane]], ~&Send",
       "Pell&moor[Corvane[Settings, |Check for Updates, Support, Help, |About Corvane]]"},
      {"Outlook 2010, built-in texts: the toolbar hidden", "14.0.0.7015", false, "Corvane", false,
       "|Corvane[|Start Corvane Wizard, |Do not Send List, Template Manager, "
       "|More[|Settings..., |Check for Updates..., |Contact Support, &Help, "
       "|&About Corvane]], ~&Send",
       "Pell&moor[Corvane[Settings, |Check for Updates, Support, Help, |About Corvane]]"},
      {"Outlook 2007, the resource library's texts", "12.0.0.6423", true, "Corvane Test Edition",
       true,
       "|Corvane[|Start Corvane Wizard, |Do not Send List, Template Manager, "
       "|More[|Settings..., |Check for Updates..., |Contact Support, &Help, "
       "|&About Corvane Test Edition]], ~&Send",
       "Pellmoor &Test[|Pellmoor Tools[Corvane Test[Settings, |Check for Updates, Support, Help, "
       "|About Corvane Test]]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs a fresh machine inside one test, so the fixture's TearDown and SetUp are run
    // by hand. TearDown comes first because it lets go of the application before the profile
    // folder is deleted, and the library copy is removed so that one case's texts can't reach the
    // next. The framework's own TearDown still runs after the last case.
    TearDown();
    std::filesystem::remove_all(scratch_.path() / "profile");
    std::filesystem::remove(AddinFolder() / "CorvaneResource.dll");
    SetUp();
    Start(c.version, c.resources);
    // A skip inside Start doesn't end this loop. The case that needs the library is the last one,
    // so the two with built-in texts have already been checked by then.
    if (IsSkipped())
      return;
    auto bars = BarsOf(explorer_);
    auto toolbar = bars->Find(c.title);
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->Visible(), c.toolbarVisible);
    EXPECT_EQ(Tree(toolbar), c.toolbar);
    auto menuBar = bars->Item(com::Variant("Menu Bar"));
    auto entries = menuBar->Controls()->All();
    // Matches by prefix because the caption differs between cases: both "Pell&moor" and "Pellmoor
    // &Test" begin with "Pell".
    auto top = std::find_if(entries.begin(), entries.end(), [](const auto& control) {
      return control->Caption().rfind("Pell", 0) == 0;
    });
    ASSERT_NE(top, entries.end()) << Tree(menuBar);
    // Tree describes what is inside a bar, so the entry's own caption is put in front by hand. Its
    // hidden mark is therefore not part of this text, and its visibility is checked separately
    // below.
    std::string topTree =
        (*top)->Caption() + "[" +
        Tree(std::dynamic_pointer_cast<office::CommandBarPopup>(*top)->CommandBar()) + "]";
    EXPECT_EQ(topTree, c.topEntry);
    EXPECT_TRUE((*top)->Visible());
    // The entry stands just before Outlook's own Help menu.
    auto help = menuBar->Controls()->Find("Help");
    ASSERT_TRUE(help);
    // Index is the position on the bar: an entry at 7 needs Help at 8.
    EXPECT_EQ((*top)->Index() + 1, help->Index()) << Tree(menuBar);
  }
}

// Each control's face and style, "HELP" in a caption forcing FaceId 49 and
// style 3; every control temporary; only "&Send" with a tag (its window's),
// a parameter and an action text.
TEST_F(ExplorerWrapTest, EveryControlHasItsFaceAndStyleAndOnlySendATag) {
  Start("12.0.0.6423", false);
  const std::string title = common::AppTitle();
  struct Case {
    std::string bar;
    std::vector<std::string> path;
    int32_t faceId;
    office::MsoButtonStyle style;
  };
  // The Menu Bar paths say "Pellmoor" although the caption is "Pell&moor", so they depend on Find
  // disregarding the ampersand. The toolbar and the menu also differ in style for like-named
  // commands: "Settings..." is automatic, while the menu's "Settings" has icon and caption.
  const std::vector<Case> cases = {
      {title, {"Corvane", "Start Corvane Wizard"}, 625, office::msoButtonIconAndCaption},
      {title, {"Corvane", "Do not Send List"}, 162, office::msoButtonIconAndCaption},
      {title, {"Corvane", "Template Manager"}, 53, office::msoButtonIconAndCaption},
      {title, {"Corvane", "More", "Settings..."}, 0, office::msoButtonAutomatic},
      {title, {"Corvane", "More", "Check for Updates..."}, 0, office::msoButtonAutomatic},
      {title, {"Corvane", "More", "Contact Support"}, 0, office::msoButtonAutomatic},
      {title, {"Corvane", "More", "&Help"}, 49, office::msoButtonIconAndCaption},
      {title, {"Corvane", "More", "&About Corvane"}, 0, office::msoButtonAutomatic},
      {title, {"&Send"}, 3037, office::msoButtonIconAndCaption},
      {"Menu Bar", {"Pellmoor", "Corvane", "Settings"}, 0, office::msoButtonIconAndCaption},
      {"Menu Bar", {"Pellmoor", "Corvane", "Check for Updates"}, 0, office::msoButtonAutomatic},
      {"Menu Bar", {"Pellmoor", "Corvane", "Support"}, 0, office::msoButtonIconAndCaption},
      {"Menu Bar", {"Pellmoor", "Corvane", "Help"}, 49, office::msoButtonIconAndCaption},
      {"Menu Bar", {"Pellmoor", "Corvane", "About Corvane"}, 0, office::msoButtonIconAndCaption},
  };
  // The wrapper is needed for its tag ending, from which the expected tag of "&Send" is put
  // together.
  const ExplorerWrapPtr wrapper = FindExplorerWrapper(explorer_);
  ASSERT_TRUE(wrapper);
  EXPECT_TRUE(BarsOf(explorer_)->Find(title)->Temporary());
  for (const Case& c : cases) {
    std::string label = c.bar;
    for (const std::string& p : c.path)
      label += " > " + p;
    SCOPED_TRACE(label);
    // Face and style belong to buttons, not to controls in general. The cast gives null for a
    // missing control as well as for a pop-up, so the one assertion below covers both.
    auto button = std::dynamic_pointer_cast<office::CommandBarButton>(
        ControlAt(BarsOf(explorer_)->Find(c.bar), c.path));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->FaceId(), c.faceId);
    EXPECT_EQ(button->Style(), c.style);
    EXPECT_TRUE(button->Temporary());
    if (c.path.back() == "&Send") {
      EXPECT_EQ(button->Tag(), "Send1" + wrapper->TagEnding());
      EXPECT_EQ(button->Parameter(), button->Tag());
      EXPECT_EQ(button->TooltipText(), "Send selected e-mail(s)");
      EXPECT_EQ(button->OnAction(), "<!Corvane.crvConnect>");
    } else {
      EXPECT_EQ(button->Tag(), "");
      EXPECT_EQ(button->Parameter(), "");
      EXPECT_EQ(button->OnAction(), "");
    }
  }
}

// Has a second store with a folder that is also called Drafts, to show that the button follows the
// default folder itself and not a folder's name.
TEST_F(ExplorerWrapTest, SendShowsOnlyWhileTheDefaultDraftsFolderIsShown) {
  StartOutlook(
      {.version = "12.0.0.6423", .moreStores = R"(, {"name": "Archive", "kind": "pst", "folders": [
                                    {"name": "Drafts"}]})"});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  outlook::FolderPtr otherDrafts;
  auto stores = app_->GetNamespace("MAPI")->Folders();
  // Outlook's collections count from 1, so the last valid index is Count itself.
  for (int32_t i = 1; i <= stores->Count(); ++i) {
    if (stores->Item(i)->Name() == "Archive")
      otherDrafts = stores->Item(i)->Folders()->Item(std::string_view("Drafts"));
  }
  ASSERT_TRUE(otherDrafts);
  struct Step {
    const char* label;
    outlook::FolderPtr folder;
    bool visible;
  };
  // The order matters. Each step expects the opposite of the state before it, so a button that
  // didn't react would fail at once. The other store's Drafts comes right after the default one
  // for this reason: after the Inbox the button would be hidden already and the step would prove
  // nothing.
  const Step steps[] = {
      {"the default Drafts", Default(outlook::OlDefaultFolders::olFolderDrafts), true},
      {"the Inbox", Default(outlook::OlDefaultFolders::olFolderInbox), false},
      {"the default Drafts again", Default(outlook::OlDefaultFolders::olFolderDrafts), true},
      {"another store's Drafts", otherDrafts, false},
  };
  // The same control is kept through all steps, so the button has to be shown and hidden in place,
  // not replaced.
  auto send = SendButton();
  ASSERT_TRUE(send);
  EXPECT_FALSE(send->Visible()) << "Outlook opened on the Inbox";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    explorer_->SetCurrentFolder(s.folder);
    EXPECT_EQ(send->Visible(), s.visible);
  }
}

// Executes each command and works out where it led by comparing the records of forms, messages,
// help calls and open mail windows before and after.
TEST_F(ExplorerWrapTest, EveryCommandLeadsToItsProcedure) {
  Start("12.0.0.6423", false);
  const std::string title = common::AppTitle();
  struct Case {
    std::string bar;
    std::vector<std::string> path;
    std::string leadsTo;  // "form <name>", "help", "mail" or "message <start>"
  };
  const std::vector<Case> cases = {
      {title, {"Corvane", "Start Corvane Wizard"}, "form frmWizard"},
      {title, {"Corvane", "Do not Send List"}, "form frmDoNotSendList"},
      {title, {"Corvane", "Template Manager"}, "form frmTemplateList"},
      {title, {"&Send"}, "message "},
      {title, {"Corvane", "More", "Settings..."}, "form frmSettings"},
      {title, {"Corvane", "More", "Check for Updates..."}, "form frmConfirmCheckUpdate"},
      {title, {"Corvane", "More", "Contact Support"}, "mail"},
      {title, {"Corvane", "More", "&Help"}, "help"},
      {title, {"Corvane", "More", "&About Corvane"}, "form frmAbout"},
      {"Menu Bar", {"Pell&moor", "Corvane", "Settings"}, "form frmSettings"},
      {"Menu Bar", {"Pell&moor", "Corvane", "Check for Updates"}, "form frmConfirmCheckUpdate"},
      {"Menu Bar", {"Pell&moor", "Corvane", "Support"}, "mail"},
      {"Menu Bar", {"Pell&moor", "Corvane", "Help"}, "help"},
      {"Menu Bar", {"Pell&moor", "Corvane", "About Corvane"}, "form frmAbout"},
  };
  // The support e-mail lists the registered add-ins: both keys are there.
  for (const win::HKEY& hive : {win::HKEY_CURRENT_USER, win::HKEY_LOCAL_MACHINE}) {
    win::HKEY key;
    ASSERT_EQ(win::RegCreateKeyEx(hive, common::kUserAddinsKey, 0, win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
  // Every form shown is closed at once; every message box answered.
  for (const char* form : {"frmWizard", "frmDoNotSendList", "frmTemplateList", "frmSettings",
                           "frmConfirmCheckUpdate", "frmAbout"}) {
    // The rules are lasting because several commands open the same form: frmSettings,
    // frmConfirmCheckUpdate and frmAbout are each reached from both bars.
    Ui().OnForm(form, [](forms::Form& f) { f.Unload(); }).Always();
  }
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // "&Send" is visible only while the default Drafts folder is shown, so the window is moved there
  // before the commands run.
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderDrafts));
  for (const Case& c : cases) {
    std::string label = c.bar;
    for (const std::string& p : c.path)
      label += " > " + p;
    SCOPED_TRACE(label);
    auto control = ControlAt(BarsOf(explorer_)->Find(c.bar), c.path);
    ASSERT_TRUE(control);
    // These counts mark where the command's own effects begin, as the records grow through the
    // whole test. With 3 forms recorded before the click, only entries from index 3 on are its
    // own.
    const size_t forms = Ui().Forms().size();
    const size_t messages = Ui().Messages().size();
    const size_t helps = Desktop().HtmlHelps().size();
    const int32_t inspectors = app_->Inspectors()->Count();
    control->Execute();
    std::vector<std::string> effects;
    for (size_t i = forms; i < Ui().Forms().size(); ++i)
      effects.push_back("form " + Ui().Forms()[i].form);
    for (size_t i = messages; i < Ui().Messages().size(); ++i)
      effects.push_back("message " + Ui().Messages()[i].text);
    if (Desktop().HtmlHelps().size() > helps)
      effects.push_back("help");
    if (app_->Inspectors()->Count() > inspectors) {
      effects.push_back("mail");
      // Goes from the last window down to the first new one, because closing a window takes it out
      // of the collection and moves the later ones up. Closing them also keeps the next case from
      // starting with windows left over.
      for (int32_t i = app_->Inspectors()->Count(); i > inspectors; --i)
        app_->Inspectors()->Item(i)->Close(outlook::OlInspectorClose::olDiscard);
    }
    // Exactly one effect is allowed, so a command that does nothing and one that also shows an
    // extra message both fail.
    ASSERT_EQ(effects.size(), 1u) << ::testing::PrintToString(effects) << Ui().Report();
    // A prefix is enough, which lets "message " stand for a message box with whatever text.
    EXPECT_EQ(effects[0].rfind(c.leadsTo, 0), 0u) << effects[0];
  }
}

// An Outlook application object as the add-in reads it by name, with a
// version text of our choice.
class VersionedApp : public com::DispatchObject {
 public:
  explicit VersionedApp(std::string version) : version_(std::move(version)) {
    // The getter reads `version_` through `this`, so the text is looked up when asked for and the
    // object has to stay where it was created.
    Members().Property("Version", [this] { return com::Variant(version_); });
  }
  std::string TypeName() const override { return "Application"; }

 private:
  std::string version_;
};

// A wrapper of its own on an explorer, built as AddExpl builds one.
ExplorerWrapPtr WrapperOn(const outlook::ExplorerPtr& explorer, int64_t key) {
  // InitButton builds the bars for the explorer and key already set, so it has to come last.
  auto wrapper = std::make_shared<ExplorerWrap>();
  wrapper->SetExplorer(explorer);
  wrapper->SetKey(key);
  wrapper->InitButton();
  return wrapper;
}

// Every control on the bar and in its pop-ups, at every depth.
size_t ControlCount(const office::CommandBarPtr& bar) {
  // A pop-up counts as one control plus everything in it: a bar with A[B, C] and D gives 4.
  size_t n = 0;
  for (const auto& c : bar->Controls()->All()) {
    ++n;
    if (auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(c))
      n += ControlCount(popup->CommandBar());
  }
  return n;
}

// Puts an application object with a chosen version in place of the real one, then builds one more
// wrapper on the same window for each version. Text that isn't a number, empty text included, is
// expected to hide the toolbar just as the newer versions do.
TEST_F(ExplorerWrapTest, TheToolbarIsHiddenFromOutlook2010OnAndWhenTheVersionIsNoNumber) {
  Start("12.0.0.6423", false);
  // Kept so that the real application can be put back at the end. An assertion that fails in the
  // loop leaves the test before that line, and TearDown then resets the globals as a whole.
  const com::ObjectPtr outlook = common::Globals().gOutlookApp;
  struct Case {
    const char* version;
    bool toolbarVisible;
  };
  const Case cases[] = {
      {"12.0.0.6423", true}, {"14.0.0.7015", false}, {"16.0.0.4266", false}, {"twelve", false},
      {"", false},
  };
  // Counted up before use, so the wrappers get the keys 101 to 105 and no two of them share one.
  int64_t key = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("version \"") + c.version + "\"");
    // Has to be replaced before the wrapper is built, as the toolbar's visibility is settled
    // during the build.
    common::Globals().gOutlookApp = std::make_shared<VersionedApp>(c.version);
    auto wrapper = WrapperOn(explorer_, ++key);
    ASSERT_TRUE(wrapper->Toolbar());
    EXPECT_EQ(wrapper->Toolbar()->Visible(), c.toolbarVisible);
    auto top = BarsOf(explorer_)->Item(com::Variant("Menu Bar"))->Controls()->Find("Pellmoor");
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->Visible()) << "the Menu Bar entry is made on every version";
  }
  common::Globals().gOutlookApp = outlook;
}

// Removes Help before connecting, so the entry has no menu to stand in front of and its fallback
// position shows.
TEST_F(ExplorerWrapTest, WithoutOutlooksHelpMenuTheEntryStandsAtTheControlCount) {
  StartOutlook({.version = "12.0.0.6423"});
  CloseTipsAndPrompts();
  auto menuBar = BarsOf(explorer_)->Item(com::Variant("Menu Bar"));
  menuBar->Controls()->Find("Help")->Delete();
  // Counted after Help is gone and before the entry is added. The entry is then put at this
  // number, which pushes the last control one place on: with 6 controls left, the entry becomes
  // the 6th and the old 6th becomes the 7th.
  const int32_t count = menuBar->Controls()->Count();
  const std::string last = menuBar->Controls()->Item(com::Variant(count))->Caption();
  ASSERT_TRUE(Connect());
  auto top = menuBar->Controls()->Find("Pellmoor");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Index(), count) << Tree(menuBar);
  EXPECT_EQ(menuBar->Controls()->Item(com::Variant(count + 1))->Caption(), last);
  EXPECT_EQ(Tree(std::dynamic_pointer_cast<office::CommandBarPopup>(top)->CommandBar()),
            "Corvane[Settings, |Check for Updates, Support, Help, |About Corvane]");
}

// Another product of the maker already put the top entry on the Menu Bar:
// it is found by string 517's built-in text and used as it is.
TEST_F(ExplorerWrapTest, AnExistingTopEntryIsUsedUnchanged) {
  StartOutlook({.version = "12.0.0.6423"});
  CloseTipsAndPrompts();
  auto menuBar = BarsOf(explorer_)->Item(com::Variant("Menu Bar"));
  // Adds a temporary pop-up in second place, far from where the add-in would put its own entry, so
  // a moved or rebuilt entry would be noticed.
  auto existing = std::dynamic_pointer_cast<office::CommandBarPopup>(
      menuBar->Controls()->Add(office::msoControlPopup, office::kCustomControlId, "", 2, true));
  existing->SetCaption("Pellmoor");
  existing->Controls()->Add(office::msoControlButton)->SetCaption("Other Tool");
  // Includes the pop-up just added. An equal count after connecting shows that no second top entry
  // was made.
  const int32_t count = menuBar->Controls()->Count();
  ASSERT_TRUE(Connect());
  EXPECT_EQ(menuBar->Controls()->Count(), count) << Tree(menuBar);
  // Compares the pointers, so this must be the very same control and not a new one with the same
  // caption.
  EXPECT_EQ(menuBar->Controls()->Find("Pellmoor"), existing);
  EXPECT_EQ(existing->Index(), 2);
  EXPECT_EQ(existing->Caption(), "Pellmoor");
  // The add-in's own pop-up goes in after what is already there, and the other tool stays.
  EXPECT_EQ(Tree(existing->CommandBar()),
            "Other Tool, Corvane[Settings, |Check for Updates, Support, Help, |About Corvane]");
}

// Covers both outcomes of the reset: on a built wrapper it shows the hidden button again, on an
// unbuilt one it raises an error.
TEST_F(ExplorerWrapTest, ResetButtonsOnToolbarShowsTheDoNotSendListAndRaisesWithoutIt) {
  Start("12.0.0.6423", false);
  auto doNotSend =
      ControlAt(BarsOf(explorer_)->Find(common::AppTitle()), {"Corvane", "Do not Send List"});
  ASSERT_TRUE(doNotSend);
  // Hidden by hand first, as the button is visible after a normal start and the reset would
  // otherwise have nothing to change.
  doNotSend->SetVisible(false);
  FindExplorerWrapper(explorer_)->ResetButtonsOnToolbar();
  EXPECT_TRUE(doNotSend->Visible());
  // A wrapper whose bars were never built has no such button: the error
  // goes to the caller.
  ExplorerWrap unbuilt;
  try {
    unbuilt.ResetButtonsOnToolbar();
    // Reached only when the call returns normally, which makes a missing error a failure.
    ADD_FAILURE() << "nothing raised";
  } catch (const com::ComError& error) {
    EXPECT_EQ(error.Number(), com::err::kObjectVariableNotSet);
  }
}

// Builds a second wrapper on a window that already has one and compares the bars before and after
// by text, by number of controls and by number of bars.
TEST_F(ExplorerWrapTest, ASecondWrapperOnTheSameBarsDuplicatesNothing) {
  Start("12.0.0.6423", false);
  // Makes "&Send" visible before the texts are taken, so a second build that hid it again would
  // add a "~" and fail the comparison.
  explorer_->SetCurrentFolder(Default(outlook::OlDefaultFolders::olFolderDrafts));
  auto bars = BarsOf(explorer_);
  auto toolbar = bars->Find(common::AppTitle());
  auto menuBar = bars->Item(com::Variant("Menu Bar"));
  ASSERT_TRUE(toolbar);
  const std::string toolbarBefore = Tree(toolbar), menuBarBefore = Tree(menuBar);
  const size_t controlsBefore = ControlCount(toolbar) + ControlCount(menuBar);
  const int32_t barsBefore = bars->Count();
  ExplorerWrapPtr first = FindExplorerWrapper(explorer_);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->DraftsSendButton());

  auto second = WrapperOn(explorer_, 77);
  EXPECT_EQ(bars->Count(), barsBefore) << "no second toolbar";
  EXPECT_EQ(second->Toolbar(), toolbar);
  EXPECT_EQ(Tree(toolbar), toolbarBefore);
  EXPECT_EQ(Tree(menuBar), menuBarBefore);
  EXPECT_EQ(ControlCount(toolbar) + ControlCount(menuBar), controlsBefore);
  // The second wrapper finds the button already there and keeps no reference to it, so the first
  // wrapper alone answers its clicks.
  EXPECT_FALSE(second->DraftsSendButton()) << "no second \"&Send\", and none to react to";
  EXPECT_TRUE(first->DraftsSendButton());
  EXPECT_TRUE(first->DraftsSendButton()->Visible()) << "the first one still follows Drafts";
}
// Office routes a click to every button with the clicked one's tag, in
// every window, and a click on a button without a tag to that button's own
// handlers only. With two main windows, each wrapped, a command clicked in
// one window runs once: the menu entries carry no tag, and "&Send" carries
// a tag of its own window. Were the tags shared, it would run twice.
TEST_F(ExplorerWrapTest, WithTwoMainWindowsACommandRunsOnce) {
  Start("12.0.0.6423", false);
  Ui().OnForm("frmSettings", [](forms::Form& f) { f.Unload(); }).Always();
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // Opened after the add-in connected, so this window is wrapped in answer to Outlook's new-window
  // event, not during the connection.
  auto second = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderDrafts));
  ASSERT_TRUE(FindExplorerWrapper(second)) << "the new window is wrapped";
  ASSERT_TRUE(FindExplorerWrapper(explorer_));
  const std::string title = common::AppTitle();
  auto sendOf = [&](const outlook::ExplorerPtr& window) {
    return ControlAt(BarsOf(window)->Find(title), {"&Send"});
  };
  ASSERT_NE(sendOf(explorer_)->Tag(), sendOf(second)->Tag());

  // Counts over the whole record, so the cases below use the difference before and after a click.
  auto settingsShown = [&] {
    const auto shown = Ui().Forms();
    return std::count_if(shown.begin(), shown.end(),
                         [](const auto& r) { return r.form == "frmSettings"; });
  };
  // No e-mail is selected, so each run of the drafts command ends in this message, and the number
  // of messages gives the number of runs.
  auto selectFirst = [&] {
    const auto shown = Ui().Messages();
    return std::count_if(shown.begin(), shown.end(), [](const auto& r) {
      return r.text == "Please select the emails that you want to send first!";
    });
  };
  struct Case {
    const char* label;
    std::string bar;
    std::vector<std::string> path;
    bool shareSendTag;  // window 2's "&Send" given window 1's tag first
    int settings;       // settings dialogs shown by the click
    int sends;          // drafts commands run by the click
  };
  // The case that shares the tag has to be last, because the changed tag stays on the second
  // window's button and would double the plain Send case if that came later.
  const Case cases[] = {
      {"the Menu Bar's Settings", "Menu Bar", {"Pellmoor", "Corvane", "Settings"}, false, 1, 0},
      {"the toolbar's Settings...", title, {"Corvane", "More", "Settings..."}, false, 1, 0},
      {"the toolbar's Send", title, {"&Send"}, false, 0, 1},
      {"Send with the other window's tag", title, {"&Send"}, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.shareSendTag)
      sendOf(second)->SetTag(sendOf(explorer_)->Tag());
    const auto settingsBefore = settingsShown();
    const auto sendsBefore = selectFirst();
    // Clicks through the bars' host instead of calling Execute on the control, so that the click
    // is routed by tag across both windows.
    surfaces_->Bars()->ClickControl(BarsOf(second), c.bar, c.path);
    EXPECT_EQ(settingsShown() - settingsBefore, c.settings) << Ui().Report();
    // With the shared tag both wrappers run the command for one click, which gives 2. The first
    // window still shows the Inbox, so its own "&Send" is hidden and reacts all the same.
    EXPECT_EQ(selectFirst() - sendsBefore, c.sends) << Ui().Report();
    EXPECT_TRUE(surfaces_->Bars()->SinkErrors().empty());
  }
}
}  // namespace
}  // namespace corvane::host::testing
