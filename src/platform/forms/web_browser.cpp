// WebBrowser: navigation state of the browser control.
#include "platform/forms/web_browser.h"

#include <filesystem>
#include <system_error>

namespace corvane::forms {

namespace {

constexpr int32_t kReadyStateLoading = 1;
constexpr int32_t kReadyStateComplete = 4;

// A page the stand-in can read: a local file, named by its path or by a
// file: address.
bool Readable(std::string url) {
  if (url.rfind("file:///", 0) == 0)
    url.erase(0, 8);
  std::error_code ec;
  return !url.empty() && std::filesystem::is_regular_file(url, ec);
}

}  // namespace

WebBrowser::WebBrowser(Form& form, std::string name) : ControlWith(form, std::move(name)) {}

void WebBrowser::Navigate(const std::string& url) {
  Touch();
  p_.locationURL = url;
  ++p_.navigations;
  p_.readyState = !p_.holdLoading && Readable(url) ? kReadyStateComplete : kReadyStateLoading;
}

int32_t WebBrowser::ReadyState() const {
  Touch();
  return p_.readyState;
}

void WebBrowser::Refresh() {
  Touch();
  ++p_.refreshes;
  if (p_.readyState != 0)
    p_.readyState =
        !p_.holdLoading && Readable(p_.locationURL) ? kReadyStateComplete : kReadyStateLoading;
}

int32_t WebBrowser::RefreshCount() const {
  Touch();
  return p_.refreshes;
}

void WebBrowser::SetHoldLoading(bool hold) {
  Touch();
  p_.holdLoading = hold;
  if (!hold && p_.readyState == kReadyStateLoading && Readable(p_.locationURL))
    p_.readyState = kReadyStateComplete;
}

const std::string& WebBrowser::LocationURL() const {
  Touch();
  return p_.locationURL;
}

int32_t WebBrowser::NavigationCount() const {
  Touch();
  return p_.navigations;
}

std::string WebBrowser::DescribeValue() const {
  return p_.locationURL.empty() ? "" : "\"" + p_.locationURL + "\"";
}

}  // namespace corvane::forms
