// The category list of the loaded Outlook contacts (the wizard's
// ContactCategories) and the rules for a contact's Categories text that the
// wizard's category members use (defined with them in
// contact_categories.cpp).
//
// CategoryArray is the text array, indexed from 0, that ListsLoad creates
// with one empty element and AddToArray fills: element 0 first, then one
// element per new name. Names are distinct without regard to case (upper-
// cased comparison) and the first spelling met is kept. Beside the elements
// it keeps a count of each upper-cased element, so that adding a name looks
// it up instead of comparing it with every element; the elements change
// only through Add and SetElements, which keep the two in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::filesources {

class CategoryArray {
 public:
  // One empty element, as ListsLoad creates the list before loading.
  CategoryArray() { Reset(); }
  void Reset();

  const std::vector<std::string>& Names() const { return names_; }
  size_t size() const { return names_.size(); }
  const std::string& operator[](size_t index) const { return names_[index]; }
  std::vector<std::string>::const_iterator begin() const { return names_.begin(); }
  std::vector<std::string>::const_iterator end() const { return names_.end(); }

  // AddToArray's rule: an empty element 0 takes the name; otherwise the name
  // is appended unless an element equals it upper-cased.
  void Add(const std::string& name);
  // Whether an element equals the name upper-cased.
  bool Contains(const std::string& name) const;
  // Replaces every element (the sorts write the list back in a new order).
  void SetElements(std::vector<std::string> names);

 private:
  void Count(const std::string& name, int delta);
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> upperCounts_;
};

// The text sort of ArraySort: for each i from the first to the second last
// element and each j after it, elements i and j swap when the upper-cased
// element i is greater than the upper-cased element j by character codes.
void ArraySortTexts(std::vector<std::string>& texts);

// The last character of the trimmed text, or "" when it is blank.
std::string PreviousCharacter(const std::string& text);
// The first character of the trimmed text, or "" when it is blank.
std::string NextCharacter(const std::string& text);

// The name padded with blanks to 250 characters (a longer name is cut to
// 250, so that GetListId stays its inverse), then the index in decimal.
std::string ListNameCreate(const std::string& name, int16_t index);
// The whole number the text holds from its 251st character on.
int32_t GetListId(const std::string& text);
// The 61 Outlook field names of ContactFieldIndex in index order, joined
// by ";".
std::string GetAllFields();

}  // namespace corvane::filesources
