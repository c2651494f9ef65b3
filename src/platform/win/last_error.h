// The calling thread's last-error code (GetLastError / SetLastError) and the
// Win32 error numbers that the module loader and the resource functions set.
// The registry's own result codes (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_INVALID_HANDLE, ...) are those of registry.h.
#pragma once

#include <cstdint>

#include "platform/win/registry.h"

namespace corvane::win {

inline constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr uint32_t ERROR_MOD_NOT_FOUND = 126;
inline constexpr uint32_t ERROR_BAD_EXE_FORMAT = 193;
inline constexpr uint32_t ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr uint32_t ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
inline constexpr uint32_t ERROR_INVALID_ICON_HANDLE = 1414;
inline constexpr uint32_t ERROR_INVALID_CURSOR_HANDLE = 1402;

uint32_t GetLastError();
void SetLastError(uint32_t code);

}  // namespace corvane::win
