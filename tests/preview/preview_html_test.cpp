// An e-mail saved as a preview page: the header rewrite over e-mails of
// every header shape, the pictures saved beside the page and relinked, the
// empty header lines a recipient leaves, and the declared character set.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../merge/sending_test_support.h"
#include "common/safe_item_binding.h"
#include "platform/com/activation.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/property_accessor.h"
#include "platform/safeitems/safe_items.h"
#include "preview/preview_html.h"
#include "preview/preview_tokens.h"
#include "preview/temp_files.h"
#include "preview_test_support.h"

namespace corvane::preview {
namespace {

namespace fs = std::filesystem;
using testing::Occurrences;
using testing::PreviewFixture;

// Checks how an e-mail becomes a preview page, first through GetHTMLFile and then through the
// single text steps. The fixture's tests build an e-mail in the test Outlook, save it and read the
// written page back, along with the picture files beside it. The plain tests need no Outlook: they
// pass short strings to one function and compare the result exactly, which is where the edge cases
// are pinned down. The constants hold the markup the header rewrite produces, so a change to that
// markup has to be made here too.
constexpr const char* kSubjectOpen =
    "<p style=\"margin-bottom: 10px\"><font style=\"font-size: 12pt\">";
// Starts by closing what kSubjectOpen opened, so the subject stands between the two. With an empty
// subject they follow each other directly, which is what the "no subject" row looks for.
constexpr const char* kLinesOpen =
    "</font></p><p style=\"margin-top: 0px\"><font face=\"Arial\" style=\"font-size: 8pt\">";
// The rule comes first and then the closing tags for kLinesOpen, so this text marks the end of the
// whole header.
constexpr const char* kHeaderClose = "<HR color=\"#6F9DD9\" size=\"1\"></font></p>";

class HtmlFileTest : public merge::testing::SendingTest {
 protected:
  // The mail is not saved in a folder, and it has a single To address, which the expected To lines
  // below repeat.
  outlook::MailItemPtr NewMail(const std::string& subject, const std::string& html) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetHTMLBody(html);
    mail->SetTo("ann@example.org");
    return mail;
  }
  // An embedded picture: the logo fixture with that content id.
  static void AddPicture(outlook::MailItem& mail, const std::string& contentId,
                         const std::string& location = "") {
    // An empty id or location sets no property at all, so a test can have a picture that is known
    // by its location alone.
    auto picture = mail.Attachments()->Add(PreviewFixture("logo.png"));
    if (!contentId.empty())
      picture->PropertyAccessor()->SetProperty(outlook::PropTag(safeitems::kAttachContentId),
                                               com::Variant(contentId));
    if (!location.empty())
      picture->PropertyAccessor()->SetProperty(outlook::PropTag(safeitems::kAttachContentLocation),
                                               com::Variant(location));
  }
  // Also checks that the page lands in the working folder under the given name with .html added,
  // so tests that use it need only look at the content.
  std::string Saved(const outlook::MailItemPtr& mail, const std::string& name = "case") {
    const std::string path = GetHTMLFile(mail, name);
    EXPECT_EQ(path, (WorkingFolderPath() / (name + ".html")).string()) << Ui().Report();
    return common::testing::ReadFile(path);
  }
  // The texts in this order in the page.
  static void ExpectInOrder(const std::string& page, const std::vector<std::string>& texts) {
    // The search goes on behind each text found, so texts must not overlap and a text that occurs
    // only earlier counts as missing. After a miss the position stays where it was, and the
    // remaining texts are still checked.
    size_t from = 0;
    for (const std::string& t : texts) {
      const size_t at = page.find(t, from);
      EXPECT_NE(at, std::string::npos) << "missing in order: " << t << "\n" << page;
      if (at != std::string::npos)
        from = at + t.size();
    }
  }
};

TEST_F(HtmlFileTest, ThePlainHeaderBecomesTheSubjectOnTopAndTheToLineAboveTheRule) {
  const std::string page = Saved(NewMail("Plain news", "<p>Body text</p>"));
  const std::string header = std::string(kSubjectOpen) + "<B>Plain news</B><BR>" + kLinesOpen +
                             "\r\n\r\n<font color=\"#6F9DD9\">To:</font> ann@example.org<BR>" +
                             kHeaderClose + "<html>";
  // Compares the very start of the page: the rewritten header stands in front of the html tag, and
  // nothing may come before it.
  EXPECT_EQ(page.substr(0, header.size()), header) << page;
  for (const char* gone : {"From:", "Subject:", "<B>To:"}) {
    SCOPED_TRACE(gone);
    EXPECT_EQ(page.find(gone), std::string::npos);
  }
  // Only the line breaks of the old header lines are left between the body tag and the e-mail's
  // own text.
  EXPECT_NE(page.find("<body>\r\n\r\n\r\n<p>Body text</p>"), std::string::npos) << page;
}

TEST_F(HtmlFileTest, EveryHeaderShapeIsRewrittenWithTheRuleAfterItsLastLine) {
  struct Row {
    const char* label;
    const char* version;
    std::function<void(outlook::MailItem&)> setup;
    std::vector<std::string> inOrder;
    // Texts that must occur nowhere in the page, whatever the position.
    std::vector<std::string> absent;
  };
  const std::string colour = "<font color=\"#6F9DD9\">";
  // The rule comes last among the header texts of each row, so a header line placed after it
  // breaks the order. The BCC row looks for the CC label together with the end of the tag before
  // it, because the label alone would also be found inside the BCC one. That row's name holds
  // markup, which must not reach the page unescaped. Embedded pictures are not listed as
  // attachments.
  const std::vector<Row> rows = {
      {"CC",
       "16.0.0.4266",
       [](outlook::MailItem& m) { m.SetCC("carl@example.org"); },
       {"<B>Subject line</B>", colour + "To:</font>", colour + "CC:</font> carl@example.org<BR>",
        kHeaderClose, "<html>"},
       {"BCC:", "Attachments:"}},
      {"BCC",
       "16.0.0.4266",
       [](outlook::MailItem& m) { m.SetBCC("Bea <b> <bea@example.org>"); },
       {"<B>Subject line</B>", colour + "To:</font>", colour + "BCC:</font> ", "<BR/>",
        kHeaderClose},
       {"\">CC:</font>", "<b> <bea", "Attachments:"}},
      {"an attachment",
       "16.0.0.4266",
       [](outlook::MailItem& m) { m.Attachments()->Add(PreviewFixture("brochure.txt")); },
       {"<B>Subject line</B>", colour + "To:</font>",
        colour + "Attachments:</font> brochure.txt<BR>", kHeaderClose},
       {"CC:</font>"}},
      {"pictures only",
       "16.0.0.4266",
       [](outlook::MailItem& m) { AddPicture(m, "logo@01"); },
       {"<B>Subject line</B>", colour + "To:</font>", kHeaderClose, "src=\"logo_01.png\""},
       {"Attachments:", "cid:"}},
      {"no subject",
       "16.0.0.4266",
       [](outlook::MailItem& m) { m.SetSubject(""); },
       {std::string(kSubjectOpen) + kLinesOpen, colour + "To:</font> ann@example.org<BR>",
        kHeaderClose},
       {"Subject:"}},
      {"Outlook 2003's base tag",
       "11.0.0.8169",
       [](outlook::MailItem&) {},
       {"<B>Subject line</B>", colour + "To:</font>", kHeaderClose},
       {"<base"}},
      {"Outlook 2016 keeps the base tag",
       "16.0.0.4266",
       [](outlook::MailItem&) {},
       {"<B>Subject line</B>", kHeaderClose, "<base href="},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Outlook is started first, with the row's version, because NewMail creates its item in the
    // running application. The version decides whether the base tag is removed.
    Start(r.version);
    // The body links to logo@01 in all rows, but only the "pictures only" row attaches that
    // picture and expects the link to become logo_01.png.
    auto mail = NewMail("Subject line", "<p>Body <img src=\"cid:logo@01\"></p>");
    r.setup(*mail);
    const std::string page = Saved(mail);
    ExpectInOrder(page, r.inOrder);
    for (const std::string& gone : r.absent)
      EXPECT_EQ(page.find(gone), std::string::npos) << gone << "\n" << page;
    EXPECT_EQ(page.find("From:"), std::string::npos);
  }
}

TEST_F(HtmlFileTest, APageWithoutTheSubjectLabelIsKeptAsSaved) {
  auto mail = NewMail("Betreff", "<p>x</p>");
  const fs::path file = scratch_.path() / "german.html";
  mail->SaveAs(file, outlook::OlSaveAsType::olHTML);
  std::string page = common::testing::ReadFile(file);
  // Putting an X before each label, as in "XSubject:", stands for a page whose labels are in
  // another language. The word is still in the text, so finding it somewhere is not enough for the
  // rewrite to start.
  for (const char* label : {"Subject:", "From:", "To:"})
    page = runtime::Replace(page, label, std::string("X") + label);
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject(common::kSafeMailItemProgId));
  safe->SetItem(mail);
  // The rewrite is called directly, since GetHTMLFile offers no point at which the saved page
  // could be altered first.
  EXPECT_EQ(HeaderRewrite(page, *safe), page);
}

TEST_F(HtmlFileTest, AQuotedHeaderInTheBodyStays) {
  const std::string quoted = "<B>From:</B> Old Sender<BR>\r\n<B>Subject:</B> Earlier<BR>";
  const std::string page = Saved(NewMail("Reply", "<p>Thanks</p>" + quoted));
  EXPECT_NE(page.find(quoted), std::string::npos) << page;
  // The one occurrence left is the quoted line; the page's own sender line has been removed.
  EXPECT_EQ(Occurrences(page, "From:"), 1u);
}

TEST_F(HtmlFileTest, PicturesAreSavedBesideThePageUnderSafeNamesAndLinkedThere) {
  // Four links: two by content id, one whose id no attachment has, and one by plain file name. The
  // first id turns its space, slashes and @ into underscores and takes the picture's extension,
  // which gives a_b_.._x_y.png.
  auto mail = NewMail("Pictures",
                      "<p><img src=\"cid:a b/../x@y\"><img src=\"cid:..\"><img "
                      "src=\"cid:other\"><img src=\"banner.png\"></p>");
  AddPicture(*mail, "a b/../x@y");
  AddPicture(*mail, "..");
  AddPicture(*mail, "", "banner.png");
  const std::string page = Saved(mail);
  const fs::path folder = WorkingFolderPath();
  struct Row {
    const char* label;
    const char* file;
  };
  for (const Row& r : {Row{"separators and @", "a_b_.._x_y.png"}, Row{"dots alone", "...png"},
                       Row{"a location without an id", "banner.png"}}) {
    SCOPED_TRACE(r.label);
    EXPECT_TRUE(fs::is_regular_file(folder / r.file));
    // An equal size shows that the picture's content was written, not just an empty file under the
    // right name.
    EXPECT_EQ(fs::file_size(folder / r.file), fs::file_size(PreviewFixture("logo.png")));
  }
  EXPECT_NE(page.find("src=\"a_b_.._x_y.png\""), std::string::npos) << page;
  EXPECT_NE(page.find("src=\"...png\""), std::string::npos);
  EXPECT_NE(page.find("src=\"cid:other\""), std::string::npos) << "another id's link stays";
  EXPECT_NE(page.find("src=\"banner.png\""), std::string::npos);
  // Nothing was written outside the working folder.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "x_y.png"));
}

TEST(PictureNames, AContentIdNamesAFileInsideTheFolder) {
  struct Row {
    const char* id;
    const char* file;
    const char* name;
  };
  // Characters that could separate folders become underscores, and the extension comes from the
  // attachment's file name with its case kept. An id with an ending of its own still gets one, as
  // image001.png_01D9.png shows. With no extension to add, ".." would name the parent folder, so
  // an underscore is put in front. The last row has two underscores because the letter takes two
  // bytes in UTF-8.
  const Row rows[] = {
      {"image001.png@01D9", "image001.png", "image001.png_01D9.png"},
      {"../../etc/passwd", "p.gif", ".._.._etc_passwd.gif"},
      {"..", "", "_.."},
      {".", "", "_."},
      {"a\\b:c", "x.JPG", "a_b_c.JPG"},
      {"Zo\xc3\xab", "z.png", "Zo__.png"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(PictureFileName(r.id, r.file), r.name);
  }
}

TEST(EmptyHeaderLines, OnlyLinesLeftBlankAreDropped) {
  const std::string c = "<font color=\"#6F9DD9\">";
  struct Row {
    const char* label;
    std::string page;
    std::string expected;
  };
  // A line goes only if nothing but spaces stands between its label and its line break, and the
  // label, the spaces and the break go together. Both ways of writing the break count. A line
  // without a break has no known end and is kept.
  const std::vector<Row> rows = {
      {"blank CC", c + "To:</font> a<BR>" + c + "CC:</font>   <BR>rest",
       c + "To:</font> a<BR>rest"},
      {"CC with a value", c + "CC:</font> b@x<BR>rest", c + "CC:</font> b@x<BR>rest"},
      {"all three blank",
       c + "Attachments:</font>  <BR>" + c + "CC:</font> <BR>" + c + "BCC:</font> <BR/>end", "end"},
      {"an own BCC and an empty value", c + "BCC:</font> own@x; <BR/>end",
       c + "BCC:</font> own@x; <BR/>end"},
      {"no line break", c + "CC:</font> ", c + "CC:</font> "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    std::string page = r.page;
    EXPECT_EQ(RemoveEmptyFieldInEmail(page, true), r.expected);
    // A fresh copy, so that this result cannot depend on the first call. With false the page must
    // come back unchanged, blank lines included.
    std::string untouched = r.page;
    EXPECT_EQ(RemoveEmptyFieldInEmail(untouched, false), r.page);
  }
}

// A browser decodes the page by the character set it declares. Under windows-1252 a letter stored
// as two UTF-8 bytes would show as two wrong characters.
TEST(DeclaredCharset, ThePageDeclaresTheUtf8ItsBytesAreIn) {
  struct Row {
    const char* label;
    std::string page;
    std::string expected;
  };
  // Only the declaration in the head changes, so the words charset=latin1 in the body text stay.
  // The quotes and letter case around a declaration are kept, and a page without one gets a new
  // meta tag right after the head tag opens.
  const std::vector<Row> rows = {
      {"windows-1252",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=windows-1252\"></head><body>charset=latin1</body></html>",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=utf-8\"></head><body>charset=latin1</body></html>"},
      {"meta charset", "<HEAD><META CHARSET='us-ascii'></HEAD><BODY>x</BODY>",
       "<HEAD><META CHARSET='utf-8'></HEAD><BODY>x</BODY>"},
      {"none", "<html><head><title>t</title></head><body>x</body></html>",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=utf-8\"><title>t</title></head><body>x</body></html>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(DeclareUtf8(r.page), r.expected);
  }
}

TEST_F(HtmlFileTest, WithoutANameTheFolderIsEmptiedAndTemplatesStay) {
  // The folders are made first so that there is something to clear: one loose file, which must go,
  // and one inside Templates, which must stay.
  const fs::path folder = CreateTempFolders();
  fs::create_directories(folder / "Templates");
  TextFileWrite((folder / "m_Rs.xml").string(), "<xml/>");
  TextFileWrite((folder / "Templates" / "kept.msg").string(), "x");
  // With no name given, the page is called temp_html.html and the folder is emptied before it is
  // written.
  const std::string path = GetHTMLFile(NewMail("Template", "<p>t</p>"));
  EXPECT_EQ(path, (folder / "temp_html.html").string());
  EXPECT_FALSE(fs::exists(folder / "m_Rs.xml"));
  EXPECT_TRUE(fs::exists(folder / "Templates" / "kept.msg"));
  // The folder holds no file now but the page: emptying it again fails
  // quietly and the page is still written.
  FileDelete(path);
  EXPECT_EQ(GetHTMLFile(NewMail("Again", "<p>t</p>")), path);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::preview

namespace corvane::preview {
namespace {

TEST(BaseTag, TheFirstBaseTagGoesWhateverTextStandsBeforeIt) {
  struct Row {
    const char* label;
    std::string page;
    std::string expected;
  };
  // The tag is found in either letter case and cut up to its closing bracket; without a bracket
  // nothing is cut. The title outside ASCII shows that the cut is placed by bytes, not characters.
  // Its literal is split after \x9f because a hex escape takes in all the hex digits that follow,
  // and the letter e is one.
  const std::vector<Row> rows = {
      {"ASCII", "<head><base href=\"file:///\"><title>t</title>", "<head><title>t</title>"},
      {"a title outside ASCII first",
       "<title>Gr\xc3\xbc\xc3\x9f"
       "e</title><BASE href=x>rest",
       "<title>Gr\xc3\xbc\xc3\x9f"
       "e</title>rest"},
      {"two base tags", "<base a><base b>", "<base b>"},
      {"no closing bracket", "<base href", "<base href"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(RemoveBaseTag(r.page), r.expected);
  }
}

}  // namespace
}  // namespace corvane::preview
