// The placeholder recipient: the To recipient that stands in an e-mail's
// To line while the wizard that works on the e-mail waits for the user to
// finish editing it. Its text tells the user not to type addresses there;
// its address reaches no mailbox.
//
// A To recipient is the placeholder when the first 50 characters of its
// Name equal the first 50 characters of the display text (exactly, case
// and all); the address plays no part in the recognition.
//
// Errors reach the caller, except those of the saves inside
// PlaceholderRecipientSet, which are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/object.h"

namespace corvane::common {

inline constexpr const char* kPlaceholderDisplayText =
    "Please do NOT manually add addresses here (Corvane for Outlook will update it when you "
    "click 'Resume Corvane' on the toolbar or ribbon)";
// The setting that holds the placeholder's address (the administrator's
// pre-set may set it), and its default: an address in a domain that is
// reserved never to exist, so nothing sent to it reaches anyone.
inline constexpr const char* kPlaceholderAddressSetting = "PlaceholderRecipientAddress";
inline constexpr const char* kPlaceholderAddressDefault = "do-not-reply@placeholder.invalid";

// The placeholder's address: the setting, trimmed; the default when the
// setting is absent or is not one plain address (a value that could add
// recipients or break the recipient text is never used).
std::string PlaceholderRecipientAddress();
// How many characters of a Name the recognition compares.
inline constexpr int64_t kPlaceholderPrefixLength = 50;

// The recipient text written into the e-mail: the display text, quoted so
// that it reads as one name, then " <" + address + ">".
std::string PlaceholderRecipientText();

// True when a recipient of that Name and type (1 To, 2 CC, 3 BCC) is the
// placeholder.
bool IsPlaceholderName(std::string_view name, int32_t type);

// The cut of the placeholder out of a To text: p is the position (1-based,
// in characters) of the display text's first 50 characters, found without
// regard to case, q the position of the first ";" at or after p (0 when
// there is none). The rest is the text before p joined to the text after q
// (or the text before p alone when q is 0), not trimmed.
struct ToTextCut {
  int64_t p = 0;
  int64_t q = 0;
  std::string rest;
};
// nullopt when the To text does not hold the placeholder.
std::optional<ToTextCut> PlaceholderCutFromToText(std::string_view to);

// add = true: the placeholder takes the place of every To recipient.
// add = false: every To recipient that is the placeholder is removed; when
// the To line still shows it afterwards, the To recipients that the cut of
// the To text covers are removed too. In both cases the e-mail is saved
// (errors ignored) and all recipients resolved.
void PlaceholderRecipientSet(const com::ObjectPtr& item, bool add);

// `item`: a safe mail item wrapping the e-mail, or the mail item itself.
// True when it has exactly one To recipient and that one is the
// placeholder; CC and BCC recipients do not count.
bool IsPlaceholderOnlyRecipient(const com::ObjectPtr& item);

// `item`: as for IsPlaceholderOnlyRecipient. True when any To recipient is
// the placeholder (whatever else the To line holds).
bool HasPlaceholderRecipient(const com::ObjectPtr& item);

}  // namespace corvane::common
