// The resource library reader.
#include "common/cls_resource.h"

#include <fstream>

#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/win/files.h"
#include "platform/win/last_error.h"

namespace corvane::common {

namespace {

// Keeps at most one resource module open and hands out strings, pictures and raw data from it by
// numeric id. Setting the path closes the current module, then loads and records the next; the
// readers that use the module test its stored handle first and answer false while it is 0. The
// picture readers share one helper, which either passes the loaded GDI handle to a picture object
// or leaves it with the caller. The save methods write bytes to disk without using the module, and
// the constructor publishes part of the class by name.
constexpr int kExistenceAttributes =
    win::vbNormal | win::vbReadOnly | win::vbHidden | win::vbSystem | win::vbArchive;

// Frees a GDI handle of whatever kind it is.
void DestroyHandle(int64_t handle) {
  // Windows frees bitmaps, icons and cursors through different calls, so the kind recorded for the
  // handle picks the call. A handle the lookup does not find is passed over.
  const win::GdiObject* object = win::FindGdiObject(handle);
  if (!object)
    return;
  switch (object->kind) {
    case win::GdiObjectKind::Bitmap:
      win::DeleteObject(handle);
      break;
    case win::GdiObjectKind::Icon:
      win::DestroyIcon(handle);
      break;
    case win::GdiObjectKind::Cursor:
      win::DestroyCursor(handle);
      break;
  }
}

using Loader = int64_t (*)(win::HMODULE, const win::ResourceId&);

int64_t LoadBitmapById(win::HMODULE m, const win::ResourceId& id) {
  return win::LoadBitmap(m, id);
}
int64_t LoadIconById(win::HMODULE m, const win::ResourceId& id) {
  return win::LoadIcon(m, id);
}
int64_t LoadCursorById(win::HMODULE m, const win::ResourceId& id) {
  return win::LoadCursor(m, id);
}

}  // namespace

// A blank path is answered without asking for a listing. Trimming serves that test alone: Dir
// receives the path as given.
bool ResourceFileExists(const std::string& path) {
  return !runtime::Trim(path).empty() && !win::Dir(path, kExistenceAttributes).empty();
}

forms::PicturePtr PictureFromHandle(int64_t handle) {
  const win::GdiObject* object = win::FindGdiObject(handle);
  if (!object)
    return nullptr;
  forms::PicturePtr picture;
  try {
    // A bitmap's picture is built from its stored data; an icon or cursor gets a blank picture of
    // the same width and height.
    if (object->kind == win::GdiObjectKind::Bitmap)
      picture = forms::Picture::FromDib(object->data);
    else
      picture = forms::Picture::Blank(object->width, object->height, 0xFFFFFF,
                                      forms::Picture::Type::Icon);
  } catch (const com::ComError&) {
    // No deleter is attached yet, so the handle still belongs to the caller. LoadPicture relies on
    // this and frees the handle itself when it gets null.
    return nullptr;
  }
  // The picture owns the handle: it is freed when the last reference to the
  // picture goes.
  return forms::PicturePtr(picture.get(), [picture, handle](forms::Picture*) mutable {
    // The lambda holds its own reference to the inner picture, which keeps the raw pointer valid
    // until this deleter runs. The returned pointer has a separate reference count, and its end
    // triggers the release.
    DestroyHandle(handle);
    picture.reset();
  });
}

clsResource::clsResource() {
  // The published lambdas capture `this`, so they can be called only while the object lives.
  Publish();
}

clsResource::~clsResource() {
  CloseLibrary();
}

void clsResource::LibraryFilePath(const std::string& path) {
  // Closing comes before the file test, so a path that names no file also leaves handle 0 and an
  // empty path.
  CloseLibrary();
  if (!ResourceFileExists(path))
    return;
  win::HMODULE module = win::LoadLibrary(path);
  if (module == 0) {
    // The code is read before the message is built, because a later API call could overwrite the
    // thread's last error.
    uint32_t code = win::GetLastError();
    throw com::ComError(static_cast<int32_t>(code),
                        "The LoadLibrary API failed with the error number " + std::to_string(code) +
                            " while trying to load the file '" + path + "'",
                        "cResource.LibraryFilePath_Let (" + path + ")");
  }
  // Both fields change only after a successful load, so a non-empty path goes with a non-zero
  // handle.
  hLibrary_ = module;
  libraryPath_ = path;
}

void clsResource::CloseLibrary() {
  // The handle is zeroed afterwards, so a second call, such as the destructor's after an explicit
  // close, skips FreeLibrary.
  if (hLibrary_ != 0)
    win::FreeLibrary(hLibrary_);
  hLibrary_ = 0;
  libraryPath_.clear();
}

bool clsResource::DLL_LoadString(int16_t intResourceID, std::string& Return_String,
                                 int32_t lngMaxLen) {
  // Emptied before the checks, so a false answer does not leave an earlier string behind.
  Return_String.clear();
  if (hLibrary_ == 0 || intResourceID <= 0 || lngMaxLen <= 0)
    return false;
  std::string text;
  int32_t n = win::LoadString(hLibrary_, static_cast<uint32_t>(intResourceID), text, lngMaxLen);
  // A length of 0 counts as not found, so a resource holding an empty string also gives false.
  if (n <= 0)
    return false;
  Return_String = text;
  return true;
}

namespace {

// The shared pattern of the three picture readers.
bool LoadPicture(win::HMODULE library, int16_t id, Loader load, forms::PicturePtr& picture,
                 int64_t& handle, bool handleOnly) {
  if (handle != 0) {
    const win::GdiObject* old = win::FindGdiObject(handle);
    if (old && old->kind != win::GdiObjectKind::Bitmap)
      DestroyHandle(handle);
  }
  handle = 0;
  picture = nullptr;
  // Ids 1 to 32767 pass; 0 and negatives stop here, which keeps the cast to uint16_t below from
  // turning -1 into 65535.
  if (library == 0 || id <= 0)
    return false;
  int64_t loaded = load(library, static_cast<uint16_t>(id));
  if (loaded == 0)
    return false;
  handle = loaded;
  // Ownership splits here: a caller that asked for the handle alone must free it, otherwise the
  // picture's deleter does.
  if (handleOnly)
    return true;
  picture = PictureFromHandle(loaded);
  if (picture)
    return true;
  // No picture took the handle over, so it is freed here.
  DestroyHandle(loaded);
  return false;
}

}  // namespace

bool clsResource::DLL_LoadIcon(int16_t intResourceID, forms::PicturePtr& Return_Icon,
                               int64_t& Return_hICON, bool blnReturnHandleOnly) {
  return LoadPicture(hLibrary_, intResourceID, LoadIconById, Return_Icon, Return_hICON,
                     blnReturnHandleOnly);
}

bool clsResource::DLL_LoadCursor(int16_t intResourceID, forms::PicturePtr& Return_Cursor,
                                 int64_t& Return_hCURSOR, bool blnReturnHandleOnly) {
  return LoadPicture(hLibrary_, intResourceID, LoadCursorById, Return_Cursor, Return_hCURSOR,
                     blnReturnHandleOnly);
}

bool clsResource::DLL_LoadBitmap(int16_t intResourceID, forms::PicturePtr& Return_Bitmap,
                                 int64_t& Return_hBITMAP, bool blnReturnHandleOnly) {
  // The marks 1 and 2 bracket the load, so a 1 without its 2 means the load did not return
  // normally.
  WriteLog("DLL_LoadBitmap", 1);
  bool loaded = LoadPicture(hLibrary_, intResourceID, LoadBitmapById, Return_Bitmap, Return_hBITMAP,
                            blnReturnHandleOnly);
  WriteLog("DLL_LoadBitmap", 2);
  return loaded;
}

bool clsResource::DLL_LoadData(int16_t intResourceID, const uint8_t*& Return_DataPointer,
                               int32_t& Return_DataSize, const std::string& strResourceType) {
  Return_DataPointer = nullptr;
  Return_DataSize = 0;
  if (hLibrary_ == 0 || intResourceID <= 0 || strResourceType.empty())
    return false;
  // The id is passed in its text form: 101 becomes "#101", the Windows notation for a numeric id.
  // The type goes through the same parser, so names and "#10" both work.
  win::HRSRC found =
      win::FindResource(hLibrary_, win::ResourceId::Parse("#" + std::to_string(intResourceID)),
                        win::ResourceId::Parse(strResourceType));
  if (found == 0)
    return false;
  // This is an address inside the module, not a copy. Nothing is to be freed, and closing the
  // library or setting another path ends its validity.
  const uint8_t* data = win::LockResource(win::LoadResource(hLibrary_, found));
  if (!data)
    return false;
  Return_DataPointer = data;
  Return_DataSize = static_cast<int32_t>(win::SizeofResource(hLibrary_, found));
  return true;
}

bool clsResource::RES_LoadString(int16_t, std::string& Return_String) {
  // The output is cleared even though nothing is looked up, so the caller does not go on with an
  // earlier result.
  Return_String.clear();
  return false;
}

bool clsResource::RES_LoadIcon(int16_t, forms::PicturePtr& Return_Icon) {
  Return_Icon = nullptr;
  return false;
}

bool clsResource::RES_LoadCursor(int16_t, forms::PicturePtr& Return_Cursor) {
  Return_Cursor = nullptr;
  return false;
}

bool clsResource::RES_LoadBitmap(int16_t, forms::PicturePtr& Return_Bitmap) {
  Return_Bitmap = nullptr;
  return false;
}

bool clsResource::RES_LoadData(int16_t, std::vector<uint8_t>& Return_DataByteArray,
                               const uint8_t*& Return_DataPointer, int32_t& Return_DataSize,
                               const std::string&) {
  Return_DataByteArray.clear();
  Return_DataPointer = nullptr;
  Return_DataSize = 0;
  return false;
}

namespace {

// Writes the bytes to the file from its first byte, as a binary Put does.
void WriteWhole(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::error_code ec;
  // Testing the folder first gives a missing one its own error instead of the general access error
  // below. A bare file name has no parent and skips the test; a failed query counts as no folder.
  if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
    throw com::ComError(com::err::kPathNotFound, "SaveData");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    throw com::ComError(com::err::kPathFileAccessError, "SaveData");
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing writes out the buffered bytes, so a failure at that point is still caught by the check
  // below.
  out.close();
  if (!out)
    throw com::ComError(com::err::kPathFileAccessError, "SaveData");
}

bool Save(const std::string& savePath, const uint8_t* data, size_t size, bool overwrite) {
  std::string path = runtime::Trim(savePath);
  if (ResourceFileExists(path)) {
    // True here means that a file is present, not that these bytes were written.
    if (!overwrite)
      return true;
    win::Kill(path);
  }
  WriteWhole(path, data, size);
  return true;
}

}  // namespace

bool clsResource::SaveData_Pointer(const std::string& strSavePath, const uint8_t* DataPointer,
                                   int32_t DataSize, bool blnOverwriteIfExists) {
  // The size must be positive before the cast to size_t, where a negative number would become a
  // huge length.
  if (runtime::Trim(strSavePath).empty() || DataPointer == nullptr || DataSize <= 0)
    return false;
  return Save(strSavePath, DataPointer, static_cast<size_t>(DataSize), blnOverwriteIfExists);
}

bool clsResource::SaveData_Array(const std::string& strSavePath,
                                 const std::vector<uint8_t>& DataArray, bool blnOverwriteIfExists) {
  // There is no test for data: an empty array creates a file of zero length, while the pointer
  // version refuses size 0.
  if (runtime::Trim(strSavePath).empty())
    return false;
  return Save(strSavePath, DataArray.data(), DataArray.size(), blnOverwriteIfExists);
}

void clsResource::Publish() {
  using com::Variant;
  Members()
      .Property(
          "LibraryFilePath", [this] { return Variant(libraryPath_); },
          [this](const Variant& path) { LibraryFilePath(runtime::CStr(path)); })
      .Property("hLibrary", [this] { return Variant(static_cast<int32_t>(hLibrary_)); })
      .Method("CloseLibrary", 0,
              [this](std::span<Variant>) {
                CloseLibrary();
                return Variant();
              })
      .Method("DLL_LoadString", 3,
              [this](std::span<Variant> args) {
                // The string comes back through args[1], which is overwritten on failure too, with
                // an empty string.
                std::string text;
                bool found = DLL_LoadString(runtime::CInt(args[0]), text, runtime::CLng(args[2]));
                args[1] = text;
                return Variant(found);
              })
      .Method("DLL_LoadBitmap", 4, [this](std::span<Variant> args) {
        forms::PicturePtr picture;
        // args[2] works both ways: its value on entry is the old handle, which LoadPicture may
        // destroy, and it receives the new one.
        int64_t handle = runtime::CLng(args[2]);
        bool found =
            DLL_LoadBitmap(runtime::CInt(args[0]), picture, handle, runtime::CBool(args[3]));
        args[1] = picture ? Variant(com::ObjectPtr(picture)) : Variant(nullptr);
        args[2] = static_cast<int32_t>(handle);
        return Variant(found);
      });
}

}  // namespace corvane::common
