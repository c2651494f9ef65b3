// The shell's folder object over folders and ZIP archives made by Python's
// zipfile: what opens, what is listed, what unpacks (whole or not at all),
// and archives we write that unzip lists.
#include "platform/win/shell_folder.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/win/zip_folder.h"
#include "support/test_zips.h"
#include "win_test_support.h"

namespace corvane::win {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads the whole file in binary mode, so no byte is translated. A file that can't be opened gives
// an empty string rather than an error, so a caller that needs the file to exist must check that
// separately.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Paths are relative to the root with forward slashes, and folders appear as entries of their own:
// an unpacked "sub/c.msg" gives "sub" and "sub/c.msg". Sorting is needed because directory
// iteration has no fixed order. The "@" keeps a symbolic link from matching the plain name a test
// expects.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out.push_back(fs::relative(e.path(), root).generic_string() +
                  (fs::is_symlink(e.symlink_status()) ? "@" : ""));
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test its own scratch folder holding two messages, the ZIP archives built from them
// and an empty output folder. A skip or a failed assertion in SetUp keeps the test body from
// running, so the bodies can rely on the archives being there.
class ShellFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::HavePythonZipfile())
      GTEST_SKIP() << "/usr/bin/python3 is not installed";
    a_ = dir_.path() / "one.msg";
    b_ = dir_.path() / "two.msg";
    // The run of 3000 equal bytes gives deflate something to shrink; with the 13 bytes of text the
    // file has 3013. The stream is a temporary, closed at the end of the statement, so the bytes
    // are on disk before the archives are made from them.
    std::ofstream(a_, std::ios::binary) << std::string(3000, 'a') << "first message";
    std::ofstream(b_, std::ios::binary) << "second message";
    zips_ = dir_.path() / "zips";
    const std::string failed = test_support::MakeTestZips(zips_, {a_, b_});
    ASSERT_EQ(failed, "");
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
  }
  TempDir dir_;
  fs::path a_, b_, zips_, out_;
};

TEST_F(ShellFolderTest, ArchivesUnpackWholeWithTheirFolders) {
  struct Case {
    const char* archive;
    // Compared in the order Items() returns them, unlike the tree, which is sorted first.
    std::vector<std::string> items;  // top level, folders marked "/"
    std::vector<std::string> tree;   // what unpacking every item leaves
  };
  const std::vector<Case> cases = {
      {"stored.zip", {"a.msg", "b.msg"}, {"a.msg", "b.msg"}},
      {"deflated.zip", {"a.msg", "b.msg"}, {"a.msg", "b.msg"}},
      {"UPPER.ZIP", {"a.msg"}, {"a.msg"}},
      {"templates.zip", {"a.msg", "b.msg", "sub/"}, {"a.msg", "b.msg", "sub", "sub/c.msg"}},
      {"subfolder.zip", {"sub/"}, {"sub", "sub/a.msg"}},
      {"empty.zip", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    // Starts from an empty folder per archive. Files left by the case before would otherwise show
    // up in the next tree, and "empty.zip" could not be seen to unpack nothing.
    fs::remove_all(out_);
    fs::create_directories(out_);
    ShellFolderPtr zip = NameSpace(zips_ / c.archive);
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->IsArchive());
    std::vector<std::string> names;
    for (const FolderItem& item : zip->Items())
      names.push_back(item.name + (item.isFolder ? "/" : ""));
    EXPECT_EQ(names, c.items);
    // Only top-level items are handed over, so "sub/" has to bring its contents with it: for
    // "templates.zip" three items leave four paths.
    NameSpace(out_)->CopyHere(zip->Items(), kFofSilent | kFofNoConfirmation);
    EXPECT_EQ(Tree(out_), c.tree);
    // "subfolder.zip" and "empty.zip" leave no top-level a.msg, so its bytes are compared just
    // where it exists. A missing file that was expected has already failed the tree comparison.
    if (fs::exists(out_ / "a.msg")) {
      EXPECT_EQ(Bytes(out_ / "a.msg"), Bytes(a_));
    }
  }
}

// Refusal is a null folder object at opening, before any item can be listed or copied. It covers
// entry names that would land outside the target, files that are not whole archives, a path that
// does not exist and the empty path.
TEST_F(ShellFolderTest, ArchivesThatLeaveTheirFolderOrAreNoArchivesDoNotOpen) {
  for (const char* name : {"dotdot.zip", "backslash.zip", "absolute.zip", "drive.zip", "text.zip",
                           "truncated.zip", "x.zip.missing"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NameSpace(zips_ / name));
  }
  EXPECT_FALSE(NameSpace(""));
}

TEST_F(ShellFolderTest, EntryNamesAreCheckedPartByPart) {
  struct Case {
    const char* raw;
    // An empty optional means the name is refused. Backslashes become slashes and a trailing slash
    // is dropped, but ".", ".." and empty parts are not tidied away: "a//b" is refused, not turned
    // into "a/b".
    std::optional<std::string> safe;
  };
  const std::vector<Case> cases = {
      {"a.msg", "a.msg"},        {"sub/a.msg", "sub/a.msg"}, {"sub\\a.msg", "sub/a.msg"},
      {"sub/", "sub"},           {"../a.msg", std::nullopt}, {"sub/../../a", std::nullopt},
      {"/a.msg", std::nullopt},  {"\\a.msg", std::nullopt},  {"C:a.msg", std::nullopt},
      {"./a.msg", std::nullopt}, {"a//b", std::nullopt},     {"", std::nullopt},
      {"a\nb", std::nullopt},    {"..", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(SafeEntryName(c.raw), c.safe);
  }
}

// The archive stores a link's target as the entry's bytes, and unpacking writes those bytes into
// an ordinary file. The tree check matters here: reading through a real link would return the
// target's contents, and Tree would have marked it "@".
TEST_F(ShellFolderTest, ALinkEntryIsListedAsALinkAndUnpacksAsAPlainFile) {
  ShellFolderPtr zip = NameSpace(zips_ / "symlink.zip");
  ASSERT_TRUE(zip);
  const FolderItems items = zip->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].isLink);
  EXPECT_TRUE(items[1].isLink);
  NameSpace(out_)->CopyHere(items, kFofSilent | kFofNoConfirmation);
  EXPECT_EQ(Tree(out_), (std::vector<std::string>{"a.msg", "link.msg"}));
  EXPECT_EQ(Bytes(out_ / "link.msg"), "/etc/passwd");
}

TEST_F(ShellFolderTest, ADamagedEntryRaisesAndLeavesNoFile) {
  ShellFolderPtr zip = NameSpace(zips_ / "badcrc.zip");
  ASSERT_TRUE(zip) << "the directory itself is sound";
  // The damage shows only when the entry's data is unpacked, so opening succeeds and CopyHere has
  // to raise. ADD_FAILURE doesn't throw, so reaching it isn't mistaken for the expected error.
  try {
    NameSpace(out_)->CopyHere(zip->Items(), kFofSilent | kFofNoConfirmation);
    ADD_FAILURE() << "a damaged entry unpacked";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kE_Fail);
    EXPECT_NE(e.Description().find("a.msg"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(Tree(out_), std::vector<std::string>{}) << "no part file, no damaged file";
}

TEST_F(ShellFolderTest, SizesAreThoseOfTheEntries) {
  ShellFolderPtr zip = NameSpace(zips_ / "ratio.zip");
  ASSERT_TRUE(zip);
  const FolderItems items = zip->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].name, "bomb.msg");
  // 8 MiB, or 8388608 bytes. The next check asks for a ratio above 100 to 1, so the compressed
  // size must be at most 83886 bytes.
  EXPECT_EQ(items[1].size, 8u << 20);
  EXPECT_LT(items[1].compressedSize * 100, items[1].size);
  EXPECT_EQ(items[0].size, fs::file_size(a_));
}

TEST_F(ShellFolderTest, FilesAndFoldersCopiedIntoAnEmptyArchiveAreListedByUnzip) {
  const fs::path source = dir_.path() / "folder";
  fs::create_directories(source / "inner");
  fs::copy_file(a_, source / "one.msg");
  fs::copy_file(b_, source / "inner" / "two.msg");
  const fs::path archive = dir_.path() / "made.zip";
  // An empty ZIP is just its 22-byte end record: the four signature bytes and 18 zeros, which say
  // no entries and no comment. The explicit length 4 fixes how many signature bytes are taken.
  std::ofstream(archive, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
  ShellFolderPtr zip = NameSpace(archive);
  ASSERT_TRUE(zip);
  // Copies the children of the source folder, not the folder itself, so the entries are "one.msg"
  // and "inner/two.msg" with no "folder/" in front. The single file copied next lands at the top
  // level as a second two.msg.
  zip->CopyHere(NameSpace(source)->Items(), kFofSilent | kFofNoConfirmation);
  zip->CopyHere(b_, kFofSilent | kFofNoConfirmation);
  const test_support::CommandOutcome listed =
      test_support::RunCommand("unzip -l " + test_support::ShellQuote(archive.string()));
  if (listed.status == -1 || listed.output.find("not found") != std::string::npos)
    GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(listed.status, 0) << listed.output;
  for (const char* name : {"one.msg", "inner/two.msg", "two.msg"})
    EXPECT_NE(listed.output.find(name), std::string::npos) << name << "\n" << listed.output;
  // Listing reads the directory of the archive; -t also unpacks the entries in memory and compares
  // their checksums, so wrong data behind a good listing fails here.
  const test_support::CommandOutcome tested =
      test_support::RunCommand("unzip -tq " + test_support::ShellQuote(archive.string()));
  EXPECT_EQ(tested.status, 0) << tested.output;
  // And it reads back as a folder.
  NameSpace(out_)->CopyHere(NameSpace(archive)->Items(), kFofSilent | kFofNoConfirmation);
  EXPECT_EQ(Bytes(out_ / "inner" / "two.msg"), Bytes(b_));
}

}  // namespace
}  // namespace corvane::win
