// Test support for the file sources: the wizard on the stand-in Outlook
// (every message box answered OK and recorded), Access registered as its
// setup would, the workbook fixtures opened as the step engine opens them
// (gExcelApp and SourceWorkbook), and readers of the source list and the
// field lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/access/access_classes.h"
#include "platform/com/activation.h"
#include "platform/excel/application.h"
#include "platform/excel/workbook.h"
#include "recipients/recipient_list_test_support.h"

namespace corvane::filesources::testing {

inline std::filesystem::path FilesFixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "files" / name;
}
// The shared fixture beside the repository; a worktree one folder deeper
// (wt/<name>) finds it one level further up.
inline std::filesystem::path Nwind() {
  const std::filesystem::path beside =
      std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "nwind.mdb";
  const std::filesystem::path above =
      std::filesystem::path(CORVANE_SOURCE_DIR) / ".." / ".." / "shared" / "fixtures" / "nwind.mdb";
  return std::filesystem::exists(beside) || !std::filesystem::exists(above) ? beside : above;
}
#define CORVANE_REQUIRE_NWIND_FIXTURE()                                        \
  if (!std::filesystem::exists(::corvane::filesources::testing::Nwind())) {    \
    GTEST_SKIP() << "shared fixture nwind.mdb is absent (../shared/fixtures)"; \
  }

class FileSourceTest : public recipients::testing::RecipientListTest {
 protected:
  void SetUp() override {
    RecipientListTest::SetUp();
    access::RegisterAccessProgIds();
    common::Globals().glngProgressCount = 0;
  }
  void TearDown() override {
    CloseBook();
    RecipientListTest::TearDown();
  }

  // Opens the workbook (or CSV file) into SourceWorkbook and names it in
  // txtFilePath, as the step engine does before listing or reading it.
  std::shared_ptr<excel::Workbook> OpenBook(const std::filesystem::path& file) {
    CloseBook();
    auto excelApp = excel::CreateExcelApplication();
    common::Globals().gExcelApp = excelApp;
    auto book = excelApp->Workbooks()->Open(file.string());
    common::Globals().SourceWorkbook = book;
    wizard->txtFilePath.SetText(file.string());
    return book;
  }
  void CloseBook() {
    auto& g = common::Globals();
    if (auto book = std::dynamic_pointer_cast<excel::Workbook>(g.SourceWorkbook))
      book->Close();
    g.SourceWorkbook = nullptr;
    g.gExcelApp = nullptr;
  }

  // The texts of lstViewSource's items, and the ticked ones.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    auto& items = wizard->lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i)
      out.push_back(items.Item(i)->Text());
    return out;
  }
  std::vector<std::string> Ticked() {
    std::vector<std::string> out;
    auto& items = wizard->lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i)
      if (items.Item(i)->Checked)
        out.push_back(items.Item(i)->Text());
    return out;
  }
  // Ticks exactly the items with these texts.
  void Tick(const std::vector<std::string>& texts) {
    auto& items = wizard->lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i) {
      const auto& item = items.Item(i);
      item->Checked = std::find(texts.begin(), texts.end(), item->Text()) != texts.end();
    }
  }
  // Puts these texts into the source list, none ticked.
  void ListItems(const std::vector<std::string>& texts) {
    wizard->lstViewSource.ListItems().Clear();
    for (const auto& t : texts)
      wizard->lstViewSource.ListItems().Add(0, "", t);
  }

  // The names of varFieldList ("<Empty>" for an element that is not text).
  std::vector<std::string> FieldList() {
    std::vector<std::string> out;
    if (!wizard->varFieldList.IsArray())
      return out;
    const com::SafeArray& a = wizard->varFieldList.AsArray();
    for (int32_t i = a.LBound(); i <= a.UBound(); ++i)
      out.push_back(a[i].IsString() ? *a[i].Get<std::string>() : "<Empty>");
    return out;
  }

  // The message boxes shown so far, as "title | text".
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& m : Messages())
      out.push_back(m.title + " | " + m.text);
    return out;
  }

  com::ClassRegistration accessClasses_ = access::RegisterAccessClasses();
};

}  // namespace corvane::filesources::testing
