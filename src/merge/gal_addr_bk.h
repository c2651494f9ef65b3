// The merge to the names picked in Outlook's address book (Select Names):
// one personalised copy of the composed e-mail for every Exchange user among
// the To picks and for every user inside a picked Exchange list, the fields
// filled from the user's directory entry.
//
// Where the run differs from the run as first written:
// - a list is walked once per run, in the count and in the send walk, so a
//   list that holds itself (directly or through another) ends;
// - the sending rule steps only for users that get an e-mail: e-mail k gets
//   the base time plus ((k - 1) div n) x m minutes;
// - a directory value that cannot be read merges as "" (by index as by
//   name), and the home telephone number is PR_HOME_TELEPHONE_NUMBER both
//   ways;
// - the skipped users reach InvalidAddressList at every end of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "merge/merge_pieces.h"
#include "platform/outlook/address_book.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

// The user's postal block: street, CR LF postal code, " " city, " " state,
// CR LF country, each part only when it is not empty (or cannot be read).
std::string GALAddrBkAddressBlock(outlook::ExchangeUser& user);

// The user's value of one Outlook contact field, the name compared in upper
// case; "" for a name outside the table and for any read that fails.
std::string GALAddrBkFieldValue(const std::string& fieldName, outlook::ExchangeUser& user);

// One case on the text for the user (the case rule of the merge run).
std::string GALAddrBkDoCorvane(const std::string& text, const std::string& strField1,
                               const std::string& strField2, const std::string& strCriteria,
                               const std::string& strField1Val, outlook::ExchangeUser& user,
                               MergedText kind);

// The names of the listed fields that the user's values fill: those of the
// field indexes 1 to 60 but 10 (EntryID) and 11 (Categories), in list order.
std::vector<std::string> GALAddrBkListedNames(wizard::frmWizard& wizard,
                                              const std::vector<std::string>& fieldIndexes);

// The user's values of those fields as a text of that kind holds them (the
// address block with "<BR>" in HTML).
std::vector<std::string> GALAddrBkValues(const std::vector<std::string>& names,
                                         outlook::ExchangeUser& user, MergedText kind);

// The text personalised for the user: the ticked cases in list order, then
// every listed field (indexes 1 to 60 but 10 and 11) in one pass, values
// escaped for the kind of text. Errors of the cases reach the caller.
std::string GALAddrBkCorvane(wizard::frmWizard& wizard, const std::string& text, MergedText kind,
                             outlook::ExchangeUser& user,
                             const std::vector<std::string>& fieldIndexes, bool spellCheck);

// The run, from the wizard's Finish with the address-book source.
void GALAddrBkMailsMake(wizard::frmWizard& wizard, bool& blnMerge, bool& blnSecond,
                        int16_t& intCurrentStep);

}  // namespace corvane::merge
