// Benchmark support: the do-not-send list's data e-mail, holding the given
// addresses, put into the settings folder of the stand-in Outlook.
#pragma once

#include <string>
#include <vector>

#include "common/mailbox_folders.h"
#include "donotsend/cls_do_not_send_list.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"

namespace corvane::bench {

inline void PutDoNotSendMail(sim::SimApplication& app, const std::vector<std::string>& addresses) {
  std::string body = donotsend::DoNotSendInitialBody();
  std::string rows;
  for (const std::string& address : addresses)
    rows += "    <z:row strEMail='" + address + "'/>\r\n";
  body.insert(body.find("</rs:data>"), rows);
  auto mail = outlook::As<outlook::MailItem>(app.CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject(donotsend::kDoNotSendSubject);
  mail->SetBody(body);
  mail->Save();
  mail->Move(common::GetSettingsFolder());
}

}  // namespace corvane::bench
