// User properties of the stand-in's items.
#include "sim/user_properties_impl.h"

#include <vector>

#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "sim/item_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using outlook::OlUserPropertyType;

// Keeps an item's user properties in two places: a single string list of definitions, with a name
// and type in each entry, and a separate named property for each value, under an id the store
// gives for the name. Definitions are parsed afresh from the item on each call, so property
// objects need only the item and a name, and they see changes made through one another. Add writes
// just the definition; until a value is set, reading gives the empty value of the type. Deleting
// removes both parts.
struct Def {
  std::string name;
  OlUserPropertyType type;
};

std::vector<Def> Defs(const ItemImpl& item) {
  std::vector<Def> out;
  const Prop* p = item.Data().props.Find(tags::kUserPropertyDefs);
  if (!p)
    return out;
  for (const auto& entry : std::get<std::vector<std::string>>(p->value)) {
    // The last tab splits the entry, so a name may itself contain tabs: "A\tB\t3" is the name
    // "A\tB" with type 3. An entry without a tab is skipped.
    size_t tab = entry.rfind('\t');
    if (tab == std::string::npos)
      continue;
    out.push_back({entry.substr(0, tab),
                   static_cast<OlUserPropertyType>(std::atoi(entry.c_str() + tab + 1))});
  }
  return out;
}

void WriteDefs(ItemImpl& item, const std::vector<Def>& defs) {
  std::vector<std::string> entries;
  for (const auto& d : defs)
    entries.push_back(d.name + "\t" + std::to_string(static_cast<int>(d.type)));
  // Removing the last definition erases the property instead of storing an empty list, so Defs
  // then takes its early return.
  if (entries.empty())
    item.Change().props.Erase(tags::kUserPropertyDefs.id);
  else
    item.Change().props.Set({tags::kUserPropertyDefs, std::move(entries)});
}

// The result carries the name as it was first stored, and callers use that spelling, not their
// own, to find the value's id.
std::optional<Def> FindDef(const ItemImpl& item, std::string_view name) {
  for (auto& d : Defs(item))
    if (runtime::EqualsText(d.name, name))
      return d;
  return std::nullopt;
}

// EmptyValue, Converted and the tag built in SetUserPropertyValue all depend on this mapping, so a
// new storage type needs a case in both of those switches. Types not listed here are held as text.
PropType StorageType(OlUserPropertyType t) {
  switch (t) {
    case OlUserPropertyType::olNumber:
    case OlUserPropertyType::olPercent:
      return PropType::Double;
    case OlUserPropertyType::olDateTime:
      return PropType::SysTime;
    case OlUserPropertyType::olYesNo:
      return PropType::Boolean;
    case OlUserPropertyType::olInteger:
    case OlUserPropertyType::olDuration:
      return PropType::Long;
    case OlUserPropertyType::olCurrency:
      return PropType::Currency;
    default:
      return PropType::Unicode;
  }
}

com::Variant EmptyValue(OlUserPropertyType t) {
  switch (StorageType(t)) {
    case PropType::Double:
      return 0.0;
    case PropType::SysTime:
      return outlook::kNoDate;
    case PropType::Boolean:
      return false;
    case PropType::Long:
      return int32_t{0};
    case PropType::Currency:
      return com::Currency{0};
    default:
      return std::string();
  }
}

// The value converted to the property's kind, as Outlook converts it.
com::Variant Converted(OlUserPropertyType t, const com::Variant& v) {
  switch (StorageType(t)) {
    case PropType::Double:
      return runtime::CDbl(v);
    case PropType::SysTime:
      return runtime::CDate(v);
    case PropType::Boolean:
      return runtime::CBool(v);
    case PropType::Long:
      return runtime::CLng(v);
    case PropType::Currency:
      // Currency counts ten-thousandths: 12.5 becomes 125000. The cast drops what lies beyond the
      // fourth decimal.
      return com::Currency{static_cast<int64_t>(runtime::CDbl(v) * 10000.0)};
    default:
      return runtime::CStr(v);
  }
}

// The id depends on the name and not on the type. With create false, callers take 0 to mean that
// the store has no id for the name.
uint16_t ValueId(const ItemImpl& item, std::string_view name, bool create) {
  return item.Store()->IdFromName(outlook::propset::PublicStrings(), name, -1, create);
}

}  // namespace

std::optional<com::Variant> UserPropertyValue(const ItemImpl& item, std::string_view name) {
  auto def = FindDef(item, name);
  if (!def)
    return std::nullopt;
  uint16_t id = ValueId(item, def->name, false);
  // No id and no stored property are treated alike: the property is defined but unset. Only a
  // missing definition returns nothing.
  const Prop* p = id ? item.Data().props.Find(id) : nullptr;
  if (!p)
    return EmptyValue(def->type);
  return ToVariant(*p);
}

bool SetUserPropertyValue(ItemImpl& item, std::string_view name, const com::Variant& value) {
  auto def = FindDef(item, name);
  if (!def)
    return false;
  // Conversion comes before the id is created and the item changed, so a value that cannot be
  // converted leaves both as they were.
  com::Variant v = Converted(def->type, value);
  uint16_t id = ValueId(item, def->name, true);
  item.Change().props.Set(FromVariant(PropTag(id, StorageType(def->type)), v));
  return true;
}

int32_t UserPropertiesImpl::Count() {
  item_->CheckLive();
  return static_cast<int32_t>(Defs(*item_).size());
}

outlook::UserPropertyPtr UserPropertiesImpl::Item(int32_t index) {
  item_->CheckLive();
  auto defs = Defs(*item_);
  // Indexes start at 1: with three definitions, 1 to 3 are accepted and 3 reads defs[2].
  if (index < 1 || index > static_cast<int32_t>(defs.size()))
    outlook::RaiseIndexOutOfBounds();
  return std::make_shared<UserPropertyImpl>(item_, defs[static_cast<size_t>(index - 1)].name);
}

outlook::UserPropertyPtr UserPropertiesImpl::Item(std::string_view name) {
  auto p = Find(name);
  if (!p)
    outlook::RaiseNotFound(name);
  return p;
}

outlook::UserPropertyPtr UserPropertiesImpl::Add(std::string_view name, OlUserPropertyType type,
                                                 bool) {
  item_->CheckLive();
  // Trimming serves only this test; the name is stored as given.
  if (runtime::Trim(name).empty())
    outlook::Raise(outlook::err::kInvalidArgument, "The property name is not valid.");
  auto defs = Defs(*item_);
  // Adding a name again with the same type returns an object for the existing definition and keeps
  // its value. The unnamed last argument has no effect.
  for (const auto& d : defs) {
    if (!runtime::EqualsText(d.name, name))
      continue;
    if (d.type != type)
      outlook::Raise(outlook::err::kOperationFailed, "A property named \"" + std::string(name) +
                                                         "\" of another type already exists.");
    return std::make_shared<UserPropertyImpl>(item_, d.name);
  }
  defs.push_back({std::string(name), type});
  WriteDefs(*item_, defs);
  return std::make_shared<UserPropertyImpl>(item_, std::string(name));
}

outlook::UserPropertyPtr UserPropertiesImpl::Find(std::string_view name) {
  item_->CheckLive();
  auto def = FindDef(*item_, name);
  // An unknown name gives null here, while Item by name turns that null into an error.
  if (!def)
    return nullptr;
  return std::make_shared<UserPropertyImpl>(item_, def->name);
}

void UserPropertiesImpl::Remove(int32_t index) {
  // Going through Item applies the same range check, and Delete then removes the value along with
  // the definition.
  Item(index)->Delete();
}

outlook::OlUserPropertyType UserPropertyImpl::Type() const {
  auto def = FindDef(*item_, name_);
  // The object outlives its definition, so a Delete through another object shows up here as a
  // deleted object.
  if (!def)
    outlook::RaiseObjectDeleted();
  return def->type;
}

com::Variant UserPropertyImpl::Value() const {
  item_->ReadCheck(name_);
  auto v = UserPropertyValue(*item_, name_);
  if (!v)
    outlook::RaiseObjectDeleted();
  return *v;
}

void UserPropertyImpl::SetValue(const com::Variant& value) {
  item_->CheckLive();
  // False means the definition is gone; setting a value never brings it back.
  if (!SetUserPropertyValue(*item_, name_, value))
    outlook::RaiseObjectDeleted();
}

void UserPropertyImpl::Delete() {
  item_->CheckLive();
  auto defs = Defs(*item_);
  std::erase_if(defs, [&](const Def& d) { return runtime::EqualsText(d.name, name_); });
  WriteDefs(*item_, defs);
  // The value must go too: a later Add of the same name would find the same id and show the old
  // value, perhaps of another type. Looking up without create avoids making an id just to erase
  // nothing.
  if (uint16_t id = ValueId(*item_, name_, false))
    item_->Change().props.Erase(id);
}

}  // namespace corvane::sim
