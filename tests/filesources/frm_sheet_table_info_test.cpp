// frmSheetTableInfo shown modally: its caption and the texts it shows on
// activation, No setting the wizard's flag and Yes leaving it, the two help
// topics, the hover colours of its links, and its release at tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/common_test_support.h"
#include "filesources/frm_sheet_table_info.h"
#include "host/crv_connect.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/win/desktop.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

// Runs the dialog modally with a scripted person in place of a user. The tests share the default
// instances of the forms, so these are released after each test to keep one test's state out of
// the next.
class SheetTableInfoTest : public common::testing::CommonTest {
 protected:
  void TearDown() override { forms::ReleaseAllDefaults(); }

  // Shows the dialog for 5 of 7 columns of "Leads"; `person` acts on it.
  void ShowWith(const std::function<void(frmSheetTableInfo&)>& person) {
    // The script has to be in place before Show, because a modal Show returns only after the
    // dialog has closed. Every script therefore ends with a click on Yes or No.
    Ui().OnForm<frmSheetTableInfo>(person);
    auto& dialog = forms::Default<frmSheetTableInfo>();
    // The fields are set before Show, as the dialog copies them into its controls when it is
    // activated.
    dialog.lngNumColumns = 7;
    dialog.lngNumColumnsLoaded = 5;
    dialog.strSheetTableName = "Leads";
    dialog.strfields = "FirstName, LastName, Email1Address, CompanyName, Title";
    dialog.Show(forms::vbModal);
  }
};

TEST_F(SheetTableInfoTest, ItShowsTheCountsTheNameAndTheFields) {
  // The texts are copied out while the dialog is open, because the button click closes and unloads
  // it before the checks run.
  std::string caption, counts, name, fields;
  ShowWith([&](frmSheetTableInfo& f) {
    caption = f.Caption();
    counts = f.lblLabel2.Caption();
    name = f.txtSheetTableName.Text();
    fields = f.txtFieldNames.Text();
    f.cmdYes.Click();
  });
  EXPECT_EQ(caption, "Contacts Loaded - Corvane");
  // The loaded count comes first and the total second: 5 loaded of 7 columns.
  EXPECT_EQ(counts, "5 of 7 Fields/Columns were found and loaded from");
  EXPECT_EQ(name, "Leads");
  EXPECT_EQ(fields, "FirstName, LastName, Email1Address, CompanyName, Title");
  EXPECT_FALSE(forms::Default<frmSheetTableInfo>().IsLoaded()) << "closed";
}

TEST_F(SheetTableInfoTest, NoAsksTheWizardToStopLoadingAndYesDoesNot) {
  struct Case {
    const char* label;
    // A pointer to member lets one loop click either button on whichever dialog instance the
    // script receives.
    forms::CommandButton frmSheetTableInfo::*button;
    bool flag;
  };
  const Case cases[] = {{"Yes", &frmSheetTableInfo::cmdYes, false},
                        {"No", &frmSheetTableInfo::cmdNo, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh wizard for each case, so a flag set by one button cannot be mistaken for the effect
    // of the other. It must come before the reference below is taken, which it would leave
    // dangling.
    forms::ReleaseAllDefaults();
    auto& wizard = forms::Default<wizard::frmWizard>();
    ShowWith([&](frmSheetTableInfo& f) { (f.*(c.button)).Click(); });
    EXPECT_EQ(wizard.blnCancel_Loading_SheetTable, c.flag);
    EXPECT_FALSE(forms::Default<frmSheetTableInfo>().IsLoaded());
    // Setting the flag touches the wizard's default instance but must not load the form as a side
    // effect.
    EXPECT_FALSE(wizard.IsLoaded()) << "the flag alone is set";
  }
}

TEST_F(SheetTableInfoTest, TheLinksOpenTheirHelpTopics) {
  const std::string chm = (AddinFolder() / "Corvane.chm").string();
  common::testing::WriteFile(AddinFolder() / "Corvane.chm", "ITSF");
  ShowWith([](frmSheetTableInfo& f) {
    f.lblFieldsLink.Click();
    f.lblUrl.Click();
    f.cmdYes.Click();
  });
  const auto& calls = Desktop().HtmlHelps();
  ASSERT_EQ(calls.size(), 2u);
  // Both links open the same page; the fields link alone adds the anchor that jumps to the list of
  // Outlook fields.
  EXPECT_EQ(calls[0].file, chm + "::/Reference/extFileFormat.htm#OutlookFields");
  EXPECT_EQ(calls[1].file, chm + "::/Reference/extFileFormat.htm");
}

TEST_F(SheetTableInfoTest, ALinkIsRedUnderTheMouseAndBlueOnceItLeaves) {
  // One spot the mouse moves to, with the colour each link must have afterwards. Label5 and
  // txtSheetTableName reset only the fields link, Label8, Label9 and Label11 only the other one,
  // the background resets both, and Label7 neither.
  struct Case {
    const char* over;
    uint32_t fieldsLink;
    uint32_t url;
  };
  // Each row starts with both links red.
  const Case cases[] = {
      {"", kLinkColor, kLinkColor},  // the dialog's background
      {"Label5", kLinkColor, kLinkHoverColor},
      {"txtSheetTableName", kLinkColor, kLinkHoverColor},
      {"Label8", kLinkHoverColor, kLinkColor},
      {"Label9", kLinkHoverColor, kLinkColor},
      {"Label11", kLinkHoverColor, kLinkColor},
      {"Label7", kLinkHoverColor, kLinkHoverColor},
      {"lblFieldsLink", kLinkHoverColor, kLinkHoverColor},
  };
  ShowWith([&](frmSheetTableInfo& f) {
    EXPECT_EQ(f.lblFieldsLink.ForeColor(), kLinkColor);
    EXPECT_EQ(f.lblUrl.ForeColor(), kLinkColor);
    for (const Case& c : cases) {
      SCOPED_TRACE(*c.over ? c.over : "background");
      // Both links are turned red anew for each row, since the row before may have reset either of
      // them. Moving onto the second link must leave the first one red.
      f.lblFieldsLink.MouseMove();
      f.lblUrl.MouseMove();
      ASSERT_EQ(f.lblFieldsLink.ForeColor(), kLinkHoverColor);
      ASSERT_EQ(f.lblUrl.ForeColor(), kLinkHoverColor);
      // An empty name stands for the form itself, which has no control to look up.
      if (*c.over)
        f.FindControl(c.over)->MouseMove();
      else
        f.MouseMove();
      EXPECT_EQ(f.lblFieldsLink.ForeColor(), c.fieldsLink);
      EXPECT_EQ(f.lblUrl.ForeColor(), c.url);
    }
    f.cmdYes.Click();
  });
}

TEST_F(SheetTableInfoTest, TearDownReleasesIt) {
  forms::Default<frmSheetTableInfo>().Load();
  // Without this check the last one could pass merely because the dialog had never been created.
  ASSERT_TRUE(forms::HasDefault<frmSheetTableInfo>());
  auto connect = std::make_shared<host::crvConnect>();
  connect->TearDown();
  EXPECT_FALSE(forms::HasDefault<frmSheetTableInfo>());
}

}  // namespace
}  // namespace corvane::filesources
