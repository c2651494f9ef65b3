// Registration of Excel's Application class.
#include "platform/excel/excel_classes.h"

#include "platform/excel/application.h"

namespace corvane::excel {

// Ties the application's class id to a factory that calls CreateExcelApplication, and its ProgID
// to the same id; both functions parse kApplicationClsid, so the two registrations agree.
com::ClassRegistration RegisterExcelClasses() {
  return com::RegisterClassFactory(
      com::GUID::Parse(kApplicationClsid).value_or(com::GUID{}),
      com::MakeClassFactory([] { return com::ObjectPtr(CreateExcelApplication()); }));
}

com::HRESULT RegisterExcelProgIds() {
  return com::RegisterProgID(kApplicationProgId,
                             com::GUID::Parse(kApplicationClsid).value_or(com::GUID{}));
}

}  // namespace corvane::excel
