// Test support for the bridge: Outlook 2003 on the inspector wrapper's
// mailbox, the add-in's connection class registered under its ProgID as the
// library registers it, and a Word apartment whose code reaches Outlook's
// main apartment only through what Outlook hands it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/connect_bridge_support.h"
#include "host/crv_connect.h"
#include "host/host_globals.h"
#include "host/inspwrap/inspwrap_test_support.h"
#include "platform/com/apartment.h"
#include "platform/com/variant.h"

namespace corvane::host::testing {

class BridgeTest : public InspWrapTest {
 protected:
  void SetUp() override {
    InspWrapTest::SetUp();
    connect_.Register();
    ASSERT_TRUE(connect_.Registered());
    word_ = com::Apartment::Create("Word");
  }
  void TearDown() override {
    if (word_) {
      com::ApartmentScope inWord(*word_);
      word_->ResetSlots();
    }
    word_.reset();
    InspWrapTest::TearDown();
  }

  // Runs `body` in Word's apartment.
  template <class F>
  void InWord(F&& body) {
    com::ApartmentScope inWord(*word_);
    body();
  }

  static com::Variant Texts(const std::vector<std::string>& texts) {
    com::SafeArray array({com::SafeArray::Bound{0, static_cast<int32_t>(texts.size()) - 1}});
    for (size_t i = 0; i < texts.size(); ++i)
      array[static_cast<int32_t>(i)] = texts[i];
    return com::Variant(std::move(array));
  }
  // The texts of an array, "<not an array>" for anything else.
  static std::vector<std::string> TextsOf(const com::Variant& value) {
    if (!value.IsArray())
      return {"<not an array>"};
    std::vector<std::string> out;
    const com::SafeArray& array = value.AsArray();
    for (int32_t i = array.LBound(); i <= array.UBound(); ++i)
      out.push_back(array[i].IsString() ? *array[i].Get<std::string>()
                                        : "<" + array[i].DebugString() + ">");
    return out;
  }

  filesources::testing::ConnectRegistration connect_;
  std::shared_ptr<com::Apartment> word_;
};

}  // namespace corvane::host::testing
