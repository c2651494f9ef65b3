// Items: the items of a folder, or a restricted or sorted view of them.
//
// Filters (Find and Restrict) take the two forms Outlook takes:
// - Jet: "[Subject] = 'Hello'", comparisons (=, <>, <, <=, >, >=) of a
//   property by its object-model name with a quoted text, a number, True or
//   False, joined with And / Or / Not and parentheses;
// - DASL: "@SQL=" followed by conditions on schema names in double quotes
//   ("urn:schemas:httpmail:subject" LIKE '%word%', or a mapi/proptag name),
//   joined the same way. LIKE matches without regard to case; % is any run
//   of characters and _ one character.
// A filter that cannot be parsed raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class Items : public com::Object {
 public:
  std::string TypeName() const override { return "Items"; }

  virtual int32_t Count() = 0;
  virtual OutlookItemPtr Item(int32_t index) = 0;  // 1-based; raises out of range
  virtual com::ObjectPtr Parent() = 0;             // the folder
  // A new, unsaved item in this folder: by item type, or by message class
  // ("IPM.Note", "IPM.Contact", "IPM.DistList", "IPM.Post", "IPM.Note.Custom").
  virtual OutlookItemPtr Add(OlItemType type) = 0;
  virtual OutlookItemPtr Add(std::string_view messageClass) = 0;
  virtual void Remove(int32_t index) = 0;

  // Enumeration with a cursor; nullptr past either end.
  virtual OutlookItemPtr GetFirst() = 0;
  virtual OutlookItemPtr GetNext() = 0;
  virtual OutlookItemPtr GetLast() = 0;
  virtual OutlookItemPtr GetPrevious() = 0;

  // Orders this collection by a property ("[Subject]", "LastName"); items
  // without the property sort first.
  virtual void Sort(std::string_view property, bool descending = false) = 0;
  // The first matching item (nullptr when none), then the next ones.
  virtual OutlookItemPtr Find(std::string_view filter) = 0;
  virtual OutlookItemPtr FindNext() = 0;
  // A new collection holding the matching items.
  virtual ItemsPtr Restrict(std::string_view filter) = 0;
};

}  // namespace corvane::outlook
