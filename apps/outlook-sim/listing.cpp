// Listing a folder's items and exporting its messages as .eml files.
#include "listing.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "header_text.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/dates.h"
#include "sim/eml_writer.h"

namespace corvane::outlooksim {
namespace {

// Prints a folder's items as text and writes its mails and posts out as .eml files. ListFolder
// reads each item through the object model and escapes its text, so that a subject cannot break
// the layout. ExportFolder first checks that no target file exists, then fills an OutgoingMessage
// per item with the recipient and attachment helpers and hands the finished text to WriteWhole.
// Files are numbered by the item's position in the folder, so both passes must count alike.
const char* KindOf(outlook::OlObjectClass c) {
  using C = outlook::OlObjectClass;
  switch (c) {
    case C::olMail:
      return "mail";
    case C::olPost:
      return "post";
    case C::olReport:
      return "report";
    case C::olContact:
      return "contact";
    case C::olDistributionList:
      return "list";
    case C::olAppointment:
      return "appointment";
    case C::olMeetingRequest:
      return "meeting";
    case C::olTask:
      return "task";
    default:
      return "item";
  }
}

std::string AttachmentNames(const outlook::AttachmentsPtr& attachments) {
  std::string names;
  for (int32_t i = 1; i <= attachments->Count(); ++i) {
    if (!names.empty())
      names += ", ";
    names += attachments->Item(i)->FileName();
  }
  return names;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The attachments' bytes, through the object model's SaveAsFile.
void AddAttachments(const outlook::AttachmentsPtr& attachments, const std::filesystem::path& work,
                    sim::OutgoingMessage& m) {
  for (int32_t i = 1; i <= attachments->Count(); ++i) {
    outlook::AttachmentPtr a = attachments->Item(i);
    // SaveAsFile delivers to a path, not to memory, so the bytes take a detour through a temporary
    // file in the export folder. It is removed before the next attachment is saved.
    std::filesystem::path tmp = work / (".attachment-" + std::to_string(i) + ".tmp");
    a->SaveAsFile(tmp);
    sim::OutgoingMessage::Attachment att;
    att.fileName = a->FileName();
    att.mimeType = "application/octet-stream";
    att.data = ReadAll(tmp);
    std::filesystem::remove(tmp);
    m.attachments.push_back(std::move(att));
  }
}

void AddRecipients(const outlook::RecipientsPtr& recipients, sim::OutgoingMessage& m) {
  for (int32_t i = 1; i <= recipients->Count(); ++i) {
    outlook::RecipientPtr r = recipients->Item(i);
    sim::Mailbox box{r->Name(), r->Address()};
    // Any type other than Cc or Bcc is filed under To, so no recipient is lost.
    switch (r->Type()) {
      case outlook::OlMailRecipientType::olCC:
        m.cc.push_back(box);
        break;
      case outlook::OlMailRecipientType::olBCC:
        m.bcc.push_back(box);
        break;
      default:
        m.to.push_back(box);
    }
  }
}

// Writes to a neighbouring ".tmp" file and renames it, so `path` never holds a half-written
// message. Being in the same folder keeps both names on one file system, which rename needs. On
// failure the temporary file is removed and an exception thrown.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out)
      throw std::runtime_error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    out << text;
    // Pushes the buffered text out now, so that a write error shows in the check below and not
    // unnoticed in the destructor. The enclosing block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      // Saved first, because removing the file may change errno.
      const int error = errno;
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      throw std::runtime_error("cannot write " + tmp.string() + ": " + std::strerror(error));
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // A separate error code, so that `ec` still holds the rename's reason for the message.
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
  }
}

// The file an exported item is written to: "item-0001.eml".
std::string ExportFileName(int32_t index) {
  // Position 7 gives "item-0007.eml". The width is a minimum: 12345 gives "item-12345.eml".
  std::ostringstream name;
  name << "item-" << std::setw(4) << std::setfill('0') << index << ".eml";
  return name.str();
}

// Has to name the same types that ExportFolder casts to; a type exported there but absent here
// would escape the check for existing files.
bool IsMessage(const outlook::OutlookItemPtr& item) {
  return std::dynamic_pointer_cast<outlook::MailItem>(item) ||
         std::dynamic_pointer_cast<outlook::PostItem>(item);
}

}  // namespace

// Joins the recipients in their own order, marking Cc and Bcc ones and leaving To ones bare, as in
// "Ann; Cc: Bob".
std::string RecipientLine(const outlook::MailItemPtr& mail) {
  std::string line;
  outlook::RecipientsPtr recipients = mail->Recipients();
  for (int32_t i = 1; i <= recipients->Count(); ++i) {
    outlook::RecipientPtr r = recipients->Item(i);
    if (!line.empty())
      line += "; ";
    if (r->Type() == outlook::OlMailRecipientType::olCC)
      line += "Cc: ";
    else if (r->Type() == outlook::OlMailRecipientType::olBCC)
      line += "Bcc: ";
    line += r->Name();
    // An address equal to the name is left out, so that it does not appear twice.
    if (!r->Address().empty() && r->Address() != r->Name())
      line += " <" + r->Address() + ">";
  }
  return line;
}

void ListFolder(const outlook::FolderPtr& folder, std::ostream& out) {
  outlook::ItemsPtr items = folder->Items();
  const int32_t count = items->Count();
  out << EscapeControls(folder->FolderPath()) << ": " << count << (count == 1 ? " item" : " items")
      << "\n";
  for (int32_t i = 1; i <= count; ++i) {
    outlook::OutlookItemPtr item = items->Item(i);
    // std::left stays set on the stream, so std::right restores the alignment that the next item's
    // number relies on; setw covers just the one value after it.
    out << std::setw(4) << i << "  " << std::left << std::setw(8) << KindOf(item->Class())
        << std::right << EscapeControls(item->Subject());
    if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item)) {
      std::string to = RecipientLine(mail);
      if (!to.empty())
        out << "\n        To: " << EscapeControls(to);
      std::string attached = AttachmentNames(mail->Attachments());
      if (!attached.empty())
        out << "\n        Attachments: " << EscapeControls(attached);
      // kNoDate stands for a mail without deferred delivery. In the format "nn" is minutes, as
      // "mm" is the month.
      if (mail->DeferredDeliveryTime() != outlook::kNoDate)
        out << "\n        Deferred until: "
            << runtime::FormatDate(mail->DeferredDeliveryTime(), "yyyy-mm-dd hh:nn:ss");
    } else if (auto post = std::dynamic_pointer_cast<outlook::PostItem>(item)) {
      std::string attached = AttachmentNames(post->Attachments());
      if (!attached.empty())
        out << "\n        Attachments: " << EscapeControls(attached);
    }
    const std::string categories = item->Categories();
    if (!categories.empty())
      out << "\n        Categories: " << EscapeControls(categories);
    out << "\n";
  }
}

// Two passes: the first refuses if any target exists, the second writes. An error during the
// second leaves the files written before it in place.
ExportReport ExportFolder(const outlook::FolderPtr& folder, const std::filesystem::path& dir,
                          std::ostream& out) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec)
    throw std::runtime_error("cannot make the folder " + dir.string() + ": " + ec.message());
  ExportReport report;
  outlook::ItemsPtr items = folder->Items();
  // An earlier export's files are never replaced: refused before anything is written.
  for (int32_t i = 1; i <= items->Count(); ++i) {
    const std::filesystem::path target = dir / ExportFileName(i);
    // Only messages are checked, because other items get no file and a file at their number is not
    // in the way.
    if (IsMessage(items->Item(i)) && std::filesystem::exists(target, ec))
      throw std::runtime_error(target.string() +
                               " exists (from an earlier export?); nothing was written: export "
                               "into an empty folder, or remove it first");
  }
  for (int32_t i = 1; i <= items->Count(); ++i) {
    outlook::OutlookItemPtr item = items->Item(i);
    sim::OutgoingMessage m;
    m.subject = item->Subject();
    m.textBody = item->Body();
    // Built from the EntryID and a fixed suffix, so the id depends on the item and not on the time
    // of the export.
    m.messageId = item->EntryID() + "@corvane.sim";
    if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item)) {
      m.from = {mail->SenderName(), mail->SenderEmailAddress()};
      AddRecipients(mail->Recipients(), m);
      // The HTML body is added just for items in HTML format; the plain text set above goes along
      // in either case.
      if (mail->BodyFormat() == outlook::OlBodyFormat::olFormatHTML)
        m.htmlBody = mail->HTMLBody();
      AddAttachments(mail->Attachments(), dir, m);
      m.date = sim::MessageDateOf(*mail);
    } else if (auto post = std::dynamic_pointer_cast<outlook::PostItem>(item)) {
      m.from = {post->SenderName(), post->SenderEmailAddress()};
      if (post->BodyFormat() == outlook::OlBodyFormat::olFormatHTML)
        m.htmlBody = post->HTMLBody();
      AddAttachments(post->Attachments(), dir, m);
      // A post takes its last modification as its date, whereas a mail's date comes from
      // MessageDateOf.
      m.date = post->LastModificationTime();
    } else {
      // Skipping is reported but is no error. The number stays unused, so the file names can have
      // gaps.
      ++report.skipped;
      out << "not exported: item " << i << " (" << KindOf(item->Class()) << ") \""
          << EscapeControls(item->Subject()) << "\" is not a message\n";
      continue;
    }
    WriteWhole(dir / ExportFileName(i), sim::WriteEml(m));
    ++report.written;
  }
  out << "exported " << report.written << (report.written == 1 ? " message" : " messages") << " of "
      << EscapeControls(folder->FolderPath()) << " to " << dir.string() << "\n";
  return report;
}

}  // namespace corvane::outlooksim
