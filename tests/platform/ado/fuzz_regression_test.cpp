// Replays the inputs kept for the fuzz targets (tests/fixtures/ado/fuzz/):
// inputs that once broke, or that sit at the edges the fuzzers probe, run
// through the same checks as the fuzzers, so a regression fails here.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/ado/fuzz_bodies.h"

namespace corvane::ado {
namespace {

using testing::ColumnValues;
using testing::Fixture;
using testing::ReadBytes;

// Replays stored input files through the shared fuzz checks, then pins down what a few edge
// documents read as. Inputs lists one kind's folder and sorts it, because directory iteration has
// no fixed order. The checks abort the process on a broken property, so the trace naming the input
// is set before the check runs.
std::vector<std::filesystem::path> Inputs(const std::string& kind) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(Fixture("fuzz/" + kind)))
    out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FuzzRegressions, XmlInputsOpenOrAreRefusedAndRoundTrip) {
  // An empty folder would let the loop pass without checking anything, hence the assertion on the
  // list.
  const auto inputs = Inputs("xml");
  ASSERT_FALSE(inputs.empty());
  for (const auto& p : inputs) {
    SCOPED_TRACE(p.filename().string());
    fuzz::CheckXml(ReadBytes(p));
  }
}

TEST(FuzzRegressions, CriteriaInputsParseOrAreRefused) {
  const auto inputs = Inputs("criteria");
  ASSERT_FALSE(inputs.empty());
  for (const auto& p : inputs) {
    SCOPED_TRACE(p.filename().string());
    fuzz::CheckCriteria(ReadBytes(p));
  }
}

TEST(FuzzRegressions, EdgeDocumentsReadAsExpected) {
  auto rs = Recordset::Create();
  rs->Open(Fixture("fuzz/xml/aliases_swapping_names.xml"));
  EXPECT_EQ(rs->Fields(0).Name(), "c1");
  // The field named c1 holds "first" and c0 holds "second"; saving and reopening must not exchange
  // them.
  EXPECT_EQ(ColumnValues(*rs, "c1"), (std::vector<std::string>{"first"}));
  auto back = Recordset::Create();
  back->OpenXml(rs->SaveXml());
  EXPECT_EQ(ColumnValues(*back, "c0"), (std::vector<std::string>{"second"}));

  auto updates = Recordset::Create();
  updates->Open(Fixture("fuzz/xml/updates_without_halves.xml"));
  EXPECT_EQ(ColumnValues(*updates, "b"), (std::vector<std::string>{"<null>", "kept"}));

  // Out-of-range numbers in a document must surface as an ordinary ComError from Open.
  for (const char* refused : {"fuzz/xml/huge_max_length.xml", "fuzz/xml/number_out_of_range.xml"}) {
    SCOPED_TRACE(refused);
    auto r = Recordset::Create();
    EXPECT_EQ(testing::ErrorOf([&] { r->Open(Fixture(refused)); }), adoerr::kUnspecified);
  }
}

}  // namespace
}  // namespace corvane::ado
