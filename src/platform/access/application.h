// Access's Application as the add-in drives it: OpenCurrentDatabase,
// CurrentDb, CloseCurrentDatabase, Visible and Quit.
//
// The current database is read through the same reader as DAO's
// OpenDatabase, read-only and shared whatever `exclusive` says. Nothing of
// the database is ever run: no start-up form, AutoExec macro or module code
// (the application has no engine for them), so opening a file of unknown
// origin cannot run its code.
//
// Errors: 7866 for a file that cannot be opened (missing), 7867 when a
// current database is already open, the DAO errors of the reader (3031
// password, 3343 not a database), and 462 for any call after Quit.
// Failure injection: "Application.OpenCurrentDatabase", "Application.Quit".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/dao/database.h"
#include "platform/dao/dbengine.h"
#include "platform/excel/fault_plan.h"

namespace corvane::access {

inline constexpr int32_t kCannotOpenDatabase = 7866;
inline constexpr int32_t kDatabaseAlreadyOpen = 7867;
inline constexpr int32_t kServerUnavailable = 462;

class Application : public com::Object {
 public:
  Application();
  std::string TypeName() const override { return "Application"; }

  void OpenCurrentDatabase(std::string_view filepath, bool exclusive = false,
                           std::string_view password = {});
  // The current database, or null (Nothing) when none is open.
  dao::DatabasePtr CurrentDb() const;
  void CloseCurrentDatabase();
  bool Visible() const;
  void SetVisible(bool visible);
  // Closes the current database and ends the application.
  void Quit();
  bool HasQuit() const { return quit_; }

  excel::FaultPlan& Faults() { return engine_->Faults(); }

 private:
  void CheckRunning() const;
  dao::DBEnginePtr engine_;
  dao::DatabasePtr current_;
  bool visible_ = false;
  bool quit_ = false;
};

using ApplicationPtr = std::shared_ptr<Application>;

// What CreateObject("Access.Application") gives: a new, invisible instance.
ApplicationPtr CreateAccessApplication();

}  // namespace corvane::access
