// ScriptedUiHost: answers from a script, the record of what was shown, and
// the report a test fails with when something unexpected appears.
#include <gtest/gtest.h>

#include "platform/forms/errors.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

using ScriptedUiHostTest = FormsTest;

// A rule answers once unless Times or Always says otherwise, and the rules are tried in the order
// they were added. The catch-all therefore comes last, where it takes just what the others leave.
TEST_F(ScriptedUiHostTest, MessageBoxesAreAnsweredByTextInScriptOrder) {
  host().OnMessage("Are you sure you want to exit?", vbYes);
  host().OnMessage(TextMatch::Contains("cancel the loading"), vbNo).Times(2);
  host().OnMessage(TextMatch::Regex("^Error [0-9]+: "), vbOK).Always();
  host()
      .OnMessage(TextMatch::Any(),
                 [](const MessageBoxRequest& r) { return MsgBoxDefaultAnswer(r.style); })
      .Always();

  EXPECT_EQ(MsgBox("Are you sure you want to exit?", vbYesNo + vbInformation, "Exit"), vbYes);
  EXPECT_EQ(MsgBox("This action will cancel the loading of contacts.", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("This action will cancel the loading of contacts.", vbYesNo), vbNo);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(MsgBox("Error 91: Object variable not set"), vbOK);
  EXPECT_EQ(MsgBox("Continue?", vbYesNo + vbDefaultButton2), vbNo) << "the catch-all rule";
  // The exact rule was spent on the first call. The catch-all gives the style's default answer,
  // which is the first button, Yes, because no other default is set.
  EXPECT_EQ(MsgBox("Are you sure you want to exit?", vbYesNo), vbYes)
      << "the first rule is used up; the catch-all answers";

  const auto messages = host().Messages();
  // The calls above add up to 1 + 2 + 3 + 1 + 1 = 8.
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[0].title, "Exit");
  EXPECT_EQ(messages[0].style, vbYesNo + vbInformation);
  EXPECT_EQ(messages[0].owner, 0);
  EXPECT_TRUE(host().Failures().empty());
}

TEST_F(ScriptedUiHostTest, UnexpectedMessageFailsWithAReadableReport) {
  // This rule matches nothing that is shown. It is there so that the report can list it as "used 0
  // of 1".
  host().OnMessage("Something else", vbOK);
  try {
    MsgBox("No contacts found!", vbInformation, "No Contacts - Corvane");
    FAIL() << "no exception";
  } catch (const UnexpectedUi& e) {
    const std::string report = e.what();
    EXPECT_NE(report.find("\"No contacts found!\""), std::string::npos) << report;
    // The style passed was vbInformation alone. Its button set is 0, which the report spells out
    // as vbOKOnly.
    EXPECT_NE(report.find("vbOKOnly + vbInformation (64)"), std::string::npos) << report;
    EXPECT_NE(report.find("\"No Contacts - Corvane\""), std::string::npos) << report;
    EXPECT_NE(report.find("message box \"Something else\" -> vbOK (used 0 of 1)"),
              std::string::npos)
        << report;
  }
  ASSERT_EQ(host().Failures().size(), 1u);
  EXPECT_EQ(host().UnusedRules().size(), 1u);
}

TEST_F(ScriptedUiHostTest, FailuresAreKeptWhenTheAddInSwallowsTheException) {
  try {
    MsgBox("Error 5: Invalid procedure call or argument", vbCritical);
  } catch (...) {
    // An error handler that catches everything, as a procedure's boundary might.
  }
  // The host keeps the failure itself as well as throwing it, so code that catches everything
  // cannot hide it from the test.
  EXPECT_EQ(host().Failures().size(), 1u);
}

TEST_F(ScriptedUiHostTest, AnAnswerThatIsNoButtonOfTheBoxIsAScriptError) {
  // The rule matches any text, so the call fails because of its answer: a box with OK alone has no
  // Yes button.
  host().OnMessage(TextMatch::Any(), vbYes);
  EXPECT_THROW(MsgBox("Saved.", vbOKOnly + vbInformation), UiScriptError);
  ASSERT_EQ(host().Failures().size(), 1u);
  EXPECT_NE(host().Failures()[0].find("no such button"), std::string::npos);
}

TEST_F(ScriptedUiHostTest, UnexpectedModalFormFailsAndIsNotLeftShown) {
  frmSample& form = Default<frmSample>();
  try {
    form.Show(vbModal);
    FAIL() << "no exception";
  } catch (const UnexpectedUi& e) {
    const std::string report = e.what();
    // The report names the form with its caption and lists its controls, marking the default
    // button, so that a script can be written from it.
    EXPECT_NE(report.find("Unexpected modal form frmSample \"Sample\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("CommandButton cmdOK \"&OK\" [default]"), std::string::npos) << report;
  }
  // The exception leaves Show, but the form must not remain shown or active, or the second Show
  // below would meet a form already displayed.
  EXPECT_FALSE(form.IsShown());
  EXPECT_EQ(ActiveForm(), nullptr);
  host().OnForm("frmSample", ScriptedUiHost::PressEnter());
  form.Show(vbModal);  // the runtime is in a sound state for the next show
  EXPECT_FALSE(form.IsShown());
}

TEST_F(ScriptedUiHostTest, AScriptThatLeavesTheFormUpFails) {
  // The script returns without hiding or unloading the form. No person is there to close it, so
  // the host must fail instead of waiting.
  host().OnForm("frmSample", [](Form&) {});
  EXPECT_THROW(Default<frmSample>().Show(vbModal), UnexpectedUi);
  ASSERT_EQ(host().Failures().size(), 1u);
  EXPECT_NE(host().Failures()[0].find("still shown modally"), std::string::npos);
  // The form is taken down even though the script did not do it.
  EXPECT_FALSE(Default<frmSample>().IsShown());
}

TEST_F(ScriptedUiHostTest, AScriptErrorInsideAFormIsReportedWithTheForm) {
  host().OnForm<frmSample>([](frmSample& f) {
    // Disabling the button makes the click impossible for a person, so the script's Click throws.
    // The error passes out through Show, and the recorded failure names the control, the form and
    // the reason.
    f.cmdOK.SetEnabled(false);
    f.cmdOK.Click();
  });
  EXPECT_THROW(Default<frmSample>().Show(vbModal), UiScriptError);
  ASSERT_EQ(host().Failures().size(), 1u);
  EXPECT_NE(host().Failures()[0].find("cmdOK on frmSample: it is disabled"), std::string::npos)
      << host().Failures()[0];
}

TEST_F(ScriptedUiHostTest, FormsAreMatchedByNameClassOrCaption) {
  int32_t byCaption = 0;
  // The caption rule is the first one added but must leave frmSample alone, since that form's
  // caption does not begin with "Other - ". One script ends its Show by Unload and the other by
  // Hide; both are enough.
  host().OnFormCaption(TextMatch::Regex("^Other - "), [&byCaption](Form& f) {
    ++byCaption;
    f.Unload();
  });
  host().OnForm<frmSample>([](frmSample& f) { f.Hide(); });
  Default<frmOther>().Show(vbModal);
  Default<frmSample>().Show(vbModal);
  EXPECT_EQ(byCaption, 1);
  EXPECT_TRUE(host().UnusedRules().empty());
}

TEST_F(ScriptedUiHostTest, FileDialogsReturnTheScriptedPathOrCancel) {
  host().OnOpenFile("Select your Contacts source file", "/data/contacts.csv");
  // std::nullopt as the path stands for a cancelled dialog.
  host().OnSaveFile(TextMatch::Contains("Save"), std::nullopt);

  FileDialogRequest open;
  open.title = "Select your Contacts source file";
  open.filters = {{"CSV Files (*.csv)", "*.csv"}};
  open.defaultExtension = "csv";
  open.initialFolder = "/data";
  EXPECT_EQ(ShowFileDialog(open), std::optional<std::string>("/data/contacts.csv"));

  FileDialogRequest save;
  save.kind = FileDialogKind::Save;
  save.title = "Save template";
  EXPECT_EQ(ShowFileDialog(save), std::nullopt);

  // The open rule is used up, and the save rule does not answer an open dialog.
  open.title = "Save or open?";
  EXPECT_THROW(ShowFileDialog(open), UnexpectedUi);

  const auto& shown = host().Shown();
  // Two dialogs were answered and the third failed, but the failed one is recorded too.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].dialog.filters.size(), 1u);
  EXPECT_EQ(shown[0].dialog.defaultExtension, "csv");
  EXPECT_EQ(shown[0].path, std::optional<std::string>("/data/contacts.csv"));
  EXPECT_FALSE(shown[1].path.has_value());
  EXPECT_NE(shown[0].Describe().find("filters [CSV Files (*.csv) (*.csv)]"), std::string::npos)
      << shown[0].Describe();
}

// Builds the same request for the picker tests: three folders whose spelling is what an answer
// must return. Each "\\\\" in the source is two backslashes in the name.
FolderPickRequest Picker() {
  FolderPickRequest request;
  request.title = "Select Folder";
  request.folders = {"\\\\Personal Folders", "\\\\Personal Folders\\Inbox",
                     "\\\\Personal Folders\\Contacts"};
  return request;
}

TEST_F(ScriptedUiHostTest, FolderPickerReturnsAnOfferedFolderOrCancels) {
  host().OnPickFolder("Select Folder", "\\\\personal folders\\INBOX");
  host().OnPickFolder(TextMatch::Any(), std::nullopt);
  // Folder names match without regard to case; the picker's spelling comes back.
  EXPECT_EQ(CurrentUiHost().PickFolder(Picker()),
            std::optional<std::string>("\\\\Personal Folders\\Inbox"));
  // The first rule was spent by the call above, so the second one answers and cancels.
  EXPECT_EQ(CurrentUiHost().PickFolder(Picker()), std::nullopt);
  const auto& shown = host().Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, UiRecord::Kind::FolderPicker);
  EXPECT_EQ(shown[0].folderPick.folders.size(), 3u);
  EXPECT_EQ(shown[0].path, std::optional<std::string>("\\\\Personal Folders\\Inbox"));
  EXPECT_EQ(shown[1].Describe(),
            "folder picker \"Select Folder\" offering [\\\\Personal Folders | "
            "\\\\Personal Folders\\Inbox | \\\\Personal Folders\\Contacts] -> cancelled");
  EXPECT_TRUE(host().UnusedRules().empty());
}

TEST_F(ScriptedUiHostTest, FolderPickerFailsWhenUnexpectedOrAskedForAFolderItDoesNotOffer) {
  try {
    // No rule has been added yet, so the first call fails as unexpected. The rule below must come
    // after it to get the second kind of failure.
    CurrentUiHost().PickFolder(Picker());
    FAIL() << "no exception";
  } catch (const UnexpectedUi& e) {
    const std::string report = e.what();
    EXPECT_NE(report.find("Unexpected folder picker \"Select Folder\" offering [\\\\Personal "
                          "Folders | "),
              std::string::npos)
        << report;
  }
  // The rule matches the title but names a folder outside the three offered, so the script is at
  // fault and not the code that opened the picker.
  host().OnPickFolder("Select Folder", "\\\\Personal Folders\\Calendar");
  try {
    CurrentUiHost().PickFolder(Picker());
    FAIL() << "no exception";
  } catch (const UnexpectedUi& e) {
    const std::string report = e.what();
    EXPECT_NE(report.find("picks the folder \"\\\\Personal Folders\\Calendar\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("does not offer it"), std::string::npos) << report;
  }
  // Both exceptions were caught above, yet the host has kept one failure for each.
  EXPECT_EQ(host().Failures().size(), 2u);
}

TEST_F(ScriptedUiHostTest, SelectNamesAnswersByCaptionWithNamesByTypeOrCancel) {
  // The three lists are To, CC and BCC. The three rules all match the caption "Corvane", so only
  // their order and their single use decide which call each one answers.
  host().OnSelectNames("Corvane", NamesByType{{"Bob Stone", "Sales Team"}, {"Eve Park"}, {}});
  host().OnSelectNames(TextMatch::Contains("Corvane"), [](const SelectNamesRequest& r) {
    NamesByType names = r.current;  // keeps what it starts with, adds a BCC
    names.bcc.push_back("audit@example.com");
    return std::optional<NamesByType>(names);
  });
  host().OnSelectNames(TextMatch::Any(), std::nullopt);

  SelectNamesRequest request;
  request.caption = "Corvane";
  request.initialList = "Global Address List";
  request.showOnlyInitialList = true;
  request.displayMode = 5;
  const NamesByType first{{"Bob Stone", "Sales Team"}, {"Eve Park"}, {}};
  EXPECT_EQ(CurrentUiHost().SelectNames(request), std::optional<NamesByType>(first));
  // The second call starts with the first answer, which the computed rule keeps and extends. This
  // is how the expected result gets both the old names and the new BCC entry.
  request.current = first;
  EXPECT_EQ(CurrentUiHost().SelectNames(request),
            std::optional<NamesByType>(
                NamesByType{{"Bob Stone", "Sales Team"}, {"Eve Park"}, {"audit@example.com"}}));
  EXPECT_EQ(CurrentUiHost().SelectNames(request), std::nullopt);

  const auto& shown = host().Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, UiRecord::Kind::SelectNames);
  EXPECT_EQ(shown[0].selectNames.initialList, "Global Address List");
  EXPECT_EQ(shown[1].selectNames.current, first);
  // The first request had no current names, so it is described as starting with nobody. The empty
  // BCC list is left out of the answer.
  EXPECT_EQ(shown[0].Describe(),
            "Select Names dialog \"Corvane\", list \"Global Address List\" only, display mode 5, "
            "starting with nobody -> To [Bob Stone; Sales Team], CC [Eve Park]");
  EXPECT_FALSE(shown[2].names.has_value());

  try {
    // This fourth call finds the three rules spent. The report lists them with their use counts,
    // which tells a used-up rule from one that did not match.
    CurrentUiHost().SelectNames(request);
    FAIL() << "no exception";
  } catch (const UnexpectedUi& e) {
    const std::string report = e.what();
    EXPECT_NE(report.find("Unexpected Select Names dialog \"Corvane\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("Select Names dialog \"Corvane\" -> To [Bob Stone; Sales Team], CC "
                          "[Eve Park] (used 1 of 1)"),
              std::string::npos)
        << report;
  }
}

// A host written before the pickers existed still compiles, and cancels them.
TEST(UiHostDefaultsTest, AHostThatShowsNoPickersCancelsThem) {
  // The struct overrides the four methods shown and leaves PickFolder and SelectNames to the base
  // class, whose versions return std::nullopt.
  struct FormsOnlyHost : UiHost {
    void FormShown(Form&, bool, Hwnd) override {}
    void RunModal(Form&) override {}
    int32_t MessageBox(const MessageBoxRequest&) override { return vbOK; }
    std::optional<std::string> FileDialog(const FileDialogRequest&) override {
      return std::nullopt;
    }
  };
  FormsOnlyHost host;
  EXPECT_EQ(host.PickFolder(Picker()), std::nullopt);
  EXPECT_EQ(host.SelectNames(SelectNamesRequest{}), std::nullopt);
}

TEST_F(ScriptedUiHostTest, MessageBoxIsOwnedByTheActiveFormUnlessAnOwnerIsGiven) {
  host().OnMessage(TextMatch::Any(), vbOK).Always();
  MsgBox("no form up");
  frmSample& form = Default<frmSample>();
  // A modeless Show returns at once, so the form is still the active one when the next message box
  // looks for its owner.
  form.Show(vbModeless);
  MsgBox("over the form");
  // An owner given explicitly wins over the active form, which is still up here.
  MsgBoxOwned(12345, "owned by another window");
  const auto messages = host().Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].owner, 0);
  EXPECT_EQ(messages[1].owner, form.hWnd());
  EXPECT_EQ(messages[1].ownerName, "frmSample");
  EXPECT_EQ(messages[2].owner, 12345);
  EXPECT_EQ(messages[2].ownerName, "");
  form.Unload();
}

TEST(NoUiHostTest, ShowingAnythingWithoutAHostRaisesAScriptError) {
  // A null host is installed for this scope, and the test uses no fixture that would supply
  // another. Each way of showing something must then throw instead of using a null pointer.
  ScopedUiHost none(nullptr);
  EXPECT_THROW(MsgBox("Hello"), UiScriptError);
  EXPECT_THROW(ShowFileDialog(FileDialogRequest{}), UiScriptError);
  // The check encloses both the lookup of the current host and the call on it, so it holds
  // whichever of them throws.
  EXPECT_THROW(CurrentUiHost().PickFolder(FolderPickRequest{}), UiScriptError);
  EXPECT_THROW(CurrentUiHost().SelectNames(SelectNamesRequest{}), UiScriptError);
}

}  // namespace
}  // namespace corvane::forms::testing
