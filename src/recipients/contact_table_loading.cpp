// LoadContactsTableMethod: one contact folder into m_Rs from the folder's
// table (Outlook 2007 and later), one pass over its rows instead of opening
// every item. Only plain contacts ("IPM.Contact" exactly) make rows; a
// contact item is opened, through the safe wrapper, only for a row with an
// Exchange address to resolve. A bad table ends the load before any row; a
// bad row never ends it. The wizard's Cancel is not tested here.
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/ado/recordset.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/table.h"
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

constexpr const char* kContactClass = "IPM.Contact";

// The e-mail slots: the position of the type and of the address.
struct Slot {
  int16_t number;
  int32_t type;
  int32_t address;
};
constexpr Slot kSlots[] = {{1, cfiEmail1AddressType, cfiEMail1Address},
                           {2, cfiEmail2AddressType, cfiEmail2Address},
                           {3, cfiEmail3AddressType, cfiEmail3Address}};

std::string TableText(outlook::Row& row, std::string_view column) {
  return ValueText(row.Value(column));
}

}  // namespace

void frmWizard::LoadContactsTableMethod(std::shared_ptr<outlook::Folder>& oFld) {
  const std::string title = "ContactsLoadTableMethod - " + common::AppTitle();
  auto report = [&title] {
    const com::ComError error = common::CurrentError("LoadContactsTableMethod");
    forms::MsgBox("Error " + std::to_string(error.Number()) + ": \r\n" + error.Description(),
                  forms::vbInformation, title);
  };
  // Before the first row: the table and its columns.
  outlook::TablePtr table;
  std::vector<std::string> columns;
  com::SafeArray* values = nullptr;
  try {
    if (common::GetOutlookVersionNumber() < 12)
      return;
    if (!oFld)
      throw com::ComError(com::err::kObjectVariableNotSet);
    table = oFld->GetTable("");
    outlook::ColumnsPtr tableColumns = table->Columns();
    tableColumns->RemoveAll();
    const com::SafeArray& names = varFieldList.AsArray();
    columns.resize(static_cast<size_t>(names.UBound() + 1));
    for (int32_t i = names.LBound(); i <= names.UBound(); ++i) {
      if (i == cfiStrName)
        continue;
      columns[static_cast<size_t>(i)] = runtime::CStr(names[i]);
      tableColumns->Add(columns[static_cast<size_t>(i)]);
    }
    tableColumns->Add("MessageClass");
    values = &varFieldValues.AsArray();
    if (!m_Rs)
      throw com::ComError(com::err::kObjectVariableNotSet);
  } catch (...) {
    report();
    return;
  }

  ContactRowAdder adder(varFieldList);
  com::SafeArray& row = *values;
  std::string failures;
  outlook::NameSpacePtr mapi;
  while (true) {
    try {
      if (table->EndOfTable())
        break;
    } catch (...) {
      // A table that cannot say where it ends cannot be read on.
      report();
      break;
    }
    try {
      const outlook::RowPtr tableRow = table->GetNextRow();
      if (!tableRow)
        break;
      if (TableText(*tableRow, "MessageClass") == kContactClass) {
        runtime::DoEvents();
        for (size_t i = 1; i < columns.size(); ++i)
          row[static_cast<int32_t>(i)] = TableText(*tableRow, columns[i]);
        row[cfiStrName] = ComposeContactName(
            TableText(*tableRow, "FirstName"), TableText(*tableRow, "LastName"),
            TableText(*tableRow, "EMail1Address"), TableText(*tableRow, "CompanyName"));
        // Exchange addresses, whatever case their type is written in.
        bool exchange = false;
        for (const Slot& slot : kSlots)
          exchange = exchange || runtime::UCase(ValueText(row[slot.type])) == "EX";
        if (exchange) {
          if (!mapi)
            mapi =
                outlook::As<outlook::Application>(common::OutlookAppEnsure())->GetNamespace("MAPI");
          auto contact = NewSafeContactItem();
          contact->SetItem(mapi->GetItemFromID(ValueText(row[cfiEntryID])));
          for (const Slot& slot : kSlots) {
            if (runtime::UCase(ValueText(row[slot.type])) != "EX")
              continue;
            int16_t number = slot.number;
            row[slot.address] = GetSMTPAddr(contact, number);
          }
        }
        if (!adder.Add(*m_Rs, varFieldValues)) {
          failures += "\r\n" + ValueText(row[cfiStrName]);
        } else {
          if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
            m_Rs->Delete();
          ContactsLoadStatus();
        }
      }
    } catch (...) {
      const com::ComError error = common::CurrentError("LoadContactsTableMethod");
      if (error.Number() == kValueRefused)
        failures += "\r\n" + ValueText(row[cfiStrName]);
      else
        report();
    }
    ContactsLoadStatus();
  }
  ShowContactLoadFailures(failures);
  common::RedemptionCleanup();
}

}  // namespace corvane::wizard
