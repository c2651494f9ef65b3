// Window procedures: subclassing returns the procedure replaced, chaining
// reaches the window's own procedure, and bad indexes or addresses change
// nothing.
#include "platform/win/window_procs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/apartment.h"
#include "platform/win/last_error.h"

namespace corvane::win {
namespace {

struct Seen {
  HWND hwnd;
  int32_t msg;
  int32_t wParam;
};
// The log lives in a slot of the current apartment, since window procedures have a fixed signature
// and can't be handed a place to record to. ResetSlots in TearDown empties it between tests.
std::vector<Seen>& Log() {
  return com::Apartment::Current().Slot<std::vector<Seen>>();
}

int32_t OuterProc(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam);
// Answers message 7 itself with 70 and passes other messages on to the window's own procedure, so
// a result shows how far down the chain a message went.
int32_t InnerProc(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam) {
  Log().push_back({hwnd, msg, wParam});
  return msg == 7 ? 70 : DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Holds the address SetWindowLongA returned when OuterProc was installed, which OuterProc needs to
// call the next procedure down.
struct Chain {
  int32_t previousOfOuter = 0;
};
// Logs the message negated, to tell its entries from those of InnerProc, and adds 1 to the result
// from below. Message 7 logs -7, then 7, and returns 70 + 1 = 71.
int32_t OuterProc(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam) {
  Log().push_back({hwnd, -msg, wParam});
  return CallWindowProcA(com::Apartment::Current().Slot<Chain>().previousOfOuter, hwnd, msg, wParam,
                         lParam) +
         1;
}

class WindowProcsTest : public ::testing::Test {
 protected:
  void TearDown() override { com::Apartment::Current().ResetSlots(); }
};

TEST_F(WindowProcsTest, SubclassingChainsDownToTheWindowsOwnProcedure) {
  const HWND h = 4242;
  EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), AddressOf(&DefWindowProcA))
      << "a window starts with its own procedure";
  const int32_t inner = AddressOf(&InnerProc);
  EXPECT_EQ(AddressOf(&InnerProc), inner) << "one address per procedure";
  EXPECT_EQ(SetWindowLongA(h, GWL_WNDPROC, inner), AddressOf(&DefWindowProcA));
  // Must be stored before a message is sent: until then previousOfOuter is 0, and OuterProc would
  // have no procedure to chain to.
  com::Apartment::Current().Slot<Chain>().previousOfOuter =
      SetWindowLongA(h, GWL_WNDPROC, AddressOf(&OuterProc));
  EXPECT_EQ(com::Apartment::Current().Slot<Chain>().previousOfOuter, inner);

  EXPECT_EQ(SendMessageA(h, 7, 3, 0), 71) << "outer adds 1 to what inner returned";
  EXPECT_EQ(SendMessageA(h, WM_MOUSEWHEEL, MakeWheelWParam(-120), 0), 1)
      << "the window's own procedure handles no wheel message";
  // Two messages through two procedures make four entries, outer before inner for each. Index 3 is
  // therefore the wheel message as InnerProc saw it.
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[0].msg, -7);
  EXPECT_EQ(Log()[1].msg, 7);
  EXPECT_EQ(WheelDelta(Log()[3].wParam), -120);
  EXPECT_EQ(SendMessageA(9999, 7, 0, 0), 0) << "another window is not subclassed";
}

TEST_F(WindowProcsTest, ABadIndexOrAddressChangesNothing) {
  const HWND h = 17;
  const int32_t inner = AddressOf(&InnerProc);
  struct Row {
    const char* label;
    int32_t index;
    int32_t address;
    uint32_t error;
  };
  for (const Row& row : {Row{"GWL_STYLE", -16, inner, ERROR_INVALID_INDEX},
                         Row{"address 0", GWL_WNDPROC, 0, ERROR_INVALID_PARAMETER},
                         Row{"unknown address", GWL_WNDPROC, 5000, ERROR_INVALID_PARAMETER}}) {
    SCOPED_TRACE(row.label);
    // A return of 0 doesn't say why a call failed, so the last error is cleared per row; a value
    // left by the row before could otherwise pass for this one's.
    SetLastError(0);
    EXPECT_EQ(SetWindowLongA(h, row.index, row.address), 0);
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), AddressOf(&DefWindowProcA));
  }
  EXPECT_EQ(CallWindowProcA(5000, h, 7, 0, 0), 0);
}

TEST_F(WindowProcsTest, WheelWordsKeepTheirSign) {
  for (int16_t delta : {int16_t{120}, int16_t{-120}, int16_t{-32768}, int16_t{32767}, int16_t{0}}) {
    SCOPED_TRACE(delta);
    // The delta sits in the high word and the key flags in the low word: -120 is 0xFF88, so with
    // flags 0x0008 the parameter is 0xFF880008. Reading it back must extend the sign, or -120
    // would come out as 65416.
    EXPECT_EQ(WheelDelta(MakeWheelWParam(delta, 0x0008)), delta);
    EXPECT_EQ(MakeWheelWParam(delta, 0x0008) & 0xFFFF, 0x0008);
  }
}

}  // namespace
}  // namespace corvane::win
