// SheetData: sorted cell storage, bounding boxes and the look-ups that
// UsedRange, CurrentRegion and Find are built on.
#include "platform/excel/sheet_data.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace corvane::excel {

// Collects a sheet's cells while a file is read and then answers look-ups on them. Set,
// MarkFormatted and IncludeInUsedArea widen the used box, and Set also appends the cell. Finish
// sorts the cells, merges repeats and derives the value box and the column index. At, RowHasValue
// and ColumnHasValue are binary searches over those two orders, so they give right answers only
// once Finish has run after the last Set.
void CellBox::Include(int32_t row, int32_t column) {
  if (IsEmpty()) {
    top = bottom = row;
    left = right = column;
    return;
  }
  top = std::min(top, row);
  bottom = std::max(bottom, row);
  left = std::min(left, column);
  right = std::max(right, column);
}

void CellBox::Include(const CellBox& other) {
  // An empty box has zeros for corners; including them would drag this box to row 0.
  if (other.IsEmpty()) {
    return;
  }
  Include(other.top, other.left);
  Include(other.bottom, other.right);
}

com::Date CellDate(double serial) {
  // 86400000 is the number of milliseconds in a day. A serial of 0.50000000001 scales to
  // 43200000.000864, rounds to 43200000 and comes back as 0.5.
  return com::Date{std::round(serial * 86400000.0) / 86400000.0};
}

bool HoldsValue(const com::Variant& value) {
  if (value.IsEmpty() || value.IsNull()) {
    return false;
  }
  const std::string* text = value.Get<std::string>();
  // A null pointer means the value is not text, so numbers, errors, zero and False all count as
  // content.
  return text == nullptr || !text->empty();
}

SheetData::SheetData(std::string name, SheetKind kind, int32_t maxRows, int32_t maxColumns)
    : name_(std::move(name)), kind_(kind), maxRows_(maxRows), maxColumns_(maxColumns) {}

void SheetData::Set(int32_t row, int32_t column, com::Variant value) {
  // Returns before the used box is touched, so a blank cell does not widen it. An empty text does
  // get stored and widens it, though HoldsValue will not count it.
  if (value.IsEmpty()) {
    return;
  }
  usedBox_.Include(row, column);
  cells_.push_back(Entry{row, column, std::move(value)});
}

void SheetData::MarkFormatted(int32_t row, int32_t column) {
  usedBox_.Include(row, column);
}

void SheetData::IncludeInUsedArea(const CellBox& box) {
  usedBox_.Include(box);
}

void SheetData::Finish() {
  // Readers emit cells in file order, which is almost always sorted already;
  // a stable sort keeps the last value written for a repeated cell last.
  auto key = [](const Entry& e) { return std::tie(e.row, e.column); };
  if (!std::is_sorted(cells_.begin(), cells_.end(),
                      [&](const Entry& a, const Entry& b) { return key(a) < key(b); })) {
    std::stable_sort(cells_.begin(), cells_.end(),
                     [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  }
  std::vector<Entry> unique;
  unique.reserve(cells_.size());
  for (auto& e : cells_) {
    // After the sort repeats are neighbours, so comparing with the last kept entry is enough. "a"
    // and then "b" set for the same cell leave one entry holding "b".
    if (!unique.empty() && unique.back().row == e.row && unique.back().column == e.column) {
      unique.back().value = std::move(e.value);
    } else {
      unique.push_back(std::move(e));
    }
  }
  cells_ = std::move(unique);
  // Rebuilt from the merged cells, since an overwritten value may no longer count. usedBox_ is
  // left alone because formatted blanks are not in cells_ and could not be recovered.
  valueBox_ = {};
  for (const auto& e : cells_) {
    if (HoldsValue(e.value)) {
      valueBox_.Include(e.row, e.column);
    }
  }
  columnOrder_.resize(cells_.size());
  for (uint32_t i = 0; i < columnOrder_.size(); ++i) {
    columnOrder_[i] = i;
  }
  // Each position occurs once by now, so an unstable sort gives one fixed result. The indices are
  // valid only while cells_ keeps this order.
  std::sort(columnOrder_.begin(), columnOrder_.end(), [&](uint32_t a, uint32_t b) {
    return std::tie(cells_[a].column, cells_[a].row) < std::tie(cells_[b].column, cells_[b].row);
  });
}

const com::Variant& SheetData::At(int32_t row, int32_t column) const {
  // Static, so the returned reference stays valid after the call.
  static const com::Variant kEmpty;
  auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(row, column),
                             [](const Entry& e, const std::pair<int32_t, int32_t>& k) {
                               return std::tie(e.row, e.column) < std::tie(k.first, k.second);
                             });
  // lower_bound gives the first entry at or after the position, which may be another cell or the
  // end.
  if (it != cells_.end() && it->row == row && it->column == column) {
    return it->value;
  }
  return kEmpty;
}

bool SheetData::RowHasValue(int32_t row, int32_t c1, int32_t c2) const {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(row, c1),
                             [](const Entry& e, const std::pair<int32_t, int32_t>& k) {
                               return std::tie(e.row, e.column) < std::tie(k.first, k.second);
                             });
  // Starts at the first stored cell from c1 on and stops at the first value. An entry holding an
  // empty text does not end the walk.
  for (; it != cells_.end() && it->row == row && it->column <= c2; ++it) {
    if (HoldsValue(it->value)) {
      return true;
    }
  }
  return false;
}

bool SheetData::ColumnHasValue(int32_t column, int32_t r1, int32_t r2) const {
  auto it = std::lower_bound(columnOrder_.begin(), columnOrder_.end(), std::make_pair(column, r1),
                             [&](uint32_t i, const std::pair<int32_t, int32_t>& k) {
                               return std::tie(cells_[i].column, cells_[i].row) <
                                      std::tie(k.first, k.second);
                             });
  // The same walk as in RowHasValue, through columnOrder_, where the cells of one column lie next
  // to each other.
  for (; it != columnOrder_.end() && cells_[*it].column == column && cells_[*it].row <= r2; ++it) {
    if (HoldsValue(cells_[*it].value)) {
      return true;
    }
  }
  return false;
}

}  // namespace corvane::excel
