// Access's Application over the DAO reader.
#include "platform/access/application.h"

#include <filesystem>

#include "platform/com/com_error.h"
#include "platform/dao/dao_errors.h"

namespace corvane::access {
namespace {

// Keeps at most one current database, opened through the DAO engine made in the constructor, and a
// flag that ends the object's use. Calls that work on the database or the visible state first pass
// CheckRunning, so after Quit they raise 462. An open database must be closed before another is
// opened.
constexpr std::string_view kSource = "Microsoft Access";

}  // namespace

Application::Application() : engine_(dao::CreateDBEngine()) {}

void Application::CheckRunning() const {
  if (quit_) {
    throw com::ComError(kServerUnavailable,
                        "The remote server machine does not exist or is unavailable",
                        std::string(kSource));
  }
}

void Application::OpenCurrentDatabase(std::string_view filepath, bool exclusive, std::string_view) {
  CheckRunning();
  // An injected fault comes before the other tests, so it is raised even when a database is
  // already open.
  engine_->Faults().Check("Application.OpenCurrentDatabase");
  if (current_) {
    throw com::ComError(kDatabaseAlreadyOpen, "You already have the database open.",
                        std::string(kSource));
  }
  std::error_code ec;
  // The error-code form answers false instead of throwing when the path cannot be examined. A
  // folder is refused with 7866 too.
  if (!std::filesystem::is_regular_file(std::filesystem::path(std::string(filepath)), ec)) {
    throw com::ComError(kCannotOpenDatabase,
                        "Microsoft Access can't open the database because it is missing, or "
                        "opened exclusively by another user, or it is not an ADP file.",
                        std::string(kSource));
  }
  // If the reader throws, current_ stays null and another open can be tried.
  current_ = engine_->OpenDatabase(filepath, com::Variant(exclusive));
}

dao::DatabasePtr Application::CurrentDb() const {
  CheckRunning();
  return current_;
}

void Application::CloseCurrentDatabase() {
  CheckRunning();
  if (current_) {
    // A holder of the pointer from CurrentDb may have closed the database already; then only the
    // reference is dropped.
    if (!current_->IsClosed()) {
      current_->Close();
    }
    current_.reset();
  }
}

bool Application::Visible() const {
  CheckRunning();
  return visible_;
}

void Application::SetVisible(bool visible) {
  CheckRunning();
  visible_ = visible;
}

void Application::Quit() {
  CheckRunning();
  engine_->Faults().Check("Application.Quit");
  // Closing must come before the flag is set, since CloseCurrentDatabase itself raises 462 once
  // quit_ is true.
  CloseCurrentDatabase();
  quit_ = true;
}

ApplicationPtr CreateAccessApplication() {
  return std::make_shared<Application>();
}

}  // namespace corvane::access
