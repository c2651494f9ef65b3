// The design of the wizard's pages: each page's heading, its controls with
// their design captions and states, and the frame that holds them.
#include "wizard/frm_wizard.h"

#include <initializer_list>
#include <string>

#include "platform/forms/list_controls.h"

namespace corvane::wizard {

namespace {

// Headings are matched to frames by position, entry 0 going to fraStep(0), so a page added or
// moved needs its heading at the same place. With fewer entries than kPageCount, the missing ones
// would be null pointers.
constexpr const char* kPageHeadings[kPageCount] = {
    "Which email do you want to send to your list?",
    "Choose where your contacts information is stored",
    "",  // page 2 words its heading in lblStypeInst, per source kind
    "Set main Email Fields",
    "Select(Tick) the people whom you want to send this email to",
    "Email will be sent to the following recipients",
    "What would you like to write in the e-mail if the Contact does not have the required "
    "information?",
    "Preview what the merged emails will look like",
    "When and how do you want to send your emails?",
    "Create and send emails",
};

// Puts controls of mixed types on one page through their common base pointer. The list lives only
// for the call, and the controls stay owned by the form.
void Place(forms::Frame& page, std::initializer_list<forms::Control*> controls) {
  for (forms::Control* control : controls)
    control->SetContainer(&page);
}

}  // namespace

// Runs once per form: AddItem appends, so a second run would list each picker entry twice. The
// loop prepares every frame first, then each block fills its own page.
void frmWizard::PagesDesign() {
  for (int16_t page = 0; page < kPageCount; ++page) {
    fraStep(page).SetCaption(kPageHeadings[page]);
    imgWizTop(page).SetContainer(&fraStep(page));
  }

  // Page 0.
  lblTemplateLargePreview.SetCaption("Show Preview in Larger Window");
  lblTemplatePreviewStatus.SetCaption("Waiting for preview ...");
  Place(fraStep(kPageChooseEmail),
        {&lstTemplates, &wbPreview, &lblTemplateLargePreview, &lblTemplatePreviewStatus});

  // Page 1 (the source options and the path are placed with the form).
  chkPublicFolders.SetCaption("Include Public Folders ");
  fraExFile.SetCaption("");
  lblExFileNote.SetCaption("NOTE:");
  lblExFileNeedsEmail.SetCaption(
      "Your external file must have at least one field with email address");
  lblExFileBrowse.SetCaption("Browse (...) for the contacts source file");
  lblchkHelp.SetCaption("Click here for more details");
  Place(fraStep(kPageChooseSource), {&chkPublicFolders, &fraExFile, &txtFilePath});
  // These sit in fraExFile, which is itself on page 1, so they belong to that inner frame and not
  // directly to the page. The list type is spelled out because addresses of different control
  // types would not deduce to one element type.
  for (forms::Control* note : std::initializer_list<forms::Control*>{
           &lblExFileNote, &lblExFileNeedsEmail, &lblExFileBrowse, &lblchkHelp, &Image7})
    note->SetContainer(&fraExFile);

  // Page 2.
  lblStypeInst.SetCaption("Choose Contacts/Lists folders you want to use");
  cmdSelectAll.SetCaption("Select All");
  cmdUnSelectAll.SetCaption("Un-Select All");
  lblFilterStatus.SetCaption("No Filtering has been applied");
  lblFilterStatus.SetForeColor(kSystemButtonTextColour);
  lblFilterLink.SetCaption("Filter Contacts");
  lblFilterLink.SetToolTipText("Click here to modify filtering conditions");
  lblAttachCCBCCLink.SetCaption("Select fields for Attachments/CC/BCC");
  Place(fraStep(kPageSourceLists),
        {&lblStypeInst, &lstViewSource, &cmdSelectAll, &cmdUnSelectAll, &lblStatusStepOutlook,
         &lblFilterStatus, &lblFilterLink, &pctListBy});
  // The link must lie inside pctListBy: the mouse moving over that surrounding area is what sets
  // the link back to its rest colour.
  lblAttachCCBCCLink.SetContainer(&pctListBy);

  // Page 3.
  for (const char* field : {"Email1Address", "Email2Address", "Email3Address"})
    cboEmail.AddItem(field);
  // CC_BCC_Attach_Select passes the chosen entry to its dialog and back as text, not as an index.
  // The spelling therefore matters, including the leading space of " < No Name >": a text the
  // other picker refuses is skipped and its earlier choice stays.
  for (const char* field : {" < No Name >", "FirstName \" \" LastName", "FullName", "Default"})
    cboName.AddItem(field);
  cboCompany.AddItem("CompanyName");
  lblAttachCCBCCLink1.SetCaption("Select fields for Attachments/CC/BCC");
  Place(fraStep(kPageFileFields),
        {&cboEmail, &cboName, &cboCompany, &lblAttachCCBCCLink1, &lblStatusStep2});

  // Page 4 (the grid and its boxes are placed with the grid).
  lblDoNotSendToListCountStatus.SetCaption("x contact(s) not shown because of Do-Not-Send-To list");
  lblCategory.SetCaption("Select/Unselect multiple contacts based on category and other fields");
  lblCategory.SetContainer(&fraStep(kPageTickRecipients));

  // Page 5.
  lblViewOnlyContactsCount.SetCaption("0 Contact(s)");
  for (const char* choice : {"Continue mail merge without saving list",
                             "Add selected contacts to a new/existing category",
                             "Replace existing category with selected contacts"})
    cboCategorySave.AddItem(choice);
  // This style allows only the listed entries, with no free typing. No entry is selected here.
  cboCategorySave.SetStyle(forms::vbComboDropDownList);
  Place(fraStep(kPageReviewRecipients), {&lblViewOnlyContactsCount, &pctCategory});
  cboCategorySave.SetContainer(&pctCategory);
  cboSaveDeleteCat.SetContainer(&pctCategory);

  // Page 6.
  lstVReplaceFields.SetView(forms::lvwReport);
  lstVReplaceFields.SetCheckboxes(true);
  lstVReplaceFields.SetFullRowSelect(true);
  lstVReplaceFields.SetHideColumnHeaders(false);
  // Keeps the selected row marked while the focus is elsewhere, since the edit and remove links
  // act on that row after the user has left the list.
  lstVReplaceFields.SetHideSelection(false);
  lstVReplaceFields.SetWidth(5900);
  // Index 1 is Up and index 3 is Down. The click, key and removal handlers enable and disable the
  // buttons by these same numbers.
  cmdUpDown(1).SetCaption("Up");
  cmdUpDown(3).SetCaption("Down");
  lblAddCaseLink.SetCaption("Add Item");
  lblEditCase.SetCaption("Edit Item");
  lblRemoveCase.SetCaption("Delete Item");
  Label23.SetCaption("Double-click on any item to edit it");
  Label23.SetForeColor(kDoNotSendLinkColour);
  chkSaveReplaceFields.SetCaption("Save changes for Next Time");
  pctCASEcorrupt.SetVisible(false);
  Place(fraStep(kPageCases),
        {&lstVReplaceFields, &cmdUpDown(1), &cmdUpDown(3), &lblAddCaseLink, &lblEditCase,
         &lblRemoveCase, &Label23, &chkSaveReplaceFields, &pctCASEcorrupt});
  // Inside the hidden pctCASEcorrupt, the label appears only when that container is shown.
  lblCASEcorrupt.SetContainer(&pctCASEcorrupt);

  // Page 7.
  lblLargeEmailPreview.SetCaption("Show Preview in Larger Window");
  Place(fraStep(kPagePreview), {&Picture3, &Picture4});

  // Page 8.
  lblRuleLink.SetToolTipText("Click here to modify sending rule");
  lblS7_1.SetCaption("Corvane will mark your emails for delivery using the chosen start time.");
  lblStep(1).SetCaption("Sending rule:");
  lblStep(3).SetCaption("Start sending:");
  Place(fraStep(kPageSendingRule), {&lblS7_1, &lblStep(1), &lblStep(3)});

  // Page 9.
  cboAccounts.SetStyle(forms::vbComboDropDownList);
  lblAcNameLabel.SetCaption("Account Name:");
  lblAcNameLabel.SetVisible(false);
  txtOtherAccName.SetText("");
  txtOtherAccName.SetVisible(false);
  Label40.SetCaption(
      "What do you want to do with the personalized emails that Corvane will create?");
  fraProgress.SetCaption("");
  fraProgress.SetVisible(false);
  txtProgressBar.SetText("");
  // Zero width draws the bar as empty.
  txtProgressBar.SetWidth(0);
  lblXofY.SetCaption("");
  Place(fraStep(kPageCreateAndSend),
        {&cboAccounts, &lblAcNameLabel, &txtOtherAccName, &Label40, &Picture1, &fraProgress});
  lblSaveSentFolder.SetContainer(&Picture1);
  // The bar and its count text share fraProgress, so showing or hiding that one frame covers both.
  txtProgressBar.SetContainer(&fraProgress);
  lblXofY.SetContainer(&fraProgress);

  cboAccounts.OnClick = [this] { cboAccounts_Click(); };
  // The list's key, column and double-click handlers are set in CasesPageDesign, so page 6 needs
  // both methods run. With four rows, clicking row 1 disables Up and enables Down; clicking row 4
  // does the reverse; a single row disables both.
  lstVReplaceFields.OnClick = [this] { lstVReplaceFields_Click(); };
}

}  // namespace corvane::wizard
