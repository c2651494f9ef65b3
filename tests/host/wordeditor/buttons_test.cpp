// The Buttons members that work on the e-mail in Word without the merge
// state: the header-change test, fields typed through the template's
// macro, and what the locked state keeps from running.
#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "word_editor_test_support.h"

namespace corvane::host::testing {
namespace {

using com::CallKind;

// Checks Buttons members on an e-mail that Word edits, with the test in the main apartment and
// each Buttons object living in Word's. The tests call members by name and judge them by the
// returned Boolean, the document's text and the messages or forms shown. Two states matter: the
// header snapshot, which belongs to one Buttons object, and the locked flag, which belongs to one
// apartment's globals.
class ButtonsTest : public WordEditorTest {
 protected:
  // A Buttons object as the template's macros make one: in Word's apartment.
  com::ObjectPtr NewButtons() {
    com::ApartmentScope inWord(word_->Apartment());
    // The object is created while Word's apartment is current, then marshaled, because the caller
    // uses the pointer from the main apartment after the scope has ended.
    return com::Marshal(com::CreateObject(sim::kCorvaneButtonsProgId), word_->Apartment(),
                        com::Apartment::Main());
  }
  bool CheckMouseInBody(const com::ObjectPtr& buttons, bool compare) {
    com::Variant arg(compare);
    return runtime::CBool(com::CallByName(buttons, "CheckMouseInBody", CallKind::Method, arg));
  }
  outlook::MailItemPtr Mail(const Window& w) { return outlook::As<outlook::MailItem>(w.item); }
};

TEST_F(ButtonsTest, AnyChangeOfAHeaderFieldMeansTheTypingWasNotInTheBody) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(outlook::MailItem&);
    bool inBody;
  };
  const Case cases[] = {
      {"only the body", [](outlook::MailItem& m) { m.SetBody("Dear Bob, more"); }, true},
      {"a character added to the Subject", [](outlook::MailItem& m) { m.SetSubject("Offerx"); },
       false},
      {"a character deleted from the Subject", [](outlook::MailItem& m) { m.SetSubject("Offe"); },
       false},
      {"a bracket before lower-case text in To",
       [](outlook::MailItem& m) { m.SetTo("[bob@example.com"); }, false},
      {"To emptied", [](outlook::MailItem& m) { m.SetTo(""); }, false},
      {"CC", [](outlook::MailItem& m) { m.SetCC("cy@example.com"); }, false},
      {"BCC", [](outlook::MailItem& m) { m.SetBCC("di@example.com"); }, false},
      {"on behalf of", [](outlook::MailItem& m) { m.SetSentOnBehalfOfName("Sales"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto window = Compose("Offer");
    Mail(window)->SetTo("bob@example.com");
    Mail(window)->SetBody("Dear Bob,");
    com::ObjectPtr buttons = NewButtons();
    // Passing false records the header fields, so this call must come after the fields are filled
    // and before the change. The same object must make the comparison.
    EXPECT_FALSE(CheckMouseInBody(buttons, false)) << "the snapshot answers False";
    c.change(*Mail(window));
    // With "Offer" in the snapshot, "Offerx" gives False; a new body alone leaves the headers
    // equal and gives True.
    EXPECT_EQ(CheckMouseInBody(buttons, true), c.inBody);
    // Another instance has no snapshot of this e-mail.
    if (c.inBody) {
      // Only the body differs here, yet a fresh object answers False, since it has nothing to
      // compare with.
      EXPECT_FALSE(CheckMouseInBody(NewButtons(), true));
    }
    window.inspector->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(ButtonsTest, TheTemplatesFieldMacroTypesTheFieldInBrackets) {
  Compose();
  Install();
  auto document = Word()->ActiveDocument();
  ASSERT_TRUE(document);
  com::Variant field(std::string("FirstName"));
  // The macro is given the bare name FirstName, and the brackets are added on the way to the
  // document.
  com::CallByName(com::ObjectPtr(Word()), "Run", CallKind::Method, std::string("InsertCRVField"),
                  field);
  EXPECT_EQ(document->Text(), "[FirstName]");
}

TEST_F(ButtonsTest, WhileTheStateIsCopiedTheOtherButtonsDoNothing) {
  auto window = Compose();
  Install();
  auto document = Word()->ActiveDocument();
  {
    com::ApartmentScope inWord(word_->Apartment());
    // Globals() gives the current apartment's own set, so the flag has to be set inside this scope
    // for the Buttons object to see it.
    common::Globals().gblnLockedState = true;
  }
  com::ObjectPtr buttons = NewButtons();
  EXPECT_TRUE(runtime::CBool(com::CallByName(buttons, "IsLockedState", CallKind::Method)));
  // Unlike the macro's argument, this one already carries its brackets and is typed as it stands.
  com::Variant field(std::string("[FirstName]"));
  com::CallByName(buttons, "InsertMField", CallKind::Method, field);
  EXPECT_EQ(document->Text(), "") << "nothing typed";
  // Neither asks Outlook's main apartment for anything, nor shows a thing.
  EXPECT_NO_THROW(com::CallByName(buttons, "QuickCorvane", CallKind::Method));
  EXPECT_NO_THROW(com::CallByName(buttons, "SaveCorvaneTemplate", CallKind::Method));
  EXPECT_TRUE(Ui().Messages().empty()) << Ui().Report();
  EXPECT_TRUE(Ui().Forms().empty()) << Ui().Report();
  // Unlocked, the field is typed.
  {
    com::ApartmentScope inWord(word_->Apartment());
    common::Globals().gblnLockedState = false;
  }
  EXPECT_FALSE(runtime::CBool(com::CallByName(buttons, "IsLockedState", CallKind::Method)));
  com::CallByName(buttons, "InsertMField", CallKind::Method, field);
  EXPECT_EQ(document->Text(), "[FirstName]");
  // Read outside any Word scope, so this is the main apartment's flag, which locking Word's must
  // not touch.
  EXPECT_TRUE(common::Globals().gblnLockedState == false) << "the main apartment's own";
}

}  // namespace
}  // namespace corvane::host::testing
