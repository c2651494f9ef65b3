// Recordset: ADO's disconnected, in-memory recordset, as the add-in uses it.
//
// Shape: columns are defined with Fields().Append while the recordset is
// closed, then Open() makes an empty, updatable recordset; Open(stream or
// file) reads ADO's XML form instead, and Save writes it.
//
// Views: every Recordset object has its own view of the rows (the rows its
// Filter lets through, in its Sort order) and its own cursor. Clone() makes a
// second Recordset over the same rows: a write through either is seen by
// both, and bookmarks are the same in both. Filter and Sort are evaluated
// when they are assigned, as ADO does: editing a row afterwards neither drops
// it from the view nor moves it. A row added with AddNew joins the end of the
// adding recordset's view and of every clone's view that has no filter. Ties
// in a sort keep the rows' storage order (the order they were added in).
// Text compares without regard to case; a Null value matches no condition
// (so "x <> 'True'" leaves rows whose x is Null out) and sorts first.
//
// Errors are com::ComError with ADO's numbers (ado_errors.h): 3704 on a
// closed recordset, 3021 without a current record, 3265 for an unknown field,
// 0x80040E21 for a refused value, 3001 for bad arguments and criteria.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ado_types.h"
#include "platform/ado/ado_xml.h"
#include "platform/ado/column.h"
#include "platform/ado/criteria.h"
#include "platform/ado/failure_knobs.h"
#include "platform/ado/record_events.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::ado {

class Recordset;
class Stream;
struct RowStore;
struct View;

// One column of the current row (ADO's Field). A handle: valid while its
// recordset lives; it always reads the recordset's current row.
class Field {
 public:
  Field(Recordset& rs, size_t index) : rs_(&rs), index_(index) {}

  const std::string& Name() const;
  DataType Type() const;
  int32_t DefinedSize() const;
  int32_t Attributes() const;
  // The value in the current row; raises 3021 without one.
  com::Variant Value() const;
  // Writes the current row; raises 3021 without one, 0x80040E21 for a value
  // the column refuses. Raises RecordChangeComplete when it commits.
  void SetValue(const com::Variant& value);
  // The length of the value in characters (0 for Null).
  int64_t ActualSize() const;

 private:
  Recordset* rs_;
  size_t index_;
};

// ADO's Fields collection of a recordset.
class Fields {
 public:
  explicit Fields(Recordset& rs) : rs_(&rs) {}

  int32_t Count() const;
  // By name (without regard to case) or 0-based ordinal; 3265 when absent.
  Field Item(std::string_view name) const;
  Field Item(int32_t index) const;
  Field Item(const com::Variant& nameOrIndex) const;
  Field operator()(std::string_view name) const { return Item(name); }
  Field operator()(int32_t index) const { return Item(index); }

  // Adds a column; only while the recordset is closed (3219 when open).
  // A name already there (compared without regard to case) raises 3367.
  void Append(std::string_view name, DataType type, int32_t definedSize = 0,
              int32_t attributes = attr::adFldUnspecified);
  void Append(std::string_view name, int32_t type, int32_t definedSize = 0,
              int32_t attributes = attr::adFldUnspecified) {
    Append(name, static_cast<DataType>(type), definedSize, attributes);
  }

 private:
  Recordset* rs_;
};

class Recordset : public com::Object {
  struct Key {};

 public:
  static std::shared_ptr<Recordset> Create();
  explicit Recordset(Key);
  ~Recordset() override;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  std::string TypeName() const override { return "Recordset"; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // --- state and shape
  int32_t State() const { return open_ ? adStateOpen : adStateClosed; }
  ado::Fields Fields() { return ado::Fields(*this); }
  Field Fields(std::string_view name) { return ado::Fields(*this).Item(name); }
  Field Fields(int32_t index) { return ado::Fields(*this).Item(index); }
  const std::vector<Column>& Columns() const;

  // Opens an empty recordset over the appended columns (3705 when open,
  // 3001 without columns).
  void Open();
  // Opens from ADO's XML form held in a stream (read from its position) or
  // a file. A malformed document raises and leaves the recordset closed.
  void Open(Stream& source);
  void Open(const std::filesystem::path& file);
  // A Variant source: a Stream object or a file path.
  void Open(const com::Variant& source);
  void Close();

  // Saves the rows under the filter, in the view's order, in ADO's XML form
  // (only adPersistXML), into a stream at its position or into a new file
  // (an existing file raises, as ADO does). The cursor moves to the first row.
  void Save(Stream& destination, int32_t persistFormat = adPersistXML);
  void Save(const std::filesystem::path& file, int32_t persistFormat = adPersistXML);
  void Save(const com::Variant& destination, int32_t persistFormat = adPersistXML);
  // The XML text Save writes (for callers that want it without a stream).
  std::string SaveXml();
  // Opens from XML text (what Open(stream) does with the stream's text).
  void OpenXml(std::string_view xml);

  // --- rows
  // Adds an empty row, makes it current and enters add mode until Update or
  // CancelUpdate (moving also commits it).
  void AddNew();
  // Adds one row with the named values and commits it, atomically: a name
  // that is not there (3265) or a refused value (0x80040E21) adds nothing.
  // `names` and `values` are arrays of the same length, or a single name and
  // value.
  void AddNew(const com::Variant& names, const com::Variant& values);
  void AddNew(const std::vector<std::string>& names, const std::vector<com::Variant>& values);
  void Update();
  void CancelUpdate();
  // Deletes the current row. It stays current, as a deleted row, until the
  // cursor moves: MoveNext goes to the row after it, MovePrevious to the one
  // before; its fields raise 3021.
  void Delete();
  EditMode GetEditMode() const { return editMode_; }

  // --- navigation (within the filtered and sorted view). BOF and EOF are
  // IsBOF and IsEOF here (EOF is a C macro); calls by name use ADO's names.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(int32_t numRecords);
  bool IsBOF() const;
  bool IsEOF() const;
  int32_t RecordCount() const;
  // 1-based position in the view, or adPosBOF / adPosEOF / adPosUnknown.
  int32_t AbsolutePosition() const;
  void SetAbsolutePosition(int32_t position);
  void SetAbsolutePosition(const com::Variant& position);
  // The current row's bookmark (a Double, stable for the row's lifetime and
  // the same in clones); 3021 without a current row.
  com::Variant Bookmark() const;
  void SetBookmark(const com::Variant& bookmark);
  // The bookmark of the row at that 1-based position of the view, without
  // moving the cursor (what a bound grid reads when it paints); Empty for a
  // position outside 1 to RecordCount.
  com::Variant BookmarkAt(int32_t position) const;
  // The value of a field in the row with that bookmark, without moving the
  // cursor; 3265 for an unknown field, 3001 for a bookmark naming no row.
  com::Variant ValueAt(const com::Variant& bookmark, std::string_view field) const;

  // --- views
  // "" or adFilterNone (0) clears; a criteria string or structured criteria
  // sets. The cursor moves to the first row of the new view.
  com::Variant Filter() const;
  void SetFilter(const com::Variant& filter);
  void SetFilter(std::string_view criteria);
  void SetFilter(const char* criteria) { SetFilter(std::string_view(criteria)); }
  void SetFilter(const std::string& criteria) { SetFilter(std::string_view(criteria)); }
  void SetFilter(const Criteria& criteria);
  const std::string& Sort() const { return sortText_; }
  void SetSort(std::string_view sort);
  void SetSort(const std::vector<SortKey>& keys);
  // Searches the view for a row meeting one condition, from `start` (the
  // current row when Empty; a bookmark; or adBookmarkFirst / adBookmarkLast
  // given as a Long), skipping `skipRecords` rows first. Found: that row
  // becomes current. Not found: EOF (forward) or BOF (backward).
  void Find(std::string_view criterion, int32_t skipRecords = 0,
            SearchDirection direction = SearchDirection::adSearchForward,
            const com::Variant& start = {});
  void Find(const Condition& condition, int32_t skipRecords = 0,
            SearchDirection direction = SearchDirection::adSearchForward,
            const com::Variant& start = {});

  // A second recordset over the same rows with its own cursor, filter and
  // sort (no filter, no sort, on the first row).
  std::shared_ptr<Recordset> Clone();

  // --- events
  // RecordChangeComplete, raised after a change made through this recordset
  // (a field write, AddNew, Update, Delete) is committed.
  [[nodiscard]] Subscription OnRecordChangeComplete(RecordChangeHandler handler);

  // The bytes the rows take in memory (their blocks and bookkeeping), for
  // benchmarks.
  size_t StoredBytes() const;

  // --- failure injection for tests
  FailureKnobs& Failures() { return failures_; }

 private:
  friend class Field;
  friend class ado::Fields;

  void RequireOpen() const;
  size_t CurrentRow() const;                     // raises 3021 without one
  int64_t RowOfBookmark(double bookmark) const;  // -1 for no live row
  bool HasCurrent() const;
  void Adopt(std::shared_ptr<RowStore> store);
  void ResetView();
  void Rebuild();
  void CommitPending();
  void RaiseChange(EventReason reason);
  void WriteCell(size_t row, size_t column, std::optional<std::string> value);
  void BuildXml(const XmlSink& sink);
  void SaveXmlTo(const XmlSink& sink);
  void LoadXml(std::string xml);
  void LoadRowset(RowsetData data);

  bool open_ = false;
  std::vector<Column> pendingColumns_;  // defined while closed
  std::shared_ptr<RowStore> store_;
  std::shared_ptr<View> view_;
  std::string filterText_;
  Criteria filter_;
  std::string sortText_;
  std::vector<SortKey> sortKeys_;
  EditMode editMode_ = EditMode::adEditNone;
  std::shared_ptr<RecordChangeHandlers> handlers_;
  FailureKnobs failures_;
  // AddNew(names, values) maps the names once per distinct names array.
  std::vector<std::string> lastNames_;
  std::vector<size_t> lastIndices_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace corvane::ado
