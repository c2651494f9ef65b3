// The template manager's Import against the stand-in Outlook, with
// archives made by Python's zipfile from real message files: what the
// choice of file allows, the busy dialog during the import and its
// restoration after, the templates made, and the unpack folder emptied
// before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "host/inspwrap/inspwrap_test_support.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/runtime/text.h"
#include "platform/win/files.h"
#include "savedata/frm_template_list.h"
#include "savedata/template_manager_test_support.h"
#include "settings/tips.h"
#include "sim/msg/message.h"
#include "sim/msg/msg_file.h"
#include "support/test_zips.h"

namespace corvane::savedata {
namespace {

namespace fs = std::filesystem;
namespace ot = outlook::tags;

const char* const kDialogTitle = "Select your templates ZIP file - ";

// SetUp writes two message files and has the test archives made from them. A test loads the
// manager, names the file to choose with Pick and calls cmdImport_Click. The outcome is then read
// in three places: the templates folder of the mailbox, the dialog itself, and the unpack folder
// on disk.
class TemplateImportTest : public host::testing::InspWrapTest {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before anything is started, and GoogleTest then leaves out the
    // test body too.
    if (!test_support::HavePythonZipfile())
      GTEST_SKIP() << "/usr/bin/python3 is not installed";
    Start("16.0.0.4266", "html");
    Ui().OnForm<settings::frmTips>([](settings::frmTips& tips) { tips.CloseBox(); }).Always();
    const fs::path work = scratch_.path() / "msgs";
    fs::create_directories(work);
    // The file name repeats the subject, but it is the subject under which the tests expect to
    // find the template in the list.
    for (const char* subject : {"Spring offer", "Autumn letter"}) {
      sim::msg::Message m;
      m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
      m.props.Set(ot::PR_SUBJECT, std::string(subject));
      m.props.Set(ot::PR_HTML, sim::msg::Binary{std::string("<p>") + subject + "</p>"});
      m.props.Set(ot::PR_MESSAGE_FLAGS, int64_t{outlook::msgflag::kUnsent});
      sim::msg::WriteMsgFile(m, work / (std::string(subject) + ".msg"));
    }
    zips_ = scratch_.path() / "zips";
    // The helper returns an error text, so an empty string means that the archives were made.
    ASSERT_EQ(
        test_support::MakeTestZips(zips_, {work / "Spring offer.msg", work / "Autumn letter.msg"}),
        "");
  }

  // The manager, loaded as TemplateListShow loads it.
  frmTemplateList& Manager() { return testing::LoadedManager(); }
  static std::vector<std::string> Entries(const frmTemplateList& manager) {
    return testing::ManagerEntries(manager);
  }
  // Counts in the mailbox folder and not in the dialog, so the list can be checked against it.
  int32_t TemplateCount() { return common::GetTemplatesFolder()->Items()->Count(); }
  fs::path UnpackFolder() { return win::GetTempPath() / "Orvath" / "Corvane" / "Templates"; }
  std::vector<std::string> Unpacked() {
    std::vector<std::string> names;
    // With the error code, a folder that does not exist gives an empty range instead of an
    // exception. Missing and empty therefore look the same here; a test that must tell them apart
    // asks fs::exists.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(UnpackFolder(), ec))
      names.push_back(e.path().filename().string());
    return names;
  }
  // Sets the answer of the file dialog and must be called before each import. Without a file, the
  // dialog counts as cancelled.
  void Pick(const std::optional<fs::path>& file) {
    Ui().OnOpenFile(forms::TextMatch::Contains(kDialogTitle),
                    file ? std::optional<std::string>(file->string()) : std::nullopt);
  }

  fs::path zips_;
};

// The first archive adds two templates. The second adds one, and its upper-case extension must be
// accepted as well. The final list holds "Spring offer" twice, since a template of the same
// subject is added beside the existing one and does not replace it.
TEST_F(TemplateImportTest, TheTopLevelTemplatesOfAnArchiveAreImportedAndTheListFilledAgain) {
  for (const char* archive : {"templates.zip", "UPPER.ZIP"}) {
    SCOPED_TRACE(archive);
    frmTemplateList& manager = Manager();
    const int32_t before = TemplateCount();
    Pick(zips_ / archive);
    manager.cmdImport_Click();
    const bool both = std::string(archive) == "templates.zip";
    EXPECT_EQ(TemplateCount(), before + (both ? 2 : 1)) << "the sub-folder's template stays out";
    EXPECT_EQ(manager.lstTemplates.ListCount(), TemplateCount());
    EXPECT_TRUE(manager.blnListLoaded);
    EXPECT_EQ(Unpacked(), std::vector<std::string>{}) << "the unpack folder is emptied after";
    // The setting is written once templates have come in; the tests of failed and empty imports
    // find it still absent.
    EXPECT_EQ(common::GetSettingValue("ImportDefaultTemplates", "<absent>"), "False");
    EXPECT_TRUE(Messages().empty());
    // Makes the next round start with a newly loaded manager, not with the state this import left.
    manager.Unload();
  }
  frmTemplateList& manager = Manager();
  EXPECT_EQ(Entries(manager),
            (std::vector<std::string>{"Autumn letter", "Spring offer", "Spring offer"}));
}

// The extension has to end the name: "x.zip.txt" is refused although it contains ".zip".
// Cancelling is no error and shows nothing.
TEST_F(TemplateImportTest, TheChoiceOfFileDecidesWhetherAnImportRuns) {
  struct Case {
    const char* label;
    std::optional<fs::path> file;
    const char* message;  // "" for none
  };
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, ""},
      {"zip followed by a further extension", zips_ / "x.zip.txt",
       "Invalid file selected!\r\n\r\nPlease select a zip file."},
      {"a name ending elsewhere", zips_ / "notes",
       "Invalid file selected!\r\n\r\nPlease select a zip file."},
  };
  frmTemplateList& manager = Manager();
  Ui().OnMessage(forms::TextMatch::Contains("Invalid file selected!"), forms::vbOK).Always();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t shown = Messages().size();
    Pick(c.file);
    manager.cmdImport_Click();
    EXPECT_EQ(TemplateCount(), 0);
    // An empty expected text starts with the terminating zero, which adds 0; any other text adds
    // 1.
    ASSERT_EQ(Messages().size(), shown + (*c.message ? 1 : 0));
    if (*c.message) {
      EXPECT_EQ(Messages().back().text, c.message);
      EXPECT_EQ(Messages().back().style, forms::vbInformation);
      EXPECT_EQ(Messages().back().title, "Invalid file - " + common::AppTitle());
    }
    EXPECT_FALSE(manager.lblStatus.Visible()) << "no import started";
  }
  // The folder is still missing after all the cases, so the choice is checked before anything is
  // created on disk.
  EXPECT_FALSE(fs::exists(UnpackFolder())) << "not even the unpack folder was made";
}

// One manager goes through all the archives, so each refusal must also leave the dialog usable for
// the next import. The template count stays at 0 throughout, which rules out a partial import from
// any of them.
TEST_F(TemplateImportTest, ARefusedArchiveImportsNothingAndLeavesNothing) {
  frmTemplateList& manager = Manager();
  Ui().OnMessage(forms::TextMatch::Contains("Error encountered while importing"), forms::vbOK)
      .Always();
  for (const char* archive :
       {"dotdot.zip", "absolute.zip", "badcrc.zip", "text.zip", "truncated.zip", "ratio.zip"}) {
    SCOPED_TRACE(archive);
    const size_t shown = Messages().size();
    Pick(zips_ / archive);
    manager.cmdImport_Click();
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back().title, "Importing Failed - " + common::AppTitle());
    EXPECT_EQ(TemplateCount(), 0);
    EXPECT_EQ(Unpacked(), std::vector<std::string>{});
    // An entry named "../x.msg" would land here, one level above the unpack folder, if its path
    // were followed.
    EXPECT_FALSE(fs::exists(UnpackFolder().parent_path() / "x.msg"));
    EXPECT_TRUE(manager.cmdImport.Enabled()) << "the dialog is restored";
  }
  EXPECT_EQ(common::GetSettingValue("ImportDefaultTemplates", "<absent>"), "<absent>");
}

TEST_F(TemplateImportTest, LeftoversGoFirstAndAnArchiveWithoutTemplatesLeavesTheSettingAlone) {
  fs::create_directories(UnpackFolder());
  // The name ends like a template's, but the content is a zip archive. If it were still there when
  // the import ran, it would be picked up along with the archive's own files.
  fs::copy_file(zips_ / "stored.zip", UnpackFolder() / "old.msg");
  frmTemplateList& manager = Manager();
  Pick(zips_ / "notes.zip");
  // An archive without templates is not a failure: no message appears, and the setting stays
  // absent.
  manager.cmdImport_Click();
  EXPECT_EQ(TemplateCount(), 0) << "the leftover was deleted before the import";
  EXPECT_EQ(Unpacked(), std::vector<std::string>{});
  EXPECT_EQ(common::GetSettingValue("ImportDefaultTemplates", "<absent>"), "<absent>");
  EXPECT_TRUE(Messages().empty());
}

// A damaged message file in the archive reports while the import runs: the
// dialog is busy then, and afterwards Edit and Delete follow the selection.
TEST_F(TemplateImportTest, TheDialogIsBusyDuringTheImportAndRestoredAfter) {
  const fs::path folder = scratch_.path() / "mixed";
  fs::create_directories(folder);
  fs::copy_file(scratch_.path() / "msgs" / "Spring offer.msg", folder / "a.msg");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // packed.
  std::ofstream(folder / "broken.msg") << "not a message";
  ASSERT_EQ(test_support::MakeTestZips(scratch_.path() / "mixed-zips",
                                       {folder / "a.msg", folder / "broken.msg"}),
            "");
  frmTemplateList& manager = Manager();
  // A snapshot of the dialog in the middle of the import. The state is restored before
  // cmdImport_Click returns, so it can only be read from within a message shown on the way. The
  // handler fills the members by position, so both must keep the same order.
  struct Seen {
    bool list, add, edit, remove, import, close, link, status;
    int32_t pointer;
  };
  // Stays empty until the handler has run, which tells a message that never came from a dialog
  // that was not busy.
  std::optional<Seen> during;
  Ui().OnMessage(forms::TextMatch::Contains("Cannot open file"),
                 [&](const forms::MessageBoxRequest&) {
                   during = Seen{manager.lstTemplates.Enabled(),
                                 manager.cmdAdd.Enabled(),
                                 manager.cmdEdit.Enabled(),
                                 manager.cmdDelete.Enabled(),
                                 manager.cmdImport.Enabled(),
                                 manager.cmdCancel.Enabled(),
                                 manager.lblTemplateLargePreview.Visible(),
                                 manager.lblStatus.Visible(),
                                 manager.MousePointer()};
                   return forms::vbOK;
                 });
  // Answers whatever else the import may report, so that the test rests on the damaged file's
  // message alone.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  Pick(scratch_.path() / "mixed-zips" / "stored.zip");
  manager.cmdImport_Click();
  ASSERT_TRUE(during) << "the damaged file reported during the import";
  EXPECT_FALSE(during->list || during->add || during->edit || during->remove || during->import ||
               during->close);
  EXPECT_FALSE(during->link);
  EXPECT_TRUE(during->status);
  EXPECT_EQ(during->pointer, forms::vbHourglass);

  // The damaged file does not stop the import: the good message beside it still becomes a
  // template.
  EXPECT_EQ(TemplateCount(), 1);
  EXPECT_TRUE(manager.lstTemplates.Enabled());
  EXPECT_TRUE(manager.cmdImport.Enabled() && manager.cmdCancel.Enabled() &&
              manager.cmdAdd.Enabled());
  EXPECT_TRUE(manager.lblTemplateLargePreview.Visible());
  EXPECT_FALSE(manager.lblStatus.Visible());
  EXPECT_EQ(manager.MousePointer(), forms::vbDefault);
  // The refilled list has its first entry selected, and that is why Edit and Delete are enabled
  // again.
  EXPECT_EQ(manager.lstTemplates.ListIndex(), 0);
  EXPECT_TRUE(manager.cmdEdit.Enabled() && manager.cmdDelete.Enabled()) << "one is selected";
}

}  // namespace
}  // namespace corvane::savedata
