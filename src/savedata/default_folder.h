// The settings-folder tests and the folder step of the table classes'
// CreateCorvaneFolder.
#pragma once

#include <functional>
#include <string>

#include "platform/outlook/fwd.h"

namespace corvane::savedata {

struct DataEmailKind;

// True when the default store's root holds the settings folder (the folder
// named by resource string 522, fallback "Corvane", inside the one named by
// 521, fallback "Pellmoor Settings") or the older "zz_Orvath_Corvane_Settings".
// Never raises.
bool SettingsFolderExists();

// True when the per-user settings FolderEntryid and FolderStoreid name a
// folder whose path (FolderPathGet) equals the setting FolderPath. Never
// raises.
bool StoredSettingsFolderMatches();

// CreateCorvaneFolder of a table class: gets (makes) the settings folder;
// when `exists` says there is none, gets it again and, when there is one
// that holds no data e-mail of the kind, makes one with `make`. An error
// shows its number, its description and "Folder already exists - " +
// `titleEnd`, run together, in a plain message box.
void CreateSettingsFolderWithMail(
    const DataEmailKind& kind, const std::function<bool()>& exists,
    const std::function<outlook::MailItemPtr(outlook::FolderPtr&)>& make,
    const std::string& titleEnd);

}  // namespace corvane::savedata
