// Word's Application, as the add-in reaches it when Word edits e-mails: the
// AddIns and Templates, Run of a macro by name, the Selection of the active
// document, the command bars, and the documents open for inspectors.
//
// Word runs in an apartment of its own ("Word"); its objects belong there, so
// a caller in Outlook's apartment reaches them through proxies, by name. A
// macro runs in Word's apartment, so an object it creates by ProgID
// ("Corvane.Buttons") is made there.
//
// A template's content stands for what its .dot file holds: the macros (C++
// handlers, registered by file name with DefineTemplate) and the toolbars
// it brings. Its macros can be run while it is loaded (an installed add-in);
// Normal.dot is always loaded and holds none unless defined.
//
// Run(name, args...) finds the macro by name without regard to case (a name
// "Module.Macro" or "Project.Module.Macro" by its last part) and hands it
// the arguments by reference; a macro that is not loaded raises
// 0x80020003 "Unable to run the specified macro".
//
// A global template's "AutoExec" macro runs when it is loaded and its
// "AutoExit" macro when it is unloaded, as Word runs them for an add-in
// template.
//
// Failure injection through Faults(): "AddIns.Add", "AddIn.Installed",
// "AddIn.Delete", "Templates.Item", "Template.Saved", "Application.Run",
// "Selection.TypeText" raise 4198 "Command failed" on the chosen call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/word/addins.h"
#include "platform/word/command_bars.h"
#include "platform/word/document.h"
#include "platform/word/errors.h"
#include "platform/word/selection.h"

namespace corvane::word {

inline constexpr const char* kAutoExecMacro = "AutoExec";
inline constexpr const char* kAutoExitMacro = "AutoExit";

using Macro = std::function<com::Variant(std::span<com::Variant> args)>;

struct TemplateContent {
  std::vector<std::pair<std::string, Macro>> macros;
  std::vector<CommandBarSpec> toolbars;
};

class Application : public com::DispatchObject {
  struct Private {};

 public:
  // A new application, owned by `apartment` (made while it is current).
  static std::shared_ptr<Application> Create(std::shared_ptr<com::Apartment> apartment,
                                             std::string version = "11.0");
  Application(Private, std::shared_ptr<com::Apartment> apartment, std::string version);
  std::string TypeName() const override { return "Application"; }

  std::string Name() const { return "Microsoft Word"; }
  const std::string& Version() const { return version_; }
  const AddInsPtr& AddIns() const { return addIns_; }
  const TemplatesPtr& Templates() const { return templates_; }
  const CommandBarsPtr& CommandBars() const { return commandBars_; }
  // The active document's selection; 4248 when no document is open.
  SelectionPtr Selection() const;
  com::Variant Run(std::string_view macroName, std::span<com::Variant> args = {});
  // The names Run was asked for, in order, as given (whether a loaded
  // template held the macro or not), for tests of what the add-in runs.
  const std::vector<std::string>& MacrosRun() const { return macrosRun_; }

  // Documents: one per e-mail that Word edits.
  DocumentPtr AddDocument(std::string name = "");
  void CloseDocument(const DocumentPtr& document);
  // The newest open document, or null.
  DocumentPtr ActiveDocument() const;
  void Activate(const DocumentPtr& document);
  const std::vector<DocumentPtr>& Documents() const { return documents_; }

  // What the .dot file of that name holds (by file name, without regard to case).
  void DefineTemplate(const std::string& fileName, TemplateContent content);

  FaultPlan& Faults() { return *faults_; }
  com::Apartment& Apartment() const { return *apartment_; }

 private:
  friend class AddIn;
  // An add-in's Installed changed: its template is loaded or unloaded.
  void LoadTemplate(const std::string& fullName);
  void UnloadTemplate(const std::string& fullName);
  const TemplateContent* ContentOf(const std::string& fullName) const;
  void RunOwnMacro(const TemplateContent& content, std::string_view name);

  std::shared_ptr<com::Apartment> apartment_;
  std::string version_;
  std::shared_ptr<FaultPlan> faults_;
  AddInsPtr addIns_;
  TemplatesPtr templates_;
  CommandBarsPtr commandBars_;
  std::vector<DocumentPtr> documents_;
  std::vector<std::string> macrosRun_;
  std::vector<std::pair<std::string, TemplateContent>> contents_;
  int documentCount_ = 0;
};

using ApplicationPtr = std::shared_ptr<Application>;

}  // namespace corvane::word
