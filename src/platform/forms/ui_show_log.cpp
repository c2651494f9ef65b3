// The running account of what is shown.
#include "platform/forms/ui_show_log.h"

#include <algorithm>
#include <ostream>

#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"

namespace corvane::forms {
namespace {

// The lines of a form's description: the head line, then one per visible control.
std::vector<std::string> Lines(const std::string& text) {
  // Writes a labelled entry for each form, message box, dialog and menu, and progress lines for
  // forms whose controls change while shown. Each watched form keeps the control lines last
  // written and those last seen, and progress is the difference between them. The pump hook calls
  // Poll, which holds changes back until the interval has passed; a newly shown form or an answer
  // forces them out first, so the account stays in order. FormHidden writes what is still pending
  // and stops watching.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    // For the last line end is npos, and substr cuts the huge count to what is left. An empty text
    // gives one empty line, so the result is never empty.
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos)
      return lines;
    start = end + 1;
  }
}

std::vector<std::string> ControlLines(const Form& form) {
  std::vector<std::string> lines = Lines(form.Describe());
  // Drops the head line, which Lines guarantees is there; the indentation goes next, since
  // WriteText sets its own.
  lines.erase(lines.begin());
  for (std::string& line : lines) {
    const size_t first = line.find_first_not_of(' ');
    line.erase(0, first == std::string::npos ? line.size() : first);
  }
  return lines;
}

// "vbYes" -> "Yes".
std::string ButtonName(int32_t answer) {
  std::string name = MsgBoxAnswerName(answer);
  return name.starts_with("vb") ? name.substr(2) : name;
}

std::string Buttons(int32_t style) {
  std::string out;
  for (int32_t b : MsgBoxButtons(style)) {
    if (!out.empty())
      out += ", ";
    out += ButtonName(b);
  }
  return out;
}

}  // namespace

UiShowLog::UiShowLog(std::ostream& out, Interval progressInterval)
    : out_(out), interval_(progressInterval) {
  // The hook captures this, so it is set once the other members exist. As the last member declared
  // it is also destroyed first, and no pump pass can reach a dead watched_.
  hook_.emplace([this] { Poll(false); });
}

UiShowLog::~UiShowLog() = default;

void UiShowLog::WriteText(const std::string& lead, const std::string& text) {
  // CR LF, a lone CR and a lone LF each end a line of the text.
  std::string line;
  bool first = true;
  const auto flush = [&] {
    // The label stands on the first line only; later lines get as many spaces. With the lead
    // "message  ", "a\r\nb" gives "message  a" and then "b" behind nine spaces. An empty later
    // line gets no padding.
    if (first || !line.empty())
      out_ << (first ? lead : std::string(lead.size(), ' ')) << line;
    out_ << "\n";
    line.clear();
    first = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      flush();
    } else {
      line += text[i];
    }
  }
  // Writes what follows the last line break, so an empty text still produces its label.
  flush();
}

void UiShowLog::Note(const std::string& text) {
  WriteText("         ", text);
  out_.flush();
}

void UiShowLog::FormShown(const Form& form, bool modal) {
  // Brings out pending changes of the forms already watched before the new entry, and removes
  // entries whose form is gone.
  Poll(true);
  const auto it = std::find_if(watched_.begin(), watched_.end(),
                               [&](const Watched& w) { return w.raw == &form; });
  // A form shown again while still watched reuses its entry, so it is never watched twice.
  Watched& w = it != watched_.end() ? *it : watched_.emplace_back();
  w.form = form.weak_from_this();
  w.raw = &form;
  w.written = ControlLines(form);
  w.seen = w.written;
  w.writtenAt = std::chrono::steady_clock::now();
  WriteText("form     ", form.Name() + " \"" + form.Caption() + "\"" + (modal ? " (modal)" : ""));
  for (const std::string& line : w.written)
    WriteText("           ", line);
  out_.flush();
}

void UiShowLog::FormHidden(const Form& form) {
  const auto it = std::find_if(watched_.begin(), watched_.end(),
                               [&](const Watched& w) { return w.raw == &form; });
  // A form that is not being watched leaves no "closed" line either.
  if (it == watched_.end())
    return;
  // An unloaded form's controls are gone: what the pump last saw stands.
  WriteChanges(*it, form.IsLoaded() ? ControlLines(form) : it->seen);
  watched_.erase(it);
  WriteText("closed   ", form.Name());
  out_.flush();
}

void UiShowLog::Answered(const UiRecord& r) {
  Poll(true);
  switch (r.kind) {
    case UiRecord::Kind::MessageBox:
      WriteText("message  ", "\"" + r.title + "\"");
      WriteText("           ", r.text);
      // An answer of 0 stands for none given; otherwise the line reads like "[Yes, No] -> Yes".
      WriteText("           ", "[" + Buttons(r.style) + "] -> " +
                                   (r.answer ? ButtonName(r.answer) : std::string("no answer")));
      break;
    case UiRecord::Kind::FileDialog:
      WriteText("dialog   ", std::string(r.dialog.kind == FileDialogKind::Open ? "open" : "save") +
                                 " file \"" + r.dialog.title + "\" -> " +
                                 (r.path ? "\"" + *r.path + "\"" : std::string("cancelled")));
      break;
    case UiRecord::Kind::FolderPicker:
      WriteText("dialog   ", "pick folder \"" + r.folderPick.title + "\" -> " +
                                 (r.path ? "\"" + *r.path + "\"" : std::string("cancelled")));
      break;
    case UiRecord::Kind::SelectNames:
      WriteText("dialog   ", "Select Names \"" + r.selectNames.caption + "\" -> " +
                                 (r.names ? std::string("chosen") : std::string("cancelled")));
      break;
    case UiRecord::Kind::PopupMenu:
      WriteText("menu     ", r.popupMenu.form + "." + r.popupMenu.menu + " [" +
                                 runtime::Join(r.popupMenu.commands, " | ") + "] -> " +
                                 (r.path ? "\"" + *r.path + "\"" : std::string("dismissed")));
      break;
    // Forms have their entry from FormShown, so nothing is written here.
    case UiRecord::Kind::Form:
      break;
  }
  out_.flush();
}

void UiShowLog::WriteChanges(Watched& w, const std::vector<std::string>& now) {
  if (now == w.written)
    return;
  std::vector<std::string> changed;
  for (const std::string& line : now) {
    // Lines are compared by content, not position: from {A, B} to {A, C} only C is reported. A
    // line that has disappeared is not mentioned.
    if (std::find(w.written.begin(), w.written.end(), line) == w.written.end())
      changed.push_back(line);
  }
  // Updated even when nothing gets written, so a control that was hidden counts as a change when
  // it comes back.
  w.written = now;
  w.writtenAt = std::chrono::steady_clock::now();
  if (changed.empty())
    return;  // only a control hidden
  std::string text;
  for (const std::string& line : changed)
    text += (text.empty() ? "" : "; ") + line;
  WriteText("progress ", w.raw->Name() + ": " + text);
  out_.flush();
}

void UiShowLog::Poll(bool force) {
  const auto now = std::chrono::steady_clock::now();
  for (Watched& w : watched_) {
    // raw may dangle once the weak pointer has expired, so such an entry must not be read.
    if (w.form.expired())
      continue;
    // Refreshed at each pass, even within the interval, because FormHidden falls back on it when
    // the form is already unloaded.
    w.seen = ControlLines(*w.raw);
    // A change that comes too early is not lost: written stays as it was, so a later pass still
    // finds the difference.
    if (force || now - w.writtenAt >= interval_)
      WriteChanges(w, w.seen);
  }
  // Done after the loop, as erasing inside it would invalidate its iterators.
  std::erase_if(watched_, [](const Watched& w) { return w.form.expired(); });
}

}  // namespace corvane::forms
