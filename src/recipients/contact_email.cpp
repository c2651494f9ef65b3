// The SMTP form of a contact's e-mail address: GetSMTPAddr (any of the
// three addresses), GetEmailOld, GetContactEmail and GetEmail (the first).
// An Exchange address ("EX") is an address-book entry: it is resolved by
// making a recipient of it through the safe-item library's utilities and
// reading that recipient's address entry. Whatever fails in the resolution
// gives the contact's own address text back, unchanged.
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/com/activation.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/safe_items.h"
#include "recipients/contact_loading_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// PR_SMTP_ADDRESS and PR_EMS_AB_PROXY_ADDRESSES.
constexpr int32_t kPrSmtpAddress = 0x39FE001E;
constexpr int32_t kPrProxyAddresses = static_cast<int32_t>(0x800F101E);

std::shared_ptr<safeitems::MAPIUtils> NewMAPIUtils() {
  auto utils =
      std::dynamic_pointer_cast<safeitems::MAPIUtils>(com::CreateObject(common::kMAPIUtilsProgId));
  if (!utils)
    throw com::ComError(com::err::kTypeMismatch);
  return utils;
}

// The address entry of a recipient made from `address` (no dialog).
safeitems::AddressEntryPtr EntryOf(safeitems::MAPIUtils& utils, const std::string& address) {
  safeitems::SafeRecipientPtr recipient = utils.CreateRecipient(address, false);
  safeitems::AddressEntryPtr entry = recipient ? recipient->AddressEntry() : nullptr;
  if (!entry)
    throw com::ComError(com::err::kObjectRequired);
  return entry;
}

std::string TypeOfFirstAddress(safeitems::SafeContactItem& contact) {
  return recipients::ValueText(contact.Property("Email1AddressType"));
}

// What stands for the contact in the second message: its full name as far
// as it can be read.
std::string ContactText(const std::shared_ptr<safeitems::SafeContactItem>& contact) {
  try {
    return contact ? recipients::ValueText(contact->Property("FullName")) : std::string();
  } catch (...) {
    return std::string();
  }
}

// The first address, or nullopt after the two messages of a contact whose
// first address cannot be read at all.
std::optional<std::string> ReadFirstAddress(
    const std::shared_ptr<safeitems::SafeContactItem>& contact, const std::string& title) {
  try {
    if (!contact)
      throw com::ComError(com::err::kObjectVariableNotSet);
    return contact->Email1Address();
  } catch (...) {
    const com::ComError error = common::CurrentError(title);
    forms::MsgBox(
        "There appears to be an invalid contact in your list. The problem contact will be "
        "ignored. \r\nThe error reported by Outlook for the contact was\r\n" +
            common::ErrorText(error),
        forms::vbExclamation, title);
    forms::MsgBox("Problem Contact: " + ContactText(contact), forms::vbCritical, title);
    return std::nullopt;
  }
}

}  // namespace

std::string frmWizard::GetSMTPAddr(std::shared_ptr<safeitems::SafeContactItem>& sContact,
                                   int16_t& intNum) {
  std::string address;
  try {
    address =
        recipients::ValueText(sContact->Property("Email" + std::to_string(intNum) + "Address"));
  } catch (...) {
    return address;
  }
  try {
    auto utils = NewMAPIUtils();
    // Outlook 2002 and 2003: the utilities work on Outlook's own session.
    const std::string version = common::GetOutlookVersion();
    if (version != "9" && common::GetOutlookVersionNumber() < 12) {
      auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
      if (!app)
        throw com::ComError(com::err::kObjectVariableNotSet);
      utils->SetMAPIOBJECT(app->Session()->MAPIOBJECT());
    }
    const safeitems::AddressEntryPtr entry = EntryOf(*utils, address);
    std::string smtp = recipients::ValueText(entry->Fields(com::Variant(kPrSmtpAddress)));
    if (smtp.find('@') == std::string::npos)
      smtp = entry->SmtpAddress();
    return smtp;
  } catch (...) {
    return address;
  }
}

std::string frmWizard::GetEmailOld(std::shared_ptr<safeitems::SafeContactItem>& SafeItem) {
  const std::optional<std::string> address =
      ReadFirstAddress(SafeItem, "frmWizard.GetEmailOld - " + common::AppTitle());
  if (!address)
    return std::string();
  try {
    auto utils = NewMAPIUtils();
    const safeitems::AddressEntryPtr entry = EntryOf(*utils, *address);
    std::string smtp = entry->SmtpAddress();
    if (!smtp.empty())
      return smtp;
    if (TypeOfFirstAddress(*SafeItem) != "EX")
      return runtime::Trim(*address);
    // The primary SMTP address among the proxies: its prefix is upper case,
    // the secondary ones' lower case.
    const com::Variant proxies = entry->Fields(com::Variant(kPrProxyAddresses));
    if (proxies.IsArray()) {
      for (const com::Variant& proxy : proxies.AsArray().Elements()) {
        const std::string text = recipients::ValueText(proxy);
        if (text.starts_with("SMTP:"))
          return text.substr(5);
      }
    }
    return std::string();
  } catch (...) {
    return *address;
  }
}

std::string frmWizard::GetContactEmail(std::shared_ptr<safeitems::SafeContactItem>& SafeItem) {
  const std::optional<std::string> address =
      ReadFirstAddress(SafeItem, "basGlobals.GetContactEmail");
  if (!address)
    return std::string();
  try {
    if (TypeOfFirstAddress(*SafeItem) != "EX")
      return *address;
    auto utils = NewMAPIUtils();
    return recipients::ValueText(EntryOf(*utils, *address)->Fields(com::Variant(kPrSmtpAddress)));
  } catch (...) {
    return *address;
  }
}

std::string frmWizard::GetEmail(std::shared_ptr<safeitems::SafeContactItem>& SafeItem) {
  const std::optional<std::string> address =
      ReadFirstAddress(SafeItem, "frmWizard.GetEmail - " + common::AppTitle());
  if (!address)
    return std::string();
  try {
    auto utils = NewMAPIUtils();
    return EntryOf(*utils, *address)->SmtpAddress();
  } catch (...) {
    return *address;
  }
}

}  // namespace corvane::wizard
