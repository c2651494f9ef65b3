// Data e-mails: lookup, making, load and save of a saved table (see
// data_email.h).
#include "savedata/data_email.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "common/merge_fields.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "platform/ado/stream.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::savedata {
namespace {

// Keeps a recordset in the body of a mail item: finds or makes the item, opens its XML as a table
// and writes a table back. A load runs from the item's body through TableTextOf to
// OpenTableFromText; a save turns the recordset into text with TableXmlOf and hands it to
// WriteDataMailBody, which tests the present body first. Errors raised on the way end in
// LoadDataTable and SaveDataTable, which turn them into a message and False. No state is kept here
// between calls.
constexpr const char* kCrLf = "\r\n";
// Two bytes in UTF-8, so a match in RemoveNoBreakSpaces has to step over one byte more than its
// loop does by itself.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The error a save raises for a body that is not a table.
constexpr const char* kDamagedBodyText =
    "The data e-mail does not hold a readable table; it was left unchanged";

// RedemptionCleanup now and again when the scope ends, however it ends.
class LibraryCleanup {
 public:
  LibraryCleanup() { common::RedemptionCleanup(); }
  // Locals are destroyed in reverse order, so a safe item declared after this object is released
  // before the second cleanup runs; keep that order of declaration.
  ~LibraryCleanup() { common::RedemptionCleanup(); }
  LibraryCleanup(const LibraryCleanup&) = delete;
  LibraryCleanup& operator=(const LibraryCleanup&) = delete;
};

std::shared_ptr<safeitems::SafeMailItem> SafeMailOf(const outlook::MailItemPtr& mail) {
  auto safe = common::NewSafeMailItem();
  safe->SetItem(mail);
  return safe;
}

std::string FolderPathSetting() {
  return common::GetSettingValue("FolderPath", "");
}

}  // namespace

std::string JoinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    // A flag rather than a test for empty text, so that a blank first line still gets its break:
    // "" and "a" give CR LF and then "a".
    if (!first)
      text += kCrLf;
    text += line;
    first = false;
  }
  return text;
}

std::string FolderNotFoundText(const std::string& folderPath) {
  return "Unable to load list from the folder " + folderPath + " as the folder could not be found!";
}

void ShowFolderNotFound() {
  forms::MsgBox(FolderNotFoundText(FolderPathSetting()), forms::vbCritical, common::AppTitle());
}

std::string CorruptedDataText(const DataEmailKind& kind) {
  const std::string subject = kind.quoteSubject ? "'" + kind.subject + "'" : kind.subject;
  return kind.corruptedOpening + kCrLf + kCrLf + "This data is saved in an e-mail labeled " +
         subject + " in the folder " + FolderPathSetting() +
         ". This error can only occur if someone has changed the e-mail by hand." + kCrLf + kCrLf +
         "You can correct this by:" + kCrLf + "1. Deleting/renaming your old data email so that " +
         common::AppTitle() + " can automatically make a new email to save its data OR" + kCrLf +
         "2. Manually fixing the error in the data email";
}

outlook::MailItemPtr FindDataMail(const outlook::FolderPtr& folder, const std::string& subject) {
  outlook::ItemsPtr items = folder->Items();
  const int32_t count = items->Count();
  for (int32_t i = 1; i <= count; ++i) {
    outlook::OutlookItemPtr item = items->Item(i);
    if (!item || item->Subject() != subject)
      continue;
    // Only a mail item can be a data e-mail; a post with the subject is not.
    if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item))
      return mail;
  }
  return nullptr;
}

outlook::MailItemPtr GetDataMail(
    const DataEmailKind& kind,
    const std::function<outlook::MailItemPtr(outlook::FolderPtr&)>& make) {
  outlook::FolderPtr folder;
  try {
    folder = common::GetSettingsFolder();
  } catch (...) {
    folder = nullptr;
  }
  if (!folder) {
    ShowFolderNotFound();
    return nullptr;
  }
  if (outlook::MailItemPtr mail = FindDataMail(folder, kind.subject))
    return mail;
  // The maker may return nullptr too, and what it raises goes on to the caller, since only the
  // folder lookup above is guarded.
  return make(folder);
}

outlook::MailItemPtr MakeDataMail(const outlook::FolderPtr& folder, const DataEmailKind& kind) {
  auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
  if (!mail)
    throw com::ComError(com::err::kObjectVariableNotSet);
  mail->SetSubject(kind.subject);
  {
    LibraryCleanup cleanup;
    auto safe = SafeMailOf(mail);
    safe->SetBody(kind.initialBody);
    if (!common::Globals().gblnGoogleApp)
      safe->Save();
  }
  outlook::MailItemPtr moved;
  try {
    moved = outlook::As<outlook::MailItem>(mail->Move(folder));
  } catch (...) {
    moved = nullptr;
  }
  if (moved)
    return moved;
  // The item would stay in Drafts, where no lookup finds it, and every
  // later lookup would make another: remove it and say the folder failed.
  try {
    // An error here is dropped so that the folder message still appears and the caller still gets
    // nullptr.
    mail->Delete();
  } catch (...) {
  }
  ShowFolderNotFound();
  return nullptr;
}

// One pass that tracks whether it is in a tag and in a quoted value. With _ for a no-break space,
// b='x_y'_c='z' inside a tag becomes b='xy' c='z' under Everywhere and b='x_y' c='z' under
// OutsideValues.
std::string RemoveNoBreakSpaces(std::string_view text, NoBreakSpaces rule) {
  std::string out;
  out.reserve(text.size());
  bool inTag = false;
  char quote = 0;  // the quote of the attribute value being read, or 0
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, kNoBreakSpace.size()) == kNoBreakSpace) {
      if (quote == 0) {
        // A blank keeps attributes that it stood between apart.
        out += ' ';
        ++i;
        continue;
      }
      // Under OutsideValues the character is kept: this first byte is copied below and the second,
      // which alone cannot match, on the next turn.
      if (rule == NoBreakSpaces::Everywhere) {
        ++i;
        continue;
      }
    }
    const char c = text[i];
    // A value ends only at the quote mark that opened it, so the other mark and a closing bracket
    // inside it are plain text. Quotes count only within a tag, so an apostrophe between tags
    // opens nothing.
    if (quote != 0) {
      if (c == quote)
        quote = 0;
    } else if (inTag) {
      if (c == '\'' || c == '"')
        quote = c;
      else if (c == '>')
        inTag = false;
    } else if (c == '<') {
      inTag = true;
    }
    out += c;
  }
  return out;
}

std::string TableTextOf(const std::string& body, NoBreakSpaces rule) {
  return RemoveNoBreakSpaces(common::GetXML_Only(body), rule);
}

void OpenTableFromText(ado::Recordset& rs, const std::string& text) {
  auto stream = ado::Stream::Create();
  stream->Open();
  stream->WriteText(text);
  // Writing leaves the position at the end, and the recordset reads from the current position:
  // without the rewind it would find no table.
  stream->SetPosition(0);
  rs.Open(*stream);
}

std::string TableXmlOf(ado::Recordset& rs) {
  auto stream = ado::Stream::Create();
  stream->Open();
  rs.Save(*stream, ado::adPersistXML);
  stream->SetPosition(0);
  return stream->ReadText();
}

bool IsReadableTable(const std::string& body, NoBreakSpaces rule) {
  try {
    // The trial uses a recordset of its own and the same steps as LoadDataTable, so a body that
    // passes here opens there too under the same rule.
    auto rs = ado::Recordset::Create();
    OpenTableFromText(*rs, TableTextOf(body, rule));
    return true;
  } catch (...) {
    return false;
  }
}

std::string ReadDataMailBody(const outlook::MailItemPtr& mail) {
  return SafeMailOf(mail)->Body();
}

void WriteDataMailBody(const outlook::MailItemPtr& mail, const std::string& text,
                       NoBreakSpaces rule) {
  auto safe = SafeMailOf(mail);
  // The test comes before SetBody and reads the body through the same safe item that then writes
  // it.
  if (!IsReadableTable(safe->Body(), rule))
    throw com::ComError(com::err::kInvalidProcedureCall, kDamagedBodyText, "Corvane");
  safe->SetBody(text);
  safe->Save();
}

bool LoadDataTable(const DataEmailKind& kind, const std::function<outlook::MailItemPtr()>& get,
                   ado::RecordsetPtr& rs, const std::function<void(ado::Recordset&)>& afterOpen) {
  try {
    // The caller's pointer is replaced before the item is looked up, so a later failure leaves it
    // on a new recordset, not on the table of an earlier load.
    rs = ado::Recordset::Create();
    outlook::MailItemPtr mail = get();
    if (!mail)
      return false;
    LibraryCleanup cleanup;
    OpenTableFromText(*rs, TableTextOf(ReadDataMailBody(mail), kind.noBreakSpaces));
    // An error in afterOpen counts as damaged data too, although by then the recordset is open.
    if (afterOpen)
      afterOpen(*rs);
    return true;
  } catch (...) {
    forms::MsgBox(CorruptedDataText(kind), forms::vbInformation, common::AppTitle());
    return false;
  }
}

bool SaveDataTable(const DataEmailKind& kind, const std::function<outlook::MailItemPtr()>& get,
                   const com::Variant& rs) {
  try {
    auto recordset = std::dynamic_pointer_cast<ado::Recordset>(rs.AsObject());
    if (!recordset)
      throw com::ComError(com::err::kObjectVariableNotSet);
    // The text is made before the lookup, so a recordset that cannot be written raises before the
    // getter can make a new data e-mail.
    const std::string text = TableXmlOf(*recordset);
    outlook::MailItemPtr mail = get();
    if (!mail) {
      forms::MsgBox("Unable to find mail item that is used to save e-mail addresses",
                    forms::vbCritical, "Error: " + kind.saveName + " - " + common::AppTitle());
      return false;
    }
    LibraryCleanup cleanup;
    WriteDataMailBody(mail, text, kind.noBreakSpaces);
    return true;
  } catch (...) {
    const com::ComError error = common::CurrentError(kind.saveName);
    forms::MsgBox("Error: " + error.Description(), forms::vbCritical,
                  "Error:" + kind.saveName + " - " + common::AppTitle());
    return false;
  }
}

}  // namespace corvane::savedata
