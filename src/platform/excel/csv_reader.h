// The CSV reader: a CSV file as Excel opens it, a workbook of one sheet.
//
// Encoding: a UTF-8 byte-order mark means UTF-8 (the mark is dropped); a
// UTF-16 mark (either byte order) means UTF-16. Without a mark, bytes that are
// valid UTF-8 are read as UTF-8, and anything else as Windows-1252 (the ANSI
// code page of the machines the add-in serves), so an accented name from an
// old ANSI export arrives intact instead of as replacement characters. A file
// with NUL bytes and no UTF-16 mark is not text and is refused.
//
// Syntax: fields are separated by commas whatever the locale; a field that
// starts with a double quote runs to the closing quote, a doubled quote inside
// standing for one, and may hold commas and line breaks (a CR LF inside quotes
// becomes LF, as in a cell); characters after the closing quote up to the
// next comma are kept. A quote inside an unquoted field is an ordinary
// character. Records end at CR LF, LF or CR; the line break at the end of the
// file does not start a row. An unterminated quote takes the rest of the file.
//
// Values: every field stays the text written ("00123", "1-2", "=1+1" and
// "+cmd" are kept literally: nothing is coerced or evaluated); an empty field
// is an empty cell. More rows or columns than a worksheet holds are refused
// rather than cut off.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/excel/sheet_data.h"

namespace corvane::excel {

enum class TextEncoding { Utf8Bom, Utf8, Windows1252, Utf16Le, Utf16Be };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes a CSV file's bytes by the rule above; throws FileError (WrongFormat)
// for bytes that are not text.
DecodedText DecodeCsvBytes(std::string_view bytes);

// Parses decoded text into one worksheet named sheetName.
SheetData ParseCsv(std::string_view utf8, std::string sheetName);

// The sheet name Excel gives a CSV file: its base name without the
// extension, at most 31 characters.
std::string CsvSheetName(const std::filesystem::path& path);

// Reads a CSV file from disk; throws FileError.
WorkbookData ReadCsvFile(const std::filesystem::path& path);
// Reads CSV bytes as the file `path` names (the name only gives the sheet's).
WorkbookData ReadCsvBytes(std::string_view bytes, const std::filesystem::path& path);

}  // namespace corvane::excel
