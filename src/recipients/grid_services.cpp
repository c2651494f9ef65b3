// The grid helpers the list loading calls: SortArray, AddToArray and the
// contact categories.
#include "recipients/grid_services.h"

#include <algorithm>

#include "platform/ado/recordset.h"
#include "platform/ado/value_compare.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::recipients {

void SortArray(std::vector<std::string>& items, bool ascending) {
  std::stable_sort(items.begin(), items.end(),
                   [ascending](const std::string& a, const std::string& b) {
                     const int c = ado::CompareText(a, b);
                     // Both directions use a strict test, so equal texts answer false either way.
                     // std::stable_sort needs that; a descending test written as !(c < 0) would
                     // break its ordering rule.
                     return ascending ? c < 0 : c > 0;
                   });
}

void AddToArray(std::vector<std::string>& items, const std::string& item) {
  // This test comes before the duplicate search, so filling the empty front skips that search:
  // {"", "Work"} plus "work" becomes {"work", "Work"}.
  if (!items.empty() && items.front().empty()) {
    items.front() = item;
    return;
  }
  for (const std::string& existing : items) {
    if (ado::EqualText(existing, item))
      return;
  }
  items.push_back(item);
}

}  // namespace corvane::recipients

namespace corvane::wizard {

void frmWizard::CategoryListLoad(std::vector<std::string>& categories, std::string& categoryText) {
  const com::Variant value = m_Rs->Fields("Categories").Value();
  categoryText = value.IsNull() ? std::string() : runtime::CStr(value);
  // Pieces are trimmed before they are compared, so "Work, Home,, work" adds just Work and Home.
  // The list grows from row to row, while categoryText is replaced on each call.
  for (const std::string& piece : runtime::Split(categoryText, ",")) {
    const std::string name = runtime::Trim(piece);
    if (!name.empty())
      recipients::AddToArray(categories, name);
  }
}

}  // namespace corvane::wizard
