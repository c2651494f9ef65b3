// The .eml writer: a message as RFC 5322 / MIME text, the bytes on the wire.
//
// Headers: Date, From (and Sender when sent on behalf), To, Cc, Subject,
// Message-ID, MIME-Version; text in non-ASCII is written as RFC 2047 encoded
// words (UTF-8, base64), long headers are folded. Bcc never appears: the
// transport records it beside the file. Bodies are quoted-printable UTF-8,
// as multipart/alternative when there is HTML; attachments are base64 parts
// of a multipart/mixed with their file names (RFC 2231 for non-ASCII names).
// Lines end in CRLF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/outlook/mail_item.h"

namespace corvane::sim {

struct Mailbox {
  std::string name;
  std::string address;
};

struct OutgoingMessage {
  Mailbox from;
  std::optional<Mailbox> sender;  // the account, when sent on behalf of someone else
  std::vector<Mailbox> to, cc, bcc;
  std::string subject;
  std::string textBody;
  std::optional<std::string> htmlBody;
  struct Attachment {
    std::string fileName;
    std::string mimeType;
    std::string contentId;
    std::vector<uint8_t> data;
  };
  std::vector<Attachment> attachments;
  com::Date date;
  std::string messageId;  // without the angle brackets
};

std::string WriteEml(const OutgoingMessage& message);

// The Date a stored e-mail is written with: when it was received for
// received mail, when it was sent for sent mail, else when it last changed.
com::Date MessageDateOf(const outlook::MailItem& mail);

// The pieces, for tests.
std::string EncodeBase64(const uint8_t* data, size_t size, size_t lineLength = 76);
std::string EncodeQuotedPrintable(std::string_view text);
void AppendQuotedPrintable(std::string& out, std::string_view text);
// An unstructured header's value, encoded and folded after "Name: ".
std::string EncodeHeaderText(std::string_view name, std::string_view value);
std::string FormatMailbox(const Mailbox& m);
std::string Rfc5322Date(com::Date date);

}  // namespace corvane::sim
