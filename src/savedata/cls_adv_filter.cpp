// clsAdvFilter: the filter table and its data e-mail (see cls_adv_filter.h).
#include "savedata/cls_adv_filter.h"

#include <span>

#include "common/trace.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "savedata/data_email.h"
#include "savedata/default_folder.h"

namespace corvane::savedata {
namespace {

// Ties the filter table to the shared data e-mail helpers of SavedTable. One DataEmailKind
// describes the e-mail, and the save, make, get and open methods each pass it on, adding callbacks
// into this object where a helper needs an e-mail or a folder. LoadList calls
// AdvanceFilterMailOpen, which offers AdvanceFilterMailGet as the source of the e-mail, which in
// turn offers AdvanceFilterMailMake for creating one. The loaded recordset ends up in
// m_RsAdvSettings, so a load has to come before any work on rows.
constexpr const char* kSortByField = "strField";
// The end of CreateCorvaneFolder's message of this class (a fixed name, not
// the application title).
constexpr const char* kCreateFolderMessageEnd = "Corvane";

}  // namespace

const std::string& AdvanceFilterInitialBody() {
  // Built on the first call and shared by later ones. The rs:number attributes carry the column
  // order, not the order of the elements: blnChecked is listed first but is column 4. Neighbouring
  // literals without a comma between them form one line of the body.
  static const std::string body = JoinLines({
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'",
      "    xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'",
      "    xmlns:rs='urn:schemas-microsoft-com:rowset'",
      "    xmlns:z='#RowsetSchema'>",
      "<s:Schema id='RowsetSchema'>",
      "    <s:ElementType name='row' content='eltOnly' rs:updatable='true'>",
      "        <s:AttributeType name='blnChecked' rs:number='4' rs:maydefer='true' "
      "rs:write='true' rs:basetable='tblAdvanceFilter'",
      "             rs:basecolumn='blnChecked'>",
      "            <s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strCondition' rs:number='2' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblAdvanceFilter'",
      "            rs:basecolumn='strCondition'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strField' rs:number='1' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblAdvanceFilter'",
      "             rs:basecolumn='strField'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strValue' rs:number='3' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblAdvanceFilter'",
      "             rs:basecolumn='strValue'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:extends type='rs:rowbase'/>",
      "    </s:ElementType>",
      "</s:Schema>",
      "<rs:data>",
      "</rs:data>",
      "</xml>",
  });
  return body;
}

const DataEmailKind& AdvanceFilterDataEmail() {
  // The values are matched to the fields of DataEmailKind by position, so a change to that
  // struct's field order has to be repeated here.
  static const DataEmailKind kind{
      kAdvanceFilterSubject,
      AdvanceFilterInitialBody(),
      NoBreakSpaces::OutsideValues,
      "AdvanceFilterMailSave",
      "The Advance Filter settings appears to be corrupted. ",
      true,
  };
  return kind;
}

// The base class is constructed first, so m_RsAdvSettings can be bound to its table variable: both
// names reach the same Variant. The handlers below capture this and are valid only while the
// object lives.
clsAdvFilter::clsAdvFilter() : SavedTable(false), m_RsAdvSettings(TableVariable()) {
  using Args = std::span<com::Variant>;
  RegisterSharedMembers("m_RsAdvSettings");
  Members()
      .Method("AdvanceFilterMailSave", 1,
              [this](Args a) { return com::Variant(AdvanceFilterMailSave(a[0])); })
      .Method("AdvanceFilterMailMake", 1,
              [this](Args a) {
                // A named variable is needed because AdvanceFilterMailMake takes a non-const
                // reference, which a temporary cannot bind to. Anything assigned to it there does
                // not reach a[0].
                auto folder = outlook::As<outlook::Folder>(a[0].AsObject());
                return com::Variant(com::ObjectPtr(AdvanceFilterMailMake(folder)));
              })
      .Method("AdvanceFilterMailGet", 0,
              [this](Args) { return com::Variant(com::ObjectPtr(AdvanceFilterMailGet())); })
      .Method("AdvanceFilterMailOpen", 0,
              [this](Args) { return com::Variant(AdvanceFilterMailOpen()); })
      .Method("LoadList", 0, [this](Args) { return com::Variant(LoadList()); })
      .Method("CreateCorvaneFolder", 0,
              [this](Args) {
                CreateCorvaneFolder();
                return com::Variant();
              })
      .Method("GetDefaultFolder", 0, [this](Args) { return com::Variant(GetDefaultFolder()); });
}

bool clsAdvFilter::AdvanceFilterMailSave(const com::Variant& rs) {
  common::WriteLog("clsAdvFilter.AdvanceFilterMailSave");
  // Saves the recordset it is given, which need not be the loaded one; SaveTable is the caller
  // that passes m_RsAdvSettings.
  return SaveDataTable(
      AdvanceFilterDataEmail(), [this] { return AdvanceFilterMailGet(); }, rs);
}

outlook::MailItemPtr clsAdvFilter::AdvanceFilterMailMake(outlook::FolderPtr& objFolder) {
  common::WriteLog("clsAdvFilter.AdvanceFilterMailMake");
  return MakeDataMail(objFolder, AdvanceFilterDataEmail());
}

outlook::MailItemPtr clsAdvFilter::AdvanceFilterMailGet() {
  common::WriteLog("clsAdvFilter.AdvanceFilterMailGet");
  return GetDataMail(AdvanceFilterDataEmail(),
                     [this](outlook::FolderPtr& folder) { return AdvanceFilterMailMake(folder); });
}

bool clsAdvFilter::AdvanceFilterMailOpen() {
  common::WriteLog("clsAdvFilter.AdvanceFilterMailOpen");
  ado::RecordsetPtr rs;
  const bool loaded = LoadDataTable(
      AdvanceFilterDataEmail(), [this] { return AdvanceFilterMailGet(); }, rs,
      [](ado::Recordset& table) {
        // A table made from the initial body has no rows and gets no sort order here, so rows
        // added to it later stay unsorted until a load finds them.
        if (table.RecordCount() > 0)
          table.SetSort(kSortByField);
      });
  // Assigned whether or not the load worked, so a failed load also replaces the table held before.
  m_RsAdvSettings = com::Variant(rs);
  return loaded;
}

bool clsAdvFilter::LoadList() {
  common::WriteLog("clsAdvFilter.LoadList");
  ClearErrorReport();
  if (!AdvanceFilterMailOpen())
    return false;
  ado::RecordsetPtr rs = Recordset();
  // Leaves before MoveFirst, which ADO refuses on an empty recordset. An empty table still counts
  // as loaded.
  if (rs->RecordCount() == 0)
    return true;
  // In memory only: the data e-mail keeps its ticks until the next save.
  for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
    rs->Fields("blnChecked").SetValue(com::Variant(false));
  // The loop leaves the cursor past the last row, so a caller must move to a row before reading
  // fields. Writing blnChecked does not reorder rows during the walk, because the sort is on
  // strField.
  return true;
}

void clsAdvFilter::CreateCorvaneFolder() {
  common::WriteLog("clsAdvFilter.CreateCorvaneFolder");
  CreateSettingsFolderWithMail(
      AdvanceFilterDataEmail(), [this] { return GetDefaultFolder(); },
      [this](outlook::FolderPtr& folder) { return AdvanceFilterMailMake(folder); },
      kCreateFolderMessageEnd);
}

bool clsAdvFilter::GetDefaultFolder() {
  common::WriteLog("clsAdvFilter.GetDefaultFolder");
  // clsCASE answers its method of the same name with SettingsFolderExists, a different test, so a
  // result from one class does not stand for the other.
  return StoredSettingsFolderMatches();
}

}  // namespace corvane::savedata
