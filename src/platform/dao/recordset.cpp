// Recordset over rows read in full when it opens.
#include "platform/dao/recordset.h"

#include "platform/dao/dao_errors.h"
#include "platform/runtime/text.h"

namespace corvane::dao {

// Serves rows held in memory through a movable cursor. The recordset, its field collection and its
// single fields hold one shared state, so a field fetched once reads whichever row is current when
// its value is asked for. Reads and moves check the closed flag first, then use the position,
// which runs from -1 up to the row count.
struct RecordsetState {
  RowSet rows;
  excel::FaultPlanPtr faults;
  int64_t position = 0;  // 0-based; -1 before the first row (BOF), size at EOF
  bool closed = false;

  void CheckOpen() const {
    if (closed) {
      throw DaoError(err::kObjectInvalid);
    }
  }
  int64_t Size() const { return static_cast<int64_t>(rows.rows.size()); }
  bool HasCurrent() const { return position >= 0 && position < Size(); }
};

Field::Field(std::shared_ptr<RecordsetState> state, size_t index)
    : state_(std::move(state)), index_(index) {}

std::string Field::Name() const {
  state_->CheckOpen();
  return state_->rows.fieldNames.at(index_);
}

com::Variant Field::Value() const {
  state_->CheckOpen();
  // Comes before the row check, so an injected failure shows even when there is no current row.
  state_->faults->Check("Field.Value");
  if (!state_->HasCurrent()) {
    throw DaoError(err::kNoCurrentRecord);
  }
  return state_->rows.rows[static_cast<size_t>(state_->position)].at(index_);
}

int32_t Fields::Count() const {
  state_->CheckOpen();
  return static_cast<int32_t>(state_->rows.fieldNames.size());
}

std::shared_ptr<Field> Fields::Item(int32_t index) const {
  state_->CheckOpen();
  if (index < 0 || index >= Count()) {
    throw DaoError(err::kItemNotFound);
  }
  return std::make_shared<Field>(state_, static_cast<size_t>(index));
}

std::shared_ptr<Field> Fields::Item(std::string_view name) const {
  state_->CheckOpen();
  const auto& names = state_->rows.fieldNames;
  // If two names differ only in case, the first one wins.
  for (size_t i = 0; i < names.size(); ++i) {
    if (runtime::EqualsText(names[i], name)) {
      return std::make_shared<Field>(state_, i);
    }
  }
  throw DaoError(err::kItemNotFound);
}

Recordset::Recordset(RowSet rows, excel::FaultPlanPtr faults)
    : state_(std::make_shared<RecordsetState>()) {
  state_->rows = std::move(rows);
  state_->faults = std::move(faults);
}

std::shared_ptr<Fields> Recordset::Fields() const {
  state_->CheckOpen();
  return std::make_shared<dao::Fields>(state_);
}

bool Recordset::Eof() const {
  state_->CheckOpen();
  return state_->Size() == 0 || state_->position >= state_->Size();
}

bool Recordset::Bof() const {
  state_->CheckOpen();
  // An empty set opens at position 0, which is not below zero, so the size test is what makes BOF
  // true together with EOF.
  return state_->Size() == 0 || state_->position < 0;
}

int32_t Recordset::RecordCount() const {
  state_->CheckOpen();
  return static_cast<int32_t>(state_->Size());
}

void Recordset::MoveFirst() {
  state_->CheckOpen();
  if (state_->Size() == 0) {
    throw DaoError(err::kNoCurrentRecord);
  }
  state_->position = 0;
}

void Recordset::MoveNext() {
  state_->CheckOpen();
  state_->faults->Check("Recordset.MoveNext");
  // Stepping off the last row is allowed once: with 3 rows, position 2 moves to 3 (EOF) and the
  // next call raises. From -1 it lands on the first row.
  if (state_->position >= state_->Size()) {
    throw DaoError(err::kNoCurrentRecord);
  }
  ++state_->position;
}

void Recordset::MoveLast() {
  state_->CheckOpen();
  if (state_->Size() == 0) {
    throw DaoError(err::kNoCurrentRecord);
  }
  state_->position = state_->Size() - 1;
}

void Recordset::MovePrevious() {
  state_->CheckOpen();
  // Mirrors MoveNext: position 0 may move to -1 (BOF), and a further call raises. From EOF it
  // returns to the last row.
  if (state_->position < 0) {
    throw DaoError(err::kNoCurrentRecord);
  }
  --state_->position;
}

void Recordset::Close() {
  state_->CheckOpen();
  state_->closed = true;
  // Frees the rows at once even while Field objects still hold the state; the closed flag makes
  // their later reads raise.
  state_->rows = RowSet{};
}

}  // namespace corvane::dao
