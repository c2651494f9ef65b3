// Test support for the default templates and the introduction e-mail:
// message files written by the project's .msg writer (sent, received or
// unsent, with attachments of chosen names and flags), and the stand-in
// Outlook of the mailbox tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../mailbox/mailbox_test_support.h"
#include "platform/outlook/proptag.h"
#include "sim/msg/message.h"
#include "sim/msg/msg_file.h"

namespace corvane::common::testing {

// Turns a plain description of a message into a .msg file on disk. A test fills a TestMessage,
// with TestAttachment entries if it needs them, and WriteTestMsg translates it into message
// properties, recipients and attachments before writing the file in one last step.
struct TestAttachment {
  std::string fileName;
  std::string bytes;
  std::string contentId;  // "" for none
  int hidden = -1;        // -1: no PR_ATTACHMENT_HIDDEN; else 0 or 1
};

// The defaults describe an unsent message with merge fields in subject and body, so a test sets
// just what matters to it. The plain text body is not a field here: WriteTestMsg writes the same
// one each time, whatever html holds.
struct TestMessage {
  std::string subject = "Offer for [FirstName]";
  std::string html = "<html><body><p>Dear [FirstName],</p></body></html>";
  bool sent = false;
  std::string receivedBy;  // PR_RECEIVED_BY_NAME: a received message
  std::vector<std::string> to;
  std::vector<TestAttachment> attachments;
};

inline void WriteTestMsg(const TestMessage& t, const std::filesystem::path& path) {
  namespace msg = sim::msg;
  namespace ot = outlook::tags;
  msg::Message m;
  m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
  m.props.Set(ot::PR_SUBJECT, t.subject);
  m.props.Set(ot::PR_BODY, std::string("Dear [FirstName],"));
  // The HTML goes in as raw bytes, and code page 65001, set next, tells a reader that they are
  // UTF-8.
  m.props.Set(ot::PR_HTML, msg::Binary{t.html});
  m.props.Set(msg::tags::PR_INTERNET_CPID, int64_t{65001});
  // The read flag is set either way; the unsent flag is added unless the message is sent.
  m.props.Set(ot::PR_MESSAGE_FLAGS,
              int64_t{t.sent ? outlook::msgflag::kRead
                             : outlook::msgflag::kRead | outlook::msgflag::kUnsent});
  if (t.sent)
    m.props.Set(ot::PR_CLIENT_SUBMIT_TIME, msg::FileTime{133000000000000000ULL});
  if (!t.receivedBy.empty())
    m.props.Set(ot::PR_RECEIVED_BY_NAME, t.receivedBy);
  for (const std::string& address : t.to) {
    msg::Recipient r;
    r.props.Set(ot::PR_DISPLAY_NAME, address);
    r.props.Set(ot::PR_EMAIL_ADDRESS, address);
    r.props.Set(ot::PR_ADDRTYPE, std::string("SMTP"));
    r.props.Set(ot::PR_SMTP_ADDRESS, address);
    r.props.Set(ot::PR_RECIPIENT_TYPE, int64_t{1});
    m.recipients.push_back(std::move(r));
  }
  for (const TestAttachment& a : t.attachments) {
    msg::Attachment out;
    out.props.Set(ot::PR_ATTACH_METHOD, int64_t{1});
    out.props.Set(ot::PR_ATTACH_LONG_FILENAME, a.fileName);
    out.props.Set(ot::PR_ATTACH_FILENAME, a.fileName);
    out.props.Set(ot::PR_DISPLAY_NAME, a.fileName);
    // Optional properties are left out rather than written empty, so hidden = -1 gives an
    // attachment without the property, which differs from a stored 0.
    if (!a.contentId.empty())
      out.props.Set(ot::PR_ATTACH_CONTENT_ID, a.contentId);
    if (a.hidden >= 0)
      out.props.Set(ot::PR_ATTACHMENT_HIDDEN, int64_t{a.hidden});
    out.props.Set(ot::PR_ATTACH_DATA_BIN, msg::Binary{a.bytes});
    m.attachments.push_back(std::move(out));
  }
  msg::WriteMsgFile(m, path);
}

}  // namespace corvane::common::testing
