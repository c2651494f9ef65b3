// The callbacks of the main window's ribbon group (Outlook 2010 and later):
// the hand-over of its ribbon object, the fixed labels of its menu, the
// Drafts "Send" button shown only while the default Drafts folder is shown,
// and the commands, each routed to its entry procedure: the wizard, the
// do-not-send list, the template manager, settings, the update check,
// support, help, about and drafts sending.
//
// Errors: no callback handles errors; an error (no Outlook application, no
// active main window) reaches the ribbon.
#pragma once

#include <string>

#include "platform/com/object.h"

namespace corvane::host {

void ERibbon_OnLoad(const com::ObjectPtr& ribbon);

// True when the active main window of gOutlookApp shows the default Drafts
// folder (EntryIDs compared as exact text). Raises 91 without an Outlook
// application or an active main window.
bool ActiveExplorerShowsDefaultDrafts();

std::string cbbECrvDropDown_GetLabel(const com::ObjectPtr& control);
std::string cbbWizard_GetLabel(const com::ObjectPtr& control);
std::string cbbDoNotSendListViewedit_GetLabel(const com::ObjectPtr& control);
std::string cbbTemplateManager_GetLabel(const com::ObjectPtr& control);
std::string cbbCRVAboutCorvane_GetLabel(const com::ObjectPtr& control);
bool cbbDoNotSendListViewedit_GetVisible(const com::ObjectPtr& control);
bool cmdDraftSend_GetVisible(const com::ObjectPtr& control);
std::string cmdDraftSend_GetSupertip(const com::ObjectPtr& control);

void cbbWizard_Click(const com::ObjectPtr& control);
void cbbDoNotSendListViewedit_Click(const com::ObjectPtr& control);
void cbbTemplateManager_Click(const com::ObjectPtr& control);
void cbbCRVSettings_Click(const com::ObjectPtr& control);
void cbbCRVSettings2_Click(const com::ObjectPtr& control);
void cbbCRVCheckUpdates_Click(const com::ObjectPtr& control);
void cbbCRVContactSupport_Click(const com::ObjectPtr& control);
void cmdCRVHelp_Click(const com::ObjectPtr& control);
void cbbCRVAboutCorvane_Click(const com::ObjectPtr& control);
void cmdDraftSend_Click(const com::ObjectPtr& control);

}  // namespace corvane::host
