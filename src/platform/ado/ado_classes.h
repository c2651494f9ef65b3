// ADO's two creatable classes as the platform's COM sees them: the class
// ids of "ADODB.Recordset" and "ADODB.Stream", factories for them registered
// in the process, and the ProgID entries that CreateObject looks up.
#pragma once

#include <string_view>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::ado {

inline constexpr std::string_view kRecordsetProgId = "ADODB.Recordset";
inline constexpr std::string_view kStreamProgId = "ADODB.Stream";
inline constexpr std::string_view kRecordsetClsid = "{00000535-0000-0010-8000-00AA006D2EA4}";
inline constexpr std::string_view kStreamClsid = "{00000566-0000-0010-8000-00AA006D2EA4}";

// The factories' registrations; they last as long as this object.
struct AdoClassRegistrations {
  com::ClassRegistration recordset;
  com::ClassRegistration stream;
};

// Registers the factories of both classes in the process.
[[nodiscard]] AdoClassRegistrations RegisterAdoClasses();

// Writes HKCR\ADODB.Recordset and HKCR\ADODB.Stream (and their class keys)
// into the current registry, as ADO's setup does; the first failure's code.
com::HRESULT RegisterAdoProgIds();

}  // namespace corvane::ado
