// RFC 5322 / MIME output of sent messages.
#include "sim/eml_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/com/guid.h"
#include "platform/outlook/constants.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/utf8.h"

namespace corvane::sim {

namespace {

constexpr size_t kMaxLine = 78;

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80 || (c < 0x20 && c != '\t'))
      return false;
  return true;
}

// Encoded words for text, split on character boundaries so each word stays
// within 75 characters.
std::vector<std::string> EncodedWords(std::string_view text) {
  std::vector<std::string> words;
  auto chars = runtime::utf8::Decode(text);
  size_t start = 0;
  const size_t kMaxBytes = 45;  // 60 base64 characters + 12 of framing
  for (size_t k = 0; k < chars.codes.size();) {
    size_t end = k;
    while (end < chars.codes.size() && chars.offsets[end + 1] - chars.offsets[start] <= kMaxBytes)
      ++end;
    if (end == k)
      end = k + 1;
    std::string_view piece =
        text.substr(chars.offsets[start], chars.offsets[end] - chars.offsets[start]);
    words.push_back("=?UTF-8?B?" +
                    EncodeBase64(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), 0) +
                    "?=");
    k = end;
    start = end;
  }
  return words;
}

// Joins header pieces with blanks, folding before a piece that would pass
// the line limit. used is the length already on the first line.
std::string Fold(const std::vector<std::string>& pieces, size_t used, const char* separator = " ") {
  std::string out;
  size_t line = used;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& p = pieces[i];
    std::string sep = i == 0 ? "" : separator;
    if (i > 0 && line + sep.size() + p.size() > kMaxLine) {
      // The separator's trailing blank becomes the fold.
      std::string head = sep;
      while (!head.empty() && head.back() == ' ')
        head.pop_back();
      out += head + "\r\n ";
      line = 1;
    } else {
      out += sep;
      line += sep.size();
    }
    out += p;
    line += p.size();
  }
  return out;
}

// A header token the store supplies (an address, a media type, a content
// id) without the control characters that would end the header line: a
// CR or LF there would start a header of its own.
std::string HeaderToken(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
      out += c;
  return out;
}

bool NeedsQuoting(std::string_view name) {
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == ' ')
      continue;
    if (std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
        std::string_view::npos)
      continue;
    return true;
  }
  return false;
}

std::string Boundary(const char* kind) {
  std::string g = com::GUID::New().ToString();
  std::string hex;
  for (char c : g)
    if (std::isxdigit(static_cast<unsigned char>(c)))
      hex += c;
  return std::string("----=_") + kind + "_" + hex;
}

std::string Param(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// name="..." / filename="..." parameters; RFC 2231 and an encoded word for
// non-ASCII names, which mail readers take in one form or the other.
std::string NameParams(const char* param, std::string_view fileName) {
  if (IsAscii(fileName))
    return std::string(param) + "=" + Param(fileName);
  std::string enc = std::string(param) + "*=UTF-8''";
  for (unsigned char c : fileName) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      enc += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      enc += buf;
    }
  }
  return enc;
}

std::string AddressList(const char* header, const std::vector<Mailbox>& list) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < list.size(); ++i)
    pieces.push_back(FormatMailbox(list[i]) + (i + 1 < list.size() ? "," : ""));
  return std::string(header) + ": " + Fold(pieces, std::string(header).size() + 2) + "\r\n";
}

// A text part, encoded straight onto the end of out.
void AppendTextPart(std::string& out, const char* subtype, std::string_view text) {
  out += "Content-Type: text/";
  out += subtype;
  out += "; charset=\"utf-8\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
  AppendQuotedPrintable(out, text);
  out += "\r\n";
}

// The message's body: its text part, or the text and the HTML as
// alternatives.
void AppendBody(std::string& out, const OutgoingMessage& m) {
  if (!m.htmlBody) {
    AppendTextPart(out, "plain", m.textBody);
    return;
  }
  const std::string b = Boundary("Alt");
  out += "Content-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n";
  out += "--" + b + "\r\n";
  AppendTextPart(out, "plain", m.textBody);
  out += "--" + b + "\r\n";
  AppendTextPart(out, "html", *m.htmlBody);
  out += "--" + b + "--\r\n";
}

}  // namespace

std::string EncodeBase64(const uint8_t* data, size_t size, size_t lineLength) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t col = 0;
  auto put = [&](char c) {
    if (lineLength && col == lineLength) {
      out += "\r\n";
      col = 0;
    }
    out += c;
    ++col;
  };
  for (size_t i = 0; i < size; i += 3) {
    uint32_t n = uint32_t{data[i]} << 16;
    if (i + 1 < size)
      n |= uint32_t{data[i + 1]} << 8;
    if (i + 2 < size)
      n |= data[i + 2];
    put(kAlphabet[(n >> 18) & 63]);
    put(kAlphabet[(n >> 12) & 63]);
    put(i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=');
    put(i + 2 < size ? kAlphabet[n & 63] : '=');
  }
  return out;
}

std::string EncodeQuotedPrintable(std::string_view text) {
  std::string out;
  AppendQuotedPrintable(out, text);
  return out;
}

namespace {

// A byte quoted-printable writes as it is: printable ASCII but '=', and a
// space or tab that does not end its line.
bool IsLiteral(unsigned char ch, bool last) {
  return (ch >= 33 && ch <= 126 && ch != '=') || ((ch == ' ' || ch == '\t') && !last);
}

}  // namespace

void AppendQuotedPrintable(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  // The bytes that may be written as they are inside a line.
  static const std::array<bool, 256> kLiteral = [] {
    std::array<bool, 256> t{};
    for (int ch = 0; ch < 256; ++ch)
      t[static_cast<size_t>(ch)] = IsLiteral(static_cast<unsigned char>(ch), false);
    return t;
  }();
  // Written straight into room for the worst case (every byte escaped, a
  // soft break every 25 escapes), then cut to what was written.
  const size_t at = out.size();
  out.resize(at + text.size() * 3 + (text.size() / 25 + 2) * 3 + 2);
  char* const base = out.data() + at;
  char* w = base;
  const char* p = text.data();
  const char* const stop = p + text.size();
  while (true) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
    const char* lineEnd = nl ? nl : stop;
    if (lineEnd > p && lineEnd[-1] == '\r')
      --lineEnd;
    size_t col = 0;
    for (const char* c = p; c < lineEnd; ++c) {
      // A run of bytes written as they are, up to the room left on the line.
      const char* run = c;
      const char* const room = c + std::min<std::ptrdiff_t>(lineEnd - c, 75 - col);
      while (run < room && kLiteral[static_cast<unsigned char>(*run)])
        ++run;
      // A space or tab that ends its line is escaped, not written as it is.
      if (run == lineEnd && run > c && (run[-1] == ' ' || run[-1] == '\t'))
        --run;
      if (run > c) {
        std::memcpy(w, c, static_cast<size_t>(run - c));
        w += run - c;
        col += static_cast<size_t>(run - c);
        c = run - 1;
        continue;
      }
      const auto ch = static_cast<unsigned char>(*c);
      const bool literal = IsLiteral(ch, c + 1 == lineEnd);
      const size_t size = literal ? 1 : 3;
      // Keep room for the soft break "=" within 76 characters.
      if (col + size > 75) {
        *w++ = '=';
        *w++ = '\r';
        *w++ = '\n';
        col = 0;
      }
      if (literal) {
        *w++ = static_cast<char>(ch);
      } else {
        *w++ = '=';
        *w++ = kHex[ch >> 4];
        *w++ = kHex[ch & 15];
      }
      col += size;
    }
    if (!nl)
      break;
    *w++ = '\r';
    *w++ = '\n';
    p = nl + 1;
  }
  out.resize(at + static_cast<size_t>(w - base));
}

std::string EncodeHeaderText(std::string_view name, std::string_view value) {
  std::vector<std::string> pieces;
  if (IsAscii(value) && value.find("=?") == std::string_view::npos) {
    size_t i = 0;
    while (i < value.size()) {
      size_t sp = value.find(' ', i);
      pieces.emplace_back(
          value.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
      if (sp == std::string_view::npos)
        break;
      i = sp + 1;
    }
  } else {
    pieces = EncodedWords(value);
  }
  return Fold(pieces, name.size() + 2);
}

std::string FormatMailbox(const Mailbox& box) {
  // A display name's line breaks and other control characters are blanks:
  // mail readers refuse a name holding them, even inside an encoded word.
  Mailbox m{box.name, HeaderToken(box.address)};
  for (char& c : m.name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  const std::string& address = m.address;
  if (m.name.empty() || m.name == box.address)
    return address;
  std::string display;
  if (!IsAscii(m.name)) {
    auto words = EncodedWords(m.name);
    for (size_t i = 0; i < words.size(); ++i)
      display += (i ? " " : "") + words[i];
  } else if (NeedsQuoting(m.name)) {
    display = Param(m.name);
  } else {
    display = m.name;
  }
  return display + " <" + address + ">";
}

std::string Rfc5322Date(com::Date d) {
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                kDays[runtime::Weekday(d) - 1], runtime::Day(d), kMonths[runtime::Month(d) - 1],
                runtime::Year(d), runtime::Hour(d), runtime::Minute(d), runtime::Second(d));
  return buf;
}

com::Date MessageDateOf(const outlook::MailItem& mail) {
  const com::Date received = mail.ReceivedTime();
  if (!outlook::IsNoDate(received))
    return received;
  if (mail.Sent() && !outlook::IsNoDate(mail.SentOn()))
    return mail.SentOn();
  return mail.LastModificationTime();
}

std::string WriteEml(const OutgoingMessage& m) {
  std::string out;
  // Room for the bodies as quoted-printable usually needs it.
  out.reserve(2048 + (m.textBody.size() + (m.htmlBody ? m.htmlBody->size() : 0)) * 11 / 10);
  out += "Date: " + Rfc5322Date(m.date) + "\r\n";
  // A message without a sender (a draft, a note) has no From line at all
  // rather than an empty one.
  if (!HeaderToken(m.from.address).empty())
    out += "From: " + FormatMailbox(m.from) + "\r\n";
  if (m.sender && !HeaderToken(m.sender->address).empty())
    out += "Sender: " + FormatMailbox(*m.sender) + "\r\n";
  if (!m.to.empty())
    out += AddressList("To", m.to);
  if (!m.cc.empty())
    out += AddressList("Cc", m.cc);
  out += "Subject: " + EncodeHeaderText("Subject", m.subject) + "\r\n";
  out += "Message-ID: <" + HeaderToken(m.messageId) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";

  if (m.attachments.empty()) {
    AppendBody(out, m);
    return out;
  }

  std::string b = Boundary("Mixed");
  out += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n\r\n";
  out += "--" + b + "\r\n";
  AppendBody(out, m);
  for (const auto& a : m.attachments) {
    out += "--" + b + "\r\n";
    out +=
        "Content-Type: " + HeaderToken(a.mimeType) + "; " + NameParams("name", a.fileName) + "\r\n";
    out += "Content-Disposition: attachment; " + NameParams("filename", a.fileName) + "\r\n";
    if (!a.contentId.empty())
      out += "Content-ID: <" + HeaderToken(a.contentId) + ">\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += EncodeBase64(a.data.data(), a.data.size()) + "\r\n";
  }
  out += "--" + b + "--\r\n";
  return out;
}

}  // namespace corvane::sim
