// The bridge from Word's apartment to Outlook's main one: the record that
// BridgeStateFetch takes from WordEditorVariablesGet (copies of the texts
// and flags, the main apartment's own objects), the recordset and field
// list handed only with a merge in progress, the wrapper collection shared
// by both sides, the write-back, and the members that unload and close the
// main apartment's wizard.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "host/bridge/bridge_test_support.h"
#include "host/crv_connect.h"
#include "host/host_globals.h"
#include "host/wrapper_collections.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "wizard/frm_wizard.h"

namespace corvane::host::testing {
namespace {

// The main apartment's state as a wizard handed over for editing in Word
// leaves it (a merge in progress when `loaded`).
void MainStateSet(bool loaded) {
  // Globals() answers for the apartment the caller is in, so this has to run outside InWord.
  // Called inside, it would fill Word's own values, and a fetch that copied nothing would still
  // look right.
  common::AppGlobals& g = common::Globals();
  g.gHomePage = "https://www.example.com/corvane";
  g.gEmailAddress = "support@example.com";
  g.gDownloadURL = "https://www.example.com/download";
  g.gblnWizardInitiatedAtExplorer = true;
  g.gWizardLoaded = loaded;
  g.gWizardLoadedOnInsptEID = "00000000AB12";
  g.gstrCC_4Word = "Email2Address";
  g.gstrBCC_4Word = "Manager";
  g.gstrAttach_4Word = "3,5";
  g.gstrSourceID_4Word = ";;,F1;;S1";
  g.gblnLoadFromOutlookSession_frmWizard_4Word = true;
  g.gblnGoogleApp = true;
}

// A recordset made in memory takes its fields only while closed, hence Append before Open; Update
// then commits the row that AddNew began.
std::shared_ptr<ado::Recordset> Recipients() {
  auto rs = ado::Recordset::Create();
  rs->Fields().Append("Email", ado::DataType::adVarWChar, 100);
  rs->Open();
  rs->AddNew();
  rs->Fields("Email").SetValue(com::Variant(std::string("carl@example.org")));
  rs->Update();
  return rs;
}

TEST_F(BridgeTest, WithoutAMergeEverythingButTheRecordsetAndTheFieldListIsCopied) {
  MainStateSet(false);
  // Both the recordset and the list exist here although gWizardLoaded is false. If they fail to
  // arrive, the flag held them back and not a lack of data.
  common::Globals().m_Rs_4Word = Recipients();
  common::Globals().varFieldList_4Word = Texts({"Email", "Name"});
  // Read before entering Word's apartment, because inside InWord the same expression would give
  // Word's own reader.
  const auto mainRes = common::Globals().clsRes;
  const auto mainWraps =
      HostState().g_colInspWrap ? HostState().g_colInspWrap : std::shared_ptr<InspWrapCollection>();
  InWord([&] {
    common::AppGlobals& g = common::Globals();
    // A marker of Word's own tells a list left alone from one overwritten with nothing; TextsOf
    // would show a cleared value as "<not an array>".
    g.varFieldList_4Word = Texts({"kept"});
    com::ObjectPtr bridge = BridgeStateFetch();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(g.gHomePage, "https://www.example.com/corvane");
    EXPECT_EQ(g.gEmailAddress, "support@example.com");
    EXPECT_EQ(g.gDownloadURL, "https://www.example.com/download");
    EXPECT_TRUE(g.gblnWizardInitiatedAtExplorer);
    EXPECT_FALSE(g.gWizardLoaded);
    EXPECT_EQ(g.gWizardLoadedOnInsptEID, "00000000AB12");
    EXPECT_EQ(g.gstrCC_4Word, "Email2Address");
    EXPECT_EQ(g.gstrBCC_4Word, "Manager");
    EXPECT_EQ(g.gstrAttach_4Word, "3,5");
    EXPECT_EQ(g.gstrSourceID_4Word, ";;,F1;;S1");
    EXPECT_TRUE(g.gblnLoadFromOutlookSession_frmWizard_4Word);
    EXPECT_TRUE(g.gblnGoogleApp);
    // Not handed over without a merge: what Word's apartment held stays.
    EXPECT_EQ(g.m_Rs_4Word, nullptr);
    EXPECT_EQ(TextsOf(g.varFieldList_4Word), std::vector<std::string>{"kept"});
    // The resource reader is the main apartment's own object.
    EXPECT_EQ(g.clsRes, mainRes);
    // The bridge object lives in Outlook's main apartment.
    ASSERT_NE(com::AsProxy(bridge), nullptr);
    EXPECT_EQ(com::AsProxy(bridge)->Owner().get(), &com::Apartment::Main());
  });
  EXPECT_EQ(connect_.Made(), 1);
}

// The flag alone is not enough. With gWizardLoaded true but no recordset, the field list stays
// behind too, although the main apartment has two names ready, and the missing recordset is no
// error.
TEST_F(BridgeTest, AMergeWhoseRecordsetWasNeverHandedOverGivesNeitherItNorTheList) {
  MainStateSet(true);
  common::Globals().m_Rs_4Word = nullptr;
  common::Globals().varFieldList_4Word = Texts({"Email", "Name"});
  InWord([&] {
    common::AppGlobals& g = common::Globals();
    g.varFieldList_4Word = Texts({"kept"});
    EXPECT_NO_THROW(BridgeStateFetch());
    EXPECT_EQ(g.m_Rs_4Word, nullptr);
    EXPECT_EQ(TextsOf(g.varFieldList_4Word), std::vector<std::string>{"kept"});
    // The rest still came.
    EXPECT_TRUE(g.gWizardLoaded);
    EXPECT_EQ(g.gstrAttach_4Word, "3,5");
  });
}

TEST_F(BridgeTest, WithAMergeTheRecordsetIsTheMainOneAndTheFieldListArrivesAsTexts) {
  // Both bounds are inclusive, so 0 to 61 makes 62 elements and the loop must run to <= 61. The
  // elements are numbers on purpose: TextsOf puts anything that is not a string in angle brackets,
  // so plain "0" to "61" match only if the fetch turned them into texts.
  com::SafeArray numbers({com::SafeArray::Bound{0, 61}});
  std::vector<std::string> numberTexts;
  for (int32_t i = 0; i <= 61; ++i) {
    numbers[i] = i;
    numberTexts.push_back(std::to_string(i));
  }
  // `wordList` is what Word's apartment holds before the fetch and `expected` what it must hold
  // afterwards. An empty or unmade main list changes nothing, while a list of two replaces one of
  // four completely.
  struct Case {
    const char* label;
    com::Variant mainList;
    com::Variant wordList;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a list of 0 to 61 numbers, nothing in Word", com::Variant(numbers), com::Variant(),
       numberTexts},
      {"an empty list leaves Word's as it was",
       com::Variant(com::SafeArray()),
       Texts({"kept"}),
       {"kept"}},
      {"a list never made leaves Word's as it was", com::Variant(), Texts({"kept"}), {"kept"}},
      {"a shorter list cuts Word's longer one to its length",
       Texts({"Email", "Name"}),
       Texts({"a", "b", "c", "d"}),
       {"Email", "Name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MainStateSet(true);
    auto rs = Recipients();
    common::Globals().m_Rs_4Word = rs;
    common::Globals().varFieldList_4Word = c.mainList;
    InWord([&] {
      common::AppGlobals& g = common::Globals();
      // Word's apartment lives on from one case to the next, so its globals are reset each round.
      // Otherwise the recordset or list of the case before could satisfy the checks.
      g.m_Rs_4Word = nullptr;
      g.varFieldList_4Word = c.wordList;
      BridgeStateFetch();
      EXPECT_EQ(TextsOf(g.varFieldList_4Word), c.expected);
      // A reference to the main apartment's recordset, not a copy.
      EXPECT_EQ(com::ObjectBehind(g.m_Rs_4Word), com::ObjectPtr(rs));
    });
  }
}

TEST_F(BridgeTest, BothSidesHoldOneWrapperCollection) {
  Window window = Compose("Offer");
  ASSERT_NE(window.wrapper, nullptr);
  // Counted on Outlook's side before the switch, so that both the view from Word and the later
  // growth by one are measured against the same number.
  const int32_t before = InspWraps().Count();
  InWord([&] {
    EXPECT_EQ(HostState().g_colInspWrap, nullptr);  // Word's own, never made
    BridgeStateFetch();
    ASSERT_NE(HostState().g_colInspWrap, nullptr);
    EXPECT_EQ(InspWraps().Count(), before);
    EXPECT_EQ(InspWraps().Find(InspWraps().Snapshot().front().first), window.wrapper);
    // Added on Word's side, there on Outlook's.
    InspWraps().Add("added in Word", std::make_shared<clsInspWrap>());
  });
  // Back in the main apartment, InspWraps() is Outlook's collection again. An entry added through
  // a copy would be missing here and the count would still be `before`.
  EXPECT_EQ(InspWraps().Count(), before + 1);
  EXPECT_NE(InspWraps().Find("added in Word"), nullptr);
}

TEST_F(BridgeTest, AFailedBridgeObjectLeavesWordsValuesAndReachesTheCaller) {
  MainStateSet(true);
  // Without its registration the bridge object cannot be made, so the fetch has to fail before it
  // writes the first global. The main side holds other values for both fields checked below, so a
  // partial copy would show.
  connect_.Unregister();
  InWord([&] {
    common::AppGlobals& g = common::Globals();
    g.gWizardLoadedOnInsptEID = "Word's own";
    EXPECT_THROW(BridgeStateFetch(), com::ComError);
    EXPECT_EQ(g.gWizardLoadedOnInsptEID, "Word's own");
    EXPECT_FALSE(g.gWizardLoaded);
  });
}

TEST_F(BridgeTest, TheWriteBackSetsTheFiveMainGlobals) {
  MainStateSet(true);
  InWord([&] {
    com::ObjectPtr bridge = BridgeStateFetch();
    // Each value is the opposite of what MainStateSet(true) left, or empty where it left an entry
    // ID, so a global that is skipped keeps its old value and fails below.
    com::Variant atExplorer(false), loaded(false), entryId(std::string("")), loadFrom(false),
        google(false);
    com::CallByName(bridge, "WordEditorVariablesSet", com::CallKind::Method, atExplorer, loaded,
                    entryId, loadFrom, google);
    // The one member nothing calls writes only the first of them.
    com::Variant again(true);
    // Runs second, with true, after the full write-back stored false. The first global must
    // therefore end as true while the other four keep what the call before gave them.
    com::CallByName(bridge, "WordEditorImportantVariablesSet", com::CallKind::Method, again);
  });
  const common::AppGlobals& g = common::Globals();
  EXPECT_TRUE(g.gblnWizardInitiatedAtExplorer);
  EXPECT_FALSE(g.gWizardLoaded);
  EXPECT_EQ(g.gWizardLoadedOnInsptEID, "");
  EXPECT_FALSE(g.gblnLoadFromOutlookSession_frmWizard_4Word);
  EXPECT_FALSE(g.gblnGoogleApp);
}

TEST_F(BridgeTest, TheRecordTakesExactlySixteenArguments) {
  InWord([&] {
    com::ObjectPtr bridge = BridgeStateFetch();
    // One argument more than the record takes. The span hands over the elements as the call's
    // arguments, and the call must be refused by count.
    std::array<com::Variant, 17> seventeen;
    // Caught by hand because the error number matters, not only the type; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
      com::CallByName(bridge, "WordEditorVariablesGet", com::CallKind::Method,
                      std::span<com::Variant>(seventeen));
      ADD_FAILURE() << "17 arguments were taken";
    } catch (const com::ComError& error) {
      EXPECT_EQ(error.Number(), com::err::kWrongNumberOfArguments);
    }
  });
}

TEST_F(BridgeTest, ClosingTheMainWizardKeepsTheMergeInProgressAndUnloadingItEndsIt) {
  struct Case {
    const char* label;
    const char* member;
    bool loadedAfter;
  };
  // Both members unload the form. They differ in gWizardLoaded: closing leaves it true because the
  // merge goes on in Word, unloading clears it.
  const Case cases[] = {
      {"closed for Word's wizard", "CloseOutlookSession_frmWizard", true},
      {"unloaded", "Unload_frmWizard", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Taken in the main apartment, since Default also answers per apartment. The reference stays
    // usable after the unload, which is how IsLoaded can be asked at the end and the form loaded
    // again for the second case.
    wizard::frmWizard& main = forms::Default<wizard::frmWizard>();
    main.Load();
    common::Globals().gWizardLoaded = true;
    common::Globals().gWizardLoadedOnInsptEID = "00000000AB12";
    InWord([&] {
      com::ObjectPtr bridge = BridgeStateFetch();
      // The main apartment's wizard is handed out by name.
      com::ObjectPtr form =
          com::CallByName(bridge, "GetOutlookSession_frmWizard", com::CallKind::Method).AsObject();
      // Word holds only a proxy, so the object behind it is compared with the address of the main
      // form.
      EXPECT_EQ(com::ObjectBehind(form).get(), &main);
      // Let go before the member is called, so that Word's side holds no reference to the form
      // while it is being unloaded.
      form.reset();
      com::CallByName(bridge, c.member, com::CallKind::Method);
      EXPECT_FALSE(forms::HasDefault<wizard::frmWizard>());  // Word's apartment made none
    });
    EXPECT_FALSE(main.IsLoaded());
    EXPECT_EQ(common::Globals().gWizardLoaded, c.loadedAfter);
  }
}

}  // namespace
}  // namespace corvane::host::testing
