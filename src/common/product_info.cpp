// Loading the product texts and single bitmaps from the resource library.
#include "common/product_info.h"

#include <memory>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/trace.h"
#include "platform/win/files.h"
#include "platform/win/resource_module.h"

namespace corvane::common {

namespace {

std::string StringOr(clsResource& res, int16_t id, const char* builtIn) {
  std::string text;
  if (res.DLL_LoadString(id, text, kResourceStringBuffer))
    return text;
  return builtIn;
}

}  // namespace

std::filesystem::path ResourceLibraryPath() {
  return win::AppPath() / kResourceLibraryName;
}

void ProductInfoLoad() {
  WriteLog("ProductInfoLoad");
  AppGlobals& g = Globals();
  auto res = std::make_shared<clsResource>();
  g.clsRes = res;
  res->LibraryFilePath(ResourceLibraryPath().string());
  g.gCopyright = StringOr(*res, kResCopyright, kBuiltInCopyright);
  g.gHomePage = StringOr(*res, kResHomePage, kBuiltInHomePage);
  g.gEmailAddress = StringOr(*res, kResEmailAddress, kBuiltInEmailAddress);
  g.gDownloadURL = StringOr(*res, kResDownloadURL, kBuiltInDownloadURL);
  g.AppTitle = StringOr(*res, kResAppTitle, kProductTitle);
}

bool LoadBitmapFromResourceDLL(int16_t intResourceID, forms::PicturePtr& picture) {
  WriteLog("LoadBitmapFromResourceDLL");
  picture = nullptr;
  win::HMODULE library = win::LoadLibrary(ResourceLibraryPath());
  if (library == 0)
    return false;
  win::HBITMAP bitmap =
      intResourceID > 0 ? win::LoadBitmap(library, static_cast<uint16_t>(intResourceID)) : 0;
  // The bitmap is a separate object, so the library is not needed past this
  // point; keeping it would leave one module reference behind per call.
  win::FreeLibrary(library);
  if (bitmap == 0)
    return false;
  picture = PictureFromHandle(bitmap);
  if (!picture) {
    win::DeleteObject(bitmap);
    return false;
  }
  return true;
}

}  // namespace corvane::common
