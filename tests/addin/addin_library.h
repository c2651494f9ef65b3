// Test support: one of the built add-in libraries, loaded by path, with its
// four exports, and the registry's view of a key.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/com/apartment.h"
#include "platform/com/server_exports.h"
#include "platform/win/registry.h"

namespace corvane::addin::testing {

struct LibraryVariant {
  const char* library;  // "Corvane_2007"
  const char* clsid;    // the class id of crvConnect in that library
  const char* outlookVersion;
};

// The class ids fixed in each library's source.
inline constexpr LibraryVariant k2007{"Corvane_2007", "{A3F0D7E1-6C25-4B89-9E4A-71D8C5B20F12}",
                                      "16.0.0.4266"};
inline constexpr LibraryVariant kLegacy{"Corvane", "{5B1E7C42-93D0-4A6E-B8F1-0C2D64A9E301}",
                                        "11.0.0.8169"};

inline std::filesystem::path LibraryPath(const LibraryVariant& v) {
  return std::filesystem::canonical(std::filesystem::path(CORVANE_BINARY_DIR) / "lib" /
                                    (std::string(v.library) + ".so"));
}

class AddinLibrary {
 public:
  explicit AddinLibrary(const LibraryVariant& v) : path_(LibraryPath(v)) {
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // The apartment's per-apartment state (the library's globals among it)
  // goes before the library's code does: its slots are keyed by the
  // library's own types.
  ~AddinLibrary() {
    if (!handle_)
      return;
    com::Apartment::Main().ResetSlots();
    dlclose(handle_);
  }
  AddinLibrary(const AddinLibrary&) = delete;
  AddinLibrary& operator=(const AddinLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  template <class Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(dlsym(handle_, name));
  }
  com::HRESULT Register() const {
    return Entry<com::DllRegisterServerFn>(com::kDllRegisterServer)();
  }
  com::HRESULT Unregister() const {
    return Entry<com::DllUnregisterServerFn>(com::kDllUnregisterServer)();
  }

 private:
  std::filesystem::path path_;
  void* handle_ = nullptr;
};

// The text of a string value, nullopt when the key or value is missing.
inline std::optional<std::string> RegText(const win::HKEY& root, const std::string& key,
                                          const std::string& name = "") {
  win::RegValue v;
  if (win::RegGetValue(root, key, name, v) != win::ERROR_SUCCESS)
    return std::nullopt;
  return v.type == win::REG_DWORD ? std::to_string(v.Number()) : v.Text();
}

inline bool RegKeyExists(const win::HKEY& root, const std::string& key) {
  win::HKEY k;
  if (win::RegOpenKeyEx(root, key, 0, win::KEY_READ, k) != win::ERROR_SUCCESS)
    return false;
  win::RegCloseKey(k);
  return true;
}

inline constexpr const char* kAddinKey =
    "Software\\Microsoft\\Office\\Outlook\\Addins\\Corvane.crvConnect";

}  // namespace corvane::addin::testing
