// Test support for the wizard's navigation: the stand-in Outlook on a
// profile with two accounts, a contacts folder and a directory user, the
// wizard as the apartment's default instance loaded as a merge start loads
// it, message boxes answered by the text they hold (OK, or Yes, unless the
// test says otherwise), and the road through the pages as a person clicks
// it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox/mailbox_test_support.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "savedata/data_email_test_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard::testing {

inline constexpr const char* kNavigationProfile = R"({
  "outlook_version": "16.0.0.4266",
  "editor": "html",
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "locale": "en-US",
  "clock": "2026-12-21 09:00:00",
  "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"},
               {"name": "Sales", "address": "sales@example.com", "user": "Ann Lee"}],
  "stores": [{"name": "Personal Folders", "kind": "pst", "default": true, "folders": [
    {"name": "Contacts", "items": [
      {"type": "contact", "FirstName": "Carl", "LastName": "Cole",
       "Email1Address": "carl@example.org"},
      {"type": "contact", "FirstName": "Dina", "LastName": "Dee",
       "Email1Address": "dina@example.org"},
      {"type": "contact", "FirstName": "Eli", "LastName": "Noaddr"}]}]}],
  "address_book": {"organization": "Example", "site": "First Site",
    "users": [{"id": "bea", "name": "Bea Boss", "alias": "bboss", "smtp": "boss@example.com"}]}
})";

class NavigationTest : public common::testing::MailboxTest {
 protected:
  void SetUp() override {
    StartText(kNavigationProfile);
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    common::testing::WizardStartSettled();
    // Tip 3 (editing the e-mail) is not shown either.
    common::SaveSettingValue("Disabled Tips", "2;3;");
    Ui().OnMessage(forms::TextMatch::Any(),
                   [this](const forms::MessageBoxRequest& request) {
                     for (const auto& [part, answer] : answers_)
                       if (request.text.find(part) != std::string::npos ||
                           request.title.find(part) != std::string::npos)
                         return answer;
                     const int32_t buttons = request.style & forms::kMsgBoxButtonsMask;
                     return buttons == forms::vbYesNo || buttons == forms::vbYesNoCancel
                                ? forms::vbYes
                                : forms::vbOK;
                   })
        .Always();
  }
  void TearDown() override {
    if (forms::HasDefault<frmWizard>() && Wizard().IsLoaded())
      Wizard().Unload();
    forms::ReleaseAllDefaults();
    MailboxTest::TearDown();
  }

  // A message box whose text or title holds `part` gets this answer.
  void Answer(const std::string& part, int32_t answer) {
    answers_.insert(answers_.begin(), {part, answer});
  }

  frmWizard& Wizard() { return forms::Default<frmWizard>(); }
  // Loads the wizard as a merge start does: from a main window, or on the
  // e-mail of the compose window in front.
  frmWizard& Open(bool fromMainWindow, bool onOpenEmail) {
    common::Globals().gblnWizardInitiatedAtExplorer = fromMainWindow;
    Wizard().blnMailInspOpen = onOpenEmail;
    Wizard().Load();
    return Wizard();
  }
  // A new e-mail in a compose window of its own (saved, so it has an id).
  outlook::MailItemPtr Compose(const std::string& subject, const std::string& html,
                               const std::string& to = "") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetHTMLBody(html);
    if (!to.empty())
      mail->SetTo(to);
    mail->Save();
    mail->Display();
    return mail;
  }

  // A template of the profile's Templates folder: that subject, a To
  // recipient and a text naming the subject.
  outlook::MailItemPtr TemplateMail(const std::string& subject) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetTo("kept@example.org");
    mail->SetHTMLBody("<p>Dear [FirstName], " + subject + "</p>");
    mail->Save();
    return outlook::As<outlook::MailItem>(mail->Move(common::GetTemplatesFolder()));
  }

  // The buttons, as a click on them.
  void Nav(int32_t button) { Wizard().cmdNav_Click(button); }
  void Next() { Nav(kNavNext); }
  void Back() { Nav(kNavBack); }
  // Puts the page on show without its work.
  void ShowPage(int16_t page) { Wizard().setStep_WordEditor(page); }

  // A CSV file of the scratch folder with that text.
  std::filesystem::path Csv(const std::string& name, const std::string& text) {
    const std::filesystem::path file = scratch_.path() / name;
    common::testing::WriteFile(file, text);
    return file;
  }
  // From page 1 to the tick page of a CSV source, the e-mail and name
  // columns chosen on page 3.
  void CsvToTickPage(const std::filesystem::path& file, const std::string& emailColumn,
                     const std::string& nameColumn) {
    frmWizard& w = Wizard();
    ASSERT_EQ(w.CurrentStep(), kPageChooseSource);
    w.optCSV.SetValue(true);
    w.txtFilePath.SetText(file.string());
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageSourceLists) << Ui().Report();
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageFileFields) << Ui().Report();
    Select(w.cboEmail, emailColumn);
    Select(w.cboName, nameColumn);
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageTickRecipients) << Ui().Report();
  }
  // From page 1 to the tick page of the Outlook contacts, every folder
  // the wizard ticks on page 2 loaded.
  void ContactsToTickPage() {
    frmWizard& w = Wizard();
    ASSERT_EQ(w.CurrentStep(), kPageChooseSource);
    w.optOutlookContacts.SetValue(true);
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageSourceLists) << Ui().Report();
    Next();
    ASSERT_EQ(w.CurrentStep(), kPageTickRecipients) << Ui().Report();
  }
  // Ticks every row shown on page 4 ("Select All"), then unticks the rows
  // at the 1-based positions of `untick` in the grid's order, keeping the
  // grid's ticked count as the tick boxes keep it.
  void TickAllBut(const std::vector<int32_t>& untick = {}) {
    frmWizard& w = Wizard();
    w.cmdDataSelectAll_Click();
    int32_t ticked = w.m_Rs_Recordcount();
    for (int32_t position : untick) {
      w.m_Rs->SetAbsolutePosition(position);
      w.m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("False")));
      --ticked;
    }
    w.dgVData.SetTag(std::to_string(ticked));
  }
  // From the tick page to page 9 by Next.
  void OnToLastPage() {
    for (int16_t page = kPageReviewRecipients; page <= kPageCreateAndSend; ++page) {
      Next();
      ASSERT_EQ(Wizard().CurrentStep(), page) << Ui().Report();
    }
  }
  static void Select(forms::ComboBox& box, const std::string& entry) {
    for (int32_t i = 0; i < box.ListCount(); ++i) {
      if (box.List(i) == entry) {
        box.SetListIndex(i);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << entry;
  }

  // The titles of the message boxes shown from `from` on, without the
  // application title.
  std::vector<std::string> TitlesFrom(size_t from) {
    std::vector<std::string> out;
    const auto all = Ui().Messages();
    const std::string tail = " - " + common::AppTitle();
    for (size_t i = from; i < all.size(); ++i) {
      std::string title = all[i].title;
      if (title.size() >= tail.size() &&
          title.compare(title.size() - tail.size(), tail.size(), tail) == 0)
        title.erase(title.size() - tail.size());
      out.push_back(title);
    }
    return out;
  }
  size_t MessageCount() { return Ui().Messages().size(); }
  // The forms shown modally so far, by name.
  size_t FormsShown(const std::string& name) {
    size_t n = 0;
    for (const auto& f : Ui().Forms())
      n += f.form == name && f.modal ? 1 : 0;
    return n;
  }

  outlook::FolderPtr Folder(outlook::OlDefaultFolders f) { return Session()->GetDefaultFolder(f); }
  std::vector<outlook::MailItemPtr> MailsIn(outlook::OlDefaultFolders f) {
    std::vector<outlook::MailItemPtr> out;
    auto items = Folder(f)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i)
      if (auto m = outlook::As<outlook::MailItem>(items->Item(i)))
        out.push_back(m);
    return out;
  }

 private:
  std::vector<std::pair<std::string, int32_t>> answers_;
};

}  // namespace corvane::wizard::testing
