// The product texts and the application title, read at start-up from the
// resource library CorvaneResource.dll in the add-in's folder, each with a
// built-in value for a library (or an entry of it) that is missing.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/forms/picture.h"

namespace corvane::common {

inline constexpr const char* kResourceLibraryName = "CorvaneResource.dll";

// String ids of the resource library.
inline constexpr int16_t kResHomePage = 511;
inline constexpr int16_t kResEmailAddress = 513;
inline constexpr int16_t kResDownloadURL = 514;
inline constexpr int16_t kResAppTitle = 515;
inline constexpr int16_t kResCopyright = 524;
// Every caller reads strings with a buffer of this many characters.
inline constexpr int32_t kResourceStringBuffer = 256;

// The built-in product texts: settings of the build.
inline constexpr const char* kBuiltInHomePage = "https://corvane.orvath.example/";
inline constexpr const char* kBuiltInEmailAddress = "support@orvath.example";
inline constexpr const char* kBuiltInDownloadURL = "https://corvane.orvath.example/download/";
inline constexpr const char* kBuiltInCopyright = "Copyright (c) Orvath. All rights reserved.";

// The add-in's folder + "CorvaneResource.dll".
std::filesystem::path ResourceLibraryPath();

// The first start-up step: a new shared clsRes holding the resource library
// (the previous one, if any, is released and its library closed), then
// gCopyright (524), gHomePage (511), gEmailAddress (513), gDownloadURL (514)
// and the application title (515, else "Corvane"). A library file that is
// present but does not load raises the load error and sets no text; it has
// no error handling of its own.
void ProductInfoLoad();

// One bitmap of the resource library, without the shared reader (for any
// apartment). False, and no picture, when the library or the bitmap is
// missing or the id is not positive. The library is freed again afterwards.
bool LoadBitmapFromResourceDLL(int16_t intResourceID, forms::PicturePtr& picture);

}  // namespace corvane::common
