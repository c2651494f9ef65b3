/*
 * Turns raw contact values into text and appends them as rows to a recordset, for loops that go
 * through many contacts. ContactRowAdder fixes the column order once, when built, and each Add
 * refills the same value buffer. A failed Add returns false, so the caller can gather names for
 * ShowContactLoadFailures and carry on.
 */
#include "recipients/contact_loading_support.h"

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/constants.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::recipients {

std::string ComposeContactName(std::string_view firstName, std::string_view lastName,
                               std::string_view firstAddress, std::string_view companyName) {
  std::string name = std::string(firstName) + " " + std::string(lastName);
  if (runtime::Trim(name).empty())
    name = std::string(firstAddress);
  if (!companyName.empty())
    name += "(" + std::string(companyName) + ")";
  return runtime::Trim(name);
}

std::string ValueText(const com::Variant& value) {
  if (value.IsEmpty() || value.IsNull())
    return std::string();
  return runtime::CStr(value);
}

std::string ContactDateText(const com::Variant& value) {
  // Text that does not parse as a date is returned unchanged.
  const std::string text = ValueText(value);
  if (text.empty())
    return text;
  // The text read back as a date, as the item loop always compared it.
  if (const auto date = runtime::ParseDate(text); date && *date == outlook::kNoDate)
    return std::string();
  return text;
}

std::shared_ptr<safeitems::SafeContactItem> NewSafeContactItem() {
  auto item = std::dynamic_pointer_cast<safeitems::SafeContactItem>(
      com::CreateObject(kSafeContactItemProgId));
  if (!item)
    throw com::ComError(com::err::kTypeMismatch);
  return item;
}

ContactRowAdder::ContactRowAdder(const com::Variant& fieldList) {
  if (fieldList.IsArray()) {
    for (const com::Variant& name : fieldList.AsArray().Elements())
      names_.push_back(runtime::CStr(name));
  }
  // The flags must stay last, in this order: Add finds them by counting back from the end.
  names_.emplace_back(wizard::kTickedColumn);
  names_.emplace_back(wizard::kDoNotSendToColumn);
  values_.resize(names_.size());
}

bool ContactRowAdder::Add(ado::Recordset& rs, const com::Variant& fieldValues) {
  const size_t fields = names_.size() - 2;
  try {
    const auto& values = fieldValues.AsArray().Elements();
    // Checked before the copy, since a longer array would write past the end of values_. The throw
    // lands in the catch below and becomes false.
    if (values.size() != fields)
      throw com::ComError(com::err::kSubscriptOutOfRange);
    std::copy(values.begin(), values.end(), values_.begin());
    values_[fields] = com::Variant(std::string("False"));
    values_[fields + 1] = values_[fields];
    rs.AddNew(names_, values_);
    return true;
  } catch (...) {
    return false;
  }
}

void ShowContactLoadFailures(const std::string& failures) {
  if (failures.empty())
    return;
  // The names bring their own leading line breaks, so none is added after the heading.
  forms::MsgBox(
      "Could not load the following Contacts.\r\n\r\n"
      "Ensure there is no diacritic characters in the e-mail addresses\r\n" +
          failures,
      forms::vbExclamation | forms::vbOKOnly, common::AppTitle());
}

}  // namespace corvane::recipients
