// The command-bar building helpers (see command_bar_helpers.h). Every step
// runs guarded: a failing step is skipped and the next one runs.
#include "host/command_bar_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/outlook_version.h"
#include "common/trace.h"
#include "host/button_pictures.h"
#include "host/host_globals.h"
#include "platform/runtime/random.h"

namespace corvane::host {
namespace {

// Finds or makes buttons and pop-ups on Office command bars. Each building helper fetches the
// owner's control collection, searches it by caption and adds a control only when the search gives
// nothing. Calls into Office go through Guarded, which swallows the exception, so a result
// variable that starts null or false keeps that value when its call throws. The menu helpers hand
// back a control they find, while the toolbar helper answers a taken caption with null. Pop-ups on
// a bar and inside another pop-up share one path, PopUpAddTo and then PopUpAdd.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// Searches an upper-case copy, so "&Help" and "Corvane help" both match and the caller's caption
// stays as it is.
bool HoldsHelp(const std::string& caption) {
  std::string upper = caption;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold for non-ASCII letters.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find("HELP") != std::string::npos;
}

// 0 stands for "no position given"; ToolbarButtonAdd passes the same 0 directly.
int32_t BeforeOf(std::optional<int32_t> before) {
  return before.value_or(0);
}

// Tooltip, group line and position count only for a new pop-up; one that is found keeps its own
// and is just shown again.
office::CommandBarControlPtr PopUpAdd(const office::CommandBarControlsPtr& controls,
                                      const std::string& caption, const std::string& tooltip,
                                      bool beginGroup, std::optional<int32_t> before) {
  office::CommandBarControlPtr found;
  // A lookup that throws leaves found null, so an error counts as "not there" and the code goes on
  // to add.
  Guarded([&] { found = controls->Find(caption); });
  if (!found) {
    Guarded([&] {
      found = controls->Add(office::msoControlPopup, office::kCustomControlId, {}, BeforeOf(before),
                            true);
    });
    if (found) {
      Guarded([&] { found->SetCaption(caption); });
      // Each property has its own guard: a tooltip that fails still leaves the group line and
      // priority to be set, and the pop-up is returned all the same.
      Guarded([&] { found->SetTooltipText(tooltip); });
      Guarded([&] { found->SetBeginGroup(beginGroup); });
      Guarded([&] { found->SetPriority(1); });
    }
  }
  if (found)
    Guarded([&] { found->SetVisible(true); });
  return found;
}

// PopUpAdd on the controls of a bar or a pop-up; nothing when either is missing.
template <class Owner>
office::CommandBarControlPtr PopUpAddTo(const Owner& owner, const std::string& caption,
                                        const std::string& tooltip, bool beginGroup,
                                        std::optional<int32_t> before) {
  if (!owner)
    return nullptr;
  office::CommandBarControlsPtr controls;
  Guarded([&] { controls = owner->Controls(); });
  if (!controls)
    return nullptr;
  return PopUpAdd(controls, caption, tooltip, beginGroup, before);
}

}  // namespace

// Null has several causes here: no bar, a caption already taken, or a failed add. Once the button
// exists it is always returned, even when some of its properties could not be set.
office::CommandBarButtonPtr ToolbarButtonAdd(
    const std::string& progId, const office::CommandBarPtr& bar, const std::string& caption,
    const std::string& tag, const std::string& tooltip, int16_t faceId, bool beginGroup,
    int16_t style, const std::string& pictureName, const std::string& maskName) {
  common::WriteLog("modCommandBarCode.ToolbarButtonAdd");
  if (!bar)
    return nullptr;
  office::CommandBarControlsPtr controls;
  Guarded([&] { controls = bar->Controls(); });
  if (!controls)
    return nullptr;
  bool exists = false;
  Guarded([&] { exists = controls->Find(caption) != nullptr; });
  if (exists)
    return nullptr;
  office::CommandBarButtonPtr button;
  Guarded([&] {
    // The cast gives null when the added control is no button, and the helper then stops before
    // touching any property.
    button = std::dynamic_pointer_cast<office::CommandBarButton>(
        controls->Add(office::msoControlButton, office::kCustomControlId, tag, 0, true));
  });
  if (!button)
    return nullptr;
  Guarded([&] { button->SetPriority(1); });
  Guarded([&] { button->SetCaption(caption); });
  Guarded([&] { button->SetTag(tag); });
  Guarded([&] { button->SetStyle(static_cast<office::MsoButtonStyle>(style)); });
  forms::PicturePtr picture;
  Guarded([&] { picture = OwnBitmap(pictureName); });
  // A caption-only button shows no face, so picture, mask and FaceId are all skipped for it.
  if (style != office::msoButtonCaption) {
    bool outlook2000 = false;
    // If the version cannot be read, the flag stays false and the SetPicture path is taken.
    Guarded([&] { outlook2000 = common::GetOutlookVersion() == "9"; });
    if (outlook2000) {
      // PasteFace takes the face from the clipboard: only with a picture of
      // our own, and the user's clipboard is put back afterwards.
      if (picture) {
        // Declared before the face is made and alive to the end of this block, so the user's
        // clipboard comes back only after PasteFace has read the face.
        ClipboardKeeper keep;
        // Turns true only when the face reached the clipboard without an error; otherwise
        // PasteFace would put the user's own clipboard content on the button.
        bool faceReady = false;
        Guarded([&] {
          ButtonFaceFromPicture(picture, 0xFF00FF);
          faceReady = true;
        });
        if (faceReady)
          Guarded([&] { button->PasteFace(); });
      }
    } else {
      forms::PicturePtr mask;
      Guarded([&] { mask = OwnBitmap(maskName); });
      if (picture)
        Guarded([&] { button->SetPicture(picture); });
      if (mask)
        Guarded([&] { button->SetMask(mask); });
    }
    // Zero means no built-in face and leaves the button as the picture steps left it.
    if (faceId != 0)
      Guarded([&] { button->SetFaceId(faceId); });
  }
  Guarded([&] { button->SetTooltipText(tooltip); });
  Guarded([&] { button->SetBeginGroup(beginGroup); });
  // With progId "Corvane.crvConnect" the text is "<!Corvane.crvConnect>", the form by which Office
  // finds the COM add-in that serves the click.
  Guarded([&] { button->SetOnAction("<!" + progId + ">"); });
  return button;
}

office::CommandBarButtonPtr ExplorerMenuControlAdd(const office::CommandBarPopupPtr& menu,
                                                   const std::string& caption, bool beginGroup,
                                                   std::optional<int32_t> before, int16_t faceId,
                                                   int16_t style) {
  common::WriteLog("modCommandBarCode.ExplorerMenuControlAdd");
  if (!menu)
    return nullptr;
  office::CommandBarControlsPtr controls;
  Guarded([&] { controls = menu->Controls(); });
  if (!controls)
    return nullptr;
  office::CommandBarButtonPtr button;
  Guarded([&] {
    // A control of this caption that is not a button casts to null and is treated as missing, so a
    // new button is added.
    button = std::dynamic_pointer_cast<office::CommandBarButton>(controls->Find(caption));
  });
  if (!button) {
    Guarded([&] {
      button = std::dynamic_pointer_cast<office::CommandBarButton>(controls->Add(
          office::msoControlButton, office::kCustomControlId, {}, BeforeOf(before), true));
    });
    if (button) {
      int16_t s = style;
      int16_t f = faceId;
      if (HoldsHelp(caption)) {
        s = office::msoButtonIconAndCaption;
        f = 49;
      }
      Guarded([&] { button->SetCaption(caption); });
      Guarded([&] { button->SetStyle(static_cast<office::MsoButtonStyle>(s)); });
      // Unlike in ToolbarButtonAdd, the FaceId is written even when it is 0 and whatever the
      // style.
      Guarded([&] { button->SetFaceId(f); });
      Guarded([&] { button->SetBeginGroup(beginGroup); });
    }
  }
  if (button)
    Guarded([&] { button->SetVisible(true); });
  return button;
}

office::CommandBarControlPtr ExplorerMenuPopUpAdd(const office::CommandBarPtr& bar,
                                                  const std::string& caption,
                                                  const std::string& tooltip, bool beginGroup,
                                                  std::optional<int32_t> before) {
  common::WriteLog("modCommandBarCode.ExplorerMenuPopUpAdd");
  return PopUpAddTo(bar, caption, tooltip, beginGroup, before);
}

// The cast comes after the work: a control of another kind has already been made visible when null
// is returned. A missing owner gives null as well.
office::CommandBarPopupPtr ExplorerSubMenuPopUpAdd(const office::CommandBarPopupPtr& popup,
                                                   const std::string& caption,
                                                   const std::string& tooltip, bool beginGroup,
                                                   std::optional<int32_t> before) {
  common::WriteLog("modCommandBarCode.ExplorerSubMenuPopUpAdd");
  return std::dynamic_pointer_cast<office::CommandBarPopup>(
      PopUpAddTo(popup, caption, tooltip, beginGroup, before));
}

int32_t RandomNumberGet(int32_t upper, int32_t lower) {
  common::WriteLog("basRandom.RandomNumberGet");
  // Seeded once: reseeding from the clock on every call gave windows opened
  // in the same tick the same number.
  HostGlobals& state = HostState();
  // The flag lives in the shared host state, so all callers draw from one sequence. It is set
  // after Randomize, so a seeding that throws is tried again on the next call.
  if (!state.gblnRandomized) {
    runtime::Randomize();
    state.gblnRandomized = true;
  }
  const double r = runtime::Rnd();
  // Working in double keeps upper - lower from overflowing 32 bits. The bounds may come in
  // reverse: for (1, 100000) and r = 0.5 the sum is 0.5 * -99998 + 100000 = 50001.
  return static_cast<int32_t>(std::floor(r * (static_cast<double>(upper) - lower + 1) + lower));
}

// Key 42 with the number 50001 gives "42_50001".
std::string TagEndingFor(int64_t wrapperKey) {
  return std::to_string(wrapperKey) + "_" + std::to_string(RandomNumberGet(1, 100000));
}

}  // namespace corvane::host
