// A text being personalised for one recipient, as pieces: the e-mail's own
// text and a case's fixed text are open (their markers are still found),
// while a value already put in is closed and never searched again. So a
// recipient's value that reads like a marker ("[Other]") stays as written,
// whether a case or the field merge put it there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/frm_wizard.h"

namespace corvane::merge {

using MergedText = wizard::frmWizard::MergedText;

struct MergePiece {
  std::string text;
  bool closed = false;  // a value put in: never searched again
};
using MergePieces = std::vector<MergePiece>;

// The pieces joined.
std::string Flatten(const MergePieces& pieces);

// Every occurrence of `marker` in the open pieces, found without regard to
// case, replaced by `with`. An empty marker matches nothing.
void ReplaceMarker(MergePieces& pieces, std::string_view marker, const MergePiece& with);

// A value from the recipient list written as a text of that kind holds it:
// markup-escaped into HTML (line breaks kept as they are, and with
// `addressBreaks` each line feed replaced by "<BR>" as LineBreakReplace
// does), RTF-escaped into RTF, unchanged into a subject or plain text.
std::string ValueAs(std::string_view value, MergedText kind, bool addressBreaks);

// The current row's value of a column as text; a Null value reads as "".
// A column the row lacks raises 3265.
std::string RowText(wizard::frmWizard& wizard, const std::string& column);

// One case on the pieces for the current row (DoCorvane without its error
// handling): errors reach the caller.
void ApplyCase(wizard::frmWizard& wizard, MergePieces& pieces, const std::string& strField1,
               const std::string& strField2, const std::string& strCriteria,
               const std::string& strField1Val, MergedText kind);

// A recipient's value of a field, by the field's name.
using FieldValueOf = std::function<std::string(const std::string&)>;

// One case on the pieces with the values that `valueOf` gives: the case
// rule of ApplyCase for any kind of recipient. Errors reach the caller.
void ApplyCaseBy(const FieldValueOf& valueOf, MergePieces& pieces, const std::string& strField1,
                 const std::string& strField2, const std::string& strCriteria,
                 const std::string& strField1Val, MergedText kind);

// True for the three address markers' names.
bool IsAddressField(std::string_view name);

}  // namespace corvane::merge
