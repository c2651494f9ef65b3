// The table of the library's public classes, each with this library's class
// id and what makes its instances.
#include "addin/public_classes.h"

#include <array>
#include <memory>

#include "addin/class_ids.h"
#include "common/cls_resource.h"
#include "donotsend/cls_do_not_send_list.h"
#include "filesources/cls_external_file_info.h"
#include "host/buttons.h"
#include "host/crv_connect.h"
#include "host/expl_wrap.h"
#include "host/insp_wrap.h"
#include "host/mfield_command_bar.h"
#include "host/out_addin.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/cls_case.h"
#include "savedata/cls_templates.h"

namespace corvane::addin {
namespace {

// Holds the fixed table that ties each class name and class id to a callable making a new
// instance. The table is built on the first request, and both public functions hand out views into
// it rather than copies. Registration walks the span in table order, while the class object export
// looks up one entry by id and keeps the pointer.
com::CLSID ClassId(const char* text) {
  // The text has to be a valid GUID, since the parse result is dereferenced at once.
  return *com::GUID::Parse(text);
}

// An OutAddIn made by its class id: the object holds its own application
// holder, as the one crvConnect keeps.
class OutAddInObject : public com::Object {
 public:
  std::string TypeName() const override { return "OutAddIn"; }

 private:
  host::OutAddIn handler_;
};

// Gives a default-constructed T as a base pointer, so an instantiation can stand in the table
// where other entries use a lambda.
template <class T>
com::ObjectPtr Make() {
  return std::make_shared<T>();
}

// The size must match the entries: one too many does not compile, but one too few leaves a last
// entry with a null name and an empty maker.
const std::array<PublicClass, 12>& Table() {
  static const std::array<PublicClass, 12> table{{
      {"crvConnect", ClassId(kCrvConnectClsid),
       []() -> com::ObjectPtr { return std::make_shared<host::crvConnect>(); }},
      {"clsCASE", ClassId(kClsCaseClsid),
       []() -> com::ObjectPtr { return std::make_shared<savedata::clsCASE>(); }},
      {"clsAdvFilter", ClassId(kClsAdvFilterClsid),
       []() -> com::ObjectPtr { return std::make_shared<savedata::clsAdvFilter>(); }},
      {"clsDoNotSendList", ClassId(kClsDoNotSendListClsid),
       []() -> com::ObjectPtr { return std::make_shared<donotsend::clsDoNotSendList>(); }},
      {"clsExternalFileInfo", ClassId(kClsExternalFileInfoClsid),
       []() -> com::ObjectPtr { return std::make_shared<filesources::clsExternalFileInfo>(); }},
      {"OutAddIn", ClassId(kOutAddInClsid), Make<OutAddInObject>},
      // Made by the Word template's macros, in Word's apartment.
      {"Buttons", ClassId(kButtonsClsid), Make<host::Buttons>},
      {"clsInspWrap", ClassId(kClsInspWrapClsid), Make<host::clsInspWrap>},
      {"ExplorerWrap", ClassId(kExplorerWrapClsid), Make<host::ExplorerWrap>},
      {"DynamicMenuItem", ClassId(kDynamicMenuItemClsid), Make<host::DynamicMenuItem>},
      {"clsTemplates", ClassId(kClsTemplatesClsid), Make<savedata::clsTemplates>},
      {"clsResource", ClassId(kClsResourceClsid), Make<common::clsResource>},
  }};
  return table;
}

}  // namespace

std::span<const PublicClass> PublicClasses() {
  return Table();
}

const PublicClass* FindPublicClass(const com::CLSID& clsid) {
  // Bound by reference because the address of the entry is returned; a copy would die with the
  // loop.
  for (const PublicClass& c : Table()) {
    if (c.clsid == clsid)
      return &c;
  }
  return nullptr;
}

}  // namespace corvane::addin
