// DBEngine.OpenDatabase over the real Jet 3 database nwind.mdb and over
// workbooks: tables and queries as the add-in lists them, rows with Nulls
// and typed values, saved queries refused, and the errors of bad files.
#include <gtest/gtest.h>

#include <algorithm>

#include "dao_test_support.h"
#include "platform/dao/dao_errors.h"
#include "platform/dao/dbengine.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace corvane::dao {
namespace {

using com::Variant;
using testing::Nwind;
using testing::ReadAll;
using testing::Scratch;

// Drives the DAO objects from DBEngine down to field values and compares results and error numbers
// with known contents. ErrorOf turns a call into the number of the ComError it raised, or 0 if it
// ended normally; other exceptions pass through and fail the test. The Northwind fixture gives
// each test its own engine and open database, so closing them or planting faults does not reach
// the next test. The OpenDatabase tests make their own engine and work on damaged copies in a
// scratch directory or on workbook fixtures.
int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

class Northwind : public ::testing::Test {
 protected:
  void SetUp() override {
    // The macro expands to GTEST_SKIP, which returns from SetUp. Without the database file no
    // engine is made and the test body does not run, so the bodies can use db_ without checking
    // it.
    CORVANE_REQUIRE_NWIND();
    engine_ = CreateDBEngine();
    db_ = engine_->OpenDatabase(Nwind().string());
  }
  // Declared before db_, so the database is released first and the engine outlives it. Tests also
  // need it to plant faults.
  DBEnginePtr engine_;
  DatabasePtr db_;
};

TEST_F(Northwind, ListsUserTablesApartFromSystemTables) {
  const auto defs = db_->TableDefs();
  std::vector<std::string> user, system;
  for (int32_t i = 0; i < defs->Count(); ++i) {
    // The flag is tested as a bit, so other bits set in Attributes do not change which list a
    // table goes to.
    const auto def = defs->Item(i);
    ((def->Attributes() & dbSystemObject) != 0 ? system : user).push_back(def->Name());
  }
  // Comparing whole vectors also fixes the order in which TableDefs lists the tables.
  EXPECT_EQ(user, (std::vector<std::string>{"Categories", "Customers", "Employees", "Order Details",
                                            "Orders", "Products", "Shippers", "Suppliers"}));
  EXPECT_FALSE(system.empty());
  for (const auto& name : system) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(name.rfind("MSys", 0), 0u) << name;
  }
  // Lookup by name ignores case, and the definition found reports its stored spelling.
  EXPECT_EQ(defs->Item("order details")->Name(), "Order Details");
  EXPECT_EQ(ErrorOf([&] { defs->Item("Nope"); }), err::kItemNotFound);
  // Indexes run from 0 to Count() - 1, so Count() is the first one out of range.
  EXPECT_EQ(ErrorOf([&] { defs->Item(defs->Count()); }), err::kItemNotFound);
}

TEST_F(Northwind, ListsSavedQueriesWithTheirTypes) {
  const auto defs = db_->QueryDefs();
  EXPECT_EQ(defs->Count(), 22);
  struct Case {
    const char* name;
    int32_t type;
  };
  // Crosstab and union queries are listed with their types although OpenRecordset refuses to run
  // them.
  for (const auto& c :
       {Case{"Current Product List", dbQSelect}, Case{"Quarterly Orders by Product", dbQCrosstab},
        Case{"Customers and Suppliers by City", dbQSetOperation},
        Case{"Alphabetical List of Products", dbQSelect}}) {
    EXPECT_EQ(defs->Item(c.name)->Type(), c.type) << c.name;
  }
}

TEST_F(Northwind, RowsCarryTypedValuesAndNulls) {
  const auto rs = db_->OpenRecordset("Customers");
  EXPECT_EQ(rs->RecordCount(), 91);
  // Fetched once and used throughout: its items read whatever row the recordset stands on at the
  // time, so they follow MoveFirst and MoveNext without being fetched again.
  const auto fields = rs->Fields();
  ASSERT_EQ(fields->Count(), 11);
  EXPECT_EQ(fields->Item(0)->Name(), "CustomerID");
  EXPECT_EQ(fields->Item(6)->Name(), "Region");
  rs->MoveFirst();
  EXPECT_EQ(fields->Item("customerid")->Value(), Variant("ALFKI"));
  EXPECT_EQ(fields->Item("Region")->Value(), Variant::Null());
  EXPECT_EQ(fields->Item("PostalCode")->Value(), Variant("12209"));  // text stays text
  int rows = 0;
  // Walking the rows checks RecordCount against an independent count.
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    ++rows;
  }
  EXPECT_EQ(rows, 91);
  // The loop has left the recordset past its last row, where reading a value and moving on both
  // raise. An unknown field name still gives kItemNotFound there, so the name is looked up apart
  // from the current row.
  EXPECT_EQ(ErrorOf([&] { fields->Item(0)->Value(); }), err::kNoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), err::kNoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { fields->Item("Nope"); }), err::kItemNotFound);

  // A blank in the table's name; currency, integers, dates; OLE reads as Null.
  const auto details = db_->OpenRecordset("Order Details");
  details->MoveFirst();
  // Currency is scaled by 10000, so 140000 is a price of 14.
  EXPECT_EQ(details->Fields()->Item("UnitPrice")->Value(), Variant(com::Currency{140000}));
  EXPECT_EQ(details->Fields()->Item("Quantity")->Value(), Variant(int16_t{12}));
  const auto employees = db_->OpenRecordset("Employees");
  employees->MoveFirst();
  EXPECT_EQ(employees->Fields()->Item("BirthDate")->Value(),
            Variant(runtime::DateSerial(1948, 12, 8)));
  EXPECT_EQ(employees->Fields()->Item("Photo")->Value(), Variant::Null());
  EXPECT_EQ(employees->Fields()->Item("FirstName")->Value(), Variant("Nancy"));
}

TEST_F(Northwind, SimpleSavedSelectQueriesRunOthersAreRefused) {
  struct Case {
    const char* name;
    int32_t error;
  };
  // The three errors separate the reasons: the query has a form that is not run, it needs values
  // nobody supplied, or no table or query has that name.
  const Case cases[] = {
      {"Quarterly Orders by Product", err::kInvalidOperation},      // crosstab
      {"Customers and Suppliers by City", err::kInvalidOperation},  // union
      {"Catalog", err::kInvalidOperation},                          // a join
      {"Order Subtotals", err::kInvalidOperation},                  // grouping
      {"Products Above Average Price", err::kInvalidOperation},     // a sub-query
      {"Employee Sales by Country", err::kTooFewParameters},        // asks for two dates
      {"Sales by Year", err::kTooFewParameters},
      {"Invoices Filter", err::kTooFewParameters},  // refers to a form's field
      // A name is a name: SQL text is looked up as one and not found.
      {"SELECT * FROM Customers", err::kObjectNotFound},
      {"Customers; DROP TABLE Orders", err::kObjectNotFound},
      {"No Such Table", err::kObjectNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { db_->OpenRecordset(c.name); }), c.error) << c.name;
  }
  EXPECT_EQ(db_->OpenRecordset("Orders")->RecordCount(), 830);  // nothing was changed
}

// "Current Product List": the products not discontinued, by name, through the
// alias [Product List]; checked against the Products table read directly.
TEST_F(Northwind, SavedSelectQueryGivesTheRowsItsCriteriaSelect) {
  const auto products = db_->OpenRecordset("Products");
  std::vector<std::pair<std::string, int32_t>> expected;
  for (products->MoveFirst(); !products->Eof(); products->MoveNext()) {
    const auto f = products->Fields();
    if (f->Item("Discontinued")->Value() == Variant(false)) {
      // Get gives a null pointer for another kind, so these dereferences need ProductName to be
      // text and ProductID a 32-bit integer.
      expected.emplace_back(*f->Item("ProductName")->Value().Get<std::string>(),
                            *f->Item("ProductID")->Value().Get<int32_t>());
    }
  }
  // The rows are compared by position below, so this order must be the query's own: by name
  // without regard to case. Being stable, the sort leaves names that are equal in upper case in
  // table order.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return runtime::UCase(a.first) < runtime::UCase(b.first);
  });
  // With nothing expected, an empty recordset would match and the test would prove nothing.
  ASSERT_FALSE(expected.empty());

  const auto rs = db_->OpenRecordset("Current Product List");
  ASSERT_EQ(rs->Fields()->Count(), 2);
  EXPECT_EQ(rs->Fields()->Item(0)->Name(), "ProductID");
  EXPECT_EQ(rs->Fields()->Item(1)->Name(), "ProductName");
  // Stops the test when the counts differ, which keeps expected[i] in range in the loop below.
  ASSERT_EQ(rs->RecordCount(), static_cast<int32_t>(expected.size()));
  size_t i = 0;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++i) {
    EXPECT_EQ(rs->Fields()->Item("ProductName")->Value(), Variant(expected[i].first));
    EXPECT_EQ(rs->Fields()->Item("ProductID")->Value(), Variant(expected[i].second));
  }
}

// "Ten Most Expensive Products": TOP 10 by UnitPrice descending, with the
// column renamed as the query names it.
TEST_F(Northwind, SavedTopQueryKeepsItsOrderAndNames) {
  const auto rs = db_->OpenRecordset("Ten Most Expensive Products");
  ASSERT_EQ(rs->Fields()->Count(), 2);
  EXPECT_EQ(rs->Fields()->Item(0)->Name(), "TenMostExpensiveProducts");
  EXPECT_EQ(rs->RecordCount(), 10);
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields()->Item(0)->Value(), Variant("Côte de Blaye"));
  // 2635000 ten-thousandths are 263.5.
  EXPECT_EQ(rs->Fields()->Item("UnitPrice")->Value(), Variant(com::Currency{2635000}));
  // Starts at the largest value so that the first row passes; each price is then the ceiling for
  // the next one, and equal prices are allowed.
  com::Currency previous{INT64_MAX};
  for (; !rs->Eof(); rs->MoveNext()) {
    const auto price = *rs->Fields()->Item("UnitPrice")->Value().Get<com::Currency>();
    EXPECT_LE(price.scaled, previous.scaled);
    previous = price;
  }
}

TEST_F(Northwind, ClosedDatabaseAndRecordsetRaise3420) {
  const auto rs = db_->OpenRecordset("Shippers");
  // Closed while the database is still open, so the error that follows comes from the recordset's
  // own Close and not from the database's.
  rs->Close();
  EXPECT_EQ(ErrorOf([&] { rs->Eof(); }), err::kObjectInvalid);
  db_->Close();
  EXPECT_EQ(ErrorOf([&] { db_->TableDefs(); }), err::kObjectInvalid);
  EXPECT_EQ(ErrorOf([&] { db_->OpenRecordset("Shippers"); }), err::kObjectInvalid);
}

TEST_F(Northwind, OperationsFailOnDemand) {
  // The number says which coming call fails. With 1 the next OpenRecordset raises, and the one
  // after it works again because the fault is used up.
  engine_->Faults().FailCall("Database.OpenRecordset", 1, DaoError(err::kInvalidOperation));
  EXPECT_EQ(ErrorOf([&] { db_->OpenRecordset("Shippers"); }), err::kInvalidOperation);
  const auto rs = db_->OpenRecordset("Shippers");
  // With 2 the first MoveNext succeeds and the second raises; the last argument, true, keeps the
  // fault in force, so the third raises too.
  engine_->Faults().FailCall("Recordset.MoveNext", 2, DaoError(err::kNoCurrentRecord), true);
  rs->MoveFirst();
  rs->MoveNext();
  EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), err::kNoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), err::kNoCurrentRecord);
  engine_->Faults().FailCall("Field.Value", 1, DaoError(err::kInvalidOperation));
  EXPECT_EQ(ErrorOf([&] { rs->Fields()->Item(0)->Value(); }), err::kInvalidOperation);
  // The failed moves left the position alone: this is still the second row, reached by the single
  // MoveNext that worked.
  EXPECT_EQ(rs->Fields()->Item(1)->Value(), Variant("United Package"));
  // SetUp has already opened a database on this engine, so the count starts when the fault is
  // planted and not when the engine is made.
  engine_->Faults().FailCall("DBEngine.OpenDatabase", 1, DaoError(err::kFileNotFound, "x"));
  EXPECT_EQ(ErrorOf([&] { engine_->OpenDatabase(Nwind().string()); }), err::kFileNotFound);
}

TEST(OpenDatabase, ADamagedFilePrintsNothingOnStandardOutput) {
  // libmdb prints on standard output when it meets damage; the host
  // program's standard output stays its own.
  CORVANE_REQUIRE_NWIND();
  Scratch scratch;
  const std::string nwind = ReadAll(Nwind());
  auto engine = CreateDBEngine();
  // 100000 bytes end inside a page, 1696 bytes after the 48th page of 2048. The other sizes end on
  // page boundaries, after 10, 400 and 700 pages, so damage is met at different depths.
  for (size_t bytes : {size_t{100000}, size_t{10 * 2048}, size_t{400 * 2048}, size_t{700 * 2048}}) {
    SCOPED_TRACE(bytes);
    const auto path = scratch.Write("cut" + std::to_string(bytes) + ".mdb", nwind.substr(0, bytes));
    ::testing::internal::CaptureStdout();
    // Whether the file opens does not matter here. The errors are caught so that control reaches
    // the check below, which also ends the capture; a second capture cannot start while one is
    // active.
    try {
      auto db = engine->OpenDatabase(path.string());
      for (int32_t i = 0; i < db->TableDefs()->Count(); ++i) {
        // Caught for each table, so one that refuses to open does not keep the later ones from
        // being tried.
        try {
          db->OpenRecordset(db->TableDefs()->Item(i)->Name());
        } catch (const com::ComError&) {
        }
      }
      db->QueryDefs()->Count();
    } catch (const com::ComError&) {
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  }
}

TEST(OpenDatabase, BadFilesGiveTheirDaoErrors) {
  CORVANE_REQUIRE_NWIND();
  Scratch scratch;
  const std::string nwind = ReadAll(Nwind());
  struct Case {
    const char* label;
    std::filesystem::path path;
    int32_t error;
  };
  // The files are written while this table is built. A length that is not a whole number of pages,
  // or a header page alone, is refused as a format; ten whole pages get past that check and are
  // then found corrupt. A missing file in an existing folder has another error than a missing
  // folder.
  const Case cases[] = {
      {"password", scratch.Write("pw.mdb", testing::WithJet3Password(nwind, "secret")),
       err::kNotAValidPassword},
      {"cut inside a page", scratch.Write("cut.mdb", nwind.substr(0, 100000)),
       err::kUnrecognizedFormat},
      {"header page only", scratch.Write("head.mdb", nwind.substr(0, 2048)),
       err::kUnrecognizedFormat},
      {"cut at a page boundary", scratch.Write("pages.mdb", nwind.substr(0, 10 * 2048)),
       err::kDatabaseCorrupt},
      {"text file", scratch.Write("text.mdb", std::string(4096, 'x')), err::kUnrecognizedFormat},
      {"workbook named mdb",
       scratch.Write("book.mdb", ReadAll(testing::FilesFixture("contacts.xlsx"))),
       err::kUnrecognizedFormat},
      {"empty file", scratch.Write("empty.accdb", ""), err::kUnrecognizedFormat},
      {"missing file", scratch.Dir() / "missing.mdb", err::kFileNotFound},
      {"missing folder", scratch.Dir() / "nowhere" / "x.mdb", err::kNotAValidPath},
  };
  auto engine = CreateDBEngine();
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { engine->OpenDatabase(c.path.string()); }), c.error) << c.label;
  }
  // Cut later at page boundaries: a table either gives all its rows or
  // refuses to open (3049); it never gives part of them.
  const auto whole = engine->OpenDatabase(Nwind().string());
  // Counts refused files and refused tables together. The check at the end needs at least one,
  // otherwise the cuts would have damaged nothing that is read.
  int refused = 0;
  for (size_t pages : {400, 600, 700}) {
    SCOPED_TRACE(pages);
    const auto path =
        scratch.Write("late" + std::to_string(pages) + ".mdb", nwind.substr(0, pages * 2048));
    DatabasePtr cut;
    if (ErrorOf([&] { cut = engine->OpenDatabase(path.string()); }) == err::kDatabaseCorrupt) {
      ++refused;
      continue;
    }
    // ErrorOf swallows other ComErrors as well, but then the assignment did not happen and cut is
    // still null, so an unexpected error stops the test here.
    ASSERT_TRUE(cut);
    for (int32_t i = 0; i < whole->TableDefs()->Count(); ++i) {
      // The names come from the whole file, so a table that the cut file has lost from its own
      // list is still asked for and fails the check on rs.
      const std::string name = whole->TableDefs()->Item(i)->Name();
      RecordsetPtr rs;
      if (ErrorOf([&] { rs = cut->OpenRecordset(name); }) == err::kDatabaseCorrupt) {
        ++refused;
        continue;
      }
      ASSERT_TRUE(rs) << name;
      EXPECT_EQ(rs->RecordCount(), whole->OpenRecordset(name)->RecordCount()) << name;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(OpenDatabase, ExcelConnectOpensAWorkbookAndRefusesAProtectedOne) {
  auto engine = CreateDBEngine();
  const auto book = testing::FilesFixture("contacts.xls");
  // The add-in's test-open: exclusive, not read-only, "Excel 5.0".
  const auto db = engine->OpenDatabase(book.string(), Variant(true), false, "Excel 5.0;");
  std::vector<std::string> names;
  for (int32_t i = 0; i < db->TableDefs()->Count(); ++i) {
    names.push_back(db->TableDefs()->Item(i)->Name());
  }
  // Sheets appear as tables with a $ after the name, and an apostrophe in the name is kept as it
  // is.
  EXPECT_EQ(names, (std::vector<std::string>{"Contacts$", "Empty$", "Offset$", "Bob's$"}));
  const auto rs = db->OpenRecordset("Contacts$");
  EXPECT_EQ(rs->Fields()->Item(1)->Name(), "Email");
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields()->Item("Email")->Value(), Variant("zoe@example.com"));
  rs->MoveNext();
  EXPECT_EQ(rs->Fields()->Item("Zip")->Value(), Variant::Null());
  // With no row to stand on, MoveFirst raises instead of leaving the recordset at its end.
  EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Bob's$")->MoveFirst(); }), err::kNoCurrentRecord);
  db->Close();

  // The connect string works with or without the closing semicolon used above.
  EXPECT_EQ(ErrorOf([&] {
              engine->OpenDatabase(testing::FilesFixture("protected.xls").string(), Variant(true),
                                   false, "Excel 5.0");
            }),
            err::kCouldNotDecrypt);
  EXPECT_EQ(ErrorOf([&] {
              // The suffix makes a path that does not exist; a missing workbook gives the same
              // error as a missing database.
              engine->OpenDatabase(testing::FilesFixture("contacts.xlsx").string() + ".gone",
                                   Variant(true), false, "Excel 5.0");
            }),
            err::kFileNotFound);
}

}  // namespace
}  // namespace corvane::dao
