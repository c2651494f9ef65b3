// FilterField: a clone of a recordset filtered to the rows whose field
// holds a value (and, for a file source with several sheets, whose
// WorkSheetName is the sheet's name).
#pragma once

#include <memory>
#include <string>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace corvane::common {

// The filtered clone, or Empty after an error (reported under
// "Globals.FilterField"). The field and sheet names come from users' files
// and the value from their rows, so the condition is given to the recordset
// in its structured form: no apostrophe, bracket or keyword in any of them
// can change what it means. The caller's texts are not changed.
com::Variant FilterField(const std::shared_ptr<ado::Recordset>& recordset,
                         const std::string& fieldName, const std::string& value,
                         const std::string& sheetName);

}  // namespace corvane::common
