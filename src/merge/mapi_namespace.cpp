// The application object and the "MAPI" namespace of the apartment's Outlook.
#include "merge/mapi_namespace.h"

#include "common/outlook_version.h"
#include "platform/com/com_error.h"
#include "platform/outlook/cast.h"

namespace corvane::merge {

std::shared_ptr<outlook::Application> OutlookApplication() {
  auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return app;
}

outlook::NameSpacePtr MapiNamespace() {
  outlook::NameSpacePtr ns = OutlookApplication()->GetNamespace("MAPI");
  if (!ns)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return ns;
}

}  // namespace corvane::merge
