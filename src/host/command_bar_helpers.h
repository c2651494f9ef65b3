// Building the add-in's toolbars and menus on Office command bars. Each
// helper looks its control up by caption first ("&" ignored) and makes it
// only when it is missing, so building a bar twice adds nothing. Every
// control made here is temporary. The helpers never raise: a step that
// fails is skipped, and a control that cannot be made gives null.
//
// Tag endings: every window's tags end with a text of its own
// (TagEndingFor), so a click on one window's control never runs in another
// window (Office routes a click to every button of the same tag).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/office/command_bar_controls.h"
#include "platform/office/command_bars.h"

namespace corvane::host {

// A toolbar button: null when the bar already holds a control of that
// caption (or the button cannot be made). The tag is also its parameter;
// its action text is "<!" + progId + ">". pictureName and maskName name the
// add-in's own bitmaps ("" for none).
office::CommandBarButtonPtr ToolbarButtonAdd(
    const std::string& progId, const office::CommandBarPtr& bar, const std::string& caption,
    const std::string& tag, const std::string& tooltip, int16_t faceId, bool beginGroup,
    int16_t style, const std::string& pictureName, const std::string& maskName);

// A menu button: the existing button of that caption (made visible, the
// rest unchanged) or a new one; a caption holding "HELP" (any case) gets
// FaceId 49 and style 3 whatever was passed.
office::CommandBarButtonPtr ExplorerMenuControlAdd(const office::CommandBarPopupPtr& menu,
                                                   const std::string& caption, bool beginGroup,
                                                   std::optional<int32_t> before, int16_t faceId,
                                                   int16_t style);

// A pop-up on a bar (ExplorerMenuPopUpAdd) or in a pop-up
// (ExplorerSubMenuPopUpAdd): the existing control of that caption, made
// visible, else a new one. ExplorerSubMenuPopUpAdd gives null when the
// control found is not a pop-up.
office::CommandBarControlPtr ExplorerMenuPopUpAdd(const office::CommandBarPtr& bar,
                                                  const std::string& caption,
                                                  const std::string& tooltip, bool beginGroup,
                                                  std::optional<int32_t> before = std::nullopt);
office::CommandBarPopupPtr ExplorerSubMenuPopUpAdd(const office::CommandBarPopupPtr& popup,
                                                   const std::string& caption,
                                                   const std::string& tooltip, bool beginGroup,
                                                   std::optional<int32_t> before = std::nullopt);

// Int(r * (upper - lower + 1) + lower) for a uniform r in [0, 1), from a
// generator seeded once per process: (1, 100000) gives 2 to 100000.
int32_t RandomNumberGet(int32_t upper, int32_t lower);

// The tag ending of one window: its wrapper's key text and a random number
// ("<key>_<n>"), unique per window because the key is.
std::string TagEndingFor(int64_t wrapperKey);

}  // namespace corvane::host
