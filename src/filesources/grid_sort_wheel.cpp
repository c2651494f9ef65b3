// The recipient grids' header sorts, the page-4 grid's resize, scroll and
// row handlers, the mouse-wheel window procedure on both grids, and the
// design and hook-up of the grid controls.
#include <string>
#include <vector>

#include "filesources/grid_module_state.h"
#include "platform/ado/criteria.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/runtime/text.h"
#include "platform/win/window_procs.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

// The caption names the field as a structured sort key, so a caption
// holding "]" or any other character sorts its own column.
void frmWizard::SortByHeader(const std::string& caption) {
  const bool descending = strSortDirection != "ASC";
  m_Rs->SetSort(std::vector<ado::SortKey>{{caption, descending}});
  strSortDirection = descending ? "ASC" : "DESC";
}

void frmWizard::dgVData_HeadClick(int32_t colIndex) {
  if (m_Rs_Recordcount() == 0)
    return;
  if (colIndex != 0) {
    const std::string caption = dgVData.Columns(colIndex).Caption;
    if (runtime::Trim(caption).empty())
      return;
    SortByHeader(caption);
    blnSortedByTicked = false;
  } else {
    SortByHeader(kTickedColumn);
    blnSortedByTicked = true;
  }
  DataGridCheckBoxesPosition(0, cb);
}

void frmWizard::dgVDataViewOnly_HeadClick(int32_t colIndex) {
  if (m_Rs_Recordcount() == 0)
    return;
  const std::string caption = dgVDataViewOnly.Columns(colIndex).Caption;
  if (runtime::Trim(caption).empty())
    return;
  SortByHeader(caption);
}

void frmWizard::dgVData_ColResize(int32_t colIndex, int32_t& cancel) {
  if (colIndex != 0) {
    DataGridCheckBoxesPosition(0, cb);
    return;
  }
  dgVData.Columns(0).Width = 400;
  dgVData.Refresh();
  cancel = 1;
}

void frmWizard::RecipientGridDesign() {
  chkShowDuplicateStep2.SetCaption("Show Duplicates");
  chkShowDuplicateStep2.SetContainer(&fraStep(2));
  cmdDataSelectAll.SetCaption("Select &All");
  cmdDataDeselectAll.SetCaption("&Un-Select All");
  lblSelected.SetCaption("x of y selected!");
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &dgVData, &cb(0), &lblSelected, &chkShowAllFields, &chkShowDuplicates, &cmdDataSelectAll,
           &cmdDataDeselectAll, &lblDoNotSendToListCountStatus})
    control->SetContainer(&fraStep(4));
  dgVDataViewOnly.SetContainer(&fraStep(5));
  // The grid as the page draws it: ten rows under its header, so that the
  // first rows of a list are in view with their tick boxes.
  dgVData.SetWidth(9015);
  dgVData.SetHeight(forms::DataGrid::kHeaderHeight + 10 * 240);
  cb(0).SetWidth(190);
  cb(0).SetHeight(190);
  cb(0).SetCaption("");

  chkShowAllFields.OnClick = [this] { chkShowAllFields_Click(); };
  chkShowDuplicates.OnClick = [this] { chkShowDuplicates_Click(); };
  chkShowDuplicateStep2.OnClick = [this] { chkShowDuplicateStep2_Click(); };
  cmdDataSelectAll.OnClick = [this] { cmdDataSelectAll_Click(); };
  cmdDataDeselectAll.OnClick = [this] { cmdDataDeselectAll_Click(); };
  cb.Wire([this](forms::CheckBox& box, int32_t index) {
    box.OnClick = [this, index] { cb_Click(index); };
  });
  dgVData.OnHeadClick = [this](int32_t col) { dgVData_HeadClick(col); };
  dgVDataViewOnly.OnHeadClick = [this](int32_t col) { dgVDataViewOnly_HeadClick(col); };
  dgVData.OnColResize = [this](int32_t col, int32_t& cancel) { dgVData_ColResize(col, cancel); };
  dgVData.OnRowColChange = [this](const com::Variant&, int32_t) {
    DataGridCheckBoxesPosition(0, cb);
  };
  dgVData.OnRowResize = [this](int32_t&) { DataGridCheckBoxesPosition(0, cb); };
  dgVData.OnScroll = [this](int32_t&) { DataGridCheckBoxesPosition(0, cb); };
  dgVData.OnMouseMove = [this](int32_t, int32_t, float, float) { dgVData.SetFocus(); };
  dgVData.OnDblClick = [] {};
}

void frmWizard::RecipientGridLoad() {
  filesources::GridModuleState& module = filesources::GridModule();
  const int32_t proc = win::AddressOf(&filesources::DataGridWheelProc);
  module.glngPrevWndProcVData = win::SetWindowLongA(dgVData.hWnd(), win::GWL_WNDPROC, proc);
  module.glngPrevWndProcVDataViewOnly =
      win::SetWindowLongA(dgVDataViewOnly.hWnd(), win::GWL_WNDPROC, proc);
  module.wizard = weak_from_this();
}

}  // namespace corvane::wizard

namespace corvane::filesources {

namespace {

// The wizard that installed the procedure (the default instance unless
// another one did).
std::shared_ptr<wizard::frmWizard> InstalledWizard() {
  if (auto installed = std::dynamic_pointer_cast<wizard::frmWizard>(GridModule().wizard.lock()))
    return installed;
  return nullptr;
}

}  // namespace

void DataGridsWheelScroll(int16_t& rows) {
  auto wizard = InstalledWizard();
  if (wizard)
    DataGridsWheelScroll(*wizard, rows);
}

void DataGridsWheelScroll(wizard::frmWizard& wizard, int16_t& rows) {
  wizard.dgVData.Scroll(0, -rows);
  wizard.dgVDataViewOnly.Scroll(0, -rows);
  wizard.DataGridCheckBoxesPosition(0, wizard.cb);
}

int32_t DataGridWheelProc(int64_t hwnd, int32_t msg, int32_t wParam, int32_t lParam) {
  GridModuleState& module = GridModule();
  const auto wizard = InstalledWizard();
  if (msg == win::WM_MOUSEWHEEL) {
    module.lngWheelDelta += win::WheelDelta(wParam);
    auto rows = static_cast<int16_t>(module.lngWheelDelta / win::WHEEL_DELTA);
    try {
      if (wizard)
        DataGridsWheelScroll(*wizard, rows);
    } catch (...) {
    }
    // C++ division truncates toward zero, so the remainder keeps the sign.
    module.lngWheelDelta %= win::WHEEL_DELTA;
  }
  const bool recipientGrid = wizard && hwnd == wizard->dgVData.hWnd();
  const int32_t previous =
      recipientGrid ? module.glngPrevWndProcVData : module.glngPrevWndProcVDataViewOnly;
  return win::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

}  // namespace corvane::filesources
