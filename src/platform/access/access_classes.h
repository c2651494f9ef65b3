// Access's creatable class: "Access.Application", its factory and ProgID.
#pragma once

#include <string_view>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::access {

inline constexpr std::string_view kApplicationProgId = "Access.Application";
inline constexpr std::string_view kApplicationClsid = "{73A4C9C1-D68D-11D0-98BF-00A0C90DC8D9}";

[[nodiscard]] com::ClassRegistration RegisterAccessClasses();
com::HRESULT RegisterAccessProgIds();

}  // namespace corvane::access
