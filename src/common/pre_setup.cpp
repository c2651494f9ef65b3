// Copying the administrator's pre-set into the user's settings store.
#include "common/pre_setup.h"

#include "common/error_report.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::common {

namespace {

// The identifier as the copy writes it into the user's store.
std::string CopiedText(const com::Variant& id) {
  if (const int32_t* number = id.Get<int32_t>())
    return RegistryValueText(win::RegValue::Dword(static_cast<uint32_t>(*number)));
  return runtime::CStr(id);
}

}  // namespace

void InitializeSetup() {
  WriteLog("InitializeSetup");
  ReportErrors("basPreInitializeSetup.InitializeSetup", [] {
    com::Variant id = GetRegistryValue(win::HKEY_LOCAL_MACHINE, kPreSetupKey, kPreSetupIdName);
    if (id.IsEmpty())
      return;
    if (runtime::Trim(GetSettingValue(kPreSetupIdName)) == runtime::Trim(CopiedText(id)))
      return;  // this pre-set was copied already
    com::SafeArray values;
    EnumRegistryValues(win::HKEY_LOCAL_MACHINE, kPreSetupKey, values);
    for (int32_t column = values.LBound(2); column <= values.UBound(2); ++column) {
      std::string name = runtime::CStr(values.At({0, column}));
      if (runtime::Trim(name).empty())
        continue;
      SaveSettingValue(name, runtime::CStr(values.At({1, column})));
    }
  });
}

}  // namespace corvane::common
