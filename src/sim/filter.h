// The filters of Items.Find and Items.Restrict: Jet ("[Subject] = 'x'") and
// DASL ("@SQL=\"urn:schemas:httpmail:subject\" LIKE '%x%'"), parsed once and
// evaluated per item. See platform/outlook/items.h for the forms.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::sim {

class ItemImpl;

class Filter {
 public:
  // Raises (E_INVALIDARG, with the filter's text) when it cannot be parsed.
  static std::shared_ptr<Filter> Parse(std::string_view text);
  bool Matches(const ItemImpl& item) const;

  struct Node;

 private:
  std::shared_ptr<Node> root_;
};

// A property of an item by object-model name or DASL schema name; Empty when
// the item has no such property.
com::Variant FilterValue(const ItemImpl& item, std::string_view property, bool dasl);
// Orders two property values the way Sort and the comparisons do: Empty
// first, numbers and dates by value, text without regard to case.
int CompareValues(const com::Variant& a, const com::Variant& b);

}  // namespace corvane::sim
