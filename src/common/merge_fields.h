// The merge-field scanner and replacer, and the small HTML and XML text
// procedures used around a merge.
//
// A merge field is written as its name in square brackets ("[FirstName]"),
// matched without regard to case and never trimmed inside the brackets.
// GetFieldNamesToMerge finds which fields a text uses (plain markers only);
// MergeFieldReplace replaces every written form of one field by a value:
// the plain marker, the URL-encoded brackets "%5b" ... "%5d", on request the
// name inside Word's spelling-mark span, and the spellings in which blanks
// of the name became line breaks (Word and Outlook break long markers at
// their blanks): the set of spellings is exactly the replacer's own, stated
// in merge_fields_matching.h; for «A B C» the marker with a blank and a
// line break at both blanks is not among them, and a blank followed by a
// line break counts in the plain marker only.
//
// None of these keeps state. GetFieldNamesToMerge, GetXML_Only and
// StripSpellTags report their own errors; the others let errors reach the
// caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/variant.h"

namespace corvane::common {

// The indexes of the fields whose plain marker occurs in `text`, ascending,
// joined by "," ("0,3,17"); "" when none does. `text` is trimmed in place.
// With useWizardList the names come from the wizard's field list and
// fieldNames is not read; otherwise from fieldNames (an array of texts; any
// other value gives no index). For a file source the last three names (the
// recipient list's flag columns) are never examined. An empty name is never
// a field, so "[]" in a text gives no index.
std::string GetFieldNamesToMerge(std::string& text, const com::Variant& fieldNames,
                                 bool useWizardList);

// `text` with every accepted form of the marker of `fieldName` replaced by
// `value`, in one pass from the start (the inserted value is never
// searched again). The spelling-mark forms only when spellForms is set. An
// empty field name matches nothing. Runs in time linear in the text for
// any number of blanks in the name. A merge of many recipients compiles the
// text once instead (merge_fields_template.h).
std::string MergeFieldReplace(std::string_view text, std::string_view fieldName,
                              std::string_view value, bool spellForms);

// Every line feed replaced by "<BR>"; a carriage return before it stays.
std::string LineBreakReplace(std::string_view text);

// The replacement (as text) when the value is the empty text, otherwise the
// value as text. A Null value raises 94, "Invalid use of Null".
std::string BlankReplace(const com::Variant& value, const com::Variant& replacement);

// The HTML without Word's spelling-mark spans; the text inside them stays.
std::string StripSpellTags(std::string_view html);

// True when the text holds &, ', >, < or the double quote.
bool HasXmlSpecialChars(std::string_view text);

// The XML block of a data e-mail's body: from the first "<xml" through the
// first "</xml>" (without regard to case), trimmed; the trimmed text when
// there is no such block.
std::string GetXML_Only(const std::string& text);

// Outlook's body-format number of an HTML text: 0 for an empty text, 1 when
// it was converted from plain text, 3 when converted from rich text, else 2.
int16_t GetBodyFormatOfHtml(std::string_view html);

}  // namespace corvane::common
