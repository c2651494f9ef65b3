// Filing permission, the move of an e-mail into a folder, the template
// subject check and the template marker.
#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "mailbox_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/user_property.h"
#include "savedata/template_properties.h"

namespace corvane::common {
namespace {

// Files e-mails into folders of a simulated mailbox and checks what happens to the item, its
// template marker and the messages shown. MailItemMove asks for permission first, then moves the
// e-mail to the folder named by an entry id and, when asked, takes the marker off; false means the
// e-mail was not filed. The marker is a text user property that MarkedMail puts on a saved draft
// and that IsTemplateEditItem looks for. The subject check works on the e-mail in the open compose
// window instead.
constexpr const char* kNotFiled = "This email could not be saved to the Templates folder.";
constexpr const char* kMarker = "<crv_temp>showSaveTemplatebutton</crv_temp>";

class MailItemMoveTest : public testing::MailboxTest {
 protected:
  void SetUp() override { StartFixture("personal.json"); }

  // A saved e-mail in Drafts carrying the template marker.
  outlook::MailItemPtr MarkedMail(const std::string& subject) {
    auto mail = SavedMail(subject);
    mail->UserProperties()
        ->Add(savedata::kTemplateMarkerProperty, outlook::OlUserPropertyType::olText)
        ->SetValue(com::Variant(kMarker));
    // Saved again after the property is added, so nothing is pending when a test begins and a
    // later Saved() speaks of that test's own steps.
    mail->Save();
    return mail;
  }
  outlook::FolderPtr Drafts() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  }
};

TEST_F(MailItemMoveTest, PermissionFollowsTheFoldersCreateContentsRight) {
  struct Case {
    const char* folder;
    bool allowed;
  };
  const Case cases[] = {{"Filing", true}, {"Read Only", false}, {"Inbox", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(HavePermissionToFolder(FolderAt(c.folder)), c.allowed);
    // Looked at after a granted and a refused folder alike, since a session left in this global
    // would outlive the call.
    EXPECT_EQ(Globals().gRDOSession, nullptr) << "the session is emptied again";
  }
  EXPECT_FALSE(HavePermissionToFolder(nullptr));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(MailItemMoveTest, PermissionIsRefusedWhenTheLibraryCannotServe) {
  // Filing is allowed in the test above, so the refusal here comes from the missing library: when
  // the right cannot be read, the answer is no, without a message.
  UninstallLibrary("crvRDOSession");
  EXPECT_FALSE(HavePermissionToFolder(FolderAt("Filing")));
  EXPECT_EQ(Globals().gRDOSession, nullptr);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(MailItemMoveTest, AMoveFilesTheEmailAndRemovesTheMarkerWhenAsked) {
  for (bool removeMarker : {true, false}) {
    SCOPED_TRACE(removeMarker);
    // Both passes use the same mailbox, so each has its own subject; otherwise the second could
    // find the e-mail filed by the first.
    const std::string subject = removeMarker ? "Marker removed" : "Marker kept";
    auto mail = MarkedMail(subject);
    EXPECT_TRUE(MailItemMove(mail, FolderAt("Filing")->EntryID(), removeMarker));
    EXPECT_EQ(ItemIn(Drafts(), subject), nullptr);
    // The e-mail is looked up afresh in the destination, because a move in Outlook hands back a
    // new item and the old reference should not be relied on.
    auto filed = ItemIn(FolderAt("Filing"), subject);
    ASSERT_TRUE(filed);
    EXPECT_EQ(savedata::GetTemplateItemProperty(filed), removeMarker ? "" : kMarker);
    EXPECT_TRUE(filed->Saved()) << "the marker's removal is saved";
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(MailItemMoveTest, ARefusedOrMissingDestinationIsReportedAndTheEmailStays) {
  struct Case {
    const char* what;
    std::string entryId;
  };
  const Case cases[] = {
      {"a folder the user may only read", FolderAt("Read Only")->EntryID()},
      // The permission test comes first, so a folder that is not there is
      // refused as well.
      {"an entry id that names no folder", "00000000DEADBEEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ui().OnMessage(kNotFiled, forms::vbOK);
    auto mail = MarkedMail(c.what);
    EXPECT_FALSE(MailItemMove(mail, c.entryId, true));
    // A refusal changes nothing: the e-mail is still in Drafts and keeps its marker although its
    // removal was asked for.
    EXPECT_TRUE(ItemIn(Drafts(), c.what));
    EXPECT_EQ(savedata::GetTemplateItemProperty(mail), kMarker);
    // The list grows over both passes, so the newest box is the one of this pass, and back() needs
    // at least one.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text, kNotFiled);
    EXPECT_EQ(Messages().back().style, forms::vbInformation);
    EXPECT_EQ(Messages().back().title, "No permission to file to Templates folder - Corvane");
  }
}

// A move that fails is a failure, not a success: the caller then tells the
// user the template was not saved. Outlook 2002 retries it once.
TEST_F(MailItemMoveTest, AFailedMoveReturnsFalseAfterTheRetryOnOutlook2002) {
  struct Case {
    const char* version;
    bool failsAgain;  // the retry fails too
    bool moved;
  };
  // Versions 16 and 11 give up after the first failure. Version 10 tries again: in the third row
  // only the first move fails, so the retry files the e-mail, and in the fourth the retry fails as
  // well.
  const Case cases[] = {
      {"16.0.0.4266", false, false},
      {"11.0.0.8169", false, false},
      {"10.0.0.6515", false, true},
      {"10.0.0.6515", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.failsAgain ? " failing again" : ""));
    // Each pass starts a mailbox of its own with the version under test, so the same subject can
    // be used every time.
    StartText(testing::PersonalProfile(R"([{"name": "Templates Here"}])", c.version));
    auto mail = MarkedMail("Template");
    const std::string destination = FolderAt("Templates Here")->EntryID();
    Faults().FailNth("Item.Move", 1, c.failsAgain);
    EXPECT_EQ(MailItemMove(mail, destination, true), c.moved);
    // The faults are lifted before the folders are read, so that they touch neither these checks
    // nor the next pass.
    Faults().ClearAll();
    auto filed = ItemIn(FolderAt("Templates Here"), "Template");
    // The e-mail must be in one place and not in both: in the destination after a move, otherwise
    // still in Drafts.
    EXPECT_EQ(filed != nullptr, c.moved);
    EXPECT_EQ(ItemIn(Drafts(), "Template") != nullptr, !c.moved);
    if (filed) {
      EXPECT_EQ(savedata::GetTemplateItemProperty(filed), "");
    }
    // Unlike a refused folder, a failed move shows no message of its own, and the return value is
    // the only sign of it.
    EXPECT_TRUE(Messages().empty()) << Ui().Report();
  }
}

TEST_F(MailItemMoveTest, AnItemThatIsNoItemIsReportedByTheErrorHandler) {
  // The destination is one that accepts e-mails, so the null item alone causes the error. It is
  // reported as critical, where a refused folder gives an information box.
  Ui().OnMessage(forms::TextMatch::Regex("^Error 91: "), forms::vbOK);
  EXPECT_FALSE(MailItemMove(nullptr, FolderAt("Filing")->EntryID(), false));
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Messages()[0].title, "basGlobals.MailItemMove - Corvane");
}

TEST_F(MailItemMoveTest, TheSubjectCheckSavesTheComposedEmailAndRefusesABlankSubject) {
  constexpr const char* kNoSubject =
      "You must enter a subject for the Corvane Template.\r\n\r\n"
      "Note: If you have already entered the subject and this message is displayed, "
      "click OK and then move the cursor to the body of the e-mail. Then click Save Template "
      "again. ";
  struct Case {
    const char* subject;
    bool passes;
  };
  const Case cases[] = {{"Spring offer", true}, {"   ", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.subject + "'");
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(c.subject);
    // TemplateSubjectCheck takes no argument and finds the e-mail through its compose window. Each
    // one is therefore displayed before the check and closed at the end of its pass, so that the
    // next pass does not meet an old window.
    mail->Display();
    if (!c.passes)
      Ui().OnMessage(kNoSubject, forms::vbOK);
    // Boxes of earlier passes stay in the list, so the check is on its growth: none for a real
    // subject, one for a blank one.
    const size_t before = Messages().size();
    EXPECT_EQ(TemplateSubjectCheck(), c.passes);
    // Outlook gives an item its entry id when it is first saved, so this holds for a refused
    // subject too: the save does not depend on the outcome.
    EXPECT_FALSE(mail->EntryID().empty()) << "the e-mail was saved";
    ASSERT_EQ(Messages().size(), before + (c.passes ? 0 : 1)) << Ui().Report();
    if (!c.passes) {
      EXPECT_EQ(Messages().back().style, forms::vbInformation);
      EXPECT_EQ(Messages().back().title, "No Subject Entered - Corvane");
    }
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
  // No compose window: the subject cannot be read and counts as empty.
  Ui().OnMessage(kNoSubject, forms::vbOK);
  EXPECT_FALSE(TemplateSubjectCheck());
}

TEST_F(MailItemMoveTest, OnlyTheExactMarkerBetweenItsTagsMarksATemplateEdit) {
  struct Case {
    const char* value;  // nullptr: no such user property
    bool marked;
  };
  // The tags match in any case, but the text between them must match exactly: <CRV_TEMP> passes,
  // showsavetemplatebutton does not. Text around the tags is ignored. A missing closing tag, or
  // one that comes ahead of the opening tag, makes the test fail, as does the marker text without
  // tags.
  const Case cases[] = {
      {kMarker, true},
      {"prefix <crv_temp>showSaveTemplatebutton</crv_temp> suffix", true},
      {"<crv_temp>showsavetemplatebutton</crv_temp>", false},
      {"<crv_temp>other</crv_temp>", false},
      {"<crv_temp>showSaveTemplatebutton", false},
      {"</crv_temp><crv_temp>showSaveTemplatebutton</crv_temp>", false},
      {"<CRV_TEMP>showSaveTemplatebutton</CRV_TEMP>", true},
      {"showSaveTemplatebutton", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(no property)");
    auto mail = SavedMail("Marker");
    // A null value leaves the property off altogether, which must give the same answer as an empty
    // one.
    if (c.value)
      mail->UserProperties()
          ->Add(savedata::kTemplateMarkerProperty, outlook::OlUserPropertyType::olText)
          ->SetValue(com::Variant(c.value));
    EXPECT_EQ(IsTemplateEditItem(mail), c.marked);
  }
  EXPECT_FALSE(IsTemplateEditItem(nullptr));
}

TEST_F(MailItemMoveTest, TheMarkerIsDeletedAndSavedOnlyWhereItIs) {
  auto marked = MarkedMail("Marked");
  // The new body makes the item unsaved, so Saved() afterwards tells whether the deletion also
  // saved it.
  marked->SetBody("changed after the save");
  // The result is false although the marker does go, and false again for the plain and the null
  // item, so look at the property to learn whether it was deleted.
  EXPECT_FALSE(savedata::DeleteTemplateUserProperties(marked));
  EXPECT_EQ(marked->UserProperties()->Find(savedata::kTemplateMarkerProperty), nullptr);
  EXPECT_TRUE(marked->Saved());

  auto plain = SavedMail("Plain");
  plain->SetBody("changed after the save");
  EXPECT_FALSE(savedata::DeleteTemplateUserProperties(plain));
  EXPECT_FALSE(plain->Saved()) << "an e-mail without the marker is not saved";

  // With no item, both calls return their plain defaults, and neither needs a null check by the
  // caller.
  EXPECT_FALSE(savedata::DeleteTemplateUserProperties(nullptr));
  EXPECT_EQ(savedata::GetTemplateItemProperty(nullptr), "");
}

}  // namespace
}  // namespace corvane::common
