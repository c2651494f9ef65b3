// A recordset's view of the shared rows: Filter, Sort, Find and Clone.
#include <algorithm>
#include <numeric>

#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset.h"
#include "platform/ado/row_store.h"
#include "platform/ado/value_compare.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"

namespace corvane::ado {

namespace {

// Maintains view_->order, the store indices of the rows this recordset shows, and view_->pos, the
// cursor's index in that list: -1 is before the first row, order.size() past the last. Text for
// Filter, Sort or Find is parsed and handed to the overload taking structured values, which
// commits a pending edit before it works. A new filter rescans the store through Rebuild, which
// also applies the current sort; a new sort only reorders the rows already listed. Both build the
// new list aside and swap it in at the end. Find moves just the cursor, and Clone sets up a
// separate view over the same store.
Criteria Parsed(std::string_view text, std::string_view what) {
  try {
    return ParseCriteria(text);
  } catch (const CriteriaError& e) {
    // Turns the parser's exception into the ComError that callers expect; a bad filter's detail
    // reads "(Filter: ", then the parser's message.
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(" + std::string(what) + ": " + e.what() + ")");
  }
}

// Orders `order` (indices of rows in the store) by the sort keys, whose
// columns are `keyColumns`; stable, so ties keep the order they came in. The
// sort value of each row and key is computed once; folded texts are kept
// end to end in one buffer, so a sort of many rows holds little more than
// the keys' own bytes.
void SortRows(const RowStore& store, const std::vector<SortKey>& keys,
              const std::vector<size_t>& keyColumns, std::vector<uint32_t>& order) {
  // A text key is its place in `texts`; a number key its index in
  // `numbers`. Null is a length of kNull.
  struct Key {
    // An offset rather than a pointer or view, because the text buffer may still grow and move
    // while the keys are being filled in.
    uint32_t at = 0;
    uint32_t length = 0;
  };
  constexpr uint32_t kNull = UINT32_MAX;
  const auto& columns = store.columns;
  const size_t nk = keyColumns.size();
  // One flat table, row by row: the key k of the row at position i is values[i * nk + k]. With two
  // keys, the second key of the row at position 1 is entry 3.
  std::vector<Key> values(order.size() * nk);
  std::vector<bool> textual(nk);
  for (size_t k = 0; k < nk; ++k)
    textual[k] = IsTextType(columns[keyColumns[k]].type);
  std::string texts;
  std::vector<double> numbers;
  // The folded texts take about as many bytes as the values themselves.
  size_t textBytes = 0;
  // A first pass only adds up sizes, so the buffer is reserved once; the extra eighth leaves room
  // for texts that grow when folded.
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t k = 0; k < nk; ++k) {
      if (textual[k]) {
        if (const CellBytes cell = store.rows[order[i]].Cell(keyColumns[k]))
          textBytes += cell->size();
      }
    }
  }
  texts.reserve(textBytes + textBytes / 8);
  for (size_t i = 0; i < order.size(); ++i) {
    const Row& row = store.rows[order[i]];
    for (size_t k = 0; k < nk; ++k) {
      const SortValue v = MakeSortValue(columns[keyColumns[k]], row.Cell(keyColumns[k]));
      Key& key = values[i * nk + k];
      if (v.isNull) {
        key.length = kNull;
      } else if (textual[k]) {
        key.at = static_cast<uint32_t>(texts.size());
        key.length = static_cast<uint32_t>(v.text.size());
        texts += v.text;
      } else {
        // The length stays 0 for a number, which keeps it distinct from kNull in the comparison.
        key.at = static_cast<uint32_t>(numbers.size());
        numbers.push_back(v.number);
      }
    }
  }
  const std::string_view all(texts);
  auto compare = [&](const Key& a, const Key& b, bool text) {
    // Two Nulls are equal, so the next key decides; a single Null comes before any value.
    if (a.length == kNull || b.length == kNull)
      return a.length == b.length ? 0 : (a.length == kNull ? -1 : 1);
    if (text) {
      const int c = all.substr(a.at, a.length).compare(all.substr(b.at, b.length));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double x = numbers[a.at];
    const double y = numbers[b.at];
    return x < y ? -1 : (x > y ? 1 : 0);
  };
  // Sorts positions in order, not store indices, because values is laid out by position.
  std::vector<uint32_t> idx(order.size());
  std::iota(idx.begin(), idx.end(), 0u);
  std::stable_sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) {
    for (size_t k = 0; k < nk; ++k) {
      int c = compare(values[a * nk + k], values[b * nk + k], textual[k]);
      // Flipping the sign, rather than reversing the result, keeps ties in storage order for
      // descending keys as well. It also puts Nulls last there.
      if (keys[k].descending)
        c = -c;
      if (c != 0)
        return c < 0;
    }
    return false;
  });
  // Turns positions back into store indices: with order 7, 2, 9 and sorted positions 1, 2, 0 the
  // result is 2, 9, 7. Writing in place works because the reads of row numbers come from order.
  for (size_t i = 0; i < idx.size(); ++i)
    idx[i] = order[idx[i]];
  order.swap(idx);
}

}  // namespace

// Recomputes the view from the filter and sort, and goes to its first row.
void Recordset::Rebuild() {
  const auto& columns = store_->columns;
  const CompiledCriteria test(filter_, columns, kRecordsetSource);
  std::vector<uint32_t> order;
  order.reserve(store_->live);
  // Going up through the store gives storage order, which the stable sort below relies on for its
  // ties.
  for (uint32_t r = 0; r < store_->rows.size(); ++r) {
    if (store_->deleted[r])
      continue;
    if (test.Empty() || test.Matches(store_->rows[r]))
      order.push_back(r);
  }
  if (!sortKeys_.empty()) {
    std::vector<size_t> keyColumns;
    for (const auto& k : sortKeys_) {
      const int i = store_->Find(k.column);
      if (i < 0)
        RaiseAdo(adoerr::kItemNotFound, kRecordsetSource, "(sort field '" + k.column + "')");
      keyColumns.push_back(static_cast<size_t>(i));
    }
    SortRows(*store_, sortKeys_, keyColumns, order);
  }
  // What can raise for a bad filter or sort field comes before this swap, so the old view is still
  // whole when SetFilter catches the error.
  view_->order.swap(order);
  view_->filtered = !filter_.Empty();
  view_->Invalidate();
  view_->currentDeleted = false;
  view_->pos = view_->order.empty() ? -1 : 0;
}

com::Variant Recordset::Filter() const {
  // Without a filter the answer is the Long adFilterNone, not an empty string.
  if (filter_.Empty())
    return com::Variant(static_cast<int32_t>(adFilterNone));
  return com::Variant(filterText_);
}

void Recordset::SetFilter(const com::Variant& filter) {
  if (filter.IsString()) {
    SetFilter(std::string_view(*filter.Get<std::string>()));
    return;
  }
  if (filter.IsNumber() && runtime::CLng(filter) == adFilterNone) {
    SetFilter(Criteria{});
    return;
  }
  if (filter.IsNumber()) {
    RaiseAdo(adoerr::kNotSupported, kRecordsetSource,
             "(only adFilterNone is supported among the filter groups)");
  }
  RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
           "(a filter is a criteria string or adFilterNone)");
}

void Recordset::SetFilter(std::string_view criteria) {
  RequireOpen();
  Criteria parsed = Parsed(criteria, "Filter");
  SetFilter(parsed);
  // Must follow the call above, which stores its own formatted text; the caller's wording replaces
  // it so that Filter returns what was assigned.
  filterText_ = parsed.Empty() ? std::string() : std::string(criteria);
}

void Recordset::SetFilter(const Criteria& criteria) {
  RequireOpen();
  CommitPending();
  // Rebuild reads filter_, so the new criteria must be in place before it runs; the copy puts the
  // old ones back if it raises.
  const Criteria previous = filter_;
  filter_ = criteria;
  try {
    Rebuild();
  } catch (...) {
    filter_ = previous;
    throw;
  }
  filterText_ = FormatCriteria(criteria);
}

void Recordset::SetSort(std::string_view sort) {
  RequireOpen();
  std::vector<SortKey> keys;
  try {
    keys = ParseSort(sort);
  } catch (const CriteriaError& e) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(Sort: " + std::string(e.what()) + ")");
  }
  SetSort(keys);
  sortText_ = keys.empty() ? std::string() : std::string(sort);
}

// Sorting keeps the rows now in the view (the filter's, plus rows added
// since), in the new order.
void Recordset::SetSort(const std::vector<SortKey>& keys) {
  RequireOpen();
  CommitPending();
  // All names are checked before sortKeys_ changes, so an unknown field leaves the earlier sort in
  // force.
  for (const auto& k : keys) {
    if (store_->Find(k.column) < 0) {
      RaiseAdo(adoerr::kItemNotFound, kRecordsetSource, "(sort field '" + k.column + "')");
    }
  }
  sortKeys_ = keys;
  sortText_ = FormatSort(keys);
  // Starts from the present view instead of calling Rebuild, which would drop rows that were
  // edited out of the filter. A view of 4, 1, 3 goes back to 1, 3, 4 first, so the previous sort
  // has no influence on ties; with no keys that is the final order.
  std::vector<uint32_t> order = view_->order;
  std::sort(order.begin(), order.end());  // storage order; ties keep it
  if (!keys.empty()) {
    std::vector<size_t> keyColumns;
    for (const auto& k : keys)
      keyColumns.push_back(static_cast<size_t>(store_->Find(k.column)));
    SortRows(*store_, keys, keyColumns, order);
  }
  view_->order.swap(order);
  view_->Invalidate();
  view_->currentDeleted = false;
  view_->pos = view_->order.empty() ? -1 : 0;
}

void Recordset::Find(std::string_view criterion, int32_t skipRecords, SearchDirection direction,
                     const com::Variant& start) {
  RequireOpen();
  const Criteria parsed = Parsed(criterion, "Find");
  // The outer size is tested first, so anyOf[0] is not read when the criterion has no condition at
  // all.
  if (parsed.anyOf.size() != 1 || parsed.anyOf[0].size() != 1) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(Find takes a single condition on one field: \"" + std::string(criterion) + "\")");
  }
  Find(parsed.anyOf[0][0], skipRecords, direction, start);
}

void Recordset::Find(const Condition& condition, int32_t skipRecords, SearchDirection direction,
                     const com::Variant& start) {
  RequireOpen();
  CommitPending();
  const CompiledCriteria test(Criteria::Where(condition), store_->columns, kRecordsetSource);
  const auto size = static_cast<int64_t>(view_->order.size());
  const bool forward = direction != SearchDirection::adSearchBackward;
  // Where the search starts, before skipping.
  int64_t from = 0;
  if (start.IsEmpty()) {
    // The current row itself is the first one tested, so a caller looking for the next match
    // passes a skipRecords of 1.
    from = view_->pos;
    // After a Delete the cursor's place holds the row after the deleted one.
    if (view_->currentDeleted && !forward)
      --from;
    // An empty view does not raise here: the loops below find nothing and leave the cursor at one
    // end.
    if (!view_->currentDeleted && (from < 0 || from >= size) && size > 0) {
      // No current row: forward from BOF starts at the first row, backward
      // from EOF at the last.
      if (forward && from < 0) {
        from = 0;
      } else if (!forward && from >= size) {
        from = size - 1;
      } else {
        RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
      }
    }
  } else if (start.Get<int32_t>() || start.Get<int16_t>()) {
    // The type tells the two kinds of start apart: an integer is one of the adBookmark constants,
    // a Double is a row's bookmark.
    const int32_t which = runtime::CLng(start);
    if (which == adBookmarkFirst) {
      from = 0;
    } else if (which == adBookmarkLast) {
      from = size - 1;
    } else if (which == adBookmarkCurrent) {
      from = view_->pos;
    } else {
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(Find's start is not a bookmark)");
    }
  } else {
    double b = 0;
    if (const auto* d = start.Get<double>()) {
      b = *d;
    } else {
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(Find's start is not a bookmark)");
    }
    const int64_t row = RowOfBookmark(b);
    // A bookmark can name a live row that this view's filter leaves out, so the row must also have
    // a position here.
    const int64_t at = row >= 0 ? view_->PositionOf(static_cast<uint32_t>(row)) : -1;
    if (at < 0)
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
               "(Find's start bookmark names no row in this view)");
    from = at;
  }
  if (skipRecords < 0)
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(negative SkipRecords)");
  // Reached only after the checks on start and skipRecords, so a refused argument leaves the
  // cursor where it was.
  view_->currentDeleted = false;
  if (forward) {
    for (int64_t p = from + skipRecords; p < size; ++p) {
      // The lower bound matters when from is -1, as with adBookmarkLast on an empty view. The
      // positions are 64-bit, so adding a large skip cannot overflow.
      if (p >= 0 && test.Matches(store_->rows[view_->order[static_cast<size_t>(p)]])) {
        view_->pos = p;
        return;
      }
    }
    view_->pos = size;
  } else {
    for (int64_t p = from - skipRecords; p >= 0; --p) {
      // Here the upper bound matters: adBookmarkFirst on an empty view gives position 0 with no
      // row behind it.
      if (p < size && test.Matches(store_->rows[view_->order[static_cast<size_t>(p)]])) {
        view_->pos = p;
        return;
      }
    }
    view_->pos = -1;
  }
}

std::shared_ptr<Recordset> Recordset::Clone() {
  RequireOpen();
  CommitPending();
  auto clone = Create();
  // Shares the rows themselves; the filter, sort, event handlers and failure settings of this
  // recordset are not passed on.
  clone->store_ = store_;
  clone->view_ = std::make_shared<View>();
  store_->Register(clone->view_);
  clone->open_ = true;
  clone->ResetView();
  return clone;
}

}  // namespace corvane::ado
