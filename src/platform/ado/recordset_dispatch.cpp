// Calls by name on a recordset (late binding, as VB calls an object
// declared As Object). Fields are reached through ADO's Collect property:
// Collect(name or ordinal) reads or writes the current row's value.
#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/runtime/conversions.h"

namespace corvane::ado {

// Serves callers that know a member only by its name: a chain of NamesEqual tests picks the
// branch, and the call kind decides between reading, writing and running it. Each branch takes its
// arguments from args, converts them where the C++ member needs a plain type, and calls that
// member, which does the state checks and raises the ADO errors. Methods without a result and
// property writes return an Empty Variant. A name that matches with the wrong kind, such as a
// write to State, passes every test and ends in com::Object::Invoke.
com::Variant Recordset::Invoke(std::string_view name, com::CallKind kind,
                               std::span<com::Variant> args) {
  using com::CallKind;
  using com::NamesEqual;
  // A method call counts as a read too, so State, BOF, EOF and RecordCount answer either kind.
  const bool get = kind != CallKind::PropertyPut;
  const bool put = kind == CallKind::PropertyPut;
  auto arg = [&](size_t i) -> const com::Variant& {
    if (i >= args.size()) {
      throw com::ComError(com::err::kWrongNumberOfArguments, std::string(kRecordsetSource));
    }
    return args[i];
  };
  // For arguments that may be left out: Empty stands in, where arg raises instead. Open takes
  // Empty as a request for a new, empty recordset.
  auto optional = [&](size_t i) -> com::Variant {
    return i < args.size() ? args[i] : com::Variant();
  };

  if (NamesEqual(name, "Open") && kind == CallKind::Method) {
    Open(optional(0));
    return {};
  }
  if (NamesEqual(name, "Close") && kind == CallKind::Method) {
    Close();
    return {};
  }
  if (NamesEqual(name, "State") && get)
    return com::Variant(State());
  if (NamesEqual(name, "AddNew") && kind == CallKind::Method) {
    if (args.empty()) {
      AddNew();
    } else {
      // A single argument raises in arg(1) before AddNew runs, so no row is added.
      AddNew(arg(0), arg(1));
    }
    return {};
  }
  if (NamesEqual(name, "Update") && kind == CallKind::Method) {
    Update();
    return {};
  }
  if (NamesEqual(name, "CancelUpdate") && kind == CallKind::Method) {
    CancelUpdate();
    return {};
  }
  if (NamesEqual(name, "Delete") && kind == CallKind::Method) {
    Delete();
    return {};
  }
  if (NamesEqual(name, "MoveFirst") && kind == CallKind::Method) {
    MoveFirst();
    return {};
  }
  if (NamesEqual(name, "MoveLast") && kind == CallKind::Method) {
    MoveLast();
    return {};
  }
  if (NamesEqual(name, "MoveNext") && kind == CallKind::Method) {
    MoveNext();
    return {};
  }
  if (NamesEqual(name, "MovePrevious") && kind == CallKind::Method) {
    MovePrevious();
    return {};
  }
  if (NamesEqual(name, "Move") && kind == CallKind::Method) {
    Move(runtime::CLng(arg(0)));
    return {};
  }
  if (NamesEqual(name, "BOF") && get)
    return com::Variant(IsBOF());
  if (NamesEqual(name, "EOF") && get)
    return com::Variant(IsEOF());
  if (NamesEqual(name, "RecordCount") && get)
    return com::Variant(RecordCount());
  if (NamesEqual(name, "AbsolutePosition")) {
    if (put) {
      SetAbsolutePosition(arg(0));
      return {};
    }
    return com::Variant(AbsolutePosition());
  }
  if (NamesEqual(name, "Bookmark")) {
    if (put) {
      SetBookmark(arg(0));
      return {};
    }
    return Bookmark();
  }
  if (NamesEqual(name, "Filter")) {
    if (put) {
      SetFilter(arg(0));
      return {};
    }
    return Filter();
  }
  if (NamesEqual(name, "Sort")) {
    if (put) {
      SetSort(runtime::CStr(arg(0)));
      return {};
    }
    return com::Variant(Sort());
  }
  if (NamesEqual(name, "Find") && kind == CallKind::Method) {
    // An Empty argument counts as left out, so a caller can give a start bookmark and still get
    // the default skip and direction.
    const int32_t skip = args.size() > 1 && !args[1].IsEmpty() ? runtime::CLng(args[1]) : 0;
    const auto dir = args.size() > 2 && !args[2].IsEmpty()
                         ? static_cast<SearchDirection>(runtime::CLng(args[2]))
                         : SearchDirection::adSearchForward;
    Find(runtime::CStr(arg(0)), skip, dir, optional(3));
    return {};
  }
  if (NamesEqual(name, "Clone") && kind == CallKind::Method)
    return com::Variant(Clone());
  if (NamesEqual(name, "Save") && kind == CallKind::Method) {
    // The format is only converted here; Save refuses any value but adPersistXML.
    Save(arg(0), args.size() > 1 ? runtime::CLng(args[1]) : adPersistXML);
    return {};
  }
  if (NamesEqual(name, "Collect")) {
    const com::Variant& key = arg(0);
    Field f = ado::Fields(*this).Item(key);
    if (put) {
      // A write carries the key first and the new value second, unlike the plain properties above,
      // whose value is argument 0.
      f.SetValue(arg(1));
      return {};
    }
    return f.Value();
  }
  return com::Object::Invoke(name, kind, args);
}

}  // namespace corvane::ado
