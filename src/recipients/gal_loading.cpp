// LoadGLobalAddrList: the Global Address List into m_Rs through the
// safe-item library, one row per mail user with an SMTP address.
//
// An entry that cannot be resolved (by its address, nor by its SMTP
// address) or read is passed over, and the entries passed over are named
// once when the list is done, so the user never goes on with a list that is
// silently short. Errors of the list itself end the load with its message;
// the rows added before stay.
#include <array>
#include <cstdint>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/mapi_utils.h"
#include "recipients/contact_field_index.h"
#include "recipients/contact_loading_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

using namespace recipients;

constexpr const char* kAddressListsProgId = "crvRedemption.crvAddressLists";
// PR_DISPLAY_TYPE asked for as VB's hex text, and the global list's value.
constexpr const char* kDisplayTypeTag = "&H39000003";
constexpr int32_t kGlobalDisplayType = 0x20000;
constexpr int32_t kSmtpAddressTag = 0x39FE001E;
constexpr int32_t kObjectTypeTag = 0x0FFE0003;
constexpr int32_t kMailUser = 6;

// The property behind each of the 61 fields; 0 for the fields made here
// (strName, FullName, EntryID) and for EMail1Address, read first.
constexpr std::array<uint32_t, kContactFieldCount> kFieldTags = {
    0,          0,          0x3A11001E, 0x3A06001E, 0,          0x3A16001E, 0x3A45001E, 0x3A18001E,
    0x3A19001E, 0x3A15001E, 0,          0x9001001E, 0x801A001E, 0x3A4F001E, 0x3A17001E, 0x3A30001E,
    0x3A2E001E, 0x3A42001E, 0x3A27001E, 0x3A26001E, 0x3A2A001E, 0x804A001E, 0x3A28001E, 0x8045001E,
    0x3A23001E, 0x3A51001E, 0x3A08001E, 0x3A57001E, 0x8082001E, 0x8080001E, 0x3A59001E, 0x3A5A001E,
    0x3A5B001E, 0x3A5E001E, 0x3A5C001E, 0x3A5D001E, 0x3A25001E, 0x3A09001E, 0x3A27001E, 0x3A26001E,
    0x3A2A001E, 0x3A2B001E, 0x3A28001E, 0x3A29001E, 0x3A19001E, 0x3A46001E, 0x3A48001E, 0x3A4E001E,
    0x804F001E, 0x8050001E, 0x8051001E, 0x8052001E, 0x802B001E, 0x3A41001E, 0x8093001E, 0x8090001E,
    0x80A3001E, 0x80A0001E, 0x3A1C001E, 0x8092001E, 0x80A2001E,
};

com::Variant TagValue(uint32_t tag) {
  return com::Variant(static_cast<int32_t>(tag));
}

// The directory entry a list entry stands for: by its address, else by its
// SMTP address; nullptr when neither resolves.
safeitems::AddressEntryPtr Resolve(safeitems::MAPIUtils& utils, safeitems::AddressEntry& entry) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      const std::string text = attempt == 0 ? entry.Address() : entry.SmtpAddress();
      if (auto recipient = utils.CreateRecipient(text, false))
        if (auto resolved = recipient->AddressEntry())
          return resolved;
    } catch (const com::ComError&) {
      // Not resolved this way.
    }
  }
  return nullptr;
}

// What names a passed entry in the closing message.
std::string EntryLabel(safeitems::AddressEntry& entry, int32_t position) {
  try {
    const std::string name = entry.Name();
    if (!runtime::Trim(name).empty())
      return name;
  } catch (const com::ComError&) {
  }
  return "(entry " + std::to_string(position) + ")";
}

}  // namespace

void frmWizard::LoadGLobalAddrList() {
  const std::string title = "LoadGLobalAddrList - " + common::AppTitle();
  const auto report = [&] {
    const com::ComError error = common::CurrentError("LoadGLobalAddrList");
    forms::MsgBox(common::ErrorText(error), forms::vbInformation | forms::vbOKOnly, title);
  };
  // 1. to 3. The library's objects and the list whose display type is the
  // global list's.
  std::shared_ptr<safeitems::MAPIUtils> utils;
  std::shared_ptr<safeitems::AddressEntries> entries;
  int32_t count = 0;
  com::SafeArray* values = nullptr;
  try {
    values = &varFieldValues.AsArray();
    if (!m_Rs)
      throw com::ComError(com::err::kObjectVariableNotSet);
    const auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    auto lists =
        std::dynamic_pointer_cast<safeitems::AddressLists>(com::CreateObject(kAddressListsProgId));
    utils = std::dynamic_pointer_cast<safeitems::MAPIUtils>(
        com::CreateObject(common::kMAPIUtilsProgId));
    if (!lists || !utils)
      throw com::ComError(com::err::kTypeMismatch);
    if (common::GetOutlookVersion() != "9" && common::GetOutlookVersionNumber() < 12)
      utils->SetMAPIOBJECT(app->Session()->MAPIOBJECT());
    for (int32_t j = 1; j <= lists->Count(); ++j) {
      const auto list = lists->Item(j);
      auto listEntries = list->AddressEntries();
      const com::Variant displayType = list->Fields(com::Variant(std::string(kDisplayTypeTag)));
      if (!displayType.IsEmpty() && runtime::CLng(displayType) == kGlobalDisplayType) {
        entries = std::move(listEntries);
        break;
      }
    }
    if (!entries)
      return;
    // 4.
    blnListsLoading = true;
    count = entries->Count();
  } catch (...) {
    report();
    return;
  }
  // 5. Every entry.
  ContactRowAdder adder(varFieldList);
  std::string passed;
  for (int32_t i = 1; i <= count; ++i) {
    runtime::DoEvents();
    if (blnCancel) {
      RecordsetCreate();
      blnListsLoading = false;
      passed.clear();
      break;
    }
    safeitems::AddressEntryPtr entry;
    try {
      entry = entries->Item(i);
    } catch (...) {
      report();
      return;
    }
    try {
      const safeitems::AddressEntryPtr resolved = Resolve(*utils, *entry);
      if (!resolved) {
        passed += "\r\n" + EntryLabel(*entry, i);
        ContactsLoadStatus();
        continue;
      }
      com::SafeArray& row = *values;
      std::string email = ValueText(resolved->Fields(TagValue(kSmtpAddressTag)));
      const com::Variant objectType = resolved->Fields(TagValue(kObjectTypeTag));
      if (objectType.IsEmpty() || runtime::CLng(objectType) != kMailUser)
        email.clear();
      row[cfiEMail1Address] = email;
      if (!email.empty()) {
        for (int32_t index = cfiLastName; index < kContactFieldCount; ++index) {
          if (index == cfiFullName)
            row[index] = entry->Name();
          else if (index == cfiEntryID)
            row[index] = std::to_string(i);
          else
            row[index] =
                ValueText(resolved->Fields(TagValue(kFieldTags[static_cast<size_t>(index)])));
        }
        // The company only in the full-name fall-back, right after it.
        std::string name = ValueText(row[cfiFirstName]) + " " + ValueText(row[cfiLastName]);
        if (runtime::Trim(name).empty()) {
          name = ValueText(row[cfiFullName]);
          const std::string company = ValueText(row[cfiCompanyName]);
          if (!company.empty())
            name += "(" + company + ")";
        }
        row[cfiStrName] = runtime::Trim(name);
        if (!adder.Add(*m_Rs, varFieldValues))
          passed += "\r\n" + EntryLabel(*entry, i);
        else if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
          m_Rs->Delete();
      }
    } catch (const com::ComError&) {
      passed += "\r\n" + EntryLabel(*entry, i);
    }
    ContactsLoadStatus();
  }
  if (!passed.empty())
    forms::MsgBox("Could not load the following entries of the Global Address List:\r\n" + passed,
                  forms::vbExclamation | forms::vbOKOnly, title);
}

}  // namespace corvane::wizard
