// Folder and Folders: a store's folder tree.
//
// A store root's Parent is the NameSpace, which is not a Folder: As<Folder> of
// it raises "Type mismatch", which is how a walk up the parents ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/table.h"

namespace corvane::outlook {

class Folder : public com::Object {
 public:
  std::string TypeName() const override { return "MAPIFolder"; }
  OlObjectClass Class() const { return OlObjectClass::olFolder; }

  virtual std::string Name() const = 0;
  virtual void SetName(std::string_view name) = 0;  // raises on a sibling's name
  virtual std::string EntryID() const = 0;
  virtual std::string StoreID() const = 0;
  virtual StorePtr Store() = 0;
  // The parent Folder, or the NameSpace for a store's root.
  virtual com::ObjectPtr Parent() = 0;
  virtual FoldersPtr Folders() = 0;
  virtual ItemsPtr Items() = 0;
  virtual OlItemType DefaultItemType() const = 0;
  virtual std::string DefaultMessageClass() const = 0;
  // "\\" + root name + "\" + ... + name.
  virtual std::string FolderPath() const = 0;
  virtual int32_t UnReadItemCount() = 0;
  // Moves the folder (with everything in it) to Deleted Items; a folder
  // already there is removed for good. Default folders cannot be deleted.
  virtual void Delete() = 0;
  virtual void MoveTo(const FolderPtr& destination) = 0;
  virtual PropertyAccessorPtr PropertyAccessor() = 0;
  virtual ApplicationPtr Application() const = 0;
  // The folder's items as a table (see table.h), those matching `filter`
  // (an Items.Restrict filter; "" for all). Its columns start as EntryID,
  // Subject, CreationTime, LastModificationTime and MessageClass.
  virtual std::shared_ptr<Table> GetTable(std::string_view filter = "") = 0;
};

class Folders : public com::Object {
 public:
  std::string TypeName() const override { return "Folders"; }
  virtual int32_t Count() = 0;
  virtual FolderPtr Item(int32_t index) = 0;  // 1-based
  // By name, without regard to case; raises when absent.
  virtual FolderPtr Item(std::string_view name) = 0;
  // A new sub-folder; without a type it holds what the parent holds. Raises
  // on a duplicate name or without the right to create sub-folders.
  virtual FolderPtr Add(std::string_view name,
                        std::optional<OlDefaultFolders> type = std::nullopt) = 0;
  virtual void Remove(int32_t index) = 0;
  virtual FolderPtr GetFirst() = 0;  // nullptr past the end
  virtual FolderPtr GetNext() = 0;
};

}  // namespace corvane::outlook
