// The merge's attachment, CC and BCC fields chosen in frmAdditionalFields,
// whose first tab also edits the wizard's e-mail, name and company pickers;
// the two links that open it, and the hover reset around page 2's link.
//
// An attachment entry is the decimal text of an index into varFieldList.
// For a file source that is the field's list position; for an Outlook source
// the list leaves out strName (index 0) and seven fields no message carries
// as an attachment path, so a list position and its field index differ by
// the offsets of FieldIndexOfPosition.
#include "wizard/frm_wizard.h"

#include <array>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "preview/frm_additional_fields.h"

namespace corvane::wizard {

namespace {

// The Outlook fields the attachment list does not offer.
constexpr std::array<const char*, 7> kNotAttachable = {
    "EntryID",           "Categories",        "Anniversary",      "Birthday",
    "Email1AddressType", "Email2AddressType", "Email3AddressType"};

bool IsAttachable(const std::string& name) {
  const std::string trimmed = runtime::Trim(name);
  for (const char* excluded : kNotAttachable) {
    if (trimmed == excluded)
      return false;
  }
  return true;
}

// The list position of an Outlook field index, by the offsets of the fixed
// Outlook field order (index 0 and 10, 11, 17, 28, 53, 59, 60 have none).
int32_t OutlookListPosition(int32_t index) {
  if (index <= 9)
    return index - 1;
  if (index <= 16)
    return index - 3;
  if (index <= 27)
    return index - 4;
  if (index <= 52)
    return index - 5;
  return index - 6;
}

bool NoAttachmentFields(const std::vector<std::string>& fields) {
  return fields.empty() || (fields.size() == 1 && fields.front().empty());
}

// Shows `text` in a picker; the first item when the picker refuses it.
void PickerShow(forms::ComboBox& picker, const std::string& text) {
  if (!text.empty()) {
    try {
      picker.SetText(text);
      return;
    } catch (const com::ComError&) {
      // not among its items: its first item stands instead
    }
  }
  picker.SetListIndex(0);
}

// The picker's choice: "" for its first item ("none"), else its text trimmed.
std::string PickerChoice(const forms::ComboBox& picker) {
  return picker.ListIndex() == 0 ? std::string() : runtime::Trim(picker.Text());
}

}  // namespace

void frmWizard::AdditionalFieldsDesign() {
  lblAttachCCBCCLink.OnClick = [this] { lblAttachCCBCCLink_Click(); };
  lblAttachCCBCCLink1.OnClick = [this] { lblAttachCCBCCLink1_Click(); };
  pctListBy.OnMouseMove = [this](int32_t, int32_t, float, float) { pctListBy_MouseMove(); };
}

void frmWizard::pctListBy_MouseMove() {
  lblAttachCCBCCLink.SetForeColor(kLinkRestColour);
}

void frmWizard::lblAttachCCBCCLink_Click() {
  CC_BCC_Attach_Select(1);
}

void frmWizard::lblAttachCCBCCLink1_Click() {
  CC_BCC_Attach_Select(2);
}

void frmWizard::CC_BCC_Attach_Select(int16_t tab) {
  preview::frmAdditionalFields& dialog = forms::Default<preview::frmAdditionalFields>();
  dialog.Load();
  const bool fileSource = IsFileSourceSelected();
  const int32_t first = varFieldList_GetLBound();
  const int32_t last = varFieldList_GetCount();
  // Outlook: the field index behind each list position.
  std::vector<std::string> fieldIndexOfPosition;
  dialog.lstAttachments.Clear();
  if (fileSource) {
    // The file's fields, without the three flag columns at the end.
    forms::ComboBox* pickers[] = {&dialog.cboBCC, &dialog.cboCC, &dialog.cboEmail, &dialog.cboName,
                                  &dialog.cboCompany};
    for (forms::ComboBox* picker : pickers)
      picker->Clear();
    dialog.cboCC.AddItem(" < NO CC >");
    dialog.cboBCC.AddItem(" < NO BCC >");
    dialog.cboName.AddItem(" < No Name >");
    dialog.cboCompany.AddItem(" < No Company >");
    for (int32_t i = first; i <= last - 3; ++i) {
      const std::string field = varFieldList_GetItem(i);
      dialog.lstAttachments.AddItem(field);
      for (forms::ComboBox* picker : pickers)
        picker->AddItem(field);
    }
    dialog.cboName.SetListIndex(0);
  } else {
    for (int32_t i = first + 1; i <= last; ++i) {
      const std::string field = varFieldList_GetItem(i);
      if (!IsAttachable(field))
        continue;
      dialog.lstAttachments.AddItem(field);
      fieldIndexOfPosition.push_back(std::to_string(i));
    }
    dialog.cboName.SetListIndex(3);  // "Default"
  }
  dialog.cboEmail.SetListIndex(0);
  dialog.cboCompany.SetListIndex(0);

  // The earlier choices; a choice that no longer fits is passed over.
  common::ResumeNext restore("CC_BCC_Attach_Select");
  if (!NoAttachmentFields(AttachmentFields)) {
    for (const std::string& stored : AttachmentFields) {
      restore.Step([&] {
        const int32_t index = runtime::CLng(com::Variant(stored));
        dialog.lstAttachments.SetSelected(fileSource ? index : OutlookListPosition(index), true);
      });
    }
  }
  restore.Step([&] { PickerShow(dialog.cboCC, CcFieldText); });
  restore.Step([&] { PickerShow(dialog.cboBCC, BccFieldText); });
  restore.Step([&] { dialog.cboEmail.SetText(cboEmail.Text()); });
  restore.Step([&] { dialog.cboName.SetText(cboName.Text()); });
  restore.Step([&] { dialog.cboCompany.SetText(cboCompany.Text()); });

  dialog.tsAttachCCBCC.SetSelectedItem(dialog.tsAttachCCBCC.Tabs().Item(tab));
  dialog.Show(forms::vbModal, *this);

  // Closed by its window frame, the dialog is gone: that changes nothing,
  // as Cancel does.
  if (dialog.IsLoaded() && !dialog.blnCancel) {
    CC_BCC_Attach_Clear(true);
    for (int32_t p = 0; p < dialog.lstAttachments.ListCount(); ++p) {
      if (!dialog.lstAttachments.Selected(p))
        continue;
      if (!NoAttachmentFields(AttachmentFields))
        AttachmentFields.emplace_back();
      AttachmentFields.back() =
          fileSource ? std::to_string(p) : fieldIndexOfPosition.at(static_cast<size_t>(p));
    }
    CC_BCC_Attach_SetBCC(PickerChoice(dialog.cboBCC));
    CC_BCC_Attach_SetCC(PickerChoice(dialog.cboCC));
    common::ResumeNext pickers("CC_BCC_Attach_Select");
    pickers.Step([&] { cboEmail.SetText(dialog.cboEmail.Text()); });
    pickers.Step([&] { cboName.SetText(dialog.cboName.Text()); });
    pickers.Step([&] { cboCompany.SetText(dialog.cboCompany.Text()); });
  }
  if (dialog.IsLoaded())
    dialog.Unload();
}

}  // namespace corvane::wizard
