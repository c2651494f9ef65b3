// The recipients' pages as a real browser shows them: each page rendered by
// the wizard is rendered again by headless Chromium, whose screenshot must
// not be blank and whose DOM must hold the recipient's name, To line and
// merged subject as text (names outside ASCII shown right, markup in a name
// never becoming an element).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/run_command.h"
#include "preview_test_support.h"

namespace corvane::preview {
namespace {

namespace fs = std::filesystem;

std::string Chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (fs::exists(path))
      return path;
  return "";
}

class ChromiumTest : public testing::PreviewTest {
 protected:
  std::string Browser(const std::string& arguments, const fs::path& page) {
    const std::string command =
        test_support::ShellQuote(Chromium()) +
        " --headless --no-sandbox --disable-gpu --window-size=900,700 " + arguments + " " +
        test_support::ShellQuote("file://" + page.string()) + " 2>/dev/null";
    return test_support::RunCommand(command).output;
  }
};

TEST_F(ChromiumTest, EachRecipientsPageRendersWithItsNameToLineAndSubject) {
  if (Chromium().empty())
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  Compose("Hello [FirstName]", "<p>Dear [FirstName],</p><p>Your name: [Name]</p>");
  LoadRecipients({1, 3, 4});  // Zoë, 山田 and the name holding a script tag
  EnterPreview();
  ASSERT_EQ(W().m_Rs->RecordCount(), 3);
  struct Expected {
    std::string to;
    std::string subject;
  };
  // The DOM serialises text with "<", ">" and "&" as entities.
  const std::vector<std::pair<std::string, Expected>> byName = {
      {"Zo\xc3\xab <b>", {"Zo\xc3\xab &lt;b&gt; &lt;zoe@example.org&gt;", "Hello Zo\xc3\xab"}},
      {"\xe5\xb1\xb1\xe7\x94\xb0",
       {"\xe5\xb1\xb1\xe7\x94\xb0 &lt;yamada@example.jp&gt;", "Hello \xe5\xa4\xaa\xe9\x83\x8e"}},
      {"<script>alert(1)</script>",
       {"&lt;script&gt;alert(1)&lt;/script&gt; &lt;script@example.org&gt;", "Hello Scripted"}},
  };
  for (int32_t position = 1; position <= 3; ++position) {
    SCOPED_TRACE(position);
    bool previous = false;
    bool next = false;
    if (position > 1) {
      ASSERT_EQ(W().SetEmailPreview(1, previous, next, 0), PageFile().string());
    }
    const std::string name = ValueAt(position, "Name");
    const auto expected =
        std::find_if(byName.begin(), byName.end(), [&](const auto& e) { return e.first == name; });
    ASSERT_NE(expected, byName.end()) << name;
    // The page file is rewritten for the next recipient: this one's copy.
    const fs::path page = scratch_.path() / ("page-" + std::to_string(position) + ".html");
    fs::copy_file(PageFile(), page, fs::copy_options::overwrite_existing);
    const fs::path png = scratch_.path() / ("page-" + std::to_string(position) + ".png");
    Browser("--screenshot=" + test_support::ShellQuote(png.string()), page);
    ASSERT_TRUE(fs::exists(png));
    const std::string script = std::string(CORVANE_SOURCE_DIR) + "/tests/preview/png_colours.py";
    const auto colours =
        test_support::RunCommand("/usr/bin/python3 " + test_support::ShellQuote(script) + " " +
                                 test_support::ShellQuote(png.string()));
    EXPECT_GT(std::stoi(colours.output), 2) << "a blank screenshot";
    const std::string dom = Browser("--dump-dom", page);
    EXPECT_NE(dom.find(expected->second.to), std::string::npos) << dom;
    EXPECT_NE(dom.find("<b>" + expected->second.subject + "</b>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("Your name: " +
                       runtime::Replace(runtime::Replace(name, "<", "&lt;"), ">", "&gt;")),
              std::string::npos)
        << dom;
    EXPECT_EQ(dom.find("<script>"), std::string::npos) << "no element from the data";
  }
}

}  // namespace
}  // namespace corvane::preview
