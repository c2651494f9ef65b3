// clsTemplates: reading the Templates folder into a sorted list.
#include "savedata/cls_templates.h"

#include <algorithm>
#include <utility>

#include "common/item_tests.h"
#include "common/mailbox_folders.h"
#include "platform/com/com_error.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/items.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::savedata {

namespace {

constexpr int32_t kBadPosition = 3001;  // ADO: arguments out of range

}  // namespace

clsTemplates::clsTemplates() {
  Load();
  dispatch_.Property("strTemplateSubject", [this] { return com::Variant(subject_); })
      .Property("strTemplateEntryID", [this] { return com::Variant(entryID_); })
      .Method("TemplateCount", 0,
              [this](std::span<com::Variant>) { return com::Variant(TemplateCount()); })
      .Method("AbsolutePosition", 1, [this](std::span<com::Variant> a) {
        int16_t pos = static_cast<int16_t>(runtime::CInt(a[0]));
        AbsolutePosition(pos);
        return com::Variant();
      });
}

com::Variant clsTemplates::Invoke(std::string_view name, com::CallKind kind,
                                  std::span<com::Variant> args) {
  return dispatch_.Invoke(TypeName(), name, kind, args);
}

void clsTemplates::Load() {
  outlook::FolderPtr folder;
  try {
    folder = common::GetTemplatesFolder();
  } catch (const com::ComError&) {
    return;
  }
  if (!folder)
    return;
  outlook::ItemsPtr items = folder->Items();
  const int32_t count = items->Count();
  for (int32_t i = 1; i <= count; ++i) {
    // An item that cannot be read is passed over.
    try {
      outlook::OutlookItemPtr item = items->Item(i);
      if (!common::IsUnsentMailItem(item))
        continue;
      std::string subject = item->Subject();
      if (runtime::Trim(subject).empty())
        subject = kNoSubject;
      rows_.push_back({std::move(subject), item->EntryID()});
    } catch (const com::ComError&) {
    }
  }
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
    return runtime::LCase(a.subject) < runtime::LCase(b.subject);
  });
}

void clsTemplates::AbsolutePosition(int16_t& intPos) {
  if (intPos < 1 || intPos > TemplateCount())
    throw com::ComError(kBadPosition,
                        "Arguments are of the wrong type, are out of acceptable range, or are in "
                        "conflict with one another.");
  const Row& row = rows_[static_cast<size_t>(intPos - 1)];
  subject_ = row.subject;
  entryID_ = row.entryID;
}

int16_t clsTemplates::TemplateCount() const {
  return static_cast<int16_t>(rows_.size());
}

}  // namespace corvane::savedata
