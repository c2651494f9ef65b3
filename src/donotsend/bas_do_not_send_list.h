// basDoNotSendList: the address collector of the do-not-send list.
//
// It finds the addresses the collecting wizard offers: the senders of the
// e-mails selected in Outlook's main window, or of the e-mails of the
// current folder whose subject holds an unsubscribe or bounce key word. A
// received e-mail or a post gives its sender (the address it was sent on
// behalf of, when that differs), any other item (a bounce report without a
// received-by name, a sent or unsent e-mail) its first To recipient. It also
// holds the check the list editor's Add runs before it opens the wizard.
//
// It keeps no state: every call works on Outlook's active main window at
// that moment and on the table its caller hands in.
//
// Where it differs from a plain reading of what it does:
// - key words that are empty (a stored "c#r#v18", doubled or outer
//   separators) are skipped, since a LIKE '%%' would list every sender of
//   the folder; with none left it says there are no key words;
// - each apostrophe of a key word is doubled in the query text;
// - an item computes only the address it gives: a received e-mail's first
//   To recipient is never read, so a recipient that cannot be resolved no
//   longer drops a sender that was found;
// - the address procedures' messages are collected during a collection and
//   each is shown once afterwards, with the number of e-mails it concerns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/com/object.h"

namespace corvane::donotsend {

class clsDoNotSendList;

inline constexpr const char* kCacheError = "CACHE_ERROR";
inline constexpr const char* kUnsubscribeMode = "unsubscribe";
// The error that never gets the "cannot be resolved" message.
inline constexpr int32_t kUnexpectedFailure = static_cast<int32_t>(0x8000FFFF);

// The messages of the address procedures during one collection, each kept
// with the number of items that raised it, to be shown once at the end.
class AddressMessages {
 public:
  // The messages added from now on concern the next item.
  void NextItem() { ++item_; }
  // Counts the message once for the current item (shows nothing yet).
  void Add(const std::string& text, int32_t flags, const std::string& title);
  // Shows each gathered message once, in the order first seen, through the
  // program's message box; a message that several items raised says how
  // many. Forgets them afterwards.
  void Flush();

 private:
  struct Key {
    std::string text, title;
    int32_t flags;
    auto operator<=>(const Key&) const = default;
  };
  struct Seen {
    int64_t first = 0;     // the order it was first seen in
    int64_t items = 0;     // how many items raised it
    int64_t lastItem = 0;  // the item that raised it last
  };
  std::map<Key, Seen> seen_;
  int64_t next_ = 0;
  int64_t item_ = 0;
};

// The query text of the folder mode for key words joined by "c#r#v18":
// "@SQL=(" + one subject LIKE term per non-empty key word, joined by " OR "
// + ")"; "" when no word is left.
std::string UnsubscribeRestriction(const std::string& keyWords);

// Checks Outlook's main window and opens the collecting wizard modally.
void DoNotSendWizardOpen();

// Collects the addresses into the caller's table: with blnSelection the
// active main window's selection, else its current folder restricted by the
// key words. Before each item it stops (False) when the caller's variable
// holds no table any more. True when it went through every item.
bool FilterFolderToMakeRecordset(std::shared_ptr<clsDoNotSendList>& oDoNotSendList,
                                 const std::string& strMode, bool blnSelection);

// The address procedures show their messages through the program's message
// box, or hand them to `messages` when given (a collection gathers them).
//
// The address to list for one item, "" when it gives none.
std::string ItemAddressGet(const com::ObjectPtr& objItem, AddressMessages* messages = nullptr);
// The sender's SMTP address, or the on-behalf-of SMTP address when it differs.
std::string SenderEmailAddress(const com::ObjectPtr& objItem, bool blnShowMsg,
                               AddressMessages* messages = nullptr);
// The sender's own SMTP address.
std::string SenderEmailWithoutOnBehalf(const com::ObjectPtr& objItem, bool blnShowMsg,
                                       AddressMessages* messages = nullptr);
// The SMTP address of the item's first recipient.
std::string RecipientEmail(const com::ObjectPtr& objItem, bool blnShowMsg, bool& blnEditor,
                           AddressMessages* messages = nullptr);
// The SMTP address of the first To recipient, or "CACHE_ERROR".
std::string RecipientFirstGet(const com::ObjectPtr& objItem, AddressMessages* messages = nullptr);
// True when the item's entry id cannot be read.
bool IsEncryptedEmail(const com::ObjectPtr& objItem);

}  // namespace corvane::donotsend
