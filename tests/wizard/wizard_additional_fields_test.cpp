// The merge's attachment, CC and BCC fields chosen in frmAdditionalFields:
// what the dialog offers for a file and for an Outlook source, what OK
// stores (attachment entries as field indexes, CC and BCC trimmed, "" for
// the first item, the wizard's three pickers), the earlier choices shown
// again, and Cancel or the close box changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/forms/constants.h"
#include "preview/frm_additional_fields.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

using preview::frmAdditionalFields;

// Copies the entries in list order, so element i is the entry at list index i and the copy can
// still be compared once the dialog is unloaded.
std::vector<std::string> Entries(const forms::ComboBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    out.push_back(list.List(i));
  return out;
}
std::vector<std::string> Entries(const forms::ListBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    out.push_back(list.List(i));
  return out;
}
// Gives the 0-based positions of the ticked rows in ascending order. These are list positions,
// which for an Outlook source differ from the field indexes the wizard stores.
std::vector<int32_t> Ticked(const forms::ListBox& list) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i))
      out.push_back(i);
  }
  return out;
}

// What the dialog showed when it came up.
struct DialogSeen {
  std::string tab;
  std::vector<std::string> attachments, cc, bcc, email, name, company;
  std::vector<int32_t> ticked;
  // -2 is neither a list index nor the -1 of a combo box without a selection, so a test expecting
  // 0 fails if the dialog never came up.
  int32_t ccIndex = -2, bccIndex = -2;
  std::string emailText, nameText, companyText;
};

class AdditionalFieldsTest : public testing::WizardTest {
 protected:
  // The person sees the dialog, does `act`, then ends it with `end`.
  enum class End { Ok, Cancel, CloseBox };
  // Registers what happens when the dialog is next shown; it opens nothing, so it must run before
  // the click. The handler keeps a reference to `seen`, which has to outlive that click, while
  // `act` and `end` are held as copies.
  void Answer(DialogSeen& seen, std::function<void(frmAdditionalFields&)> act, End end) {
    Ui().OnForm<frmAdditionalFields>([&seen, act, end](frmAdditionalFields& d) {
      // The state is copied before `act` runs, so `seen` holds what the dialog offered and not
      // what the person changed.
      seen.tab = d.tsAttachCCBCC.SelectedItem()->Caption;
      seen.attachments = Entries(d.lstAttachments);
      seen.ticked = Ticked(d.lstAttachments);
      seen.cc = Entries(d.cboCC);
      seen.bcc = Entries(d.cboBCC);
      seen.email = Entries(d.cboEmail);
      seen.name = Entries(d.cboName);
      seen.company = Entries(d.cboCompany);
      seen.ccIndex = d.cboCC.ListIndex();
      seen.bccIndex = d.cboBCC.ListIndex();
      seen.emailText = d.cboEmail.Text();
      seen.nameText = d.cboName.Text();
      seen.companyText = d.cboCompany.Text();
      // An empty std::function throws when called, and a test that only looks at the dialog passes
      // none.
      if (act)
        act(d);
      if (end == End::Ok)
        d.cmdOk.Click();
      else if (end == End::Cancel)
        d.cmdCancel.Click();
      else
        d.CloseBox();
    });
  }
  // Opens the dialog as page 3's link does and lets the person answer.
  DialogSeen Choose(frmWizard& w, std::function<void(frmAdditionalFields&)> act = {},
                    End end = End::Ok) {
    DialogSeen seen;
    // The answer has to be in place before the click, because the dialog is shown, answered and
    // ended inside lblAttachCCBCCLink1_Click and `seen` is returned right after it.
    Answer(seen, std::move(act), end);
    w.lblAttachCCBCCLink1_Click();
    EXPECT_FALSE(forms::Default<frmAdditionalFields>().IsLoaded()) << "unloaded afterwards";
    return seen;
  }

  // A CSV source whose fields are `fields`, then the three flag columns,
  // with page 3's pickers filled as its step fills them.
  frmWizard& FileSource(const std::vector<std::string>& fields) {
    frmWizard& w = Open();
    w.optCSV.SetValue(true);
    // The upper bound is inclusive. Three fields give last = 5: the fields sit at 0 to 2 and the
    // flag columns at 3 to 5, behind them, so a field's index in the array is also its position in
    // the attachment list.
    const int32_t last = static_cast<int32_t>(fields.size()) + 2;
    com::SafeArray names({com::SafeArray::Bound{0, last}});
    for (size_t i = 0; i < fields.size(); ++i)
      names[static_cast<int32_t>(i)] = fields[i];
    names[last - 2] = std::string(kDuplicatesColumn);
    names[last - 1] = std::string(kDoNotSendToColumn);
    names[last] = std::string(kTickedColumn);
    w.varFieldList = com::Variant(std::move(names));
    // The e-mail picker gets no "none" entry, so field i is its entry i, while in the name and
    // company pickers field i is entry i + 1. Index 0 below therefore selects the first field for
    // the e-mail but " < No Name >" and " < No Company >" for the others.
    w.cboEmail.Clear();
    w.cboName.Clear();
    w.cboCompany.Clear();
    w.cboName.AddItem(" < No Name >");
    w.cboCompany.AddItem(" < No Company >");
    for (const std::string& f : fields) {
      w.cboEmail.AddItem(f);
      w.cboName.AddItem(f);
      w.cboCompany.AddItem(f);
    }
    w.cboEmail.SetListIndex(0);
    w.cboName.SetListIndex(0);
    w.cboCompany.SetListIndex(0);
    return w;
  }
  // An Outlook source: the fixed Outlook field layout.
  frmWizard& OutlookSource() {
    // Sets the source option as well as the field layout. The tests read the layout's names back
    // through varFieldList_GetItem.
    frmWizard& w = Open();
    w.optOutlookContacts.SetValue(true);
    w.Initialize_OL_Contact_Fields();
    return w;
  }
};

// Name is field 0, Mail 1 and File 2; the attachment indexes expected for a file source count from
// here.
const std::vector<std::string> kNameMailFile = {"Name", "Mail", "File"};

TEST_F(AdditionalFieldsTest, FirstUseStoresNoFieldsAndShowsTheFirstItems) {
  struct Row {
    const char* what;
    bool file;
  } rows[] = {{"a file", true}, {"Outlook", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row needs a new wizard: the first row's OK leaves {""} in AttachmentFields, and the
    // check for an unset list would fail in the second.
    forms::ReleaseAllDefaults();
    frmWizard& w = r.file ? FileSource(kNameMailFile) : OutlookSource();
    ASSERT_TRUE(w.AttachmentFields.empty()) << "unset before the first use";
    const DialogSeen seen = Choose(w);
    EXPECT_TRUE(seen.ticked.empty());
    EXPECT_EQ(seen.ccIndex, 0);
    EXPECT_EQ(seen.bccIndex, 0);
    EXPECT_EQ(w.CcFieldText, "");
    EXPECT_EQ(w.BccFieldText, "");
    // One empty string means that the dialog was confirmed without a tick; an empty vector means
    // that it was not confirmed yet.
    EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{""});
  }
}

TEST_F(AdditionalFieldsTest, AFileOffersItsFieldsWithoutTheFlagColumnsAndStoresPositions) {
  frmWizard& w = FileSource(kNameMailFile);
  const DialogSeen seen = Choose(w, [](frmAdditionalFields& d) {
    // An attachment is stored by position, so File becomes "2", while CC is stored by its text,
    // "Mail".
    d.lstAttachments.CheckItem(2);
    d.cboCC.Choose("Mail");
  });
  EXPECT_EQ(seen.tab, "Attachments");
  EXPECT_EQ(seen.attachments, kNameMailFile);
  EXPECT_EQ(seen.cc, (std::vector<std::string>{" < NO CC >", "Name", "Mail", "File"}));
  EXPECT_EQ(seen.bcc, (std::vector<std::string>{" < NO BCC >", "Name", "Mail", "File"}));
  EXPECT_EQ(seen.email, kNameMailFile);
  EXPECT_EQ(seen.name, (std::vector<std::string>{" < No Name >", "Name", "Mail", "File"}));
  EXPECT_EQ(seen.company, (std::vector<std::string>{" < No Company >", "Name", "Mail", "File"}));
  EXPECT_EQ(seen.emailText, "Name") << "the wizard's own pickers shown";
  EXPECT_EQ(seen.nameText, " < No Name >");
  EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{"2"});
  EXPECT_EQ(w.CcFieldText, "Mail");
  EXPECT_EQ(w.BccFieldText, "");

  // Reopened: the choices shown again; two ticks store both in list order.
  const DialogSeen again = Choose(w, [](frmAdditionalFields& d) {
    // Position 2 comes up ticked from the first round and 0 is added to it. The result is "0",
    // "2", so the stored order is that of the list and not that of the ticking.
    d.lstAttachments.CheckItem(0);
    d.cboBCC.Choose("File");
    d.cboName.Choose("Name");
    d.cboEmail.Choose("Mail");
  });
  EXPECT_EQ(again.ticked, std::vector<int32_t>{2});
  // The index counts the " < NO CC >" entry, so it is looked up in the list as shown: Mail, field
  // 1, stands at 2.
  EXPECT_EQ(again.cc[static_cast<size_t>(again.ccIndex)], "Mail");
  EXPECT_EQ(w.AttachmentFields, (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(w.BccFieldText, "File");
  EXPECT_EQ(w.cboName.Text(), "Name") << "OK sets the wizard's pickers";
  EXPECT_EQ(w.cboEmail.Text(), "Mail");
}

TEST_F(AdditionalFieldsTest, OutlookListPositionsStoreFieldIndexesAndReopenSelected) {
  frmWizard& w = OutlookSource();
  const DialogSeen seen = Choose(w, [](frmAdditionalFields& d) {
    // Field 0 is not offered, so position 8 is field 9. Fields 10 and 11 are left out as well, so
    // the next position, 9, is field 12.
    d.lstAttachments.CheckItem(8);
    d.lstAttachments.CheckItem(9);
  });
  ASSERT_GT(seen.attachments.size(), 9u);
  EXPECT_EQ(seen.attachments[8], "MailingAddress");
  EXPECT_EQ(seen.attachments[9], "HomeAddress");
  EXPECT_EQ(seen.cc, (std::vector<std::string>{" < NO CC >", "EMail1Address", "Email2Address",
                                               "Email3Address"}))
      << "the dialog's own lists";
  EXPECT_EQ(seen.nameText, "Default");
  EXPECT_EQ(w.AttachmentFields, (std::vector<std::string>{"9", "12"}));
  // Reopening tests the way back from the stored indexes, 9 to position 8 and 12 to position 9.
  // Cancel keeps this look from storing anything.
  const DialogSeen again = Choose(w, {}, End::Cancel);
  EXPECT_EQ(again.ticked, (std::vector<int32_t>{8, 9}));
}

// Every list position of an Outlook source and the field index it stores,
// chosen alone and shown again alone.
TEST_F(AdditionalFieldsTest, EveryOutlookPositionMapsToItsFieldIndexAndBack) {
  // The field index for each list position, built in ascending order: 58 candidates less the 5
  // skipped leave 53. indexes[8] is 9, indexes[9] is 12 and indexes[52] is 58.
  std::vector<int32_t> indexes;
  for (int32_t i = 1; i <= 58; ++i) {
    // strName (0), EntryID, Categories, Birthday, Email1AddressType,
    // Anniversary and the other two address types are not offered.
    if (i != 10 && i != 11 && i != 17 && i != 28 && i != 53)
      indexes.push_back(i);
  }
  ASSERT_EQ(indexes.size(), 53u);
  frmWizard& w = OutlookSource();
  const DialogSeen offered = Choose(w, {}, End::Cancel);
  ASSERT_EQ(offered.attachments.size(), indexes.size());
  for (int32_t position = 0; position < 53; ++position) {
    SCOPED_TRACE(position);
    int32_t index = indexes[static_cast<size_t>(position)];
    const DialogSeen seen = Choose(w, [position](frmAdditionalFields& d) {
      // OK in the round before stored a position, so the dialog comes up with it ticked. CheckItem
      // acts like a click and clears a tick that is set; without this loop two indexes would be
      // stored. Ticked returns a copy, so clearing ticks does not disturb the iteration.
      for (int32_t p : Ticked(d.lstAttachments))
        d.lstAttachments.CheckItem(p);
      d.lstAttachments.CheckItem(position);
    });
    EXPECT_EQ(seen.attachments[static_cast<size_t>(position)], w.varFieldList_GetItem(index));
    EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{std::to_string(index)});
    // Proves the reverse mapping for the same field before the next round replaces the stored
    // index.
    const DialogSeen again = Choose(w, {}, End::Cancel);
    EXPECT_EQ(again.ticked, std::vector<int32_t>{position});
  }
}

TEST_F(AdditionalFieldsTest, TheFirstCcItemStoresNothingWhateverBccShows) {
  frmWizard& w = FileSource(kNameMailFile);
  w.CC_BCC_Attach_SetCC("Mail");
  w.CC_BCC_Attach_SetBCC("Name");
  // Only CC is changed. Its first entry must be stored as "" and not as the text " < NO CC >", and
  // the BCC choice must come through OK unharmed.
  const DialogSeen seen = Choose(w, [](frmAdditionalFields& d) { d.cboCC.ChooseIndex(0); });
  EXPECT_EQ(seen.cc[static_cast<size_t>(seen.ccIndex)], "Mail");
  EXPECT_EQ(seen.bcc[static_cast<size_t>(seen.bccIndex)], "Name");
  EXPECT_EQ(w.CcFieldText, "");
  EXPECT_EQ(w.BccFieldText, "Name");
}

TEST_F(AdditionalFieldsTest, CancelOrTheCloseBoxAfterChangingEveryPickerChangesNothing) {
  for (End end : {End::Cancel, End::CloseBox}) {
    SCOPED_TRACE(end == End::Cancel ? "Cancel" : "close box");
    forms::ReleaseAllDefaults();
    frmWizard& w = FileSource(kNameMailFile);
    // The stored choices and the name picker are set to values that differ from what the person
    // picks below, so a change that slipped through would show in the checks.
    w.CC_BCC_Attach_Clear(false);
    w.AttachmentFields = {"1"};
    w.CC_BCC_Attach_SetCC("Mail");
    w.CC_BCC_Attach_SetBCC("File");
    w.cboName.SetText("Name");
    Choose(
        w,
        [](frmAdditionalFields& d) {
          // Ticks 0, and the next line clears the stored tick on 1. OK would store "0" here, so
          // finding "1" afterwards shows that the ticks were dropped.
          d.lstAttachments.CheckItem(0);
          d.lstAttachments.CheckItem(1);
          d.cboCC.Choose("Name");
          d.cboBCC.ChooseIndex(0);
          d.cboEmail.Choose("File");
          d.cboName.Choose("Mail");
          d.cboCompany.Choose("Name");
        },
        end);
    EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{"1"});
    EXPECT_EQ(w.CcFieldText, "Mail");
    EXPECT_EQ(w.BccFieldText, "File");
    EXPECT_EQ(w.cboEmail.Text(), "Name");
    EXPECT_EQ(w.cboName.Text(), "Name");
    EXPECT_EQ(w.cboCompany.Text(), " < No Company >");
  }
}

TEST_F(AdditionalFieldsTest, AStoredChoiceThePickersLackShowsTheirFirstItems) {
  frmWizard& w = FileSource(kNameMailFile);
  w.CC_BCC_Attach_SetCC("Phone");
  w.CC_BCC_Attach_SetBCC("Fax");
  w.AttachmentFields = {"7", "1"};  // a field beyond the list, then Mail
  // Counted before opening, to show that the stale choices are passed over without a message box.
  const size_t messages = Messages().size();
  const DialogSeen seen = Choose(w, {}, End::Cancel);
  EXPECT_EQ(seen.ccIndex, 0);
  EXPECT_EQ(seen.bccIndex, 0);
  // Index 7 has no row in a list of three and is skipped; the entry after it is still applied.
  EXPECT_EQ(seen.ticked, std::vector<int32_t>{1});
  EXPECT_EQ(Messages().size(), messages);
  EXPECT_EQ(w.CcFieldText, "Phone") << "Cancel keeps even a stale choice";
}

TEST_F(AdditionalFieldsTest, EachLinkOpensItsTab) {
  frmWizard& w = OutlookSource();
  struct Row {
    const char* what;
    std::function<void()> click;
    const char* tab;
  } rows[] = {
      {"page 2's link", [&] { w.lblAttachCCBCCLink.OnClick(); }, "Basic"},
      {"page 3's link", [&] { w.lblAttachCCBCCLink1.OnClick(); }, "Attachments"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DialogSeen seen;
    // Cancel stores nothing, so the second row starts from the same wizard state as the first.
    Answer(seen, {}, End::Cancel);
    // Goes through the label's OnClick, so the link's wiring to its handler is tested along with
    // the tab.
    r.click();
    EXPECT_EQ(seen.tab, r.tab);
  }
}

// Page 2's link turns orange under the mouse and blue again over the
// picture box around it.
TEST_F(AdditionalFieldsTest, PageTwosLinkIsResetByThePictureAroundIt) {
  frmWizard& w = OutlookSource();
  // Both handlers must be attached before they are called below, since calling an empty one would
  // throw.
  ASSERT_TRUE(w.lblAttachCCBCCLink.OnMouseMove);
  ASSERT_TRUE(w.pctListBy.OnMouseMove);
  w.lblAttachCCBCCLink.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(w.lblAttachCCBCCLink.ForeColor(), kLinkHoverColour);
  // The rest colour comes back through the mouse moving over the surrounding picture box, so that
  // box needs a handler of its own.
  w.pctListBy.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(w.lblAttachCCBCCLink.ForeColor(), kLinkRestColour);
}

}  // namespace
}  // namespace corvane::wizard
