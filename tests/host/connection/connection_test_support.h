// Test support for the connection class: the stand-in Outlook of a chosen
// version on a fresh machine (its windows with command bars), the add-in
// host that connects crvConnect as Outlook does, and a person at the screen
// who closes the tips window and answers the update prompt. Each test
// starts from a clean apartment.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/common_test_support.h"
#include "common/registry_access.h"
#include "host/crv_connect.h"
#include "host/expl_wrap.h"
#include "host/host_globals.h"
#include "host/insp_wrap.h"
#include "host/out_addin.h"
#include "host/wrapper_collections.h"
#include "platform/com/apartment.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/office/addin_host.h"
#include "platform/office/command_bars.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "sim/window_surfaces.h"
#include "sim/windows_impl.h"

namespace corvane::host::testing {

inline constexpr const char* kProgId = "Corvane.crvConnect";

struct OutlookSetup {
  std::string version = "16.0.0.4266";
  std::string clock = "2026-12-21 09:00:00";
  bool explorer = true;    // Outlook opens with a main window
  std::string editor;      // the profile's e-mail editor ("word", ...); "" its default
  std::string moreStores;  // JSON of further stores, each with a leading comma
};

class ConnectionTest : public common::testing::CommonTest {
 protected:
  void SetUp() override { com::Apartment::Main().ResetSlots(); }
  void TearDown() override {
    host_.reset();
    ReleaseInspWraps();
    ReleaseExplWraps();
    HostState() = HostGlobals{};
    common::Globals() = common::AppGlobals{};
    forms::ReleaseAllDefaults();
    surfaces_.reset();
    explorer_.reset();
    library_.reset();
    app_.reset();
    com::Apartment::Main().ResetSlots();
  }

  void StartOutlook(const OutlookSetup& setup = {}) {
    profile_ = sim::Profile::BuildFromText(scratch_.path() / "profile",
                                           R"({
      "outlook_version": ")" + setup.version + R"(",)" +
                                               (setup.editor.empty()
                                                    ? std::string()
                                                    : "\"editor\": \"" + setup.editor + "\",") +
                                               R"(
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": ")" + setup.clock + R"(",
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"})" +
                                               setup.moreStores + R"(]
    })",
                                           "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    library_.emplace();
    major_ = std::stoi(setup.version);
    surfaces_ = std::make_unique<sim::WindowSurfaces>(app_, major_, nullptr,
                                                      office::CommandBarsHost::Create());
    if (setup.explorer)
      explorer_ = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
    explorerSinks_ = app_->Explorers()->NewExplorer().SinkCount();
    inspectorSinks_ = app_->Inspectors()->NewInspector().SinkCount();
  }
  // The person closes every tips window and says "Not Now" to the update
  // prompt (each rule only used when the window is shown).
  void CloseTipsAndPrompts() {
    Ui().OnForm("frmTips", [](forms::Form& f) { f.Hide(); }).Always();
    Ui().OnForm("frmConfirmCheckUpdate",
                [](forms::Form& f) { f.FindControl("cmdCancel")->Click(); })
        .Always();
  }
  // Outlook connects the add-in; true when OnConnection succeeded.
  bool Connect() {
    host_ = std::make_unique<office::AddInHost>(app_);
    connect_ = std::make_shared<crvConnect>();
    host_->Load(connect_, kProgId);
    return host_->IsLoaded(kProgId);
  }

  outlook::FolderPtr Default(outlook::OlDefaultFolders folder) {
    return app_->GetNamespace("MAPI")->GetDefaultFolder(folder);
  }
  std::string Setting(const std::string& name) { return common::GetSettingValue(name, "<absent>"); }
  office::CommandBarsPtr BarsOf(const com::ObjectPtr& window) {
    return surfaces_->CommandBarsOf(window);
  }
  size_t SendSinks() { return app_->ItemSend().SinkCount(); }
  std::vector<std::string> FormsShown() {
    std::vector<std::string> names;
    for (const auto& r : Ui().Forms())
      names.push_back(r.form);
    return names;
  }
  // A new e-mail in its own window.
  outlook::MailItemPtr OpenNewMail() {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->Display();
    return mail;
  }

  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::unique_ptr<sim::WindowSurfaces> surfaces_;
  std::optional<safeitems::Registration> library_;
  // The window events' sinks before the add-in connected (the stand-in's own).
  size_t explorerSinks_ = 0, inspectorSinks_ = 0;
  outlook::ExplorerPtr explorer_;
  std::unique_ptr<office::AddInHost> host_;
  std::shared_ptr<crvConnect> connect_;
  int major_ = 16;
};

}  // namespace corvane::host::testing
