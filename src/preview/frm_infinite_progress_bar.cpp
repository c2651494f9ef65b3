// frmInfiniteProgressBar: its design and its marquee.
#include "preview/frm_infinite_progress_bar.h"

#include "platform/runtime/pump.h"

namespace corvane::preview {

namespace {

// Draws a track with a block that a timer pushes along it, to show activity without measuring it.
// Activation starts the timer and unloading stops it, while InfiniteProgressShown ties the
// window's life to a scope.
constexpr int32_t kTrackLeft = 120;
constexpr int32_t kTrackTop = 240;
constexpr int32_t kTrackWidth = 4335;
constexpr int32_t kTrackHeight = 255;
constexpr int32_t kLineSpacing = 240;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

frmInfiniteProgressBar::frmInfiniteProgressBar() : forms::Form("frmInfiniteProgressBar") {
  SetCaption("Loading Corvane Wizard ...");
  SetWidth(4815);
  SetHeight(1170);
  Frame1.Move(0, 0, 4695, 735);
  for (forms::Control* c :
       {static_cast<forms::Control*>(&Image6), static_cast<forms::Control*>(&Image1)})
    c->SetContainer(&Frame1);
  Image6.Move(kTrackLeft, kTrackTop, kTrackWidth, kTrackHeight);
  Image1.Move(kTrackLeft, kTrackTop, 1095, kTrackHeight);
  for (int32_t i = 0; i < 2; ++i) {
    forms::Line& mark = Line1(i);
    mark.SetContainer(&Frame1);
    const int32_t x = i == 0 ? kTrackLeft : kTrackLeft + kTrackWidth;
    mark.SetX1(x);
    mark.SetX2(x);
    mark.SetY1(kTrackTop);
    mark.SetY2(kTrackTop + kTrackHeight);
  }
  for (int32_t i = 0; i <= 17; ++i) {
    forms::Line& line = Line2(i);
    line.SetContainer(&Frame1);
    // The lines run from 360 (i = 0) to 4440 (i = 17), just inside the end mark at 4455.
    const int32_t x = kTrackLeft + (i + 1) * kLineSpacing;
    line.SetX1(x);
    line.SetX2(x);
    line.SetY1(kTrackTop);
    line.SetY2(kTrackTop + kTrackHeight);
    line.SetBorderColor(kWhite);
  }
  tmrProgress.SetInterval(kProgressTickMilliseconds);
  tmrProgress.SetEnabled(false);
  tmrProgress.OnTimer = [this] { tmrProgress_Timer(); };
}

void frmInfiniteProgressBar::Form_Load() {
  Image1.SetLeft(kProgressBlockStart);
}

void frmInfiniteProgressBar::Form_Activate() {
  // Activation can happen more than once; a running timer is left alone.
  if (!tmrProgress.Enabled())
    tmrProgress.SetEnabled(true);
}

void frmInfiniteProgressBar::Form_Unload(bool& /*cancel*/) {
  if (tmrProgress.Enabled())
    tmrProgress.SetEnabled(false);
}

void frmInfiniteProgressBar::tmrProgress_Timer() {
  // From -1200, 80 steps of 70 bring the block to 4400, past the width of 4335, so the next tick
  // sends it back.
  if (Image1.Left() >= Image6.Width())
    Image1.SetLeft(kProgressBlockStart);
  else
    Image1.SetLeft(Image1.Left() + kProgressBlockStep);
  Image1.Refresh();
  Refresh();
}

InfiniteProgressShown::InfiniteProgressShown()
    : window_(&forms::Default<frmInfiniteProgressBar>()) {
  window_->Show(forms::vbModeless);
  window_->SetTopMost(true);
  // Gives the window a chance to paint before the work in the scope begins.
  runtime::DoEvents();
}

// An exception leaving a destructor would end the program, hence the catch.
InfiniteProgressShown::~InfiniteProgressShown() {
  try {
    window_->Unload();
  } catch (...) {
    // The window's unload raises nothing of its own; nothing may escape here.
  }
}

}  // namespace corvane::preview
