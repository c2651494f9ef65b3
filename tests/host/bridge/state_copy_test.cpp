// The wizard's state copied into Word's apartment: a wizard of Outlook 2003
// taken to its tick page in the main apartment, its state handed over as
// the open-for-edit step hands it, then rebuilt from Word's apartment by
// name through the bridge, and the main apartment's wizard closed with the
// merge still in progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "filesources/connect_bridge_support.h"
#include "filesources/file_source_test_support.h"
#include "host/crv_connect.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "wizard/frm_wizard.h"
#include "wizard/navigation_test_support.h"
#include "wizard/wizard_state_copy.h"

namespace corvane::wizard::testing {
namespace {

// Drives a wizard in the main apartment up to its tick page, hands its state over and rebuilds it
// in a second apartment, then compares the two. Control runs in a fixed order: the page steps,
// HandOver, the snapshots of the main wizard, and last CopyInWord, which fetches the bridge and
// runs the copy. Snapshots must come before the copy because a successful copy closes the main
// wizard. Default forms and globals belong to the current apartment, so the same expression means
// a different object inside and outside Word's scope. The last case checks that a failed copy
// leaves the main wizard loaded.
struct ItemSeen {
  std::string key, text, sub, tag;
  bool checked;
  friend bool operator==(const ItemSeen&, const ItemSeen&) = default;
};

std::vector<ItemSeen> Items(forms::ListView& list) {
  std::vector<ItemSeen> out;
  // Sub-item 1 belongs to a second column. With a single column header it is not asked for, and ""
  // stands in on both sides of the comparison.
  const bool hasSub = list.ColumnHeaders().Count() > 1;
  for (const auto& item : list.ListItems())
    out.push_back(
        {item->Key(), item->Text(), hasSub ? item->SubItems(1) : "", item->Tag, item->Checked});
  return out;
}

std::vector<std::string> Entries(const forms::ComboBox& box) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < box.ListCount(); ++i)
    out.push_back(box.List(i));
  return out;
}

class StateCopyTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    std::string profile = kNavigationProfile;
    // Both version texts are 11 characters long, which is the count given to replace. Should the
    // profile no longer hold the old text, find gives npos and replace throws, so set-up fails
    // instead of running on the wrong Outlook.
    profile.replace(profile.find("16.0.0.4266"), 11, "11.0.0.8169");
    StartText(profile);
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    common::SaveSettingValue("Disabled Tips", "2;3;");
    connect_.Register();
    ASSERT_TRUE(connect_.Registered());
    word_ = com::Apartment::Create("Word");
  }
  void TearDown() override {
    {
      // Word's wizard can be reached only while Word's apartment is current. HasDefault is asked
      // first so that a test that made no wizard there does not create one just to unload it.
      com::ApartmentScope inWord(*word_);
      if (forms::HasDefault<frmWizard>() && forms::Default<frmWizard>().IsLoaded())
        forms::Default<frmWizard>().Unload();
      word_->ResetSlots();
    }
    // Released after the block above has ended, because the scope still refers to the apartment
    // until then.
    word_.reset();
    NavigationTest::TearDown();
  }

  // What the open-for-edit step leaves in the main apartment.
  void HandOver() {
    // The wizard puts its own values into the globals, then the flags are set by hand.
    // gWizardLoaded has to be true, or the fetch would hand over neither the recordset nor the
    // field list.
    Wizard().SetVaribles_4Word();
    common::AppGlobals& g = common::Globals();
    g.gWizardLoaded = true;
    g.gWizardLoadedOnInsptEID = "00000000AB12";
    g.gblnLoadFromOutlookSession_frmWizard_4Word = true;
  }

  // The copy run from Word's apartment; `check` sees Word's wizard.
  // The copy shows nothing: no message, no form.
  template <class F>
  void CopyInWord(F&& check) {
    // Messages from the page steps are already in the log, so the count before the copy is the
    // base and only new ones fail the check.
    const size_t shown = Ui().Messages().size();
    {
      com::ApartmentScope inWord(*word_);
      // The fetch comes first: it fills Word's globals and yields the bridge object that the copy
      // works through. `check` then runs in the same scope, so Globals() inside it means Word's.
      com::ObjectPtr bridge = host::BridgeStateFetch();
      Update_frmWizard_fromOutlookSession(bridge);
      check(forms::Default<frmWizard>());
    }
    EXPECT_EQ(Ui().Messages().size(), shown) << Ui().Report();
  }

  filesources::testing::ConnectRegistration connect_;
  std::shared_ptr<com::Apartment> word_;
};

TEST_F(StateCopyTest, ContactsWithPublicFoldersArriveWithTheCategoryControlsOnThePreviewPage) {
  frmWizard& main = Open(false, true);
  main.optOutlookContacts.SetValue(true);
  main.chkPublicFolders.SetValue(forms::vbChecked);
  Next();
  ASSERT_EQ(main.CurrentStep(), kPageSourceLists) << Ui().Report();
  // A second folder, not ticked, with its own path and record.
  main.SelectedLists.push_back({"STORE2", "FOLDER2", ""});
  // The key is "A" and the index of the record just pushed, so the record must go in first. With
  // one folder found before, the list now has 2 records and the key is "A1".
  auto other = main.lstViewSource.ListItems().Add(
      0, "A" + std::to_string(main.SelectedLists.size() - 1), "Other contacts");
  if (main.lstViewSource.ColumnHeaders().Count() > 1)
    other->SetSubItems(1, "\\\\Personal Folders\\Other contacts");
  other->Tag = "other";
  Next();
  ASSERT_EQ(main.CurrentStep(), kPageTickRecipients) << Ui().Report();
  TickAllBut({1});
  main.cboCategorySave.SetListIndex(1);
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    main.cboSaveDeleteCat.AddItem(name);
  main.cboSaveDeleteCat.SetText("Beta");
  main.lblSelected.SetCaption("1 of 2 selected!");
  HandOver();
  // Taken after the last change to the controls and before the copy, which closes the main wizard.
  const std::vector<ItemSeen> items = Items(main.lstViewSource);
  ASSERT_GE(items.size(), 2u);
  // A row without a tick is needed here, or a copy that ticked everything would pass.
  EXPECT_FALSE(items.back().checked);
  const std::shared_ptr<ado::Recordset> rs = main.m_Rs;
  const std::vector<frmWizard::SelectedListEntry> lists = main.SelectedLists;
  const auto filter = main.gclsAdvFilter;
  const std::string email = main.cboEmail.Text();

  CopyInWord([&](frmWizard& word) {
    EXPECT_TRUE(word.optOutlookContacts.Value());
    EXPECT_EQ(word.chkPublicFolders.Value(), forms::vbChecked);
    EXPECT_EQ(Items(word.lstViewSource), items) << "keys, texts, sub-items, tags and ticks";
    EXPECT_EQ(word.gclsAdvFilter, filter) << "the main apartment's filter object";
    // These are shared pointers, so equality means the very same recordset; a copy with equal rows
    // would fail.
    EXPECT_EQ(word.m_Rs, rs) << "the same recipients";
    EXPECT_NE(word.m_Rs_Clone, nullptr);
    EXPECT_EQ(word.SelectedLists.size(), lists.size());
    // The size check above does not stop the test, so the loop ends at the shorter list and cannot
    // read past the end.
    for (size_t i = 0; i < std::min(lists.size(), word.SelectedLists.size()); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      EXPECT_EQ(word.SelectedLists[i].FolderEntryID, lists[i].FolderEntryID);
      EXPECT_EQ(word.SelectedLists[i].ListEntryID, lists[i].ListEntryID);
      EXPECT_EQ(word.SelectedLists[i].StoreID, lists[i].StoreID);
    }
    EXPECT_EQ(word.cboEmail.Text(), email);
    EXPECT_EQ(word.dgVDataViewOnly.Height(), 2140);
    // The count label starts 100 below the grid's lower edge, which puts it 2240 below the grid's
    // top.
    EXPECT_EQ(word.lblViewOnlyContactsCount.Top(), word.dgVDataViewOnly.Top() + 2140 + 100);
    EXPECT_TRUE(word.pctCategory.Visible());
    EXPECT_EQ(word.cboCategorySave.ListIndex(), 1);
    EXPECT_EQ(Entries(word.cboSaveDeleteCat), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(word.cboSaveDeleteCat.Text(), "Beta");
    EXPECT_TRUE(word.cboSaveDeleteCat.Enabled());
    EXPECT_EQ(word.lblSelected.Caption(), "1 of 2 selected!");
    EXPECT_EQ(word.dgVData.Tag(), "1");
    EXPECT_EQ(word.CurrentStep(), kPagePreview);
    EXPECT_FALSE(word.IsShown()) << "the caller shows it";
  });
  EXPECT_FALSE(main.IsLoaded()) << "the main apartment's wizard is closed";
  EXPECT_TRUE(common::Globals().gWizardLoaded) << "the merge goes on, in Word";
}

TEST_F(StateCopyTest, AnExcelSourceArrivesWithItsFileReopenedInWordsApartment) {
  frmWizard& main = Open(false, true);
  main.optExcelFile.SetValue(true);
  const std::string path = filesources::testing::FilesFixture("columns.xlsx").string();
  main.txtFilePath.SetText(path);
  Next();
  ASSERT_EQ(main.CurrentStep(), kPageSourceLists) << Ui().Report();
  Next();
  ASSERT_EQ(main.CurrentStep(), kPageFileFields) << Ui().Report();
  Select(main.cboEmail, "Email");
  Select(main.cboName, "Name");
  Next();
  ASSERT_EQ(main.CurrentStep(), kPageTickRecipients) << Ui().Report();
  TickAllBut();
  main.CC_BCC_Attach_SetCC("City");
  HandOver();
  const auto columns = main.oclsExtFileInfo;
  ASSERT_NE(columns, nullptr);
  // Kept now, while the main wizard is loaded. The Excel object on the next line must also be read
  // here, as inside Word Globals() gives Word's own.
  const com::Variant fields = main.varFieldList;
  const com::ObjectPtr mainExcel = common::Globals().gExcelApp;

  CopyInWord([&](frmWizard& word) {
    const common::AppGlobals& g = common::Globals();
    EXPECT_TRUE(word.optExcelFile.Value());
    EXPECT_EQ(word.txtFilePath.Text(), path);
    ASSERT_NE(g.gExcelApp, nullptr) << "Word's apartment has its own Excel";
    // Compared behind any proxy, so that one Excel seen through two handles would not pass as two.
    EXPECT_NE(com::ObjectBehind(g.gExcelApp), com::ObjectBehind(mainExcel));
    EXPECT_EQ(g.SourceWorkbook, nullptr) << "opened and closed again";
    EXPECT_EQ(word.oclsExtFileInfo, columns) << "the main apartment's column map";
    EXPECT_EQ(word.varFieldList, fields);
    EXPECT_EQ(word.CcFieldText, "City");
    EXPECT_EQ(word.cboEmail.Text(), "Email");
    EXPECT_EQ(word.cboName.Text(), "Name");
    // With no category controls the grid is 970 taller than the 2140 it has for contacts.
    EXPECT_EQ(word.dgVDataViewOnly.Height(), 3110);
    EXPECT_EQ(word.lblViewOnlyContactsCount.Top(), word.dgVDataViewOnly.Top() + 3110 + 100);
    EXPECT_FALSE(word.pctCategory.Visible());
    EXPECT_EQ(word.CurrentStep(), kPagePreview);
  });
  EXPECT_FALSE(main.IsLoaded());
  EXPECT_TRUE(common::Globals().gWizardLoaded);
}

TEST_F(StateCopyTest, AFileThatNoLongerOpensStopsTheCopyAndLeavesTheMainWizard) {
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName\r\ncarl@example.org,Carl\r\n");
  frmWizard& main = Open(false, true);
  CsvToTickPage(csv, "Email", "FirstName");
  HandOver();
  // Deleted only after the tick page was reached and the state handed over, so the first thing to
  // miss the file is the copy's attempt to reopen it.
  std::filesystem::remove(csv);
  {
    com::ApartmentScope inWord(*word_);
    com::ObjectPtr bridge = host::BridgeStateFetch();
    // CopyInWord is not used, because the error would leave it and end the test before the checks
    // below. No particular error type is promised.
    EXPECT_ANY_THROW(Update_frmWizard_fromOutlookSession(bridge));
  }
  EXPECT_TRUE(main.IsLoaded()) << "the main apartment's wizard is not closed";
  EXPECT_TRUE(common::Globals().gWizardLoaded);
}

}  // namespace
}  // namespace corvane::wizard::testing
