// The contact-support command and its e-mail.
#include "common/support_email.h"

#include "common/addins_list.h"
#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/shell_open.h"
#include "common/windows_version.h"
#include "platform/com/com_error.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"

namespace corvane::common {

namespace {
constexpr const char* kCrLf = "\r\n";
const std::string kEquals(60, '=');
}  // namespace

// The major version is compared as exact text, so "14" matches but "14.0" falls through to the
// unknown label.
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

// Both texts are gathered before anything is joined, so the result is the whole block or nothing.
// OSNameGet catches standard exceptions itself, which leaves the add-ins list as the likelier
// source of a failure.
std::optional<std::string> SupportDiagnostics() {
  try {
    const std::string windows = OSNameGet();
    const std::string addins = AddinsListGet();
    return kEquals + kCrLf + windows + kCrLf + kCrLf + addins;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Address and subject are set first, then the body is put together and shown. Errors before the
// try block go straight to the caller.
void SupportEmailCreate() {
  auto app = outlook::As<outlook::Application>(Globals().gOutlookApp);
  if (!app)
    throw com::ComError(91);
  auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
  if (!mail)
    throw com::ComError(91);
  mail->SetTo(Globals().gEmailAddress);
  mail->SetSubject(AppTitle());
  std::string body = SupportEmailBody();
  const std::optional<std::string> diagnostics = SupportDiagnostics();
  body += diagnostics.value_or("");  // without it the e-mail is still shown
  // Setting the body and showing the e-mail are tried once more when either
  // fails, unless gathering the diagnostics failed before.
  try {
    mail->SetBody(body);
    mail->Display();
  } catch (const com::ComError&) {
    // An empty optional means the diagnostics had already failed; the error is then passed on
    // without a second try.
    if (!diagnostics)
      throw;
    // The body is assigned whole, not appended to, so a repeat cannot double the text. An error in
    // this second try reaches the caller.
    mail->SetBody(body);
    mail->Display();
  }
}

void ContactSupportClick() {
  const std::string address = Globals().gEmailAddress;
  // The setting may hold an e-mail address or a web address; only the first kind leads to a new
  // e-mail.
  if (IsEmailAddressLike(address)) {
    SupportEmailCreate();
    return;
  }
  ShellOpen(com::Variant(address));
}

}  // namespace corvane::common
