// clsDoNotSendList: the do-not-send table and its data e-mail (see
// cls_do_not_send_list.h).
#include "donotsend/cls_do_not_send_list.h"

#include <unordered_set>
#include <utility>

#include "common/error_report.h"
#include "common/trace.h"
#include "platform/ado/criteria.h"
#include "platform/ado/value_compare.h"
#include "platform/com/com_error.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/runtime/conversions.h"
#include "savedata/data_email.h"

namespace corvane::donotsend {
namespace {

// Keeps the do-not-send addresses in an ADO recordset and exchanges that table with a data e-mail
// through the savedata procedures. The table comes from a fresh scratch recordset, from loading
// the e-mail or from a caller that sets it by name, and the methods that work on it raise until
// one of these has happened. Addresses are stored with their apostrophes doubled and turned back
// only when they are compared with plain ones. A set of case-folded keys beside the table speeds
// up the presence test and has to be dropped when rows are deleted or the table is replaced.
constexpr const char* kEMailField = "strEMail";
constexpr const char* kSortByEMail = "strEMail ASC";
// The scratch table's field: adVarChar of at most 1000 characters.
constexpr int32_t kScratchFieldSize = 1000;

// A field's text; Null reads as "".
std::string TextOf(const com::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? std::string() : runtime::CStr(value);
}

std::string EMailOf(ado::Recordset& rs) {
  return TextOf(rs.Fields(kEMailField).Value());
}

// The table is held in a Variant, which can be empty or hold some other object. The cast is
// checked here so that callers get either a recordset or an error, never null.
ado::RecordsetPtr RecordsetOf(const com::Variant& v) {
  auto rs = std::dynamic_pointer_cast<ado::Recordset>(v.AsObject());
  if (!rs)
    throw com::ComError(com::err::kObjectRequired);
  return rs;
}

}  // namespace

// The XML form in which ADO saves a recordset: a schema with the one address column, then an empty
// data section. Loaded as it stands it gives a table without rows. The column name has to match
// the field name that the methods use.
const std::string& DoNotSendInitialBody() {
  static const std::string body = savedata::JoinLines({
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'",
      "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'",
      "xmlns:rs='urn:schemas-microsoft-com:rowset'",
      "xmlns:z='#RowsetSchema'>",
      "<s:Schema id='RowsetSchema'>",
      "    <s:ElementType name='row' content='eltOnly' rs:updatable='true'>",
      "        <s:AttributeType name='strEMail' rs:number='1' rs:nullable='true' "
      "rs:maydefer='true' rs:write='true' rs:basetable='tblDoNotSendList'",
      "             rs:basecolumn='strEMail'>",
      "            <s:datatype dt:type='string' dt:maxLength='250'/>",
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

const savedata::DataEmailKind& DoNotSendDataEmail() {
  // Loading, saving and creating the e-mail all use this one description, so they agree on the
  // subject that identifies it and on the body it starts with. Being static, it outlives the calls
  // that hold a reference to it.
  static const savedata::DataEmailKind kind{
      kDoNotSendSubject,
      DoNotSendInitialBody(),
      savedata::NoBreakSpaces::Everywhere,
      "DoNotSendListSave",
      "The list of your 'DO NOT SEND LIST' appears to be corrupted. ",
      false,
  };
  return kind;
}

std::string DoNotSendStoredForm(const std::string& address) {
  std::string stored;
  stored.reserve(address.size());
  for (char c : address) {
    stored += c;
    if (c == '\'')
      stored += '\'';
  }
  return stored;
}

std::string DoNotSendUnstoredForm(const std::string& stored) {
  std::string address;
  address.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    address += stored[i];
    // Skips the second apostrophe of a pair: "o''neil" gives "o'neil", and four in a row give two.
    // A single one is kept as it is, and the length test stops the look-ahead at the last
    // character.
    if (stored[i] == '\'' && i + 1 < stored.size() && stored[i + 1] == '\'')
      ++i;
  }
  return address;
}

// Only the names are registered here. There is no table yet, so InitialiseRS, a load or an
// assignment to mRSNew has to come before the table is used.
clsDoNotSendList::clsDoNotSendList() {
  RegisterMembers();
}

ado::RecordsetPtr clsDoNotSendList::Table() const {
  return RecordsetOf(mRSNew);
}

void clsDoNotSendList::InitialiseRS() {
  common::WriteLog("clsDoNotSendList.InitialiseRS");
  auto rs = ado::Recordset::Create();
  // A recordset without a data source gets its fields before it is opened; ADO does not accept new
  // ones afterwards.
  rs->Fields().Append(kEMailField, ado::DataType::adVarChar, kScratchFieldSize);
  rs->Open();
  ForgetPresent();
  // Assigned last, so an error while the new recordset is being built leaves the previous table in
  // place.
  mRSNew = com::Variant(rs);
}

std::unordered_set<std::string>& clsDoNotSendList::Present(const ado::RecordsetPtr& rs) {
  // The remembered table is a weak reference: it does not keep an old table alive, and once that
  // table is gone it yields null, which never equals `rs`. A table replaced from outside is thus
  // noticed here, but rows deleted from the same table are not, hence ForgetPresent.
  if (m_presentOf.lock() == rs)
    return m_present;
  m_present.clear();
  // Every row, whatever filter the table has.
  ado::RecordsetPtr all = rs->Clone();
  // MoveFirst raises on a recordset without rows, so the empty case is left out.
  if (all->RecordCount() > 0) {
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) {
      const com::Variant value = all->Fields(kEMailField).Value();
      if (!value.IsNull() && !value.IsEmpty())
        m_present.insert(ado::FoldedKey(runtime::CStr(value)));
    }
  }
  // Set only after the whole walk, so a walk that fails is done again at the next call for this
  // table.
  m_presentOf = rs;
  return m_present;
}

bool clsDoNotSendList::AddToRS(std::string& strEmail) {
  common::WriteLog("clsDoNotSendList.AddToRS");
  // Changes the caller's string too. The key below is built from the stored form because Present
  // reads its keys from stored rows; a key from the plain form would miss addresses with an
  // apostrophe.
  strEmail = DoNotSendStoredForm(strEmail);
  ado::RecordsetPtr rs = Table();
  // The presence test ignores letter case, as a filter on the field does.
  std::unordered_set<std::string>& present = Present(rs);
  std::string key = ado::FoldedKey(strEmail);
  if (present.contains(key))
    return false;
  rs->AddNew();
  rs->Fields(kEMailField).SetValue(com::Variant(strEmail));
  rs->Update();
  // Comes after Update, so an address whose row could not be written is not remembered as present.
  present.insert(std::move(key));
  return true;
}

// Moves the table's cursor to a row counted from 1 in the current sort order and copies its
// address, still in stored form, for strDNSLEMail to return.
void clsDoNotSendList::AbsolutePosition(int16_t& intPos) {
  ado::RecordsetPtr rs = Table();
  rs->SetAbsolutePosition(static_cast<int32_t>(intPos));
  m_strDNSLEMail = runtime::CStr(rs->Fields(kEMailField).Value());
}

int16_t clsDoNotSendList::RecordCount() {
  return runtime::CInt(com::Variant(Table()->RecordCount()));
}

void clsDoNotSendList::SetDoNotSendToIn_RS(com::Variant& m_MainRs, std::string& strEmailFieldName) {
  common::WriteLog("clsDoNotSendList.SetDoNotSendToIn_RS");
  common::ReportErrors("clsDoNotSendList.SetDoNotSendToIn_RS", [&] {
    auto main = std::dynamic_pointer_cast<ado::Recordset>(m_MainRs.AsObject());
    if (!main || main->RecordCount() == 0)
      return;
    // The caller's recordset stays sorted by its address column after this call.
    main->SetSort(std::vector<ado::SortKey>{{strEmailFieldName, false}});
    // The listed addresses as the recordset's equality sees them (letter
    // case ignored), so the recipients are walked once rather than searched
    // once per listed address.
    std::unordered_set<std::string> listed;
    ado::RecordsetPtr table = Table();
    const int16_t count = RecordCount();
    for (int16_t i = 1; i <= count; ++i) {
      table->SetAbsolutePosition(static_cast<int32_t>(i));
      listed.insert(ado::FoldedKey(DoNotSendUnstoredForm(EMailOf(*table))));
    }
    // Both field objects are fetched once and follow the cursor, so in the loop they refer to the
    // row it has reached.
    ado::Field email = main->Fields(strEmailFieldName);
    ado::Field flag = main->Fields(kDoNotSendFlagColumn);
    for (main->MoveFirst(); !main->IsEOF(); main->MoveNext()) {
      const com::Variant value = email.Value();
      // Only matches are written. Other rows keep the flag they had, so this call never clears
      // one.
      if (!value.IsNull() && listed.contains(ado::FoldedKey(TextOf(value))))
        flag.SetValue(com::Variant("True"));
    }
  });
}

bool clsDoNotSendList::EmailRemoveFromRS(int16_t& intdeletepostition) {
  common::WriteLog("clsDoNotSendList.EmailRemoveFromRS");
  bool removed = false;
  common::ReportErrors("EmailRemoveFromRS", [&] {
    ado::RecordsetPtr rs = Table();
    const int32_t count = rs->RecordCount();
    // Positions run from 1 to the row count in the current sort order. Anything else, or an empty
    // table, returns False without touching the cursor.
    if (count == 0 || intdeletepostition < 1 || intdeletepostition > count)
      return;
    rs->MoveFirst();
    rs->SetAbsolutePosition(static_cast<int32_t>(intdeletepostition));
    if (rs->IsBOF() || rs->IsEOF())
      return;
    rs->Delete();
    // Without this the deleted address would still count as present, and AddToRS would refuse to
    // add it again.
    ForgetPresent();
    removed = true;
  });
  return removed;
}

bool clsDoNotSendList::DoNotSendListSave() {
  common::WriteLog("clsDoNotSendList.DoNotSendListSave");
  return savedata::SaveDataTable(
      DoNotSendDataEmail(), [this] { return DoNotSendMailGet(); }, mRSNew);
}

outlook::MailItemPtr clsDoNotSendList::DoNotSendMailGet() {
  common::WriteLog("clsDoNotSendList.DoNotSendMailGet");
  // The callback creates the data e-mail in the folder it is handed, which keeps finding the
  // e-mail in savedata while its making stays a member of this class.
  return savedata::GetDataMail(DoNotSendDataEmail(), [this](outlook::FolderPtr& folder) {
    return DoNotSendListMailMake(folder);
  });
}

outlook::MailItemPtr clsDoNotSendList::DoNotSendListMailMake(outlook::FolderPtr& objFolder) {
  common::WriteLog("clsDoNotSendList.DoNotSendListMailMake");
  return savedata::MakeDataMail(objFolder, DoNotSendDataEmail());
}

bool clsDoNotSendList::DoNotSendListMailOpen() {
  common::WriteLog("clsDoNotSendList.DoNotSendListMailOpen");
  ado::RecordsetPtr rs;
  const bool loaded = savedata::LoadDataTable(
      DoNotSendDataEmail(), [this] { return DoNotSendMailGet(); }, rs,
      [](ado::Recordset& table) {
        // Sorting is limited to a table with rows; an empty one is passed on as loaded.
        if (table.RecordCount() > 0)
          table.SetSort(kSortByEMail);
      });
  ForgetPresent();
  // Takes over whatever the load left in `rs`, also when it returns False, so the table held
  // before is given up in every case.
  mRSNew = com::Variant(rs);
  return loaded;
}

void clsDoNotSendList::GetRS_DoNotSendList(com::Variant& m_TmpRS) {
  // Hands out the table itself and not a copy: cursor moves, sorting and edits by the receiver act
  // on this object's table.
  m_TmpRS = com::Variant(Table());
}

bool clsDoNotSendList::IsSame_DoNotSendList(com::Variant& m_TmpRS) {
  common::WriteLog("clsDoNotSendList.IsSame_DoNotSendList");
  ado::RecordsetPtr table = Table();
  ado::RecordsetPtr other = RecordsetOf(m_TmpRS);
  if (table->RecordCount() != other->RecordCount())
    return false;
  // Past the count test, a zero here means that both are empty. The same recordset on both sides
  // has to be answered here too, since the loop would move its single cursor twice per round.
  if (table->RecordCount() == 0 || table == other)
    return true;
  // Both are put in the same order, so the comparison ignores the order in which addresses were
  // added. It changes the sorting and position of both tables, including the caller's.
  table->SetSort(kSortByEMail);
  other->SetSort(kSortByEMail);
  table->MoveFirst();
  other->MoveFirst();
  while (!table->IsEOF()) {
    // Compares the stored text exactly, so unlike the presence test it treats a change of letter
    // case as a difference.
    if (EMailOf(*table) != EMailOf(*other))
      return false;
    table->MoveNext();
    other->MoveNext();
  }
  return true;
}

void clsDoNotSendList::DuplicatesRemove() {
  common::WriteLog("clsDoNotSendList.DuplicatesRemove");
  ado::RecordsetPtr rs = Table();
  if (rs->RecordCount() == 0)
    return;
  ForgetPresent();
  rs->SetSort(kSortByEMail);
  rs->MoveFirst();
  bool haveKept = false;
  std::string lastKept;
  while (!rs->IsEOF()) {
    std::string address = EMailOf(*rs);
    if (address.empty() || (haveKept && address == lastKept)) {
      // The cursor stays on the deleted row until it is moved, so the MoveNext below is right for
      // both branches and skips no row.
      rs->Delete();
    } else {
      lastKept = std::move(address);
      haveKept = true;
    }
    rs->MoveNext();
  }
}

void clsDoNotSendList::SortByEmail() {
  Table()->SetSort(kSortByEMail);
}

// --- calls by name -------------------------------------------------------------

namespace {

// A null pointer becomes a Variant holding Nothing, so a caller by name can test the result as an
// object even when no e-mail was found.
com::Variant ObjectOrNothing(const com::ObjectPtr& object) {
  return object ? com::Variant(object) : com::Variant(nullptr);
}

}  // namespace

void clsDoNotSendList::RegisterMembers() {
  using Args = std::span<com::Variant>;
  // Links names to members for callers that reach the object by name; the number is the count of
  // arguments. The lambdas hold `this`, so they are valid only as long as this very object.
  Members()
      .Property(
          "mRSNew", [this] { return mRSNew; }, [this](const com::Variant& v) { mRSNew = v; })
      .Property("strDNSLEMail", [this] { return com::Variant(m_strDNSLEMail); })
      .Method("InitialiseRS", 0,
              [this](Args) {
                InitialiseRS();
                return com::Variant();
              })
      .Method("AddToRS", 1,
              [this](Args a) {
                std::string address = runtime::CStr(a[0]);
                const bool added = AddToRS(address);
                // Copies the stored form back into the argument, so a caller by name sees the same
                // change as a C++ caller of AddToRS.
                a[0] = com::Variant(address);
                return com::Variant(added);
              })
      .Method("AbsolutePosition", 1,
              [this](Args a) {
                int16_t position = runtime::CInt(a[0]);
                AbsolutePosition(position);
                return com::Variant();
              })
      .Method("RecordCount", 0, [this](Args) { return com::Variant(RecordCount()); })
      .Method("SetDoNotSendToIn_RS", 2,
              [this](Args a) {
                std::string column = runtime::CStr(a[1]);
                // The first argument is passed on as the Variant itself, while the column name
                // needs a string variable to bind to the reference parameter and is copied back
                // afterwards.
                SetDoNotSendToIn_RS(a[0], column);
                a[1] = com::Variant(column);
                return com::Variant();
              })
      .Method("EmailRemoveFromRS", 1,
              [this](Args a) {
                int16_t position = runtime::CInt(a[0]);
                return com::Variant(EmailRemoveFromRS(position));
              })
      .Method("DoNotSendListSave", 0, [this](Args) { return com::Variant(DoNotSendListSave()); })
      .Method("DoNotSendMailGet", 0, [this](Args) { return ObjectOrNothing(DoNotSendMailGet()); })
      .Method("DoNotSendListMailMake", 1,
              [this](Args a) {
                auto folder = outlook::As<outlook::Folder>(a[0].AsObject());
                return ObjectOrNothing(DoNotSendListMailMake(folder));
              })
      .Method("DoNotSendListMailOpen", 0,
              [this](Args) { return com::Variant(DoNotSendListMailOpen()); })
      .Method("LoadDoNotSendList", 0, [this](Args) { return com::Variant(LoadDoNotSendList()); })
      .Method("GetRS_DoNotSendList", 1,
              [this](Args a) {
                GetRS_DoNotSendList(a[0]);
                return com::Variant();
              })
      .Method("IsSame_DoNotSendList", 1,
              [this](Args a) { return com::Variant(IsSame_DoNotSendList(a[0])); })
      .Method("DuplicatesRemove", 0,
              [this](Args) {
                DuplicatesRemove();
                return com::Variant();
              })
      .Method("SortByEmail", 0, [this](Args) {
        SortByEmail();
        return com::Variant();
      });
}

}  // namespace corvane::donotsend
