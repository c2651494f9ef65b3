// frmInfiniteProgressBar: the endless progress window shown, modeless and
// topmost, while the wizard's state is copied into Word's apartment. It has
// no progress value: a block moves along a track, 70 twips every tick of
// its 50-millisecond timer, and starts again left of the track once it has
// passed the track's right end. The timer runs from the first activation
// to the unload.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"

namespace corvane::preview {

// Where the block starts, left of the track (twips), and how far it moves
// on each tick.
inline constexpr int32_t kProgressBlockStart = -1200;
inline constexpr int32_t kProgressBlockStep = 70;
inline constexpr int32_t kProgressTickMilliseconds = 50;

class frmInfiniteProgressBar : public forms::Form {
 public:
  frmInfiniteProgressBar();

  forms::Frame Frame1{*this, "Frame1"};
  // The track (an empty bar) and the moving block.
  forms::Image Image6{*this, "Image6"};
  forms::Image Image1{*this, "Image1"};
  // The end marks at the track's two ends.
  forms::ControlArray<forms::Line> Line1{*this, "Line1", {0, 1}};
  // Thin white lines every 240 twips over the block's path.
  forms::ControlArray<forms::Line> Line2{
      *this, "Line2", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}};
  forms::Timer tmrProgress{*this, "tmrProgress"};

  // One tick: the block moves on, or back to the start past the track's end.
  void tmrProgress_Timer();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(bool& cancel) override;
};

// The window shown for the length of a scope, as its user shows it: loaded,
// shown modeless without an owner, made topmost (not moved, not resized),
// pending window messages let run; unloaded when the scope ends, also when
// it ends by an error, so no topmost window outlives the work it stood for.
class InfiniteProgressShown {
 public:
  InfiniteProgressShown();
  ~InfiniteProgressShown();
  InfiniteProgressShown(const InfiniteProgressShown&) = delete;
  InfiniteProgressShown& operator=(const InfiniteProgressShown&) = delete;

  frmInfiniteProgressBar& Window() { return *window_; }

 private:
  frmInfiniteProgressBar* window_;
};

}  // namespace corvane::preview
