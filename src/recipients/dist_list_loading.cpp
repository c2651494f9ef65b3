// LoadDistListValues, DistListMembers and GetDLValFromAddrsEntry: the
// distribution lists ticked on the source page into m_Rs, one row per
// member with an SMTP address, read from the member's address entry
// through the safe-item library; and the list branch of ListsLoad.
//
// A member whose entry cannot be read is named in UnreadMemberNames (shown
// by ListsLoad at the end); a member whose contact is gone (0x8000FFFF
// while its row is built) is asked about until the user silences the
// question. Nested personal lists are not expanded here.
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "merge/display_name_parsing.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/safe_items.h"
#include "recipients/contact_field_index.h"
#include "recipients/contact_loading_support.h"
#include "recipients/dist_list_fields.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

using namespace recipients;

constexpr const char* kSafeDistListProgId = "crvRedemption.crvSafeDistList";
// The member's contact cannot be found (deleted or moved).
constexpr int32_t kMemberContactMissing = static_cast<int32_t>(0x8000FFFF);

template <class T>
std::shared_ptr<T> NewLibraryObject(const char* progId) {
  auto object = std::dynamic_pointer_cast<T>(com::CreateObject(progId));
  if (!object)
    throw com::ComError(com::err::kTypeMismatch);
  return object;
}

outlook::NameSpacePtr MapiNamespace() {
  return outlook::As<outlook::Application>(common::OutlookAppEnsure())->GetNamespace("MAPI");
}

// The utilities are bound on Outlook 2002 and later; on Outlook 2000 they
// are left as created.
bool BindsUtilities() {
  const std::string version = common::GetOutlookVersion();
  return version == "10" || version == "11" || common::GetOutlookVersionNumber() >= 12;
}

std::string EntryText(safeitems::AddressEntry& entry, uint32_t tag) {
  return ValueText(entry.Fields(com::Variant(static_cast<int32_t>(tag))));
}

}  // namespace

com::Variant frmWizard::LoadDistListValues(std::shared_ptr<outlook::Folder>& fld,
                                           std::string& strDistListEntryID) {
  if (!fld)
    throw com::ComError(com::err::kObjectVariableNotSet);
  const std::string storeId = fld->StoreID();
  auto list = outlook::As<outlook::DistListItem>(
      MapiNamespace()->GetItemFromID(strDistListEntryID, storeId));
  DistListMembers(list);
  return com::Variant();
}

void frmWizard::DistListMembers(std::shared_ptr<outlook::DistListItem>& DistList) {
  // 1.
  auto safeList = NewLibraryObject<safeitems::SafeDistList>(kSafeDistListProgId);
  safeList->SetItem(DistList);
  auto utils = NewLibraryObject<safeitems::MAPIUtils>(common::kMAPIUtilsProgId);
  if (BindsUtilities())
    utils->SetMAPIOBJECT(MapiNamespace()->MAPIOBJECT());
  // 2.
  runtime::DoEvents();
  blnListsLoading = true;
  const int32_t count = safeList->MemberCount();
  // 3.
  for (int32_t i = 1; i <= count; ++i) {
    runtime::DoEvents();
    if (blnCancel) {
      RecordsetCreate();
      blnListsLoading = false;
      return;
    }
    try {
      std::shared_ptr<safeitems::AddressEntry> entry = safeList->GetMember(i)->AddressEntry();
      if (!entry)
        throw com::ComError(com::err::kObjectVariableNotSet);
      const std::string type = entry->Type();
      if (type == "MAPIPDL" || type == "UNKNOWN")
        continue;
      std::string name;
      if (EntryText(*entry, kTagAddressType) == "SMTP") {
        name = safeList->GetMember(i)->Name();
      } else {
        name = entry->Name();
        if (runtime::Trim(name).empty())
          name = safeList->GetMember(i)->Name();
      }
      int32_t position = i;
      GetDLValFromAddrsEntry(entry, position, name);
    } catch (...) {
      UnreadMemberNames += DistList->GetMember(i)->Name() + "\r\n";
    }
  }
  // 4. The objects go with this call; blnListsLoading is ListsLoad's to clear.
}

void frmWizard::GetDLValFromAddrsEntry(std::shared_ptr<safeitems::AddressEntry>& objAddrEntry,
                                       int32_t& indx, std::string& DispalyName) {
  try {
    if (!objAddrEntry)
      throw com::ComError(com::err::kObjectVariableNotSet);
    safeitems::AddressEntry& entry = *objAddrEntry;
    com::SafeArray& row = varFieldValues.AsArray();
    // 1.
    const std::string company = EntryText(entry, kTagCompanyName);
    row[cfiCompanyName] = company;
    const std::string email = entry.SmtpAddress();
    row[cfiEMail1Address] = email;
    // 2. No address, no row.
    if (!email.empty()) {
      // 3. As read.
      std::string lastName = EntryText(entry, kTagSurname);
      std::string firstName = EntryText(entry, kTagGivenName);
      // 4.
      std::string name = firstName + " " + lastName;
      if (!company.empty())
        name += "(" + company + ")";
      if (runtime::Trim(name).empty()) {
        firstName = merge::FirstNameFromDisplayName(DispalyName);
        lastName = merge::LastNameFromDisplayName(DispalyName);
        name = DispalyName;
      }
      row[cfiStrName] = runtime::Trim(name);
      row[cfiLastName] = lastName;
      row[cfiFirstName] = firstName;
      // 5. Prefix, given, middle, last name and generation, one blank apart.
      std::string fullName = EntryText(entry, kTagDisplayNamePrefix);
      for (const std::string& part : {firstName, EntryText(entry, kTagMiddleName), lastName,
                                      EntryText(entry, kTagGeneration)})
        fullName = runtime::Trim(fullName) + " " + part;
      fullName = runtime::Trim(fullName);
      // A full name that says nothing more than the address (none at all,
      // or the address itself) gives way to the member's display name.
      if (!DispalyName.empty() && (fullName.empty() || fullName == email))
        fullName = DispalyName;
      row[cfiFullName] = fullName;
      // 6.
      const bool exchange = EntryText(entry, kTagAddressType) == "EX";
      for (int32_t index = cfiTitle; index <= kContactFieldLast; ++index) {
        if (index == cfiEntryID)
          row[index] = std::to_string(indx);
        else
          row[index] = EntryText(entry, DistListFieldTag(index, exchange));
      }
      // 7. The row and both flags in one AddNew; then the filter.
      std::vector<std::string> names;
      std::vector<com::Variant> values;
      const auto& fieldNames = varFieldList.AsArray().Elements();
      names.reserve(fieldNames.size() + 2);
      for (const com::Variant& n : fieldNames)
        names.push_back(runtime::CStr(n));
      values.assign(row.Elements().begin(), row.Elements().end());
      names.emplace_back(kTickedColumn);
      values.emplace_back(std::string("False"));
      names.emplace_back(kDoNotSendToColumn);
      values.emplace_back(std::string("False"));
      if (!m_Rs)
        throw com::ComError(com::err::kObjectVariableNotSet);
      m_Rs->AddNew(names, values);
      if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
        m_Rs->Delete();
    }
    // 8. For every member, added or not.
    ContactsLoadStatus();
  } catch (...) {
    const com::ComError error = common::CurrentError("GetDLValFromAddrsEntry");
    if (error.Number() == kMemberContactMissing) {
      if (blnShowMissingMemberMsg) {
        const int32_t answer = forms::MsgBox(
            "Could not find Contact \"" + DispalyName + "\". " +
                "It may have been deleted or moved from its original location.\r\n\r\n"
                "Would you like to supress this message if this error occurs for "
                "other members of the Distribution Lists?",
            forms::vbInformation | forms::vbYesNo,
            "Problem loading members - " + common::AppTitle());
        if (answer == forms::vbYes)
          blnShowMissingMemberMsg = false;
      }
    } else {
      forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                    "GetDLValFromAddressEntry - " + common::AppTitle());
    }
  }
}

void frmWizard::DistListsLoad() {
  const outlook::NameSpacePtr mapi = MapiNamespace();
  forms::ListItems& sources = lstViewSource.ListItems();
  for (int32_t i = 1; i <= sources.Count(); ++i) {
    const std::shared_ptr<forms::ListItem>& source = sources.Item(i);
    if (!source->Checked)
      continue;
    SelectedListEntry entry = SelectedListOf(*source);
    outlook::FolderPtr folder = mapi->GetFolderFromID(entry.FolderEntryID, entry.StoreID);
    LoadDistListValues(folder, entry.ListEntryID);
  }
}

}  // namespace corvane::wizard
