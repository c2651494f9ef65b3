// The quick merge (module basQuickMerge): one personalised copy of the e-mail
// open in the active compose window for each of its To recipients, with
// distribution lists expanded to their members, sent at once through the
// Outbox with the default account. Only three markers are merged:
// "[FullName]", "[FirstName]" and "[LastName]", whose values come from the
// recipient's address-book entry or are parsed from its display name.
//
// The run is started only by the progress window frmProgressBar (its first
// activation), which the quick-merge commands show modally; the run reports
// its progress through that window's default instance.
//
// Where this differs from the run as first written:
// - every list is expanded wherever it stands, so a member of two lists in
//   the To line gets a message from each; only a list met again inside
//   itself (directly or through another list) is not expanded again, so a
//   list that holds itself ends;
// - the messages are counted once: the count walks the lists as the run
//   does, so no second count is needed;
// - a list member whose address-book entry cannot be read is skipped (it
//   counts as one step of the progress) and reported, and the run goes on;
// - an error while a message is being made (before its sending steps) stops
//   the run as before, but that message is removed for good first, so no
//   half-made copy stays in Drafts, and the error's message says how many
//   of how many e-mails were sent and at which recipient the run stopped;
// - a compose window without an e-mail stops the run with a plain error,
//   before anything is copied;
// - a list member without a usable SMTP address is skipped and reported,
//   never mailed through the name of the whole list;
// - the closing message counts what was sent and what was skipped or failed
//   (an unresolved To recipient among them), and says success only when
//   every recipient was sent to;
// - the recipient added to a message is its display name in double quotes
//   with the SMTP address in angle brackets, so a name from the address
//   book can never add recipients;
// - the name values are data: merged into an HTML body they are
//   HTML-escaped, into an RTF body RTF-escaped (backslash and braces, and
//   every character above 127 as "\uN?": they are plain text from the
//   address book, never markup), and a value is never searched for markers
//   again.
//
// Error style: the run shows its own messages (through the UI host) and
// throws nothing; the helpers throw com::ComError where the platform raises.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/rtf_escape.h"
#include "merge/frm_progress_bar.h"
#include "platform/com/object.h"

namespace corvane::merge {

// The three name values of one message, in the order of the markers.
struct NameValues {
  std::string fullName;
  std::string firstName;
  std::string lastName;
};

// What one run did, for the closing message (and for tests).
struct QuickMergeOutcome {
  // Messages the count announced (the progress maximum).
  int32_t planned = 0;
  // Messages handed to the transport.
  int32_t sent = 0;
  // One line per recipient that got no message: its name, " <", its address
  // (empty when it had none), ">", then the reason after " - ".
  std::vector<std::string> skipped;
  // Messages whose sending failed (moved to Deleted Items).
  int32_t failed = 0;
  // True when the run stopped on an error (its message was shown).
  bool stoppedOnError = false;
  // The recipient whose message was being made when the error came: its
  // name, " <", its address (or the name it was addressed by), ">".
  std::string stoppedAt;
  // True when the run reached the end of its loop.
  bool completed = false;
};

// The run. Shows its own messages; returns what it did.
QuickMergeOutcome QuickMerge();

// The number of messages the run will make for the open e-mail (wrapped in a
// safe mail item): each resolved To recipient counts 1, a distribution list
// counts its single members at any depth (a list inside itself adds
// nothing again).
int32_t RecipientCount(const com::ObjectPtr& safeMail, int32_t editorType);

// Adds the single members of a list to `count`, walking nested lists where
// they stand. `path` holds the lists being walked (by their identity) from
// the To recipient down to this one; a list already on it is a cycle and
// adds nothing.
void DistListMemberCount(int32_t& count, const com::ObjectPtr& addressEntry,
                         std::set<std::string>& path);

// Repairs the subject and the body (chosen by the editor type and the body
// format) of the working copy in place, so each marker reads "FullName]",
// "FirstName]" or "LastName]".
void UpdateTag(const com::ObjectPtr& safeMail, int32_t editorType);

// Replaces, ignoring case and at every occurrence, "FullName]", then
// "FirstName]", then "LastName]" by the values.
std::string DoQuickMerge(std::string_view text, const NameValues& values);

// The RTF escape of the name values (common/rtf_escape.h).
using common::RtfEscape;

// The recipient text of one message: the display name in double quotes
// (its own double quotes and backslashes dropped) and the address in angle
// brackets, so that neither can add a recipient; the address alone when no
// name is left.
std::string RecipientText(const std::string& name, const std::string& address);

// Reads the message's body chosen by the editor type, merges it and saves
// the item. Values merged into an HTML body are HTML-escaped.
void MergeBody(const com::ObjectPtr& safeMail, int32_t editorType, const NameValues& values);

// The name values of an address entry: the name parts of its entry (MAPI
// tags), else parsed from its display name.
NameValues NameValuesFromEntry(const com::ObjectPtr& addressEntry);

}  // namespace corvane::merge
