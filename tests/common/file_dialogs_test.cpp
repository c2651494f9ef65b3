// The common open and save dialogs through the UI host.
#include "common/file_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common_test_support.h"
#include "platform/com/com_error.h"
#include "platform/forms/ui_host.h"

namespace corvane::common {
namespace {

using namespace std::string_literals;

// Follows a file dialog from the caller's arguments to the UI host and back to the returned path.
// FileFilterJoin builds the filter text that FileDialogShow takes, and FileDialogShow returns the
// chosen path, or an empty one on cancel or failure. OpenFileDialogShow works on a record instead
// and writes the results into it. Scripted answers play the person and must be set before the
// dialog is asked for.
class FileDialogsTest : public testing::CommonTest {
 protected:
  // Call it once a single dialog has been shown: the count is checked without ending the test, and
  // back() needs an entry.
  const forms::FileDialogRequest& OnlyRequest() {
    const auto& shown = Ui().Shown();
    EXPECT_EQ(1u, shown.size()) << Ui().Report();
    return shown.back().dialog;
  }
};

TEST(FileFilterJoinTest, EndsEachTextAndTheWholeWithAZero) {
  // The s suffix keeps the embedded zeros, where a plain literal would end at the first one.
  EXPECT_EQ("zip File (*.zip)\0*.zip\0\0"s, FileFilterJoin({"zip File (*.zip)", "*.zip"}));
  EXPECT_EQ("All Files\0\0"s, FileFilterJoin({"All Files"}));
  EXPECT_EQ("", FileFilterJoin({}));
}

TEST_F(FileDialogsTest, OpenDialogGetsTheCallersRequestAndReturnsTheChosenPath) {
  Ui().OnOpenFile("Select the Excel file", "C:\\Data\\New contacts.xlsx");
  const std::string filter =
      FileFilterJoin({"Excel Files (*.xls;*.xlsx)", "*.xls;*.xlsx", "All Files (*.*)", "*.*"});
  EXPECT_EQ("C:\\Data\\New contacts.xlsx",
            FileDialogShow("C:\\Data", "Select the Excel file", filter, "xlsx", true));
  const forms::FileDialogRequest& request = OnlyRequest();
  EXPECT_EQ(forms::FileDialogKind::Open, request.kind);
  EXPECT_EQ("Select the Excel file", request.title);
  // The joined text reaches the host split again, its four strings as two pairs of label and
  // pattern.
  const std::vector<std::pair<std::string, std::string>> filters{
      {"Excel Files (*.xls;*.xlsx)", "*.xls;*.xlsx"}, {"All Files (*.*)", "*.*"}};
  EXPECT_EQ(filters, request.filters);
  EXPECT_EQ(1, request.filterIndex);
  EXPECT_EQ("C:\\Data", request.initialFolder);
  EXPECT_EQ("xlsx", request.defaultExtension);
  EXPECT_EQ("", request.fileName);
  EXPECT_EQ(0, request.flags);  // a typed name of a file that does not exist is accepted
}

TEST_F(FileDialogsTest, SaveDialogHidesTheReadOnlyBoxAndLeadingBlanksAreRemoved) {
  Ui().OnSaveFile("Save As", "  C:\\Out\\list.csv");
  EXPECT_EQ("C:\\Out\\list.csv",
            FileDialogShow("", "Save As", FileFilterJoin({"CSV (*.csv)", "*.csv"}), "csv", false));
  const forms::FileDialogRequest& request = OnlyRequest();
  EXPECT_EQ(forms::FileDialogKind::Save, request.kind);
  // The open request above carried 0 here, so the last argument of FileDialogShow decides the
  // flags as well as the kind.
  EXPECT_EQ(OFN_HIDEREADONLY, request.flags);
}

TEST_F(FileDialogsTest, CancelledDialogGivesAnEmptyPath) {
  // An answer of nullopt plays the person pressing Cancel.
  Ui().OnOpenFile(forms::TextMatch::Any(), std::nullopt);
  EXPECT_EQ("", FileDialogShow("", "Open", "", "", true));
}

// A host whose file dialog fails as the platform's would.
class FailingDialogHost : public forms::ScriptedUiHost {
 public:
  std::optional<std::string> FileDialog(const forms::FileDialogRequest&) override {
    throw com::ComError(com::err::kE_Fail);
  }
};

TEST_F(FileDialogsTest, FailedDialogGivesAnEmptyPath) {
  // This host replaces the fixture's until the test ends, so the ComError is thrown inside
  // FileDialogShow, which must not let it through.
  forms::ScopedUiHost failing(std::make_shared<FailingDialogHost>());
  EXPECT_EQ("", FileDialogShow("", "Open", "", "", true));
}

TEST_F(FileDialogsTest, RecordFillAndResultCopy) {
  FileDialogRecord record;
  record.initialFolder = "C:\\In";
  record.fileName = "start.csv";
  record.dialogTitle = "Pick";
  record.defaultExtension = "csv";
  record.filterIndex = 2;
  record.flags = 0x1000;
  OPENFILENAMEA ofn;
  FileDialogRecordFill(record, ofn);
  EXPECT_EQ(76u, ofn.lStructSize);
  EXPECT_EQ("All Files\0\0"s, ofn.lpstrFilter);  // an empty filter
  EXPECT_EQ(2u, ofn.nFilterIndex);
  // The buffer holds the start name padded with zeros to 512 characters, while the limit handed on
  // is 511, one less than its size.
  EXPECT_EQ(512u, ofn.lpstrFile.size());
  EXPECT_EQ("start.csv\0"s, ofn.lpstrFile.substr(0, 10));
  EXPECT_EQ(511u, ofn.nMaxFile);
  EXPECT_EQ(std::string(512, '\0'), ofn.lpstrFileTitle);
  EXPECT_EQ(511u, ofn.nMaxFileTitle);
  EXPECT_EQ("C:\\In", ofn.lpstrInitialDir);
  EXPECT_EQ("Pick", ofn.lpstrTitle);
  EXPECT_EQ(0x1000u, ofn.Flags);
  EXPECT_EQ("csv", ofn.lpstrDefExt);

  Ui().OnOpenFile("Pick", "C:\\In\\chosen.file.csv");
  ASSERT_NE(0, OpenFileDialogShow(record));
  // The start name arrives without the zero padding of the buffer.
  EXPECT_EQ("start.csv", OnlyRequest().fileName);
  EXPECT_EQ("C:\\In\\chosen.file.csv\0"s, record.chosenFile);
  EXPECT_EQ("chosen.file.csv\0"s, record.chosenFileTitle);
  // Offsets count from 0. "C:\In\" fills positions 0 to 5, so the name starts at 6; "chosen.file"
  // takes 11 characters, which puts the last dot at 17 and the extension at 18.
  EXPECT_EQ(6, record.fileOffset);
  EXPECT_EQ(18, record.extensionOffset);  // after the last "."
}

}  // namespace
}  // namespace corvane::common
