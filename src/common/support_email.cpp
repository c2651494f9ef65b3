// The contact-support command and its e-mail.
#include "common/support_email.h"

#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/shell_open.h"
#include "platform/com/com_error.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"

namespace corvane::common {

namespace {
constexpr const char* kCrLf = "\r\n";
const std::string kEquals(60, '=');
}  // namespace

std::string OutlookNameLabel(const std::string& majorVersion) {
  if (majorVersion == "9")
    return "Outlook 2000: ";
  if (majorVersion == "10")
    return "Outlook 2002: ";
  if (majorVersion == "11")
    return "Outlook 2003: ";
  if (majorVersion == "12")
    return "Outlook 2007: ";
  if (majorVersion == "14")
    return "Outlook 2010: ";
  return "Outlook Version Unknown: ";
}

std::string SupportEmailBody() {
  auto app = outlook::As<outlook::Application>(Globals().gOutlookApp);
  if (!app)
    throw com::ComError(91);
  std::string body;
  body += kCrLf;
  body += kCrLf;
  body += kCrLf;
  body += std::string("[Enter your question above]") + kCrLf;
  body += kEquals + kCrLf;
  body += kCrLf;
  body += OutlookNameLabel(GetOutlookVersion()) + app->Version() + kCrLf;
  body += AppTitle() + "  Version: " + AddinVersionText() + kCrLf;
  return body;
}

void SupportEmailCreate() {
  auto app = outlook::As<outlook::Application>(Globals().gOutlookApp);
  if (!app)
    throw com::ComError(91);
  auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
  if (!mail)
    throw com::ComError(91);
  mail->SetTo(Globals().gEmailAddress);
  mail->SetSubject(AppTitle());
  mail->SetBody(SupportEmailBody());
  mail->Display();
}

void ContactSupportClick() {
  const std::string address = Globals().gEmailAddress;
  if (IsEmailAddressLike(address)) {
    SupportEmailCreate();
    return;
  }
  ShellOpen(com::Variant(address));
}

}  // namespace corvane::common
