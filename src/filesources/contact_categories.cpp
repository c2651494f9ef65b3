// The category list of the loaded Outlook contacts and the saving of the
// listed contacts as a category (page 5): collecting, de-duplicating and
// sorting the names, finding, appending and removing one name in a
// contact's Categories text, the action combo and the save.
//
// Two places deliberately differ from the plain reading of the rules:
// - ContactCategoryFind goes on with the next occurrence when one is not
//   preceded by a comma ("Bus" in "MyBus, Bus" is found at 8), so that
//   ContactCategoryAdd never appends a name the contact already has.
// - ContactCategoryRemove finds the stored spelling of the name without
//   regard to case and removes every entry equal to it, as every other rule
//   here ignores case: replacing the category "business" also takes
//   "Business" from the contacts that are no longer ticked.
#include "filesources/contact_categories.h"

#include <utility>

#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "recipients/contact_field_index.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

namespace {

constexpr const char* kSafeContactItemProgId = "crvRedemption.crvSafecontactItem";
constexpr int32_t kListNameWidth = 250;

// "Error 5: Invalid procedure call or argument" with the information icon,
// titled with the procedure's name and the application title.
void ShowProcedureError(const char* procedure) {
  const com::ComError error = common::CurrentError(procedure);
  forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                std::string(procedure) + " - " + common::AppTitle());
}

std::string FieldText(const com::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? std::string() : runtime::CStr(value);
}

// The entry of the comma-separated list that equals the name without regard
// to case, as it is stored (trimmed); "" when there is none.
std::string StoredSpelling(const std::string& list, const std::string& name) {
  for (const std::string& entry : runtime::Split(list, ",")) {
    std::string trimmed = runtime::Trim(entry);
    if (runtime::UCase(trimmed) == runtime::UCase(name))
      return trimmed;
  }
  return std::string();
}

}  // namespace

void CategoryArray::Reset() {
  names_.assign(1, std::string());
  upperCounts_.clear();
  Count(names_.front(), 1);
}

void CategoryArray::Count(const std::string& name, int delta) {
  const std::string key = runtime::UCase(name);
  if (delta > 0) {
    ++upperCounts_[key];
    return;
  }
  auto it = upperCounts_.find(key);
  if (it != upperCounts_.end() && --it->second == 0)
    upperCounts_.erase(it);
}

bool CategoryArray::Contains(const std::string& name) const {
  return upperCounts_.find(runtime::UCase(name)) != upperCounts_.end();
}

void CategoryArray::Add(const std::string& name) {
  // 1.
  if (!names_.empty() && names_.front().empty()) {
    Count(names_.front(), -1);
    names_.front() = name;
    Count(name, 1);
    return;
  }
  // 2.
  if (Contains(name))
    return;
  // 3.
  names_.push_back(name);
  Count(name, 1);
}

void CategoryArray::SetElements(std::vector<std::string> names) {
  names_ = std::move(names);
  upperCounts_.clear();
  for (const std::string& name : names_)
    Count(name, 1);
}

void ArraySortTexts(std::vector<std::string>& texts) {
  if (texts.size() < 2)
    return;
  std::vector<std::string> upper;
  upper.reserve(texts.size());
  for (const std::string& t : texts)
    upper.push_back(runtime::UCase(t));
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      // UTF-8 bytes compared unsigned order as the code points do.
      if (upper[i] > upper[j]) {
        std::swap(upper[i], upper[j]);
        std::swap(texts[i], texts[j]);
      }
    }
  }
}

std::string PreviousCharacter(const std::string& text) {
  const std::string trimmed = runtime::Trim(text);
  return trimmed.empty() ? std::string() : runtime::Right(trimmed, 1);
}

std::string NextCharacter(const std::string& text) {
  const std::string trimmed = runtime::Trim(text);
  return trimmed.empty() ? std::string() : runtime::Left(trimmed, 1);
}

std::string ListNameCreate(const std::string& name, int16_t index) {
  std::string padded = runtime::Left(name, kListNameWidth);
  padded += runtime::Space(kListNameWidth - runtime::Len(padded));
  return padded + std::to_string(index);
}

int32_t GetListId(const std::string& text) {
  if (runtime::Len(text) <= kListNameWidth)
    return 0;
  return static_cast<int32_t>(runtime::Val(runtime::Mid(text, kListNameWidth + 1)));
}

std::string GetAllFields() {
  std::string all;
  for (int32_t i = 0; i < recipients::kContactFieldCount; ++i) {
    if (i > 0)
      all += ";";
    all += recipients::ContactFieldName(i);
  }
  return all;
}

}  // namespace corvane::filesources

namespace corvane::wizard {

namespace {

constexpr int32_t kActionNone = 0;
constexpr int32_t kActionAdd = 1;
constexpr int32_t kActionReplace = 2;
constexpr int16_t kPageConfirmList = 5;

}  // namespace

void frmWizard::ContactCategoriesDesign() {
  // The combo's items and places come with the page's design; the name box
  // opens only for an action that needs a name.
  cboSaveDeleteCat.SetEnabled(false);
  cboCategorySave.OnClick = [this] { cboCategorySave_Click(); };
}

void frmWizard::CategoryListLoad(filesources::CategoryArray& strArray,
                                 std::string& strCategoryFull) {
  try {
    // 1.
    strCategoryFull = filesources::FieldText(m_Rs->Fields("Categories").Value());
    int32_t position = 1;
    // 2.
    while (position != 0) {
      const std::string name = ContactCategoryNext(strCategoryFull, position);
      if (!name.empty())
        AddToArray(strArray, name);
    }
  } catch (...) {
    filesources::ShowProcedureError("CategoryListLoad");
  }
}

std::string frmWizard::ContactCategoryNext(const std::string& strCategories, int32_t& intStart) {
  try {
    // 1.
    const int64_t comma = runtime::InStr(intStart, strCategories, ",");
    // 2.
    if (comma > 0) {
      std::string name = runtime::Trim(runtime::Mid(strCategories, intStart, comma - intStart));
      intStart = static_cast<int32_t>(comma + 1);
      return name;
    }
    // 3.
    std::string name = runtime::Trim(runtime::Mid(strCategories, intStart));
    intStart = 0;
    return name;
  } catch (...) {
    // The text cannot be read on: the caller's walk ends here.
    intStart = 0;
    filesources::ShowProcedureError("ContactCategoryNext");
    return std::string();
  }
}

void frmWizard::AddToArray(filesources::CategoryArray& strArray, const std::string& strItem) {
  strArray.Add(strItem);
}

void frmWizard::SortArray(filesources::CategoryArray& strArray, bool blnAsc) {
  std::shared_ptr<ado::Recordset> rs;
  try {
    // 1.
    rs = ado::Recordset::Create();
    rs->Fields().Append("strCategory", ado::DataType::adVarChar, 1000);
    rs->Open();
    const std::vector<std::string> names = {"strCategory"};
    for (const std::string& category : strArray)
      rs->AddNew(names, std::vector<com::Variant>{com::Variant(category)});
    // 2.
    rs->SetSort(blnAsc ? "strCategory ASC" : "strCategory DESC");
    // 3. Read into a new list first, so that a failure half-way leaves the
    // list whole for the fallback.
    std::vector<std::string> sorted;
    sorted.reserve(strArray.size());
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
      sorted.push_back(filesources::FieldText(rs->Fields("strCategory").Value()));
    if (sorted.size() != strArray.size())
      throw com::ComError(com::err::kSubscriptOutOfRange, "SortArray");
    strArray.SetElements(std::move(sorted));
  } catch (...) {
    // 4.
    ArraySort(strArray);
  }
  if (rs && rs->State() == ado::adStateOpen) {
    try {
      rs->Close();
    } catch (...) {
    }
  }
}

void frmWizard::ArraySort(filesources::CategoryArray& strArray) {
  try {
    std::vector<std::string> texts = strArray.Names();
    filesources::ArraySortTexts(texts);
    strArray.SetElements(std::move(texts));
  } catch (...) {
    filesources::ShowProcedureError("ArraySort");
  }
}

int16_t frmWizard::ContactCategoryFind(const std::string& strCategories,
                                       const std::string& strContactCategory) {
  // An empty name stands nowhere (and would never move the search on).
  if (strContactCategory.empty())
    return 0;
  const int64_t length = runtime::Len(strContactCategory);
  // 1.
  int64_t position = 1;
  for (;;) {
    // 2.
    const int64_t found =
        runtime::InStr(position, strCategories, strContactCategory, runtime::Compare::Text);
    if (found == 0)
      return 0;
    // 3. An occurrence inside another name (not after a comma) is passed
    // over like one followed by another character.
    const bool startsEntry = found == 1 || filesources::PreviousCharacter(
                                               runtime::Left(strCategories, found - 1)) == ",";
    // 4.
    if (startsEntry) {
      const std::string next =
          filesources::NextCharacter(runtime::Mid(strCategories, found + length));
      if (next.empty() || next == ",") {
        if (found > INT16_MAX)
          throw com::ComError(com::err::kOverflow, "ContactCategoryFind");
        return static_cast<int16_t>(found);
      }
    }
    // 5.
    position = found + length;
  }
}

void frmWizard::ContactCategoryAdd(safeitems::SafeContactItem& contact,
                                   const std::string& strNewCategory) {
  // 1.
  const std::string name = runtime::Trim(strNewCategory);
  const std::string old = contact.Categories();
  // 2.
  if (ContactCategoryFind(old, name) != 0)
    return;
  // 3.
  contact.SetCategories(old + (old.empty() ? "" : ", ") + name);
  try {
    contact.Save();
  } catch (...) {
    // 4.
    const com::ComError error = common::CurrentError("ContactCategoryAdd");
    forms::MsgBox("Error : " + std::to_string(error.Number()) + error.Description(),
                  forms::vbExclamation, "ContactCategoryAdd - " + common::AppTitle());
  }
}

void frmWizard::ContactCategoryRemove(safeitems::SafeContactItem& contact,
                                      const std::string& strCategory) {
  // 1.
  std::string name = runtime::Trim(strCategory);
  const std::string old = runtime::Trim(contact.Categories());
  std::string list = old;
  for (std::string stored = filesources::StoredSpelling(list, name); !stored.empty();
       stored = filesources::StoredSpelling(list, name)) {
    list = runtime::CStr(common::CsvListItemRemove(list, stored));
  }
  // 2.
  if (list == old)
    return;
  contact.SetCategories(list);
  contact.Save();
}

void frmWizard::SaveCategory() {
  const int32_t action = cboCategorySave.ListIndex();
  const std::string category = cboSaveDeleteCat.Text();
  // 1.
  common::RedemptionCleanup();
  auto contact = std::dynamic_pointer_cast<safeitems::SafeContactItem>(
      com::CreateObject(filesources::kSafeContactItemProgId));
  if (!contact)
    throw com::ComError(com::err::kTypeMismatch, "frmWizard.SaveCategory");
  // 2. The rows the recipient grid lists.
  m_Rs->SetFilter("");
  if (chkShowDuplicates.Value() == forms::vbChecked)
    m_Rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True'");
  else
    m_Rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False'");
  const outlook::NameSpacePtr session =
      outlook::As<outlook::Application>(common::OutlookAppEnsure())->GetNamespace("MAPI");
  // 3.
  const int32_t count = m_Rs->RecordCount();
  for (int32_t row = 1; row <= count; ++row) {
    m_Rs->SetAbsolutePosition(row);
    const std::string entryId = filesources::FieldText(m_Rs->Fields("EntryID").Value());
    contact->SetItem(session->GetItemFromID(entryId));
    if (action == kActionReplace)
      ContactCategoryRemove(*contact, category);
    if (filesources::FieldText(m_Rs->Fields(kTickedColumn).Value()) == "True")
      ContactCategoryAdd(*contact, category);
  }
  // 4.
  m_Rs->SetFilter("Orvath_CRV_Ticked='True'");
}

void frmWizard::cboCategorySave_Click() {
  switch (cboCategorySave.ListIndex()) {
    case kActionNone:
      cboSaveDeleteCat.SetEnabled(false);
      return;
    case kActionAdd:
      cboSaveDeleteCat.SetEnabled(true);
      return;
    case kActionReplace:
      if (intCurrentStep == kPageConfirmList) {
        const int32_t answer = forms::MsgBox(
            "You have chosen to REPLACE the existing category with the currently selected "
            "contacts.\r\n\r\nExisting contacts in the category who are not shown above will be "
            "removed from this category. This process cannot be undone.\r\n\r\nContinue?",
            forms::vbQuestion + forms::vbYesNo,
            "Replace existing category - " + common::AppTitle());
        if (answer == forms::vbNo) {
          cboSaveDeleteCat.SetText("");
          cboCategorySave.SetListIndex(kActionNone);
          return;
        }
      }
      cboSaveDeleteCat.SetEnabled(true);
      return;
    default:
      return;
  }
}

}  // namespace corvane::wizard
