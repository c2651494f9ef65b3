// The Insert m-Field menu of the compose toolbar on Outlook 2000 to 2003:
// the pop-up "Insert m-Fiel&d" of the add-in's own toolbar or, when Word
// edits the e-mail, the pop-up "Insert &m-Field" of the Word template's
// toolbar. Each entry is a button captioned with a merge-field name whose
// click types that name in brackets into the e-mail; one DynamicMenuItem per
// entry holds the click handler.
//
// The menu's fill, rebuild and stored field list are members of the
// inspector wrapper (insp_wrap.h); this file holds the default entries, the
// handler class and the helpers they share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/office/command_bar_controls.h"
#include "platform/outlook/event.h"
#include "platform/outlook/windows.h"

namespace corvane::host {

// The default entries, as one text separated by ";": the twelve common
// fields, the separator, then the rest of the Outlook contact fields (59).
extern const char* const kDefaultMFieldEntries;
// The default entries split into a list (index 0 first).
std::vector<std::string> DefaultMFieldEntries();

// The three address fields that the wizard's Outlook field list holds twice;
// past index 11 they are left out of the menu.
bool IsRepeatedAddressField(const std::string& name);

// A 0-based array of the texts (an empty list gives an array without
// elements, whose upper bound is -1).
com::Variant VectorToVariant(const std::vector<std::string>& texts);

// The click handler of one m-Field entry. Made only by the wrapper's
// AddButtonHandler. aControl: a button is hooked (its Click inserts the
// field), any other control is only kept.
class DynamicMenuItem : public com::DispatchObject {
 public:
  DynamicMenuItem();
  std::string TypeName() const override { return "DynamicMenuItem"; }

  void SetaControl(const com::ObjectPtr& anyControl);
  com::ObjectPtr aControl() const;
  // The compose window whose menu holds the entry: the field goes there.
  void SetComposeWindow(const outlook::InspectorPtr& window) { window_ = window; }

  void myButton_Click(const com::ObjectPtr& ctrl, bool& cancelDefault);

 private:
  com::ObjectPtr myButton;
  com::ObjectPtr m_objControl;
  outlook::EventConnection click_;
  std::weak_ptr<outlook::Inspector> window_;
};

}  // namespace corvane::host
