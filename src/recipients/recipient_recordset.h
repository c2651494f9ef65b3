// The recipient recordset m_Rs: its two column layouts and the wizard
// members that create it (RecordsetCreate for the Outlook sources,
// RecordsetCreate_ExternalFile for the file sources).
//
// Every column is narrow text (adVarChar) of a defined size: 1000
// characters, Categories 2000; the recordset refuses a longer value with
// 0x80040E21. Column names are matched without regard to case, so the
// field list's "Email1Address" names the column EMail1Address.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane::ado {
class Recordset;
}

namespace corvane::recipients {

struct RecipientColumn {
  std::string_view name;
  int32_t size;
};

// The defined size of every text column but Categories.
inline constexpr int32_t kTextColumnSize = 1000;
inline constexpr int32_t kCategoriesColumnSize = 2000;
inline constexpr int32_t kOutlookColumnCount = 64;

// The Outlook-source layout at creation: the 61 contact fields in the
// recordset's own order (Anniversary after JobTitle; the second and third
// e-mail fields and MobileTelephoneNumber last), then the flag columns
// Orvath_CRV_Duplicates, Orvath_CRV_DoNotSendTo, Orvath_CRV_Ticked.
const std::array<RecipientColumn, kOutlookColumnCount>& OutlookLayout();

// Appends the Outlook-source columns to a closed recordset.
void AppendOutlookColumns(ado::Recordset& rs);
// Appends the three flag columns, in order.
void AppendFlagColumns(ado::Recordset& rs);

}  // namespace corvane::recipients
