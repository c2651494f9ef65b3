// Helpers of the recipient list: SortArray and AddToArray.
#pragma once

#include <string>
#include <vector>

namespace corvane::recipients {

// Sorts the texts in place without regard to case (equal texts keep their
// order), ascending when `ascending` is True.
void SortArray(std::vector<std::string>& items, bool ascending);

// Adds `item` unless the list holds it already without regard to case; an
// empty first element is taken for the first item.
void AddToArray(std::vector<std::string>& items, const std::string& item);

}  // namespace corvane::recipients
