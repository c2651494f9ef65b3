// Buttons.Corvane, the wizard button of the template's toolbar in Word: what
// it refuses, when it asks first, and what is left after a state copy that
// fails.
#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "common/placeholder_recipient.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "preview/frm_infinite_progress_bar.h"
#include "wizard/frm_wizard.h"
#include "word_editor_test_support.h"

namespace corvane::host::testing {
namespace {

// An Excel application as Word's apartment would hold one.
class ExcelStandIn final : public com::DispatchObject {
 public:
  std::string TypeName() const override { return "Application"; }
};

class ButtonsCorvaneTest : public WordEditorTest {
 protected:
  // Whether Word's apartment holds a loaded form of that class.
  template <class F>
  bool LoadedInWord() {
    com::ApartmentScope inWord(word_->Apartment());
    return forms::HasDefault<F>() && forms::Default<F>().IsLoaded();
  }
  common::AppGlobals& WordGlobals() {
    com::ApartmentScope inWord(word_->Apartment());
    return common::Globals();
  }
};

TEST_F(ButtonsCorvaneTest, OnlyAnUnsentEmailGetsTheWizard) {
  Open(ItemIn(Default(outlook::OlDefaultFolders::olFolderInbox), "Received"));
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  CallButtons("Corvane");
  const auto shown = Ui().Messages();
  ASSERT_EQ(shown.size(), 1u) << Ui().Report();
  EXPECT_EQ(shown[0].text,
            "This Wizard can only be used from an Unsent e-mail. Please create an e-mail first.");
  EXPECT_EQ(shown[0].style, forms::vbExclamation);
  EXPECT_EQ(shown[0].title, "Please create e-mail first!");
  EXPECT_TRUE(Ui().Forms().empty()) << Ui().Report();
}

TEST_F(ButtonsCorvaneTest, TheChoiceIsOfferedOnlyForRealRecipients) {
  struct Case {
    const char* label;
    bool placeholder;  // only the placeholder in To
    const char* expectedForm;
  };
  const Case cases[] = {
      {"a real recipient: the choice, closed", false, "frmWizOrQuickMerge"},
      {"only the placeholder: removed, the wizard at once", true, "frmWizard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartWord("11.0.0.8169");
    auto window = Compose("Offer", true);
    auto mail = outlook::As<outlook::MailItem>(window.item);
    if (c.placeholder) {
      common::PlaceholderRecipientSet(mail, true);
    } else {
      mail->SetTo("bob@example.com");
      mail->Save();
    }
    // Word's apartment holds a workbook of an earlier source: let go at the end.
    {
      com::ApartmentScope inWord(word_->Apartment());
      common::Globals().gExcelApp = std::make_shared<ExcelStandIn>();
    }
    std::vector<std::string> shown;
    for (const char* name : {"frmWizard", "frmWizOrQuickMerge"}) {
      Ui().OnForm(name,
                  [&](forms::Form& form) {
                    shown.push_back(form.Name());
                    form.Hide();
                  })
          .Always();
    }
    CallButtons("Corvane");
    EXPECT_EQ(shown, std::vector<std::string>{c.expectedForm}) << Ui().Report();
    EXPECT_EQ(mail->To(), c.placeholder ? "" : "bob@example.com");
    EXPECT_FALSE(WordGlobals().gExcelApp) << "Word's Excel let go";
    EXPECT_FALSE(WordGlobals().gblnLockedState);
  }
}

TEST_F(ButtonsCorvaneTest, AFailedStateCopyLeavesNoProgressWindowNorHalfWizard) {
  auto window = Compose("Offer", true);
  auto mail = outlook::As<outlook::MailItem>(window.item);
  common::PlaceholderRecipientSet(mail, true);
  // The main apartment's wizard waits on the e-mail, its CSV file gone.
  wizard::frmWizard& main = forms::Default<wizard::frmWizard>();
  main.Load();
  main.optCSV.SetValue(true);
  main.txtFilePath.SetText((scratch_.path() / "gone.csv").string());
  common::AppGlobals& g = common::Globals();
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = mail->EntryID();
  g.gblnLoadFromOutlookSession_frmWizard_4Word = true;
  bool progressShown = false;
  Ui().OnMessage(forms::TextMatch::Any(),
                 [&](const forms::MessageBoxRequest&) {
                   progressShown = progressShown || LoadedInWord<preview::frmInfiniteProgressBar>();
                   return forms::vbOK;
                 })
      .Always();

  CallButtons("Corvane");

  const auto shown = Ui().Messages();
  ASSERT_EQ(shown.size(), 1u) << Ui().Report();
  EXPECT_EQ(shown[0].text.rfind("Error ", 0), 0u) << shown[0].text;
  EXPECT_EQ(shown[0].title, "Buttons.Corvane - " + common::AppTitle());
  EXPECT_FALSE(progressShown) << "the progress window is gone before the report";
  EXPECT_FALSE(LoadedInWord<preview::frmInfiniteProgressBar>());
  EXPECT_FALSE(LoadedInWord<wizard::frmWizard>()) << "no half-copied wizard stays";
  EXPECT_FALSE(WordGlobals().gblnLockedState);
  // The main apartment's wizard and merge are as they were.
  EXPECT_TRUE(main.IsLoaded());
  EXPECT_TRUE(g.gWizardLoaded);
  EXPECT_TRUE(g.gblnLoadFromOutlookSession_frmWizard_4Word);
}

}  // namespace
}  // namespace corvane::host::testing
