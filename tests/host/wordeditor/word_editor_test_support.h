// Test support for Word as the e-mail editor: Outlook 2003 (or the version
// asked for) with Word running beside it, the add-in's Word template file in
// the add-in's folder with the stand-in's content (its macros create
// "Corvane.Buttons", registered here as the add-in's class factory makes
// it), and the inspector wrapper's windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "filesources/connect_bridge_support.h"
#include "host/buttons.h"
#include "host/inspector_toolbar.h"
#include "host/inspwrap/inspwrap_test_support.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/word/running_word.h"
#include "sim/corvane_template.h"

namespace corvane::host::testing {

class WordEditorTest : public InspWrapTest {
 protected:
  void SetUp() override { StartWord("11.0.0.8169"); }
  void TearDown() override {
    Stop();
    buttonsClass_ = com::ClassRegistration();
    word_.reset();
  }

  // Outlook of that version edited by Word, the template file in place.
  void StartWord(const std::string& version, bool templateFile = true) {
    word_.reset();
    word_.emplace(version.substr(0, version.find('.')) + ".0");
    Start(version, "word");
    app_->WindowsRef().UseWord(word_->App());
    word_->App()->DefineTemplate(sim::kCorvaneTemplateFile, sim::CorvaneTemplateContent());
    if (templateFile)
      common::testing::WriteFile(TemplatePath(), "template");
    else
      std::filesystem::remove(TemplatePath());
    // The add-in's Buttons class, as registering the library makes it
    // creatable (in the creator's apartment).
    const com::CLSID clsid = *com::GUID::Parse("{0E1A5C3B-7D24-4F6A-9B81-2C4D6E8F0A13}");
    com::RegisterProgID(sim::kCorvaneButtonsProgId, clsid);
    // The connection class, which Outlook makes for the bridge.
    connect_.Register();
    if (!buttonsClass_.IsActive()) {
      buttonsClass_ = com::RegisterClassFactory(
          clsid,
          com::MakeClassFactory([]() -> com::ObjectPtr { return std::make_shared<Buttons>(); }));
    }
  }
  std::filesystem::path TemplatePath() const { return AddinFolder() / "Corvane.dot"; }
  const word::ApplicationPtr& Word() const { return word_->App(); }
  // Word's entry of the template, or null.
  word::AddInPtr Entry() const { return Word()->AddIns()->Find(TemplatePath().string()); }
  // The template loaded as Word's add-in.
  void Install() { Word()->AddIns()->Add(TemplatePath().string()); }

  // Calls a member of a Buttons object made as the template's macros make
  // one: in Word's apartment, reached by name.
  void CallButtons(std::string_view member) {
    com::ApartmentScope inWord(word_->Apartment());
    com::CallByName(com::CreateObject(sim::kCorvaneButtonsProgId), member, com::CallKind::Method);
  }

  std::optional<word::RunningWord> word_;
  com::ClassRegistration buttonsClass_;
  filesources::testing::ConnectRegistration connect_;
};

}  // namespace corvane::host::testing
