// The errors our recordset and stream raise, with ADO's numbers and texts.
//
// ADO raises HRESULTs; VB shows those of the "control" facility (0x800A....)
// by their low word (3265 for 0x800A0CC1), the others as the negative
// HRESULT itself (-2147217887 for 0x80040E21). The numbers below are what
// Err.Number shows, so the add-in's tests on numbers read as they do in VB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::ado {

namespace adoerr {
// 0x800A0BB9: arguments of the wrong type, out of range or in conflict.
inline constexpr int32_t kArgumentsWrongType = 3001;
// 0x800A0BCD: no current record.
inline constexpr int32_t kBofOrEof = 3021;
// 0x800A0CB3: the operation is not supported by this object.
inline constexpr int32_t kNotSupported = 3251;
// 0x800A0CC1: no field of that name or ordinal.
inline constexpr int32_t kItemNotFound = 3265;
// 0x800A0CC3: not allowed in this context.
inline constexpr int32_t kNotAllowedInContext = 3219;
// 0x800A0D27: Fields.Append of a name that is already there.
inline constexpr int32_t kAlreadyInCollection = 3367;
// 0x800A0E78: the object is closed.
inline constexpr int32_t kObjectClosed = 3704;
// 0x800A0E79: the object is open.
inline constexpr int32_t kObjectOpen = 3705;
// 0x800A0BBA: the file cannot be opened or read.
inline constexpr int32_t kFileError = 3002;
// 0x800A0BBC: writing to the file failed.
inline constexpr int32_t kWriteFailed = 3004;
// 0x80040E21: a value was refused (too long, not convertible).
inline constexpr int32_t kMultipleStep = static_cast<int32_t>(0x80040E21);
// 0x80004005: the persisted form could not be read.
inline constexpr int32_t kUnspecified = static_cast<int32_t>(0x80004005);
}  // namespace adoerr

// ADO's text for one of the numbers above.
std::string_view AdoDescription(int32_t number);

// Throws com::ComError(number, ADO's text, source).
[[noreturn]] void RaiseAdo(int32_t number, std::string_view source);
// Throws com::ComError(number, ADO's text + " " + detail, source): for errors
// where the caller's input needs pointing at (a criterion, a malformed file).
[[noreturn]] void RaiseAdo(int32_t number, std::string_view source, std::string_view detail);

inline constexpr std::string_view kRecordsetSource = "ADODB.Recordset";
inline constexpr std::string_view kFieldsSource = "ADODB.Fields";
inline constexpr std::string_view kFieldSource = "ADODB.Field";
inline constexpr std::string_view kStreamSource = "ADODB.Stream";

}  // namespace corvane::ado
