// WebTextGet on the platform's web client.
#include "settings/web_talk.h"

#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/net/http_get.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/win/text_encoding.h"

namespace corvane::settings {

namespace {

// Fetches one address by HTTP GET and sorts the outcome into no answer, an unusable answer or
// text. The time-out is read from the settings on each call and serves both the connect and the
// whole request. A reply starts out as NoAnswer, so the paths that return it untouched report
// exactly that.
int32_t TimeoutSeconds() {
  const com::Variant v(common::GetSettingValue("UpdateCheckTimeout", ""));
  if (!runtime::IsNumeric(v))
    return kDefaultUpdateTimeoutSeconds;
  const double seconds = runtime::CDbl(v);
  // Checking the range first keeps the cast below within int32_t. A setting of 0.5 gives the
  // default, while 90.7 is cut to 90.
  if (seconds < 1 || seconds > 3600)
    return kDefaultUpdateTimeoutSeconds;
  return static_cast<int32_t>(seconds);
}

}  // namespace

WebReply WebTextGet(const std::string& address) {
  common::WriteLog("modWebTalk.WebTextGet");
  runtime::DoEvents();
  net::HttpGetRequest request;
  request.url = address;
  request.connectTimeoutSeconds = TimeoutSeconds();
  request.totalTimeoutSeconds = request.connectTimeoutSeconds;
  request.whileWaiting = [] { runtime::DoEvents(); };
  net::HttpGetResult result = net::HttpGet(request);

  WebReply reply;
  switch (result.outcome) {
    case net::HttpGetOutcome::Ok:
      break;
    case net::HttpGetOutcome::TooLarge:
      reply.kind = WebReplyKind::Unreadable;
      return reply;
    default:
      return reply;  // NoAnswer
  }
  if (result.status != 200) {
    reply.kind = WebReplyKind::Unreadable;
    return reply;
  }
  if (result.body.empty())
    return reply;  // NoAnswer, as an empty reply always was
  reply.kind = WebReplyKind::Text;
  // Plain ASCII passes the UTF-8 test and stays as it is; a lone byte E9 fails it and becomes "é"
  // through Windows-1252.
  reply.text =
      win::IsValidUtf8(result.body) ? std::move(result.body) : win::Cp1252ToUtf8(result.body);
  return reply;
}

}  // namespace corvane::settings
