// The storage a recordset and its clones share: the columns, the rows (a
// row's index + 1 is its bookmark; a deleted row leaves a hole so bookmarks
// never move), and the views of the recordsets that look at it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ado/column.h"

namespace corvane::ado {

// One recordset's view: the rows it shows, in order, and its cursor.
struct View {
  std::vector<uint32_t> order;  // row indices in view order
  bool filtered = false;        // a filter is set: clones' new rows stay out
  // Cursor: a position in `order`; -1 is BOF, order.size() is EOF.
  int64_t pos = -1;
  bool currentDeleted = false;  // the current row was deleted (pos is where it was)

  // Position of a row in `order`, or -1; kept lazily.
  int64_t PositionOf(uint32_t row);
  void Invalidate() { posValid_ = false; }
  void Appended(uint32_t row);
  // Removes a row; keeps the cursor on the same row (or marks it deleted).
  void Removed(uint32_t row);

 private:
  std::vector<int64_t> posOf_;
  bool posValid_ = false;
};

struct RowStore {
  std::vector<Column> columns;
  std::unordered_map<std::string, size_t> byName;  // folded name -> index
  std::vector<Row> rows;
  std::vector<uint8_t> deleted;
  size_t live = 0;
  std::vector<std::weak_ptr<View>> views;

  explicit RowStore(std::vector<Column> cols);
  // Index of a column by name without regard to case, or -1.
  int Find(std::string_view name) const;
  uint32_t Append(Row row);
  void Erase(uint32_t row);
  bool Live(uint32_t row) const { return row < rows.size() && !deleted[row]; }
  void Register(const std::shared_ptr<View>& view);
};

}  // namespace corvane::ado
