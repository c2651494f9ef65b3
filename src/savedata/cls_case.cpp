// clsCASE: the settings folder and the cases data e-mail (see cls_case.h).
#include "savedata/cls_case.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"

namespace corvane::savedata {

std::string FolderNotFoundText(const std::string& folderPath) {
  return "Unable to load list from the folder " + folderPath + " as the folder could not be found!";
}

outlook::MailItemPtr DataMailGet(const std::string& subject) {
  outlook::FolderPtr folder;
  try {
    folder = common::GetSettingsFolder();
  } catch (...) {
  }
  if (!folder) {
    forms::MsgBox(FolderNotFoundText(common::GetSettingValue("FolderPath", "")), forms::vbCritical,
                  common::AppTitle());
    return nullptr;
  }
  auto items = folder->Items();
  for (int32_t i = 1; i <= items->Count(); ++i) {
    auto mail = std::dynamic_pointer_cast<outlook::MailItem>(items->Item(i));
    if (mail && mail->Subject() == subject)
      return mail;
  }
  auto mail =
      std::dynamic_pointer_cast<outlook::MailItem>(items->Add(outlook::OlItemType::olMailItem));
  if (!mail)
    return nullptr;
  mail->SetSubject(subject);
  mail->Save();
  return mail;
}

void clsCASE::CreateCorvaneFolder() {
  common::WriteLog("clsCASE.CreateCorvaneFolder");
  common::ReportErrors("clsCASE.CreateCorvaneFolder", [] { common::GetSettingsFolder(); });
}

outlook::MailItemPtr clsCASE::CaseMailGet() {
  common::WriteLog("clsCASE.CaseMailGet");
  outlook::MailItemPtr mail;
  common::ReportErrors("clsCASE.CaseMailGet", [&] { mail = DataMailGet(kCasesSubject); });
  return mail;
}

}  // namespace corvane::savedata
