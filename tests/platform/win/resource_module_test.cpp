// The module loader and resource functions over a real resource DLL built
// by windres from tests/fixtures/resources/CorvaneResource.rc, over files
// that are not modules, and over damaged copies of the DLL.
#include "platform/win/resource_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/win/last_error.h"
#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Runs the loader and the string, bitmap, icon, cursor and custom data lookups against a DLL from
// the build tree. The fixture loads it before each test, then frees it and compares the module and
// GDI object counts with those taken before the load, so a leaked handle fails the test that made
// it. The two load tests at the end stand outside the fixture: one gives the loader files it must
// refuse, the other runs the lookups over cut and altered copies.
std::filesystem::path ResourceDll() {
  return std::filesystem::path(CORVANE_BINARY_DIR) / "tests/fixtures/resources/CorvaneResource.dll";
}

class ResourceModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ResourceDll())) {
      GTEST_SKIP() << "test resource library not built (needs binutils-mingw-w64-i686): "
                   << ResourceDll();
    }
    // Both counts are taken before the load, so TearDown compares with the state found here and
    // does not assume zero.
    modulesBefore_ = LoadedModuleCount();
    gdiBefore_ = GdiObjectCount();
    module_ = LoadLibrary(ResourceDll());
    ASSERT_NE(0, module_) << "last error " << GetLastError();
  }
  void TearDown() override {
    // gtest runs TearDown after a skip too, and the counts below were then not taken.
    if (IsSkipped())
      return;
    // 0 when the load failed or when the test freed the module itself.
    if (module_ != 0) {
      EXPECT_TRUE(FreeLibrary(module_));
    }
    EXPECT_EQ(modulesBefore_, LoadedModuleCount());
    EXPECT_EQ(gdiBefore_, GdiObjectCount());
  }

  // Starts from a non-empty text so that a failed lookup has to clear it, and checks that a length
  // of 0 and an empty text go together.
  std::string String(uint32_t id, int32_t buffer = 256) {
    std::string text = "untouched";
    int32_t n = LoadString(module_, id, text, buffer);
    EXPECT_EQ(n == 0, text.empty()) << id;
    return text;
  }

  HMODULE module_ = 0;
  size_t modulesBefore_ = 0;
  size_t gdiBefore_ = 0;
};

TEST_F(ResourceModuleTest, StringsComeFromTheirBlocks) {
  // String tables are stored in blocks of 16: the block is id / 16 + 1 and the entry is id % 16.
  // So 511 is entry 15 of block 32, 512 to 527 fill block 33, and 9999 falls in block 625.
  struct Case {
    uint32_t id;
    // Counted in characters with the terminating 0, not in UTF-8 bytes: for 531 a buffer of 5
    // gives 4 characters, which take 5 bytes because the last needs two.
    int32_t buffer;
    std::string expected;
  } cases[] = {
      {511, 256, "https://www.orvath.example/corvane/"},  // first of block 32
      {515, 256, "Corvane Test Edition"},
      {527, 256, "Start the Corvane test wizard"},  // last entry of block 33
      {524, 256, "Copyright (c) 2026 Orvath Test"},
      {531, 256, "Caf\xC3\xA9 \xE2\x82\xAC 5"},  // UTF-16 in the table, UTF-8 out
      {531, 5, "Caf\xC3\xA9"},                   // 4 characters, cut on a character
      {515, 8, "Corvane"},                       // buffer of 8: 7 characters
      {515, 1, ""},                              // room for the terminating 0 only
      {512, 256, ""},                            // absent inside a present block
      {9999, 256, ""},                           // block absent
      {0, 256, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, String(c.id, c.buffer)) << c.id << " buffer " << c.buffer;
}

TEST_F(ResourceModuleTest, A300CharacterStringArrivesAsItsFirst255) {
  std::string text;
  EXPECT_EQ(255, LoadString(module_, 530, text, 256));
  // The letters change exactly at the cut: 100 + 100 + 55 = 255, and the 45 D's that follow make
  // 300. One character too many would show a D.
  EXPECT_EQ(std::string(100, 'A') + std::string(100, 'B') + std::string(55, 'C'), text);
  EXPECT_EQ(300, LoadString(module_, 530, text, 1000));
  EXPECT_EQ(std::string(45, 'D'), text.substr(255));
}

TEST_F(ResourceModuleTest, MissingStringSetsTheLastError) {
  std::string text;
  // Clears the code so that the one checked below must come from the failed lookup.
  SetLastError(0);
  EXPECT_EQ(0, LoadString(module_, 512, text, 256));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
  EXPECT_EQ(0, LoadString(0x7777, 511, text, 256));
  EXPECT_EQ(static_cast<uint32_t>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST_F(ResourceModuleTest, BitmapsAreDibsOfTheirSize) {
  struct Case {
    uint16_t id;
    int32_t width, height;
  } cases[] = {{601, 5, 3}, {603, 5, 3}, {607, 12, 7}, {608, 4, 4}};
  for (const Case& c : cases) {
    HBITMAP bitmap = LoadBitmap(module_, c.id);
    ASSERT_NE(0, bitmap) << c.id;
    const GdiObject* object = FindGdiObject(bitmap);
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(GdiObjectKind::Bitmap, object->kind);
    EXPECT_EQ(c.width, object->width) << c.id;
    EXPECT_EQ(c.height, object->height) << c.id;
    // The DIB starts with its BITMAPINFOHEADER: the file header is gone.
    ASSERT_GE(object->data.size(), 40u);
    // The header's first field is its own size, 40, in little-endian order; a bitmap file header
    // would start with the letter B, 66.
    EXPECT_EQ(40, object->data[0]);
    // The refusal must also leave the bitmap alive, since DeleteObject on the next line has to
    // succeed.
    EXPECT_FALSE(DestroyIcon(bitmap)) << "a bitmap is no icon";
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap)) << "freed twice";
  }
  SetLastError(0);
  EXPECT_EQ(0, LoadBitmap(module_, 602));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
}

TEST_F(ResourceModuleTest, IconsAndCursorsComeThroughTheirGroups) {
  HICON icon = LoadIcon(module_, 701);
  ASSERT_NE(0, icon);
  EXPECT_EQ(GdiObjectKind::Icon, FindGdiObject(icon)->kind);
  EXPECT_EQ(16, FindGdiObject(icon)->width);
  EXPECT_EQ(16, FindGdiObject(icon)->height);
  HCURSOR cursor = LoadCursor(module_, 702);
  ASSERT_NE(0, cursor);
  const GdiObject* c = FindGdiObject(cursor);
  EXPECT_EQ(GdiObjectKind::Cursor, c->kind);
  EXPECT_EQ(32, c->width);
  // Unequal hot spot coordinates would show a swap of the two.
  EXPECT_EQ(3, c->hotSpotX);
  EXPECT_EQ(5, c->hotSpotY);
  EXPECT_EQ(0, LoadIcon(module_, 702)) << "a cursor is not found as an icon";
  // 601 exists, but as a bitmap: lookups go by type as well as by id.
  EXPECT_EQ(0, LoadCursor(module_, 601));
  // The wrong destroy call must fail without freeing, or DestroyIcon below would find nothing.
  EXPECT_FALSE(DestroyCursor(icon));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(DestroyCursor(cursor));
}

TEST_F(ResourceModuleTest, CustomDataIsFoundByNumberTextAndTypeName) {
  // "#801" is the text form of the number 801, and the type name matches whatever its case. The
  // lookup by number and "CUSTOM" further down must give the same handle.
  HRSRC found = FindResource(module_, ResourceId::Parse("#801"), ResourceId::Parse("custom"));
  ASSERT_NE(0, found);
  HGLOBAL loaded = LoadResource(module_, found);
  ASSERT_NE(0, loaded);
  const uint8_t* data = LockResource(loaded);
  ASSERT_NE(nullptr, data);
  std::string expected = "Corvane resource payload\r\n";
  // Fatal on a mismatch, since memcmp below reads this many bytes from the resource.
  ASSERT_EQ(expected.size(), SizeofResource(module_, found));
  EXPECT_EQ(0, std::memcmp(expected.data(), data, expected.size()));
  EXPECT_EQ(found, FindResource(module_, 801, ResourceId::Name("CUSTOM")))
      << "the same resource gives the same handle";

  SetLastError(0);
  // The type is judged before the name: an unknown type gives the type error, while 802 under a
  // known type gives the name error.
  EXPECT_EQ(0, FindResource(module_, 801, ResourceId::Name("OTHER")));
  EXPECT_EQ(ERROR_RESOURCE_TYPE_NOT_FOUND, GetLastError());
  EXPECT_EQ(0, FindResource(module_, 802, ResourceId::Name("CUSTOM")));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
}

TEST_F(ResourceModuleTest, LoadingAgainCountsAReferenceOnTheSameModule) {
  // The extra "." spells the same file differently, so the loader must match the file and not the
  // text of the path.
  HMODULE again = LoadLibrary(ResourceDll().parent_path() / "." / "CorvaneResource.dll");
  EXPECT_EQ(module_, again);
  EXPECT_EQ(2u, ModuleReferenceCount(module_));
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(1u, ModuleReferenceCount(module_));
  EXPECT_EQ(ResourceDll().filename(), GetModuleFileName(module_).filename());
  // Looked up while the module is still loaded, to test the handle after the last reference is
  // gone.
  HRSRC found = FindResource(module_, 801, ResourceId::Name("CUSTOM"));
  EXPECT_TRUE(FreeLibrary(module_));
  EXPECT_EQ(0u, ModuleReferenceCount(module_));
  EXPECT_EQ(nullptr, LockResource(found)) << "the resource went with its module";
  EXPECT_FALSE(FreeLibrary(module_));
  // Tells TearDown that nothing is left to free; a further FreeLibrary would return false and fail
  // there.
  module_ = 0;
}

TEST(ResourceModuleLoad, FilesThatAreNoModulesGiveTheLoadersError) {
  TempDir dir;
  WriteBytes(dir.path() / "text.dll", "This is not a library.\r\n");
  WriteBytes(dir.path() / "empty.dll", "");
  // Long enough for the 64-byte DOS header, but its offset to the PE header is 0, which leads back
  // to "MZ" and not to a PE signature.
  WriteBytes(dir.path() / "mz_only.dll", std::string("MZ") + std::string(100, '\0'));
  std::filesystem::create_directory(dir.path() / "folder.dll");
  struct Case {
    std::string name;
    uint32_t error;
  } cases[] = {
      {"text.dll", ERROR_BAD_EXE_FORMAT},    {"empty.dll", ERROR_BAD_EXE_FORMAT},
      {"mz_only.dll", ERROR_BAD_EXE_FORMAT}, {"missing.dll", ERROR_MOD_NOT_FOUND},
      {"folder.dll", ERROR_ACCESS_DENIED},
  };
  size_t before = LoadedModuleCount();
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(0, LoadLibrary(dir.path() / c.name)) << c.name;
    EXPECT_EQ(c.error, GetLastError()) << c.name;
  }
  EXPECT_EQ(0, LoadLibrary(""));
  EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
  // A refused file must leave no entry in the module list.
  EXPECT_EQ(before, LoadedModuleCount());
}

// Every cut of the DLL and many damaged copies: each either fails to load or
// loads and answers every lookup without reading outside its bytes (the
// sanitizer build would catch a stray read), and frees what it made.
TEST(ResourceModuleLoad, TruncatedAndDamagedCopiesNeverReadOutOfBounds) {
  // Outside the fixture, so the check for the DLL is repeated here.
  if (!std::filesystem::exists(ResourceDll())) {
    GTEST_SKIP() << "test resource library not built: " << ResourceDll();
  }
  std::string original = ReadBytes(ResourceDll());
  TempDir dir;
  // Writes one altered copy and runs the lookups if it loads. A refused load is a valid outcome,
  // and most lookup results are ignored because damage may make any of them fail.
  auto exercise = [&](const std::string& bytes, const std::string& label) {
    std::filesystem::path file = dir.path() / (label + ".dll");
    WriteBytes(file, bytes);
    HMODULE m = LoadLibrary(file);
    if (m == 0)
      return;
    std::string text;
    for (uint32_t id : {511u, 515u, 527u, 530u, 531u})
      LoadString(m, id, text, 256);
    for (uint16_t id : {601, 607, 608})
      if (HBITMAP b = LoadBitmap(m, id))
        DeleteObject(b);
    if (HICON i = LoadIcon(m, 701))
      DestroyIcon(i);
    if (HCURSOR c = LoadCursor(m, 702))
      DestroyCursor(c);
    if (HRSRC r = FindResource(m, 801, ResourceId::Name("CUSTOM"))) {
      const uint8_t* p = LockResource(LoadResource(m, r));
      uint32_t size = SizeofResource(m, r);
      ASSERT_NE(nullptr, p);
      // Damage can put any number in the size field, but a resource that is found cannot be longer
      // than the whole file.
      EXPECT_LE(size, bytes.size());
    }
    // Needed between rounds as well: the copies reuse one path, and loading a path that is still
    // loaded gives the old module back.
    EXPECT_TRUE(FreeLibrary(m));
  };
  size_t gdi = GdiObjectCount();
  // Cuts at 0, 97, 194 and so on; the odd step moves them across field alignments, and the first
  // is an empty file.
  for (size_t cut = 0; cut < original.size(); cut += 97)
    exercise(original.substr(0, cut), "cut");
  // A fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(20261221);
  for (int round = 0; round < 300; ++round) {
    std::string damaged = original;
    // Mostly the headers and the resource directory, where damage matters.
    size_t span = round % 2 ? damaged.size() : std::min<size_t>(damaged.size(), 4096);
    // Up to 8 bytes change in a round. Even rounds stay within the first 4096 bytes, odd rounds
    // reach the whole file.
    for (int hits = 0; hits < 8; ++hits)
      damaged[random() % span] = static_cast<char>(random());
    exercise(damaged, "damaged");
  }
  EXPECT_EQ(gdi, GdiObjectCount());
}

}  // namespace
}  // namespace corvane::win
