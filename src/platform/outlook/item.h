// OutlookItem: what every Outlook item has (mail, post, report, contact,
// distribution list), Outlook's common item members gathered in one base.
//
// Lifetime: one live object per open item. GetItemFromID of an item that is
// open returns that object. After Move or Delete the old object is dead: its
// members raise "The item has been moved or deleted."
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/event.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class OutlookItem : public com::Object {
 public:
  virtual OlObjectClass Class() const = 0;
  virtual std::string MessageClass() const = 0;
  virtual void SetMessageClass(std::string_view messageClass) = 0;
  // "" until the item is first saved.
  virtual std::string EntryID() const = 0;
  // The folder the item is in (or, unsaved, the folder it will be saved in).
  virtual com::ObjectPtr Parent() = 0;
  virtual ApplicationPtr Application() const = 0;
  virtual NameSpacePtr Session() const = 0;

  virtual std::string Subject() const = 0;
  virtual void SetSubject(std::string_view subject) = 0;
  virtual std::string Body() const = 0;
  virtual void SetBody(std::string_view body) = 0;
  // Category names joined by ", ".
  virtual std::string Categories() const = 0;
  virtual void SetCategories(std::string_view categories) = 0;
  virtual com::Date CreationTime() const = 0;
  virtual com::Date LastModificationTime() const = 0;
  virtual int32_t Size() const = 0;

  // False while the item has changes not yet saved.
  virtual bool Saved() const = 0;
  // Writes the item as one transaction; on a failure the store is as it was.
  virtual void Save() = 0;
  // Moves the item to Deleted Items (removes it for good when it is there).
  virtual void Delete() = 0;
  // A saved duplicate of the item as it is now, unsaved changes included, in
  // the same folder; returns the new item.
  virtual OutlookItemPtr Copy() = 0;
  // Moves the item; returns the moved item (a new object with a new entry id).
  virtual OutlookItemPtr Move(const FolderPtr& destination) = 0;
  // Opens the item's window (modeless unless modal).
  virtual void Display(bool modal = false) = 0;
  virtual void Close(OlInspectorClose saveMode) = 0;
  // The inspector for the item: its window's when the item is open, else a
  // new inspector for it that is not shown (not in Inspectors) until its
  // Display; asked again before then, the same one.
  virtual InspectorPtr GetInspector() = 0;

  // The item's events, each with a by-reference Cancel: Open (its window
  // opens), Close (its window closes), Send (before it is submitted) and
  // Write (before it is saved).
  using ItemEvent = Event<bool&>;
  virtual ItemEvent& OnOpen() = 0;
  virtual ItemEvent& OnClose() = 0;
  virtual ItemEvent& OnSend() = 0;
  virtual ItemEvent& OnWrite() = 0;

  virtual UserPropertiesPtr UserProperties() = 0;
  virtual PropertyAccessorPtr PropertyAccessor() = 0;

  // The message's recipients. Mail items have them in the object model; the
  // safe-item library reads them of posts and reports too. Items that are
  // no message raise MAPI_E_NO_SUPPORT.
  virtual RecipientsPtr Recipients() { Raise(err::kNotSupported, "The item has no recipients."); }
  // The address entry of the message's sender (PR_SENDER_*): a directory
  // entry for an Exchange sender the directory knows, else a one-off;
  // nullptr when the item names no sender.
  virtual AddressEntryPtr Sender() { return nullptr; }

  // ItemProperties(name).Value: a built-in property by its object-model name
  // (case-insensitive) or a user property; raises when the item has neither.
  virtual com::Variant ItemProperty(std::string_view name) const = 0;
  virtual void SetItemProperty(std::string_view name, const com::Variant& value) = 0;
};

}  // namespace corvane::outlook
