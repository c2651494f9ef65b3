// The compose window's group as a person sees it: which buttons show for a
// wrapped e-mail, a template being edited and a window the add-in did not
// wrap; the merge button's label and tip while the wizard waits on one
// e-mail; and the clicks that reach a window without a wrapper.
#include "host/ribbon_compose.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/product_info.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/user_property.h"
#include "platform/runtime/conversions.h"
#include "ribbon_test_support.h"

namespace corvane::host {
namespace {

class ComposeRibbonTest : public testing::RibbonTest {
 protected:
  // The marker an e-mail opened for editing as a template carries.
  static void MarkAsTemplate(const outlook::MailItemPtr& mail) {
    auto property =
        mail->UserProperties()->Add("AddEditTemplate", outlook::OlUserPropertyType::olText);
    property->SetValue(com::Variant("<crv_temp>showSaveTemplatebutton</crv_temp>"));
  }
};

TEST_F(ComposeRibbonTest, EachKindOfComposeWindowShowsItsButtons) {
  struct Case {
    const char* what;
    bool wrapped;
    bool templateMarked;
    bool merge, saveTemplate, help;
    const char* label;
  };
  const Case cases[] = {
      {"a wrapped e-mail", true, false, true, false, true, "&Corvane"},
      {"a template being edited", true, true, false, true, false, "&Corvane"},
      {"a window without a wrapper", false, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Compose(c.wrapped);
    if (c.templateMarked)
      MarkAsTemplate(window.mail);
    EXPECT_TRUE(ControlOf(window.inspector, "crvMField").visible);
    EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").visible, c.merge);
    EXPECT_EQ(ControlOf(window.inspector, "cmdSaveTemplate").visible, c.saveTemplate);
    EXPECT_EQ(ControlOf(window.inspector, "cmdHelp").visible, c.help);
    EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").label, c.label);
    EXPECT_EQ(ControlOf(window.inspector, "cmdSaveTemplate").supertip,
              "Click to save this template in Corvane");
    EXPECT_EQ(ControlOf(window.inspector, "cmdHelp").supertip, "Help for Corvane");
  }
  EXPECT_TRUE(Failures().empty()) << Failures().front().description;
}

TEST_F(ComposeRibbonTest, TheMergeButtonReadsResumeOnlyOnTheEmailTheWizardWaitsOn) {
  auto a = Compose(true, true, "A");
  auto b = Compose(true, true, "B");
  auto unsaved = Compose(true, false, "C");
  common::AppGlobals& g = common::Globals();
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = a.mail->EntryID();
  ASSERT_FALSE(g.gWizardLoadedOnInsptEID.empty());

  EXPECT_EQ(ControlOf(a.inspector, "cmdCorvane").label, "Resume &Corvane");
  EXPECT_EQ(ControlOf(a.inspector, "cmdCorvane").supertip, "Resume Corvane Wizard");
  for (const auto* other : {&b, &unsaved}) {
    EXPECT_EQ(ControlOf(other->inspector, "cmdCorvane").label, "&Corvane");
    EXPECT_EQ(ControlOf(other->inspector, "cmdCorvane").supertip, "Run Corvane Wizard");
  }

  // The wizard closed (its EntryID still named): the base label again.
  g.gWizardLoaded = false;
  EXPECT_EQ(runtime::CStr(Call("cmdCorvane_GetLabel", ControlIn(a.inspector, "cmdCorvane"))),
            "&Corvane");

  // A wizard started from the main window works on no e-mail: a new e-mail
  // that was never saved (no entry id either) is not its e-mail.
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID.clear();
  ASSERT_TRUE(unsaved.mail->EntryID().empty());
  EXPECT_EQ(runtime::CStr(Call("cmdCorvane_GetLabel", ControlIn(unsaved.inspector, "cmdCorvane"))),
            "&Corvane");
}

TEST_F(ComposeRibbonTest, TheResourceLibraryNamesTheBaseLabelAndTheTitle) {
  if (!std::filesystem::exists(common::testing::BuiltResourceDll()))
    GTEST_SKIP() << "the test resource library was not built (mingw-w64 binutils missing)";
  std::filesystem::copy_file(common::testing::BuiltResourceDll(), common::ResourceLibraryPath());
  common::ProductInfoLoad();
  auto window = Compose();
  EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").label, "&Corvane Test Wizard");
  EXPECT_EQ(ControlOf(window.inspector, "cmdCorvane").supertip, "Run Corvane Test Edition Wizard");
  EXPECT_EQ(ControlOf(window.inspector, "cmdHelp").supertip, "Help for Corvane Test Edition");
}

// Office hides the buttons of a window without a wrapper, so only a click
// that still arrives (a stale ribbon) reaches these callbacks.
TEST_F(ComposeRibbonTest, AClickFromAWindowWithoutAWrapperIsAnsweredWithANotice) {
  struct Case {
    const char* callback;
    const char* text;
  };
  const Case cases[] = {
      {"cmdCorvane_Click", "Corvane only supports sending e-mails directly from Outlook."},
      {"cmdSaveTemplate_Click", "Corvane only supports saving templates directly from Outlook."},
  };
  auto window = Compose(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callback);
    Ui().OnMessage(c.text, forms::vbOK);
    Call(c.callback, ControlIn(window.inspector, "cmdCorvane"));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text, c.text);
    EXPECT_EQ(Messages().back().title, "Mail not supported - Corvane");
    EXPECT_EQ(Messages().back().style, forms::vbInformation);
  }
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(window.mail->UserProperties()->Count(), 0);
}

TEST_F(ComposeRibbonTest, TheMergeButtonStartsTheWizardOnItsEmail) {
  auto window = Compose(true, true);
  bool shown = false;
  Ui().OnForm("frmWizard", [&](forms::Form& form) {
    shown = true;
    form.Unload();
  });
  EXPECT_TRUE(RibbonOf(window.inspector)->Click("cmdCorvane"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Failures().empty()) << Failures().front().description;
}

// Save Template files the template being edited: its window closes and the
// e-mail lands in the Templates folder, without its marker and without a
// notice.
TEST_F(ComposeRibbonTest, SaveTemplateFilesTheTemplateBeingEdited) {
  common::ProductInfoLoad();  // start-up's first step: the folder names come from it
  auto window = Compose(true, true, "Spring offer");
  MarkAsTemplate(window.mail);
  ASSERT_TRUE(ControlOf(window.inspector, "cmdSaveTemplate").visible);
  Ui().OnMessage(forms::TextMatch::Contains("template"), forms::vbOK).Always();
  RibbonOf(window.inspector)->Click("cmdSaveTemplate");
  EXPECT_FALSE(app_->ActiveInspector()) << "the template's window is closed";
  for (const auto& m : Messages())
    ADD_FAILURE() << m.title << ": " << m.text;
  outlook::FolderPtr templates = common::GetTemplatesFolder();
  ASSERT_TRUE(templates);
  ASSERT_EQ(templates->Items()->Count(), 1);
  com::ObjectPtr filed = templates->Items()->Item(1);
  EXPECT_EQ(runtime::CStr(com::CallByName(filed, "Subject", com::CallKind::PropertyGet)),
            "Spring offer");
  EXPECT_FALSE(common::IsTemplateEditItem(filed));
}

TEST_F(ComposeRibbonTest, HelpOpensTheHelpFile) {
  auto window = Compose();
  ASSERT_TRUE(RibbonOf(window.inspector)->Click("cmdHelp"));
  ASSERT_EQ(Desktop().HtmlHelps().size(), 1u);
  EXPECT_EQ(std::filesystem::path(Desktop().HtmlHelps()[0].file).filename(), "Corvane.chm");
}

TEST_F(ComposeRibbonTest, LoadingTheDocumentHandsItsRibbonObjectOver) {
  EXPECT_FALSE(common::Globals().gRibbonCompose);
  auto window = Compose();
  RibbonOf(window.inspector)->Paint();
  ASSERT_TRUE(common::Globals().gRibbonCompose);
  EXPECT_EQ(common::Globals().gRibbonCompose->TypeName(), "IRibbonUI");
  EXPECT_EQ(ribbons_->CustomUiRequests("Microsoft.Outlook.Mail.Compose"), 1);
}

}  // namespace
}  // namespace corvane::host
