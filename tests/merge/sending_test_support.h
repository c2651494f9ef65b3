// Test support for the sending tests: the stand-in Outlook started on the
// sending profile (tests/fixtures/merge/sending.json: an Exchange mailbox
// with mail, post, contact and read-only folders, a personal-folders store
// whose file is missing, accounts a and b, and a directory in which Bea Boss
// lets Ann send on her behalf and Carl Closed does not), at a chosen Outlook
// version, with the safe-item library registered.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "../common/common_test_support.h"
#include "../support/run_command.h"
#include "common/app_globals.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::merge::testing {

class SendingTest : public common::testing::CommonTest {
 protected:
  // Starts on the fixture, or on `json` when given, with the version text
  // ("12.0.0.6423", "16.0.0.4266") in place of the fixture's.
  void Start(const std::string& version = "16.0.0.4266", const std::string& json = "") {
    std::string text = json.empty()
                           ? common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                       "merge" / "sending.json")
                           : json;
    const std::string key = "\"outlook_version\": \"16.0.0.4266\"";
    if (const size_t at = text.find(key); at != std::string::npos)
      text.replace(at, key.size(), "\"outlook_version\": \"" + version + "\"");
    Stop();
    profile_ = sim::Profile::BuildFromText(
        scratch_.path() / ("profile-" + std::to_string(++starts_)), text, "sending.json");
    app_ = sim::SimApplication::Start(profile_);
    library_.emplace();
    common::Globals().gOutlookApp = app_;
    common::testing::WizardStartSettled();
    ns_ = app_->GetNamespace("MAPI");
  }
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
  void Stop() {
    common::Globals().gOutlookApp = nullptr;
    ns_.reset();
    library_.reset();
    app_.reset();
  }

  outlook::FolderPtr Default(outlook::OlDefaultFolders f) { return ns_->GetDefaultFolder(f); }
  int32_t CountIn(outlook::OlDefaultFolders f) { return Default(f)->Items()->Count(); }

  // A saved message to `to`, moved into the Outbox as the merge run puts it.
  outlook::MailItemPtr OutboxMessage(const std::string& subject,
                                     const std::string& to = "dora@example.net") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetTo(to);
    mail->SetBody("Hello");
    mail->Save();
    auto moved = outlook::As<outlook::MailItem>(
        mail->Move(Default(outlook::OlDefaultFolders::olFolderOutbox)));
    moved->Save();
    return moved;
  }

  std::vector<std::filesystem::path> Delivered() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(profile_->OutgoingFolder()))
      return files;
    for (const auto& e : std::filesystem::directory_iterator(profile_->OutgoingFolder()))
      if (e.path().extension() == ".eml")
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  // A header field of the delivered message as Python's e-mail parser
  // reads it ("from", "sender": the address), through tests/sim/read_eml.py.
  static std::string ReadEml(const std::filesystem::path& eml, const std::string& field) {
    const std::string script = std::string(CORVANE_SOURCE_DIR) + "/tests/sim/read_eml.py";
    const test_support::CommandOutcome out =
        test_support::RunCommand("/usr/bin/python3 " + test_support::ShellQuote(script) + " " +
                                 test_support::ShellQuote(eml.string()));
    std::smatch m;
    const std::regex re("\"" + field + "\": \"([^\"]*)\"");
    return std::regex_search(out.output, m, re) ? m[1].str() : "<" + out.output + ">";
  }

  int starts_ = 0;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
  outlook::NameSpacePtr ns_;
};

}  // namespace corvane::merge::testing
