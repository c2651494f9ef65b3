// Update_frmWizard_fromOutlookSession (see wizard_state_copy.h). Every read
// goes by name to the main apartment's wizard ("source"); every write goes
// to this apartment's own ("local").
#include "wizard/wizard_state_copy.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/cls_case.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

using com::CallKind;

// The review grid's height for an Outlook contacts source and for every
// other source, and the gap to the count label below it (twips).
constexpr int32_t kContactsGridHeight = 2140;
// The label under the grid moves with this height: SelectedRecipients are counted at Top + 2140 +
// 100 for Outlook contacts and at Top + 3110 + 100 for every other source.
constexpr int32_t kOtherGridHeight = 3110;
constexpr int32_t kCountLabelGap = 100;

// Queued window messages of this thread run here, so handlers of the local wizard can run between
// two copied values, while it is only partly filled.
void Pump() {
  runtime::DoEvents();
}

// Each argument is wrapped in its own Variant, so Get(headers, "Item", 2) asks by name for the
// Item property with the one index 2. An error raised by the call passes straight through to the
// caller.
template <class... A>
com::Variant Get(const com::ObjectPtr& object, std::string_view name, A&&... args) {
  if constexpr (sizeof...(A) == 0)
    return com::CallByName(object, name, CallKind::PropertyGet);
  else
    return com::CallByName(object, name, CallKind::PropertyGet, com::Variant(args)...);
}

// An absent object becomes an error here instead of a null pointer passed on to the next read.
// Nothing below catches it, so it ends the whole copy before the source wizard is closed.
com::ObjectPtr Part(const com::ObjectPtr& object, std::string_view name) {
  com::ObjectPtr part = Get(object, name).AsObject();
  if (!part)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return part;
}

std::string Text(const com::ObjectPtr& object, std::string_view name) {
  return runtime::CStr(Get(object, name));
}

int32_t Number(const com::ObjectPtr& object, std::string_view name) {
  return runtime::CLng(Get(object, name));
}

// The source's control `control`, property `property`.
com::Variant ControlValue(const com::ObjectPtr& source, std::string_view control,
                          std::string_view property) {
  return Get(Part(source, control), property);
}

bool OptionSet(const com::ObjectPtr& source, std::string_view option) {
  return runtime::CBool(ControlValue(source, option, "Value"));
}

// Step 3: the first source kind set in the source, set here too.
void SourceKindCopy(const com::ObjectPtr& source, frmWizard& local) {
  // The order of this table carries meaning: positions 0 and 1 bring the public-folders box along,
  // 4 to 6 the file path, and 2 and 3 nothing more. A kind inserted in the middle shifts the index
  // tests below.
  const std::array<std::pair<const char*, forms::OptionButton*>, 7> kinds = {{
      {"optOutlookContacts", &local.optOutlookContacts},
      {"optDistList", &local.optDistList},
      {"optGAL", &local.optGAL},
      {"optGALAddrBk", &local.optGALAddrBk},
      {"optExcelFile", &local.optExcelFile},
      {"optCSV", &local.optCSV},
      {"optAccessFile", &local.optAccessFile},
  }};
  // If no kind is set in the source, the loop ends without a write and the local wizard keeps the
  // choice it loaded with.
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!OptionSet(source, kinds[i].first))
      continue;
    kinds[i].second->SetValue(true);
    if (i <= 1)
      local.chkPublicFolders.SetValue(
          runtime::CLng(ControlValue(source, "chkPublicFolders", "Value")));
    else if (i >= 4)
      local.txtFilePath.SetText(Text(Part(source, "txtFilePath"), "Text"));
    return;
  }
}

// Step 4: the source list's column headers and items, in order.
void SourceListCopy(const com::ObjectPtr& source, frmWizard& local) {
  Pump();
  forms::ListView& list = local.lstViewSource;
  list.ListItems().Clear();
  list.ColumnHeaders().Clear();
  const com::ObjectPtr sourceList = Part(source, "lstViewSource");
  const com::ObjectPtr headers = Part(sourceList, "ColumnHeaders");
  // The count is kept for the items as well, where it tells how many sub-items each row has.
  const int32_t headerCount = Number(headers, "Count");
  // Headers and items are numbered from 1, unlike the combo box entries in EntriesAppend, which
  // are numbered from 0.
  for (int32_t i = 1; i <= headerCount; ++i) {
    const com::ObjectPtr header = Get(headers, "Item", i).AsObject();
    const int32_t width = Number(header, "Width");
    auto added = list.ColumnHeaders().Add(0, "", Text(header, "Text"), width);
    added->Width = width;
    Pump();
  }
  Pump();
  const com::ObjectPtr items = Part(sourceList, "ListItems");
  const int32_t itemCount = Number(items, "Count");
  for (int32_t i = 1; i <= itemCount; ++i) {
    const com::ObjectPtr item = Get(items, "Item", i).AsObject();
    auto added = list.ListItems().Add(0, Text(item, "Key"), Text(item, "Text"));
    // The first column is the item's own text, so three headers mean sub-items 1 and 2. With one
    // header or none the loop does not run.
    for (int32_t sub = 1; sub <= headerCount - 1; ++sub)
      added->SetSubItems(sub, runtime::CStr(Get(item, "SubItems", sub)));
    added->Tag = Text(item, "Tag");
    // The item just added (in a sorted list the i-th may be another).
    if (runtime::CBool(Get(item, "Checked")))
      added->Checked = true;
    Pump();
  }
}

// Clears the local list, then appends the source's entries in order.
void EntriesAppend(const com::ObjectPtr& sourceCombo, forms::ComboBox& local) {
  const int32_t count = Number(sourceCombo, "ListCount");
  for (int32_t i = 0; i < count; ++i) {
    local.AddItem(runtime::CStr(Get(sourceCombo, "List", i)));
    Pump();
  }
}

// Step 7: the e-mail, name and company fields: entries and choice.
void FieldChoicesCopy(const com::ObjectPtr& source, frmWizard& local) {
  Pump();
  const std::array<std::pair<const char*, forms::ComboBox*>, 3> combos = {{
      {"cboEmail", &local.cboEmail},
      {"cboName", &local.cboName},
      {"cboCompany", &local.cboCompany},
  }};
  for (const auto& [name, combo] : combos) {
    const com::ObjectPtr sourceCombo = Part(source, name);
    // The emptying belongs here because EntriesAppend only adds behind what the list already
    // holds. A leftover entry would shift every position and make the copied ListIndex point at
    // the wrong field.
    combo->Clear();
    EntriesAppend(sourceCombo, *combo);
    // The choice is a position, so it can be set only once the entries stand in the source's
    // order: index 3 means the fourth entry on both sides.
    combo->SetListIndex(Number(sourceCombo, "ListIndex"));
    Pump();
  }
}

// Step 11: the review page's layout and, for Outlook contacts, the
// category controls.
void ReviewPageCopy(const com::ObjectPtr& source, frmWizard& local) {
  // This reads the local option, which SourceKindCopy has already set from the source. A
  // distribution list is not counted as contacts here and gets the taller grid without the
  // category controls.
  const bool contacts = local.optOutlookContacts.Value();
  const int32_t height = contacts ? kContactsGridHeight : kOtherGridHeight;
  local.dgVDataViewOnly.SetHeight(height);
  // The label is placed from the new height, so it stays 100 twips below the grid in both layouts.
  local.lblViewOnlyContactsCount.SetTop(local.dgVDataViewOnly.Top() + height + kCountLabelGap);
  local.pctCategory.SetVisible(contacts);
  if (!contacts)
    return;
  // The index goes in before the switch below, which reads it back from the local control to
  // decide whether the category box can be used.
  local.cboCategorySave.SetListIndex(Number(Part(source, "cboCategorySave"), "ListIndex"));
  const com::ObjectPtr sourceCategories = Part(source, "cboSaveDeleteCat");
  EntriesAppend(sourceCategories, local.cboSaveDeleteCat);
  local.cboSaveDeleteCat.SetText(Text(sourceCategories, "Text"));
  // Choice 0 needs no category and disables the box; 1 and 2 enable it. With another index, such
  // as -1 for no choice, the box keeps the state it had.
  switch (local.cboCategorySave.ListIndex()) {
    case 0:
      local.cboSaveDeleteCat.SetEnabled(false);
      break;
    case 1:
    case 2:
      local.cboSaveDeleteCat.SetEnabled(true);
      break;
    default:
      break;
  }
}

}  // namespace

// The steps build on each other. The kind copied in step 3 decides which file step 6 reopens and
// which layout step 11 applies, and the preview page is entered only after the lists, fields and
// tags are in place. No error is caught here, so a failed step also skips the closing call at the
// end.
void Update_frmWizard_fromOutlookSession(com::ObjectPtr& objConnect) {
  // 1.
  com::ObjectPtr source =
      com::CallByName(objConnect, "GetOutlookSession_frmWizard", CallKind::Method).AsObject();
  if (!source)
    return;
  // 2.
  frmWizard& local = forms::Default<frmWizard>();
  // Loading comes before any copying because Form_Load fills in starting values of its own: cases,
  // filter, field choices and the grid's tag. Run later, it would overwrite what was copied.
  local.Load();
  Pump();
  // 3, 4.
  SourceKindCopy(source, local);
  SourceListCopy(source, local);
  // 5. The filter and the cases are the main apartment's objects.
  local.gclsAdvFilter =
      com::ObjectBehindAs<savedata::clsAdvFilter>(Get(source, "gclsAdvFilter").AsObject());
  local.gclsCase = com::ObjectBehindAs<savedata::clsCASE>(Get(source, "gclsCase").AsObject());
  // Both flags describe how the source's case and filter objects were loaded, so they travel with
  // those objects. The values Form_Load set here belong to the objects just replaced.
  local.gCaseEmailCorrupt = runtime::CBool(Get(source, "gCaseEmailCorrupt"));
  local.gAdvFilterEmailCorrupt = runtime::CBool(Get(source, "gAdvFilterEmailCorrupt"));
  // 6. The file source reopened here, with the source's column map.
  if (local.optAccessFile.Value())
    local.LoadAccessFileFromWord();
  else if (local.optExcelFile.Value() || local.optCSV.Value())
    local.LoadExcelFileFromWord();
  // The source's column map is handed over after the reopening, so it is the last one set.
  if (local.IsFileSourceSelected()) {
    local.Set_oclsExtFileInfo(
        com::CallByName(source, "Get_oclsExtFileInfo", CallKind::Method).AsObject());
  }
  // 7, 8.
  FieldChoicesCopy(source, local);
  local.GetVaribles_4Word();
  // 9.
  const com::ObjectPtr showAll = Part(source, "chkShowAllFields");
  // The tag is copied along with the value, since code that reads the control's tag would
  // otherwise see the one from this wizard's own load.
  local.chkShowAllFields.SetValue(Number(showAll, "Value"));
  local.chkShowAllFields.SetTag(Text(showAll, "Tag"));
  local.chkShowDuplicates.SetValue(
      runtime::CLng(ControlValue(source, "chkShowDuplicates", "Value")));
  local.lblSelected.SetCaption(runtime::CStr(ControlValue(source, "lblSelected", "Caption")));
  const com::ObjectPtr doNotSend = Part(source, "lblDoNotSendToListCountStatus");
  local.lblDoNotSendToListCountStatus.SetCaption(Text(doNotSend, "Caption"));
  local.lblDoNotSendToListCountStatus.SetTag(Text(doNotSend, "Tag"));
  // 10.
  Pump();
  // Form_Load left this tag at "0"; the source's value has to replace it before the step change
  // below.
  local.dgVData.SetTag(runtime::CStr(ControlValue(source, "dgVData", "Tag")));
  Pump();
  // 11.
  ReviewPageCopy(source, local);
  // 12.
  Pump();
  int16_t preview = kPagePreview;
  local.setStep_WordEditor(preview);
  // This function's reference to the source wizard is given up before the bridge is asked to close
  // it. Closing comes last because every step above reads from that wizard.
  source.reset();
  com::CallByName(objConnect, "CloseOutlookSession_frmWizard", CallKind::Method);
}

}  // namespace corvane::wizard
