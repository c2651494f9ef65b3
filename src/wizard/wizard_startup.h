// The texts the wizard's load makes: the sentence of a case row and the
// caption of the sending-rule link.
#pragma once

#include <string>
#include <string_view>

namespace corvane::wizard {

// "IF [F] C 'V' THEN INSERT I": the value only for conditions other than
// "IS EMPTY" and "IS NOT EMPTY"; the inserted text as it is when it begins
// with "[" (a field), in single quotes otherwise, "[Nothing]" when empty.
std::string CaseSentence(const std::string& field, const std::string& condition,
                         const std::string& value, const std::string& inserted);

// The rule link's caption for the stored "SendingRule": "Send n e-mail(s)
// every m minute(s)" when the value is two whole numbers separated by
// blanks, n at least 1 and m at least 0; "Send all e-mails at once" for
// anything else ("AllAtOnce", empty, one number, words, a count of 0).
std::string RuleLinkCaption(std::string_view stored);

// The text of the case list's corrupt-data notice, naming the settings
// folder.
std::string CasesCorruptNotice(const std::string& folderPath);

}  // namespace corvane::wizard
