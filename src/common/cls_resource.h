// clsResource: the reader of the resource library (a Windows module of
// strings and pictures beside the add-in). It holds at most one library;
// setting LibraryFilePath closes the old one first, and destroying the
// object closes it. Every read answers false when it finds nothing, so each
// caller keeps a built-in value of its own.
//
// Its members are also published by name, for code in other apartments that
// holds a reference to the main apartment's instance: LibraryFilePath,
// hLibrary, CloseLibrary, DLL_LoadString and DLL_LoadBitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/forms/picture.h"
#include "platform/win/resource_module.h"

namespace corvane::common {

class clsResource : public com::DispatchObject {
 public:
  clsResource();
  ~clsResource() override;

  std::string TypeName() const override { return "clsResource"; }

  // The path of the loaded library; "" when none is loaded.
  const std::string& LibraryFilePath() const { return libraryPath_; }
  // Closes the current library, then loads the file at `path`. A path that
  // names no existing file leaves no library, without an error. A file that
  // does not load raises its last-error code, with the source
  // "cResource.LibraryFilePath_Let (" + path + ")" and the description
  // "The LoadLibrary API failed with the error number " + code +
  // " while trying to load the file '" + path + "'".
  void LibraryFilePath(const std::string& path);
  win::HMODULE hLibrary() const { return hLibrary_; }
  void CloseLibrary();

  // The string of that id, at most lngMaxLen - 1 characters of it.
  bool DLL_LoadString(int16_t intResourceID, std::string& Return_String, int32_t lngMaxLen);
  // The picture of that id. The handle argument: when it names an icon or a
  // cursor on entry, that is destroyed first; it receives the new handle.
  // With blnReturnHandleOnly the caller owns the handle and gets no
  // picture; otherwise the picture owns it (it is freed with the picture),
  // and when no picture can be made it is freed at once and false returned.
  bool DLL_LoadIcon(int16_t intResourceID, forms::PicturePtr& Return_Icon, int64_t& Return_hICON,
                    bool blnReturnHandleOnly);
  bool DLL_LoadCursor(int16_t intResourceID, forms::PicturePtr& Return_Cursor,
                      int64_t& Return_hCURSOR, bool blnReturnHandleOnly);
  bool DLL_LoadBitmap(int16_t intResourceID, forms::PicturePtr& Return_Bitmap,
                      int64_t& Return_hBITMAP, bool blnReturnHandleOnly);
  // The raw resource "#" + id of the type (a name such as "CUSTOM", or
  // "#10"): its address, valid while the library stays loaded, and size.
  bool DLL_LoadData(int16_t intResourceID, const uint8_t*& Return_DataPointer,
                    int32_t& Return_DataSize, const std::string& strResourceType);

  // The add-in's own resources by id. The add-in carries no resource table
  // of numbered strings, pictures or data, so these find nothing.
  bool RES_LoadString(int16_t intResourceID, std::string& Return_String);
  bool RES_LoadIcon(int16_t intResourceID, forms::PicturePtr& Return_Icon);
  bool RES_LoadCursor(int16_t intResourceID, forms::PicturePtr& Return_Cursor);
  bool RES_LoadBitmap(int16_t intResourceID, forms::PicturePtr& Return_Bitmap);
  bool RES_LoadData(int16_t intResourceID, std::vector<uint8_t>& Return_DataByteArray,
                    const uint8_t*& Return_DataPointer, int32_t& Return_DataSize,
                    const std::string& strResourceType);

  // Write bytes to a file. A blank path (or no data, for SaveData_Pointer)
  // gives false. An existing file is kept (true, unchanged) unless
  // overwriting is allowed, when it is deleted first. Errors deleting,
  // opening or writing reach the caller (53, 75, 76).
  bool SaveData_Pointer(const std::string& strSavePath, const uint8_t* DataPointer,
                        int32_t DataSize, bool blnOverwriteIfExists);
  bool SaveData_Array(const std::string& strSavePath, const std::vector<uint8_t>& DataArray,
                      bool blnOverwriteIfExists);

 private:
  void Publish();

  win::HMODULE hLibrary_ = 0;
  std::string libraryPath_;
};

// The file test of the library load: a listing of the path that admits
// normal, read-only, hidden, system and archive files returns a name.
bool ResourceFileExists(const std::string& path);

// The picture maker: a picture of a bitmap, icon or cursor handle, owning
// the handle (it is freed when the last reference to the picture goes).
// nullptr when no picture can be made; the handle is then not freed.
forms::PicturePtr PictureFromHandle(int64_t handle);

}  // namespace corvane::common
