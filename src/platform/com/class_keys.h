// The reads and writes of HKEY_CLASSES_ROOT that activation makes; internal
// to the activation module (activation.h is its public face).
#pragma once

#include <string>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::com::detail {

// The default value of HKCR\CLSID\{...}\InprocServer32; REGDB_E_CLASSNOTREG
// when the class has none (or it is empty).
HRESULT InprocServerPath(const CLSID& clsid, std::string& path);

}  // namespace corvane::com::detail
