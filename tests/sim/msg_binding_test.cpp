// Items as .msg files: SaveAs olMSG writes what the item holds, and
// CreateItemFromTemplate makes a new unsent item of it (or of a real Outlook
// file); a damaged file makes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/conversions.h"
#include "sim/msg/msg_file.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Each test goes through the object model as the add-in would, with the application, the temporary
// folder and the default folders supplied by SimTest. A mail is saved to a file, or a given file
// is used, and CreateItemFromTemplate turns it into an item. Where it matters, the number of items
// in Drafts is taken before and after, to show whether opening a file stored anything.
class MsgFiles : public SimTest {};

TEST_F(MsgFiles, ASavedMessageComesBackAsANewUnsentItem) {
  auto source = temp.Path() / "plan.txt";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the attachment is read from it.
  std::ofstream(source, std::ios::binary) << "the plan";
  auto mail = NewMail();
  mail->SetSubject("Grüße, [FirstName]");
  mail->SetHTMLBody("<html><body><p>Dear [FirstName],</p></body></html>");
  mail->Recipients()->Add("Bob Example <bob@example.com>");
  auto cc = mail->Recipients()->Add("Carol <carol@example.com>");
  cc->SetType(OlMailRecipientType::olCC);
  mail->Attachments()->Add(source, OlAttachmentType::olByValue);
  mail->UserProperties()
      ->Add("AddEditTemplate", OlUserPropertyType::olText)
      ->SetValue(std::string("1"));
  mail->SetCategories("Merge, Templates");
  mail->Save();

  const auto path = temp.Path() / "template.msg";
  mail->SaveAs(path, OlSaveAsType::olMSG);
  // The file, as the .msg reader sees it.
  const msg::Message file = msg::ReadMsgFile(path);
  EXPECT_EQ(file.props.Text(tags::PR_SUBJECT), "Grüße, [FirstName]");
  EXPECT_EQ(file.recipients.size(), 2u);
  ASSERT_EQ(file.attachments.size(), 1u);
  EXPECT_EQ(file.attachments[0].props.Bytes(tags::PR_ATTACH_DATA_BIN), "the plan");

  // Counted after the source mail was saved and before the template is opened, so the one item
  // more expected at the end can only be the new item's own save.
  const int32_t draftsBefore = Default(OlDefaultFolders::olFolderDrafts)->Items()->Count();
  auto made = As<MailItem>(app->CreateItemFromTemplate(path));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->EntryID(), "") << "a new item, not yet saved";
  EXPECT_FALSE(made->Sent());
  EXPECT_EQ(made->Subject(), "Grüße, [FirstName]");
  EXPECT_EQ(made->HTMLBody(), mail->HTMLBody());
  EXPECT_EQ(made->To(), mail->To());
  EXPECT_EQ(made->CC(), mail->CC());
  EXPECT_EQ(made->Categories(), "Merge, Templates");
  ASSERT_EQ(made->Attachments()->Count(), 1);
  EXPECT_EQ(made->Attachments()->Item(1)->FileName(), "plan.txt");
  auto marker = made->UserProperties()->Find("AddEditTemplate");
  ASSERT_TRUE(marker) << "user properties travel by name";
  EXPECT_EQ(runtime::CStr(marker->Value()), "1");
  made->Save();
  EXPECT_EQ(Default(OlDefaultFolders::olFolderDrafts)->Items()->Count(), draftsBefore + 1);
  // The new item gets an id of its own: saving it does not write over the mail the file was made
  // from.
  EXPECT_NE(made->EntryID(), mail->EntryID());
}

TEST_F(MsgFiles, TheRealOutlookFileOpensAsAnItem) {
  const auto path = std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "shared fixture strangeDate.msg is absent";
  auto made = As<MailItem>(app->CreateItemFromTemplate(path));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Subject(), "MSG Test File");
  EXPECT_EQ(made->Body().rfind("MSG test file", 0), 0u);
  // Only the address is looked for, since To may show a name with it.
  EXPECT_NE(made->To().find("time2talk@online-convert.com"), std::string::npos);
}

TEST_F(MsgFiles, ADamagedOrMissingFileMakesNothing) {
  const auto good = temp.Path() / "good.msg";
  auto mail = NewMail();
  mail->SetSubject("x");
  // The mail is written to a file without having been saved to the store first.
  mail->SaveAs(good, OlSaveAsType::olMSG);
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto cut = temp.Path() / "cut.msg";
  // Half the bytes keep the start of a real file, so the error has to come from reading its
  // content. The temporary stream is closed before the file is opened below.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const int32_t before = Default(OlDefaultFolders::olFolderDrafts)->Items()->Count();
  // A damaged file and an absent one must give the same error number and the same start of the
  // description. An exception of another type is not caught here and fails the test.
  for (const auto& path : {cut, temp.Path() / "absent.msg"}) {
    try {
      app->CreateItemFromTemplate(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), err::kOperationFailed);
      EXPECT_EQ(e.Description().rfind("Cannot open file: ", 0), 0u) << e.Description();
    }
  }
  EXPECT_EQ(Default(OlDefaultFolders::olFolderDrafts)->Items()->Count(), before);
}

}  // namespace
}  // namespace corvane::sim::testing
