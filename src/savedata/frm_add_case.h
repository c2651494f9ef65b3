// frmAddCase: the case editor, the modal dialog in which one case is
// written: IF a field meets a criterion (against a value, for some) THEN
// insert another field, a custom text or nothing.
//
// The wizard opens it from its cases page in one of two modes, told by the
// caption of cmdAddCase: "&Add Case" (its design) adds cases; any other
// caption ("&Update", which the wizard sets with "&Cancel" on cmdCaseCancel
// and the window caption "Edit Case") edits the case of the wizard's
// selected row. Its load fills the two field lists with the Outlook contact
// fields (the twelve common ones, a separator line, then "Anniversary" to
// "WebPage") and the criteria list with the seven criteria; for a file
// source the wizard refills both field lists with the file's fields.
//
// Each case is written twice: as a row of the wizard's case list and as a
// row of the wizard's gclsCase, saved at once. A row of the wizard's case
// list carries, in its Tag, the key of the saved case it shows
// (clsCASE::RowKey): an update finds that case by clsCASE::PositionOfKey of
// the selected row's Tag, never by the row's position (the list may have
// been moved or sorted since), and an added row takes the new case's key
// (the key of the table's last row after its Update). An update whose
// saved case cannot be reached changes neither the list nor the table.
//
// A value or custom text longer than the 255 characters a table field
// holds is refused with a message, never cut.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::savedata {

// The captions of the confirm and close buttons in add mode (their design).
inline constexpr const char* kAddCaseCaption = "&Add Case";
inline constexpr const char* kCloseCaseCaption = "&Close";
// The line between the common fields and the others, not a field.
inline constexpr const char* kCaseFieldSeparator =
    "  -------------------------------------------------------";
inline constexpr const char* kCaseAddedStatus = "Case successfully added!";
// An update whose saved case is gone (or the table is not there).
inline constexpr const char* kCaseNotReached =
    "The saved case of the selected item was not found, so it was not changed.";

// The row text of a case: "IF [F1] C 'V' THEN INSERT ..." (no quoted value
// for "IS EMPTY" and "IS NOT EMPTY"), ending in "[F2]" when inserting a
// field, "'T'" for a custom text and "[Nothing]" for an empty one. value
// and customText are taken as they are (trimmed by the caller).
std::string CaseRowText(const std::string& field1, const std::string& criterion,
                        const std::string& value, bool insertField, const std::string& field2,
                        const std::string& customText);

class frmAddCase : public forms::Form {
 public:
  frmAddCase();

  forms::Label Label1{*this, "Label1"};
  // The tested field.
  forms::ComboBox cboCaseFields1{*this, "cboCaseFields1"};
  // The criterion.
  forms::ComboBox cboCaseCriteria{*this, "cboCaseCriteria"};
  // The value compared with.
  forms::TextBox txtCaseValue{*this, "txtCaseValue"};
  forms::Label Label2{*this, "Label2"};
  // Insert another field (cboCaseFields2) or a custom text (txtCustomText,
  // empty for nothing).
  forms::OptionButton optReplaceByField{*this, "optReplaceByField"};
  forms::ComboBox cboCaseFields2{*this, "cboCaseFields2"};
  forms::OptionButton optReplaceByText{*this, "optReplaceByText"};
  forms::TextBox txtCustomText{*this, "txtCustomText"};
  // "Case successfully added!" after an add.
  forms::Label lblStatus{*this, "lblStatus"};
  forms::CommandButton cmdAddCase{*this, "cmdAddCase"};
  forms::CommandButton cmdCaseCancel{*this, "cmdCaseCancel"};

  // Add mode (cmdAddCase captioned "&Add Case"): appends the case to the
  // list and the table and stays open with its inputs cleared. Edit mode:
  // rewrites the selected row and its saved case, then unloads.
  void cmdAddCase_Click();
  void cmdCaseCancel_Click();
  void cboCaseCriteria_Click();
  void optReplaceByField_Click();
  void optReplaceByText_Click();

 protected:
  // The inserted-field list enabled and the text box disabled, the last
  // two criteria and the further field names added.
  void Form_Load() override;

 private:
  // The first refusal of the inputs, after its message; false when none.
  bool Refused();
  bool EditMode() const;
};

}  // namespace corvane::savedata
