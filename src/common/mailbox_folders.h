// The add-in's mailbox folders: the settings folder (the home of the data
// e-mails) and its Templates folder, found or made under the root of the
// default store on every call; folder paths as text; the test whether the
// user may file items into a folder; the move of an e-mail into a folder;
// the template subject check and the template marker test.
//
// Nothing is cached: each call walks from the apartment's gOutlookApp
// (GetNamespace("MAPI"), the Inbox, its Parent) again, and each caller gets
// a fresh folder reference of its own.
#pragma once

#include <string>

#include "platform/com/object.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"

namespace corvane::common {

// The folder name of the settings folder's older layout, at the store root.
inline constexpr const char* kOldSettingsFolderName = "zz_Orvath_Corvane_Settings";
// The Templates folder of the older layout, at the store root.
inline constexpr const char* kOldTemplatesFolderName = "zz_Orvath_Corvane_Template";
// The Templates folder inside a settings folder of the current layout.
inline constexpr const char* kTemplatesFolderName = "Templates";

// The settings folder, found or made; nullptr when the store cannot be
// reached or no folder can be made. Reports nothing. An error reading the
// two folder names from the resource reader reaches the caller.
outlook::FolderPtr GetSettingsFolder();

// The Templates folder, found or made; nullptr without a settings folder.
// An error making the Templates folder reaches the caller.
outlook::FolderPtr GetTemplatesFolder();

// "\\" + the names from the store's root folder down to the folder, joined by
// "\" ("\\Personal Folders\Pellmoor Settings\Corvane"). Ignores every error
// and returns what it built so far ("\" when the name cannot be read).
std::string FolderPathGet(const com::ObjectPtr& folder);

// Outlook's FolderPath of the folder, with its first component (the store
// root's name) replaced by `name` when that is not empty; "" for no folder.
std::string FolderPathDisplay(const outlook::FolderPtr& folder, const std::string& name);

// True when the folder's PR_ACCESS allows creating items in it; False on
// any error (no folder included), without a message. Fills and empties the
// apartment's gRDOSession.
bool HavePermissionToFolder(const outlook::FolderPtr& folder);

// Moves the e-mail into the folder with that entry id, removing its template
// marker on the way when asked. False when the destination was refused or
// missing, when the move failed, or when an error was reported; True when
// the e-mail was moved.
bool MailItemMove(const com::ObjectPtr& item, const std::string& folderEntryId, bool removeMarker);

// Saves the e-mail of the active compose window and tells whether it has a
// subject; without one the user is told and the answer is False.
bool TemplateSubjectCheck();

// True when the item carries the template marker "<crv_temp>" +
// "showSaveTemplatebutton" + "</crv_temp>" in its AddEditTemplate value.
bool IsTemplateEditItem(const com::ObjectPtr& item);

}  // namespace corvane::common
