// A text compiled once for a merge run: its literal pieces and the slots
// where the markers of the run's fields stood. Each recipient's text is
// then a concatenation of the pieces and that recipient's values, so a run
// scans its subject and body once, not once per recipient and field.
//
// Compiling finds the markers field by field in list order, as replacing
// field after field would, but a slot is never searched again: a value is
// inserted unchanged whatever it holds, and no marker can be made of a
// value and the text around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::common {

// Which written forms of a field's marker a template replaces.
enum class MarkerRule {
  // MergeFieldReplace's forms without the spelling-mark ones.
  Replacer,
  // MergeFieldReplace's forms with the spelling-mark ones.
  ReplacerWithSpelling,
  // The quick merge's marker: the name followed by "]".
  NameAndBracket,
};

struct TemplateField {
  std::string name;  // an empty name matches nothing
  MarkerRule rule = MarkerRule::Replacer;
};

class MergeTemplate {
 public:
  MergeTemplate() = default;
  MergeTemplate(std::string_view text, const std::vector<TemplateField>& fields);

  // The text with each slot filled by the value of its field; values are
  // given in the order of the fields the template was compiled with. A
  // wrong number of values raises 5, "Invalid procedure call or argument".
  std::string Render(const std::vector<std::string_view>& values) const;

  size_t FieldCount() const { return fieldCount_; }
  // How many markers were found, over all fields.
  size_t SlotCount() const { return pieces_.size() - 1; }

 private:
  // A literal run of text_ followed by the slot of a field; the last piece
  // has no slot (field -1).
  struct Piece {
    size_t begin;
    size_t end;
    int32_t field;
  };

  std::string text_;
  std::vector<Piece> pieces_{Piece{0, 0, -1}};
  size_t fieldCount_ = 0;
};

}  // namespace corvane::common
