// WebBrowser: the web-browser control of a form. It shows the page at a
// path or address: Navigate remembers what was asked for, LocationURL
// tells what is shown, and Refresh (the control's own) reloads it. The
// stand-in renders nothing; what a person would see is the file that
// LocationURL names.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

struct WebBrowserProps {
  std::string locationURL;
  int32_t navigations = 0;
};

class WebBrowser : public ControlWith<WebBrowserProps> {
 public:
  WebBrowser(Form& form, std::string name);
  std::string TypeName() const override { return "WebBrowser"; }
  bool CanHaveFocus() const override { return true; }

  // Shows the page at `url` (a file path or an address).
  void Navigate(const std::string& url);
  // What the control shows; "" before the first Navigate after a load.
  const std::string& LocationURL() const;
  // How many times Navigate was called since the form was loaded.
  int32_t NavigationCount() const;

 protected:
  std::string DescribeValue() const override;
};

}  // namespace corvane::forms
