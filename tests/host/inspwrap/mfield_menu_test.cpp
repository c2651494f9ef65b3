// The compose toolbar's Insert m-Field menu on Outlook 2003: a click on an
// entry types the field into the focused field of its compose window (and
// nothing once that window lost the front), and the menu's rebuild follows
// the wizard: its file's fields on the e-mail it works on, else the Outlook
// contact fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/connect_bridge_support.h"
#include "host/mfield_command_bar.h"
#include "host/wrapper_collections.h"
#include "inspwrap_test_support.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "platform/win/key_layout.h"
#include "platform/win/keyboard.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {
namespace {

using sim::ComposeField;

// The helpers reach the menu in two ways: Menu and Captions read the pop-up object directly, while
// ClickEntry goes through the command bars host by caption, as a person's click would.
class MFieldMenuTest : public testing::InspWrapTest {
 protected:
  // The pop-up is the first control of the add-in's toolbar, counted from 1. EXPECT_TRUE does not
  // stop the test, so a missing toolbar yields null, as does a first control of another kind;
  // Captions dereferences the result unchecked.
  std::shared_ptr<office::CommandBarPopup> Menu(const outlook::InspectorPtr& inspector) {
    auto bar = Toolbar(inspector);
    EXPECT_TRUE(bar);
    return bar ? std::dynamic_pointer_cast<office::CommandBarPopup>(bar->Controls()->Item(1))
               : nullptr;
  }
  std::vector<std::string> Captions(const outlook::InspectorPtr& inspector) {
    std::vector<std::string> out;
    for (const auto& c : Menu(inspector)->Controls()->All())
      out.push_back(c->Caption());
    return out;
  }
  // The person clicks an entry of the window's m-Field menu.
  void ClickEntry(const outlook::InspectorPtr& inspector, const std::string& caption) {
    bars_->ClickControl(surfaces_->CommandBarsOf(inspector), common::AppTitle(),
                        {"Insert m-Fiel&d", caption});
  }
  // A full key press, down then up, flips the state, so a second call restores it.
  void ToggleCapsLock() {
    win::keybd_event(win::VK_CAPITAL, 0x3A, 0);
    win::keybd_event(win::VK_CAPITAL, 0x3A, win::KEYEVENTF_KEYUP);
  }
};

TEST_F(MFieldMenuTest, AClickTypesTheFieldIntoTheFocusedFieldWithCapsLockOnOrOff) {
  // Both passes share the fixture's keyboard, so a pass that turns Caps Lock on must turn it off
  // again before it ends.
  for (const bool capsOn : {false, true}) {
    SCOPED_TRACE(capsOn ? "Caps Lock on" : "Caps Lock off");
    auto window = Compose("Dear ");
    Sim(window.inspector)->Editor().Focus(ComposeField::Subject);
    if (capsOn)
      ToggleCapsLock();
    ClickEntry(window.inspector, "FirstName");
    // The mixed case of "[FirstName]" is what makes the check sensitive to Caps Lock: text typed
    // with the case swapped would not match.
    EXPECT_EQ(window.item->Subject(), "Dear [FirstName]");
    EXPECT_EQ(keyboard_.Get().CapsLockOn(), capsOn);
    EXPECT_TRUE(bars_->SinkErrors().empty());
    if (capsOn)
      ToggleCapsLock();
    // Discarding closes the window without keeping the edited subject, so the next pass starts
    // with one compose window again.
    window.inspector->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(MFieldMenuTest, NothingIsTypedOnceTheComposeWindowLostTheFront) {
  auto window = Compose("Dear ");
  Sim(window.inspector)->Editor().Focus(ComposeField::Subject);
  // The entry is fetched while its own window is in front and kept, so Execute can later fire it
  // without going through that window's toolbar.
  auto entry = Menu(window.inspector)->Controls()->Item(com::Variant("FirstName"));
  // The click arrives after another window came to the front.
  auto other = Compose("Other");
  // The other window gets a focused field too, so stray keys would have somewhere to land and
  // would show in its subject.
  Sim(other.inspector)->Editor().Focus(ComposeField::Subject);
  keyboard_.Get().ClearRecords();
  entry->Execute();
  EXPECT_EQ(window.item->Subject(), "Dear ");
  EXPECT_EQ(other.item->Subject(), "Other");
  EXPECT_TRUE(keyboard_.Get().Events().empty());

  // Second case: a main window comes to the front instead of a compose window, and the same entry
  // must still send no keys.
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  entry->Execute();
  EXPECT_TRUE(keyboard_.Get().Events().empty());
  EXPECT_EQ(keyboard_.Get().Undelivered(), "");
}

TEST_F(MFieldMenuTest, TheSeparatorEntryTypesNothing) {
  auto window = Compose("Dear ");
  Sim(window.inspector)->Editor().Focus(ComposeField::Subject);
  keyboard_.Get().ClearRecords();
  ClickEntry(window.inspector, "--------------------------------------");
  EXPECT_EQ(window.item->Subject(), "Dear ");
  EXPECT_TRUE(keyboard_.Get().Events().empty());
}

TEST_F(MFieldMenuTest, TheRebuildFollowsTheWizard) {
  // FlaggedNotLoaded sets the shared globals as if a wizard were open on this e-mail but creates
  // no form, unlike the three cases before it.
  enum class Wizard { None, FileHere, OutlookHere, FileElsewhere, FlaggedNotLoaded };
  struct Case {
    const char* name;
    Wizard wizard;
    bool onCancel;
    bool rebuilt;
    std::vector<std::string> entries;
  };
  // The wizard is given six columns below; its three own columns (duplicates, do not send, ticked)
  // must not reach the menu, which leaves these three.
  const std::vector<std::string> fileFields = {"Name", "Email", "City"};
  const std::vector<Case> cases = {
      {"no wizard", Wizard::None, false, false, {}},
      {"no wizard, after a cancel", Wizard::None, true, true, DefaultMFieldEntries()},
      {"the wizard on this e-mail with a file", Wizard::FileHere, false, true, fileFields},
      {"the wizard on this e-mail with Outlook contacts", Wizard::OutlookHere, false, true,
       DefaultMFieldEntries()},
      {"the wizard on another e-mail with a file", Wizard::FileElsewhere, false, true,
       DefaultMFieldEntries()},
      {"a wizard that lives in another apartment", Wizard::FlaggedNotLoaded, false, true,
       DefaultMFieldEntries()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start runs Stop first, which releases the wrappers and default forms and resets the globals,
    // so no wizard state carries over from the previous case.
    Start("11.0.0.8169");
    // Both e-mails are saved because the wizard's e-mail is recognised by EntryID.
    auto window = Compose("Here", true);
    auto elsewhere = Compose("Elsewhere", true);
    // The menu emptied by hand, so a rebuild shows.
    auto menu = Menu(window.inspector);
    // Deleting from the last index down keeps the remaining indexes valid; counting up would skip
    // entries as they shift.
    for (int32_t i = menu->Controls()->Count(); i >= 1; --i)
      menu->Controls()->Item(com::Variant(i))->Delete();

    auto& g = common::Globals();
    if (c.wizard != Wizard::None) {
      g.gWizardLoaded = true;
      g.gWizardLoadedOnInsptEID =
          (c.wizard == Wizard::FileElsewhere ? elsewhere.item : window.item)->EntryID();
    }
    if (c.wizard == Wizard::FileHere || c.wizard == Wizard::OutlookHere ||
        c.wizard == Wizard::FileElsewhere) {
      auto& wiz = forms::Default<wizard::frmWizard>();
      if (c.wizard == Wizard::OutlookHere)
        wiz.optOutlookContacts.SetValue(true);
      else
        wiz.optExcelFile.SetValue(true);
      // The list is filled for the Outlook contacts case as well, so the default entries there
      // show that the chosen option decides, not an empty list.
      wiz.varFieldList =
          com::Variant(com::SafeArray::Of({"Name", "Email", "City", wizard::kDuplicatesColumn,
                                           wizard::kDoNotSendToColumn, wizard::kTickedColumn}));
    }

    window.wrapper->SetMFieldValues(com::Variant(), false, c.onCancel);

    if (!c.rebuilt) {
      EXPECT_TRUE(Captions(window.inspector).empty()) << "left as it was";
      continue;
    }
    EXPECT_EQ(Captions(window.inspector), c.entries);
    // The pop-up fetched before the rebuild is still used here: only its entries are replaced.
    for (const auto& entry : menu->Controls()->All())
      EXPECT_EQ(entry->Tag(), entry->Caption() + window.wrapper->TagSuffix());
    // With the three file fields the count must be 3; handlers left over from the earlier entries
    // would push it higher.
    EXPECT_EQ(window.wrapper->MenuHandlerCount(), c.entries.size())
        << "the handlers restart with the list";
    if (c.wizard == Wizard::FlaggedNotLoaded) {
      // HasDefault is asked first because Default creates the form when there is none, which would
      // spoil the check.
      EXPECT_FALSE(forms::HasDefault<wizard::frmWizard>() &&
                   forms::Default<wizard::frmWizard>().IsLoaded())
          << "no wizard of its own is loaded here";
    }
    // A click on a rebuilt entry still types its field.
    Sim(window.inspector)->Editor().Focus(ComposeField::Subject);
    // The "Elsewhere" window was opened last and is in front, and an entry types nothing unless
    // its own window is.
    window.inspector->Activate();
    ClickEntry(window.inspector, c.entries[1]);
    // For the file case entries[1] is "Email", so the subject "Here" becomes "Here[Email]".
    EXPECT_EQ(window.item->Subject(), "Here[" + c.entries[1] + "]");
  }
}

TEST_F(MFieldMenuTest, ActivationRebuildsTheMenuWhileAWizardIsOpen) {
  auto window = Compose("Here", true);
  auto& g = common::Globals();
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = window.item->EntryID();
  auto& wiz = forms::Default<wizard::frmWizard>();
  wiz.optCSV.SetValue(true);
  wiz.varFieldList = com::Variant(com::SafeArray::Of(
      {"Company", wizard::kDuplicatesColumn, wizard::kDoNotSendToColumn, wizard::kTickedColumn}));
  // Another window takes the front so that the Activate below is a real change of window; the test
  // never calls SetMFieldValues itself.
  Compose("Other");
  window.inspector->Activate();
  EXPECT_EQ(Captions(window.inspector), std::vector<std::string>{"Company"});
  EXPECT_EQ(window.wrapper->WizardButton()->Caption(), "Resume &Corvane");
}

TEST_F(MFieldMenuTest, FromWordsApartmentTheRefreshFirstTakesOutlooksState) {
  // Word's apartment starts with globals of its own: the refresh there
  // takes the main apartment's through a connection object Outlook makes;
  // in Outlook's own apartment it needs none.
  filesources::testing::ConnectRegistration connect;
  connect.Register();
  auto window = Compose("Dear ");
  auto wrapper = FindInspectorWrapper(window.inspector);
  ASSERT_NE(wrapper, nullptr);
  const std::vector<std::string> before = Captions(window.inspector);
  // The last argument forces a rebuild although no wizard is loaded, as in the "after a cancel"
  // case above.
  wrapper->SetMFieldValues(com::Variant(), false, true);
  EXPECT_EQ(connect.Made(), 0);
  // A recognisable value set only in the main apartment: finding it in Word's globals below proves
  // the state was carried over.
  common::Globals().gWizardLoadedOnInsptEID = "the main apartment's";
  auto word = com::Apartment::Create("Word");
  {
    com::ApartmentScope inWord(*word);
    EXPECT_NO_THROW(wrapper->SetMFieldValues(com::Variant(), false, true));
    EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID, "the main apartment's");
    // Word's slots are cleared while its apartment is still the current one, before the scope
    // ends.
    word->ResetSlots();
  }
  EXPECT_EQ(connect.Made(), 1);
  // No wizard is flagged in either apartment, so both rebuilds give the same entries the window
  // opened with.
  EXPECT_EQ(Captions(window.inspector), before);
}

}  // namespace
}  // namespace corvane::host
