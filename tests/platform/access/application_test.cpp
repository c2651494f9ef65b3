// Access's Application over the real Jet 3 database: the current database
// is the DAO reader's, and the life cycle the add-in drives (open, read,
// close, quit) behaves as Access does.
#include <gtest/gtest.h>

#include "../dao/dao_test_support.h"
#include "platform/access/application.h"
#include "platform/dao/dao_errors.h"

namespace corvane::access {
namespace {

using dao::testing::Nwind;

// Drives an Access application object through open, read, close and quit, and through opens that
// fail. ErrorOf turns the outcome of a call into a number, 0 for success, so that refusals can be
// compared in one line; exceptions other than ComError pass through it. Both tests need the sample
// database that CORVANE_REQUIRE_NWIND asks for.
int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

TEST(AccessApplication, OpensTheCurrentDatabaseThroughTheDaoReader) {
  CORVANE_REQUIRE_NWIND();
  auto app = CreateAccessApplication();
  EXPECT_FALSE(app->Visible());
  EXPECT_EQ(app->CurrentDb(), nullptr);
  app->OpenCurrentDatabase(Nwind().string(), true);
  app->SetVisible(false);
  const auto db = app->CurrentDb();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->TableDefs()->Item("Customers")->Name(), "Customers");
  const auto rs = db->OpenRecordset("Shippers");
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields()->Item("CompanyName")->Value(), com::Variant("Speedy Express"));
  // A second open while one is current is refused; closing makes room.
  EXPECT_EQ(ErrorOf([&] { app->OpenCurrentDatabase(Nwind().string()); }), kDatabaseAlreadyOpen);
  app->CloseCurrentDatabase();
  EXPECT_EQ(app->CurrentDb(), nullptr);
  // The database object fetched before the close is still held here, but closing invalidates it,
  // so even a plain read through it raises.
  EXPECT_EQ(ErrorOf([&] { db->TableDefs(); }), dao::err::kObjectInvalid);
  app->OpenCurrentDatabase(Nwind().string());
  app->Quit();
  EXPECT_TRUE(app->HasQuit());
  EXPECT_EQ(ErrorOf([&] { app->CurrentDb(); }), kServerUnavailable);
}

TEST(AccessApplication, FilesThatCannotBeOpenedLeaveNoCurrentDatabase) {
  CORVANE_REQUIRE_NWIND();
  dao::testing::Scratch scratch;
  // A copy of the sample database with a password set, so that the password is what the open is
  // refused for.
  const auto protectedDb = scratch.Write(
      "pw.accdb", dao::testing::WithJet3Password(dao::testing::ReadAll(Nwind()), "pw"));
  struct Case {
    const char* label;
    std::filesystem::path path;
    int32_t error;
  };
  const Case cases[] = {
      {"missing", scratch.Dir() / "none.accdb", kCannotOpenDatabase},
      {"password", protectedDb, dao::err::kNotAValidPassword},
      {"not a database", scratch.Write("x.accdb", "hello"), dao::err::kUnrecognizedFormat},
  };
  auto app = CreateAccessApplication();
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { app->OpenCurrentDatabase(c.path.string(), true); }), c.error)
        << c.label;
    // A failed open must leave nothing behind, or the next case would meet the already-open error
    // instead of its own.
    EXPECT_EQ(app->CurrentDb(), nullptr) << c.label;
  }
  // The planned fault hits the next open only: the first attempt on a good file raises, and the
  // same call then succeeds.
  app->Faults().FailCall("Application.OpenCurrentDatabase", 1,
                         com::ComError(kCannotOpenDatabase, "injected", "test"));
  EXPECT_EQ(ErrorOf([&] { app->OpenCurrentDatabase(Nwind().string()); }), kCannotOpenDatabase);
  EXPECT_NO_THROW(app->OpenCurrentDatabase(Nwind().string()));
}

}  // namespace
}  // namespace corvane::access
