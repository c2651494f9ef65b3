// What the contact loaders share: the display name they compose, the row
// they add to the recipient list (the contact's fields and both flags in one
// AddNew, so a row is there whole or not at all), the date rule of the item
// loop, the safe contact wrapper and the closing message that names the
// contacts whose rows the list refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::ado {
class Recordset;
}
namespace corvane::safeitems {
class SafeContactItem;
}

namespace corvane::recipients {

// The error the recordset raises for a value it cannot store (0x80040E21).
inline constexpr int32_t kValueRefused = static_cast<int32_t>(0x80040E21);
inline constexpr const char* kSafeContactItemProgId = "crvRedemption.crvSafeContactItem";

// First name, a blank and last name; the first address when that is blank;
// "(" + company + ")" appended without a blank when there is a company; the
// whole trimmed of blanks.
std::string ComposeContactName(std::string_view firstName, std::string_view lastName,
                               std::string_view firstAddress, std::string_view companyName);

// A value as text; Empty and Null give "".
std::string ValueText(const com::Variant& value);

// A contact date as its short date text; "" for Outlook's "no date"
// (1 January 4501).
std::string ContactDateText(const com::Variant& value);

// A new crvRedemption.crvSafeContactItem; raises what CreateObject raises,
// or 13 when the object made is not one.
std::shared_ptr<safeitems::SafeContactItem> NewSafeContactItem();

// Adds rows of the contact layout: the field names of `fieldList` (the
// wizard's varFieldList) and the two flags, Orvath_CRV_Ticked and
// Orvath_CRV_DoNotSendTo, both "False", in one AddNew.
class ContactRowAdder {
 public:
  explicit ContactRowAdder(const com::Variant& fieldList);
  // False, with nothing added, when the recordset refused the row.
  bool Add(ado::Recordset& rs, const com::Variant& fieldValues);

 private:
  std::vector<std::string> names_;
  std::vector<com::Variant> values_;
};

// The closing message of a folder's load when `failures` (each name after a
// line break) is not empty.
void ShowContactLoadFailures(const std::string& failures);

}  // namespace corvane::recipients
