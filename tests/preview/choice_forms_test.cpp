// The two choice dialogs of the merge start and the send event: their
// design texts and how each way of closing them answers the caller.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../common/common_test_support.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "preview/frm_merge_or_send.h"
#include "preview/frm_wiz_or_quick_merge.h"

namespace corvane::preview {
namespace {

using forms::Control;
using forms::Form;

// A control's caption, whatever its kind.
std::string CaptionOf(const Form& form, const std::string& name) {
  // The caption is read from the concrete control types, so the kinds are tried in turn. A missing
  // control or one without a caption gives a text in angle brackets holding its name: the
  // comparison fails with a readable message and no null is dereferenced.
  Control* c = form.FindControl(name);
  if (c == nullptr)
    return "<missing " + name + ">";
  if (auto* l = dynamic_cast<forms::Label*>(c))
    return l->Caption();
  if (auto* o = dynamic_cast<forms::OptionButton*>(c))
    return o->Caption();
  if (auto* b = dynamic_cast<forms::CommandButton*>(c))
    return b->Caption();
  return "<no caption " + name + ">";
}

// Takes its set-up from the common fixture, including the scripted host behind Ui() that plays the
// person at a modal dialog.
class ChoiceFormsTest : public common::testing::CommonTest {};

TEST_F(ChoiceFormsTest, DesignTextsAreTheSystemsOwn) {
  struct Text {
    const char* control;
    const char* caption;
  };
  // An instance made for this test, so what is read is the design state, before anyone has clicked
  // or typed.
  auto wiz = forms::New<frmWizOrQuickMerge>();
  EXPECT_EQ(wiz->Caption(), "What do you want to do? - Corvane for Outlook");
  const Text wizTexts[] = {
      {"Label2", "You have already entered some contacts on this email."},
      {"Label3", "What would you like to do?"},
      {"optWizard", "Start/Resume the Corvane Wizard (Recommended)"},
      {"Label4",
       "You will need to rechoose who the email will be sent to BUT you can use the Wizard for "
       "full control over the emaill merge (sending account, time and quantities sent etc)"},
      {"Label5", "Emails can be customized with the full list of fields."},
      {"optQuickMerge", "Do a QuickMerge using selected contacts"},
      {"Label1",
       "Email will be created and sent immediately to entered contacts using default email "
       "account."},
      {"Label6", "Emails can only be customized with First Name, Last Name and Full Name."},
      {"cmdOK", "&OK"},
      {"cmdCancel", "&Cancel"},
  };
  // The control's name is added to the failure message, as the loop would otherwise not show which
  // text differs.
  for (const Text& t : wizTexts)
    EXPECT_EQ(CaptionOf(*wiz, t.control), t.caption) << t.control;
  EXPECT_TRUE(wiz->Label2.FontBold());
  EXPECT_TRUE(wiz->Label3.FontBold());
  // The option chosen from the start decides what a plain OK means: the first case of the answer
  // test clicks OK without choosing and expects "1".
  EXPECT_TRUE(wiz->optWizard.Value());
  // Compares addresses: the form must point to its own cmdOK and cmdCancel. Enter and Esc in the
  // answer tests give the same results as clicking these two.
  EXPECT_EQ(wiz->DefaultButton(), &wiz->cmdOK);
  EXPECT_EQ(wiz->CancelButton(), &wiz->cmdCancel);

  auto send = forms::New<frmMergeOrSend>();
  EXPECT_EQ(send->Caption(), "Corvane or Send?");
  const Text sendTexts[] = {
      {"Label1",
       "You clicked Send on an email which was originally created using the Corvane for Outlook "
       "Wizard."},
      {"Label2", "What would you like to do?"},
      {"optContinueMerge", "Continue with the Corvane Wizard to send the email"},
      {"optSendOnly", "Just send the email as it is (without using Corvane)"},
      {"cmdOK", "&OK"},
      {"cmdCancel", "&Cancel"},
  };
  for (const Text& t : sendTexts)
    EXPECT_EQ(CaptionOf(*send, t.control), t.caption) << t.control;
  EXPECT_TRUE(send->optContinueMerge.Value());
  // The two options exclude each other, so sending without the wizard needs a click of its own
  // before OK.
  EXPECT_FALSE(send->optSendOnly.Value());
  EXPECT_EQ(send->DefaultButton(), &send->cmdOK);
  EXPECT_EQ(send->CancelButton(), &send->cmdCancel);
}

// Plays each way of closing the dialog and reads the tag of cmdOK: "1" for the wizard, "2" for the
// quick merge, "0" for Cancel or Esc. The close box leaves it empty, so a caller can tell it from
// Cancel.
TEST_F(ChoiceFormsTest, TheWizardOrQuickMergeAnswerIsTheTagOfOk) {
  using Person = std::function<void(frmWizOrQuickMerge&)>;
  struct Case {
    const char* what;
    Person person;
    std::string answer;
  };
  const Case cases[] = {
      {"OK with the wizard chosen", [](frmWizOrQuickMerge& f) { f.cmdOK.Click(); }, "1"},
      {"Enter", [](frmWizOrQuickMerge& f) { f.PressEnter(); }, "1"},
      {"OK with the quick merge chosen",
       [](frmWizOrQuickMerge& f) {
         f.optQuickMerge.Click();
         f.cmdOK.Click();
       },
       "2"},
      {"Cancel", [](frmWizOrQuickMerge& f) { f.cmdCancel.Click(); }, "0"},
      {"Esc", [](frmWizOrQuickMerge& f) { f.PressEscape(); }, "0"},
      {"the title bar's close box", [](frmWizOrQuickMerge& f) { f.CloseBox(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As the callers do: load, show modally, read the tag, unload.
    auto& form = forms::Default<frmWizOrQuickMerge>();
    // The script has to be in place before Show: a modal Show comes back only once the dialog is
    // closed, so nothing after it could do the clicking.
    Ui().OnForm<frmWizOrQuickMerge>(c.person);
    form.Load();
    // Default gives the form the callers share, so an answer from the case before could still be
    // in it. The load has to clear it, or the close box, which sets nothing, would seem to repeat
    // that answer.
    EXPECT_EQ(form.Answer(), "") << "empty at each load";
    form.Show(forms::vbModal);
    EXPECT_EQ(form.cmdOK.Tag(), c.answer);
    EXPECT_EQ(form.Answer(), c.answer);
    // Unloaded only after the tag has been read, and before the next case, so that the next Load
    // is a real one.
    form.Unload();
  }
  // Mistakes in the scripted conversation are collected by the host rather than thrown, so they
  // have to be asked for at the end.
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

// The answer has two parts: intResponse is 1 for OK, 2 for Cancel or Esc and 0 for the close box,
// and after OK the chosen option tells whether the merge goes on.
TEST_F(ChoiceFormsTest, TheMergeOrSendAnswerIsIntResponseAndTheChosenOption) {
  using Person = std::function<void(frmMergeOrSend&)>;
  struct Case {
    const char* what;
    Person person;
    int16_t response;
    bool continueMerge;
  };
  const Case cases[] = {
      {"OK with continue chosen", [](frmMergeOrSend& f) { f.cmdOK.Click(); }, 1, true},
      {"OK with send only chosen",
       [](frmMergeOrSend& f) {
         f.optSendOnly.Click();
         f.cmdOK.Click();
       },
       1, false},
      {"Cancel", [](frmMergeOrSend& f) { f.cmdCancel.Click(); }, 2, true},
      {"Esc", [](frmMergeOrSend& f) { f.PressEscape(); }, 2, true},
      {"the title bar's close box", [](frmMergeOrSend& f) { f.CloseBox(); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& form = forms::Default<frmMergeOrSend>();
    // 7 is none of the answers, so a load that failed to reset it would show in the close box
    // case, which expects 0. Show does the loading here, as there is no Load call.
    form.intResponse = 7;  // an answer left from before: the load resets it
    Ui().OnForm<frmMergeOrSend>(c.person);
    form.Show(forms::vbModal);
    EXPECT_EQ(form.intResponse, c.response);
    // The option counts only after OK. For the other ways of closing, continueMerge in the table
    // is not compared.
    if (c.response == 1) {
      EXPECT_EQ(form.optContinueMerge.Value(), c.continueMerge);
      EXPECT_EQ(form.optSendOnly.Value(), !c.continueMerge);
    }
    // The form may or may not still be loaded after it closes, so this checks first; either way
    // the next case starts with a fresh load.
    if (form.IsLoaded())
      form.Unload();
  }
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::preview
