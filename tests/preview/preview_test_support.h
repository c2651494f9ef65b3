// Test support for the preview: the merge tests' profile and wizard, a
// composed template e-mail, the recipients of tests/fixtures/preview loaded
// through the wizard's CSV pages, the preview page entered, and readers of
// the rendered pages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../merge/mails_make_test_support.h"
#include "filesources/cls_external_file_info.h"
#include "platform/ado/recordset.h"
#include "platform/outlook/mail_item.h"
#include "preview/preview_tokens.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview::testing {

inline std::filesystem::path PreviewFixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "preview" / name;
}

// The number of times `what` occurs in `text`.
inline size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

class PreviewTest : public merge::testing::MailsMakeTest {
 protected:
  // A template e-mail in Drafts chosen on page 0, with its own CC and BCC
  // (empty for none).
  outlook::MailItemPtr Compose(const std::string& subject, const std::string& html,
                               const std::string& cc = "", const std::string& bcc = "") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetHTMLBody(html);
    if (!cc.empty())
      mail->SetCC(cc);
    if (!bcc.empty())
      mail->SetBCC(bcc);
    mail->Recipients()->ResolveAll();
    mail->Save();
    ChooseTemplate(mail);
    return mail;
  }

  // The fixture's recipients ("Email" the address, "Name" the display).
  void LoadRecipients(std::vector<int32_t> ticked = {}) {
    LoadCsvFile(PreviewFixture("recipients.csv"), "Email", "Name", std::move(ticked));
  }

  // A file source of `rows` ticked recipients ("Person k", "person.k@...",
  // first name "Pk"), made straight into m_Rs as the CSV loader leaves it.
  void LargeList(int32_t rows) {
    wizard::frmWizard& w = W();
    w.optCSV.SetValue(true);
    std::vector<std::string> header = {"Name", "Email", "FirstName"};
    auto info = std::make_shared<filesources::clsExternalFileInfo>();
    for (std::string& name : header)
      info->AddToRS(name, "Sheet1", 1, true);
    w.oclsExtFileInfo = info;
    w.RecordsetCreate_ExternalFile();
    std::vector<std::string> columns = header;
    columns.push_back(wizard::kDoNotSendToColumn);
    columns.push_back(wizard::kTickedColumn);
    for (int32_t r = 1; r <= rows; ++r) {
      const std::string k = std::to_string(r);
      w.m_Rs->AddNew(columns,
                     {com::Variant("Person " + k), com::Variant("person." + k + "@example.org"),
                      com::Variant("P" + k), com::Variant("False"), com::Variant("True")});
    }
    std::vector<com::Variant> list(header.begin(), header.end());
    for (const char* flag :
         {wizard::kDuplicatesColumn, wizard::kDoNotSendToColumn, wizard::kTickedColumn})
      list.emplace_back(flag);
    w.varFieldList = com::Variant(com::SafeArray::Of(list));
    w.cboEmail.Clear();
    w.cboEmail.AddItem("Email");
    w.cboEmail.SetListIndex(0);
    w.cboName.Clear();
    w.cboName.AddItem(" < No Name >");
    w.cboName.AddItem("Name");
    w.cboName.SetListIndex(1);
  }

  // The preview page entered as Next from the cases page enters it.
  void EnterPreview() {
    wizard::frmWizard& w = W();
    int16_t page = wizard::kPagePreview;
    int16_t next = wizard::kDirectionNext;
    w.SetStep(page, next);
  }

  // The value of a column in the ticked row at that preview position.
  std::string ValueAt(int32_t position, const std::string& column) {
    wizard::frmWizard& w = W();
    const int32_t keep = w.m_Rs->AbsolutePosition();
    w.m_Rs->SetAbsolutePosition(position);
    const std::string value = runtime::CStr(w.m_Rs->Fields(column).Value());
    w.m_Rs->SetAbsolutePosition(keep);
    return value;
  }

  std::filesystem::path PageFile() const { return WorkingFolderPath() / kPageFileName; }
  std::filesystem::path TemplateFile() const { return WorkingFolderPath() / kTemplateFileName; }
  std::string Page() const { return common::testing::ReadFile(PageFile()); }
};

}  // namespace corvane::preview::testing
