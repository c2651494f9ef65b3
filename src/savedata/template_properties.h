// The template marker's user property on an item: AddEditTemplate, which
// marks an e-mail opened from the template manager for editing.
#pragma once

#include <string>

#include "platform/com/object.h"
#include "platform/outlook/item.h"

namespace corvane::savedata {

inline constexpr const char* kTemplateMarkerProperty = "AddEditTemplate";
// The value that marks an e-mail opened from the template manager.
inline constexpr const char* kTemplateMarkerValue = "<crv_temp>showSaveTemplatebutton</crv_temp>";

// Adds the AddEditTemplate user property (text) with that value and saves
// the item. Errors are swallowed: an item that cannot take the property
// stays unmarked.
void AddTemplateUserProperties(const com::ObjectPtr& item, const std::string& value);

// The value of the item's AddEditTemplate user property; "" when it has
// none or the value cannot be read. Never raises.
std::string GetTemplateItemProperty(const com::ObjectPtr& item);

// Deletes the item's AddEditTemplate user property and saves the item; an
// item without the property is left untouched and unsaved. Errors are
// swallowed. Always False (callers ignore it).
bool DeleteTemplateUserProperties(const com::ObjectPtr& item);

}  // namespace corvane::savedata
