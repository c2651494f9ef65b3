// WebBrowser: navigation state, the pages shown and the queued events.
#include "platform/forms/web_browser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace corvane::forms {

namespace {

// Follows the page in view from Navigate or Refresh to completion, recording each reading in
// shown_ and queuing its events for the message pump. ReadPage completes a page at once when it is
// a readable local file and loading is not held; otherwise the page stays loading, and
// SetHoldLoading(false) can complete it later. Unloading the form drops the queue and the
// document.
constexpr int32_t kReadyStateLoading = 1;
constexpr int32_t kReadyStateComplete = 4;

// The local file an address names: a path, or a file: address.
std::string LocalPath(std::string url) {
  if (url.rfind("file:///", 0) == 0)
    url.erase(0, 8);
  return url;
}

// A page the stand-in can read: a local file.
bool Readable(const std::string& url) {
  const std::string path = LocalPath(url);
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as unreadable instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string ReadAll(const std::string& url) {
  std::ifstream in(LocalPath(url), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool HtmlDocument::ContextMenu() const {
  if (!oncontextmenu)
    return true;
  // Called through a copy, so the handler may replace or clear oncontextmenu while it runs.
  const auto handler = oncontextmenu;
  return handler();
}

WebBrowser::WebBrowser(Form& form, std::string name) : ControlWith(form, std::move(name)) {}

void WebBrowser::ReadPage(bool refresh) {
  const bool complete = !p_.holdLoading && Readable(p_.locationURL);
  p_.readyState = complete ? kReadyStateComplete : kReadyStateLoading;
  BrowserShown page{p_.locationURL, complete ? ReadAll(p_.locationURL) : "", complete, refresh};
  // A page that does not complete leaves the document of the last completed one in place.
  if (complete)
    document_ = std::make_shared<HtmlDocument>(page.url, page.content);
  shown_.push_back(page);
  const std::string url = page.url;
  // The address is captured by value because locationURL may name another page by the time the
  // pump raises the event.
  events_.Post([this, url] { Fire(OnStatusTextChange, url); });
  if (complete && !refresh) {
    events_.Post([this, url] { Fire(OnNavigateComplete2, url); });
    events_.Post([this, url] { Fire(OnDocumentComplete, url); });
  }
}

void WebBrowser::Navigate(const std::string& url) {
  Touch();
  // Set before ReadPage, which takes the address from here.
  p_.locationURL = url;
  ++p_.navigations;
  ReadPage(false);
}

int32_t WebBrowser::ReadyState() const {
  Touch();
  return p_.readyState;
}

void WebBrowser::Refresh() {
  Touch();
  ++p_.refreshes;
  // Before the first Navigate there is no page to read; the call is only counted.
  if (p_.readyState != 0)
    ReadPage(true);
}

int32_t WebBrowser::RefreshCount() const {
  Touch();
  return p_.refreshes;
}

HtmlDocumentPtr WebBrowser::Document() const {
  Touch();
  return document_;
}

void WebBrowser::SetHoldLoading(bool hold) {
  Touch();
  p_.holdLoading = hold;
  // Only a page still loading and readable completes here; a missing file goes on loading.
  if (!hold && p_.readyState == kReadyStateLoading && Readable(p_.locationURL)) {
    p_.readyState = kReadyStateComplete;
    document_ = std::make_shared<HtmlDocument>(p_.locationURL, ReadAll(p_.locationURL));
    // A second record for the same page: ReadPage already added one with complete false and no
    // content. The status event was queued then too, so only the two completion events follow.
    shown_.push_back({p_.locationURL, document_->Content(), true, false});
    const std::string url = p_.locationURL;
    events_.Post([this, url] { Fire(OnNavigateComplete2, url); });
    events_.Post([this, url] { Fire(OnDocumentComplete, url); });
  }
}

const std::string& WebBrowser::LocationURL() const {
  Touch();
  return p_.locationURL;
}

int32_t WebBrowser::NavigationCount() const {
  Touch();
  return p_.navigations;
}

const std::vector<BrowserShown>& WebBrowser::Shown() const {
  return shown_;
}

void WebBrowser::FormLoaded() {
  shown_.clear();
}

void WebBrowser::FormUnloaded() {
  // An unloaded form's browser holds no page and raises nothing more; what
  // it showed stays readable until the next load.
  events_.Clear();
  document_.reset();
}

std::string WebBrowser::DescribeValue() const {
  return p_.locationURL.empty() ? "" : "\"" + p_.locationURL + "\"";
}

}  // namespace corvane::forms
