// The window events: the last window closing lets go of Outlook, and the
// next window takes it back.
#include <gtest/gtest.h>

#include "connection_test_support.h"
#include "savedata/template_properties.h"

namespace corvane::host::testing {
namespace {

using WindowEventsTest = ConnectionTest;

TEST_F(WindowEventsTest, ClosingTheLastExplorerWithAComposeWindowOpenKeepsTheHold) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  auto mail = OpenNewMail();
  explorer_->Close();
  EXPECT_EQ(connect_->HookedExplorer(), nullptr);
  EXPECT_TRUE(connect_->OutAddInOrNull()->IsInitialized());
  EXPECT_EQ(SendSinks(), 1u);

  // The compose window was the last one: now the hold goes.
  mail->Close(outlook::OlInspectorClose::olDiscard);
  EXPECT_FALSE(connect_->OutAddInOrNull()->IsInitialized());
  EXPECT_EQ(SendSinks(), 0u);
  EXPECT_EQ(common::Globals().gOutlookApp, nullptr);
  EXPECT_EQ(HostState().g_colExplWrap, nullptr);
  EXPECT_EQ(HostState().g_colInspWrap, nullptr);
}

TEST_F(WindowEventsTest, ClosingTheLastExplorerAloneLetsGo) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  explorer_->Close();
  EXPECT_FALSE(connect_->OutAddInOrNull()->IsInitialized());
  EXPECT_EQ(SendSinks(), 0u);
}

TEST_F(WindowEventsTest, TheHookFollowsTheActiveExplorerWhenOneCloses) {
  StartOutlook();
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  auto second = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderDrafts));
  EXPECT_EQ(connect_->HookedExplorer(), second);
  second->Close();
  EXPECT_EQ(connect_->HookedExplorer(), explorer_);
  EXPECT_TRUE(connect_->OutAddInOrNull()->IsInitialized());
}

TEST_F(WindowEventsTest, AfterLettingGoANewWindowFailsToInitialiseWithTheEmptyApplication) {
  StartOutlook({.explorer = false});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  auto mail = OpenNewMail();
  EXPECT_EQ(InspWraps().Count(), 1);
  mail->Close(outlook::OlInspectorClose::olDiscard);
  ASSERT_FALSE(connect_->OutAddInOrNull()->IsInitialized());
  // gOutlookApp is empty now: InitHandler fails at the namespace step, the
  // flag stays false, and the window is still wrapped.
  OpenNewMail();
  EXPECT_FALSE(connect_->OutAddInOrNull()->IsInitialized());
  EXPECT_EQ(InspWraps().Count(), 1);
}

TEST_F(WindowEventsTest, ClosingTheLastWindowStillTakesTheTemplateMarkerOffItsEMail) {
  // Outlook started for a compose window alone: when it closes, the
  // wrapper's close work runs before the connection lets the wrappers go.
  StartOutlook({.explorer = false});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Template being edited");
  mail->UserProperties()
      ->Add(savedata::kTemplateMarkerProperty, outlook::OlUserPropertyType::olText)
      ->SetValue(com::Variant("<crv_temp>showSaveTemplatebutton</crv_temp>"));
  mail->Save();
  const std::string entryId = mail->EntryID();
  mail->Display();
  ASSERT_EQ(InspWraps().Count(), 1);

  mail->Close(outlook::OlInspectorClose::olDiscard);
  mail.reset();

  EXPECT_FALSE(connect_->OutAddInOrNull()->IsInitialized());
  auto stored = outlook::As<outlook::MailItem>(app_->GetNamespace("MAPI")->GetItemFromID(entryId));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->UserProperties()->Find(savedata::kTemplateMarkerProperty), nullptr);
}

}  // namespace
}  // namespace corvane::host::testing
