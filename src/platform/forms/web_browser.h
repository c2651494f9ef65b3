// WebBrowser: the web-browser control of a form. It shows the page at a
// path or address: Navigate remembers what was asked for, LocationURL
// tells what is shown, and Refresh (the control's own) reloads it. The
// stand-in renders nothing; what a person would see is the file that
// LocationURL names.
//
// ReadyState follows the reading of the page: 1 (loading) after Navigate,
// 4 (complete) once the page has been read. A local file is read at once;
// an address the stand-in cannot read (the machine has no network, or the
// file is missing), or any page while HoldLoading is set, stays loading.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

struct WebBrowserProps {
  std::string locationURL;
  int32_t navigations = 0;
  int32_t readyState = 0;  // READYSTATE_UNINITIALIZED before the first Navigate
  int32_t refreshes = 0;
  bool holdLoading = false;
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
  // 0 before the first Navigate, 1 while the page loads, 4 once it is read.
  int32_t ReadyState() const;
  // Reads the page shown again (the control's own Refresh).
  void Refresh();
  int32_t RefreshCount() const;
  // The person's side: while set, no page completes (a server that never
  // answers); clearing it lets the page in view complete.
  void SetHoldLoading(bool hold);

 protected:
  std::string DescribeValue() const override;
};

}  // namespace corvane::forms
