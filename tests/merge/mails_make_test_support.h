// Test support for the merge run: the stand-in Outlook on the sending
// profile, a wizard whose recipient list is loaded from a CSV fixture of
// tests/fixtures/merge/merge_run as the CSV loader fills m_Rs, the sending
// pages set as a person leaves them, and readers of what the run made (the
// Drafts and Outbox items, the delivered .eml files and their envelopes).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/run_command.h"
#include "common/app_globals.h"
#include "filesources/cls_external_file_info.h"
#include "merge/send_using_pref_acct.h"
#include "merge/sending_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge::testing {

// One CSV file as records of fields (RFC 4180: quoted fields may hold
// commas, quotes doubled and line breaks). "@FIXTURES@" in a field becomes
// the fixtures folder, so a path column can name a fixture file.
inline std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else if (c == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !record.empty()) {
    record.push_back(field);
    records.push_back(record);
  }
  const std::string token = "@FIXTURES@";
  for (auto& r : records)
    for (auto& f : r)
      if (const size_t at = f.find(token); at != std::string::npos)
        f.replace(at, token.size(), CORVANE_FIXTURES_DIR);
  return records;
}

inline std::string RunFixture(const std::string& name) {
  return (std::filesystem::path(CORVANE_FIXTURES_DIR) / "merge" / "merge_run" / name).string();
}

class MailsMakeTest : public SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  }
  void TearDown() override {
    forms::ReleaseAllDefaults();
    SendingTest::TearDown();
  }
  // Starts again with the profile clock at that time ("2026-12-21 10:00:00").
  void StartAt(const std::string& clock) {
    std::string text = common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                 "merge" / "sending.json");
    const std::string key = "\"clock\": \"2026-12-21 09:00:00\"";
    text.replace(text.find(key), key.size(), "\"clock\": \"" + clock + "\"");
    forms::ReleaseAllDefaults();
    Start("16.0.0.4266", text);
  }

  // The wizard, loaded; the saved cases its load lists are not this run's
  // (a test adds its own), so the list starts empty.
  wizard::frmWizard& W() {
    wizard::frmWizard& w = forms::Default<wizard::frmWizard>();
    if (!casesCleared_) {
      casesCleared_ = true;
      w.Load();
      w.lstVReplaceFields.ListItems().Clear();
    }
    return w;
  }

  // The recipient list from a CSV fixture, read as a person's choices read
  // it: the CSV option and the file on the source page, Next to its list,
  // to its columns (the e-mail and name choices picked there) and to the
  // tick page, whose load fills m_Rs through ListsLoad. Then the rows
  // `ticked` (1-based file rows, all when empty) are ticked.
  void LoadCsv(const std::string& fixture, const std::string& emailColumn,
               const std::string& nameColumn, std::vector<int32_t> ticked = {}) {
    LoadCsvFile(RunFixture(fixture), emailColumn, nameColumn, std::move(ticked));
  }
  // The same from a CSV file anywhere.
  void LoadCsvFile(const std::filesystem::path& source, const std::string& emailColumn,
                   const std::string& nameColumn, std::vector<int32_t> ticked = {}) {
    const std::string fixture = source.filename().string();
    // The file as the person has it: "@FIXTURES@" in a path column names
    // the fixtures folder.
    std::string text = common::testing::ReadFile(source);
    const std::string token = "@FIXTURES@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
      text.replace(at, token.size(), CORVANE_FIXTURES_DIR);
    const std::filesystem::path file = scratch_.path() / fixture;
    common::testing::WriteFile(file, text);
    const auto records = ReadCsv(file);
    const std::vector<std::string>& header = records.front();
    wizard::frmWizard& w = W();
    w.optCSV.SetValue(true);
    w.txtFilePath.SetText(file.string());
    int16_t next = wizard::kDirectionNext;
    for (int16_t page :
         {wizard::kPageChooseSource, wizard::kPageSourceLists, wizard::kPageFileFields})
      w.SetStep(page, next);
    ASSERT_EQ(w.CurrentStep(), wizard::kPageFileFields) << Ui().Report();
    SelectEntry(w.cboEmail, emailColumn);
    SelectEntry(w.cboName, nameColumn);
    // Rows sharing an address (the empty one too) are each this run's.
    w.chkShowDuplicates.SetValue(forms::vbChecked);
    int16_t tickPage = wizard::kPageTickRecipients;
    w.SetStep(tickPage, next);
    ASSERT_EQ(w.CurrentStep(), wizard::kPageTickRecipients) << Ui().Report();
    // Each loaded row is ticked by its place in the file, found by its values.
    std::map<std::string, int32_t> rowOf;
    for (size_t r = 1; r < records.size(); ++r)
      rowOf.emplace(Joined(records[r]), static_cast<int32_t>(r));
    ASSERT_EQ(w.m_Rs->RecordCount(), static_cast<int32_t>(records.size() - 1));
    for (w.m_Rs->MoveFirst(); !w.m_Rs->IsEOF(); w.m_Rs->MoveNext()) {
      std::vector<std::string> values;
      for (const std::string& f : header)
        values.push_back(runtime::CStr(w.m_Rs->Fields(f).Value()));
      const auto at = rowOf.find(Joined(values));
      ASSERT_NE(at, rowOf.end()) << Joined(values);
      const bool tick =
          ticked.empty() || std::find(ticked.begin(), ticked.end(), at->second) != ticked.end();
      w.m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant(tick ? "True" : "False"));
    }
    w.m_Rs->MoveFirst();
    // The listing's progress steps are not the run's.
    common::Globals().glngProgressCount = 0;
  }
  // A row's values as one key; a line break inside a cell counts as one
  // whichever way it is written.
  static std::string Joined(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& v : values)
      out += runtime::Replace(runtime::Replace(v, "\r\n", "\n"), "\r", "\n") + '\x1f';
    return out;
  }

  // Selects the entry from code, as the wizard's own procedures do.
  static void SelectEntry(forms::ComboBox& box, const std::string& entry) {
    for (int32_t i = 0; i < box.ListCount(); ++i) {
      if (box.List(i) == entry) {
        box.SetListIndex(i);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << entry;
  }

  // The field's index in the field list, as text (for AttachmentFields).
  std::string FieldIndex(const std::string& name) {
    wizard::frmWizard& w = W();
    for (int32_t i = w.varFieldList_GetLBound(); i <= w.varFieldList_GetCount(); ++i)
      if (w.varFieldList_GetItem(i) == name)
        return std::to_string(i);
    ADD_FAILURE() << "no field " << name;
    return "";
  }

  // The composed e-mail: an HTML template e-mail in Drafts, chosen on page
  // 0 of a wizard started from the main window.
  outlook::MailItemPtr ComposeTemplate(const std::string& subject, const std::string& html) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetHTMLBody(html);
    mail->SetCC("keep.cc@example.com");
    mail->Recipients()->ResolveAll();
    mail->Save();
    ChooseTemplate(mail);
    return mail;
  }
  // The saved e-mail as the template chosen on page 0 of a wizard started
  // from the main window.
  void ChooseTemplate(const outlook::MailItemPtr& mail) {
    common::Globals().gblnWizardInitiatedAtExplorer = true;
    wizard::frmWizard& w = W();
    w.blnMailInspOpen = false;
    w.lstTemplates.Clear();
    w.lstTemplates.AddItem("<Start with BLANK email>");
    w.lstTemplates.AddItem(mail->Subject());
    w.TemplateEntryIDs = {"", mail->EntryID()};
    w.lstTemplates.SetListIndex(1);
  }

  // Pages 8 and 9 as a person leaves them.
  void SendingPages(const std::string& rule, const std::string& schedule, bool outbox,
                    const std::string& account = kDefaultAccountEntry) {
    wizard::frmWizard& w = W();
    w.lblRuleLink.SetCaption(rule);
    w.lblScheduleLink.SetCaption(schedule);
    if (outbox)
      w.optSendNSave.SetValue(true);
    else
      w.optNotSendNDraft.SetValue(true);
    w.cboAccounts.Clear();
    for (const char* entry : {"a", "b", kSendOnBehalfEntry, kDefaultAccountEntry})
      w.cboAccounts.AddItem(entry);
    SelectEntry(w.cboAccounts, account);
    int16_t last = wizard::kPageCreateAndSend;
    w.setStep_WordEditor(last);
  }

  // The mail items of a default folder, in item order.
  std::vector<outlook::MailItemPtr> MailsIn(outlook::OlDefaultFolders f) {
    std::vector<outlook::MailItemPtr> out;
    auto items = Default(f)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i)
      if (auto m = outlook::As<outlook::MailItem>(items->Item(i)))
        out.push_back(m);
    return out;
  }

  // What read_eml.py found in a delivered message, as its JSON text.
  static std::string EmlJson(const std::filesystem::path& eml) {
    const std::string script = std::string(CORVANE_SOURCE_DIR) + "/tests/sim/read_eml.py";
    return test_support::RunCommand("/usr/bin/python3 " + test_support::ShellQuote(script) + " " +
                                    test_support::ShellQuote(eml.string()))
        .output;
  }
  // The envelope written beside a delivered message.
  static std::string Envelope(const std::filesystem::path& eml) {
    std::filesystem::path env = eml;
    env.replace_extension(".envelope.json");
    return common::testing::ReadFile(env);
  }

 private:
  bool casesCleared_ = false;
};

}  // namespace corvane::merge::testing
