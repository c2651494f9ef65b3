// The recipient-selection dialog (the condition and field reactions, the
// answer of each button) and the additional-fields dialog (its tab strip,
// its lists and blnCancel).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"
#include "preview/frm_additional_fields.h"
#include "preview/frm_select_deselect.h"
#include "wizard/wizard_test_support.h"

namespace corvane::preview {
namespace {

// Supplies the dialog filled in two ways, as for an Outlook source and as for a file source, and a
// helper that plays the person while it is shown. Both fillers work on the shared default form, so
// a test has to unload it before the next filling.
class SelectDeselectTest : public wizard::testing::WizardTest {
 protected:
  // As the wizard fills the dialog for an Outlook source, before the show.
  frmSelectDeselect& ForOutlookSource() {
    auto& form = forms::Default<frmSelectDeselect>();
    // The load comes first: the conditions selected below are part of the form's design and must
    // exist before an index can be set.
    form.Load();
    form.cboCondition.SetListIndex(0);
    form.cboCategories.SetVisible(true);
    form.txtValue.SetVisible(false);
    for (const char* field : {"Categories", "FirstName", "LastName"})
      form.cboFields.AddItem(field);
    form.cboFields.SetListIndex(0);
    for (const char* category : {"Customers", "Friends"})
      form.cboCategories.AddItem(category);
    form.cboCategories.SetListIndex(0);
    // This combo box accepts free text, so the text can be emptied after an entry was selected.
    // The dialog then opens with no category proposed, which is why the Cancel case expects "".
    form.cboCategories.SetText("");
    return form;
  }
  // As the wizard fills it for a file source: the file's field names.
  frmSelectDeselect& ForFileSource() {
    auto& form = forms::Default<frmSelectDeselect>();
    form.Load();
    form.cboCondition.SetListIndex(0);
    for (const char* field : {"Categories", "Name", "Email"})
      form.cboFields.AddItem(field);
    form.cboFields.SetListIndex(0);
    form.cboCategories.SetVisible(false);
    form.txtValue.SetVisible(true);
    return form;
  }
  void Show(frmSelectDeselect& form, std::function<void(frmSelectDeselect&)> person) {
    // The script is registered before the show because a modal Show returns after the form has
    // closed; it could not be given afterwards. The person must therefore end by closing the form.
    Ui().OnForm<frmSelectDeselect>(std::move(person));
    form.Show(forms::vbModal);
  }
};

TEST_F(SelectDeselectTest, DesignTexts) {
  auto& form = forms::Default<frmSelectDeselect>();
  form.Load();
  EXPECT_EQ(form.Caption(), "Select/Unselect contacts");
  EXPECT_EQ(form.Label1.Caption(),
            "Corvane can select or unselect All contacts in your list who meet the following "
            "criteria:");
  EXPECT_EQ(form.Label2.Caption(), "Field:");
  std::vector<std::string> conditions;
  for (int32_t i = 0; i < form.cboCondition.ListCount(); ++i)
    conditions.push_back(form.cboCondition.List(i));
  // The order counts as well as the words: the fillers select index 0 and rely on it being EQUALS.
  EXPECT_EQ(conditions,
            (std::vector<std::string>{"EQUALS", "NOT EQUALS", "CONTAINS", "IS NOT EMPTY"}));
  EXPECT_EQ(form.cboFields.Style(), forms::vbComboDropDownList);
  EXPECT_EQ(form.cboCondition.Style(), forms::vbComboDropDownList);
  EXPECT_EQ(form.cboCategories.Style(), forms::vbComboDropDown);
  // Comparing the two visibilities with each other demands that exactly one of the value entries
  // is showing, without fixing which one at design time.
  EXPECT_NE(form.txtValue.Visible(), form.cboCategories.Visible());
  EXPECT_EQ(form.cmdSelect.Caption(), "&Select");
  EXPECT_EQ(form.cmdDeSelect.Caption(), "&UnSelect");
  EXPECT_EQ(form.cmdCancel.Caption(), "&Cancel");
  EXPECT_EQ(form.CancelButton(), &form.cmdCancel);
  form.Unload();
}

TEST_F(SelectDeselectTest, IsNotEmptyGreysAndLocksTheValueEntry) {
  auto& form = ForOutlookSource();
  struct Step {
    const char* condition;
    bool editable;
  };
  // The steps switch back and forth twice, so the test also covers unlocking after a lock and
  // locking again.
  const Step steps[] = {
      {"IS NOT EMPTY", false}, {"CONTAINS", true}, {"IS NOT EMPTY", false}, {"EQUALS", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.condition);
    form.cboCondition.SetText(s.condition);
    EXPECT_EQ(form.txtValue.Enabled(), s.editable);
    EXPECT_EQ(form.txtValue.Locked(), !s.editable);
    // White while editable. The other value has its high bit set, which marks an index into the
    // system colours and not an RGB colour.
    EXPECT_EQ(form.txtValue.BackColor(), s.editable ? 0xFFFFFFu : 0x80000011u);
    // Both entries are checked although one of them is hidden, because a later change of field may
    // bring the hidden one forward and it must already be in the right state.
    EXPECT_EQ(form.cboCategories.Enabled(), s.editable);
    EXPECT_EQ(form.cboCategories.Locked(), !s.editable);
  }
  form.Unload();
}

TEST_F(SelectDeselectTest, AnOutlookSourceSwapsTheValueBoxForTheCategoryList) {
  auto& form = ForOutlookSource();
  struct Step {
    const char* condition;
    const char* field;
    bool categories;
    bool enabled;
  };
  // The two settings act independently: the field decides which entry is visible and the condition
  // whether it is enabled. The last step combines them, with the category list shown but greyed.
  const Step steps[] = {
      {"EQUALS", "LastName", false, true},
      {"EQUALS", "Categories", true, true},
      {"IS NOT EMPTY", "FirstName", false, false},
      {"IS NOT EMPTY", "Categories", true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.condition) + " " + s.field);
    form.cboCondition.SetText(s.condition);
    form.cboFields.SetText(s.field);
    EXPECT_EQ(form.cboCategories.Visible(), s.categories);
    EXPECT_EQ(form.txtValue.Visible(), !s.categories);
    // The casts to the common base are needed because the two branches of the conditional are
    // different control classes with no shared type of their own.
    const forms::Control& shown = s.categories ? static_cast<forms::Control&>(form.cboCategories)
                                               : static_cast<forms::Control&>(form.txtValue);
    EXPECT_EQ(shown.Enabled(), s.enabled);
  }
  form.Unload();
}

TEST_F(SelectDeselectTest, AFileSourceKeepsTheCategoryListHidden) {
  struct Source {
    const char* what;
    // A pointer to a member, so one loop can press a different option button of the wizard for
    // each source.
    forms::OptionButton wizard::frmWizard::*option;
  };
  const Source sources[] = {{"Excel", &wizard::frmWizard::optExcelFile},
                            {"CSV", &wizard::frmWizard::optCSV},
                            {"Access", &wizard::frmWizard::optAccessFile}};
  for (const Source& source : sources) {
    SCOPED_TRACE(source.what);
    auto& wizard = Open();
    (wizard.*source.option).SetValue(true);
    // Filled after the source option is set, because the field name "Categories" must now leave
    // the text box in place, where for an Outlook source it brings up the list.
    auto& form = ForFileSource();
    // The filler has already selected "Categories", so the first step may change nothing.
    // Returning to it at the end makes sure that the field is also reached by a real change.
    for (const char* field : {"Categories", "Name", "Email", "Categories"}) {
      SCOPED_TRACE(field);
      form.cboFields.SetText(field);
      EXPECT_FALSE(form.cboCategories.Visible());
      EXPECT_TRUE(form.txtValue.Visible());
    }
    form.Unload();
    wizard.Unload();
  }
}

TEST_F(SelectDeselectTest, TheButtonsAnswerWithTheChosenCondition) {
  using Person = std::function<void(frmSelectDeselect&)>;
  // filter is 1 for Select, 2 for UnSelect and 0 for no answer. typed tells which entry holds the
  // value: true for the text box, false for the category list. A null field skips the look at the
  // controls, as for the title bar's close box.
  struct Case {
    const char* what;
    Person person;
    int16_t filter;
    bool typed;
    const char* field;
    const char* condition;
    const char* value;  // the trimmed value box, or the category text
  };
  const Case cases[] = {
      {"Select with an empty value and EQUALS",
       [](frmSelectDeselect& f) {
         f.cboFields.Choose("LastName");
         f.cmdSelect.Click();
       },
       1, true, "LastName", "EQUALS", ""},
      {"UnSelect with a typed value",
       [](frmSelectDeselect& f) {
         f.cboFields.Choose("FirstName");
         f.cboCondition.Choose("CONTAINS");
         // The blanks around the name stay in the box; the check below trims the text itself, and
         // code reading this value from the form has to do the same.
         f.txtValue.Replace("  Ann ");
         f.cmdDeSelect.Click();
       },
       2, true, "FirstName", "CONTAINS", "Ann"},
      {"Select with a category",
       [](frmSelectDeselect& f) {
         f.cboCategories.Choose("Customers");
         f.cmdSelect.Click();
       },
       1, false, "Categories", "EQUALS", "Customers"},
      {"Cancel", [](frmSelectDeselect& f) { f.cmdCancel.Click(); }, 0, false, "Categories",
       "EQUALS", ""},
      {"Esc", [](frmSelectDeselect& f) { f.PressEscape(); }, 0, false, "Categories", "EQUALS", ""},
      {"the title bar's close box", [](frmSelectDeselect& f) { f.CloseBox(); }, 0, false, nullptr,
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& form = forms::Default<frmSelectDeselect>();
    form.intFilter = kSelectDeselectSelect;  // an answer left from before: the load resets it
    form.bln_txtValue = false;
    // The returned reference is dropped because it is the same default form that form already
    // names. The leftover answers are set before this call so that its load is what has to clear
    // them.
    ForOutlookSource();
    Show(form, c.person);
    EXPECT_EQ(form.intFilter, c.filter);
    // With no answer given, the flag has no meaning and is not checked.
    if (c.filter != 0) {
      EXPECT_EQ(form.bln_txtValue, c.typed);
    }
    if (c.field != nullptr) {
      // The buttons and Esc hide the dialog without unloading it. The choices would be lost with
      // an unload, and the caller reads them from the controls after the show.
      ASSERT_TRUE(form.IsLoaded());
      EXPECT_EQ(form.cboFields.Text(), c.field);
      EXPECT_EQ(form.cboCondition.Text(), c.condition);
      EXPECT_EQ(c.typed ? runtime::Trim(form.txtValue.Text()) : form.cboCategories.Text(), c.value);
    }
    if (form.IsLoaded())
      form.Unload();
  }
  // The first case also belongs to this check: an empty value with EQUALS is a valid criterion and
  // brings no complaint.
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

TEST_F(SelectDeselectTest, AnEmptyFieldOrConditionIsRefusedAndTheDialogStays) {
  struct Case {
    const char* what;
    bool emptyField;
    bool select;
  };
  const Case cases[] = {{"no field, Select", true, true},
                        {"no field, UnSelect", true, false},
                        {"no condition, Select", false, true},
                        {"no condition, UnSelect", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Messages().size();
    auto& form = ForOutlookSource();
    if (c.emptyField)
      form.cboFields.SetListIndex(-1);
    else
      form.cboCondition.SetListIndex(-1);
    Show(form, [&](frmSelectDeselect& f) {
      (c.select ? f.cmdSelect : f.cmdDeSelect).Click();
      EXPECT_TRUE(f.IsShown()) << "the dialog stays open";
      // Checked while the dialog is still open, because the Cancel that follows would leave the
      // same answer and hide a wrong one.
      EXPECT_EQ(f.intFilter, kSelectDeselectNothing);
      // The refused click leaves the form open, so the person has to cancel; otherwise the modal
      // show would not return.
      f.cmdCancel.Click();
    });
    EXPECT_EQ(form.intFilter, kSelectDeselectNothing);
    ASSERT_EQ(Messages().size(), before + 1) << Ui().Report();
    EXPECT_EQ(Messages().back().text,
              "The criteria is not correct.\r\n\r\nPlease verify the criteria.");
    EXPECT_EQ(Messages().back().title, "Invalid criteria - " + common::AppTitle());
    // The mask keeps the bits that choose the icon and drops the button bits. vbInformation is 64,
    // or 0x40, so the check holds whichever buttons the message carries.
    EXPECT_EQ(Messages().back().style & 0x70, forms::vbInformation);
    form.Unload();
  }
}

class AdditionalFieldsTest : public common::testing::CommonTest {
 protected:
  // As the wizard fills the lists of a CSV source before the show.
  frmAdditionalFields& Filled() {
    auto& form = forms::Default<frmAdditionalFields>();
    form.Load();
    // The lists hold entries from the design, so they are cleared before the source's own fields
    // go in. Otherwise the indexes used by the tests would be shifted.
    for (forms::ComboBox* list :
         {&form.cboEmail, &form.cboName, &form.cboCompany, &form.cboCC, &form.cboBCC})
      list->Clear();
    form.lstAttachments.Clear();
    // The "no" entries go in before the fields so that index 0 means no copy. The fields therefore
    // start at 1 in these two lists but at 0 in the others: "File" is 5 in cboCC and 4 in
    // lstAttachments.
    form.cboCC.AddItem(kNoCCEntry);
    form.cboBCC.AddItem(kNoBCCEntry);
    for (const char* field : {"Name", "Email", "Company", "Manager", "File"}) {
      for (forms::ComboBox* list :
           {&form.cboEmail, &form.cboName, &form.cboCompany, &form.cboCC, &form.cboBCC})
        list->AddItem(field);
      form.lstAttachments.AddItem(field);
    }
    form.cboEmail.SetText("Email");
    form.cboName.SetText("Name");
    form.cboCompany.SetText("Company");
    form.cboCC.SetListIndex(0);
    form.cboBCC.SetListIndex(0);
    return form;
  }
  // The frames are switched by position and not by visibility, so the three left edges tell which
  // one is showing: 240 is in view and 10000 is parked.
  std::vector<int32_t> Lefts(frmAdditionalFields& form) {
    return {form.fraAttachCCBCC(0).Left(), form.fraAttachCCBCC(1).Left(),
            form.fraAttachCCBCC(2).Left()};
  }
};

TEST_F(AdditionalFieldsTest, DesignTabsAndFrames) {
  auto& form = forms::Default<frmAdditionalFields>();
  form.Load();
  EXPECT_EQ(form.Caption(), "Corvane - Configure additional data fields");
  auto& tabs = form.tsAttachCCBCC.Tabs();
  ASSERT_EQ(tabs.Count(), 3);
  EXPECT_EQ(tabs.Item(1)->Caption, "Basic");
  EXPECT_EQ(tabs.Item(2)->Caption, "Attachments");
  EXPECT_EQ(tabs.Item(3)->Caption, "CC/BCC");
  // Tabs count from 1 and the frames from 0, so tab 1 belongs to frame 0 and tab 3 to frame 2.
  EXPECT_EQ(form.tsAttachCCBCC.SelectedItem()->Index(), 1);
  EXPECT_EQ(Lefts(form), (std::vector<int32_t>{240, 10000, 10000}));
  EXPECT_GT(10000, form.Width()) << "a parked frame lies outside the form";
  // Each list is on its tab's frame.
  struct Place {
    forms::Control* control;
    int32_t frame;
  };
  const Place places[] = {{&form.cboEmail, 0},       {&form.cboName, 0}, {&form.cboCompany, 0},
                          {&form.lstAttachments, 1}, {&form.cboCC, 2},   {&form.cboBCC, 2}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.control->Name());
    EXPECT_EQ(p.control->Container(), &form.fraAttachCCBCC(p.frame));
  }
  EXPECT_EQ(form.Label1(2).Caption(), "CC Email To:");
  EXPECT_EQ(form.Label1(1).Caption(), "BCC Email To:");
  EXPECT_TRUE(form.Label1(0).FontBold());
  EXPECT_EQ(form.lstAttachments.Style(), forms::vbListBoxCheckbox);
  EXPECT_EQ(form.cboCC.List(0), " < NO CC >");
  EXPECT_EQ(form.cboBCC.List(0), " < NO BCC >");
  // Cancel is both the default and the cancel button, so Enter abandons the choices just as Esc
  // does.
  EXPECT_EQ(form.DefaultButton(), &form.cmdCancel);
  EXPECT_EQ(form.CancelButton(), &form.cmdCancel);
  form.Unload();
}

TEST_F(AdditionalFieldsTest, ATabShowsItsFrameAndParksTheOthers) {
  auto& form = Filled();
  struct Step {
    int32_t tab;
    std::vector<int32_t> lefts;
  };
  // Starts with tab 3 because tab 1 is already selected after the load, then moves both back and
  // forward. Comparing three edges at each step shows that the previous frame was parked as well.
  const Step steps[] = {{3, {10000, 10000, 240}},
                        {1, {240, 10000, 10000}},
                        {2, {10000, 240, 10000}},
                        {3, {10000, 10000, 240}}};
  Ui().OnForm<frmAdditionalFields>([&](frmAdditionalFields& f) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.tab);
      f.tsAttachCCBCC.ClickTab(s.tab);
      EXPECT_EQ(Lefts(f), s.lefts);
    }
    f.cmdOk.Click();
  });
  form.Show(forms::vbModal);
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
  form.Unload();
}

TEST_F(AdditionalFieldsTest, OnlyOkKeepsTheChoices) {
  using Person = std::function<void(frmAdditionalFields&)>;
  struct Case {
    const char* what;
    Person close;
    bool cancel;
  };
  const Case cases[] = {
      {"OK", [](frmAdditionalFields& f) { f.cmdOk.Click(); }, false},
      {"Cancel", [](frmAdditionalFields& f) { f.cmdCancel.Click(); }, true},
      {"Enter", [](frmAdditionalFields& f) { f.PressEnter(); }, true},
      {"Esc", [](frmAdditionalFields& f) { f.PressEscape(); }, true},
      // After an earlier OK a title-bar close must not apply the abandoned choices.
      {"the title bar's close box", [](frmAdditionalFields& f) { f.CloseBox(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& form = forms::Default<frmAdditionalFields>();
    // Set before Filled loads the form. In the close box case neither button is pressed, so the
    // expected true cannot be a leftover and must be set by the form itself.
    form.blnCancel = false;  // an answer left from an earlier OK
    Filled();
    Ui().OnForm<frmAdditionalFields>([&](frmAdditionalFields& f) {
      f.tsAttachCCBCC.ClickTab(2);
      // The attachment list has no leading "no" entry, so index 4 is the fifth field, "File".
      f.lstAttachments.CheckItem(4);
      f.tsAttachCCBCC.ClickTab(3);
      f.cboCC.Choose("Manager");
      c.close(f);
    });
    form.Show(forms::vbModal);
    EXPECT_EQ(form.blnCancel, c.cancel);
    // After the other ways of closing, the controls are not examined: blnCancel tells the caller
    // to ignore them, and the form may no longer be loaded.
    if (!c.cancel) {
      // What the wizard reads back after OK.
      EXPECT_EQ(form.cboCC.Text(), "Manager");
      EXPECT_EQ(form.cboBCC.Text(), kNoBCCEntry);
      EXPECT_EQ(form.cboEmail.Text(), "Email");
      EXPECT_TRUE(form.lstAttachments.Selected(4));
      // One tick in total, so neither the design entries nor an earlier round left another one
      // behind.
      EXPECT_EQ(form.lstAttachments.SelCount(), 1);
    }
    if (form.IsLoaded())
      form.Unload();
  }
  EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::preview
