// frmEmailPreview: the large preview window ("Email(s) Preview"). It shows
// the recipient page the wizard rendered last, with First, Previous, Next
// and Last, the position box and the count, Refresh and Close; in template
// preview mode it shows a template page without any navigation.
//
// The opener loads the window, sets strCurrentHtmFilePath,
// intDisableNavButton (0: first recipient, 1: last, 2: the only one, other:
// in between), txtMaxCount and blnLoadTemplates, and shows it modal. Moves
// go through the wizard's SetEmailPreview, so the window and the wizard
// page share the position. An error in a handler shows its error box; none
// reaches the host.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/forms/web_browser.h"

namespace corvane::preview {

// The window's smallest size (twips).
inline constexpr int32_t kPreviewMinWidth = 11085;
inline constexpr int32_t kPreviewMinHeight = 6870;

class frmEmailPreview : public forms::Form {
 public:
  frmEmailPreview();

  // Set by the opener before the window is shown.
  int16_t intDisableNavButton = 0;
  std::string strCurrentHtmFilePath;
  bool blnLoadTemplates = false;
  // The document of the page shown.
  com::ObjectPtr htmlPreview;

  forms::WebBrowser wbEmailPreview{*this, "wbEmailPreview"};
  forms::CommandButton cmdPreviewNavigateFirst{*this, "cmdPreviewNavigateFirst"};
  // Index 0 the previous recipient, index 1 the next.
  forms::ControlArray<forms::CommandButton> cmdPreviewNavigate{*this, "cmdPreviewNavigate", {0, 1}};
  forms::CommandButton cmdPreviewNavigateEnd{*this, "cmdPreviewNavigateEnd"};
  forms::TextBox txtItemAt{*this, "txtItemAt"};
  forms::Label lblOf{*this, "lblOf"};
  forms::TextBox txtMaxCount{*this, "txtMaxCount"};
  forms::CommandButton cmdRefresh{*this, "cmdRefresh"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

  // Hides the navigation while blnLoadTemplates is set.
  void SetTemplatePreviewMode();

  void cmdPreviewNavigate_Click(int32_t index);
  void cmdPreviewNavigateFirst_Click();
  void cmdPreviewNavigateEnd_Click();
  void cmdRefresh_Click();
  void cmdClose_Click();
  void txtItemAt_GotFocus();
  void txtItemAt_KeyUp(int32_t keyCode);
  void txtItemAt_LostFocus();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;

 private:
  // Moves through the wizard and shows the page it rendered.
  void NavigatePreview(int16_t code, int32_t itemAt);
  // The position box (and its Tag) from the wizard's position.
  void ItemAtShow();
  // The page, then Refresh, the pump and Refresh again, ignoring errors.
  void ShowPage(const std::string& path);

  bool blnFirstActivate = false;
};

}  // namespace corvane::preview
