// The stand-in's message items: MailItem, PostItem, ReportItem, and
// OtherItem for the classes the add-in only tells apart (meeting requests,
// appointments, tasks, notes, journal entries).
#pragma once

#include "platform/outlook/mail_item.h"
#include "sim/item_impl.h"

namespace corvane::sim {

// Concrete item classes, each pairing an Outlook interface with ItemImpl, which holds the session
// state, store, folder, id and property data they work on. Mail, post and report items inherit
// ItemImpl's constructors and add only the members their interface asks for. SimOtherItem has no
// such interface and carries its class and type name as plain values instead. SaveMessageAs takes
// an ItemImpl, so one writer can serve several of these classes.
class SimMailItem : public outlook::MailItem, public ItemImpl {
 public:
  using ItemImpl::ItemImpl;

  std::string To() const override;
  void SetTo(std::string_view to) override;
  std::string CC() const override;
  void SetCC(std::string_view cc) override;
  std::string BCC() const override;
  void SetBCC(std::string_view bcc) override;
  outlook::RecipientsPtr Recipients() override;
  std::string HTMLBody() const override;
  void SetHTMLBody(std::string_view html) override;
  std::string RTFBody() const override;
  void SetRTFBody(std::string_view rtf) override;
  outlook::OlBodyFormat BodyFormat() const override;
  void SetBodyFormat(outlook::OlBodyFormat format) override;
  outlook::AttachmentsPtr Attachments() override;
  bool Sent() const override;
  com::Date SentOn() const override;
  com::Date ReceivedTime() const override;
  bool UnRead() const override;
  void SetUnRead(bool unread) override;
  std::string SenderName() const override;
  std::string SenderEmailAddress() const override;
  std::string SenderEmailType() const override;
  std::string SentOnBehalfOfName() const override;
  void SetSentOnBehalfOfName(std::string_view name) override;
  std::string ReceivedByName() const override;
  com::Date DeferredDeliveryTime() const override;
  void SetDeferredDeliveryTime(com::Date when) override;
  outlook::FolderPtr SaveSentMessageFolder() override;
  void SetSaveSentMessageFolder(const outlook::FolderPtr& folder) override;
  bool DeleteAfterSubmit() const override;
  void SetDeleteAfterSubmit(bool value) override;
  outlook::AccountPtr SendUsingAccount() override;
  void SetSendUsingAccount(const outlook::AccountPtr& account) override;
  void Send() override;
  void SaveAs(const std::filesystem::path& path, outlook::OlSaveAsType type) override;

  bool GetBuiltIn(std::string_view name, com::Variant& out) const override;
  bool SetBuiltIn(std::string_view name, const com::Variant& value) override;
  // The span does not own its elements: the caller's variants must stay alive for the whole call,
  // and an implementation can write results back into them.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;
};

// Only reading by name is overridden here. Writing or calling by name falls to what the item
// inherits, so a new post property that must be settable by name needs an override as well.
class SimPostItem : public outlook::PostItem, public ItemImpl {
 public:
  using ItemImpl::ItemImpl;

  std::string HTMLBody() const override;
  void SetHTMLBody(std::string_view html) override;
  outlook::OlBodyFormat BodyFormat() const override;
  void SetBodyFormat(outlook::OlBodyFormat format) override;
  outlook::AttachmentsPtr Attachments() override;
  com::Date SentOn() const override;
  com::Date ReceivedTime() const override;
  bool UnRead() const override;
  void SetUnRead(bool unread) override;
  std::string SenderName() const override;
  std::string SenderEmailAddress() const override;
  void Post() override;
  void SaveAs(const std::filesystem::path& path, outlook::OlSaveAsType type) override;
  bool GetBuiltIn(std::string_view name, com::Variant& out) const override;
};

class SimReportItem : public outlook::ReportItem, public ItemImpl {
 public:
  using ItemImpl::ItemImpl;
  outlook::AttachmentsPtr Attachments() override;
  bool UnRead() const override;
  void SetUnRead(bool unread) override;
  com::Date ReceivedTime() const override;
  // Kind 6 is the Inbox in DefaultFolderSpecs.
  int32_t DefaultFolderKind() const override { return 6; }
};

// A cast to MailItem, PostItem or ReportItem fails for this class, so callers tell these items
// apart by Class() and TypeName().
class SimOtherItem : public ItemImpl {
 public:
  // The first five arguments go to ItemImpl and the last two stay here. Data and name are taken by
  // value and moved on, so a caller that moves them in avoids a copy.
  SimOtherItem(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
               int64_t folder, int64_t id, ItemData data, outlook::OlObjectClass cls,
               std::string typeName)
      : ItemImpl(std::move(state), std::move(store), folder, id, std::move(data)),
        class_(cls),
        typeName_(std::move(typeName)) {}
  std::string TypeName() const override { return typeName_; }
  outlook::OlObjectClass Class() const override { return class_; }

 private:
  // Fixed at construction: changing the item's properties later does not change what Class() and
  // TypeName() answer.
  outlook::OlObjectClass class_;
  std::string typeName_;
};

// Writes a message as olHTML or olTXT.
void SaveMessageAs(const ItemImpl& item, const std::filesystem::path& path,
                   outlook::OlSaveAsType type);

}  // namespace corvane::sim
