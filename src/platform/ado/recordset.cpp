// The recordset's life cycle, rows and cursor.
#include "platform/ado/recordset.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/row_store.h"
#include "platform/ado/value_compare.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"

namespace corvane::ado {

// Keeps rows in a RowStore that clones can share, and a cursor in a View. The view's order lists
// the store rows it shows, and pos indexes that order: -1 is before the first row, order.size()
// after the last. Open builds a store from the pending columns and Adopt gives it a fresh view.
// Field access goes from pos through order to the store row, while the move methods commit a
// pending AddNew before they change pos. Bookmarks are store row numbers plus one, so they do not
// depend on the order shown.
std::shared_ptr<Recordset> Recordset::Create() {
  return std::make_shared<Recordset>(Key{});
}

Recordset::Recordset(Key) : handlers_(std::make_shared<RecordChangeHandlers>()) {}

Recordset::~Recordset() = default;

const std::vector<Column>& Recordset::Columns() const {
  return store_ ? store_->columns : pendingColumns_;
}

void Recordset::RequireOpen() const {
  if (!open_)
    RaiseAdo(adoerr::kObjectClosed, kRecordsetSource);
}

// Counts the capacity the vectors have reserved, not just the rows in use, and includes deleted
// rows still held in the store.
size_t Recordset::StoredBytes() const {
  if (!store_)
    return 0;
  size_t total = store_->rows.capacity() * sizeof(Row) + store_->deleted.capacity();
  for (const Row& r : store_->rows)
    total += r.ByteSize();
  return total;
}

// open_ is tested first because Close drops view_, which the other tests read.
bool Recordset::HasCurrent() const {
  return open_ && !view_->currentDeleted && view_->pos >= 0 &&
         view_->pos < static_cast<int64_t>(view_->order.size());
}

// Returns an index into the store's rows, not a position in the view: with order {0, 2, 5} and pos
// 1 the result is 2. A closed recordset, a cursor off either end and a deleted current row all
// raise.
size_t Recordset::CurrentRow() const {
  RequireOpen();
  if (!HasCurrent())
    RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
  return view_->order[static_cast<size_t>(view_->pos)];
}

void Recordset::Adopt(std::shared_ptr<RowStore> store) {
  store_ = std::move(store);
  view_ = std::make_shared<View>();
  // AddNew passes new rows to the registered views, this recordset's own among them; an
  // unregistered view would not receive them.
  store_->Register(view_);
  open_ = true;
  editMode_ = EditMode::adEditNone;
  filterText_.clear();
  filter_ = {};
  sortText_.clear();
  sortKeys_.clear();
  // The cached indices belong to the columns of the previous store. Kept across a change of store,
  // they could send AddNew's values to the wrong columns.
  lastNames_.clear();
  lastIndices_.clear();
  ResetView();
}

// The whole set of live rows in storage order, on the first row.
void Recordset::ResetView() {
  view_->order.clear();
  view_->order.reserve(store_->live);
  for (uint32_t r = 0; r < store_->rows.size(); ++r) {
    if (!store_->deleted[r])
      view_->order.push_back(r);
  }
  view_->filtered = false;
  view_->Invalidate();
  view_->currentDeleted = false;
  view_->pos = view_->order.empty() ? -1 : 0;
}

void Recordset::Open() {
  failures_.Check(Operation::Open, kRecordsetSource);
  if (open_)
    RaiseAdo(adoerr::kObjectOpen, kRecordsetSource);
  if (pendingColumns_.empty()) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(a recordset without a connection needs fields appended before Open)");
  }
  Adopt(std::make_shared<RowStore>(pendingColumns_));
}

// The planned failure is checked before anything changes, so a failed Close leaves the recordset
// open. A pending AddNew is dropped from edit mode without an event.
void Recordset::Close() {
  RequireOpen();
  failures_.Check(Operation::Close, kRecordsetSource);
  // The columns stay defined, so Open() makes the same shape again.
  pendingColumns_ = store_->columns;
  store_.reset();
  view_.reset();
  open_ = false;
  editMode_ = EditMode::adEditNone;
  filterText_.clear();
  filter_ = {};
  sortText_.clear();
  sortKeys_.clear();
}

// Handlers run inside this call and may use the recordset, so callers put the store, cursor and
// edit mode in order first.
void Recordset::RaiseChange(EventReason reason) {
  RecordChangeEvent e;
  e.reason = reason;
  e.recordset = this;
  handlers_->Raise(e);
}

Subscription Recordset::OnRecordChangeComplete(RecordChangeHandler handler) {
  const uint64_t id = handlers_->Add(std::move(handler));
  // The subscription holds the handler list weakly and may outlive the recordset. A caller that
  // discards the result unhooks the handler at once.
  return Subscription(handlers_, id);
}

// nullopt stores Null, which is distinct from an empty string. No event is raised here; that is
// left to the caller.
void Recordset::WriteCell(size_t row, size_t column, std::optional<std::string> value) {
  store_->rows[row].SetCell(store_->columns.size(), column,
                            value ? CellBytes(*value) : std::nullopt);
}

void Recordset::CommitPending() {
  if (editMode_ != EditMode::adEditAdd)
    return;
  // Cleared before the event, since a handler that calls Update or a move comes back here and
  // would otherwise raise the event again without end.
  editMode_ = EditMode::adEditNone;
  RaiseChange(EventReason::adRsnAddNew);
}

// The row goes into the store at once with Null in every column, and field writes then fill it in
// place. Its event waits for CommitPending, reached through Update, a move or another AddNew.
void Recordset::AddNew() {
  RequireOpen();
  failures_.Check(Operation::AddNew, kRecordsetSource);
  CommitPending();
  std::vector<CellBytes> none(store_->columns.size(), std::nullopt);
  const uint32_t row = store_->Append(Row(none));
  for (const auto& w : store_->views) {
    auto v = w.lock();
    // This recordset's own view takes the new row even when filtered, so the cursor can stand on
    // it; other views take it only when unfiltered.
    if (v && (v == view_ || !v->filtered))
      v->Appended(row);
  }
  view_->currentDeleted = false;
  view_->pos = static_cast<int64_t>(view_->order.size()) - 1;
  editMode_ = EditMode::adEditAdd;
}

void Recordset::AddNew(const std::vector<std::string>& names,
                       const std::vector<com::Variant>& values) {
  RequireOpen();
  failures_.Check(Operation::AddNew, kRecordsetSource);
  if (names.size() != values.size()) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(AddNew needs as many values as field names)");
  }
  CommitPending();
  const auto& columns = store_->columns;
  // Repeated calls with the same names in the same order skip the lookups. The cache is replaced
  // only once all names are found, so an unknown name leaves the earlier pair matched.
  if (names != lastNames_) {
    std::vector<size_t> indices;
    indices.reserve(names.size());
    for (const auto& n : names) {
      const int i = store_->Find(n);
      if (i < 0)
        RaiseAdo(adoerr::kItemNotFound, kFieldsSource, "(field '" + n + "')");
      indices.push_back(static_cast<size_t>(i));
    }
    lastNames_ = names;
    lastIndices_ = std::move(indices);
  }
  // Convert every value before anything is stored: a refused value adds no row.
  std::vector<CellBytes> cells(columns.size(), std::nullopt);
  // Each value has its own scratch string, alive until Append has run, so a cell that refers to
  // its scratch stays valid.
  std::vector<std::string> scratch(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    const size_t c = lastIndices_[k];
    // If a name occurs twice, the later value replaces the earlier one.
    cells[c] = ToStorageView(columns[c], values[k], scratch[k]);
  }
  const uint32_t row = store_->Append(Row(cells));
  for (const auto& w : store_->views) {
    auto v = w.lock();
    if (v && (v == view_ || !v->filtered))
      v->Appended(row);
  }
  view_->currentDeleted = false;
  view_->pos = static_cast<int64_t>(view_->order.size()) - 1;
  RaiseChange(EventReason::adRsnAddNew);
}

void Recordset::AddNew(const com::Variant& names, const com::Variant& values) {
  std::vector<std::string> n;
  std::vector<com::Variant> v;
  if (names.IsArray() != values.IsArray()) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(AddNew takes two arrays or a single name and value)");
  }
  if (names.IsArray()) {
    const auto& na = names.AsArray();
    const auto& va = values.AsArray();
    if (na.Dimensions() != 1 || va.Dimensions() != 1) {
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
               "(AddNew takes one-dimensional arrays)");
    }
    n.reserve(na.ElementCount());
    for (const auto& e : na.Elements())
      n.push_back(runtime::CStr(e));
    v = va.Elements();
  } else {
    n.push_back(runtime::CStr(names));
    v.push_back(values);
  }
  // Arrays of unequal length are refused in this call, which also does the open check and the
  // planned-failure count.
  AddNew(n, v);
}

void Recordset::Update() {
  RequireOpen();
  failures_.Check(Operation::Update, kRecordsetSource);
  CommitPending();
}

void Recordset::CancelUpdate() {
  RequireOpen();
  if (editMode_ != EditMode::adEditAdd)
    return;
  editMode_ = EditMode::adEditNone;
  // The new row is gone already when a clone deleted it.
  if (!HasCurrent())
    return;
  // The moves commit first and so end adEditAdd, which leaves the cursor here on the new row.
  const uint32_t row = view_->order[static_cast<size_t>(view_->pos)];
  store_->Erase(row);
  // The row never existed: the cursor goes to the last row.
  view_->currentDeleted = false;
  view_->pos = static_cast<int64_t>(view_->order.size()) - 1;
  RaiseChange(EventReason::adRsnUndoAddNew);
}

// A pending new row deleted this way raises adRsnDelete with no adRsnAddNew before it. CurrentRow
// comes first, so a call without a current row does not use up a planned failure.
void Recordset::Delete() {
  const size_t row = CurrentRow();
  failures_.Check(Operation::Delete, kRecordsetSource);
  editMode_ = EditMode::adEditNone;
  store_->Erase(static_cast<uint32_t>(row));
  RaiseChange(EventReason::adRsnDelete);
}

// --- navigation

bool Recordset::IsBOF() const {
  RequireOpen();
  // On a deleted row both IsBOF and IsEOF are false, even when the deletion emptied the view; the
  // next move settles where the cursor is.
  if (view_->currentDeleted)
    return false;
  return view_->order.empty() || view_->pos < 0;
}

bool Recordset::IsEOF() const {
  RequireOpen();
  if (view_->currentDeleted)
    return false;
  return view_->order.empty() || view_->pos >= static_cast<int64_t>(view_->order.size());
}

void Recordset::MoveFirst() {
  RequireOpen();
  CommitPending();
  if (view_->order.empty())
    RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
  view_->currentDeleted = false;
  view_->pos = 0;
}

void Recordset::MoveLast() {
  RequireOpen();
  CommitPending();
  if (view_->order.empty())
    RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
  view_->currentDeleted = false;
  view_->pos = static_cast<int64_t>(view_->order.size()) - 1;
}

void Recordset::MoveNext() {
  RequireOpen();
  CommitPending();
  const auto size = static_cast<int64_t>(view_->order.size());
  if (view_->currentDeleted) {
    // The deleted row's place now holds the row after it.
    view_->currentDeleted = false;
    // Deleting the last of three rows leaves pos 2 and size 2, which is already EOF without a
    // step.
    if (view_->pos > size)
      view_->pos = size;
    return;
  }
  // Stepping off the last row is allowed and gives EOF; only a further call raises. From BOF, -1
  // becomes 0, the first row.
  if (view_->pos >= size || size == 0)
    RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
  ++view_->pos;
}

void Recordset::MovePrevious() {
  RequireOpen();
  CommitPending();
  if (view_->currentDeleted) {
    view_->currentDeleted = false;
    // Rows before the deleted one keep their places, so a full step is right here: from a deleted
    // pos 0 it gives -1, BOF.
    --view_->pos;
    return;
  }
  if (view_->pos < 0 || view_->order.empty())
    RaiseAdo(adoerr::kBofOrEof, kRecordsetSource);
  --view_->pos;
}

void Recordset::Move(int32_t numRecords) {
  RequireOpen();
  CommitPending();
  // Move 0 changes nothing but raises when there is no current row.
  if (numRecords == 0) {
    CurrentRow();
    return;
  }
  const auto size = static_cast<int64_t>(view_->order.size());
  int64_t target = view_->pos + numRecords;
  // The following row has already slid into the deleted row's place, so a forward move counts one
  // less: from a deleted pos 3, Move 1 stays at 3 and Move 2 goes to 4.
  if (view_->currentDeleted && numRecords > 0)
    --target;
  view_->currentDeleted = false;
  // Unlike MoveNext, a move too far stops at BOF or EOF instead of raising: with 5 rows and pos 3,
  // Move 10 gives 13, cut to 5. The 64-bit sum cannot overflow on a large count.
  if (target < 0)
    target = -1;
  if (target > size)
    target = size;
  view_->pos = target;
}

int32_t Recordset::RecordCount() const {
  RequireOpen();
  return static_cast<int32_t>(view_->order.size());
}

int32_t Recordset::AbsolutePosition() const {
  RequireOpen();
  if (view_->currentDeleted)
    return adPosUnknown;
  // Tested before BOF, because an empty view normally has pos -1 and would otherwise report
  // adPosBOF.
  if (view_->order.empty())
    return adPosUnknown;
  if (view_->pos < 0)
    return adPosBOF;
  if (view_->pos >= static_cast<int64_t>(view_->order.size()))
    return adPosEOF;
  return static_cast<int32_t>(view_->pos + 1);
}

void Recordset::SetAbsolutePosition(int32_t position) {
  RequireOpen();
  // The commit precedes the range test, so a refused position still ends a pending AddNew.
  CommitPending();
  if (position < 1 || position > static_cast<int32_t>(view_->order.size())) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(AbsolutePosition " + std::to_string(position) + " is outside 1 to " +
                 std::to_string(view_->order.size()) + ")");
  }
  view_->currentDeleted = false;
  view_->pos = position - 1;
}

void Recordset::SetAbsolutePosition(const com::Variant& position) {
  int32_t p = 0;
  try {
    p = runtime::CLng(position);
  } catch (const com::ComError&) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(AbsolutePosition needs a number)");
  }
  SetAbsolutePosition(p);
}

int64_t Recordset::RowOfBookmark(double bookmark) const {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
  // range also keeps the cast below within bounds.
  if (!(bookmark >= 1 && bookmark <= static_cast<double>(store_->rows.size())))
    return -1;
  const auto row = static_cast<int64_t>(bookmark) - 1;
  // Refuses fractions and deleted rows: 2.5 is cut to 2, giving row 1, and 1 + 1 is not 2.5.
  if (static_cast<double>(row + 1) != bookmark || !store_->Live(static_cast<uint32_t>(row)))
    return -1;
  return row;
}

com::Variant Recordset::Bookmark() const {
  const size_t row = CurrentRow();
  return com::Variant(static_cast<double>(row + 1));
}

// Leaves the cursor alone and returns an empty Variant for a position out of range instead of
// raising. With order {4, 1}, position 1 gives bookmark 5.
com::Variant Recordset::BookmarkAt(int32_t position) const {
  RequireOpen();
  if (position < 1 || position > static_cast<int32_t>(view_->order.size()))
    return com::Variant();
  return com::Variant(static_cast<double>(view_->order[static_cast<size_t>(position - 1)]) + 1);
}

void Recordset::SetBookmark(const com::Variant& bookmark) {
  RequireOpen();
  CommitPending();
  double b = 0;
  if (const auto* d = bookmark.Get<double>()) {
    b = *d;
  } else if (bookmark.IsNumber()) {
    b = runtime::CDbl(bookmark);
  } else {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(not a bookmark)");
  }
  const int64_t row = RowOfBookmark(b);
  if (row < 0)
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(the bookmark names no row)");
  // A live row may still be absent from this view, for instance when filtered out; the cursor then
  // stays where it was.
  const int64_t at = view_->PositionOf(static_cast<uint32_t>(row));
  if (at < 0) {
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
             "(the bookmark's row is not in this recordset's view)");
  }
  view_->currentDeleted = false;
  view_->pos = at;
}

}  // namespace corvane::ado
