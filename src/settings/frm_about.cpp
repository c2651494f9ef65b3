// The about box and its entry (see frm_about.h).
#include "settings/frm_about.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/addin_version.h"
#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/product_info.h"
#include "common/shell_open.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "settings/frm_settings.h"
#include "wizard/wizard_pictures.h"

namespace corvane::settings {

namespace {

// Builds the about box, fills it on loading and offers a launcher for the system-information
// program. Fixed texts, layout and handlers are set in the constructor; whatever depends on the
// globals or the resource library waits for Form_Load. Picture and link text come from the
// resource library when it is there, and the link text otherwise falls back to the shortened home
// page. The launcher stands apart from this: it reads the registry through GetKeyValue and starts
// a program only through StartProgram.
constexpr uint32_t kValueBufferBytes = 1024;

// Starts an existing ".exe" file directly; false when it is none or does
// not start.
bool StartProgram(const std::filesystem::path& program) {
  // A folder whose name ends in ".exe" passes the first test but not the second.
  if (!runtime::EqualsText(program.extension().string(), ".exe") || !win::IsRegularFile(program))
    return false;
  return win::CreateProcess(program.string(), win::SW_SHOWNORMAL) != 0;
}

}  // namespace

frmAbout::frmAbout() : forms::Form("frmAbout") {
  SetWidth(6900);
  SetHeight(4500);
  imgAboutPro.Move(0, 0, 6780, 4020);
  lblTitle.Move(240, 240, 6300, 360);
  lblTitle.SetFontBold(true);
  lblVersion.Move(240, 660, 6300, 300);
  lblCopyRight.Move(240, 1020, 6300, 300);
  Label1.Move(0, 1500, 6780, 120);
  lblHomePage.Move(240, 1620, 6300, 300);
  lblHomePage.SetForeColor(kLinkNormal);
  lblHomePage.SetFontUnderline(true);
  lblHomePage.SetMousePointer(forms::vbCustom);
  lblHomePage.SetMouseIcon(wizard::LinkHandCursor());
  lblDisclaimer.SetCaption(" ");
  lblDisclaimer.Move(0, 1920, 6780, 1500);
  // Back style 0 is transparent, so the picture lying under the labels stays visible around their
  // text.
  for (forms::Label* label :
       {&lblTitle, &lblVersion, &lblCopyRight, &Label1, &lblHomePage, &lblDisclaimer})
    label->SetBackStyle(0);
  cmdOK.SetCaption("OK");
  cmdOK.Move(5520, 3480, 1095, 375);
  // Being both default and cancel button, OK closes the box on Enter as well as on Esc.
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdOK.OnClick = [this] { Unload(); };
  // The address is read from the globals at the click, not when the form is built.
  lblHomePage.OnClick = [] { common::ShellOpen(com::Variant(common::Globals().gHomePage)); };
  lblHomePage.OnMouseMove = [this](int32_t, int32_t, float, float) {
    lblHomePage.SetForeColor(kLinkHover);
  };
  // The link's colour is reset by its neighbours' mouse moves. Label1 ends at 1620, where the link
  // begins, and lblDisclaimer begins at 1920, where the link ends, so a pointer leaving upwards or
  // downwards crosses one of them.
  for (forms::Label* label : {&Label1, &lblDisclaimer})
    label->OnMouseMove = [this](int32_t, int32_t, float, float) {
      lblHomePage.SetForeColor(kLinkNormal);
    };
}

void frmAbout::Form_Load() {
  const common::AppGlobals& g = common::Globals();
  imgAboutPro.SetVisible(true);
  forms::PicturePtr picture;
  int64_t handle = 0;
  // Without a resource library or the bitmap the box simply opens with no picture.
  if (g.clsRes && g.clsRes->DLL_LoadBitmap(kResAboutPicture, picture, handle, false))
    imgAboutPro.SetPicture(picture);
  SetCaption("About " + common::AppTitle());
  lblVersion.SetCaption("Version " + common::AddinVersionText());
  lblTitle.SetCaption(common::AppTitle());
  lblCopyRight.SetCaption(g.gCopyright);
  std::string link;
  if (!g.clsRes ||
      !g.clsRes->DLL_LoadString(kResHomePageLinkText, link, common::kResourceStringBuffer))
    link = HomePageLinkText(g.gHomePage);
  lblHomePage.SetCaption(link);
}

// The second registry location is tried only when the first value cannot be read; a first value
// that is read but does not start leads straight to the message. Exceptions count as not started.
void frmAbout::StartSysInfo() {
  bool started = false;
  try {
    std::string found;
    if (GetKeyValue(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                    found)) {
      started = StartProgram(found);
    } else if (GetKeyValue(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location",
                           "MSINFO", found)) {
      started = StartProgram(std::filesystem::path(found) / "MSINFO32.EXE");
    }
  } catch (...) {
    started = false;
  }
  if (!started)
    forms::MsgBox("System Information Is Unavailable At This Time", forms::vbOKOnly,
                  common::AppTitle());
}

bool frmAbout::GetKeyValue(const win::HKEY& KeyRoot, std::string_view KeyName,
                           std::string_view SubKeyRef, std::string& KeyVal) {
  win::HKEY key;
  if (win::RegOpenKeyEx(KeyRoot, KeyName, 0, win::KEY_READ, key) != win::ERROR_SUCCESS) {
    KeyVal.clear();
    return false;
  }
  win::RegValue value;
  uint32_t size = kValueBufferBytes;
  const win::LSTATUS status = win::RegQueryValueEx(key, SubKeyRef, value, size);
  win::RegCloseKey(key);
  // Cleared before the status test, so each failing return below leaves KeyVal empty.
  KeyVal.clear();
  if (status != win::ERROR_SUCCESS)
    return false;
  // Takes no more bytes than both the reported size and the buffer hold, then drops one closing
  // NUL: the four bytes "abc" plus NUL become "abc".
  std::string data(value.data.begin(),
                   value.data.begin() + std::min<size_t>(size, value.data.size()));
  if (!data.empty() && data.back() == '\0')
    data.pop_back();
  switch (value.type) {
    case win::REG_SZ:
      KeyVal = data;
      return true;
    case win::REG_DWORD:
      KeyVal = std::to_string(value.Number());
      return true;
    default:
      return false;
  }
}

std::string HomePageLinkText(std::string_view homePage) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (homePage.size() >= scheme.size() &&
        runtime::EqualsText(homePage.substr(0, scheme.size()), scheme))
      return std::string(homePage.substr(scheme.size()));
  }
  return std::string(homePage);
}

void AboutBoxShow() {
  forms::Default<frmAbout>().Show(forms::vbModal);
}

}  // namespace corvane::settings
