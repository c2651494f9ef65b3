// The wizard's hand-over to a wizard in Word's apartment: the members that
// save its state into the _4Word globals (in Outlook's main apartment) and
// restore it in a rebuilt wizard (in Word's), the two that reopen a file
// source there, and the small members the resume roads use.
//
// Encodings of the globals, the same in both apartments: the attachment
// fields (decimal indexes into the field list) joined by ","; the source
// lists one "folder;list;store" entry per SelectedLists record from index 0
// (whose entry is ";;"), joined by ",". Entry ids and store ids are hex
// texts, so neither separator occurs inside an entry.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "filesources/cls_external_file_info.h"
#include "platform/access/access_classes.h"
#include "platform/access/application.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/dao/database.h"
#include "platform/dao/dbengine.h"
#include "platform/excel/application.h"
#include "platform/excel/excel_classes.h"
#include "platform/excel/workbook.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/cls_case.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kTickedFilter = "Orvath_CRV_Ticked='True'";

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos)
      return parts;
    start = at + 1;
  }
}

std::string JoinedBy(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      out += separator;
    out += parts[i];
  }
  return out;
}

// Runs a step; an error in it is dropped and the next step runs.
template <class F>
void Ignoring(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

std::string SourceListsEncode(const std::vector<frmWizard::SelectedListEntry>& lists) {
  std::vector<std::string> entries;
  entries.reserve(lists.size());
  for (const frmWizard::SelectedListEntry& e : lists)
    entries.push_back(e.FolderEntryID + ";" + e.ListEntryID + ";" + e.StoreID);
  return JoinedBy(entries, ',');
}

bool SourceListsDecode(const std::string& text, std::vector<frmWizard::SelectedListEntry>& lists) {
  std::vector<frmWizard::SelectedListEntry> decoded;
  for (const std::string& entry : SplitAt(text, ',')) {
    const std::vector<std::string> pieces = SplitAt(entry, ';');
    if (pieces.size() != 3)
      return false;
    decoded.push_back({pieces[2], pieces[0], pieces[1]});
  }
  lists = std::move(decoded);
  return true;
}

}  // namespace

bool frmWizard::IsListSourceSelected() const {
  return !(optAccessFile.Value() || optExcelFile.Value() || optCSV.Value() || optGAL.Value());
}

void frmWizard::SetVaribles_4Word() {
  common::AppGlobals& g = common::Globals();
  g.m_Rs_4Word = m_Rs;
  // The field list copied element by element into an array from 0.
  if (varFieldList.IsArray()) {
    const com::SafeArray& list = varFieldList.AsArray();
    com::SafeArray copy({com::SafeArray::Bound{0, list.UBound()}});
    for (int32_t i = list.LBound(); i <= list.UBound(); ++i)
      copy[i] = list[i];
    g.varFieldList_4Word = com::Variant(std::move(copy));
  } else {
    g.varFieldList_4Word = com::Variant();
  }
  g.gstrCC_4Word = CcFieldText;
  g.gstrBCC_4Word = BccFieldText;
  g.gstrAttach_4Word = JoinedBy(AttachmentFields, ',');
  // The lists of a file source or the Global Address List mean nothing:
  // the previous value stays.
  if (IsListSourceSelected())
    g.gstrSourceID_4Word = SourceListsEncode(SelectedLists);
}

void frmWizard::GetVaribles_4Word() {
  common::AppGlobals& g = common::Globals();
  // 1. The recordset itself: the editor's wizard works on the same rows.
  if (g.m_Rs_4Word) {
    auto rs = com::ObjectBehindAs<ado::Recordset>(g.m_Rs_4Word);
    if (!rs)
      throw com::ComError(com::err::kTypeMismatch);
    m_Rs = std::move(rs);
  } else {
    m_Rs = nullptr;
  }
  // From here on each step does what it can.
  Ignoring([&] {
    if (m_Rs_Clone)
      m_Rs_Clone->Close();
  });
  m_Rs_Clone = nullptr;
  Ignoring([&] {
    if (m_Rs)
      m_Rs_Clone = m_Rs->Clone();
  });
  Ignoring([&] {
    if (!g.varFieldList_4Word.IsArray())
      return;
    const com::SafeArray& handed = g.varFieldList_4Word.AsArray();
    com::SafeArray list({com::SafeArray::Bound{0, handed.UBound()}});
    if (varFieldList.IsArray()) {
      const com::SafeArray& kept = varFieldList.AsArray();
      for (int32_t i = std::max(0, kept.LBound()); i <= std::min(kept.UBound(), handed.UBound());
           ++i)
        list[i] = kept[i];
    }
    for (int32_t i = handed.LBound(); i <= handed.UBound(); ++i)
      list[i] = handed[i];
    varFieldList = com::Variant(std::move(list));
  });
  Ignoring([&] {
    if (!varFieldList.IsArray())
      return;
    varFieldValues =
        com::Variant(com::SafeArray({com::SafeArray::Bound{0, varFieldList.AsArray().UBound()}}));
    CcFieldText = g.gstrCC_4Word;
    BccFieldText = g.gstrBCC_4Word;
    AttachmentFields.clear();
    if (!g.gstrAttach_4Word.empty())
      AttachmentFields = SplitAt(g.gstrAttach_4Word, ',');
  });
  Ignoring([&] {
    if (IsListSourceSelected())
      SourceListsDecode(g.gstrSourceID_4Word, SelectedLists);
  });
}

void frmWizard::LoadExcelFileFromWord() {
  common::AppGlobals& g = common::Globals();
  g.gExcelApp = com::CreateObject(excel::kApplicationProgId);
  SourceWorkbookOpen();
  if (auto book = std::dynamic_pointer_cast<excel::Workbook>(std::move(g.SourceWorkbook)))
    book->Close();
  g.SourceWorkbook = nullptr;
}

void frmWizard::LoadAccessFileFromWord() {
  const std::string path = txtFilePath.Text();
  // Only a path ending in "mdb" as written goes through DAO.
  if (runtime::Right(path, 3) == "mdb") {
    AccessDatabase = dao::CreateDBEngine()->OpenDatabase(path);
    return;
  }
  AccessApplication =
      std::dynamic_pointer_cast<access::Application>(com::CreateObject(access::kApplicationProgId));
  if (!AccessApplication)
    throw com::ComError(com::err::kObjectVariableNotSet);
  AccessApplication->OpenCurrentDatabase(path, true /*exclusive*/);
  if (!AccessApplication->CurrentDb()) {
    AccessApplication->Quit();
    AccessApplication = nullptr;
    fra1progress.SetVisible(false);
    return;
  }
  AccessApplication->SetVisible(false);
}

void frmWizard::Set_oclsExtFileInfo(const com::ObjectPtr& info) {
  if (info && !com::ObjectBehindAs<filesources::clsExternalFileInfo>(info))
    throw com::ComError(com::err::kTypeMismatch);
  oclsExtFileInfo = com::ObjectBehindAs<filesources::clsExternalFileInfo>(info);
}

com::ObjectPtr frmWizard::Get_oclsExtFileInfo() const {
  return oclsExtFileInfo;
}

int32_t frmWizard::m_Rs_GetRecordCount() const {
  return m_Rs_Recordcount();
}

void frmWizard::SetFilterForPreview() {
  if (optGALAddrBk.Value())
    return;
  if (!m_Rs)
    throw com::ComError(com::err::kObjectVariableNotSet);
  m_Rs->SetFilter(kTickedFilter);
}

void frmWizard::PublishEditorHandOverMembers() {
  auto none = [](auto&& member) {
    return [member](std::span<com::Variant>) {
      member();
      return com::Variant();
    };
  };
  dispatch_.Method("SetVaribles_4Word", 0, none([this] { SetVaribles_4Word(); }))
      .Method("GetVaribles_4Word", 0, none([this] { GetVaribles_4Word(); }))
      .Method("LoadExcelFileFromWord", 0, none([this] { LoadExcelFileFromWord(); }))
      .Method("LoadAccessFileFromWord", 0, none([this] { LoadAccessFileFromWord(); }))
      .Method("SetFilterForPreview", 0, none([this] { SetFilterForPreview(); }))
      .Method("Set_oclsExtFileInfo", 1,
              [this](std::span<com::Variant> a) {
                Set_oclsExtFileInfo(a[0].AsObject());
                return com::Variant();
              })
      .Method("Get_oclsExtFileInfo", 0,
              [this](std::span<com::Variant>) { return com::Variant(Get_oclsExtFileInfo()); })
      .Method("setStep_WordEditor", 1,
              [this](std::span<com::Variant> a) {
                int16_t step = runtime::CInt(a[0]);
                setStep_WordEditor(step);
                return com::Variant();
              })
      .Method("m_Rs_GetRecordCount", 0,
              [this](std::span<com::Variant>) { return com::Variant(m_Rs_GetRecordCount()); })
      .Method("CheckFileExists", 0,
              [this](std::span<com::Variant>) { return com::Variant(CheckFileExists()); })
      .Property(
          "gclsAdvFilter", [this] { return com::Variant(com::ObjectPtr(gclsAdvFilter)); },
          [this](const com::Variant& v) {
            gclsAdvFilter = com::ObjectBehindAs<savedata::clsAdvFilter>(v.AsObject());
          })
      .Property(
          "gclsCase", [this] { return com::Variant(com::ObjectPtr(gclsCase)); },
          [this](const com::Variant& v) {
            gclsCase = com::ObjectBehindAs<savedata::clsCASE>(v.AsObject());
          })
      .Property(
          "gCaseEmailCorrupt", [this] { return com::Variant(gCaseEmailCorrupt); },
          [this](const com::Variant& v) { gCaseEmailCorrupt = runtime::CBool(v); })
      .Property(
          "gAdvFilterEmailCorrupt", [this] { return com::Variant(gAdvFilterEmailCorrupt); },
          [this](const com::Variant& v) { gAdvFilterEmailCorrupt = runtime::CBool(v); });
}

}  // namespace corvane::wizard
