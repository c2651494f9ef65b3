// DAO's error numbers and texts as the add-in tests and shows them
// ("Error " + number + ": " + description).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"

namespace corvane::dao {

namespace err {
inline constexpr int32_t kNoCurrentRecord = 3021;    // "No current record."
inline constexpr int32_t kFileNotFound = 3024;       // "Could not find file '<path>'."
inline constexpr int32_t kNotAValidPassword = 3031;  // "Not a valid password."
inline constexpr int32_t kNotAValidPath = 3044;
inline constexpr int32_t kDatabaseCorrupt = 3049;     // "Cannot open database '<path>'. ..."
                                                      // "'<path>' is not a valid path. ..."
inline constexpr int32_t kTooFewParameters = 3061;    // "Too few parameters. Expected n."
inline constexpr int32_t kObjectNotFound = 3078;      // cannot find the input table or query
inline constexpr int32_t kCouldNotDecrypt = 3161;     // protected workbook (Excel connect)
inline constexpr int32_t kInvalidOperation = 3219;    // "Invalid operation."
inline constexpr int32_t kItemNotFound = 3265;        // "Item not found in this collection."
inline constexpr int32_t kExternalFormat = 3274;      // workbook not in the expected format
inline constexpr int32_t kUnrecognizedFormat = 3343;  // "Unrecognized database format '<path>'."
inline constexpr int32_t kObjectInvalid = 3420;       // "Object invalid or no longer set."
}  // namespace err

inline constexpr std::string_view kSource = "DAO.Database";

// A DAO error with its fixed text; `subject` fills the texts that name a
// file, table or count.
com::ComError DaoError(int32_t number, std::string_view subject = {});

}  // namespace corvane::dao
