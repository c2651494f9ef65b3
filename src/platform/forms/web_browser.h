// WebBrowser: the web-browser control of a form. It shows the page at a
// path or address: Navigate remembers what was asked for, LocationURL
// tells what is shown, and Refresh (the control's own) reloads it. The
// stand-in renders nothing and runs no script; what a person would see is
// the file that LocationURL names, and each navigation and refresh records
// the bytes the page held at that moment (Shown), since the same file is
// often rewritten for the next page.
//
// ReadyState follows the reading of the page: 1 (loading) after Navigate,
// 4 (complete) once the page has been read. A local file is read at once;
// an address the stand-in cannot read (the machine has no network, or the
// file is missing), or any page while HoldLoading is set, stays loading.
//
// Events come as the control's messages do: queued by Navigate and Refresh
// and raised at the next pass of the message pump (DoEvents), in the
// platform's order StatusTextChange, NavigateComplete2, DocumentComplete
// (the last two only for a page that completes; a refresh raises only
// StatusTextChange). Document is the page read last; its oncontextmenu
// answers whether a person's right click opens the context menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/forms/control.h"
#include "platform/runtime/pump.h"

namespace corvane::forms {

// The HTML document of a browser: the page read, as its bytes.
class HtmlDocument : public com::Object {
 public:
  HtmlDocument(std::string url, std::string content)
      : url_(std::move(url)), content_(std::move(content)) {}
  std::string TypeName() const override { return "HTMLDocument"; }
  const std::string& url() const { return url_; }
  // The page's source text.
  const std::string& Content() const { return content_; }
  // The document's context-menu event: False keeps the menu shut.
  std::function<bool()> oncontextmenu;
  // The person's right click on the page: true when the context menu opens.
  bool ContextMenu() const;

 private:
  std::string url_;
  std::string content_;
};
using HtmlDocumentPtr = std::shared_ptr<HtmlDocument>;

// One page as the control showed it.
struct BrowserShown {
  std::string url;
  std::string content;  // "" for a page that did not complete
  bool complete = false;
  bool refresh = false;  // shown again by Refresh, not by Navigate
};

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
  // The document of the page read last; nullptr before any page completed.
  HtmlDocumentPtr Document() const;
  // The person's side: while set, no page completes (a server that never
  // answers); clearing it lets the page in view complete.
  void SetHoldLoading(bool hold);

  // Every page shown since the form was last loaded, oldest first.
  const std::vector<BrowserShown>& Shown() const;

  std::function<void(const std::string& text)> OnStatusTextChange;
  std::function<void(const std::string& url)> OnNavigateComplete2;
  std::function<void(const std::string& url)> OnDocumentComplete;

 protected:
  std::string DescribeValue() const override;
  void FormLoaded() override;
  void FormUnloaded() override;

 private:
  // Reads the page in view, records it and queues its events.
  void ReadPage(bool refresh);

  HtmlDocumentPtr document_;
  std::vector<BrowserShown> shown_;
  runtime::PumpQueue events_;
};

}  // namespace corvane::forms
