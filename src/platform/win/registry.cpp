// The Windows-shaped registry API: handles, the predefined roots, access
// rights, the size rules of queries and enumeration, and the one table that
// names result and type codes. Every change is written through to the
// hive's file before the call returns (when the registry keeps files).
#include "platform/win/registry.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "platform/win/machine_registry.h"
#include "platform/win/registry_hive.h"
#include "platform/win/system_info.h"
#include "platform/win/text_encoding.h"

namespace corvane::win {

// The state that all copies of an opened handle share. MakeOpen fills it in, Resolve turns it into
// a Target at each call, and RegCloseKey only sets its closed flag.
struct HKEY::Open {
  // Weak, so a handle doesn't keep its registry alive. Once the registry is gone, lock() gives
  // null and Resolve answers ERROR_INVALID_HANDLE.
  std::weak_ptr<Registry> registry;
  std::shared_ptr<RegistryKey> key;
  HKEY::Root root = HKEY::Root::None;
  // The rights granted when the key was opened. Later calls test against these through Has.
  REGSAM access = 0;
  bool closed = false;
};

// What a handle stands for at the moment of a call.
struct Target {
  // A strong reference, so the registry can't go away in the middle of a call.
  std::shared_ptr<Registry> registry;
  std::shared_ptr<RegistryKey> key;
  HKEY::Root root = HKEY::Root::None;
  REGSAM access = 0;
};

// HKEY's friend, through which the free functions below reach a handle's private root_ and open_.
struct HandleAccess {
  static LSTATUS Resolve(const HKEY& handle, Target& target);
  static HKEY MakeOpen(const Target& parent, std::shared_ptr<RegistryKey> key, REGSAM access);
  static HKEY::Open* OpenOf(const HKEY& handle) { return handle.open_.get(); }
};

namespace {

// The rights a user may have on keys of a root.
REGSAM MaximumAllowed(HKEY::Root root) {
  // Asked anew at each call, so the answer follows the user's present standing and not the one at
  // the time a handle was opened.
  if (root == HKEY::Root::LocalMachine && !UserIsAdministrator())
    return KEY_READ;
  return KEY_ALL_ACCESS;
}

// The answer is all or nothing: KEY_ALL_ACCESS holds every bit of kWriteRights (0xD0026), while
// KEY_READ (0x20019) shares none with it.
bool MayWrite(HKEY::Root root) {
  return (MaximumAllowed(root) & kWriteRights) == kWriteRights;
}

// Every bit in rights must be present; holding some of them is not enough.
bool Has(const Target& t, REGSAM rights) {
  return (t.access & rights) == rights;
}

// Names may hold any character but the ones a .reg file cannot carry.
bool IsStorableName(std::string_view name) {
  if (!IsValidUtf8(name))
    return false;
  // The explicit length 3 keeps the 0 byte in the set. Built from a plain C string, the view would
  // end before it and names with an embedded 0 would pass.
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsStringType(RegType type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Writes the change through; the in-memory change stays either way.
LSTATUS Persist(const Target& t) {
  return t.registry->TryFlush() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LSTATUS ReadInto(const RegValue& stored, RegValue& value, uint32_t& dataSize) {
  // Saved first, because dataSize is overwritten with the real size whether or not the data fits.
  // For "hello" (6 bytes with its 0), a dataSize of 5 gives ERROR_MORE_DATA and 6 succeeds; both
  // leave dataSize at 6.
  uint32_t capacity = dataSize;
  dataSize = stored.Size();
  value.type = stored.type;
  if (stored.Size() > capacity) {
    value.data.clear();
    return ERROR_MORE_DATA;
  }
  value.data = stored.data;
  return ERROR_SUCCESS;
}

// Gives the name when it fits a buffer of nameChars characters counting the
// terminating 0; else ERROR_MORE_DATA with the length needed.
LSTATUS NameInto(const std::string& stored, std::string& name, uint32_t& nameChars) {
  auto length = static_cast<uint32_t>(CharCount(stored));
  uint32_t capacity = nameChars;
  nameChars = length;
  // The + 1 is the terminating 0, which the reported length leaves out. "Version" needs nameChars
  // 8; with 7 the call fails and reports 7, so a retry must pass the reported length plus one.
  if (length + 1 > capacity) {
    name.clear();
    return ERROR_MORE_DATA;
  }
  name = stored;
  return ERROR_SUCCESS;
}

// The key that subKey names below a target; the target's own when "".
LSTATUS FindBelow(const Target& t, std::string_view subKey, std::shared_ptr<RegistryKey>& key) {
  // The whole path is split before the walk, so a malformed path gives ERROR_BAD_PATHNAME even
  // when its first keys don't exist.
  auto segments = SplitKeyPath(subKey);
  if (!segments)
    return ERROR_BAD_PATHNAME;
  key = t.key;
  for (std::string_view segment : *segments) {
    key = key->FindSubKey(segment);
    // key is null on this exit, so callers may use it only after ERROR_SUCCESS.
    if (!key)
      return ERROR_FILE_NOT_FOUND;
  }
  return ERROR_SUCCESS;
}

// A key's parent and own name, for deleting it.
LSTATUS SplitParent(const Target& t, std::string_view subKey, std::shared_ptr<RegistryKey>& parent,
                    std::string& name) {
  auto segments = SplitKeyPath(subKey);
  if (!segments)
    return ERROR_BAD_PATHNAME;
  if (segments->empty())
    return ERROR_ACCESS_DENIED;  // deleting the handle's own key
  parent = t.key;
  // Stops one segment short: for "A\B\C" the parent becomes A, then B, and "C" is left as the
  // name. With a single segment the parent is the target's own key.
  for (size_t i = 0; i + 1 < segments->size(); ++i) {
    parent = parent->FindSubKey((*segments)[i]);
    if (!parent)
      return ERROR_FILE_NOT_FOUND;
  }
  name = std::string(segments->back());
  // Success promises that the named key exists. RegDeleteKey relies on this when it dereferences
  // FindSubKey's result without a test.
  return parent->FindSubKey(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

// Turns a handle into what a call works on, or into the error that explains why it can't. A
// predefined root follows whichever registry is current now, while an opened handle stays with the
// registry it was opened in.
LSTATUS HandleAccess::Resolve(const HKEY& handle, Target& target) {
  if (handle.root_ != HKEY::Root::None) {
    target.registry = CurrentRegistryPtr();
    target.root = handle.root_;
    // The root key is fetched at each call and not remembered, because RegistryHive::Replace puts
    // another key object in its place.
    target.key = target.registry->Hive(handle.root_).RootKeyPtr();
    target.access = MaximumAllowed(handle.root_);
    return ERROR_SUCCESS;
  }
  const auto& open = handle.open_;
  // A default-constructed handle has no open_; a closed one still has it, but flagged.
  if (!open || open->closed)
    return ERROR_INVALID_HANDLE;
  target.registry = open->registry.lock();
  if (!target.registry)
    return ERROR_INVALID_HANDLE;
  // The handle's own reference keeps the key object in memory after its deletion, so the flag set
  // by MarkDeleted is what tells the two states apart.
  if (open->key->IsDeleted())
    return ERROR_KEY_DELETED;
  target.key = open->key;
  target.root = open->root;
  target.access = open->access;
  return ERROR_SUCCESS;
}

// Makes no access check of its own: callers must have compared access with MaximumAllowed first.
// The new handle takes over the parent's registry and root.
HKEY HandleAccess::MakeOpen(const Target& parent, std::shared_ptr<RegistryKey> key, REGSAM access) {
  HKEY handle;
  handle.open_ = std::make_shared<HKEY::Open>();
  handle.open_->registry = parent.registry;
  handle.open_->key = std::move(key);
  handle.open_->root = parent.root;
  // The two WOW64 bits choose a view and are not rights, so they are dropped here.
  handle.open_->access = access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  return handle;
}

// --- Names ------------------------------------------------------------------

std::string RegResultName(LSTATUS code) {
  switch (code) {
    case ERROR_SUCCESS:
      return "ERROR_SUCCESS";
    case ERROR_FILE_NOT_FOUND:
      return "ERROR_FILE_NOT_FOUND";
    case ERROR_ACCESS_DENIED:
      return "ERROR_ACCESS_DENIED";
    case ERROR_INVALID_HANDLE:
      return "ERROR_INVALID_HANDLE";
    case ERROR_INVALID_PARAMETER:
      return "ERROR_INVALID_PARAMETER";
    case ERROR_BAD_PATHNAME:
      return "ERROR_BAD_PATHNAME";
    case ERROR_MORE_DATA:
      return "ERROR_MORE_DATA";
    case ERROR_NO_MORE_ITEMS:
      return "ERROR_NO_MORE_ITEMS";
    case ERROR_KEY_DELETED:
      return "ERROR_KEY_DELETED";
    case ERROR_REGISTRY_IO_FAILED:
      return "ERROR_REGISTRY_IO_FAILED";
  }
  // Reached for numbers outside the enum, which an LSTATUS can hold because its underlying type is
  // fixed.
  return std::to_string(static_cast<int32_t>(code));
}

void PrintTo(LSTATUS code, std::ostream* os) {
  *os << RegResultName(code);
}

std::string RegTypeName(RegType type) {
  switch (type) {
    case REG_NONE:
      return "REG_NONE";
    case REG_SZ:
      return "REG_SZ";
    case REG_EXPAND_SZ:
      return "REG_EXPAND_SZ";
    case REG_BINARY:
      return "REG_BINARY";
    case REG_DWORD:
      return "REG_DWORD";
    case REG_MULTI_SZ:
      return "REG_MULTI_SZ";
    case REG_QWORD:
      return "REG_QWORD";
  }
  return "type " + std::to_string(static_cast<uint32_t>(type));
}

void PrintTo(RegType type, std::ostream* os) {
  *os << RegTypeName(type);
}

// --- RegValue ---------------------------------------------------------------

namespace {
// Stores the text's bytes and one closing 0: "ab" becomes 61 62 00 with Size() 3, and "" becomes a
// single 0 byte.
RegValue StringValue(RegType type, std::string_view text) {
  RegValue v{type, {text.begin(), text.end()}};
  v.data.push_back(0);
  return v;
}
}  // namespace

RegValue RegValue::String(std::string_view text) {
  return StringValue(REG_SZ, text);
}
RegValue RegValue::ExpandString(std::string_view text) {
  return StringValue(REG_EXPAND_SZ, text);
}

// {"a", "bc"} is stored as 61 00 62 63 00 00, and an empty list as one 0 byte. An empty string
// inside the list reads as its end, so Strings() gives back only what stands before it.
RegValue RegValue::MultiString(const std::vector<std::string>& strings) {
  RegValue v{REG_MULTI_SZ, {}};
  for (const std::string& s : strings) {
    v.data.insert(v.data.end(), s.begin(), s.end());
    v.data.push_back(0);
  }
  v.data.push_back(0);
  return v;
}

RegValue RegValue::Dword(uint32_t number) {
  RegValue v{REG_DWORD, {}};
  // Lowest byte first, whatever the machine's own byte order: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i)
    v.data.push_back(static_cast<uint8_t>(number >> (8 * i)));
  return v;
}

RegValue RegValue::Qword(uint64_t number) {
  RegValue v{REG_QWORD, {}};
  for (int i = 0; i < 8; ++i)
    v.data.push_back(static_cast<uint8_t>(number >> (8 * i)));
  return v;
}

RegValue RegValue::Binary(std::vector<uint8_t> bytes) {
  return RegValue{REG_BINARY, std::move(bytes)};
}
RegValue RegValue::None(std::vector<uint8_t> bytes) {
  return RegValue{REG_NONE, std::move(bytes)};
}

std::string RegValue::Text() const {
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    return {};
  std::string text(data.begin(), data.end());
  // Cuts off the terminator along with anything after it; data itself still holds those bytes.
  size_t zero = text.find('\0');
  if (zero != std::string::npos)
    text.resize(zero);
  return text;
}

std::vector<std::string> RegValue::Strings() const {
  std::vector<std::string> strings;
  if (type != REG_MULTI_SZ)
    return strings;
  std::string current;
  // Each 0 byte ends one string, and a 0 with nothing collected before it ends the list. Bytes
  // after that are ignored.
  for (uint8_t b : data) {
    if (b != 0) {
      current += static_cast<char>(b);
      continue;
    }
    if (current.empty())
      break;  // the list's closing 0
    strings.push_back(std::move(current));
    // A moved-from string has unspecified contents, so it must be cleared before the next string
    // is collected.
    current.clear();
  }
  // Keeps a last string whose terminator is absent: 61 00 62 gives "a" and "b".
  if (!current.empty())
    strings.push_back(std::move(current));  // no closing 0
  return strings;
}

uint32_t RegValue::Number() const {
  // Keeps the low 32 bits only: 0x100000005 gives 5.
  if (type == REG_QWORD)
    return static_cast<uint32_t>(Number64());
  // Data of the wrong length gives 0, the same as a stored 0. Callers that must tell them apart
  // have to look at type and data.
  if (type != REG_DWORD || data.size() != 4)
    return 0;
  // Each byte is widened before the shift. Left as uint8_t it would promote to signed int, and a
  // top byte of 0x80 or more would be shifted into the sign bit.
  return static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
         (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
}

uint64_t RegValue::Number64() const {
  // Number and Number64 hand over to each other, but each only for the type that the other handles
  // itself, so the calls can't loop.
  if (type == REG_DWORD)
    return Number();
  if (type != REG_QWORD || data.size() != 8)
    return 0;
  uint64_t n = 0;
  // Goes from the highest byte down, undoing Qword's order: each step moves the earlier bytes up
  // by eight bits and adds the next below them.
  for (int i = 7; i >= 0; --i)
    n = (n << 8) | data[static_cast<size_t>(i)];
  return n;
}

// Dword(5) prints as REG_DWORD 5 [05,00,00,00], and String("a") as REG_SZ "a" [61,00]. The raw
// bytes show differences that the readable part hides, such as a lacking terminator.
void PrintTo(const RegValue& value, std::ostream* os) {
  *os << RegTypeName(value.type);
  if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
    *os << " \"" << value.Text() << "\"";
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    *os << " " << value.Number();
  }
  *os << " [";
  for (size_t i = 0; i < value.data.size(); ++i) {
    // Two hex digits and the terminating 0 need three of the four bytes.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", value.data[i]);
    *os << (i ? "," : "") << hex;
  }
  *os << "]";
}

// --- HKEY -------------------------------------------------------------------

HKEY HKEY::Predefined(Root root) {
  HKEY key;
  key.root_ = root;
  return key;
}

std::string HKEY::Path() const {
  if (root_ != Root::None)
    return std::string(RootName(root_));
  if (!open_)
    return "(null key)";
  std::string path(RootName(open_->root));
  // Empty for the hive's root key, and also for a deleted key, since MarkDeleted cuts its parent
  // link. In both cases the result is the root's name alone.
  std::string below = open_->key->Path();
  if (!below.empty())
    path += "\\" + below;
  return path;
}

// --- Opening and closing ----------------------------------------------------

LSTATUS RegOpenKey(const HKEY& key, std::string_view subKey, HKEY& result) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  // Resolved above only to learn the root. Asking for exactly the root's maximum means a limited
  // user gets a read-only handle where a fixed KEY_ALL_ACCESS would be refused.
  return RegOpenKeyEx(key, subKey, 0, MaximumAllowed(t.root), result);
}

LSTATUS RegOpenKeyEx(const HKEY& key, std::string_view subKey, uint32_t /*options*/,
                     REGSAM samDesired, HKEY& result) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  std::shared_ptr<RegistryKey> found;
  // The key is looked up before the rights are compared, so a missing key gives
  // ERROR_FILE_NOT_FOUND even to a user who couldn't have opened it.
  if (LSTATUS rc = FindBelow(t, subKey, found))
    return rc;
  REGSAM wanted = samDesired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  // Measured against the root's maximum and not against the parent handle: a handle opened with
  // KEY_READ can still open a sub-key for writing where the user may write.
  if ((wanted & MaximumAllowed(t.root)) != wanted)
    return ERROR_ACCESS_DENIED;
  // Built before the denial check because IsDenied needs the full path, which the handle's Path()
  // puts together.
  HKEY opened = HandleAccess::MakeOpen(t, std::move(found), wanted);
  if (t.registry && t.registry->IsDenied(opened.Path()))
    return ERROR_ACCESS_DENIED;
  // Assigned last, so a failed open leaves the caller's handle as it was, and key and result may
  // be the same object.
  result = std::move(opened);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(const HKEY& key, std::string_view subKey, uint32_t /*options*/,
                       REGSAM samDesired, HKEY& result, uint32_t* disposition) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  auto segments = SplitKeyPath(subKey);
  if (!segments)
    return ERROR_BAD_PATHNAME;
  // All names are checked before any key is made, so a bad name late in the path can't leave the
  // first part created.
  for (std::string_view segment : *segments) {
    if (CharCount(segment) > kMaxKeyNameChars || !IsStorableName(segment)) {
      return ERROR_INVALID_PARAMETER;
    }
  }
  REGSAM wanted = samDesired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  if ((wanted & MaximumAllowed(t.root)) != wanted)
    return ERROR_ACCESS_DENIED;

  std::shared_ptr<RegistryKey> existing;
  // The path has already been split successfully, so the only failure left here is a missing key,
  // which leads on to creating it.
  LSTATUS found = FindBelow(t, subKey, existing);
  if (found == ERROR_SUCCESS) {
    // Opening an existing key is an open: an access list that denies the
    // user refuses it here too.
    HKEY opened = HandleAccess::MakeOpen(t, std::move(existing), wanted);
    if (t.registry && t.registry->IsDenied(opened.Path()))
      return ERROR_ACCESS_DENIED;
    if (disposition)
      *disposition = REG_OPENED_EXISTING_KEY;
    result = std::move(opened);
    return ERROR_SUCCESS;
  }
  // Tested only when something must be created. An existing key can be opened through a handle
  // that lacks KEY_CREATE_SUB_KEY.
  if (!MayWrite(t.root) || !Has(t, KEY_CREATE_SUB_KEY))
    return ERROR_ACCESS_DENIED;
  // CreateSubKey returns a key that is already there, so only the missing tail is added: with "A"
  // present, "A\B\C" creates B and C.
  auto k = t.key;
  for (std::string_view segment : *segments)
    k = k->CreateSubKey(segment);
  if (disposition)
    *disposition = REG_CREATED_NEW_KEY;
  // Set before the write to disk, so after ERROR_REGISTRY_IO_FAILED the caller still holds an open
  // handle to the new key.
  result = HandleAccess::MakeOpen(t, std::move(k), wanted);
  return Persist(t);
}

LSTATUS RegCloseKey(HKEY& key) {
  HKEY::Open* open = HandleAccess::OpenOf(key);
  // The close-failure knob is taken from the registry the handle belongs to. Null handles, roots
  // and handles whose registry is gone use the current one.
  std::shared_ptr<Registry> registry = open ? open->registry.lock() : nullptr;
  if (!registry)
    registry = CurrentRegistryPtr();
  // Asked before the handle is looked at, so closing a root or an already closed key consults the
  // knob too.
  if (registry->CloseKeyFailures().ShouldFail())
    return ERROR_INVALID_HANDLE;
  if (key.IsPredefined())
    return ERROR_SUCCESS;
  if (!open || open->closed)
    return ERROR_INVALID_HANDLE;
  // The handle object isn't reset: IsNull() stays false, and a second close through any copy gives
  // ERROR_INVALID_HANDLE. The state is freed with the last copy.
  open->closed = true;
  return ERROR_SUCCESS;
}

// --- Values -------------------------------------------------------------------

LSTATUS RegQueryValueEx(const HKEY& key, std::string_view valueName, RegType& type,
                        uint32_t& dataSize) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  // Points into the key's own value list, so it must be used before anything changes the key.
  const RegValue* stored = t.key->FindValue(valueName);
  if (!stored)
    return ERROR_FILE_NOT_FOUND;
  type = stored->type;
  dataSize = stored->Size();
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(const HKEY& key, std::string_view valueName, RegValue& value,
                        uint32_t& dataSize) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  const RegValue* stored = t.key->FindValue(valueName);
  // On this exit dataSize still holds the caller's buffer size, not a data size.
  if (!stored)
    return ERROR_FILE_NOT_FOUND;
  return ReadInto(*stored, value, dataSize);
}

LSTATUS RegGetValue(const HKEY& key, std::string_view subKey, std::string_view valueName,
                    RegValue& value) {
  HKEY opened;
  // Going through RegOpenKeyEx applies the denial check to the sub-key and asks for
  // KEY_QUERY_VALUE afresh, so the caller's handle needn't have that right. The temporary handle
  // is simply dropped, without RegCloseKey and its failure knob.
  if (LSTATUS rc = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, opened))
    return rc;
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(opened, t))
    return rc;
  const RegValue* stored = t.key->FindValue(valueName);
  if (!stored)
    return ERROR_FILE_NOT_FOUND;
  value = *stored;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(const HKEY& key, std::string_view valueName, const RegValue& value) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  // Two separate tests: what the handle was opened for, and what the user may do now. A writable
  // handle under HKEY_LOCAL_MACHINE stops working once the user no longer counts as an
  // administrator.
  if (!Has(t, KEY_SET_VALUE) || !MayWrite(t.root))
    return ERROR_ACCESS_DENIED;
  if (CharCount(valueName) > kMaxValueNameChars || !IsStorableName(valueName)) {
    return ERROR_INVALID_PARAMETER;
  }
  // String data is kept as UTF-8; anything else could not be written back.
  if (IsStringType(value.type) &&
      !IsValidUtf8(
          std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()))) {
    return ERROR_INVALID_PARAMETER;
  }
  // Every refusal comes before this point, so a rejected call leaves the key untouched.
  t.key->SetValue(valueName, value);
  return Persist(t);
}

LSTATUS RegDeleteValue(const HKEY& key, std::string_view valueName) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_SET_VALUE) || !MayWrite(t.root))
    return ERROR_ACCESS_DENIED;
  if (!t.key->DeleteValue(valueName))
    return ERROR_FILE_NOT_FOUND;
  return Persist(t);
}

// --- Enumeration --------------------------------------------------------------

LSTATUS RegEnumValue(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  const auto& values = t.key->Values();
  // The index is a position in the live list. Deleting value 0 moves value 1 into its place, so a
  // loop that deletes as it goes should run from the last index down.
  if (index >= values.size())
    return ERROR_NO_MORE_ITEMS;
  return NameInto(values[index].name, name, nameChars);
}

LSTATUS RegEnumValue(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars,
                     RegValue& value, uint32_t& dataSize) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  const auto& values = t.key->Values();
  if (index >= values.size())
    return ERROR_NO_MORE_ITEMS;
  // Both sizes are reported, so a caller can retry with buffers that fit.
  LSTATUS named = NameInto(values[index].name, name, nameChars);
  // Runs even when the name didn't fit, so value may be filled although the call returns
  // ERROR_MORE_DATA.
  LSTATUS read = ReadInto(values[index].value, value, dataSize);
  return named != ERROR_SUCCESS ? named : read;
}

LSTATUS RegEnumKeyEx(const HKEY& key, uint32_t index, std::string& name, uint32_t& nameChars) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  // A different right from the one for values: a handle opened with KEY_QUERY_VALUE alone is
  // refused here, while KEY_READ covers both.
  if (!Has(t, KEY_ENUMERATE_SUB_KEYS))
    return ERROR_ACCESS_DENIED;
  const auto& subKeys = t.key->SubKeys();
  if (index >= subKeys.size())
    return ERROR_NO_MORE_ITEMS;
  return NameInto(subKeys[index]->Name(), name, nameChars);
}

LSTATUS RegQueryInfoKey(const HKEY& key, RegKeyInfo& info) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!Has(t, KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  // Clears what the caller passed in, since the maxima below only ever grow from 0.
  info = RegKeyInfo{};
  info.subKeys = static_cast<uint32_t>(t.key->SubKeys().size());
  for (const auto& k : t.key->SubKeys()) {
    // Counted without the terminating 0, so a name buffer for RegEnumKeyEx needs maxSubKeyLen + 1.
    // maxValueLen can be used as a data size directly.
    info.maxSubKeyLen = std::max(info.maxSubKeyLen, static_cast<uint32_t>(CharCount(k->Name())));
  }
  info.values = static_cast<uint32_t>(t.key->Values().size());
  for (const auto& v : t.key->Values()) {
    info.maxValueNameLen = std::max(info.maxValueNameLen, static_cast<uint32_t>(CharCount(v.name)));
    info.maxValueLen = std::max(info.maxValueLen, v.value.Size());
  }
  return ERROR_SUCCESS;
}

// --- Deleting keys ------------------------------------------------------------

LSTATUS RegDeleteKey(const HKEY& key, std::string_view subKey) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  // Only the user's rights on the root count here; the rights the handle was opened with are not
  // tested.
  if (!MayWrite(t.root))
    return ERROR_ACCESS_DENIED;
  std::shared_ptr<RegistryKey> parent;
  std::string name;
  if (LSTATUS rc = SplitParent(t, subKey, parent, name))
    return rc;
  // A key that still has sub-keys is refused, but its values don't stand in the way and go with
  // it.
  if (!parent->FindSubKey(name)->SubKeys().empty())
    return ERROR_ACCESS_DENIED;
  parent->DeleteSubKey(name);
  return Persist(t);
}

LSTATUS RegDeleteTree(const HKEY& key, std::string_view subKey) {
  Target t;
  if (LSTATUS rc = HandleAccess::Resolve(key, t))
    return rc;
  if (!MayWrite(t.root))
    return ERROR_ACCESS_DENIED;
  auto segments = SplitKeyPath(subKey);
  if (!segments)
    return ERROR_BAD_PATHNAME;
  // Handled before SplitParent, which refuses an empty path. Here it means emptying the key, while
  // the key itself and handles to it stay valid.
  if (segments->empty()) {
    t.key->Clear();
    return Persist(t);
  }
  std::shared_ptr<RegistryKey> parent;
  std::string name;
  if (LSTATUS rc = SplitParent(t, subKey, parent, name))
    return rc;
  // Takes the whole subtree at once; DeleteSubKey marks every key below as deleted, so handles
  // into it answer ERROR_KEY_DELETED.
  parent->DeleteSubKey(name);
  return Persist(t);
}

}  // namespace corvane::win
