// Command-bar controls: the members every control has, buttons with their
// faces and Click, and pop-ups.
#include "platform/office/command_bar_controls.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/office/command_bars.h"
#include "platform/runtime/conversions.h"
#include "platform/win/clipboard.h"

namespace corvane::office {

namespace {

// Holds the state and behaviour of command-bar controls, reachable both from C++ and by name
// through the Members() table. A deleted control may still be referenced, so accessors call Alive
// first and raise once deleted_ is set. A button adds a face, given by number or by picture, and a
// click that goes to the host or, without one, straight to its event. A pop-up owns an inner bar
// that holds its child controls. The links from a control to its parent bar and host are weak, so
// they are locked at each use and may come back empty.
template <class T>
std::shared_ptr<T> Self(const com::Object& object) {
  // A const object yields a pointer to const, hence the const cast. The static cast is unchecked,
  // so T must be the object's real class or a base of it. The object must already be owned by a
  // shared_ptr, which rules out calls from a constructor.
  return std::static_pointer_cast<T>(
      std::const_pointer_cast<com::Object>(object.shared_from_this()));
}

forms::PicturePtr PictureOf(const com::Variant& v) {
  com::ObjectPtr o = v.AsObject();
  // An empty reference is a valid value that clears the picture; only an object of another class
  // is refused.
  if (!o)
    return nullptr;
  auto picture = std::dynamic_pointer_cast<forms::Picture>(o);
  if (!picture)
    throw com::ComError(com::err::kInvalidPicture, "CommandBarButton");
  return picture;
}

}  // namespace

CommandBarControl::CommandBarControl(MsoControlType type, int32_t id, bool temporary,
                                     std::weak_ptr<CommandBarsHost> host)
    : host_(std::move(host)), type_(type), id_(id), temporary_(temporary) {
  // One lambda serves all the text properties through a pointer to member. It captures name as a
  // view, so the characters must outlive the control, as the literals below do.
  auto text = [this](std::string_view name, std::string CommandBarControl::*field) {
    Members().Property(
        name,
        [this, name, field] {
          Alive(name);
          return com::Variant(this->*field);
        },
        [this, name, field](const com::Variant& v) {
          Alive(name);
          this->*field = runtime::CStr(v);
        });
  };
  auto flag = [this](std::string_view name, bool CommandBarControl::*field) {
    Members().Property(
        name,
        [this, name, field] {
          Alive(name);
          return com::Variant(this->*field);
        },
        [this, name, field](const com::Variant& v) {
          Alive(name);
          this->*field = runtime::CBool(v);
        });
  };
  text("Caption", &CommandBarControl::caption_);
  text("Tag", &CommandBarControl::tag_);
  text("Parameter", &CommandBarControl::parameter_);
  text("TooltipText", &CommandBarControl::tooltipText_);
  text("OnAction", &CommandBarControl::onAction_);
  flag("BeginGroup", &CommandBarControl::beginGroup_);
  flag("Visible", &CommandBarControl::visible_);
  flag("Enabled", &CommandBarControl::enabled_);
  Members()
      .Property(
          "Priority", [this] { return com::Variant(Priority()); },
          [this](const com::Variant& v) { SetPriority(runtime::CLng(v)); })
      .Property("Index", [this] { return com::Variant(Index()); })
      .Property("Type",
                [this] {
                  // The field is read directly here, so the lambda makes the check that Priority()
                  // and Index() make inside themselves.
                  Alive("Type");
                  return com::Variant(static_cast<int32_t>(type_));
                })
      .Property("Id",
                [this] {
                  Alive("Id");
                  return com::Variant(id_);
                })
      .Property("BuiltIn",
                [this] {
                  Alive("BuiltIn");
                  return com::Variant(BuiltIn());
                })
      .Property("Parent", [this] { return com::Variant(Parent()); })
      .Method("Delete", 0, 1,
              [this](std::span<com::Variant>) {
                // The optional argument is accepted but has no effect on the removal.
                Delete();
                return com::Variant();
              })
      .Method("Execute", 0, [this](std::span<com::Variant>) {
        Execute();
        return com::Variant();
      });
}

CommandBarControl::~CommandBarControl() = default;

// Puts the member's name in the error text, so a caller sees which access failed on the deleted
// control.
void CommandBarControl::Alive(std::string_view member) const {
  if (deleted_)
    throw com::ComError(
        com::err::kE_Fail,
        "Method '" + std::string(member) + "' of object '" + TypeName() + "' failed", "Office");
}

// The setter reports the getter's name: SetCaption on a deleted control fails as 'Caption', just
// as the by-name property does. The getter hands out a reference to the field, so it is valid only
// as long as the control lives.
#define CORVANE_CONTROL_TEXT(Getter, Setter, field)      \
  const std::string& CommandBarControl::Getter() const { \
    Alive(#Getter);                                      \
    return field;                                        \
  }                                                      \
  void CommandBarControl::Setter(std::string v) {        \
    Alive(#Getter);                                      \
    field = std::move(v);                                \
  }
CORVANE_CONTROL_TEXT(Caption, SetCaption, caption_)
CORVANE_CONTROL_TEXT(Tag, SetTag, tag_)
CORVANE_CONTROL_TEXT(Parameter, SetParameter, parameter_)
CORVANE_CONTROL_TEXT(TooltipText, SetTooltipText, tooltipText_)
CORVANE_CONTROL_TEXT(OnAction, SetOnAction, onAction_)
#undef CORVANE_CONTROL_TEXT

#define CORVANE_CONTROL_FLAG(Getter, Setter, field) \
  bool CommandBarControl::Getter() const {          \
    Alive(#Getter);                                 \
    return field;                                   \
  }                                                 \
  void CommandBarControl::Setter(bool v) {          \
    Alive(#Getter);                                 \
    field = v;                                      \
  }
CORVANE_CONTROL_FLAG(BeginGroup, SetBeginGroup, beginGroup_)
CORVANE_CONTROL_FLAG(Visible, SetVisible, visible_)
CORVANE_CONTROL_FLAG(Enabled, SetEnabled, enabled_)
#undef CORVANE_CONTROL_FLAG

int32_t CommandBarControl::Priority() const {
  Alive("Priority");
  return priority_;
}

void CommandBarControl::SetPriority(int32_t v) {
  Alive("Priority");
  // 0 to 7 are allowed, both ends included; a refused value leaves the old one in place.
  if (v < 0 || v > 7)
    throw com::ComError(com::err::kInvalidProcedureCall, TypeName());
  priority_ = v;
}

// The position is looked up on each call, so it follows changes to the bar: when the first of
// three controls is deleted, the second reports 1. 0 means that the bar is gone or does not list
// this control.
int32_t CommandBarControl::Index() const {
  Alive("Index");
  auto bar = parent_.lock();
  if (!bar)
    return 0;
  const auto& items = bar->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].get() == this)
      return static_cast<int32_t>(i + 1);
  }
  return 0;
}

std::shared_ptr<CommandBar> CommandBarControl::Parent() const {
  Alive("Parent");
  return parent_.lock();
}

// Leaves the bar's list alone; Delete takes the control off it before calling this.
void CommandBarControl::MarkDeleted() {
  deleted_ = true;
}

void CommandBarControl::Delete() {
  Alive("Delete");
  // The bar may hold the last other reference. Without this one, the erase could destroy the
  // control before MarkDeleted runs on it. It is also the value the erase looks for. A second
  // Delete does not get this far, as Alive raises.
  auto keep = Self<CommandBarControl>(*this);
  if (auto bar = parent_.lock())
    std::erase(bar->items_, keep);
  MarkDeleted();
}

// A plain control has no action of its own, so only the deleted check remains.
void CommandBarControl::Execute() {
  Alive("Execute");
}

// ---------------------------------------------------------------------------

CommandBarButton::CommandBarButton(int32_t id, bool temporary, std::weak_ptr<CommandBarsHost> host)
    : CommandBarControl(msoControlButton, id, temporary, std::move(host)) {
  Members()
      .Property(
          "FaceId", [this] { return com::Variant(FaceId()); },
          [this](const com::Variant& v) { SetFaceId(runtime::CLng(v)); })
      .Property(
          "Style", [this] { return com::Variant(static_cast<int32_t>(Style())); },
          [this](const com::Variant& v) {
            SetStyle(static_cast<MsoButtonStyle>(runtime::CLng(v)));
          })
      .Property(
          "Picture", [this] { return com::Variant(Picture()); },
          [this](const com::Variant& v) { SetPicture(PictureOf(v)); })
      .Property(
          "Mask", [this] { return com::Variant(Mask()); },
          [this](const com::Variant& v) { SetMask(PictureOf(v)); })
      .Method("PasteFace", 0, [this](std::span<com::Variant>) {
        PasteFace();
        return com::Variant();
      });
}

int32_t CommandBarButton::FaceId() const {
  Alive("FaceId");
  return faceId_;
}

// Number and picture are two sources for one face, and the one set last wins: a number drops the
// picture and its mask. A negative number raises before anything is changed.
void CommandBarButton::SetFaceId(int32_t v) {
  Alive("FaceId");
  if (v < 0)
    throw com::ComError(com::err::kInvalidProcedureCall, TypeName());
  faceId_ = v;
  picture_.reset();
  mask_.reset();
}

MsoButtonStyle CommandBarButton::Style() const {
  Alive("Style");
  return style_;
}

void CommandBarButton::SetStyle(MsoButtonStyle v) {
  Alive("Style");
  // Only the range is tested, so a number from 0 to 15 is accepted whether or not it has a named
  // style.
  if (v < 0 || v > 15)
    throw com::ComError(com::err::kInvalidProcedureCall, TypeName());
  style_ = v;
}

forms::PicturePtr CommandBarButton::Picture() const {
  Alive("Picture");
  return picture_;
}

void CommandBarButton::SetPicture(forms::PicturePtr v) {
  Alive("Picture");
  picture_ = std::move(v);
  // A new picture replaces the number, so after SetFaceId(5) and a picture FaceId reads 0.
  // Clearing the picture later does not bring the 5 back, and the mask is left as it was in both
  // cases.
  if (picture_)
    faceId_ = 0;
}

forms::PicturePtr CommandBarButton::Mask() const {
  Alive("Mask");
  return mask_;
}

void CommandBarButton::SetMask(forms::PicturePtr v) {
  Alive("Mask");
  mask_ = std::move(v);
}

void CommandBarButton::PasteFace() {
  Alive("PasteFace");
  win::Clipboard& clipboard = win::CurrentClipboard();
  const uint32_t faceFormat = win::RegisterClipboardFormat("Toolbar Button Face");
  const uint32_t maskFormat = win::RegisterClipboardFormat("Toolbar Button Mask");
  // Builds the error and returns it, so that the two places below can throw the same one.
  auto failed = [this] {
    return com::ComError(com::err::kE_Fail,
                         "Method 'PasteFace' of object '" + TypeName() + "' failed", "Office");
  };
  try {
    // A button face is preferred to a plain bitmap, and the mask format is looked at only when
    // there is a face.
    if (auto face = clipboard.Data(faceFormat)) {
      // Both pictures are read into locals first. If the mask cannot be read, the error leaves the
      // button's present picture and mask untouched.
      forms::PicturePtr picture = forms::Picture::FromDib(*face);
      forms::PicturePtr mask;
      if (auto m = clipboard.Data(maskFormat))
        mask = forms::Picture::FromDib(*m);
      picture_ = std::move(picture);
      mask_ = std::move(mask);
    } else if (auto dib = clipboard.Data(win::CF_DIB)) {
      picture_ = forms::Picture::FromDib(*dib);
      // A plain bitmap comes without a mask, and the old one belonged to the picture just
      // replaced.
      mask_.reset();
    } else {
      throw failed();
    }
  } catch (const com::ComError& e) {
    // Errors that already carry kE_Fail, such as the one thrown above, go on unchanged. A ComError
    // with another number, for instance from reading the bitmap, is replaced by the PasteFace
    // error.
    if (e.Number() == com::err::kE_Fail)
      throw;
    throw failed();
  }
  // Reached only when a picture was set, which then takes the place of the number as in
  // SetPicture.
  faceId_ = 0;
}

void CommandBarButton::Execute() {
  Alive("Execute");
  // A disabled button raises instead of ignoring the call, and no handler hears of it.
  if (!Enabled())
    throw com::ComError(com::err::kE_Fail, "Method 'Execute' of object '" + TypeName() + "' failed",
                        "Office");
  // Keeps the button alive while handlers run, even if one of them deletes it from its bar.
  auto self = Self<CommandBarButton>(*this);
  if (auto host = host_.lock()) {
    host->RouteClick(self);
  } else {
    bool cancel = false;
    // What handlers leave in cancel is not read, as no further action follows here.
    click_.Raise(self, cancel);
  }
}

// ---------------------------------------------------------------------------

CommandBarPopup::CommandBarPopup(int32_t id, bool temporary, std::weak_ptr<CommandBarsHost> host)
    : CommandBarControl(msoControlPopup, id, temporary, host) {
  // host is copied into the base above, not moved as in CommandBarButton, because the inner bar
  // needs it as well. The bar also takes over the pop-up's temporary flag.
  bar_ = std::make_shared<office::CommandBar>("", msoBarTypePopup, msoBarPopup, temporary,
                                              id != kCustomControlId, host);
  Members()
      .Property("Controls", [this] { return com::Variant(Controls()); })
      .Property("CommandBar", [this] { return com::Variant(CommandBar()); });
}

const std::shared_ptr<office::CommandBar>& CommandBarPopup::CommandBar() const {
  Alive("CommandBar");
  return bar_;
}

std::shared_ptr<CommandBarControls> CommandBarPopup::Controls() const {
  Alive("Controls");
  // These are the children on the inner bar; the bar on which the pop-up itself sits is Parent().
  return bar_->Controls();
}

void CommandBarPopup::Execute() {
  Alive("Execute");  // a pop-up only opens
}

// The inner bar is marked too, since callers may still hold a reference to it after the pop-up is
// deleted.
void CommandBarPopup::MarkDeleted() {
  CommandBarControl::MarkDeleted();
  bar_->MarkDeleted();
}

}  // namespace corvane::office
