// The compose toolbar's Insert m-Field menu (see mfield_command_bar.h): the
// default entries, the click handler of an entry, and the wrapper's members
// that fill and rebuild the menu and keep the list for the next activation.
#include "host/mfield_command_bar.h"

#include <array>
#include <string_view>

#include "common/app_globals.h"
#include "common/field_typing.h"
#include "common/outlook_version.h"
#include "host/crv_connect.h"
#include "host/insp_wrap.h"
#include "host/inspector_toolbar.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/outlook/item.h"
#include "platform/runtime/conversions.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {

const char* const kDefaultMFieldEntries =
    "LastName;FirstName;FullName;CompanyName;JobTitle;NickName;Email1Address;Title;Department;"
    "BusinessAddress;MailingAddress;HomeAddress;--------------------------------------;"
    "Anniversary;AssistantName;AssistantTelephoneNumber;Birthday;BusinessAddressCity;"
    "BusinessAddressCountry;BusinessAddressPostalCode;BusinessAddressPostOfficeBox;"
    "BusinessAddressState;BusinessAddressStreet;BusinessFaxNumber;BusinessHomePage;"
    "BusinessTelephoneNumber;CompanyMainTelephoneNumber;MobileTelephoneNumber;Email1AddressType;"
    "Email1DisplayName;Email2Address;Email2AddressType;Email2DisplayName;Email3Address;"
    "Email3AddressType;Email3DisplayName;HomeAddressCity;HomeAddressCountry;"
    "HomeAddressPostalCode;HomeAddressPostOfficeBox;HomeAddressState;HomeAddressStreet;"
    "HomeFaxNumber;HomeTelephoneNumber;MailingAddressCity;MailingAddressCountry;"
    "MailingAddressPostalCode;MailingAddressPostOfficeBox;MailingAddressState;"
    "MailingAddressStreet;OfficeLocation;Profession;Spouse;ManagerName;User1;User2;User3;User4;"
    "WebPage";

std::vector<std::string> DefaultMFieldEntries() {
  std::vector<std::string> out;
  std::string_view rest = kDefaultMFieldEntries;
  for (;;) {
    const size_t semi = rest.find(';');
    out.emplace_back(rest.substr(0, semi));
    if (semi == std::string_view::npos)
      break;
    rest.remove_prefix(semi + 1);
  }
  return out;
}

bool IsRepeatedAddressField(const std::string& name) {
  return name == "HomeAddress" || name == "BusinessAddress" || name == "MailingAddress";
}

com::Variant VectorToVariant(const std::vector<std::string>& texts) {
  com::SafeArray array({com::SafeArray::Bound{0, static_cast<int32_t>(texts.size()) - 1}});
  for (size_t i = 0; i < texts.size(); ++i)
    array[static_cast<int32_t>(i)] = texts[i];
  return com::Variant(std::move(array));
}

namespace {

com::ObjectPtr ControlsOf(const com::ObjectPtr& popup) {
  if (!popup)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return com::CallByName(popup, "Controls", com::CallKind::Method).AsObject();
}

// Deletes every control of the pop-up, from the last down to the first.
void DeleteAllControls(const com::ObjectPtr& popup) {
  com::ObjectPtr controls = ControlsOf(popup);
  const int32_t count =
      runtime::CLng(com::CallByName(controls, "Count", com::CallKind::PropertyGet));
  for (int32_t i = count; i >= 1; --i) {
    com::ObjectPtr control = com::CallByName(controls, "Item", com::CallKind::Method, i).AsObject();
    com::CallByName(control, "Delete", com::CallKind::Method);
  }
}

// The current item's entry id of the wrapped window.
std::string CurrentEntryId(const outlook::InspectorPtr& inspector) {
  com::ObjectPtr item = inspector->CurrentItem();
  return runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
}

// The wizard's source is a file. Reading the option buttons of a wizard
// that is not loaded would load one (a hidden wizard of its own in this
// apartment, whose later unload would clear the merge state): a wizard that
// is not loaded has no file source to offer.
bool WizardHasFileSource() {
  if (!forms::HasDefault<wizard::frmWizard>())
    return false;
  wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
  if (!wiz.IsLoaded())
    return false;
  return wiz.IsFileSourceSelected();
}

// In another apartment (Word's) the menu's refresh first brings this
// apartment's globals in line with Outlook's main apartment. In Outlook's
// own apartment that copy would write the globals onto themselves: it is
// left out, so the refresh there needs no connection object.
void MainApartmentStateFetch() {
  if (com::AsProxy(common::OutlookAppEnsure()))
    BridgeStateFetch();
}

}  // namespace

// --- DynamicMenuItem ------------------------------------------------------------

DynamicMenuItem::DynamicMenuItem() {
  Members().Property(
      "aControl", [this] { return com::Variant(aControl()); },
      [this](const com::Variant& v) { SetaControl(v.AsObject()); });
}

void DynamicMenuItem::SetaControl(const com::ObjectPtr& anyControl) {
  const int32_t type =
      anyControl ? runtime::CLng(com::CallByName(anyControl, "Type", com::CallKind::PropertyGet))
                 : 0;
  if (type != 1) {
    m_objControl = anyControl;
    return;
  }
  myButton = anyControl;
  click_ = outlook::EventConnection();
  if (auto button = std::dynamic_pointer_cast<office::CommandBarButton>(anyControl)) {
    click_ = button->Click().Connect([this](const office::CommandBarButtonPtr& ctrl, bool& cancel) {
      myButton_Click(ctrl, cancel);
    });
  }
}

com::ObjectPtr DynamicMenuItem::aControl() const {
  return myButton ? myButton : m_objControl;
}

void DynamicMenuItem::myButton_Click(const com::ObjectPtr& ctrl, bool&) {
  auto control = std::dynamic_pointer_cast<office::CommandBarControl>(ctrl);
  common::InsertMergeFieldFromMenu(control, com::ObjectPtr(window_.lock()));
}

// --- The wrapper's menu members ---------------------------------------------------

void clsInspWrap::AddMenuEntry(const std::string& name, bool reInit) {
  com::ObjectPtr controls = ControlsOf(m_popMField);
  com::ObjectPtr button =
      com::CallByName(controls, "Add", com::CallKind::Method, static_cast<int32_t>(1)).AsObject();
  com::CallByName(button, "Caption", com::CallKind::PropertyPut, name);
  com::CallByName(button, "Tag", com::CallKind::PropertyPut, name + m_strTagSuffix);
  AddButtonHandler(button, reInit);
}

com::ObjectPtr clsInspWrap::WordMFieldPopup() const {
  return WordToolbarControl(kWordMFieldCaption);
}

void clsInspWrap::FillMFieldPopup() {
  if (m_blnWordEditor)
    m_popMField = WordMFieldPopup();
  const std::vector<std::string> entries = DefaultMFieldEntries();
  DeleteAllControls(m_popMField);
  for (const std::string& entry : entries)
    AddMenuEntry(entry, false);
}

void clsInspWrap::AddButtonHandler(const com::ObjectPtr& aButton, bool reInit) {
  if (reInit || !m_colMenuHandlers)
    m_colMenuHandlers = std::make_shared<std::vector<std::shared_ptr<DynamicMenuItem>>>();
  auto handler = std::make_shared<DynamicMenuItem>();
  handler->SetaControl(aButton);
  handler->SetComposeWindow(m_objInsp);
  m_colMenuHandlers->push_back(std::move(handler));
}

void clsInspWrap::AddOutlookFieldNameEntries() {
  // The wizard's list is taken whole: its count accessor gives the upper bound.
  wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
  const int32_t last = wiz.varOutlookFieldNames_GetCount();
  for (int32_t i = wiz.varOutlookFieldNames_GetLBound(); i <= last; ++i) {
    int32_t index = i;
    const std::string name = wiz.varOutlookFieldNames_GetItem(index);
    if (i > 11 && IsRepeatedAddressField(name))
      continue;
    AddMenuEntry(name, i == 0);
    if (i == 11)
      AddMenuEntry(std::string(common::kMFieldSeparatorCaption), false);
  }
}

void clsInspWrap::AddWizardFileFieldEntries() {
  wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
  const int32_t last = wiz.varFieldList_GetCount() - 3;
  for (int32_t i = wiz.varFieldList_GetLBound(); i <= last; ++i) {
    int32_t index = i;
    AddMenuEntry(wiz.varFieldList_GetItem(index), i == 0);
  }
}

com::Variant clsInspWrap::SetMFieldValues(const com::Variant& varFieldList,
                                          bool blnExternalFileSource, bool blnUpdateOnCancel) {
  // 1. This apartment's globals in line with Outlook's main apartment (the
  // bridge object is needed for nothing else here).
  MainApartmentStateFetch();
  const common::AppGlobals& g = common::Globals();

  // 2. Nothing to do without a wizard, unless the wizard was cancelled.
  if (!blnUpdateOnCancel && !g.gWizardLoaded)
    return {};

  // 3. The toolbar's state.
  const bool wordPath = common::GetOutlookVersionNumber() < 12 && m_blnWordEditor;
  if (wordPath)
    SetToolbarWordButtons();
  else
    SetToolbarButtonButton();

  const bool listGiven = !varFieldList.IsEmpty();
  if (wordPath) {
    // 4. The Word template's menu.
    const bool ext = blnExternalFileSource;
    m_popMField = WordMFieldPopup();
    if (common::IsWizardEmail(CurrentEntryId(m_objInsp)) && ext) {
      DeleteAllControls(m_popMField);
      if (listGiven) {
        // Errors ignored: the last three elements are the flag columns.
        try {
          const com::SafeArray& list = varFieldList.AsArray();
          for (int32_t i = list.LBound(); i <= list.UBound() - 3; ++i) {
            try {
              AddMenuEntry(runtime::CStr(list[i]), i == 0);
            } catch (const com::ComError&) {
            }
          }
        } catch (const com::ComError&) {
        }
      } else {
        AddWizardFileFieldEntries();
      }
      return {};
    }
    DeleteAllControls(m_popMField);
    if (!listGiven) {
      AddOutlookFieldNameEntries();
      return {};
    }
    // A list that is no array, or an empty one, leaves the menu empty.
    const com::SafeArray* list = nullptr;
    try {
      list = &varFieldList.AsArray();
      (void)(*list)[list->UBound()];
    } catch (const com::ComError&) {
      return {};
    }
    for (int32_t i = list->LBound(); i <= list->UBound(); ++i) {
      const std::string name = runtime::CStr((*list)[i]);
      if (!ext && i > 11 && IsRepeatedAddressField(name))
        continue;
      AddMenuEntry(name, i == 0);
    }
    return {};
  }

  // 5. The add-in's own toolbar: the passed list is not used.
  DeleteAllControls(m_popMField);
  const bool ext = WizardHasFileSource();
  if (common::IsWizardEmail(CurrentEntryId(m_objInsp)) && ext)
    AddWizardFileFieldEntries();
  else
    AddOutlookFieldNameEntries();
  return {};
}

void clsInspWrap::Set_varFieldListToFillOnInspt(const com::Variant& arrFieldsToSet,
                                                bool blnExtFileSource) {
  const com::SafeArray& source = arrFieldsToSet.AsArray();
  const int16_t n = runtime::CInt(com::Variant(source.UBound()));
  std::vector<std::string> list;
  list.reserve(n >= 0 ? static_cast<size_t>(n) + 1 : 0);
  for (int32_t i = 0; i <= n; ++i)
    list.push_back(runtime::CStr(source[i]));
  varFieldListToFillOnInspt = std::move(list);
  m_blnExtFileSource = blnExtFileSource;
}

}  // namespace corvane::host
