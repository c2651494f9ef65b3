// AcctsListFill: the choices of sending account, put into a combo box (the
// wizard's sending page and the drafts dialog).
//
// The entries are the profile's mail account names in Outlook's sending
// order, then "Send on Behalf of (Microsoft Exchange Users only)" when the
// profile holds an Exchange store; a profile whose account names cannot be
// read, or that has none (or only accounts without a name), gets only
// "Send Using Default Account".
#pragma once

namespace corvane::forms {
class ComboBox;
}

namespace corvane::common {

// Clears the combo and adds the entries; selects nothing (the caller chooses
// the entry to show). An error reading the names reaches the caller.
void AcctsListFill(forms::ComboBox& combo);

}  // namespace corvane::common
