// The end-of-merge dialog (what its OK does with the composed e-mail) and
// the wizard's exit question (how each way of closing it answers).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/windows.h"
#include "preview/frm_exit_wizard.h"
#include "preview/frm_wizard_complete_successfully.h"
#include "wizard/wizard_test_support.h"

namespace corvane::preview {
namespace {

using outlook::OlDefaultFolders;

// Drives the two dialogs with scripted users and checks what each one leaves behind. For the
// end-of-merge dialog, a test usually opens an e-mail, shows the dialog modally with a callback
// that clicks in it, and then looks the e-mail up in the folders by its subject. The callback has
// to be registered before the modal show, because that call comes back only when the dialog has
// closed. The exit question is driven the same way, but its result is the number left in the
// form's return field.
constexpr const char* kComposed = "Our winter offer";

// The globals that OpenComposed sets tell the dialog which e-mail to file, so it has to run before
// Finish.
class EndOfMergeTest : public wizard::testing::WizardTest {
 protected:
  // The e-mail the wizard ran on: saved in Drafts, open in a compose
  // window, its entry id recorded as the wizard records it.
  outlook::MailItemPtr OpenComposed(const std::string& subject = kComposed) {
    auto mail = SavedMail(subject);
    mail->Display();
    common::Globals().gWizardLoaded = true;
    // The id can be read here because SavedMail has already saved the item; an unsaved Outlook
    // item has an empty entry id.
    common::Globals().gWizardLoadedOnInsptEID = mail->EntryID();
    return mail;
  }
  // As the wizard's Finish does: load, set the count, show modally.
  void Finish(std::function<void(frmWizardCompleteSuccessfully&)> person) {
    // The caption is set on the default instance, which is also the one shown, so the callback can
    // read the count back, as the first case of the filing test does.
    auto& form = forms::Default<frmWizardCompleteSuccessfully>();
    form.Load();
    form.lblxEmailsMerged.SetCaption(MergedCountText(3));
    Ui().OnForm<frmWizardCompleteSuccessfully>(std::move(person));
    form.Show(forms::vbModal);
    EXPECT_FALSE(form.IsLoaded()) << "the dialog unloads itself";
  }
  // Where the e-mail with that subject is now.
  std::string WhereIs(const std::string& subject) {
    // Each folder that holds the subject adds its name. A moved e-mail therefore gives one name,
    // one copied to the templates would give "Drafts;Templates;", and one that is gone gives an
    // empty string. A single comparison thus proves both the arrival and that nothing stayed
    // behind.
    std::string where;
    if (Default(OlDefaultFolders::olFolderDrafts, subject))
      where += "Drafts;";
    if (Default(OlDefaultFolders::olFolderDeletedItems, subject))
      where += "Deleted Items;";
    // The Templates folder can be missing, as in the test where creating it fails, so a null
    // folder counts as not holding the e-mail.
    if (auto templates = common::GetTemplatesFolder(); templates && ItemIn(templates, subject))
      where += "Templates;";
    return where;
  }
};

TEST_F(EndOfMergeTest, DesignCaptionAndCount) {
  auto& form = forms::Default<frmWizardCompleteSuccessfully>();
  form.Load();
  EXPECT_EQ(form.Caption(), "Wizard Complete! - " + common::AppTitle());
  // Until a caller sets the count, the label keeps its design text, with an x where the number
  // goes.
  EXPECT_EQ(form.lblxEmailsMerged.Caption(), "Corvane  successfully merged x emails.");
  EXPECT_EQ(MergedCountText(3), "Corvane  successfully merged 3 emails.");
  EXPECT_EQ(form.Label1.Caption(),
            "What would you like to do with the email that was used to Corvane from?");
  EXPECT_TRUE(form.Label1.FontBold());
  EXPECT_EQ(form.optSave.Caption(), "Save as new template");
  EXPECT_EQ(form.optCloseNDelete.Caption(), "Close and Delete");
  EXPECT_EQ(form.optNothing.Caption(), "Do Nothing (leave open)");
  EXPECT_TRUE(form.optCloseNDelete.Value());
  EXPECT_EQ(form.DefaultButton(), &form.cmdOk);
  // OK is the default button and the cancel button at once, so Enter and Esc both carry out the
  // chosen option and neither of them backs out.
  EXPECT_EQ(form.CancelButton(), &form.cmdOk);
  form.Unload();
}

TEST_F(EndOfMergeTest, OkFilesTheComposedEmailByTheChosenOption) {
  using Person = std::function<void(frmWizardCompleteSuccessfully&)>;
  struct Case {
    const char* what;
    Person person;
    const char* where;
    bool windowOpen;
  };
  // The first and fourth rows click no option and so rely on Close and Delete being chosen at
  // load. The Esc rows must end exactly like their OK rows: Save as new template followed by Esc
  // still gives "Templates;".
  const Case cases[] = {
      {"OK with Close and Delete chosen at start",
       [](frmWizardCompleteSuccessfully& f) {
         EXPECT_EQ(f.lblxEmailsMerged.Caption(), "Corvane  successfully merged 3 emails.");
         f.cmdOk.Click();
       },
       "Deleted Items;", false},
      {"Save as new template, OK",
       [](frmWizardCompleteSuccessfully& f) {
         f.optSave.Click();
         f.cmdOk.Click();
       },
       "Templates;", false},
      {"Save as new template, Esc",
       [](frmWizardCompleteSuccessfully& f) {
         f.optSave.Click();
         f.PressEscape();
       },
       "Templates;", false},
      {"Close and Delete, Enter", [](frmWizardCompleteSuccessfully& f) { f.PressEnter(); },
       "Deleted Items;", false},
      {"Do Nothing, OK",
       [](frmWizardCompleteSuccessfully& f) {
         f.optNothing.Click();
         f.cmdOk.Click();
       },
       "Drafts;", true},
      {"Do Nothing, Esc",
       [](frmWizardCompleteSuccessfully& f) {
         f.optNothing.Click();
         f.PressEscape();
       },
       "Drafts;", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The number gives each case a subject of its own, "Our winter offer 1" and so on, so that an
    // e-mail filed by an earlier case cannot satisfy a later lookup.
    const std::string subject = std::string(kComposed) + " " + std::to_string(++n);
    auto mail = OpenComposed(subject);
    Finish(c.person);
    EXPECT_EQ(WhereIs(subject), c.where);
    // Do Nothing must not alter the e-mail or leave it with unsaved changes, so the pointer taken
    // before the dialog is read again here.
    if (c.windowOpen) {
      EXPECT_EQ(mail->Subject(), subject) << "the open e-mail is untouched";
      EXPECT_TRUE(mail->Saved());
    }
  }
  // Checked once after the loop, so a message box from any of the cases fails the test; the report
  // tells which box it was.
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

TEST_F(EndOfMergeTest, ATemplateIsFiledWithoutAMarker) {
  auto mail = OpenComposed();
  Finish([](frmWizardCompleteSuccessfully& f) {
    f.optSave.Click();
    f.cmdOk.Click();
  });
  auto filed = ItemIn(common::GetTemplatesFolder(), kComposed);
  ASSERT_TRUE(filed);
  // Find gives null when the item has no user property of that name, so null here means that
  // filing as a template added no such property.
  EXPECT_EQ(filed->UserProperties()->Find("AddEditTemplate"), nullptr);
}

// The loop runs both outcomes: with Close and Delete the wizard ends hidden, with Do Nothing it
// stays on screen. In both it must still be loaded when the dialog is done.
TEST_F(EndOfMergeTest, OkHidesTheWizardBeforeFilingAndLeavesItOnDoNothing) {
  for (bool nothing : {false, true}) {
    SCOPED_TRACE(nothing ? "Do Nothing" : "Close and Delete");
    auto& wizard = Open(false, true);
    // Shown modeless so that the call returns and the test can go on to the dialog while the
    // wizard is on screen.
    wizard.Show(forms::vbModeless);
    ASSERT_TRUE(wizard.IsShown());
    OpenComposed(nothing ? "Left open" : "Deleted");
    Finish([&](frmWizardCompleteSuccessfully& f) {
      if (nothing)
        f.optNothing.Click();
      f.cmdOk.Click();
    });
    EXPECT_EQ(wizard.IsShown(), nothing);
    EXPECT_TRUE(wizard.IsLoaded()) << "the wizard's own Finish unloads it";
    // Unloaded by hand, as no Finish of the wizard runs here; the second round then opens the
    // wizard afresh.
    wizard.Unload();
  }
}

// A new e-mail gets its entry id only when Finish saves it: the wizard's
// own hold on it is what finds it, even with another window in front.
TEST_F(EndOfMergeTest, TheNewEmailTheWizardOpenedOnIsFoundThroughTheWizard) {
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject(kComposed);
  mail->Display();
  auto& wizard = Open(false, true);
  ASSERT_TRUE(common::Globals().gWizardLoadedOnInsptEID.empty());
  // This window is opened after the wizard, so it is in front when the dialog looks for its
  // e-mail. Taking the front window's item would move this one, which the check for "Drafts;"
  // below would show.
  auto other = SavedMail("Another e-mail being written");
  other->Display();
  mail->Save();  // as Finish does
  Finish([](frmWizardCompleteSuccessfully& f) { f.cmdOk.Click(); });
  EXPECT_EQ(WhereIs(kComposed), "Deleted Items;");
  EXPECT_EQ(WhereIs("Another e-mail being written"), "Drafts;");
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  wizard.Unload();
}

TEST_F(EndOfMergeTest, NoTemplatesFolderLeavesTheEmailWithAMessage) {
  // No settings folder, and none can be made.
  Faults().FailNth("Folders.Add", 1, true);
  OpenComposed();
  Finish([](frmWizardCompleteSuccessfully& f) {
    f.optSave.Click();
    f.cmdOk.Click();
  });
  EXPECT_EQ(WhereIs(kComposed), "Drafts;");
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].text,
            "Could not find Templates folder.\r\n\r\nThe email could not be saved to the "
            "Templates Folder.");
  EXPECT_EQ(Messages()[0].title, "Templates folder could not be found - " + common::AppTitle());
  // The mask 0x70 keeps only the icon bits of the style. vbInformation is 64, or 0x40, so the
  // comparison holds whatever buttons the style also names.
  EXPECT_EQ(Messages()[0].style & 0x70, forms::vbInformation);
}

// When the move itself is refused, the e-mail stays in Drafts and exactly one message appears. Its
// text speaks of the Templates folder even though the target was Deleted Items, because it comes
// from the move and not from the dialog.
TEST_F(EndOfMergeTest, ADeniedDeletedItemsMoveShowsTheMovesOwnMessage) {
  StartText(common::testing::PersonalProfile(R"([{"name": "Deleted Items", "access": 2}])"));
  common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
  OpenComposed();
  Finish([](frmWizardCompleteSuccessfully& f) { f.cmdOk.Click(); });
  EXPECT_EQ(WhereIs(kComposed), "Drafts;");
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].text, "This email could not be saved to the Templates folder.");
  EXPECT_EQ(Messages()[0].title,
            "No permission to file to Templates folder - " + common::AppTitle());
}

TEST_F(EndOfMergeTest, TheMergedEmailMovesNotTheActiveWindowsOne) {
  OpenComposed();
  auto other = SavedMail("Another e-mail being written");
  other->Display();
  auto active = std::dynamic_pointer_cast<outlook::Application>(common::Globals().gOutlookApp)
                    ->ActiveInspector();
  ASSERT_TRUE(active);
  // Makes sure that the other e-mail really is the active one; without that, the test could pass
  // even if the dialog filed the active window's e-mail.
  ASSERT_EQ(active->CurrentItem()->Subject(), "Another e-mail being written");
  Finish([](frmWizardCompleteSuccessfully& f) { f.cmdOk.Click(); });
  EXPECT_EQ(WhereIs(kComposed), "Deleted Items;");
  EXPECT_EQ(WhereIs("Another e-mail being written"), "Drafts;");
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(EndOfMergeTest, AMergedEmailThatCannotBeHadMovesNothingAndSaysSo) {
  struct Case {
    const char* what;
    bool save;
    // Takes the pointer by reference so that a case can reset it; a null pointer afterwards marks
    // the e-mail as gone for good.
    std::function<void(outlook::MailItemPtr&)> lose;
    const char* tail;
  };
  // The first row loses only the recorded id, so the e-mail itself is still in Drafts. The second
  // keeps the id but destroys the item it belongs to. The message has a common beginning, and its
  // tail depends on the option chosen.
  const Case cases[] = {
      {"no entry id recorded", false,
       [](outlook::MailItemPtr&) { common::Globals().gWizardLoadedOnInsptEID.clear(); },
       "It was not moved to the Deleted Items folder."},
      {"the e-mail was deleted for good meanwhile", true,
       [this](outlook::MailItemPtr& mail) {
         const std::string subject = mail->Subject();
         mail->Close(outlook::OlInspectorClose::olDiscard);
         mail->Delete();                                                      // into Deleted Items
         Default(OlDefaultFolders::olFolderDeletedItems, subject)->Delete();  // and out of it
         mail.reset();
       },
       "It was not saved to the Templates Folder."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up over the cases, so each case counts from here and reads the last one.
    const size_t before = Messages().size();
    const std::string subject = std::string(kComposed) + " " + std::to_string(++n);
    auto mail = OpenComposed(subject);
    const std::string bystanderSubject = "Bystander " + std::to_string(n);
    auto bystander = SavedMail(bystanderSubject);
    // The bystander's window is in front when the dialog runs, so the dialog must not fall back on
    // it when the merged e-mail cannot be found.
    bystander->Display();
    c.lose(mail);
    Finish([&](frmWizardCompleteSuccessfully& f) {
      if (c.save)
        f.optSave.Click();
      f.cmdOk.Click();
    });
    EXPECT_EQ(WhereIs(bystanderSubject), "Drafts;");
    EXPECT_EQ(WhereIs(subject), mail ? "Drafts;" : "");
    ASSERT_EQ(Messages().size(), before + 1) << Ui().Report();
    EXPECT_EQ(Messages().back().text,
              std::string("The email that was used to Corvane from could not be found.\r\n\r\n") +
                  c.tail);
    EXPECT_EQ(Messages().back().title, "Email could not be found - " + common::AppTitle());
  }
}

class ExitWizardTest : public common::testing::CommonTest {};

TEST_F(ExitWizardTest, DesignTexts) {
  auto& form = forms::Default<frmExitWizard>();
  form.Load();
  EXPECT_EQ(form.Caption(), "Exit Wizard? - " + common::AppTitle());
  EXPECT_EQ(form.Label1.Caption(), "What do you want to do?");
  EXPECT_EQ(form.optGotoEmailEdit.Caption(),
            "Goto Email to Edit (before continuing again with Wizard)");
  EXPECT_TRUE(form.optGotoEmailEdit.Value());
  EXPECT_EQ(form.optExitWizard.Caption(), "Exit the Corvane process");
  EXPECT_EQ(form.cmdOk.Caption(), "&OK");
  EXPECT_EQ(form.cmdCancel.Caption(), "&Cancel");
  // Here the default button is Cancel, so Enter does not confirm, not even after the exit option
  // has been picked.
  EXPECT_EQ(form.DefaultButton(), &form.cmdCancel);
  EXPECT_EQ(form.CancelButton(), &form.cmdCancel);
  form.Unload();
}

TEST_F(ExitWizardTest, EachWayOfClosingAnswers) {
  using Person = std::function<void(frmExitWizard&)>;
  struct Case {
    const char* what;
    Person person;
    int16_t answer;
  };
  // The answers are 1 for going to the e-mail, 2 for exiting and 0 for carrying on. Picking exit
  // and pressing Enter gives 0, since Enter presses Cancel and the option counts only with OK.
  const Case cases[] = {
      {"OK with Goto Email chosen at start", [](frmExitWizard& f) { f.cmdOk.Click(); }, 1},
      {"Exit, OK",
       [](frmExitWizard& f) {
         f.optExitWizard.Click();
         f.cmdOk.Click();
       },
       2},
      {"Cancel", [](frmExitWizard& f) { f.cmdCancel.Click(); }, 0},
      {"Enter", [](frmExitWizard& f) { f.PressEnter(); }, 0},
      {"Exit, Enter",
       [](frmExitWizard& f) {
         f.optExitWizard.Click();
         f.PressEnter();
       },
       0},
      {"Esc", [](frmExitWizard& f) { f.PressEscape(); }, 0},
      // After an earlier "Exit" a title-bar close must not end the merge.
      {"the title bar's close box", [](frmExitWizard& f) { f.CloseBox(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& form = forms::Default<frmExitWizard>();
    form.intRtnValue = kExitWizardExit;  // an answer left from an earlier question
    Ui().OnForm<frmExitWizard>(c.person);
    form.Load();
    form.Show(forms::vbModal);
    EXPECT_EQ(form.intRtnValue, c.answer);
    // Not each way of closing has to unload the form. Unloading what is left lets the next case
    // load it with its design choice, on which the first row depends.
    if (form.IsLoaded())
      form.Unload();
  }
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::preview
