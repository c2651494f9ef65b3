// TabStrip, ImageList and ProgressBar of the common controls.
//
// A TabStrip always has a selected tab once it has any (the first added);
// selecting another, from code or by a person, raises Click. An ImageList
// holds pictures by 1-based position and by key; its image size is that of
// the first picture added. A ProgressBar's Value must lie within Min..Max
// (380 otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/keyed_items.h"

namespace corvane::forms {

class TabStrip;

class Tab : public KeyedItem {
 public:
  std::string Caption;
  std::string Tag;
  std::string ToolTipText;
  bool Selected() const;
  void SetSelected(bool v);  // True selects it (Click); False is ignored, as a tab strip needs one

 private:
  friend class TabStrip;
  friend class Tabs;
  TabStrip* owner_ = nullptr;
};

class Tabs : public KeyedItems<Tab> {
 public:
  explicit Tabs(TabStrip& owner) : KeyedItems("Tabs"), owner_(&owner) {}
  std::shared_ptr<Tab> Add(int32_t index = 0, const std::string& key = "",
                           const std::string& caption = "");
  void Clear();

 private:
  friend class TabStrip;
  void Erase(size_t at) override;
  TabStrip* owner_;
};

class TabStrip : public Control {
 public:
  TabStrip(Form& form, std::string name);
  ~TabStrip() override;
  std::string TypeName() const override { return "TabStrip"; }
  bool CanHaveFocus() const override { return true; }

  forms::Tabs& Tabs();
  std::shared_ptr<Tab> SelectedItem() const;
  void SetSelectedItem(const std::shared_ptr<Tab>& tab);

  // A person clicks the tab at that 1-based position.
  void ClickTab(int32_t index);

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;
  std::string DescribeValue() const override;

 private:
  friend class Tab;
  friend class forms::Tabs;
  void Select(Tab& tab);
  void Adopt(std::vector<std::shared_ptr<Tab>> tabs, int32_t selectedIndex);

  forms::Tabs tabs_;
  std::vector<std::shared_ptr<Tab>> designTabs_;
  int32_t designSelected_ = 0;
  Tab* selected_ = nullptr;
};

class ListImage : public KeyedItem {
 public:
  PicturePtr Picture;
  std::string Tag;
};

class ListImages : public KeyedItems<ListImage> {
 public:
  ListImages() : KeyedItems("ListImages") {}
  // Raises 481 for a missing picture.
  std::shared_ptr<ListImage> Add(int32_t index, const std::string& key, PicturePtr picture);
};

class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name);
  std::string TypeName() const override { return "ImageList"; }

  forms::ListImages& ListImages();
  // Pixels; 0 until the first picture is added.
  int32_t ImageWidth() const;
  int32_t ImageHeight() const;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  forms::ListImages images_;
  std::vector<std::shared_ptr<ListImage>> designImages_;
};

struct ProgressBarProps {
  double min = 0, max = 100, value = 0;
  int32_t orientation = 0, scrolling = 0;
};

class ProgressBar : public ControlWith<ProgressBarProps> {
 public:
  ProgressBar(Form& form, std::string name);
  std::string TypeName() const override { return "ProgressBar"; }

  double Min() const;
  void SetMin(double v);  // must stay below Max
  double Max() const;
  void SetMax(double v);
  double Value() const;
  void SetValue(double v);
  int32_t Orientation() const;
  void SetOrientation(int32_t v);
  int32_t Scrolling() const;
  void SetScrolling(int32_t v);

 protected:
  std::string DescribeValue() const override;
};

}  // namespace corvane::forms
