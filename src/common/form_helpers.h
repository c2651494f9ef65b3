// Helpers that forms and commands share: list-box tests and scrolling,
// link-label colours, the entry procedures that open the template manager,
// the do-not-send list and tip 4, and the routine that puts resource texts
// on a form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::common {

// Link colours (OLE colours 0x00BBGGRR): orange under the pointer, else blue.
inline constexpr uint32_t kLinkHighlightColor = 0x80FF;
inline constexpr uint32_t kLinkNormalColor = 0xFF0000;

// True when an entry equals the text trimmed of blanks, without regard to
// case (the entries themselves are not trimmed).
bool ListBoxContains(const forms::ListBox& list, const std::string& text);
// Lets the list box scroll horizontally up to `width` pixels.
void SetListHorizontalExtent(forms::ListBox& list, int32_t width);

void LinkLabelHighlight(forms::Control& label);
void LinkLabelNormal(forms::Control& label);

// Load the form and show it modally; each returns when it closes. Errors
// reach the caller.
void DoNotSendListShow();
void TemplateListShow();
void TipShowFour();

// Resource texts onto a form's caption and its controls' captions, tab and
// column texts and tooltips, wherever a Tag (or a tooltip) holds a string
// number. Every error is ignored, so a text without a resource string keeps
// its designed value (the add-in carries no string table, so in this build
// every form keeps its designed texts).
void FormResourceStringsApply(forms::Form& form);

// One text joined from consecutive resource strings of the add-in: a string
// ending in "_" gives its text without the "_" and the next id is read; the
// first string without it ends the text. `id` is left one past the last
// string read. A missing string raises 326.
std::string ResourceStringGet(int16_t& id);

}  // namespace corvane::common
