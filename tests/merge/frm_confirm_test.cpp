// The invalid-address dialog: the list it shows (outer blanks trimmed, the
// line breaks kept, read-only) and the copy to the clipboard.
#include "merge/frm_confirm.h"

#include <gtest/gtest.h>

#include <functional>

#include "../common/common_test_support.h"
#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/win/clipboard.h"

namespace corvane::merge {
namespace {

// Checks a modal dialog that shows the text in Globals().InvalidAddressList and can copy it. A
// test fills that global first, then calls Show, which plays the person's clicks and returns once
// the dialog has closed; the clipboard and the messages are examined after that. This list ends in
// a line break on purpose: trimming takes spaces only, so the break has to survive both on screen
// and in the copy.
constexpr const char* kList = "Dan NoMail <dan>\r\nEve Guest <eve@guest>\r\n";

class ConfirmTest : public common::testing::CommonTest {
 protected:
  // The actions are registered before the modal Show, which does not return until they close the
  // dialog, so each script has to end with cmdOK.
  void Show(std::function<void(frmConfirm&)> person) {
    Ui().OnForm<frmConfirm>(std::move(person));
    forms::Default<frmConfirm>().Show(forms::vbModal);
    EXPECT_FALSE(forms::Default<frmConfirm>().IsLoaded());
  }
  win::ScopedClipboard clipboard_;
};

TEST_F(ConfirmTest, ShowsTheListWithOnlyItsOuterBlanksRemoved) {
  struct Row {
    const char* list;
    const char* shown;
  } rows[] = {
      {"  Dan NoMail <dan>\r\nEve Guest <eve@guest>  ",
       "Dan NoMail <dan>\r\nEve Guest <eve@guest>"},
      {kList, kList},
      {"\tTab <t>\t", "\tTab <t>\t"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    common::Globals().InvalidAddressList = row.list;
    Show([&](frmConfirm& d) {
      EXPECT_EQ(d.Caption(), "Invalid e-mails - Corvane");
      EXPECT_EQ(d.txtInvalidEmailAddr.Text(), row.shown);
      EXPECT_TRUE(d.txtInvalidEmailAddr.Locked());
      EXPECT_TRUE(d.txtInvalidEmailAddr.MultiLine());
      d.txtInvalidEmailAddr.Type("x");
      EXPECT_EQ(d.txtInvalidEmailAddr.Text(), row.shown) << "the box cannot be edited";
      d.cmdOK.Click();
    });
    EXPECT_EQ(common::Globals().InvalidAddressList, row.list) << "the dialog only reads it";
  }
}

TEST_F(ConfirmTest, CopyPutsTheWholeTextAloneOnTheClipboardAndStaysOpen) {
  common::Globals().InvalidAddressList = std::string("  ") + kList;
  // The clipboard starts with two formats. Only CF_TEXT may be left after the copy, which shows
  // that the old contents are emptied and not just overwritten.
  clipboard_.Get().SetData(win::CF_UNICODETEXT, {'o', 0, 'l', 0, 'd', 0, 0, 0});
  clipboard_.Get().SetText("old text");
  Show([](frmConfirm& d) {
    d.cmdCopy.Click();
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(d.txtInvalidEmailAddr.SelStart(), 0);
    EXPECT_EQ(d.txtInvalidEmailAddr.SelLength(), d.txtInvalidEmailAddr.Text().size());
    // A second copy works only if the first one closed the clipboard again.
    d.cmdCopy.Click();
    d.cmdOK.Click();
  });
  EXPECT_EQ(clipboard_.Get().Text(), std::string(kList));
  EXPECT_EQ(clipboard_.Get().Formats(), std::vector<uint32_t>{win::CF_TEXT});
  EXPECT_FALSE(clipboard_.Get().IsOpen());
}

TEST_F(ConfirmTest, AClipboardHeldByAnotherProgramIsReported) {
  common::Globals().InvalidAddressList = kList;
  clipboard_.Get().SetText("old text");
  // Makes the first attempt to open the clipboard fail. The old text has to survive, since nothing
  // may be cleared before the open succeeds.
  clipboard_.Get().OpenKnob().FailNth(1);
  Ui().OnMessage(forms::TextMatch::Contains("Clipboard"), forms::vbOK);
  Show([](frmConfirm& d) {
    d.cmdCopy.Click();
    EXPECT_TRUE(d.IsShown());
    d.cmdOK.Click();
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Error 521: Can't open Clipboard");
  EXPECT_EQ(Messages()[0].title, "frmConfirm.cmdCopy_Click - Corvane");
  EXPECT_EQ(clipboard_.Get().Text(), std::string("old text"));
}

}  // namespace
}  // namespace corvane::merge
