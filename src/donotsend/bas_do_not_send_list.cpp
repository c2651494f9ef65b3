// The address collector (see bas_do_not_send_list.h).
#include "donotsend/bas_do_not_send_list.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/item_tests.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "common/unsubscribe_keywords.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_wizard.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::donotsend {

namespace {

// Gathers e-mail addresses from Outlook items for the do-not-send list, in two stages: first a
// source of items and its count are set up from the selection or the restricted folder, then each
// item in turn is asked for one address, which goes into the caller's table. Reading goes through
// safe items created per call, and the address procedures clear that library's cache on entry and
// on exit. An item that fails is passed over, and the messages raised on the way are held back
// until the loop is over. Cancelling works through the caller's table pointer, which is tested
// after events have been handled.
constexpr const char* kModule = "basDoNotSendList";
// PR_SENDER_ADDRTYPE, PR_SENT_REPRESENTING_ADDRTYPE and _EMAIL_ADDRESS,
// PR_EMS_AB_PROXY_ADDRESSES.
constexpr int32_t kPrSenderAddrType = 0x0C1E001E;
// The two represented-sender properties are read as a pair: the address counts only when its type
// is "SMTP", because an address of another type is not an Internet address.
constexpr int32_t kPrSentRepresentingAddrType = 0x0064001E;
constexpr int32_t kPrSentRepresentingEmail = 0x0065001E;
// The value lies above the range of int32_t, so the cast turns it into the negative number with
// the same bits. The property holds several strings, which is why its readers expect an array.
constexpr int32_t kPrProxyAddresses = static_cast<int32_t>(0x800F101E);
// Opens one term up to and including the leading wildcard. Whoever appends a word has to close it
// with a percent sign and an apostrophe, as UnsubscribeRestriction does.
constexpr const char* kSubjectTermStart = "\"urn:schemas:httpmail:subject\" LIKE '%";

// A property that the item lacks reads as "", so callers can compare the result with "SMTP" or
// "EX" without testing for Null first.
std::string TextOf(const com::Variant& v) {
  return v.IsEmpty() || v.IsNull() ? std::string() : runtime::CStr(v);
}

// Raises for a null pointer as well as for an object that is no Outlook item, since the cast gives
// null in both cases. In the collecting loop that error costs only the one item.
outlook::OlObjectClass ClassOf(const com::ObjectPtr& item) {
  auto typed = std::dynamic_pointer_cast<outlook::OutlookItem>(item);
  if (!typed)
    throw com::ComError(com::err::kObjectRequired);
  return typed->Class();
}

bool IsHandledClass(outlook::OlObjectClass c) {
  return c == outlook::OlObjectClass::olMail || c == outlook::OlObjectClass::olPost ||
         c == outlook::OlObjectClass::olReport;
}

// The safe item of the item's class, holding it.
std::shared_ptr<safeitems::SafeItem> SafeItemOf(const com::ObjectPtr& item) {
  // Mail is the default: any class other than a post or a report is opened as a safe mail item, so
  // this choice never fails by itself.
  const char* progId = "crvRedemption.crvSafeMailItem";
  switch (ClassOf(item)) {
    case outlook::OlObjectClass::olPost:
      progId = "crvRedemption.crvSafePostItem";
      break;
    case outlook::OlObjectClass::olReport:
      progId = "crvRedemption.crvSafeReportItem";
      break;
    default:
      break;
  }
  auto safe = std::dynamic_pointer_cast<safeitems::SafeItem>(com::CreateObject(progId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  // The safe item reads nothing until it has been given the Outlook item, so this comes before any
  // use of its fields.
  safe->SetItem(item);
  return safe;
}

// The item in a safe mail item, whatever its class (the library lets a
// safe mail item read a post's or a report's recipients).
std::shared_ptr<safeitems::SafeMailItem> SafeMailOf(const com::ObjectPtr& item) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject("crvRedemption.crvSafeMailItem"));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(item);
  return safe;
}

// The address of the last proxy address that begins with "SMTP:" (exact
// case: the primary address), "" when none does.
std::string LastSmtpProxy(const com::Variant& proxies) {
  std::string found;
  if (!proxies.IsArray())
    return found;
  for (const com::Variant& proxy : proxies.AsArray().Elements()) {
    const std::string text = TextOf(proxy);
    if (text.compare(0, 5, "SMTP:") == 0)
      found = text.substr(5);
  }
  return found;
}

// Tells an entry without any proxy addresses from one whose proxies merely lack a primary address.
// LastSmtpProxy gives "" for both, so RecipientFirstGet needs this separate test.
bool HasProxies(const com::Variant& proxies) {
  return proxies.IsArray() && !proxies.AsArray().Elements().empty();
}

// A null `messages` means a call outside a collection, and the box appears at once. Otherwise
// nothing is shown until Flush, so a long collection is not held up by a modal box per item.
void ShowOrGather(AddressMessages* messages, const std::string& text, int32_t flags,
                  const std::string& title) {
  if (messages)
    messages->Add(text, flags, title);
  else
    common::MsgBoxTop(text, flags, title);
}

// The "cannot be resolved" message of the sender and fallback procedures:
// never for 0x8000FFFF, and only when the caller asked for messages.
void UnresolvedMessage(AddressMessages* messages, bool blnShowMsg) {
  // Reads the error being handled, so this procedure is called from inside a catch block, as both
  // of its callers do.
  const com::ComError error = common::CurrentError(kModule);
  if (error.Number() == kUnexpectedFailure || !blnShowMsg)
    return;
  ShowOrGather(messages, "E-mail address cannot be resolved. Please check e-mail address.",
               forms::vbExclamation, "Invalid E-mail Address - " + common::AppTitle());
}

// Relies on the global application object being set already. It does not start Outlook; an empty
// global raises.
outlook::ApplicationPtr OutlookApp() {
  auto app = outlook::As<outlook::Application>(common::Globals().gOutlookApp);
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return app;
}

// Outlook can run without a main window, for example with only a compose window open. Turning that
// null into an error lets callers use the result without a test.
outlook::ExplorerPtr ActiveExplorerOrRaise() {
  outlook::ExplorerPtr explorer = OutlookApp()->ActiveExplorer();
  if (!explorer)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return explorer;
}

// Clears the library's cache when it goes, whatever way the procedure leaves.
struct CleanupAtEnd {
  // The cache is cleared on entry too, so that the procedure starts without what an earlier call
  // left there. These guards nest: ItemAddressGet holds one while the procedure it calls creates
  // and ends its own.
  CleanupAtEnd() { common::RedemptionCleanup(); }
  ~CleanupAtEnd() { common::RedemptionCleanup(); }
  CleanupAtEnd(const CleanupAtEnd&) = delete;
  CleanupAtEnd& operator=(const CleanupAtEnd&) = delete;
};

}  // namespace

// --- AddressMessages ----------------------------------------------------------

void AddressMessages::Add(const std::string& text, int32_t flags, const std::string& title) {
  // Text, title and flags together identify a message, so the same text under another title is
  // counted apart. When items 1, 1 and 3 raise the same message, the count goes to 1, stays at 1
  // and then becomes 2, because a repeat within the current item returns early.
  auto [it, added] = seen_.try_emplace(Key{text, title, flags});
  Seen& seen = it->second;
  if (added)
    seen.first = next_++;
  else if (seen.lastItem == item_)
    return;
  seen.lastItem = item_;
  ++seen.items;
}

void AddressMessages::Flush() {
  // The map is ordered by text, not by time, so pointers to its entries are sorted by the number
  // each got when first seen. The pointers stay valid because the map is left unchanged until the
  // clear below.
  std::vector<std::pair<const Key*, const Seen*>> order;
  for (const auto& [key, seen] : seen_)
    order.emplace_back(&key, &seen);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.second->first < b.second->first; });
  for (const auto& [key, seen] : order) {
    std::string text = key->text;
    // The count is added only from two items up, so a message that concerns a single e-mail keeps
    // its plain wording.
    if (seen->items > 1)
      text += "\r\n\r\nThis happened for " + std::to_string(seen->items) + " e-mails.";
    common::MsgBoxTop(text, key->flags, key->title);
  }
  seen_.clear();
  next_ = 0;
}

// --- The restriction ------------------------------------------------------------

std::string UnsubscribeRestriction(const std::string& keyWords) {
  // For the words "remove" and "don't" the result is @SQL=("urn:schemas:httpmail:subject" LIKE
  // '%remove%' OR "urn:schemas:httpmail:subject" LIKE '%don''t%').
  std::string terms;
  for (const std::string& word : runtime::Split(keyWords, common::kKeyWordSeparator)) {
    // An empty word would match every subject.
    if (runtime::Trim(word).empty())
      continue;
    // The joining word goes in front of every term but the first, and skipped words do not count,
    // so an empty word at either end leaves no dangling OR.
    if (!terms.empty())
      terms += " OR ";
    // The word goes in untrimmed; trimming serves only the test for emptiness. An undoubled
    // apostrophe would end the quoted pattern early and break the query.
    terms += kSubjectTermStart + runtime::Replace(word, "'", "''") + "%'";
  }
  return terms.empty() ? std::string() : "@SQL=(" + terms + ")";
}

// --- Opening the collecting wizard -----------------------------------------------

void DoNotSendWizardOpen() {
  common::WriteLog("basDoNotSendList.DoNotSendWizardOpen");
  outlook::ExplorerPtr explorer;
  common::ResumeNext steps("basDoNotSendList.DoNotSendWizardOpen");
  // Reading the selection's count is a probe: some Outlook views have no usable selection and
  // raise here. The step keeps the error, which then leads to the message instead of reaching the
  // caller.
  steps.Step([&] {
    explorer = ActiveExplorerOrRaise();
    (void)explorer->Selection()->Count();
  });
  if (steps.Number() != 0) {
    forms::MsgBox(
        "Please select one or more e-mails first.\r\n\r\nYou can only use this tool from e-mails.",
        forms::vbExclamation, common::AppTitle());
    return;
  }
  // Starts as false, so a folder whose item type cannot be read is treated like one that holds no
  // mail and the wizard stays closed.
  bool mailFolder = false;
  steps.Step([&] {
    mailFolder = explorer->CurrentFolder()->DefaultItemType() == outlook::OlItemType::olMailItem;
  });
  if (!mailFolder) {
    forms::MsgBox(
        "Please select a mail folder.\r\n\r\nYou can only use this tool from a mail folder.",
        forms::vbExclamation, common::AppTitle());
    return;
  }
  auto& wizard = forms::Default<frmDoNotSendWizard>();
  wizard.Load();
  wizard.Show(forms::vbModal);
}

// --- Collecting -------------------------------------------------------------------

bool FilterFolderToMakeRecordset(std::shared_ptr<clsDoNotSendList>& oDoNotSendList,
                                 const std::string& strMode, bool blnSelection) {
  common::WriteLog("basDoNotSendList.FilterFolderToMakeRecordset");
  const std::string where = "basDoNotSendList.FilterFolderToMakeRecordset";
  auto& wizard = forms::Default<frmDoNotSendWizard>();
  // Both sources are reduced to a function from a position, counted from 1, to an item. The
  // function holds the selection or item collection itself, which keeps it alive after the block
  // below has ended.
  std::function<com::ObjectPtr(int32_t)> itemAt;
  int32_t count = 0;
  // Separates a quiet end from success: the early returns below show their own message and leave
  // this false, while ReportErrors gives false only for an error.
  bool looked = false;
  const bool ready = common::ReportErrors(where, [&] {
    outlook::ExplorerPtr explorer = ActiveExplorerOrRaise();
    outlook::ItemsPtr items;
    if (blnSelection) {
      outlook::SelectionPtr selection = explorer->Selection();
      count = selection->Count();
      itemAt = [selection](int32_t i) { return selection->Item(i); };
    } else {
      items = explorer->CurrentFolder()->Items();
      count = items->Count();
    }
    // Tests the selection or the whole folder before any restriction, so an empty folder is
    // reported as such and not as a lack of matching e-mails.
    if (count <= 0) {
      wizard.HideProgressBar();
      forms::MsgBox("Please select an email from a mail folder!", forms::vbInformation,
                    "No email selected - " + common::AppTitle());
      return;
    }
    if (!blnSelection) {
      const std::string restriction = UnsubscribeRestriction(common::UnsubscribeKeyWordsGet());
      if (restriction.empty()) {
        forms::MsgBox(
            "You have no unsubscribe words in your list.\r\n\r\nPlease click on the 'Maintain "
            "Word List' link to add unsubscribe \r\nwords to the list.",
            forms::vbInformation, "No Unsubscribe Words - " + common::AppTitle());
        return;
      }
      // From here on the count and positions refer to the matching items only. The unrestricted
      // count is overwritten, since using it would make the loop run past the end of the smaller
      // collection.
      items = items->Restrict(restriction);
      count = items->Count();
      itemAt = [items](int32_t i) { return com::ObjectPtr(items->Item(i)); };
    }
    // Reached with zero only when the restriction matched nothing. `strMode` decides just whether
    // a message appears; the result is False in either case.
    if (count <= 0) {
      wizard.HideProgressBar();
      if (strMode == kUnsubscribeMode)
        forms::MsgBox("There are no unsubscribe emails!", forms::vbInformation,
                      "No emails found - " + common::AppTitle());
      return;
    }
    wizard.ProgBarMax = 0;
    wizard.ProgBarMax += count;
    looked = true;
  });
  if (!ready || !looked) {
    common::RedemptionCleanup();
    return false;
  }

  AddressMessages messages;
  bool completed = true;
  for (int32_t i = 1; i <= count; ++i) {
    // Handling pending events lets a click on Cancel run while the loop is busy. The table pointer
    // is a reference to the caller's variable, so the test that follows sees the change at once.
    runtime::DoEvents();
    // The wizard's Cancel lets go of the table: the collection ends here.
    if (!oDoNotSendList) {
      completed = false;
      break;
    }
    // Moves on before anything can raise, so messages of this item are never counted with the
    // previous one. The first item gets number 1, which differs from the initial 0 of an unseen
    // message.
    messages.NextItem();
    try {
      com::ObjectPtr item = itemAt(i);
      // The entry id is tried first because it also weeds out objects that are no Outlook items,
      // for which ClassOf would raise.
      if (!IsEncryptedEmail(item) && IsHandledClass(ClassOf(item))) {
        // Not const, because AddToRS takes it by reference and writes the stored form, with
        // apostrophes doubled, back into it.
        std::string address = ItemAddressGet(item, &messages);
        if (!address.empty())
          oDoNotSendList->AddToRS(address);
      }
      wizard.UpdateProgBar();
    } catch (...) {
      // The item is passed over; the collection goes on with the next.
    }
  }
  // Shown after a cancel as well, so problems met up to that point are still reported.
  messages.Flush();
  // The pointer is tested again because the variable belongs to the caller and may have been
  // emptied since the loop last looked.
  if (completed && oDoNotSendList)
    oDoNotSendList->SortByEmail();
  common::RedemptionCleanup();
  return completed && oDoNotSendList;
}

// --- The address of one item --------------------------------------------------------

std::string ItemAddressGet(const com::ObjectPtr& objItem, AddressMessages* messages) {
  common::WriteLog("basDoNotSendList.ItemAddressGet");
  CleanupAtEnd cleanup;
  // A received e-mail or a post gives its sender (or, with none, its first
  // recipient); anything else its first To recipient. Only the address the
  // item gives is computed.
  if (ClassOf(objItem) == outlook::OlObjectClass::olPost || common::IsReceivedMail(objItem)) {
    std::string s = SenderEmailAddress(objItem, true, messages);
    if (s.empty()) {
      // RecipientEmail takes this flag by reference, so it needs a variable. True asks for the
      // Word editor check there.
      bool blnEditor = true;
      s = RecipientEmail(objItem, true, blnEditor, messages);
    }
    return s;
  }
  const std::string r = RecipientFirstGet(objItem, messages);
  // The marker means that the recipient was found but its address was not. It is turned into ""
  // here so that it cannot end up in the list as an address.
  return r == kCacheError ? std::string() : r;
}

std::string SenderEmailWithoutOnBehalf(const com::ObjectPtr& objItem, bool blnShowMsg,
                                       AddressMessages* messages) {
  common::WriteLog("basDoNotSendList.SenderEmailWithoutOnBehalf");
  CleanupAtEnd cleanup;
  std::string result;
  try {
    auto safe = SafeItemOf(objItem);
    // The address type decides the source. "SMTP" already carries an Internet address, while an
    // "EX" entry holds an Exchange directory name, so its primary proxy is used instead. For
    // another type, or when that gives nothing, SmtpAddress is the last resort.
    const std::string type = TextOf(safe->Fields(com::Variant(kPrSenderAddrType)));
    safeitems::AddressEntryPtr sender = safe->Sender();
    if (!sender)
      return result;
    if (type == "SMTP")
      result = sender->Address();
    else if (type == "EX")
      result = LastSmtpProxy(sender->Fields(com::Variant(kPrProxyAddresses)));
    if (result.empty())
      result = sender->SmtpAddress();
  } catch (...) {
    // Only reached with an empty result, since nothing after a successful assignment can raise.
    // The caller therefore sees "" and can fall back to a recipient.
    UnresolvedMessage(messages, blnShowMsg);
  }
  return result;
}

std::string SenderEmailAddress(const com::ObjectPtr& objItem, bool blnShowMsg,
                               AddressMessages* messages) {
  common::WriteLog("basDoNotSendList.SenderEmailAddress");
  try {
    const std::string s = SenderEmailWithoutOnBehalf(objItem, blnShowMsg, messages);
    std::string r;
    // Only mail is checked for a represented sender; a post or a report returns its own sender
    // unchanged.
    if (ClassOf(objItem) == outlook::OlObjectClass::olMail) {
      auto safe = SafeMailOf(objItem);
      if (TextOf(safe->Fields(com::Variant(kPrSentRepresentingAddrType))) == "SMTP")
        r = TextOf(safe->Fields(com::Variant(kPrSentRepresentingEmail)));
      if (!r.empty() && runtime::EqualsText(r, s))
        r.clear();
    }
    return r.empty() ? s : r;
  } catch (...) {
    return std::string();
  }
}

std::string RecipientEmail(const com::ObjectPtr& objItem, bool blnShowMsg, bool& blnEditor,
                           AddressMessages* messages) {
  common::WriteLog("basDoNotSendList.RecipientEmail");
  CleanupAtEnd cleanup;
  std::string result;
  try {
    // Applies to Outlook before version 12 with Word as the item's editor: the library is given
    // Outlook's own MAPI session before the recipients are read. An item without an inspector, or
    // with another editor, skips this.
    if (blnEditor && common::GetOutlookVersionNumber() < 12) {
      auto typed = std::dynamic_pointer_cast<outlook::OutlookItem>(objItem);
      outlook::InspectorPtr inspector = typed ? typed->GetInspector() : nullptr;
      if (inspector && inspector->EditorType() == outlook::olEditorWord) {
        auto utils = std::dynamic_pointer_cast<safeitems::MAPIUtils>(
            com::CreateObject(common::kMAPIUtilsProgId));
        if (utils)
          utils->SetMAPIOBJECT(OutlookApp()->GetNamespace("MAPI")->MAPIOBJECT());
      }
    }
    auto safe = SafeMailOf(objItem);
    safeitems::SafeRecipientPtr recipient = safe->Recipients()->Item(1);
    recipient->Resolve();
    if (recipient->Resolved()) {
      std::string smtp;
      // A failure here is not final. It leaves `smtp` empty, and the address entry's type decides
      // below, so it must not reach the outer handler, which would give up and show a message.
      try {
        smtp = recipient->AddressEntry()->SmtpAddress();
      } catch (...) {
        smtp.clear();
      }
      if (!smtp.empty())
        return smtp;
    }
    safeitems::AddressEntryPtr entry = recipient->AddressEntry();
    // Without an address entry only the display name is left to return. A personal distribution
    // list ("MAPIPDL") has no single address, so the fixed word "General" is returned for it.
    if (!entry)
      result = recipient->Name();
    else if (entry->Type() == "EX")
      result = LastSmtpProxy(entry->Fields(com::Variant(kPrProxyAddresses)));
    else if (entry->Type() == "MAPIPDL")
      result = "General";
    else
      result = entry->Address();
  } catch (...) {
    UnresolvedMessage(messages, blnShowMsg);
  }
  return result;
}

std::string RecipientFirstGet(const com::ObjectPtr& objItem, AddressMessages* messages) {
  common::WriteLog("basDoNotSendList.RecipientFirstGet");
  CleanupAtEnd cleanup;
  auto safe = SafeMailOf(objItem);
  const std::string to = safe->To();
  if (to.empty())
    return std::string();
  // The To text lists its recipients separated by semicolons: "Ann Lee; Bob Ray" gives "Ann Lee".
  // Without a semicolon, find returns npos and the whole text is taken.
  const std::string firstTo = to.substr(0, to.find(';'));
  std::shared_ptr<safeitems::SafeRecipients> recipients = safe->Recipients();
  // The fallback when no recipient matches the first To entry. The loop is needed because the
  // recipient collection also holds Cc and Bcc recipients and need not begin with that entry.
  std::string result = recipients->Item(1)->Address();
  const int16_t count = runtime::CInt(com::Variant(recipients->Count()));
  for (int16_t i = 1; i <= count; ++i) {
    safeitems::SafeRecipientPtr recipient = recipients->Item(i);
    std::string name;
    safeitems::AddressEntryPtr entry;
    // Name and entry are read in separate steps, so a failure of one leaves the other usable; the
    // failed one stays empty or null and is handled below.
    common::ResumeNext ignored("basDoNotSendList.RecipientFirstGet");
    ignored.Step([&] { name = recipient->Name(); });
    ignored.Step([&] { entry = recipient->AddressEntry(); });
    std::string check;
    if (!entry) {
      check = recipient->Address();
    } else if (entry->Type() == "EX") {
      const com::Variant proxies = entry->Fields(com::Variant(kPrProxyAddresses));
      if (!HasProxies(proxies))
        return entry->SmtpAddress();
      check = LastSmtpProxy(proxies);
    } else if (entry->Type() == "SMTP") {
      check = entry->Address();
    } else {
      try {
        check = entry->SmtpAddress();
      } catch (...) {
        ShowOrGather(messages,
                     "The email address cannot be resolved by " + common::AppTitle() + ".",
                     forms::vbExclamation, "Invalid Email Address - " + common::AppTitle());
        // The marker takes the place of the address, so a recipient whose name matches still ends
        // the search with it. One that does not match is passed by, and the search goes on.
        check = kCacheError;
      }
    }
    // The To text may show either an address or a display name, so both are compared. For "Ann
    // Lee" the name matches, and the address found for her is returned.
    if (check == firstTo || name == firstTo)
      return check;
  }
  return result;
}

bool IsEncryptedEmail(const com::ObjectPtr& objItem) {
  common::WriteLog("basDoNotSendList.IsEncryptedEmail");
  try {
    auto typed = std::dynamic_pointer_cast<outlook::OutlookItem>(objItem);
    if (!typed)
      throw com::ComError(com::err::kObjectRequired);
    (void)typed->EntryID();
    return false;
  } catch (...) {
    return true;
  }
}

}  // namespace corvane::donotsend
