// The default-template import and the introduction e-mail (see
// default_templates.h).
//
// So far a template or the introduction e-mail is made from the message
// file's subject and text; the full copy of the file (its recipients,
// attachments and properties) comes with the template import.
#include "common/default_templates.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/win/files.h"

namespace corvane::common {
namespace {

std::shared_ptr<outlook::Application> App() {
  return outlook::As<outlook::Application>(OutlookAppEnsure());
}

// A new e-mail with the message file's subject and text, moved into folder.
void CopyInto(const std::filesystem::path& file, const outlook::FolderPtr& folder) {
  auto session = NewRDOSession();
  RDOSessionBind(*session);
  auto message = session->GetMessageFromMsgFile(file);
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(
      App()->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject(message->Subject());
  mail->SetBody(message->Body());
  mail->Save();
  mail->Move(folder);
}

}  // namespace

std::string DefaultTemplatesFolder() {
  return (win::AppPath() / "Templates").string() + "/";
}

void ImportDefaultTemplates(const std::string& folder, bool force) {
  WriteLog("basGlobals.ImportDefaultTemplates");
  std::string from = folder;
  if (from.empty()) {
    if (!force && GetSettingValue("ImportDefaultTemplates", "True") == "False")
      return;
    from = DefaultTemplatesFolder();
  } else if (from.back() != '/' && from.back() != '\\') {
    from += "/";
  }
  const std::vector<std::string> names = win::DirList(std::filesystem::path(from) / "*.msg");
  for (const std::string& name : names) {
    runtime::DoEvents();
    if (runtime::Trim(name).empty())
      continue;
    CopyCRVTemplate(from + name);
  }
  if (!names.empty())
    SaveSettingValue("ImportDefaultTemplates", "False");
}

void CopyCRVTemplate(const std::string& path) {
  WriteLog("basGlobals.CopyCRVTemplate");
  ReportErrors("basGlobals.CopyCRVTemplate", [&] {
    outlook::FolderPtr templates = GetTemplatesFolder();
    if (!templates) {
      MsgBoxTop("Cannot find Templates folder.", forms::vbInformation,
                "Templates folder not found - " + AppTitle());
      return;
    }
    CopyInto(path, templates);
  });
}

void IntroEmailCreate() {
  WriteLog("basGlobals.IntroEmailCreate");
  try {
    if (!Globals().gOutlookApp)
      return;
    if (GetSettingValue("IntroEmailCreated", "") == "CREATED")
      return;
    const char* name =
        GetOutlookVersionNumber() >= 12 ? "Introducing_Corvane.msg" : "Introducing_Corvane_03.msg";
    const std::filesystem::path file = win::AppPath() / name;
    if (!std::filesystem::exists(file))
      throw com::ComError(53, "File not found", "basGlobals.IntroEmailCreate");
    SaveSettingValue("IntroEmailCreated", "CREATED");
    CopyInto(file, App()->GetNamespace("MAPI")->GetDefaultFolder(
                       outlook::OlDefaultFolders::olFolderInbox));
  } catch (...) {
    try {
      SaveSettingValue("IntroEmailCreated", "NOTCREATED");
    } catch (...) {
    }
  }
}

}  // namespace corvane::common
