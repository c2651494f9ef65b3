// PropertyAccessor over the stand-in's property bags.
#include "sim/property_accessor_impl.h"

#include "platform/outlook/errors.h"
#include "sim/entry_id.h"
#include "sim/folder_impl.h"
#include "sim/item_impl.h"

namespace corvane::sim {

namespace {

// Being noreturn, this lets callers test an optional, call it on the empty case and dereference
// right after with no else branch. The text quotes whatever name the caller passes, so the
// schema-name and tag overloads share one wording.
[[noreturn]] void Unknown(std::string_view name) {
  outlook::Raise(outlook::err::kObjectNotFound,
                 "The property \"" + std::string(name) + "\" is unknown or cannot be found.");
}

[[noreturn]] void ReadOnly(std::string_view name) {
  outlook::Raise(outlook::err::kNoAccess,
                 "The property \"" + std::string(name) + "\" cannot be changed.");
}

// Hex that does not decode gives an empty byte array instead of an error, so an entry id getter
// still answers with a binary property.
Bytes BytesOfHex(const std::string& hex) {
  auto raw = HexDecode(hex);
  return raw ? Bytes(raw->begin(), raw->end()) : Bytes();
}

}  // namespace

// Turns a schema name into a tag the backend understands. A name that does not parse raises
// kInvalidArgument, while a well-formed named property missing from the map gives nullopt, which
// callers report as not found. A tag name carries its own id and skips the map.
std::optional<PropTag> PropertyAccessorImpl::Resolve(std::string_view schemaName, bool create) {
  auto name = outlook::PropertyName::Parse(schemaName);
  if (!name)
    outlook::Raise(outlook::err::kInvalidArgument, "The property \"" + std::string(schemaName) +
                                                       "\" is not a valid property name.");
  switch (name->kind) {
    case outlook::PropertyName::Kind::Tag:
      return name->tag;
    case outlook::PropertyName::Kind::NamedId: {
      // Folder and store backends leave this callback null, so a named property on them resolves
      // to nothing even when create is set.
      if (!backend_.named)
        return std::nullopt;
      // The number parsed from the name travels in tag.id but is only the key within the set; the
      // map answers with the id under which the bag holds the value. Zero means there is no
      // mapping.
      uint16_t id = backend_.named(name->set, "", name->tag.id, create);
      if (id == 0)
        return std::nullopt;
      return PropTag(id, name->tag.type);
    }
    case outlook::PropertyName::Kind::NamedString: {
      if (!backend_.named)
        return std::nullopt;
      // A string name is looked up with -1 in place of the number.
      uint16_t id = backend_.named(name->set, name->name, -1, create);
      if (id == 0)
        return std::nullopt;
      // A string name may come without a type. Unspecified then lets Find accept whatever type is
      // stored and makes FromVariant take the kind of the value being written.
      return PropTag(id, name->type.value_or(PropType::Unspecified));
    }
  }
  return std::nullopt;
}

com::Variant PropertyAccessorImpl::Get(PropTag tag, std::string_view shownName) {
  auto v = Find(tag);
  if (!v)
    Unknown(shownName);
  return std::move(*v);
}

// Asks the backend for the id with any type and judges the type here, because a bag asked with the
// exact type would hide a binary body from a text request. A type mismatch gives nullopt, the same
// as an absent property, so GetProperty reports both as not found.
std::optional<com::Variant> PropertyAccessorImpl::Find(PropTag tag) {
  auto prop = backend_.get(tag.WithType(PropType::Unspecified));
  if (!prop)
    return std::nullopt;
  PropType stored = prop->tag.type;
  // Text asked of a binary body (PR_HTML) reads as its text.
  if (outlook::IsTextType(tag.type) && stored == PropType::Binary) {
    // The bytes are copied unchanged into the string; no code page conversion takes place.
    const auto& b = std::get<Bytes>(prop->value);
    return com::Variant(std::string(b.begin(), b.end()));
  }
  // Text types match each other, as do multi-valued text types; otherwise the types must be equal.
  // A long asked as a boolean, for instance, is reported absent, not converted.
  if (tag.type != PropType::Unspecified && tag.type != stored &&
      !(outlook::IsTextType(tag.type) && outlook::IsTextType(stored)) &&
      !(outlook::IsMultiTextType(tag.type) && outlook::IsMultiTextType(stored)))
    return std::nullopt;
  return ToVariant(*prop);
}

com::Variant PropertyAccessorImpl::GetProperty(std::string_view schemaName) {
  auto tag = Resolve(schemaName, false);
  if (!tag)
    Unknown(schemaName);
  return Get(*tag, schemaName);
}

void PropertyAccessorImpl::SetProperty(std::string_view schemaName, const com::Variant& value) {
  // Tested before Resolve, which runs with create set here: a read-only object must refuse the
  // write without first adding a name to the map.
  if (!backend_.set)
    ReadOnly(schemaName);
  auto tag = Resolve(schemaName, true);
  if (!tag)
    Unknown(schemaName);
  backend_.set(FromVariant(*tag, value));
}

void PropertyAccessorImpl::DeleteProperty(std::string_view schemaName) {
  if (!backend_.erase)
    ReadOnly(schemaName);
  // Resolved without create, so deleting an unknown named property does not leave a new name
  // behind. The get that follows ignores the type, since one id holds one value and erase works by
  // id alone.
  auto tag = Resolve(schemaName, false);
  if (!tag || !backend_.get(tag->WithType(PropType::Unspecified)))
    Unknown(schemaName);
  backend_.erase(tag->id);
}

com::Variant PropertyAccessorImpl::GetProperty(PropTag tag) {
  auto v = Find(tag);
  // The tag is spelled with the proptag namespace in front so that the error names the property
  // the way a schema name would.
  if (!v)
    Unknown(std::string(outlook::kProptagNamespace) + tag.ToString());
  return std::move(*v);
}

// The non-raising read: absent and wrongly typed both come back as nullopt. Errors raised by the
// backend's getter, such as an item's liveness check, still pass through.
std::optional<com::Variant> PropertyAccessorImpl::TryGetProperty(PropTag tag) {
  return Find(tag);
}

void PropertyAccessorImpl::SetProperty(PropTag tag, const com::Variant& value) {
  std::string name = std::string(outlook::kProptagNamespace) + tag.ToString();
  if (!backend_.set)
    ReadOnly(name);
  backend_.set(FromVariant(tag, value));
}

void PropertyAccessorImpl::DeleteProperty(PropTag tag) {
  std::string name = std::string(outlook::kProptagNamespace) + tag.ToString();
  if (!backend_.erase)
    ReadOnly(name);
  if (!backend_.get(tag.WithType(PropType::Unspecified)))
    Unknown(name);
  backend_.erase(tag.id);
}

// The lambdas share ownership of the item, so the accessor keeps it alive in memory. CheckLive is
// still needed on reads because the object can outlive the item it stands for.
outlook::PropertyAccessorPtr MakeItemPropertyAccessor(std::shared_ptr<ItemImpl> item) {
  PropBackend b;
  b.get = [item](PropTag tag) -> std::optional<Prop> {
    item->CheckLive();
    // The entry id is computed from the store and not read from the bag, which is also why the
    // setter refuses it. An item whose id is 0 has none, and the property reads as absent.
    if (tag.id == outlook::tags::PR_ENTRYID.id) {
      if (item->Id() == 0)
        return std::nullopt;
      return Prop{outlook::tags::PR_ENTRYID, BytesOfHex(item->Store()->ItemEntryId(item->Id()))};
    }
    const Prop* p = item->Data().props.Find(tag);
    if (!p)
      return std::nullopt;
    return *p;
  };
  b.set = [item](Prop p) {
    if (p.tag.id == outlook::tags::PR_ENTRYID.id)
      ReadOnly("PR_ENTRYID");
    // Writes go through Change(), reads through Data(); keep that split so that the item learns of
    // the edit.
    item->Change().props.Set(std::move(p));
  };
  b.erase = [item](uint16_t id) { return item->Change().props.Erase(id); };
  b.named = [item](const com::GUID& set, std::string_view name, int32_t lid, bool create) {
    return item->NamedId(set, name, lid, create);
  };
  return std::make_shared<PropertyAccessorImpl>(std::move(b));
}

// The row's values live in its own bag, but liveness, change tracking and the name map belong to
// the item that owns it, so both are captured.
outlook::PropertyAccessorPtr MakeRowPropertyAccessor(std::shared_ptr<ItemImpl> item,
                                                     std::shared_ptr<Row> row) {
  PropBackend b;
  b.get = [item, row](PropTag tag) -> std::optional<Prop> {
    item->CheckLive();
    const Prop* p = row->props.Find(tag);
    if (!p)
      return std::nullopt;
    return *p;
  };
  b.set = [item, row](Prop p) {
    // The returned data is not needed here. The call tells the owning item that it is being
    // edited, before the row's bag is touched.
    item->Change();
    row->props.Set(std::move(p));
  };
  b.erase = [item, row](uint16_t id) {
    item->Change();
    return row->props.Erase(id);
  };
  b.named = [item](const com::GUID& set, std::string_view name, int32_t lid, bool create) {
    return item->NamedId(set, name, lid, create);
  };
  return std::make_shared<PropertyAccessorImpl>(std::move(b));
}

// A folder has no property bag here: a fixed set of ids is answered from its row, read afresh on
// each call so that a rename shows at once. With erase left null, DeleteProperty raises kNoAccess
// for any name.
outlook::PropertyAccessorPtr MakeFolderPropertyAccessor(std::shared_ptr<FolderImpl> folder) {
  PropBackend b;
  b.get = [folder](PropTag tag) -> std::optional<Prop> {
    const FolderRow& row = folder->Row();
    using namespace outlook::tags;
    if (tag.id == PR_ACCESS.id)
      return Prop{PR_ACCESS, row.access};
    if (tag.id == PR_DISPLAY_NAME.id)
      return Prop{PR_DISPLAY_NAME, row.name};
    if (tag.id == PR_CONTAINER_CLASS.id)
      return Prop{PR_CONTAINER_CLASS, row.containerClass};
    if (tag.id == PR_ENTRYID.id)
      return Prop{PR_ENTRYID, BytesOfHex(folder->StoreRef()->FolderEntryId(row.id))};
    if (tag.id == PR_OBJECT_TYPE.id)
      return Prop{PR_OBJECT_TYPE, int32_t{3}};
    return std::nullopt;
  };
  b.set = [folder](Prop p) {
    using namespace outlook::tags;
    // The value's type is checked along with the id, since std::get would throw on another
    // alternative. Access written as text, for example, falls through to ReadOnly.
    if (p.tag.id == PR_ACCESS.id && std::holds_alternative<int32_t>(p.value)) {
      folder->SetAccess(std::get<int32_t>(p.value));
      return;
    }
    if (p.tag.id == PR_DISPLAY_NAME.id && std::holds_alternative<std::string>(p.value)) {
      folder->SetName(std::get<std::string>(p.value));
      return;
    }
    ReadOnly(p.tag.ToString());
  };
  return std::make_shared<PropertyAccessorImpl>(std::move(b));
}

// Only get is filled in, so SetProperty and DeleteProperty raise kNoAccess before looking at the
// name. The session state is accepted but not used.
outlook::PropertyAccessorPtr MakeStorePropertyAccessor(std::shared_ptr<SessionState>,
                                                       std::shared_ptr<MessageStore> store) {
  PropBackend b;
  b.get = [store](PropTag tag) -> std::optional<Prop> {
    using namespace outlook::tags;
    if (tag.id == PR_DISPLAY_NAME.id)
      return Prop{PR_DISPLAY_NAME, store->Config().displayName};
    if (tag.id == PR_ENTRYID.id)
      return Prop{PR_ENTRYID, BytesOfHex(store->StoreId())};
    if (tag.id == 0x0FF9)  // PR_RECORD_KEY
      return Prop{PropTag(0x0FF9, PropType::Binary),
                  Bytes(store->Key().begin(), store->Key().end())};
    return std::nullopt;
  };
  return std::make_shared<PropertyAccessorImpl>(std::move(b));
}

}  // namespace corvane::sim
