// Registration of the library's classes and of the add-in with Outlook, and
// its removal. A journal notes what each key and value held before a
// registration touches it, so a registration that fails part-way can put
// everything back.
#include "addin/registration.h"

#include <optional>
#include <string>
#include <vector>

#include "addin/class_ids.h"
#include "addin/public_classes.h"
#include "platform/com/activation.h"
#include "platform/win/registry.h"

namespace corvane::addin {
namespace {

using win::HKEY;
using win::HKEY_CLASSES_ROOT;
using win::HKEY_CURRENT_USER;
using win::LSTATUS;
using win::RegValue;

std::string ClassKey(const com::CLSID& clsid) {
  return "CLSID\\" + clsid.ToString();
}

std::string TypeLibKey() {
  return std::string("TypeLib\\") + kTypeLibId;
}

std::string TypeLibVersionKey() {
  return TypeLibKey() + "\\" + kTypeLibVersion;
}

std::string AddinKey() {
  return std::string(kOutlookAddinsKey) + "\\" + kProgIdPrefix + kConnectClassName;
}

bool KeyExists(const HKEY& root, const std::string& key) {
  HKEY opened;
  if (win::RegOpenKeyEx(root, key, 0, win::KEY_READ, opened) != win::ERROR_SUCCESS)
    return false;
  win::RegCloseKey(opened);
  return true;
}

std::optional<RegValue> ReadValue(const HKEY& root, const std::string& key,
                                  const std::string& name) {
  RegValue value;
  if (win::RegGetValue(root, key, name, value) != win::ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

// A failed close leaves the key open and changes nothing written, so it is
// no failure of the write.
LSTATUS WriteValue(const HKEY& root, const std::string& key, const std::string& name,
                   const RegValue& value) {
  HKEY opened;
  LSTATUS status = win::RegCreateKeyEx(root, key, 0, win::KEY_WRITE, opened);
  if (status != win::ERROR_SUCCESS)
    return status;
  status = win::RegSetValueEx(opened, name, value);
  win::RegCloseKey(opened);
  return status;
}

LSTATUS DeleteValue(const HKEY& root, const std::string& key, const std::string& name) {
  HKEY opened;
  LSTATUS status = win::RegOpenKeyEx(root, key, 0, win::KEY_SET_VALUE, opened);
  if (status != win::ERROR_SUCCESS)
    return status;
  status = win::RegDeleteValue(opened, name);
  win::RegCloseKey(opened);
  return status;
}

bool Gone(LSTATUS status) {
  return status == win::ERROR_SUCCESS || status == win::ERROR_FILE_NOT_FOUND;
}

// What the keys and values a registration writes held before it.
class Journal {
 public:
  // Notes whether each key on the path exists ("A\B\C": A, A\B, A\B\C).
  void NoteKeyPath(const HKEY& root, const std::string& path) {
    for (size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
      std::string key = path.substr(0, end);
      keys_.push_back(KeyState{root, key, KeyExists(root, key)});
      if (end == std::string::npos)
        break;
    }
  }
  void NoteValue(const HKEY& root, const std::string& key, const std::string& name) {
    values_.push_back(ValueState{root, key, name, ReadValue(root, key, name)});
  }

  // Puts every noted value back (or removes it), then removes the keys that
  // did not exist, deepest first.
  void Undo() {
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
      if (it->before)
        WriteValue(it->root, it->key, it->name, *it->before);
      else
        DeleteValue(it->root, it->key, it->name);
    }
    for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) {
      if (!it->existed)
        win::RegDeleteTree(it->root, it->key);
    }
  }

 private:
  struct KeyState {
    HKEY root;
    std::string key;
    bool existed;
  };
  struct ValueState {
    HKEY root;
    std::string key;
    std::string name;
    std::optional<RegValue> before;
  };
  std::vector<KeyState> keys_;
  std::vector<ValueState> values_;
};

// The keys and values com::RegisterProgID writes for one class.
void NoteClass(Journal& journal, const PublicClass& c) {
  const std::string progId = c.ProgId();
  const std::string classKey = ClassKey(c.clsid);
  journal.NoteKeyPath(HKEY_CLASSES_ROOT, progId + "\\CLSID");
  journal.NoteValue(HKEY_CLASSES_ROOT, progId + "\\CLSID", "");
  journal.NoteKeyPath(HKEY_CLASSES_ROOT, classKey + "\\ProgID");
  journal.NoteKeyPath(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32");
  journal.NoteValue(HKEY_CLASSES_ROOT, classKey + "\\ProgID", "");
  journal.NoteValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "");
  journal.NoteValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel");
}

// True when the ProgID names this class id.
bool ProgIdNames(const std::string& progId, const com::CLSID& clsid) {
  com::CLSID named;
  return com::Succeeded(com::CLSIDFromProgID(progId, named)) && named == clsid;
}

const PublicClass* ConnectClass() {
  for (const PublicClass& c : PublicClasses()) {
    if (std::string_view(c.name) == kConnectClassName)
      return &c;
  }
  return nullptr;
}

// Notes and writes one value, creating its key.
bool Write(Journal& journal, const HKEY& root, const std::string& key, const std::string& name,
           const RegValue& value) {
  journal.NoteKeyPath(root, key);
  journal.NoteValue(root, key, name);
  return WriteValue(root, key, name, value) == win::ERROR_SUCCESS;
}

// Writes every class, the type library and the add-in entry, noting first
// what each held.
com::HRESULT Register(Journal& journal, std::string_view libraryPath) {
  for (const PublicClass& c : PublicClasses()) {
    NoteClass(journal, c);
    if (com::Failed(com::RegisterProgID(c.ProgId(), c.clsid, libraryPath))) {
      return com::SELFREG_E_CLASS;
    }
    if (!Write(journal, HKEY_CLASSES_ROOT, ClassKey(c.clsid) + "\\TypeLib", "",
               RegValue::String(kTypeLibId)))
      return com::SELFREG_E_CLASS;
  }
  const std::string path(libraryPath);
  if (!Write(journal, HKEY_CLASSES_ROOT, TypeLibVersionKey(), "",
             RegValue::String(kFriendlyName)) ||
      !Write(journal, HKEY_CLASSES_ROOT, TypeLibVersionKey() + "\\0\\win32", "",
             RegValue::String(path)))
    return com::SELFREG_E_CLASS;
  if (ConnectClass()) {
    const std::string key = AddinKey();
    journal.NoteKeyPath(HKEY_CURRENT_USER, key);
    const std::vector<std::pair<std::string, RegValue>> values{
        {"LoadBehavior", RegValue::Dword(kLoadAtStartup)},
        {"FriendlyName", RegValue::String(kFriendlyName)},
        {"Description", RegValue::String(kDescription)},
    };
    for (const auto& [name, value] : values) {
      journal.NoteValue(HKEY_CURRENT_USER, key, name);
      if (WriteValue(HKEY_CURRENT_USER, key, name, value) != win::ERROR_SUCCESS) {
        return com::SELFREG_E_CLASS;
      }
    }
  }
  return com::S_OK;
}

}  // namespace

com::HRESULT RegisterServer(std::string_view libraryPath) {
  if (libraryPath.empty())
    return com::SELFREG_E_CLASS;
  Journal journal;
  com::HRESULT hr;
  try {
    hr = Register(journal, libraryPath);
  } catch (...) {
    hr = com::SELFREG_E_CLASS;
  }
  if (com::Failed(hr))
    journal.Undo();
  return hr;
}

com::HRESULT UnregisterServer() {
  bool ok = true;
  const PublicClass* connect = ConnectClass();
  // Outlook's add-in entry belongs to the library the connection class's
  // ProgID names; it is asked before that ProgID goes.
  const bool addinIsOurs = connect && ProgIdNames(connect->ProgId(), connect->clsid);
  for (const PublicClass& c : PublicClasses()) {
    const std::string progId = c.ProgId();
    if (ProgIdNames(progId, c.clsid) && com::Failed(com::UnregisterProgID(progId)))
      ok = false;
    if (!Gone(win::RegDeleteTree(HKEY_CLASSES_ROOT, ClassKey(c.clsid))))
      ok = false;
  }
  if (!Gone(win::RegDeleteTree(HKEY_CLASSES_ROOT, TypeLibKey())))
    ok = false;
  if (addinIsOurs) {
    const std::string key = AddinKey();
    for (const char* name : {"LoadBehavior", "FriendlyName", "Description"}) {
      if (!Gone(DeleteValue(HKEY_CURRENT_USER, key, name)))
        ok = false;
    }
    HKEY opened;
    if (win::RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, win::KEY_READ, opened) == win::ERROR_SUCCESS) {
      win::RegKeyInfo info;
      const bool empty = win::RegQueryInfoKey(opened, info) == win::ERROR_SUCCESS &&
                         info.values == 0 && info.subKeys == 0;
      win::RegCloseKey(opened);
      if (empty && !Gone(win::RegDeleteKey(HKEY_CURRENT_USER, key)))
        ok = false;
    }
  }
  return ok ? com::S_OK : com::SELFREG_E_CLASS;
}

}  // namespace corvane::addin
