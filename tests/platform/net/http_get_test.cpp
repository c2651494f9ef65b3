// The platform's web client against a server of the test's own on
// 127.0.0.1: answers of every kind, the body cap, redirects, refused
// addresses, time-outs and the callback that keeps the pump running.
#include "platform/net/http_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/local_http_server.h"

namespace corvane::net {
namespace {

using test_support::HttpAnswer;
using test_support::LocalHttpServer;
using namespace std::chrono_literals;

// Applies one limit to both the connection and the whole request, so a server that hangs ends a
// test with a failure after about 10 seconds instead of blocking the run.
HttpGetResult Get(const std::string& url, int32_t timeout = 10) {
  HttpGetRequest request;
  request.url = url;
  request.connectTimeoutSeconds = timeout;
  request.totalTimeoutSeconds = timeout;
  return HttpGet(request);
}

TEST(IsHttpAddressTest, OnlyAbsoluteWebAddressesWithAHost) {
  struct Row {
    const char* url;
    bool expected;
  } rows[] = {
      {"http://example.com/x", true},
      {"HTTPS://example.com", true},
      {"https://a", true},
      {"ftp://example.com/x", false},
      {"file:///x", false},
      {"x.exe", false},
      {"http://", false},
      {"http:///path", false},
      {"http://a b", false},
      {"http://a\r\nHost: b", false},
      {"", false},
      {"javascript:alert(1)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(IsHttpAddress(row.url), row.expected);
  }
}

TEST(HttpGetTest, AnAnswerComesBackWholeWithItsStatus) {
  LocalHttpServer server([](const std::string& target) {
    if (target == "/missing")
      return HttpAnswer{404, "<html>Not Found</html>"};
    return HttpAnswer{200, "hello " + target};
  });
  HttpGetResult ok = Get(server.Address() + "/a?b=c");
  EXPECT_EQ(ok.outcome, HttpGetOutcome::Ok);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hello /a?b=c");
  // The outcome says whether an answer arrived and the status says what the server thought of it,
  // so a 404 is still Ok and keeps its body. Callers have to check both.
  HttpGetResult missing = Get(server.Address() + "/missing");
  EXPECT_EQ(missing.outcome, HttpGetOutcome::Ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "<html>Not Found</html>");
}

TEST(HttpGetTest, ABodyOverTheCapFailsAndIsNeverCut) {
  // The cap is 1,048,576 bytes and is inclusive: a body of exactly that size passes, one byte more
  // gives TooLarge. The body is then empty, not a first part that might be taken for the whole.
  const size_t cap = size_t{1} << 20;
  LocalHttpServer server([cap](const std::string& target) {
    return HttpAnswer{200, std::string(target == "/over" ? cap + 1 : cap, 'x')};
  });
  HttpGetResult atCap = Get(server.Address() + "/at");
  EXPECT_EQ(atCap.outcome, HttpGetOutcome::Ok);
  EXPECT_EQ(atCap.body.size(), cap);
  HttpGetResult over = Get(server.Address() + "/over");
  EXPECT_EQ(over.outcome, HttpGetOutcome::TooLarge);
  EXPECT_TRUE(over.body.empty());
}

TEST(HttpGetTest, RedirectsAreFollowedOnlyToWebAddresses) {
  LocalHttpServer server([](const std::string& target) {
    if (target == "/to-web")
      return HttpAnswer{302, "", "Location: /final\r\n"};
    if (target == "/to-file")
      return HttpAnswer{302, "", "Location: file:///etc/passwd\r\n"};
    return HttpAnswer{200, "final"};
  });
  HttpGetResult web = Get(server.Address() + "/to-web");
  EXPECT_EQ(web.outcome, HttpGetOutcome::Ok);
  EXPECT_EQ(web.body, "final");
  HttpGetResult file = Get(server.Address() + "/to-file");
  // Checks that the redirect fails and yields no content, without tying the test to one kind of
  // failure.
  EXPECT_NE(file.outcome, HttpGetOutcome::Ok);
  EXPECT_TRUE(file.body.empty());
}

TEST(HttpGetTest, OtherAddressesAreRefusedWithoutARequest) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, "x"}; });
  const std::string hostPort = server.Address().substr(7);
  const std::string urls[] = {"ftp://" + hostPort + "/x", "file:///etc/hostname", "x.exe"};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Get(url).outcome, HttpGetOutcome::BadAddress);
  }
  EXPECT_TRUE(server.Targets().empty());
}

TEST(HttpGetTest, NoServerOnThePortIsNoConnection) {
  int port = 0;
  {
    // Borrows a port number from a server that is gone at the end of the block, so the request
    // goes to a port with no listener.
    LocalHttpServer gone([](const std::string&) { return HttpAnswer{}; });
    port = gone.Port();
  }
  HttpGetResult r = Get("http://127.0.0.1:" + std::to_string(port) + "/x");
  EXPECT_EQ(r.outcome, HttpGetOutcome::NoConnection);
  EXPECT_FALSE(r.error.empty());
}

TEST(HttpGetTest, AStalledServerIsEndedByTheTimeOutWhileTheCallbackRuns) {
  // The answer is held back for 4 seconds against a limit of 1, so it cannot arrive in time.
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, "late", "", 4s}; });
  HttpGetRequest request;
  request.url = server.Address() + "/slow";
  request.connectTimeoutSeconds = 1;
  request.totalTimeoutSeconds = 1;
  int calls = 0;
  request.whileWaiting = [&calls] { ++calls; };
  HttpGetResult r = HttpGet(request);
  EXPECT_EQ(r.outcome, HttpGetOutcome::TimedOut);
  // How often the callback runs depends on timing, so the test asks for at least one call and no
  // exact number.
  EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace corvane::net
