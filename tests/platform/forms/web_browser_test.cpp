// The browser control: the events of a navigation wait for the message
// pump and come in the platform's order, each navigation records the page
// as it was then, and the document answers the context menu.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/web_browser.h"
#include "platform/runtime/pump.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

namespace fs = std::filesystem;

// Records the browser's events as an event word followed by the event's text, so one comparison of
// `log` checks the events, their arguments and their order.
class frmBrowser : public Form {
 public:
  frmBrowser() : Form("frmBrowser") {
    wb.OnStatusTextChange = [this](const std::string& t) { log.push_back("status " + t); };
    wb.OnNavigateComplete2 = [this](const std::string& u) { log.push_back("navigated " + u); };
    wb.OnDocumentComplete = [this](const std::string& u) { log.push_back("complete " + u); };
  }
  WebBrowser wb{*this, "wb"};
  std::vector<std::string> log;
};

// Gives a test a folder for its pages. The process id in the name keeps test processes that run
// side by side apart, and the destructor empties the place for the next test in the same process.
class WebBrowserTest : public FormsTest {
 protected:
  WebBrowserTest()
      : folder_(fs::temp_directory_path() / ("wb-test-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~WebBrowserTest() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path file = folder_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Writing a name again replaces the old text, which lets a test change a
    // page between navigations.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  fs::path folder_;
};

TEST_F(WebBrowserTest, EventsComeAtTheNextPumpInThePlatformsOrder) {
  auto form = New<frmBrowser>();
  const std::string page = Write("page.html", "<p>one</p>");
  form->wb.Navigate(page);
  // The state is already 4 although no event has come: Navigate does its reading at once and
  // leaves just the events to the pump.
  EXPECT_EQ(form->wb.ReadyState(), 4);
  EXPECT_TRUE(form->log.empty()) << "nothing before the pump";
  runtime::DoEvents();
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"status " + page, "navigated " + page, "complete " + page}));
  form->log.clear();
  // A refresh raises the status text alone, so code that waits for a completion event would not
  // hear of it.
  form->wb.Refresh();
  runtime::DoEvents();
  EXPECT_EQ(form->log, (std::vector<std::string>{"status " + page})) << "a refresh";
  form->log.clear();
  const std::string missing = (folder_ / "missing.html").string();
  form->wb.Navigate(missing);
  runtime::DoEvents();
  EXPECT_EQ(form->log, (std::vector<std::string>{"status " + missing})) << "no page, no completion";
  form->log.clear();
  // An unloaded form's browser raises nothing more.
  form->wb.Navigate(page);
  // The unload comes before the pump, so the events that Navigate left waiting are dropped with
  // it.
  form->Unload();
  runtime::DoEvents();
  EXPECT_TRUE(form->log.empty());
}

TEST_F(WebBrowserTest, EachNavigationRecordsThePageAsItWasThen) {
  auto form = New<frmBrowser>();
  const std::string page = Write("page.html", "<p>first</p>");
  form->wb.Navigate(page);
  // No pump runs between these calls, so the differing contents below show that the page is read
  // inside the call itself.
  Write("page.html", "<p>second</p>");
  form->wb.Refresh();
  form->wb.Navigate((folder_ / "gone.html").string());
  const auto& shown = form->wb.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].content, "<p>first</p>");
  EXPECT_FALSE(shown[0].refresh);
  EXPECT_EQ(shown[1].content, "<p>second</p>");
  EXPECT_TRUE(shown[1].refresh);
  EXPECT_FALSE(shown[2].complete);
  EXPECT_EQ(shown[2].content, "");
  // The failed navigation adds a record with empty content but does not replace the document,
  // which stays the refreshed page.
  ASSERT_NE(form->wb.Document(), nullptr);
  EXPECT_EQ(form->wb.Document()->Content(), "<p>second</p>") << "the page read last";
  form->Unload();
  EXPECT_EQ(form->wb.Shown().size(), 3u) << "readable after the unload";
  form->Load();
  EXPECT_TRUE(form->wb.Shown().empty()) << "a load starts afresh";
}

TEST_F(WebBrowserTest, TheDocumentsContextMenuOpensUnlessItsHandlerAnswersFalse) {
  auto form = New<frmBrowser>();
  EXPECT_EQ(form->wb.Document(), nullptr);
  form->wb.Navigate(Write("page.html", "<p>x</p>"));
  HtmlDocumentPtr document = form->wb.Document();
  ASSERT_NE(document, nullptr);
  // With no handler set, the menu opens; a handler that returns false holds it back.
  EXPECT_TRUE(document->ContextMenu());
  document->oncontextmenu = [] { return false; };
  EXPECT_FALSE(document->ContextMenu());
}

TEST_F(WebBrowserTest, ThePumpQueueRunsWhatWasPostedBeforeThePassInOrder) {
  std::vector<int> ran;
  runtime::PumpQueue queue;
  // A pass runs what was queued when it began. Task 1 posts task 3 during the first pass, so that
  // pass gives 1, 2 and the next adds 3; a task that posts itself again therefore cannot keep
  // DoEvents from returning.
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  runtime::DoEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  runtime::DoEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  {
    // Destroying a queue discards its waiting tasks, so 4 is never added and the captured
    // references are not used later.
    runtime::PumpQueue dropped;
    dropped.Post([&] { ran.push_back(4); });
  }
  runtime::DoEvents();
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace corvane::forms::testing
