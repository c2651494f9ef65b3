// The category list of the loaded Outlook contacts and the saving of the
// listed contacts as a category: the name walk of a Categories text, the
// distinct list and its sorts, the whole-name search, adding and removing
// one category on a stand-in contact (saves counted on the store), the
// save over the rows the grid lists, and the action combo of page 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/mailbox/mailbox_test_support.h"
#include "filesources/contact_categories.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {
namespace {

// One contact per name, in the folder "Clients" of the personal store.
std::string ContactsFolder(const std::vector<std::pair<std::string, std::string>>& contacts) {
  // The texts go into the JSON as they are, without escaping, so a name or category list passed in
  // must hold no quote or backslash.
  std::string items;
  for (const auto& [name, categories] : contacts) {
    // The comma goes in front of each item but the first. With no contacts the text stays empty
    // and the folder gets an empty item list.
    if (!items.empty())
      items += ",";
    items += R"({"type": "contact", "FullName": ")" + name + R"(", "FirstName": ")" + name +
             R"(", "Email1Address": ")" + name + R"(@x.example", "Categories": ")" + categories +
             R"("})";
  }
  return R"([{"name": "Clients", "items": [)" + items + "]}]";
}

class ContactCategoriesTest : public common::testing::MailboxTest {
 protected:
  // The plain start has no contacts. Tests that need some call Start again, which throws this
  // first wizard away.
  void SetUp() override { Start({}); }
  void TearDown() override {
    // The wizard and the default form instances go first, while the mailbox they were made on
    // still stands; the base class ends that afterwards.
    wizard.reset();
    forms::ReleaseAllDefaults();
    MailboxTest::TearDown();
  }

  // The stand-in Outlook with these contacts, and a wizard with an empty
  // Outlook-layout list.
  void Start(const std::vector<std::pair<std::string, std::string>>& contacts) {
    // The earlier wizard is dropped before the new profile starts, so that no rows, list entries
    // or combo texts of one case reach the next.
    wizard.reset();
    forms::ReleaseAllDefaults();
    StartText(common::testing::PersonalProfile(ContactsFolder(contacts)));
    // The order counts: the form is loaded, then the Outlook field list is filled and the source
    // and e-mail column chosen, and last the recordset is created. AddRow writes to columns of
    // that layout, such as strName and EMail1Address, so it can be used only after this.
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    wizard->Initialize_OL_Contact_Fields();
    wizard->optOutlookContacts.SetValue(true);
    wizard->cboEmail.SetText("EMail1Address");
    wizard->RecordsetCreate();
    // EntryIDs belong to the store just replaced, so the old ones are dropped even when no new
    // contacts follow.
    ids.clear();
    if (contacts.empty())
      return;
    auto folder = FolderAt("Clients");
    // Outlook collections count from 1, so the loop runs from 1 up to and including Count.
    for (int32_t i = 1; i <= folder->Items()->Count(); ++i) {
      auto contact = outlook::As<outlook::ContactItem>(folder->Items()->Item(i));
      // The full name is the key. Two contacts of one name in the same Start would leave only the
      // later one's EntryID here.
      ids[contact->FullName()] = contact->EntryID();
    }
  }

  outlook::OutlookItemPtr Contact(const std::string& name) {
    // The contact is looked up by its EntryID at each call instead of being held by the fixture. A
    // name that was not given to Start makes at() throw.
    return Session()->GetItemFromID(ids.at(name));
  }
  std::string CategoriesOf(const std::string& name) { return Contact(name)->Categories(); }
  // A running count that also takes in saves made by the tests' own set-up, so a test notes it
  // just before the step it measures and compares the difference.
  uint64_t Saves() { return Faults().Calls("Item.Save"); }

  // A row of m_Rs for the contact, as the loaders leave it.
  void AddRow(const std::string& name, bool ticked, bool duplicate = false, bool doNotSend = false,
              const std::string& entryId = "") {
    // An entryId passed in replaces the contact's own, which lets a row point at an item that does
    // not exist. Without one, the name must be known from Start.
    auto& rs = *wizard->m_Rs;
    // The flags are stored as the texts "True" and "False", since the wizard's filter on the
    // ticked column compares with the text 'True'.
    auto flag = [](bool b) { return com::Variant(std::string(b ? "True" : "False")); };
    rs.AddNew(std::vector<std::string>{"strName", "EMail1Address", "EntryID", wizard::kTickedColumn,
                                       wizard::kDuplicatesColumn, wizard::kDoNotSendToColumn},
              std::vector<com::Variant>{com::Variant(name), com::Variant(name + "@x.example"),
                                        com::Variant(entryId.empty() ? ids.at(name) : entryId),
                                        flag(ticked), flag(duplicate), flag(doNotSend)});
  }

  // A safe contact item on the contact.
  std::shared_ptr<safeitems::SafeContactItem> Safe(const std::string& name) {
    auto safe = std::dynamic_pointer_cast<safeitems::SafeContactItem>(
        com::CreateObject("crvRedemption.crvSafeContactItem"));
    // SetItem ties the new safe item to the contact, so that adding or removing a category through
    // it acts on that contact.
    safe->SetItem(Contact(name));
    return safe;
  }
  // This saves the contact itself and so raises Saves() by one. The tests read their starting
  // count after calling it.
  void SetStoredCategories(const std::string& name, const std::string& categories) {
    auto contact = Contact(name);
    contact->SetCategories(categories);
    contact->Save();
  }

  // Replaced by each Start, so a reference to the old form or to its m_Rs must not be kept across
  // that call.
  std::shared_ptr<wizard::frmWizard> wizard;
  std::map<std::string, std::string> ids;
};

TEST_F(ContactCategoriesTest, TheNameWalkTakesOneNameAtATime) {
  // Positions count from 1, and next is where the following call starts, or 0 at the end. In
  // "Business, , Personal" the first comma is character 9, so the walk goes on at 10; the second
  // is 11, so it goes on at 12; no comma follows, hence 0. In "a," the next start is 3, one past
  // the end, which still yields one last empty name.
  struct Case {
    const char* text;
    int32_t start;
    const char* name;
    int32_t next;
  };
  // "Business, , Personal" in its three steps, then single names, a
  // trailing comma and an empty value.
  const Case cases[] = {
      {"Business, , Personal", 1, "Business", 10},
      {"Business, , Personal", 10, "", 12},
      {"Business, , Personal", 12, "Personal", 0},
      {" Solo ", 1, "Solo", 0},
      {"a,", 1, "a", 3},
      {"a,", 3, "", 0},
      {"", 1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
    // The call overwrites the position it is given, so each case works on a copy of its start.
    int32_t position = c.start;
    EXPECT_EQ(wizard->ContactCategoryNext(c.text, position), c.name);
    EXPECT_EQ(position, c.next);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCategoriesTest, TheListHoldsEachNameOnceInItsFirstSpelling) {
  struct Case {
    const char* label;
    std::vector<std::string> rows;
    std::vector<std::string> list;
  };
  // Names are trimmed and compared without regard to case, and a later spelling is dropped:
  // "business" in the second row adds nothing to "Business". A single empty element remains when
  // no row gave a name, so the list is never without an element here.
  const Case cases[] = {
      {"three contacts", {"Business, Personal", "business", ""}, {"Business", "Personal"}},
      {"no categories at all", {"", ""}, {""}},
      {"blank names skipped", {" , Family,  ,family"}, {"Family"}},
      {"accented names fold too", {"Équipe", "ÉQUIPE, équipe"}, {"Équipe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start({});
    for (const std::string& categories : c.rows)
      wizard->m_Rs->AddNew(
          std::vector<std::string>{"strName", "Categories"},
          std::vector<com::Variant>{com::Variant(std::string("n")), com::Variant(categories)});
    CategoryArray list;
    // The text starts out filled to show that it is an output: each call puts the current row's
    // Categories value there, so an empty last row leaves it empty.
    std::string full = "what the caller passed";
    // AddNew leaves the cursor on the row just added, so the walk has to go back to the first row.
    // The list is carried through the whole loop and gathers the names of all rows.
    for (wizard->m_Rs->MoveFirst(); !wizard->m_Rs->IsEOF(); wizard->m_Rs->MoveNext())
      wizard->CategoryListLoad(list, full);
    EXPECT_EQ(list.Names(), c.list);
    EXPECT_EQ(full, c.rows.back()) << "the last row's value replaces what was passed";
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCategoriesTest, LoadingAListShowsEveryNameButNoBlankInTheNameBox) {
  struct Case {
    const char* label;
    std::vector<std::string> rows;
    std::vector<std::string> combo;
    std::vector<std::string> list;
  };
  // The names come out sorted although the first row has "Personal" before "Business". Without any
  // category the list keeps its one empty element, while the combo gets no item at all.
  const Case cases[] = {
      {"three contacts",
       {"Personal, Business", "business", ""},
       {"Business", "Personal"},
       {"Business", "Personal"}},
      {"no categories", {"", ""}, {}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start({});
    int n = 0;
    for (const std::string& categories : c.rows) {
      const std::string mail = "p" + std::to_string(++n) + "@x.example";
      wizard->m_Rs->AddNew(
          std::vector<std::string>{"strName", "EMail1Address", "Categories", wizard::kTickedColumn,
                                   wizard::kDoNotSendToColumn},
          std::vector<com::Variant>{com::Variant(mail), com::Variant(mail),
                                    com::Variant(categories), com::Variant(std::string("False")),
                                    com::Variant(std::string("False"))});
    }
    // This one call fills both the category list and the name combo from the rows already in m_Rs.
    wizard->ListsLoadPrepare();
    std::vector<std::string> combo;
    for (int32_t i = 0; i < wizard->cboSaveDeleteCat.ListCount(); ++i)
      combo.push_back(wizard->cboSaveDeleteCat.List(i));
    EXPECT_EQ(combo, c.combo);
    EXPECT_EQ(wizard->CategoryList().Names(), c.list);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCategoriesTest, AnUnreadableRowIsReportedAndEndsThatRow) {
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  auto rs = ado::Recordset::Create();
  // The recordset has no Categories column, so reading that field raises ADO's error 3265. The
  // procedure reports it and returns normally, with the list at its single empty element.
  rs->Fields().Append("strName", ado::DataType::adVarChar, 100);
  rs->Open();
  rs->AddNew(std::vector<std::string>{"strName"}, std::vector<com::Variant>{com::Variant("n")});
  wizard->m_Rs = rs;
  CategoryArray list;
  std::string full;
  wizard->CategoryListLoad(list, full);
  EXPECT_EQ(list.Names(), std::vector<std::string>{""});
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "CategoryListLoad - Corvane");
  EXPECT_EQ(shown[0].style, forms::vbInformation);
  // Only the start of the message is compared, so the wording of the error's description is left
  // open.
  EXPECT_EQ(shown[0].text.rfind("Error 3265: ", 0), 0u) << shown[0].text;
}

TEST_F(ContactCategoriesTest, SortsOrderTheListWithoutRegardToCase) {
  struct Case {
    const char* label;
    std::vector<std::string> names;
    bool ascending;
    std::vector<std::string> sorted;
  };
  // One character more than the sort's column can hold, which is the shortest name that forces the
  // other sort.
  const std::string longName(1001, 'm');
  const Case cases[] = {
      {"ascending", {"Personal", "business", "Alpha"}, true, {"Alpha", "business", "Personal"}},
      {"descending", {"Personal", "business", "Alpha"}, false, {"Personal", "business", "Alpha"}},
      {"one empty element", {""}, true, {""}},
      // Too long for the sort's 1000-character column: ArraySort takes over
      // (always ascending) and nothing is lost.
      {"a name beyond 1000 characters",
       {"zed", longName, "Able"},
       false,
       {"Able", longName, "zed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CategoryArray list;
    for (const std::string& name : c.names)
      list.Add(name);
    wizard->SortArray(list, c.ascending);
    EXPECT_EQ(list.Names(), c.sorted);
    for (const std::string& name : c.sorted)
      EXPECT_TRUE(list.Contains(name)) << "the index follows the new order";
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCategoriesTest, ArraySortComparesUpperCasedCodesAndKeepsEqualNamesInPlace) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  };
  // Upper-casing decides where "_" goes: its code 95 lies above "Z" (90) but below "a" (97), so
  // comparing lower-cased texts would put "_x" first. "A" and "a" compare equal and stay in the
  // order they came in.
  const Case cases[] = {
      {{"b", "A", "a"}, {"A", "a", "b"}},
      {{"a", "B", "A"}, {"a", "A", "B"}},
      // Character codes: "_" (95) after the letters; "É" after "Z".
      {{"_x", "Zed", "Éclair", "abc"}, {"abc", "Zed", "_x", "Éclair"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    std::vector<std::string> texts = c.names;
    ArraySortTexts(texts);
    EXPECT_EQ(texts, c.sorted);
  }
}

TEST_F(ContactCategoriesTest, TheSearchFindsAWholeNameWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* name;
    int16_t position;
  };
  // The result is the 1-based place of the name's first letter, not of the blank before it, and 0
  // for not found. In "MyBus, Bus" the hit at 3 is only the end of a longer name, so the search
  // goes on to 8. Blanks before a comma do not spoil a match, as in "A, Bus , C". An empty name is
  // never found.
  const Case cases[] = {
      {"Business, Bus", "bus", 11},
      {"Business", "Bus", 0},
      // An occurrence inside another name does not end the search.
      {"MyBus, Bus", "Bus", 8},
      {"MyBus", "Bus", 0},
      {"Bus Stop, Bus", "Bus", 11},
      {"Bus", "BUS", 1},
      {"A, Bus , C", "Bus", 4},
      {"Bus,x", "Bus", 1},
      {"", "Bus", 0},
      {"Business, Bus", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.text);
    EXPECT_EQ(wizard->ContactCategoryFind(c.text, c.name), c.position);
  }
}

TEST_F(ContactCategoriesTest, AddingACategoryAppendsItOnceAndSavesOnlyAChange) {
  Start({{"Ann", ""}});
  struct Case {
    const char* stored;
    const char* name;
    const char* result;
    uint64_t saves;
  };
  // A new name is trimmed and joined with ", ", or stands alone when nothing was stored. If the
  // whole name is there in any case, the stored text and spelling stay and no save is made;
  // "MyVIP" does not count as "VIP".
  const Case cases[] = {
      {"Business", "VIP", "Business, VIP", 1},      {"", "VIP", "VIP", 1},
      {"Business, VIP", "vip", "Business, VIP", 0}, {"Business", "  VIP ", "Business, VIP", 1},
      {"MyBus, Bus", "Bus", "MyBus, Bus", 0},       {"MyVIP", "VIP", "MyVIP, VIP", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " to " + c.stored);
    SetStoredCategories("Ann", c.stored);
    const uint64_t before = Saves();
    // The safe item is made anew for each case, after the stored text was set, so the change
    // starts from that text.
    auto safe = Safe("Ann");
    wizard->ContactCategoryAdd(*safe, c.name);
    EXPECT_EQ(CategoriesOf("Ann"), c.result);
    EXPECT_EQ(Saves() - before, c.saves);
    EXPECT_TRUE(Contact("Ann")->Saved());
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCategoriesTest, AFailedSaveOfAnAddedCategoryIsReportedAndTheProcedureEnds) {
  Start({{"Ann", "Business"}});
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  // The number is 0x80004005, the general failure code of COM. It and the description come back in
  // the message below, joined with nothing between them.
  Faults().FailNth("Item.Save", 1, false, -2147467259, "The operation failed.");
  auto safe = Safe("Ann");
  // The error stops here, in a message, and does not reach the caller. A failed save in a removal
  // behaves otherwise: it leaves SaveCategory as an exception.
  EXPECT_NO_THROW(wizard->ContactCategoryAdd(*safe, "VIP"));
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Error : -2147467259The operation failed.");
  EXPECT_EQ(shown[0].style, forms::vbExclamation);
  EXPECT_EQ(shown[0].title, "ContactCategoryAdd - Corvane");
}

TEST_F(ContactCategoriesTest, RemovingACategoryTakesEveryEntryOfItWithoutRegardToCase) {
  Start({{"Ann", ""}});
  struct Case {
    const char* stored;
    const char* name;
    const char* result;
    uint64_t saves;
  };
  // Removing "Family" from four entries moves "VIP" into the second place and shortens the list by
  // one, so the order of the rest can change. Two spellings of the name both go with a single
  // save. When nothing matches, the stored text is not rewritten and even its outer blanks stay.
  const Case cases[] = {
      // The last entry moves into the removed one's place.
      {"Business, Family, Personal, VIP", "Family", "Business, VIP, Personal", 1},
      {"Business, Family, Personal, VIP", "Business", "VIP, Family, Personal", 1},
      // Case alone does not keep an entry.
      {"Business", "business", "", 1},
      {"Business, business, Family", "BUSINESS", "Family", 1},
      {"Family", "Business", "Family", 0},
      {"  Family  ", " Business ", "  Family  ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + c.stored);
    SetStoredCategories("Ann", c.stored);
    const uint64_t before = Saves();
    auto safe = Safe("Ann");
    wizard->ContactCategoryRemove(*safe, c.name);
    EXPECT_EQ(CategoriesOf("Ann"), c.result);
    EXPECT_EQ(Saves() - before, c.saves);
  }
}

// The save over the rows the grid lists: Ann and Eve ticked, Bob not; Cid a
// hidden duplicate and Dee on the do-not-send list, both ticked.
class SaveCategoryTest : public ContactCategoriesTest {
 protected:
  // Tests with other contacts call Start themselves, which discards these five.
  void SetUp() override { MakeList(false); }
  // The five contacts and their rows, with "Show Duplicates" set first.
  void MakeList(bool showDuplicates) {
    Start({{"Ann", "Business, Family"},
           {"Bob", "Business, Family"},
           {"Cid", "Family"},
           {"Dee", "Family"},
           {"Eve", "Family"}});
    wizard->chkShowDuplicates.SetValue(showDuplicates ? forms::vbChecked : forms::vbUnchecked);
    AddRow("Ann", true);
    AddRow("Bob", false);
    AddRow("Cid", true, true);
    AddRow("Dee", true, false, true);
    AddRow("Eve", true);
  }
  void Choose(int32_t action, const std::string& name) {
    // The action is set before the name, because a change of action also sets the state of the
    // name box and may empty it. These tests never move the wizard to page 5, so choosing the
    // replace action asks no question.
    wizard->cboCategorySave.SetListIndex(action);
    wizard->cboSaveDeleteCat.SetText(name);
  }
  std::map<std::string, std::string> AllCategories() {
    std::map<std::string, std::string> out;
    // All contacts of the store are read back, not just those with a listed row, so a change to a
    // hidden or unticked one would show up.
    for (const auto& [name, id] : ids)
      out[name] = CategoriesOf(name);
    return out;
  }
};

TEST_F(SaveCategoryTest, EachActionChangesTheListedContactsOnly) {
  struct Case {
    const char* label;
    int32_t action;
    const char* name;
    bool showDuplicates;
    std::map<std::string, std::string> categories;
    uint64_t saves;
  };
  // The saves follow from the steps. Adding touches Eve alone, as Ann has the category already: 1.
  // Replacing first takes it from Ann and Bob (2), then gives it to the ticked Ann and Eve (2): 4.
  // With duplicates shown Cid is listed and ticked too: 5. Dee stays out in each case.
  const Case cases[] = {
      {"add: the ticked listed contacts gain it",
       1,
       "Business",
       false,
       {{"Ann", "Business, Family"},
        {"Bob", "Business, Family"},
        {"Cid", "Family"},
        {"Dee", "Family"},
        {"Eve", "Family, Business"}},
       1},
      {"replace: every listed contact loses it, the ticked get it again",
       2,
       "Business",
       false,
       {{"Ann", "Family, Business"},
        {"Bob", "Family"},
        {"Cid", "Family"},
        {"Dee", "Family"},
        {"Eve", "Family, Business"}},
       4},
      {"replace with shown duplicates",
       2,
       "Business",
       true,
       {{"Ann", "Family, Business"},
        {"Bob", "Family"},
        {"Cid", "Family, Business"},
        {"Dee", "Family"},
        {"Eve", "Family, Business"}},
       5},
      {"replace by another spelling takes the stored one away",
       2,
       "business",
       false,
       {{"Ann", "Family, business"},
        {"Bob", "Family"},
        {"Cid", "Family"},
        {"Dee", "Family"},
        {"Eve", "Family, business"}},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeList(c.showDuplicates);
    Choose(c.action, c.name);
    const uint64_t before = Saves();
    wizard->SaveCategory();
    EXPECT_EQ(AllCategories(), c.categories);
    EXPECT_EQ(Saves() - before, c.saves);
    for (const auto& [name, id] : ids)
      EXPECT_TRUE(Contact(name)->Saved()) << name << ": every change saved";
    // The save leaves m_Rs filtered on the ticked column. Four rows pass: Ann, Cid, Dee and Eve.
    // The filter alone therefore does not keep out a hidden duplicate or a do-not-send row.
    EXPECT_EQ(runtime::CStr(wizard->m_Rs->Filter()), "Orvath_CRV_Ticked='True'");
    EXPECT_EQ(wizard->m_Rs_Recordcount(), 4);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SaveCategoryTest, ATickedContactReplacedIsSavedTwice) {
  Start({{"Ann", "Business, Family"}});
  AddRow("Ann", true);
  Choose(2, "Business");
  // One save belongs to the removal and one to the adding, which is also why "Business" ends up
  // behind "Family".
  const uint64_t before = Saves();
  wizard->SaveCategory();
  EXPECT_EQ(CategoriesOf("Ann"), "Family, Business");
  EXPECT_EQ(Saves() - before, 2u);
}

TEST_F(SaveCategoryTest, AContactThatCannotBeOpenedEndsTheSaveAndEarlierOnesKeepTheirChange) {
  Start({{"Ann", "Family"}, {"Eve", "Family"}});
  AddRow("Ann", true);
  // The row carries an EntryID that no contact has. It stands between two good rows, so that the
  // test sees both what was done before the failure and what was not done after it.
  AddRow("Gone", true, false, false, "00000000DEADBEEF");
  AddRow("Eve", true);
  Choose(1, "VIP");
  // The error leaves SaveCategory and nothing is rolled back: Ann keeps her saved change and Eve's
  // row is not reached.
  EXPECT_THROW(wizard->SaveCategory(), com::ComError);
  EXPECT_EQ(CategoriesOf("Ann"), "Family, VIP");
  EXPECT_TRUE(Contact("Ann")->Saved());
  EXPECT_EQ(CategoriesOf("Eve"), "Family");
}

TEST_F(SaveCategoryTest, AFailedSaveOfARemovalEndsTheSave) {
  Start({{"Ann", "Business"}, {"Eve", "Business"}});
  // Ann is not ticked, yet a replace takes the category from each listed contact, so hers is the
  // first save and the one that fails.
  AddRow("Ann", false);
  AddRow("Eve", true);
  Choose(2, "Business");
  Faults().FailNth("Item.Save", 1);
  EXPECT_THROW(wizard->SaveCategory(), com::ComError);
  EXPECT_EQ(CategoriesOf("Eve"), "Business") << "not reached";
}

TEST_F(ContactCategoriesTest, TheActionComboSetsTheNameBoxAndAsksBeforeAReplace) {
  struct Case {
    const char* label;
    int16_t page;
    int32_t action;
    int32_t answer;  // 0: no question expected
    int32_t finalAction;
    bool nameBoxEnabled;
    const char* nameBoxText;
  };
  // Action 0 disables the name box but keeps its text. Answering No to the question sets the combo
  // back to 0 and also empties the box. The question belongs to action 2 on page 5 alone.
  const Case cases[] = {
      {"continue without saving", 5, 0, 0, 0, false, "Family"},
      {"add", 5, 1, 0, 1, true, "Family"},
      {"replace, Yes", 5, 2, forms::vbYes, 2, true, "Family"},
      {"replace, No", 5, 2, forms::vbNo, 0, false, ""},
      {"replace from another page asks nothing", 4, 2, 0, 2, true, "Family"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start({});
    int16_t page = c.page;
    wizard->setStep_WordEditor(page);
    ASSERT_EQ(wizard->CurrentStep(), c.page);
    wizard->cboSaveDeleteCat.AddItem("Family");
    wizard->cboSaveDeleteCat.SetText("Family");
    // The messages of earlier cases are still in the log, so only those beyond this count belong
    // to the current case.
    const size_t seen = Messages().size();
    // The answer must be in place before the index is set, because the question comes up during
    // that call.
    if (c.answer != 0)
      Ui().OnMessage(forms::TextMatch::Contains("REPLACE"), c.answer);
    // The handler runs inside this call and may change the index again: after a No the combo reads
    // 0, not the 2 set here.
    wizard->cboCategorySave.SetListIndex(c.action);
    EXPECT_EQ(wizard->cboCategorySave.ListIndex(), c.finalAction);
    EXPECT_EQ(wizard->cboSaveDeleteCat.Enabled(), c.nameBoxEnabled);
    EXPECT_EQ(wizard->cboSaveDeleteCat.Text(), c.nameBoxText);
    const auto shown = Messages();
    ASSERT_EQ(shown.size() - seen, c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_EQ(shown.back().text,
                "You have chosen to REPLACE the existing category with the currently selected "
                "contacts.\r\n\r\nExisting contacts in the category who are not shown above will "
                "be removed from this category. This process cannot be undone.\r\n\r\nContinue?");
      EXPECT_EQ(shown.back().style, forms::vbQuestion + forms::vbYesNo);
      EXPECT_EQ(shown.back().title, "Replace existing category - Corvane");
    }
  }
}

TEST_F(ContactCategoriesTest, TheActionComboStartsAtItsFirstItemWithTheNameBoxDisabled) {
  ASSERT_EQ(wizard->cboCategorySave.ListCount(), 3);
  EXPECT_EQ(wizard->cboCategorySave.List(0), "Continue mail merge without saving list");
  EXPECT_EQ(wizard->cboCategorySave.List(1), "Add selected contacts to a new/existing category");
  EXPECT_EQ(wizard->cboCategorySave.List(2), "Replace existing category with selected contacts");
  // Moved off the first item beforehand, so that finding 0 after the reload shows that loading the
  // form sets it.
  wizard->cboCategorySave.SetListIndex(1);
  wizard->Unload();
  wizard->Load();
  EXPECT_EQ(wizard->cboCategorySave.ListIndex(), 0);
  EXPECT_FALSE(wizard->cboSaveDeleteCat.Enabled());
}

TEST_F(ContactCategoriesTest, TheUncalledListNameHelpersAndTheFieldList) {
  // The name is padded with blanks to 250 characters and the number follows: 5 letters and 245
  // blanks for "Staff". GetListId still finds the number after a name of 300 characters.
  const std::string name = ListNameCreate("Staff", 7);
  EXPECT_EQ(name, "Staff" + std::string(245, ' ') + "7");
  EXPECT_EQ(GetListId(name), 7);
  EXPECT_EQ(GetListId(ListNameCreate(std::string(300, 'x'), 12)), 12);
  const std::string all = GetAllFields();
  EXPECT_EQ(all.rfind("strName;EMail1Address;LastName;", 0), 0u);
  EXPECT_EQ(all.substr(all.size() - 35), "Email2AddressType;Email3AddressType");
  // Sixty separators mean 61 fields, which agrees with an upper bound of 60 for the Outlook
  // layout.
  EXPECT_EQ(std::count(all.begin(), all.end(), ';'), 60);
  // PreviousCharacter gives the last character that is not a blank and NextCharacter the first;
  // both give the empty text when there is none.
  EXPECT_EQ(PreviousCharacter("  ab  "), "b");
  EXPECT_EQ(PreviousCharacter("   "), "");
  EXPECT_EQ(NextCharacter("  ab"), "a");
  EXPECT_EQ(NextCharacter(""), "");
}

}  // namespace
}  // namespace corvane::filesources
