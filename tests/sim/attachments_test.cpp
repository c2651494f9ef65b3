// Attachments (bytes copied in, saved out, removed, carried by Copy), SaveAs
// in HTML and text, calls by name, and the other item kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/win/text_encoding.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Reads in binary mode, so the tests can compare \r\n exactly. A file that cannot be opened gives
// an empty string and not an error.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Attachments : public SimTest {};

TEST_F(Attachments, AddCopiesTheBytesAndSaveAsFileWritesThem) {
  auto source = temp.Path() / "ORVATH_ATTACHMENTS_ORVATH.txt";
  // Writing a C string stops at its first zero byte, so the file holds the 8 bytes "original",
  // which is what the saved copy is compared with below.
  std::ofstream(source, std::ios::binary) << "original\0bytes";
  auto mail = NewMail();
  auto att = mail->Attachments()->Add(source, OlAttachmentType::olByValue);
  EXPECT_EQ(att->FileName(), "ORVATH_ATTACHMENTS_ORVATH.txt");
  EXPECT_EQ(att->DisplayName(), "ORVATH_ATTACHMENTS_ORVATH.txt");
  EXPECT_EQ(att->Type(), OlAttachmentType::olByValue);
  EXPECT_EQ(att->Index(), 1);
  // The source is overwritten after Add and before Save. The saved attachment must still hold the
  // earlier bytes, so they are taken at Add and not read again later.
  std::ofstream(source, std::ios::binary | std::ios::trunc) << "changed later";
  mail->Save();
  auto out = temp.Path() / "out.bin";
  mail->Attachments()->Item(1)->SaveAsFile(out);
  EXPECT_EQ(ReadAll(out), "original");
  auto named = mail->Attachments()->Add(source, OlAttachmentType::olByValue, 1,
                                        std::string_view("Shown name"));
  EXPECT_EQ(named->DisplayName(), "Shown name");
  EXPECT_EQ(named->Position(), 1);
  EXPECT_EQ(mail->Attachments()->Count(), 2);
  // The copy is made while there are two attachments, so it must still have two after one is
  // removed from the original.
  auto copy = As<MailItem>(mail->Copy());
  EXPECT_EQ(copy->Attachments()->Count(), 2);
  // Removal moves the later attachments down: the one named "Shown name" goes from 2 to 1, and
  // item 2 is out of bounds from then on.
  mail->Attachments()->Remove(1);
  EXPECT_EQ(mail->Attachments()->Count(), 1);
  EXPECT_EQ(mail->Attachments()->Item(1)->DisplayName(), "Shown name");
  EXPECT_EQ(copy->Attachments()->Count(), 2);
  // The expected code is the Windows "file not found" error as an HRESULT, cast because error
  // numbers are signed.
  EXPECT_EQ(ErrorOf([&] { mail->Attachments()->Add(temp.Path() / "missing.txt"); }),
            static_cast<int32_t>(0x80070002));
  EXPECT_EQ(ErrorOf([&] { mail->Attachments()->Item(2); }), err::kIndexOutOfBounds);
  // The content id is an attachment property like any other.
  auto cid = tags::PR_ATTACH_CONTENT_ID;
  mail->Attachments()->Item(1)->PropertyAccessor()->SetProperty(cid, com::Variant("img1"));
  EXPECT_EQ(mail->Attachments()->Item(1)->PropertyAccessor()->GetProperty(cid),
            com::Variant("img1"));
}

// The same mail is saved twice to compare the formats. HTML escapes the subject, so <1> becomes
// &lt;1&gt;, while the text form keeps it as typed.
TEST_F(Attachments, SaveAsHtmlHasTheHeaderLinesAndNoBcc) {
  auto source = temp.Path() / "a.txt";
  std::ofstream(source) << "x";
  auto mail = NewMail();
  mail->SetSubject("Preview <1>");
  mail->SetTo("Bob <bob@x.com>");
  mail->SetCC("cc@x.com");
  mail->SetBCC("secret@x.com");
  mail->SetHTMLBody("<html><body><p>Body [FirstName]</p><img src=\"cid:img1\"></body></html>");
  mail->Attachments()->Add(source);
  auto page = temp.Path() / "temp_html.html";
  mail->SaveAs(page, OlSaveAsType::olHTML);
  std::string html = ReadAll(page);
  EXPECT_NE(html.find("<base "), std::string::npos);
  // A recipient with a display name is shown by that name without the address; one without a name
  // is shown by its address.
  EXPECT_NE(html.find("<B>To:</B> Bob<BR>\r\n"), std::string::npos);
  EXPECT_NE(html.find("<B>CC:</B> cc@x.com<BR>\r\n"), std::string::npos);
  EXPECT_NE(html.find("<B>Subject:</B> Preview &lt;1&gt;<BR>\r\n"), std::string::npos);
  EXPECT_NE(html.find("<B>Attachments:</B> a.txt<BR>\r\n<BR>\r\n"), std::string::npos);
  EXPECT_NE(html.find("cid:img1"), std::string::npos);
  // Neither the BCC address nor its label may appear, since either would tell a reader that there
  // was a hidden recipient.
  EXPECT_EQ(html.find("secret@x.com"), std::string::npos);
  EXPECT_EQ(html.find("BCC"), std::string::npos);
  auto text = temp.Path() / "mail.txt";
  mail->SaveAs(text, OlSaveAsType::olTXT);
  EXPECT_NE(ReadAll(text).find("Subject:\tPreview <1>\r\n"), std::string::npos);
  // An empty line parts the header lines from the body.
  EXPECT_NE(ReadAll(text).find("\r\n\r\nBody [FirstName]"), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { mail->SaveAs(temp.Path() / "x.doc", OlSaveAsType::olDoc); }),
            err::kNotSupported);
}

// Invoke reaches members by name, as late-bound callers do, and must act on the same item as the
// typed calls. Names ignore case, and a property put takes its new value from the argument list.
TEST_F(Attachments, LateBoundMembersAndItemKinds) {
  auto mail = NewMail();
  mail->SetSubject("By name");
  std::vector<com::Variant> none;
  EXPECT_EQ(mail->Invoke("Class", com::CallKind::PropertyGet, none), com::Variant(int32_t{43}));
  EXPECT_EQ(mail->Invoke("subject", com::CallKind::PropertyGet, none), com::Variant("By name"));
  std::vector<com::Variant> value{com::Variant("Changed")};
  mail->Invoke("Subject", com::CallKind::PropertyPut, value);
  EXPECT_EQ(mail->Subject(), "Changed");
  mail->Invoke("Save", com::CallKind::Method, none);
  EXPECT_EQ(mail->Invoke("EntryID", com::CallKind::PropertyGet, none),
            com::Variant(mail->EntryID()));

  auto contact = As<ContactItem>(app->CreateItem(OlItemType::olContactItem));
  contact->SetFirstName("New");
  contact->Save();
  EXPECT_EQ(As<Folder>(contact->Parent())->Name(), "Contacts");
  EXPECT_EQ(contact->TypeName(), "ContactItem");
  auto list = As<DistListItem>(app->CreateItem(OlItemType::olDistributionListItem));
  list->SetDLName("Friends");
  auto member = ns->CreateRecipient("friend@x.com");
  // A list takes resolved recipients only, so the same recipient is refused first and accepted
  // after Resolve.
  EXPECT_EQ(ErrorOf([&] { list->AddMember(member); }), err::kOperationFailed);  // unresolved
  ASSERT_TRUE(member->Resolve());
  list->AddMember(member);
  list->Save();
  EXPECT_EQ(list->MemberCount(), 1);
  EXPECT_EQ(list->GetMember(1)->Address(), "friend@x.com");

  auto post = As<PostItem>(Default(OlDefaultFolders::olFolderInbox)->Items()->Add("IPM.Post"));
  post->SetSubject("Posted");
  post->Post();
  EXPECT_EQ(post->SenderName(), "Ann Lee");
  EXPECT_EQ(post->Class(), OlObjectClass::olPost);
  // The post is passed as a general item pointer, so As has to check the real kind. A wrong kind
  // raises instead of giving null.
  EXPECT_EQ(ErrorOf([&] { As<MailItem>(OutlookItemPtr(post)); }), com::err::kTypeMismatch);
}

TEST_F(Attachments, DisplayIsRecordedAndCloseCanDiscard) {
  auto mail = NewMail();
  mail->SetSubject("Kept");
  // This save sets the state that the discard goes back to, and the subject changed after it is
  // the one to be lost.
  mail->Save();
  mail->Display(false);
  EXPECT_EQ(app->State()->displayed.back(), mail->EntryID());
  mail->SetSubject("Thrown away");
  // Discarding restores the saved values in the object still held here and leaves it marked as
  // saved.
  mail->Close(OlInspectorClose::olDiscard);
  EXPECT_EQ(mail->Subject(), "Kept");
  EXPECT_TRUE(mail->Saved());
}

TEST_F(Attachments, ProfileRegistryKeepsTheRegistration) {
  // The path is taken before the application and the session are released. The hive file is
  // checked after that, so the registration must be on disk by then.
  auto hives = profile->RegistryFolder();
  app.reset();
  ns.reset();
  EXPECT_TRUE(std::filesystem::exists(hives / "HKCR.reg"));
  // The hive is stored as UTF-16LE, so the name is converted before the bytes are searched.
  EXPECT_NE(ReadAll(hives / "HKCR.reg").find(win::Utf8ToUtf16Le("Outlook.Application")),
            std::string::npos);
}

}  // namespace
}  // namespace corvane::sim::testing
