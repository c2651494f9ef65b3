// TabStrip, ImageList and ProgressBar.
#include "platform/forms/common_controls.h"

#include <algorithm>

#include "platform/com/com_error.h"

namespace corvane::forms {

// --- Tab and Tabs ---------------------------------------------------------

bool Tab::Selected() const {
  // Selection is not stored in the tab but derived from the strip's pointer, so two tabs can't
  // both claim it. A tab removed from its strip has no owner and reports False.
  return owner_ != nullptr && owner_->selected_ == this;
}

void Tab::SetSelected(bool v) {
  if (v && owner_ != nullptr)
    owner_->Select(*this);
}

std::shared_ptr<Tab> Tabs::Add(int32_t index, const std::string& key, const std::string& caption) {
  auto tab = std::make_shared<Tab>();
  tab->Caption = caption;
  tab->owner_ = owner_;
  // If the insertion throws, the new tab is simply dropped and the selection is untouched.
  std::shared_ptr<Tab> added = Insert(index, key, std::move(tab));
  if (owner_->selected_ == nullptr)
    owner_->selected_ = added.get();  // silently, as at design
  return added;
}

// Callers may still hold tabs by shared_ptr, so each loses its owner before the list lets go of
// it. Otherwise a kept tab could reach a strip that no longer holds it or no longer exists. The
// selection is a raw pointer and is reset before the tabs can be destroyed.
void Tabs::Clear() {
  for (auto& tab : items_)
    tab->owner_ = nullptr;
  owner_->selected_ = nullptr;
  KeyedItems::Clear();
}

void Tabs::Erase(size_t at) {
  // Compared before the removal, while the item is still at this position.
  const bool wasSelected = owner_->selected_ == items_[at].get();
  items_[at]->owner_ = nullptr;
  KeyedItems::Erase(at);
  // The first remaining tab takes over without a Click: removing selected C from A, B, C selects
  // A. Removing an unselected tab leaves the selection alone.
  if (wasSelected)
    owner_->selected_ = items_.empty() ? nullptr : items_.front().get();
}

// --- TabStrip -------------------------------------------------------------

TabStrip::TabStrip(Form& form, std::string name) : Control(form, std::move(name)), tabs_(*this) {}

TabStrip::~TabStrip() {
  // Detaches tabs that outlive the strip through a caller's shared_ptr.
  tabs_.Clear();
}

forms::Tabs& TabStrip::Tabs() {
  Touch();
  return tabs_;
}

// Finds the shared owner behind the raw selected_ pointer, so the caller's result keeps the tab
// alive. The result is null when nothing is selected.
std::shared_ptr<Tab> TabStrip::SelectedItem() const {
  Touch();
  for (const auto& tab : tabs_) {
    if (tab.get() == selected_)
      return tab;
  }
  return nullptr;
}

void TabStrip::SetSelectedItem(const std::shared_ptr<Tab>& tab) {
  Touch();
  // A removed tab has a null owner, so it is refused just like a tab of another strip.
  if (!tab || tab->owner_ != this)
    Raise(err::kInvalidPropertyValue, Name());
  Select(*tab);
}

void TabStrip::Select(Tab& tab) {
  if (selected_ == &tab)
    return;
  // Set before the event, so a Click handler already sees the new tab as selected.
  selected_ = &tab;
  if (!InDesign())
    Fire(OnClick);
}

void TabStrip::ClickTab(int32_t index) {
  RequirePersonCanUse("click a tab of");
  if (index < 1 || index > tabs_.Count()) {
    throw UiScriptError("cannot click tab " + std::to_string(index) + " of " + Name() +
                        ": it has " + std::to_string(tabs_.Count()) + " tabs");
  }
  // Looked up before the focus moves and held by shared_ptr, which keeps the tab alive through
  // Focus(). If the focus can't be taken, the click has no effect.
  std::shared_ptr<Tab> tab = tabs_.Item(index);
  if (!Focus())
    return;
  Select(*tab);
}

// Replaces all tabs without raising Click. selectedIndex is 1-based: 2 selects the second tab, and
// 0 or a position past the end selects none.
void TabStrip::Adopt(std::vector<std::shared_ptr<Tab>> tabs, int32_t selectedIndex) {
  tabs_.Clear();
  tabs_.Replace(std::move(tabs));
  // A copied Tab carries the owner pointer of its source, so each one must be pointed at this
  // strip.
  for (const auto& tab : tabs_)
    tab->owner_ = this;
  selected_ = selectedIndex >= 1 && selectedIndex <= tabs_.Count() ? tabs_.Item(selectedIndex).get()
                                                                   : nullptr;
}

void TabStrip::SaveDesign() {
  Control::SaveDesign();
  designTabs_ = tabs_.Cloned();
  // Saved as a position, because a pointer would refer to the live tab and not to its copy; 0
  // means no selection.
  designSelected_ = selected_ ? selected_->Index() : 0;
}

void TabStrip::RestoreDesign() {
  Control::RestoreDesign();
  std::vector<std::shared_ptr<Tab>> tabs;
  for (const auto& tab : designTabs_)
    tabs.push_back(std::make_shared<Tab>(*tab));
  Adopt(std::move(tabs), designSelected_);
}

void TabStrip::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked: other must be a TabStrip.
  const auto& model = static_cast<const TabStrip&>(other);
  Adopt(model.tabs_.Cloned(), model.selected_ ? model.selected_->Index() : 0);
}

std::string TabStrip::DescribeValue() const {
  std::string out;
  for (const auto& tab : tabs_) {
    // With the first of two tabs selected this builds ["General"] "Details".
    out += (out.empty() ? "" : " ") + std::string(tab.get() == selected_ ? "[" : "") + "\"" +
           tab->Caption + "\"" + (tab.get() == selected_ ? "]" : "");
  }
  return out;
}

// --- ImageList ------------------------------------------------------------

std::shared_ptr<ListImage> ListImages::Add(int32_t index, const std::string& key,
                                           PicturePtr picture) {
  // ImageWidth() and ImageHeight() dereference the picture without a check, so an entry without
  // one is refused here.
  if (!picture)
    throw com::ComError(com::err::kInvalidPicture, "Invalid picture", source_);
  auto image = std::make_shared<ListImage>();
  image->Picture = std::move(picture);
  return Insert(index, key, std::move(image));
}

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name)) {}

forms::ListImages& ImageList::ListImages() {
  Touch();
  return images_;
}

int32_t ImageList::ImageWidth() const {
  Touch();
  // Uses whichever image is at position 1 at the time of the call; no size is stored.
  return images_.Count() ? images_.Item(1)->Picture->PixelWidth() : 0;
}

int32_t ImageList::ImageHeight() const {
  Touch();
  return images_.Count() ? images_.Item(1)->Picture->PixelHeight() : 0;
}

void ImageList::SaveDesign() {
  Control::SaveDesign();
  designImages_ = images_.Cloned();
}

void ImageList::RestoreDesign() {
  Control::RestoreDesign();
  std::vector<std::shared_ptr<ListImage>> images;
  for (const auto& image : designImages_)
    images.push_back(std::make_shared<ListImage>(*image));
  images_.Replace(std::move(images));
}

void ImageList::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  images_.Replace(static_cast<const ImageList&>(other).images_.Cloned());
}

// --- ProgressBar ----------------------------------------------------------

ProgressBar::ProgressBar(Form& form, std::string name) : ControlWith(form, std::move(name)) {}

double ProgressBar::Min() const {
  Touch();
  return p_.min;
}
void ProgressBar::SetMin(double v) {
  Touch();
  // Equality is refused too, so the range never becomes empty. To move 0..100 to 200..300, set Max
  // first: a Min of 200 would be refused against a Max of 100.
  if (v >= p_.max)
    Raise(err::kInvalidPropertyValue, Name());
  p_.min = v;
  // Lifts a value that the new minimum has overtaken: with Value 5, a Min of 10 makes it 10.
  p_.value = std::max(p_.value, v);
}
double ProgressBar::Max() const {
  Touch();
  return p_.max;
}
void ProgressBar::SetMax(double v) {
  Touch();
  if (v <= p_.min)
    Raise(err::kInvalidPropertyValue, Name());
  p_.max = v;
  // Pulls the value down into the smaller range: with Value 80, a Max of 50 makes it 50.
  p_.value = std::min(p_.value, v);
}
double ProgressBar::Value() const {
  Touch();
  return p_.value;
}
void ProgressBar::SetValue(double v) {
  Touch();
  // Both ends are allowed. A value outside is refused, not clamped as it is when the limits move.
  if (v < p_.min || v > p_.max)
    Raise(err::kInvalidPropertyValue, Name());
  p_.value = v;
}
int32_t ProgressBar::Orientation() const {
  Touch();
  return p_.orientation;
}
void ProgressBar::SetOrientation(int32_t v) {
  Touch();
  p_.orientation = v;
}
int32_t ProgressBar::Scrolling() const {
  Touch();
  return p_.scrolling;
}
void ProgressBar::SetScrolling(int32_t v) {
  Touch();
  p_.scrolling = v;
}

// Fractions are cut off, not rounded: 33.7 in the default range reads 33 of 0..100.
std::string ProgressBar::DescribeValue() const {
  return std::to_string(static_cast<int64_t>(p_.value)) + " of " +
         std::to_string(static_cast<int64_t>(p_.min)) + ".." +
         std::to_string(static_cast<int64_t>(p_.max));
}

}  // namespace corvane::forms
