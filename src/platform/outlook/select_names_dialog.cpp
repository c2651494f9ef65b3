// The Select Names dialog reached by name: the same members and results as
// the typed calls.
#include "platform/outlook/select_names_dialog.h"

#include "platform/com/name_compare.h"
#include "platform/outlook/recipient.h"

namespace corvane::outlook {

using com::CallKind;
using com::NamesEqual;

com::Variant SelectNamesDialog::Invoke(std::string_view name, CallKind kind,
                                       std::span<com::Variant> args) {
  if (kind != CallKind::PropertyPut && args.empty()) {
    if (NamesEqual(name, "Caption"))
      return Caption();
    if (NamesEqual(name, "Recipients"))
      return com::ObjectPtr(Recipients());
    if (NamesEqual(name, "Display") && kind == CallKind::Method)
      return Display();
  }
  return Object::Invoke(name, kind, args);
}

}  // namespace corvane::outlook
