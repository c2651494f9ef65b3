// The default-template import and the introduction e-mail (see
// default_templates.h).
//
// A message file becomes a template in two steps: the file is copied whole
// onto a new message of the Templates folder (the intermediate copy); a
// sent or received message stays so, any other is rebuilt as a fresh
// e-mail holding only the subject, the HTML body and the attachments (with
// their hidden flags, content ids and display names), and the intermediate
// copy is deleted.
#include "common/default_templates.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/item_tests.h"
#include "common/mailbox_folders.h"
#include "common/merge_start.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/template_attachments.h"
#include "common/trace.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"
#include "platform/win/files.h"
#include "preview/temp_files.h"

namespace corvane::common {
namespace {

// Turns message files into mailbox items: a folder of them into templates, and one introduction
// file into an Inbox message. Messages pass between the Outlook object model and the safe-item
// session by entry id, so each is saved before its id is read. The ids also record how far a copy
// has come, and the clean-up steps use them to decide what to delete. Settings remember finished
// work, so a later start does not repeat it.
constexpr int32_t PR_ATTACH_CONTENT_ID = 0x3712001F;
constexpr int32_t PR_ATTACHMENT_HIDDEN = 0x7FFE000B;
constexpr int32_t PR_ATTACHMENT_FLAGS = 0x7FFD0003;
constexpr int32_t PR_ATTR_HIDDEN = 0x10F4000B;
constexpr int32_t kPidLidSmartNoAttach = 0x8514;
constexpr std::string_view kPsetidCommon = "{00062008-0000-0000-C000-000000000046}";
// A property tag keeps its type in the low 16 bits; the two hidden tags above end in the same
// 000B.
constexpr int32_t kPtBoolean = 0x000B;

std::shared_ptr<outlook::Application> App() {
  return outlook::As<outlook::Application>(OutlookAppEnsure());
}

// A property that is not set becomes "", which lets later tests tell it from one that reads
// "False".
std::string TextOf(const com::Variant& v) {
  return v.IsEmpty() ? std::string() : runtime::CStr(v);
}

// The table row of one attachment of the copy.
TemplateAttachmentRow RowOf(safeitems::SafeAttachment& a) {
  // The values are positional and must follow the field order of the row type. The attachment type
  // is stored as text and turned back into a number when the file is added.
  return {TextOf(a.Fields(com::Variant(PR_ATTACH_CONTENT_ID))), a.DisplayName(), a.FileName(),
          TextOf(a.Fields(com::Variant(PR_ATTACHMENT_HIDDEN))), std::to_string(a.Type())};
}

// The attachments saved from the copy, added to the new template and given
// back their properties; all inline marks the message as one without
// attachments the user sees.
void AttachmentsRestore(const std::string& newId, const std::string& work,
                        const TemplateAttachmentTable& table) {
  const std::string version = GetOutlookVersion();
  auto item = App()->GetNamespace("MAPI")->GetItemFromID(newId);
  // The lookup returns a general item, so anything other than an e-mail stops here with a type
  // mismatch.
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item);
  if (!mail)
    throw com::ComError(com::err::kTypeMismatch);
  // Paths are rebuilt from the same 1-based number and file name used when saving: row 0 is
  // attachment 1.
  for (size_t i = 0; i < table.size(); ++i)
    mail->Attachments()->Add(
        AttachmentSavePath(work, static_cast<int>(i + 1), table[i].fileName),
        static_cast<outlook::OlAttachmentType>(static_cast<int16_t>(runtime::Val(table[i].type))));
  // The additions are saved before the safe wrapper is made. The next loop matches row i to
  // attachment i + 1, so it depends on the order in which they were added.
  mail->Save();
  auto safe = NewSafeMailItem(item);
  size_t inlineCount = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const TemplateAttachmentRow& row = table[i];
    auto attachment = safe->Attachments()->Item(static_cast<int32_t>(i + 1));
    const bool noHidden = runtime::Trim(row.hidden).empty();
    const bool noContentId = runtime::Trim(row.contentId).empty();
    if (!noHidden)
      attachment->SetFields(com::Variant(PR_ATTACHMENT_HIDDEN),
                            com::Variant(runtime::CBool(com::Variant(row.hidden))));
    // Only version 10 skips an absent content id; other versions write it even when it is empty.
    if (!(version == "10" && noContentId))
      attachment->SetFields(com::Variant(PR_ATTACH_CONTENT_ID), com::Variant(row.contentId));
    attachment->SetDisplayName(row.displayName);
    if (version != "10")
      attachment->SetFields(com::Variant(PR_ATTACHMENT_FLAGS), com::Variant(int32_t{8}));
    // Version 10 judges by content id, others by the hidden flag. In version 11 a blank flag or
    // "True" counts as inline and "False" does not; in version 10 an attachment with a content id
    // does.
    const bool isInline = version == "10"
                              ? !noContentId
                              : noHidden || runtime::UCase(runtime::Trim(row.hidden)) == "TRUE";
    if (isInline)
      ++inlineCount;
  }
  // One visible attachment is enough to leave the message unmarked: with two rows, a count of 2
  // sets the marks and 1 does not. The caller comes here only with at least one attachment.
  if (inlineCount == table.size()) {
    safe->SetFields(com::Variant(PR_ATTR_HIDDEN), com::Variant(true));
    // This is a named property, so its id is assigned by the store and has to be looked up. Or-ing
    // in the type completes the tag: 0x81230000 would become 0x8123000B.
    const int32_t tag =
        safe->GetIDsFromNames(kPsetidCommon, com::Variant(kPidLidSmartNoAttach)) | kPtBoolean;
    safe->SetFields(com::Variant(tag), com::Variant(true));
  }
  safe->Save();
}

void WorkFilesDelete(const std::string& work) {
  // CopyCRVTemplate calls this even when no work folder was made, so an empty path must end here.
  if (work.empty())
    return;
  preview::DeleteFolderFiles(work);
  AttachmentSaveFoldersDelete(work);
}

}  // namespace

std::string DefaultTemplatesFolder() {
  return (win::AppPath() / "Templates").string() + "/";
}

TemplateImportCount ImportDefaultTemplates(const std::string& folder, bool force) {
  WriteLog("basGlobals.ImportDefaultTemplates");
  TemplateImportCount count;
  std::string from = folder;
  if (from.empty()) {
    // The setting is read only for the default folder without force. When absent it reads "True",
    // so a first run imports.
    if (!force && GetSettingValue("ImportDefaultTemplates", "True") == "False")
      return count;
    from = DefaultTemplatesFolder();
  } else if (from.back() != '/' && from.back() != '\\') {
    // File names are appended directly below, so the folder must end in a separator.
    from += "/";
  }
  const std::vector<std::string> names = win::DirList(std::filesystem::path(from) / "*.msg");
  count.found = static_cast<int>(names.size());
  for (const std::string& name : names) {
    // Pending window messages are handled between files, so other code of the program can run in
    // the middle of a pass.
    runtime::DoEvents();
    if (runtime::Trim(name).empty())
      continue;
    if (CopyCRVTemplate(from + name))
      ++count.copied;
  }
  // A folder without message files leaves the setting alone, so a later pass looks again.
  if (!names.empty())
    SaveSettingValue("ImportDefaultTemplates", "False");
  return count;
}

bool CopyCRVTemplate(const std::string& path) {
  WriteLog("basGlobals.CopyCRVTemplate");
  constexpr std::string_view kWhere = "basGlobals.CopyCRVTemplate";
  // These live outside both blocks so that the last one can see how far the first came before it
  // returned or failed.
  std::string copyId;
  std::string newId;
  std::string work;
  ReportErrors(kWhere, [&] {
    auto session = NewRDOSession();
    OutlookAppEnsure();
    outlook::FolderPtr templates = GetTemplatesFolder();
    if (!templates) {
      MsgBoxTop("Cannot find Templates folder.", forms::vbInformation,
                "Templates folder not found - " + AppTitle());
      return;
    }
    RDOSessionBind(*session);
    // The intermediate copy: the file whole, on a new message of the folder.
    auto file = session->GetMessageFromMsgFile(path);
    auto added = session->GetFolderFromID(templates->EntryID(), templates->StoreID())
                     ->Items()
                     ->Add("IPM.Note");
    // A new message has no entry id until it is saved, and the id is needed to reopen it.
    added->Save();
    auto copy = session->GetMessageFromID(added->EntryID());
    file->CopyTo(*copy);
    copy->Save();
    // From here on the function answers true, even when the rebuild below yields nothing.
    copyId = copy->EntryID();
    file.reset();

    auto item = App()->GetNamespace("MAPI")->GetItemFromID(copyId);
    item->Save();
    auto safe = NewSafeMailItem(item);
    // Leaving with newId empty makes the final step do nothing, so the full copy stays as the
    // template.
    if (IsSentMail(item) || IsReceivedMail(item))
      return;

    auto attachments = safe->Attachments();
    const int32_t n = attachments->Count();
    TemplateAttachmentTable table;
    if (n > 0) {
      work = preview::CreateTempFolders();
      // Clears what an earlier run may have left in the work folder before new files go in.
      if (!work.empty())
        WorkFilesDelete(work);
      for (int32_t i = 1; i <= n; ++i) {
        auto attachment = attachments->Item(i);
        // The row is stored first because the save path below is built from its file name.
        table.push_back(RowOf(*attachment));
        if (work.empty())
          continue;
        const std::filesystem::path saveAs = AttachmentSavePath(work, i, table.back().fileName);
        std::filesystem::create_directories(saveAs.parent_path());
        attachment->SaveAsFile(saveAs);
      }
    }
    const std::string html = safe->HTMLBody();
    newId = TemplateBodySave(html, safe->Subject());
    if (newId.empty())
      return;
    // The saved files are read while being added to the new e-mail, so they can be deleted only
    // afterwards.
    if (n > 0)
      AttachmentsRestore(newId, work, table);
    WorkFilesDelete(work);
  });
  // The final step, once, whatever happened before.
  ReportErrors(kWhere, [&] {
    // The copy is deleted only when a new e-mail exists; otherwise it is all that remains of the
    // file.
    if (newId.empty())
      return;
    WorkFilesDelete(work);
    MessageDeleteByID(copyId);
  });
  return !copyId.empty();
}

std::string TemplateBodySave(const std::string& htmlBody, const std::string& subject) {
  WriteLog("basGlobals.TemplateBodySave");
  const bool google = Globals().gblnGoogleApp;
  outlook::OutlookItemPtr item = App()->CreateItem(outlook::OlItemType::olMailItem);
  // With this flag set the item is moved before it is filled; otherwise it is filled, saved and
  // then moved.
  if (google)
    item = item->Move(GetTemplatesFolder());
  item->SetSubject(subject);
  auto safe = NewSafeMailItem(item);
  safe->SetHTMLBody(htmlBody);
  safe->Save();
  if (!google)
    item = item->Move(GetTemplatesFolder());
  // Read from the item that Move returned, since moving can change the id.
  return item->EntryID();
}

void IntroEmailCreate() {
  WriteLog("basGlobals.IntroEmailCreate");
  IntroEmailCopy(
      [] {
        return GetOutlookVersionNumber() >= 12 ? "Introducing_Corvane.msg"
                                               : "Introducing_Corvane_03.msg";
      },
      false);
}

void IntroEmailCopy(const std::function<std::string()>& fileName, bool logOffAfterLogon) {
  std::shared_ptr<safeitems::RDOSession> session;
  bool loggedOn = false;
  std::string savedId;
  try {
    session = NewRDOSession();
    if (!Globals().gOutlookApp)
      return;
    RDOSessionBind(*session);
    // Only version 9 counts as a log-on of our own, so the log-off at the end applies to it alone.
    loggedOn = GetOutlookVersionNumber() == 9;
    if (GetSettingValue("IntroEmailCreated", "") != "CREATED") {
      auto file = session->GetMessageFromMsgFile(win::AppPath() / fileName());
      SaveSettingValue("IntroEmailCreated", "CREATED");
      auto added = session->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox)
                       ->Items()
                       ->Add("IPM.Note");
      // MAPI accepts a change of the sent flag only before the first save.
      added->SetSent(true);
      added->SetUnRead(true);
      added->Save();
      // A non-empty savedId marks a message under construction. It is cleared after the last save,
      // so the handler deletes unfinished ones only.
      savedId = added->EntryID();
      auto message = session->GetMessageFromID(savedId);
      file->CopyTo(*message);
      // The dates are set after CopyTo, which would otherwise replace them with those of the file.
      const com::Date now = runtime::Now();
      message->SetSentOn(now);
      message->SetReceivedTime(now);
      message->Save();
      savedId.clear();
    }
  } catch (...) {
    // Half made, the Inbox would keep an empty "sent, unread" e-mail.
    if (!savedId.empty()) {
      // A failed deletion is swallowed so that the setting below is still written.
      try {
        MessageDeleteByID(savedId);
      } catch (...) {
      }
    }
    try {
      SaveSettingValue("IntroEmailCreated", "NOTCREATED");
    } catch (...) {
    }
  }
  if (logOffAfterLogon && loggedOn) {
    try {
      session->Logoff();
    } catch (...) {
      // Logging off can only fail on a session already gone.
    }
  }
}

}  // namespace corvane::common
