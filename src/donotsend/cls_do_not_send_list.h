// clsDoNotSendList: the do-not-send table, the addresses the merge wizard
// leaves out of its recipients. The table (tblDoNotSendList, one text field
// strEMail) is a recordset in memory, kept between uses as ADO XML in the
// body of the data e-mail "Corvane Do not Send List" of the settings folder.
// Each user makes an instance, loads the table, works on it, saves it when
// it changed it and lets it go: the data e-mail is the only shared state.
//
// An address is stored with every apostrophe written twice ("o''neil@x");
// the editor shows that form and the marking of recipients reads it back.
// The presence test, the sort and the marking ignore letter case; the
// comparison of two tables and the duplicate removal count it.
//
// A public creatable class (Corvane.clsDoNotSendList): every member can also
// be called by name. InitialiseRS, AddToRS, AbsolutePosition, RecordCount,
// GetRS_DoNotSendList, IsSame_DoNotSendList, DuplicatesRemove and
// SortByEmail raise their errors (com::ComError) to the caller; the others
// report theirs in a message box and return False or nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/outlook/fwd.h"

namespace corvane::savedata {
struct DataEmailKind;
}

namespace corvane::donotsend {

inline constexpr const char* kDoNotSendSubject = "Corvane Do not Send List";
// The recipient recordset's flag column that the marking sets.
inline constexpr const char* kDoNotSendFlagColumn = "Orvath_CRV_DoNotSendTo";

// The body a new data e-mail gets: the table's schema and no rows.
const std::string& DoNotSendInitialBody();
// The data e-mail's description for the shared data-e-mail steps.
const savedata::DataEmailKind& DoNotSendDataEmail();

// The stored form of an address: every apostrophe doubled.
std::string DoNotSendStoredForm(const std::string& address);
// The address a stored form stands for: each doubled apostrophe read as one.
std::string DoNotSendUnstoredForm(const std::string& stored);

class clsDoNotSendList : public com::DispatchObject {
 public:
  clsDoNotSendList();

  std::string TypeName() const override { return "clsDoNotSendList"; }

  // The table's recordset; Empty until InitialiseRS or a load.
  com::Variant mRSNew;

  // The address copied by the last AbsolutePosition.
  const std::string& strDNSLEMail() const { return m_strDNSLEMail; }

  // A new, open, empty scratch table (strEMail: adVarChar, 1000) in mRSNew.
  void InitialiseRS();
  // Adds the stored form of the address unless the table holds it (letter
  // case ignored); writes the stored form back into strEmail. True when a
  // row was added.
  bool AddToRS(std::string& strEmail);
  // Moves to the 1-based row and copies its strEMail.
  void AbsolutePosition(int16_t& intPos);
  // The number of rows (error 6 above 32767).
  int16_t RecordCount();
  // Sets Orvath_CRV_DoNotSendTo to "True" on every row of the recipient
  // recordset whose column strEmailFieldName holds an address of the table
  // (letter case ignored); leaves the recordset sorted by that column.
  // Never writes "False". The column is taken by its name and the stored
  // addresses are read back as the addresses they stand for, so brackets,
  // blanks and apostrophes in either change nothing; the recipients are
  // walked once, whatever the length of the table.
  void SetDoNotSendToIn_RS(com::Variant& m_MainRs, std::string& strEmailFieldName);
  // Deletes the row at the 1-based position; False when there is none.
  bool EmailRemoveFromRS(int16_t& intdeletepostition);
  // Writes the table into the data e-mail's body; True when saved.
  bool DoNotSendListSave();
  // The data e-mail, made when missing; nullptr without a settings folder.
  outlook::MailItemPtr DoNotSendMailGet();
  // Makes the data e-mail with the empty table in the folder.
  outlook::MailItemPtr DoNotSendListMailMake(outlook::FolderPtr& objFolder);
  // Loads the table from the data e-mail, sorted by address; True when
  // loaded. A body that is no table: the corrupted-list message, False, and
  // the body stays as it is.
  bool DoNotSendListMailOpen();
  bool LoadDoNotSendList() { return DoNotSendListMailOpen(); }
  // Sets m_TmpRS to the table's recordset itself (not a copy).
  void GetRS_DoNotSendList(com::Variant& m_TmpRS);
  // True when m_TmpRS holds the same addresses (letter case counting).
  bool IsSame_DoNotSendList(com::Variant& m_TmpRS);
  // Deletes empty and repeated (letter case counting) addresses.
  void DuplicatesRemove();
  // Sorts the table by address.
  void SortByEmail();

 private:
  // The recordset in mRSNew; error 424 when it holds none.
  ado::RecordsetPtr Table() const;
  void RegisterMembers();
  // The addresses of the table, folded as the recordset's filter compares
  // them, for AddToRS's presence test: made from every row when first
  // needed, kept as AddToRS adds rows, made again when mRSNew holds another
  // recordset or this class removed rows. So the test costs the same
  // however long the table is.
  std::unordered_set<std::string>& Present(const ado::RecordsetPtr& rs);
  void ForgetPresent() { m_presentOf.reset(); }

  std::string m_strDNSLEMail;
  std::unordered_set<std::string> m_present;
  std::weak_ptr<ado::Recordset> m_presentOf;
};

}  // namespace corvane::donotsend
