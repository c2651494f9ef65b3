// Word as the e-mail editor (see word_editor.h).
#include "common/word_editor.h"

#include <cstdint>
#include <limits>

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"

namespace corvane::common {

namespace {

using com::CallKind;

constexpr const char* kSafeInspectorProgId = "crvRedemption.crvSafeInspector";
// The leading backslash is harmless because WordTemplatePath strips it before joining.
constexpr const char* kDefaultTemplateName = "\\Corvane.dot";
constexpr int32_t kEditorWord = 4;  // olEditorWord
constexpr int32_t kMailClass = 43;  // olMail
// Word's wdCharacter unit, and below it wdExtend, which makes a move stretch the selection instead
// of collapsing it.
constexpr int32_t kUnitCharacter = 1;
constexpr int32_t kExtend = 1;

// Runs one step; its error is skipped.
template <class F>
void Skip(F&& step) {
  // Only com::ComError is swallowed. Any other exception, such as one from the file system or from
  // memory, passes through to the caller.
  try {
    step();
  } catch (const com::ComError&) {
  }
}

// Late-bound read of a property that holds an object. Calls are nested to walk a chain, as in
// inspector, WordEditor, Application, Selection.
com::ObjectPtr Get(const com::ObjectPtr& object, std::string_view name) {
  return com::CallByName(object, name, CallKind::PropertyGet).AsObject();
}

// A safe inspector over the window.
std::shared_ptr<safeitems::SafeInspector> SafeInspectorOf(const com::ObjectPtr& inspector) {
  auto safe =
      std::dynamic_pointer_cast<safeitems::SafeInspector>(com::CreateObject(kSafeInspectorProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(inspector);
  return safe;
}

// The Word application of the inspector's editor: through a safe inspector
// on the Outlook 2002 builds that need it, else the inspector's own.
// Errors reach the caller.
com::ObjectPtr WordOf(const com::ObjectPtr& inspector) {
  com::ObjectPtr document;
  if (IsOutlook2002WordMailBuild()) {
    document = SafeInspectorOf(inspector)->WordEditor();
  } else {
    document = Get(inspector, "WordEditor");
  }
  return Get(document, "Application");
}

// Looks up one entry by path or name. An entry Word does not know is expected to raise, which
// FindOrAddTemplate uses to go on to its next attempt.
com::ObjectPtr AddInsItem(const com::ObjectPtr& word, const std::string& key) {
  return com::CallByName(word, "AddIns", CallKind::Method, key).AsObject();
}

// Word's entry of the template at `path`: by the path, else by the file
// name less ".dot", else added. Empty when the file is missing. `report`
// shows the error of an addition that failed.
com::ObjectPtr FindOrAddTemplate(const com::ObjectPtr& word, const std::string& path, bool report) {
  try {
    return AddInsItem(word, path);
  } catch (const com::ComError&) {
  }
  // The file name as the file system reports it: none for a missing file.
  const std::string fileName = win::Dir(std::filesystem::path(path));
  if (fileName.empty())
    return nullptr;
  try {
    // Cuts the last 4 characters: "Corvane.dot" has 11, so 7 remain, "Corvane". The size test
    // keeps the unsigned subtraction from wrapping round for names shorter than 4.
    return AddInsItem(word, fileName.substr(0, fileName.size() < 4 ? 0 : fileName.size() - 4));
  } catch (const com::ComError&) {
  }
  try {
    com::ObjectPtr addIns = Get(word, "AddIns");
    return com::CallByName(addIns, "Add", CallKind::Method, path).AsObject();
  } catch (const com::ComError& error) {
    // The message box is a skipped step too: if it fails, the function still returns an empty
    // pointer.
    if (report)
      Skip([&] { forms::MsgBox(error.Description(), forms::vbOKOnly, AppTitle()); });
  }
  return nullptr;
}

// Setting Saved makes Word regard the template as unchanged, so it does not ask to save it on
// unloading. Errors are not caught here; both callers wrap the call in Skip.
void MarkTemplateSaved(const com::ObjectPtr& word, const std::string& path) {
  com::ObjectPtr loaded = com::CallByName(word, "Templates", CallKind::Method, path).AsObject();
  com::CallByName(loaded, "Saved", CallKind::PropertyPut, true);
}

// The leading digits of `text` as a number (none: 0).
int64_t LeadingNumber(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      break;
    n = n * 10 + (c - '0');
    // Checked after every digit, so the 64-bit sum cannot overflow however long the text is.
    // "4024b" gives 4024, and "99999999999" is capped at 2147483647.
    if (n > std::numeric_limits<int32_t>::max())
      return std::numeric_limits<int32_t>::max();
  }
  return n;
}

}  // namespace

// The major version becomes part of the key: "10" gives the path with "10.0". Versions other than
// these three have no such path and get an empty text.
std::string EditorPreferenceKeyPath(const std::string& majorVersion) {
  if (majorVersion == "9" || majorVersion == "10" || majorVersion == "11")
    return "Software\\Microsoft\\Office\\" + majorVersion + ".0\\Outlook\\Options\\Mail\\";
  return "";
}

bool IsWordEditorPreferred() {
  WriteLog("IsWordEditorPreferred");
  try {
    const std::string text = RegistryValueRead(
        win::HKEY_CURRENT_USER, EditorPreferenceKeyPath(GetOutlookVersion()), "EditorPreference");
    if (!runtime::IsNumeric(com::Variant(text)))
      return false;
    const double number = runtime::CDbl(com::Variant(text));
    // The range is tested on the double first, because CLng cannot hold a larger number.
    if (number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
      return false;
    // The lowest bit decides: 65537 is odd and means Word, 65536 does not. Negative numbers give
    // false, since the remainder of an odd one is -1.
    return runtime::CLng(com::Variant(text)) % 2 == 1;
  } catch (...) {
    return false;
  }
}

bool IsOutlook2002WordMailBuild() {
  WriteLog("IsOutlook2002WordMailBuild");
  const std::string version =
      runtime::CStr(com::CallByName(OutlookAppEnsure(), "Version", CallKind::PropertyGet));
  const size_t dot = version.rfind('.');
  // The build is the text after the last dot: "10.0.0.4024" gives "4024". A version without a dot
  // is taken whole.
  const std::string build = dot == std::string::npos ? version : version.substr(dot + 1);
  // The build number alone is not enough, as later Outlook versions can have high builds too; the
  // major version must also be 10.
  return LeadingNumber(build) >= kOutlook2002WordMailBuild && GetOutlookVersion() == "10";
}

// Leading separators must go because joining a rooted path discards the folder on the left:
// "C:\App" joined with "\Corvane.dot" would give "C:\Corvane.dot".
std::filesystem::path WordTemplatePath(const std::string& templateName) {
  size_t start = 0;
  while (start < templateName.size() && (templateName[start] == '\\' || templateName[start] == '/'))
    ++start;
  return win::AppPath() / templateName.substr(start);
}

void WordTemplateLoad(const com::ObjectPtr& inspector, const std::string& templateName) {
  WriteLog("WordTemplateLoad");
  // Reaching Word is the one step here whose COM error goes to the caller; each later step is
  // skipped on its own when it fails.
  com::ObjectPtr word = WordOf(inspector);
  const std::string path = WordTemplatePath(templateName).string();
  com::ObjectPtr entry;
  Skip([&] { entry = FindOrAddTemplate(word, path, true); });
  // An entry only listed in Word is not yet loaded; setting Installed loads it. An empty entry,
  // from a missing file or a failed addition, is passed over.
  Skip([&] {
    if (entry && !runtime::CBool(com::CallByName(entry, "Installed", CallKind::PropertyGet)))
      com::CallByName(entry, "Installed", CallKind::PropertyPut, true);
  });
  // Runs whether or not the template could be loaded.
  Skip([&] { com::CallByName(inspector, "Activate", CallKind::Method); });
}

void WordTemplateMarkSaved(const com::ObjectPtr& inspector, const std::string& templateName) {
  WriteLog("WordTemplateMarkSaved");
  // As in WordTemplateLoad, failing to reach Word is reported to the caller, while a template that
  // Word has not loaded is skipped silently.
  com::ObjectPtr word = WordOf(inspector);
  Skip([&] { MarkTemplateSaved(word, WordTemplatePath(templateName).string()); });
}

void UnLoadAddin(const com::ObjectPtr& word, bool remove) {
  WriteLog("UnLoadAddin");
  std::string path;
  try {
    path = WordTemplatePath(kDefaultTemplateName).string();
  } catch (...) {
    return;
  }
  com::ObjectPtr entry;
  // Looks the template up without reporting, so unloading shows no message box.
  Skip([&] { entry = FindOrAddTemplate(word, path, false); });
  bool installed = true;  // an entry whose state cannot be read counts as installed
  Skip([&] {
    installed = runtime::CBool(com::CallByName(entry, "Installed", CallKind::PropertyGet));
  });
  if (!installed)
    return;
  // The order matters: the template is marked saved while it is still loaded and can be found
  // among Word's templates, then unloaded, and only then taken off the list. With remove false the
  // entry stays listed but not installed.
  Skip([&] { MarkTemplateSaved(word, path); });
  Skip([&] { com::CallByName(entry, "Installed", CallKind::PropertyPut, false); });
  if (remove)
    Skip([&] { com::CallByName(entry, "Delete", CallKind::Method); });
}

// Types the text at the cursor of the mail being edited in Word and marks it as not to be proofed.
// The result tells whether the text was typed: the formatting steps after TypeText may fail
// without changing it, and no error leaves the function.
bool WordSelectionInsert(const std::string& text) {
  WriteLog("WordSelectionInsert");
  bool typed = false;
  try {
    com::ObjectPtr app = OutlookAppEnsure();
    // Outlook 2000's Word is not reached.
    bool refused = false;
    // If this check fails with a COM error, refused stays false and the tests below decide.
    Skip([&] {
      refused = GetOutlookVersion() == "9" &&
                runtime::CLng(com::CallByName(Get(app, "ActiveInspector"), "EditorType",
                                              CallKind::PropertyGet)) == kEditorWord;
    });
    if (refused)
      return false;
    com::ObjectPtr inspector = Get(app, "ActiveInspector");
    if (!inspector)
      return false;
    com::ObjectPtr item = Get(inspector, "CurrentItem");
    // Only mail items are accepted; an open appointment or contact gives false with nothing typed.
    if (!item || runtime::CLng(com::CallByName(item, "Class", CallKind::PropertyGet)) != kMailClass)
      return false;
    Skip([&] { com::CallByName(inspector, "Activate", CallKind::Method); });
    if (runtime::CLng(com::CallByName(inspector, "EditorType", CallKind::PropertyGet)) !=
        kEditorWord)
      return false;
    // Always goes through the safe inspector, unlike WordOf, which uses it only for certain
    // Outlook 2002 builds.
    com::ObjectPtr selection =
        Get(Get(SafeInspectorOf(inspector)->WordEditor(), "Application"), "Selection");
    const int32_t length = static_cast<int32_t>(runtime::Len(text));
    com::CallByName(selection, "TypeText", CallKind::Method, text);
    Skip([&] {
      // After typing, the cursor stands behind the text. For "hello" the selection is stretched 5
      // characters to the left, so that it covers just the new text.
      com::CallByName(selection, "MoveLeft", CallKind::Method, kUnitCharacter, length, kExtend);
    });
    Skip([&] { com::CallByName(selection, "NoProofing", CallKind::PropertyPut, true); });
    Skip([&] {
      // Moves the same end of the selection back by the same length, which shrinks it to nothing
      // behind the text. Proofing is then turned on again there, so that what the user types next
      // is checked.
      com::CallByName(selection, "MoveRight", CallKind::Method, kUnitCharacter, length, kExtend);
    });
    Skip([&] { com::CallByName(selection, "NoProofing", CallKind::PropertyPut, false); });
    typed = true;
  } catch (...) {
    // Errors skip the steps they stop: nothing more is typed.
  }
  return typed;
}

}  // namespace corvane::common
