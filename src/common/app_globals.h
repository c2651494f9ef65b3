// The add-in's application globals: one copy per apartment, as VB's global
// variables are per thread. Outlook's main apartment and Word's apartment
// each see their own (Globals() is the current apartment's), so an object
// made in one is never used by the other unless it travels as a proxy.
//
// This is the only mutable state of the add-in; everything else is passed in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::com {
class Apartment;
}

namespace corvane::common {

class clsResource;

// The product title the add-in uses until (or unless) the resource library
// names another: the end of every caption and message title.
inline constexpr const char* kProductTitle = "Corvane";

struct AppGlobals {
  // Outlook's application object of this apartment: the object itself in
  // Outlook's apartment, a proxy in any other; nullptr when there is none.
  com::ObjectPtr gOutlookApp;
  // The add-in's ProgID, as the add-in instance object gave it at connection
  // ("Corvane.crvConnect"): the action text of the add-in's buttons names it.
  std::string gProgID;
  // The shared resource reader made by ProductInfoLoad.
  std::shared_ptr<clsResource> clsRes;
  // The product texts and the application title, set by ProductInfoLoad.
  std::string gCopyright;
  std::string gHomePage;
  std::string gEmailAddress;
  std::string gDownloadURL;
  std::string AppTitle = kProductTitle;

  // The wizard's state as the rest of the add-in sees it: a wizard is open
  // (or suspended) on some e-mail, the entry id of that e-mail ("" when it
  // works on none), and whether it was started from a main window.
  bool gWizardLoaded = false;
  std::string gWizardLoadedOnInsptEID;
  bool gblnWizardInitiatedAtExplorer = false;
  // A Google Apps Sync store was found at start-up: copies and moves of
  // e-mails take the forms that store needs.
  bool gblnGoogleApp = false;
  // The ribbon UI objects of the compose and main-window documents, handed
  // over by their onLoad callbacks; nullptr until then.
  com::ObjectPtr gRibbonCompose;
  com::ObjectPtr gRibbonExplorer;
  // The introduction e-mail step has run in this connection.
  bool gblnIntroEmailDone = false;
  // The one safe-item session kept between calls (see HavePermissionToFolder).
  com::ObjectPtr gRDOSession;
  // True while the editor-side buttons copy the wizard's state.
  bool gblnLockedState = false;
  // The running count of a progress window.
  int32_t glngProgressCount = 0;
  // The Excel application and workbook of an Excel or CSV source (Excel is
  // never asked to quit: the references are only released).
  com::ObjectPtr gExcelApp;
  com::ObjectPtr SourceWorkbook;
  // The update check's object.
  com::ObjectPtr gclsAutoUpdate;
  // The recipient recordset handed to Word's apartment.
  com::ObjectPtr m_Rs_4Word;
  // The rest of the wizard's state handed to Word's apartment: the
  // merge-field names (Empty, or an array from 0), the CC and BCC field
  // names, the attachment fields (decimal indexes into the field list
  // joined by ","), and the chosen Outlook source lists (one
  // "folder;list;store" entry per record, joined by ",").
  com::Variant varFieldList_4Word;
  std::string gstrCC_4Word;
  std::string gstrBCC_4Word;
  std::string gstrAttach_4Word;
  std::string gstrSourceID_4Word;
  // The wizard's state is held by the wizard form of Outlook's main
  // apartment (it handed its e-mail to the editor and kept its form): it is
  // copied from there before the wizard is shown again in another apartment.
  bool gblnLoadFromOutlookSession_frmWizard_4Word = false;
  // The recipients the last merge made no e-mail for, one "name <address>"
  // line each, joined by CR LF; shown by the invalid-address dialog.
  std::string InvalidAddressList;
  // Outlook's Select Names dialog of the wizard's Outlook Address Book
  // source (the names picked are its Recipients); nullptr when none.
  com::ObjectPtr SelectNamesDialog;
};

// The current apartment's globals (made on first use).
AppGlobals& Globals();
// Another apartment's globals: the bridge's way to the main apartment's.
AppGlobals& Globals(com::Apartment& apartment);

// True when `entryId` names the e-mail the wizard works on. An e-mail that
// was never saved has no entry id and is never the wizard's, also while a
// wizard started from a main window works on no e-mail (its id is "").
bool IsWizardEmail(const std::string& entryId);

// The application title: " - " + AppTitle() ends captions and message titles.
const std::string& AppTitle();

}  // namespace corvane::common
