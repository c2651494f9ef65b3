// Word's AddIns and Templates: the global templates Word knows of, whether
// each is loaded (Installed), and the loaded templates with their Saved
// state.
//
// AddIns.Item takes a 1-based position, the add-in's full path, its file
// name, or its file name less the extension ("Corvane"), all without regard
// to case; Templates.Item a position, full path or file name. A member not
// there raises 5941. AddIns.Add needs the file to exist (5174 otherwise) and
// installs it unless told not to; adding a path already listed gives the
// entry that is there. Installing loads the template: it joins Templates
// (Saved), its macros can be run and its toolbars appear; uninstalling
// unloads it. Delete unloads the add-in and removes it from the list; the
// object raises 5825 from then on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace corvane::word {

class Application;

class Template : public com::DispatchObject {
 public:
  explicit Template(std::string fullName);
  std::string TypeName() const override { return "Template"; }

  const std::string& FullName() const { return fullName_; }
  std::string Name() const;
  std::string Path() const;
  bool Saved() const { return saved_; }
  void SetSaved(bool saved);
  // Word's own change of the template (its toolbar customised).
  void MarkChanged() { saved_ = false; }

  std::weak_ptr<Application> application;

 private:
  std::string fullName_;
  bool saved_ = true;
};

using TemplatePtr = std::shared_ptr<Template>;

class Templates : public com::DispatchObject {
 public:
  Templates();
  std::string TypeName() const override { return "Templates"; }

  int32_t Count() const { return static_cast<int32_t>(templates_.size()); }
  TemplatePtr Item(const com::Variant& indexOrName) const;
  TemplatePtr Find(const std::string& nameOrPath) const;  // null when absent
  const std::vector<TemplatePtr>& All() const { return templates_; }

 private:
  friend class Application;
  std::vector<TemplatePtr> templates_;
};

using TemplatesPtr = std::shared_ptr<Templates>;

class AddIn : public com::DispatchObject {
 public:
  AddIn(std::weak_ptr<Application> application, std::string fullName);
  std::string TypeName() const override { return "AddIn"; }

  const std::string& FullName() const;
  std::string Name() const;
  std::string Path() const;
  bool Installed() const;
  void SetInstalled(bool installed);
  void Delete();
  bool IsDeleted() const { return deleted_; }

 private:
  void CheckAlive() const;
  std::weak_ptr<Application> application_;
  std::string fullName_;
  bool installed_ = false;
  bool deleted_ = false;
};

using AddInPtr = std::shared_ptr<AddIn>;

class AddIns : public com::DispatchObject {
 public:
  explicit AddIns(std::weak_ptr<Application> application);
  std::string TypeName() const override { return "AddIns"; }

  int32_t Count() const { return static_cast<int32_t>(addIns_.size()); }
  AddInPtr Item(const com::Variant& indexOrName) const;
  AddInPtr Find(const std::string& nameOrPath) const;  // null when absent
  AddInPtr Add(const std::string& fileName, bool install = true);
  const std::vector<AddInPtr>& All() const { return addIns_; }

 private:
  friend class AddIn;
  std::weak_ptr<Application> application_;
  std::vector<AddInPtr> addIns_;
};

using AddInsPtr = std::shared_ptr<AddIns>;

// The file-name part of a path written with "\" or "/".
std::string FileNameOf(const std::string& path);

}  // namespace corvane::word
