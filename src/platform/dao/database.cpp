// Database and its collections.
#include "platform/dao/database.h"

#include "platform/dao/dao_errors.h"
#include "platform/runtime/text.h"

namespace corvane::dao {

// Holds everything a Database knows. Once closed is set, source is null, so a method must call
// CheckOpen before it touches source.
struct DatabaseState {
  std::string name;
  std::string connect;
  RowSourcePtr source;
  excel::FaultPlanPtr faults;
  bool closed = false;
  bool exclusive = false;
  bool readOnly = false;

  void CheckOpen() const {
    if (closed) {
      throw DaoError(err::kObjectInvalid);
    }
  }
};

namespace {

template <class Info>
const Info& ByIndex(const std::vector<Info>& items, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items.size())) {
    throw DaoError(err::kItemNotFound);
  }
  return items[static_cast<size_t>(index)];
}

// Returns the first match, ignoring case, as a reference into the vector; the Item methods copy it
// into their result.
template <class Info>
const Info& ByName(const std::vector<Info>& items, std::string_view name) {
  for (const auto& item : items) {
    if (runtime::EqualsText(item.name, name)) {
      return item;
    }
  }
  throw DaoError(err::kItemNotFound);
}

}  // namespace

// Every call builds a new TableDef, so two lookups of one table give distinct objects with equal
// contents.
std::shared_ptr<TableDef> TableDefs::Item(int32_t index) const {
  return std::make_shared<TableDef>(ByIndex(items_, index));
}
std::shared_ptr<TableDef> TableDefs::Item(std::string_view name) const {
  return std::make_shared<TableDef>(ByName(items_, name));
}
std::shared_ptr<QueryDef> QueryDefs::Item(int32_t index) const {
  return std::make_shared<QueryDef>(ByIndex(items_, index));
}
std::shared_ptr<QueryDef> QueryDefs::Item(std::string_view name) const {
  return std::make_shared<QueryDef>(ByName(items_, name));
}

Database::Database(std::string name, std::string connect, RowSourcePtr source,
                   excel::FaultPlanPtr faults)
    : state_(std::make_shared<DatabaseState>()) {
  state_->name = std::move(name);
  state_->connect = std::move(connect);
  state_->source = std::move(source);
  state_->faults = std::move(faults);
}

// The open mode and IsClosed skip CheckOpen, so they can still be read after Close.
bool Database::OpenedExclusive() const {
  return state_->exclusive;
}

bool Database::OpenedReadOnly() const {
  return state_->readOnly;
}

// Only records what the opener asked for; no other method here acts on these flags.
void Database::SetOpenMode(bool exclusive, bool readOnly) {
  state_->exclusive = exclusive;
  state_->readOnly = readOnly;
}

std::string Database::Name() const {
  state_->CheckOpen();
  return state_->name;
}

std::string Database::Connect() const {
  state_->CheckOpen();
  return state_->connect;
}

// Builds a new collection with its own list of tables on each call, so one obtained earlier stays
// usable after Close.
std::shared_ptr<TableDefs> Database::TableDefs() const {
  state_->CheckOpen();
  return std::make_shared<dao::TableDefs>(state_->source->Tables());
}

std::shared_ptr<QueryDefs> Database::QueryDefs() const {
  state_->CheckOpen();
  return std::make_shared<dao::QueryDefs>(state_->source->Queries());
}

RecordsetPtr Database::OpenRecordset(std::string_view name) {
  state_->CheckOpen();
  // Comes before the lookup, so an injected failure is raised even for a name that does not exist.
  state_->faults->Check("Database.OpenRecordset");
  return std::make_shared<Recordset>(state_->source->OpenRows(name), state_->faults);
}

// A second Close raises 3420. If the fault check throws, nothing has changed yet and the database
// is still open. Afterwards this database's hold on the row source is dropped.
void Database::Close() {
  state_->CheckOpen();
  state_->faults->Check("Database.Close");
  state_->closed = true;
  state_->source.reset();
}

bool Database::IsClosed() const {
  return state_->closed;
}

}  // namespace corvane::dao
