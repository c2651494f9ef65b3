// The preview's moves from one recipient to another on the wizard page,
// and the wizard's small preview handlers: the
// browsers' events, the links' colour reset and the progress marquee.
#include "wizard/frm_wizard.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/preview_page_files.h"
#include "legacy/object_model_members.h"
#include "platform/ado/recordset.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "preview/preview_tokens.h"
#include "preview/temp_files.h"

namespace corvane::wizard {

namespace {

// Moves the preview browser from one recipient to another and wires the preview controls' events.
// A click passes its button index to SetEmailPreview, which picks the target position, gets the
// page's path from SetItemToDisplay and hands back the two button states; the click handler
// applies these and navigates. Depending on optGALAddrBk, the recipients are the names picked in
// the address dialog or the rows of m_Rs. The current position is kept in the Tag of
// wbEmailPreview in the first case and by the recordset itself in the second.
constexpr const char* kLoadingTag = "Loading";
// The first two values equal the indexes of the Prev and Next buttons, because the click handler
// passes the button index on as the move.
constexpr int16_t kMovePrevious = 0;
constexpr int16_t kMoveNext = 1;
constexpr int16_t kMoveFirst = 2;
constexpr int16_t kMoveLast = 3;
constexpr int16_t kMoveTo = 4;
// The marquee: its interval, its step and where it starts again (twips).
constexpr int32_t kMarqueeInterval = 50;
constexpr int32_t kMarqueeStep = 70;
constexpr int32_t kMarqueeRestart = -1200;

// The document a browser holds, answering the context menu with False.
com::ObjectPtr DocumentOf(forms::WebBrowser& browser, std::function<bool()> contextMenu) {
  forms::HtmlDocumentPtr document = browser.Document();
  // A browser without a document gives null, and no handler is attached.
  if (document)
    document->oncontextmenu = std::move(contextMenu);
  return document;
}

}  // namespace

void frmWizard::PreviewDesign() {
  cmdPreviewNavigate(0).SetToolTipText("Prev");
  cmdPreviewNavigate(1).SetToolTipText("Next");
  lblTemplatePreviewStatus.SetCaption("Waiting for preview ...");
  tmrProgressUpdateContact.SetInterval(kMarqueeInterval);
  // The marquee is prepared here but stays still until the timer is enabled.
  tmrProgressUpdateContact.SetEnabled(false);
  tmrProgressUpdateContact.OnTimer = [this] { tmrProgressUpdateContact_Timer(); };
  cmdPreviewNavigate.Wire([this](forms::CommandButton& button, int32_t index) {
    button.OnClick = [this, index] { cmdPreviewNavigate_Click(index); };
  });
  lblLargeEmailPreview.OnClick = [this] { lblLargeEmailPreview_Click(); };
  // Loading a page replaces the document, so the held document and its context-menu handler are
  // renewed on this event instead of being set once.
  wbEmailPreview.OnStatusTextChange = [this](const std::string&) {
    htmlPreview = DocumentOf(wbEmailPreview, [this] { return htmlPreview_oncontextmenu(); });
  };
  wbPreview.OnNavigateComplete2 = [this](const std::string&) {
    lblTemplatePreviewStatus.SetCaption("Preview Complete");
    lblTemplatePreviewStatus.SetVisible(false);
  };
  wbPreview.OnDocumentComplete = [this](const std::string&) {
    try {
      runtime::DoEvents();
    } catch (...) {
      // Errors ignored: the document is taken all the same.
    }
    htmlTemplate = DocumentOf(wbPreview, [this] { return htmlTemplate_oncontextmenu(); });
  };
  // The pointer over the picture box round a link turns the link blue again.
  const auto rest = [](forms::Label& link) {
    // The handler keeps a reference to the label, so the label must outlive it.
    return [&link](int32_t, int32_t, float, float) { link.SetForeColor(kLinkRestColour); };
  };
  pctListBy.OnMouseMove = rest(lblAttachCCBCCLink);
  Picture1.OnMouseMove = rest(lblSaveSentFolder);
  Picture3.OnMouseMove = rest(lblLargeEmailPreview);
  Picture4.OnMouseMove = rest(lblLargeEmailPreview);
}

void frmWizard::tmrProgressUpdateContact_Timer() {
  // With an Image4 width of 3000, the image goes from -1200 to 3000 in 60 steps of 70, and the
  // next tick puts it back at -1200.
  if (imgGreen.Left() >= Image4.Width())
    imgGreen.SetLeft(kMarqueeRestart);
  else
    imgGreen.SetLeft(imgGreen.Left() + kMarqueeStep);
  imgGreen.Refresh();
  Refresh();
}

int32_t frmWizard::PreviewCount() {
  if (optGALAddrBk.Value()) {
    return legacy::PickedNamesCount(common::Globals().SelectNamesDialog);
  }
  return m_Rs ? m_Rs->RecordCount() : 0;
}

int32_t frmWizard::CurrentItemBeingPreviewed() {
  // Val gives 0 for an empty Tag, so before the first preview the position is 0 and a move to the
  // next recipient targets 1.
  if (optGALAddrBk.Value())
    return static_cast<int32_t>(runtime::Val(wbEmailPreview.Tag()));
  return m_Rs ? m_Rs->AbsolutePosition() : 0;
}

std::string frmWizard::PreviewPageOf(const std::string& path) {
  // The path may be a marker instead of a file; the page is then created now and its own path
  // returned.
  if (runtime::Trim(path) != kGALAddressBookDL)
    return path;
  bool blankEmail = false;
  return common::Create_GALAddrBk_DL_Preview(blankEmail);
}

std::string frmWizard::SetEmailPreview(int16_t intNextPrev, bool& blnDisablePrevButton,
                                       bool& blnDisableNextButton, int32_t intItemAt) {
  // The position is read before SetItemToDisplay runs, and the button states below are worked out
  // from this old position.
  const int32_t position = CurrentItemBeingPreviewed();
  const int32_t count = PreviewCount();
  int32_t target = 0;
  switch (intNextPrev) {
    case kMovePrevious:
      // A target of 0 means there is nowhere to go: nothing is displayed, the Tag keeps its value
      // and the returned path is empty.
      target = position >= 2 ? position - 1 : 0;
      break;
    case kMoveNext:
      target = position < count ? position + 1 : 0;
      break;
    case kMoveFirst:
      target = 1;
      break;
    case kMoveLast:
      target = count;
      break;
    case kMoveTo:
      target = intItemAt;
      break;
    default:
      break;
  }
  std::string path;
  if (target != 0) {
    bool withFieldNames = false;
    std::string noEntry;
    bool blank = false;
    path = SetItemToDisplay(target, withFieldNames, noEntry, blank);
    if (optGALAddrBk.Value())
      wbEmailPreview.SetTag(std::to_string(target));
  }
  // Despite their names, both flags are passed to SetEnabled, so true makes the button usable.
  // With 5 recipients, going next from 4 targets 5; position equals count - 1, so the Next flag
  // becomes false while the Prev flag is true.
  if (intNextPrev == kMoveFirst)
    blnDisablePrevButton = false;
  else if (intNextPrev == kMoveTo)
    blnDisablePrevButton = intItemAt != 1;
  else
    blnDisablePrevButton = !(intNextPrev == kMovePrevious && position == 2);
  if (intNextPrev == kMoveLast)
    blnDisableNextButton = false;
  else if (intNextPrev == kMoveTo)
    blnDisableNextButton = intItemAt != count;
  else
    blnDisableNextButton = !(intNextPrev == kMoveNext && position == count - 1);
  return runtime::Trim(path);
}

void frmWizard::cmdPreviewNavigate_Click(int32_t index) {
  forms::CommandButton& guard = cmdPreviewNavigate(0);
  // DoEvents below can deliver another click while this one is still running; the tag on the first
  // button makes that click return at once, whichever button it came from.
  if (guard.Tag() == kLoadingTag)
    return;
  guard.SetTag(kLoadingTag);
  common::ReportErrors("frmWizard.cmdPreviewNavigate_Click", [&] {
    bool previous = false;
    bool next = false;
    std::string path = SetEmailPreview(static_cast<int16_t>(index), previous, next, 0);
    cmdPreviewNavigate(0).SetEnabled(previous);
    cmdPreviewNavigate(1).SetEnabled(next);
    // An empty path leaves the current page in the browser, though the button states have already
    // been applied.
    if (runtime::Trim(path).empty())
      return;
    path = PreviewPageOf(path);
    wbEmailPreview.Navigate(path);
    runtime::DoEvents();
    wbEmailPreview.Refresh();
  });
  // The return inside the lambda leaves only the lambda, so the tag is cleared on that path too;
  // if it stayed set, later clicks would be ignored.
  guard.SetTag("");
}

}  // namespace corvane::wizard
