// The recipient grid's columns ("Show all fields") and the two "Show
// Duplicates" switches of pages 2 and 4.
#include <string>

#include "platform/ado/recordset.h"
#include "platform/forms/constants.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr int16_t kPageSourceList = 2;

// A column belongs to a list of names when the list holds "," + its
// caption + ",", without regard to case; the tick column's empty caption
// belongs exactly when the list holds ",,".
bool InList(const std::string& list, const std::string& caption) {
  return runtime::InStr(list, "," + caption + ",", runtime::Compare::Text) > 0;
}

// With all fields shown, the data columns share the grid's width while the
// grid had two to four columns in view.
void ShareWidth(forms::DataGridColumns& columns, int32_t inView, int32_t width) {
  if (inView < 2 || inView > 4 || columns.Count() <= inView)
    return;
  for (int32_t i = 1; i < inView; ++i)
    columns(i).Width = width / inView;
}

void SizeRemembered(forms::DataGridColumns& columns, const int32_t (&remembered)[3], int32_t count,
                    int32_t width) {
  int32_t each = 0;
  if (count == 3)
    each = (width - 410) / 3 - 100;
  else if (count == 2)
    each = (width - 410) / 2 - 150;
  else if (count == 1)
    each = width - 660;
  for (int32_t k = 0; k < count; ++k)
    columns(remembered[k]).Width = each;
}

}  // namespace

void frmWizard::chkShowAllFields_Click() {
  const int32_t state = chkShowAllFields.Value();
  forms::DataGridColumns& columns = dgVData.Columns();
  const int32_t width = dgVData.Width();
  const bool outlookKind = optOutlookContacts.Value() || optDistList.Value() || optGAL.Value();
  if (state == forms::vbChecked) {
    const std::string hidden =
        outlookKind ? ",strName,EntryID,Categories,Orvath_CRV_Duplicates,Orvath_CRV_DoNotSendTo,"
                    : ",Orvath_CRV_Duplicates,Orvath_CRV_DoNotSendTo,";
    for (int32_t i = 0; i < columns.Count(); ++i) {
      if (InList(hidden, columns(i).Caption)) {
        columns(i).Visible = false;
        continue;
      }
      if (i == 0)
        ShareWidth(columns, dgVData.VisibleCols(), width);
      columns(i).Visible = true;
    }
  } else if (state == forms::vbUnchecked) {
    std::string list = "," + cboEmail.Text() + ",";
    if (outlookKind) {
      list += "FullName," + cboCompany.Text() + ",";
    } else {
      if (cboName.ListIndex() != 0)
        list += cboName.Text() + ",";
      if (cboCompany.ListIndex() != 0)
        list += cboCompany.Text() + ",";
    }
    list += ",";
    int32_t remembered[3] = {0, 0, 0};
    int32_t count = 0;
    for (int32_t i = 0; i < columns.Count(); ++i) {
      const bool shown = InList(list, columns(i).Caption);
      columns(i).Visible = shown;
      if (shown && i != 0 && count < 3)
        remembered[count++] = i;
    }
    SizeRemembered(columns, remembered, count, width);
  }
  // The grid lays its columns out anew and shows the tick column; errors
  // here change nothing the person sees and are passed over.
  const auto quietly = [](auto&& step) {
    try {
      step();
    } catch (...) {
    }
  };
  quietly([&] { dgVData.Refresh(); });
  quietly([&] { dgVData.Columns(1).Width += 50; });
  quietly([&] { dgVData.Columns(1).Width -= 50; });
  quietly([&] { dgVData.SetCol(0); });
  quietly([&] { dgVData.SetCurrentCellVisible(true); });
  quietly([&] { dgVData.Refresh(); });
}

void frmWizard::chkShowDuplicates_Click() {
  const int32_t state = chkShowDuplicates.Value();
  chkShowDuplicateStep2.SetValue(state);
  if (intCurrentStep == kPageSourceList)
    return;
  if (m_Rs_Recordcount() == 0)
    return;
  if (state == forms::vbChecked) {
    lblSelected.SetCaption("Loading Duplicates ...");
  } else if (state == forms::vbUnchecked) {
    lblSelected.SetCaption("Removing Duplicates ...");
    dgVData.SetDataSource(nullptr);
    m_Rs->SetFilter("");
    m_Rs->SetFilter("Orvath_CRV_Duplicates='True'");
    ado::Field ticked = m_Rs->Fields(kTickedColumn);
    const com::Variant no(std::string("False"));
    const int32_t count = m_Rs->RecordCount();
    for (int32_t position = 1; position <= count; ++position) {
      m_Rs->SetAbsolutePosition(position);
      ticked.SetValue(no);
    }
    dgVData.SetDataSource(m_Rs);
    runtime::DoEvents();
    SetCheckboxFormat();
    chkShowAllFields_Click();
    dgVData.Refresh();
  }
  bool onListViewStep = true;
  Load_m_Rs_IntoListView(onListViewStep);
}

void frmWizard::chkShowDuplicateStep2_Click() {
  chkShowDuplicates.SetValue(chkShowDuplicateStep2.Value());
}

}  // namespace corvane::wizard
