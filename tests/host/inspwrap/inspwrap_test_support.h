// Test support for the inspector wrapper: the stand-in Outlook of a chosen
// version and editor, with each window's command bars (and ribbon from
// Outlook 2007 on), the safe-item library, the keyboard routed to the window
// in front, and the add-in's way of wrapping windows: every new mail or post
// window gets its wrapper as the inspectors collection announces it, before
// the window comes to the front.
//
// The mailbox holds a received e-mail in the Inbox, a sent one in Sent
// Items, a draft opened from the template manager for editing (it carries
// the template marker) and a post in a post folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/common_test_support.h"
#include "host/insp_wrap.h"
#include "host/wrapper_collections.h"
#include "platform/com/apartment.h"
#include "platform/forms/form.h"
#include "platform/office/command_bars.h"
#include "platform/office/ribbon_host.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/registration.h"
#include "platform/win/files.h"
#include "platform/win/keyboard.h"
#include "platform/word/application.h"
#include "platform/word/running_word.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "sim/window_surfaces.h"
#include "sim/windows_impl.h"

namespace corvane::host::testing {

inline constexpr const char* kTemplateMarker = "<crv_temp>showSaveTemplatebutton</crv_temp>";

class InspWrapTest : public common::testing::CommonTest {
 protected:
  void SetUp() override { Start("11.0.0.8169"); }
  void TearDown() override { Stop(); }

  // Outlook of that version with that editor ("html", "word").
  void Start(const std::string& version, const std::string& editor = "html") {
    Stop();
    com::Apartment::Main().ResetSlots();
    profile_ =
        sim::Profile::BuildFromText(scratch_.path() / ("profile-" + std::to_string(++profiles_) +
                                                       "-" + version + "-" + editor),
                                    R"({
      "outlook_version": ")" + version + R"(",
      "editor": ")" + editor + R"(",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst", "folders": [
        {"name": "Inbox", "items": [{"type": "mail", "Subject": "Received", "received": true,
          "sender": {"name": "Bob", "address": "bob@example.com"}, "to": "Ann Lee <ann@example.com>"}]},
        {"name": "Sent Items", "items": [{"type": "mail", "Subject": "Sent", "sent": true,
          "to": "Bob <bob@example.com>"}]},
        {"name": "Drafts", "items": [
          {"type": "mail", "Subject": "Template being edited",
           "user_properties": [{"name": "AddEditTemplate", "type": "text",
                                "value": ")" +
                                        std::string(kTemplateMarker) + R"("}]},
          {"type": "mail", "Subject": "Draft"}]},
        {"name": "Notices", "type": "post", "items": [{"type": "post", "Subject": "A post"}]}
      ]}]
    })",
                                    "inline.json");
    app_ = sim::SimApplication::Start(profile_);
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    common::Globals().gOutlookApp = app_;
    common::testing::WizardStartSettled();
    common::Globals().gProgID = "Corvane.crvConnect";
    // The shared resource reader as the start-up makes it, with no library
    // loaded: every text is the built-in one.
    common::Globals().clsRes = std::make_shared<common::clsResource>();
    major_ = std::stoi(version.substr(0, version.find('.')));
    if (major_ >= 12)
      ribbons_ = office::RibbonHost::Create();
    bars_ = office::CommandBarsHost::Create();
    surfaces_ = std::make_unique<sim::WindowSurfaces>(app_, major_, ribbons_, bars_);
    // The add-in wraps mail and post windows as they are announced.
    newInspector_ = app_->Inspectors()->NewInspector().Connect([](const outlook::InspectorPtr& i) {
      const auto cls = static_cast<int32_t>(i->CurrentItem()->Class());
      if (cls == 43 || cls == 45)
        AddInsp(i);
    });
  }
  void Stop() {
    newInspector_ = outlook::EventConnection();
    ReleaseInspWraps();
    ReleaseExplWraps();
    forms::ReleaseAllDefaults();
    surfaces_.reset();
    ribbons_.reset();
    bars_.reset();
    common::Globals() = common::AppGlobals{};
    library_.reset();
    app_.reset();
    com::Apartment::Main().ResetSlots();
  }

  outlook::FolderPtr Default(outlook::OlDefaultFolders folder) {
    return app_->GetNamespace("MAPI")->GetDefaultFolder(folder);
  }
  // The item of that subject in a folder.
  outlook::OutlookItemPtr ItemIn(const outlook::FolderPtr& folder, const std::string& subject) {
    auto items = folder->Items();
    for (int32_t i = 1; i <= items->Count(); ++i) {
      auto item = items->Item(i);
      if (item->Subject() == subject)
        return item;
    }
    ADD_FAILURE() << "no item " << subject;
    return nullptr;
  }
  outlook::FolderPtr PostFolder() {
    auto root =
        outlook::As<outlook::Folder>(Default(outlook::OlDefaultFolders::olFolderInbox)->Parent());
    return root->Folders()->Item(std::string_view("Notices"));
  }

  struct Window {
    outlook::OutlookItemPtr item;
    outlook::InspectorPtr inspector;
    clsInspWrapPtr wrapper;
  };
  // A new e-mail (saved first when asked, so it has an EntryID) in a compose
  // window in front.
  Window Compose(const std::string& subject = "Offer", bool save = false) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    if (save)
      mail->Save();
    return Open(mail);
  }
  Window Open(const outlook::OutlookItemPtr& item) {
    item->Display();
    outlook::InspectorPtr inspector = app_->ActiveInspector();
    EXPECT_TRUE(inspector);
    return {item, inspector, FindInspectorWrapper(inspector)};
  }

  // The add-in's toolbar of a window, or null.
  office::CommandBarPtr Toolbar(const outlook::InspectorPtr& inspector) {
    auto bars = surfaces_->CommandBarsOf(inspector);
    return bars ? bars->Find(common::AppTitle()) : nullptr;
  }
  std::shared_ptr<sim::SimInspector> Sim(const outlook::InspectorPtr& inspector) {
    return std::dynamic_pointer_cast<sim::SimInspector>(inspector);
  }

  win::ScopedKeyboard keyboard_;
  std::shared_ptr<sim::Profile> profile_;
  int profiles_ = 0;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
  std::shared_ptr<office::RibbonHost> ribbons_;
  office::CommandBarsHostPtr bars_;
  std::unique_ptr<sim::WindowSurfaces> surfaces_;
  outlook::EventConnection newInspector_;
  int32_t major_ = 0;
};

// Word edits the e-mail on Outlook 2003: the Word template's toolbar
// "Corvane" (the pop-up "Insert &m-Field" and three buttons) serves it, and
// the wrapper shows, hides and re-captions its controls and fills the
// pop-up.
class WordToolbarTest : public InspWrapTest {
 protected:
  void SetUp() override {
    Start("11.0.0.8169", "word");
    app_->WindowsRef().UseWord(word_.App());
    const auto dot = scratch_.path() / "Corvane.dot";
    common::testing::WriteFile(dot, "template");
    word::TemplateContent content;
    word::ControlSpec popup{word::msoControlPopup, "Insert &m-Field", "", "", {}};
    content.toolbars.push_back({"Corvane",
                                {popup,
                                 {word::msoControlButton, "&Corvane Wizard", "", "", {}},
                                 {word::msoControlButton, "Save &Template", "", "", {}},
                                 {word::msoControlButton, "&Help", "", "", {}}}});
    word_.App()->DefineTemplate("Corvane.dot", content);
    word_.App()->AddIns()->Add(dot.string());
  }
  // A control of the Word toolbar, by caption.
  com::ObjectPtr Control(const std::string& caption) {
    auto bar = word_.App()->CommandBars()->Find("Corvane");
    EXPECT_TRUE(bar);
    return com::CallByName(com::ObjectPtr(bar), "Controls", com::CallKind::Method, caption)
        .AsObject();
  }
  bool Visible(const std::string& caption) {
    return runtime::CBool(com::CallByName(Control(caption), "Visible", com::CallKind::PropertyGet));
  }
  std::string Caption(const std::string& caption) {
    return runtime::CStr(com::CallByName(Control(caption), "Caption", com::CallKind::PropertyGet));
  }
  // The captions of the "Insert &m-Field" pop-up's entries, in order.
  std::vector<std::string> MenuCaptions() {
    com::ObjectPtr entries =
        com::CallByName(Control("Insert &m-Field"), "Controls", com::CallKind::Method).AsObject();
    std::vector<std::string> out;
    const int32_t count =
        runtime::CLng(com::CallByName(entries, "Count", com::CallKind::PropertyGet));
    for (int32_t i = 1; i <= count; ++i) {
      com::ObjectPtr entry = com::CallByName(entries, "Item", com::CallKind::Method, i).AsObject();
      out.push_back(runtime::CStr(com::CallByName(entry, "Caption", com::CallKind::PropertyGet)));
    }
    return out;
  }
  word::RunningWord word_;
};

}  // namespace corvane::host::testing
