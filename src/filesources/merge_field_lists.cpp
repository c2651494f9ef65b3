// The two layouts of the merge-field lists and the wizard members that set
// them up or reset them (see merge_field_lists.h).
#include "filesources/merge_field_lists.h"

#include "platform/com/com_error.h"
#include "recipients/contact_field_index.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

namespace {

com::Variant EmptyArray(int32_t upper) {
  return com::Variant(com::SafeArray({com::SafeArray::Bound{0, upper}}));
}

}  // namespace

void SizeFieldLists(int32_t upper, com::Variant& varFieldList, com::Variant& varFieldValues) {
  varFieldList = EmptyArray(upper);
  varFieldValues = EmptyArray(upper);
}

void SetFileFieldLayout(const std::vector<std::string>& fieldNames, com::Variant& varFieldList,
                        com::Variant& varFieldValues) {
  const auto n = static_cast<int32_t>(fieldNames.size());
  SizeFieldLists(n + 2, varFieldList, varFieldValues);
  com::SafeArray& names = varFieldList.AsArray();
  for (int32_t i = 0; i < n; ++i)
    names[i] = fieldNames[static_cast<size_t>(i)];
  names[n] = std::string(wizard::kDuplicatesColumn);
  names[n + 1] = std::string(wizard::kDoNotSendToColumn);
  names[n + 2] = std::string(wizard::kTickedColumn);
}

}  // namespace corvane::filesources

namespace corvane::wizard {

void frmWizard::Initialize_OL_Contact_Fields() {
  // Sized to the single position 0 first, as the form always did: whatever
  // layout the lists held is dropped.
  filesources::SizeFieldLists(0, varFieldList, varFieldValues);
  filesources::SizeFieldLists(recipients::kContactFieldLast, varFieldList, varFieldValues);
  Set_varFieldList_Values();
}

void frmWizard::Set_varFieldList_Values() {
  // Checked before the first write, so a list too short is left whole.
  if (!varFieldList.IsArray() || varFieldList.AsArray().LBound() > 0 ||
      varFieldList.AsArray().UBound() < recipients::kContactFieldLast)
    throw com::ComError(com::err::kSubscriptOutOfRange);
  com::SafeArray& names = varFieldList.AsArray();
  for (int32_t i = 0; i <= recipients::kContactFieldLast; ++i)
    names[i] = std::string(recipients::ContactFieldName(i));
}

void frmWizard::Clear_varFieldValues() {
  if (!varFieldValues.IsArray())
    return;
  com::SafeArray& values = varFieldValues.AsArray();
  try {
    for (int32_t i = values.LBound(); i <= values.UBound(); ++i)
      values[i] = std::string();
  } catch (const com::ComError&) {
  }
}

}  // namespace corvane::wizard
