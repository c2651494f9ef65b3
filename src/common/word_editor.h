// Word as the e-mail editor (Outlook 2000, 2002 and 2003): whether
// Outlook's option to edit e-mail with Word is on, the Outlook 2002 builds
// on which Word is reached through the safe-item library, the add-in's Word
// template (Corvane.dot beside the add-in library) loaded into, marked as
// saved in and unloaded from the Word of a compose window, and a merge field
// typed into Word's selection.
//
// The procedures keep no state; they work on the Word their caller names
// (an inspector's, or a running Word) and run in the caller's apartment.
#pragma once

#include <filesystem>
#include <string>

#include "platform/com/object.h"

namespace corvane::common {

// The key under HKEY_CURRENT_USER that holds EditorPreference for an
// Outlook major version ("9", "10", "11"); "" for any other version.
std::string EditorPreferenceKeyPath(const std::string& majorVersion);

// True when EditorPreference, taken as a signed 32-bit whole number, is odd
// and positive. A missing value or one that is no number gives False.
// Never raises.
bool IsWordEditorPreferred();

// The lowest Outlook 2002 build on which Word's editor is reached through
// the safe-item library.
inline constexpr int32_t kOutlook2002WordMailBuild = 6515;

// True on Outlook 2002 ("10") of build 6515 or later: the build is the
// leading number of what follows the last "." of Application.Version.
// Makes gOutlookApp when empty; errors reach the caller.
bool IsOutlook2002WordMailBuild();

// The template file of `templateName` ("\Corvane.dot"): the add-in
// library's folder with the name after its leading separator.
std::filesystem::path WordTemplatePath(const std::string& templateName);

// Loads the template into the Word that edits the inspector's e-mail: found
// in Word's add-in list by its path or by its name without ".dot", else
// added (installed); installed when it is not; the inspector activated
// again. Reaching Word raises to the caller; after that every step's error
// is skipped. A template Word can neither find nor add is reported (the
// error's description, OK only, the application title); a template file
// that is missing makes it do nothing but the activation.
void WordTemplateLoad(const com::ObjectPtr& inspector, const std::string& templateName);

// Marks the template as saved in the inspector's Word, so that Word never
// asks to save it. Reaching Word raises to the caller; the marking's error
// ends it silently.
void WordTemplateMarkSaved(const com::ObjectPtr& inspector, const std::string& templateName);

// Unloads the template from `word` (a Word application object): found (or
// added, as WordTemplateLoad does, without a message), then, when it is
// installed or that cannot be read, marked saved and uninstalled, and with
// `remove` deleted from Word's add-in list. Never raises.
void UnLoadAddin(const com::ObjectPtr& word, bool remove);

// Types `text` into the Word selection of the active compose window's
// e-mail, with proofing off for the typed text only; the insertion point
// ends after it. False, with nothing typed, without a Word-edited e-mail in
// front (a post, Outlook's editor, no window, Outlook 2000's Word). Never
// raises.
bool WordSelectionInsert(const std::string& text);

}  // namespace corvane::common
