// The filtered clone of a recordset.
#include "common/recordset_filter.h"

#include <vector>

#include "common/error_report.h"
#include "platform/ado/criteria.h"
#include "platform/com/com_error.h"

namespace corvane::common {

namespace {

// Builds a filtered view of a recordset on a clone, so the caller's own recordset keeps its filter
// and position. One or two equality conditions are joined by AND, and the result leaves the
// error-reporting wrapper through a captured variable.
ado::Condition Equals(const std::string& column, const std::string& value) {
  return ado::Condition{column, ado::CompareOp::Equal, ado::Literal::Of(value)};
}

}  // namespace

com::Variant FilterField(const std::shared_ptr<ado::Recordset>& recordset,
                         const std::string& fieldName, const std::string& value,
                         const std::string& sheetName) {
  // Stays Empty if the lambda raises at any step, since the assignment is its last one.
  com::Variant result;
  ReportErrors("Globals.FilterField", [&] {
    if (!recordset)
      throw com::ComError(com::err::kObjectVariableNotSet);
    std::shared_ptr<ado::Recordset> clone = recordset->Clone();
    std::vector<ado::Condition> conditions{Equals(fieldName, value)};
    if (!sheetName.empty())
      conditions.push_back(Equals("WorkSheetName", sheetName));
    clone->SetFilter(ado::Criteria::AllOf(std::move(conditions)));
    result = com::Variant(clone);
  });
  return result;
}

}  // namespace corvane::common
