// The clipboard stand-in: registered formats, the open/close rules, blocks
// handed over and freed, and the global heap under it.
#include "platform/win/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace corvane::win {
namespace {

// Builds the moveable block that the tests hand to SetClipboardData. The block holds exactly the
// given bytes and no terminator is added, so a caller placing CF_TEXT has to include the NUL
// itself. The caller owns the result until the clipboard accepts it.
HGLOBAL BlockWith(std::string_view bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  uint8_t* p = GlobalLock(block);
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Ids are handed out per name, compared without regard to case, and the name read back keeps the
// spelling of the first registration. A predefined format such as CF_DIB has no registered name
// and gives an empty string; an empty name gets the id 0.
TEST(Clipboard, RegisteredFormatsAreStablePerNameWhateverTheCase) {
  ScopedClipboard scope;
  const uint32_t face = RegisterClipboardFormat("Toolbar Button Face");
  const uint32_t mask = RegisterClipboardFormat("Toolbar Button Mask");
  EXPECT_GE(face, kFirstRegisteredFormat);
  EXPECT_GE(mask, kFirstRegisteredFormat);
  EXPECT_NE(face, mask);
  EXPECT_EQ(RegisterClipboardFormat("TOOLBAR BUTTON FACE"), face);
  EXPECT_EQ(GetClipboardFormatName(face), "Toolbar Button Face");
  EXPECT_EQ(GetClipboardFormatName(CF_DIB), "");
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST(Clipboard, CopiesABlockIntoARegisteredFormatAsTheButtonFaceCodeDoes) {
  ScopedClipboard scope;
  // Counted before the picture is put there, so the comparison at the end covers the picture's
  // block as well as the copy.
  const size_t blocksBefore = GlobalBlockCount();
  // A picture put there before (VB's Clipboard.SetData puts a CF_DIB).
  scope.Get().SetData(CF_DIB, {1, 2, 3, 4, 5});

  // EmptyClipboard is deliberately absent from this sequence: it would drop the CF_DIB about to be
  // read, and with owner window 0 the later SetClipboardData would be refused.
  ASSERT_TRUE(OpenClipboard(0));
  const uint32_t face = RegisterClipboardFormat("Toolbar Button Face");
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  HGLOBAL dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, 0);
  const size_t size = GlobalSize(dib);
  // The handle from GetClipboardData belongs to the clipboard and cannot be handed back under a
  // second format, so the five bytes go into a new block.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  std::memcpy(GlobalLock(copy), GlobalLock(dib), size);
  GlobalUnlock(copy);
  GlobalUnlock(dib);
  // Success returns the same handle and passes ownership to the clipboard, which is why no
  // GlobalFree(copy) follows.
  EXPECT_EQ(SetClipboardData(face, copy), copy);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(face));
  EXPECT_EQ(scope.Get().Data(face), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  // The new format is added beside the old one, and Formats lists them in the order they were
  // placed.
  EXPECT_EQ(scope.Get().Formats(), (std::vector<uint32_t>{CF_DIB, face}));
  scope.Get().Clear();
  EXPECT_EQ(GlobalBlockCount(), blocksBefore) << "the clipboard frees the blocks it owns";
}

TEST(Clipboard, TextRoundTripsThroughTheApi) {
  ScopedClipboard scope;
  ASSERT_TRUE(OpenClipboard(0x10));
  ASSERT_TRUE(EmptyClipboard());
  // The length 8 is counted in UTF-8 bytes: ü and ß take two each, which makes 7 for the word,
  // plus the terminating NUL. Text() then returns the word without that NUL.
  ASSERT_NE(SetClipboardData(CF_TEXT, BlockWith(std::string_view("Grüße\0", 8))), 0);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(scope.Get().Text(), "Grüße");
  // The window passed to OpenClipboard becomes the owner once EmptyClipboard has run.
  EXPECT_EQ(scope.Get().Owner(), 0x10);

  scope.Get().SetText("second");
  ASSERT_TRUE(OpenClipboard(0));
  // This handle stays the clipboard's: it is locked, read and unlocked, but not freed.
  // EXPECT_STREQ relies on SetText having stored a terminator.
  HGLOBAL text = GetClipboardData(CF_TEXT);
  EXPECT_STREQ(reinterpret_cast<const char*>(GlobalLock(text)), "second");
  GlobalUnlock(text);
  CloseClipboard();
}

TEST(Clipboard, RulesOfOpeningAndHandingOver) {
  ScopedClipboard scope;
  const uint32_t face = RegisterClipboardFormat("Toolbar Button Face");
  // One block goes through each refused handover below, so the GlobalFree at the end shows that no
  // refusal took or freed it.
  HGLOBAL block = BlockWith("abc");

  // Not open: no reading, no writing, and the caller keeps its block.
  EXPECT_EQ(GetClipboardData(CF_DIB), 0);
  EXPECT_EQ(SetClipboardData(face, block), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(CloseClipboard());

  // Open twice: the second fails, as when another program holds it.
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_FALSE(OpenClipboard(0));
  EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
  // A handle that is no block.
  EXPECT_EQ(SetClipboardData(face, 12345), 0);
  // Emptied without an owner window: nobody to own the data.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(face, block), 0);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(face));
  EXPECT_EQ(GlobalFree(block), 0) << "a refused block stays the caller's";
}

// FailNth(1) makes the next call fail and lets the one after it through. The refused block is
// still the caller's, so the same handle can be offered again.
TEST(Clipboard, KnobsFailOpenAndSetData) {
  ScopedClipboard scope;
  scope.Get().OpenKnob().FailNth(1);
  EXPECT_FALSE(OpenClipboard(0));
  EXPECT_TRUE(OpenClipboard(0));
  scope.Get().SetDataKnob().FailNth(1);
  HGLOBAL block = BlockWith("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  CloseClipboard();
}

// The block "one" is freed when "two" takes its format, so two handovers leave one extra block and
// one format.
TEST(Clipboard, ReplacingAFormatFreesTheOldBlock) {
  ScopedClipboard scope;
  const size_t before = GlobalBlockCount();
  ASSERT_TRUE(OpenClipboard(0));
  SetClipboardData(CF_DIB, BlockWith("one"));
  SetClipboardData(CF_DIB, BlockWith("two"));
  CloseClipboard();
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST(GlobalMemory, LockCountsSizeAndFree) {
  // The lock count runs 1, 2 over the two GlobalLock calls, then 1, 0 over the unlocks.
  // GlobalUnlock returns false both on reaching 0 and when the block was not locked at all; only
  // GetLastError, 0 against ERROR_NOT_LOCKED, tells the two apart.
  HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 16u);
  uint8_t* p = GlobalLock(block);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[15], 0) << "blocks come zeroed";
  EXPECT_EQ(GlobalLock(block), p);
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  // GlobalFree reports success as 0 and failure by returning the handle. A freed handle then has
  // size 0 and cannot be locked.
  EXPECT_EQ(GlobalFree(block), 0);
  EXPECT_EQ(GlobalFree(block), block) << "freeing twice fails";
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(block), nullptr);

  // This knob belongs to no scope object, so the allocation right after it has to use up the
  // failure before another test allocates.
  GlobalAllocKnob().FailNth(1);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace
}  // namespace corvane::win
