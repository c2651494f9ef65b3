// frmEmailPreview: the large preview window and its handlers.
#include "preview/frm_email_preview.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/error_report.h"
#include "platform/forms/apartment_forms.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {

namespace {

// Shows rendered e-mail pages in a browser control and steps through them by way of the wizard,
// which owns the position. The first activation sets the buttons from intDisableNavButton and
// loads the opener's page. After that, a move asks the wizard for a page path and the new button
// states, loads the page, and copies the wizard's position into the box. The Tag of txtItemAt
// holds the last position taken from the wizard, which rejected or abandoned typing falls back to.
constexpr const char* kLoadingTag = "Loading";
constexpr int32_t kKeyEnter = 13;
// Codes 0 and 1 are the indexes of cmdPreviewNavigate, passed on unchanged as previous and next,
// so the named codes start at 2.
constexpr int16_t kMoveFirst = 2;
constexpr int16_t kMoveLast = 3;
constexpr int16_t kMoveTo = 4;

wizard::frmWizard& Wizard() {
  return forms::Default<wizard::frmWizard>();
}

// Runs a step with its errors ignored.
template <class Step>
void Ignoring(Step&& step) {
  try {
    step();
  } catch (...) {
    // Ignored: the window shows what it holds.
  }
}

// The whole part of a numeric text, as 32-bit (outside that: 0).
int64_t WholePart(const std::string& text) {
  // Rounds down: "2.9" gives 2 and "-0.5" gives -1.
  const double value = std::floor(runtime::Val(text));
  // Written as a negated range test so that NaN fails it too. "3000000000" gives 0, which
  // txtItemAt_KeyUp then turns down as below 1.
  if (!(value > -2147483648.0 && value < 2147483648.0))
    return 0;
  return static_cast<int64_t>(value);
}

}  // namespace

frmEmailPreview::frmEmailPreview() : forms::Form("frmEmailPreview") {
  SetCaption("Email(s) Preview");
  SetWidth(kPreviewMinWidth);
  SetHeight(kPreviewMinHeight);
  wbEmailPreview.Move(120, 120, kPreviewMinWidth - 630, kPreviewMinHeight - 1335);
  txtItemAt.SetText("000000");
  txtMaxCount.SetText("000000");
  lblOf.SetCaption("of");
  cmdClose.SetCaption("&Close");
  cmdPreviewNavigate(0).SetToolTipText("Prev");
  cmdPreviewNavigate(1).SetToolTipText("Next");
  cmdPreviewNavigateFirst.SetToolTipText("First");
  cmdPreviewNavigateEnd.SetToolTipText("Last");
  cmdRefresh.SetToolTipText("Refresh");

  cmdPreviewNavigate.Wire([this](forms::CommandButton& button, int32_t index) {
    button.OnClick = [this, index] { cmdPreviewNavigate_Click(index); };
  });
  cmdPreviewNavigateFirst.OnClick = [this] { cmdPreviewNavigateFirst_Click(); };
  cmdPreviewNavigateEnd.OnClick = [this] { cmdPreviewNavigateEnd_Click(); };
  cmdRefresh.OnClick = [this] { cmdRefresh_Click(); };
  cmdClose.OnClick = [this] { cmdClose_Click(); };
  txtItemAt.OnGotFocus = [this] { txtItemAt_GotFocus(); };
  txtItemAt.OnKeyUp = [this](int32_t& keyCode, int32_t) { txtItemAt_KeyUp(keyCode); };
  txtItemAt.OnLostFocus = [this] { txtItemAt_LostFocus(); };
  // Each page load brings a new document, so the context menu has to be switched off again here
  // every time.
  wbEmailPreview.OnDocumentComplete = [this](const std::string&) {
    forms::HtmlDocumentPtr document = wbEmailPreview.Document();
    if (document)
      document->oncontextmenu = [] { return false; };
    htmlPreview = document;
  };
}

// Clears the path, so the opener must set strCurrentHtmFilePath after the load; a value set
// earlier is lost. Emptying the Tag releases the click guard.
void frmEmailPreview::Form_Load() {
  blnFirstActivate = true;
  strCurrentHtmFilePath.clear();
  cmdPreviewNavigate(0).SetTag("");
}

// A failing Navigate reaches the caller, while a failure in one later step does not stop the next.
// The pump between the two refreshes gives the browser a chance to work on the page.
void frmEmailPreview::ShowPage(const std::string& path) {
  wbEmailPreview.Navigate(path);
  Ignoring([&] { wbEmailPreview.Refresh(); });
  Ignoring([] { runtime::DoEvents(); });
  Ignoring([&] { wbEmailPreview.Refresh(); });
}

void frmEmailPreview::Form_Activate() {
  // Template pages are shown again on every activation, with the path used as it stands and no
  // position read from the wizard.
  if (blnLoadTemplates) {
    if (!strCurrentHtmFilePath.empty())
      Ignoring([&] { ShowPage(strCurrentHtmFilePath); });
    return;
  }
  // Later activations must not run the setup again: it would overwrite the button states left by
  // the user's moves.
  if (!blnFirstActivate)
    return;
  common::ReportErrors("frmEmailPreview.Form_Activate", [&] {
    // 0 enables only next, 1 only previous, 2 neither, and another value such as 5 both.
    const bool previous =
        intDisableNavButton == 1 || (intDisableNavButton != 0 && intDisableNavButton != 2);
    const bool next =
        intDisableNavButton == 0 || (intDisableNavButton != 1 && intDisableNavButton != 2);
    cmdPreviewNavigate(0).SetEnabled(previous);
    cmdPreviewNavigate(1).SetEnabled(next);
    cmdPreviewNavigateFirst.SetEnabled(previous);
    cmdPreviewNavigateEnd.SetEnabled(next);
    if (!strCurrentHtmFilePath.empty()) {
      // From the notice page on, errors are ignored.
      Ignoring([&] {
        strCurrentHtmFilePath = wizard::frmWizard::PreviewPageOf(strCurrentHtmFilePath);
        ItemAtShow();
        ShowPage(strCurrentHtmFilePath);
      });
    }
  });
  // Stands after the reported block, so a failed first activation is not repeated at the next one.
  blnFirstActivate = false;
}

void frmEmailPreview::ItemAtShow() {
  const std::string position = std::to_string(Wizard().CurrentItemBeingPreviewed());
  txtItemAt.SetText(position);
  txtItemAt.SetTag(position);
}

void frmEmailPreview::NavigatePreview(int16_t code, int32_t itemAt) {
  bool previous = false;
  bool next = false;
  std::string path = Wizard().SetEmailPreview(code, previous, next, itemAt);
  // The button states are applied before the path is tested, so they follow the wizard even when
  // it returns no page; the page on show then stays.
  cmdPreviewNavigate(0).SetEnabled(previous);
  cmdPreviewNavigateFirst.SetEnabled(previous);
  cmdPreviewNavigate(1).SetEnabled(next);
  cmdPreviewNavigateEnd.SetEnabled(next);
  if (runtime::Trim(path).empty())
    return;
  path = wizard::frmWizard::PreviewPageOf(path);
  wbEmailPreview.Navigate(path);
  // Lets the browser start on the new page before it is refreshed. Other window messages run here
  // too, including further clicks.
  runtime::DoEvents();
  wbEmailPreview.Refresh();
}

void frmEmailPreview::cmdPreviewNavigate_Click(int32_t index) {
  // The Tag of button 0 guards both buttons: a click that arrives during the pump in
  // NavigatePreview finds "Loading" and is dropped.
  forms::CommandButton& guard = cmdPreviewNavigate(0);
  if (guard.Tag() == kLoadingTag)
    return;
  guard.SetTag(kLoadingTag);
  common::ReportErrors("frmEmailPreview.cmdPreviewNavigate_Click", [&] {
    NavigatePreview(static_cast<int16_t>(index), 0);
    ItemAtShow();
  });
  // Reset outside the reported block, so an error during the move does not leave the buttons dead.
  guard.SetTag("");
}

void frmEmailPreview::cmdPreviewNavigateFirst_Click() {
  common::ReportErrors("frmEmailPreview.cmdPreviewNavigateFirst_Click", [&] {
    NavigatePreview(kMoveFirst, 0);
    ItemAtShow();
  });
}

void frmEmailPreview::cmdPreviewNavigateEnd_Click() {
  common::ReportErrors("frmEmailPreview.cmdPreviewNavigateEnd_Click", [&] {
    NavigatePreview(kMoveLast, 0);
    ItemAtShow();
  });
}

// Selects the whole number, so that typing replaces it.
void frmEmailPreview::txtItemAt_GotFocus() {
  txtItemAt.SetSelStart(0);
  txtItemAt.SetSelLength(runtime::Len(txtItemAt.Text()));
}

void frmEmailPreview::txtItemAt_KeyUp(int32_t keyCode) {
  if (keyCode != kKeyEnter)
    return;
  common::ReportErrors("frmEmailPreview.txtItemAt_KeyUp", [&] {
    const std::string text = runtime::Trim(txtItemAt.Text());
    const std::string last = runtime::Trim(txtItemAt.Tag());
    // Text that is no number is replaced by the last position, without a move.
    if (!runtime::IsNumeric(com::Variant(text))) {
      txtItemAt.SetText(last);
      return;
    }
    const int64_t n = WholePart(text);
    const int64_t max = WholePart(txtMaxCount.Text());
    // With position 3 of 12, "13" or "0" puts "3" back, while "7.8" passes as 7.
    if (n < 1 || n > max) {
      txtItemAt.SetText(last);
      return;
    }
    const std::string shown = std::to_string(n);
    txtItemAt.SetText(shown);
    // The box has been tidied by now ("3.2" became "3"), but the same position needs no new
    // rendering.
    if (shown == last)
      return;
    NavigatePreview(kMoveTo, static_cast<int32_t>(n));
    ItemAtShow();
    txtItemAt_GotFocus();
  });
}

// Only Enter carries out a typed number; leaving the box discards it.
void frmEmailPreview::txtItemAt_LostFocus() {
  txtItemAt.SetText(runtime::Trim(txtItemAt.Tag()));
}

void frmEmailPreview::cmdRefresh_Click() {
  Ignoring([&] {
    strCurrentHtmFilePath = wizard::frmWizard::PreviewPageOf(strCurrentHtmFilePath);
    wbEmailPreview.Navigate(strCurrentHtmFilePath);
    runtime::DoEvents();
    wbEmailPreview.Refresh();
  });
}

void frmEmailPreview::cmdClose_Click() {
  Unload();
}

// Drops the reference to the page's document along with the window.
void frmEmailPreview::Form_Unload(bool& /*cancel*/) {
  htmlPreview = nullptr;
}

void frmEmailPreview::SetTemplatePreviewMode() {
  // Must be called after blnLoadTemplates is set. Refresh and Close stay visible, and nothing here
  // shows the hidden controls again.
  if (!blnLoadTemplates)
    return;
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &cmdPreviewNavigate(0), &cmdPreviewNavigate(1), &cmdPreviewNavigateFirst,
           &cmdPreviewNavigateEnd, &txtItemAt, &txtMaxCount, &lblOf})
    control->SetVisible(false);
}

void frmEmailPreview::Form_Resize() {
  common::ReportErrors("frmEmailPreview.Form_Resize", [&] {
    int32_t width = Width();
    int32_t height = Height();
    // The smallest size: a smaller window snaps back to it (the resize
    // this raises lays the window out again).
    if (height < kPreviewMinHeight || width < kPreviewMinWidth) {
      height = std::max(height, kPreviewMinHeight);
      width = std::max(width, kPreviewMinWidth);
      Move(Left(), Top(), width, height);
    }
    wbEmailPreview.SetWidth(width - 630);
    // At the smallest height, 6870, with the browser's top at 120, this gives 5535, the height set
    // in the constructor.
    wbEmailPreview.SetHeight(height - (wbEmailPreview.Top() + 1215));
    const int32_t top = height - 1110;
    for (forms::Control* button : std::initializer_list<forms::Control*>{
             &cmdRefresh, &cmdPreviewNavigateFirst, &cmdPreviewNavigate(0), &cmdPreviewNavigate(1),
             &cmdPreviewNavigateEnd, &cmdClose})
      button->SetTop(top);
    for (forms::Control* box :
         std::initializer_list<forms::Control*>{&txtItemAt, &lblOf, &txtMaxCount})
      box->SetTop(top + 40);
    // Fixed distances from the right edge keep the row together as the window widens: at width
    // 11085 Refresh stands at 4800 and Close at 9600.
    cmdRefresh.SetLeft(width - 6285);
    cmdPreviewNavigateFirst.SetLeft(width - 5805);
    cmdPreviewNavigate(0).SetLeft(width - 5205);
    txtItemAt.SetLeft(width - 4605);
    lblOf.SetLeft(width - 3885);
    txtMaxCount.SetLeft(width - 3645);
    cmdPreviewNavigate(1).SetLeft(width - 2925);
    cmdPreviewNavigateEnd.SetLeft(width - 2325);
    cmdClose.SetLeft(width - 1485);
  });
}

}  // namespace corvane::preview
