// The field merge of one text for the current row of the recipient list,
// in the parts the merge run uses to compile its texts once: the listed
// fields' names, their values for the current row as the text holds them,
// and the repair of Outlook's missing dates. frmWizard::Corvane is made of
// them (corvane_merge.cpp).
#pragma once

#include <string>
#include <vector>

#include "common/merge_fields_template.h"
#include "merge/merge_pieces.h"

namespace corvane::merge {

// The names of the listed fields: varFieldList at each non-empty entry of
// the field index list, in list order.
std::vector<std::string> ListedFieldNames(wizard::frmWizard& wizard,
                                          const std::vector<std::string>& fieldIndexes);

// The template fields of those names, with or without the spelling-mark
// forms of each marker.
std::vector<common::TemplateField> TemplateFields(const std::vector<std::string>& names,
                                                  bool spellForms);

// The current row's values of those fields as a text of that kind holds
// them; an Outlook source's address fields get "<BR>" in HTML.
std::vector<std::string> FieldValues(wizard::frmWizard& wizard,
                                     const std::vector<std::string>& names, MergedText kind);

// Outlook source only: Birthday and Anniversary of the current row through
// CorrectDate, written back when that changed them.
void RepairRowDates(wizard::frmWizard& wizard);

// True when a case of the case list is ticked.
bool AnyCaseTicked(wizard::frmWizard& wizard);

// The text with every open piece's listed markers replaced by the values.
std::string RenderPieces(const MergePieces& pieces,
                         const std::vector<common::TemplateField>& fields,
                         const std::vector<std::string>& values);

}  // namespace corvane::merge
