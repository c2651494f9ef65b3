// Command-bar controls: buttons (CommandBarButton) and pop-up menus
// (CommandBarPopup), and the controls of a bar or pop-up
// (CommandBarControls), with Office's members and errors.
//
// Controls are looked up by 1-based index or by caption; a caption lookup
// ignores the accelerator sign "&" and letter case ("Help" finds "&Help").
// A lookup that finds nothing raises 5, "Invalid procedure call or
// argument". A deleted control raises E_FAIL ("Method 'x' of object
// 'CommandBarButton' failed") for anything asked of it.
//
// Click: a button's Click event is hooked per button object (Click().
// Connect gives a connection that disconnects when destroyed) and receives
// the clicked button and CancelDefault by reference. A click (Execute, or a
// person's click through CommandBarsHost) reaches every hooked button whose
// Tag equals the clicked one's non-empty Tag, in every window of the
// application; a button without a Tag reaches only its own sinks. When no
// sink cancels, the control's default action runs (recorded by the host).
//
// Pictures: Picture and Mask take forms pictures; PasteFace takes the face
// from the clipboard: the "Toolbar Button Face" format (with "Toolbar Button
// Mask" when present) or else a CF_DIB; with neither it raises E_FAIL.
// Setting FaceId replaces a face set before, and a face set later replaces
// the FaceId's (FaceId reads 0 then).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/forms/picture.h"
#include "platform/office/constants.h"
#include "platform/outlook/event.h"

namespace corvane::office {

using EventConnection = outlook::EventConnection;

class CommandBar;
class CommandBarControls;
class CommandBarButton;
class CommandBarsHost;

class CommandBarControl : public com::DispatchObject {
 public:
  ~CommandBarControl() override;

  MsoControlType Type() const { return type_; }
  int32_t Id() const { return id_; }
  bool BuiltIn() const { return id_ != kCustomControlId; }
  bool Temporary() const { return temporary_; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  const std::string& Tag() const;
  void SetTag(std::string v);
  const std::string& Parameter() const;
  void SetParameter(std::string v);
  const std::string& TooltipText() const;
  void SetTooltipText(std::string v);
  const std::string& OnAction() const;
  void SetOnAction(std::string v);
  bool BeginGroup() const;
  void SetBeginGroup(bool v);
  bool Visible() const;
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  int32_t Priority() const;
  void SetPriority(int32_t v);
  // 1-based position among its parent's controls.
  int32_t Index() const;
  // The bar the control sits on (a pop-up's own bar for its controls).
  std::shared_ptr<CommandBar> Parent() const;

  // Removes the control (a pop-up with its controls) from its bar.
  void Delete();
  bool Deleted() const { return deleted_; }
  // What a click does: a button's Click routing and default action; a
  // pop-up only opens.
  virtual void Execute();

 protected:
  CommandBarControl(MsoControlType type, int32_t id, bool temporary,
                    std::weak_ptr<CommandBarsHost> host);
  void Alive(std::string_view member) const;  // raises E_FAIL when deleted
  virtual void MarkDeleted();
  std::weak_ptr<CommandBarsHost> host_;

 private:
  friend class CommandBarControls;
  friend class CommandBar;
  friend class CommandBarsHost;
  MsoControlType type_;
  int32_t id_;
  bool temporary_;
  std::string caption_, tag_, parameter_, tooltipText_, onAction_;
  bool beginGroup_ = false, visible_ = true, enabled_ = true;
  int32_t priority_ = 0;
  bool deleted_ = false;
  bool added_ = false;  // made by Controls.Add (not part of the window's built-in content)
  std::weak_ptr<CommandBar> parent_;
};

using CommandBarControlPtr = std::shared_ptr<CommandBarControl>;

class CommandBarButton : public CommandBarControl {
 public:
  CommandBarButton(int32_t id, bool temporary, std::weak_ptr<CommandBarsHost> host);
  std::string TypeName() const override { return "CommandBarButton"; }

  int32_t FaceId() const;
  void SetFaceId(int32_t v);
  MsoButtonStyle Style() const;
  void SetStyle(MsoButtonStyle v);
  // The face set through Picture or PasteFace (null: none), and its mask.
  forms::PicturePtr Picture() const;
  void SetPicture(forms::PicturePtr v);
  forms::PicturePtr Mask() const;
  void SetMask(forms::PicturePtr v);
  void PasteFace();

  // Click(Ctrl, CancelDefault).
  using ClickEvent = outlook::Event<const std::shared_ptr<CommandBarButton>&, bool&>;
  ClickEvent& Click() { return click_; }
  void Execute() override;

 private:
  friend class CommandBarsHost;
  int32_t faceId_ = 0;
  MsoButtonStyle style_ = msoButtonAutomatic;
  forms::PicturePtr picture_, mask_;
  ClickEvent click_;
};

using CommandBarButtonPtr = std::shared_ptr<CommandBarButton>;

class CommandBarPopup : public CommandBarControl {
 public:
  CommandBarPopup(int32_t id, bool temporary, std::weak_ptr<CommandBarsHost> host);
  std::string TypeName() const override { return "CommandBarPopup"; }
  void Execute() override;

  // The pop-up's menu (a bar of type msoBarTypePopup) and its controls.
  const std::shared_ptr<office::CommandBar>& CommandBar() const;
  std::shared_ptr<CommandBarControls> Controls() const;

 private:
  friend class CommandBarsHost;
  friend class CommandBarControls;
  void MarkDeleted() override;
  std::shared_ptr<office::CommandBar> bar_;
};

using CommandBarPopupPtr = std::shared_ptr<CommandBarPopup>;

class CommandBarControls : public com::DispatchObject {
 public:
  explicit CommandBarControls(std::weak_ptr<office::CommandBar> bar);
  std::string TypeName() const override { return "CommandBarControls"; }

  int32_t Count() const;
  // By 1-based index or by caption; raises 5 when nothing matches.
  CommandBarControlPtr Item(const com::Variant& indexOrCaption) const;
  // The control of that caption ("&" and case ignored), null when absent.
  CommandBarControlPtr Find(std::string_view caption) const;
  // A new control: type msoControlButton or msoControlPopup (others raise
  // 5); id kCustomControlId for the add-in's own, or a built-in id;
  // parameter sets Parameter; before a 1-based position (0: at the end;
  // beyond Count + 1 raises 5); temporary ones vanish with the window.
  CommandBarControlPtr Add(MsoControlType type = msoControlButton, int32_t id = kCustomControlId,
                           const std::string& parameter = {}, int32_t before = 0,
                           bool temporary = false);
  std::vector<CommandBarControlPtr> All() const;

 private:
  std::weak_ptr<office::CommandBar> bar_;
};

using CommandBarControlsPtr = std::shared_ptr<CommandBarControls>;

}  // namespace corvane::office
