// The machine's registry kept as hive files: values survive a reload, a hive
// is rewritten only when it changed and always whole, and a malformed or
// unreadable hive is refused with a clear error that leaves every file as
// it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// GoogleTest builds a new fixture object for each test, so each test works on its own dir_ and
// sets up the hive files it needs there.
class HiveFiles : public ::testing::Test {
 protected:
  TempDir dir_;
  // The lambda is called at once because the scope object takes a finished SystemInfo. The tests
  // write to HKEY_LOCAL_MACHINE, which answers ERROR_ACCESS_DENIED to a user who is not an
  // administrator.
  ScopedSystemInfo admin_{[] {
    SystemInfo info;
    info.userIsAdministrator = true;
    return info;
  }()};

  std::filesystem::path File(const char* name) const { return dir_.path() / name; }

  // The inode number tells a replaced file from an untouched one even when the bytes are equal: a
  // rename over the old name brings in another inode, while writing in place would keep it. If
  // stat fails, the test is marked failed and the zeroed struct yields 0.
  static ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(0, ::stat(file.c_str(), &st)) << file;
    return st.st_ino;
  }

  // Opens the folder's registry as the current one and sets a value.
  static LSTATUS Set(const HKEY& root, std::string_view path, std::string_view name,
                     const RegValue& value) {
    // The key goes into whichever registry is current at the time of the call, so a ScopedRegistry
    // must already be in place. Missing keys on the path are created.
    HKEY h;
    // Any code but ERROR_SUCCESS, which is 0, leaves here before there is a key to close.
    if (LSTATUS rc = RegCreateKeyEx(root, path, 0, KEY_ALL_ACCESS, h))
      return rc;
    LSTATUS rc = RegSetValueEx(h, name, value);
    RegCloseKey(h);
    // The result is that of the write, not of the close, so a test can see a failed save through
    // this helper.
    return rc;
  }

  // A failed read marks the test failed but does not stop it; the caller then compares whatever
  // the call left in value.
  static RegValue Get(const HKEY& root, std::string_view path, std::string_view name) {
    RegValue value;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValue(root, path, name, value)) << path << " " << name;
    return value;
  }
};

TEST_F(HiveFiles, ValuesSurviveAReloadInTheirOwnHiveFiles) {
  {
    // The inner block ends this registry's time as the current one, so the values checked further
    // down must come from the files and not from memory.
    ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
    ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvath\\Corvane", "PreSetupID",
                                 RegValue::Dword(7)));
    ASSERT_EQ(ERROR_SUCCESS,
              Set(HKEY_CURRENT_USER, "Software\\Corvane", "Name", RegValue::String("Jörg")));
    // The empty name addresses the key's default value.
    ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID", "",
                                 RegValue::String("{00000000-0000-0000-0000-000000000001}")));
  }
  for (const char* name : {"HKLM.reg", "HKCU.reg", "HKCR.reg"}) {
    std::string bytes = ReadBytes(File(name));
    // FF FE is the byte-order mark of UTF-16LE, the encoding the hive files are written in.
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2)) << name;
    // The temporary file written beside the hive must be gone once the save is complete.
    EXPECT_FALSE(std::filesystem::exists(File(name).string() + ".tmp")) << name;
  }
  ScopedRegistry reloaded(std::make_shared<Registry>(dir_.path()));
  EXPECT_EQ(RegValue::Dword(7), Get(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvath\\Corvane", "PreSetupID"));
  EXPECT_EQ(RegValue::String("Jörg"), Get(HKEY_CURRENT_USER, "Software\\Corvane", "Name"));
  EXPECT_EQ(RegValue::String("{00000000-0000-0000-0000-000000000001}"),
            Get(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID", ""));
  RegValue none;
  // The machine value must not show up under the same path in the user's hive; each root reads
  // only from its own file.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegGetValue(HKEY_CURRENT_USER, "SOFTWARE\\Orvath\\Corvane", "PreSetupID", none));
}

TEST_F(HiveFiles, AHiveIsRewrittenOnlyWhenItChanged) {
  ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
  ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "V", RegValue::Dword(1)));
  ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "Software\\A", "V", RegValue::Dword(1)));
  EXPECT_FALSE(std::filesystem::exists(File("HKCR.reg")));  // never changed, never written
  // Both files exist by now without a call to Flush, because a successful change is saved as part
  // of the API call. The two numbers are the baseline for the comparisons below.
  ino_t machine = Inode(File("HKLM.reg"));
  ino_t user = Inode(File("HKCU.reg"));

  // Reads, failed changes and opening an existing key change nothing.
  RegValue value;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "V", value));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(HKEY_LOCAL_MACHINE, "Absent"));
  HKEY h;
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, KEY_READ, h));
  RegCloseKey(h);
  // With nothing changed, even an explicit Flush must leave the file alone.
  CurrentRegistry().Flush();
  EXPECT_EQ(machine, Inode(File("HKLM.reg")));

  // The key already exists, so only the new value changes the user hive. The machine hive must
  // keep its inode although both belong to the same registry.
  ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "Software\\A", "W", RegValue::Dword(2)));
  EXPECT_EQ(machine, Inode(File("HKLM.reg")));
  EXPECT_NE(user, Inode(File("HKCU.reg")));  // replaced by a rename, not written in place
}

TEST_F(HiveFiles, AFailedWriteLeavesTheOldFileAndIsReported) {
  ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
  ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "Software\\A", "V", RegValue::String("saved")));
  // These bytes hold the value "saved" and are compared after each of the two failures.
  const std::string before = ReadBytes(File("HKCU.reg"));

  // An injected failure, and a real one: the temporary file cannot be made.
  CurrentRegistry().SaveFailures().FailNth(1);
  // The caller gets an error code although the new value is already in memory; only the file lags
  // behind.
  EXPECT_EQ(ERROR_REGISTRY_IO_FAILED,
            Set(HKEY_CURRENT_USER, "Software\\A", "V", RegValue::String("lost?")));
  EXPECT_EQ(before, ReadBytes(File("HKCU.reg")));
  // A folder that takes the temporary file's name makes opening it for writing fail, for root as
  // well, so this works whatever user runs the tests.
  std::filesystem::create_directory(File("HKCU.reg.tmp"));
  try {
    // The hive still counts as changed after the failed save, so there is something to write here.
    // Flush reports a failure by throwing, where the API calls return a code.
    CurrentRegistry().Flush();
    FAIL() << "the write did not fail";
  } catch (const RegistryError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Cannot write registry hive file"))
        << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("HKCU.reg")) << e.what();
  }
  EXPECT_EQ(before, ReadBytes(File("HKCU.reg")));

  // The change was kept in memory and is written once writing works again.
  std::filesystem::remove(File("HKCU.reg.tmp"));
  CurrentRegistry().Flush();
  // The second registry reads the files while the first is still alive, so the value below shows
  // what reached the disk.
  ScopedRegistry reloaded(std::make_shared<Registry>(dir_.path()));
  EXPECT_EQ(RegValue::String("lost?"), Get(HKEY_CURRENT_USER, "Software\\A", "V"));
}

TEST_F(HiveFiles, AMalformedHiveIsRefusedAndNoFileIsTouched) {
  {
    // Only the machine hive is changed here, so HKCU.reg does not exist yet and the broken text
    // can be put in its place.
    ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
    ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "V", RegValue::Dword(1)));
  }
  const std::string machine = ReadBytes(File("HKLM.reg"));
  const std::string broken =
      "Windows Registry Editor Version "
      "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"V\"=dword:zz\r\n";
  WriteBytes(File("HKCU.reg"), broken);

  // Kept to show that a failed load does not alter which registry is current.
  auto previous = CurrentRegistryPtr();
  try {
    // The constructor loads the hives and throws, so no half-loaded registry object ever exists.
    Registry refused(dir_.path());
    FAIL() << "a malformed hive was loaded";
  } catch (const RegistryError& e) {
    EXPECT_EQ(File("HKCU.reg").string(), e.File());
    EXPECT_EQ(4u, e.Line());
    EXPECT_NE(std::string::npos, std::string(e.what()).find(File("HKCU.reg").string() + ", line 4"))
        << e.what();
  }
  EXPECT_EQ(previous, CurrentRegistryPtr());
  EXPECT_EQ(broken, ReadBytes(File("HKCU.reg")));
  // The well-formed hive beside the broken one must not be rewritten either.
  EXPECT_EQ(machine, ReadBytes(File("HKLM.reg")));
  EXPECT_FALSE(std::filesystem::exists(File("HKCU.reg.tmp")));
}

TEST_F(HiveFiles, AnUnreadableHiveIsRefusedAndLeftAsItIs) {
  {
    ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
    ASSERT_EQ(ERROR_SUCCESS, Set(HKEY_CURRENT_USER, "Software\\A", "V", RegValue::Dword(1)));
  }
  // The user hive is valid and must stay byte for byte the same, although the load fails on its
  // neighbour.
  const std::string user = ReadBytes(File("HKCU.reg"));

  // A folder where the machine hive's file belongs cannot be read by anyone.
  std::filesystem::create_directory(File("HKLM.reg"));
  try {
    Registry refused(dir_.path());
    FAIL() << "an unreadable hive was loaded";
  } catch (const RegistryError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Cannot read registry hive file"))
        << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("HKLM.reg")) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(File("HKLM.reg")));
  EXPECT_EQ(user, ReadBytes(File("HKCU.reg")));
  // The folder has to go before the next part; otherwise that load would fail because of it and
  // prove nothing about permissions.
  std::filesystem::remove(File("HKLM.reg"));

  // A file without read permission (only meaningful when not running as root).
  if (::geteuid() != 0) {
    // Root can read a file whatever its permission bits say, so the load would succeed there;
    // hence the check of the effective user.
    std::filesystem::permissions(File("HKCU.reg"), std::filesystem::perms::none);
    EXPECT_THROW(Registry refused(dir_.path()), RegistryError);
    // Read permission has to return before the bytes can be compared.
    std::filesystem::permissions(
        File("HKCU.reg"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(user, ReadBytes(File("HKCU.reg")));
  }
}

TEST_F(HiveFiles, AnImportIsWrittenAndAFailedOneWritesNothing) {
  ScopedRegistry registry(std::make_shared<Registry>(dir_.path()));
  // The import saves the hives it changed by itself; no Flush is needed before the file is looked
  // for.
  CurrentRegistry().Import(testing::Fixture("regedit4.reg"));
  ASSERT_TRUE(std::filesystem::exists(File("HKLM.reg")));
  const std::string machine = ReadBytes(File("HKLM.reg"));
  EXPECT_THROW(
      CurrentRegistry().ImportBytes(
          "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\r\n\"v\"=\"1\"\r\nbad\r\n", "bad.reg"),
      RegistryError);
  EXPECT_EQ(machine, ReadBytes(File("HKLM.reg")));
  // An unchanged hive means that no part of the refused text is waiting in memory for a later save
  // to write it out.
  EXPECT_FALSE(CurrentRegistry().LocalMachine().Changed());
}

TEST(RegistryLifetime, AHandleOutlivingItsRegistryIsInvalidNotDangling) {
  // Declared outside the block so that it outlives the registry its key belongs to.
  HKEY h;
  {
    ScopedRegistry registry;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Gone", 0, KEY_ALL_ACCESS, h));
  }
  RegType type;
  uint32_t size;
  // The handle must notice that its key is gone and answer with a code instead of reaching into
  // freed memory.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueEx(h, "V", type, size));
  // A find result of 0 means that the path starts with the root's name; a missing name would give
  // npos.
  EXPECT_EQ(0u, h.Path().find("HKEY_CURRENT_USER"));  // a deleted key has no path below its root
}

}  // namespace
}  // namespace corvane::win
