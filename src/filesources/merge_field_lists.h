// The wizard's merge-field lists: varFieldList (the field names of the
// current source, which are also the merge-field names) and varFieldValues
// (the values of the row being built), two parallel arrays from 0 that
// always have the same bounds. The wizard members that set them up
// (Initialize_OL_Contact_Fields, Set_varFieldList_Values,
// Clear_varFieldValues) are defined in merge_field_lists.cpp.
//
// Two layouts:
// - Outlook sources: the 61 positions of ContactFieldIndex, no flag names;
// - file sources (CSV, Excel, Access): the n field names of the first
//   chosen sheet or table in column order, then the three flag names at
//   n, n + 1 and n + 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::filesources {

// Both lists sized 0 to `upper`, dropping what they held: every name and
// every value Empty.
void SizeFieldLists(int32_t upper, com::Variant& varFieldList, com::Variant& varFieldValues);

// The file layout: `fieldNames` in order, then Orvath_CRV_Duplicates,
// Orvath_CRV_DoNotSendTo and Orvath_CRV_Ticked; the values sized alike,
// every one Empty. The column map writes the layout through this.
void SetFileFieldLayout(const std::vector<std::string>& fieldNames, com::Variant& varFieldList,
                        com::Variant& varFieldValues);

}  // namespace corvane::filesources
