// The send event: which items it hands to the resume logic, and that an
// error never lets the e-mail a wizard waits on go out unmerged.
#include <gtest/gtest.h>

#include "connection_test_support.h"
#include "platform/com/com_error.h"

namespace corvane::host::testing {
namespace {

// An item seen only through its automation interface.
class FakeItem : public com::DispatchObject {
 public:
  // The last argument sets how many reads of the id fail: 0 for none, n for the first n, -1 for
  // all of them.
  FakeItem(int32_t cls, std::string entryId, int failingIdReads)
      : class_(cls), entryId_(std::move(entryId)), failingIdReads_(failingIdReads) {
    Members()
        .Property("Class", [this] { return com::Variant(class_); })
        .Property("EntryID", [this] {
          // Counted before the check, so failed reads count too. With failingIdReads 1 the first
          // read has 1 <= 1 and throws, the second has 2 <= 1 and returns the id.
          ++idReads;
          if (failingIdReads_ < 0 || idReads <= failingIdReads_)
            throw com::ComError(-2147221233, "The property is not available.", "MailItem");
          return com::Variant(entryId_);
        });
  }
  std::string TypeName() const override { return "MailItem"; }
  int idReads = 0;

 private:
  int32_t class_;
  std::string entryId_;
  int failingIdReads_;  // -1: every read fails
};

class SendEventTest : public ConnectionTest {
 protected:
  // The answers to the start-up forms are set before Connect, because those forms come up while it
  // runs.
  void SetUp() override {
    ConnectionTest::SetUp();
    StartOutlook();
    CloseTipsAndPrompts();
    ASSERT_TRUE(Connect());
  }
  // Returns the cancel flag as the handlers leave it. Passing true stands for an add-in that
  // cancelled the send before this one saw it.
  bool Raise(const com::ObjectPtr& item, bool cancel = false) {
    app_->ItemSend().Raise(item, cancel);
    return cancel;
  }
  // Both values are needed: the id names the e-mail, and the flag says that a wizard is there to
  // wait on it.
  void WizardWaitsOn(const std::string& entryId) {
    common::Globals().gWizardLoaded = true;
    common::Globals().gWizardLoadedOnInsptEID = entryId;
  }
  std::vector<forms::UiRecord> ErrorBoxes() {
    std::vector<forms::UiRecord> out;
    // rfind from position 0 matches at the start of the title alone, so the rest of the title
    // doesn't matter here.
    for (const auto& m : Ui().Messages())
      if (m.title.rfind("OutAddIn.objOutlook_ItemSend", 0) == 0)
        out.push_back(m);
    return out;
  }
};

TEST_F(SendEventTest, ItemsNoMergeWaitsOnGoOutUntouched) {
  struct Case {
    const char* name;
    int32_t cls;
    bool cancelBefore;
  };
  const Case cases[] = {{"mail", 43, false},
                        {"meeting request", 53, false},
                        {"task request", 49, false},
                        {"mail cancelled by another add-in", 43, true}};
  WizardWaitsOn("00AA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = std::make_shared<FakeItem>(c.cls, "00BB", 0);
    EXPECT_EQ(Raise(item, c.cancelBefore), c.cancelBefore);
    // The id is read once for a mail still on its way out, and not at all for another class or a
    // send already cancelled. "00BB" differs from the awaited "00AA", so the mail passes too.
    EXPECT_EQ(item->idReads, c.cls == 43 && !c.cancelBefore ? 1 : 0);
  }
  EXPECT_TRUE(Ui().Messages().empty());
}

TEST_F(SendEventTest, AFailureOnTheWaitedOnEmailStopsItsSendAndIsReported) {
  auto mail = OpenNewMail();
  mail->SetSubject("Dear [FirstName]");
  mail->Save();
  // The e-mail is saved before this, so that it has the id the wizard is said to wait on.
  WizardWaitsOn(mail->EntryID());
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // Set after the test's own Save, so the failure falls on the one made during the send.
  app_->Faults().FailNth("Item.Save", 1, true);
  EXPECT_TRUE(Raise(mail)) << "the e-mail went out with its raw markers";
  const auto boxes = ErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "OutAddIn.objOutlook_ItemSend - Corvane");
  EXPECT_EQ(boxes[0].text, "Error -2147467259: The operation failed.");
  // The mask 0x70 keeps the icon bits of the message box style, so the choice of buttons is left
  // out of the comparison.
  EXPECT_EQ(boxes[0].style & 0x70, forms::vbCritical);
}

TEST_F(SendEventTest, AnUnreadableIdWhileAWizardIsLoadedCountsAsTheWaitedOnEmail) {
  WizardWaitsOn("00AA");
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // With no id to be had, the handler can't rule out that this is the awaited e-mail, so it
  // cancels the send and reports the error once.
  EXPECT_TRUE(Raise(std::make_shared<FakeItem>(43, "", -1)));
  EXPECT_EQ(ErrorBoxes().size(), 1u);
}

TEST_F(SendEventTest, AFailureOnAnotherItemLeavesItsSendAlone) {
  WizardWaitsOn("00AA");
  // The first id read fails inside the resume logic; the item is another one.
  EXPECT_FALSE(Raise(std::make_shared<FakeItem>(43, "00BB", 1)));
  common::Globals().gWizardLoaded = false;
  // Here no read succeeds, but with no wizard loaded there is no e-mail to hold back.
  EXPECT_FALSE(Raise(std::make_shared<FakeItem>(43, "", -1)));
  EXPECT_TRUE(Ui().Messages().empty());
}

}  // namespace
}  // namespace corvane::host::testing
