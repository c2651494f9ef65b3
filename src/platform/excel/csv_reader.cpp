// The CSV reader: encoding detection, Excel's quoting rules, one sheet.
#include "platform/excel/csv_reader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/excel/file_error.h"
#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::excel {
namespace {

using runtime::utf8::Append;
using win::Cp1252ToUtf8;
using win::IsValidUtf8;

// Turns CSV bytes into a workbook of one sheet: the bytes are decoded to UTF-8, then one pass over
// the text splits it into records and stores each non-empty field as a text cell. ReadCsvFile
// loads the whole file and hands it to ReadCsvBytes, which runs DecodeCsvBytes and then ParseCsv.
// Decoding comes first so that the parser can compare single bytes: no byte of a multi-byte UTF-8
// sequence equals a comma, a quote or a line break.
std::string FromUtf16(std::string_view s, bool littleEndian) {
  std::string out;
  out.reserve(s.size());
  auto unit = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(s[i + 1]);
    return littleEndian ? (a | (b << 8)) : ((a << 8) | b);
  };
  size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The extra step of 2 below, added to the loop's own, passes both units.
        Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;  // a lone surrogate
    }
    Append(out, u);
  }
  if (i < s.size()) {
    Append(out, 0xFFFD);  // an odd last byte
  }
  return out;
}

}  // namespace

DecodedText DecodeCsvBytes(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    std::string_view rest = bytes.substr(3);
    if (IsValidUtf8(rest)) {
      return {std::string(rest), TextEncoding::Utf8Bom};
    }
    // The mark is dropped and still reported as the encoding, even though the rest is read as
    // Windows-1252.
    return {Cp1252ToUtf8(rest), TextEncoding::Utf8Bom};
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
    return {FromUtf16(bytes.substr(2), true), TextEncoding::Utf16Le};
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
    return {FromUtf16(bytes.substr(2), false), TextEncoding::Utf16Be};
  }
  // Must follow the UTF-16 tests, since ASCII text in UTF-16 has a zero byte in every character.
  if (bytes.find('\0') != std::string_view::npos) {
    throw FileError(FileProblem::WrongFormat, "the file holds binary data, not CSV text");
  }
  if (IsValidUtf8(bytes)) {
    return {std::string(bytes), TextEncoding::Utf8};
  }
  return {Cp1252ToUtf8(bytes), TextEncoding::Windows1252};
}

SheetData ParseCsv(std::string_view text, std::string sheetName) {
  SheetData sheet(std::move(sheetName), SheetKind::Worksheet, kMaxRowsXlsx, kMaxColumnsXlsx);
  int32_t row = 1;
  int32_t column = 1;
  std::string field;
  bool fieldStarted = false;  // the current record has at least one character or comma
  size_t i = 0;
  const size_t n = text.size();

  // Ends the current field, at a comma as well as at the end of a record. An empty field stores
  // nothing but still takes up its column, because the caller advances the column.
  auto emit = [&] {
    if (column > kMaxColumnsXlsx) {
      throw FileError(FileProblem::TooLarge, "row " + std::to_string(row) + " has more than " +
                                                 std::to_string(kMaxColumnsXlsx) + " columns");
    }
    if (!field.empty()) {
      sheet.Set(row, column, com::Variant(std::move(field)));
    }
    // A moved-from string has no guaranteed content, and the quote test below relies on an empty
    // field.
    field.clear();
  };
  auto endRecord = [&] {
    emit();
    ++row;
    column = 1;
    fieldStarted = false;
  };

  while (i < n) {
    // Only a quote at the start of a field opens quoting, so a"b keeps its quote. Text after the
    // closing quote is appended by the ordinary path: "ab"c becomes abc, and """" becomes a single
    // quote.
    if (text[i] == '"' && field.empty()) {
      // A quoted field: to the closing quote, "" standing for one quote.
      fieldStarted = true;
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
          field.push_back('\n');
          i += 2;
          continue;
        }
        field.push_back(text[i]);
        ++i;
      }
      continue;
    }
    const char c = text[i];
    if (c == ',') {
      fieldStarted = true;
      emit();
      ++column;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      // Tested when a record ends, not when the row number moves on, so a file with exactly
      // kMaxRowsXlsx records and a final line break still passes.
      if (row > kMaxRowsXlsx) {
        throw FileError(FileProblem::TooLarge,
                        "the file has more than " + std::to_string(kMaxRowsXlsx) + " rows");
      }
      endRecord();
      // CR LF is taken as one break; otherwise the LF would end a second, empty record.
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    fieldStarted = true;
    field.push_back(c);
    ++i;
  }
  // Stores a last record that has no line break. After a final break both conditions are false, so
  // no extra row begins.
  if (fieldStarted || !field.empty()) {
    if (row > kMaxRowsXlsx) {
      throw FileError(FileProblem::TooLarge,
                      "the file has more than " + std::to_string(kMaxRowsXlsx) + " rows");
    }
    emit();
  }
  sheet.Finish();
  return sheet;
}

std::string CsvSheetName(const std::filesystem::path& path) {
  std::string stem = path.stem().string();
  // 31 characters, not bytes: never cut a UTF-8 sequence in half.
  size_t chars = 0;
  for (size_t i = 0; i < stem.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
    // falls where the 32nd character starts: a name of 40 two-byte letters is cut at byte 62.
    if ((static_cast<unsigned char>(stem[i]) & 0xC0) != 0x80) {
      if (chars == 31) {
        return stem.substr(0, i);
      }
      ++chars;
    }
  }
  return stem;
}

WorkbookData ReadCsvBytes(std::string_view bytes, const std::filesystem::path& path) {
  const DecodedText decoded = DecodeCsvBytes(bytes);
  WorkbookData book;
  book.format = FileFormat::Csv;
  book.sheets.push_back(ParseCsv(decoded.utf8, CsvSheetName(path)));
  return book;
}

WorkbookData ReadCsvFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw FileError(FileProblem::NotFound, "cannot open " + path.string());
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadCsvBytes(bytes, path);
}

}  // namespace corvane::excel
