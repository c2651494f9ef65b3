// Load_m_Rs_IntoListView: the recipient grid brought in line with m_Rs.
//
// The do-not-send rows and the duplicates sort last; do-not-send rows are
// always unticked and never shown; at the end of a load every duplicate is
// unticked too, while a refresh from the recipient pages leaves the
// duplicates' ticks as the person left them. Afterwards m_Rs stays filtered
// to the rows the grid shows.
//
// No error handler of its own: an error reaches the caller.
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/pump.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kDoNotSendRows = "Orvath_CRV_DoNotSendTo='True'";
constexpr const char* kDuplicateRows =
    "Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='True'";
constexpr const char* kVisibleWithDuplicates = "Orvath_CRV_DoNotSendTo<>'True'";
constexpr const char* kVisibleWithoutDuplicates =
    "Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False'";
constexpr const char* kNotShownText = " contact(s) not shown because of Do-Not-Send-To list";

// Sets Orvath_CRV_Ticked "False" on every row under the filter; the number
// of rows.
int32_t UntickRowsUnder(ado::Recordset& rs, const char* filter) {
  rs.SetFilter(filter);
  const int32_t count = rs.RecordCount();
  ado::Field ticked = rs.Fields(kTickedColumn);
  const com::Variant no(std::string("False"));
  for (int32_t position = 1; position <= count; ++position) {
    rs.SetAbsolutePosition(position);
    ticked.SetValue(no);
  }
  return count;
}

}  // namespace

void frmWizard::Load_m_Rs_IntoListView(bool& blnOnListViewStep) {
  if (!m_Rs)
    throw com::ComError(424, "Object required", "Load_m_Rs_IntoListView");
  // 1.
  m_Rs->SetSort(std::vector<ado::SortKey>{{kDoNotSendToColumn, false}, {kDuplicatesColumn, false}});
  // 2.
  (blnOnListViewStep ? lblSelected : lblStatusStep2).SetCaption("Loading contacts for display ...");
  // 3.
  if (m_Rs_Recordcount() == 0 && !blnOnListViewStep) {
    forms::MsgBox(
        "No contacts found!\r\n\r\nThis may be due to the following reasons:\r\n"
        "1. There were no contacts in the selected data source.\r\n"
        "2. Filter might have been applied.\r\n"
        "3. All the contacts in the data source are in your \"Do Not Send\" list.",
        forms::vbInformation | forms::vbOKOnly, "No Contacts - " + common::AppTitle());
    return;
  }
  // 4.1
  dgVData.SetDataSource(nullptr);
  // 4.2
  const int32_t doNotSend = UntickRowsUnder(*m_Rs, kDoNotSendRows);
  // 4.3 (Setting a filter replaces the one in force, so the clearing the
  // steps name before each new filter is left out: it would only sort the
  // whole list once more.)
  if (!blnOnListViewStep)
    UntickRowsUnder(*m_Rs, kDuplicateRows);
  // 4.4
  dgVData.SetDataSource(m_Rs);
  runtime::DoEvents();
  SetCheckboxFormat();
  chkShowAllFields_Click();
  // 4.5
  const std::string visible = chkShowDuplicates.Value() == forms::vbChecked
                                  ? kVisibleWithDuplicates
                                  : kVisibleWithoutDuplicates;
  m_Rs->SetFilter(visible + " AND Orvath_CRV_Ticked='True'");
  const int32_t ticked = m_Rs->RecordCount();
  m_Rs->SetFilter(visible);
  // 4.6
  SetCheckboxFormat();
  DataGridCheckBoxesPosition(0, cb);
  dgVData.Refresh();
  // 4.7, 4.8
  lblSelected.SetCaption(std::to_string(ticked) + " of " + std::to_string(m_Rs_Recordcount()) +
                         " selected!");
  dgVData.SetTag(std::to_string(ticked));
  // 4.9
  const int32_t shown = doNotSend < 1 ? 0 : doNotSend;
  lblDoNotSendToListCountStatus.SetCaption(std::to_string(shown) + kNotShownText);
  lblDoNotSendToListCountStatus.SetTag(std::to_string(shown));
  // 4.10
  runtime::DoEvents();
  dgVData.Refresh();
}

}  // namespace corvane::wizard
