// The error report and the conversion of a caught exception to an error.
#include "common/error_report.h"

#include "common/app_globals.h"
#include "common/message_box.h"

namespace corvane::common {

// Turns whatever was thrown into a ComError and shows it: CurrentError sorts the exception, and
// ReportError puts ErrorText's wording in a message box.
std::string ErrorText(const com::ComError& error) {
  return "Error " + std::to_string(error.Number()) + ": " + error.Description();
}

void ReportError(std::string_view where, const com::ComError& error, int32_t flags) {
  MsgBoxTop(ErrorText(error), flags, std::string(where) + " - " + AppTitle());
}

com::ComError CurrentError(std::string_view source) {
  try {
    // Rethrows the exception in flight to sort it by type; with none in flight, a bare throw ends
    // the program.
    throw;
  } catch (const com::ComError& e) {
    return e;
  } catch (const std::exception& e) {
    return com::ComError(kInternalError, e.what(), std::string(source));
  } catch (...) {
    return com::ComError(kInternalError, "Internal error", std::string(source));
  }
}

}  // namespace corvane::common
