// Excel's creatable class as the platform's COM sees it: the class id of
// "Excel.Application", its factory registered in the process, and the ProgID
// entry that CreateObject looks up.
#pragma once

#include <string_view>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::excel {

inline constexpr std::string_view kApplicationProgId = "Excel.Application";
inline constexpr std::string_view kApplicationClsid = "{00024500-0000-0000-C000-000000000046}";

// Registers the factory (a new, invisible Application per creation); it lasts
// as long as the returned registration.
[[nodiscard]] com::ClassRegistration RegisterExcelClasses();

// Writes HKCR\Excel.Application and its class key into the current registry,
// as Excel's setup does.
com::HRESULT RegisterExcelProgIds();

}  // namespace corvane::excel
