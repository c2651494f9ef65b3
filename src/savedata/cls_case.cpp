// clsCASE: the case table and its data e-mail (see cls_case.h).
#include "savedata/cls_case.h"

#include <span>

#include "common/app_globals.h"
#include "common/trace.h"
#include "platform/ado/recordset.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/runtime/conversions.h"
#include "savedata/data_email.h"
#include "savedata/default_folder.h"

namespace corvane::savedata {
// Keeps the case table in a data e-mail and gives its rows keys that survive reordering.
// CasesDataEmail describes the e-mail, and the methods hand it to the shared SavedTable helpers
// with callbacks: LoadList calls CaseMailOpen, which offers CaseMailGet as the source, which
// offers CaseMailMake for creating one. The loaded recordset lands in m_RsCASE, which RowKey and
// PositionOfKey read. Before a load those two answer "" and 0, and keys taken from one loaded
// table do not carry over to the next.
const std::string& CasesInitialBody() {
  // The rs:number attributes set the column order, whatever the order of the elements: strField2
  // is the fourth element but column 2. A new column needs its own number, and an attribute in
  // each row below if the starting cases are to have a value for it.
  static const std::string body = JoinLines({
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'",
      "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'",
      "xmlns:rs='urn:schemas-microsoft-com:rowset'",
      "xmlns:z='#RowsetSchema'>",
      "<s:Schema id='RowsetSchema'>",
      "    <s:ElementType name='row' content='eltOnly' rs:updatable='true'>",
      "        <s:AttributeType name='blnChecked' rs:number='5' rs:maydefer='true' "
      "rs:write='true' rs:basetable='tblCase'",
      "             rs:basecolumn='blnChecked'>",
      "            <s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strCondition' rs:number='3' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblCase'",
      "             rs:basecolumn='strCondition'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strField' rs:number='1' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblCase'",
      "             rs:basecolumn='strField'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strField2' rs:number='2' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblCase'",
      "             rs:basecolumn='strField2'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "        </s:AttributeType>",
      "        <s:AttributeType name='strValue' rs:number='4' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblCase'",
      "             rs:basecolumn='strValue'>",
      "            <s:datatype dt:type='string' dt:maxLength='255'/>",
      "             </s:AttributeType>",
      "        <s:extends type='rs:rowbase'/>",
      "    </s:ElementType>",
      "</s:Schema>",
      "<rs:data>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[FirstName]' strField2='' "
      "strValue=''/>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[LastName]' strField2='' "
      "strValue=''/>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[FullName]' strField2='' "
      "strValue=''/>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[CompanyName]' "
      "strField2='' strValue=''/>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[NickName]' strField2='' "
      "strValue=''/>",
      "    <z:row blnChecked='True' strCondition='IS EMPTY' strField='[JobTitle]' strField2='' "
      "strValue=''/>",
      "</rs:data>",
      "</xml>",
  });
  return body;
}

const DataEmailKind& CasesDataEmail() {
  // Filled by position, so the order must follow the fields of DataEmailKind. The initial body is
  // complete before this object is, and is therefore destroyed after it at exit.
  static const DataEmailKind kind{
      kCasesSubject,
      CasesInitialBody(),
      NoBreakSpaces::OutsideValues,
      "CaseSave",
      "The list of your CASES appears to be corrupted. ",
      false,
  };
  return kind;
}

// m_RsCASE is a reference to the base class's table variable, so whatever the base does with that
// variable shows up here, and the other way round.
clsCASE::clsCASE() : SavedTable(true), m_RsCASE(TableVariable()) {
  using Args = std::span<com::Variant>;
  RegisterSharedMembers("m_RsCASE");
  // strField2 is registered here and not with the shared members because the filter table has no
  // such column. The handlers read a[0] without testing the size, so the argument counts given
  // here must match what they use.
  Members()
      .Property(
          "strField2", [this] { return com::Variant(strField2()); },
          [this](const com::Variant& v) { SetstrField2(runtime::CStr(v)); })
      .Method("CaseSave", 1, [this](Args a) { return com::Variant(CaseSave(a[0])); })
      .Method("CaseMailMake", 1,
              [this](Args a) {
                // Held in a local because CaseMailMake wants a reference it may assign to; the
                // caller's argument keeps its own value.
                auto folder = outlook::As<outlook::Folder>(a[0].AsObject());
                return com::Variant(com::ObjectPtr(CaseMailMake(folder)));
              })
      .Method("CaseMailGet", 0,
              [this](Args) { return com::Variant(com::ObjectPtr(CaseMailGet())); })
      .Method("CaseMailOpen", 0, [this](Args) { return com::Variant(CaseMailOpen()); })
      .Method("LoadList", 0, [this](Args) { return com::Variant(LoadList()); })
      .Method("CreateCorvaneFolder", 0,
              [this](Args) {
                CreateCorvaneFolder();
                return com::Variant();
              })
      .Method("GetDefaultFolder", 0, [this](Args) { return com::Variant(GetDefaultFolder()); });
}

std::string clsCASE::strField2() {
  // Even reading the property clears the error report, so a caller interested in an earlier error
  // must look at it first.
  ClearErrorReport();
  return m_strField2;
}

void clsCASE::SetstrField2(const std::string& value) {
  ClearErrorReport();
  // Only the buffered value changes; no row of m_RsCASE is touched here.
  m_strField2 = value;
}

bool clsCASE::CaseSave(const com::Variant& rs) {
  common::WriteLog("clsCASE.CaseSave");
  // Writes the recordset passed in and leaves the choice to the caller; SaveTable passes m_RsCASE.
  return SaveDataTable(
      CasesDataEmail(), [this] { return CaseMailGet(); }, rs);
}

outlook::MailItemPtr clsCASE::CaseMailMake(outlook::FolderPtr& objFolder) {
  common::WriteLog("clsCASE.CaseMailMake");
  return MakeDataMail(objFolder, CasesDataEmail());
}

outlook::MailItemPtr clsCASE::CaseMailGet() {
  common::WriteLog("clsCASE.CaseMailGet");
  return GetDataMail(CasesDataEmail(),
                     [this](outlook::FolderPtr& folder) { return CaseMailMake(folder); });
}

bool clsCASE::CaseMailOpen() {
  common::WriteLog("clsCASE.CaseMailOpen");
  ado::RecordsetPtr rs;
  // No step for the loaded table is passed, so unlike clsAdvFilter this class sets no sort order
  // here, and the ticks stay as they were saved.
  const bool loaded = LoadDataTable(
      CasesDataEmail(), [this] { return CaseMailGet(); }, rs);
  // Replaces the table even after a failed load. Row keys handed out earlier belong to the old
  // recordset and have to be fetched again through RowKey.
  m_RsCASE = com::Variant(rs);
  return loaded;
}

bool clsCASE::LoadList() {
  common::WriteLog("clsCASE.LoadList");
  // Cleared first, so that errors from before this call are not mistaken for errors of the load.
  ClearErrorReport();
  return CaseMailOpen();
}

void clsCASE::CreateCorvaneFolder() {
  common::WriteLog("clsCASE.CreateCorvaneFolder");
  // The folder test and the e-mail maker go in as callbacks, so both run through this object's own
  // logged methods.
  CreateSettingsFolderWithMail(
      CasesDataEmail(), [this] { return GetDefaultFolder(); },
      [this](outlook::FolderPtr& folder) { return CaseMailMake(folder); }, common::AppTitle());
}

bool clsCASE::GetDefaultFolder() {
  common::WriteLog("clsCASE.GetDefaultFolder");
  return SettingsFolderExists();
}

// The key is the row's bookmark, which the recordset keeps for the row's
// lifetime.
std::string clsCASE::RowKey(int32_t position) {
  ClearErrorReport();
  // IsNothing is asked only once the Variant is known to hold an object; before the first load it
  // is Empty.
  if (!m_RsCASE.IsObject() || m_RsCASE.IsNothing())
    return "";
  const com::Variant bookmark = Recordset()->BookmarkAt(position);
  // An absent bookmark becomes "", the same answer as for a table that is not loaded, so "" always
  // means that there is no row.
  return bookmark.IsEmpty() ? std::string() : runtime::CStr(bookmark);
}

int32_t clsCASE::PositionOfKey(const std::string& key) {
  ClearErrorReport();
  // An empty key must be turned away here: RowKey gives "" when it finds no bookmark, and the
  // comparison below could otherwise take that for a match.
  if (key.empty() || !m_RsCASE.IsObject() || m_RsCASE.IsNothing())
    return 0;
  const int32_t count = Recordset()->RecordCount();
  // Searches by position because sorting changes where a row stands but not its bookmark. With
  // three rows, the key of the row now standing last is found on the third pass and gives 3; the
  // key of a removed row matches none of them and gives 0.
  for (int32_t position = 1; position <= count; ++position) {
    if (RowKey(position) == key)
      return position;
  }
  return 0;
}

}  // namespace corvane::savedata
