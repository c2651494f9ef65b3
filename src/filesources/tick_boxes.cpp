// The tick boxes laid over the recipient grid's first column: placing and
// filling them, a click on one, "Select &All" and "&Un-Select All", and the
// ticked count in the grid's Tag and lblSelected.
#include <cmath>
#include <string>

#include "filesources/grid_module_state.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/constants.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

// Lays a column of tick boxes over the visible rows of dgVData and keeps them in step with the
// "True"/"False" texts in the recordset. DataGridCheckBoxesPosition redraws the boxes from the
// cell values; a click writes back through the clone m_Rs_Clone, whose record-change event leads
// to the same redraw. The select-all and un-select-all handlers instead write through m_Rs with
// the grid detached. The shared state is the count in the grid's Tag and the apartment's
// gblnCheckBoxesPositioning flag, which stops a redraw from starting another.
GridModuleState& GridModule() {
  return com::Apartment::Current().Slot<GridModuleState>();
}

namespace {

// The extra offset of a container's single border: 30 twips three-
// dimensional, 15 flat; none for other borders or kinds.
int32_t BorderOffset(const forms::Control& container) {
  int32_t border = 0;
  int32_t appearance = 1;
  if (const auto* frame = dynamic_cast<const forms::Frame*>(&container)) {
    border = frame->BorderStyle();
    appearance = frame->Appearance();
  } else if (const auto* picture = dynamic_cast<const forms::PictureBox*>(&container)) {
    border = picture->BorderStyle();
    appearance = picture->Appearance();
  }
  if (border != 1)
    return 0;
  return appearance == 1 ? 30 : 15;
}

}  // namespace

// Adds the position and border of each enclosing container to x and y, which keep what they held
// before. The control's own Left and Top are left to the caller. A frame at 120, 300 with a
// three-dimensional border adds 150 and 330. On return ctl points to the outermost container.
void ControlContainerOffset(forms::Control*& ctl, int32_t& x, int32_t& y) {
  while (ctl && ctl->Container()) {
    ctl = ctl->Container();
    x += ctl->Left();
    y += ctl->Top();
    const int32_t border = BorderOffset(*ctl);
    x += border;
    y += border;
  }
}

}  // namespace corvane::filesources

namespace corvane::wizard {

namespace {

constexpr int32_t kBoxSize = 190;

// Runs one step and swallows whatever it throws, so the steps after it still run. Variables the
// step had not yet set keep their initial values, which callers choose as the fallback.
template <class F>
void Quietly(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

std::string SelectedText(int32_t count, int32_t shown) {
  return std::to_string(count) + " of " + std::to_string(shown) + " selected!";
}

}  // namespace

void frmWizard::DataGridCheckBoxesPosition(int32_t colIndex,
                                           forms::ControlArray<forms::CheckBox>& boxes) {
  filesources::GridModuleState& module = filesources::GridModule();
  module.gblnCheckBoxesPositioning = true;
  // Clears the flag on every way out, the early return included; left set, it would keep the
  // record-change handler from ever redrawing.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{module.gblnCheckBoxesPositioning};

  int32_t x = 0;
  int32_t y = 0;
  try {
    Hook_m_Rs_Clone();
    // Boxes and grid in the same container share one coordinate system, so x and y stay 0.
    if (boxes(0).Container() != dgVData.Container()) {
      forms::Control* ctl = &dgVData;
      filesources::ControlContainerOffset(ctl, x, y);
    }
  } catch (...) {
    return;
  }

  // Stays 0 when the grid can't tell its visible rows; the surplus boxes are then unloaded and box
  // 0 is hidden.
  int32_t inView = 0;
  Quietly([&] { inView = dgVData.VisibleRows(); });
  // Exactly boxes 0 to inView - 1 are kept (box 0 always).
  const int32_t upper = boxes.UBound();
  if (inView != upper + 1) {
    // With boxes 0 to 4 and 8 visible rows this loads 5, 6 and 7; with boxes 0 to 7 and 3 rows the
    // next loop unloads 3 to 7.
    for (int32_t i = upper + 1; i < inView; ++i) {
      Quietly([&] {
        forms::CheckBox& box = boxes.Load(i);
        box.SetWidth(kBoxSize);
        box.SetHeight(kBoxSize);
      });
    }
    for (int32_t i = std::max(inView, 1); i <= upper; ++i)
      Quietly([&] { boxes.Unload(i); });
  }
  Quietly([&] {
    // Centres the box in the column: a width of 600 and a box of 190 give 205. A column narrower
    // than the box gives a negative shift.
    const double shift = (dgVData.Columns(colIndex).Width - boxes(0).Width()) / 2.0;
    x += static_cast<int32_t>(std::nearbyint(shift));
  });
  y += 10;
  Quietly([&] {
    dgVData.Columns(colIndex).Alignment = forms::dbgCenter;
    dgVData.Columns(colIndex).Locked = true;
  });

  bool outOfView = false;
  // A column scrolled off to the left has no place on screen, so firstHidden stays 0 and every box
  // is hidden.
  Quietly([&] { outOfView = colIndex < dgVData.LeftCol(); });
  int32_t firstHidden = 0;
  if (!outOfView) {
    for (int32_t i = 0; i < inView; ++i) {
      Quietly([&] {
        forms::CheckBox& box = boxes(i);
        const com::Variant value = dgVData.Columns(colIndex).CellValue(dgVData.RowBookmark(i));
        // Null counts as unticked, and so does any text other than exactly "True".
        const bool ticked = !value.IsNull() && runtime::CStr(value) == "True";
        box.SetValue(ticked ? forms::vbChecked : forms::vbUnchecked);
        box.SetTop(dgVData.Top() + dgVData.RowTop(i) + y);
        box.SetLeft(dgVData.Left() + dgVData.Columns(colIndex).Left() + x);
        box.SetVisible(true);
        // Brings the box to the front, or the grid would cover it.
        box.ZOrder(0);
      });
    }
    firstHidden = inView;
  }
  for (int32_t i = firstHidden; i <= boxes.UBound(); ++i) {
    // A load or unload that failed quietly can leave gaps in the array.
    if (boxes.Exists(i))
      Quietly([&] { boxes(i).SetVisible(false); });
  }
}

// Can be called before each use of the clone: it subscribes again only when m_Rs_Clone is a
// different object from the one hooked last, and a null clone just drops the old subscription.
void frmWizard::Hook_m_Rs_Clone() {
  if (m_Rs_Clone_Hooked.lock() == m_Rs_Clone)
    return;
  m_Rs_Clone_Events = {};
  m_Rs_Clone_Hooked = m_Rs_Clone;
  if (m_Rs_Clone) {
    m_Rs_Clone_Events = m_Rs_Clone->OnRecordChangeComplete(
        [this](const ado::RecordChangeEvent&) { m_Rs_Clone_RecordChangeComplete(); });
  }
}

void frmWizard::m_Rs_Clone_RecordChangeComplete() {
  if (!filesources::GridModule().gblnCheckBoxesPositioning)
    DataGridCheckBoxesPosition(0, cb);
}

void frmWizard::cb_Click(int32_t index) {
  if (m_Rs_Recordcount() == 0)
    return;
  Quietly([&] {
    Hook_m_Rs_Clone();
    // Box index and visible row index are the same number, so the row's bookmark takes the clone
    // to the clicked record.
    m_Rs_Clone->SetBookmark(dgVData.RowBookmark(index));
  });
  Quietly([&] {
    ado::Field ticked = m_Rs_Clone->Fields(0);
    // Read before the write, because the count moves only when the stored value really changes;
    // writing the same value again leaves it alone.
    const com::Variant old = ticked.Value();
    const bool wasTicked = !old.IsNull() && runtime::CStr(old) == "True";
    ticked.SetValue(
        com::Variant(std::string(cb(index).Value() != forms::vbUnchecked ? "True" : "False")));
    const std::string now = runtime::CStr(ticked.Value());
    int32_t count = runtime::CLng(com::Variant(dgVData.Tag()));
    if (now == "True" && !wasTicked)
      ++count;
    else if (now == "False" && wasTicked)
      --count;
    dgVData.SetTag(std::to_string(count));
  });
  // A step of its own, so the caption is set from the Tag even when the write above failed.
  Quietly([&] {
    lblSelected.SetCaption(
        SelectedText(runtime::CLng(com::Variant(dgVData.Tag())), m_Rs_Recordcount()));
  });
}

namespace {

// Positions count from 1, and the one Field object follows the current record, so it is fetched
// once. An empty recordset is left untouched; otherwise the cursor ends on the last record. The
// Tag is left to the caller.
void TickEveryRow(ado::Recordset& rs, const char* value) {
  ado::Field ticked = rs.Fields(kTickedColumn);
  const com::Variant v{std::string(value)};
  const int32_t count = rs.RecordCount();
  for (int32_t position = 1; position <= count; ++position) {
    rs.SetAbsolutePosition(position);
    ticked.SetValue(v);
  }
}

}  // namespace

void frmWizard::cmdDataSelectAll_Click() {
  const std::string tag = dgVData.Tag();
  // An empty Tag means there is no count to work from; a Tag equal to the record count means all
  // rows are ticked already.
  if (tag.empty() || runtime::CLng(com::Variant(tag)) == m_Rs_Recordcount())
    return;
  SetMousePointer(forms::vbHourglass);
  cmdDataDeselectAll_Click();
  // Detached so that the grid doesn't follow the cursor through every row.
  dgVData.SetDataSource(nullptr);
  TickEveryRow(*m_Rs, "True");
  dgVData.SetDataSource(m_Rs);
  runtime::DoEvents();
  // The column set-up comes after the rebinding, since the grid's columns depend on its data
  // source.
  SetCheckboxFormat();
  chkShowAllFields_Click();
  dgVData.Refresh();
  dgVData.SetTag(std::to_string(m_Rs->RecordCount()));
  lblSelected.SetCaption(SelectedText(m_Rs->RecordCount(), m_Rs_Recordcount()));
  SetMousePointer(forms::vbDefault);
}

void frmWizard::cmdDataDeselectAll_Click() {
  const std::string tag = dgVData.Tag();
  if (tag.empty() || runtime::CLng(com::Variant(tag)) == 0)
    return;
  SetMousePointer(forms::vbHourglass);
  dgVData.SetDataSource(nullptr);
  TickEveryRow(*m_Rs, "False");
  dgVData.SetDataSource(m_Rs);
  SetCheckboxFormat();
  chkShowAllFields_Click();
  dgVData.Refresh();
  // Set outright, as TickEveryRow changes rows without counting them.
  dgVData.SetTag("0");
  lblSelected.SetCaption(SelectedText(0, m_Rs_Recordcount()));
  SetMousePointer(forms::vbDefault);
}

}  // namespace corvane::wizard
