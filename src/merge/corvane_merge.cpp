// Personalising one text: Corvane (cases, then the listed fields in one
// pass), EMailDisplayGet and CorrectDate.
#include "merge/corvane_merge.h"

#include <string_view>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/forms/list_view.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

// What Outlook stores for a missing date.
constexpr const char* kMissingDate = "1/1/4501";

namespace {

// The views point into the given strings, so that vector must outlive them and stay unchanged
// while they are used.
std::vector<std::string_view> Views(const std::vector<std::string>& values) {
  return {values.begin(), values.end()};
}

}  // namespace

std::vector<std::string> ListedFieldNames(wizard::frmWizard& wizard,
                                          const std::vector<std::string>& fieldIndexes) {
  std::vector<std::string> names;
  for (const std::string& entry : fieldIndexes) {
    // Empty entries are dropped, so the result can be shorter than the index list. From here on
    // names, template fields and values are matched by position and must keep this order.
    if (entry.empty())
      continue;
    int32_t index = runtime::CLng(com::Variant(entry));
    names.push_back(wizard.varFieldList_GetItem(index));
  }
  return names;
}

std::vector<common::TemplateField> TemplateFields(const std::vector<std::string>& names,
                                                  bool spellForms) {
  std::vector<common::TemplateField> fields;
  fields.reserve(names.size());
  for (const std::string& name : names)
    fields.push_back({name, spellForms ? common::MarkerRule::ReplacerWithSpelling
                                       : common::MarkerRule::Replacer});
  return fields;
}

std::vector<std::string> FieldValues(wizard::frmWizard& wizard,
                                     const std::vector<std::string>& names, MergedText kind) {
  const bool outlookSource = !wizard.IsFileSourceSelected();
  std::vector<std::string> values;
  values.reserve(names.size());
  for (const std::string& name : names) {
    // Address line breaks get special treatment only for an address field of an Outlook contact
    // going into HTML; file columns are left out even when their name looks like an address.
    const bool addressBreaks = outlookSource && kind == MergedText::Html && IsAddressField(name);
    values.push_back(ValueAs(RowText(wizard, name), kind, addressBreaks));
  }
  return values;
}

void RepairRowDates(wizard::frmWizard& wizard) {
  // Only Outlook contacts carry the stored date that stands for none, so rows from a file are left
  // as they are.
  if (wizard.IsFileSourceSelected())
    return;
  for (const char* column : {"Birthday", "Anniversary"}) {
    const std::string stored = RowText(wizard, column);
    const std::string repaired = wizard.CorrectDate(stored);
    // Changes the current row of the recordset itself, and only when the text differs: a stored
    // 1/1/4501 becomes empty, any other date is not written again.
    if (repaired != stored)
      wizard.m_Rs->Fields(column).SetValue(com::Variant(repaired));
  }
}

bool AnyCaseTicked(wizard::frmWizard& wizard) {
  forms::ListItems& cases = wizard.lstVReplaceFields.ListItems();
  for (int32_t i = 1; i <= cases.Count(); ++i) {
    if (cases.Item(i)->Checked)
      return true;
  }
  return false;
}

std::string RenderPieces(const MergePieces& pieces,
                         const std::vector<common::TemplateField>& fields,
                         const std::vector<std::string>& values) {
  const std::vector<std::string_view> views = Views(values);
  std::string out;
  // A closed piece is copied as it stands, so text in it that looks like a marker stays. Every
  // other piece is rendered with the full field list, and the pieces are joined in their order.
  for (const MergePiece& piece : pieces)
    out += piece.closed ? piece.text : common::MergeTemplate(piece.text, fields).Render(views);
  return out;
}

}  // namespace corvane::merge

namespace corvane::wizard {

std::string frmWizard::Corvane(const std::string& strMailBody, bool boolHTML,
                               const std::vector<std::string>& strArrFieldNamesToMergeIndex,
                               bool blnSpellCheck) {
  // This overload can ask for HTML or plain text only; RTF needs the one that takes a MergedText.
  return Corvane(strMailBody, boolHTML ? MergedText::Html : MergedText::Plain,
                 strArrFieldNamesToMergeIndex, blnSpellCheck);
}

std::string frmWizard::Corvane(const std::string& strMailBody, MergedText kind,
                               const std::vector<std::string>& strArrFieldNamesToMergeIndex,
                               bool blnSpellCheck) {
  common::WriteLog("Corvane");
  // With no fields listed the text comes back untouched: ticked cases are not applied and the
  // row's dates are not repaired.
  if (strArrFieldNamesToMergeIndex.empty())
    return strMailBody;
  // Must come before the cases and the field values, so that both work from the repaired row.
  merge::RepairRowDates(*this);
  // The text starts as a single open piece, and all cases work on this same list.
  merge::MergePieces pieces{{strMailBody, false}};
  forms::ListItems& cases = lstVReplaceFields.ListItems();
  // Cases run from the top of the list down, each on what the ones above left, so their order can
  // change the result. List view items count from 1.
  for (int32_t i = 1; i <= cases.Count(); ++i) {
    const forms::ListItem& c = *cases.Item(i);
    if (!c.Checked)
      continue;
    try {
      merge::ApplyCase(*this, pieces, c.SubItems(1), c.SubItems(5), c.SubItems(2), c.SubItems(3),
                       kind);
    } catch (...) {
      // A failing case leaves the text as the cases above it made it.
    }
  }
  // One list of names feeds both the fields and the values, which keeps them aligned. This part is
  // outside the try block, so an error here reaches the caller.
  const std::vector<std::string> names =
      merge::ListedFieldNames(*this, strArrFieldNamesToMergeIndex);
  return merge::RenderPieces(pieces, merge::TemplateFields(names, blnSpellCheck),
                             merge::FieldValues(*this, names, kind));
}

std::string frmWizard::EMailDisplayGet() {
  common::WriteLog("EMailDisplayGet");
  const int32_t choice = cboName.ListIndex();
  if (choice == 0)
    return "";
  // Tested before choice 2, because with a file the selected text is itself the column to read,
  // whatever its position.
  if (IsFileSourceSelected())
    return merge::RowText(*this, cboName.Text());
  if (choice == 2)
    return merge::RowText(*this, "FullName");
  const std::string first = merge::RowText(*this, "FirstName");
  const std::string last = merge::RowText(*this, "LastName");
  // Choice 1 never falls back to the company. Any remaining choice does, but only when both names
  // are empty; one of them is enough to use the name.
  if (choice != 1 && first.empty() && last.empty())
    return merge::RowText(*this, "CompanyName");
  // Trim removes the joining space when a part is missing: an empty first name and "Lee" give
  // "Lee", and two empty ones give an empty text.
  return runtime::Trim(first + " " + last);
}

std::string frmWizard::CorrectDate(const std::string& strdate) {
  common::WriteLog("CorrectDate");
  const std::string trimmed = runtime::Trim(strdate);
  // Blank text returns early, since CDate would fail on it and bring up the message box below.
  if (trimmed.empty())
    return strdate;
  try {
    const com::Date date = runtime::CDate(com::Variant(trimmed));
    // Both sides are compared as dates, not as text, so "01/01/4501" matches too. Day and month
    // are both 1, so the locale's order of the two makes no difference.
    const com::Date missing = runtime::CDate(com::Variant(std::string(merge::kMissingDate)));
    // A real date is returned exactly as it was passed in, neither trimmed nor reformatted, which
    // lets RepairRowDates see that nothing changed.
    return date == missing ? std::string() : strdate;
  } catch (...) {
    // Text that is no date is reported to the user and then kept, so the caller goes on with the
    // original value.
    const com::ComError error = common::CurrentError("frmWizard.CorrectDate");
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "frmWizard.CorrectDate - " + common::AppTitle());
    return strdate;
  }
}

}  // namespace corvane::wizard
