// The default-template import and the copy of one message file into a
// template: which files become full copies and which are rebuilt, what the
// rebuilt attachments keep, and what an import pass counts and notes.
#include "common/default_templates.h"

#include <gtest/gtest.h>

#include "common/mailbox_folders.h"
#include "common/safe_item_session.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/user_property.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/safe_items.h"
#include "templates_test_support.h"

namespace corvane::common {
namespace {

namespace fs = std::filesystem;

// Imports message files as templates into a simulated mailbox and inspects what arrives there.
// Test messages are written to disk as .msg files, copied by CopyCRVTemplate or by a whole
// ImportDefaultTemplates pass, and then read back from the Templates folder. Properties that the
// plain item does not offer are read through a safe item by their tags. The mailbox, the settings
// and the scratch folder are shared within a test, so the loops call StartText to begin each case
// with an empty Templates folder.
constexpr int32_t PR_ATTR_HIDDEN = 0x10F4000B;
// The low half of a property tag is its type: 000B is a boolean, 0003 a 32-bit integer and 001F a
// Unicode string. The reading side has to convert accordingly.
constexpr int32_t PR_ATTACHMENT_HIDDEN = 0x7FFE000B;
constexpr int32_t PR_ATTACHMENT_FLAGS = 0x7FFD0003;
constexpr int32_t PR_ATTACH_CONTENT_ID = 0x3712001F;

class DefaultTemplatesTest : public testing::MailboxTest {
 protected:
  void SetUp() override { StartText(testing::PersonalProfile()); }

  // Writes into a scratch folder, so a later case that uses the same name replaces the earlier
  // file.
  fs::path Msg(const std::string& name, const testing::TestMessage& m) {
    fs::create_directories(scratch_.path() / "msgs");
    const fs::path path = scratch_.path() / "msgs" / name;
    testing::WriteTestMsg(m, path);
    return path;
  }
  std::vector<outlook::MailItemPtr> Templates() {
    std::vector<outlook::MailItemPtr> out;
    outlook::FolderPtr folder = GetTemplatesFolder();
    // Outlook collections count from 1. Without a Templates folder the loop does not start and the
    // list is empty.
    for (int32_t i = 1; folder && i <= folder->Items()->Count(); ++i)
      out.push_back(outlook::As<outlook::MailItem>(folder->Items()->Item(i)));
    return out;
  }
  com::Variant Field(const outlook::MailItemPtr& mail, int32_t tag) {
    return NewSafeMailItem(mail)->Fields(com::Variant(tag));
  }
  com::Variant AttachmentField(const outlook::MailItemPtr& mail, int32_t index, int32_t tag) {
    return NewSafeMailItem(mail)->Attachments()->Item(index)->Fields(com::Variant(tag));
  }
  bool SmartNoAttach(const outlook::MailItemPtr& mail) {
    auto safe = NewSafeMailItem(mail);
    // A named property gets its id from the mailbox, so the id is looked up each time and the
    // boolean type 000B is then added to make a full tag.
    const int32_t tag = safe->GetIDsFromNames("{00062008-0000-0000-C000-000000000046}",
                                              com::Variant(int32_t{0x8514})) |
                        0x000B;
    const com::Variant v = safe->Fields(com::Variant(tag));
    // A property that was never set reads as Empty and counts as false.
    return !v.IsEmpty() && runtime::CBool(v);
  }
  std::string Work() { return (win::GetTempPath() / "Orvath" / "Corvane").string(); }
  std::vector<std::string> WorkLeft() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing work folder gives an empty list instead of an exception, so
    // "never created" and "emptied" look alike.
    for (const auto& e : fs::recursive_directory_iterator(Work(), ec))
      out.push_back(fs::relative(e.path(), Work()).generic_string());
    return out;
  }
};

TEST_F(DefaultTemplatesTest, SentAndReceivedFilesStayFullCopiesAndOthersAreRebuilt) {
  struct Case {
    const char* label;
    testing::TestMessage message;
    bool fullCopy;
  };
  // Either the sent flag or a receiver's name is enough for a full copy; the third message has
  // neither and is rebuilt.
  testing::TestMessage sent;
  sent.sent = true;
  sent.to = {"bob@example.com"};
  testing::TestMessage received;
  received.receivedBy = "Ann Lee";
  received.to = {"ann@example.com"};
  testing::TestMessage unsent;
  unsent.to = {"carl@example.com"};
  const std::vector<Case> cases = {
      {"sent", sent, true}, {"received", received, true}, {"unsent", unsent, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartText(testing::PersonalProfile());
    // Counted after StartText, because each case has a new mailbox, and before the import, so that
    // an intermediate copy moved to Deleted Items would show as one more.
    const int32_t deleted = Session()
                                ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems)
                                ->Items()
                                ->Count();
    EXPECT_TRUE(CopyCRVTemplate(Msg(std::string(c.label) + ".msg", c.message).string()));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Messages().empty()) << Messages().front().text;
    const auto templates = Templates();
    ASSERT_EQ(templates.size(), 1u) << "the intermediate copy is gone when rebuilt";
    const outlook::MailItemPtr& t = templates[0];
    EXPECT_EQ(t->Subject(), c.message.subject);
    EXPECT_NE(t->HTMLBody().find("Dear [FirstName],"), std::string::npos);
    // The recipient tells the two ways apart: a full copy keeps its one To recipient, a rebuilt
    // template has none.
    EXPECT_EQ(t->Recipients()->Count(), c.fullCopy ? 1 : 0);
    EXPECT_EQ(NewSafeMailItem(t)->Sent(), c.message.sent) << "the sent state is the file's";
    EXPECT_FALSE(t->UserProperties()->Find("AddEditTemplate")) << "imports carry no marker";
    EXPECT_EQ(Session()
                  ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems)
                  ->Items()
                  ->Count(),
              deleted)
        << "deleted for good, not moved";
  }
}

TEST_F(DefaultTemplatesTest, TheSharedOutlookFileFollowsItsOwnFlags) {
  const fs::path file = fs::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  if (!fs::exists(file))
    GTEST_SKIP() << "shared fixture strangeDate.msg is missing";
  // Its flags say unsent and it names no receiver: it is rebuilt, keeping
  // its subject and HTML body and leaving its To recipient behind.
  EXPECT_TRUE(CopyCRVTemplate(file.string()));
  const auto templates = Templates();
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0]->Subject(), "MSG Test File");
  EXPECT_NE(templates[0]->HTMLBody().find("MSG test file"), std::string::npos);
  EXPECT_EQ(templates[0]->Recipients()->Count(), 0);
  EXPECT_FALSE(NewSafeMailItem(templates[0])->Sent());
}

TEST_F(DefaultTemplatesTest, RebuiltAttachmentsKeepTheirBytesNamesAndFlags) {
  struct Case {
    const char* label;
    std::vector<testing::TestAttachment> attachments;
    bool allInline;
  };
  // The last number of an attachment is its hidden flag: 1 is hidden, 0 is visible and -1 means
  // that the property is absent. sign.png has no flag but does have a content id, and its message
  // still counts as all inline. One ordinary attachment is enough to make allInline false.
  const std::vector<Case> cases = {
      {"two of one name",
       {{"plan.txt", "first plan", "", 0}, {"plan.txt", "second plan", "", 0}},
       false},
      {"all inline",
       {{"logo.png", "PNG logo", "logo@x", 1}, {"sign.png", "PNG sign", "sign@x", -1}},
       true},
      {"one ordinary among inline",
       {{"logo.png", "PNG logo", "logo@x", 1}, {"terms.pdf", "PDF terms", "", 0}},
       false},
      {"names that are paths",
       {{"..\\..\\evil.txt", "evil", "", 0}, {"/etc/passwd", "pw", "", 0}, {"", "nameless", "", 0}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartText(testing::PersonalProfile());
    testing::TestMessage m;
    m.attachments = c.attachments;
    EXPECT_TRUE(CopyCRVTemplate(Msg("a.msg", m).string()));
    EXPECT_TRUE(Messages().empty()) << Messages().front().text;
    const auto templates = Templates();
    ASSERT_EQ(templates.size(), 1u);
    const outlook::MailItemPtr& t = templates[0];
    ASSERT_EQ(t->Attachments()->Count(), static_cast<int32_t>(c.attachments.size()));
    for (size_t i = 0; i < c.attachments.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const testing::TestAttachment& want = c.attachments[i];
      const int32_t index = static_cast<int32_t>(i + 1);
      auto got = t->Attachments()->Item(index);
      const fs::path out = scratch_.path() / "saved.bin";
      got->SaveAsFile(out);
      // Two files named plan.txt must keep their own bytes, so this fails if one overwrites the
      // other on the way through the work folder.
      EXPECT_EQ(testing::ReadFile(out), want.bytes);
      // The display name stays as it was in the message, even when it is a path or empty; only the
      // file on disk may be named differently.
      EXPECT_EQ(got->DisplayName(), want.fileName);
      EXPECT_EQ(runtime::CStr(AttachmentField(t, index, PR_ATTACH_CONTENT_ID)), want.contentId);
      // The flags value is 8 on each rebuilt attachment, inline or not, although the source
      // message does not set it.
      EXPECT_EQ(runtime::CLng(AttachmentField(t, index, PR_ATTACHMENT_FLAGS)), 8);
      const com::Variant hidden = AttachmentField(t, index, PR_ATTACHMENT_HIDDEN);
      // An absent flag must stay absent and not turn into false.
      if (want.hidden < 0) {
        EXPECT_TRUE(hidden.IsEmpty());
      } else {
        EXPECT_EQ(runtime::CBool(hidden), want.hidden == 1);
      }
    }
    const com::Variant attrHidden = Field(t, PR_ATTR_HIDDEN);
    // An attribute that is missing passes as false here, so a message with an ordinary attachment
    // may leave it unset.
    EXPECT_EQ(!attrHidden.IsEmpty() && runtime::CBool(attrHidden), c.allInline);
    EXPECT_EQ(SmartNoAttach(t), c.allInline);
    EXPECT_EQ(WorkLeft(), std::vector<std::string>{}) << "the attachment files are deleted";
    EXPECT_FALSE(fs::exists(scratch_.path() / "evil.txt"));
  }
}

TEST_F(DefaultTemplatesTest, AnImportPassCountsItsFilesAndNotesThemOnce) {
  const fs::path folder = scratch_.path() / "pass";
  fs::create_directories(folder);
  TemplateImportCount none = ImportDefaultTemplates(folder.string(), false);
  EXPECT_EQ(none.found, 0);
  // "<absent>" is the default handed to the lookup, so getting it back shows that nothing was
  // stored.
  EXPECT_EQ(GetSettingValue("ImportDefaultTemplates", "<absent>"), "<absent>")
      << "no .msg leaves the setting unchanged";

  testing::TestMessage m;
  testing::WriteTestMsg(m, folder / "one.msg");
  m.subject = "Second";
  // The upper-case extension checks that .msg is matched without regard to case.
  testing::WriteTestMsg(m, folder / "two.MSG");
  testing::WriteFile(folder / "broken.msg", "not a message");
  testing::WriteFile(folder / "notes.txt", "not a template");
  ui_->OnMessage(forms::TextMatch::Contains("Error "), forms::vbOK).Always();
  TemplateImportCount pass = ImportDefaultTemplates(folder.string(), false);
  // Found counts one.msg, two.MSG and broken.msg, but not notes.txt. Copied is 2, as the broken
  // file fails.
  EXPECT_EQ(pass.found, 3);
  EXPECT_EQ(pass.copied, 2);
  EXPECT_EQ(Templates().size(), 2u);
  ASSERT_EQ(Messages().size(), 1u) << "the broken file reports, the others go on";
  EXPECT_EQ(Messages()[0].title, "basGlobals.CopyCRVTemplate - " + AppTitle());
  // The pass is noted as done even though one of its files failed.
  EXPECT_EQ(GetSettingValue("ImportDefaultTemplates", "<absent>"), "False");

  // The default folder: skipped once noted, unless forced.
  fs::create_directories(AddinFolder() / "Templates");
  fs::copy_file(folder / "one.msg", AddinFolder() / "Templates" / "one.msg");
  // An empty folder name stands for Templates beside the add-in. The "False" stored by the pass
  // above makes this call skip the folder, so found is 0 although one.msg is there.
  EXPECT_EQ(ImportDefaultTemplates("", false).found, 0);
  EXPECT_EQ(ImportDefaultTemplates("", true).copied, 1);
  // The two templates of the first pass plus the one from the forced reload make three; nothing is
  // replaced by subject.
  EXPECT_EQ(Templates().size(), 3u) << "a reload adds a copy beside the first";
}

TEST_F(DefaultTemplatesTest, WithoutATemplatesFolderEachFileSaysSo) {
  const fs::path folder = scratch_.path() / "pass";
  fs::create_directories(folder);
  testing::WriteTestMsg({}, folder / "one.msg");
  testing::WriteTestMsg({}, folder / "two.msg");
  // The fault stays on, so the Templates folder cannot be created for the second file either.
  Faults().FailNth("Folders.Add", 1, true);
  ui_->OnMessage(forms::TextMatch::Contains("Cannot find Templates folder."), forms::vbOK).Always();
  const TemplateImportCount pass = ImportDefaultTemplates(folder.string(), false);
  Faults().ClearAll();
  EXPECT_EQ(pass.found, 2);
  EXPECT_EQ(pass.copied, 0);
  // One message for each file, not one for the pass: the import goes on to two.msg after one.msg
  // has failed.
  ASSERT_EQ(Messages().size(), 2u);
  for (const auto& m : Messages()) {
    EXPECT_EQ(m.text, "Cannot find Templates folder.");
    EXPECT_EQ(m.title, "Templates folder not found - " + AppTitle());
    EXPECT_EQ(m.style, forms::vbInformation);
  }
  // The setting is written even when nothing was copied, so a later unforced import of the default
  // folder is skipped.
  EXPECT_EQ(GetSettingValue("ImportDefaultTemplates", "<absent>"), "False");
}

}  // namespace
}  // namespace corvane::common
