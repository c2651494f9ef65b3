// The unsubscribe key words of the do-not-send list's collector: one
// setting "UnsubscribeKeyWords" holding every word, joined by "c#r#v18",
// stored and read trimmed of blanks at both ends. Absent, it stands for the
// words "unsubscribe" and "undeliver"; a stored empty text means no words.
// Errors of the settings store reach the caller.
#pragma once

#include <string>

#include "platform/com/variant.h"

namespace corvane::common {

inline constexpr const char* kKeyWordSeparator = "c#r#v18";
inline constexpr const char* kUnsubscribeKeyWordsName = "UnsubscribeKeyWords";

com::Variant UnsubscribeKeyWordsSave(const std::string& words);
std::string UnsubscribeKeyWordsGet();

}  // namespace corvane::common
