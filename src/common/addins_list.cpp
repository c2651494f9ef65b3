// The add-in list of the support e-mail (see addins_list.h).
#include "common/addins_list.h"

#include "common/app_globals.h"
#include "common/message_box.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/com/variant.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/conversions.h"

namespace corvane::common {

namespace {

// Builds a plain-text report from two registry keys, the user's first and then the machine's. For
// each key the direct subkeys are listed, and each subkey's values are read in turn for the lines
// wanted. A key that has no subkeys or cannot be opened adds no text.
constexpr const char* kCrLf = "\r\n";
// Registry key names have at most 255 characters, so this leaves room for the terminator.
constexpr uint32_t kNameBufferChars = 256;
const std::string kHyphens(58, '-');

// One subkey's lines: its id, then its name and load behaviour in the order
// the registry keeps its values, then an empty line.
std::string Entry(const win::HKEY& hive, const std::string& keyPath, const std::string& subKey) {
  std::string text = "Addin ID: " + subKey + kCrLf;
  com::SafeArray values;
  EnumRegistryValues2(hive, keyPath + "\\" + subKey, values);
  const int32_t last = values.UBound(2);
  // Row 0 holds the names and row 1 the data. Columns are read from 1, so an upper bound of 2
  // gives two values and 0 gives none.
  for (int32_t i = 1; i <= last; ++i) {
    const std::string name = runtime::CStr(values.At({0, i}));
    const std::string data = runtime::CStr(values.At({1, i}));
    if (name == "FriendlyName")
      text += "Name: " + data + kCrLf;
    else if (name == "LoadBehavior")
      text += "Load Behavior: " + data + kCrLf;
  }
  return text + kCrLf;
}

std::string Section(const win::HKEY& hive, const std::string& keyPath, const std::string& header) {
  std::string text;
  for (const std::string& subKey : SubKeysList(hive, keyPath)) {
    // The header goes in with the first subkey, so a key without any yields "" and not a bare
    // heading.
    if (text.empty())
      text = header;
    text += Entry(hive, keyPath, subKey);
  }
  return text;
}

}  // namespace

std::vector<std::string> SubKeysList(const win::HKEY& hive, std::string_view keyPath) {
  WriteLog("basAddinsList.SubKeysList");
  std::vector<std::string> names;
  win::HKEY key;
  if (win::RegOpenKeyEx(hive, keyPath, 0, win::KEY_READ, key) != win::ERROR_SUCCESS) {
    MsgBoxTop("Unable to open a subkey", forms::vbOKOnly, AppTitle());
    return names;
  }
  for (uint32_t index = 0;; ++index) {
    std::string name;
    // Set afresh each round, because the Windows call uses the count for both input and output.
    uint32_t chars = kNameBufferChars;
    const win::LSTATUS rc = win::RegEnumKeyEx(key, index, name, chars);
    // ERROR_MORE_DATA does not end the list; any other failure does, including the usual one after
    // the last subkey.
    if (rc != win::ERROR_SUCCESS && rc != win::ERROR_MORE_DATA)
      break;
    // Without a NUL, find gives npos and the whole name is kept.
    names.push_back(name.substr(0, name.find('\0')));
  }
  win::RegCloseKey(key);
  return names;
}

std::string AddinsListGet() {
  WriteLog("basAddinsList.AddinsListGet");
  // The user's section is read (and its messages shown) first.
  std::string text =
      Section(win::HKEY_CURRENT_USER, kUserAddinsKey,
              std::string("List of Current User Add-ins:") + kCrLf + kHyphens + kCrLf);
  text += Section(win::HKEY_LOCAL_MACHINE, kMachineAddinsKey,
                  std::string(kCrLf) + "List of Local Machine Add-ins:" + kCrLf + kHyphens + kCrLf);
  return text;
}

}  // namespace corvane::common
