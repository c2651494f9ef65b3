// clsInspWrap: the inspector wrapper's class data, its properties and
// members by name, the set-up, and the window and item event handlers (see
// insp_wrap.h). The compose toolbar is built in inspector_toolbar.cpp, the
// m-Field menu in mfield_command_bar.cpp.
#include "host/insp_wrap.h"

#include <utility>

#include "common/app_globals.h"
#include "common/item_tests.h"
#include "common/mailbox_folders.h"
#include "common/outlook_version.h"
#include "common/word_editor.h"
#include "host/command_bar_helpers.h"
#include "host/inspector_toolbar.h"
#include "host/mfield_command_bar.h"
#include "host/wrapper_collections.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mail_item.h"
#include "platform/runtime/conversions.h"
#include "savedata/template_properties.h"
#include "wizard/frm_wizard.h"

#ifndef CORVANE_LEGACY
#include "host/ribbon_callbacks.h"
#endif

namespace corvane::host {

namespace {

// Runs one step of a procedure whose errors are ignored step by step.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const com::ComError&) {
  }
}

// A test of such a procedure: an error inside it counts as passed.
template <class F>
bool Test(F&& f) {
  try {
    return f();
  } catch (const com::ComError&) {
    return true;
  }
}

com::ObjectPtr ActiveInspectorOf(const com::ObjectPtr& app) {
  return com::CallByName(app, "ActiveInspector", com::CallKind::PropertyGet).AsObject();
}

com::ObjectPtr CurrentItemOf(const com::ObjectPtr& inspector) {
  return com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();
}

// The wizard's e-mail: the wizard is open and waits on the e-mail with this
// entry id.
bool WizardWaitsOn(const std::string& entryId) {
  const common::AppGlobals& g = common::Globals();
  return g.gWizardLoaded && common::IsWizardEmail(entryId);
}

}  // namespace

clsInspWrap::clsInspWrap() {
  RegisterMembers();
}

clsInspWrap::~clsInspWrap() {
  // Class_Terminate: the hooked references go, and with them their events.
  buttonEvents_.clear();
  contactEvents_.clear();
  mailEvents_.clear();
  inspEvents_.clear();
  m_blnWordEditor = false;
}

void clsInspWrap::RegisterMembers() {
  using com::Variant;
  Members()
      .Method("InitButton", 0,
              [this](std::span<Variant>) {
                InitButton();
                return Variant();
              })
      .PropertyPut("MailItem", 1,
                   [this](std::span<Variant> a) {
                     auto mail = std::dynamic_pointer_cast<outlook::MailItem>(a.back().AsObject());
                     if (!mail)
                       throw com::ComError(com::err::kTypeMismatch);
                     SetMailItem(mail);
                     return Variant();
                   })
      .PropertyPut("ContactItem", 1,
                   [this](std::span<Variant> a) {
                     auto contact =
                         std::dynamic_pointer_cast<outlook::ContactItem>(a.back().AsObject());
                     if (!contact)
                       throw com::ComError(com::err::kTypeMismatch);
                     SetContactItem(contact);
                     return Variant();
                   })
      .Property(
          "Inspector", [this] { return Variant(com::ObjectPtr(m_objInsp)); },
          [this](const Variant& v) {
            auto inspector = std::dynamic_pointer_cast<outlook::Inspector>(v.AsObject());
            if (v.AsObject() && !inspector)
              throw com::ComError(com::err::kTypeMismatch);
            SetInspector(inspector);
          })
      .Property(
          "m_Field", [this] { return Variant(m_Field); },
          [this](const Variant& v) { m_Field = runtime::CStr(v); })
      .Property(
          "Key", [this] { return Variant(static_cast<int32_t>(m_intKey)); },
          [this](const Variant& v) { SetKey(runtime::CLng(v)); })
      .Method("AddButtonHandler", 2,
              [this](std::span<Variant> a) {
                AddButtonHandler(a[0].AsObject(), runtime::CBool(a[1]));
                return Variant();
              })
      .Method("SetMFieldValues", 0, 3,
              [this](std::span<Variant> a) {
                const Variant list = a.size() > 0 ? a[0] : Variant();
                const bool ext = a.size() > 1 && runtime::CBool(a[1]);
                const bool onCancel = a.size() > 2 && runtime::CBool(a[2]);
                return SetMFieldValues(list, ext, onCancel);
              })
      .Method("SetToolbarWordButtons", 0,
              [this](std::span<Variant>) { return SetToolbarWordButtons(); })
      .Method("SetToolbarButtonToSaveTemplate", 0,
              [this](std::span<Variant>) { return SetToolbarButtonToSaveTemplate(); })
      .Method("SetToolbarButtonButton", 0,
              [this](std::span<Variant>) { return SetToolbarButtonButton(); })
      .Method("IsWordEditor", 0, [this](std::span<Variant>) { return Variant(IsWordEditor()); })
      .Method("GetEntryID", 0, [this](std::span<Variant>) { return Variant(GetEntryID()); })
      .Method("Set_varFieldListToFillOnInspt", 2, [this](std::span<Variant> a) {
        Set_varFieldListToFillOnInspt(a[0], runtime::CBool(a[1]));
        return Variant();
      });
}

// --- Properties --------------------------------------------------------------

void clsInspWrap::SetMailItem(const outlook::MailItemPtr& mail) {
  mailEvents_.clear();
  m_objMail = mail;
  if (mail) {
    mailEvents_.push_back(mail->OnOpen().Connect([this](bool& cancel) { m_objMail_Open(cancel); }));
    mailEvents_.push_back(
        mail->OnClose().Connect([this](bool& cancel) { m_objMail_Close(cancel); }));
  }
  m_blnMailItem = true;
}

void clsInspWrap::SetContactItem(const outlook::ContactItemPtr& contact) {
  contactEvents_.clear();
  m_objContact = contact;
  if (contact) {
    contactEvents_.push_back(
        contact->OnOpen().Connect([this](bool& cancel) { m_objContact_Open(cancel); }));
    contactEvents_.push_back(
        contact->OnClose().Connect([this](bool& cancel) { m_objContact_Close(cancel); }));
  }
  m_blnMailItem = false;
}

void clsInspWrap::SetInspector(const outlook::InspectorPtr& inspector) {
  inspEvents_.clear();
  m_objInsp = inspector;
  if (inspector) {
    inspEvents_.push_back(inspector->OnActivate().Connect([this] { m_objInsp_Activate(); }));
    inspEvents_.push_back(inspector->OnClose().Connect([this] { m_objInsp_Close(); }));
  }
}

void clsInspWrap::SetKey(int64_t key) {
  m_intKey = key;
}

std::string clsInspWrap::GetEntryID() const {
  // A post window's wrapper holds no mail item: it has no entry id to give,
  // and saying so keeps a walk over the wrappers going.
  if (!m_objMail)
    return "";
  return m_objMail->EntryID();
}

// --- Set-up ------------------------------------------------------------------

void clsInspWrap::InitButton() {
  // 1. The tag ending of this window's m-Field entries: its key and a random
  //    number, so no two windows share a tag.
  Step([&] { m_strTagSuffix = TagEndingFor(m_intKey); });

  // 2. Only an e-mail not yet sent.
  const bool unsentMail =
      m_blnMailItem &&
      !Test([&] { return !common::SenderEmail(com::ObjectPtr(m_objInsp->CurrentItem())).empty(); });
  if (!unsentMail)
    return;

  // 3. The editor decides which toolbar the e-mail gets.
  Step([&] { InspectorEditorSetup(m_objInsp); });

  // 4. The rest is for Word as the editor on Outlook 2002 and 2003.
  if (Test([] { return common::GetOutlookVersionNumber() >= 12; }) || !m_blnWordEditor)
    return;

  // 5. The Word toolbar's menu gets the default entries.
  Step([&] {
    varFieldListToFillOnInspt = DefaultMFieldEntries();
    FillMFieldPopup();
  });

  // 6. Its state, for the item of Outlook's active compose window (every
  //    activation sets it again for the wrapper's own e-mail).
  Step([&] {
    if (!m_objOutlookApp)
      m_objOutlookApp = common::OutlookAppEnsure();
    com::ObjectPtr item = CurrentItemOf(ActiveInspectorOf(m_objOutlookApp));
    if (common::IsTemplateEditItem(item))
      SetToolbarButtonToSaveTemplate();
    else
      SetToolbarWordButtons();
  });
}

void clsInspWrap::InspectorEditorSetup(const outlook::InspectorPtr& inspector) {
  // Errors are ignored step by step; a test that raises counts as passed.
  if (!inspector)
    return;
  const bool wordEditor = Test(
      [&] { return inspector->IsWordMail() && inspector->EditorType() == outlook::olEditorWord; });
  // 1. Outlook 2000 with Word as the editor: no toolbar of either kind.
  if (wordEditor && Test([] { return common::GetOutlookVersion() == "9"; }))
    return;
  // 2. / 3.
  if (wordEditor && Test([] { return common::GetOutlookVersionNumber() < 12; })) {
    m_blnWordEditor = true;
    m_objBarInspector = nullptr;
  } else {
    m_blnWordEditor = false;
    m_objBarInspector = inspector;
  }
  // 4.
  Step([&] { BuildInspectorToolbar(); });
}

// --- Window and item events ------------------------------------------------

void clsInspWrap::m_objInsp_Activate() {
  // Any error ends the handler silently.
  try {
    const int16_t major = common::GetOutlookVersionNumber();
    if (major >= 12) {
#ifndef CORVANE_LEGACY
      // The ribbons follow the window in front: the compose ribbon always,
      // the main window's too from Outlook 2010 on (RibbonsInvalidate
      // redraws both; before 2010 the compose ribbon alone).
      if (major >= 14) {
        RibbonsInvalidate();
      } else if (com::ObjectPtr ribbon = common::Globals().gRibbonCompose) {
        com::CallByName(ribbon, "Invalidate", com::CallKind::Method);
      }
#endif
      return;
    }

    // Outlook 2000 to 2003: an e-mail neither sent nor received gets its
    // menu refreshed and its toolbar state set again.
    const com::ObjectPtr mail = m_objMail;
    if (!common::IsSentMail(mail) && !common::IsReceivedMail(mail)) {
      SetMFieldValues(VectorToVariant(varFieldListToFillOnInspt), m_blnExtFileSource, false);
      if (common::IsTemplateEditItem(mail))
        SetToolbarButtonToSaveTemplate();
      else if (m_blnWordEditor)
        SetToolbarWordButtons();
      else
        SetToolbarButtonButton();
    }

    if (m_blnWordEditor) {
      if (!m_blnTemplateLoaded) {
        if (common::IsOutlook2002WordMailBuild())
          common::WordTemplateLoad(m_objInsp, kWordTemplateFile);
        m_blnTemplateLoaded = true;
      }
      common::WordTemplateMarkSaved(m_objInsp, kWordTemplateFile);
    }
  } catch (const com::ComError&) {
  }
}

void clsInspWrap::UnloadWaitingWizard() {
  // The wizard waits on this e-mail: it goes with the e-mail.
  if (!common::Globals().gWizardLoaded || !m_objMail)
    return;
  if (!common::IsWizardEmail(m_objMail->EntryID()))
    return;
  if (forms::HasDefault<wizard::frmWizard>())
    forms::Default<wizard::frmWizard>().Unload();
  common::Globals().gWizardLoaded = false;
}

void clsInspWrap::m_objInsp_Close() {
  // The running handler keeps the wrapper alive while it takes itself out
  // of the collection.
  auto self = std::static_pointer_cast<clsInspWrap>(shared_from_this());
  // 1. The template marker goes with the window.
  try {
    savedata::DeleteTemplateUserProperties(com::ObjectPtr(m_objMail));
  } catch (const com::ComError&) {
  }
  // 2. / 3. A wizard waiting on this e-mail is unloaded.
  try {
    UnloadWaitingWizard();
  } catch (const com::ComError&) {
  }
  // 4. The wrapper leaves the collection.
  KillInsp(m_intKey, self);
}

void clsInspWrap::m_objMail_Open(bool&) {}

void clsInspWrap::m_objMail_Close(bool&) {
  // The Cancel argument is left alone; errors are ignored.
  try {
    UnloadWaitingWizard();
  } catch (const com::ComError&) {
  }
}

void clsInspWrap::m_objContact_Open(bool&) {}
void clsInspWrap::m_objContact_Close(bool&) {}

size_t clsInspWrap::MenuHandlerCount() const {
  return m_colMenuHandlers ? m_colMenuHandlers->size() : 0;
}

bool clsInspWrap::InResumeState(const com::ObjectPtr& item) {
  const std::string entryId =
      runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
  return WizardWaitsOn(entryId);
}

}  // namespace corvane::host
