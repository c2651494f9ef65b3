// The address-book merge in the library for Outlook 2000 to 2003: Outlook
// before 2007 has no Select Names dialog to pick from, and the wizard keeps
// that source disabled there, so the run and its per-recipient merge are
// empty members with the arguments of the Outlook 2007 library's.
#include "merge/gal_addr_bk.h"

namespace corvane::merge {

std::string GALAddrBkCorvane(wizard::frmWizard& /*wizard*/, const std::string& /*text*/,
                             MergedText /*kind*/, outlook::ExchangeUser& /*user*/,
                             const std::vector<std::string>& /*fieldIndexes*/,
                             bool /*spellCheck*/) {
  return std::string();
}

void GALAddrBkMailsMake(wizard::frmWizard& /*wizard*/, bool& /*blnMerge*/, bool& /*blnSecond*/,
                        int16_t& /*intCurrentStep*/) {}

}  // namespace corvane::merge
