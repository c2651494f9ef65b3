// The registry as the add-in calls it: Windows' names, result codes, type
// codes, access rights and size rules, with C++ values instead of C buffers.
//
// Layers: this API (result codes, the predefined roots, access checks) sits
// over the key tree of registry_hive.h, which sits over the .reg text files of
// reg_file.h. The roots resolve to the hives of the process's current
// registry (machine_registry.h) at each call.
//
// Error style: every function returns an LSTATUS and never throws. Strings are
// UTF-8; name limits count characters (code points), data sizes count bytes of
// the stored form (a REG_SZ is its UTF-8 bytes plus one terminating 0 byte).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::win {

// Result codes (the Win32 error numbers the registry functions return).
enum LSTATUS : int32_t {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BAD_PATHNAME = 161,
  ERROR_MORE_DATA = 234,
  ERROR_NO_MORE_ITEMS = 259,
  ERROR_KEY_DELETED = 1018,
  ERROR_REGISTRY_IO_FAILED =
      1016,  // the change is kept in memory; its hive file could not be written
};

// "ERROR_MORE_DATA", ...; the number in decimal for codes without a name.
std::string RegResultName(LSTATUS code);
void PrintTo(LSTATUS code, std::ostream* os);  // so test failures print the name

// Value types. Any other number (from a .reg file's hex(n):) is kept as is.
enum RegType : uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
  REG_QWORD = 11,
};

// "REG_SZ", ...; "type 5" for numbers without a name.
std::string RegTypeName(RegType type);
void PrintTo(RegType type, std::ostream* os);

// Access rights (REGSAM).
using REGSAM = uint32_t;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;  // accepted; there is one view here
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM WRITE_DAC = 0x00040000;
inline constexpr REGSAM WRITE_OWNER = 0x00080000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;
// The rights that change the registry; refused on HKEY_LOCAL_MACHINE for a
// user who is not an administrator.
inline constexpr REGSAM kWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// RegCreateKeyEx's disposition.
inline constexpr uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// The platform's limits.
inline constexpr uint32_t kMaxKeyNameChars = 255;      // one key name (a path segment)
inline constexpr uint32_t kMaxValueNameChars = 16383;  // one value name

// A typed value: its type and its data bytes as stored. Strings are kept as
// UTF-8 with a terminating 0 (REG_MULTI_SZ: each string's 0, then one more).
struct RegValue {
  RegType type = REG_NONE;
  std::vector<uint8_t> data;

  static RegValue String(std::string_view text);        // REG_SZ
  static RegValue ExpandString(std::string_view text);  // REG_EXPAND_SZ
  static RegValue MultiString(const std::vector<std::string>& strings);
  static RegValue Dword(uint32_t number);  // little-endian, as stored
  static RegValue Qword(uint64_t number);
  static RegValue Binary(std::vector<uint8_t> bytes);
  static RegValue None(std::vector<uint8_t> bytes = {});

  // REG_SZ / REG_EXPAND_SZ: the text up to the first 0 byte (all of it when
  // there is none); any other type: "".
  std::string Text() const;
  // REG_MULTI_SZ: the strings; an empty list for other types.
  std::vector<std::string> Strings() const;
  // REG_DWORD with 4 data bytes (or REG_QWORD): the number; 0 otherwise.
  uint32_t Number() const;
  uint64_t Number64() const;

  uint32_t Size() const { return static_cast<uint32_t>(data.size()); }
  friend bool operator==(const RegValue&, const RegValue&) = default;
};
void PrintTo(const RegValue& value, std::ostream* os);

class RegistryKey;  // a node of the key tree (registry_hive.h)
class RegistryHive;

// A key handle: one of the predefined roots, an opened key, or null. Copies
// share the open key; RegCloseKey closes it for every copy. A handle keeps
// its key alive, so a handle to a key deleted meanwhile answers
// ERROR_KEY_DELETED rather than touching freed memory.
class HKEY {
 public:
  enum class Root : uint8_t { None, ClassesRoot, CurrentUser, LocalMachine };

  HKEY() = default;  // null: every call on it gives ERROR_INVALID_HANDLE
  static HKEY Predefined(Root root);

  bool IsNull() const { return root_ == Root::None && !open_; }
  bool IsPredefined() const { return root_ != Root::None; }
  // The hive's name and the key's path, "HKEY_CURRENT_USER\Software\x", for messages.
  std::string Path() const;

  struct Open;  // the state behind an opened key (registry.cpp)

 private:
  friend struct HandleAccess;
  Root root_ = Root::None;
  std::shared_ptr<Open> open_;
};

// The roots. They stand for the current registry's hives; HKEY_CLASSES_ROOT
// is a hive of its own here (writable by every user), not a merged view.
inline const HKEY HKEY_CLASSES_ROOT = HKEY::Predefined(HKEY::Root::ClassesRoot);
inline const HKEY HKEY_CURRENT_USER = HKEY::Predefined(HKEY::Root::CurrentUser);
inline const HKEY HKEY_LOCAL_MACHINE = HKEY::Predefined(HKEY::Root::LocalMachine);

// RegQueryInfoKey's answer. Lengths in characters without the terminating 0;
// the longest data in bytes.
struct RegKeyInfo {
  std::string className;  // always "" here
  uint32_t subKeys = 0;
  uint32_t maxSubKeyLen = 0;
  uint32_t maxClassLen = 0;
  uint32_t values = 0;
  uint32_t maxValueNameLen = 0;
  uint32_t maxValueLen = 0;
};

// --- Opening and closing ---------------------------------------------------

// The legacy open: the most access the caller may have (everything, except
// the write rights on HKEY_LOCAL_MACHINE for a user who is not an
// administrator). ERROR_FILE_NOT_FOUND when the key is missing. subKey ""
// opens the key itself again. A trailing "\" is allowed.
LSTATUS RegOpenKey(const HKEY& key, std::string_view subKey, HKEY& result);

// Opens with the given rights (options is unused, as on Windows). Asking for
// a write right under HKEY_LOCAL_MACHINE as a user who is not an
// administrator gives ERROR_ACCESS_DENIED.
LSTATUS RegOpenKeyEx(const HKEY& key, std::string_view subKey, uint32_t options, REGSAM samDesired,
                     HKEY& result);

// Opens the key, creating it and any missing keys on the way. disposition
// (when given) receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyEx(const HKEY& key, std::string_view subKey, uint32_t options,
                       REGSAM samDesired, HKEY& result, uint32_t* disposition = nullptr);

// Closes an opened key (closing a root succeeds and does nothing). The
// current registry's close-failure knob can make a chosen call fail with
// ERROR_INVALID_HANDLE; the key then stays open.
LSTATUS RegCloseKey(HKEY& key);

// --- Values ----------------------------------------------------------------

// Size query: the value's type and the size of its data in bytes.
// ERROR_FILE_NOT_FOUND when the value is missing ("" names the default value).
LSTATUS RegQueryValueEx(const HKEY& key, std::string_view valueName, RegType& type,
                        uint32_t& dataSize);

// Read into a buffer of dataSize bytes. On return dataSize holds the data's
// size. When the data does not fit: ERROR_MORE_DATA, value.type set and
// value.data left empty (so a buffer size of 0 asks for the size and reports
// ERROR_MORE_DATA whenever the value holds data).
LSTATUS RegQueryValueEx(const HKEY& key, std::string_view valueName, RegValue& value,
                        uint32_t& dataSize);

// Reads a whole value of a sub-key without a size limit (subKey "" for the
// key itself): the lookup that class registration makes in HKEY_CLASSES_ROOT.
LSTATUS RegGetValue(const HKEY& key, std::string_view subKey, std::string_view valueName,
                    RegValue& value);

// Sets a value; a new name is appended to the key's value order, an existing
// one keeps its place. Needs KEY_SET_VALUE.
LSTATUS RegSetValueEx(const HKEY& key, std::string_view valueName, const RegValue& value);

LSTATUS RegDeleteValue(const HKEY& key, std::string_view valueName);

// --- Enumeration (index 0 upwards, in insertion order) ---------------------

// nameChars: in, the name buffer's size in characters counting the
// terminating 0 (a 1024-character buffer: 1024); out, the name's length
// without the 0. A name that does not fit gives ERROR_MORE_DATA with
// nameChars set to the name's length. Past the last one: ERROR_NO_MORE_ITEMS.
LSTATUS RegEnumValue(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars);
// The same with the value read as RegQueryValueEx reads it (dataSize in/out,
// ERROR_MORE_DATA when the data does not fit). Both sizes are always
// reported, so a caller can retry the index with buffers that fit.
LSTATUS RegEnumValue(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars,
                     RegValue& value, uint32_t& dataSize);

LSTATUS RegEnumKeyEx(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars);

LSTATUS RegQueryInfoKey(const HKEY& key, RegKeyInfo& info);

// --- Deleting keys ---------------------------------------------------------

// Deletes a sub-key that has no sub-keys of its own (ERROR_ACCESS_DENIED
// when it has some, as on Windows NT).
LSTATUS RegDeleteKey(const HKEY& key, std::string_view subKey);
// Deletes a sub-key with everything below it (subKey "": the key's contents).
LSTATUS RegDeleteTree(const HKEY& key, std::string_view subKey);

}  // namespace corvane::win
