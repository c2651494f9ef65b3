// ItemImpl: the stand-in's item, the common part of every kind (mail, post,
// report, contact, distribution list and the other classes), over an
// ItemData held in memory while the object lives.
//
// The object is the item's one live object while it is open: the store's
// identity map hands it out again. Changes stay in memory until Save, which
// writes the whole item in one transaction. Move and Delete make the object
// dead; its members then raise "The item has been moved or deleted."
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/outlook/item.h"
#include "sim/item_data.h"
#include "sim/message_store.h"
#include "sim/session_state.h"

namespace corvane::sim {

class ItemImpl : public virtual outlook::OutlookItem {
 public:
  ItemImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store, int64_t folder,
           int64_t id, ItemData data);
  ~ItemImpl() override;

  std::string MessageClass() const override;
  void SetMessageClass(std::string_view messageClass) override;
  std::string EntryID() const override;
  com::ObjectPtr Parent() override;
  outlook::ApplicationPtr Application() const override;
  outlook::NameSpacePtr Session() const override;
  std::string Subject() const override;
  void SetSubject(std::string_view subject) override;
  std::string Body() const override;
  void SetBody(std::string_view body) override;
  std::string Categories() const override;
  void SetCategories(std::string_view categories) override;
  com::Date CreationTime() const override;
  com::Date LastModificationTime() const override;
  int32_t Size() const override;
  bool Saved() const override;
  void Save() override;
  void Delete() override;
  outlook::OutlookItemPtr Copy() override;
  outlook::OutlookItemPtr Move(const outlook::FolderPtr& destination) override;
  void Display(bool modal) override;
  void Close(outlook::OlInspectorClose saveMode) override;
  outlook::InspectorPtr GetInspector() override;
  ItemEvent& OnOpen() override { return onOpen_; }
  ItemEvent& OnClose() override { return onClose_; }
  ItemEvent& OnSend() override { return onSend_; }
  ItemEvent& OnWrite() override { return onWrite_; }
  outlook::UserPropertiesPtr UserProperties() override;
  outlook::PropertyAccessorPtr PropertyAccessor() override;
  // Every message kind keeps recipient rows (a report's are the recipients
  // it reports on).
  outlook::RecipientsPtr Recipients() override;
  outlook::AddressEntryPtr Sender() override;
  com::Variant ItemProperty(std::string_view name) const override;
  void SetItemProperty(std::string_view name, const com::Variant& value) override;
  // Calls by name: properties through ItemProperty and GetInspector, and
  // the methods Save, Delete, Display, Close, Copy, Move, Send.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // ---- the stand-in's side ----
  void CheckLive() const;
  bool Dead() const { return dead_; }
  SessionState& State() const { return *state_; }
  const std::shared_ptr<SessionState>& StatePtr() const { return state_; }
  const std::shared_ptr<MessageStore>& Store() const { return store_; }
  int64_t Id() const { return id_; }
  int64_t FolderId() const { return folder_; }
  const ItemData& Data() const { return data_; }
  // The data for a change: marks the item unsaved.
  ItemData& Change();
  // A property read by object-model name: checks liveness and its knob.
  void ReadCheck(std::string_view property) const;

  std::string TextProp(PropTag tag) const { return data_.props.Text(tag); }
  void SetTextProp(PropTag tag, std::string_view text);
  com::Date TimeProp(PropTag tag) const;          // kNoDate when absent
  void SetTimeProp(PropTag tag, com::Date when);  // kNoDate removes it
  int32_t MessageFlags() const { return data_.props.Long(outlook::tags::PR_MESSAGE_FLAGS); }
  void SetMessageFlags(int32_t flags);
  // The id of a named property in this item's store.
  uint16_t NamedId(const com::GUID& set, std::string_view name, int32_t lid, bool create);

  // What closing the item's window does to the item: olSave saves it,
  // olDiscard throws its changes away, olPromptForSave leaves them.
  void ApplyCloseMode(outlook::OlInspectorClose saveMode);
  // Save without the knob (Copy, Send and the profile builder use it).
  // hold: the store holds the write open, to commit it with its next one.
  void SaveNow(bool hold = false);
  // Where an unsaved item of this kind is saved (an olDefaultFolders number).
  virtual int32_t DefaultFolderKind() const { return 16; }
  virtual bool GetBuiltIn(std::string_view name, com::Variant& out) const;
  virtual bool SetBuiltIn(std::string_view name, const com::Variant& value);
  // Derived values written before a save (a contact's full name, say).
  virtual void BeforeSave() {}

  // Moves this item's record to a folder (of any store); returns the new
  // live object and leaves this one dead.
  std::shared_ptr<ItemImpl> MoveRecord(const std::shared_ptr<MessageStore>& store, int64_t folder);
  void MarkDead();
  std::shared_ptr<ItemImpl> Self();
  // Puts a new item in another folder before its first save.
  void Retarget(const std::shared_ptr<MessageStore>& store, int64_t folder);

 private:
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t folder_;
  int64_t id_;
  ItemData data_;
  bool dirty_ = false;
  bool dead_ = false;
  int64_t copyOf_ = 0;  // a new copy: the stored item it was copied from
  ItemEvent onOpen_, onClose_, onSend_, onWrite_;
};

// The object of the right kind for an item's message class.
std::shared_ptr<ItemImpl> MakeItemObject(std::shared_ptr<SessionState> state,
                                         std::shared_ptr<MessageStore> store, int64_t folder,
                                         int64_t id, ItemData data);

// Remaps the named-property ids of an item moving between stores.
ItemData RemapNamed(const ItemData& data, MessageStore& from, MessageStore& to);

// The message class a new item of an OlItemType gets.
std::string MessageClassOf(outlook::OlItemType type);
// The olDefaultFolders number where new items of a message class go.
int32_t DefaultFolderKindOf(std::string_view messageClass);

}  // namespace corvane::sim
