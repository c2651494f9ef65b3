// Registration of ADO's creatable classes.
#include "platform/ado/ado_classes.h"

#include "platform/ado/recordset.h"
#include "platform/ado/stream.h"

namespace corvane::ado {

namespace {

// Registers factories for the recordset and stream classes and writes the ProgIDs that lead to
// them. Both steps build their class ids through ClassId, so factory and ProgID agree; text that
// does not parse becomes the null GUID.
com::CLSID ClassId(std::string_view text) {
  return com::GUID::Parse(text).value_or(com::GUID{});
}

}  // namespace

AdoClassRegistrations RegisterAdoClasses() {
  AdoClassRegistrations r;
  r.recordset = com::RegisterClassFactory(ClassId(kRecordsetClsid), com::MakeClassFactory([] {
                                            return com::ObjectPtr(Recordset::Create());
                                          }));
  r.stream = com::RegisterClassFactory(ClassId(kStreamClsid), com::MakeClassFactory([] {
                                         return com::ObjectPtr(Stream::Create());
                                       }));
  return r;
}

com::HRESULT RegisterAdoProgIds() {
  const com::HRESULT hr = com::RegisterProgID(kRecordsetProgId, ClassId(kRecordsetClsid));
  // A failure here returns before the stream's ProgID is tried, so that one stays unwritten.
  if (com::Failed(hr))
    return hr;
  return com::RegisterProgID(kStreamProgId, ClassId(kStreamClsid));
}

}  // namespace corvane::ado
