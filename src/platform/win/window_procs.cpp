// Window procedures: the apartment's table of procedure addresses and of
// each subclassed window's procedure.
#include "platform/win/window_procs.h"

#include <map>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/win/last_error.h"

namespace corvane::win {

namespace {

// Procedures are only appended, never removed or reordered, so an address handed out keeps its
// meaning for the table's life. DefWindowProcA must stay first: ProcOf answers address 1 for a
// window that is not in the map.
struct WindowProcTable {
  std::vector<WNDPROC> procs{&DefWindowProcA};  // address k + 1 is procs[k]
  std::map<HWND, int32_t> windows;              // subclassed windows only

  WNDPROC Find(int32_t address) const {
    if (address < 1 || address > static_cast<int32_t>(procs.size()))
      return nullptr;
    return procs[static_cast<size_t>(address - 1)];
  }
  int32_t ProcOf(HWND hwnd) const {
    auto it = windows.find(hwnd);
    return it == windows.end() ? 1 : it->second;
  }
};

// Looked up afresh on each call, so it follows the current apartment. An address is a position in
// one apartment's table and means nothing in another's.
WindowProcTable& Table() {
  return com::Apartment::Current().Slot<WindowProcTable>();
}

}  // namespace

int32_t DefWindowProcA(HWND /*hwnd*/, int32_t /*msg*/, int32_t /*wParam*/, int32_t /*lParam*/) {
  return 0;
}

// The search before the append gives a known procedure its old address. The first new one gets 2;
// null gives 0, which Find rejects.
int32_t AddressOf(WNDPROC proc) {
  if (!proc)
    return 0;
  WindowProcTable& table = Table();
  for (size_t k = 0; k < table.procs.size(); ++k) {
    if (table.procs[k] == proc)
      return static_cast<int32_t>(k + 1);
  }
  table.procs.push_back(proc);
  return static_cast<int32_t>(table.procs.size());
}

int32_t SetWindowLongA(HWND hwnd, int32_t index, int32_t newLong) {
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WindowProcTable& table = Table();
  // Checked before anything is stored, so the map holds only addresses that Find can resolve and
  // SendMessageA can rely on them.
  if (!table.Find(newLong)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int32_t previous = table.ProcOf(hwnd);
  table.windows[hwnd] = newLong;
  return previous;
}

int32_t GetWindowLongA(HWND hwnd, int32_t index) {
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return Table().ProcOf(hwnd);
}

int32_t CallWindowProcA(int32_t prevWndFunc, HWND hwnd, int32_t msg, int32_t wParam,
                        int32_t lParam) {
  const WNDPROC proc = Table().Find(prevWndFunc);
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return proc(hwnd, msg, wParam, lParam);
}

int32_t SendMessageA(HWND hwnd, int32_t msg, int32_t wParam, int32_t lParam) {
  return CallWindowProcA(Table().ProcOf(hwnd), hwnd, msg, wParam, lParam);
}

int32_t MakeWheelWParam(int16_t delta, uint16_t keys) {
  // Going through uint16_t stops a negative delta from spreading its sign bits: -120 becomes
  // 0xFF88, and with keys 4 the result is 0xFF880004. WheelDelta turns the 0xFF88 back into -120.
  const uint32_t high = static_cast<uint16_t>(delta);
  return static_cast<int32_t>((high << 16) | keys);
}

int16_t WheelDelta(int32_t wParam) {
  return static_cast<int16_t>(static_cast<uint32_t>(wParam) >> 16);
}

}  // namespace corvane::win
