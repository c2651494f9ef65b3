// The shared form and list helpers.
#include "common/form_helpers.h"

#include <memory>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/com/com_error.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/list_view.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "savedata/frm_template_list.h"
#include "settings/tips.h"

namespace corvane::common {

namespace {

// Holds small routines for forms, the largest being FormResourceStringsApply, which walks a form
// and swaps numeric tags and tooltips for string resources. Lookups go through LoadResString,
// whose error 326 is caught by a ResumeNext step, so a missing string leaves that one text alone
// and the walk goes on. Control captions go through ResourceStringGet, which can join several
// strings; the other texts take a single one.
constexpr int32_t kResourceNotFound = 326;

// The add-in's own string of that id (VB's LoadResString); raises 326 when
// there is none.
std::string LoadResString(int16_t id) {
  // Prefers the shared reader; without one, a temporary reader serves this call and is not stored
  // in Globals().
  std::shared_ptr<clsResource> reader = Globals().clsRes;
  if (!reader)
    reader = std::make_shared<clsResource>();
  std::string text;
  if (!reader->RES_LoadString(id, text))
    throw com::ComError(kResourceNotFound,
                        "Resource with identifier '" + std::to_string(id) + "' not found");
  return text;
}

bool IsNumericText(const std::string& text) {
  return runtime::IsNumeric(com::Variant(text));
}

// Callers test IsNumericText first, inside the same step, so a failed conversion skips only that
// text.
int16_t StringId(const std::string& text) {
  return runtime::CInt(com::Variant(text));
}

// Sets the caption of a control that has one; raises 438 for one that has
// none, as a late-bound Caption would.
void SetControlCaption(forms::Control& control, std::string caption) {
  // A further control class with a caption needs its own cast here, or it falls through to the
  // throw, which FormResourceStringsApply ignores.
  if (auto* label = dynamic_cast<forms::Label*>(&control))
    return label->SetCaption(std::move(caption));
  if (auto* frame = dynamic_cast<forms::Frame*>(&control))
    return frame->SetCaption(std::move(caption));
  if (auto* button = dynamic_cast<forms::CommandButton*>(&control))
    return button->SetCaption(std::move(caption));
  if (auto* check = dynamic_cast<forms::CheckBox*>(&control))
    return check->SetCaption(std::move(caption));
  if (auto* option = dynamic_cast<forms::OptionButton*>(&control))
    return option->SetCaption(std::move(caption));
  throw com::ComError(com::err::kMethodNotSupported);
}

}  // namespace

bool ListBoxContains(const forms::ListBox& list, const std::string& text) {
  // Only the wanted text is trimmed, so " Ann " finds the entry "ann", but an entry stored as "
  // Ann" can never match.
  const std::string wanted = runtime::Trim(text);
  const int32_t count = list.ListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (runtime::EqualsText(list.List(i), wanted))
      return true;
  }
  return false;
}

void SetListHorizontalExtent(forms::ListBox& list, int32_t width) {
  list.SetHorizontalExtent(width);
}

void LinkLabelHighlight(forms::Control& label) {
  label.SetForeColor(kLinkHighlightColor);
}

void LinkLabelNormal(forms::Control& label) {
  label.SetForeColor(kLinkNormalColor);
}

void DoNotSendListShow() {
  auto& list = forms::Default<donotsend::frmDoNotSendList>();
  // Cleared before the modal Show, which returns only once the form has closed.
  list.blnOpenedFromWizard = false;
  list.Load();
  list.Show(forms::vbModal);
}

void TemplateListShow() {
  auto& templates = forms::Default<savedata::frmTemplateList>();
  templates.Load();
  templates.Show(forms::vbModal);
}

void TipShowFour() {
  settings::DisplayTip(4);
}

void FormResourceStringsApply(forms::Form& form) {
  ResumeNext steps("FormResourceStringsApply");
  steps.Step([&] {
    if (IsNumericText(form.Tag()))
      form.SetCaption(LoadResString(StringId(form.Tag())));
  });
  for (forms::Control* control : form.Controls()) {
    if (auto* tabStrip = dynamic_cast<forms::TabStrip*>(control)) {
      const int32_t count = tabStrip->Tabs().Count();
      for (int32_t i = 1; i <= count; ++i) {
        steps.Step([&] {
          auto tab = tabStrip->Tabs().Item(i);
          if (IsNumericText(tab->Tag))
            tab->Caption = LoadResString(StringId(tab->Tag));
        });
        // Separate from the caption's step, so a missing caption string does not stop the tooltip.
        steps.Step([&] {
          auto tab = tabStrip->Tabs().Item(i);
          if (IsNumericText(tab->ToolTipText))
            tab->ToolTipText = LoadResString(StringId(tab->ToolTipText));
        });
      }
      // The strip's own Tag and tooltip are skipped; only those of its tabs count.
      continue;
    }
    if (auto* listView = dynamic_cast<forms::ListView*>(control)) {
      const int32_t count = listView->ColumnHeaders().Count();
      for (int32_t i = 1; i <= count; ++i) {
        steps.Step([&] {
          auto header = listView->ColumnHeaders().Item(i);
          if (IsNumericText(header->Tag))
            header->Text = LoadResString(StringId(header->Tag));
        });
      }
      continue;
    }
    steps.Step([&] {
      if (IsNumericText(control->Tag())) {
        // A named variable is needed because ResourceStringGet advances the id it is given; the
        // Tag keeps its number.
        int16_t id = StringId(control->Tag());
        SetControlCaption(*control, ResourceStringGet(id));
      }
    });
    steps.Step([&] {
      // The loaded text replaces the number it came from, so a second run normally finds nothing
      // to load here, while captions load again from their Tag.
      if (IsNumericText(control->ToolTipText()))
        control->SetToolTipText(LoadResString(StringId(control->ToolTipText())));
    });
  }
}

std::string ResourceStringGet(int16_t& id) {
  std::string text;
  while (true) {
    // If 100 holds "Hello _" and 101 holds "World", id 100 gives "Hello World" and ends at 102.
    // Were 101 missing, the throw would come before the increment, leaving id at 101 and losing
    // the text gathered so far.
    std::string piece = LoadResString(id);
    ++id;
    if (!piece.empty() && piece.back() == '_') {
      piece.pop_back();
      text += piece;
      continue;
    }
    text += piece;
    return text;
  }
}

}  // namespace corvane::common
