// The header check in front of libmdb: engine and page size by the version
// byte, whole pages only, and the Jet 3 password. No .accdb file can be made
// on this machine (no tool here writes one), so the ACE and Jet 4 rows use a
// first page written here in the layout those files share with Jet 3.
#include <gtest/gtest.h>

#include "dao_test_support.h"
#include "platform/dao/dao_errors.h"
#include "platform/dao/jet_file.h"

namespace corvane::dao {
namespace {

std::string FirstPage(std::string_view signature, char version, size_t size) {
  std::string page(size, '\0');
  page.replace(0, 4, std::string("\0\1\0\0", 4));
  page.replace(4, signature.size(), signature);
  page[0x14] = version;
  return page;
}

TEST(JetHeader, EngineAndPageSizeComeFromTheVersionByte) {
  struct Case {
    const char* label;
    std::string page;
    uint64_t fileSize;
    JetHeader::Engine engine;
    int32_t pageSize;
  };
  const Case cases[] = {
      {"Jet 4 .mdb", FirstPage("Standard Jet DB", 1, 4096), 4096 * 8, JetHeader::Engine::Jet4,
       4096},
      {"ACE 2007 .accdb", FirstPage("Standard ACE DB", 2, 4096), 4096 * 8, JetHeader::Engine::Ace,
       4096},
      {"ACE 2016 .accdb", FirstPage("Standard ACE DB", 5, 4096), 4096 * 8, JetHeader::Engine::Ace,
       4096},
  };
  for (const auto& c : cases) {
    const JetHeader h = CheckJetHeader(c.page, c.fileSize, "x");
    EXPECT_EQ(h.engine, c.engine) << c.label;
    EXPECT_EQ(h.pageSize, c.pageSize) << c.label;
    EXPECT_FALSE(h.hasPassword) << c.label;
  }
}

TEST(JetHeader, RealJet3FileAndItsPasswordedCopy) {
  CORVANE_REQUIRE_NWIND();
  const std::string bytes = testing::ReadAll(testing::Nwind());
  const JetHeader plain = CheckJetHeader(bytes.substr(0, 2048), bytes.size(), "nwind");
  EXPECT_EQ(plain.engine, JetHeader::Engine::Jet3);
  EXPECT_EQ(plain.pageSize, 2048);
  EXPECT_FALSE(plain.hasPassword);
  const std::string locked = testing::WithJet3Password(bytes.substr(0, 2048), "a");
  EXPECT_TRUE(CheckJetHeader(locked, bytes.size(), "nwind").hasPassword);
}

TEST(JetHeader, UnknownOrCutOffFilesAreRefused) {
  const std::string ace = FirstPage("Standard ACE DB", 2, 4096);
  struct Case {
    const char* label;
    std::string page;
    uint64_t fileSize;
  };
  const Case cases[] = {
      {"unknown version", FirstPage("Standard ACE DB", 9, 4096), 4096 * 8},
      {"not a whole number of pages", ace, 4096 * 8 + 100},
      {"header page alone", ace, 4096},
      {"other signature", FirstPage("Standard Foo DB", 1, 4096), 4096 * 8},
      {"short first page", ace.substr(0, 64), 64},
  };
  for (const auto& c : cases) {
    try {
      CheckJetHeader(c.page, c.fileSize, "x");
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), err::kUnrecognizedFormat) << c.label;
    }
  }
}

}  // namespace
}  // namespace corvane::dao
