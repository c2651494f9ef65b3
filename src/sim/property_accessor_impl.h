// PropertyAccessor of the stand-in over any property bag: an item's, an
// attachment's, a folder's or a store's. Named properties resolve through the
// store's name map (made on SetProperty, looked up otherwise).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/outlook/property_accessor.h"
#include "sim/prop_value.h"

namespace corvane::sim {

class ItemImpl;
class FolderImpl;
class MessageStore;
class SessionState;
struct Row;

struct PropBackend {
  std::function<std::optional<Prop>(PropTag)> get;
  std::function<void(Prop)> set;        // null: read-only
  std::function<bool(uint16_t)> erase;  // null: read-only
  std::function<uint16_t(const com::GUID&, std::string_view, int32_t, bool)> named;
};

class PropertyAccessorImpl : public outlook::PropertyAccessor {
 public:
  explicit PropertyAccessorImpl(PropBackend backend) : backend_(std::move(backend)) {}

  com::Variant GetProperty(std::string_view schemaName) override;
  void SetProperty(std::string_view schemaName, const com::Variant& value) override;
  void DeleteProperty(std::string_view schemaName) override;
  com::Variant GetProperty(PropTag tag) override;
  std::optional<com::Variant> TryGetProperty(PropTag tag) override;
  void SetProperty(PropTag tag, const com::Variant& value) override;
  void DeleteProperty(PropTag tag) override;

 private:
  // The tag a schema name stands for; nullopt when a named property is not
  // in the map (and create is not set).
  std::optional<PropTag> Resolve(std::string_view schemaName, bool create);
  com::Variant Get(PropTag tag, std::string_view shownName);
  // The value under tag as GetProperty gives it; nothing when absent.
  std::optional<com::Variant> Find(PropTag tag);

  PropBackend backend_;
};

outlook::PropertyAccessorPtr MakeItemPropertyAccessor(std::shared_ptr<ItemImpl> item);
outlook::PropertyAccessorPtr MakeRowPropertyAccessor(std::shared_ptr<ItemImpl> item,
                                                     std::shared_ptr<Row> row);
outlook::PropertyAccessorPtr MakeFolderPropertyAccessor(std::shared_ptr<FolderImpl> folder);
outlook::PropertyAccessorPtr MakeStorePropertyAccessor(std::shared_ptr<SessionState> state,
                                                       std::shared_ptr<MessageStore> store);

}  // namespace corvane::sim
