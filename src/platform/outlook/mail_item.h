// MailItem, PostItem and ReportItem: the message items.
//
// To, CC and BCC read as the display names of the recipients of that type
// joined by "; "; writing one replaces the recipients of that type with the
// entries of the text (split at ";"), appended after the others, unresolved.
// Writing HTMLBody sets BodyFormat to HTML and derives Body from it (tags
// stripped, entities decoded); writing RTFBody does the same from RTF.
// Writing Body changes only the plain text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/outlook/item.h"

namespace corvane::outlook {

class MailItem : public virtual OutlookItem {
 public:
  std::string TypeName() const override { return "MailItem"; }
  OlObjectClass Class() const override { return OlObjectClass::olMail; }

  virtual std::string To() const = 0;
  virtual void SetTo(std::string_view to) = 0;
  virtual std::string CC() const = 0;
  virtual void SetCC(std::string_view cc) = 0;
  virtual std::string BCC() const = 0;
  virtual void SetBCC(std::string_view bcc) = 0;
  virtual RecipientsPtr Recipients() = 0;

  virtual std::string HTMLBody() const = 0;
  virtual void SetHTMLBody(std::string_view html) = 0;
  virtual std::string RTFBody() const = 0;
  virtual void SetRTFBody(std::string_view rtf) = 0;
  virtual OlBodyFormat BodyFormat() const = 0;
  virtual void SetBodyFormat(OlBodyFormat format) = 0;
  virtual AttachmentsPtr Attachments() = 0;

  // True for every message that is not an unsent draft (received mail too).
  virtual bool Sent() const = 0;
  virtual com::Date SentOn() const = 0;        // kNoDate when never sent
  virtual com::Date ReceivedTime() const = 0;  // kNoDate when never received
  virtual bool UnRead() const = 0;
  virtual void SetUnRead(bool unread) = 0;
  virtual std::string SenderName() const = 0;
  virtual std::string SenderEmailAddress() const = 0;
  virtual std::string SenderEmailType() const = 0;
  virtual std::string SentOnBehalfOfName() const = 0;
  virtual void SetSentOnBehalfOfName(std::string_view name) = 0;
  virtual std::string ReceivedByName() const = 0;
  // kNoDate (4501-01-01) means send at once.
  virtual com::Date DeferredDeliveryTime() const = 0;
  virtual void SetDeferredDeliveryTime(com::Date when) = 0;
  // Where the sent copy is filed (nullptr: the store's Sent Items).
  virtual FolderPtr SaveSentMessageFolder() = 0;
  virtual void SetSaveSentMessageFolder(const FolderPtr& folder) = 0;
  virtual bool DeleteAfterSubmit() const = 0;
  virtual void SetDeleteAfterSubmit(bool value) = 0;
  // The account that sends it (nullptr: the default account).
  virtual AccountPtr SendUsingAccount() = 0;
  virtual void SetSendUsingAccount(const AccountPtr& account) = 0;

  // Submits the message: raises when a recipient does not resolve or there is
  // none. The object is dead afterwards (the message is in the Outbox).
  virtual void Send() = 0;
  // Writes the message as olMSG / olMSGUnicode (an Outlook message file),
  // olHTML or olTXT (other formats raise).
  virtual void SaveAs(const std::filesystem::path& path,
                      OlSaveAsType type = OlSaveAsType::olMSG) = 0;
};

class PostItem : public virtual OutlookItem {
 public:
  std::string TypeName() const override { return "PostItem"; }
  OlObjectClass Class() const override { return OlObjectClass::olPost; }

  virtual std::string HTMLBody() const = 0;
  virtual void SetHTMLBody(std::string_view html) = 0;
  virtual OlBodyFormat BodyFormat() const = 0;
  virtual void SetBodyFormat(OlBodyFormat format) = 0;
  virtual AttachmentsPtr Attachments() = 0;
  virtual com::Date SentOn() const = 0;
  virtual com::Date ReceivedTime() const = 0;
  virtual bool UnRead() const = 0;
  virtual void SetUnRead(bool unread) = 0;
  virtual std::string SenderName() const = 0;
  virtual std::string SenderEmailAddress() const = 0;
  // Saves the post in its folder as sent.
  virtual void Post() = 0;
  virtual void SaveAs(const std::filesystem::path& path,
                      OlSaveAsType type = OlSaveAsType::olMSG) = 0;
};

// A delivery report (a bounce, a read receipt).
class ReportItem : public virtual OutlookItem {
 public:
  std::string TypeName() const override { return "ReportItem"; }
  OlObjectClass Class() const override { return OlObjectClass::olReport; }

  virtual AttachmentsPtr Attachments() = 0;
  virtual bool UnRead() const = 0;
  virtual void SetUnRead(bool unread) = 0;
  virtual com::Date ReceivedTime() const = 0;
};

}  // namespace corvane::outlook
