// The process's table of global memory blocks.
#include "platform/win/global_memory.h"

#include <map>
#include <vector>

#include "platform/win/failure_knob.h"

namespace corvane::win {

namespace {

// Keeps every block's bytes and lock count in one process-wide map from handle to Block. Lock,
// unlock and size go through Find, which sets the last error on a miss; GlobalBytes, IsGlobalBlock
// and GlobalBlockCount leave it untouched.
inline constexpr uint32_t NO_ERROR_CODE = 0;

struct Block {
  // Sized once in GlobalAlloc and not resized later, which keeps locked pointers valid.
  std::vector<uint8_t> bytes;
  uint32_t locks = 0;
};

struct GlobalHeap {
  std::map<HGLOBAL, Block> blocks;
  HGLOBAL next = 0x3C0000;
  FailureKnob allocKnob;
};

GlobalHeap& Heap() {
  static GlobalHeap heap;
  return heap;
}

Block* Find(HGLOBAL handle) {
  auto& blocks = Heap().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(uint32_t /*flags*/, size_t bytes) {
  GlobalHeap& heap = Heap();
  // The knob is asked first, so it counts oversized requests too. 0x7FFFFFFF bytes still pass this
  // limit.
  if (heap.allocKnob.ShouldFail() || bytes > 0x7FFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  HGLOBAL handle = (heap.next += 8);
  heap.blocks.emplace(handle, Block{std::vector<uint8_t>(bytes, 0), 0});
  return handle;
}

uint8_t* GlobalLock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (!block)
    return nullptr;
  // No lock is taken here, so there is none to undo, and the last error stays as it was.
  if (block->bytes.empty())
    return nullptr;
  ++block->locks;
  return block->bytes.data();
}

bool GlobalUnlock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (!block)
    return false;
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return false;
  }
  // After two locks, the first unlock gives true, the second false with error 0, and a third false
  // with ERROR_NOT_LOCKED; only the last error tells the two false answers apart.
  if (--block->locks == 0) {
    SetLastError(NO_ERROR_CODE);
    return false;
  }
  return true;
}

size_t GlobalSize(HGLOBAL handle) {
  Block* block = Find(handle);
  return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  auto& blocks = Heap().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  blocks.erase(it);
  return 0;
}

std::span<const uint8_t> GlobalBytes(HGLOBAL handle) {
  auto& blocks = Heap().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end())
    return {};
  return it->second.bytes;
}

bool IsGlobalBlock(HGLOBAL handle) {
  return Heap().blocks.count(handle) != 0;
}

size_t GlobalBlockCount() {
  return Heap().blocks.size();
}

FailureKnob& GlobalAllocKnob() {
  return Heap().allocKnob;
}

}  // namespace corvane::win
