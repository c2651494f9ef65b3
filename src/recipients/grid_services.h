// The recipient grid's procedures that the list loading calls, in the
// least form it needs until the grid's own work builds them out: the
// column layout of "Show all fields", the tick boxes' placing, the contact
// categories and the recipient filter test; and SortArray.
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
