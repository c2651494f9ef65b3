// The body table of the merge run: which body of each copy is merged, by
// the editor and the body format, under both "HTML Routine" settings; the
// row's values written as the body holds text. Each case runs the whole
// merge into Drafts on the recipients fixture's third row (Cat, whose note
// is "{\b braces}").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry_access.h"
#include "merge/mails_make_test_support.h"

namespace corvane::merge::testing {
namespace {

enum class Format { Plain, Html, Rtf };

class MailsMakeBody : public MailsMakeTest {
 protected:
  void StartWithEditor(const std::string& editor) {
    std::string text = common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                 "merge" / "sending.json");
    const std::string key = "\"editor\": \"html\"";
    text.replace(text.find(key), key.size(), "\"editor\": \"" + editor + "\"");
    forms::ReleaseAllDefaults();
    Start("16.0.0.4266", text);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  }
};

TEST_F(MailsMakeBody, EachEditorAndFormatMergesItsBody) {
  struct Case {
    const char* what;
    const char* editor;
    Format format;
    const char* routine;
    const char* body;      // the template's body in its format
    const char* expected;  // a part of the draft's merged body, read in that format
  };
  const Case cases[] = {
      {"plain editor: Body", "plain", Format::Plain, "A", "Hi [FirstName]: [Note]",
       "Hi Cat: {\\b braces}"},
      {"HTML editor, routine A: HTMLBody, values escaped", "html", Format::Html, "A",
       "<p>Hi [FirstName] &amp; [Note]</p>", "<p>Hi Cat &amp; {\\b braces}</p>"},
      {"HTML editor, routine B", "html", Format::Html, "B", "<p>Hi [FirstName]</p>",
       "<p>Hi Cat</p>"},
      {"HTML editor: an anchor-wrapped marker is repaired", "html", Format::Html, "A",
       "<p>Hi [FirstName</a>]</p>", "<p>Hi Cat</A></p>"},
      {"RTF editor: RTFBody, braces escaped", "rtf", Format::Rtf, "A",
       "{\\rtf1\\ansi Hi [FirstName] [Note]\\par}",
       "{\\rtf1\\ansi Hi Cat \\{\\\\b braces\\}\\par}"},
      {"Word editor, HTML format: HTMLBody", "word", Format::Html, "A",
       "<p>Hi [FirstName] [Note]</p>", "<p>Hi Cat {\\b braces}</p>"},
      {"Word editor, RTF format: RTFBody", "word", Format::Rtf, "B", "{\\rtf1 [FirstName] [Note]}",
       "{\\rtf1 Cat \\{\\\\b braces\\}}"},
      {"Word editor, plain format: Body", "word", Format::Plain, "A", "[FirstName] [Note]",
       "Cat {\\b braces}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithEditor(c.editor);
    common::SaveSettingValue("HTML Routine", c.routine);
    auto tmpl = ComposeTemplate("About [FirstName]", "<p>unused</p>");
    switch (c.format) {
      case Format::Plain:
        tmpl->SetBodyFormat(outlook::OlBodyFormat::olFormatPlain);
        tmpl->SetBody(c.body);
        break;
      case Format::Html:
        tmpl->SetHTMLBody(c.body);
        break;
      case Format::Rtf:
        tmpl->SetRTFBody(c.body);
        break;
    }
    tmpl->Save();
    LoadCsv("recipients.csv", "Email", "Name", {3});
    W().BccFieldText = "BCC";
    SendingPages("Send all e-mails at once", "Now", false);
    W().MailsMake(true);
    const auto drafts = MailsIn(outlook::OlDefaultFolders::olFolderDrafts);
    ASSERT_EQ(drafts.size(), 2u) << Ui().Report();
    auto draft = drafts[1];
    EXPECT_EQ(draft->Subject(), "About Cat");
    std::string merged;
    switch (c.format) {
      case Format::Plain:
        merged = draft->Body();
        break;
      case Format::Html:
        merged = draft->HTMLBody();
        break;
      case Format::Rtf:
        merged = draft->RTFBody();
        break;
    }
    EXPECT_NE(merged.find(c.expected), std::string::npos) << merged;
    EXPECT_TRUE(Ui().Messages().empty()) << Ui().Report();
  }
}

}  // namespace
}  // namespace corvane::merge::testing
