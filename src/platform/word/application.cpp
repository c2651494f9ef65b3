// Word's application: its collections, documents, templates' content and
// macros run by name in Word's apartment.
#include "platform/word/application.h"

#include <algorithm>

#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::word {

namespace {

// Holds the application's state and runs macros by name in Word's apartment. Template contents are
// registered by file name in one list, while the loaded templates are kept in another; Run and the
// load and unload steps join the two through ContentOf. Loading lists the template, adds its
// toolbars and runs AutoExec; unloading takes it off the list, removes the toolbars and runs
// AutoExit. Open documents are kept in order of activation, the last being the active one. An
// application must come from Create, which completes what the constructor cannot.
constexpr const char* kNormalTemplate = "Normal.dot";

// "Project.Module.Show" and "Module.Show" both give "Show"; a name without a dot is returned
// whole. The module part is dropped, so it cannot tell two macros of the same name apart.
std::string MacroPart(std::string_view name) {
  const size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

}  // namespace

std::shared_ptr<Application> Application::Create(std::shared_ptr<com::Apartment> apartment,
                                                 std::string version) {
  // Entered first, so that the application and the objects made below belong to Word's apartment
  // rather than the caller's.
  com::ApartmentScope inWord(*apartment);
  auto app = std::make_shared<Application>(Private{}, apartment, std::move(version));
  // The add-in list and Normal need a pointer to the finished application, which does not exist
  // inside the constructor, so they are set up here.
  app->addIns_ = std::make_shared<word::AddIns>(app);
  auto normal = std::make_shared<Template>(kNormalTemplate);
  normal->application = app;
  // Normal goes into the list directly, not through LoadTemplate, so no toolbars are added and no
  // AutoExec macro runs for it. Being first, it is also the first place Run looks.
  app->templates_->templates_.push_back(std::move(normal));
  return app;
}

// Leaves addIns_ null until Create fills it.
Application::Application(Private, std::shared_ptr<com::Apartment> apartment, std::string version)
    : apartment_(std::move(apartment)),
      version_(std::move(version)),
      faults_(std::make_shared<FaultPlan>()),
      templates_(std::make_shared<word::Templates>()),
      commandBars_(std::make_shared<word::CommandBars>()) {
  Members()
      .Property("Name", [this] { return com::Variant(Name()); })
      .Property("Version", [this] { return com::Variant(version_); })
      .Method("AddIns", 0, 1,
              [this](std::span<com::Variant> a) {
                // Without an argument the member gives the collection, with one the item, so
                // AddIns and AddIns("Corvane") both work. Templates and CommandBars follow the
                // same pattern.
                return a.empty() ? com::Variant(addIns_) : com::Variant(addIns_->Item(a[0]));
              })
      .Method("Templates", 0, 1,
              [this](std::span<com::Variant> a) {
                return a.empty() ? com::Variant(templates_) : com::Variant(templates_->Item(a[0]));
              })
      .Method("CommandBars", 0, 1,
              [this](std::span<com::Variant> a) {
                return a.empty() ? com::Variant(commandBars_)
                                 : com::Variant(commandBars_->Item(a[0]));
              })
      .Property("Selection", [this] { return com::Variant(Selection()); })
      .Property("ActiveDocument",
                [this] {
                  // By name a missing document raises, whereas the C++ method returns null.
                  DocumentPtr d = ActiveDocument();
                  if (!d)
                    Raise(err::kNoDocumentOpen);
                  return com::Variant(d);
                })
      .Method("Run", 1, 31,
              [this](std::span<com::Variant> a) { return Run(runtime::CStr(a[0]), a.subspan(1)); });
}

SelectionPtr Application::Selection() const {
  DocumentPtr d = ActiveDocument();
  if (!d)
    Raise(err::kNoDocumentOpen);
  return d->Selection();
}

com::Variant Application::Run(std::string_view macroName, std::span<com::Variant> args) {
  // Recorded before the fault check and the lookup, so calls that fail are listed too.
  macrosRun_.emplace_back(macroName);
  faults_->Check("Application.Run");
  const std::string wanted = MacroPart(macroName);
  // Loaded templates in load order: Normal first, then the add-ins.
  const std::vector<TemplatePtr> loaded = templates_->All();
  for (const TemplatePtr& t : loaded) {
    // Looked up at each call, so a template redefined after loading offers its new macros at once.
    // A loaded template with no defined content is passed over.
    const TemplateContent* content = ContentOf(t->FullName());
    if (!content)
      continue;
    for (const auto& [name, macro] : content->macros) {
      if (!runtime::EqualsText(name, wanted))
        continue;
      const Macro run = macro;  // the macro may redefine its template while it runs
      // The macro may release the last outside reference to the application. This one is declared
      // before the scope, so it outlives it and the apartment is still there when the scope ends.
      std::shared_ptr<Application> keep = std::static_pointer_cast<Application>(shared_from_this());
      com::ApartmentScope inWord(*apartment_);
      return run(args);
    }
  }
  Raise(err::kUnableToRunMacro, std::string(macroName));
}

DocumentPtr Application::AddDocument(std::string name) {
  // Counts named documents as well and is not lowered on closing: after one named document the
  // next unnamed one is "Document2", and default numbers are not reused.
  ++documentCount_;
  if (name.empty())
    name = "Document" + std::to_string(documentCount_);
  com::ApartmentScope inWord(*apartment_);
  auto doc = std::make_shared<Document>(std::static_pointer_cast<Application>(shared_from_this()),
                                        std::move(name), faults_);
  // Added at the end, which makes it the active document.
  documents_.push_back(doc);
  return doc;
}

// If this was the active document, the one before it in the list becomes active. A document not in
// the list is ignored.
void Application::CloseDocument(const DocumentPtr& document) {
  std::erase(documents_, document);
}

DocumentPtr Application::ActiveDocument() const {
  return documents_.empty() ? nullptr : documents_.back();
}

// Activation is a move to the end of the list, where ActiveDocument looks; a closed or foreign
// document changes nothing.
void Application::Activate(const DocumentPtr& document) {
  auto it = std::find(documents_.begin(), documents_.end(), document);
  if (it == documents_.end())
    return;
  documents_.erase(it);
  documents_.push_back(document);
}

// Replaces the content of a known name in place. Toolbars already shown from a loaded template are
// not rebuilt.
void Application::DefineTemplate(const std::string& fileName, TemplateContent content) {
  for (auto& [name, existing] : contents_) {
    if (runtime::EqualsText(name, fileName)) {
      existing = std::move(content);
      return;
    }
  }
  contents_.emplace_back(fileName, std::move(content));
}

// Compares file names only, so templates in different folders with the same file name share one
// content. The pointer refers into contents_ and must not be used after a DefineTemplate call,
// which may move the elements.
const TemplateContent* Application::ContentOf(const std::string& fullName) const {
  const std::string name = FileNameOf(fullName);
  for (const auto& [file, content] : contents_) {
    if (runtime::EqualsText(file, name))
      return &content;
  }
  return nullptr;
}

void Application::LoadTemplate(const std::string& fullName) {
  if (templates_->Find(fullName))
    return;
  com::ApartmentScope inWord(*apartment_);
  auto loaded = std::make_shared<Template>(fullName);
  loaded->application = std::static_pointer_cast<Application>(shared_from_this());
  // Listed before AutoExec runs, so that macro can call others of its own template through Run.
  templates_->templates_.push_back(loaded);
  const TemplateContent* content = ContentOf(fullName);
  if (!content)
    return;
  auto context = std::make_shared<BarContext>();
  context->apartment = apartment_;
  // Weak, because the toolbar's controls share the context and could otherwise keep an unloaded
  // template alive.
  std::weak_ptr<Template> owner = loaded;
  context->changed = [owner] {
    if (std::shared_ptr<Template> t = owner.lock())
      t->MarkChanged();
  };
  // Also weak: the application owns the bars and the bars hold this context, so a strong pointer
  // would close a cycle and neither would be freed.
  std::weak_ptr<Application> self = std::static_pointer_cast<Application>(shared_from_this());
  context->runMacro = [self](const std::string& macro) {
    if (std::shared_ptr<Application> app = self.lock())
      app->Run(macro);
  };
  for (const CommandBarSpec& bar : content->toolbars) {
    if (!commandBars_->Find(bar.name))
      commandBars_->AddBar(std::make_shared<CommandBar>(context, bar));
  }
  // Comes last, so the macro finds its toolbars in place, and because it may redefine templates,
  // after which content may no longer be valid.
  RunOwnMacro(*content, kAutoExecMacro);
}

// Runs the first macro of that name straight from the content, without the record and the fault
// check of Run. A template without such a macro is normal and raises nothing.
void Application::RunOwnMacro(const TemplateContent& content, std::string_view name) {
  for (const auto& [macroName, macro] : content.macros) {
    if (!runtime::EqualsText(macroName, name))
      continue;
    // Copied because the macro may call DefineTemplate and so replace the very content being
    // walked; the loop is left right after the call for the same reason.
    const Macro run = macro;
    std::shared_ptr<Application> keep = std::static_pointer_cast<Application>(shared_from_this());
    com::ApartmentScope inWord(*apartment_);
    run({});
    return;
  }
}

void Application::UnloadTemplate(const std::string& fullName) {
  TemplatePtr t = templates_->Find(fullName);
  // Normal stays loaded whatever is asked, and an unknown template is ignored.
  if (!t || runtime::EqualsText(t->Name(), kNormalTemplate))
    return;
  std::erase(templates_->templates_, t);
  if (const TemplateContent* content = ContentOf(fullName)) {
    for (const CommandBarSpec& bar : content->toolbars)
      commandBars_->RemoveBar(bar.name);
    // By now the template is off the list and its bars are gone, so Run no longer finds its macros
    // through it; AutoExit is reached because it is taken from the content directly.
    RunOwnMacro(*content, kAutoExitMacro);
  }
}

}  // namespace corvane::word
