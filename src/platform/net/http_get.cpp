// HttpGet on libcurl's easy interface (see http_get.h).
#include "platform/net/http_get.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace corvane::net {
namespace {

// Runs one blocking GET through libcurl and sorts how it ended into an outcome. HttpGet checks the
// address before it touches libcurl, then curl_easy_perform drives two callbacks that share one
// Transfer on HttpGet's stack. OnBody collects the bytes and enforces the cap, while OnProgress
// only gives the caller a turn. Afterwards the flag in Transfer and the CURLcode together choose
// the outcome.
constexpr long kMaxRedirects = 5;

void GlobalInitOnce() {
  static std::once_flag once;
  // Global set-up has to come before the first easy handle; call_once makes threads that arrive
  // together wait until it is done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  const HttpGetRequest* request = nullptr;
  std::string body;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // libcurl delivers a body in pieces, so the cap is tested on the running total. With a cap of 10
  // and 8 bytes held, a piece of 2 is kept and a piece of 3 is refused whole.
  if (t.body.size() + n > t.request->maxBodyBytes) {
    t.tooLarge = true;
    return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
  }
  t.body.append(data, n);
  if (t.request->whileWaiting)
    t.request->whileWaiting();
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.request->whileWaiting)
    t.request->whileWaiting();
  // Zero lets the transfer go on; another value would make libcurl abort it.
  return 0;
}

// Only the text is folded, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
      return false;
  }
  return true;
}

}  // namespace

bool IsHttpAddress(const std::string& url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
    return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F)
      return false;
  }
  return true;
}

HttpGetResult HttpGet(const HttpGetRequest& request) {
  HttpGetResult result;
  if (!IsHttpAddress(request.url)) {
    result.outcome = HttpGetOutcome::BadAddress;
    result.error = "not an http or https address";
    return result;
  }
  GlobalInitOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    // The outcome keeps its default, NoConnection.
    result.error = "the web client could not start";
    return result;
  }
  Transfer transfer;
  transfer.request = &request;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(request.totalTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // Progress calls are off by default; without this OnProgress would not run.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int32_t>(status);
  // Tested before the code is sorted, because a piece refused by OnBody arrives as a plain write
  // error and would otherwise count as NoConnection.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.outcome = HttpGetOutcome::TooLarge;
    result.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    return result;
  }
  // HTTP error statuses are not turned into failures, so a 404 ends here as Ok with status 404.
  if (code == CURLE_OK) {
    result.outcome = HttpGetOutcome::Ok;
    result.body = std::move(transfer.body);
    return result;
  }
  result.outcome = code == CURLE_OPERATION_TIMEDOUT     ? HttpGetOutcome::TimedOut
                   : code == CURLE_UNSUPPORTED_PROTOCOL ? HttpGetOutcome::BadAddress
                                                        : HttpGetOutcome::NoConnection;
  // The buffer stays empty when libcurl has no detail to add; the general text for the code then
  // stands in.
  result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  return result;
}

}  // namespace corvane::net
