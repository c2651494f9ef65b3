// The compose ribbon's Insert m-Field menu: its content, asked afresh at
// every opening, and the click of one of its buttons, which types the field
// ("[" + name + "]") at the keyboard focus of the compose window.
//
// The menu lists the wizard's file fields (without its three flag columns)
// while the wizard is open on this very e-mail with an Excel, CSV or Access
// source, and otherwise the 62 Outlook contact fields with their separator.
// Names are written as attribute text, so any field name of a user's file
// gives a well-formed menu.
//
// Errors: none of these handles errors; an error reaches the ribbon, which
// then shows no content or types nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"

namespace corvane::host {

// The separator entry of the default list (38 hyphens); clicking it types
// nothing.
inline constexpr std::string_view kRibbonFieldSeparator = "--------------------------------------";

// The default field list, held as one text with ";" after every entry.
extern const char* const kDefaultRibbonFieldList;

// The default list split at ";" (the empty piece after the last ";" left
// out): 62 entries, the separator at index 12.
std::vector<std::string> DefaultRibbonFieldNames();

// The menu document for the dynamic menu of `control`'s compose window; ""
// when that window has no wrapper.
std::string OnGetContent(const com::ObjectPtr& control);
// A button of the menu was clicked: cmdInsert_Click with the same control.
void CrvInsertField_Click(const com::ObjectPtr& control);
// Types "[" + the button's Tag + "]" into the compose window the menu belongs
// to (nothing for the separator; nothing unless that window is still in
// front and the name is printable). Without a wrapper the "Mail not
// supported" box.
void cmdInsert_Click(const com::ObjectPtr& control);
// Presses Backspace `intLength` times; 0 or less does nothing.
void removeSpecialString(int16_t intLength);

}  // namespace corvane::host
