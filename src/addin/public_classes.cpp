// The table of the library's public classes, each with this library's class
// id and what makes its instances.
#include "addin/public_classes.h"

#include <array>
#include <memory>

#include "addin/class_ids.h"
#include "host/crv_connect.h"

namespace corvane::addin {
namespace {

com::CLSID ClassId(const char* text) {
  return *com::GUID::Parse(text);
}

const std::array<PublicClass, 1>& Table() {
  static const std::array<PublicClass, 1> table{{
      {"crvConnect", ClassId(kCrvConnectClsid),
       []() -> com::ObjectPtr { return std::make_shared<host::crvConnect>(); }},
  }};
  return table;
}

}  // namespace

std::span<const PublicClass> PublicClasses() {
  return Table();
}

const PublicClass* FindPublicClass(const com::CLSID& clsid) {
  for (const PublicClass& c : Table()) {
    if (c.clsid == clsid)
      return &c;
  }
  return nullptr;
}

}  // namespace corvane::addin
