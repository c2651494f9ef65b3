// Shared row storage and the bookkeeping of the views over it.
#include "platform/ado/row_store.h"

#include <algorithm>

#include "platform/ado/value_compare.h"

namespace corvane::ado {

// Keeps a shared set of rows and, for its views, the row indices they show and their cursors.
// Erasing a row empties its slot and then has the living views drop the index and correct their
// cursors. A new row reaches a view only through View::Appended, not through RowStore::Append. The
// map from row to position is built on the first lookup and reused until a change makes it stale.
int64_t View::PositionOf(uint32_t row) {
  if (!posValid_) {
    posOf_.assign(posOf_.size(), -1);
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i] >= posOf_.size())
        posOf_.resize(order[i] + 1, -1);
      posOf_[order[i]] = static_cast<int64_t>(i);
    }
    posValid_ = true;
  }
  return row < posOf_.size() ? posOf_[row] : -1;
}

void View::Appended(uint32_t row) {
  order.push_back(row);
  if (posValid_) {
    if (row >= posOf_.size())
      posOf_.resize(row + 1, -1);
    posOf_[row] = static_cast<int64_t>(order.size() - 1);
  }
}

void View::Removed(uint32_t row) {
  int64_t at = -1;
  if (posValid_) {
    at = row < posOf_.size() ? posOf_[row] : -1;
  } else {
    for (size_t i = order.size(); i-- > 0;) {
      if (order[i] == row) {
        at = static_cast<int64_t>(i);
        break;
      }
    }
  }
  if (at < 0)
    return;
  order.erase(order.begin() + at);
  if (posValid_) {
    posOf_[row] = -1;
    // Taking out the last entry shifts no other, so the map stays right. With order {4, 7, 9},
    // removing 9 leaves size 2, equal to at; removing 7 moves 9 from 2 to 1, so the map must be
    // rebuilt.
    if (static_cast<size_t>(at) != order.size())
      posValid_ = false;
  }
  if (pos == at) {
    currentDeleted = true;
  } else if (pos > at) {
    --pos;
  }
}

RowStore::RowStore(std::vector<Column> cols) : columns(std::move(cols)) {
  for (size_t i = 0; i < columns.size(); ++i)
    byName.emplace(FoldedKey(columns[i].name), i);
}

int RowStore::Find(std::string_view name) const {
  const auto it = byName.find(FoldedKey(name));
  return it == byName.end() ? -1 : static_cast<int>(it->second);
}

uint32_t RowStore::Append(Row row) {
  rows.push_back(std::move(row));
  deleted.push_back(0);
  ++live;
  return static_cast<uint32_t>(rows.size() - 1);
}

void RowStore::Erase(uint32_t row) {
  if (!Live(row))
    return;
  deleted[row] = 1;
  // Drops the cells but keeps the slot, so the indices of later rows do not move.
  rows[row] = Row();
  --live;
  std::erase_if(views, [](const auto& w) { return w.expired(); });
  for (const auto& w : views) {
    if (auto v = w.lock())
      v->Removed(row);
  }
}

void RowStore::Register(const std::shared_ptr<View>& view) {
  std::erase_if(views, [](const auto& w) { return w.expired(); });
  views.push_back(view);
}

}  // namespace corvane::ado
