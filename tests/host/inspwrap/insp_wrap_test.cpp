// The inspector wrapper's life: activation redrawing the ribbons, the
// close that takes the template marker and a waiting wizard with it and
// removes the wrapper, the entry id a walk over the wrappers reads, and the
// members that other apartments call by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "host/insp_wrap.h"
#include "inspwrap_test_support.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {
namespace {

// A ribbon object that counts its redraws.
class CountingRibbon : public com::DispatchObject {
 public:
  // Registers Invalidate in the member table, so a redraw requested by name reaches the lambda.
  // The lambda captures this and counts in this very instance, so the object must stay where it
  // was made; the test holds it through a shared_ptr and never copies it.
  CountingRibbon() {
    Members().Method("Invalidate", 0, [this](std::span<com::Variant>) {
      ++calls;
      return com::Variant();
    });
  }
  std::string TypeName() const override { return "IRibbonUI"; }
  int calls = 0;
};

class InspWrapCoreTest : public testing::InspWrapTest {};

// Each version gets two activations, so a ribbon that is redrawn at all must end at exactly 2. A
// single activation could not tell a redraw on each one from a redraw on the first only.
TEST_F(InspWrapCoreTest, ActivationRedrawsTheRibbonsFromOutlook2007On) {
  struct Case {
    const char* version;
    int compose;   // redraws of the compose ribbon per activation
    int explorer;  // of the main window's ribbon
  };
  const std::vector<Case> cases = {
      {"12.0.0.6423", 1, 0},  // Outlook 2007: the main window has no ribbon to redraw
      {"14.0.0.4760", 1, 1},
      {"16.0.0.4266", 1, 1},
      {"11.0.0.8169", 0, 0},  // Outlook 2003: no ribbon at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Start(c.version);
    auto window = Compose();
    auto compose = std::make_shared<CountingRibbon>();
    auto explorer = std::make_shared<CountingRibbon>();
    common::Globals().gRibbonCompose = compose;
    common::Globals().gRibbonExplorer = explorer;
    // Opened once the ribbons are in place, so a redraw caused by merely opening a window would
    // spoil the totals. It also takes the front from the first window, which makes the first
    // Activate below a real change of window.
    Compose("Other");
    window.inspector->Activate();
    window.inspector->Activate();
    EXPECT_EQ(compose->calls, 2 * c.compose);
    EXPECT_EQ(explorer->calls, 2 * c.explorer);
    // Holds for versions with a compose ribbon only. The 11.0 case skips it because that Outlook
    // does get the command bar.
    if (c.compose) {
      EXPECT_FALSE(Toolbar(window.inspector)) << "no command bar is touched";
    }
  }
}

TEST_F(InspWrapCoreTest, ActivationWithoutRibbonsOrWithAFailingOneEndsQuietly) {
  Start("16.0.0.4266");
  auto window = Compose();
  common::Globals().gRibbonCompose = nullptr;
  common::Globals().gRibbonExplorer = nullptr;
  EXPECT_NO_THROW(window.inspector->Activate());
  // The handler is also called directly, so an exception from it would reach the test without
  // passing through the event first.
  EXPECT_NO_THROW(window.wrapper->m_objInsp_Activate());
}

// The wizard goes with the e-mail it waits on and survives the closing of another one. The third
// case guards the comparison of ids: a wizard started on no e-mail has an empty id stored, and an
// unsaved e-mail has an empty id too, so plain equality would unload the wizard wrongly. An empty
// id must count as no match.
TEST_F(InspWrapCoreTest, ClosingTheEmailTheWizardWaitsOnUnloadsTheWizard) {
  enum class WaitsOn { ThisEmail, AnotherEmail, NoEmail };
  struct Case {
    const char* name;
    WaitsOn waitsOn;
    bool saved;  // the closing e-mail has been saved (has an entry id)
    bool unloads;
  };
  const Case cases[] = {
      {"the wizard waits on this e-mail", WaitsOn::ThisEmail, true, true},
      {"on another e-mail", WaitsOn::AnotherEmail, true, false},
      {"started from the main window, on no e-mail; an unsaved e-mail closes", WaitsOn::NoEmail,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("16.0.0.4266");
    auto window = Compose("A", c.saved);
    auto other = Compose("B", true);
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.Load();
    auto& g = common::Globals();
    g.gWizardLoaded = true;
    // The ids come from e-mails that Compose has saved where a match or a mismatch is wanted;
    // without a save there would be no id to compare.
    g.gWizardLoadedOnInsptEID = c.waitsOn == WaitsOn::ThisEmail      ? window.item->EntryID()
                                : c.waitsOn == WaitsOn::AnotherEmail ? other.item->EntryID()
                                                                     : std::string();
    // Two wrappers before the close make the single one left afterwards proof that exactly one was
    // removed.
    ASSERT_EQ(InspectorWrappers().size(), 2u);

    window.inspector->Close(outlook::OlInspectorClose::olDiscard);

    EXPECT_EQ(forms::Default<wizard::frmWizard>().IsLoaded(), !c.unloads);
    EXPECT_EQ(common::Globals().gWizardLoaded, !c.unloads);
    auto left = InspectorWrappers();
    ASSERT_EQ(left.size(), 1u) << "the closed window's wrapper is gone";
    // The count alone would also pass if the wrong wrapper had been removed, so the survivor is
    // compared by identity.
    EXPECT_EQ(left[0], other.wrapper);
  }
}

TEST_F(InspWrapCoreTest, ClosingTakesTheTemplateMarkerOffTheEmail) {
  Start("16.0.0.4266");
  auto item = ItemIn(Default(outlook::OlDefaultFolders::olFolderDrafts), "Template being edited");
  // Without this the last check on the marker would pass for an item that never carried one.
  ASSERT_TRUE(common::IsTemplateEditItem(item));
  auto window = Open(item);
  window.inspector->Close(outlook::OlInspectorClose::olDiscard);
  // The item is fetched from the folder again, because the marker has to be gone from the stored
  // item and not just from the object the window held. The window closes with olDiscard, so the
  // removal must not depend on the window saving its changes.
  auto again = ItemIn(Default(outlook::OlDefaultFolders::olFolderDrafts), "Template being edited");
  EXPECT_FALSE(common::IsTemplateEditItem(again));
  EXPECT_TRUE(InspectorWrappers().empty());
}

// A walk asks each wrapper for its id without looking at the item type first, so a post must
// answer with an empty string and not raise. Otherwise one open post would end the walk before the
// later windows were reached.
TEST_F(InspWrapCoreTest, AWalkOverTheWrappersReadsAnEntryIdOfEveryWindowAPostOneGivesNone) {
  Start("16.0.0.4266");
  auto post = Open(ItemIn(PostFolder(), "A post"));
  auto draft = Open(ItemIn(Default(outlook::OlDefaultFolders::olFolderDrafts), "Draft"));
  auto fresh = Compose("New");
  ASSERT_TRUE(post.wrapper);
  EXPECT_FALSE(post.wrapper->HoldsMailItem());
  std::vector<std::string> ids;
  for (const auto& w : InspectorWrappers())
    ids.push_back(w->GetEntryID());
  // The expected list follows the order in which the windows were opened: post, draft, new e-mail.
  EXPECT_EQ(ids, (std::vector<std::string>{"", draft.item->EntryID(), ""}))
      << "the post gives no id, an unsaved e-mail an empty one";
  EXPECT_FALSE(draft.item->EntryID().empty());
}

TEST_F(InspWrapCoreTest, ItsMembersAnswerCallsByName) {
  Start("16.0.0.4266");
  auto window = Compose("A", true);
  // Held as a plain object pointer, so the calls below go through the name lookup and not through
  // the C++ members. The results are then compared with what the typed wrapper gives.
  com::ObjectPtr wrapper = window.wrapper;
  using com::CallKind;
  EXPECT_EQ(runtime::CStr(com::CallByName(wrapper, "GetEntryID", CallKind::Method)),
            window.item->EntryID());
  EXPECT_FALSE(runtime::CBool(com::CallByName(wrapper, "IsWordEditor", CallKind::Method)));
  EXPECT_EQ(com::CallByName(wrapper, "Inspector", CallKind::PropertyGet).AsObject(),
            com::ObjectPtr(window.inspector));
  EXPECT_EQ(runtime::CLng(com::CallByName(wrapper, "Key", CallKind::PropertyGet)),
            window.wrapper->Key());
  EXPECT_EQ(runtime::CStr(com::CallByName(wrapper, "m_Field", CallKind::PropertyGet)), "LastName");
  // Written by name and read back through the C++ getter, which shows that both ways reach the
  // same field.
  com::CallByName(wrapper, "m_Field", CallKind::PropertyPut, std::string("City"));
  EXPECT_EQ(window.wrapper->Getm_Field(), "City");

  // The list mixes text with the number 3. The wrapper keeps text only, so the number comes back
  // as "3".
  com::Variant list(com::SafeArray::Of({"Name", "City", 3}));
  com::Variant ext(true);
  com::CallByName(wrapper, "Set_varFieldListToFillOnInspt", CallKind::Method, list, ext);
  EXPECT_EQ(window.wrapper->FieldListToFillOnInspt(),
            (std::vector<std::string>{"Name", "City", "3"}));
  EXPECT_TRUE(window.wrapper->ExtFileSource());
  // The state operations give an empty value.
  EXPECT_TRUE(com::CallByName(wrapper, "SetToolbarWordButtons", CallKind::Method).IsEmpty());
}

// Reading starts at index 0 whatever the lower bound of the array is. This one begins at 1, so the
// very first access fails with a ComError.
TEST_F(InspWrapCoreTest, TheStoredFieldListIsReadFromIndexZero) {
  Start("16.0.0.4266");
  auto window = Compose();
  com::SafeArray oneBased({com::SafeArray::Bound{1, 2}});
  oneBased[1] = "A";
  oneBased[2] = "B";
  EXPECT_THROW(window.wrapper->Set_varFieldListToFillOnInspt(com::Variant(oneBased), false),
               com::ComError);
  // The list stays empty after the failure, so a caller that catches the error does not find part
  // of the new list in the wrapper.
  EXPECT_TRUE(window.wrapper->FieldListToFillOnInspt().empty()) << "nothing half-stored";
  // A plain string is refused with the same error type as an array with the wrong bounds; it is
  // not taken as a list of one.
  EXPECT_THROW(window.wrapper->Set_varFieldListToFillOnInspt(com::Variant("A"), false),
               com::ComError);
}

}  // namespace
}  // namespace corvane::host
