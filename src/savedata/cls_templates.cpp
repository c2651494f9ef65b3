// clsTemplates: reading the Templates folder into a sorted recordset, and
// removing one template.
#include "savedata/cls_templates.h"

#include <utility>

#include "common/error_report.h"
#include "common/item_tests.h"
#include "common/mailbox_folders.h"
#include "merge/mapi_namespace.h"
#include "platform/ado/ado_types.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::savedata {

namespace {

// Lists the unsent mail items of the Templates folder in an in-memory recordset of subjects and
// entry IDs, and removes one by its position. The constructor opens the recordset and fills it
// once through Load and AddRow, so later changes in the mailbox do not appear in this object.
// AbsolutePosition makes a row current and copies it into subject_ and entryID_; the two
// properties read these, and RemoveAt uses entryID_ to find the e-mail.
constexpr const char* kSubjectField = "Subject";
constexpr const char* kEntryIDField = "EntryID";

// A field's text; Null (an empty text is stored as Null) reads as "".
std::string FieldText(ado::Recordset& rs, const char* field) {
  const com::Variant value = rs.Fields(field).Value();
  return value.IsNull() || value.IsEmpty() ? std::string() : runtime::CStr(value);
}

// Runs a step; false when it raised.
template <class Step>
bool Tried(Step&& step) {
  // Swallows every exception, but what the step did before raising is not undone.
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

clsTemplates::clsTemplates() : rs_(ado::Recordset::Create()) {
  // ADO accepts new fields only while the recordset is closed, so both are appended before Open.
  rs_->Fields().Append(kSubjectField, ado::DataType::adVarChar, kTemplateFieldSize);
  rs_->Fields().Append(kEntryIDField, ado::DataType::adVarChar, kTemplateFieldSize);
  rs_->Open();
  Load();
  dispatch_.Property("strTemplateSubject", [this] { return com::Variant(subject_); })
      .Property("strTemplateEntryID", [this] { return com::Variant(entryID_); })
      .Method("TemplateCount", 0,
              [this](std::span<com::Variant>) { return com::Variant(TemplateCount()); })
      .Method("AbsolutePosition", 1,
              [this](std::span<com::Variant> a) {
                AbsolutePosition(runtime::CLng(a[0]));
                return com::Variant();
              })
      .Method("TemplateRemoveFromRS", 1, [this](std::span<com::Variant> a) {
        return com::Variant(TemplateRemoveFromRS(runtime::CLng(a[0])));
      });
}

com::Variant clsTemplates::Invoke(std::string_view name, com::CallKind kind,
                                  std::span<com::Variant> args) {
  return dispatch_.Invoke(TypeName(), name, kind, args);
}

void clsTemplates::Load() {
  outlook::FolderPtr folder;
  // Without a folder the constructor still succeeds, and the object has an open table with no
  // rows.
  if (!Tried([&] { folder = common::GetTemplatesFolder(); }) || !folder)
    return;
  outlook::ItemsPtr items;
  int32_t count = 0;
  if (!Tried([&] {
        items = folder->Items();
        count = items->Count();
      }))
    return;
  for (int32_t i = 1; i <= count; ++i) {
    // An item that cannot be read is passed over.
    Tried([&] {
      outlook::OutlookItemPtr item = items->Item(i);
      // Leaves only the lambda, so the loop goes on with the next item. The table can therefore
      // hold fewer rows than the folder has items.
      if (!common::IsUnsentMailItem(item))
        return;
      const std::string subject = item->Subject();
      // Trimming serves the test alone: a subject of three spaces is listed as kNoSubject, while "
      // Offer" keeps its leading space.
      AddRow(runtime::Trim(subject).empty() ? std::string(kNoSubject) : subject, item->EntryID());
    });
  }
  // Sorted after all rows are in, so the positions callers use follow the subjects and not the
  // folder's order.
  if (rs_->RecordCount() >= 1)
    rs_->SetSort("Subject ASC");
}

void clsTemplates::AddRow(const std::string& subject, const std::string& entryID) {
  rs_->AddNew();
  try {
    // Unlike the subject, the ID has no shortened fallback, since a cut ID would no longer
    // identify the e-mail. If the field refuses it, the whole row is dropped.
    rs_->Fields(kEntryIDField).SetValue(com::Variant(entryID));
    // A subject the field refuses (it is longer than the field) is kept
    // cut to the field's size, so the template still lists by its subject.
    if (!Tried([&] { rs_->Fields(kSubjectField).SetValue(com::Variant(subject)); }))
      Tried([&] {
        rs_->Fields(kSubjectField)
            .SetValue(com::Variant(runtime::Left(subject, kTemplateFieldSize)));
      });
    rs_->Update();
  } catch (...) {
    // Discards the half-filled row, which the next AddNew would otherwise commit. It is wrapped so
    // that a failure here does not displace the original exception, which Load then catches to
    // pass over the item.
    Tried([&] { rs_->CancelUpdate(); });
    throw;
  }
}

void clsTemplates::AbsolutePosition(int32_t intPos) {
  // If the move raises, subject_ and entryID_ keep the values of the row chosen before.
  rs_->SetAbsolutePosition(intPos);
  subject_ = FieldText(*rs_, kSubjectField);
  entryID_ = FieldText(*rs_, kEntryIDField);
}

int32_t clsTemplates::TemplateCount() const {
  return rs_->RecordCount();
}

bool clsTemplates::TemplateRemoveFromRS(int32_t intdeletepostition) {
  bool removed = false;
  const bool ran = common::ReportErrors("clsTemplates.TemplateRemoveFromRS",
                                        [&] { removed = RemoveAt(intdeletepostition); });
  return ran && removed;
}

bool clsTemplates::RemoveAt(int32_t position) {
  // 1.
  const int32_t count = TemplateCount();
  // Positions count from 1, so with three rows a request for 4 is declined here.
  if (count == 0 || position > count)
    return false;
  // 2.
  rs_->MoveFirst();
  // Fills entryID_ for the fetch below and leaves the cursor on the row that Delete removes;
  // nothing in between may move it.
  AbsolutePosition(position);
  // 3.
  outlook::FolderPtr templates;
  if (!Tried([&] { templates = common::GetTemplatesFolder(); }) || !templates)
    return false;
  // 4. An e-mail that cannot be fetched or moved keeps its row.
  const bool moved = Tried([&] {
    outlook::NameSpacePtr session = merge::MapiNamespace();
    outlook::OutlookItemPtr mail = session->GetItemFromID(entryID_);
    // Raised only to leave the step, so a missing e-mail ends as moved being false.
    if (!mail)
      throw com::ComError(com::err::kObjectVariableNotSet);
    mail->Move(session->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems));
  });
  // The row goes only after its e-mail has been moved, so a failed move leaves the list unchanged.
  if (!moved)
    return false;
  // 5.
  rs_->Delete();
  // subject_ and entryID_ still describe the removed template until AbsolutePosition is called
  // again.
  return true;
}

}  // namespace corvane::savedata
