// WebTextGet: the whole body of one HTTP GET, as text.
//
// The request goes through the platform's web client with the pump running
// while it waits (so the waiting window's time-out timer fires), a connect
// and a whole-request time-out (the setting "UpdateCheckTimeout", seconds,
// default 60) and a 1 MiB cap. The body is decoded once: as UTF-8 when it is
// valid UTF-8, else as Windows-1252.
//
// Besides the text, the reply says whether an answer came at all, so the
// caller can tell "no connection" from "an answer that cannot be used" (an
// HTTP status other than 200, or a body over the cap).
#pragma once

#include <string>

namespace corvane::settings {

enum class WebReplyKind {
  NoAnswer,    // no connection, a time-out, an empty body, or an address not http/https
  Unreadable,  // the server answered, but not with a usable body
  Text,        // a 200 answer with a body
};

struct WebReply {
  WebReplyKind kind = WebReplyKind::NoAnswer;
  std::string text;  // the decoded body (Text only)
};

inline constexpr int32_t kDefaultUpdateTimeoutSeconds = 60;

WebReply WebTextGet(const std::string& address);

}  // namespace corvane::settings
