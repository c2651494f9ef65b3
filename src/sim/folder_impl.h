// The stand-in's folders: FolderImpl over a folder row of a message store,
// FoldersImpl over a folder's sub-folders, and RootFoldersImpl, the
// NameSpace's Folders (one root per store, in profile order).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outlook/folder.h"
#include "sim/message_store.h"
#include "sim/session_state.h"

namespace corvane::sim {

class FolderImpl : public outlook::Folder {
 public:
  FolderImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store, int64_t id);

  std::string Name() const override;
  void SetName(std::string_view name) override;
  std::string EntryID() const override;
  std::string StoreID() const override;
  outlook::StorePtr Store() override;
  com::ObjectPtr Parent() override;
  outlook::FoldersPtr Folders() override;
  outlook::ItemsPtr Items() override;
  outlook::OlItemType DefaultItemType() const override;
  std::string DefaultMessageClass() const override;
  std::string FolderPath() const override;
  int32_t UnReadItemCount() override;
  void Delete() override;
  void MoveTo(const outlook::FolderPtr& destination) override;
  outlook::PropertyAccessorPtr PropertyAccessor() override;
  outlook::ApplicationPtr Application() const override { return state_->App(); }
  outlook::TablePtr GetTable(std::string_view filter) override;
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // Raises when the folder is gone or its store cannot be opened.
  void CheckLive() const;
  const FolderRow& Row() const;
  const std::shared_ptr<MessageStore>& StoreRef() const { return store_; }
  const std::shared_ptr<SessionState>& StatePtr() const { return state_; }
  int64_t Id() const { return id_; }
  // Sets the folder's access rights (PR_ACCESS).
  void SetAccess(int32_t access);

 private:
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t id_;
};

class FoldersImpl : public outlook::Folders {
 public:
  FoldersImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
              int64_t parent);

  int32_t Count() override;
  outlook::FolderPtr Item(int32_t index) override;
  outlook::FolderPtr Item(std::string_view name) override;
  outlook::FolderPtr Add(std::string_view name,
                         std::optional<outlook::OlDefaultFolders> type) override;
  void Remove(int32_t index) override;
  outlook::FolderPtr GetFirst() override;
  outlook::FolderPtr GetNext() override;

 private:
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t parent_;
  int32_t cursor_ = 0;
};

class RootFoldersImpl : public outlook::Folders {
 public:
  explicit RootFoldersImpl(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}

  int32_t Count() override;
  outlook::FolderPtr Item(int32_t index) override;
  outlook::FolderPtr Item(std::string_view name) override;
  outlook::FolderPtr Add(std::string_view name,
                         std::optional<outlook::OlDefaultFolders> type) override;
  void Remove(int32_t index) override;
  outlook::FolderPtr GetFirst() override;
  outlook::FolderPtr GetNext() override;

 private:
  std::shared_ptr<SessionState> state_;
  int32_t cursor_ = 0;
};

// The default item type of a container class ("IPF.Contact" -> olContactItem).
outlook::OlItemType ItemTypeOfContainer(std::string_view containerClass);
// The container class of a folder type given to Folders.Add.
std::string ContainerOfFolderType(outlook::OlDefaultFolders type);

}  // namespace corvane::sim
