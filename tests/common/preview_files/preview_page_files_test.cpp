// The fixed preview pages: their text, their file by Outlook version, and
// that a missing working folder or a failed write gives "" (nothing to
// show) rather than the path of a file that was not written.
#include "common/preview_page_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../common_test_support.h"
#include "common/app_globals.h"
#include "common/merge_fields.h"
#include "platform/forms/msgbox_style.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::common {
namespace {

namespace fs = std::filesystem;

// Checks the preview pages written to the working folder: the e-mail template with its tokens, and
// the notice pages for a blank e-mail or a distribution group. Tests of the notices first call
// StartOutlook, because the running version decides between a .mht page in mail form and a plain
// .html page. The create functions return the path of the written file, which the tests read back
// and compare with the text builders, with fragments or with golden files. An empty path means
// that there is nothing to show.
class PreviewPageFilesTest : public testing::CommonTest {
 protected:
  // The global and the member both let go of the previous Outlook before the next profile is
  // built, so a test can switch versions in a loop.
  void StartOutlook(const std::string& version) {
    Globals().gOutlookApp = nullptr;
    app_.reset();
    profile_ = sim::Profile::BuildFromText(
        scratch_.path() / ("profile-" + version + "-" + std::to_string(++starts_)), R"({
      "outlook_version": ")" + version + R"(",
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
        "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    Globals().gOutlookApp = app_;
  }
  // The global is cleared as well as the member, so the next test does not find this test's
  // Outlook there.
  void TearDown() override {
    Globals().gOutlookApp = nullptr;
    app_.reset();
  }
  fs::path WorkingFolder() const { return scratch_.path() / "temp" / "Orvath" / "Corvane"; }

  // Numbers the profile folders, because one test may start the same version more than once, as
  // the golden file test does with 16.0.0.4266.
  int starts_ = 0;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
};

TEST_F(PreviewPageFilesTest, TheBlankTemplateHoldsTheTokensOfTheChosenFields) {
  fs::create_directories(WorkingFolder());
  // cc and bcc are what the caller passes; hasCc and hasBcc are what the page must show for them.
  // An empty string leaves the line out and other text puts in its token, so "Boss" itself is not
  // looked for.
  struct Case {
    const char* what;
    std::string cc, bcc;
    bool attachments;
    bool hasCc, hasBcc;
  };
  const Case cases[] = {
      {"To alone", "", "", false, false, false},
      {"BCC only", "", "Boss", false, false, true},
      {"all", "Copy", "Boss", true, true, true},
  };
  // Each row is copied, so the calls work on the copy's fields and the table stays as written.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Create_BlankEmailPreviewTemplate(c.cc, c.bcc, c.attachments);
    EXPECT_EQ(fs::path(path), WorkingFolder() / "EmailPreviewTemplate.html");
    const std::string page = testing::ReadFile(path);
    // The text builder gives the page without a line end; the write adds the one CR LF.
    EXPECT_EQ(page, BlankEmailPreviewTemplateText(c.hasCc, c.hasBcc, c.attachments) + "\r\n");
    EXPECT_NE(page.find("<font color=\"#6F9DD9\">To:</font> ORVATH_TO_ORVATH<BR><"),
              std::string::npos);
    EXPECT_EQ(page.find("ORVATH_CC_ORVATH") != std::string::npos, c.hasCc);
    EXPECT_EQ(page.find("<font color=\"#6F9DD9\">BCC:</font> ORVATH_BCC_ORVATH<BR/>") !=
                  std::string::npos,
              c.hasBcc);
    EXPECT_EQ(page.find("ORVATH_ATTACHMENTS_ORVATH.txt<BR>") != std::string::npos, c.attachments);
    // The first line feed found is the last character of the file, so there is no other before it.
    EXPECT_EQ(page.find('\n'), page.size() - 1) << "one line, ended by the write";
  }
}

TEST_F(PreviewPageFilesTest, TheNoticePagesFollowTheOutlookVersion) {
  struct Case {
    const char* version;
    bool blank;
    const char* file;
    const char* title;
    bool mime;
  };
  // The version picks the form and the flag picks the file name: 14 and 16 give .mht, 11 gives
  // .html, and the blank page uses the temp_ names.
  const Case cases[] = {
      {"14.0.0.4760", false, "EmailPreview.mht", "<TITLE>Distribution Groups</TITLE>", true},
      {"11.0.0.8169", false, "EmailPreview.html", "<TITLE>Distribution Groups/Lists</TITLE>",
       false},
      {"16.0.0.4266", true, "temp_mht.mht", "<TITLE>Blank Email</TITLE>", true},
      {"11.0.0.8169", true, "temp_html.html", "<TITLE>Blank Email</TITLE>", false},
  };
  for (Case c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.file);
    StartOutlook(c.version);
    const std::string path = Create_GALAddrBk_DL_Preview(c.blank);
    // The test has not made the folder itself, so the first row proves that the call creates it.
    // Later rows find it in place.
    ASSERT_EQ(fs::path(path), WorkingFolder() / c.file) << "the working folder is made";
    const std::string page = testing::ReadFile(path);
    EXPECT_NE(page.find(c.title), std::string::npos) << page;
    // "</HTML>" and CR LF are 7 + 2 = 9 characters, so a last match at size - 9 means that nothing
    // follows them.
    EXPECT_EQ(page.rfind("</HTML>\r\n"), page.size() - 9) << page;
    if (c.mime) {
      EXPECT_EQ(page.rfind("From:\r\nSubject: =?us-ascii?Q?", 0), 0u) << page;
      EXPECT_NE(page.find("Content-Transfer-Encoding: 7bit\r\n\r\n<!DOCTYPE"), std::string::npos);
    } else {
      EXPECT_EQ(page.rfind("<!DOCTYPE", 0), 0u) << page;
      // The first CR LF is also the one that ends the file, unlike the mail form, whose header
      // lines are separate.
      EXPECT_EQ(page.find("\r\n"), page.size() - 2) << "the lines are joined";
    }
    if (!c.blank) {
      // The notice reads as converted from plain text.
      EXPECT_EQ(GetBodyFormatOfHtml(page), 1);
      EXPECT_NE(page.find("Email Preview is not available for Distribution Groups/Lists!"),
                std::string::npos);
    }
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(PreviewPageFilesTest, EveryPageIsItsGoldenFileByteForByte) {
  // The golden files are transcribed from the pages' description
  // (tests/fixtures/common/preview/make_goldens.py), CR LF and all.
  const fs::path goldens = fs::path(CORVANE_FIXTURES_DIR) / "common" / "preview";
  struct Case {
    const char* golden;
    const char* version;
    int kind;  // 0: blank template, 1: blank notice, 2: group notice
    std::string cc, bcc;
    bool attachments;
  };
  const Case cases[] = {
      {"blank_template_to_only.html", "16.0.0.4266", 0, "", "", false},
      {"blank_template_bcc_only.html", "16.0.0.4266", 0, "", "Boss", false},
      {"blank_template_all.html", "16.0.0.4266", 0, "Copy", "Boss", true},
      {"temp_mht.mht", "14.0.0.4760", 1, "", "", false},
      {"temp_html.html", "11.0.0.8169", 1, "", "", false},
      {"EmailPreview.mht", "12.0.0.6423", 2, "", "", false},
      {"EmailPreview.html", "10.0.0.6626", 2, "", "", false},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.golden);
    StartOutlook(c.version);
    // Needed for the template rows, since Create_BlankEmailPreviewTemplate gives "" when the
    // folder is missing.
    fs::create_directories(WorkingFolder());
    bool blank = c.kind == 1;
    const std::string path = c.kind == 0
                                 ? Create_BlankEmailPreviewTemplate(c.cc, c.bcc, c.attachments)
                                 : Create_GALAddrBk_DL_Preview(blank);
    ASSERT_FALSE(path.empty()) << Ui().Report();
    // The three template goldens all stand for the one file EmailPreviewTemplate.html, so only the
    // notice pages can be compared by name.
    if (c.kind != 0) {
      EXPECT_EQ(fs::path(path).filename(), c.golden);
    }
    EXPECT_EQ(testing::ReadFile(path), testing::ReadFile(goldens / c.golden));
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(PreviewPageFilesTest, EachCallReplacesTheFileWrittenBefore) {
  StartOutlook("16.0.0.4266");
  fs::create_directories(WorkingFolder());
  // The old file is over 5000 characters long. A write that did not cut the file first would leave
  // a tail of x behind a shorter page, and the comparison below would fail.
  testing::WriteFile(WorkingFolder() / "EmailPreview.mht",
                     "an older, longer preview page " + std::string(5000, 'x'));
  bool blank = false;
  const std::string path = Create_GALAddrBk_DL_Preview(blank);
  EXPECT_EQ(testing::ReadFile(path), GALAddrBkDLPreviewText(false, true) + "\r\n");
}

TEST_F(PreviewPageFilesTest, NothingToShowWhenTheFolderIsMissingOrTheWriteFails) {
  StartOutlook("16.0.0.4266");
  std::string none;
  bool no = false;
  bool blank = false;

  // The blank template does not make the working folder: without it there
  // is no page.
  EXPECT_EQ(Create_BlankEmailPreviewTemplate(none, none, no), "");

  // A page that cannot be written (a folder stands where the file goes):
  // no path, and the stale content is not offered.
  fs::create_directories(WorkingFolder() / "EmailPreviewTemplate.html");
  fs::create_directories(WorkingFolder() / "EmailPreview.mht");
  EXPECT_EQ(Create_BlankEmailPreviewTemplate(none, none, no), "");
  EXPECT_EQ(Create_GALAddrBk_DL_Preview(blank), "");
  // Up to here each failure shows only as an empty path; no message box has appeared.
  EXPECT_TRUE(Messages().empty()) << Ui().Report();

  // A temporary folder that is gone: the working folder cannot be made.
  fs::remove_all(scratch_.path() / "temp");
  Ui().OnMessage("Error 76: Path not found", forms::vbOK);
  EXPECT_EQ(Create_GALAddrBk_DL_Preview(blank), "");
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  // The message carries the name of the folder routine, which reports the error itself; the caller
  // just returns "".
  EXPECT_EQ(Messages()[0].title, "basPreview.CreateTempFolders - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  // The failed attempt did not bring the temporary folder back.
  EXPECT_FALSE(fs::exists(scratch_.path() / "temp"));
}

}  // namespace
}  // namespace corvane::common
