// Test support for typing fields into the editor: the stand-in Outlook of a
// chosen version and editor with the safe-item library, the keyboard routed
// to the window in front, Word running beside it when Word is the editor,
// and gOutlookApp holding Outlook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "common/common_test_support.h"
#include "platform/outlook/outlook.h"
#include "platform/outlook/windows.h"
#include "platform/safeitems/registration.h"
#include "platform/win/keyboard.h"
#include "platform/word/running_word.h"
#include "sim/application_impl.h"
#include "sim/compose_editor.h"
#include "sim/profile.h"
#include "sim/windows_impl.h"

namespace corvane::common::testing {

class TypingTest : public CommonTest {
 protected:
  // Outlook of that version with that editor ("html", "word").
  void Start(const std::string& version, const std::string& editor = "html") {
    Stop();
    profile_ =
        sim::Profile::BuildFromText(scratch_.path() / ("profile-" + std::to_string(++profiles_) +
                                                       "-" + version + "-" + editor),
                                    R"({
      "outlook_version": ")" + version + R"(",
      "editor": ")" + editor + R"(",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
                                    "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    if (editor == "word") {
      word_.emplace();
      app_->WindowsRef().UseWord(word_->App());
    }
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    Globals().gOutlookApp = app_;
  }
  void Stop() {
    Globals().gOutlookApp = nullptr;
    library_.reset();
    app_.reset();
    word_.reset();
  }
  void SetUp() override { Start("16.0.0.4266"); }
  void TearDown() override { Stop(); }

  // A new e-mail in a compose window, which comes to the front.
  outlook::MailItemPtr Compose(const std::string& subject = "Offer") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->Display();
    return mail;
  }
  std::shared_ptr<sim::SimInspector> Front() {
    return std::dynamic_pointer_cast<sim::SimInspector>(app_->ActiveInspector());
  }
  win::Keyboard& Keys() { return keyboard_.Get(); }

  win::ScopedKeyboard keyboard_;
  std::optional<word::RunningWord> word_;
  std::shared_ptr<sim::Profile> profile_;
  int profiles_ = 0;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
};

}  // namespace corvane::common::testing
