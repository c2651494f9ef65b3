// The wizard's hand-over members: the _4Word globals written from a wizard
// and read back into another one, with their text encodings (the source
// lists "folder;list;store" from record 0, the attachment indexes joined by
// ","), what a file source or the Global Address List leaves alone, and the
// small members of the resume roads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/file_source_test_support.h"
#include "platform/access/application.h"
#include "platform/ado/recordset.h"
#include "platform/dao/database.h"
#include "platform/forms/form.h"
#include "wizard/frm_wizard.h"
#include "wizard/navigation_test_support.h"

namespace corvane::wizard::testing {
namespace {

using Lists = std::vector<frmWizard::SelectedListEntry>;

// Joins each record into one string as folder|list|store, so whole lists can be compared and a
// mismatch prints readably. A blank record becomes "||", which keeps its place in the order
// visible.
std::vector<std::string> Flattened(const Lists& lists) {
  std::vector<std::string> out;
  for (const auto& e : lists)
    out.push_back(e.FolderEntryID + "|" + e.ListEntryID + "|" + e.StoreID);
  return out;
}

// Each test writes from one wizard and reads into another that never saw the first one's fields,
// so a value can arrive only through the shared globals.
class EditorHandOverTest : public NavigationTest {
 protected:
  // A second wizard, as Word's apartment has its own: a new instance.
  std::shared_ptr<frmWizard> Rebuilt(forms::OptionButton frmWizard::*source) {
    // The form is loaded before its source option is chosen, and the option must match the
    // writer's, because the read depends on the source. The caller unloads the result.
    auto other = forms::New<frmWizard>();
    other->Load();
    ((*other).*source).SetValue(true);
    return other;
  }
};

// Record 0 is blank and is still written, as ";;", so the real sources start after the first
// comma. For two folders the text is ";;" + "," + "F1;;S1" + "," + "F2;;S2", the empty list part
// leaving two semicolons side by side.
TEST_F(EditorHandOverTest, TheSourceListsAreSavedFromRecordZeroAndRestoredAsRecords) {
  struct Case {
    const char* label;
    forms::OptionButton frmWizard::*source;
    Lists lists;
    std::string saved;
  };
  // The initialisers give store, folder, list, whereas the saved text gives folder, list, store:
  // {"S1", "F1", "L1"} is saved as "F1;L1;S1".
  const Case cases[] = {
      {"two contact folders",
       &frmWizard::optOutlookContacts,
       {{}, {"S1", "F1", ""}, {"S2", "F2", ""}},
       ";;,F1;;S1,F2;;S2"},
      {"a distribution list", &frmWizard::optDistList, {{}, {"S1", "F1", "L1"}}, ";;,F1;L1;S1"},
      {"the Outlook address book", &frmWizard::optGALAddrBk, {{}}, ";;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    (w.*c.source).SetValue(true);
    w.SelectedLists = c.lists;
    // An old value that must be replaced, also for the address book, where just the blank record
    // is saved.
    common::Globals().gstrSourceID_4Word = "earlier";
    w.SetVaribles_4Word();
    EXPECT_EQ(common::Globals().gstrSourceID_4Word, c.saved);

    auto other = Rebuilt(c.source);
    other->GetVaribles_4Word();
    EXPECT_EQ(Flattened(other->SelectedLists), Flattened(c.lists));
    other->Unload();
    w.Unload();
  }
}

// Neither direction may touch the lists for these sources. Three different values tell the
// mistakes apart: S1 in the writer, S7 in the global and S9 in the reader.
TEST_F(EditorHandOverTest, FileSourcesAndTheGlobalAddressListLeaveTheSourceListsAlone) {
  struct Case {
    const char* label;
    forms::OptionButton frmWizard::*source;
  };
  const Case cases[] = {
      {"Excel", &frmWizard::optExcelFile},
      {"CSV", &frmWizard::optCSV},
      {"Access", &frmWizard::optAccessFile},
      {"the Global Address List", &frmWizard::optGAL},
  };
  const Lists kept = {{}, {"S9", "F9", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    (w.*c.source).SetValue(true);
    w.SelectedLists = {{}, {"S1", "F1", ""}};
    // A wrong write would turn this into ";;,F1;;S1".
    common::Globals().gstrSourceID_4Word = ";;,F7;;S7";
    w.SetVaribles_4Word();
    EXPECT_EQ(common::Globals().gstrSourceID_4Word, ";;,F7;;S7") << "an earlier merge's lists";

    auto other = Rebuilt(c.source);
    // A wrong read would replace S9 with the S7 record of the global.
    other->SelectedLists = kept;
    other->GetVaribles_4Word();
    EXPECT_EQ(Flattened(other->SelectedLists), Flattened(kept));
    other->Unload();
    w.Unload();
  }
}

// The empty attachment list is the edge case: it is saved as "" and must come back as a list
// without entries, not as one holding an empty string.
TEST_F(EditorHandOverTest, FieldsCcBccAndAttachmentsGoAcrossAsTheyWere) {
  struct Case {
    const char* label;
    std::vector<std::string> attachments;
    std::string saved;
  };
  const Case cases[] = {
      {"no attachment fields", {}, ""},
      {"one", {"4"}, "4"},
      {"two, one comma and no space", {"3", "5"}, "3,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    frmWizard& w = Open(false, true);
    w.optCSV.SetValue(true);
    w.varFieldList = com::Variant(com::SafeArray::Of({"Email", "Name", "File", "Other", "Doc"}));
    w.CcFieldText = "Name";
    w.BccFieldText = "";
    w.AttachmentFields = c.attachments;
    w.SetVaribles_4Word();
    const common::AppGlobals& g = common::Globals();
    EXPECT_EQ(g.gstrAttach_4Word, c.saved);
    EXPECT_EQ(g.gstrCC_4Word, "Name");
    EXPECT_EQ(g.varFieldList_4Word, w.varFieldList);

    auto other = Rebuilt(&frmWizard::optCSV);
    other->GetVaribles_4Word();
    EXPECT_EQ(other->AttachmentFields, c.attachments);
    EXPECT_EQ(other->CcFieldText, "Name");
    EXPECT_EQ(other->BccFieldText, "");
    EXPECT_EQ(other->varFieldList, w.varFieldList);
    // The values array is not set in the first wizard; the read prepares it to fit the field list.
    // Five fields counted from 0 give the upper bound 4.
    ASSERT_TRUE(other->varFieldValues.IsArray());
    EXPECT_EQ(other->varFieldValues.AsArray().UBound(), 4);
    other->Unload();
    w.Unload();
  }
}

// The record count shows each step: 0 before the read, 2 after it, 1 with the ticked filter, and 2
// once the filter is removed.
TEST_F(EditorHandOverTest, TheRecordsetIsTheSameObjectWithAFreshCloneAndTheTickedFilter) {
  const std::filesystem::path csv =
      Csv("people.csv", "Email,FirstName\r\ncarl@example.org,Carl\r\ndina@example.org,Dina\r\n");
  frmWizard& w = Open(false, true);
  CsvToTickPage(csv, "Email", "FirstName");
  // Leaves one of the two rows unticked, so a filtered count of 1 differs from the full count.
  TickAllBut({1});
  w.SetVaribles_4Word();

  auto other = Rebuilt(&frmWizard::optCSV);
  EXPECT_EQ(other->m_Rs_GetRecordCount(), 0) << "no recordset yet";
  other->GetVaribles_4Word();
  // The two wizards share one recordset, so a filter set through either is seen by both. Only the
  // clone is separate.
  EXPECT_EQ(other->m_Rs, w.m_Rs);
  ASSERT_NE(other->m_Rs_Clone, nullptr);
  EXPECT_NE(other->m_Rs_Clone, w.m_Rs_Clone);
  EXPECT_EQ(other->m_Rs_GetRecordCount(), 2);
  other->SetFilterForPreview();
  EXPECT_EQ(other->m_Rs_GetRecordCount(), 1) << "the ticked rows";
  // With the Outlook address book the filter stays as it was.
  w.m_Rs->SetFilter("");
  // The filter has just been emptied through the first wizard. If the preview still applied it for
  // this source, the count would fall to 1 again.
  other->optGALAddrBk.SetValue(true);
  other->SetFilterForPreview();
  EXPECT_EQ(other->m_Rs_GetRecordCount(), 2);
  other->Unload();
}

// The extension is compared with its case: "nwind.mdb" goes through DAO, while the same database
// named "NWIND.MDB" goes through an Access application.
TEST_F(EditorHandOverTest, AnAccessFileReopensThroughDaoOnlyWhenItEndsInALowerCaseMdb) {
  CORVANE_REQUIRE_NWIND_FIXTURE();
  struct Case {
    const char* label;
    const char* name;
    bool throughDao;
  };
  const Case cases[] = {
      {"nwind.mdb", "nwind.mdb", true},
      {"the extension in capitals", "NWIND.MDB", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = scratch_.path() / c.name;
    // Overwriting matters where file names ignore case: there the second name denotes the file
    // left by the first case, and a plain copy would fail.
    std::filesystem::copy_file(filesources::testing::Nwind(), path,
                               std::filesystem::copy_options::overwrite_existing);
    frmWizard& w = Open(false, true);
    w.optAccessFile.SetValue(true);
    w.txtFilePath.SetText(path.string());
    w.LoadAccessFileFromWord();
    EXPECT_EQ(w.AccessDatabase != nullptr, c.throughDao);
    // Exactly one of the two ways may be used, so the application must be absent whenever the DAO
    // database is present.
    ASSERT_EQ(w.AccessApplication != nullptr, !c.throughDao);
    if (w.AccessApplication) {
      EXPECT_NE(w.AccessApplication->CurrentDb(), nullptr);
      EXPECT_FALSE(w.AccessApplication->Visible());
    }
    w.Unload();
  }
}

}  // namespace
}  // namespace corvane::wizard::testing
