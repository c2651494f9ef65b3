// basZipUnzip over archives made by Python's zipfile: what UNZIP takes out
// of each (only whole, regular templates at the top, nothing outside the
// target), what it refuses with the import's message, and the archives
// ZIPFILE and ZIPFOLDER write, which unzip lists.
#include "savedata/zip_unzip.h"

#include <gtest/gtest.h>

#include "common/common_test_support.h"
#include "support/test_zips.h"

namespace corvane::savedata {
namespace {

namespace fs = std::filesystem;

// Compared whole with the message text, so the two CR LF pairs and the blank line they make count
// as much as the words.
const char* const kFailure =
    "Error encountered while importing the templates.\r\n\r\nPlease select a valid zip file.";

// Walks the folder to its full depth and gives each entry, folders included, as a path relative to
// it with forward slashes, so b.msg in inner becomes "inner/b.msg".
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> out;
  // With an error code the iterator's constructor does not throw: a folder that cannot be opened
  // gives an empty list.
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    out.push_back(fs::relative(e.path(), folder).generic_string());
  // The order of a directory walk is unspecified, so the names are sorted before they are compared
  // with a fixed list.
  std::sort(out.begin(), out.end());
  return out;
}

class ZipUnzipTest : public common::testing::CommonTest {
 protected:
  void SetUp() override {
    if (!test_support::HavePythonZipfile())
      GTEST_SKIP() << "/usr/bin/python3 is not installed";
    const fs::path a = scratch_.path() / "one.msg";
    const fs::path b = scratch_.path() / "two.msg";
    // Bytes that pack about as little as a message file's do.
    std::string bytes;
    // A linear congruential generator: unsigned arithmetic wraps at 32 bits, and the top byte is
    // taken because the low bits repeat soonest. From x = 1 the first byte is 0; the next x is
    // 1103527590, whose top byte is 65, an 'A'. The sequence is the same on each run.
    for (uint32_t x = 1; bytes.size() < 5000; x = x * 1103515245u + 12345u)
      bytes += static_cast<char>(x >> 24);
    common::testing::WriteFile(a, bytes + "first template");
    common::testing::WriteFile(b, "second template");
    zips_ = scratch_.path() / "zips";
    // An empty answer means that the archives were made. A fatal failure here keeps the test body
    // from running without them.
    ASSERT_EQ(test_support::MakeTestZips(zips_, {a, b}), "");
    // Two levels below the scratch folder, so an entry that climbs one or two levels still lands
    // where the tests look for it.
    target_ = scratch_.path() / "deep" / "target";
    fs::create_directories(target_);
    ui_->OnMessage(forms::TextMatch::Contains("Error encountered"), forms::vbOK).Always();
  }
  fs::path zips_, target_;
};

TEST_F(ZipUnzipTest, UnzipTakesOnlyWholeRegularTemplatesAtTheTop) {
  struct Case {
    const char* archive;
    bool result;
    std::vector<std::string> files;
  };
  // A true result with no files means that the archive was accepted but held nothing to take; the
  // refused archives must leave the target empty.
  const std::vector<Case> cases = {
      {"stored.zip", true, {"a.msg", "b.msg"}},
      {"deflated.zip", true, {"a.msg", "b.msg"}},
      {"UPPER.ZIP", true, {"a.msg"}},
      {"templates.zip", true, {"a.msg", "b.msg"}},
      {"subfolder.zip", true, {}},
      {"symlink.zip", true, {"a.msg"}},
      {"notes.zip", true, {}},
      {"empty.zip", true, {}},
      {"dotdot.zip", false, {}},
      {"backslash.zip", false, {}},
      {"absolute.zip", false, {}},
      {"drive.zip", false, {}},
      {"text.zip", false, {}},
      {"truncated.zip", false, {}},
      {"badcrc.zip", false, {}},
      {"ratio.zip", false, {}},
      {"many.zip", false, {}},
      {"missing.zip", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    // Emptied for each archive, or files of an earlier row would be counted again.
    fs::remove_all(target_);
    fs::create_directories(target_);
    // Messages pile up over the rows, so each row is measured from the count before its call.
    const size_t shown = Messages().size();
    EXPECT_EQ(ZipUnzip("unzip", (zips_ / c.archive).string(), target_.string()), c.result);
    EXPECT_EQ(Names(target_), c.files);
    // The parent's listing holds the target itself and the files in it: two templates make 1 + 2 =
    // 3 names. One more would be something written beside the target.
    EXPECT_EQ(Names(target_.parent_path()).size(), 1 + c.files.size()) << "nothing beside it";
    // Fatal, because back() below needs at least one message.
    ASSERT_EQ(Messages().size(), shown + (c.result ? 0 : 1));
    if (!c.result) {
      EXPECT_EQ(Messages().back().text, kFailure);
      EXPECT_EQ(Messages().back().style, forms::vbInformation);
      EXPECT_EQ(Messages().back().title, "Importing Failed - " + common::AppTitle());
    }
  }
  // Looked for after all the rows: one level and two levels above the target.
  EXPECT_FALSE(fs::exists(scratch_.path() / "deep" / "x.msg"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "x.msg"));
}

TEST_F(ZipUnzipTest, EmptyPathsAnswerFalseWithoutAMessage) {
  EXPECT_FALSE(ZipUnzip("UNZIP", "", target_.string()));
  EXPECT_FALSE(ZipUnzip("UNZIP", (zips_ / "stored.zip").string(), ""));
  EXPECT_FALSE(ZipUnzip("ZIPFOLDER", "", (scratch_.path() / "x.zip").string()));
  // The fixture answers the import's error box by itself, so a message would pass unnoticed
  // without this check.
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ZipUnzip("OTHER", (zips_ / "stored.zip").string(), target_.string()))
      << "another mode copies nothing";
  EXPECT_TRUE(Names(target_).empty());
}

TEST_F(ZipUnzipTest, ZipFileAndZipFolderWriteArchivesUnzipLists) {
  const fs::path folder = scratch_.path() / "pack";
  fs::create_directories(folder / "inner");
  common::testing::WriteFile(folder / "a.msg", "alpha");
  common::testing::WriteFile(folder / "inner" / "b.msg", "beta");
  struct Case {
    const char* mode;
    fs::path source;
    const char* target;  // as given
    const char* written;
    std::vector<std::string> listed;
  };
  // The mode is taken in any mix of case. A target without an extension gets ".ZIP", so "named" is
  // written as "named.ZIP", while "file.Zip" keeps its own spelling.
  const std::vector<Case> cases = {
      {"ZIPFOLDER", folder, "folder.zip", "folder.zip", {"a.msg", "inner/b.msg"}},
      {"zipfolder", folder, "named", "named.ZIP", {"a.msg", "inner/b.msg"}},
      {"ZipFile", folder / "a.msg", "file.Zip", "file.Zip", {"a.msg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const fs::path target = scratch_.path() / c.target;
    EXPECT_TRUE(ZipUnzip(c.mode, c.source.string(), target.string()));
    const fs::path written = scratch_.path() / c.written;
    ASSERT_TRUE(fs::exists(written));
    const auto listed =
        test_support::RunCommand("unzip -l " + test_support::ShellQuote(written.string()));
    // The shell's report of a missing command also ends in a failing status, so it is looked for
    // before the status is checked.
    if (listed.output.find("not found") != std::string::npos)
      GTEST_SKIP() << "unzip is not installed";
    EXPECT_EQ(listed.status, 0) << listed.output;
    for (const std::string& name : c.listed)
      EXPECT_NE(listed.output.find(name), std::string::npos) << name << "\n" << listed.output;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ZipUnzipTest, TheEmptyArchiveIsExactlyItsEndRecord) {
  const fs::path path = scratch_.path() / "empty.zip";
  // Longer than the 22 bytes of the result, so the exact comparison also shows that the old
  // content is replaced and not just overwritten at its start.
  common::testing::WriteFile(path, std::string(100, 'z'));
  EXPECT_TRUE(EmptyZipCreate(path.string()));
  // The 4-byte signature of the end record and 18 zero bytes. The zeros are made by count, since a
  // literal read as a C string would stop at the first NUL.
  EXPECT_EQ(common::testing::ReadFile(path), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  ui_->OnMessage(forms::TextMatch::Contains("Cannot write"), forms::vbOK);
  // The parent folders do not exist, so the file cannot be created.
  EXPECT_FALSE(EmptyZipCreate((scratch_.path() / "no" / "such" / "x.zip").string()));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "Error");
  EXPECT_EQ(Messages()[0].style, forms::vbExclamation);
}

TEST_F(ZipUnzipTest, TheImportFolderIsMadeOnceInTheWorkingFolder) {
  const std::string folder = CreateTempTemplatesFolders();
  EXPECT_EQ(fs::path(folder), win::GetTempPath() / "Orvath" / "Corvane" / "Templates");
  EXPECT_TRUE(fs::is_directory(folder));
  // Left between the two calls: it would be gone if the second call emptied or remade the folder.
  common::testing::WriteFile(fs::path(folder) / "left.msg", "x");
  EXPECT_EQ(CreateTempTemplatesFolders(), folder);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "left.msg")) << "reused as it is";
}

}  // namespace
}  // namespace corvane::savedata
