// DAO's creatable engine classes: "DAO.DBEngine.36" (Jet) and
// "DAO.DBEngine.120" (ACE), both the same reader here; their factories and
// ProgID entries.
#pragma once

#include <string_view>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::dao {

inline constexpr std::string_view kDBEngine36ProgId = "DAO.DBEngine.36";
inline constexpr std::string_view kDBEngine120ProgId = "DAO.DBEngine.120";
inline constexpr std::string_view kDBEngine36Clsid = "{00000100-0000-0010-8000-00AA006D2EA4}";
inline constexpr std::string_view kDBEngine120Clsid = "{CD7791B9-43FD-42C5-AE42-8DD2811F0419}";

struct DaoClassRegistrations {
  com::ClassRegistration engine36;
  com::ClassRegistration engine120;
};

[[nodiscard]] DaoClassRegistrations RegisterDaoClasses();
com::HRESULT RegisterDaoProgIds();

}  // namespace corvane::dao
