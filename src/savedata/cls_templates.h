// clsTemplates: the templates of the Templates folder, read when the object
// is made into an in-memory recordset ("Subject", "EntryID", each text of at
// most 1,000 characters) sorted "Subject ASC" (a blank subject listed as
// "<No Subject>"). Positions are 1-based in that order. The list is not
// refreshed when the folder changes: holders make a new object.
//
// Positions and the count are 32-bit, so a folder of more than 32,767
// templates is listed whole; by name they are passed as any number.
//
// Called by name as well: strTemplateSubject, strTemplateEntryID,
// AbsolutePosition(intPos), TemplateCount and
// TemplateRemoveFromRS(intdeletepostition).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/object.h"

namespace corvane::savedata {

inline constexpr const char* kNoSubject = "<No Subject>";
// The size of both text fields of the list, in characters.
inline constexpr int32_t kTemplateFieldSize = 1000;

class clsTemplates : public com::Object {
 public:
  clsTemplates();

  std::string TypeName() const override { return "clsTemplates"; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // The current row's subject and entry id; "" until AbsolutePosition.
  const std::string& strTemplateSubject() const { return subject_; }
  const std::string& strTemplateEntryID() const { return entryID_; }
  // Makes row intPos current and copies its subject and entry id; a
  // position outside 1 to TemplateCount raises 3001, as the recordset's
  // AbsolutePosition does.
  void AbsolutePosition(int32_t intPos);
  int32_t TemplateCount() const;
  // Moves the template at that position into Deleted Items and removes its
  // row (later rows move up one); False, with the row and the e-mail left
  // as they were, when the list has no such row, there is no Templates
  // folder or the move fails. An unexpected error is shown as
  // "clsTemplates.TemplateRemoveFromRS" and gives False.
  bool TemplateRemoveFromRS(int32_t intdeletepostition);

 private:
  void Load();
  // A row with the entry id and the subject (cut to the field's size when
  // it is longer).
  void AddRow(const std::string& subject, const std::string& entryID);
  bool RemoveAt(int32_t position);

  ado::RecordsetPtr rs_;
  std::string subject_;
  std::string entryID_;
  com::Dispatch dispatch_;
};

}  // namespace corvane::savedata
