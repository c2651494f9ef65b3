// Test support for the ribbons: the stand-in Outlook (version 16, so both
// the compose and the main window have a ribbon) with a main window on the
// Inbox, the ribbon host asking a connection object that carries the
// add-in's ribbon callbacks, the keyboard routed to the window in front,
// the safe-item library installed, and gOutlookApp holding Outlook. Each
// test starts from a clean apartment.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/common_test_support.h"
#include "host/ribbon_callbacks.h"
#include "host/wrapper_collections.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/office/command_bars.h"
#include "platform/office/ribbon.h"
#include "platform/office/ribbon_document.h"
#include "platform/office/ribbon_host.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/keyboard.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "sim/window_surfaces.h"
#include "sim/windows_impl.h"

namespace corvane::host::testing {

inline constexpr const char* kProgId = "Corvane.crvConnect";

// The connection object as Office sees it: the ribbon documents and every
// callback they name, published by name.
class RibbonAddIn : public com::DispatchObject, public office::IRibbonExtensibility {
 public:
  RibbonAddIn() { AddRibbonCallbacks(Members()); }
  std::string TypeName() const override { return "crvConnect"; }
  std::string GetCustomUI(const std::string& ribbonId) override {
    return host::GetCustomUI(ribbonId);
  }
};

// A document's tree as lines ("  button id=cmdHelp onAction=cmdHelp_Click"),
// depth by indentation, attributes in document order: two documents with
// the same lines have the same structure.
inline void Flatten(const office::RibbonNode& node, int depth, std::vector<std::string>& out) {
  std::string line(static_cast<size_t>(depth) * 2, ' ');
  line += node.element;
  for (const auto& [name, value] : node.attributes)
    line += " " + name + "=" + value;
  out.push_back(line);
  for (const auto& child : node.children)
    Flatten(child, depth + 1, out);
}
inline std::vector<std::string> Flatten(const office::RibbonNode& node) {
  std::vector<std::string> out;
  Flatten(node, 0, out);
  return out;
}

class RibbonTest : public common::testing::CommonTest {
 protected:
  void SetUp() override {
    com::Apartment::Main().ResetSlots();
    profile_ = sim::Profile::BuildFromText(scratch_.path() / "profile", R"({
      "outlook_version": "16.0.0.4266",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"}]
    })",
                                           "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    common::Globals().gOutlookApp = app_;
    common::testing::WizardStartSettled();
    ribbons_ = office::RibbonHost::Create();
    surfaces_ = std::make_unique<sim::WindowSurfaces>(app_, 16, ribbons_,
                                                      office::CommandBarsHost::Create());
    ASSERT_TRUE(ribbons_->AddAddIn(kProgId, addIn_));
    explorer_ = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  }
  void TearDown() override {
    ReleaseInspWraps();
    ReleaseExplWraps();
    common::Globals() = common::AppGlobals{};
    forms::ReleaseAllDefaults();
    surfaces_.reset();
    ribbons_.reset();
    explorer_.reset();
    library_.reset();
    app_.reset();
    com::Apartment::Main().ResetSlots();
  }

  outlook::FolderPtr Default(outlook::OlDefaultFolders folder) {
    return app_->GetNamespace("MAPI")->GetDefaultFolder(folder);
  }

  struct ComposeWindow {
    outlook::MailItemPtr mail;
    outlook::InspectorPtr inspector;
  };
  // A new e-mail in a compose window in front, saved first when asked (so it
  // has an EntryID); wrapped as the add-in wraps a new window unless told
  // otherwise.
  ComposeWindow Compose(bool wrap = true, bool save = false, const std::string& subject = "Offer") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    if (save)
      mail->Save();
    mail->Display();
    outlook::InspectorPtr inspector = app_->ActiveInspector();
    EXPECT_TRUE(inspector);
    if (wrap)
      AddInsp(inspector);
    return {mail, inspector};
  }
  std::shared_ptr<office::WindowRibbon> RibbonOf(const com::ObjectPtr& window) {
    auto ribbon = surfaces_->RibbonOf(window);
    EXPECT_TRUE(ribbon) << "the window has no ribbon";
    return ribbon;
  }
  office::RibbonControlState ControlOf(const com::ObjectPtr& window, const std::string& id) {
    auto state = RibbonOf(window)->Control(id);
    EXPECT_TRUE(state) << "no ribbon control " << id;
    return state ? *state : office::RibbonControlState{};
  }
  // A control as Office hands it to a callback, in that window.
  com::ObjectPtr ControlIn(const com::ObjectPtr& window, const std::string& id,
                           const std::string& tag = "") {
    return std::make_shared<office::RibbonControl>(id, tag, window);
  }
  // A callback called by name on the connection object, as Office calls it.
  com::Variant Call(const std::string& callback, const com::ObjectPtr& control) {
    com::Variant arg(control);
    return addIn_->Invoke(callback, com::CallKind::Method, std::span<com::Variant>(&arg, 1));
  }
  std::vector<office::RibbonFailure> Failures() const { return ribbons_->Failures(); }

  win::ScopedKeyboard keyboard_;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;  // the safe-item library, installed
  std::shared_ptr<office::RibbonHost> ribbons_;
  std::unique_ptr<sim::WindowSurfaces> surfaces_;
  std::shared_ptr<RibbonAddIn> addIn_ = std::make_shared<RibbonAddIn>();
  outlook::ExplorerPtr explorer_;
};

}  // namespace corvane::host::testing
