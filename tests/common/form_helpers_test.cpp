// The list, link, entry and resource-text helpers of forms.
#include "common/form_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "common/registry_access.h"
#include "donotsend/frm_do_not_send_list.h"
#include "fields_test_support.h"
#include "platform/com/com_error.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/list_view.h"
#include "savedata/frm_template_list.h"
#include "settings/tips.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::common {
namespace {

// Exercises the helpers that forms share: list lookup, link colours, showing the list forms and a
// tip, and applying resource texts. Tests that need controls build a HelperForm, whose tags hold
// string ids beside the designed texts; others go through default form instances, which the
// fixture clears before and after each test. The rules that close a form must be set before the
// call that shows it, since a modal call returns only after the form has closed.
class HelperForm : public forms::Form {
 public:
  HelperForm() : forms::Form("frmHelper") {
    SetCaption("Designed");
    // The ids run from 1001 to 1006. The link's tooltip has no tag of its own and carries its id,
    // 1003, as its text.
    SetTag("1001");
    lblLink.SetCaption("Link");
    lblLink.SetTag("1002");
    lblLink.SetToolTipText("1003");
    cmdOK.SetCaption("OK");
    cmdOK.SetTag("1004");
    tabs.Tabs().Add(0, "", "First")->Tag = "1005";
    list.ColumnHeaders().Add(0, "", "Name")->Tag = "1006";
  }
  // Members are built before the constructor's body runs, so the body above can already fill these
  // controls.
  forms::ListBox lst{*this, "lst"};
  forms::Label lblLink{*this, "lblLink"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::TabStrip tabs{*this, "tabs"};
  forms::ListView list{*this, "list"};
};

class FormHelpersTest : public testing::FieldsTest {};

TEST_F(FormHelpersTest, ListBoxContainsTrimsTheTextButNotTheEntries) {
  auto form = forms::New<HelperForm>();
  form->lst.AddItem("Ann Lee");
  form->lst.AddItem(" Bob ");
  // Case is ignored too: the text becomes "ann LEE" and finds "Ann Lee".
  EXPECT_TRUE(ListBoxContains(form->lst, "  ann LEE "));
  // Part of an entry is no match, although "Bob" stands inside " Bob ".
  EXPECT_FALSE(ListBoxContains(form->lst, "Bob"));
  EXPECT_FALSE(ListBoxContains(form->lst, " Bob "));  // the text is trimmed, the entry is not
}

TEST_F(FormHelpersTest, HorizontalExtentAndLinkColours) {
  auto form = forms::New<HelperForm>();
  SetListHorizontalExtent(form->lst, 640);
  EXPECT_EQ(640, form->lst.HorizontalExtent());
  LinkLabelHighlight(form->lblLink);
  // Windows colours keep red in the lowest byte: 0x80FF is red 255 with green 128, an orange, and
  // 0xFF0000 below is pure blue.
  EXPECT_EQ(0x80FFu, form->lblLink.ForeColor());
  LinkLabelNormal(form->lblLink);
  EXPECT_EQ(0xFF0000u, form->lblLink.ForeColor());
}

TEST_F(FormHelpersTest, TheListFormsAreShownModallyAndTheCallReturnsWhenTheyClose) {
  bool fromWizard = true;
  // The flag is set to true beforehand and read while the form is open, so the false expected
  // below shows that DoNotSendListShow cleared it before the form came up.
  forms::Default<donotsend::frmDoNotSendList>().blnOpenedFromWizard = true;
  Ui().OnForm<donotsend::frmDoNotSendList>([&](donotsend::frmDoNotSendList& form) {
    fromWizard = form.blnOpenedFromWizard;
    form.CloseBox();
  });
  Ui().OnForm("frmTemplateList", forms::ScriptedUiHost::CloseBox());
  DoNotSendListShow();
  TemplateListShow();
  EXPECT_FALSE(fromWizard);
  const auto shown = Ui().Forms();
  ASSERT_EQ(2u, shown.size()) << Ui().Report();
  EXPECT_EQ("Do Not Send List - Corvane for Outlook", shown[0].caption);
  EXPECT_TRUE(shown[0].modal);
  EXPECT_EQ("Templates", shown[1].caption);
  EXPECT_TRUE(shown[1].modal);
  EXPECT_TRUE(Ui().UnusedRules().empty());
}

TEST_F(FormHelpersTest, TipFourIsShownUnlessTheUserSwitchedItOff) {
  // The tips window picks its pictures by Outlook's version: an Outlook runs.
  auto profile = sim::Profile::BuildFromText(
      scratch_.path() / "profile", R"({"stores": [{"name": "Personal Folders", "kind": "pst"}]})",
      "inline.json");
  auto app = sim::SimApplication::Start(profile);
  Globals().gOutlookApp = app;
  int16_t tipShown = 0;
  Ui().OnForm<settings::frmTips>([&](settings::frmTips& tips) {
    tipShown = tips.mnCurTip;
    tips.CloseBox();
  });
  TipShowFour();
  EXPECT_EQ(4, tipShown);
  // With 4 in the stored list the second call shows nothing, and the count stays at the one form
  // of the first call.
  SaveSettingValue(settings::kDisabledTipsName, "1;4;");
  TipShowFour();
  EXPECT_EQ(1u, Ui().Forms().size()) << Ui().Report();
}

TEST_F(FormHelpersTest, IsTipDisabledMatchesWholeNumbers) {
  // Only a whole entry counts: "13;" contains the digits 1 and 3 but disables neither tip 1 nor
  // tip 3. Blank text disables nothing.
  const std::vector<std::tuple<std::string, int16_t, bool>> cases{
      {"", 1, false},    {"  ", 1, false},  {"1;", 1, true},   {"1;3;", 3, true},
      {"13;", 1, false}, {"13;", 3, false}, {"2;4;", 4, true}, {"2;", 4, false},
  };
  for (const auto& [stored, tip, disabled] : cases) {
    SaveSettingValue(settings::kDisabledTipsName, stored);
    EXPECT_EQ(disabled, settings::IsTipDisabled(tip)) << stored << " " << tip;
  }
}

TEST_F(FormHelpersTest, ResourceTextsLeaveEveryDesignedTextWithoutAStringTable) {
  auto form = forms::New<HelperForm>();
  // A text that cannot be looked up is passed over in silence, so the tooltip even keeps its bare
  // id.
  FormResourceStringsApply(*form);
  EXPECT_EQ("Designed", form->Caption());
  EXPECT_EQ("Link", form->lblLink.Caption());
  EXPECT_EQ("1003", form->lblLink.ToolTipText());
  EXPECT_EQ("OK", form->cmdOK.Caption());
  EXPECT_EQ("First", form->tabs.Tabs().Item(1)->Caption);
  EXPECT_EQ("Name", form->list.ColumnHeaders().Item(1)->Text);
  EXPECT_TRUE(Ui().Shown().empty());
  // Unlike the pass over the form, a direct request raises its error to the caller. The id goes in
  // as a variable so that the last check can see it unchanged.
  int16_t id = 1001;
  try {
    ResourceStringGet(id);
    ADD_FAILURE() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(326, e.Number());
  }
  EXPECT_EQ(1001, id);
}

}  // namespace
}  // namespace corvane::common
