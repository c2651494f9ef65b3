// The members of Outlook's object model that Outlook 2000's object library
// lacks: the Select Names dialog's Recipients (Count, Item), a recipient's
// AddressEntry with AddressEntryUserType and GetExchangeUser, the Exchange
// user's Name and PrimarySmtpAddress, and a folder's FolderPath.
//
// The library for Outlook 2007 and later calls them through their typed
// interfaces; the library for Outlook 2000 to 2003 is bound to the older
// object library, which does not know them, and calls them by name at run
// time on untyped objects, with the same arguments and results.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/conversions.h"

namespace corvane::legacy {

#ifdef CORVANE_LEGACY
inline constexpr bool kObjectModelByName = true;
#else
inline constexpr bool kObjectModelByName = false;
#endif

namespace detail {
inline com::Variant Get(const com::ObjectPtr& object, const char* name) {
  return com::CallByName(object, name, com::CallKind::PropertyGet);
}
}  // namespace detail

// dialog.Recipients.Count; 0 without a dialog.
inline int32_t PickedNamesCount(const com::ObjectPtr& dialog) {
  if (!dialog)
    return 0;
  if constexpr (kObjectModelByName) {
    return runtime::CLng(detail::Get(detail::Get(dialog, "Recipients").AsObject(), "Count"));
  } else {
    return outlook::As<outlook::SelectNamesDialog>(dialog)->Recipients()->Count();
  }
}

// dialog.Recipients.Item(index).AddressEntry; nullptr while unresolved.
inline com::ObjectPtr PickedAddressEntry(const com::ObjectPtr& dialog, int32_t index) {
  if constexpr (kObjectModelByName) {
    const com::ObjectPtr recipients = detail::Get(dialog, "Recipients").AsObject();
    const com::ObjectPtr recipient =
        com::CallByName(recipients, "Item", com::CallKind::Method, com::Variant(index)).AsObject();
    return detail::Get(recipient, "AddressEntry").AsObject();
  } else {
    return outlook::As<outlook::SelectNamesDialog>(dialog)
        ->Recipients()
        ->Item(index)
        ->AddressEntry();
  }
}

// entry.AddressEntryUserType.
inline outlook::OlAddressEntryUserType AddressEntryUserTypeOf(const com::ObjectPtr& entry) {
  if constexpr (kObjectModelByName) {
    return static_cast<outlook::OlAddressEntryUserType>(
        runtime::CLng(detail::Get(entry, "AddressEntryUserType")));
  } else {
    return outlook::As<outlook::AddressEntry>(entry)->AddressEntryUserType();
  }
}

// entry.GetExchangeUser; nullptr for an entry that is no Exchange user.
inline outlook::ExchangeUserPtr ExchangeUserOf(const com::ObjectPtr& entry) {
  if constexpr (kObjectModelByName) {
    return outlook::As<outlook::ExchangeUser>(
        com::CallByName(entry, "GetExchangeUser", com::CallKind::Method).AsObject());
  } else {
    return outlook::As<outlook::AddressEntry>(entry)->GetExchangeUser();
  }
}

// user.Name.
inline std::string ExchangeUserName(const com::ObjectPtr& user) {
  if constexpr (kObjectModelByName) {
    return runtime::CStr(detail::Get(user, "Name"));
  } else {
    return outlook::As<outlook::ExchangeUser>(user)->Name();
  }
}

// user.PrimarySmtpAddress.
inline std::string ExchangeUserSmtpAddress(const com::ObjectPtr& user) {
  if constexpr (kObjectModelByName) {
    return runtime::CStr(detail::Get(user, "PrimarySmtpAddress"));
  } else {
    return outlook::As<outlook::ExchangeUser>(user)->PrimarySmtpAddress();
  }
}

// folder.FolderPath.
inline std::string FolderPathOf(const com::ObjectPtr& folder) {
  if constexpr (kObjectModelByName) {
    return runtime::CStr(detail::Get(folder, "FolderPath"));
  } else {
    return outlook::As<outlook::Folder>(folder)->FolderPath();
  }
}

}  // namespace corvane::legacy
