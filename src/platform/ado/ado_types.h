// The numeric constants of ADO's type library that the add-in passes and
// reads: field data types, field attributes, object states, persist formats,
// cursor positions, search directions, filter groups, edit modes and the
// reasons and statuses of record events. The values are ADO's own, so code
// written against ADO reads the same here.
#pragma once

#include <cstdint>

namespace corvane::ado {

// DataTypeEnum: the types a Field can have. Only those listed are supported
// by our in-memory recordset; Fields.Append refuses any other.
enum class DataType : int32_t {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adChar = 129,
  adWChar = 130,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
};

// True for the types whose values are text.
constexpr bool IsTextType(DataType t) {
  switch (t) {
    case DataType::adBSTR:
    case DataType::adChar:
    case DataType::adWChar:
    case DataType::adVarChar:
    case DataType::adLongVarChar:
    case DataType::adVarWChar:
    case DataType::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

// True for the text types whose DefinedSize is a limit on the value's length.
constexpr bool HasLengthLimit(DataType t) {
  return t == DataType::adChar || t == DataType::adWChar || t == DataType::adVarChar ||
         t == DataType::adVarWChar;
}

// True for a number that names one of the supported types.
bool IsSupportedType(int32_t type);

// FieldAttributeEnum bits.
namespace attr {
inline constexpr int32_t adFldUnspecified = -1;
inline constexpr int32_t adFldMayDefer = 0x2;
inline constexpr int32_t adFldUpdatable = 0x4;
inline constexpr int32_t adFldUnknownUpdatable = 0x8;
inline constexpr int32_t adFldFixed = 0x10;
inline constexpr int32_t adFldIsNullable = 0x20;
inline constexpr int32_t adFldMayBeNull = 0x40;
inline constexpr int32_t adFldLong = 0x80;
inline constexpr int32_t adFldRowID = 0x100;
inline constexpr int32_t adFldKeyColumn = 0x8000;
}  // namespace attr

// ObjectStateEnum.
inline constexpr int32_t adStateClosed = 0;
inline constexpr int32_t adStateOpen = 1;

// PersistFormatEnum.
inline constexpr int32_t adPersistADTG = 0;
inline constexpr int32_t adPersistXML = 1;

// PositionEnum: what AbsolutePosition reads when there is no current row.
inline constexpr int32_t adPosUnknown = -1;
inline constexpr int32_t adPosBOF = -2;
inline constexpr int32_t adPosEOF = -3;

// SearchDirectionEnum.
enum class SearchDirection : int32_t { adSearchBackward = -1, adSearchForward = 1 };

// BookmarkEnum: the special Start values of Find.
inline constexpr int32_t adBookmarkCurrent = 0;
inline constexpr int32_t adBookmarkFirst = 1;
inline constexpr int32_t adBookmarkLast = 2;

// FilterGroupEnum: only adFilterNone is supported.
inline constexpr int32_t adFilterNone = 0;

// EditModeEnum.
enum class EditMode : int32_t { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

// EventReasonEnum (the reasons RecordChangeComplete reports).
enum class EventReason : int32_t {
  adRsnAddNew = 1,
  adRsnDelete = 2,
  adRsnUpdate = 3,
  adRsnUndoUpdate = 4,
  adRsnUndoAddNew = 5,
  adRsnFirstChange = 11,
};

// EventStatusEnum.
inline constexpr int32_t adStatusOK = 1;

// StreamTypeEnum.
inline constexpr int32_t adTypeBinary = 1;
inline constexpr int32_t adTypeText = 2;

// StreamReadEnum / StreamWriteEnum.
inline constexpr int32_t adReadAll = -1;
inline constexpr int32_t adReadLine = -2;
inline constexpr int32_t adWriteChar = 0;
inline constexpr int32_t adWriteLine = 1;

}  // namespace corvane::ado
