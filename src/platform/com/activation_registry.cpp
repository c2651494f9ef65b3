// ProgIDs and class ids in HKEY_CLASSES_ROOT: the lookups CreateObject makes
// and the keys a server's registration writes and removes.
#include "platform/com/activation.h"

#include <optional>

#include "platform/com/class_keys.h"
#include "platform/com/name_compare.h"
#include "platform/win/registry.h"

namespace corvane::com {
namespace {

using win::HKEY_CLASSES_ROOT;

// The HRESULT that carries a registry result code (HRESULT_FROM_WIN32).
HRESULT FromRegistry(win::LSTATUS status) {
  if (status == win::ERROR_SUCCESS)
    return S_OK;
  return static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(status) & 0xFFFFu));
}

// A ProgID names one key directly under HKEY_CLASSES_ROOT: it may not be
// empty nor reach further down the tree with a "\".
bool IsProgIdName(std::string_view progId) {
  return !progId.empty() && progId.find('\\') == std::string_view::npos;
}

std::string ClassKey(const CLSID& clsid) {
  return "CLSID\\" + clsid.ToString();
}

// The text of a string value of a key under HKEY_CLASSES_ROOT, or nullopt.
std::optional<std::string> ReadText(const std::string& subKey, std::string_view valueName) {
  win::RegValue value;
  if (win::RegGetValue(HKEY_CLASSES_ROOT, subKey, valueName, value) != win::ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (value.type != win::REG_SZ && value.type != win::REG_EXPAND_SZ)
    return std::nullopt;
  return value.Text();
}

HRESULT WriteText(const std::string& subKey, std::string_view valueName, std::string_view text) {
  win::HKEY key;
  win::LSTATUS status =
      win::RegCreateKeyEx(HKEY_CLASSES_ROOT, subKey, 0, win::KEY_WRITE, key, nullptr);
  if (status != win::ERROR_SUCCESS)
    return FromRegistry(status);
  status = win::RegSetValueEx(key, valueName, win::RegValue::String(text));
  win::LSTATUS closed = win::RegCloseKey(key);
  return FromRegistry(status != win::ERROR_SUCCESS ? status : closed);
}

}  // namespace

HRESULT CLSIDFromProgID(std::string_view progId, CLSID& clsid) {
  clsid = CLSID{};
  if (!IsProgIdName(progId))
    return CO_E_CLASSSTRING;
  std::optional<std::string> text = ReadText(std::string(progId) + "\\CLSID", "");
  if (!text)
    return CO_E_CLASSSTRING;
  std::optional<GUID> parsed = GUID::Parse(*text);
  if (!parsed)
    return CO_E_CLASSSTRING;
  clsid = *parsed;
  return S_OK;
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, std::string& progId) {
  progId.clear();
  std::optional<std::string> text = ReadText(ClassKey(clsid) + "\\ProgID", "");
  if (!text || text->empty())
    return REGDB_E_CLASSNOTREG;
  progId = *text;
  return S_OK;
}

HRESULT RegisterProgID(std::string_view progId, const CLSID& clsid, std::string_view libraryPath) {
  if (!IsProgIdName(progId) || clsid.IsNull())
    return E_INVALIDARG;
  const std::string classKey = ClassKey(clsid);
  HRESULT hr = WriteText(std::string(progId) + "\\CLSID", "", clsid.ToString());
  if (Succeeded(hr))
    hr = WriteText(classKey + "\\ProgID", "", progId);
  if (Succeeded(hr) && !libraryPath.empty()) {
    hr = WriteText(classKey + "\\InprocServer32", "", libraryPath);
    if (Succeeded(hr))
      hr = WriteText(classKey + "\\InprocServer32", "ThreadingModel", "Apartment");
  }
  return hr;
}

HRESULT UnregisterProgID(std::string_view progId) {
  if (!IsProgIdName(progId))
    return E_INVALIDARG;
  CLSID clsid;
  const bool hadClass = Succeeded(CLSIDFromProgID(progId, clsid));
  win::LSTATUS status = win::RegDeleteTree(HKEY_CLASSES_ROOT, progId);
  if (status == win::ERROR_FILE_NOT_FOUND)
    return S_FALSE;
  if (status != win::ERROR_SUCCESS)
    return FromRegistry(status);
  // The class key goes only with the ProgID it names, so another ProgID of
  // the same class keeps it.
  std::string named;
  if (hadClass && Succeeded(ProgIDFromCLSID(clsid, named)) && NamesEqual(named, progId)) {
    status = win::RegDeleteTree(HKEY_CLASSES_ROOT, ClassKey(clsid));
    if (status != win::ERROR_SUCCESS)
      return FromRegistry(status);
  }
  return S_OK;
}

namespace detail {

HRESULT InprocServerPath(const CLSID& clsid, std::string& path) {
  path.clear();
  std::optional<std::string> text = ReadText(ClassKey(clsid) + "\\InprocServer32", "");
  if (!text || text->empty())
    return REGDB_E_CLASSNOTREG;
  path = *text;
  return S_OK;
}

}  // namespace detail
}  // namespace corvane::com
