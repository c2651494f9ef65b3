// The list loading's preparation of the loaded rows: the duplicate marks in
// e-mail order, the e-mail column taken as a name whatever its header, the
// do-not-send marks from the data e-mail, the tick column first, the
// category combo, and the loads that leave nothing to prepare.
#include <gtest/gtest.h>

#include <map>

#include "common/app_globals.h"
#include "recipient_list_test_support.h"

namespace corvane::recipients {
namespace {

using testing::RecipientListTest;

// Drives ListsLoadPrepare on small lists built by the tests themselves, and ListsLoad directly
// where nothing should load. A test creates an empty recordset with OutlookList or FileList, adds
// rows with AddRow or AddEmails, runs the preparation on the shared wizard, then reads flags,
// labels and message boxes back. FlagByName clears the recordset's filter on its way, so a check
// that depends on the rows the grid shows has to come before the first call to it.
class ListLoadingTest : public RecipientListTest {
 protected:
  // Each row's flag, keyed by strName (or another key column).
  std::map<std::string, std::string> FlagByName(const std::string& flag,
                                                const std::string& key = "strName") {
    std::map<std::string, std::string> out;
    // Pairs drops the filter first, so rows hidden by the do-not-send marks are in the map as
    // well. A key that occurs twice keeps its last row's flag, which is why the cases give their
    // rows distinct names.
    for (auto& [k, v] : Pairs(key, flag))
      out[k] = v;
    return out;
  }
};

// Sorting by address without regard to case puts r1 (a@x) and r3 (A@X) side by side although r2
// was added between them. Comparing neighbours then marks r3, the later of the two, and leaves r1
// as the one to keep.
TEST_F(ListLoadingTest, DuplicatesAreMarkedAgainstThePreviousRowInEmailOrder) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> rows;  // strName, e-mail
    std::map<std::string, std::string> duplicates;
  };
  const Case cases[] = {
      {"one row", {{"ann", "a@x"}}, {{"ann", "False"}}},
      {"the same address in two cases, and another",
       {{"r1", "a@x"}, {"r2", "b"}, {"r3", "A@X"}},
       {{"r1", "False"}, {"r2", "False"}, {"r3", "True"}}},
      // Equal addresses stand in the order the rows were added.
      {"several empty addresses: all but the first",
       {{"e3", ""}, {"e1", ""}, {"x", "x@y"}, {"e2", ""}},
       {{"e1", "True"}, {"e2", "True"}, {"e3", "False"}, {"x", "False"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Creating the recordset again drops the rows of the case before, so the maps compared below
    // hold this case's names alone.
    OutlookList();
    for (const auto& [name, email] : c.rows)
      AddRow({{"strName", name}, {"EMail1Address", email}});
    wizard->ListsLoadPrepare();
    EXPECT_EQ(FlagByName("Orvath_CRV_Duplicates"), c.duplicates);
  }
  EXPECT_TRUE(Messages().empty());
}

// The header contains "], [", which would close a bracketed column name in a sort expression and
// open a second one. The apostrophe in o'neil@x does the same kind of harm to a quoted value, so
// both must survive the sort, the comparison and the marking.
TEST_F(ListLoadingTest, AnEmailHeaderWithBracketsSortsAndMarksLikeAnyOther) {
  DoNotSend({"Z@x"});
  FileList({"Name", "a], [b"}, "a], [b");
  // In e-mail order the rows are n4 (a@x), n2 (o'neil@x), n1 (z@x), n3 (Z@X), so n3 is the one row
  // with an equal address just before it.
  for (auto [name, email] : std::vector<std::pair<const char*, const char*>>{
           {"n1", "z@x"}, {"n2", "o'neil@x"}, {"n3", "Z@X"}, {"n4", "a@x"}})
    AddRow({{"Name", name}, {"a], [b", email}});
  wizard->ListsLoadPrepare();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(FlagByName("Orvath_CRV_Duplicates", "Name"),
            (std::map<std::string, std::string>{
                {"n1", "False"}, {"n2", "False"}, {"n3", "True"}, {"n4", "False"}}));
  // The single listed address Z@x marks both n1 and n3: the match ignores case, and being a
  // duplicate does not exempt a row from it.
  EXPECT_EQ(FlagByName("Orvath_CRV_DoNotSendTo", "Name"),
            (std::map<std::string, std::string>{
                {"n1", "True"}, {"n2", "False"}, {"n3", "True"}, {"n4", "False"}}));
  EXPECT_EQ(wizard->m_Rs->Fields(0).Name(), "Orvath_CRV_Ticked");
  EXPECT_EQ(wizard->m_Rs->Fields(1).Name(), "Name");
}

// The table's own message comes first; its unread table then ends the load
// with the load's message, and the rows stay as they were marked so far.
TEST_F(ListLoadingTest, ADamagedDoNotSendListEndsTheLoadAfterItsMessage) {
  PutDataMail(donotsend::kDoNotSendSubject, "<xml>not a table</xml>");
  OutlookList();
  AddEmails({"a@x", "A@X"});
  wizard->ListsLoadPrepare();
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("The list of your 'DO NOT SEND LIST' appears to be corrupted.", 0),
            0u);
  EXPECT_EQ(shown[1].title, "ListsLoad - Corvane");
  // The duplicate marks are made before the do-not-send table is read, so they survive the error.
  // AddEmails names a row "n " plus its address, which keeps the two spellings apart as keys.
  EXPECT_EQ(FlagByName("Orvath_CRV_Duplicates"),
            (std::map<std::string, std::string>{{"n A@X", "True"}, {"n a@x", "False"}}));
  EXPECT_EQ(wizard->m_Rs->Fields(0).Name(), "strName") << "no reorder after the error";
  // A table that cannot be read must not be written back, so the stored body is still the same
  // text.
  EXPECT_EQ(StoredBody(donotsend::kDoNotSendSubject), "<xml>not a table</xml>");
}

TEST_F(ListLoadingTest, DoNotSendAddressesAreMarkedUntickedAndHidden) {
  struct Case {
    const char* label;
    // The stored form doubles an apostrophe and escapes it for XML: o&apos;&apos;neil@x is read as
    // o''neil@x and has to match the row o'neil@x.
    std::vector<std::string> listed;  // stored forms, as in the data e-mail
    std::map<std::string, std::string> marks;
    std::string label_text;
    std::string selected;
  };
  const Case cases[] = {
      {"an empty list",
       {},
       {{"n a@x", "False"},
        {"n b@x", "False"},
        {"n c@x", "False"},
        {"n o'neil@x", "False"},
        {"n e@x", "False"}},
       "0 contact(s) not shown because of Do-Not-Send-To list",
       "5 of 5 selected!"},
      {"three listed, one in other letters, one with an apostrophe",
       {"B@X", "c@x", "o&apos;&apos;neil@x", "nobody@x"},
       {{"n a@x", "False"},
        {"n b@x", "True"},
        {"n c@x", "True"},
        {"n o'neil@x", "True"},
        {"n e@x", "False"}},
       "3 contact(s) not shown because of Do-Not-Send-To list",
       "2 of 2 selected!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh data e-mail for each case.
    for (auto& mail : WithSubject(Settings(), donotsend::kDoNotSendSubject))
      mail->Delete();
    DoNotSend(c.listed);
    OutlookList();
    AddEmails({"a@x", "b@x", "c@x", "o'neil@x", "e@x"});
    // Ticked before the marking: the refresh unticks the listed ones.
    wizard->m_Rs->SetFilter("");
    // AddRow leaves the tick at "False", so without this loop the later check that listed rows are
    // unticked would pass even if the load never touched them.
    for (wizard->m_Rs->MoveFirst(); !wizard->m_Rs->IsEOF(); wizard->m_Rs->MoveNext())
      wizard->m_Rs->Fields("Orvath_CRV_Ticked").SetValue(com::Variant(std::string("True")));
    wizard->ListsLoadPrepare();
    EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Caption(), c.label_text);
    // Both numbers count rows in view: with three of the five hidden, the two left are ticked and
    // the caption reads "2 of 2", not "2 of 5".
    EXPECT_EQ(wizard->lblSelected.Caption(), c.selected);
    // The expected count is taken from the first character of the label text, here and for the
    // visible rows (5 - 3 = 2). A case with ten or more listed addresses would need another way to
    // state it.
    EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Tag(), c.label_text.substr(0, 1));
    // Visible: the rows not listed (the grid's filter is in force).
    EXPECT_EQ(wizard->m_Rs_Recordcount(), 5 - std::stoi(c.label_text.substr(0, 1)));
    // This must stay below the row count above, because reading the flags removes the grid's
    // filter and brings the hidden rows back.
    EXPECT_EQ(FlagByName("Orvath_CRV_DoNotSendTo"), c.marks);
    for (auto& [name, listed] : FlagByName("Orvath_CRV_DoNotSendTo")) {
      if (listed == "True") {
        EXPECT_EQ(FlagByName("Orvath_CRV_Ticked")[name], "False") << name;
      }
    }
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(ListLoadingTest, TheLoadedListHasTheTickColumnFirstAClonedViewAndTheShortColumnSet) {
  OutlookList();
  AddRow({{"strName", "Ann"},
          {"EMail1Address", "ann@x"},
          {"FullName", "Ann Lee"},
          {"Categories", "Business, , Personal"}});
  // "personal" differs from Ann's "Personal" in case alone and follows no blank, so it must fall
  // together with the entry already there, while Zeta is new.
  AddRow({{"strName", "Bob"}, {"EMail1Address", "bob@x"}, {"Categories", "personal,Zeta"}});
  wizard->cboCompany.SetText("CompanyName");
  // Ticked beforehand so that the unticked box checked below can only come from the load.
  wizard->chkShowAllFields.SetValue(forms::vbChecked);
  wizard->ListsLoadPrepare();
  auto& rs = *wizard->m_Rs;
  ASSERT_EQ(rs.Fields().Count(), 64);
  EXPECT_EQ(rs.Fields(0).Name(), "Orvath_CRV_Ticked");
  EXPECT_EQ(rs.Fields(1).Name(), "strName");
  // RecordsetCreate puts this column at 62 and the tick column at 63. Moving the tick column to
  // the front shifts the others up by one and leaves the count at 64.
  EXPECT_EQ(rs.Fields(63).Name(), "Orvath_CRV_DoNotSendTo");
  ASSERT_TRUE(wizard->m_Rs_Clone);
  EXPECT_EQ(wizard->m_Rs_Clone->RecordCount(), 2);
  // The grid is bound to m_Rs itself and not to the clone.
  EXPECT_EQ(wizard->dgVData.DataSource(), wizard->m_Rs);
  EXPECT_EQ(wizard->chkShowAllFields.Value(), forms::vbUnchecked);
  std::vector<std::string> shown;
  for (int32_t i = 0; i < wizard->dgVData.Columns().Count(); ++i)
    if (wizard->dgVData.Columns(i).Visible)
      shown.push_back(wizard->dgVData.Columns(i).DataField());
  EXPECT_EQ(shown, (std::vector<std::string>{"Orvath_CRV_Ticked", "EMail1Address", "FullName",
                                             "CompanyName"}));
  // Each category once, sorted, without empties; the first spelling kept.
  std::vector<std::string> categories;
  for (int32_t i = 0; i < wizard->cboSaveDeleteCat.ListCount(); ++i)
    categories.push_back(wizard->cboSaveDeleteCat.List(i));
  EXPECT_EQ(categories, (std::vector<std::string>{"Business", "Personal", "Zeta"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ListLoadingTest, AFileSourceAddsNoCategories) {
  FileList({"Email", "Categories"}, "Email");
  AddRow({{"Email", "a@x"}, {"Categories", "Business"}});
  wizard->ListsLoadPrepare();
  EXPECT_EQ(wizard->cboSaveDeleteCat.ListCount(), 0);
  // The mark proves that the preparation did run on this list, so the empty category combo is not
  // just the result of a load that stopped early.
  EXPECT_EQ(FlagByName("Orvath_CRV_Duplicates", "Email"),
            (std::map<std::string, std::string>{{"a@x", "False"}}));
}

TEST_F(ListLoadingTest, AnEmailColumnTheListLacksEndsTheLoadWithItsMessage) {
  OutlookList();
  AddEmails({"a@x", "A@X"});
  // Replaces the column name OutlookList had chosen, after the rows are in, so the error arises in
  // the preparation and not while adding them.
  wizard->cboEmail.SetText("NoSuchColumn");
  wizard->ListsLoadPrepare();
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "ListsLoad - Corvane");
  // The mask keeps the icon bits of the message box style and ignores its button bits.
  EXPECT_EQ(shown[0].style & 0xF0, forms::vbInformation);
  EXPECT_EQ(shown[0].text.rfind("Error 3265: ", 0), 0u) << shown[0].text;
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2) << "the rows stay";
  // AddRow sets the other two flags but not this one, so "" shows that no row was marked before
  // the error.
  EXPECT_EQ(FlagByName("Orvath_CRV_Duplicates"),
            (std::map<std::string, std::string>{{"n A@X", ""}, {"n a@x", ""}}));
}

TEST_F(ListLoadingTest, LoadsThatLoadNothingLeaveAnEmptyListAndTheGridAlone) {
  struct Case {
    const char* label;
    forms::OptionButton wizard::frmWizard::*option;
  };
  const Case cases[] = {
      {"Outlook contacts, no item checked", &wizard::frmWizard::optOutlookContacts},
      {"the Outlook Address Book", &wizard::frmWizard::optGALAddrBk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A leftover from an earlier load, planted so that the empty string expected below shows that
    // ListsLoad clears it even when it loads nothing.
    common::Globals().InvalidAddressList = "Ann <ann>";
    ((*wizard).*(c.option)).SetValue(true);
    // Taken anew for each case, since the check is that this load adds no binding, whatever number
    // the wizard has reached by then.
    const int32_t binds = wizard->dgVData.BindCount();
    wizard->ListsLoad();
    ASSERT_TRUE(wizard->m_Rs);
    EXPECT_EQ(wizard->m_Rs->Fields().Count(), 64) << "the Outlook layout";
    EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
    EXPECT_EQ(common::Globals().InvalidAddressList, "");
    EXPECT_EQ(wizard->dgVData.BindCount(), binds);
    EXPECT_EQ(wizard->cboSaveDeleteCat.ListCount(), 0);
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace corvane::recipients
