// clsInspWrap: the add-in's companion of one Outlook inspector (an open
// mail or post window). The inspectors collection's new-window event makes
// one for every mail or post inspector and keeps it in g_colInspWrap.
//
// The wrapper hooks its inspector's events (Activate, Close) and its mail
// item's (Open, Close). On Outlook 2007 and later its activation redraws the
// ribbons; on Outlook 2000 to 2003 it gives an unsent e-mail the compose
// toolbar (the wizard button, the "Insert m-Fiel&d" menu, Save Template and
// Help), or drives the toolbar that the add-in's Word template brings when
// Word edits the e-mail. Closing the window removes the template marker,
// unloads a wizard waiting on the e-mail and takes the wrapper out of
// g_colInspWrap.
//
// The m-Field menu itself (its fill, rebuild and click handlers) lives in
// mfield_command_bar.*; the toolbar building in inspector_toolbar.*.
//
// Errors: the set-up and the event handlers never let an error out; the
// public members that the add-in calls raise com::ComError where noted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/office/command_bar_controls.h"
#include "platform/outlook/event.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/windows.h"

namespace corvane::host {

class DynamicMenuItem;

class clsInspWrap : public com::DispatchObject {
 public:
  clsInspWrap();
  ~clsInspWrap() override;
  std::string TypeName() const override { return "clsInspWrap"; }

  // --- Public members, in the order of the class's interface ------------
  // The set-up, run once by AddInsp after Inspector, MailItem and Key.
  void InitButton();
  // Hooks the mail item's events and marks the wrapper as holding a mail.
  void SetMailItem(const outlook::MailItemPtr& mail);
  // Hooks a contact item's events (nothing sets it today).
  void SetContactItem(const outlook::ContactItemPtr& contact);
  // Hooks the inspector's events; Inspector() returns it.
  void SetInspector(const outlook::InspectorPtr& inspector);
  outlook::InspectorPtr Inspector() const { return m_objInsp; }
  // m_Field: stored and returned, not used by the wrapper itself.
  void Setm_Field(const std::string& value) { m_Field = value; }
  const std::string& Getm_Field() const { return m_Field; }
  // The wrapper's key, its key text in the collection. Kept at full width:
  // the collection's keys only grow, so a key past 16 bits must still find
  // its own wrapper when the window closes.
  void SetKey(int64_t key);
  int64_t Key() const { return m_intKey; }
  // Registers a DynamicMenuItem for an m-Field entry (reInit restarts the
  // handler collection).
  void AddButtonHandler(const com::ObjectPtr& aButton, bool reInit);
  // Rebuilds the m-Field menu from the wizard's fields or a given list.
  // `varFieldList` empty (VT_EMPTY / missing) means no list was given.
  // Errors (a window without a toolbar included) reach the caller.
  com::Variant SetMFieldValues(const com::Variant& varFieldList, bool blnExternalFileSource,
                               bool blnUpdateOnCancel);
  // The toolbar states; each returns an empty variant. On the add-in's own
  // toolbar a window without one raises 91 (the Word toolbar's operations
  // ignore their errors).
  com::Variant SetToolbarWordButtons();
  com::Variant SetToolbarButtonToSaveTemplate();
  com::Variant SetToolbarButtonButton();
  bool IsWordEditor() const { return m_blnWordEditor; }
  // The EntryID of the wrapped mail; "" for a wrapper without a mail item
  // (a post window), so walks over the wrappers never stop half-way.
  std::string GetEntryID() const;
  // Keeps the field list from which the m-Field menu is refilled on the
  // window's next activation.
  void Set_varFieldListToFillOnInspt(const com::Variant& arrFieldsToSet, bool blnExtFileSource);

  // --- Event handlers (public so the stand-in events and tests reach them)
  void m_objInsp_Activate();
  void m_objInsp_Close();
  void m_objMail_Open(bool& cancel);
  void m_objMail_Close(bool& cancel);
  void m_objContact_Open(bool& cancel);
  void m_objContact_Close(bool& cancel);
  void CBB_Insp_SaveTemplate_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Insp_Help_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);
  void CBB_Insp_Wizard_Click(const office::CommandBarButtonPtr& ctrl, bool& cancelDefault);

  // --- Read-only views of the class data (for the add-in and tests) -----
  bool HoldsMailItem() const { return m_blnMailItem; }
  const outlook::MailItemPtr& WrappedMail() const { return m_objMail; }
  const std::string& TagSuffix() const { return m_strTagSuffix; }
  // The m-Field pop-up: an Office pop-up, or the Word toolbar's control.
  const com::ObjectPtr& MFieldPopup() const { return m_popMField; }
  const office::CommandBarButtonPtr& WizardButton() const { return CBB_Insp_Wizard; }
  const office::CommandBarButtonPtr& SaveTemplateButton() const { return CBB_Insp_SaveTemplate; }
  const office::CommandBarButtonPtr& HelpButton() const { return CBB_Insp_Help; }
  const std::vector<std::string>& FieldListToFillOnInspt() const {
    return varFieldListToFillOnInspt;
  }
  bool ExtFileSource() const { return m_blnExtFileSource; }
  size_t MenuHandlerCount() const;
  bool TemplateLoaded() const { return m_blnTemplateLoaded; }

 private:
  void InspectorEditorSetup(const outlook::InspectorPtr& inspector);
  void BuildInspectorToolbar();
  void FillMFieldPopup();
  void HookButtons();
  void RegisterMembers();
  // The wizard waits on the e-mail of this item (gWizardLoaded and its
  // EntryID equals gWizardLoadedOnInsptEID).
  static bool InResumeState(const com::ObjectPtr& item);
  // Unloads the wizard when it waits on the wrapped e-mail.
  void UnloadWaitingWizard();
  // A control of the Word template's toolbar, found by caption; raises 5
  // when it is missing.
  com::ObjectPtr WordToolbarControl(const std::string& caption) const;
  com::ObjectPtr WordMFieldPopup() const;
  // One m-Field entry added to m_popMField, with its handler.
  void AddMenuEntry(const std::string& name, bool reInit);
  void AddOutlookFieldNameEntries();
  void AddWizardFileFieldEntries();
  // The wizard button's work on the e-mail of the active compose window.
  static void WizardButtonStart(const com::ObjectPtr& mail);
  // Its wizard part: resumes a wizard waiting on the e-mail on its preview
  // page, or (after asking) gives up a wizard waiting on another one, then
  // shows the wizard on the e-mail.
  static void WizardShowOnMail(const com::ObjectPtr& mail);

  // --- Class data ------------------------------------------------------
  bool m_blnTemplateLoaded = false;
  com::ObjectPtr m_popMField;
  std::shared_ptr<std::vector<std::shared_ptr<DynamicMenuItem>>> m_colMenuHandlers;
  outlook::InspectorPtr m_objBarInspector;
  int64_t m_intKey = 0;
  bool m_blnMailItem = false;
  bool m_blnWordEditor = false;
  std::string m_Field = "LastName";
  std::vector<std::string> varFieldListToFillOnInspt;
  bool m_blnExtFileSource = false;
  std::string m_strTagSuffix;
  // The application reference the set-up reads the active inspector through.
  com::ObjectPtr m_objOutlookApp;

  // The event-hooked references, in this order.
  outlook::InspectorPtr m_objInsp;
  outlook::MailItemPtr m_objMail;
  outlook::ContactItemPtr m_objContact;
  office::CommandBarButtonPtr CBB_Insp_Wizard;
  office::CommandBarButtonPtr CBB_Insp_Help;
  office::CommandBarButtonPtr CBB_Insp_SaveTemplate;
  std::vector<outlook::EventConnection> inspEvents_;
  std::vector<outlook::EventConnection> mailEvents_;
  std::vector<outlook::EventConnection> contactEvents_;
  std::vector<outlook::EventConnection> buttonEvents_;
};

using clsInspWrapPtr = std::shared_ptr<clsInspWrap>;

}  // namespace corvane::host
