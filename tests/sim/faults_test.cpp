// Failure injection: each knob makes its operation raise the platform's
// error on the chosen call, once or from then on, and leaves the rest alone.
#include <gtest/gtest.h>

#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

class Faults : public SimTest {};

// Arms one knob at a time, makes the matching call and expects exactly the number and text that
// were injected. The state is checked after the loop, so the failed calls must not have changed
// it.
TEST_F(Faults, EachKnobFailsItsOperation) {
  auto root = ns->Folders()->Item(1);
  // Saved before any knob is armed, so that Copy, Move, Send and Delete have a stored item to work
  // on.
  auto saved = NewMail();
  saved->Save();
  struct Case {
    const char* knob;
    // A std::function rather than a function pointer, because the calls capture root and saved by
    // reference. The order of the table matters: the Folder.Delete case adds "Doomed" and fails to
    // delete it, and the Folder.MoveTo case then needs that folder.
    std::function<void()> call;
  } cases[] = {
      {"Item.Save", [&] { NewMail()->Save(); }},
      {"Item.Copy", [&] { saved->Copy(); }},
      {"Item.Move", [&] { saved->Move(Default(OlDefaultFolders::olFolderInbox)); }},
      {"Item.Display", [&] { saved->Display(false); }},
      {"Item.SetBody", [&] { saved->SetHTMLBody("<p>x</p>"); }},
      {"Item.Send", [&] { saved->Send(); }},
      {"Item.Read:Subject", [&] { (void)saved->Subject(); }},
      {"Folders.Add", [&] { root->Folders()->Add("Knob"); }},
      {"Folders.Count", [&] { root->Folders()->Count(); }},
      {"Items.Count", [&] { root->Items()->Count(); }},
      {"Folder.SetName", [&] { root->Folders()->Item("Drafts")->SetName("Entwürfe"); }},
      {"Item.Delete", [&] { saved->Delete(); }},
      {"Folder.Delete", [&] { root->Folders()->Add("Doomed")->Delete(); }},
      {"Folder.MoveTo",
       [&] { root->Folders()->Item("Doomed")->MoveTo(Default(OlDefaultFolders::olFolderInbox)); }},
      {"Store.Open:Personal Folders", [&] { ns->Folders()->Item(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.knob);
    // Fails the first call from now on, once. The cast is needed because 0x80040119 lies above the
    // largest int32_t; error numbers of this kind are negative.
    app->Faults().FailNth(c.knob, 1, false, static_cast<int32_t>(0x80040119), "Injected");
    try {
      c.call();
      // Records a failure without leaving the test, so the knob is still cleared below and the
      // next cases run undisturbed.
      ADD_FAILURE() << "did not fail";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80040119));
      EXPECT_EQ(e.Description(), "Injected");
    }
    // Also removes a fault that was never reached, which would otherwise go off in a later case.
    app->Faults().Clear(c.knob);
  }
  // Nothing was changed by the failed calls.
  EXPECT_EQ(root->Folders()->Item("Drafts")->Name(), "Drafts");
  // The name from the failed Folders.Add must be unknown, and the item must still be in Drafts
  // after its failed Move, Send and Delete.
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Item("Knob"); }), err::kObjectNotFound);
  EXPECT_EQ(As<Folder>(saved->Parent())->Name(), "Drafts");
}

TEST_F(Faults, NthCallOnceOrFromThenOn) {
  auto items = Default(OlDefaultFolders::olFolderDrafts)->Items();
  // Without further arguments the fault strikes once, with kOperationFailed. Calls are counted
  // from the arming: the first passes, the second fails, the third passes again.
  app->Faults().FailNth("Items.Count", 2);
  EXPECT_EQ(ErrorOf([&] { items->Count(); }), 0);
  EXPECT_EQ(ErrorOf([&] { items->Count(); }), err::kOperationFailed);
  EXPECT_EQ(ErrorOf([&] { items->Count(); }), 0);
  // Arming starts a new count, so the earlier three calls do not matter. With true the fault stays
  // on until it is cleared.
  app->Faults().FailNth("Items.Count", 1, true);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ErrorOf([&] { items->Count(); }), err::kOperationFailed);
  app->Faults().Clear("Items.Count");
  EXPECT_EQ(items->Count(), 0);
}

TEST_F(Faults, AFailedSaveKeepsTheItemUnsavedAndRetryable) {
  auto m = NewMail();
  m->SetSubject("Retry");
  app->Faults().FailNth("Item.Save", 1);
  EXPECT_EQ(ErrorOf([&] { m->Save(); }), err::kOperationFailed);
  // An empty entry id means the item has not been stored. The second Save needs no Clear because
  // the single fault is used up, and the count of 1 shows that the failed attempt left no item
  // behind.
  EXPECT_EQ(m->EntryID(), "");
  m->Save();
  EXPECT_NE(m->EntryID(), "");
  EXPECT_EQ(Default(OlDefaultFolders::olFolderDrafts)->Items()->Count(), 1);
}

TEST_F(Faults, AFailedMoveLeavesTheItemWhereItWas) {
  auto m = NewMail();
  m->Save();
  app->Faults().FailNth("Item.Move", 1);
  // Any error will do here; what matters is that the item stays in Drafts and nothing reaches the
  // Outbox.
  EXPECT_NE(ErrorOf([&] { m->Move(Default(OlDefaultFolders::olFolderOutbox)); }), 0);
  EXPECT_EQ(As<Folder>(m->Parent())->Name(), "Drafts");
  EXPECT_EQ(Default(OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
}

TEST_F(Faults, ContactFieldReadCanFail) {
  StartWithFixture("basic.json");
  // The knob names one field, so LastName still reads normally. The fault is lasting because two
  // reads must fail: the typed getter and the look-up by name through ItemProperty.
  app->Faults().FailNth("Item.Read:Email1Address", 1, true);
  auto bob = As<ContactItem>(Default(OlDefaultFolders::olFolderContacts)->Items()->Item(1));
  EXPECT_EQ(bob->LastName(), "Stone");
  EXPECT_EQ(ErrorOf([&] { (void)bob->Email1Address(); }), err::kOperationFailed);
  EXPECT_EQ(ErrorOf([&] { bob->ItemProperty("Email1Address"); }), err::kOperationFailed);
}

}  // namespace
}  // namespace corvane::sim::testing
