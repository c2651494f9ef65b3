// The file and date-time tests.
#include "common/file_date_checks.h"

#include "common/error_report.h"
#include "platform/runtime/dates.h"
#include "platform/win/files.h"

namespace corvane::common {

// Answers two yes-or-no questions in which a failure also counts as false, silently for a path and
// with a report for dates.
bool FileExists(const std::string& path) {
  try {
    win::FileDateTime(path);
    return true;
  } catch (...) {
    return false;
  }
}

bool CompareDateTime(com::Date first, com::Date second) {
  bool after = false;
  ReportErrors("Globals.CompareDateTime", [&] {
    // Days come first, so seconds decide only within one calendar day.
    const int64_t days = runtime::DateDiff("d", first, second);
    if (days != 0) {
      after = days > 0;
      return;
    }
    after = runtime::DateDiff("s", first, second) > 0;
  });
  return after;
}

}  // namespace corvane::common
