// Word as the e-mail editor: whether Outlook's option to edit e-mail with
// Word is on. Only Outlook 2000, 2002 and 2003 have that option; their
// preference lives under the per-user Office key of their own version.
#pragma once

#include <string>

namespace corvane::common {

// The key under HKEY_CURRENT_USER that holds EditorPreference for an
// Outlook major version ("9", "10", "11"); "" for any other version.
std::string EditorPreferenceKeyPath(const std::string& majorVersion);

// True when EditorPreference, taken as a signed 32-bit whole number, is odd
// and positive. A missing value or one that is no number gives False.
// Never raises.
bool IsWordEditorPreferred();

}  // namespace corvane::common
