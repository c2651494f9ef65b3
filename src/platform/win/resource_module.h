// The module loader as far as resource libraries need it: LoadLibrary and
// FreeLibrary of a real PE file, and the resource functions over its
// resource section (LoadString, LoadBitmap, LoadIcon, LoadCursor,
// FindResource, LoadResource, LockResource, SizeofResource). Nothing of the
// module is ever run; it is a data file here, as LoadLibraryEx with
// LOAD_LIBRARY_AS_DATAFILE would map it.
//
// As on Windows: loading the same file again gives the same handle and
// counts a reference, FreeLibrary drops one, and the module goes when the
// last is dropped. Failures return 0 (or false) and set the last error
// (last_error.h): ERROR_MOD_NOT_FOUND (126) for a missing file,
// ERROR_BAD_EXE_FORMAT (193) for a file that is no PE image,
// ERROR_ACCESS_DENIED (5) for one that cannot be read,
// ERROR_RESOURCE_NAME_NOT_FOUND (1814) / ERROR_RESOURCE_TYPE_NOT_FOUND (1813)
// for a resource the module lacks, ERROR_INVALID_HANDLE for a module handle
// that is not loaded.
//
// Strings are UTF-8; the string table's UTF-16 texts are converted, and
// LoadString's buffer counts characters (code points).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/win/gdi_objects.h"
#include "platform/win/pe_resources.h"

namespace corvane::win {

using HMODULE = int64_t;
using HRSRC = int64_t;
using HGLOBAL = int64_t;

HMODULE LoadLibrary(const std::filesystem::path& path);
// Drops one reference; false (ERROR_INVALID_HANDLE) for a handle not loaded.
bool FreeLibrary(HMODULE module);
// The full path the module was loaded from; "" for a handle not loaded.
std::filesystem::path GetModuleFileName(HMODULE module);

// LoadStringA: the string `id` (block id / 16 + 1 of RT_STRING, entry
// id % 16) into a buffer of bufferChars characters: at most bufferChars - 1
// characters arrive in `text`. Returns the characters copied; 0 when the
// string is missing or empty, or bufferChars < 1 (text is then "").
int32_t LoadString(HMODULE module, uint32_t id, std::string& text, int32_t bufferChars);

// A new GDI object of the resource (gdi_objects.h), or 0. A bitmap is an
// RT_BITMAP DIB; an icon or cursor is the first image of its RT_GROUP_ICON /
// RT_GROUP_CURSOR entry.
HBITMAP LoadBitmap(HMODULE module, const ResourceId& name);
HICON LoadIcon(HMODULE module, const ResourceId& name);
HCURSOR LoadCursor(HMODULE module, const ResourceId& name);

// FindResourceA(module, name, type); 0 when absent.
HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes, valid while its module is loaded; nullptr for a
// handle that names none.
const uint8_t* LockResource(HGLOBAL resource);
uint32_t SizeofResource(HMODULE module, HRSRC resource);

// For tests: modules loaded now, and the references held on one (0 when
// it is not loaded).
size_t LoadedModuleCount();
uint32_t ModuleReferenceCount(HMODULE module);

}  // namespace corvane::win
