// Registration of DAO's engine classes.
#include "platform/dao/dao_classes.h"

#include "platform/dao/dbengine.h"

namespace corvane::dao {
namespace {

// Text that does not parse gives a default GUID and raises nothing, so the class id constants must
// be well formed.
com::CLSID ClassId(std::string_view text) {
  return com::GUID::Parse(text).value_or(com::GUID{});
}

}  // namespace

DaoClassRegistrations RegisterDaoClasses() {
  // Both classes get a factory of their own, but each factory creates its objects through the same
  // CreateDBEngine.
  auto make = [] { return com::MakeClassFactory([] { return com::ObjectPtr(CreateDBEngine()); }); };
  DaoClassRegistrations r;
  r.engine36 = com::RegisterClassFactory(ClassId(kDBEngine36Clsid), make());
  r.engine120 = com::RegisterClassFactory(ClassId(kDBEngine120Clsid), make());
  return r;
}

com::HRESULT RegisterDaoProgIds() {
  const com::HRESULT hr = com::RegisterProgID(kDBEngine36ProgId, ClassId(kDBEngine36Clsid));
  // A failure here leaves the second ProgID untried; a failure of the second leaves the first
  // entry in place.
  if (com::Failed(hr)) {
    return hr;
  }
  return com::RegisterProgID(kDBEngine120ProgId, ClassId(kDBEngine120Clsid));
}

}  // namespace corvane::dao
