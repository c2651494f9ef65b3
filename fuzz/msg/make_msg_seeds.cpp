// Writes the fuzz seeds of the .msg reader with our own writer: a small
// message with a recipient, an attachment with a content id, an embedded
// message, named properties and a stored RTF body; and one bare message.
// Usage: make_msg_seeds <folder>
#include <filesystem>
#include <iostream>

#include "sim/msg/compressed_rtf.h"
#include "sim/msg/msg_file.h"

namespace msg = corvane::sim::msg;
namespace ot = corvane::outlook::tags;
using corvane::outlook::PropTag;
using corvane::outlook::PropType;

// Builds one rich message in memory and writes it as full.msg, then writes bare.msg, which has a
// subject and no recipients, attachments or named properties. Each recipient and attachment is
// filled in before it is copied into the message, so later changes to the local object would not
// reach the file. Any argument count other than one folder prints the usage and returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_msg_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  msg::Message m;
  m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
  m.props.Set(ot::PR_SUBJECT, std::string("Hello [FirstName]"));
  m.props.Set(ot::PR_BODY, std::string("Dear [FirstName]"));
  // The cid:a@b reference matches the content id of the a.png attachment below.
  m.props.Set(ot::PR_HTML, msg::Binary{"<p>Dear [FirstName]<img src=\"cid:a@b\"></p>"});
  m.props.Set(ot::PR_RTF_COMPRESSED, msg::Binary{msg::WrapRtf("{\\rtf1 Dear}")});
  m.props.Set(ot::PR_MESSAGE_FLAGS, int64_t{1});
  m.props.Set(ot::PR_CLIENT_SUBMIT_TIME, msg::FileTime{133000000000000000ull});
  // Ids from 0x8000 up have no fixed meaning, so each one set here needs an entry under the same
  // id in m.names. The first is named by a string, the second by the number 0x8514.
  m.props.Set(PropTag(0x8000, PropType::Unicode), std::string("1"));
  m.props.Set(PropTag(0x8001, PropType::MvUnicode), std::vector<std::string>{"a", "b"});
  m.names[0x8000] = {corvane::outlook::propset::PublicStrings(), std::nullopt, "AddEditTemplate"};
  m.names[0x8001] = {corvane::outlook::propset::Common(), 0x8514, ""};
  msg::Recipient r;
  r.props.Set(ot::PR_DISPLAY_NAME, std::string("Bob"));
  r.props.Set(ot::PR_EMAIL_ADDRESS, std::string("bob@example.com"));
  r.props.Set(ot::PR_RECIPIENT_TYPE, int64_t{1});
  m.recipients.push_back(r);
  msg::Attachment a;
  a.props.Set(ot::PR_ATTACH_METHOD, int64_t{1});
  a.props.Set(ot::PR_ATTACH_LONG_FILENAME, std::string("a.png"));
  a.props.Set(ot::PR_ATTACH_CONTENT_ID, std::string("a@b"));
  a.props.Set(ot::PR_ATTACHMENT_HIDDEN, int64_t{1});
  a.props.Set(ot::PR_ATTACH_DATA_BIN, msg::Binary{"PNG"});
  m.attachments.push_back(a);
  msg::Attachment e;
  // This attachment carries a whole message in embedded instead of bytes in PR_ATTACH_DATA_BIN.
  e.props.Set(ot::PR_ATTACH_METHOD, int64_t{5});
  e.embedded = std::make_shared<msg::Message>();
  e.embedded->props.Set(ot::PR_SUBJECT, std::string("inner"));
  m.attachments.push_back(e);
  msg::WriteMsgFile(m, folder / "full.msg");
  msg::Message bare;
  bare.props.Set(ot::PR_SUBJECT, std::string("x"));
  msg::WriteMsgFile(bare, folder / "bare.msg");
  return 0;
}
