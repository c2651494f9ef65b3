// The hand-over of the field lists to the compose windows of Outlook 2003:
// the wizard's state is written into Outlook's main apartment, the
// wizard's own e-mail gets its list and pop-up rebuilt by the five-row
// table, the other e-mails edited in Word are refreshed when the merge is
// done, and e-mails never saved are never taken for the wizard's own.
#include "filesources/compose_field_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "connect_bridge_support.h"
#include "filesources/merge_field_lists.h"
#include "host/inspwrap/inspwrap_test_support.h"
#include "host/mfield_command_bar.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/conversions.h"
#include "platform/word/running_word.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

using wizard::frmWizard;
using Entries = std::vector<std::string>;

TEST(WizardEmailRebuild, TheFiveRowTable) {
  struct Case {
    bool word, file, cancel;
    MFieldRebuild expected;
  };
  const Case cases[] = {
      {true, true, false, {MFieldList::FieldList, true, false}},
      {true, true, true, {MFieldList::OutlookFieldNames, true, true}},
      {true, false, false, {MFieldList::OutlookFieldNames, false, false}},
      {true, false, true, {MFieldList::OutlookFieldNames, false, true}},
      {false, true, true, {MFieldList::OutlookFieldNames, false, true}},
      {false, false, true, {MFieldList::OutlookFieldNames, false, true}},
      {false, true, false, {MFieldList::None, false, false}},
      {false, false, false, {MFieldList::None, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word ? "Word" : "Outlook's editor") + (c.file ? ", file" : "") +
                 (c.cancel ? ", leaving" : ""));
    EXPECT_EQ(WizardEmailRebuild(c.word, c.file, c.cancel), c.expected);
  }
}

const Entries kFileFields = {"Name", "Email", "City"};

class ComposeFieldListsTest : public host::testing::InspWrapTest {
 protected:
  void SetUp() override {
    const auto dot = scratch_.path() / "Corvane.dot";
    common::testing::WriteFile(dot, "template");
    word::TemplateContent content;
    content.toolbars.push_back({"Corvane",
                                {{word::msoControlPopup, "Insert &m-Field", "", "", {}},
                                 {word::msoControlButton, "&Corvane Wizard", "", "", {}},
                                 {word::msoControlButton, "Save &Template", "", "", {}},
                                 {word::msoControlButton, "&Help", "", "", {}}}});
    word_.App()->DefineTemplate("Corvane.dot", content);
    word_.App()->AddIns()->Add(dot.string());
    Restart();
    ASSERT_TRUE(connect_.Registered());
  }
  // Outlook 2003 afresh, Word as the editor of the windows that ask for it.
  void Restart() {
    Start("11.0.0.8169", "html");
    app_->WindowsRef().UseWord(word_.App());
    connect_.Register();
  }

  // A new e-mail in a compose window in front, edited in Word or in
  // Outlook's own editor, saved first when asked (so it has an entry id).
  Window ComposeIn(bool word, const std::string& subject, bool save) {
    int32_t& editor = app_->WindowsRef().State().settings.editorType;
    editor = word ? outlook::olEditorWord : outlook::olEditorHTML;
    Window window = Compose(subject, save);
    editor = outlook::olEditorHTML;
    EXPECT_EQ(window.wrapper->IsWordEditor(), word);
    return window;
  }

  // The m-Field pop-up of a window: its own toolbar's in Outlook's editor,
  // the Word template's in Word.
  com::ObjectPtr Popup(const Window& window) {
    if (!window.wrapper->IsWordEditor())
      return Toolbar(window.inspector)->Controls()->Item(1);
    auto bar = word_.App()->CommandBars()->Find("Corvane");
    return com::CallByName(com::ObjectPtr(bar), "Controls", com::CallKind::Method,
                           "Insert &m-Field")
        .AsObject();
  }
  com::ObjectPtr PopupControls(const Window& window) {
    return com::CallByName(Popup(window), "Controls", com::CallKind::Method).AsObject();
  }
  Entries PopupEntries(const Window& window) {
    com::ObjectPtr controls = PopupControls(window);
    Entries out;
    const int32_t n = runtime::CLng(com::CallByName(controls, "Count", com::CallKind::PropertyGet));
    for (int32_t i = 1; i <= n; ++i) {
      com::ObjectPtr c = com::CallByName(controls, "Item", com::CallKind::Method, i).AsObject();
      out.push_back(runtime::CStr(com::CallByName(c, "Caption", com::CallKind::PropertyGet)));
    }
    return out;
  }
  // Emptied by hand, so that a rebuild shows.
  void EmptyPopup(const Window& window) {
    com::ObjectPtr controls = PopupControls(window);
    const int32_t n = runtime::CLng(com::CallByName(controls, "Count", com::CallKind::PropertyGet));
    for (int32_t i = n; i >= 1; --i) {
      com::ObjectPtr c = com::CallByName(controls, "Item", com::CallKind::Method, i).AsObject();
      com::CallByName(c, "Delete", com::CallKind::Method);
    }
  }

  // The wizard open on `entryId` with a file of three fields or an Outlook
  // contact source.
  frmWizard& WizardOn(const std::string& entryId, bool fileSource) {
    frmWizard& wiz = forms::Default<frmWizard>();
    if (fileSource) {
      wiz.optExcelFile.SetValue(true);
      SetFileFieldLayout(kFileFields, wiz.varFieldList, wiz.varFieldValues);
    } else {
      wiz.optOutlookContacts.SetValue(true);
      wiz.Initialize_OL_Contact_Fields();
    }
    auto& g = common::Globals();
    g.gWizardLoaded = true;
    g.gWizardLoadedOnInsptEID = entryId;
    return wiz;
  }

  static Entries Texts(const com::Variant& list) {
    Entries out;
    const com::SafeArray& a = list.AsArray();
    for (int32_t i = a.LBound(); i <= a.UBound(); ++i)
      out.push_back(runtime::CStr(a[i]));
    return out;
  }
  // The Outlook field names whole, and without the address fields repeated
  // at the head of their groups.
  static Entries AllOutlookNames() {
    return Texts(forms::Default<frmWizard>().varOutlookFieldNames);
  }
  static Entries OutlookNamesOnce() {
    Entries all = AllOutlookNames();
    Entries out(all.begin(), all.begin() + 12);
    for (size_t i = 12; i < all.size(); ++i) {
      if (all[i] != "BusinessAddress" && all[i] != "MailingAddress" && all[i] != "HomeAddress")
        out.push_back(all[i]);
    }
    return out;
  }

  word::RunningWord word_;

 public:
  testing::ConnectRegistration connect_;
};

// The person leaves the wizard to edit its e-mail (False, False) or the
// merge is done (True, True); the wizard's e-mail is edited in Word or in
// Outlook's editor, the other saved e-mail in the other one; two e-mails
// were never saved. At the end of a merge on a file, the e-mails edited in
// Word are handed the Outlook names with the file-source flag: they get the
// default entries back, none of the file's fields.
TEST_F(ComposeFieldListsTest, EachWindowEndsWithTheListTheTableGivesIt) {
  enum Pop { Untouched, FileFields, DefaultEntries, NamesOnce };
  struct Case {
    const char* what;
    bool wizardInWord;
    bool file;
    bool leave;
    Pop wizardsPopup;
    Pop otherPopup;
  };
  const Case cases[] = {
      {"Word, file, editing", true, true, false, FileFields, Untouched},
      {"Word, file, done", true, true, true, DefaultEntries, Untouched},
      {"Word, Outlook source, editing", true, false, false, NamesOnce, Untouched},
      {"Word, Outlook source, done", true, false, true, NamesOnce, Untouched},
      {"Outlook's editor, file, editing", false, true, false, FileFields, Untouched},
      {"Outlook's editor, file, done", false, true, true, DefaultEntries, DefaultEntries},
      {"Outlook's editor, Outlook source, editing", false, false, false, DefaultEntries, Untouched},
      {"Outlook's editor, Outlook source, done", false, false, true, DefaultEntries, NamesOnce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    const int made = connect_.Made();
    Window wizards = ComposeIn(c.wizardInWord, "Offer", true);
    Window other = ComposeIn(!c.wizardInWord, "Other offer", true);
    Window unsaved1 = ComposeIn(false, "Never saved 1", false);
    Window unsaved2 = ComposeIn(false, "Never saved 2", false);
    ASSERT_EQ(unsaved1.wrapper->GetEntryID(), "");
    frmWizard& wiz = WizardOn(wizards.item->EntryID(), c.file);
    for (const Window* w : {&wizards, &other, &unsaved1, &unsaved2})
      EmptyPopup(*w);
    auto& g = common::Globals();
    g.gblnWizardInitiatedAtExplorer = false;
    g.gblnGoogleApp = true;
    g.gblnLoadFromOutlookSession_frmWizard_4Word = false;
    const Entries otherList = other.wrapper->FieldListToFillOnInspt();
    const Entries unsavedList = unsaved1.wrapper->FieldListToFillOnInspt();

    wiz.SetFieldNamesOnInspector(c.leave, c.leave);

    auto expected = [&](Pop p) -> Entries {
      switch (p) {
        case Untouched:
          return {};
        case FileFields:
          return kFileFields;
        case DefaultEntries:
          return host::DefaultMFieldEntries();
        case NamesOnce:
          return OutlookNamesOnce();
      }
      return {};
    };
    EXPECT_EQ(PopupEntries(wizards), expected(c.wizardsPopup)) << "the wizard's e-mail";
    EXPECT_EQ(PopupEntries(other), expected(c.otherPopup)) << "the other saved e-mail";
    EXPECT_TRUE(PopupEntries(unsaved1).empty()) << "never saved";
    EXPECT_TRUE(PopupEntries(unsaved2).empty()) << "never saved";

    // The list a window edited in Word is refilled from on activation.
    if (c.wizardInWord) {
      const Entries list = c.file ? Texts(wiz.varFieldList) : AllOutlookNames();
      EXPECT_EQ(wizards.wrapper->FieldListToFillOnInspt(), list);
      EXPECT_EQ(wizards.wrapper->ExtFileSource(), c.file);
    } else {
      EXPECT_TRUE(wizards.wrapper->FieldListToFillOnInspt().empty());
    }
    EXPECT_EQ(other.wrapper->FieldListToFillOnInspt(), otherList) << "as it was";
    EXPECT_EQ(unsaved1.wrapper->FieldListToFillOnInspt(), unsavedList) << "as it was";

    // The state, as the main apartment holds it.
    EXPECT_EQ(g.gWizardLoadedOnInsptEID, c.leave ? "" : wizards.item->EntryID());
    EXPECT_TRUE(g.gWizardLoaded);
    EXPECT_FALSE(g.gblnWizardInitiatedAtExplorer);
    EXPECT_TRUE(g.gblnGoogleApp);
    EXPECT_EQ(connect_.Made() - made, 2) << "once before the walk, once for the wizard's e-mail";
    EXPECT_TRUE(Messages().empty());
  }
}

// E-mails never saved have no entry id. Neither a wizard that has just
// given up its e-mail nor one started from a main window (no e-mail, id
// "") may take them for its own: their pop-ups and lists stay as they were.
TEST_F(ComposeFieldListsTest, EmailsNeverSavedAreNeverTheWizards) {
  struct Case {
    const char* what;
    bool onTheEmail;  // else started from a main window
    bool onCancel;
    bool mergeDone;
  };
  const Case cases[] = {
      {"cancelled on its e-mail", true, true, false},
      {"done on its e-mail", true, true, true},
      {"from a main window, editing", false, false, false},
      {"from a main window, cancelled", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Window wizards = ComposeIn(false, "Offer", true);
    Window unsaved1 = ComposeIn(false, "Never saved 1", false);
    Window unsaved2 = ComposeIn(true, "Never saved 2", false);
    frmWizard& wiz = WizardOn(c.onTheEmail ? wizards.item->EntryID() : "", true);
    common::Globals().gblnWizardInitiatedAtExplorer = !c.onTheEmail;
    for (const Window* w : {&wizards, &unsaved1, &unsaved2})
      EmptyPopup(*w);
    const int made = connect_.Made();
    const Entries list1 = unsaved1.wrapper->FieldListToFillOnInspt();
    const Entries list2 = unsaved2.wrapper->FieldListToFillOnInspt();

    wiz.SetFieldNamesOnInspector(c.onCancel, c.mergeDone);

    EXPECT_TRUE(PopupEntries(unsaved1).empty());
    EXPECT_EQ(unsaved1.wrapper->FieldListToFillOnInspt(), list1);
    EXPECT_EQ(unsaved2.wrapper->FieldListToFillOnInspt(), list2);
    if (c.mergeDone) {
      // A window edited in Word is refreshed with the Outlook fields when the
      // merge is done, whether saved or not: as another e-mail, not as the
      // wizard's (its list stays as it was, checked above), the default
      // entries.
      EXPECT_EQ(PopupEntries(unsaved2), host::DefaultMFieldEntries());
    } else {
      EXPECT_TRUE(PopupEntries(unsaved2).empty());
    }
    EXPECT_EQ(connect_.Made() - made, c.onTheEmail ? 2 : 1)
        << "a second state write only for the wizard's own e-mail";
    EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID,
              c.onTheEmail && !c.onCancel ? wizards.item->EntryID() : "");
    EXPECT_TRUE(Messages().empty());
  }
}

// The wizard runs in Word's apartment when Word edits its e-mail: the five
// state values land in Outlook's main apartment, through the connection
// object Outlook makes there.
TEST_F(ComposeFieldListsTest, FromWordsApartmentTheStateLandsInTheMainApartment) {
  Window wizards = ComposeIn(true, "Offer", true);
  const std::string entryId = wizards.item->EntryID();
  common::AppGlobals& main = common::Globals();
  main.gblnWizardInitiatedAtExplorer = true;
  main.gWizardLoaded = false;
  main.gWizardLoadedOnInsptEID = "something else";
  main.gblnLoadFromOutlookSession_frmWizard_4Word = true;
  main.gblnGoogleApp = false;

  struct Case {
    const char* what;
    bool onCancel;
    bool withTheWizardsWindow;
    std::string mainEntryId;
  };
  const Case cases[] = {
      {"editing, no window in this apartment's list", false, false, entryId},
      {"cancelled, with the wizard's window", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      com::ApartmentScope inWord(word_.Apartment());
      common::AppGlobals& g = common::Globals();
      ASSERT_NE(&g, &main);
      g.gblnWizardInitiatedAtExplorer = false;
      g.gWizardLoaded = true;
      g.gWizardLoadedOnInsptEID = entryId;
      g.gblnLoadFromOutlookSession_frmWizard_4Word = false;
      g.gblnGoogleApp = true;
      if (c.withTheWizardsWindow) {
        host::InspWraps().Add("0", wizards.wrapper);
        // The window's own refresh from this apartment first fetches the
        // main apartment's state; what it reports is not what this checks.
        Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
      }
      frmWizard& wiz = WizardOn(entryId, true);
      wiz.SetFieldNamesOnInspector(c.onCancel, false);
      EXPECT_EQ(g.gWizardLoadedOnInsptEID, c.onCancel ? "" : entryId);
      forms::ReleaseAllDefaults();
      host::ReleaseInspWraps();
      g = common::AppGlobals{};
    }
    EXPECT_FALSE(main.gblnWizardInitiatedAtExplorer);
    EXPECT_TRUE(main.gWizardLoaded);
    EXPECT_EQ(main.gWizardLoadedOnInsptEID, c.mainEntryId);
    EXPECT_FALSE(main.gblnLoadFromOutlookSession_frmWizard_4Word);
    EXPECT_TRUE(main.gblnGoogleApp);
    main.gWizardLoadedOnInsptEID = "something else";
  }
}

// The bridge member alone, called by name as other apartments call it: each
// value that converts is written, one that does not is skipped, and nothing
// is raised.
TEST_F(ComposeFieldListsTest, TheBridgeWritesWhatConvertsAndSkipsTheRest) {
  auto connect = std::make_shared<host::crvConnect>();
  common::AppGlobals& g = common::Globals();
  g.gWizardLoadedOnInsptEID = "kept";
  g.gblnGoogleApp = true;
  com::Variant initiated{true};
  com::Variant loaded{std::string("True")};
  com::Variant entryId{com::ObjectPtr(connect)};
  com::Variant fromOutlook{static_cast<int32_t>(-1)};
  com::Variant google{std::string("not a Boolean")};
  EXPECT_NO_THROW(com::CallByName(connect, "WordEditorVariablesSet", com::CallKind::Method,
                                  initiated, loaded, entryId, fromOutlook, google));
  EXPECT_TRUE(g.gblnWizardInitiatedAtExplorer);
  EXPECT_TRUE(g.gWizardLoaded);
  EXPECT_EQ(g.gWizardLoadedOnInsptEID, "kept") << "an object is no entry id";
  EXPECT_TRUE(g.gblnLoadFromOutlookSession_frmWizard_4Word);
  EXPECT_TRUE(g.gblnGoogleApp) << "a text that is no Boolean";
}

// Any error ends the hand-over with the procedure's message; the windows
// not yet visited stay as they were.
// The end-of-merge dialog moved the wizard's e-mail away while its window
// stays open ("Close and Delete", "Save as Template"): that window is passed
// over without a message and the later windows are still handed the list.
TEST_F(ComposeFieldListsTest, AWindowWhoseEmailWasMovedAwayIsPassedOver) {
  Window wizards = ComposeIn(true, "Offer", true);
  Window other = ComposeIn(true, "Other offer", true);
  frmWizard& wiz = WizardOn(wizards.item->EntryID(), true);
  wizards.item->Move(Default(outlook::OlDefaultFolders::olFolderDeletedItems));
  EmptyPopup(other);
  const size_t before = Messages().size();

  wiz.SetFieldNamesOnInspector(true, true);

  EXPECT_EQ(Messages().size(), before);
  EXPECT_EQ(PopupEntries(other), host::DefaultMFieldEntries());
}

TEST_F(ComposeFieldListsTest, AnErrorIsReportedAndEndsTheWalk) {
  struct Case {
    const char* what;
    void (*breakIt)(ComposeFieldListsTest&, frmWizard&);
    std::string text;
  };
  const Case cases[] = {
      {"Outlook cannot make the connection object",
       [](ComposeFieldListsTest& t, frmWizard&) { t.connect_.Unregister(); },
       "Error 429: ActiveX component can't create object"},
      {"a file source without its field list",
       [](ComposeFieldListsTest&, frmWizard& w) { w.varFieldList = com::Variant(); },
       "Error 13: Type mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Window wizards = ComposeIn(true, "Offer", true);
    Window other = ComposeIn(true, "Other offer", true);
    frmWizard& wiz = WizardOn(wizards.item->EntryID(), true);
    EmptyPopup(other);
    c.breakIt(*this, wiz);
    Ui().OnMessage(c.text, forms::vbOK);
    const size_t before = Messages().size();
    const Entries wizardsList = wizards.wrapper->FieldListToFillOnInspt();

    wiz.SetFieldNamesOnInspector(true, true);

    const auto shown = Messages();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().text, c.text);
    EXPECT_EQ(shown.back().title, "frmWizard.SetFieldNamesOnInspector - Corvane");
    EXPECT_TRUE(shown.back().style & forms::vbCritical);
    EXPECT_TRUE(PopupEntries(other).empty()) << "the later window was not refreshed";
    EXPECT_EQ(wizards.wrapper->FieldListToFillOnInspt(), wizardsList);
    EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID, wizards.item->EntryID());
  }
}

}  // namespace
}  // namespace corvane::filesources
