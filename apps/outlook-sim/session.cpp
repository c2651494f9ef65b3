// One run of the stand-in Outlook: start-up, the scenario's steps, shutdown.
#include "session.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>  // std::endl: each step is written as it ends

#include "folders.h"
#include "header_text.h"
#include "listing.h"
#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/list_view.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_show_log.h"
#include "platform/forms/web_browser.h"
#include "platform/office/command_bars.h"
#include "platform/office/ribbon_host.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/settings_store.h"
#include "platform/word/running_word.h"
#include "sim/addin_loader.h"
#include "sim/address_text.h"
#include "sim/application_impl.h"
#include "sim/corvane_template.h"
#include "sim/item_impl.h"
#include "sim/profile.h"
#include "sim/sim_tags.h"
#include "sim/window_surfaces.h"
#include "sim/windows_impl.h"

namespace corvane::outlooksim {
namespace {

// A step that did not go as written.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the leading digits and stops at the first other character: "11.0.5608" gives 1, then 1 *
// 10 + 1 = 11. Text that is empty or starts with no digit gives 0, which Start treats like any
// version below 12.
int32_t MajorVersion(const std::string& version) {
  int32_t major = 0;
  for (char c : version) {
    if (c < '0' || c > '9')
      break;
    major = major * 10 + (c - '0');
  }
  return major;
}

// UTF-8 text as the characters a keyboard sends.
std::vector<char32_t> Characters(const std::string& text) {
  // Decodes by hand, one code point per character, because Type sends the text key by key and
  // SetText counts how many Backspaces the old text needs. Working on bytes would split or
  // over-count accented letters.
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow: below 0x80 none, below 0xE0 one,
    // below 0xF0 two, else three. The next line keeps only the payload bits of that lead byte.
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // Each continuation byte adds six bits. For C3 A9 the lead byte gives 3, then 3 * 64 + 0x29 =
    // 233, the letter é. The size test ends a sequence cut off at the end of the text, so nothing
    // past the string is read.
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Maps the field name of a Type step to the compose field. A name that is none of the four header
// fields falls through to Body, so no name is refused here.
sim::ComposeField FieldOf(const std::string& name) {
  using com::NamesEqual;
  if (NamesEqual(name, "to"))
    return sim::ComposeField::To;
  if (NamesEqual(name, "cc"))
    return sim::ComposeField::Cc;
  if (NamesEqual(name, "bcc"))
    return sim::ComposeField::Bcc;
  if (NamesEqual(name, "subject"))
    return sim::ComposeField::Subject;
  return sim::ComposeField::Body;
}

// Type sends this character wherever the step's text holds a line feed, since the editors take
// Enter as a key press and not as '\n'.
constexpr char32_t kEnterCharacter = 13;

}  // namespace

// Everything one session owns. Before Start only the profile, the output stream, the ui host and
// the flags are usable: app, surfaces and loader are null, so only the answer steps can run by
// then. Shutdown empties most of it again in a fixed order.
struct OutlookSession::State {
  std::shared_ptr<sim::Profile> profile;
  // A reference, so the stream must outlive the session: the destructor calls Shutdown, which
  // still writes to it.
  std::ostream& out;
  // Made together with the state, not in Start, so that ShowOn can attach its log and
  // AnswerAtStartup can register answers before Outlook exists.
  std::shared_ptr<forms::ScriptedUiHost> ui = std::make_shared<forms::ScriptedUiHost>();
  // What each answered form had in view when the person came to it: its
  // name and the descriptions of the controls a person could see.
  std::vector<std::pair<std::string, std::string>> formsInView;
  // Makes ui the host that receives the windows shown. AnswerAtStartup or Start fills it,
  // whichever comes first, and Shutdown releases it after the application has gone.
  std::optional<forms::ScopedUiHost> uiScope;
  // The profile's own temporary folder (what GetTempPath gives the add-in),
  // so that runs on different profiles never share their working files.
  std::optional<win::ScopedFileSystemRoots> fileRoots;
  // Null before Start and again after Shutdown. The AnswerFolder step tests it to tell whether a
  // folder can be looked up yet.
  std::shared_ptr<sim::SimApplication> app;
  // The safe-item library, installed on the machine beside Outlook as the
  // add-in's setup installs it (registered in the profile's registry while
  // Outlook runs).
  std::optional<safeitems::Registration> safeItems;
  // Stays null when the major version is below 12. CallbackFailure uses it without a test, which
  // holds because a ribbon must have been found and clicked first.
  std::shared_ptr<office::RibbonHost> ribbons;
  // Word, running when Word edits the profile's e-mails (Outlook 2000 to
  // 2003), with the add-in's template defined.
  std::optional<word::RunningWord> word;
  std::unique_ptr<sim::WindowSurfaces> surfaces;
  std::unique_ptr<sim::AddinLoader> loader;
  // How many of ui's failures Run has already charged to a step. Anything beyond this count is new
  // and belongs to the step that just ran.
  size_t uiFailuresSeen = 0;
  // The rules made by AnswerForm hold only a weak pointer to this log, so resetting it in Shutdown
  // really ends it.
  std::shared_ptr<forms::UiShowLog> show;  // run --show
  // The leading answer steps given before the add-ins loaded.
  size_t answeredAtStartup = 0;
  // Start sets this before it opens the first window, so that Shutdown also cleans up when a later
  // part of Start throws.
  bool started = false;
  // Set on the first real Shutdown, which makes a second call, such as the destructor's, do
  // nothing.
  bool shutDown = false;

  State(std::shared_ptr<sim::Profile> p, std::ostream& o) : profile(std::move(p)), out(o) {}

  // Turns FolderNotFound into StepFailed, so that a wrong path in a scenario is reported as an
  // ordinary failed step with the step's line.
  outlook::FolderPtr Folder(const std::string& path) {
    try {
      return FindFolder(app->Session(), path);
    } catch (const FolderNotFound& e) {
      throw StepFailed(e.what());
    }
  }
  // Indexes count from 1, so an index equal to the count is the last item. A larger one is refused
  // here, where the message can name the folder and its real count.
  outlook::OutlookItemPtr ItemAt(const std::string& path, int32_t index) {
    outlook::FolderPtr folder = Folder(path);
    outlook::ItemsPtr items = folder->Items();
    if (index > items->Count())
      throw StepFailed(folder->FolderPath() + " has " + std::to_string(items->Count()) +
                       " items, no item " + std::to_string(index));
    return items->Item(index);
  }
  // The e-mail an expectation names; it fails on any other kind of item.
  outlook::MailItemPtr MailAt(const Step& s) {
    // The cast gives null for appointments, contacts and other items that are not e-mails. The
    // callers can then use the mail members without testing again.
    auto mail = std::dynamic_pointer_cast<outlook::MailItem>(ItemAt(s.args[0], s.number));
    if (!mail)
      throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] + " is no e-mail");
    return mail;
  }
  std::shared_ptr<sim::SimInspector> FrontInspector() {
    // Steps need members that only the simulated window has, such as Editor and KeyboardTarget,
    // hence the cast. With no window open the cast of a null pointer is null too, so one test
    // covers both cases.
    auto inspector = std::dynamic_pointer_cast<sim::SimInspector>(app->ActiveInspector());
    if (!inspector)
      throw StepFailed("no item window is open");
    return inspector;
  }
  std::shared_ptr<sim::SimExplorer> FrontExplorer() {
    auto explorer = std::dynamic_pointer_cast<sim::SimExplorer>(app->ActiveExplorer());
    if (!explorer)
      throw StepFailed("no main window is open");
    return explorer;
  }

  // The window in front: the item window when one is open, else the main window.
  com::ObjectPtr FrontWindow() {
    if (auto inspector = app->ActiveInspector())
      return inspector;
    if (auto explorer = app->ActiveExplorer())
      return explorer;
    throw StepFailed("no window is open");
  }
  // The bar of that name of the Word that edits the e-mail in front, or null
  // (Outlook's editor, or no such bar in Word).
  word::CommandBarPtr FrontWordBar(const std::string& name) {
    // A null result is no failure: ClickBar then looks for the bar among Outlook's own command
    // bars.
    auto inspector = std::dynamic_pointer_cast<sim::SimInspector>(app->ActiveInspector());
    if (!inspector || !inspector->Document() || !word)
      return nullptr;
    return word->App()->CommandBars()->Find(name);
  }
  // A person clicks the control on the way `path` of Word's bar: each
  // caption must name a control in view there.
  void ClickWordControl(const word::CommandBarPtr& bar, const std::vector<std::string>& path) {
    // Walks the captions from the bar downwards: `controls` holds what can be chosen at the
    // current level and `control` the last one found. Only the last control on the path is
    // executed; the ones before it are just opened.
    std::shared_ptr<word::CommandBarControls> controls = bar->Controls();
    word::CommandBarControlPtr control;
    for (const std::string& caption : path) {
      // Null here means that the previous caption named a control that is no popup, while the path
      // still goes on below it.
      if (!controls)
        throw StepFailed("Word's control \"" + control->Caption() + "\" opens no menu");
      try {
        control = controls->Item(com::Variant(caption));
      } catch (const com::ComError&) {
        std::string there;
        for (const auto& c : controls->All())
          there += (there.empty() ? "" : ", ") + ("\"" + c->Caption() + "\"");
        throw StepFailed("Word's bar \"" + bar->Name() + "\" has no control \"" + caption +
                         "\" there; its controls: " + there);
      }
      // Checked at each level and not just for the last control, because a person cannot reach an
      // entry through a hidden or disabled menu.
      if (!control->Visible() || !control->Enabled())
        throw StepFailed("Word's control \"" + control->Caption() + "\" is " +
                         (control->Visible() ? "disabled" : "hidden"));
      // Only a popup has a next level. For a plain button null is stored, which is harmless when
      // it ends the path and is reported when another caption follows.
      controls = control->Type() == word::msoControlPopup ? control->Controls() : nullptr;
    }
    // Reached with an empty path, where the loop never ran and there is nothing to click.
    if (!control)
      throw StepFailed("no control named on Word's bar \"" + bar->Name() + "\"");
    try {
      control->Execute();
    } catch (const com::ComError& e) {
      // Word reports a macro's run-time error in its own box.
      throw StepFailed("the Word template's macro failed: " + e.Description());
    }
  }
  std::shared_ptr<office::WindowRibbon> FrontRibbon() {
    // RibbonOf can give null, for instance in versions where Start creates no ribbon host. That
    // becomes a failed step here, so callers can use the result without a test.
    auto ribbon = surfaces->RibbonOf(FrontWindow());
    if (!ribbon)
      throw StepFailed("the window in front has no ribbon in Outlook " + app->Version());
    return ribbon;
  }

  // The mailbox in whose name item N of the folder went out (From), or the
  // one that sent it (Sender; From when it sent in its own name), as the
  // delivered message's header gives it.
  sim::AddressText SentMailbox(const Step& s);

  // Returns when the step succeeded and throws when it did not. Run turns StepFailed,
  // UiScriptError and ComError into the printed reason.
  void RunStep(const Step& s);
  // Why a ribbon callback failed: the window nobody answered (with its
  // whole text), else the error the callback raised.
  std::string CallbackFailure(const std::string& id, size_t failuresBefore,
                              size_t uiFailuresBefore) const;
  // A rule for the form: the person's actions on its controls, in order.
  void AnswerForm(const Step& s);
};

namespace {

// Whether the e-mail has a recipient of that name or address.
bool HasRecipient(const outlook::MailItemPtr& mail, const std::string& who) {
  // Looks at the recipients of all types, To, CC and BCC alike. A step that needs a particular
  // type, such as ExpectCc, must test Type itself.
  outlook::RecipientsPtr recipients = mail->Recipients();
  for (int32_t i = 1; i <= recipients->Count(); ++i) {
    outlook::RecipientPtr r = recipients->Item(i);
    if (com::NamesEqual(r->Name(), who) || com::NamesEqual(r->Address(), who))
      return true;
  }
  return false;
}

// Whether a person could see the control: it and every container are
// visible and lie at least partly inside what holds them (a wizard's pages
// out of view stand at Left -10000, a tab's frame out of view at Left
// 10000, right of the form).
bool InView(const forms::Control& control) {
  // Covers the Visible settings. A control can pass this and still be moved out of sight, which
  // the loop below finds out.
  if (!control.IsEffectivelyVisible())
    return false;
  // Goes outwards from the control to the form, because a control that is well placed in its frame
  // is still unseen when the frame itself lies outside.
  for (const forms::Control* c = &control; c != nullptr; c = c->Container()) {
    // Left is measured inside the direct container, so it must be compared with that container's
    // width, and with the form's inner width only for the outermost control.
    const double room =
        c->Container() != nullptr ? c->Container()->Width() : c->Parent().ScaleWidth();
    // A page at Left -10000 that is 6000 wide ends at -4000 and is out of view. A control at Left
    // -50 that is 200 wide ends at 150 and still counts as seen. Merely touching the edge is not
    // enough.
    if (c->Left() + c->Width() <= 0 || c->Left() >= room)
      return false;
  }
  return true;
}

// Builds the text that ExpectFormText searches later. It starts with the form's name and caption,
// so an expectation can also be met by the title.
std::string InViewDescription(const forms::Form& form) {
  std::string out = form.Name() + " \"" + form.Caption() + "\"";
  for (const forms::Control* c : form.Controls()) {
    if (InView(*c))
      out += "\n    " + c->Describe();
  }
  return out;
}

// A control by name, "name(index)" for an element of a control array; a
// bare array name means the one element a person sees (the Close button of
// the page in view).
forms::Control* FindControlInView(const forms::Form& form, const std::string& name) {
  // For "cmdClose(2)" the bracket is at 8 and the length is 11, so the index is the 11 - 8 - 2 = 1
  // character from position 9, "2", and the name is the first 8 characters.
  const size_t open = name.find('(');
  if (open != std::string::npos && name.back() == ')') {
    const std::string index = name.substr(open + 1, name.size() - open - 2);
    // An index that is empty or holds anything but digits names no control, so "cmdClose()" and
    // "cmdClose(-1)" give null and the caller reports a missing control.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
      return nullptr;
    return form.FindControl(name.substr(0, open), std::stoi(index));
  }
  // A control found by its plain name is returned even when it is out of view. Expecting a control
  // to be hidden depends on this, since otherwise it would be reported as missing.
  if (forms::Control* control = form.FindControl(name))
    return control;
  // Searches the elements of a control array for the one in view. It keeps going after the first
  // hit, because a second one makes the name ambiguous.
  forms::Control* seen = nullptr;
  for (forms::Control* c : form.Controls()) {
    if (!com::NamesEqual(c->Name(), name) || !InView(*c))
      continue;
    if (seen)
      return nullptr;  // more than one in view: the index must be given
    seen = c;
  }
  return seen;
}

// Removes blanks only, not tabs or line breaks. Text made of nothing but blanks becomes empty.
std::string TrimmedRight(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// What a person reads off the control now: its caption (labels, buttons,
// frames, check boxes, options), its text (text and combo boxes, lists) and
// its value (check boxes 0, 1 or 2; options True or False).
std::vector<std::string> ShownTexts(const forms::Control& control) {
  if (auto* c = dynamic_cast<const forms::Label*>(&control))
    return {c->Caption()};
  if (auto* c = dynamic_cast<const forms::Frame*>(&control))
    return {c->Caption()};
  if (auto* c = dynamic_cast<const forms::CommandButton*>(&control))
    return {c->Caption()};
  // Both texts are offered, so an expectation can name either the caption or the state: a ticked
  // box captioned "Remember" gives "Remember" and "1".
  if (auto* c = dynamic_cast<const forms::CheckBox*>(&control))
    return {c->Caption(), std::to_string(c->Value())};
  if (auto* c = dynamic_cast<const forms::OptionButton*>(&control))
    return {c->Caption(), c->Value() ? "True" : "False"};
  if (auto* c = dynamic_cast<const forms::TextBox*>(&control))
    return {c->Text()};
  if (auto* c = dynamic_cast<const forms::ComboBox*>(&control))
    return {c->Text()};
  if (auto* c = dynamic_cast<const forms::ListBox*>(&control)) {
    // Its current entry and every entry, as read (lists pad entries with
    // blanks to scroll them); also all of them in order, joined by "; ",
    // and for a list with tick boxes the ticked ones after "ticked: ".
    std::vector<std::string> texts{c->Text(), TrimmedRight(c->Text())};
    // For the entries "A  " and "B" with only B ticked, `all` becomes "A; B" and `ticked` becomes
    // "B".
    std::string all, ticked;
    for (int32_t i = 0; i < c->ListCount(); ++i) {
      const std::string entry = TrimmedRight(c->List(i));
      texts.push_back(entry);
      // The separator depends on the position and not on whether `all` is empty, so an empty first
      // entry still shows: "" and "B" give "; B".
      all += (i ? "; " : "") + entry;
      if (c->Style() == forms::vbListBoxCheckbox && c->Selected(i))
        ticked += (ticked.empty() ? "" : "; ") + entry;
    }
    texts.push_back(all);
    if (c->Style() == forms::vbListBoxCheckbox)
      texts.push_back("ticked: " + ticked);
    return texts;
  }
  if (auto* c = dynamic_cast<const forms::ListView*>(&control)) {
    // Each row with its position: "2: TEXT".
    std::vector<std::string> rows;
    // ListItems has no const form, hence the cast. The rows are only read here.
    auto& items = const_cast<forms::ListView*>(c)->ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i)
      rows.push_back(std::to_string(i) + ": " + items.Item(i)->Text());
    return rows;
  }
  // Controls of other kinds show no text, so an `expect` on one of them fails whatever text it
  // names.
  return {};
}

// The position of the list box's entry that reads TEXT, trailing blanks
// aside; a script error when it lists none.
int32_t ListBoxEntryOfText(const forms::Form& form, const forms::ListBox& box,
                           const std::vector<std::string>& action) {
  // Returns a position counted from 0, as list boxes count, while RowOfText counts from 1 for list
  // views. When several entries read the same, the first one is taken.
  for (int32_t i = 0; i < box.ListCount(); ++i) {
    if (box.List(i) == action[2] || TrimmedRight(box.List(i)) == action[2])
      return i;
  }
  throw forms::UiScriptError(action[1] + " of " + form.Name() + " lists no \"" + action[2] +
                             "\"\n" + form.Describe());
}

// `check` on a list box: the person ticks the entry that reads TEXT.
void CheckListBoxEntry(const forms::Form& form, forms::ListBox& box,
                       const std::vector<std::string>& action) {
  // Takes the list box route of the `check` action. A list view goes through RowOfText instead,
  // because its rows are counted differently.
  box.CheckItem(ListBoxEntryOfText(form, box, action));
}

// The `expect` actions of a form rule: the control shows TEXT, or is in
// view or not (a page moved out of the form is hidden), enabled or not (a
// disabled container disables what it holds).
void ExpectOnControl(const forms::Form& form, const forms::Control& control,
                     const std::vector<std::string>& action) {
  // Returns silently when the expectation holds and throws UiScriptError otherwise. `why` is
  // filled only by the plain text and state checks, which share the message at the end.
  std::string why;
  if (action[0] == "expect rows") {
    // The number of rows of a list view, or of entries of a list or combo box.
    int32_t rows = -1;
    // Starts from -1, so that a control that has no rows at all differs from a list that is empty,
    // which has 0 and can be expected to.
    if (auto* view = dynamic_cast<const forms::ListView*>(&control))
      rows = const_cast<forms::ListView*>(view)->ListItems().Count();
    else if (auto* list = dynamic_cast<const forms::ListBox*>(&control))
      rows = list->ListCount();
    else if (auto* combo = dynamic_cast<const forms::ComboBox*>(&control))
      rows = combo->ListCount();
    if (rows < 0)
      throw forms::UiScriptError(action[1] + " of " + form.Name() + " has no rows");
    // The count is compared as text, so the number must be written plainly: "3" matches three
    // rows, while "03" does not.
    if (std::to_string(rows) == action[2])
      return;
    throw forms::UiScriptError(action[1] + " of " + form.Name() + " has " + std::to_string(rows) +
                               " rows, not " + action[2] + "\n" + form.Describe());
  }
  if (action[0] == "expect page") {
    auto* browser = dynamic_cast<const forms::WebBrowser*>(&control);
    if (!browser)
      throw forms::UiScriptError(action[1] + " of " + form.Name() + " is no browser");
    const auto& shown = browser->Shown();
    // Only the page shown last counts, and it is enough that its content holds the text somewhere.
    // Earlier pages do not satisfy the step.
    if (!shown.empty() && shown.back().content.find(action[2]) != std::string::npos)
      return;
    throw forms::UiScriptError(action[1] + " of " + form.Name() + " shows no page holding \"" +
                               action[2] + "\" (it shows " +
                               (shown.empty()
                                    ? std::string("nothing")
                                    : "\"" + shown.back().url + "\":\n" + shown.back().content) +
                               ")");
  }
  if (action[0] == "expect") {
    const std::vector<std::string> texts = ShownTexts(control);
    // The whole text must match one of the texts shown. A part of a caption is not enough, unlike
    // in the page check above.
    if (std::find(texts.begin(), texts.end(), action[2]) != texts.end())
      return;
    why = "shows no \"" + action[2] + "\"";
  } else {
    const std::string& state = action[2];
    bool holds = false;
    // Compares two truths: for "hidden" the right side is false, so the state holds exactly when
    // InView is false. Enabled and disabled work the same way below.
    if (state == "shown" || state == "hidden")
      holds = InView(control) == (state == "shown");
    else
      holds = control.IsEffectivelyEnabled() == (state == "enabled");
    if (holds)
      return;
    why = "is not " + state;
  }
  throw forms::UiScriptError(action[1] + " of " + form.Name() + " " + why + " (it is " +
                             control.Describe() + (InView(control) ? "" : ", not in view") + ")");
}

// The `set` action: the person puts TEXT into a text box, or into the edit
// part of a combo box that takes typing (a drop-down combo), replacing what
// it held: a combo's old text is cleared key by key (Backspace), then TEXT
// typed, so its key and change handlers run as they do for a person.
void SetText(const forms::Form& form, forms::Control& control,
             const std::vector<std::string>& action) {
  if (auto* box = dynamic_cast<forms::TextBox*>(&control)) {
    // The focus moves to the box before its text changes, the order in which a person's typing
    // would have it.
    box->Focus();
    box->SetText(action[2]);
    return;
  }
  auto* combo = dynamic_cast<forms::ComboBox*>(&control);
  if (!combo)
    throw forms::UiScriptError(action[1] + " of " + form.Name() + " is no text box or combo box");
  // Such a combo has no edit part, so typing could not have the wanted effect. The message points
  // to the `choose` action instead.
  if (combo->Style() == forms::vbComboDropDownList)
    throw forms::UiScriptError(action[1] + " of " + form.Name() +
                               " is a drop-down list that takes no typing: choose one of its "
                               "entries instead\n" +
                               form.Describe());
  const std::string old = combo->Text();
  // Backspaces are counted in characters, not bytes: "Zoë" is 4 bytes in UTF-8 but needs 3
  // Backspaces. Deleting and typing go into one Type call, in that order.
  combo->Type(std::string(Characters(old).size(), '\b') + action[2]);
}

// The list view an action names; `notOne` says what the control is not.
forms::ListView& ListViewOf(const forms::Form& form, forms::Control& control,
                            const std::vector<std::string>& action, const char* notOne) {
  // Every list view action comes through here, so that a wrong control fails with a message that
  // names it. The reference is to the form's own control and is good only while the form lives.
  auto* list = dynamic_cast<forms::ListView*>(&control);
  if (!list)
    throw forms::UiScriptError(action[1] + " of " + form.Name() + " " + notOne);
  return *list;
}

// The 1-based position of the list view's row whose text is the action's
// item.
int32_t RowOfText(const forms::Form& form, forms::ListView& list,
                  const std::vector<std::string>& action) {
  auto& items = list.ListItems();
  // The text must match exactly, trailing blanks included, unlike in list boxes. The first of
  // several equal rows wins, and the result can be passed straight to ClickItem, DblClickItem and
  // CheckItem.
  for (int32_t i = 1; i <= items.Count(); ++i) {
    if (items.Item(i)->Text() == action[2])
      return i;
  }
  throw forms::UiScriptError(action[1] + " of " + form.Name() + " lists no \"" + action[2] +
                             "\"\n" + form.Describe());
}

// The person's right click: on a browser its page's context-menu event
// decides whether the menu opens (an opened one is a script error: no
// scenario answers a browser's own menu); elsewhere the button's press and
// release, which may pop up a menu of the form's.
void RightClick(const forms::Form& form, forms::Control& control,
                const std::vector<std::string>& action) {
  if (auto* browser = dynamic_cast<forms::WebBrowser*>(&control)) {
    forms::HtmlDocumentPtr document = browser->Document();
    // ContextMenu returns true when the page lets the menu open. A browser without a document has
    // no page that could prevent it, so it counts as opened too.
    if (!document || document->ContextMenu())
      throw forms::UiScriptError("the context menu of " + action[1] + " of " + form.Name() +
                                 " opened");
    return;
  }
  // The press must come before the release, as handlers may act on either. A menu that pops up
  // here takes its answer from an earlier `menu` action of the same rule.
  control.MouseDown(forms::vbRightButton);
  control.MouseUp(forms::vbRightButton);
}

}  // namespace

void OutlookSession::State::AnswerForm(const Step& s) {
  // The rule outlives this step, so it keeps its own copy of the actions. It also captures `this`
  // and so must not run once the State is gone.
  const std::vector<std::vector<std::string>> actions = s.actions;
  // The log is looked up now and not when the form appears, so ShowOn has to be called before the
  // answers are registered for their actions to be noted.
  std::weak_ptr<forms::UiShowLog> log = show;
  // Only registers the rule. The actions run when the form named in args[0] is shown, often in a
  // later step, and an action that fails makes itself known there.
  ui->OnForm(s.args[0], [this, actions, log](forms::Form& form) {
    // Taken before the first action, so ExpectFormText sees the form as it was presented and not
    // what the clicks made of it.
    formsInView.emplace_back(form.Name(), InViewDescription(form));
    for (const auto& a : actions) {
      if (auto watcher = log.lock())
        watcher->Note("-> " + a[0] + (a.size() > 1 ? " " + a[1] : std::string()) +
                      (a.size() > 2 ? " \"" + a[2] + "\"" : std::string()));
      // `close` names no control, so it has to be handled before the lookup below. It may be the
      // only word of its action, which is also why the note above tests the size.
      if (a[0] == "close") {
        form.CloseBox();
        continue;
      }
      // Must stand before the action that opens the pop-up, because the menu asks for its answer
      // while that click or right click is still running.
      if (a[0] == "menu") {
        // The command the next pop-up menu is answered with.
        ui->OnPopupMenu(forms::TextMatch::Any(), a[1]);
        continue;
      }
      // With the form's own name the expectation is about its caption. This is tested before the
      // controls are searched, since the form is not one of them.
      if (a[0] == "expect" && com::NamesEqual(a[1], form.Name())) {
        if (form.Caption() != a[2])
          throw forms::UiScriptError(form.Name() + " is captioned \"" + form.Caption() +
                                     "\", not \"" + a[2] + "\"");
        continue;
      }
      forms::Control* control = FindControlInView(form, a[1]);
      if (!control)
        throw forms::UiScriptError("the form " + form.Name() + " has no control " + a[1] + "\n" +
                                   form.Describe());
      if (a[0] == "expect" || a[0] == "expect state" || a[0] == "expect page" ||
          a[0] == "expect rows") {
        ExpectOnControl(form, *control, a);
      } else if (a[0] == "enter") {
        control->PressKey(forms::vbKeyReturn);
      } else if (a[0] == "esc") {
        control->PressKey(forms::vbKeyEscape);
      } else if (a[0] == "set") {
        SetText(form, *control, a);
      } else if (a[0] == "choose") {
        auto* list = dynamic_cast<forms::ComboBox*>(control);
        if (!list)
          throw forms::UiScriptError(a[1] + " of " + form.Name() + " is no combo box");
        // Looks for the exact entry first, so that a wrong text fails with a description of the
        // form and Choose is only called with an entry that exists.
        bool offered = false;
        for (int32_t i = 0; i < list->ListCount() && !offered; ++i)
          offered = list->List(i) == a[2];
        if (!offered)
          throw forms::UiScriptError(a[1] + " of " + form.Name() + " offers no \"" + a[2] + "\"\n" +
                                     form.Describe());
        list->Choose(a[2]);
      } else if (a[0] == "tab") {
        auto* strip = dynamic_cast<forms::TabStrip*>(control);
        if (!strip)
          throw forms::UiScriptError(a[1] + " of " + form.Name() + " is no tab strip");
        // Tabs count from 1, so 0 can mean "not found". With the wanted caption on the third tab,
        // found stays 0 for two rounds, then becomes 3 and ends the loop.
        int32_t found = 0;
        auto& tabs = strip->Tabs();
        for (int32_t i = 1; i <= tabs.Count() && found == 0; ++i)
          found = tabs.Item(i)->Caption == a[2] ? i : 0;
        if (found == 0)
          throw forms::UiScriptError(a[1] + " of " + form.Name() + " has no tab \"" + a[2] +
                                     "\"\n" + form.Describe());
        strip->ClickTab(found);
      } else if (auto* box = dynamic_cast<forms::ListBox*>(control);
                 box != nullptr && (a[0] == "pick" || a[0] == "ctrlpick" || a[0] == "dblclick")) {
        // The person's click on the entry's text (selecting it alone), a
        // click with Ctrl held (adding it to the selection or taking it
        // out), or a double click.
        const int32_t entry = ListBoxEntryOfText(form, *box, a);
        // This branch is taken for list boxes only. A list view leaves `box` null and falls
        // through to the branches below, which handle the same words by row.
        if (a[0] == "dblclick")
          box->DblClickItem(entry);
        else
          box->ClickItem(entry, a[0] == "ctrlpick" ? forms::vbCtrlMask : 0);
      } else if (a[0] == "pick") {
        // The person's click on the row's text: selects it.
        forms::ListView& list = ListViewOf(form, *control, a, "is no list view nor list box");
        list.ClickItem(RowOfText(form, list, a));
      } else if (a[0] == "ctrlpick") {
        // Reached only when the control is no list box, since the branch above takes those. List
        // views have no such action here.
        throw forms::UiScriptError(a[1] + " of " + form.Name() + " is no list box");
      } else if (a[0] == "dblclick") {
        // The person's double click on the row's text.
        forms::ListView& list = ListViewOf(form, *control, a, "is no list view nor list box");
        list.DblClickItem(RowOfText(form, list, a));
      } else if (a[0] == "right-click") {
        RightClick(form, *control, a);
      } else if (a[0] == "check" && dynamic_cast<forms::ListBox*>(control) != nullptr) {
        CheckListBoxEntry(form, *dynamic_cast<forms::ListBox*>(control), a);
      } else if (a[0] == "check") {
        // The person's tick: toggles it.
        forms::ListView& list = ListViewOf(form, *control, a, "is no list view nor list box");
        list.CheckItem(RowOfText(form, list, a));
      } else {
        control->Click();  // click, select (an option) and tick (a check box) alike
      }
    }
  });
}

std::string OutlookSession::State::CallbackFailure(const std::string& id, size_t failuresBefore,
                                                   size_t uiFailuresBefore) const {
  // The two counts were taken before the click, so they are also the positions of the first
  // entries the click added: with 2 failures before and 3 now, entry 2 is the new one.
  std::string why = "the add-in's callback for " + id + " failed";
  const auto& uiFailures = ui->Failures();
  // Tested first, because a window without an answer is the likelier cause, and the error raised
  // by the callback would then only be its consequence.
  if (uiFailures.size() > uiFailuresBefore)
    return why + ": " + uiFailures[uiFailuresBefore];
  const auto& failures = ribbons->Failures();
  if (failures.size() > failuresBefore) {
    const office::RibbonFailure& f = failures[failuresBefore];
    return why + " (" + f.progId + "." + f.callback + "): error " + std::to_string(f.number) +
           ": " + f.description;
  }
  // Neither list grew, so there is nothing to tell beyond which control failed.
  return why;
}

// Runs one step against the running Outlook. Each case ends by returning, which means success, or
// by throwing. Answer steps only register a rule with ui, so they must come before the step that
// makes the window appear.
void OutlookSession::State::RunStep(const Step& s) {
  switch (s.kind) {
    case StepKind::AnswerMessage:
      // Matches a message box by a part of its text, so a scenario need not repeat the whole
      // message.
      ui->OnMessage(forms::TextMatch::Contains(s.args[0]), s.button);
      return;
    case StepKind::AnswerFile:
      if (s.args.size() > 1)
        ui->OnFileDialog(forms::TextMatch::Contains(s.args[0]), s.args[1]);
      else
        ui->OnFileDialog(forms::TextMatch::Contains(s.args[0]), std::nullopt);
      return;
    case StepKind::AnswerNames:
      // With the flag set the given names fill the first of the three lists and the other two stay
      // empty. Without it no selection at all is passed on, which differs from an empty one.
      if (s.flag)
        ui->OnSelectNames(forms::TextMatch::Any(), forms::NamesByType{s.args, {}, {}});
      else
        ui->OnSelectNames(forms::TextMatch::Any(), std::optional<forms::NamesByType>());
      return;
    case StepKind::AnswerFolder: {
      // A folder of the running Outlook is named by its path as the picker
      // lists it; before Outlook starts the text is taken as that path.
      std::optional<std::string> path;
      // AnswerAtStartup runs this step while app is still null, and Folder would need it, so the
      // text is then used as it stands. A step without a folder leaves the path empty.
      if (!s.args.empty())
        path = app ? Folder(s.args[0])->FolderPath() : s.args[0];
      ui->OnPickFolder(forms::TextMatch::Any(), path);
      return;
    }
    case StepKind::AdvanceClock: {
      // Only a profile with a fixed clock can have its time moved by a step.
      const auto& clock = app->Clock();
      if (!clock)
        throw StepFailed("the profile has no fixed clock to advance");
      const double last = runtime::DateTimeSerial(9999, 12, 31, 23, 59, 59).serial;
      // Dates are counted in days, so seconds are divided by 86400: an hour adds about 0.0417.
      // Testing before the first slice means that a refused advance leaves the clock untouched.
      if (clock->Now().serial + s.seconds / 86400 > last)
        throw StepFailed("the clock cannot pass the year 9999 (it is " +
                         runtime::FormatDate(clock->Now(), "yyyy-mm-dd hh:nn:ss") + ")");
      // In slices, so that timers and deferred deliveries fire in order.
      double left = s.seconds;
      // At least one second and at most about 600 slices: 90 seconds go in 90 slices of 1, an hour
      // in 600 slices of 6. Long advances therefore stay affordable.
      const double slice = std::max(1.0, s.seconds / 600);
      // The test is at the end, so that an advance of 0 seconds still handles the pending events
      // once.
      do {
        double step = std::min(slice, left);
        clock->AdvanceSeconds(step);
        left -= step;
        // Must run after each slice and not once at the end, so that whatever has come due is
        // handled at about its own time.
        runtime::DoEvents();
      } while (left > 0);
      return;
    }
    case StepKind::SwitchFolder:
      FrontExplorer()->SetCurrentFolder(Folder(s.args[0]));
      return;
    case StepKind::SelectItems: {
      auto explorer = FrontExplorer();
      outlook::ItemsPtr items = explorer->CurrentFolder()->Items();
      // The items are collected before Select is called, so an index out of range fails the step
      // without changing the selection.
      std::vector<com::ObjectPtr> chosen;
      for (int32_t i : s.indexes) {
        if (i > items->Count())
          throw StepFailed(explorer->CurrentFolder()->FolderPath() + " has no item " +
                           std::to_string(i));
        chosen.push_back(items->Item(i));
      }
      explorer->Select(std::move(chosen));
      return;
    }
    case StepKind::OpenItem:
      // False asks for a window that is not modal, so the call returns and the next steps can work
      // in the open window.
      ItemAt(s.args[0], s.number)->Display(false);
      return;
    case StepKind::NewMail:
      app->CreateItem(outlook::OlItemType::olMailItem)->Display(false);
      return;
    case StepKind::Type: {
      auto inspector = FrontInspector();
      const sim::ComposeField field = FieldOf(s.args[0]);
      // The focus is set first, so that the characters land in the field the step names and not in
      // the one used last.
      inspector->Editor().Focus(field);
      std::shared_ptr<win::TextTarget> target;
      if (field == sim::ComposeField::Body)
        target = inspector->KeyboardTarget();
      // Only the body can have a keyboard target of its own. The header fields, and a body without
      // such a target, take their characters through the window's own editor.
      win::TextTarget& into = target ? *target : inspector->Editor();
      // Sent one character at a time, so that the editor sees the keys as they would come from a
      // person.
      for (char32_t c : Characters(s.args[1])) {
        if (c == U'\n')
          into.ReceiveCharacter(kEnterCharacter);  // Enter types character 13
        else
          into.ReceiveCharacter(c);
      }
      return;
    }
    case StepKind::Send: {
      auto mail = std::dynamic_pointer_cast<outlook::MailItem>(FrontInspector()->CurrentItem());
      if (!mail)
        throw StepFailed("the window in front shows no e-mail");
      mail->Send();
      return;
    }
    case StepKind::CloseWindow:
      FrontInspector()->Close(s.flag ? outlook::OlInspectorClose::olSave
                                     : outlook::OlInspectorClose::olDiscard);
      return;
    case StepKind::ClickRibbon: {
      auto ribbon = FrontRibbon();
      // Both counts must be read before the click. CallbackFailure uses them afterwards to find
      // the first failure that this click caused.
      const size_t failuresBefore = ribbons->Failures().size();
      const size_t uiFailuresBefore = ui->Failures().size();
      if (!ribbon->Click(s.args[0]))
        throw StepFailed(CallbackFailure(s.args[0], failuresBefore, uiFailuresBefore));
      return;
    }
    case StepKind::OpenMenu:
      FrontRibbon()->OpenMenu(s.args[0]);
      return;
    case StepKind::ClickBar: {
      // The first argument is the bar's name and the rest is the way to the control: "Tools",
      // "Macro", "Run" means the entry Run in the menu Macro on the bar Tools.
      std::vector<std::string> wordPath(s.args.begin() + 1, s.args.end());
      if (auto wordBar = s.flag ? nullptr : FrontWordBar(s.args[0])) {
        ClickWordControl(wordBar, wordPath);
        return;
      }
      com::ObjectPtr window = FrontWindow();
      // The flag asks for the main window even when an item window is in front. It also keeps the
      // step away from Word's bars above.
      if (s.flag) {
        window = app->ActiveExplorer();
        if (!window)
          throw StepFailed("no main window is open");
      }
      auto bars = surfaces->CommandBarsOf(window);
      if (!bars)
        throw StepFailed("the window in front has no command bars");
      std::vector<std::string> path(s.args.begin() + 1, s.args.end());
      const size_t errorsBefore = surfaces->Bars()->SinkErrors().size();
      const size_t uiFailuresBefore = ui->Failures().size();
      surfaces->Bars()->ClickControl(bars, s.args[0], path);
      const auto& errors = surfaces->Bars()->SinkErrors();
      // When the click also left a window unanswered, this step does not throw. Run then finds the
      // new ui failure itself and reports the window's text, which tells more than the handler's
      // error.
      if (errors.size() > errorsBefore && ui->Failures().size() == uiFailuresBefore)
        throw StepFailed("the add-in's handler failed: " + errors[errorsBefore]);
      return;
    }
    case StepKind::ExpectBar: {
      auto bars = surfaces->CommandBarsOf(FrontWindow());
      // A window without command bars and a bar that is not found both end as a null bar, so one
      // message serves for both.
      office::CommandBarPtr bar = bars ? bars->Find(s.args[0]) : nullptr;
      if (!bar)
        throw StepFailed("the window in front has no command bar \"" + s.args[0] + "\"");
      office::CommandBarControlPtr control = bar->Controls()->Find(s.args[1]);
      if (!control)
        throw StepFailed("the command bar \"" + s.args[0] + "\" has no control \"" + s.args[1] +
                         "\"");
      if (control->Visible() != s.flag)
        throw StepFailed("\"" + s.args[1] + "\" is " + (control->Visible() ? "visible" : "hidden"));
      return;
    }
    case StepKind::ExpectRibbon: {
      auto ribbon = FrontRibbon();
      // Drawn first, so that the label and visibility read below are those a person would have in
      // front of them now.
      ribbon->Paint();
      std::optional<office::RibbonControlState> control = ribbon->Control(s.args[0]);
      if (!control)
        throw StepFailed("the ribbon of the window in front has no control " + s.args[0] +
                         "; its controls: " + ribbon->ControlIds());
      // With a second argument only the label is compared, and s.flag is not looked at. Without
      // one the step is about visibility.
      if (s.args.size() > 1) {
        if (control->label != s.args[1])
          throw StepFailed(s.args[0] + " is labelled \"" + control->label + "\"");
      } else if (control->visible != s.flag) {
        throw StepFailed(s.args[0] + " is " + (control->visible ? "visible" : "hidden"));
      }
      return;
    }
    case StepKind::ExpectMessage: {
      // Searches all the messages recorded so far, not just those of the last step, so a box shown
      // while the add-ins loaded counts too.
      for (const forms::UiRecord& r : ui->Messages()) {
        if (r.text.find(s.args[0]) != std::string::npos)
          return;
      }
      std::string shown;
      for (const forms::UiRecord& r : ui->Messages())
        shown += "\n    \"" + r.text + "\"";
      throw StepFailed(
          "no message box showed \"" + s.args[0] + "\"" +
          (shown.empty() ? std::string(" (none was shown)") : "; shown were:" + shown));
    }
    case StepKind::ExpectAddin: {
      const auto& results = loader->Results();
      auto it = std::find_if(results.begin(), results.end(), [&](const sim::AddinLoadResult& r) {
        return com::NamesEqual(r.progId, s.args[0]);
      });
      // The add-in's present state in the host decides the step. The results of loading only serve
      // to explain a failure, so an add-in that has been unloaded since counts as not loaded.
      const bool loaded = loader->Host().IsLoaded(s.args[0]);
      if (loaded != s.flag) {
        // The test for end() must come first, because the entry is dereferenced for its reason
        // right after.
        std::string why = it == results.end()   ? " (the registry lists no such add-in)"
                          : !it->reason.empty() ? " (" + it->reason + ")"
                                                : "";
        throw StepFailed("the add-in " + s.args[0] + " is " + (loaded ? "" : "not ") + "loaded" +
                         why);
      }
      return;
    }
    case StepKind::ExpectCount: {
      outlook::FolderPtr folder = Folder(s.args[0]);
      const int32_t count = folder->Items()->Count();
      if (count != s.number)
        throw StepFailed(folder->FolderPath() + " holds " + std::to_string(count) + " items, not " +
                         std::to_string(s.number));
      return;
    }
    case StepKind::ExpectSubject: {
      std::string subject = ItemAt(s.args[0], s.number)->Subject();
      if (subject != s.args[1])
        throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                         " has the subject \"" + EscapeControls(subject) + "\"");
      return;
    }
    case StepKind::ExpectUnread: {
      auto mail = std::dynamic_pointer_cast<outlook::MailItem>(ItemAt(s.args[0], s.number));
      if (!mail)
        throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] + " is no e-mail");
      if (mail->UnRead() != s.flag)
        throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] + " is " +
                         (mail->UnRead() ? "unread" : "read"));
      return;
    }
    case StepKind::ExpectBody: {
      // Line breaks as the scenario writes them: CR LF (or a lone CR) as "\n".
      std::string body;
      const std::string stored = ItemAt(s.args[0], s.number)->Body();
      for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r') {
          body += '\n';
          // Skips the LF of a pair, so that one line break does not become two: "a\r\nb\rc" turns
          // into "a\nb\nc". A lone LF is copied as it is by the other branch.
          if (i + 1 < stored.size() && stored[i + 1] == '\n')
            ++i;
        } else {
          body += stored[i];
        }
      }
      // The whole body must match, in contrast to ExpectFrontBody, which is content with a part of
      // it.
      if (body != s.args[1])
        throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                         " has the body \"" + body + "\"");
      return;
    }
    case StepKind::ExpectCategory: {
      const std::string categories = ItemAt(s.args[0], s.number)->Categories();
      // Compared as one string, so with several categories their order and separators must match
      // too.
      if (categories != s.args[1])
        throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                         (categories.empty() ? std::string(" has no categories")
                                             : " has the categories \"" + categories + "\""));
      return;
    }
    case StepKind::AnswerForm:
      AnswerForm(s);
      return;
    case StepKind::ExpectFrontBody: {
      auto mail = std::dynamic_pointer_cast<outlook::MailItem>(FrontInspector()->CurrentItem());
      if (!mail)
        throw StepFailed("the window in front shows no e-mail");
      const std::string body = mail->Body();
      if (body.find(s.args[0]) == std::string::npos)
        throw StepFailed("the e-mail in front has no \"" + s.args[0] + "\" in its body:\n" + body);
      return;
    }
    case StepKind::ExpectFrontRecipient: {
      auto mail = std::dynamic_pointer_cast<outlook::MailItem>(FrontInspector()->CurrentItem());
      if (!mail)
        throw StepFailed("the window in front shows no e-mail");
      if (!HasRecipient(mail, s.args[0]))
        throw StepFailed("the e-mail in front has no recipient \"" + s.args[0] +
                         "\" (its recipients: " + RecipientLine(mail) + ")");
      return;
    }
    case StepKind::ExpectForm: {
      for (const forms::UiRecord& r : ui->Forms()) {
        // The first recorded showing of that form settles the step. With the flag set that showing
        // has to be modal, and later ones are not looked at.
        if (com::NamesEqual(r.form, s.args[0])) {
          if (s.flag && !r.modal)
            throw StepFailed(s.args[0] + " was shown modeless");
          return;
        }
      }
      std::string shown;
      for (const forms::UiRecord& r : ui->Forms())
        shown += (shown.empty() ? "" : ", ") + r.form;
      throw StepFailed("the form " + s.args[0] + " was not shown (" +
                       (shown.empty() ? std::string("no form was shown") : "shown were: " + shown) +
                       ")");
    }
    case StepKind::ExpectFormText: {
      std::string seen;
      // Holds only forms answered by an AnswerForm rule, each as it looked when the rule began.
      // One showing that contains the text is enough.
      for (const auto& [name, inView] : formsInView) {
        if (!com::NamesEqual(name, s.args[0]))
          continue;
        if (inView.find(s.args[1]) != std::string::npos)
          return;
        seen += "\n  " + inView;
      }
      // Each form of that name that lacked the text added a line, so an empty string means that no
      // such form was answered.
      if (seen.empty())
        throw StepFailed("the form " + s.args[0] + " was not answered in this run");
      throw StepFailed("no showing of " + s.args[0] + " had \"" + s.args[1] + "\" in view:" + seen);
    }
    case StepKind::ExpectOrder: {
      // Each text names a form, or a part of a message box's text; they must
      // have been shown in this order (other windows may come between).
      size_t next = 0;
      // Lists only forms and message boxes, the kinds a text can name, in the order they came.
      std::string shown;
      for (const forms::UiRecord& r : ui->Shown()) {
        const bool isForm = r.kind == forms::UiRecord::Kind::Form;
        const bool isMessage = r.kind == forms::UiRecord::Kind::MessageBox;
        if (!isForm && !isMessage)
          continue;
        shown += "\n    " + (isForm ? r.form : "message \"" + r.text + "\"");
        // Each window can satisfy only the text whose turn it is. Expecting A, B with A, C, B
        // shown moves next to 1, leaves it at C and ends at 2, which passes. With B, A it ends at
        // 1 and B is reported. Naming a form twice needs two showings.
        if (next < s.args.size() && ((isForm && com::NamesEqual(r.form, s.args[next])) ||
                                     (isMessage && r.text.find(s.args[next]) != std::string::npos)))
          ++next;
      }
      if (next < s.args.size())
        throw StepFailed("\"" + s.args[next] + "\" was not shown in that order; shown were:" +
                         (shown.empty() ? std::string(" nothing") : shown));
      return;
    }
    case StepKind::ExpectSetting: {
      // The default starts with a control character, so a missing setting can be told from one
      // that is present but empty. The literal is split because a hex escape takes all the hex
      // digits that follow, and "ab" would have become part of it.
      const std::string value = win::GetSetting(s.args[0], s.args[1], s.args[2],
                                                "\x01"
                                                "absent");
      if (value ==
          "\x01"
          "absent")
        throw StepFailed("the setting " + s.args[2] + " is absent");
      if (value != s.args[3])
        throw StepFailed("the setting " + s.args[2] + " holds \"" + value + "\"");
      return;
    }
    case StepKind::ExpectSendHook: {
      // Looks only at whether something listens to the event now, not at who does.
      const bool hooked = app->ItemSend().SinkCount() > 0;
      if (hooked != s.flag)
        throw StepFailed(std::string("Application.ItemSend is ") + (hooked ? "" : "not ") +
                         "hooked");
      return;
    }
    case StepKind::ExpectShell:
    case StepKind::ExpectHelp: {
      // What the shell or HTML Help opened, by the names it was given.
      const bool shell = s.kind == StepKind::ExpectShell;
      // Both logs are reduced to their file names, so that one search and one list of what was
      // opened serve the two steps. A part of the name is enough.
      std::vector<std::string> names;
      if (shell) {
        for (const win::ShellExecuteCall& call : win::CurrentDesktop().ShellExecutes())
          names.push_back(call.file);
      } else {
        for (const win::HtmlHelpCall& call : win::CurrentDesktop().HtmlHelps())
          names.push_back(call.file);
      }
      std::string opened;
      for (const std::string& name : names) {
        if (name.find(s.args[0]) != std::string::npos)
          return;
        opened += "\n    \"" + name + "\"";
      }
      const std::string none = shell ? " (nothing was opened)" : " (no help was opened)";
      throw StepFailed((shell ? "nothing opened \"" + s.args[0] + "\""
                              : "no help topic \"" + s.args[0] + "\" was opened") +
                       (opened.empty() ? none : "; opened were:" + opened));
    }
    case StepKind::ExpectFrom:
    case StepKind::ExpectSender: {
      // Which header is read depends on the step's kind, so SentMailbox gets the whole step.
      const sim::AddressText mailbox = SentMailbox(s);
      if (com::NamesEqual(mailbox.name, s.args[1]) || com::NamesEqual(mailbox.address, s.args[1]))
        return;
      throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                       (s.kind == StepKind::ExpectFrom ? " went out from \"" : " was sent by \"") +
                       EscapeControls(mailbox.name) + " <" + EscapeControls(mailbox.address) +
                       ">\"");
    }
    case StepKind::ExpectCc: {
      outlook::MailItemPtr mail = MailAt(s);
      outlook::RecipientsPtr recipients = mail->Recipients();
      for (int32_t i = 1; i <= recipients->Count(); ++i) {
        outlook::RecipientPtr r = recipients->Item(i);
        // The type is tested along with the name, so the same person on the To line does not
        // satisfy the step.
        if (r->Type() == outlook::OlMailRecipientType::olCC &&
            (com::NamesEqual(r->Name(), s.args[1]) || com::NamesEqual(r->Address(), s.args[1])))
          return;
      }
      throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                       " has no CC recipient \"" + s.args[1] + "\" (its CC line: \"" +
                       EscapeControls(mail->CC()) + "\")");
    }
    case StepKind::ExpectAttachment: {
      outlook::MailItemPtr mail = MailAt(s);
      outlook::AttachmentsPtr attachments = mail->Attachments();
      std::string names;
      for (int32_t i = 1; i <= attachments->Count(); ++i) {
        const std::string name = attachments->Item(i)->FileName();
        // The file name must match exactly, upper and lower case included.
        if (name == s.args[1])
          return;
        names += (names.empty() ? "\"" : ", \"") + EscapeControls(name) + "\"";
      }
      throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                       " has no attachment \"" + s.args[1] + "\" (" +
                       (names.empty() ? std::string("it has none") : "its attachments: " + names) +
                       ")");
    }
    case StepKind::ExpectRecipient: {
      outlook::MailItemPtr mail = MailAt(s);
      // Any recipient type will do here. ExpectCc is the step for the CC line alone.
      if (HasRecipient(mail, s.args[1]))
        return;
      throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                       " has no recipient \"" + s.args[1] +
                       "\" (its recipients: " + RecipientLine(mail) + ")");
    }
  }
}

// Goes from the item to the message as it was delivered: the item stores the name of its outgoing
// file, and the mailbox is read from that file's header. What the item itself says about its
// sender is not used.
sim::AddressText OutlookSession::State::SentMailbox(const Step& s) {
  outlook::OutlookItemPtr item = ItemAt(s.args[0], s.number);
  auto stored = std::dynamic_pointer_cast<sim::ItemImpl>(item);
  // Items of another class and items without that property both give an empty name, and both are
  // reported as not having gone out.
  const std::string file = stored ? stored->Data().props.Text(sim::tags::kOutgoingFile) : "";
  if (file.empty())
    throw StepFailed("item " + std::to_string(s.number) + " of " + s.args[0] +
                     " is no message that went out");
  std::optional<std::string> value;
  try {
    const std::filesystem::path eml = profile->OutgoingFolder() / file;
    // Sender is tried first and only for ExpectSender. Mail standards let a message omit it when
    // it would equal From, so From is the answer when it is absent.
    if (s.kind == StepKind::ExpectSender)
      value = HeaderValue(eml, "Sender");
    if (!value)
      value = HeaderValue(eml, "From");
  } catch (const std::runtime_error& e) {
    // Run has no handler for a plain runtime_error, so a message file that cannot be read is
    // passed on as a failed step.
    throw StepFailed(e.what());
  }
  if (!value)
    throw StepFailed("the message item " + std::to_string(s.number) + " of " + s.args[0] +
                     " went out without a From");
  return sim::ParseAddressText(*value);
}

// Only stores what the session needs. Nothing of Outlook runs until Start is called.
OutlookSession::OutlookSession(std::shared_ptr<sim::Profile> profile, std::ostream& out)
    : state_(std::make_unique<State>(std::move(profile), out)) {}

OutlookSession::~OutlookSession() {
  // Ends a session that was not shut down explicitly, for example after an exception. After an
  // explicit Shutdown the call returns at once.
  Shutdown();
}

// To be called before the answers are registered, since each form rule takes hold of the log at
// that time. Shutdown detaches the observer again.
void OutlookSession::ShowOn(std::ostream& show) {
  State& s = *state_;
  s.show = std::make_shared<forms::UiShowLog>(show);
  s.ui->SetObserver(s.show);
}

// Brings up the parts in order of dependence: window host and temporary folder, application,
// ribbons or Word, window surfaces, main window and at last the add-ins. False means that an
// add-in failed to load; the session is running all the same.
bool OutlookSession::Start() {
  State& s = *state_;
  // Already filled when AnswerAtStartup ran before. It is then kept along with its rules.
  if (!s.uiScope)
    s.uiScope.emplace(s.ui);
  if (!s.fileRoots) {
    const std::filesystem::path temp = s.profile->Folder() / "temp";
    std::error_code ec;
    std::filesystem::create_directories(temp, ec);
    s.fileRoots.emplace(win::FileSystemRoots{temp, {}});
  }
  s.app = sim::SimApplication::Start(s.profile);
  s.safeItems.emplace();
  const std::string version = s.app->Version();
  const int32_t major = MajorVersion(version);
  // Ribbons begin with version 12, Outlook 2007. Below that `ribbons` stays null, and the later
  // code and the start-up message go by that.
  if (major >= 12)
    s.ribbons = office::RibbonHost::Create();
  if (major < 12 && s.app->State()->settings.editorType == outlook::olEditorWord) {
    s.word.emplace(std::to_string(major) + ".0");
    // The template is defined before Word is handed to the windows, so that the first e-mail
    // window already finds its bars and macros.
    s.word->App()->DefineTemplate(sim::kCorvaneTemplateFile, sim::CorvaneTemplateContent());
    s.app->WindowsRef().UseWord(s.word->App());
  }
  s.surfaces = std::make_unique<sim::WindowSurfaces>(s.app, major, s.ribbons,
                                                     office::CommandBarsHost::Create());
  // From here on there may be windows to close, so Shutdown has to do its work even if the rest of
  // Start throws.
  s.started = true;
  outlook::FolderPtr inbox =
      s.app->Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  s.app->OpenExplorer(inbox);
  s.out << "Outlook " << version << " started on " << s.profile->Folder().string()
        << ", main window on " << inbox->FolderPath() << " ("
        << (s.ribbons ? "with ribbons" : "no ribbons, command bars only") << ")\n";

  // Comes after the main window is open, so an add-in finds an active explorer when it is
  // connected.
  s.loader = std::make_unique<sim::AddinLoader>(s.app, s.ribbons);
  bool ok = true;
  for (const sim::AddinLoadResult& r : s.loader->LoadAtStartup()) {
    s.out << "add-in " << r.progId << " (" << r.hive << ", LoadBehavior " << r.loadBehavior
          << "): ";
    // An add-in that is registered but not due at start-up is reported without making Start fail.
    // Only one that was tried and did not load does that.
    if (!r.attempted)
      s.out << "not loaded at start-up\n";
    else if (r.loaded)
      s.out << "loaded from " << r.library << ", OnConnection done\n";
    else {
      s.out << "FAILED to load: " << r.reason << "\n";
      ok = false;
    }
  }
  if (s.loader->Results().empty())
    s.out << "no add-ins are registered\n";
  s.out.flush();
  return ok;
}

// To be called before Start, with the same scenario that Run gets later, so that windows shown
// while add-ins load already have answers. Failures are not caught here but passed to the caller.
void OutlookSession::AnswerAtStartup(const Scenario& scenario) {
  State& s = *state_;
  s.uiScope.emplace(s.ui);
  s.answeredAtStartup = 0;
  for (const Step& step : scenario.steps) {
    // Stops at the first step of another kind. With a message answer, a form answer, an opened
    // item and a file answer, two steps are registered now and the last one waits for its turn in
    // Run.
    if (step.kind != StepKind::AnswerMessage && step.kind != StepKind::AnswerFile &&
        step.kind != StepKind::AnswerFolder && step.kind != StepKind::AnswerNames &&
        step.kind != StepKind::AnswerForm)
      break;
    s.RunStep(step);
    ++s.answeredAtStartup;
  }
}

// Runs the steps in order and stops at the first that fails, since the later ones build on it.
// Each step gets its line of output as it ends.
bool OutlookSession::Run(const Scenario& scenario) {
  State& s = *state_;
  size_t index = 0;
  for (const Step& step : scenario.steps) {
    // The leading answers are in place already. Running them again would register each rule twice,
    // so they are only reported.
    if (index++ < s.answeredAtStartup) {
      s.out << scenario.name << ":" << step.line << ": " << step.text << ": ok" << std::endl;
      continue;
    }
    // Stays empty as long as nothing went wrong, so it serves both as the flag and as the reason.
    std::string failure;
    try {
      s.RunStep(step);
    } catch (const StepFailed& e) {
      failure = e.what();
    } catch (const forms::UiScriptError& e) {
      failure = e.what();
    } catch (const com::ComError& e) {
      failure = "error " + std::to_string(e.Number()) + ": " + e.Description();
    }
    // A window nothing answered counts even when the add-in swallowed it.
    const auto& uiFailures = s.ui->Failures();
    // A thrown error takes precedence over an unanswered window. As the count starts at 0, a
    // window left unanswered during Start is charged to the first step that is run here.
    if (failure.empty() && uiFailures.size() > s.uiFailuresSeen)
      failure = uiFailures[s.uiFailuresSeen];
    // Updated after each step, so that one failure is never charged to a later step as well.
    s.uiFailuresSeen = uiFailures.size();
    if (!failure.empty()) {
      s.out << scenario.name << ":" << step.line << ": " << step.text << "\n  FAILED: " << failure
            << std::endl;
      return false;
    }
    s.out << scenario.name << ":" << step.line << ": " << step.text << ": ok" << std::endl;
  }
  // Only a note: an answer that was not needed does not make the run fail.
  for (const std::string& unused : s.ui->UnusedRules())
    s.out << "note: an answer was never asked for: " << unused << "\n";
  return true;
}

// Closes the windows, tells the add-ins and takes the parts down. Returns false only when an
// add-in event reported an error during this shutdown; a window that will not close is printed but
// does not count.
bool OutlookSession::Shutdown() {
  State& s = *state_;
  if (!s.started || s.shutDown)
    return true;
  // Set before the work begins, so that a call made after an exception on the way does not start
  // over.
  s.shutDown = true;
  // Outlook closes its windows, then tells the add-ins it is going.
  // (An add-in may keep a window open by cancelling its close; each window
  // is asked once.)
  int discarded = 0;
  // The count is read once, so a window that refuses to close cannot keep the loop running for
  // ever.
  for (int32_t n = s.app->Inspectors()->Count(); n > 0; --n) {
    auto inspector = s.app->ActiveInspector();
    if (!inspector)
      break;
    try {
      inspector->Close(outlook::OlInspectorClose::olDiscard);
      ++discarded;
    } catch (const com::ComError& e) {
      s.out << "an item window did not close: " << e.Description() << "\n";
    }
  }
  if (discarded > 0)
    s.out << "closed " << discarded << " open item window(s) without saving\n";
  // Main windows go after the item windows, under the same rule of one request for each.
  for (int32_t n = s.app->Explorers()->Count(); n > 0; --n) {
    auto explorer = s.app->ActiveExplorer();
    if (!explorer)
      break;
    try {
      explorer->Close();
    } catch (const com::ComError& e) {
      s.out << "a main window did not close: " << e.Description() << "\n";
    }
  }
  bool ok = true;
  // Null when Start threw before the loader was made. There are then no add-ins to tell.
  if (s.loader) {
    // Failures from before the shutdown stay out of the report: with 2 earlier ones the loop below
    // starts at entry 2.
    const size_t before = s.loader->Host().Failures().size();
    int loaded = 0;
    // Counted before the loader shuts down, because the message needs the number of add-ins that
    // were still loaded at that moment.
    for (const sim::AddinLoadResult& r : s.loader->Results())
      loaded += s.loader->Host().IsLoaded(r.progId) ? 1 : 0;
    s.loader->Shutdown();
    const auto& failures = s.loader->Host().Failures();
    for (size_t i = before; i < failures.size(); ++i) {
      s.out << "add-in " << failures[i].progId << ": " << failures[i].event << " returned error "
            << failures[i].number << ": " << failures[i].description << "\n";
      ok = false;
    }
    s.out << "Outlook shut down: OnBeginShutdown and OnDisconnection sent to " << loaded
          << " add-in(s)\n";
  }
  // Users go before what they use: the loader and the surfaces were built on the application and
  // the ribbons, so they are released first. The ui scope goes after the application, so windows
  // shown during the teardown still reach the scripted host.
  s.loader.reset();
  s.surfaces.reset();
  s.ribbons.reset();
  s.app.reset();
  s.uiScope.reset();
  // The host drops the observer before the session gives up its own pointer to the log, so that
  // nothing more is written to it.
  s.ui->SetObserver(nullptr);
  s.show.reset();
  return ok;
}

}  // namespace corvane::outlooksim
