// clsTemplates: the templates of the Templates folder, read when the object
// is made and kept in memory sorted by subject (a blank subject listed as
// "<No Subject>"). Positions are 1-based in that order. The list is not
// refreshed when the folder changes: holders make a new object.
//
// Called by name as well: strTemplateSubject, strTemplateEntryID,
// AbsolutePosition(intPos) and TemplateCount.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"

namespace corvane::savedata {

inline constexpr const char* kNoSubject = "<No Subject>";

class clsTemplates : public com::Object {
 public:
  clsTemplates();

  std::string TypeName() const override { return "clsTemplates"; }
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // The current row's subject and entry id; "" until AbsolutePosition.
  const std::string& strTemplateSubject() const { return subject_; }
  const std::string& strTemplateEntryID() const { return entryID_; }
  // Makes row intPos current; a position outside 1 to TemplateCount raises
  // 3001, as the recordset's AbsolutePosition does.
  void AbsolutePosition(int16_t& intPos);
  int16_t TemplateCount() const;

 private:
  struct Row {
    std::string subject;
    std::string entryID;
  };
  void Load();

  std::vector<Row> rows_;
  std::string subject_;
  std::string entryID_;
  com::Dispatch dispatch_;
};

}  // namespace corvane::savedata
