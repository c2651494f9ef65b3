// The resource library reader and the product texts, over the DLL that the
// build makes with windres (tests/fixtures/resources), a file that is no
// module, and no library at all.
#include <gtest/gtest.h>

#include "common/cls_resource.h"
#include "common/product_info.h"
#include "common_test_support.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/win/resource_module.h"

namespace corvane::common {
namespace {

// Checks the resource library reader clsResource and the texts and pictures that the product takes
// from it, with a real DLL, with a file that is no module and with no file. ProductInfoLoad puts a
// reader into the globals, while other tests create their own and set its path, which loads the
// library. Most reads report a missing resource by returning false and emptying their outputs,
// whereas a file that cannot be loaded raises an error. SetUp records the numbers of loaded
// modules and GDI objects, and TearDown compares them, so each test must release what it takes.
class ResourceTest : public testing::CommonTest {
 protected:
  void SetUp() override {
    modules_ = win::LoadedModuleCount();
    gdi_ = win::GdiObjectCount();
  }
  void TearDown() override {
    // Fresh globals drop the reader and with it the library. This must come before the counts, or
    // a reader still held there would look like a leak.
    Globals() = AppGlobals{};
    EXPECT_EQ(modules_, win::LoadedModuleCount()) << "a module reference was left behind";
    EXPECT_EQ(gdi_, win::GdiObjectCount()) << "a picture handle was left behind";
  }
  // Puts the built library beside the add-in; false when it was not built.
  bool InstallLibrary() {
    // The library depends on a cross compiler that may not be installed, so its absence skips a
    // test and does not fail it.
    if (!std::filesystem::exists(testing::BuiltResourceDll()))
      return false;
    std::filesystem::copy_file(testing::BuiltResourceDll(), ResourceLibraryPath());
    return true;
  }
  std::string LibraryPath() const { return ResourceLibraryPath().string(); }

  size_t modules_ = 0;
  size_t gdi_ = 0;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on without the library.
#define REQUIRE_LIBRARY()                                                              \
  if (!InstallLibrary()) {                                                             \
    GTEST_SKIP() << "test resource library not built (needs binutils-mingw-w64-i686)"; \
  }

TEST_F(ResourceTest, ProductTextsComeFromTheLibrary) {
  REQUIRE_LIBRARY();
  ProductInfoLoad();
  AppGlobals& g = Globals();
  EXPECT_EQ("Corvane Test Edition", AppTitle());
  EXPECT_EQ("https://www.orvath.example/corvane/", g.gHomePage);
  EXPECT_EQ("help@orvath.example", g.gEmailAddress);
  EXPECT_EQ("https://www.orvath.example/corvane/download/", g.gDownloadURL);
  EXPECT_EQ("Copyright (c) 2026 Orvath Test", g.gCopyright);
  ASSERT_NE(nullptr, g.clsRes);
  EXPECT_NE(0, g.clsRes->hLibrary());
  EXPECT_EQ(LibraryPath(), g.clsRes->LibraryFilePath());

  // A second connection replaces the reader; the first one's library goes.
  ProductInfoLoad();
  // Two connections but only one module more than at the start, and the next line shows a single
  // reference to it.
  EXPECT_EQ(modules_ + 1, win::LoadedModuleCount());
  EXPECT_EQ(1u, win::ModuleReferenceCount(g.clsRes->hLibrary()));
  g.clsRes->CloseLibrary();
  // Closing clears the handle and the path together, so the reader does not name a library it no
  // longer holds.
  EXPECT_EQ(0, g.clsRes->hLibrary());
  EXPECT_EQ("", g.clsRes->LibraryFilePath());
}

TEST_F(ResourceTest, WithoutTheLibraryEveryTextIsBuiltIn) {
  ProductInfoLoad();
  AppGlobals& g = Globals();
  EXPECT_EQ("Corvane", AppTitle());
  EXPECT_EQ(kBuiltInHomePage, g.gHomePage);
  EXPECT_EQ(kBuiltInEmailAddress, g.gEmailAddress);
  EXPECT_EQ(kBuiltInDownloadURL, g.gDownloadURL);
  EXPECT_EQ(kBuiltInCopyright, g.gCopyright);
  // The reader exists even without a library; its calls return false, so callers need no null
  // check.
  ASSERT_NE(nullptr, g.clsRes);
  EXPECT_EQ(0, g.clsRes->hLibrary());
  EXPECT_EQ("", g.clsRes->LibraryFilePath());
  // Outputs begin with a value of their own here and below, so the checks show that a failed read
  // clears them.
  std::string text = "x";
  EXPECT_FALSE(g.clsRes->DLL_LoadString(515, text, 256));
  EXPECT_EQ("", text);
  forms::PicturePtr picture = forms::Picture::Blank(1, 1);
  int64_t handle = 0;
  EXPECT_FALSE(g.clsRes->DLL_LoadBitmap(607, picture, handle, false));
  EXPECT_EQ(nullptr, picture);
  EXPECT_FALSE(g.clsRes->DLL_LoadIcon(701, picture, handle, false));
  EXPECT_FALSE(g.clsRes->DLL_LoadCursor(702, picture, handle, true));
  const uint8_t* data = nullptr;
  int32_t size = 0;
  EXPECT_FALSE(g.clsRes->DLL_LoadData(801, data, size, "CUSTOM"));
  EXPECT_FALSE(LoadBitmapFromResourceDLL(607, picture));
  EXPECT_EQ(nullptr, picture);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ResourceTest, AFileThatIsNoModuleRaisesTheLoadError) {
  // The file begins like a module but is none, so it passes the test for existence and fails only
  // when it is loaded.
  testing::WriteFile(ResourceLibraryPath(), "MZ but nothing else of a module");
  // Caught by hand and not with EXPECT_THROW, because the number, source and description are
  // compared too.
  try {
    ProductInfoLoad();
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    // 193 is the Windows code ERROR_BAD_EXE_FORMAT, passed on as the error's number.
    EXPECT_EQ(193, e.Number());
    EXPECT_EQ("cResource.LibraryFilePath_Let (" + LibraryPath() + ")", e.Source());
    EXPECT_EQ(
        "The LoadLibrary API failed with the error number 193 while trying to load the file '" +
            LibraryPath() + "'",
        e.Description());
  }
  EXPECT_EQ("Corvane", AppTitle()) << "nothing is set";
  // Unlike a missing library, a broken one does not lead to the built-in texts; the error leaves
  // before any of them is set.
  EXPECT_EQ("", Globals().gHomePage);
  ASSERT_NE(nullptr, Globals().clsRes);
  // The reader stays in the globals but holds neither handle nor path.
  EXPECT_EQ(0, Globals().clsRes->hLibrary());
  EXPECT_EQ("", Globals().clsRes->LibraryFilePath());
}

TEST_F(ResourceTest, StringsAreReadWithTheCallersBuffer) {
  REQUIRE_LIBRARY();
  clsResource res;
  res.LibraryFilePath(LibraryPath());
  // maxLen counts the terminating zero: with 4, "Corvane Test Edition" is cut to the three
  // characters "Cor". A length of 0 or below finds nothing.
  struct Case {
    int16_t id;
    int32_t maxLen;
    bool found;
    std::string text;
  } cases[] = {
      {515, 256, true, "Corvane Test Edition"},
      {518, 256, true, "Pellmoor &Test"},
      {523, 256, true, "Pellmoor Tools/Corvane Test"},
      {530, 256, true, std::string(100, 'A') + std::string(100, 'B') + std::string(55, 'C')},
      {515, 4, true, "Cor"},
      {512, 256, false, ""},  // not in the library
      {0, 256, false, ""},
      {-515, 256, false, ""},
      {515, 0, false, ""},
      {515, -1, false, ""},
  };
  for (const Case& c : cases) {
    // Replaced in each row, by the text found or by an empty string, so old text does not survive
    // a failed read.
    std::string text = "previous";
    EXPECT_EQ(c.found, res.DLL_LoadString(c.id, text, c.maxLen)) << c.id << "/" << c.maxLen;
    EXPECT_EQ(c.text, text) << c.id << "/" << c.maxLen;
  }
  // Confirms that the long row really fills the buffer: 100 + 100 + 55 = 255 characters and the
  // zero make 256.
  EXPECT_EQ(255u, cases[3].text.size());
}

TEST_F(ResourceTest, BitmapsBecomePicturesOfTheirSizeAndFreeTheirHandles) {
  REQUIRE_LIBRARY();
  auto res = std::make_shared<clsResource>();
  res->LibraryFilePath(LibraryPath());
  struct Case {
    int16_t id;
    int32_t width, height;
  } cases[] = {{601, 5, 3}, {607, 12, 7}, {608, 4, 4}};
  for (const Case& c : cases) {
    forms::PicturePtr picture;
    int64_t handle = 0;
    ASSERT_TRUE(res->DLL_LoadBitmap(c.id, picture, handle, false)) << c.id;
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(forms::Picture::Type::Bitmap, picture->PictureType());
    EXPECT_EQ(c.width, picture->PixelWidth()) << c.id;
    EXPECT_EQ(c.height, picture->PixelHeight()) << c.id;
    EXPECT_NE(nullptr, win::FindGdiObject(handle)) << "the picture holds its handle";
    // Dropping the last reference frees the bitmap, so code that copied the handle must not use it
    // after this point.
    picture.reset();
    EXPECT_EQ(nullptr, win::FindGdiObject(handle)) << "and frees it with itself";
  }
  // Pixel (11, 6) is the last column and row of the 12 by 7 bitmap. The value holds red, green and
  // blue from the top byte down: 0x00, 0x80 = 128 and 0xFF = 255.
  EXPECT_EQ(0x0080FFu, [&] {  // blue 255, green 128 in the file
    forms::PicturePtr p;
    int64_t h = 0;
    res->DLL_LoadBitmap(607, p, h, false);
    return p->Pixel(11, 6);
  }());

  // Handle only: the caller owns it.
  forms::PicturePtr none = forms::Picture::Blank(1, 1);
  int64_t handle = 0;
  EXPECT_TRUE(res->DLL_LoadBitmap(607, none, handle, true));
  EXPECT_EQ(nullptr, none);
  ASSERT_NE(nullptr, win::FindGdiObject(handle));
  // No picture owns this handle, so the test deletes it; otherwise the count in TearDown would be
  // one too high.
  EXPECT_TRUE(win::DeleteObject(handle));

  EXPECT_FALSE(res->DLL_LoadBitmap(602, none, handle, false));
  // The output held the value of the bitmap deleted above, and a failed load resets it to 0.
  EXPECT_EQ(0, handle);
  EXPECT_FALSE(res->DLL_LoadBitmap(0, none, handle, false));
}

TEST_F(ResourceTest, IconsAndCursorsReplaceAnIconHandleGivenToThem) {
  REQUIRE_LIBRARY();
  clsResource res;
  res.LibraryFilePath(LibraryPath());
  forms::PicturePtr icon;
  int64_t iconHandle = 0;
  // Asks for the handle alone, so the icon belongs to the test until it is handed to the cursor
  // call below.
  ASSERT_TRUE(res.DLL_LoadIcon(701, icon, iconHandle, true));
  forms::PicturePtr cursor;
  int64_t handle = iconHandle;  // an icon handed in is destroyed first
  ASSERT_TRUE(res.DLL_LoadCursor(702, cursor, handle, false));
  // The handle variable served as input and output: the old icon is gone and the cursor has taken
  // its place.
  EXPECT_EQ(nullptr, win::FindGdiObject(iconHandle));
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(forms::Picture::Type::Icon, cursor->PictureType());
  EXPECT_EQ(32, cursor->PixelWidth());
  ASSERT_TRUE(res.DLL_LoadIcon(701, icon, iconHandle, false));
  EXPECT_EQ(16, icon->PixelWidth());
}

TEST_F(ResourceTest, LoadBitmapFromResourceDllFreesTheLibraryEachTime) {
  REQUIRE_LIBRARY();
  for (int i = 0; i < 3; ++i) {
    forms::PicturePtr picture;
    ASSERT_TRUE(LoadBitmapFromResourceDLL(607, picture));
    EXPECT_EQ(12, picture->PixelWidth());
    EXPECT_EQ(7, picture->PixelHeight());
    // Checked inside the loop, because the library must be released after each call and not only
    // by the end of the test.
    EXPECT_EQ(modules_, win::LoadedModuleCount()) << "call " << i;
  }
  forms::PicturePtr picture;
  EXPECT_FALSE(LoadBitmapFromResourceDLL(602, picture));
  EXPECT_FALSE(LoadBitmapFromResourceDLL(-1, picture));
  EXPECT_EQ(nullptr, picture);
}

TEST_F(ResourceTest, SettingThePathAgainClosesTheOldLibraryEvenForAMissingFile) {
  REQUIRE_LIBRARY();
  clsResource res;
  res.LibraryFilePath(LibraryPath());
  // Kept aside because hLibrary gives 0 after the path changes, while the reference count is asked
  // for by the old handle.
  win::HMODULE loaded = res.hLibrary();
  ASSERT_NE(0, loaded);
  // A path without a file is accepted without an error and leaves the reader empty, in contrast to
  // a file that exists but is no module.
  res.LibraryFilePath((AddinFolder() / "Missing.dll").string());
  EXPECT_EQ(0, res.hLibrary());
  EXPECT_EQ("", res.LibraryFilePath());
  EXPECT_EQ(0u, win::ModuleReferenceCount(loaded));
  res.LibraryFilePath(AddinFolder().string());  // a folder is no file
  EXPECT_EQ(0, res.hLibrary());
}

TEST_F(ResourceTest, RawDataIsReadAndSavedToFiles) {
  REQUIRE_LIBRARY();
  clsResource res;
  res.LibraryFilePath(LibraryPath());
  const uint8_t* data = nullptr;
  int32_t size = 0;
  ASSERT_TRUE(res.DLL_LoadData(801, data, size, "CUSTOM"));
  // The data comes as a pointer and a length, so the string is built from both and does not rely
  // on a zero at the end.
  EXPECT_EQ("Corvane resource payload\r\n", std::string(reinterpret_cast<const char*>(data), size));
  EXPECT_FALSE(res.DLL_LoadData(801, data, size, ""));
  EXPECT_EQ(nullptr, data);
  EXPECT_FALSE(res.DLL_LoadData(801, data, size, "#10"));

  // Read again because the failed reads above set the pointer to null. The type name is found
  // without regard to case.
  ASSERT_TRUE(res.DLL_LoadData(801, data, size, "custom"));
  std::string file = (scratch_.path() / "payload.txt").string();
  EXPECT_TRUE(res.SaveData_Pointer(file, data, size, false));
  EXPECT_EQ("Corvane resource payload\r\n", testing::ReadFile(file));
  // A null pointer or a blank file name is refused with false, even though overwriting is allowed.
  EXPECT_FALSE(res.SaveData_Pointer(file, nullptr, size, true));
  EXPECT_FALSE(res.SaveData_Pointer("  ", data, size, true));

  std::vector<uint8_t> other = {'n', 'e', 'w'};
  // True does not mean written: with overwriting off an existing file is kept and the call still
  // succeeds.
  EXPECT_TRUE(res.SaveData_Array(file, other, false));
  EXPECT_EQ("Corvane resource payload\r\n", testing::ReadFile(file)) << "kept without overwrite";
  // The blanks around the name are trimmed, so this reaches the same file and replaces its
  // content.
  EXPECT_TRUE(res.SaveData_Array(" " + file + " ", other, true));
  EXPECT_EQ("new", testing::ReadFile(file));
  EXPECT_FALSE(res.SaveData_Array("", other, true));
  // The folder "no" does not exist. A file that cannot be opened raises an error, unlike the bad
  // arguments above, which return false.
  EXPECT_THROW(res.SaveData_Array((scratch_.path() / "no" / "x.bin").string(), other, true),
               com::ComError);

  std::string s;
  forms::PicturePtr p;
  std::vector<uint8_t> bytes;
  // These three find nothing although the DLL is loaded and holds the same numbers, so the DLL_
  // methods are the ones to use for it.
  EXPECT_FALSE(res.RES_LoadString(515, s));
  EXPECT_FALSE(res.RES_LoadBitmap(607, p));
  EXPECT_FALSE(res.RES_LoadData(801, bytes, data, size, "CUSTOM"));
}

TEST_F(ResourceTest, ReadsAreServedByNameForOtherApartments) {
  REQUIRE_LIBRARY();
  ProductInfoLoad();
  auto word = com::Apartment::Create("Word");
  // Declared after the apartment it enters, so it is left before that apartment is destroyed.
  com::ApartmentScope inWord(*word);
  // Word's apartment holds the main apartment's reader through a proxy.
  com::ObjectPtr res = com::Marshal(Globals(com::Apartment::Main()).clsRes, com::Apartment::Main());
  ASSERT_NE(nullptr, com::AsProxy(res));
  EXPECT_EQ(nullptr, Globals().clsRes);
  com::Variant text;
  // The call goes by name through the proxy, and the text comes back in the Variant passed as the
  // second argument. The numbers have explicit types to match the method's parameters.
  EXPECT_EQ(com::Variant(true), com::CallByName(res, "DLL_LoadString", com::CallKind::Method,
                                                int16_t{520}, text, int32_t{256}));
  EXPECT_EQ(com::Variant("Corvane Test"), text);
  com::Variant picture;
  com::Variant handle = int32_t{0};
  EXPECT_EQ(com::Variant(true), com::CallByName(res, "DLL_LoadBitmap", com::CallKind::Method,
                                                int16_t{608}, picture, handle, false));
  EXPECT_TRUE(picture.IsObject());
  picture = com::Variant();
  EXPECT_EQ(com::Variant(LibraryPath()),
            com::CallByName(res, "LibraryFilePath", com::CallKind::PropertyGet));
}

}  // namespace
}  // namespace corvane::common
