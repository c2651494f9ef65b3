// The compose and main-window ribbon documents.
#include "host/ribbon_documents.h"

#include "common/markup_escape.h"

namespace corvane::host {

// Builds the two ribbon documents as strings, piece by piece, with each element closed in the
// reverse order of its opening. The documents hold no behaviour: they name callbacks, which Office
// looks up on the connection object through the names AddRibbonCallbacks registers. Attributes
// such as label are fixed once the document is loaded, while getLabel, getSupertip and getVisible
// are asked again after a redraw. Renaming a callback therefore means changing it here and in the
// registration together.
std::string ComposeRibbonXmlGet(std::string_view title) {
  std::string xml;
  // This is the Office 2007 schema. The menu that OnGetContent returns for this document declares
  // the same namespace.
  xml +=
      "<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\" "
      "onLoad=\"Ribbon_OnLoad\">";
  xml += "<ribbon><tabs><tab idMso=\"TabNewMailMessage\">";
  // Without the escaping, a title such as "A & B" would make the XML malformed and Office would
  // reject the whole document, not just the label.
  xml += "<group id=\"Corvane\" label=\"" + common::MarkupEscape(title) + "\">";
  // With invalidateContentOnDrop set, Office calls OnGetContent at each opening, so the list can
  // follow the wizard's state without a redraw. In the label, "&amp;m" is the XML form of "&m",
  // which marks M as the access key.
  xml +=
      "<dynamicMenu id=\"crvMField\" label=\"Insert &amp;m-Field\" "
      "invalidateContentOnDrop=\"true\" getContent=\"OnGetContent\" size=\"normal\"/>";
  // Label, tip and visibility all come from callbacks because this button switches between
  // starting and resuming the wizard.
  xml +=
      "<button id=\"cmdCorvane\" onAction=\"cmdCorvane_Click\" getLabel=\"cmdCorvane_GetLabel\" "
      "getSupertip=\"cmdCorvane_GetSupertip\" getVisible=\"cmdCorvane_GetVisible\" "
      "imageMso=\"QueryBuilder\"/>";
  xml +=
      "<button id=\"cmdSaveTemplate\" onAction=\"cmdSaveTemplate_Click\" "
      "label=\"&amp;Save Template\" getSupertip=\"cmdSaveTemplate_GetSupertip\" "
      "getVisible=\"cmdSaveTemplate_GetVisible\" imageMso=\"SendDefault\"/>";
  xml +=
      "<button id=\"cmdHelp\" onAction=\"cmdHelp_Click\" label=\"&amp;Help\" "
      "getSupertip=\"cmdHelp_GetSupertip\" getVisible=\"cmdHelp_GetVisible\" "
      "imageMso=\"Help\"/>";
  xml += "</group></tab></tabs></ribbon></customUI>";
  return xml;
}

std::string ExplorerRibbonXmlGet() {
  std::string xml;
  // The Office 2010 schema, since the main window has a customizable ribbon only from Outlook 2010
  // on.
  xml +=
      "<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\" "
      "onLoad=\"ERibbon_OnLoad\">";
  xml += "<ribbon><tabs><tab idMso=\"TabMail\"><group id=\"Corvane\" label=\"Corvane\">";
  // A split button takes a button first, which acts on a direct click, and then the menu behind
  // its arrow.
  xml += "<splitButton id=\"SBtnCorvane\" size=\"large\">";
  xml +=
      "<button id=\"cmdCorvaneE_Mail\" label=\"Corvane\" onAction=\"cbbWizard_Click\" "
      "imageMso=\"QueryBuilder\"/>";
  xml += "<menu id=\"cbbCrvDropDown\" getLabel=\"cbbECrvDropDown_GetLabel\" itemSize=\"normal\">";
  // Runs the same callback as the large button but needs its own id, because ids must be unique
  // within a document.
  xml +=
      "<button id=\"cbbWizard\" getLabel=\"cbbWizard_GetLabel\" onAction=\"cbbWizard_Click\" "
      "imageMso=\"QueryBuilder\"/>";
  xml +=
      "<button id=\"cbbDoNotSendListViewedit\" getLabel=\"cbbDoNotSendListViewedit_GetLabel\" "
      "onAction=\"cbbDoNotSendListViewedit_Click\" "
      "getVisible=\"cbbDoNotSendListViewedit_GetVisible\" "
      "imageMso=\"QuickSearchModifiedDateGallery\"/>";
  xml +=
      "<button id=\"cbbTemplateManager\" getLabel=\"cbbTemplateManager_GetLabel\" "
      "onAction=\"cbbTemplateManager_Click\" imageMso=\"CopyAttach\"/>";
  xml += "<menuSeparator id=\"cbbS1\"/>";
  // A menu nested in the drop-down; it stays open until the entries below have been added.
  xml +=
      "<menu id=\"cbbCRVMore\" label=\"More\" itemSize=\"normal\" "
      "imageMso=\"ApplicationOptionsDialog\">";
  xml += "<button id=\"cbbCRVSettings\" onAction=\"cbbCRVSettings_Click\" label=\"Settings...\"/>";
  xml += "<menuSeparator id=\"cbbS3_crv\"/>";
  xml +=
      "<button id=\"cbbCRVCheckUpdates\" onAction=\"cbbCRVCheckUpdates_Click\" "
      "label=\"Check for Updates...\"/>";
  xml +=
      "<button id=\"cbbCRVContactSupport\" onAction=\"cbbCRVContactSupport_Click\" "
      "label=\"Contact Support\"/>";
  xml +=
      "<button id=\"cbbCRVHelp\" onAction=\"cmdCRVHelp_Click\" label=\"Help\" "
      "imageMso=\"Help\"/>";
  xml += "<menuSeparator id=\"cbbS2_crv\"/>";
  xml +=
      "<button id=\"cbbCRVAboutCorvane\" onAction=\"cbbCRVAboutCorvane_Click\" "
      "getLabel=\"cbbCRVAboutCorvane_GetLabel\"/>";
  // Closes the More menu, the drop-down menu and the split button, in that order.
  xml += "</menu></menu></splitButton>";
  // Placed outside the split button, as a large button of its own that disappears when
  // cmdDraftSend_GetVisible answers false.
  xml +=
      "<button id=\"cmdDraftSend\" onAction=\"cmdDraftSend_Click\" label=\"Send\" "
      "size=\"large\" getSupertip=\"cmdDraftSend_GetSupertip\" "
      "getVisible=\"cmdDraftSend_GetVisible\" imageMso=\"SendDefault\"/>";
  // The schema allows one launcher per group, as its last element, so new controls belong above
  // it. It opens the same dialog as the Settings entry.
  xml +=
      "<dialogBoxLauncher><button id=\"CRVSettings2\" screentip=\"Corvane Settings\" "
      "onAction=\"cbbCRVSettings2_Click\"/></dialogBoxLauncher>";
  xml += "</group></tab></tabs></ribbon></customUI>";
  return xml;
}

}  // namespace corvane::host
