// frmSheetTableInfo: its design, the texts it shows on activation, its two
// buttons, its help links and their hover colours.
#include "filesources/frm_sheet_table_info.h"

#include "common/app_globals.h"
#include "common/help.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

// Reports how many columns were loaded and passes a refusal to the wizard as a flag. The
// constructor sets fixed texts and placeholders and wires the handlers; activation replaces the
// placeholders from the public variables, so these must be filled before the form is shown. The
// mouse handlers share the links' colours: a link turns red under the mouse, and its surroundings
// turn it blue again.
frmSheetTableInfo::frmSheetTableInfo() : forms::Form("frmSheetTableInfo") {
  SetCaption("Contacts Loaded");
  lblLabel2.SetCaption("X of Y  Fields/Columns were found and loaded from");
  txtSheetTableName.SetText("[Sheet/Table Name]");
  txtSheetTableName.SetLocked(true);
  // The doubled ampersand shows as one; a single one would mark an access key.
  Label6.SetCaption("Fields Found && Loaded:");
  txtFieldNames.SetMultiLine(true);
  txtFieldNames.SetLocked(true);
  Label5.SetCaption("Fields are loaded only if they contain");
  lblFieldsLink.SetCaption("names that Corvane recognizes");
  Label7.SetCaption("Are all the fields in the list above?");
  Label9.SetCaption("If some data is missing, ");
  lblUrl.SetCaption("please click here for more information.");
  Label8.SetCaption(
      "If not, the most likely reasons for missing columns/fields is that the column/field name "
      "in your data file is not what Corvane expects.");
  Label11.SetCaption("Click Yes to continue or No to cancel this process.");
  cmdYes.SetCaption("Yes");
  cmdNo.SetCaption("No");
  lblFieldsLink.SetForeColor(kLinkColor);
  lblUrl.SetForeColor(kLinkColor);

  cmdYes.OnClick = [this] { cmdYes_Click(); };
  cmdNo.OnClick = [this] { cmdNo_Click(); };
  lblFieldsLink.OnClick = [] { common::HelpTopicShow(kOutlookFieldsTopic); };
  lblUrl.OnClick = [] { common::HelpTopicShow(kFileFormatTopic); };
  // The handler holds the label by reference, which works because the labels are members of this
  // form, and the colour by value.
  auto hover = [](forms::Label& link, uint32_t color) {
    return [&link, color](int32_t, int32_t, float, float) { link.SetForeColor(color); };
  };
  lblFieldsLink.OnMouseMove = hover(lblFieldsLink, kLinkHoverColor);
  lblUrl.OnMouseMove = hover(lblUrl, kLinkHoverColor);
  // Neighbouring controls take the mouse moves over themselves, so each must restore the link
  // beside it.
  Label5.OnMouseMove = hover(lblFieldsLink, kLinkColor);
  txtSheetTableName.OnMouseMove = hover(lblFieldsLink, kLinkColor);
  for (forms::Label* label : {&Label8, &Label9, &Label11})
    label->OnMouseMove = hover(lblUrl, kLinkColor);
}

void frmSheetTableInfo::Form_Load() {
  SetCaption(Caption() + " - " + common::AppTitle());
}

void frmSheetTableInfo::Form_Activate() {
  // With 5 loaded of 8 this reads "5 of 8 Fields/Columns ...".
  lblLabel2.SetCaption(std::to_string(lngNumColumnsLoaded) + " of " +
                       std::to_string(lngNumColumns) +
                       " Fields/Columns were found and loaded from");
  txtSheetTableName.SetText(strSheetTableName);
  txtFieldNames.SetText(strfields);
}

// Covers the bare form between the controls, where either link may have been left.
void frmSheetTableInfo::Form_MouseMove(int32_t, int32_t, float, float) {
  lblFieldsLink.SetForeColor(kLinkColor);
  lblUrl.SetForeColor(kLinkColor);
}

void frmSheetTableInfo::cmdYes_Click() {
  Unload();
}

void frmSheetTableInfo::cmdNo_Click() {
  // The flag goes to the wizard's default instance; Yes leaves it unchanged.
  forms::Default<wizard::frmWizard>().blnCancel_Loading_SheetTable = true;
  Unload();
}

}  // namespace corvane::filesources
