// WebBrowser: navigation state of the browser control.
#include "platform/forms/web_browser.h"

namespace corvane::forms {

WebBrowser::WebBrowser(Form& form, std::string name) : ControlWith(form, std::move(name)) {}

void WebBrowser::Navigate(const std::string& url) {
  Touch();
  p_.locationURL = url;
  ++p_.navigations;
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
