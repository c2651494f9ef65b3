// Test support for the update check: a machine of its own (registry,
// desktop, a scripted person), the profile clock standing at 1 March 2026,
// and the update service played by a server on 127.0.0.1 whose reply the
// test sets.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "common/app_globals.h"
#include "common/common_test_support.h"
#include "common/registry_access.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "support/local_http_server.h"

namespace corvane::settings::testing {

// A reply of the service in its tagged form.
inline std::string Reply(const std::string& freeVersion,
                         const std::string& links =
                             "<DOWNLOADLINK>https://dl.example/get</DOWNLOADLINK>"
                             "<UPGRADEPOLICYLINK>https://dl.example/policy</UPGRADEPOLICYLINK>"
                             "<FEATURESRELEASELINK>https://dl.example/new</FEATURESRELEASELINK>") {
  return "<SOFTWARELIST><SOFTWARE><FREEVERSION>" + freeVersion +
         "</FREEVERSION><FREEDOWNLOAD>https://dl.example/free</FREEDOWNLOAD><MSG>Version " +
         freeVersion + " is out.</MSG></SOFTWARE></SOFTWARELIST>" + links;
}

class UpdateCheckTest : public common::testing::CommonTest {
 protected:
  UpdateCheckTest()
      : server_([this](const std::string&) {
          std::lock_guard<std::mutex> lock(mutex_);
          return answer_;
        }) {
    common::SaveSettingValue("UpdateServiceAddress", server_.Address());
  }
  ~UpdateCheckTest() override { forms::ReleaseAllDefaults(); }

  void Answer(test_support::HttpAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
  }
  void AnswerBody(const std::string& body) { Answer({200, body}); }
  std::string Setting(const char* name, const char* defaultValue = "(absent)") {
    return common::GetSettingValue(name, defaultValue);
  }
  std::string DaysFromToday(int days) {
    return runtime::ShortDate(runtime::DateAdd("d", days, runtime::Today()));
  }

  std::shared_ptr<runtime::FixedClock> clock_ =
      std::make_shared<runtime::FixedClock>(runtime::DateTimeSerial(2026, 3, 1, 9, 0, 0));
  runtime::ScopedClock scopedClock_{clock_};
  std::mutex mutex_;
  test_support::HttpAnswer answer_;
  test_support::LocalHttpServer server_;
};

}  // namespace corvane::settings::testing
