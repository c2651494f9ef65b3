// The compose toolbar of Outlook 2000 to 2003: which windows get it, its
// exact controls, its normal and template-edit states, the wizard button's
// caption following the wizard, and the Help and wizard buttons' clicks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/mailbox_folders.h"
#include "common/merge_start.h"
#include "host/inspector_toolbar.h"
#include "host/mfield_command_bar.h"
#include "inspwrap_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/word/running_word.h"
#include "preview/frm_wiz_or_quick_merge.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {
namespace {

// Opens e-mail windows and checks which compose controls they get, which state those are in and
// what a click does. Compose and Open hand back the window with its item and wrapper, and the
// controls are then read from the toolbar or through the wrapper's button accessors. The wizard's
// state is shared through common::Globals(): gWizardLoaded and gWizardLoadedOnInsptEID together
// decide whether a button offers to resume. A change there shows in the caption only after the
// next activation or a direct call that sets the state. Clicks report handler errors in
// SinkErrors, so tests that click look there as well.
class InspectorToolbarTest : public testing::InspWrapTest {};

// The expected state of one toolbar control, listed in the order of the controls on the bar.
struct ControlRow {
  std::string caption;
  std::string tag;
  std::string tooltip;
  int32_t faceId;
  bool beginGroup;
  bool visible;
};

TEST_F(InspectorToolbarTest, ANewUnsentEmailGetsTheToolbarWithItsExactControls) {
  auto window = Compose();
  auto bar = Toolbar(window.inspector);
  ASSERT_TRUE(bar) << "no toolbar named after the application title";
  EXPECT_EQ(bar->Position(), office::msoBarTop);
  EXPECT_TRUE(bar->Temporary());
  EXPECT_TRUE(bar->Visible());

  // The wrapper's key ends the tags of the three buttons, so the wizard button of the window with
  // key 0 is tagged "Corvane0". The m-Field menu itself has no tag; its entries carry the window's
  // suffix instead.
  const std::string key = std::to_string(window.wrapper->Key());
  const std::vector<ControlRow> expected = {
      {"Insert m-Fiel&d", "", "Click here to Insert m-Field", 0, true, true},
      {"&Corvane Wizard", "Corvane" + key, "Run Corvane Wizard", 625, false, true},
      {"&Save Template", "Corvane SaveTemplate" + key, "Click to save this template in Corvane",
       3037, true, false},
      {"&Help", "Corvane Help" + key, "Help for Corvane", 926, true, true},
  };
  auto controls = bar->Controls()->All();
  // Has to stop the test on a mismatch, because the loop indexes both lists with the same counter.
  ASSERT_EQ(controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    const auto& c = controls[i];
    EXPECT_EQ(c->Caption(), expected[i].caption);
    EXPECT_EQ(c->Tag(), expected[i].tag);
    EXPECT_EQ(c->TooltipText(), expected[i].tooltip);
    EXPECT_EQ(c->BeginGroup(), expected[i].beginGroup);
    EXPECT_EQ(c->Visible(), expected[i].visible) << "the normal state";
    EXPECT_TRUE(c->Temporary());
    // The first control is a popup and not a button, so it has no icon, style or action to
    // compare. Its faceId of 0 in the table is not read.
    if (i == 0) {
      EXPECT_EQ(c->Type(), office::msoControlPopup);
      continue;
    }
    auto button = std::dynamic_pointer_cast<office::CommandBarButton>(c);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->FaceId(), expected[i].faceId);
    EXPECT_EQ(button->Style(), office::msoButtonIconAndCaption);
    EXPECT_EQ(button->OnAction(), "<!Corvane.crvConnect>");
  }

  // The m-Field menu holds the default entries, each tagged with the
  // window's own ending.
  auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(controls[0]);
  ASSERT_TRUE(popup);
  auto entries = popup->Controls()->All();
  const auto defaults = DefaultMFieldEntries();
  // Both lengths are checked before the loop below walks them side by side. The separator at index
  // 12, the thirteenth entry, is included in the 59.
  ASSERT_EQ(entries.size(), 59u);
  ASSERT_EQ(defaults.size(), 59u);
  EXPECT_EQ(entries[12]->Caption(), "--------------------------------------");
  const std::string suffix = window.wrapper->TagSuffix();
  // An empty suffix would let the tag comparison below pass while the entries of all windows
  // shared the same tags.
  EXPECT_FALSE(suffix.empty());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->Caption(), defaults[i]);
    EXPECT_EQ(entries[i]->Tag(), defaults[i] + suffix);
  }
  // One handler for each entry, with the separator line counted as well.
  EXPECT_EQ(window.wrapper->MenuHandlerCount(), 59u);
}

// Compares the number of distinct tags with the number of tags seen; one duplicate makes the set
// smaller than the count. Each window adds 3 button tags and 59 menu tags, so both numbers come to
// 124 here. A shared tag would mean that a control could not be traced to one window by its tag.
TEST_F(InspectorToolbarTest, TwoWindowsShareNoTag) {
  auto a = Compose("A");
  auto b = Compose("B");
  std::set<std::string> tags;
  size_t count = 0;
  for (const auto& w : {a, b}) {
    auto bar = Toolbar(w.inspector);
    ASSERT_TRUE(bar);
    for (const auto& c : bar->Controls()->All()) {
      // The m-Field menu has an empty tag in both windows, which would otherwise count as a
      // duplicate.
      if (!c->Tag().empty()) {
        tags.insert(c->Tag());
        ++count;
      }
    }
    // Item counts from 1, so this is the same menu that All() gives at index 0.
    auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(bar->Controls()->Item(1));
    for (const auto& entry : popup->Controls()->All()) {
      tags.insert(entry->Tag());
      ++count;
    }
  }
  EXPECT_EQ(tags.size(), count) << "every tag belongs to one window";
  EXPECT_NE(a.wrapper->TagSuffix(), b.wrapper->TagSuffix());
}

// A window can be wrapped without getting the toolbar. These cases change one condition at a time:
// whether the item is unsent, its type, the editor and the Outlook version.
TEST_F(InspectorToolbarTest, WindowsThatAreNoUnsentEmailOnTheOutlookEditorGetNoToolbar) {
  struct Case {
    const char* name;
    const char* version;
    const char* editor;
    // A function and not a ready item, because the item has to be made in the session that Start
    // sets up for the case. The lambdas read app_ and the folders when they are called, not when
    // the table is built.
    std::function<outlook::OutlookItemPtr()> item;
  };
  const std::vector<Case> cases = {
      {"a received e-mail", "11.0.0.8169", "html",
       [&] { return ItemIn(Default(outlook::OlDefaultFolders::olFolderInbox), "Received"); }},
      {"a sent e-mail", "11.0.0.8169", "html",
       [&] { return ItemIn(Default(outlook::OlDefaultFolders::olFolderSentMail), "Sent"); }},
      {"a post", "11.0.0.8169", "html", [&] { return ItemIn(PostFolder(), "A post"); }},
      {"Outlook 2000 with Word as the editor", "9.0.0.2711", "word",
       [&] {
         return outlook::OutlookItemPtr(
             outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem)));
       }},
      {"Outlook 2007", "12.0.0.6423", "html",
       [&] {
         return outlook::OutlookItemPtr(
             outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.version, c.editor);
    auto window = Open(c.item());
    // Stops here if there is no wrapper, since the checks below call its members.
    ASSERT_TRUE(window.wrapper) << "the window is wrapped all the same";
    EXPECT_FALSE(Toolbar(window.inspector));
    EXPECT_FALSE(window.wrapper->WizardButton());
    // False for Outlook 2000 as well, even though that case names Word as its editor.
    EXPECT_FALSE(window.wrapper->IsWordEditor());
    window.inspector->Activate();  // finds no controls, ends quietly
    // Its wrapper still goes when the window closes.
    window.inspector->Close(outlook::OlInspectorClose::olDiscard);
    EXPECT_TRUE(InspectorWrappers().empty());
  }
}

// The template-edit state hides the wizard button and shows Save Template, the reverse of the
// normal state. It is derived from the e-mail's marker again on each activation, so a state set in
// between does not last.
TEST_F(InspectorToolbarTest, ATemplateBeingEditedShowsSaveTemplateAndHelpOnly) {
  auto window =
      Open(ItemIn(Default(outlook::OlDefaultFolders::olFolderDrafts), "Template being edited"));
  auto bar = Toolbar(window.inspector);
  ASSERT_TRUE(bar);
  EXPECT_FALSE(window.wrapper->WizardButton()->Visible());
  EXPECT_TRUE(window.wrapper->SaveTemplateButton()->Visible());
  EXPECT_TRUE(window.wrapper->HelpButton()->Visible());
  EXPECT_TRUE(bar->Controls()->Item(1)->Visible()) << "the m-Field menu keeps its visibility";

  // Every activation sets the state again for the wrapped e-mail.
  window.wrapper->SetToolbarButtonButton();
  EXPECT_TRUE(window.wrapper->WizardButton()->Visible());
  // Takes the front, so that activating the first window is a real change of window.
  Compose("Other");
  window.inspector->Activate();
  EXPECT_FALSE(window.wrapper->WizardButton()->Visible());
  EXPECT_TRUE(window.wrapper->SaveTemplateButton()->Visible());
}

// Both e-mails are saved, so each has an id of its own. The wizard waits on the first one, and
// only that window may offer to resume, although both read the same globals.
TEST_F(InspectorToolbarTest, TheWizardButtonOffersToResumeWhileTheWizardWaitsOnItsEmail) {
  auto a = Compose("A", true);
  auto b = Compose("B", true);
  auto& g = common::Globals();
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = a.item->EntryID();

  a.inspector->Activate();
  EXPECT_EQ(a.wrapper->WizardButton()->Caption(), "Resume &Corvane");
  EXPECT_EQ(a.wrapper->WizardButton()->TooltipText(), "Resume Corvane Wizard");
  b.inspector->Activate();
  EXPECT_EQ(b.wrapper->WizardButton()->Caption(), "&Corvane Wizard");
  EXPECT_EQ(b.wrapper->WizardButton()->TooltipText(), "Run Corvane Wizard");

  // The send-event resume finds the control by that caption.
  auto bar = Toolbar(a.inspector);
  // The lookup needs the caption exactly as it is set, ampersand included. Changing the text of
  // the resume caption means changing whatever looks the control up by it.
  EXPECT_EQ(bar->Controls()->Item(com::Variant("Resume &Corvane")), a.wrapper->WizardButton());

  // Only the flag is cleared; the id of the first e-mail stays stored. The caption goes back all
  // the same, so a leftover id counts for nothing while no wizard is loaded.
  g.gWizardLoaded = false;
  a.inspector->Activate();
  EXPECT_EQ(a.wrapper->WizardButton()->Caption(), "&Corvane Wizard");
}

TEST_F(InspectorToolbarTest, TheHelpButtonOpensTheHelpFile) {
  auto window = Compose();
  // Clicks through the window's command bars by bar name and caption, the way a user reaches the
  // button, so the event connection is tested along with the handler.
  bars_->ClickControl(surfaces_->CommandBarsOf(window.inspector), common::AppTitle(), {"&Help"});
  ASSERT_EQ(Desktop().HtmlHelps().size(), 1u);
  EXPECT_NE(Desktop().HtmlHelps()[0].file.find("Corvane.chm"), std::string::npos);
  EXPECT_TRUE(bars_->SinkErrors().empty());
}

// The button belongs to an unsent e-mail, yet the click is refused because a received e-mail is
// the active window. The handler judges the active inspector and not the window its button sits
// on.
TEST_F(InspectorToolbarTest, TheWizardButtonRefusesAnEmailThatIsNotUnsent) {
  auto compose = Compose();
  auto received = Open(ItemIn(Default(outlook::OlDefaultFolders::olFolderInbox), "Received"));
  ASSERT_EQ(app_->ActiveInspector(), received.inspector);
  // The answer is registered before the click, since the message box comes up while Execute is
  // still running.
  Ui().OnMessage(kUnsentOnlyText, forms::vbOK);
  compose.wrapper->WizardButton()->Execute();
  auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kUnsentOnlyText);
  EXPECT_EQ(shown[0].title, kUnsentOnlyTitle);
  EXPECT_EQ(shown[0].style, forms::vbExclamation);
  EXPECT_TRUE(Ui().Forms().empty()) << "no wizard";
}

// The placeholder has to leave the To line before the handler looks for recipients. A To line with
// recipients brings up the choice form first, so a placeholder left in place would be taken for a
// real recipient.
TEST_F(InspectorToolbarTest, TheWizardButtonTakesAWaitingMergesPlaceholderOutBeforeTheWizard) {
  auto window = Compose("Offer", true);
  auto mail = outlook::As<outlook::MailItem>(window.item);
  common::PlaceholderRecipientSet(com::ObjectPtr(mail), true);
  // Makes sure there is something to remove; otherwise the check for an empty To at the end would
  // prove nothing.
  ASSERT_FALSE(mail->To().empty());
  std::vector<std::string> shown;
  Ui().OnForm("frmWizard",
              [&](forms::Form& form) {
                shown.push_back(form.Name());
                // Hiding the form ends its turn, which lets the click handler go on and Execute
                // return.
                form.Hide();
              })
      .Always();
  window.wrapper->WizardButton()->Execute();
  EXPECT_TRUE(bars_->SinkErrors().empty())
      << (bars_->SinkErrors().empty() ? "" : bars_->SinkErrors()[0]);
  EXPECT_EQ(mail->To(), "") << "the placeholder is gone";
  EXPECT_EQ(shown, std::vector<std::string>{"frmWizard"}) << "no choice form first";
  for (const auto& f : Ui().Forms())
    EXPECT_NE(f.form, "frmWizOrQuickMerge");
}

}  // namespace
}  // namespace corvane::host

namespace corvane::host {
namespace {

using testing::WordToolbarTest;

// With Word as the editor the controls belong to the template's toolbar, so they are found by
// caption and not through button objects the wrapper made. A changed caption therefore changes how
// a control has to be looked up, and the code must cope with either wizard caption. The steps
// build on each other: each starts from the captions and the visibility the one before it left.
TEST_F(WordToolbarTest, TheTemplatesToolbarIsDrivenByCaption) {
  auto window = Compose("Here", true);
  ASSERT_TRUE(window.wrapper->IsWordEditor());
  EXPECT_FALSE(Toolbar(window.inspector)) << "no toolbar of the add-in's own";

  // The normal state, set on activation.
  Compose("Other");
  window.inspector->Activate();
  EXPECT_TRUE(Visible("Insert &m-Field"));
  EXPECT_TRUE(Visible("&Corvane Wizard"));
  EXPECT_FALSE(Visible("Save &Template"));
  EXPECT_TRUE(Visible("&Help"));

  // While a wizard waits on another e-mail, each activation rebuilds the
  // menu from the stored list: the default entries.
  auto other = Compose("Elsewhere", true);
  // A loaded wizard that waits on a different e-mail gives the rebuilt menu without the resume
  // caption, so the two effects can be told apart.
  common::Globals().gWizardLoaded = true;
  common::Globals().gWizardLoadedOnInsptEID = other.item->EntryID();
  window.inspector->Activate();
  com::ObjectPtr menu = Control("Insert &m-Field");
  com::ObjectPtr entries = com::CallByName(menu, "Controls", com::CallKind::Method).AsObject();
  ASSERT_EQ(runtime::CLng(com::CallByName(entries, "Count", com::CallKind::PropertyGet)), 59);
  // Item counts from 1, so 13 is the separator found at index 12 of the default entries.
  com::ObjectPtr separator = com::CallByName(entries, "Item", com::CallKind::Method, 13).AsObject();
  EXPECT_EQ(runtime::CStr(com::CallByName(separator, "Caption", com::CallKind::PropertyGet)),
            "--------------------------------------");
  EXPECT_EQ(Caption("&Corvane Wizard"), "&Corvane Wizard") << "not this e-mail's wizard";

  // The wizard waits on this e-mail: the button offers to resume.
  common::Globals().gWizardLoaded = true;
  common::Globals().gWizardLoadedOnInsptEID = window.item->EntryID();
  // Called directly, with no activation in between, to show that this call alone renames the
  // button from the globals.
  window.wrapper->SetToolbarWordButtons();
  EXPECT_EQ(Caption("Resume &Corvane"), "Resume &Corvane");

  // The template-edit state hides the wizard control under whichever
  // caption it has now.
  window.wrapper->SetToolbarButtonToSaveTemplate();
  EXPECT_FALSE(Visible("Resume &Corvane"));
  EXPECT_TRUE(Visible("Save &Template"));
  EXPECT_TRUE(Visible("&Help"));
  common::Globals().gWizardLoaded = false;
  // Brings back the normal caption and also shows the control again, which the template-edit state
  // had hidden.
  window.wrapper->SetToolbarWordButtons();
  EXPECT_EQ(Caption("&Corvane Wizard"), "&Corvane Wizard");
  EXPECT_TRUE(Visible("&Corvane Wizard"));
}

// Saving goes through a real click and is judged by what ends up in the templates folder. The
// filed e-mail must have lost the marker, or opening it later would count as editing a template.
TEST_F(InspectorToolbarTest, SaveTemplateFilesTheEmailAsATemplateWithoutItsMarker) {
  auto window =
      Open(ItemIn(Default(outlook::OlDefaultFolders::olFolderDrafts), "Template being edited"));
  ASSERT_TRUE(window.wrapper->SaveTemplateButton()->Visible());
  bars_->ClickControl(surfaces_->CommandBarsOf(window.inspector), common::AppTitle(),
                      {"&Save Template"});
  EXPECT_TRUE(bars_->SinkErrors().empty())
      << (bars_->SinkErrors().empty() ? "" : bars_->SinkErrors()[0]);
  auto templates = common::GetTemplatesFolder();
  ASSERT_TRUE(templates);
  auto filed = ItemIn(templates, "Template being edited");
  // A missing item has to stop the test here, before the marker check reads it.
  ASSERT_TRUE(filed);
  EXPECT_FALSE(common::IsTemplateEditItem(filed));
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].text);
}

}  // namespace
}  // namespace corvane::host

namespace corvane::host {
namespace {

// Runs the click through each question it may have to ask. Recipients in To bring up the choice
// form, a wizard waiting on another e-mail brings up a yes/no box, and otherwise the wizard opens
// at once. A wizard waiting on this very e-mail is resumed where it stands, at step 7 here, while
// a new one opens at step 1.
TEST_F(InspectorToolbarTest, TheWizardButtonAsksOnlyWhatItsEmailCallsFor) {
  enum class Waits { No, Here, Elsewhere };
  struct Case {
    const char* name;
    std::string to;
    Waits waits;
    const char* choice;  // the choice form's answer, "" when it must not show
    int answer;          // to "Start new Corvane?", 0 when it must not show
    bool wizardShown;
    int16_t page;  // where the wizard stands when shown
  };
  const std::vector<Case> cases = {
      {"an empty To line", "", Waits::No, "", 0, true, 1},
      {"recipients in To, the wizard chosen", "Bob <bob@example.com>", Waits::No, "1", 0, true, 1},
      {"recipients in To, cancelled", "Bob <bob@example.com>", Waits::No, "0", 0, false, 0},
      {"the wizard waits on this e-mail", "", Waits::Here, "", 0, true, 7},
      {"the wizard waits elsewhere, given up", "", Waits::Elsewhere, "", forms::vbYes, true, 1},
      {"the wizard waits elsewhere, kept", "", Waits::Elsewhere, "", forms::vbNo, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start("11.0.0.8169");
    // A person of its own for each case.
    auto person = std::make_shared<forms::ScriptedUiHost>();
    // Replaces the current person until the end of the loop body, so the scripted answers and the
    // recorded messages of one case do not reach the next. The count of one message below relies
    // on this.
    forms::ScopedUiHost scope(person);
    auto elsewhere = Compose("Elsewhere", true);
    auto window = Compose("Here", true);
    auto mail = outlook::As<outlook::MailItem>(window.item);
    mail->SetTo(c.to);
    mail->Save();
    auto& g = common::Globals();
    if (c.waits != Waits::No) {
      // The flag and the id alone are not enough for these cases; there has to be a loaded wizard
      // form behind them to resume or give up.
      forms::Default<wizard::frmWizard>().Load();
      g.gWizardLoaded = true;
      g.gWizardLoadedOnInsptEID =
          (c.waits == Waits::Here ? window.item : elsewhere.item)->EntryID();
    }
    bool choiceShown = false;
    if (*c.choice) {
      person->OnForm("frmWizOrQuickMerge", [&](forms::Form& form) {
        choiceShown = true;
        auto& f = static_cast<preview::frmWizOrQuickMerge&>(form);
        // The form hands its answer back through the tag of its OK button: "1" goes on to the
        // wizard and "0" cancels. The tag has to be set before Hide, which returns control to the
        // handler.
        f.cmdOK.SetTag(c.choice);
        f.Hide();
      });
    }
    if (c.answer)
      person->OnMessage(forms::TextMatch::Contains("in the middle of an Corvane"), c.answer);
    // No case expects -1, so a page that was never recorded cannot pass for a real step.
    int16_t page = -1;
    bool shown = false;
    person->OnForm("frmWizard", [&](forms::Form& form) {
      shown = true;
      auto& wiz = static_cast<wizard::frmWizard&>(form);
      page = wiz.CurrentStep();
      EXPECT_TRUE(wiz.blnMailInspOpen);
      EXPECT_TRUE(wiz.optContinueSendEmail.Value());
      // Only a resumed wizard has its first preview navigation button disabled and the large
      // preview label enabled.
      if (c.waits == Waits::Here) {
        EXPECT_FALSE(wiz.cmdPreviewNavigate(0).Enabled());
        EXPECT_TRUE(wiz.lblLargeEmailPreview.Enabled());
      }
      form.Hide();
    });

    window.wrapper->WizardButton()->Execute();

    EXPECT_TRUE(bars_->SinkErrors().empty())
        << (bars_->SinkErrors().empty() ? "" : bars_->SinkErrors().back());
    // Tests the first character of the text and not its numeric value. The cancelled case has "0",
    // a character that is not null, so the choice form counts as expected there; only "" means
    // that it must not show.
    EXPECT_EQ(choiceShown, *c.choice != 0);
    EXPECT_EQ(shown, c.wizardShown);
    if (c.wizardShown) {
      // Compared only when the wizard is shown, since the 0 in the other rows is no real step.
      EXPECT_EQ(page, c.page);
    }
    if (c.answer) {
      auto boxes = person->Messages();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text,
                "You are currently in the middle of an Corvane on a different email.\r\n\r\n"
                "Would you like to Cancel the other Corvane and start a new one on this email?");
      EXPECT_EQ(boxes[0].title, "Start new Corvane? -Corvane");
      EXPECT_EQ(boxes[0].style, forms::vbYesNo + forms::vbInformation);
    }
    // Checked after every case, whether the wizard opened or the user backed out, because the
    // start was made from an e-mail window and not from the main window.
    EXPECT_FALSE(g.gblnWizardInitiatedAtExplorer);
  }
}

}  // namespace
}  // namespace corvane::host
