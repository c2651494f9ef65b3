// The update-check dialog with a scripted person and the service played by
// a local server: the three options and what they store, the result panels
// with their links, Re-Try, the waiting window and its 60-second time-out,
// the client's own time-out.
#include "settings/frm_confirm_check_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime/pump.h"
#include "settings/check_updates.h"
#include "settings/frm_check_update.h"
#include "settings/frm_checking_updates_timer.h"
#include "settings/update_check_test_support.h"

namespace corvane::settings {
namespace {

using namespace std::chrono_literals;
using testing::Reply;

// Queues scripted answers and then checks what the forms showed. The handlers are used in the
// order in which they were registered, so a test calls AskWith first, then OnResult once for each
// result panel it expects, and only then CheckUpdatesClick. What the panels showed is kept in the
// vectors below and compared after the click returns.
class UpdateDialogTest : public testing::UpdateCheckTest {
 protected:
  // The person on panel 0: an option, the days in its list, then OK.
  void AskWith(const char* option, const char* days = nullptr) {
    // The handler runs later, inside CheckUpdatesClick, so it holds its own strings instead of the
    // caller's pointers. A null `days` becomes an empty string, which leaves the list at its
    // preset choice.
    const std::string opt = option;
    const std::string d = days ? days : "";
    Ui().OnForm<frmConfirmCheckUpdate>([opt, d](frmConfirmCheckUpdate& f) {
      EXPECT_EQ(f.PanelInView(), kPanelAsk);
      // A name other than optYes or optNotNow falls through to optNo, so a misspelt option would
      // answer No.
      auto* choice = opt == "optYes" ? &f.optYes : opt == "optNotNow" ? &f.optNotNow : &f.optNo;
      choice->Click();
      if (!d.empty())
        (opt == "optYes" ? f.cboYes : f.cboNotNow).Choose(d);
      f.cmdOK.Click();
    });
  }
  // The person on a result panel: what is in view is kept, then `act`.
  void OnResult(std::function<void(frmConfirmCheckUpdate&)> act) {
    // The panel is recorded before `act` runs, because `act` may close the form or start another
    // try.
    Ui().OnForm<frmConfirmCheckUpdate>([this, act](frmConfirmCheckUpdate& f) {
      panels_.push_back(f.PanelInView());
      status_.push_back(f.lblStatus.Caption());
      firstLines_.push_back(f.lblNoConnection.Caption());
      act(f);
    });
  }
  std::vector<std::string> Opened() {
    std::vector<std::string> files;
    for (const auto& call : Desktop().ShellExecutes())
      files.push_back(call.file);
    return files;
  }

  // These three grow in step, one element for each result panel, so index 0 is the first panel
  // shown after the question.
  std::vector<int32_t> panels_;
  std::vector<std::string> status_;
  std::vector<std::string> firstLines_;
};

// The links are expected in the order of the clicks: download, policy, features. The forms and the
// global update object are checked at the end because a finished check has to leave nothing loaded
// for the next one.
TEST_F(UpdateDialogTest, YesWith90DaysStoresTheDateChecksAndShowsTheNewerVersionWithItsLinks) {
  AnswerBody(Reply("3.0.60"));
  AskWith("optYes", "90");
  OnResult([](frmConfirmCheckUpdate& f) {
    EXPECT_EQ(f.lblNewUpdate.Caption(), "New Update Available!");
    f.lblDownloadLink.Click();
    f.lblUpgradePolicyLink(0).Click();
    f.lblFeaturesReleaseLink(0).Click();
    f.cmdClose(0).Click();
  });
  CheckUpdatesClick();
  EXPECT_EQ(panels_, std::vector<int32_t>{kPanelNewer});
  EXPECT_EQ(status_[0], "Corvane Update Status");
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "5/30/2026");  // 1 March + 90 days
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{"https://dl.example/get", "https://dl.example/policy",
                                      "https://dl.example/new"}));
  // The waiting window was shown modeless during the check, and is gone.
  bool waitingShown = false;
  // The record of shown forms outlives the forms themselves, so the window can be looked for after
  // it has closed. It counts only if it was not modal.
  for (const auto& r : Ui().Forms())
    waitingShown |= r.form == "frmCheckingUpdatesTimer" && !r.modal;
  EXPECT_TRUE(waitingShown);
  EXPECT_FALSE(forms::Default<frmCheckingUpdatesTimer>().IsLoaded());
  EXPECT_FALSE(forms::Default<frmConfirmCheckUpdate>().IsLoaded());
  EXPECT_FALSE(forms::Default<frmCheckUpdate>().IsLoaded());
  EXPECT_EQ(common::Globals().gclsAutoUpdate, nullptr);
}

// The reply carries 3.0.53, which this test expects to be taken as the running version, so the
// answer is the newest panel and not the newer one.
TEST_F(UpdateDialogTest, TheCurrentVersionShowsTheNewestPanel) {
  AnswerBody(Reply("3.0.53"));
  AskWith("optYes");
  OnResult([](frmConfirmCheckUpdate& f) {
    EXPECT_EQ(f.lblDescription.Caption(),
              "You are currently running the latest version of Corvane.");
    f.cmdClose(1).Click();
  });
  CheckUpdatesClick();
  EXPECT_EQ(panels_, std::vector<int32_t>{kPanelNewest});
  // AskWith was given no days, so the preset 30 of the Yes list is what counts.
  EXPECT_EQ(Setting("LastCheckUpdateDate"), DaysFromToday(30));
}

TEST_F(UpdateDialogTest, NoServerGivesPanelThreeAndReTryWithTheServerUpGivesANewDateAndPanelOne) {
  // The configured port answers nothing: a port whose server has stopped.
  std::string deadAddress;
  {
    // The inner block ends the server's life before the check starts. Its address is copied out
    // first and stays a well-formed address on which nobody listens.
    test_support::LocalHttpServer gone(
        [](const std::string&) { return test_support::HttpAnswer{}; });
    deadAddress = gone.Address();
  }
  common::SaveSettingValue("UpdateServiceAddress", deadAddress);
  AnswerBody(Reply("3.0.60"));
  AskWith("optYes", "7");
  // The first result panel moves the clock and the address before it clicks Re-Try, so the second
  // try sees both changes. The date must be reckoned again: 1 March + 7 days would be 3/8/2026,
  // while the retry on 2 March gives 3/9/2026.
  OnResult([this](frmConfirmCheckUpdate& f) {
    clock_->AdvanceSeconds(86400);  // the person tries again the next day
    common::SaveSettingValue("UpdateServiceAddress", server_.Address());
    f.cmdTryAgain.Click();
  });
  OnResult([](frmConfirmCheckUpdate& f) { f.cmdClose(0).Click(); });
  CheckUpdatesClick();
  EXPECT_EQ(panels_, (std::vector<int32_t>{kPanelNoConnection, kPanelNewer}));
  EXPECT_EQ(firstLines_[0], "Unable to connect to the Orvath server.");
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "3/9/2026");  // 2 March + 7 days
  EXPECT_FALSE(forms::Default<frmConfirmCheckUpdate>().IsLoaded());
}

TEST_F(UpdateDialogTest, AnUnreadableAnswerSaysSoOnPanelThree) {
  // Three ways to get an answer that is no use: a version that is not made of numbers, an error
  // status, and a page that is not the expected reply. Each must be told apart from a failed
  // connection, which has the same panel but another first line.
  for (const test_support::HttpAnswer& answer :
       {test_support::HttpAnswer{200, Reply("3.x")}, test_support::HttpAnswer{404, "Not Found"},
        test_support::HttpAnswer{200, "<html>maintenance</html>"}}) {
    SCOPED_TRACE(answer.body);
    // The rounds share one fixture, so the records are emptied for index 0 to mean this round's
    // panel.
    panels_.clear();
    firstLines_.clear();
    Answer(answer);
    AskWith("optYes");
    OnResult([](frmConfirmCheckUpdate& f) { f.cmdClose(2).Click(); });
    CheckUpdatesClick();
    EXPECT_EQ(panels_, std::vector<int32_t>{kPanelNoConnection});
    EXPECT_EQ(firstLines_[0], "The answer of the Orvath server could not be read.");
  }
}

// The second answer replaces the first: 1 March + 1 day gives 3/2/2026, then No overwrites the
// date with DoNotCheck. The empty target list proves that neither answer sent a request.
TEST_F(UpdateDialogTest, NotNowAndNoStoreTheirAnswerWithoutACheck) {
  AskWith("optNotNow", "1");
  CheckUpdatesClick();
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "3/2/2026");
  AskWith("optNo");
  CheckUpdatesClick();
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "DoNotCheck");
  EXPECT_TRUE(server_.Targets().empty());
}

TEST_F(UpdateDialogTest, CancelAndTheCloseBoxStoreNothing) {
  // A known earlier value makes an unwanted store visible, whichever value it would write.
  common::SaveSettingValue("LastCheckUpdateDate", "2/1/2026");
  Ui().OnForm<frmConfirmCheckUpdate>([](frmConfirmCheckUpdate& f) {
    // No is chosen before Cancel, so a form that stored the option on the click and not on OK
    // would leave DoNotCheck here.
    f.optNo.Click();
    f.cmdCancel.Click();
  });
  CheckUpdatesClick();
  Ui().OnForm("frmConfirmCheckUpdate", forms::ScriptedUiHost::CloseBox());
  CheckUpdatesClick();
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "2/1/2026");
  EXPECT_TRUE(server_.Targets().empty());
}

TEST_F(UpdateDialogTest, TheOptionsEnableTheirOwnList) {
  // Yes is the preset option, so its list starts enabled and the other disabled. Each click must
  // also switch off the list of the option that was left, and No leaves both off.
  Ui().OnForm<frmConfirmCheckUpdate>([](frmConfirmCheckUpdate& f) {
    EXPECT_TRUE(f.optYes.Value());
    EXPECT_EQ(f.cboYes.Text(), "30");
    EXPECT_EQ(f.cboNotNow.Text(), "7");
    EXPECT_TRUE(f.cboYes.Enabled());
    EXPECT_FALSE(f.cboNotNow.Enabled());
    f.optNotNow.Click();
    EXPECT_FALSE(f.cboYes.Enabled());
    EXPECT_TRUE(f.cboNotNow.Enabled());
    f.optNo.Click();
    EXPECT_FALSE(f.cboYes.Enabled());
    EXPECT_FALSE(f.cboNotNow.Enabled());
    EXPECT_EQ(f.Caption(), "Corvane Check for Updates");
    EXPECT_EQ(f.lblStatus.Caption(), "Corvane Updater");
    f.cmdCancel.Click();
  });
  CheckUpdatesClick();
}

TEST_F(UpdateDialogTest, LinksThatAreNotWebAddressesOpenNothing) {
  // A file address and a bare program name stand where web addresses belong. The clicks must be
  // ignored without disturbing the panel, which still closes by its own button.
  AnswerBody(
      Reply("3.0.60",
            "<DOWNLOADLINK>file:///x</DOWNLOADLINK><UPGRADEPOLICYLINK>x.exe</UPGRADEPOLICYLINK>"));
  AskWith("optYes");
  OnResult([](frmConfirmCheckUpdate& f) {
    f.lblDownloadLink.Click();
    f.lblUpgradePolicyLink(0).Click();
    f.lblFeaturesReleaseLink(0).Click();  // missing: opens nothing
    f.cmdClose(0).Click();
  });
  CheckUpdatesClick();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(UpdateDialogTest, ASlowAnswerClosesTheWaitingWindowAfterSixtySecondsThenShowsItsPanel) {
  // The delay of 1.5 s is real time, while the 60 seconds are counted on the test clock. The test
  // can thus pass the time-out and still have the request pending.
  Answer({200, Reply("3.0.60"), "", 1500ms});
  bool advanced = false;
  bool closedWhileWaiting = false;
  // The hook is declared after the flags it captures by reference, so it is removed before they go
  // out of scope.
  runtime::ScopedPumpHook hook([&] {
    // HasDefault is asked first, so Default is not called while the waiting form has no default
    // instance.
    const bool waiting = forms::HasDefault<frmCheckingUpdatesTimer>() &&
                         forms::Default<frmCheckingUpdatesTimer>().IsLoaded();
    // The flag lets the clock jump once only. The jump waits for the window to be loaded, so that
    // the 61 seconds fall within its timer's run.
    if (!advanced && waiting) {
      advanced = true;
      clock_->AdvanceSeconds(61);  // the timer is due at this pump
    } else if (advanced && !waiting && forms::Default<frmCheckUpdate>().intUpdateStatus == 3) {
      closedWhileWaiting = true;  // the time-out ran; the answer has not come yet
    }
  });
  AskWith("optYes");
  OnResult([](frmConfirmCheckUpdate& f) { f.cmdClose(0).Click(); });
  CheckUpdatesClick();
  EXPECT_TRUE(closedWhileWaiting);
  EXPECT_EQ(panels_, std::vector<int32_t>{kPanelNewer});
}

// The request's own limit is 1 and the server holds its answer for 3 s, so the client gives up
// first. To the person this looks the same as a server that is not there: same panel, same first
// line.
TEST_F(UpdateDialogTest, TheClientsTimeOutEndsAStalledRequestWithPanelThree) {
  common::SaveSettingValue("UpdateCheckTimeout", "1");
  Answer({200, Reply("3.0.60"), "", 3s});
  AskWith("optYes");
  OnResult([](frmConfirmCheckUpdate& f) { f.cmdClose(2).Click(); });
  CheckUpdatesClick();
  EXPECT_EQ(panels_, std::vector<int32_t>{kPanelNoConnection});
  EXPECT_EQ(firstLines_[0], "Unable to connect to the Orvath server.");
}

}  // namespace
}  // namespace corvane::settings
