// The safe items: SafeMailItem, SafePostItem, SafeReportItem,
// SafeContactItem and SafeDistList. Each wraps an Outlook item (set Item)
// and reads and writes that item's own state, unsaved changes included, so
// the safe item and the Outlook item always agree.
//
// Fields(tag): a property by tag (a number or "&H..." text); absent reads
// Empty, and assigning Empty deletes. GetIDsFromNames(set, name or id)
// gives a named property's id in the item's store, shifted to the tag's
// high word (the caller adds the type), made when absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mail_item.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/safe_attachments.h"

namespace corvane::safeitems {

class SafeItem : public com::Object {
 public:
  // Raises 13 when the object is not an item of the kind this safe item wraps.
  void SetItem(const com::ObjectPtr& item);
  com::ObjectPtr Item() const { return item_; }

  com::Variant Fields(const com::Variant& tag);
  void SetFields(const com::Variant& tag, const com::Variant& value);
  int32_t GetIDsFromNames(std::string_view propertySet, const com::Variant& nameOrId);
  std::string Subject();
  void SetSubject(std::string_view subject);
  // The wrapped item's entry id ("" until it is first saved).
  std::string EntryID();
  std::string Body();
  void SetBody(std::string_view body);
  void Save();

 protected:
  virtual bool Accepts(const outlook::OutlookItemPtr& item) const = 0;
  outlook::OutlookItem& Outlook() const;
  outlook::OutlookItemPtr item_ptr_;

 private:
  com::ObjectPtr item_;
};

class SafeMailItem : public SafeItem {
 public:
  std::string TypeName() const override { return "SafeMailItem"; }
  std::string To() { return Mail().To(); }
  void SetTo(std::string_view to) { Mail().SetTo(to); }
  std::string CC() { return Mail().CC(); }
  void SetCC(std::string_view cc) { Mail().SetCC(cc); }
  std::string BCC() { return Mail().BCC(); }
  void SetBCC(std::string_view bcc) { Mail().SetBCC(bcc); }
  std::string HTMLBody() { return Mail().HTMLBody(); }
  void SetHTMLBody(std::string_view html) { Mail().SetHTMLBody(html); }
  std::string RTFBody() { return Mail().RTFBody(); }
  void SetRTFBody(std::string_view rtf) { Mail().SetRTFBody(rtf); }
  std::shared_ptr<SafeRecipients> Recipients() {
    return std::make_shared<SafeRecipients>(Mail().Recipients());
  }
  SafeAttachmentsPtr Attachments() {
    return std::make_shared<SafeAttachments>(Mail().Attachments());
  }
  // Writes the message as a file (olHTML, olTXT, olMSG), unsaved changes
  // included.
  void SaveAs(const std::filesystem::path& path, outlook::OlSaveAsType type) {
    Mail().SaveAs(path, type);
  }
  std::string SentOnBehalfOfName() { return Mail().SentOnBehalfOfName(); }
  void SetSentOnBehalfOfName(std::string_view name) { Mail().SetSentOnBehalfOfName(name); }
  com::Date DeferredDeliveryTime() { return Mail().DeferredDeliveryTime(); }
  void SetDeferredDeliveryTime(com::Date when) { Mail().SetDeferredDeliveryTime(when); }
  // The folder that keeps the sent copy (nullptr: Outlook's Sent Items).
  outlook::FolderPtr SaveSentMessageFolder() { return Mail().SaveSentMessageFolder(); }
  void SetSaveSentMessageFolder(const outlook::FolderPtr& folder) {
    Mail().SetSaveSentMessageFolder(folder);
  }
  // Moves the wrapped item and returns the moved item, a new object; the
  // safe item wraps the moved item from then on (the old object is dead).
  com::ObjectPtr Move(const outlook::FolderPtr& destination);
  void Send() { Mail().Send(); }
  // True for every message that is not an unsent draft (received mail too).
  bool Sent() { return Mail().Sent(); }

 protected:
  bool Accepts(const outlook::OutlookItemPtr& item) const override;

 private:
  outlook::MailItem& Mail() const;
};

class SafePostItem : public SafeItem {
 public:
  std::string TypeName() const override { return "SafePostItem"; }
  std::string HTMLBody();
  void Post();

 protected:
  bool Accepts(const outlook::OutlookItemPtr& item) const override;
};

class SafeReportItem : public SafeItem {
 public:
  std::string TypeName() const override { return "SafeReportItem"; }

 protected:
  bool Accepts(const outlook::OutlookItemPtr& item) const override;
};

class SafeContactItem : public SafeItem {
 public:
  std::string TypeName() const override { return "SafeContactItem"; }
  // A contact property by its object-model name ("Email1Address", "FullName").
  com::Variant Property(std::string_view name);
  std::string Email1Address();
  std::string Categories();
  void SetCategories(std::string_view categories);

 protected:
  bool Accepts(const outlook::OutlookItemPtr& item) const override;
};

class SafeDistList : public SafeItem {
 public:
  std::string TypeName() const override { return "SafeDistList"; }
  int32_t MemberCount();
  SafeRecipientPtr GetMember(int32_t index);  // 1-based

 protected:
  bool Accepts(const outlook::OutlookItemPtr& item) const override;

 private:
  outlook::DistListItem& List() const;
};

}  // namespace corvane::safeitems
