// UiShowLog: the running account of a scripted run's windows, as a person
// watching it reads it.
#include "platform/forms/ui_show_log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/runtime/pump.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

// A progress window: a status line that a long run updates.
class frmWorking : public Form {
 public:
  frmWorking() : Form("frmWorking") {
    SetCaption("Working");
    lblStatus.SetCaption("Starting");
  }
  Label lblStatus{*this, "lblStatus"};
};

class UiShowLogTest : public FormsTest {
 protected:
  std::ostringstream out;
};

// Every change of a shown form is written when no interval holds it back;
// a form's last change is written before it goes, even when the interval
// held it back.
TEST_F(UiShowLogTest, ProgressIsWrittenAtMostOncePerIntervalAndLastBeforeTheFormGoes) {
  struct Case {
    const char* what;
    UiShowLog::Interval interval;
    const char* progress;
  };
  const Case cases[] = {
      {"no interval", UiShowLog::Interval::zero(),
       "progress frmWorking: Label lblStatus \"1 of 3\"\n"
       "progress frmWorking: Label lblStatus \"2 of 3\"\n"
       "progress frmWorking: Label lblStatus \"3 of 3\"\n"},
      {"an interval longer than the run", std::chrono::hours(1),
       "progress frmWorking: Label lblStatus \"3 of 3\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out.str("");
    auto log = std::make_shared<UiShowLog>(out, c.interval);
    host().SetObserver(log);
    auto form = New<frmWorking>();
    form->Show(vbModeless);
    for (int i = 1; i <= 3; ++i) {
      form->lblStatus.SetCaption(std::to_string(i) + " of 3");
      runtime::DoEvents();
      runtime::DoEvents();  // an unchanged form writes nothing
    }
    form->Unload();
    host().SetObserver(nullptr);
    EXPECT_EQ(out.str(), std::string("form     frmWorking \"Working\"\n"
                                     "           Label lblStatus \"Starting\"\n") +
                             c.progress + "closed   frmWorking\n");
  }
}

// A message box is written as it appears, with its buttons and the answer
// given, or "no answer" when the script had none; its text's lines are
// indented under it.
TEST_F(UiShowLogTest, MessageBoxesAreWrittenWithTheirButtonsAndAnswer) {
  auto log = std::make_shared<UiShowLog>(out);
  host().SetObserver(log);
  host().OnMessage(TextMatch::Contains("Send now?"), vbNo);
  EXPECT_EQ(MsgBox("Send now?\r\n\r\n6 e-mails", vbYesNo + vbQuestion, "Send - Corvane"), vbNo);
  EXPECT_THROW(MsgBox("Nobody expects this", vbOKCancel, "Odd"), UnexpectedUi);
  host().SetObserver(nullptr);
  EXPECT_EQ(out.str(),
            "message  \"Send - Corvane\"\n"
            "           Send now?\n"
            "\n"
            "           6 e-mails\n"
            "           [Yes, No] -> No\n"
            "message  \"Odd\"\n"
            "           Nobody expects this\n"
            "           [OK, Cancel] -> no answer\n");
}

}  // namespace
}  // namespace corvane::forms::testing
