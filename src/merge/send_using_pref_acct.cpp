// The account module: sending through a named account and the account lists.
#include "merge/send_using_pref_acct.h"

#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "merge/mapi_namespace.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/account.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"
#include "platform/win/files.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

// Sends one stored message through a chosen account and answers questions about the profile's
// accounts and stores. An item is reached by its EntryID: the message is opened again by that id,
// in the safe-item library or in Outlook by version, and the account and delivery time are set on
// what was opened. So the item must have been saved before it comes here. The account questions
// build on each other: the name of a message's account falls back to the default account, which is
// the first entry of the ordered list.
constexpr const char* kModule = "crvSendUsingPrefAcct";
// The error of a store property the store does not have.
constexpr int32_t kNoSuchProperty = 438;

// The failure path's message.
void ShowAccountError(const com::ComError& error) {
  // Number 0 means there is nothing to report; the caller still gives its failure answer, just
  // without a message box.
  if (error.Number() == 0)
    return;
  forms::MsgBox(
      "Number : " + std::to_string(error.Number()) + "\r\nDescription : " + error.Description(),
      forms::vbCritical | forms::vbOKOnly, common::AppTitle());
}

// A session bound to Outlook's Session by its MAPIOBJECT.
std::shared_ptr<safeitems::RDOSession> BoundSession(bool logon = false) {
  // Each call makes a session of its own, so callers keep the returned pointer in a local while
  // they work with the message, stores or accounts taken from it.
  std::shared_ptr<safeitems::RDOSession> session = common::NewRDOSession();
  common::BindSession(*session, logon);
  return session;
}

// The Outlook item a safe mail item wraps, or the item itself.
com::ObjectPtr OutlookItemOf(const com::ObjectPtr& item) {
  // A null item is stopped here, which lets the callers use the result without a test of their
  // own.
  if (!item)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(item))
    return safe->Item();
  return item;
}

std::string EntryIdOf(const com::ObjectPtr& item) {
  com::ObjectPtr outlookItem = OutlookItemOf(item);
  // The typed read is tried first; an object that is not one of the platform's item types is asked
  // for the property by name.
  if (auto typed = std::dynamic_pointer_cast<outlook::OutlookItem>(outlookItem))
    return typed->EntryID();
  return runtime::CStr(com::CallByName(outlookItem, "EntryID", com::CallKind::PropertyGet));
}

com::Date DeferredDeliveryTimeOf(const com::ObjectPtr& item) {
  // The wrapper is asked directly, without unwrapping it first. A null item fails both casts and
  // then raises in OutlookItemOf below.
  if (auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(item))
    return safe->DeferredDeliveryTime();
  if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item))
    return mail->DeferredDeliveryTime();
  return runtime::CDate(
      com::CallByName(OutlookItemOf(item), "DeferredDeliveryTime", com::CallKind::PropertyGet));
}

// The wizard's rule or schedule is not the default one.
bool WizardSendsLater() {
  // The captions of the two links are the stored setting: SendingPagesDesign sets them to these
  // constants, and one differing caption is enough to answer true. Rewording a caption therefore
  // changes when mail goes out.
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  return wizard.lblRuleLink.Caption() != wizard::kRuleAllAtOnceCaption ||
         wizard.lblScheduleLink.Caption() != wizard::kScheduleNowCaption;
}

// Below Outlook 14: through the library, from the message's saved state.
void SendThroughSession(const com::ObjectPtr& item, const std::string& accountName,
                        const std::string& caller) {
  auto session = BoundSession();
  safeitems::RDOMailPtr message = session->GetMessageFromID(EntryIdOf(item));
  if (!message)
    throw com::ComError(com::err::kObjectVariableNotSet);
  // The caller is compared first, so the wizard form is touched only for the wizard's own merge.
  // Other callers leave the delivery time of the stored message as it is.
  if (caller == kWizardCaller && WizardSendsLater())
    message->SetDeferredDeliveryTime(DeferredDeliveryTimeOf(item));
  // The library's look-up raises for a name no account has: the message
  // then keeps its own account.
  safeitems::RDOAccountPtr account;
  // Only the look-up is guarded. An error from setting the account or from sending still reaches
  // SendMailUsingAccount and is reported there.
  try {
    account = session->Accounts()->Item(runtime::Trim(accountName));
  } catch (const com::ComError&) {
    account = nullptr;
  }
  if (account)
    message->SetAccount(account);
  // Sending comes last, since the account and the delivery time must already be on the message.
  message->Send();
}

// From Outlook 14 on: Outlook's own item and accounts.
void SendThroughOutlook(const com::ObjectPtr& item, const std::string& accountName) {
  std::shared_ptr<outlook::Application> app = OutlookApplication();
  // The cast gives null for an item that is not a mail item, such as an appointment, and that is
  // raised as a type mismatch.
  auto mail = outlook::As<outlook::MailItem>(MapiNamespace()->GetItemFromID(EntryIdOf(item)));
  if (!mail)
    throw com::ComError(com::err::kTypeMismatch);
  outlook::AccountsPtr accounts = app->Session()->Accounts();
  // Outlook's collections count from 1. The comparison is exact and untrimmed, so "Work " does not
  // find "Work" here, while the library path trims the name first. The first match ends the
  // search.
  for (int32_t i = 1; i <= accounts->Count(); ++i) {
    outlook::AccountPtr account = accounts->Item(i);
    if (account->DisplayName() == accountName) {
      mail->SetSendUsingAccount(account);
      break;
    }
  }
  // The time is copied for every caller on this path, without a look at the wizard's rule or
  // schedule.
  mail->SetDeferredDeliveryTime(DeferredDeliveryTimeOf(item));
  mail->Save();
  mail->Send();
}

}  // namespace

bool SendMailUsingAccount(const com::ObjectPtr& item, const std::string& accountName,
                          const std::string& caller) {
  try {
    if (common::GetOutlookVersionNumber() < 14)
      SendThroughSession(item, accountName, caller);
    else
      SendThroughOutlook(item, accountName);
    // Reached only when the send returned without throwing, so a failed message is not counted as
    // merged.
    if (caller == kWizardCaller)
      ++forms::Default<wizard::frmWizard>().lngXEmailsMerged;
    return true;
  } catch (...) {
    ShowAccountError(common::CurrentError(kModule));
    return false;
  }
}

bool IsExchangeStorePresent() {
  std::shared_ptr<safeitems::RDOSession> session;
  try {
    // Only the version text "9" asks BindSession for a logon; the other versions just bind.
    session = BoundSession(common::GetOutlookVersion() == "9");
  } catch (...) {
    ShowAccountError(common::CurrentError(kModule));
    return false;
  }
  // From here on a step that fails is skipped: a store that cannot be read
  // is no Exchange store.
  std::shared_ptr<safeitems::RDOStores> stores;
  // If the store list cannot be read the count stays 0, the loop is skipped and the answer is
  // false, with no message.
  int32_t count = 0;
  try {
    stores = session->Stores();
    count = stores->Count();
  } catch (...) {
    count = 0;
  }
  for (int32_t i = 1; i <= count; ++i) {
    // The guard sits inside the loop so that one unreadable store skips only itself and the later
    // ones are still looked at.
    try {
      safeitems::RDOStorePtr store = stores->Item(i);
      // Availability is tested before the kind, so an Exchange store that fails the test does not
      // count.
      if (!IsStoreAvailable(*store))
        continue;
      switch (store->StoreKind()) {
        case safeitems::TxStoreKind::skPrimaryExchangeMailbox:
        case safeitems::TxStoreKind::skDelegateExchangeMailbox:
        case safeitems::TxStoreKind::skPublicFolders:
          return true;
        default:
          break;
      }
    } catch (...) {
    }
  }
  return false;
}

bool IsStoreAvailable(safeitems::RDOStore& store) {
  std::string path;
  int32_t error = 0;
  // The error number is kept because an empty path alone is ambiguous: the property may be
  // missing, or reading it may have failed.
  try {
    path = store.PstPath();
  } catch (const com::ComError& e) {
    error = e.Number();
  } catch (...) {
    error = common::kInternalError;
  }
  // An empty path with error 438 marks a store that has no data file, which is usable. An empty
  // path with no error, or with another one, answers false.
  if (path.empty())
    return error == kNoSuchProperty;
  try {
    // Dir gives the file's name when it exists and an empty text when it does not.
    return !win::Dir(path).empty();
  } catch (...) {
    return true;
  }
}

std::string GetItemAccountName(const com::ObjectPtr& item) {
  try {
    auto session = BoundSession();
    safeitems::RDOMailPtr message = session->GetMessageFromID(EntryIdOf(item));
    if (!message)
      throw com::ComError(com::err::kObjectVariableNotSet);
    std::shared_ptr<safeitems::RDOAccount> account = message->Account();
    // The fallback handles its own errors and returns "", so a failure in it shows one message,
    // not two.
    if (!account)
      return GetDefaultAccountName();
    return account->Name();
  } catch (...) {
    ShowAccountError(common::CurrentError(kModule));
    return "";
  }
}

std::string GetDefaultAccountName() {
  try {
    std::shared_ptr<safeitems::RDOAccountOrder> accounts = GetMailAccountsInOrder();
    // GetMailAccountsInOrder fails silently with null; raising here turns that into a visible
    // message for this caller.
    if (!accounts)
      throw com::ComError(com::err::kObjectVariableNotSet);
    return accounts->Item(1)->Name();
  } catch (...) {
    ShowAccountError(common::CurrentError(kModule));
    return "";
  }
}

std::shared_ptr<safeitems::RDOAccountOrder> GetMailAccountsInOrder() {
  try {
    auto session = BoundSession();
    // Not being logged on gives the same null as an error, so callers cannot tell the two apart.
    if (!session->LoggedOn())
      return nullptr;
    return session->Accounts()->GetOrder();
  } catch (...) {
    return nullptr;
  }
}

std::string GetAccountNamesList() {
  std::string names;
  std::shared_ptr<safeitems::RDOAccountOrder> accounts = GetMailAccountsInOrder();
  if (!accounts)
    return names;
  // The separator follows the last name as well, so splitting the result at ";" leaves an empty
  // last part.
  for (int32_t i = 1; i <= accounts->Count(); ++i)
    names += accounts->Item(i)->Name() + ";";
  return names;
}

}  // namespace corvane::merge
