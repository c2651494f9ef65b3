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
