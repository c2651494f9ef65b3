// Label, Frame, PictureBox, Image, Line and Timer.
//
// A Label also carries the relief of the Forms 2.0 label (SpecialEffect:
// flat, raised, sunken, etched or bump), flat unless set.
//
// Frame and PictureBox are containers: the controls they hold have
// coordinates relative to them and form their own option-button group.
// A Timer raises its Timer event from DoEvents, every Interval milliseconds
// of the current clock, while it is Enabled and its form is loaded.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/control.h"

namespace corvane::runtime {
class PumpTimer;
}

namespace corvane::forms {

// The relief of a Forms 2.0 label (SpecialEffect).
inline constexpr int32_t fmSpecialEffectFlat = 0;
inline constexpr int32_t fmSpecialEffectRaised = 1;
inline constexpr int32_t fmSpecialEffectSunken = 2;
inline constexpr int32_t fmSpecialEffectEtched = 3;
inline constexpr int32_t fmSpecialEffectBump = 6;

struct LabelProps {
  std::string caption;
  int32_t alignment = 0;  // 0 left, 1 right, 2 centre
  bool autoSize = false, wordWrap = false, useMnemonic = true;
  int32_t borderStyle = 0, backStyle = 1;
  int32_t specialEffect = fmSpecialEffectFlat;
};

class Label : public ControlWith<LabelProps> {
 public:
  Label(Form& form, std::string name);
  std::string TypeName() const override { return "Label"; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  int32_t Alignment() const;
  void SetAlignment(int32_t v);
  bool AutoSize() const;
  void SetAutoSize(bool v);
  bool WordWrap() const;
  void SetWordWrap(bool v);
  int32_t BorderStyle() const;
  void SetBorderStyle(int32_t v);
  int32_t BackStyle() const;
  void SetBackStyle(int32_t v);
  // One of the fmSpecialEffect values; any other raises 380.
  int32_t SpecialEffect() const;
  void SetSpecialEffect(int32_t v);

 protected:
  std::string DescribeValue() const override;
};

struct FrameProps {
  std::string caption;
  int32_t borderStyle = 1;
  int32_t appearance = 1;  // 1 three-dimensional
};

class Frame : public ControlWith<FrameProps> {
 public:
  Frame(Form& form, std::string name);
  std::string TypeName() const override { return "Frame"; }
  bool IsContainer() const override { return true; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  int32_t BorderStyle() const;
  void SetBorderStyle(int32_t v);
  int32_t Appearance() const;
  void SetAppearance(int32_t v);

 protected:
  std::string DescribeValue() const override;
};

struct PictureBoxProps {
  PicturePtr picture;
  int32_t borderStyle = 1;
  int32_t appearance = 1;
  bool autoRedraw = false, autoSize = false;
};

class PictureBox : public ControlWith<PictureBoxProps> {
 public:
  PictureBox(Form& form, std::string name);
  std::string TypeName() const override { return "PictureBox"; }
  bool IsContainer() const override { return true; }
  bool CanHaveFocus() const override { return true; }

  PicturePtr Picture() const;
  void SetPicture(PicturePtr v);
  int32_t BorderStyle() const;
  void SetBorderStyle(int32_t v);
  int32_t Appearance() const;
  void SetAppearance(int32_t v);
  bool AutoRedraw() const;
  void SetAutoRedraw(bool v);
  // The inside, less a border of 15 twips a side (30 when three-dimensional).
  int32_t ScaleWidth() const;
  int32_t ScaleHeight() const;
  void Cls();
  int32_t ClsCount() const { return clears_; }

 private:
  int32_t Border() const;
  int32_t clears_ = 0;
};

struct ImageProps {
  PicturePtr picture;
  bool stretch = false;
  int32_t borderStyle = 0;
};

class Image : public ControlWith<ImageProps> {
 public:
  Image(Form& form, std::string name);
  std::string TypeName() const override { return "Image"; }

  PicturePtr Picture() const;
  void SetPicture(PicturePtr v);
  bool Stretch() const;
  void SetStretch(bool v);
  int32_t BorderStyle() const;
  void SetBorderStyle(int32_t v);
};

struct LineProps {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint32_t borderColor = vbWindowText;
  int32_t borderWidth = 1, borderStyle = 1;
};

class Line : public ControlWith<LineProps> {
 public:
  Line(Form& form, std::string name);
  std::string TypeName() const override { return "Line"; }

  int32_t X1() const;
  int32_t Y1() const;
  int32_t X2() const;
  int32_t Y2() const;
  void SetX1(int32_t v);
  void SetY1(int32_t v);
  void SetX2(int32_t v);
  void SetY2(int32_t v);
  uint32_t BorderColor() const;
  void SetBorderColor(uint32_t v);
  int32_t BorderWidth() const;
  void SetBorderWidth(int32_t v);
};

struct TimerProps {
  int32_t interval = 0;
};

class Timer : public ControlWith<TimerProps> {
 public:
  Timer(Form& form, std::string name);
  ~Timer() override;
  std::string TypeName() const override { return "Timer"; }

  // Milliseconds; 0 stops the timer. Negative values raise 380.
  int32_t Interval() const;
  void SetInterval(int32_t v);
  // Starts and stops the timer (with a non-zero Interval, on a loaded form).
  void SetEnabled(bool v);

  std::function<void()> OnTimer;

 protected:
  void RestoreDesign() override;
  void FormLoaded() override;
  void FormUnloaded() override;
  std::string DescribeValue() const override;

 private:
  void Apply();
  std::unique_ptr<runtime::PumpTimer> pump_;
};

}  // namespace corvane::forms
