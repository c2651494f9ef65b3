// The global heap as the clipboard's callers use it: GlobalAlloc,
// GlobalLock, GlobalUnlock, GlobalSize and GlobalFree over blocks named by
// handles (HGLOBAL).
//
// A block is plain bytes. Lock hands out a pointer to them that stays valid
// until the block is freed (the stand-in never moves a block); the lock
// count is kept, as the platform keeps it for movable blocks. Handles are the
// process's, as on Windows; the count of live blocks lets tests see that
// every block is freed or handed over to the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/win/last_error.h"

namespace corvane::win {

using HGLOBAL = int64_t;

// GlobalAlloc flags.
inline constexpr uint32_t GMEM_FIXED = 0x0000;
inline constexpr uint32_t GMEM_MOVEABLE = 0x0002;
inline constexpr uint32_t GMEM_ZEROINIT = 0x0040;
inline constexpr uint32_t GMEM_DDESHARE = 0x2000;
inline constexpr uint32_t GMEM_SHARE = GMEM_DDESHARE;
inline constexpr uint32_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

inline constexpr uint32_t ERROR_NOT_LOCKED = 158;

// A new block of `bytes` bytes (zeroed whatever the flags: no stale data is
// ever handed out); 0 with ERROR_NOT_ENOUGH_MEMORY set when the knob of
// GlobalAllocKnob() says so or the size is beyond 2 GB.
HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes);
// The block's bytes and one more lock; nullptr (last error set) for a
// handle that is no live block. A zero-size block locks to nullptr as well.
uint8_t* GlobalLock(HGLOBAL handle);
// One lock fewer. True while the block stays locked; false when the count
// reached zero (last error 0, NO_ERROR) or the block was not locked
// (ERROR_NOT_LOCKED) or the handle is no live block (ERROR_INVALID_HANDLE).
bool GlobalUnlock(HGLOBAL handle);
// The block's size in bytes, 0 (last error set) for a handle that is no live block.
size_t GlobalSize(HGLOBAL handle);
// Frees the block: 0 on success, else the handle back (last error set), as
// GlobalFree answers.
HGLOBAL GlobalFree(HGLOBAL handle);

// The bytes of a live block without taking a lock (for the clipboard and
// tests); an empty span for a handle that is no live block.
std::span<const uint8_t> GlobalBytes(HGLOBAL handle);
// Whether the handle names a live block.
bool IsGlobalBlock(HGLOBAL handle);
// Live blocks.
size_t GlobalBlockCount();

class FailureKnob;
// Makes GlobalAlloc fail on demand (the Nth call, once or from then on).
FailureKnob& GlobalAllocKnob();

}  // namespace corvane::win
