// The preview template and each recipient's page: the tokens the copy of
// the e-mail carries and what replaces them, the merge's own personalising
// in the page, the copy and the placeholder file gone after every run, and
// an address-book list's notice page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../merge/gal_addr_bk_test_support.h"
#include "common/preview_page_files.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/items.h"
#include "preview/preview_html.h"
#include "preview/preview_tokens.h"
#include "preview/temp_files.h"
#include "preview_test_support.h"

namespace corvane::preview {
namespace {

namespace fs = std::filesystem;
using testing::Occurrences;

// Renders recipients by calling the wizard's template and page methods directly, without entering
// the preview page. A test therefore does by hand what the page would need: load the list, choose
// the fields, filter to the ticked rows, then render.
class RenderTest : public testing::PreviewTest {
 protected:
  // The template made and recipient `position` rendered, as the page's
  // entry does it; the page's text.
  std::string Render(int32_t position, bool fieldNames = true) {
    // With fieldNames true the template is made first. With false the template already on disk is
    // used, so the first call in a test has to pass true unless the test supplies a template by
    // other means.
    wizard::frmWizard& w = W();
    bool addressBook = false;
    std::string entry;
    bool copy = true;
    if (fieldNames)
      w.CopyTemplateEnterField(addressBook, entry, copy);
    bool blank = false;
    const std::string path = w.SetItemToDisplay(position, fieldNames, entry, blank);
    // This is an EXPECT, so after a failure the function still returns whatever the page file
    // holds, possibly an earlier recipient's page.
    EXPECT_EQ(path, PageFile().string()) << Ui().Report();
    return Page();
  }
  // The ticked position of the row whose Name is `name`.
  int32_t PositionOf(const std::string& name) {
    // Positions start at 1 and count the rows the recordset's filter lets through, so Ticked() has
    // to come first. The first row with the name wins; an unknown name fails the test and gives 0.
    for (int32_t p = 1; p <= W().m_Rs->RecordCount(); ++p)
      if (ValueAt(p, "Name") == name)
        return p;
    ADD_FAILURE() << "no row " << name;
    return 0;
  }
  void ChooseFields(bool cc, bool bcc, bool attach) {
    // CC and BCC are chosen by column name, the attachment by field index. An empty string means
    // no field, and the attachment list then still holds one empty entry.
    wizard::frmWizard& w = W();
    w.CC_BCC_Attach_SetCC(cc ? "CcAddr" : "");
    w.CC_BCC_Attach_SetBCC(bcc ? "BccAddr" : "");
    w.AttachmentFields = {attach ? FieldIndex("Attach") : ""};
  }
  // Positions count within the filtered rows, so one looked up before this call may point to
  // another recipient after it.
  void Ticked() { W().m_Rs->SetFilter("Orvath_CRV_Ticked='True'"); }
};

// An @ anywhere in the name, or no name at all, leaves the bare address. Otherwise the name is
// followed by the address in angle brackets, and both are escaped for HTML, the brackets included.
// The UTF-8 bytes of a letter such as \xc3\xab pass through unchanged.
TEST(PreviewToLine, NameAndAddressAsTheToLineShowsThem) {
  struct Row {
    const char* label;
    const char* name;
    const char* address;
    const char* line;
  };
  const Row rows[] = {
      {"a plain name", "Ann One", "ann@example.org", "Ann One &lt;ann@example.org&gt;"},
      {"a name with @", "ann@example.org", "ann@example.org", "ann@example.org"},
      {"an @ inside the name", "Ann (ann@home)", "ann@example.org", "ann@example.org"},
      {"no name", "", "ann@example.org", "ann@example.org"},
      {"markup in the name", "Zo\xc3\xab <b>", "z@example.org",
       "Zo\xc3\xab &lt;b&gt; &lt;z@example.org&gt;"},
      {"an ampersand", "Smith & Co", "a&b@example.org",
       "Smith &amp; Co &lt;a&amp;b@example.org&gt;"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(ToLineText(r.name, r.address), r.line);
  }
}

TEST_F(RenderTest, EachRecipientsPageCarriesItsToLineCcBccAttachmentAndMergedFields) {
  // [City?] matches no column. It has to stay in the page as typed and must not be counted among
  // the e-mail's fields.
  Compose("Hello [FirstName]", "<p>Dear [FirstName], from [City?]</p>");
  LoadRecipients();
  ChooseFields(true, true, true);
  Ticked();
  const std::string ben = Render(PositionOf("Ben Two"));
  EXPECT_NE(ben.find("<B>Hello Ben</B>"), std::string::npos) << ben;
  EXPECT_NE(ben.find("<p>Dear Ben, from [City?]</p>"), std::string::npos) << ben;
  EXPECT_NE(ben.find("To:</font> Ben Two &lt;ben.two@example.org&gt;<BR>"), std::string::npos)
      << ben;
  // "CC:</font>" is also the end of "BCC:</font>", so the address that follows is what makes this
  // match the CC line.
  EXPECT_NE(ben.find("CC:</font> cc.ben@example.org<BR>"), std::string::npos) << ben;
  // The BCC line ends in <BR/> where the others end in <BR>, and the searches depend on that
  // difference.
  EXPECT_NE(ben.find("BCC:</font> bcc.ben@example.org<BR/>"), std::string::npos) << ben;
  EXPECT_NE(ben.find("Attachments:</font> brochure.txt <BR>"), std::string::npos) << ben;
  // The tokens share this beginning, so one search covers them all.
  EXPECT_EQ(ben.find("ORVATH_"), std::string::npos) << "every token replaced";
  // The rule closes the header after its last line, the attachments.
  EXPECT_LT(ben.find("Attachments:</font>"), ben.find(std::string(kHeaderRule)));
  const std::vector<std::string> fields = W().PreviewFieldIndexes();
  ASSERT_EQ(fields.size(), 1u) << "FirstName alone is a field of the e-mail";
  EXPECT_EQ(fields[0], FieldIndex("FirstName"));

  // The next recipient starts from the template again: no value of Ben's.
  const std::string zoe = Render(PositionOf("Zo\xc3\xab <b>"), false);
  // Rendering Zoë with fieldNames false reuses the template made for Ben. If the merge had written
  // its values into the template instead of into a page of its own, Ben's would show up here.
  EXPECT_EQ(zoe.find("Ben"), std::string::npos) << zoe;
  EXPECT_NE(zoe.find("To:</font> Zo\xc3\xab &lt;b&gt; &lt;zoe@example.org&gt;<BR>"),
            std::string::npos)
      << zoe;
  EXPECT_NE(zoe.find("<B>Hello Zo\xc3\xab</B>"), std::string::npos);
  for (const char* gone : {"CC:</font>", "BCC:</font>", "Attachments:</font>"}) {
    SCOPED_TRACE(gone);
    EXPECT_EQ(zoe.find(gone), std::string::npos) << "an empty line is dropped";
  }
}

TEST_F(RenderTest, FieldsAfterANameOutsideAsciiAreMergedWhole) {
  // The body has fields behind other fields on purpose. A name such as \xe5\xb1\xb1\xe7\x94\xb0 is
  // two characters but six bytes, so a merge that mixed up the two counts would cut or shift
  // whatever follows the first replacement.
  Compose("Hello [FirstName]", "<p>Dear [FirstName],</p><p>[FirstName] [Email]</p>");
  LoadRecipients();
  ChooseFields(false, false, false);
  Ticked();
  for (const char* name : {"Zo\xc3\xab <b>", "\xe5\xb1\xb1\xe7\x94\xb0"}) {
    SCOPED_TRACE(name);
    const int32_t position = PositionOf(name);
    const std::string first = ValueAt(position, "FirstName");
    // The template is made for the first name only; the second is rendered from the same one.
    const std::string page = Render(position, position == PositionOf("Zo\xc3\xab <b>"));
    // The subject is merged into the title as well, so the title is checked along with the body.
    EXPECT_NE(page.find("<title>Hello " + first + "</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>Dear " + first + ",</p><p>" + first + " " + ValueAt(position, "Email") +
                        "</p>"),
              std::string::npos)
        << page;
  }
}

TEST_F(RenderTest, DataValuesEnterThePageAsTextNeverAsMarkup) {
  // The name reaches the page in two ways, through the To line and through the [Name] field in the
  // body, and each has to escape it.
  Compose("For [FirstName]", "<p>Hi [Name]</p>");
  LoadRecipients();
  ChooseFields(false, false, false);
  Ticked();
  const std::string page = Render(PositionOf("<script>alert(1)</script>"));
  // Searching the whole page for the raw tag also covers places that the two checks below do not
  // look at.
  EXPECT_EQ(page.find("<script>"), std::string::npos) << page;
  EXPECT_NE(page.find("To:</font> &lt;script&gt;alert(1)&lt;/script&gt; &lt;script@example.org"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<p>Hi &lt;script&gt;alert(1)&lt;/script&gt;</p>"), std::string::npos);
}

TEST_F(RenderTest, TheOwnBccKeepsItsPlaceBeforeTheFieldsValueAndStaysWhenTheValueIsEmpty) {
  Compose("Note", "<p>x</p>", "", "own.bcc@example.com");
  LoadRecipients();
  ChooseFields(false, true, false);
  Ticked();
  // The e-mail's own BCC comes first, then "; ", then the value from the recipient's field.
  const std::string ben = Render(PositionOf("Ben Two"));
  EXPECT_NE(ben.find("BCC:</font> own.bcc@example.com; bcc.ben@example.org<BR/>"),
            std::string::npos)
      << ben;
  const std::string zoe = Render(PositionOf("Zo\xc3\xab <b>"), false);
  // With an empty value the line is kept, since the own address still belongs there, and the
  // separator stays behind it. A BCC line with neither is dropped.
  EXPECT_NE(zoe.find("BCC:</font> own.bcc@example.com; <BR/>"), std::string::npos) << zoe;
}

TEST_F(RenderTest, TokensAreReplacedOnceTheToTokenInAnyCaseTheCcTokenInItsOwnCase) {
  Compose("Tokens", "<p>x</p>");
  LoadRecipients();
  ChooseFields(true, false, false);
  Ticked();
  // This render makes the regular template and the files around it; the hand-written template then
  // takes its place on disk.
  Render(1);
  // A template whose first To token is in lower case, with further tokens.
  TextFileWrite(TemplateFile().string(),
                "<html><body><p>orvath_to_orvath|ORVATH_TO_ORVATH|orvath_cc_orvath|"
                "ORVATH_CC_ORVATH|ORVATH_CC_ORVATH</p></body></html>");
  const int32_t ben = PositionOf("Ben Two");
  int32_t position = ben;
  // False, and no CopyTemplateEnterField call before it, so the hand-written template is the one
  // that is rendered.
  bool fieldNames = false;
  std::string entry;
  bool blank = false;
  ASSERT_EQ(W().SetItemToDisplay(position, fieldNames, entry, blank), PageFile().string());
  // The first To token is replaced although it is in lower case, and the second stays. For CC the
  // lower-case token is passed over, the first upper-case one is replaced and the one after it
  // stays.
  EXPECT_NE(Page().find("<p>Ben Two &lt;ben.two@example.org&gt;|ORVATH_TO_ORVATH|"
                        "orvath_cc_orvath|cc.ben@example.org|ORVATH_CC_ORVATH</p>"),
            std::string::npos)
      << Page();
}

TEST_F(RenderTest, AttachmentFilesThatAreMissingDropTheAttachmentsLine) {
  Compose("Files", "<p>x</p>");
  LoadRecipients();
  ChooseFields(false, false, true);
  Ticked();
  // The only attachment of this recipient is missing.txt. Its absence drops the line, and the rest
  // of the page is still rendered.
  const std::string yamada = Render(PositionOf("\xe5\xb1\xb1\xe7\x94\xb0"));
  EXPECT_EQ(yamada.find("Attachments:"), std::string::npos) << yamada;
  EXPECT_EQ(yamada.find("missing.txt"), std::string::npos);
  EXPECT_NE(yamada.find("To:</font> \xe5\xb1\xb1\xe7\x94\xb0 &lt;yamada@example.jp&gt;"),
            std::string::npos);
}

TEST_F(RenderTest, TheCopyAndThePlaceholderFileAreGoneAfterTheRunAndAfterAnError) {
  auto mail = Compose("Kept [FirstName]", "<p>[FirstName]</p>", "", "own.bcc@example.com");
  LoadRecipients();
  ChooseFields(true, true, true);
  Ticked();
  // Counted after Compose has saved the template e-mail, so a copy left behind would show as one
  // more.
  const int32_t drafts = CountIn(outlook::OlDefaultFolders::olFolderDrafts);
  // The placeholder file is named by the attachments token itself.
  const fs::path placeholder = WorkingFolderPath() / kAttachmentsToken;
  struct Run {
    const char* label;
    bool inject;
    bool templateWritten;
  };
  // The clean run comes first, and the run with the error has to leave as little behind as the
  // clean one.
  for (const Run& run : {Run{"a clean run", false, true}, Run{"an injected error", true, false}}) {
    SCOPED_TRACE(run.label);
    // Without this the clean run's template would still be there in the second run, and the check
    // that an error writes none would fail.
    FileDelete(TemplateFile().string());
    // The first read of BCC fails, which stops the run before a template is written.
    if (run.inject)
      app_->Faults().FailNth("Item.Read:BCC", 1, false, 0x80004005, "Injected");
    bool addressBook = false;
    std::string entry;
    bool copy = true;
    const std::string path = W().CopyTemplateEnterField(addressBook, entry, copy);
    // The error is not passed on to the caller; an empty path is its only sign here, besides the
    // message box.
    EXPECT_EQ(path, run.templateWritten ? TemplateFile().string() : "");
    EXPECT_EQ(fs::exists(TemplateFile()), run.templateWritten);
    EXPECT_EQ(CountIn(outlook::OlDefaultFolders::olFolderDrafts), drafts) << "the copy is gone";
    EXPECT_FALSE(fs::exists(placeholder));
    if (run.templateWritten) {
      const std::string page = common::testing::ReadFile(TemplateFile());
      // More than one To token would leave text on the page, since a render replaces just the
      // first.
      EXPECT_EQ(Occurrences(page, kToToken), 1u) << page;
      EXPECT_NE(page.find("own.bcc@example.com; ORVATH_BCC_ORVATH"), std::string::npos) << page;
      EXPECT_NE(page.find(kCcToken), std::string::npos);
      EXPECT_NE(page.find(kAttachmentsToken), std::string::npos);
    }
  }
  // The injected error was told once, under the member's title.
  int32_t told = 0;
  for (const auto& m : Messages())
    if (m.title.rfind("frmWizard.CopyTemplateEnterField - ", 0) == 0) {
      ++told;
      // The code is shown as a signed 32-bit number: 0x80004005 is 2147500037, and less 4294967296
      // that gives -2147467259.
      EXPECT_EQ(m.text, "Error -2147467259: Injected");
    }
  EXPECT_EQ(told, 1);
  // The e-mail previewed is as it was.
  EXPECT_EQ(mail->To(), "");
  // The tokens went into the copy. The original keeps its own BCC, and its To and attachments stay
  // empty.
  EXPECT_EQ(mail->BCC(), "own.bcc@example.com");
  EXPECT_EQ(mail->Attachments()->Count(), 0);
}

TEST_F(RenderTest, TheBlankEmailsPageDeclaresTheCharsetItsBytesAreIn) {
  LoadRecipients();
  ChooseFields(true, false, false);
  Ticked();
  std::string cc = "CcAddr";
  std::string bcc;
  bool attachments = false;
  // No e-mail is composed here. This call makes the blank e-mail's template, which has to exist
  // before SetItemToDisplay is called with blank set to true.
  ASSERT_FALSE(common::Create_BlankEmailPreviewTemplate(cc, bcc, attachments).empty());
  int32_t position = PositionOf("Zo\xc3\xab <b>");
  bool fieldNames = true;
  std::string entry;
  bool blank = true;
  ASSERT_EQ(W().SetItemToDisplay(position, fieldNames, entry, blank), PageFile().string());
  const std::string page = Page();
  // The page holds UTF-8 bytes, so a windows-1252 declaration would make a browser show the two
  // bytes of \xc3\xab as two letters.
  EXPECT_EQ(page.find("windows-1252"), std::string::npos) << page;
  EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(page.find("Zo\xc3\xab &lt;b&gt; &lt;zoe@example.org&gt;"), std::string::npos) << page;
  EXPECT_EQ(page.find("CC:</font>"), std::string::npos) << "an empty CC line is dropped";
  // Without merge fields the list holds one empty entry and is not itself empty.
  EXPECT_EQ(W().PreviewFieldIndexes(), std::vector<std::string>{""});
}

TEST_F(RenderTest, AMissingTemplateIsReportedAndGivesNoPage) {
  Compose("None", "<p>x</p>");
  LoadRecipients();
  Ticked();
  int32_t position = 1;
  // False, and nothing in this test has made a template, so there is no file to render from.
  bool fieldNames = false;
  std::string entry;
  bool blank = false;
  EXPECT_EQ(W().SetItemToDisplay(position, fieldNames, entry, blank), "");
  ASSERT_FALSE(Messages().empty());
  // rfind from position 0 tests for a beginning: the title has to start with the member's name,
  // and the rest is left open.
  EXPECT_EQ(Messages().back().title.rfind("frmWizard.SetItemToDisplay - ", 0), 0u);
}

TEST_F(RenderTest, AVeryLongTemporaryPathStillGivesAPreview) {
  const fs::path deep = scratch_.path() / std::string(150, 't');
  fs::create_directories(deep);
  // The temporary folder has to be switched before the e-mail is composed and rendered, so that
  // the working files are created below the long path.
  win::ScopedFileSystemRoots roots(win::FileSystemRoots{deep, AddinFolder()});
  // Confirms that the path really is long; otherwise the test could pass without trying anything.
  ASSERT_GE(GetTempFolder().size(), 144u);
  Compose("Long [FirstName]", "<p>[FirstName]</p>");
  LoadRecipients();
  Ticked();
  EXPECT_NE(Render(PositionOf("Ben Two")).find("<B>Long Ben</B>"), std::string::npos);
  // The page lies below the long folder, so no shorter path was used in its place.
  EXPECT_EQ(PageFile().string().rfind(deep.string(), 0), 0u);
}

// Built on the address-book fixture and not on PreviewTest, so the recipients are picks instead of
// CSV rows, and the page's path is put together from the working folder.
class GalRenderTest : public merge::testing::GalAddrBkTest {};

TEST_F(GalRenderTest, AListAmongThePicksShowsTheNoticePageAndStillCountsAsAPosition) {
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Hi [FirstName]");
  mail->SetHTMLBody("<p>Dear [FirstName]</p>");
  mail->Save();
  ChooseTemplate(mail);
  wizard::frmWizard& w = W();
  // "Merge Inner" is the list. It stands in the middle so that the test can step onto it and off
  // again.
  Pick({"Fay Moss", "Merge Inner", "Bert Ames"});
  int16_t page = wizard::kPagePreview;
  int16_t next = wizard::kDirectionNext;
  w.SetStep(page, next);
  ASSERT_EQ(w.wbEmailPreview.Tag(), "1");
  const std::string first = common::testing::ReadFile(w.wbEmailPreview.LocationURL());
  EXPECT_NE(first.find("To:</font> Fay Moss &lt;fay.moss@example.com&gt;"), std::string::npos)
      << first;
  EXPECT_NE(first.find("Dear Fay"), std::string::npos);

  // The list: no page written, the notice shown, the position counted.
  const std::string before = common::testing::ReadFile(WorkingFolderPath() / kPageFileName);
  int32_t second = 2;
  bool fieldNames = false;
  std::string entry;
  bool blank = false;
  // For a list the method returns a marker instead of a path, and the page file keeps the last
  // person's page, which is why its content is compared before and after.
  EXPECT_EQ(w.SetItemToDisplay(second, fieldNames, entry, blank), wizard::kGALAddressBookDL);
  EXPECT_EQ(common::testing::ReadFile(WorkingFolderPath() / kPageFileName), before);
  // The direct call above did not count as a move: the browser's Tag goes from 1 to 2 with this
  // click.
  w.cmdPreviewNavigate_Click(1);
  EXPECT_EQ(w.wbEmailPreview.Tag(), "2");
  bool blankEmail = false;
  // The notice is a page of its own, so the browser's location is compared instead of the page
  // file's text.
  EXPECT_EQ(w.wbEmailPreview.LocationURL(), common::Create_GALAddrBk_DL_Preview(blankEmail));
  EXPECT_TRUE(w.cmdPreviewNavigate(1).Enabled());
  // Leaving the list leads to the third pick, which is rendered as usual and, being the last,
  // disables Next.
  w.cmdPreviewNavigate_Click(1);
  EXPECT_EQ(w.CurrentItemBeingPreviewed(), 3);
  EXPECT_FALSE(w.cmdPreviewNavigate(1).Enabled());
  const std::string third = common::testing::ReadFile(w.wbEmailPreview.LocationURL());
  EXPECT_NE(third.find("Dear Bert"), std::string::npos) << third;
}

}  // namespace
}  // namespace corvane::preview
