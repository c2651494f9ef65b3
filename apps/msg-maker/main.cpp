// msg-maker: writes an Outlook message file (.msg) from a short text
// description, with the project's own .msg writer. The build makes the
// shipped default templates and the introduction e-mails with it.
//
// usage: msg-maker DESCRIPTION OUTPUT.msg
//
// The description is header lines, an empty line and the HTML body:
//   Subject: <text>                 the subject (required)
//   Sent: <yyyy-mm-dd hh:mm>        a sent message, submitted then (UTC);
//                                   without it the message is an unsent draft
//   From: <name> <address>          the sender of a sent message
//   To: <name> <address>            a To recipient (any number)
// The plain-text body is the HTML body without its tags.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/outlook/proptag.h"
#include "sim/msg/message.h"
#include "sim/msg/msg_file.h"

namespace {

namespace msg = corvane::sim::msg;
namespace ot = corvane::outlook::tags;
namespace flag = corvane::outlook::msgflag;

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  const size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "Name <address>" as its two parts.
std::pair<std::string, std::string> NameAndAddress(const std::string& text) {
  const size_t lt = text.find('<');
  const size_t gt = text.find('>', lt);
  if (lt == std::string::npos || gt == std::string::npos)
    return {Trim(text), Trim(text)};
  return {Trim(text.substr(0, lt)), Trim(text.substr(lt + 1, gt - lt - 1))};
}

// The text of an HTML body: tags dropped, paragraph and line breaks kept as
// CR LF, the common entities read.
std::string PlainText(const std::string& html) {
  std::string out;
  bool inTag = false;
  std::string tag;
  for (char c : html) {
    if (inTag) {
      if (c == '>') {
        inTag = false;
        const std::string t = tag.substr(0, tag.find(' '));
        if (t == "/p" || t == "br" || t == "br/" || t == "/h1" || t == "/h2" || t == "/li")
          out += "\r\n";
      } else {
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      continue;
    }
    if (c == '<') {
      inTag = true;
      tag.clear();
    } else if (c != '\n' && c != '\r') {
      out += c;
    }
  }
  for (auto [from, to] : {std::pair<std::string, std::string>{"&nbsp;", " "},
                          {"&amp;", "&"},
                          {"&lt;", "<"},
                          {"&gt;", ">"},
                          {"&quot;", "\""}}) {
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  }
  return out;
}

// "yyyy-mm-dd hh:mm" as a FILETIME.
msg::FileTime TimeOf(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5)
    throw std::runtime_error("a time is written yyyy-mm-dd hh:mm: " + text);
  // Days from the civil date (proleptic Gregorian), then ticks since 1601.
  const int yy = y - (mo <= 2);
  const int era = (yy >= 0 ? yy : yy - 399) / 400;
  const int yoe = yy - era * 400;
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days1970 = static_cast<long long>(era) * 146097 + doe - 719468;
  const long long seconds = (days1970 + 134774) * 86400LL + h * 3600LL + mi * 60LL;
  return msg::FileTime{static_cast<uint64_t>(seconds) * 10000000ULL};
}

msg::Recipient RecipientOf(const std::string& text) {
  const auto [name, address] = NameAndAddress(text);
  msg::Recipient r;
  r.props.Set(ot::PR_DISPLAY_NAME, name);
  r.props.Set(ot::PR_EMAIL_ADDRESS, address);
  r.props.Set(ot::PR_ADDRTYPE, std::string("SMTP"));
  r.props.Set(ot::PR_SMTP_ADDRESS, address);
  r.props.Set(ot::PR_RECIPIENT_TYPE, int64_t{1});
  return r;
}

msg::Message Describe(std::istream& in) {
  msg::Message m;
  m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
  std::string line;
  std::string subject;
  bool sent = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty())
      break;
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
      throw std::runtime_error("not a header line: " + line);
    const std::string key = line.substr(0, colon);
    const std::string value = Trim(line.substr(colon + 1));
    if (key == "Subject") {
      subject = value;
    } else if (key == "Sent") {
      sent = true;
      m.props.Set(ot::PR_CLIENT_SUBMIT_TIME, TimeOf(value));
      m.props.Set(ot::PR_MESSAGE_DELIVERY_TIME, TimeOf(value));
    } else if (key == "From") {
      const auto [name, address] = NameAndAddress(value);
      for (auto [nameTag, typeTag, addressTag] :
           {std::tuple{ot::PR_SENDER_NAME, ot::PR_SENDER_ADDRTYPE, ot::PR_SENDER_EMAIL_ADDRESS},
            std::tuple{ot::PR_SENT_REPRESENTING_NAME, ot::PR_SENT_REPRESENTING_ADDRTYPE,
                       ot::PR_SENT_REPRESENTING_EMAIL_ADDRESS}}) {
        m.props.Set(nameTag, name);
        m.props.Set(typeTag, std::string("SMTP"));
        m.props.Set(addressTag, address);
      }
    } else if (key == "To") {
      m.recipients.push_back(RecipientOf(value));
    } else {
      throw std::runtime_error("unknown header: " + key);
    }
  }
  if (subject.empty())
    throw std::runtime_error("the description names no Subject");
  std::ostringstream body;
  body << in.rdbuf();
  const std::string html = body.str();
  m.props.Set(ot::PR_SUBJECT, subject);
  m.props.Set(ot::PR_BODY, PlainText(html));
  m.props.Set(ot::PR_HTML, msg::Binary{html});
  m.props.Set(msg::tags::PR_INTERNET_CPID, int64_t{65001});
  m.props.Set(ot::PR_MESSAGE_FLAGS, int64_t{sent ? flag::kRead : flag::kRead | flag::kUnsent});
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: msg-maker DESCRIPTION OUTPUT.msg\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
      throw std::runtime_error(std::string("cannot read ") + argv[1]);
    msg::WriteMsgFile(Describe(in), argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "msg-maker: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
