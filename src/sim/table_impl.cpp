// Folder tables, their columns and rows.
#include "sim/table_impl.h"

#include <algorithm>

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/property_accessor.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "sim/item_impl.h"

namespace corvane::sim {

namespace {

bool IsSchemaName(std::string_view name) {
  return runtime::InStr(name, "http://", runtime::Compare::Text) == 1;
}

// A column is only a name; `TableImpl::ValueOf` works out the value for each item.
class ColumnImpl final : public outlook::Column {
 public:
  explicit ColumnImpl(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  com::Variant Invoke(std::string_view member, com::CallKind kind,
                      std::span<com::Variant> args) override {
    if (com::NamesEqual(member, "Name"))
      return name_;
    // Members not handled here go to the base class, as in the other `Invoke` methods of this
    // file.
    return Object::Invoke(member, kind, args);
  }

 private:
  std::string name_;
};

// The ordered columns of one table. The table and its callers share this object, so a change made
// here applies to the rows fetched afterwards.
class ColumnsImpl final : public outlook::Columns {
 public:
  int32_t Count() override { return static_cast<int32_t>(columns_.size()); }
  outlook::ColumnPtr Item(int32_t index) override {
    if (index < 1 || index > Count())
      outlook::RaiseIndexOutOfBounds();
    return columns_[static_cast<size_t>(index - 1)];
  }
  outlook::ColumnPtr Add(std::string_view name) override {
    // Trimming serves only the test for a blank name; the column keeps the name as it was given.
    if (runtime::Trim(name).empty())
      outlook::Raise(outlook::err::kInvalidArgument, "The property name is not valid.");
    // Adding a name that is already there returns the existing column, so names stay unique and
    // the positions of the others do not move. A new column goes to the end.
    if (outlook::ColumnPtr existing = Find(name))
      return existing;
    auto column = std::make_shared<ColumnImpl>(std::string(name));
    columns_.push_back(column);
    return column;
  }
  void Remove(std::string_view name) override {
    // The size before the erase is the only sign of whether something matched; an unchanged size
    // raises.
    const size_t before = columns_.size();
    std::erase_if(columns_,
                  [&](const outlook::ColumnPtr& c) { return com::NamesEqual(c->Name(), name); });
    if (columns_.size() == before)
      outlook::RaiseNotFound("column");
  }
  void RemoveAll() override { columns_.clear(); }
  outlook::ColumnPtr Find(std::string_view name) const {
    for (const auto& c : columns_) {
      if (com::NamesEqual(c->Name(), name))
        return c;
    }
    return nullptr;
  }
  com::Variant Invoke(std::string_view member, com::CallKind kind,
                      std::span<com::Variant> args) override {
    using com::NamesEqual;
    if (NamesEqual(member, "Count"))
      return Count();
    if (NamesEqual(member, "RemoveAll")) {
      RemoveAll();
      // An empty variant stands for a method that has no result.
      return {};
    }
    // The argument count is part of the match, so a call with too few or too many falls through to
    // the base class.
    if (NamesEqual(member, "Add") && args.size() == 1)
      return com::ObjectPtr(Add(runtime::CStr(args[0])));
    if (NamesEqual(member, "Remove") && args.size() == 1) {
      Remove(runtime::CStr(args[0]));
      return {};
    }
    // An empty member name is the default member, so `Columns(1)` works like `Columns.Item(1)`.
    if ((NamesEqual(member, "Item") || member.empty()) && args.size() == 1)
      return com::ObjectPtr(Item(runtime::CLng(args[0])));
    return Object::Invoke(member, kind, args);
  }

  // Public so that `TableImpl::GetNextRow` can walk the list directly. The order here is the order
  // of the values in a row.
  std::vector<outlook::ColumnPtr> columns_;
};

// A snapshot of one item: the names and values are fixed when the row is fetched, so later changes
// to the columns or the item do not reach it. Both vectors have the same length and order.
class RowImpl final : public outlook::Row {
 public:
  RowImpl(std::shared_ptr<SessionState> state, std::vector<std::string> names,
          std::vector<com::Variant> values)
      : state_(std::move(state)), names_(std::move(names)), values_(std::move(values)) {}

  com::Variant Value(std::string_view columnName) override {
    // A name that was not a column when the row was fetched raises, even if it has been added to
    // the table since.
    for (size_t i = 0; i < names_.size(); ++i) {
      if (com::NamesEqual(names_[i], columnName))
        return Read(i);
    }
    outlook::Raise(outlook::err::kInvalidArgument, "The property \"" + std::string(columnName) +
                                                       "\" is not a column of the table.");
  }
  com::Variant Item(int32_t index) override {
    if (index < 1 || static_cast<size_t>(index) > names_.size())
      outlook::RaiseIndexOutOfBounds();
    return Read(static_cast<size_t>(index - 1));
  }
  com::Variant Invoke(std::string_view member, com::CallKind kind,
                      std::span<com::Variant> args) override {
    // Row("FirstName") and Row(1): the default member takes a name or a number.
    if ((member.empty() || com::NamesEqual(member, "Item")) && args.size() == 1)
      return args[0].IsNumber() ? Item(runtime::CLng(args[0])) : Value(runtime::CStr(args[0]));
    return Object::Invoke(member, kind, args);
  }

 private:
  // Both ways of reading, by name and by number, end here, so the "Row.Value" fault applies to
  // each. An unknown name or index raises before the fault is looked at.
  com::Variant Read(size_t i) {
    state_->faults.Check("Row.Value");
    return values_[i];
  }
  std::shared_ptr<SessionState> state_;
  std::vector<std::string> names_;
  std::vector<com::Variant> values_;
};

// A forward cursor over a fixed list of item ids. Items are opened one at a time as rows are asked
// for, and the columns are consulted at that moment.
class TableImpl final : public outlook::Table {
 public:
  TableImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
            std::vector<int64_t> ids)
      : state_(std::move(state)),
        store_(std::move(store)),
        ids_(std::move(ids)),
        columns_(std::make_shared<ColumnsImpl>()) {
    // A new table starts with these columns in this order, so `Row(1)` is the entry id and
    // `Row(5)` the message class until the columns are changed.
    for (const char* name :
         {"EntryID", "Subject", "CreationTime", "LastModificationTime", "MessageClass"})
      columns_->Add(name);
  }

  outlook::ColumnsPtr Columns() override { return columns_; }
  bool EndOfTable() override {
    // Skipping first makes the answer true when only deleted items are left, so a loop that tests
    // this does not then get a null row.
    SkipGone();
    return next_ >= ids_.size();
  }
  outlook::RowPtr GetNextRow() override {
    // The fault is checked before the cursor moves, so a failure here does not use up a row.
    state_->faults.Check("Table.GetNextRow");
    SkipGone();
    if (next_ >= ids_.size())
      return nullptr;
    // The cursor moves on before the values are read. If reading a column raises, the next call
    // continues with the following item.
    std::shared_ptr<ItemImpl> item = state_->OpenItem(store_, ids_[next_++]);
    std::vector<std::string> names;
    std::vector<com::Variant> values;
    for (const outlook::ColumnPtr& c : columns_->columns_) {
      names.push_back(c->Name());
      values.push_back(ValueOf(*item, c->Name()));
    }
    return std::make_shared<RowImpl>(state_, std::move(names), std::move(values));
  }
  // Counts the ids the table was made with; the cursor's position does not matter.
  int32_t GetRowCount() override { return static_cast<int32_t>(ids_.size()); }
  // Only the cursor goes back: the ids are not collected again, so items added to the folder since
  // do not appear.
  void MoveToStart() override { next_ = 0; }

  com::Variant Invoke(std::string_view member, com::CallKind kind,
                      std::span<com::Variant> args) override {
    using com::NamesEqual;
    if (NamesEqual(member, "Columns"))
      return com::ObjectPtr(Columns());
    if (NamesEqual(member, "EndOfTable"))
      return EndOfTable();
    if (NamesEqual(member, "GetNextRow"))
      return com::ObjectPtr(GetNextRow());
    if (NamesEqual(member, "GetRowCount"))
      return GetRowCount();
    if (NamesEqual(member, "MoveToStart")) {
      MoveToStart();
      return {};
    }
    return Object::Invoke(member, kind, args);
  }

 private:
  // Items deleted since the table was made are passed over (each is looked
  // at once).
  void SkipGone() {
    // Stops at the first item that still exists, or at the end. With the item at 1 deleted and the
    // one at 2 present, a call at 1 moves `next_` to 2 and sets `verified_` to 2; the next call
    // then returns without a look-up. An open item is accepted before the store is asked to load
    // it.
    while (next_ < ids_.size() && verified_ != next_) {
      if (store_->OpenItem(ids_[next_]) || store_->LoadItem(ids_[next_]))
        verified_ = next_;
      else
        ++next_;
    }
  }

  static com::Variant ValueOf(ItemImpl& item, const std::string& name) {
    // These two are read outside the `try`, so an error from them reaches the caller even when it
    // is "not found".
    if (com::NamesEqual(name, "EntryID"))
      return item.EntryID();
    if (com::NamesEqual(name, "MessageClass"))
      return item.MessageClass();
    try {
      // Schema names go through the property accessor, other names through the item's own
      // properties. In both cases a missing property becomes an empty value, so one column can
      // serve items of different kinds.
      if (IsSchemaName(name))
        return item.PropertyAccessor()->GetProperty(name);
      return item.ItemProperty(name);
    } catch (const com::ComError& e) {
      if (e.Number() != outlook::err::kObjectNotFound)
        throw;    // a read that failed is the row's error
      return {};  // the item has no such property
    }
  }

  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  std::vector<int64_t> ids_;
  size_t next_ = 0;
  // The largest `size_t` equals no position in the list, so the first item is looked at too.
  size_t verified_ = static_cast<size_t>(-1);
  std::shared_ptr<ColumnsImpl> columns_;
};

}  // namespace

// Rows come in the order of `itemIds`; the table does not sort or filter them, apart from passing
// over deleted items.
std::shared_ptr<outlook::Table> MakeFolderTable(std::shared_ptr<SessionState> state,
                                                std::shared_ptr<MessageStore> store,
                                                std::vector<int64_t> itemIds) {
  return std::make_shared<TableImpl>(std::move(state), std::move(store), std::move(itemIds));
}

}  // namespace corvane::sim
