// clsCASE: the settings folder and the cases data e-mail (see cls_case.h).
#include "savedata/cls_case.h"

#include "savedata/data_email.h"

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

outlook::MailItemPtr DataMailGet(const std::string& subject) {
  DataEmailKind kind;
  kind.subject = subject;
  return GetDataMail(kind, [&](outlook::FolderPtr& folder) { return MakeDataMail(folder, kind); });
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
