// HttpGet: one HTTP GET, the whole answer handed back at once.
//
// This is the platform's web client (what WinInet's InternetOpenUrl and
// InternetReadFile are on Windows), built on libcurl. It is careful with what
// it is given and what comes back, since both may come from outside:
// - only http:// and https:// addresses are fetched, redirects included
//   (at most a few hops, each again http or https); any other address fails
//   without a request;
// - a connect time-out and a whole-request time-out end a stalled request;
// - the body is capped: an answer larger than the cap fails, it is never
//   cut silently;
// - while it waits it calls the caller's callback (about once a second and
//   after every chunk), so a single-threaded caller keeps pumping its
//   window messages and timers;
// - it asks for a fresh answer and keeps no cache.
// Errors are results, never exceptions: the add-in's callers want "an answer
// or nothing".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace corvane::net {

struct HttpGetRequest {
  std::string url;
  int32_t connectTimeoutSeconds = 60;
  int32_t totalTimeoutSeconds = 60;
  size_t maxBodyBytes = size_t{1} << 20;  // 1 MiB
  std::string userAgent = "Corvane";
  std::function<void()> whileWaiting;
};

enum class HttpGetOutcome {
  Ok,            // an answer came (any status); body and status are set
  BadAddress,    // not an absolute http or https address: nothing was sent
  NoConnection,  // the host could not be resolved or reached, or the transfer broke
  TimedOut,      // one of the time-outs ended the request
  TooLarge,      // the body exceeded maxBodyBytes (body left empty)
};

struct HttpGetResult {
  HttpGetOutcome outcome = HttpGetOutcome::NoConnection;
  int32_t status = 0;  // the HTTP status of the last answer (after redirects)
  std::string body;    // the bytes as they came
  std::string error;   // a reason for people when outcome is not Ok
};

// Whether the address is an absolute http:// or https:// URL (scheme letters
// in any case) with a host and no blanks or control characters.
bool IsHttpAddress(const std::string& url);

HttpGetResult HttpGet(const HttpGetRequest& request);

}  // namespace corvane::net
