// Registration of Access's Application class.
#include "platform/access/access_classes.h"

#include "platform/access/application.h"

namespace corvane::access {

// Registers a factory that makes a new Application for each request and, as a separate step, the
// ProgID leading to the same class id; both fall back to the null GUID if the id does not parse.
com::ClassRegistration RegisterAccessClasses() {
  return com::RegisterClassFactory(
      com::GUID::Parse(kApplicationClsid).value_or(com::GUID{}),
      com::MakeClassFactory([] { return com::ObjectPtr(CreateAccessApplication()); }));
}

com::HRESULT RegisterAccessProgIds() {
  return com::RegisterProgID(kApplicationProgId,
                             com::GUID::Parse(kApplicationClsid).value_or(com::GUID{}));
}

}  // namespace corvane::access
