// Test support for the list editor and the key-word editor: the collector's
// mailbox, message boxes answered from a queue the test fills (the box's
// default button once it is empty; a box of one button takes it), and the editor shown modally with a
// person's actions.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/registry_access.h"
#include "donotsend/collector_test_support.h"
#include "donotsend/frm_enter_unsbscrb_wrd.h"
#include "donotsend/frm_get_user_input.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::donotsend::testing {

class EditorTest : public CollectorTest {
 protected:
  void SetUp() override {
    StartText(CollectorProfile(R"([{"Subject": "Please unsubscribe me", "received": true,
        "sender": {"name": "Zoe", "address": "zoe@example.com"}}])"));
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    Ui().OnMessage(forms::TextMatch::Any(),
                   [this](const forms::MessageBoxRequest& request) {
                     // Boxes of one button take it; the queue answers the questions.
          const std::vector<int32_t> buttons = forms::MsgBoxButtons(request.style);
          if (buttons.size() == 1)
            return buttons.front();
          if (answers_.empty())
                       return forms::MsgBoxDefaultAnswer(request.style);
                     const int32_t answer = answers_.front();
                     answers_.pop_front();
                     return answer;
                   })
        .Always();
    explorer_ = std::dynamic_pointer_cast<sim::SimExplorer>(app_->OpenExplorer(Inbox()));
    ASSERT_NE(explorer_, nullptr);
    explorer_->Display();
  }
  void TearDown() override {
    UnloadDefault<frmGetUserInput>();
    UnloadDefault<frmEnterUnsbscrbWrd>();
    CollectorTest::TearDown();
  }

  // The next message boxes are answered so, in order.
  void Answer(std::vector<int32_t> answers) { answers_.assign(answers.begin(), answers.end()); }

  // The last message box shown.
  forms::UiRecord LastMessage() const {
    const auto all = Messages();
    return all.empty() ? forms::UiRecord{} : all.back();
  }

  std::deque<int32_t> answers_;
};

}  // namespace corvane::donotsend::testing
