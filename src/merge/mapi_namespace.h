// The merge engine's way to Outlook: the apartment's application object
// (created when missing) and its "MAPI" namespace.
#pragma once

#include <memory>

#include "platform/outlook/application.h"
#include "platform/outlook/namespace.h"

namespace corvane::merge {

// Raises 91 when Outlook's application object cannot be had.
std::shared_ptr<outlook::Application> OutlookApplication();
outlook::NameSpacePtr MapiNamespace();

}  // namespace corvane::merge
