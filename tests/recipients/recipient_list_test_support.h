// Test support for the recipient list: the stand-in Outlook on a
// personal-folders mailbox (where the do-not-send table's data e-mail
// lives), a wizard made for the test, and helpers that add rows to m_Rs as
// the loaders do and read columns back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "donotsend/cls_do_not_send_list.h"
#include "filesources/cls_external_file_info.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "savedata/data_email_test_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::recipients::testing {

using Row = std::vector<std::pair<std::string, std::string>>;

class RecipientListTest : public savedata::testing::DataEmailTest {
 protected:
  void SetUp() override {
    DataEmailTest::SetUp();
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
  }
  void TearDown() override {
    wizard.reset();
    forms::ReleaseAllDefaults();
    DataEmailTest::TearDown();
  }

  // An Outlook-source list (e-mail column Email1Address) made empty.
  void OutlookList() {
    wizard->optOutlookContacts.SetValue(true);
    wizard->cboEmail.SetText("Email1Address");
    wizard->RecordsetCreate();
  }
  // A file-source list with these first-sheet fields.
  void FileList(const std::vector<std::string>& fields, const std::string& emailField) {
    wizard->optCSV.SetValue(true);
    auto info = std::make_shared<filesources::clsExternalFileInfo>();
    for (std::string f : fields)
      info->AddToRS(f, "Sheet1", 1, true);
    wizard->oclsExtFileInfo = info;
    wizard->cboEmail.SetText(emailField);
    wizard->RecordsetCreate_ExternalFile();
  }

  // Adds a row as the loaders do: one AddNew by names, then both flags "False".
  void AddRow(const Row& row) {
    std::vector<std::string> names;
    std::vector<com::Variant> values;
    for (const auto& [name, value] : row) {
      names.push_back(name);
      values.push_back(com::Variant(value));
    }
    wizard->m_Rs->AddNew(names, values);
    wizard->m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant(std::string("False")));
    wizard->m_Rs->Fields(wizard::kDoNotSendToColumn).SetValue(com::Variant(std::string("False")));
  }
  void AddEmails(const std::vector<std::string>& emails) {
    for (const auto& e : emails)
      AddRow({{"EMail1Address", e}, {"strName", "n " + e}});
  }

  // The column's values over the view of m_Rs now in force ("" for Null);
  // the cursor ends on the first row.
  std::vector<std::string> Column(const std::string& name) {
    std::vector<std::string> out;
    auto& rs = *wizard->m_Rs;
    if (rs.RecordCount() == 0)
      return out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
      const com::Variant v = rs.Fields(name).Value();
      out.push_back(v.IsNull() ? std::string() : runtime::CStr(v));
    }
    rs.MoveFirst();
    return out;
  }
  // The value of a column in every row, keyed by another column, over all rows.
  std::vector<std::pair<std::string, std::string>> Pairs(const std::string& key,
                                                         const std::string& value) {
    wizard->m_Rs->SetFilter("");
    std::vector<std::pair<std::string, std::string>> out;
    const auto keys = Column(key);
    const auto values = Column(value);
    for (size_t i = 0; i < keys.size(); ++i)
      out.emplace_back(keys[i], values[i]);
    return out;
  }

  // The do-not-send table's data e-mail with these stored addresses.
  void DoNotSend(const std::vector<std::string>& addresses) {
    std::string body = donotsend::DoNotSendInitialBody();
    std::string rows;
    for (const auto& a : addresses)
      rows += "    <z:row strEMail='" + a + "'/>\r\n";
    body.insert(body.find("</rs:data>"), rows);
    PutDataMail(donotsend::kDoNotSendSubject, body);
  }

  std::shared_ptr<wizard::frmWizard> wizard;
};

}  // namespace corvane::recipients::testing
