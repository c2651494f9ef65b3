// ListView, TabStrip, ImageList and ProgressBar.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/errors.h"
#include "platform/forms/list_view.h"
#include "support/error_of.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

// A source list and a tab strip, as the wizard and the settings dialog have them.
class frmCommon : public Form {
 public:
  // The state set up here is what the controls go back to after an Unload, as the reload test
  // expects. Other tests count on the two columns: the first holds the item's text and the second
  // is sub-item 1, so sub-item 2 is out of range.
  frmCommon() : Form("frmCommon") {
    lstViewSource.SetView(lvwReport);
    lstViewSource.SetCheckboxes(true);
    // Index 0 appends and an empty key means no key, so several entries can be added this way
    // without clashing.
    lstViewSource.ColumnHeaders().Add(0, "", "Folder", 2000);
    lstViewSource.ColumnHeaders().Add(0, "", "Path");
    for (const char* caption : {"Loading Contacts", "HTML Routine", "Other"}) {
      tsSettings.Tabs().Add(0, "", caption);
    }
    lstViewSource.OnItemCheck = [this](ListItem& item) {
      log.push_back("ItemCheck " + item.Text());
    };
    lstViewSource.OnItemClick = [this](ListItem& item) {
      log.push_back("ItemClick " + item.Text());
    };
    lstViewSource.OnColumnClick = [this](ColumnHeader& c) {
      log.push_back("ColumnClick " + c.Text);
    };
    // Logs the selection as it is when the key arrives, before the list acts on it. An arrow key
    // is therefore logged with the item it is about to leave.
    lstViewSource.OnKeyDown = [this](int32_t& key, int32_t) {
      auto selected = lstViewSource.SelectedItem();
      log.push_back("KeyDown " + std::to_string(key) + " at " +
                    (selected ? selected->Text() : std::string("none")));
    };
    tsSettings.OnClick = [this] {
      log.push_back("Tab " + std::to_string(tsSettings.SelectedItem()->Index()));
    };
  }
  // Declared before the controls, so it is destroyed after them and outlives the handlers that
  // write to it.
  std::vector<std::string> log;
  ListView lstViewSource{*this, "lstViewSource"};
  TabStrip tsSettings{*this, "tsSettings"};
  ImageList imgList{*this, "imgList"};
  ProgressBar pbProgress{*this, "pbProgress"};
};

using test_support::ErrorOf;

using CommonControlsTest = FormsTest;

TEST_F(CommonControlsTest, ListItemsAreKeyedOneBasedAndHaveSubItemsPerColumn) {
  auto form = New<frmCommon>();
  ListItems& items = form->lstViewSource.ListItems();
  auto a = items.Add(0, "A1", "Contacts");
  a->SetSubItems(1, "\\\\Mailbox\\Contacts");
  items.Add(0, "A2", "Clients");
  // Inserting at position 1 pushes the others down, so "A1" moves to index 2 while its key still
  // finds it.
  items.Add(1, "A3", "First");
  EXPECT_EQ(items.Count(), 3);
  EXPECT_EQ(items.Item(1)->Text(), "First");
  EXPECT_EQ(items.Item("A1")->Index(), 2);
  EXPECT_EQ(items.Item("A1")->SubItems(1), "\\\\Mailbox\\Contacts");
  EXPECT_EQ(items.Item("A2")->SubItems(1), "");
  // Each action is wrapped in a function so that its error is raised inside ErrorOf, which hands
  // back the number to compare.
  struct Case {
    const char* what;
    std::function<void()> f;
    int32_t error;
  };
  const Case cases[] = {
      {"sub-item past the columns", [&] { a->SetSubItems(2, "x"); }, err::kInvalidPropertyValue},
      {"sub-item 0", [&] { (void)a->SubItems(0); }, err::kInvalidPropertyValue},
      {"index 0", [&] { (void)items.Item(0); }, err::kIndexOutOfBounds},
      {"index past the end", [&] { (void)items.Item(4); }, err::kIndexOutOfBounds},
      {"missing key", [&] { (void)items.Item("B1"); }, err::kElementNotFound},
      {"key used twice", [&] { items.Add(0, "A1", "again"); }, err::kKeyNotUnique},
      {"a number as key", [&] { items.Add(0, "12", "numeric"); }, err::kInvalidKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.f), c.error);
  }
  // The pointer held in `a` stays valid, and its Index follows the item's new position.
  items.Remove("A3");
  EXPECT_EQ(a->Index(), 1);
  form->Unload();
}

TEST_F(CommonControlsTest, SortedListFollowsSortKeyAndOrderWithoutRegardToCase) {
  auto form = New<frmCommon>();
  ListView& list = form->lstViewSource;
  // The paths run in a different order from the texts, so sorting by the wrong column shows up in
  // the result.
  for (auto [text, path] : {std::pair{"beta", "2"}, {"Alpha", "3"}, {"gamma", "1"}}) {
    list.ListItems().Add(0, "", text)->SetSubItems(1, path);
  }
  auto texts = [&list] {
    std::string out;
    for (const auto& item : list.ListItems())
      out += item->Text() + " ";
    return out;
  };
  list.SetSorted(true);
  EXPECT_EQ(texts(), "Alpha beta gamma ");
  list.SetSortOrder(lvwDescending);
  EXPECT_EQ(texts(), "gamma beta Alpha ");
  // Sort key 0 was the item's own text; 1 is the first sub-item. The descending order set before
  // still holds, so paths 3, 2, 1 give Alpha, beta, gamma.
  list.SetSortKey(1);
  EXPECT_EQ(texts(), "Alpha beta gamma ") << "by the Path column, descending";
  // The path "9" is set after the item was placed and does not move it, although in descending
  // order it would come first.
  list.ListItems().Add(0, "", "delta")->SetSubItems(1, "9");
  // A new item takes its place at once, by what it holds then (no path yet: last, descending).
  EXPECT_EQ(list.ListItems().Item(4)->Text(), "delta");
  EXPECT_EQ(list.ListItems().Item(4)->Index(), 4);
  form->Unload();
}

TEST_F(CommonControlsTest, PersonTicksRaiseItemCheckButCodeDoesNot) {
  auto form = New<frmCommon>();
  ListView& list = form->lstViewSource;
  list.ListItems().Add(0, "", "Contacts");
  list.ListItems().Add(0, "", "Clients");
  list.ListItems().Item(1)->Checked = true;  // code: no event
  // Modeless, so Show returns and the test can go on to play the person's part.
  form->Show(vbModeless);
  list.CheckItem(2);
  EXPECT_TRUE(list.ListItems().Item(2)->Checked);
  list.ClickItem(1);
  // The Down key moves the selection from Contacts to Clients and raises ItemClick for the new
  // item, after KeyDown.
  list.PressKey(vbKeyDown);
  // Space toggles the selected item. Clients was ticked by CheckItem above, so this unticks it,
  // which the check after the log confirms.
  list.PressKey(vbKeySpace);
  list.ClickColumn(2);
  EXPECT_EQ(form->log, (std::vector<std::string>{"ItemCheck Clients", "ItemClick Contacts",
                                                 "KeyDown 40 at Contacts", "ItemClick Clients",
                                                 "KeyDown 32 at Clients", "ItemCheck Clients",
                                                 "ColumnClick Path"}));
  EXPECT_FALSE(list.ListItems().Item(2)->Checked);
  EXPECT_EQ(list.SelectedItem()->Text(), "Clients");
  // With two items there is no third to tick. That is a mistake in the simulated input, reported
  // as UiScriptError and not as a control error.
  EXPECT_THROW(list.CheckItem(3), UiScriptError);
  form->Unload();
}

TEST_F(CommonControlsTest, ReloadKeepsDesignColumnsAndDropsItems) {
  auto form = New<frmCommon>();
  // These changes to columns, items and the selected tab are made at run time, and the first
  // Unload must discard them all.
  form->lstViewSource.ColumnHeaders().Clear();
  form->lstViewSource.ColumnHeaders().Add(0, "", "Global Address List");
  form->lstViewSource.ListItems().Add(0, "", "GAL");
  form->tsSettings.SetSelectedItem(form->tsSettings.Tabs().Item(3));
  form->Unload();
  EXPECT_EQ(form->lstViewSource.ColumnHeaders().Count(), 2);
  EXPECT_EQ(form->lstViewSource.ColumnHeaders().Item(1)->Text, "Folder");
  EXPECT_EQ(form->lstViewSource.ColumnHeaders().Item(1)->Width, 2000);
  EXPECT_EQ(form->lstViewSource.ListItems().Count(), 0);
  EXPECT_EQ(form->tsSettings.SelectedItem()->Index(), 1);
  form->Unload();
}

TEST_F(CommonControlsTest, TabStripSelectsItsFirstTabAndRaisesClickOnAChange) {
  auto form = New<frmCommon>();
  TabStrip& tabs = form->tsSettings;
  EXPECT_EQ(tabs.SelectedItem()->Caption, "Loading Contacts");
  // Unlike a tick set by code, a tab selected by code does raise Click. Selecting the same tab
  // again on the next line changes nothing and raises none, so the log holds just "Tab 2" and,
  // after the click, "Tab 3".
  tabs.Tabs().Item(2)->SetSelected(true);
  tabs.SetSelectedItem(tabs.Tabs().Item(2));
  form->Show(vbModeless);
  tabs.ClickTab(3);
  EXPECT_EQ(form->log, (std::vector<std::string>{"Tab 2", "Tab 3"}));
  EXPECT_TRUE(tabs.Tabs().Item(3)->Selected());
  form->Unload();
}

TEST_F(CommonControlsTest, ImageListAndProgressBar) {
  auto form = New<frmCommon>();
  ListImages& images = form->imgList.ListImages();
  images.Add(0, "crv_getting_started", Picture::Blank(32, 24));
  images.Add(0, "crv_wizard_first_time", Picture::Blank(32, 24));
  EXPECT_EQ(images.Count(), 2);
  EXPECT_EQ(images.Item("crv_wizard_first_time")->Index(), 2);
  // The list takes its image size from the pictures added, as no width is set here.
  EXPECT_EQ(form->imgList.ImageWidth(), 32);
  EXPECT_EQ(ErrorOf([&] { images.Add(0, "x", nullptr); }), com::err::kInvalidPicture);

  ProgressBar& bar = form->pbProgress;
  bar.SetMax(5);
  bar.SetValue(3);
  EXPECT_EQ(bar.Value(), 3);
  EXPECT_EQ(ErrorOf([&] { bar.SetValue(6); }), err::kInvalidPropertyValue);
  // A minimum of 5 would equal the maximum and lie above the current value of 3, so it is refused.
  EXPECT_EQ(ErrorOf([&] { bar.SetMin(5); }), err::kInvalidPropertyValue);
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms::testing
