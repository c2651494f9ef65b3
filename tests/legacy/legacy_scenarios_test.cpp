// The library for Outlook 2000 to 2003 end to end: outlook-sim on the
// sample profile turned into an Outlook 2000, 2002 or 2003 profile, with a
// copy of the built library registered from a folder that also holds what
// ships beside it (the Word template, both introduction e-mails and one
// default template, saved as .msg files). Each
// scenario file of tests/legacy/scenarios is one person's session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
using corvane::test_support::ShellQuote;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/legacy/scenarios";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An Outlook message file (.msg) with that subject and body, saved by the
// stand-in Outlook as Outlook saves one.
void WriteMessageFile(const fs::path& file, const std::string& subject, const std::string& body) {
  const fs::path scratch = file.parent_path() / ".msg-profile";
  {
    auto app = corvane::sim::SimApplication::Start(corvane::sim::Profile::BuildFromText(
        scratch, R"({"stores": [{"name": "Personal Folders", "kind": "pst"}]})", "msg.json"));
    auto mail = corvane::outlook::As<corvane::outlook::MailItem>(
        app->CreateItem(corvane::outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetBody(body);
    mail->SaveAs(file, corvane::outlook::OlSaveAsType::olMSG);
  }
  fs::remove_all(scratch);
}

struct ProfileSetup {
  const char* version;
  const char* editor = nullptr;  // the profile's editor number, e.g. "4" (Word); null: its own
  bool legacyLibrary = true;
};

class LegacyScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(corvane::test_support::kOutlookSim) ||
        !fs::exists(corvane::test_support::kCorvaneLegacyLibrary) ||
        !fs::exists(corvane::test_support::kCorvane2007Library))
      GTEST_SKIP() << "outlook-sim or an add-in library is not built";
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("corvane-legacy-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty())
      fs::remove_all(dir_, ec);
  }

  // A fresh sample profile (its files in files/) in `name`, with that
  // Outlook version and editor, and the library installed beside its files.
  fs::path MakeProfile(const std::string& name, const ProfileSetup& setup) {
    const fs::path profile = dir_ / name;
    EXPECT_EQ(RunOutlookSim(profile, "init").status, 0);
    const fs::path settings = profile / "profile.json";
    std::string json = FileText(settings);
    json = std::regex_replace(json, std::regex(R"("outlook_version": "[^"]*")"),
                              std::string("\"outlook_version\": \"") + setup.version + "\"");
    if (setup.editor)
      json = std::regex_replace(json, std::regex(R"("editor": [0-9]+)"),
                                std::string("\"editor\": ") + setup.editor);
    std::ofstream(settings, std::ios::binary) << json;

    const fs::path folder = dir_ / (name + "-addin");
    fs::create_directories(folder / "Templates");
    const fs::path built = setup.legacyLibrary ? corvane::test_support::kCorvaneLegacyLibrary
                                               : corvane::test_support::kCorvane2007Library;
    const fs::path library = folder / built.filename();
    fs::copy_file(built, library);
    // The Word template the build puts beside the libraries.
    const fs::path wordTemplate = built.parent_path() / "Corvane.dot";
    if (fs::exists(wordTemplate))
      fs::copy_file(wordTemplate, folder / "Corvane.dot");
    // Both introduction e-mails, told apart by their subjects.
    WriteMessageFile(folder / "Introducing_Corvane_03.msg", "Introducing Corvane",
                     "Welcome to Corvane.");
    WriteMessageFile(folder / "Introducing_Corvane.msg", "Introducing Corvane for Outlook 2007",
                     "Welcome to Corvane.");
    WriteMessageFile(folder / "Templates" / "Offer.msg", "Our offer for [FirstName]",
                     "Dear [FirstName],\r\nour offer.");
    const CommandOutcome reg = RunOutlookSim(profile, "register " + ShellQuote(library.string()));
    EXPECT_EQ(reg.status, 0) << reg.output;
    return profile;
  }

  CommandOutcome Run(const fs::path& profile, const std::string& scenario) {
    return RunOutlookSim(profile, "run " + ShellQuote((kScenarios / scenario).string()));
  }

  fs::path dir_;
};

// A folder's messages as outlook-sim exports them, each with the lines that
// name the moment or the run (date, message id, MIME boundaries) left out.
std::vector<std::string> ExportedMessages(const fs::path& profile, const std::string& folder,
                                          const fs::path& into) {
  const CommandOutcome out =
      RunOutlookSim(profile, "export " + ShellQuote(folder) + " " + ShellQuote(into.string()));
  EXPECT_EQ(out.status, 0) << out.output;
  std::vector<std::string> messages;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(into))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string text = FileText(file);
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (line.rfind("Date:", 0) == 0 || line.rfind("Message-ID:", 0) == 0 ||
          line.rfind("--", 0) == 0 || line.find("boundary=") != std::string::npos)
        continue;
      kept += line + "\n";
    }
    messages.push_back(kept);
  }
  return messages;
}

// The run ended with every step passed.
void ExpectPassed(const CommandOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

// The whole add-in through the main window's toolbar and Menu Bar and the
// compose toolbar, on each Outlook the library serves.
TEST_F(LegacyScenarioTest, TheWholeAddInIsThereThroughToolbarsAndMenus) {
  for (const char* version : {"9.0.0.2711", "10.0.0.6626", "11.0.0.8169"}) {
    SCOPED_TRACE(version);
    const fs::path profile = MakeProfile(std::string("ol-") + version, {.version = version});
    ExpectPassed(Run(profile, "legacy_main_window.txt"));
    ExpectPassed(Run(profile, "legacy_compose_merge.txt"));
  }
}

TEST_F(LegacyScenarioTest, Outlook2000OffersNoFolderSearchToCollectAddresses) {
  const fs::path profile = MakeProfile("ol2000", {.version = "9.0.0.2711"});
  ExpectPassed(Run(profile, "outlook2000_collecting_wizard.txt"));
}

// Word as the editor on Outlook 2000: the e-mail's window gets no toolbar
// of the add-in, neither its own nor a Word template's.
TEST_F(LegacyScenarioTest, Outlook2000WithWordAsEditorGetsNoComposeToolbar) {
  const fs::path profile = MakeProfile("ol2000-word", {.version = "9.0.0.2711", .editor = "4"});
  const CommandOutcome run = Run(profile, "outlook2000_word_editor.txt");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("expect addin Corvane.crvConnect loaded: ok"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("The window has no command bar \"Corvane\"; its bars: \"Menu Bar\", "
                            "\"Standard\""),
            std::string::npos)
      << run.output;
}

// The same merge through each library on its own Outlook: the messages
// that went out are the same, header and body.
TEST_F(LegacyScenarioTest, BothLibrariesSendTheSameMessages) {
  const fs::path older = MakeProfile("ol2003", {.version = "11.0.0.8169"});
  ExpectPassed(Run(older, "same_merge_2003.txt"));
  const fs::path newer = MakeProfile("ol2010", {.version = "14.0.0.4760", .legacyLibrary = false});
  ExpectPassed(Run(newer, "same_merge_2010.txt"));
  const auto sentOlder = ExportedMessages(older, "Sent Items", dir_ / "sent-2003");
  const auto sentNewer = ExportedMessages(newer, "Sent Items", dir_ / "sent-2010");
  ASSERT_EQ(sentOlder.size(), 5u);
  EXPECT_EQ(sentOlder, sentNewer);
  EXPECT_NE(sentOlder[1].find("Subject: Bob, your Widget"), std::string::npos) << sentOlder[1];
  EXPECT_NE(sentOlder[1].find("To: bob.stone@example.com"), std::string::npos) << sentOlder[1];
  EXPECT_NE(sentOlder[1].find("Dear Bob,\nyour Widget is ready.\nAnn"), std::string::npos)
      << sentOlder[1];
}

}  // namespace
