// VB's CreateObject and GetObject over the class table, HKEY_CLASSES_ROOT and
// the running-object table.
#include "platform/com/activation.h"

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/win/system_info.h"

namespace corvane::com {
namespace {

bool IsLocalServer(std::string_view serverName) {
  return serverName.empty() || NamesEqual(serverName, "localhost") ||
         NamesEqual(serverName, win::GetComputerName());
}

// The codes that mean "this class cannot be made here" and that VB reports
// as 429; any other failure is the class's own and is raised as it is.
bool MeansCannotCreate(HRESULT hr) {
  return hr == REGDB_E_CLASSNOTREG || hr == CLASS_E_CLASSNOTAVAILABLE || hr == CO_E_DLLNOTFOUND ||
         hr == CO_E_ERRORINDLL || hr == CO_E_CLASSSTRING || hr == E_NOINTERFACE ||
         hr == RPC_E_DISCONNECTED;
}

}  // namespace

ObjectPtr CreateObject(std::string_view progId, std::string_view serverName) {
  if (!IsLocalServer(serverName))
    throw ComError(err::kCantCreateObject);
  CLSID clsid;
  if (Failed(CLSIDFromProgID(progId, clsid)))
    throw ComError(err::kCantCreateObject);
  ObjectPtr object;
  HRESULT hr = CoCreateInstance(clsid, object);
  if (MeansCannotCreate(hr))
    throw ComError(err::kCantCreateObject);
  if (Failed(hr))
    throw ErrorFromHResult(hr);
  return object;
}

ObjectPtr GetObject(std::string_view pathName, std::string_view progId) {
  if (!pathName.empty())
    throw ComError(err::kFileOrClassNameNotFound);
  if (progId.empty())
    throw ComError(err::kInvalidProcedureCall);
  CLSID clsid;
  if (Failed(CLSIDFromProgID(progId, clsid)))
    throw ComError(err::kCantCreateObject);
  ObjectPtr object;
  if (Failed(GetActiveObject(clsid, object)))
    throw ComError(err::kCantCreateObject);
  return object;
}

}  // namespace corvane::com
