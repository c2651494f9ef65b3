// Word's list of add-ins and its loaded templates.
#include "platform/word/addins.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/word/application.h"
#include "platform/word/errors.h"

namespace corvane::word {

namespace {

// Keeps two lists, the add-ins known and the templates loaded, each reachable from C++ and by
// member name through the table its constructor fills. Installed links them: changing it has the
// application load or unload the template at the add-in's path, and Add and Delete rely on that
// same link. Add-ins and templates refer to the application weakly, so they do not keep it alive.
// After Delete an add-in is marked dead, and reading its name, path or state raises.
std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Cuts at the last separator of either kind: "C:\Tools\Corvane.dot" gives "C:\Tools". A bare name
// such as "Normal.dot" has no folder and gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

// A text without a separator is returned whole, so bare names and full paths can be compared with
// each other after this call. A path that ends in a separator gives an empty string.
std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// --- Template -----------------------------------------------------------------

Template::Template(std::string fullName) : fullName_(std::move(fullName)) {
  Members()
      .Property("Name", [this] { return com::Variant(Name()); })
      .Property("FullName", [this] { return com::Variant(fullName_); })
      .Property("Path", [this] { return com::Variant(Path()); })
      .Property(
          "Saved", [this] { return com::Variant(saved_); },
          [this](const com::Variant& v) { SetSaved(runtime::CBool(v)); });
}

std::string Template::Name() const {
  return FileNameOf(fullName_);
}
std::string Template::Path() const {
  return FolderOf(fullName_);
}

// The fault check comes before the assignment, so a raised fault leaves the old value. MarkChanged
// clears the flag without passing here and so is not subject to the check.
void Template::SetSaved(bool saved) {
  if (std::shared_ptr<Application> app = application.lock())
    app->Faults().Check("Template.Saved");
  saved_ = saved;
}

Templates::Templates() {
  // The member with the empty name takes the same route as Item, so indexing the collection
  // directly and calling Item give the same result.
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); });
}

// Matches the full path or the bare file name, but not the name without its extension, unlike
// AddIns::Find. With several matches the one loaded first wins.
TemplatePtr Templates::Find(const std::string& nameOrPath) const {
  for (const TemplatePtr& t : templates_) {
    if (runtime::EqualsText(t->FullName(), nameOrPath) ||
        runtime::EqualsText(t->Name(), nameOrPath))
      return t;
  }
  return nullptr;
}

TemplatePtr Templates::Item(const com::Variant& indexOrName) const {
  // The collection has no application pointer of its own, so it reaches the fault plan through its
  // first template. With an empty list the check is skipped and the lookup below raises anyway.
  if (!templates_.empty()) {
    if (std::shared_ptr<Application> app = templates_.front()->application.lock())
      app->Faults().Check("Templates.Item");
  }
  if (indexOrName.IsNumber()) {
    // Positions count from 1: with two templates, 1 and 2 read slots 0 and 1, while 0 and 3 raise.
    const int32_t index = runtime::CLng(indexOrName);
    if (index < 1 || index > Count())
      Raise(err::kMemberDoesNotExist);
    return templates_[static_cast<size_t>(index - 1)];
  }
  const std::string name = runtime::CStr(indexOrName);
  if (TemplatePtr t = Find(name))
    return t;
  Raise(err::kMemberDoesNotExist, name);
}

// --- AddIn --------------------------------------------------------------------

AddIn::AddIn(std::weak_ptr<Application> application, std::string fullName)
    : application_(std::move(application)), fullName_(std::move(fullName)) {
  // The getters here are the checked ones, so a script that reads a deleted add-in gets the same
  // error as a C++ caller.
  Members()
      .Property("Name", [this] { return com::Variant(Name()); })
      .Property("FullName", [this] { return com::Variant(FullName()); })
      .Property("Path", [this] { return com::Variant(Path()); })
      .Property(
          "Installed", [this] { return com::Variant(Installed()); },
          [this](const com::Variant& v) { SetInstalled(runtime::CBool(v)); })
      .Method("Delete", 0, [this](std::span<com::Variant>) {
        Delete();
        return com::Variant();
      });
}

// Called first by the accessors and by SetInstalled and Delete, before they read or change state.
// IsDeleted skips it so that a dead add-in can be recognised without an error.
void AddIn::CheckAlive() const {
  if (deleted_)
    Raise(err::kObjectDeleted);
}

const std::string& AddIn::FullName() const {
  CheckAlive();
  return fullName_;
}
std::string AddIn::Name() const {
  CheckAlive();
  return FileNameOf(fullName_);
}
std::string AddIn::Path() const {
  CheckAlive();
  return FolderOf(fullName_);
}
bool AddIn::Installed() const {
  CheckAlive();
  return installed_;
}

void AddIn::SetInstalled(bool installed) {
  CheckAlive();
  std::shared_ptr<Application> app = application_.lock();
  if (app)
    app->Faults().Check("AddIn.Installed");
  // Setting the present value again does nothing, so a template is not loaded twice and its
  // AutoExec macro does not run again.
  if (installed == installed_)
    return;
  // Set before the template is loaded or unloaded, because that can run a macro of the template; a
  // macro that reads Installed then sees the new value.
  installed_ = installed;
  // Without an application there is nothing to load into; only the flag changes.
  if (!app)
    return;
  if (installed)
    app->LoadTemplate(fullName_);
  else
    app->UnloadTemplate(fullName_);
}

// Order matters: the fault check precedes any change, and the template is unloaded while the
// add-in is still alive, so its AutoExit macro can still use the object. Only then is it marked
// deleted.
void AddIn::Delete() {
  CheckAlive();
  std::shared_ptr<Application> app = application_.lock();
  if (app)
    app->Faults().Check("AddIn.Delete");
  if (installed_ && app)
    app->UnloadTemplate(fullName_);
  installed_ = false;
  deleted_ = true;
  // Compared by address, so only this entry goes. The list may hold the last reference to this
  // object, so nothing after this step may touch its members.
  if (app)
    std::erase_if(app->AddIns()->addIns_, [this](const AddInPtr& a) { return a.get() == this; });
}

// --- AddIns -------------------------------------------------------------------

AddIns::AddIns(std::weak_ptr<Application> application) : application_(std::move(application)) {
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("Add", 1, 2, [this](std::span<com::Variant> a) {
        // An omitted or Empty second argument means install; only a value that converts to False
        // lists the add-in without loading it.
        const bool install = a.size() < 2 || a[1].IsEmpty() || runtime::CBool(a[1]);
        return com::Variant(Add(runtime::CStr(a[0]), install));
      });
}

// An add-in at "C:\Tools\Corvane.dot" is found by that path, by "corvane.dot" and by "corvane".
// The first match in list order wins.
AddInPtr AddIns::Find(const std::string& nameOrPath) const {
  for (const AddInPtr& a : addIns_) {
    const std::string name = FileNameOf(a->FullName());
    if (runtime::EqualsText(a->FullName(), nameOrPath) || runtime::EqualsText(name, nameOrPath) ||
        runtime::EqualsText(WithoutExtension(name), nameOrPath)) {
      return a;
    }
  }
  return nullptr;
}

AddInPtr AddIns::Item(const com::Variant& indexOrName) const {
  if (indexOrName.IsNumber()) {
    const int32_t index = runtime::CLng(indexOrName);
    if (index < 1 || index > Count())
      Raise(err::kMemberDoesNotExist);
    return addIns_[static_cast<size_t>(index - 1)];
  }
  const std::string name = runtime::CStr(indexOrName);
  if (AddInPtr a = Find(name))
    return a;
  Raise(err::kMemberDoesNotExist, name);
}

AddInPtr AddIns::Add(const std::string& fileName, bool install) {
  if (std::shared_ptr<Application> app = application_.lock())
    app->Faults().Check("AddIns.Add");
  // The search is by full path alone and comes before the file check, so a listed add-in is
  // returned even if its file has since gone. Passing install as false does not uninstall it.
  for (const AddInPtr& a : addIns_) {
    if (runtime::EqualsText(a->FullName(), fileName)) {
      if (install)
        a->SetInstalled(true);
      return a;
    }
  }
  // With the error code, a path that cannot be examined reads as "not a regular file" instead of
  // throwing a filesystem exception, so callers get the one Word error.
  std::error_code ec;
  if (fileName.empty() || !std::filesystem::is_regular_file(std::filesystem::path(fileName), ec))
    Raise(err::kFileNotFound, fileName);
  auto addIn = std::make_shared<AddIn>(application_, fileName);
  // Listed before it is installed, so an AutoExec macro started by the installation already finds
  // the add-in in AddIns.
  addIns_.push_back(addIn);
  if (install)
    addIn->SetInstalled(true);
  return addIn;
}

}  // namespace corvane::word
