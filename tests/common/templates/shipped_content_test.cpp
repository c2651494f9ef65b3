// The messages shipped beside the delivered libraries (build/dist), as the
// build wrote them:
// every default template is an unsent message with a subject and an HTML
// body, the introduction e-mails are sent messages, and an independent
// reader (msgconvert) reads each of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/outlook/proptag.h"
#include "sim/msg/message.h"
#include "sim/msg/msg_file.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
namespace msg = corvane::sim::msg;
namespace ot = corvane::outlook::tags;
using corvane::test_support::RunCommand;
using corvane::test_support::ShellQuote;

// Reads the message files of the dist folder one by one and checks that each has a subject, an
// HTML body and the sent state that fits its role. The role comes from the file name alone: names
// that begin with Introducing_Corvane must be sent, all others unsent. Where msgconvert is
// installed, its output must show the same subject and an HTML part.
const fs::path kLib = fs::path(CORVANE_BINARY_DIR) / "dist";

std::vector<fs::path> Shipped() {
  std::vector<fs::path> out = {kLib / "Introducing_Corvane.msg",
                               kLib / "Introducing_Corvane_03.msg"};
  std::error_code ec;
  // With the error code a missing Templates folder does not throw; the list then holds just the
  // two introductions and fails the size check of the test.
  for (const auto& e : fs::directory_iterator(kLib / "Templates", ec))
    if (e.path().extension() == ".msg")
      out.push_back(e.path());
  return out;
}

TEST(ShippedContent, EveryMessageReadsAndIsWhatItsRoleNeeds) {
  const std::vector<fs::path> files = Shipped();
  ASSERT_GE(files.size(), 5u) << "two introductions and at least three templates";
  const bool haveMsgconvert = fs::exists("/usr/bin/msgconvert");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // The introductions are listed by name without a look at the disk, so their presence is
    // checked before reading.
    ASSERT_TRUE(fs::exists(file));
    const msg::Message m = msg::ReadMsgFile(file);
    const std::string subject = m.props.Text(ot::PR_SUBJECT).value_or("");
    EXPECT_FALSE(subject.empty());
    ASSERT_TRUE(msg::HtmlBody(m));
    EXPECT_NE(msg::HtmlBody(m)->find("<p>"), std::string::npos);
    const bool intro = file.filename().string().rfind("Introducing_Corvane", 0) == 0;
    const int64_t flags = m.props.Integer(ot::PR_MESSAGE_FLAGS).value_or(0);
    // The unsent bit must be clear exactly when the file is an introduction, so one comparison
    // covers both roles.
    EXPECT_EQ((flags & corvane::outlook::msgflag::kUnsent) == 0, intro)
        << "introductions are sent messages, templates drafts";
    if (!haveMsgconvert)
      continue;
    const auto eml = RunCommand("cd " + ShellQuote(testing::TempDir()) +
                                " && msgconvert --outfile - " + ShellQuote(file.string()));
    EXPECT_EQ(eml.status, 0) << eml.output;
    EXPECT_NE(eml.output.find("Subject: " + subject), std::string::npos) << eml.output;
    EXPECT_NE(eml.output.find("text/html"), std::string::npos) << eml.output;
  }
  // The skip comes after the loop, so every file has already passed through the project's own
  // reader.
  if (!haveMsgconvert)
    GTEST_SKIP() << "msgconvert is not installed; read by our own reader only";
}

}  // namespace
