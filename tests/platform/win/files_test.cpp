// The file functions: the two configurable folders, FileDateTime for files
// and folders, Dir's sorted listings, Kill's files-only deletion and MkDir,
// with the error numbers VB raises.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "platform/com/com_error.h"
#include "platform/runtime/dates.h"
#include "platform/win/files.h"
#include "support/error_of.h"
#include "win_test_support.h"

namespace corvane::win {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

using test_support::ErrorOf;

// Each row gives the same folders with and without a trailing slash, and both must come out alike.
// Callers can then append a name to the temp path either as a string or with the path operator and
// get "/profile/temp/Orvath" without a doubled slash.
TEST(Folders, TempPathHasOneTrailingSeparatorAndAppPathNone) {
  struct Row {
    const char* temp;
    const char* app;
    const char* tempExpected;
    const char* appExpected;
  };
  for (const Row& row :
       {Row{"/profile/temp", "/opt/corvane", "/profile/temp/", "/opt/corvane"},
        Row{"/profile/temp/", "/opt/corvane/", "/profile/temp/", "/opt/corvane"}}) {
    ScopedFileSystemRoots roots({row.temp, row.app});
    EXPECT_EQ(row.tempExpected, GetTempPath().string());
    EXPECT_EQ(row.appExpected, AppPath().string());
    EXPECT_EQ(std::string(row.tempExpected) + "Orvath", (GetTempPath() / "Orvath").string());
  }
  // With no roots configured, both functions fall back to folders of their own, which keep the
  // same rule about the trailing separator.
  ScopedFileSystemRoots defaults({});
  EXPECT_EQ('/', GetTempPath().string().back());
  EXPECT_FALSE(AppPath().empty());
  EXPECT_NE('/', AppPath().string().back());
}

TEST(FileDateTime, GivesTheLocalModificationTimeOfFilesAndFolders) {
  TempDir dir;
  const fs::path file = dir.path() / "template.msg";
  const fs::path folder = dir.path() / "Corvane";
  WriteBytes(file, "x");
  fs::create_directory(folder);
  // 2026-03-14 15:09:26 UTC, shown in the machine's local time.
  const std::time_t when = 1773500966;
  for (const fs::path& path : {file, folder}) {
    // The stamp is set after the file and folder exist, since creating them would give them the
    // current time. The file clock may count from another epoch than the system clock, hence the
    // conversion through from_sys.
    fs::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
    std::tm local{};
    localtime_r(&when, &local);
    // The expected value goes through localtime_r as well, so the test holds in whatever time zone
    // the machine uses. A tm counts years from 1900 and months from 0: 126 and 2 become 2026 and
    // 3.
    EXPECT_EQ(runtime::DateTimeSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour, local.tm_min, local.tm_sec),
              FileDateTime(path))
        << path;
  }
  // 53 is VB's "File not found".
  EXPECT_EQ(53, ErrorOf([&] { FileDateTime(dir.path() / "absent.msg"); }));
}

// The folder has one entry for each rule of the listing: mixed case for sorting, a leading dot for
// a hidden file, a name without extension for "*.*", and a folder whose name matches "*.msg". A
// file added here changes the exact lists expected in the tests below.
class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.msg", "A.MSG", "c.txt", ".hidden.msg", "Zeta.msg", "noext"}) {
      WriteBytes(dir_.path() / name, "x");
    }
    fs::create_directory(dir_.path() / "d.msg");
  }
  TempDir dir_;
};

TEST_F(Listing, DirListsMatchingNamesSortedWithoutRegardToCase) {
  using Names = std::vector<std::string>;
  const fs::path d = dir_.path();
  // Sorting by bytes would put "Zeta.msg" before "b.msg". The hidden file and the folder also
  // match the pattern but stay out until their attribute is asked for; vbHidden and vbDirectory
  // add entries to the plain files and do not replace them.
  EXPECT_EQ((Names{"A.MSG", "b.msg", "Zeta.msg"}), DirList(d / "*.msg"));
  EXPECT_EQ((Names{"A.MSG", "b.msg", "d.msg", "Zeta.msg"}), DirList(d / "*.msg", vbDirectory));
  EXPECT_EQ((Names{".hidden.msg", "A.MSG", "b.msg", "Zeta.msg"}), DirList(d / "*.msg", vbHidden));
  // "*.*" follows the Windows meaning of every name, so "noext" is listed though it has no dot. An
  // empty name after the folder lists the same.
  EXPECT_EQ((Names{"A.MSG", "b.msg", "c.txt", "noext", "Zeta.msg"}), DirList(d / "*.*"));
  EXPECT_EQ((Names{"A.MSG", "b.msg", "c.txt", "noext", "Zeta.msg"}), DirList(d / ""));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(DirList(dir_.path() / "missing" / "*.*").empty());

  // Without wildcards: one entry, when it exists and the attributes admit it.
  EXPECT_EQ("A.MSG", Dir(d / "*.msg"));
  EXPECT_EQ("c.txt", Dir(d / "c.txt"));
  EXPECT_EQ("", Dir(d / "absent.txt"));
  EXPECT_EQ("", Dir(d / "d.msg"));
  EXPECT_EQ("d.msg", Dir(d / "d.msg", vbDirectory));
  EXPECT_EQ("", Dir(d / "*.doc"));
}

// Wildcards are not expanded here: "c.tx?" would match "c.txt" in a listing, yet no file has that
// literal name, so the answer is false. An empty path is also just false.
TEST_F(Listing, IsRegularFileAnswersForExactlyThatPath) {
  const fs::path d = dir_.path();
  struct Row {
    const char* label;
    fs::path path;
    bool file;
  };
  const Row rows[] = {
      {"a file", d / "c.txt", true},
      {"a hidden file", d / ".hidden.msg", true},
      {"a folder", d / "d.msg", false},
      {"a wildcard matching files", d / "*.msg", false},
      {"a one-character wildcard", d / "c.tx?", false},
      {"a missing file", d / "absent.txt", false},
      {"nothing", fs::path(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(IsRegularFile(row.path), row.file);
  }
}

// A final ".*" also matches a name without any extension, so "abc.*" takes "abc" but not "abcd". A
// star can span dots, as in "x.tar.gz", while "?" needs exactly one character. Brackets and "#"
// are literal, unlike in VB's Like operator, and case is ignored beyond ASCII too.
TEST(MatchesWildcard, FollowsWindowsPatterns) {
  struct Row {
    const char* name;
    const char* pattern;
    bool matches;
  };
  for (const Row& row :
       {Row{"a.msg", "*.msg", true}, Row{"A.MSG", "*.msg", true}, Row{"a.msgx", "*.msg", false},
        Row{"abc", "*.*", true}, Row{"abc", "abc.*", true}, Row{"abcd", "abc.*", false},
        Row{"ab", "a?", true}, Row{"a", "a?", false}, Row{"Ärger.txt", "ä*.TXT", true},
        Row{"x.tar.gz", "*.gz", true}, Row{"[1].msg", "[1]*", true}, Row{"a#b", "a#b", true},
        Row{"aXbXc", "a*b*c", true}, Row{"aXbXd", "a*b*c", false}}) {
    EXPECT_EQ(row.matches, MatchesWildcard(row.name, row.pattern))
        << row.name << " " << row.pattern;
  }
}

TEST_F(Listing, KillDeletesMatchingPlainFilesOnly) {
  const fs::path d = dir_.path();
  // Removes A.MSG, b.msg and Zeta.msg. The hidden file and the folder d.msg match the pattern as
  // well and must survive, so the listing afterwards asks for both attributes.
  Kill(d / "*.msg");
  EXPECT_EQ((std::vector<std::string>{".hidden.msg", "c.txt", "d.msg", "noext"}),
            DirList(d / "*.*", vbDirectory | vbHidden));
  Kill(d / "*.*");
  EXPECT_EQ((std::vector<std::string>{".hidden.msg", "d.msg"}),
            DirList(d / "*.*", vbDirectory | vbHidden));
  // Only the hidden file and the folder are left. Neither counts as a match for Kill, and a Kill
  // without matches raises 53.
  EXPECT_EQ(53, ErrorOf([&] { Kill(d / "*.*"); }));
  EXPECT_EQ(53, ErrorOf([&] { Kill(d / "d.msg"); }));  // a folder is not a file
  EXPECT_TRUE(fs::is_directory(d / "d.msg"));
}

TEST(MkDir, MakesOneFolderAndRaisesForExistingOrOrphanPaths) {
  TempDir dir;
  MkDir(dir.path() / "Orvath");
  EXPECT_TRUE(fs::is_directory(dir.path() / "Orvath"));
  // 75 is raised when the folder is already there, 76 when its parent is missing. MkDir creates no
  // parents on the way, which the last check confirms.
  EXPECT_EQ(75, ErrorOf([&] { MkDir(dir.path() / "Orvath"); }));
  EXPECT_EQ(76, ErrorOf([&] { MkDir(dir.path() / "missing" / "Corvane"); }));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// The values in force outside the scope are checked before and after it, so the test shows both
// that the override reaches each function and that leaving the block puts the earlier data back.
TEST(SystemInfo, TheMachinesDataIsConfigurableForAScope) {
  const SystemInfo before = CurrentSystemInfo();
  EXPECT_EQ((OsVersionInfo{6, 1, 7601, VER_PLATFORM_WIN32_NT, "Service Pack 1"}), GetVersionEx());
  {
    SystemInfo vista;
    vista.version = {6, 0, 6002, VER_PLATFORM_WIN32_NT, "Service Pack 2"};
    vista.processorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    vista.userIsAdministrator = true;
    vista.computerName = "OFFICE-7";
    vista.userName = "ana";
    ScopedSystemInfo scope(vista);
    EXPECT_EQ(vista.version, GetVersionEx());
    EXPECT_EQ(PROCESSOR_ARCHITECTURE_INTEL, GetNativeSystemInfo());
    EXPECT_TRUE(UserIsAdministrator());
    EXPECT_EQ("OFFICE-7", GetComputerName());
    EXPECT_EQ("ana", GetUserName());
  }
  EXPECT_EQ(before.version, GetVersionEx());
  EXPECT_EQ(PROCESSOR_ARCHITECTURE_AMD64, GetNativeSystemInfo());
  EXPECT_FALSE(UserIsAdministrator());
}

}  // namespace
}  // namespace corvane::win
