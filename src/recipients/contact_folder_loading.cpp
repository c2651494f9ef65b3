// ContactsLoad and ContactsLoadOld: one contact folder into m_Rs. A folder
// of a personal-folders store on Outlook 2007 and later goes to the folder
// table (LoadContactsTableMethod) when fast loading is allowed; any other
// is read item by item through the safe contact wrapper. The two loaders
// differ in how the first address is resolved, which contacts make a row,
// and whether an error in the item loop ends the load:
//
//                     ContactsLoad                  ContactsLoadOld
//   first address     GetSMTPAddr for "EX"          GetEmailOld
//   kept when         any of its three addresses    its first address
//   wrapper           a new one for every item      one for the folder
//   error in loop     reported, next item           reported, load ends
//
// Also the contact-folder branch of ListsLoad.
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_stores.h"
#include "platform/ado/recordset.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "recipients/contact_field_index.h"
#include "recipients/contact_loading_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

using namespace recipients;

// On unless set otherwise: a missing value reads as "True", and any text other than exactly "True"
// turns the folder table off.
constexpr const char* kFastLoadingSetting = "UseFastLoadingMethod";
// Only whether it is empty counts. Any text, even "0" or "False", selects ContactsLoad in
// ContactFoldersLoad.
constexpr const char* kContactsLoadMethodSetting = "ContactsLoad Method";

// What stands for the failing item after "Contact : ".
std::string ItemText(const outlook::OutlookItemPtr& item) {
  // Called while an error is already being reported, so a second error from the same item is
  // swallowed and the message still appears. The item is null when fetching it was what failed.
  try {
    return item ? item->Subject() : std::string();
  } catch (...) {
    return std::string();
  }
}

}  // namespace

// Both public loaders share ContactsLoadItems and differ only in the flag they pass; the subfolder
// argument has no effect in either.
int32_t frmWizard::ContactsLoad(std::shared_ptr<outlook::Folder>& oFolder,
                                bool& /*boolSubFolders*/) {
  return ContactsLoadItems(oFolder, false);
}

int32_t frmWizard::ContactsLoadOld(std::shared_ptr<outlook::Folder>& oFolder,
                                   bool& /*boolSubFolders*/) {
  return ContactsLoadItems(oFolder, true);
}

// Picks the label of the step the wizard is on and repaints it at once, as the loading loop keeps
// the window busy.
void frmWizard::ContactsLoadStatus() {
  forms::Label& label = intCurrentStep == 2 ? lblStatusStepOutlook : lblStatusStep2;
  label.SetCaption("Loading Contacts " + std::to_string(m_Rs_Recordcount()) + " ...");
  label.Refresh();
}

// Prepares the folder, then reads its items one at a time. The result is the number of items in
// the folder, not of rows: 10 items with 3 kept give 10. It is 0 when the table method did the
// work, the folder is not for contacts, the user cancelled, or the load ended on an error.
int32_t frmWizard::ContactsLoadItems(std::shared_ptr<outlook::Folder>& oFolder, bool oldRules) {
  const std::string appTitle = common::AppTitle();
  // Tells the error messages how far the work had got; it is the number shown after "Line: ".
  int step = 1;
  // Before the first item.
  outlook::ItemsPtr items;
  int32_t count = 0;
  std::shared_ptr<safeitems::SafeContactItem> wrapper;
  com::SafeArray* values = nullptr;
  const com::SafeArray* names = nullptr;
  try {
    if (!oFolder)
      throw com::ComError(com::err::kObjectVariableNotSet);
    if (common::GetOutlookVersionNumber() > 11 &&
        common::GetSettingValue(kFastLoadingSetting, "True") == "True" &&
        common::IsKnownStoreProvider(oFolder)) {
      LoadContactsTableMethod(oFolder);
      return 0;
    }
    step = 2;
    // A folder of another kind is passed over without a message.
    if (oFolder->DefaultItemType() != outlook::OlItemType::olContactItem)
      return 0;
    step = 3;
    items = oFolder->Items();
    count = items->Count();
    common::RedemptionCleanup();
    wrapper = NewSafeContactItem();
    // These point into the wizard's own arrays, so what the loop writes to a row is what the adder
    // receives in varFieldValues.
    values = &varFieldValues.AsArray();
    names = &varFieldList.AsArray();
    if (!m_Rs)
      throw com::ComError(com::err::kObjectVariableNotSet);
  } catch (...) {
    // An error in the preparation ends the load under both sets of rules, since there is nothing
    // to loop over; only the message differs.
    const com::ComError error = common::CurrentError("ContactsLoad");
    if (oldRules) {
      forms::MsgBox("Line: " + std::to_string(step) + "\r\n" + common::ErrorText(error),
                    forms::vbInformation, "ContactsLoad");
    } else {
      forms::MsgBox("Error " + std::to_string(error.Number()) + ": \r\n" + error.Description(),
                    forms::vbInformation, "ContactsLoad - " + appTitle);
    }
    return 0;
  }

  ContactRowAdder adder(varFieldList);
  com::SafeArray& row = *values;
  const com::SafeArray& fieldNames = *names;
  // Reads the property whose name stands at the same position in varFieldList, so both arrays must
  // keep the ContactFieldIndex order. The wrapper is captured by reference, so a new one made for
  // the next item is picked up here.
  auto read = [&](int32_t index) { return wrapper->Property(runtime::CStr(fieldNames[index])); };
  auto text = [&](int32_t index) { return ValueText(read(index)); };
  // Entries 54 and 56 by their types at 59 and 60.
  auto otherAddresses = [&] {
    // The types come first because they decide the addresses: "EX" is resolved through
    // GetSMTPAddr, anything else, such as "SMTP", is taken as it stands.
    row[cfiEmail2AddressType] = text(cfiEmail2AddressType);
    row[cfiEmail3AddressType] = text(cfiEmail3AddressType);
    int16_t slot = 2;
    row[cfiEmail2Address] = ValueText(row[cfiEmail2AddressType]) == "EX"
                                ? GetSMTPAddr(wrapper, slot)
                                : text(cfiEmail2Address);
    slot = 3;
    row[cfiEmail3Address] = ValueText(row[cfiEmail3AddressType]) == "EX"
                                ? GetSMTPAddr(wrapper, slot)
                                : text(cfiEmail3Address);
  };
  std::string failures;
  if (!oldRules)
    runtime::DoEvents();
  for (int32_t i = 1; i <= count; ++i) {
    step = 3;
    runtime::DoEvents();
    // DoEvents just above lets a click on a cancel button set this flag, so it is tested before
    // each item.
    if (blnCancel) {
      RecordsetCreate();
      blnListsLoading = false;
      return 0;
    }
    outlook::OutlookItemPtr item;
    try {
      // Outlook collections count from 1. A contacts folder can also hold distribution lists,
      // which the class test leaves out.
      item = items->Item(i);
      if (item->Class() == outlook::OlObjectClass::olContact) {
        wrapper->SetItem(item);
        // 4. The addresses.
        step = 4;
        if (oldRules) {
          row[cfiEMail1Address] = GetEmailOld(wrapper);
        } else {
          const std::string first = text(cfiEMail1Address);
          int16_t slot = 1;
          if (runtime::Trim(first).empty())
            row[cfiEMail1Address] = std::string();
          else if (text(cfiEmail1AddressType) == "EX")
            row[cfiEMail1Address] = GetSMTPAddr(wrapper, slot);
          else
            row[cfiEMail1Address] = first;
          otherAddresses();
        }
        // 5. Acceptance.
        step = 5;
        // Text of spaces counts as no address. Under the old rules the second and third addresses
        // have not been read yet and still hold an earlier contact's values, so only the first may
        // be tested.
        auto has = [&](int32_t index) { return !runtime::Trim(ValueText(row[index])).empty(); };
        const bool kept =
            oldRules ? has(cfiEMail1Address)
                     : has(cfiEMail1Address) || has(cfiEmail2Address) || has(cfiEmail3Address);
        if (kept) {
          // 6. The display name.
          step = 6;
          // Comes after the addresses because the first address, already resolved, is one of the
          // parts of the name.
          row[cfiStrName] =
              ComposeContactName(text(cfiFirstName), text(cfiLastName),
                                 ValueText(row[cfiEMail1Address]), text(cfiCompanyName));
          // 7. The other fields.
          step = 7;
          // Runs from 2 to 58. Positions 0 and 1 are filled already, and 59 and 60 come from
          // otherAddresses, so a kept contact overwrites the whole row and nothing of the previous
          // one remains.
          for (int32_t index = cfiLastName; index <= cfiMobileTelephoneNumber; ++index) {
            // Under the old rules the other addresses are read only here, once per kept contact,
            // when the loop reaches 54.
            if (index == cfiEmail2Address && oldRules)
              otherAddresses();
            // A plain read would put the unresolved address back over the SMTP form.
            if (index == cfiEmail2Address || index == cfiEmail3Address)
              continue;
            if (index == cfiBirthday || index == cfiAnniversary)
              row[index] = ContactDateText(read(index));
            else
              row[index] = read(index);
          }
          // 8. The row, whole or not at all.
          step = 8;
          // The filter is applied to a row already in the recordset, so the row is added first and
          // deleted again when it does not pass.
          if (!adder.Add(*m_Rs, varFieldValues))
            failures += "\r\n" + ValueText(row[cfiStrName]);
          else if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
            m_Rs->Delete();
        }
      }
      // 9.
      step = 9;
      if (!oldRules)
        wrapper = NewSafeContactItem();
    } catch (...) {
      const com::ComError error = common::CurrentError("ContactsLoad");
      if (oldRules) {
        forms::MsgBox("Line: " + std::to_string(step) + "\r\n" + common::ErrorText(error),
                      forms::vbInformation, "ContactsLoad");
        return 0;
      }
      // A refused value is noted by contact name for the one message after the loop, and does not
      // stop the load with a message of its own.
      if (error.Number() == kValueRefused) {
        failures += "\r\n" + ValueText(row[cfiStrName]);
      } else {
        forms::MsgBox("Line: " + std::to_string(step) + "\r\nContact : " + ItemText(item) +
                          "\r\nError " + std::to_string(error.Number()) + ": \r\n" +
                          error.Description(),
                      forms::vbInformation, "ContactsLoad - " + appTitle);
      }
      // An error before step 9 skipped the usual renewal, so it is done here and the next item
      // does not get the wrapper that failed. At step 9 the renewal itself failed and is not tried
      // again; the old wrapper then stays in use.
      try {
        if (!oldRules && step != 9)
          wrapper = NewSafeContactItem();
      } catch (...) {
      }
    }
    ContactsLoadStatus();
  }
  ShowContactLoadFailures(failures);
  common::RedemptionCleanup();
  return count;
}

// Loads the checked sources in list order, each through the loader chosen by the setting. The
// setting is read again for every folder, and the older loader is used when it is empty.
void frmWizard::ContactFoldersLoad() {
  const outlook::NameSpacePtr mapi =
      outlook::As<outlook::Application>(common::OutlookAppEnsure())->GetNamespace("MAPI");
  forms::ListItems& sources = lstViewSource.ListItems();
  for (int32_t i = 1; i <= sources.Count(); ++i) {
    const std::shared_ptr<forms::ListItem>& source = sources.Item(i);
    if (!source->Checked)
      continue;
    const SelectedListEntry& entry = SelectedListOf(*source);
    // The folder's id is passed with that of its store, so that a folder outside the default
    // mailbox is found as well.
    outlook::FolderPtr folder = mapi->GetFolderFromID(entry.FolderEntryID, entry.StoreID);
    bool subFolders = false;
    if (common::GetSettingValue(kContactsLoadMethodSetting).empty())
      ContactsLoadOld(folder, subFolders);
    else
      ContactsLoad(folder, subFolders);
  }
}

}  // namespace corvane::wizard
