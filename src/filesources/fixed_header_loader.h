// The fixed-header loader of Excel and CSV sources (frmWizard's
// LoadCsvExlContacts, called by nothing): a column whose row-1 heading is
// the name of an Outlook contact field, in any case, fills that field's
// position of ContactFieldIndex. The rows go into m_Rs in the Outlook
// layout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::filesources {

// The 59 recognised headings in the order they are tried: the upper-cased
// names of the fields at positions 1 to 60 of ContactFieldIndex except 10
// (EntryID), each with its position.
const std::vector<std::pair<std::string, int32_t>>& FixedHeadings();

// The position whose heading equals `upperCased` exactly; -1 for none.
int32_t FixedHeadingPosition(const std::string& upperCased);

}  // namespace corvane::filesources
