// frmWizard: the merge wizard form, one default instance per apartment
// (forms::Default<frmWizard>()).
//
// Ten pages, one on show at a time (its frame at Left 0, the others parked
// at kParkedFrameLeft), and five navigation buttons below them. The form
// holds a whole wizard run: the public variables other code reads and
// sets, each page's controls (grouped below by page), and the private run
// state. Its members are defined by the subsystems they belong to; the
// shell (design, load and unload, sending controls, link colours) lives in
// src/wizard. The object outlives its window: an unload puts the controls
// back to their design, while the form's variables keep their values.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filesources/contact_categories.h"
#include "platform/ado/record_events.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu.h"
#include "platform/forms/text_box.h"
#include "platform/forms/web_browser.h"
#include "platform/outlook/fwd.h"

namespace corvane::access {
class Application;
}
namespace corvane::ado {
class Recordset;
struct Condition;
}  // namespace corvane::ado
namespace corvane::dao {
class Database;
}
namespace corvane::excel {
class Range;
class Worksheet;
}  // namespace corvane::excel
namespace corvane::filesources {
class clsExternalFileInfo;
}
namespace corvane::outlook {
class Folder;
}
namespace corvane::outlook {
class DistListItem;
}
namespace corvane::safeitems {
class AddressEntry;
class SafeContactItem;
}  // namespace corvane::safeitems
namespace corvane::savedata {
class clsAdvFilter;
}
namespace corvane::savedata {
class clsAdvFilter;
class clsCASE;
class frmAddCase;
}  // namespace corvane::savedata
namespace corvane::access {
class Application;
}
namespace corvane::dao {
class Database;
}

namespace corvane::wizard {

// The names of the recipient list's flag columns, the last three entries of
// a file source's field list.
inline constexpr const char* kDuplicatesColumn = "Orvath_CRV_Duplicates";
inline constexpr const char* kDoNotSendToColumn = "Orvath_CRV_DoNotSendTo";
inline constexpr const char* kTickedColumn = "Orvath_CRV_Ticked";

// The wizard's pages: the index of each page's frame in fraStep.
inline constexpr int16_t kPageChooseEmail = 0;
inline constexpr int16_t kPageChooseSource = 1;
inline constexpr int16_t kPageSourceLists = 2;
inline constexpr int16_t kPageFileFields = 3;
inline constexpr int16_t kPageTickRecipients = 4;
inline constexpr int16_t kPageReviewRecipients = 5;
inline constexpr int16_t kPageCases = 6;
inline constexpr int16_t kPagePreview = 7;
inline constexpr int16_t kPageCount = 10;
// The direction in which a page is entered.
inline constexpr int16_t kDirectionBack = 1;
inline constexpr int16_t kDirectionNext = 2;
// Where a page frame that is not on show is parked (twips).
inline constexpr int32_t kParkedFrameLeft = -10000;
// The navigation buttons, by their index in cmdNav.
inline constexpr int32_t kNavHelp = 0;
inline constexpr int32_t kNavCancel = 1;
inline constexpr int32_t kNavBack = 2;
inline constexpr int32_t kNavNext = 3;
inline constexpr int32_t kNavFinish = 4;
// What SetItemToDisplay gives for a picked address-book name that is a
// distribution group (no page is written for it).
inline constexpr const char* kGALAddressBookDL = "GALAddressBook_DL";
// The sending pages: the pages of the sending rule and schedule (8) and
// of the account, the output and the sent-copy folder (9), and the default
// captions of the rule and schedule links.
inline constexpr int16_t kPageSendingRule = 8;
inline constexpr int16_t kPageCreateAndSend = 9;
inline constexpr const char* kRuleAllAtOnceCaption = "Send all e-mails at once";
inline constexpr const char* kScheduleNowCaption = "Now";
// The one account entry of Outlook 2000.
inline constexpr const char* kDefaultAccountItem2000 = "Send using Default Account";
// Colours of the link labels (OLE colours, 0x00BBGGRR): at rest, under the
// mouse, the do-not-send count at rest; the system button-text colour.
inline constexpr uint32_t kLinkRestColour = 0xFF0000;
inline constexpr uint32_t kLinkHoverColour = 0x80FF;
inline constexpr uint32_t kDoNotSendLinkColour = 0xFF;
inline constexpr uint32_t kSystemButtonTextColour = 0x80000012;

// What reading the columns of a file source found (see source_columns.cpp):
// every sheet or table read has the first one's field names; one differs;
// or an error stopped the reading (its message has been shown).
enum class FieldsRead { Same, Differ, Failed };

class frmWizard : public forms::Form {
 public:
  frmWizard();
  using forms::Form::SetCaption;

  // --- Public variables, in their declared order (setting or reading one
  // does not load the form) ------------------------------------------------
  // Set by Cancel while a list loads or a merge runs; the loaders stop on it.
  bool blnCancel = false;
  // The recipient filter and the saved cases, made by the load, released
  // by the unload.
  std::shared_ptr<savedata::clsAdvFilter> gclsAdvFilter;
  std::shared_ptr<savedata::clsCASE> gclsCase;
  // The cases' data e-mail could not be read: the case list is empty and
  // adding or removing a case only explains why.
  bool gCaseEmailCorrupt = false;
  // The recipient filter's data e-mail could not be read: no row is tested.
  bool gAdvFilterEmailCorrupt = false;
  // Cleared by ListsLoad's file branches, which run only while it is False.
  bool blnCancel_Loading_SheetTable = false;
  // The template list behind lstTemplates (made on entering page 0).
  com::ObjectPtr oclsTemplates;
  // The wizard works on the e-mail open in a compose window; set before
  // the form is loaded or shown, read by its load procedure.
  bool blnMailInspOpen = false;
  // The messages sent or kept by the current merge.
  int32_t lngXEmailsMerged = 0;
  // The documents of the template preview and of the e-mail preview.
  com::ObjectPtr htmlTemplate;
  com::ObjectPtr htmlPreview;

  // --- Members other apartments call by name -----------------------------
  // The form's dispatch answers these by name (the rest of the interface is
  // reached in C++): blnMailInspOpen, lngXEmailsMerged, SendingEmailMode,
  // lstVReplaceFields_Click and the CC/BCC/attachment setters.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // --- Pages and navigation ---------------------------------------------
  // One frame per page, 0 to 9; the page on show stands at Left 0, every
  // other one at kParkedFrameLeft.
  forms::ControlArray<forms::Frame> fraStep{*this, "fraStep", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  // Help, Cancel, Back, Next, Finish.
  forms::ControlArray<forms::CommandButton> cmdNav{*this, "cmdNav", {0, 1, 2, 3, 4}};
  // The banner at the top of each page.
  forms::ControlArray<forms::Image> imgWizTop{*this, "imgWizTop", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};

  // --- Page 0: the e-mail to send ------------------------------------------
  // Row 0 "<Start with BLANK email>", then the templates' subjects.
  forms::ListBox lstTemplates{*this, "lstTemplates"};
  forms::WebBrowser wbPreview{*this, "wbPreview"};
  forms::Label lblTemplateLargePreview{*this, "lblTemplateLargePreview"};
  forms::Label lblTemplatePreviewStatus{*this, "lblTemplatePreviewStatus"};
  // The list's pop-up menu (not on the menu bar) and its one command.
  forms::Menu mnuTemplates{*this, "mnuTemplates"};
  forms::Menu mnuTemplates_AddEditTemplates{*this, "mnuTemplates_AddEditTemplates", &mnuTemplates};
  // The page's handlers (wizard_template_page.cpp). A new row chosen: its
  // e-mail in wbPreview (a template saved as "temp_html.html", row 0 the
  // blank-e-mail page); a template that cannot be opened any more shows a
  // notice, and the status label says so.
  void lstTemplates_Click();
  // The right button released over the list pops up mnuTemplates there.
  void lstTemplates_MouseUp(int32_t Button, int32_t Shift, float X, float Y);
  // Asks, then closes the wizard for the template manager: hidden while the
  // manager is shown, unloaded when it closes (also after an error).
  void mnuTemplates_AddEditTemplates_Click();
  // The chosen e-mail's page in the large preview window, without
  // navigation.
  void lblTemplateLargePreview_Click();

  // --- Page 1: the kind of source (the options are below) ------------------
  forms::CheckBox chkPublicFolders{*this, "chkPublicFolders"};
  // The notes on file sources, with the link to their help topic.
  forms::Frame fraExFile{*this, "fraExFile"};
  forms::Label lblExFileNote{*this, "lblExFileNote"};
  forms::Label lblExFileNeedsEmail{*this, "lblExFileNeedsEmail"};
  forms::Label lblExFileBrowse{*this, "lblExFileBrowse"};
  forms::Label lblchkHelp{*this, "lblchkHelp"};
  forms::Image Image7{*this, "Image7"};

  // --- Page 2: the folders, lists, sheets or tables ------------------------
  forms::Label lblStypeInst{*this, "lblStypeInst"};
  forms::CommandButton cmdSelectAll{*this, "cmdSelectAll"};
  forms::CommandButton cmdUnSelectAll{*this, "cmdUnSelectAll"};
  forms::Label lblFilterStatus{*this, "lblFilterStatus"};
  forms::Label lblFilterLink{*this, "lblFilterLink"};
  forms::PictureBox pctListBy{*this, "pctListBy"};
  forms::Label lblAttachCCBCCLink{*this, "lblAttachCCBCCLink"};

  // --- Page 3: the main e-mail fields of a file ----------------------------
  forms::Label lblAttachCCBCCLink1{*this, "lblAttachCCBCCLink1"};

  // --- Page 4: ticking the recipients --------------------------------------
  forms::Label lblCategory{*this, "lblCategory"};

  // --- Selecting recipients by condition (wizard_select_condition.cpp) ----
  // Ticks (Select) or unticks (UnSelect) every shown recipient whose field
  // meets the condition chosen in frmSelectDeselect, reloads the grid and
  // tells how many rows were set.
  void lblCategory_Click();
  // Sets the tick column of every row of the view of m_MainRs that meets
  // the condition to blnSelect ("True" or "False"), from the first row on,
  // each search resuming after the last row found; the number of rows set,
  // also those that had that tick already. A condition the recordset
  // cannot search (an unknown field, a pattern it cannot use) raises its
  // error to the caller, which reports it, rather than passing for "no
  // row met it".
  int32_t SelectDeselectIn_Rs_Find(std::shared_ptr<ado::Recordset>& m_MainRs,
                                   const ado::Condition& FindParameter, bool blnSelect);

  // --- The filter and do-not-send links (wizard_filter_links.cpp) --------
  // Page 2: opens the recipient-filter editor, offering a file source's
  // fields (Excel and Access read afresh from the ticked sheets or tables).
  void lblFilterLink_Click();
  // Page 4: opens the do-not-send list editor; when the list changed, the
  // rows' do-not-send flags are set anew from it and the grid reloaded.
  void lblDoNotSendToListCountStatus_Click();

  // --- Page 5: the review, and saving the list as a category ---------------
  forms::Label lblViewOnlyContactsCount{*this, "lblViewOnlyContactsCount"};
  forms::PictureBox pctCategory{*this, "pctCategory"};
  // The action of page 5: 0 "Continue mail merge without saving list", 1
  // "Add selected contacts to a new/existing category", 2 "Replace existing
  // category with selected contacts"; item 0 when the wizard loads.
  forms::ComboBox cboCategorySave{*this, "cboCategorySave"};

  // --- Page 6: the cases ---------------------------------------------------
  // One row per case: the sentence, then the hidden sub-items field,
  // condition, value, "THEN" and what is inserted; ticked rows are applied.
  forms::ListView lstVReplaceFields{*this, "lstVReplaceFields"};
  // Up (1) and down (3).
  forms::ControlArray<forms::CommandButton> cmdUpDown{*this, "cmdUpDown", {1, 3}};
  forms::Label lblAddCaseLink{*this, "lblAddCaseLink"};
  forms::Label lblEditCase{*this, "lblEditCase"};
  forms::Label lblRemoveCase{*this, "lblRemoveCase"};
  forms::Label Label23{*this, "Label23"};
  forms::CheckBox chkSaveReplaceFields{*this, "chkSaveReplaceFields"};
  forms::PictureBox pctCASEcorrupt{*this, "pctCASEcorrupt"};
  forms::Label lblCASEcorrupt{*this, "lblCASEcorrupt"};
  // Sets the move buttons for the selected row.
  void lstVReplaceFields_Click();
  // The page's handlers (wizard_cases_page.cpp). Each row's Tag holds the
  // key of the saved case it shows (clsCASE::RowKey), so an edit or a
  // removal reaches that case whatever order the list has been given.
  // A key pressed in the list, before the selection moves: the move buttons
  // for where it is going.
  void lstVReplaceFields_KeyDown(int32_t& KeyCode, int32_t Shift);
  // Sorts by the clicked column: descending when it is the sort column
  // already sorted ascending, else ascending.
  void lstVReplaceFields_ColumnClick(forms::ColumnHeader& ColumnHeader);
  // Opens the case editor to add cases.
  void lblAddCaseLink_Click();
  // Opens the case editor on the selected row; "Edit Item" does the same.
  void lstVReplaceFields_DblClick();
  void lblEditCase_Click();
  // Asks, then deletes the selected row's saved case and the row.
  void lblRemoveCase_Click();

  // --- Page 7: the pictures around its links (its controls are below) ------
  forms::PictureBox Picture3{*this, "Picture3"};
  forms::PictureBox Picture4{*this, "Picture4"};

  // --- Page 8: when and how (the links are below) --------------------------
  forms::Label lblS7_1{*this, "lblS7_1"};
  forms::ControlArray<forms::Label> lblStep{*this, "lblStep", {1, 3}};

  // --- Page 9: account, output and progress (the output is below) ----------
  // The sending account (pick-only); the on-behalf entry shows the name box.
  forms::ComboBox cboAccounts{*this, "cboAccounts"};
  forms::Label lblAcNameLabel{*this, "lblAcNameLabel"};
  forms::TextBox txtOtherAccName{*this, "txtOtherAccName"};
  forms::Label Label40{*this, "Label40"};
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::Frame fraProgress{*this, "fraProgress"};
  forms::TextBox txtProgressBar{*this, "txtProgressBar"};
  forms::Label lblXofY{*this, "lblXofY"};
  // True: the merge is about to run, so the sending controls, Back and
  // Finish are locked; False: they are open again.
  void SendingEmailMode(bool blnStatus);
  void cboAccounts_Click();

  // --- Attachment, CC and BCC fields ---------------------------------------
  // The fields whose values become the CC, the BCC and the attachments of
  // every message (an attachment entry is the decimal index of a field in
  // varFieldList; the single entry "" means none).
  std::string CcFieldText;
  std::string BccFieldText;
  std::vector<std::string> AttachmentFields;
  // Empties CC and BCC unless blnAttachOnly; the attachment list always.
  void CC_BCC_Attach_Clear(bool blnAttachOnly);
  void CC_BCC_Attach_SetCC(const std::string& strCC);
  void CC_BCC_Attach_SetBCC(const std::string& strBCC);
  // The two links that open the field choices (wizard_additional_fields.cpp):
  // page 2's on its "Basic" tab, page 3's on "Attachments".
  void lblAttachCCBCCLink_Click();
  void lblAttachCCBCCLink1_Click();

  // --- The open Access source (closed by the unload): through DAO for a
  // path ending in "mdb", else as the current database of a hidden Access
  // application.
  std::shared_ptr<access::Application> AccessApplication;
  std::shared_ptr<dao::Database> AccessDatabase;
  // The page on show.
  int16_t CurrentStep() const { return intCurrentStep; }

  // Shows page `step` without the page's work: the current page's frame is
  // disabled and parked, the frame of `step` moved to the left edge and
  // enabled, then the caption and the navigation buttons are set.
  void setStep_WordEditor(int16_t& step);

  // --- The hand-over to a wizard in Word's apartment
  // (wizard_editor_handover.cpp). The members below are also reached by
  // name, as are gclsAdvFilter, gclsCase and the two corrupt flags. ------
  // Saves the state into this apartment's _4Word globals: the recordset
  // (a reference), the field list (an array from 0), CC, BCC, the
  // attachment fields joined by ",", and, for Outlook contact folders,
  // distribution lists and the Outlook address book, the source lists
  // ("folder;list;store" per record from index 0, joined by ","). Errors
  // reach the caller.
  void SetVaribles_4Word();
  // The reverse, in a rebuilt wizard, after its source option was set:
  // only an error taking the recordset reaches the caller; every later
  // step that fails is skipped (a source-list text that does not decode
  // leaves SelectedLists as it was).
  void GetVaribles_4Word();
  // Reopens the file of txtFilePath in this apartment: a new Excel
  // application in gExcelApp, the workbook opened and closed again; or,
  // for Access, a path ending in "mdb" (as written) through DAO, any other
  // as the current database of a hidden Access application (quit, and the
  // progress frame hidden, when it opens none). Errors reach the caller.
  void LoadExcelFileFromWord();
  void LoadAccessFileFromWord();
  // The file source's column map; Set takes a reference from any
  // apartment (raises 13 for an object of another kind).
  void Set_oclsExtFileInfo(const com::ObjectPtr& info);
  com::ObjectPtr Get_oclsExtFileInfo() const;
  // The rows of m_Rs under its current filter; 0 without one or on an error.
  int32_t m_Rs_GetRecordCount() const;
  // Filters m_Rs to the ticked rows, unless the Outlook address book is
  // the source (then the filter stays).
  void SetFilterForPreview();

  // --- The preview page (page 7) ----------------------------------------
  // Next goes on to the sending options, or opens the e-mail for editing.
  forms::OptionButton optContinueSendEmail{*this, "optContinueSendEmail"};
  forms::OptionButton optGotoEmailEdit{*this, "optGotoEmailEdit"};
  // Index 0 shows the previous recipient, index 1 the next.
  forms::ControlArray<forms::CommandButton> cmdPreviewNavigate{*this, "cmdPreviewNavigate", {0, 1}};
  // Opens the large preview window.
  forms::Label lblLargeEmailPreview{*this, "lblLargeEmailPreview"};
  // The page of the recipient on show; its Tag is "1" while it previews
  // names picked from the Outlook Address Book.
  forms::WebBrowser wbEmailPreview{*this, "wbEmailPreview"};

  // The recipient recordset (its columns are varFieldList); nullptr until
  // a source is loaded. Not released by the unload.
  std::shared_ptr<ado::Recordset> m_Rs;
  // The number of rows of m_Rs under its current filter; 0 when there is
  // none, it is not open, or on an error.
  int32_t m_Rs_Recordcount() const;

  // Writes the preview template of the e-mail with that entry id and
  // returns its path; "" when no template was written.
  std::string CopyTemplateEnterField(bool& addressBookSource, std::string& entryID,
                                     bool& workOnCopy);
  // Writes the preview page of recipient number `item` (1 = the first) and
  // returns its path, or kGALAddressBookDL for an address-book
  // distribution group; "" when no page was written (also, without a
  // message, while no recipient list with rows is loaded).
  std::string SetItemToDisplay(int32_t& item, bool& withFieldNames, std::string& entryID,
                               bool& blankEmail);

  // The preview's moves and browser events (preview/wizard_preview_*.cpp).
  // The position of the recipient on show: for the address book the Tag of
  // wbEmailPreview, else the AbsolutePosition of m_Rs.
  int32_t CurrentItemBeingPreviewed();
  // Moves the preview by the code (0 previous, 1 next, 2 first, 3 last, 4
  // to intItemAt) and renders the new recipient; the two out-values are the
  // new Enabled states of Previous and Next. The page's path (or
  // kGALAddressBookDL), "" when nothing moved or the page failed.
  std::string SetEmailPreview(int16_t intNextPrev, bool& blnDisablePrevButton,
                              bool& blnDisableNextButton, int32_t intItemAt);
  // Previous (0) and Next (1) of the preview page; a click while a move
  // runs is ignored (the Tag of index 0 reads "Loading").
  void cmdPreviewNavigate_Click(int32_t index);
  // Opens the recipient on show in the large window, modal; afterwards the
  // page shows it again with its buttons set.
  void lblLargeEmailPreview_Click();
  // The documents' context-menu answers: no menu.
  bool htmlPreview_oncontextmenu() { return false; }
  bool htmlTemplate_oncontextmenu() { return false; }
  // The progress frame's marquee (no procedure enables its timer).
  forms::Image imgGreen{*this, "imgGreen"};
  forms::Image Image4{*this, "Image4"};
  forms::Timer tmrProgressUpdateContact{*this, "tmrProgressUpdateContact"};
  void tmrProgressUpdateContact_Timer();
  // The merge-field indexes of the e-mail previewed (as decimal texts),
  // kept from the first recipient's page for the following ones.
  const std::vector<std::string>& PreviewFieldIndexes() const { return strArrPreviewFieldIndex; }
  // The page to show for a rendered path: the distribution-group notice
  // for kGALAddressBookDL, else the path itself.
  static std::string PreviewPageOf(const std::string& path);

 private:
  std::vector<std::string> strArrPreviewFieldIndex;
  // The design and hook-up of the preview's browsers, buttons and timer.
  void PreviewDesign();
  // The hook-up of page 0's list, its menu and its large-preview link.
  void TemplatePageDesign();
  // lblLargeEmailPreview_Click up to the page shown again in the wizard.
  void LargeEmailPreviewShow(bool addressBook,
                             const std::shared_ptr<outlook::SelectNamesDialog>& names);
  // The preview's e-mail: by its entry id, else the template chosen on
  // page 0 (moving the template list there when `moveTemplates`).
  com::ObjectPtr PreviewEmailFind(const std::string& entryID, bool moveTemplates);
  // The number of recipients the preview steps through.
  int32_t PreviewCount();

 public:
  // --- The sending pages (pages 8 and 9) --------------------------------
  // The sending rule, "Send all e-mails at once" or "Send n e-mail(s) every
  // m minute(s)"; a click opens frmSendingRule. The load sets it from the
  // stored "SendingRule".
  forms::Label lblRuleLink{*this, "lblRuleLink"};
  // The schedule, "Now" or "Later at " + date + " " + time.
  forms::Label lblScheduleLink{*this, "lblScheduleLink"};
  // The output: into the Outbox and sent, or kept in Drafts.
  forms::OptionButton optSendNSave{*this, "optSendNSave"};
  forms::OptionButton optNotSendNDraft{*this, "optNotSendNDraft"};
  forms::Label lblAfterEmailSentLabel{*this, "lblAfterEmailSentLabel"};
  // The folder keeping the sent copies: its Tag is "EntryID,StoreID", empty
  // for Outlook's default; a click opens frmSentSave.
  forms::Label lblSaveSentFolder{*this, "lblSaveSentFolder"};
  void lblRuleLink_Click();
  // Opens frmScheduleSend, which writes lblScheduleLink itself.
  void lblScheduleLink_Click();
  void lblSaveSentFolder_Click();
  void optSendNSave_Click();
  void optNotSendNDraft_Click();

  // --- The merge run and the personalising of each message (defined in
  // merge/: mails_make*.cpp, corvane_merge.cpp, do_corvane.cpp) ----------
  // What a merged text is: values put into it are written as it holds text
  // (escaped into HTML and RTF, as they are into a subject or plain text).
  enum class MergedText { Plain, Html, Rtf };
  // The entry id of the template e-mail behind each entry of page 0's
  // template list, by list index.
  std::vector<std::string> TemplateEntryIDs;
  // The track of the merge's progress bar (txtProgressBar grows inside it).
  forms::TextBox Text1{*this, "Text1"};

  // One message per ticked row of m_Rs from the composed e-mail, sent or
  // kept in Drafts; rows without a usable address go to InvalidAddressList.
  // Shows its own messages. boolMsg has no effect.
  void MailsMake(bool boolMsg);
  // Every ticked row's recipient appended to the composed e-mail's To (1),
  // CC (2) or BCC (3). Called by nothing.
  void MailsAddTo(int16_t intToField, bool boolMsg);
  // The text for the current row: the ticked cases in list order, then the
  // listed fields in one pass; a value put in is never merged again. No
  // field listed: the text unchanged. Errors reach the caller.
  std::string Corvane(const std::string& strMailBody, bool boolHTML,
                      const std::vector<std::string>& strArrFieldNamesToMergeIndex,
                      bool blnSpellCheck);
  std::string Corvane(const std::string& strMailBody, MergedText kind,
                      const std::vector<std::string>& strArrFieldNamesToMergeIndex,
                      bool blnSpellCheck);
  // One case on the text for the current row; any error gives the text
  // unchanged, as does a criterion other than the seven.
  std::string DoCorvane(const std::string& strMailBody, const std::string& strField1,
                        const std::string& strField2, const std::string& strCriteria,
                        const std::string& strField1Val, MergedText kind);
  // The current row's display name by the choice of cboName.
  std::string EMailDisplayGet();
  // "" for Outlook's missing date (1/1/4501), else the text as it came.
  std::string CorrectDate(const std::string& strdate);
  // Moves the selected case up (1) or down (3); nothing selected: nothing.
  void cmdUpDown_Click(int32_t index);

  // Source options of the source page: exactly one is selected. Reading one
  // loads the form (hidden), as touching any control does.
  forms::OptionButton optOutlookContacts{*this, "optOutlookContacts"};
  forms::OptionButton optDistList{*this, "optDistList"};
  forms::OptionButton optGAL{*this, "optGAL"};
  forms::OptionButton optGALAddrBk{*this, "optGALAddrBk"};
  forms::OptionButton optExcelFile{*this, "optExcelFile"};
  forms::OptionButton optCSV{*this, "optCSV"};
  forms::OptionButton optAccessFile{*this, "optAccessFile"};

  // True when an Excel, CSV or Access source is chosen: its field list ends
  // with the three flag columns.
  bool IsFileSourceSelected() const;

  // The merge-field names: Empty until the list is made, then an array of
  // texts (for a file source the file's fields, then the flag columns).
  com::Variant varFieldList;
  // The values of the row being built, element i the value of the field
  // named at position i of varFieldList; always of varFieldList's bounds.
  // Empty until sized; a freshly sized element is Empty, not "".
  com::Variant varFieldValues;

  // The lower bound of varFieldList; 0 when the list has not been made.
  int32_t varFieldList_GetLBound() const;
  // The upper bound of varFieldList (the index of its last entry, not the
  // number of entries); 0 when the list has not been made.
  int32_t varFieldList_GetCount() const;
  // The entry at `index` as text; "" when the list has not been made; an
  // index outside the bounds raises 9, "Subscript out of range".
  std::string varFieldList_GetItem(int32_t& index) const;

  // The 61 Outlook contact field names of an Outlook source (index 0 to 60:
  // the twelve common fields, then Anniversary to WebPage, the three
  // address fields again at the head of their groups at 16, 36 and 45),
  // made with the instance; read with the same three rules as varFieldList.
  com::Variant varOutlookFieldNames;
  int32_t varOutlookFieldNames_GetLBound() const;
  int32_t varOutlookFieldNames_GetCount() const;
  std::string varOutlookFieldNames_GetItem(int32_t& index) const;

  // --- The recipient list: its recordset, its loading and its grid -------
  // (recipients/recipient_recordset.cpp, list_loading.cpp, grid_refresh.cpp;
  // the column reorder and the grid's tick-column format in
  // preview/recordset_reorder.cpp; the recipient filter test in
  // filesources/recipient_filter.cpp.)

  // The page-2 source list (report view, check boxes; item keys "A" + k
  // name their SelectedLists record) and the file source's path.
  forms::ListView lstViewSource{*this, "lstViewSource"};
  forms::TextBox txtFilePath{*this, "txtFilePath"};
  // The loading status texts of the Outlook source page and of the others.
  forms::Label lblStatusStepOutlook{*this, "lblStatusStepOutlook"};
  forms::Label lblStatusStep2{*this, "lblStatusStep2"};
  // Its text names the e-mail column of m_Rs; the name and company choices.
  forms::ComboBox cboEmail{*this, "cboEmail"};
  forms::ComboBox cboName{*this, "cboName"};
  forms::ComboBox cboCompany{*this, "cboCompany"};
  // The categories of the loaded Outlook contacts (page 5).
  forms::ComboBox cboSaveDeleteCat{*this, "cboSaveDeleteCat"};
  // The recipient grid; its Tag holds the ticked count of the visible rows.
  forms::DataGrid dgVData{*this, "dgVData"};
  // The tick boxes laid over the grid's rows.
  forms::ControlArray<forms::CheckBox> cb{*this, "cb", {0}};
  // "n of m selected!" and the do-not-send count (its Tag the number).
  forms::Label lblSelected{*this, "lblSelected"};
  forms::Label lblDoNotSendToListCountStatus{*this, "lblDoNotSendToListCountStatus"};
  forms::CheckBox chkShowAllFields{*this, "chkShowAllFields"};
  // Checked (1): duplicates are shown in the grid.
  forms::CheckBox chkShowDuplicates{*this, "chkShowDuplicates"};

  // The clone of m_Rs taken when a load is complete.
  std::shared_ptr<ado::Recordset> m_Rs_Clone;
  // The loaders are running (Cancel then asks about them).
  bool ListsLoading() const { return blnListsLoading; }
  // The column map of a file source (made by its fields page).
  std::shared_ptr<filesources::clsExternalFileInfo> oclsExtFileInfo;
  // Names of distribution-list members that could not be read, each
  // followed by CR LF; ListsLoad shows and empties it.
  std::string UnreadMemberNames;

  // Makes m_Rs afresh, empty and open, in the Outlook-source layout (64
  // columns) or the file-source layout (the first sheet's fields of
  // oclsExtFileInfo, then the three flag columns). An error is shown and
  // leaves m_Rs with the columns appended so far, not open.
  void RecordsetCreate();
  void RecordsetCreate_ExternalFile();

  // Loads the chosen sources into m_Rs, then sorts it, marks duplicates and
  // do-not-send rows, puts the tick column first and refreshes the grid.
  void ListsLoad();
  // Steps 4 to 6 of ListsLoad, on the rows the loaders left in m_Rs: with
  // rows, ListsLoadMarkRows (sort, duplicates, categories, do-not-send
  // marks), the reorder, then ListsLoadShowRows (clone, binding, refresh,
  // the short column set and the category combo). An error shows
  // ListsLoad's message and ends the preparation; the rows stay.
  void ListsLoadPrepare();
  void ListsLoadMarkRows();
  void ListsLoadShowRows();
  // The block of a worksheet's cells that hold values: from the first used
  // row and column to the last; nullptr for a sheet without any value.
  std::shared_ptr<excel::Range> RealUsedRange(std::shared_ptr<excel::Worksheet>& xlsWS);

  // Brings the grid in line with m_Rs after its flags changed (see
  // grid_refresh.cpp); `blnOnListViewStep` False at the end of a load.
  void Load_m_Rs_IntoListView(bool& blnOnListViewStep);

  // Rewrites m_Rs through its XML form with Orvath_CRV_Ticked first (last
  // when reverting), every row kept; on a failure m_Rs stays as it was.
  void Query_m_Rs_Reorder_Columns(bool& blnRevert);
  // Writes the rewritten XML of m_Rs to "m_Rs.xml" of the working folder;
  // False (after its message) when that failed.
  bool M_Rs_XMLSave(bool& blnRevert);
  // The XML text with the tick column's definition moved; "" after an error.
  std::string ProcessXMLToReorderColumns(std::string& xml, bool& blnRevert);
  // Formats the grid's column 0 as the tick column and locks the others.
  void SetCheckboxFormat();
  // The Orvath_CRV_Ticked value of the record at that 1-based position.
  com::Variant getRecordValue(int32_t& lngRecord);

  // --- The recipient grid (pages 2, 4 and 5; defined in filesources/) ----
  // Lays out the columns of dgVData for the state of "Show all fields".
  void chkShowAllFields_Click();
  // Applies "Show Duplicates" (page 4) and mirrors it to page 2's box.
  void chkShowDuplicates_Click();
  void chkShowDuplicateStep2_Click();
  // Places and fills one tick box per row in view over the grid's column
  // `colIndex` (0); a tick column scrolled out of view hides them all.
  void DataGridCheckBoxesPosition(int32_t colIndex, forms::ControlArray<forms::CheckBox>& boxes);
  // Page 2's "Show Duplicates", "Select &All" and "&Un-Select All" of page
  // 4, and page 5's read-only grid.
  forms::CheckBox chkShowDuplicateStep2{*this, "chkShowDuplicateStep2"};
  forms::CommandButton cmdDataSelectAll{*this, "cmdDataSelectAll"};
  forms::CommandButton cmdDataDeselectAll{*this, "cmdDataDeselectAll"};
  forms::DataGrid dgVDataViewOnly{*this, "dgVDataViewOnly"};
  void cb_Click(int32_t index);
  void cmdDataSelectAll_Click();
  void cmdDataDeselectAll_Click();
  void m_Rs_Clone_RecordChangeComplete();
  void dgVData_HeadClick(int32_t colIndex);
  void dgVDataViewOnly_HeadClick(int32_t colIndex);
  void dgVData_ColResize(int32_t colIndex, int32_t& cancel);
  // The direction the next header click sorts in ("ASC", "DESC" or "") and
  // whether the last sort was by the tick column.
  const std::string& SortDirection() const { return strSortDirection; }
  void SetSortDirection(std::string direction) { strSortDirection = std::move(direction); }
  bool SortedByTicked() const { return blnSortedByTicked; }
  // The current row of m_Rs against the checked rows of gclsAdvFilter:
  // False at the first row it fails. A row on a field m_Rs lacks is passed
  // over; any other error is shown once per load and that row passed over.
  bool AdvanceFilterPass();

  // --- Contact categories (page 5; filesources/contact_categories.cpp) ----
  // The categories of the loaded Outlook contacts, sorted once loaded.
  const filesources::CategoryArray& CategoryList() const { return ContactCategories; }
  // Reads the Categories value of m_Rs's current row into strCategoryFull
  // and adds each name in it to strArray. An error is shown and ends it.
  void CategoryListLoad(filesources::CategoryArray& strArray, std::string& strCategoryFull);
  // The next comma-separated name of strCategories from the 1-based
  // position intStart, trimmed; intStart moves past the comma, or to 0 when
  // the text is used up. An error is shown and gives "".
  std::string ContactCategoryNext(const std::string& strCategories, int32_t& intStart);
  // Adds strItem unless the list holds it already without regard to case.
  void AddToArray(filesources::CategoryArray& strArray, const std::string& strItem);
  // Sorts the list through a one-column recordset (ascending when blnAsc);
  // on any error by ArraySort instead. Shows nothing.
  void SortArray(filesources::CategoryArray& strArray, bool blnAsc);
  // Sorts the list ascending by upper-cased character codes.
  void ArraySort(filesources::CategoryArray& strArray);
  // The 1-based position at which the name stands as a whole entry of the
  // comma-separated text, without regard to case; 0 when it does not.
  int16_t ContactCategoryFind(const std::string& strCategories,
                              const std::string& strContactCategory);
  // Appends the category to the contact and saves it, unless it has it.
  void ContactCategoryAdd(safeitems::SafeContactItem& contact, const std::string& strNewCategory);
  // Removes the category from the contact (every entry equal to it without
  // regard to case) and saves it when that changed its Categories.
  void ContactCategoryRemove(safeitems::SafeContactItem& contact, const std::string& strCategory);
  // Applies the action of cboCategorySave with the name of cboSaveDeleteCat
  // to the contacts the grid lists; m_Rs ends filtered to the ticked rows.
  void SaveCategory();
  void cboCategorySave_Click();

  // --- The fixed-header loader (filesources/fixed_header_loader.cpp) -----
  // Loads one sheet of the source workbook (the active sheet of a CSV
  // source) into m_Rs in the Outlook layout, by the row-1 headings that
  // name Outlook contact fields. Called by nothing.
  void LoadCsvExlContacts(const std::string& strSheetName);

  // --- Contact folders into the recipient list (recipients/contact_*.cpp) -
  // The record of one source item of page 2: record k stands behind the
  // lstViewSource item whose key is "A" followed by k.
  struct SelectedListEntry {
    std::string StoreID;
    std::string FolderEntryID;
    std::string ListEntryID;
  };
  // Indexed by k (element 0 unused).
  std::vector<SelectedListEntry> SelectedLists;
  // The record behind a source item: the number after the first character
  // of its key; raises 9 when there is no such record.
  const SelectedListEntry& SelectedListOf(const forms::ListItem& source) const;

  // --- Page 2's Outlook source lists (recipients/source_lists.cpp) and
  // the address-book sources (recipients/gal_sources.cpp, gal_loading.cpp).
  // The progress frame of the listing, with its bar and track (the list's
  // caption, select buttons and "Public Folders" are page 2's controls).
  forms::Frame fra1progress{*this, "fra1progress"};
  forms::Label lbl1progressbar{*this, "lbl1progressbar"};
  forms::Label lbl1bar{*this, "lbl1bar"};
  // The steps the page-2 progress bar stands for.
  int32_t lngProgressTotal = 0;
  // Fills lstViewSource with every contact folder (DistList False) or every
  // distribution list (True) of the profile's stores, one SelectedLists
  // record per item; the default contact folder is ticked.
  void LoadAllContactsFoldrs(bool& DistList);
  // The sub-folders of Folder, depth first; ProgressBar: each direct
  // sub-folder is a step of the bar. An error ends that level silently.
  void FindContactFolders(std::shared_ptr<outlook::Folder>& Folder, bool& DistList,
                          bool& ProgressBar, std::string& StoreName);
  // The distribution lists of one contact folder.
  void ListDistrbutionLists(std::shared_ptr<outlook::Folder>& ContactFolder,
                            std::string& StoreName);
  // One step of the page-2 progress bar; a total of 0 or less leaves it.
  void UpdateProgBar();
  void cmdSelectAll_Click();
  void cmdUnSelectAll_Click();
  // The warning of Next on page 2 with nothing ticked, by the source kind.
  void MsgNoSourceSelected();
  // The Global Address List as page 2's single ticked item.
  void ListGAL();
  // Outlook's Select Names dialog on the Global Address List, the wizard
  // out of sight meanwhile; the picks stay in the apartment's
  // SelectNamesDialog.
  void ListGALAddrBk();
  // Step 3 of ListsLoad for the Global Address List: its mail users into
  // m_Rs; entries that cannot be resolved or read are named at the end.
  void LoadGLobalAddrList();

  // One contact folder into m_Rs: Outlook 2007 and later with fast loading
  // allowed and a personal-folders store through the folder table, else
  // item by item. ContactsLoad keeps a contact with any of its three
  // addresses, ContactsLoadOld one with its first; the result is the
  // folder's item count when the item loop ran to its end, else 0.
  // boolSubFolders is not used. A cancel seen at the pump empties m_Rs.
  int32_t ContactsLoad(std::shared_ptr<outlook::Folder>& oFolder, bool& boolSubFolders);
  int32_t ContactsLoadOld(std::shared_ptr<outlook::Folder>& oFolder, bool& boolSubFolders);
  // The folder's table read row by row (Outlook 2007 and later; nothing
  // before): plain contacts only, Exchange addresses resolved.
  void LoadContactsTableMethod(std::shared_ptr<outlook::Folder>& oFld);
  // The SMTP form of the contact's address intNum (1 to 3); the stored
  // address unchanged when it cannot be resolved.
  std::string GetSMTPAddr(std::shared_ptr<safeitems::SafeContactItem>& sContact, int16_t& intNum);
  // The SMTP form of the first address by three rules; "" after two
  // messages when the first address cannot be read.
  std::string GetEmailOld(std::shared_ptr<safeitems::SafeContactItem>& SafeItem);
  std::string GetContactEmail(std::shared_ptr<safeitems::SafeContactItem>& SafeItem);
  std::string GetEmail(std::shared_ptr<safeitems::SafeContactItem>& SafeItem);

  // --- Distribution lists into the recipient list (recipients/dist_list*) -
  // The question about a member whose contact is gone is still wanted (set
  // by each load of the form); answering Yes clears it until the next.
  bool blnShowMissingMemberMsg = true;
  // The list with that entry id in the store of `fld`, member by member
  // into m_Rs. Returns Empty; errors reach the caller.
  com::Variant LoadDistListValues(std::shared_ptr<outlook::Folder>& fld,
                                  std::string& strDistListEntryID);
  // One row per member with an SMTP address; nested lists and members of
  // type "UNKNOWN" are passed over, members that cannot be read are named
  // in UnreadMemberNames. A cancel seen at the pump empties m_Rs.
  void DistListMembers(std::shared_ptr<outlook::DistListItem>& DistList);
  // The row of member number `indx`; `DispalyName` stands for the name
  // parts the entry lacks. Errors are shown here.
  void GetDLValFromAddrsEntry(std::shared_ptr<safeitems::AddressEntry>& objAddrEntry, int32_t& indx,
                              std::string& DispalyName);

 private:
  // Step 3.2 of ListsLoad: every checked distribution list, by its record.
  void DistListsLoad();
  // The item loop of both contact loaders (`oldRules`: ContactsLoadOld's).
  int32_t ContactsLoadItems(std::shared_ptr<outlook::Folder>& oFolder, bool oldRules);
  // "Loading Contacts n ..." on the status label of the page on show.
  void ContactsLoadStatus();
  // Step 3.1 of ListsLoad: every checked contact folder, by its record.
  void ContactFoldersLoad();
  // Adds a page-2 item and its SelectedLists record together: when either
  // cannot be made, neither stays.
  void AddSourceItem(const std::string& text, const std::string& path,
                     const SelectedListEntry& record);
  // The path shown for a listed folder, by the Outlook version.
  std::string SourceFolderPath(const std::shared_ptr<outlook::Folder>& folder,
                               const std::string& storeName);
  // Sets the page-2 list to one ticked item under "Global Address List".
  void ShowSingleGalItem(const std::string& text);
  // Puts back what ListGALAddrBk changed: the wizard's top and its options
  // and navigation buttons.
  void RestoreAfterSelectNames(int32_t top);

 public:
  // --- File sources: choosing and opening, and their columns
  // (filesources/file_source_opening.cpp, source_columns.cpp) ------------
  // Browses for the file named in txtFilePath.
  forms::CommandButton cmdBrowseSource{*this, "cmdBrowseSource"};

  // Hides the wizard, offers the open dialog for the chosen file kind and
  // shows the wizard again, modal; a chosen path goes into txtFilePath.
  void cmdBrowseSource_Click();
  // The folder part of a path (up to its last separator), trimmed in place.
  std::string GetWinFolderPath(std::string& strFullPath);
  // True (after its message) when the workbook cannot be used: a
  // password-protected .xls or .xlsx.
  bool ProblemOpeningFile(const std::string& Path);
  // Lists the sheets of SourceWorkbook that hold rows; `extension` is
  // "csv", "xls" or "xlsx". False after its message.
  bool LoadCsvExlFile(const std::string& extension);
  // Opens the Access file and lists its tables and queries. False after
  // its message (none when Access has no current database).
  bool LoadAccessTables(const std::string& strFilePath);
  // The texts of the ticked items of lstViewSource, in list order (one ""
  // when none is ticked); True when any is ticked.
  bool lstViewSource_Selected(std::vector<std::string>& strArray);
  // Builds a new column map (oclsExtFileInfo) and the file layout of the
  // field lists from the named worksheets of SourceWorkbook (all of them
  // without a list), or from the named tables and queries of the open
  // database (every item of lstViewSource without a list; that pre-read
  // shows no error message).
  FieldsRead Initialize_Excel_Contact_Fields(
      const std::vector<std::string>* strArr_WSNames = nullptr);
  FieldsRead Initialize_Access_Contact_Fields(
      const std::vector<std::string>* strArr_TableNames = nullptr);

  // --- File sources: their rows into m_Rs, and the recipient filter
  // (filesources/file_row_loading.cpp, recipient_filter.cpp) -------------
  // Appends the data rows of the sheet (Excel; the active sheet of a CSV
  // file) of SourceWorkbook to m_Rs, each tested against the filter. A
  // cancel empties m_Rs and leaves blnCancel set.
  void LoadCsvExcelContacts(const std::string& strWS_Name);
  // Appends every row of the table or query of the open database.
  void LoadAccessTblContacts(const std::string& strTblName);
  // Starts a load's tallies: the filter error shown once, the values cut.
  void FileLoadTalliesReset();
  // Tells how many values were cut to the column size, and in which fields
  // (nothing when none was).
  void FileLoadCutValuesReport();

  // --- Merge-field lists and their hand-over to the compose windows
  // (defined in filesources/) ---------------------------------------------
  // Gives both lists the Outlook layout (recipients/contact_field_index.h):
  // sized 0 to 60, every value Empty, the 61 names written.
  void Initialize_OL_Contact_Fields();
  // Writes the 61 Outlook field names into varFieldList; raises 9,
  // "Subscript out of range", when it is not sized to reach position 60
  // (then nothing is written). varFieldValues is left alone.
  void Set_varFieldList_Values();
  // Every value of varFieldValues becomes ""; nothing to do (and nothing
  // reported) while it is not sized. Run before every load of recipients.
  void Clear_varFieldValues();
  // Hands the field lists to the compose windows as the wizard leaves its
  // e-mail (blnUpdateOnCancel: for good, its entry id is cleared) or the
  // merge ends (blnUpdateWhenMergeDone: the other windows edited in Word
  // are refreshed too). Outlook 2010 and later: the main window's ribbon is
  // redrawn; 2007: nothing; before 2007: the wizard's state is written into
  // Outlook's main apartment and each unsent e-mail's m-Field pop-up is
  // rebuilt. An error is reported and ends the hand-over.
  void SetFieldNamesOnInspector(bool blnUpdateOnCancel, bool blnUpdateWhenMergeDone);

  // --- Navigation (wizard_navigation.cpp, wizard_finish.cpp) ------------
  // The navigation buttons by index: kNavHelp, kNavCancel, kNavBack,
  // kNavNext, kNavFinish; any other index does nothing. An error escaping
  // the step taken is shown as "Error n: desc" (titled
  // "frmWizard.cmdNav_Click - " and the application title); what was done
  // before it stays done.
  void cmdNav_Click(int32_t index);
  // True when a regular file stands at exactly the path in txtFilePath
  // (a wildcard in it is part of the name, never expanded); False when not,
  // or when the look-up fails. Shows nothing.
  bool CheckFileExists();
  // The help topic of the external-file sources.
  void lblchkHelp_Click();
  // What ComposedEmail found.
  enum class ComposedEmailState { Found, Blank, Missing };
  // The e-mail the merge copies. On an open e-mail (or whenever the wizard
  // was not started from a main window): the wizard's own e-mail, the one
  // handed over for editing (gWizardLoadedOnInsptEID) or else the one the
  // wizard was opened on; never whichever compose window is in front.
  // From a main window: the template chosen on page 0; nullptr (Blank) for
  // the blank e-mail. nullptr (Missing) when the e-mail cannot be had.
  outlook::OutlookItemPtr ComposedEmail(ComposedEmailState* state = nullptr);
  // The wizard works on an open e-mail rather than on page 0's choice.
  bool RunsOnOpenEmail() const;
  // The help topic of each page, 0 to 9.
  static const char* HelpTopic(int16_t page);

 private:
  void NavHelp();
  void NavCancel();
  void NavBack();
  void NavNext();
  void NavFinish();
  // Quits and closes the Access source (errors of the close ignored), then
  // unloads the wizard.
  void WizardClose();
  // Page 9's account: the composed e-mail's own, else the default one;
  // a name the list lacks selects its first entry.
  void AccountPreselect();
  // Finish's steps after M8: false when it stopped early on page 9.
  bool FinishConfirmed();
  // The saved cases rewritten from the case list, saved once.
  void CasesRewrite();
  void CompletionReport();
  // True when the mailbox named for sending on behalf of is one the
  // address book resolves (or that choice is not in use); else false after
  // saying so.
  bool OnBehalfMailboxResolves();
  // Suspends the wizard for editing its e-mail: hidden, the e-mail open in
  // a compose window with the placeholder recipient and recorded in
  // gWizardLoadedOnInsptEID. From a main window the e-mail is made here: a
  // new draft, or a copy of the chosen template moved to Drafts. A failure
  // is reported and brings the wizard back on its page (gWizardLoaded
  // cleared when no e-mail was opened). The unused flag is the caller's.
  void EmailOpenForEdit(int16_t& flag);
  // The e-mail of page 0's choice, made for editing: a new saved e-mail
  // for row 0, else a copy of the template moved to Drafts.
  outlook::OutlookItemPtr EmailForEditMake(outlook::Application& app);
  // Records the e-mail of the compose window the wizard is opened on.
  void WizardEmailRecord();
  // The e-mail the wizard was opened on (nullptr from a main window).
  outlook::OutlookItemPtr m_objWizardEmail;

 public:
 protected:
  // Prepares the pages (banner, cases, filter, accounts, sending rule,
  // field names, grids' wheel procedure) and opens on page 0 (choose the
  // e-mail) when started from a main window or without an open e-mail,
  // else on page 1 (choose the source) with Back disabled.
  void Form_Load() override;
  void Form_Activate() override {}
  // Releases what the run held, each step on its own so that a failing
  // one never leaves a wizard recorded open, Access running or a grid
  // subclassed; closes the help windows the run opened.
  void Form_Unload(bool& cancel) override;
  // F1 (key code 112) runs Help, whatever the shift state.
  void Form_KeyDown(int32_t& keyCode, int32_t shift) override;

 private:
  friend struct WizardTestAccess;
  // The parts of the load and the unload.
  void PagesDesign();
  // The hook-up of the cases page's handlers and of the field-choice links.
  void CasesPageDesign();
  void AdditionalFieldsDesign();
  // The picture box around page 2's field-choice link puts the link back in
  // its rest colour.
  void pctListBy_MouseMove();
  // The case editor loaded, with a file source's fields in its two field
  // lists.
  savedata::frmAddCase& CaseEditorLoad();
  // The corrupt-cases message, under that title.
  void CasesCorruptMessage(const std::string& title);
  // The field-choice dialog opened on tab `tab` (1 to 3): the attachment
  // fields, CC, BCC and the e-mail, name and company pickers.
  void CC_BCC_Attach_Select(int16_t tab);
  void LinksDesign();
  void NavigationDesign();
  void BannerLoad();
  void CasesLoad();
  void FilterStatusLoad();
  void AccountsLoad();
  void GridWheelRestore();
  // The hover and reset handlers of the link labels.
  void LinkHover(forms::Label& link);
  void fraStep_MouseMove(int32_t index);
  void Image7_MouseMove();
  void Label23_MouseMove();
  void lblStep_MouseMove(int32_t index);
  void Label35_MouseMove() {}
  // Three procedures no control calls.
  void DisableSaveOutboxDraft(bool value);
  void AccountsListEnable();
  void OtherAccountEnable();
  void PublishMembers();
  void PublishEditorHandOverMembers();
  // Neither a file source nor the Global Address List: the source lists
  // are the state's.
  bool IsListSourceSelected() const;
  // The 61 Outlook contact field names into varOutlookFieldNames.
  void OutlookFieldNamesInit();

  // The Help button was used: the unload closes the help windows.
  bool blnHelpShown = false;
  // The merge started by Finish is running.
  bool blnSendingEmails = false;
  // Finish is completing: the next load shows no tip.
  bool blnWizardFinished = false;
  // The report text of the last selection by condition.
  std::string strSelectionSummary;
  // The condition applied to the rows of rs (the value from the category
  // list when `category`), the report left in strSelectionSummary.
  void SelectDeselectIn_Rs(std::shared_ptr<ado::Recordset>& rs, const std::string& field,
                           const std::string& condition, const std::string& value, bool select,
                           bool category);
  // The hook-up of the three page links (wizard_filter_links.cpp).
  void SelectionLinksDesign();
  com::Dispatch dispatch_;

  // --- The step engine and its helpers (wizard_steps*.cpp,
  // wizard_step_helpers.cpp) and the source options (wizard_source_options.cpp)
 public:
  // Enters `page` (0 to 9) in `direction` (kDirectionBack or kDirectionNext):
  // the page's work, then the frame swap. A failed check keeps the page on
  // show (after its message) and leaves intCurrentStep as it was.
  void SetStep(int16_t& page, int16_t& direction);
  // Sorts a freshly loaded grid ascending by its first visible data column.
  void GridSortDefault();
  // Page 5's review grid: the ticked recipients not on the do-not-send list.
  void SelectedRecipientsShow();
  // ListsLoad with the page's controls, Next and Back locked meanwhile: mode
  // 1 from the source page, any other from the fields page.
  void ContactsLoadWithStatus(int16_t& mode);
  // A message naming missing data; nothing in the wizard calls it.
  void IncompleteData(int16_t& index);
  // The source kind options of page 1 and the source list's handlers.
  void optOutlookContacts_Click();
  void optDistList_Click();
  void optGAL_Click();
  void optGALAddrBk_Click();
  void optExcelFile_Click();
  void optCSV_Click();
  void optAccessFile_Click();
  void lstViewSource_ColumnClick(forms::ColumnHeader& column);
  void lstViewSource_DblClick();
  void lstViewSource_ItemCheck(forms::ListItem& item);
  // The longest the page-7 preview waits for its page (seconds of the
  // clock); then it shows what the browser holds.
  static constexpr double kPreviewWaitSeconds = 30.0;

 private:
  void SourceOptionsDesign();
  void SourceKindApply(bool fileKind, bool publicFolders, bool listEnabled);
  // The page work of SetStep, by page; False: leave without the frame swap.
  void StepChooseEmail();
  void StepChooseSource(int16_t direction);
  bool StepSourceLists(int16_t direction);
  bool StepSourceListsFill();
  bool StepCsvList();
  bool StepExcelList();
  bool StepFileFields();
  // False after its message when no sheet or table is ticked; then, for
  // Excel and Access, the fields of the ticked ones read afresh into the
  // field lists, False after the message when they differ or the read
  // failed.
  bool TickedFileFieldsRead();
  bool StepOutlookLoad();
  bool StepTickRecipients(int16_t direction);
  void StepReview(int16_t direction);
  void StepCases(int16_t direction);
  void StepPreview();
  bool StepSendingRule(int16_t direction);
  void PreviewButtonsSet();
  void PreviewShow(const std::string& path);
  void NoContactsMessage();
  // Opens the file path as SourceWorkbook in gExcelApp.
  void SourceWorkbookOpen();
  void SourceWorkbookClose();
  // Closes the open Access database and quits the Access application.
  void AccessSourceClose();
  void ProgressHide();

  // The frame swap to `page`, then SetCaption and SetNavBtns.
  void ShowPage(int16_t page);
  // The design and the event hook-up of the sending pages' controls (made
  // with the form).
  void SendingPagesDesign();
  // The design and the hook-up of the case list, its arrows and the
  // merge's progress controls (merge/do_corvane.cpp).
  void MergeRunDesign();
  // Stores the page on show and sets Back, Next and Finish for it.
  void SetNavBtns(int16_t& page);
  // The window caption: the application title on every page.
  void SetCaption(int16_t& page);

  // The page on show; written only by SetNavBtns.
  int16_t intCurrentStep = 0;
  // Page 9 reached: Finish enabled.
  bool blnLastStep = false;

  // True while the loaders run (the Cancel button then asks about them).
  bool blnListsLoading = false;
  // The distinct categories of the loaded Outlook contacts.
  filesources::CategoryArray ContactCategories;
  // The design of the category controls of page 5 (made with the form).
  void ContactCategoriesDesign();
  // The reorder's files between M_Rs_XMLSave and the reopen: m_Rs as it was
  // saved (to restore it should the reopen fail), and the size and hash of
  // what the rewrite wrote to "m_Rs.xml" (which the file read back must match).
  std::string m_strSavedXmlFile;
  uint64_t m_lngRewrittenSize = 0;
  uint64_t m_lngRewrittenHash = 0;
  // Step 3 of ListsLoad: the loaders of the chosen kind.
  void ListsLoadSources();
  // Its CSV, Excel and Access branches.
  void ListsLoadFileSources();
  // One value of a file row into varFieldValues (cut to the column size,
  // counted per field), and the row into m_Rs with both flags "False"
  // (raises when m_Rs refuses it).
  void FileValueSet(int32_t index, std::string text);
  void FileRowAdd();
  // The filter's error has been shown in this load.
  bool blnFilterErrorShown = false;
  // Values cut to the column size in this load, per field name.
  std::vector<std::pair<std::string, int32_t>> m_CutValues;
  // Shows ListsLoad's error message for the error being handled.
  void ReportListsLoadError();
  // An Outlook source kind is chosen (its loaders share one layout).
  bool IsOutlookSourceSelected() const;

  // --- The recipient grid's design, hook-up and state (filesources/) ----
  void RecipientGridDesign();
  // The design and hook-up of the file-source controls (filesources/).
  void FileSourcesDesign();
  void RecipientGridLoad();
  // Hooks the clone's change notification when m_Rs_Clone was replaced.
  void Hook_m_Rs_Clone();
  void SortByHeader(const std::string& caption);
  std::string strSortDirection;
  bool blnSortedByTicked = false;
  ado::Subscription m_Rs_Clone_Events;
  std::weak_ptr<ado::Recordset> m_Rs_Clone_Hooked;
};

}  // namespace corvane::wizard
