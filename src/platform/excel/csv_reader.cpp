// The CSV reader: encoding detection, Excel's quoting rules, one sheet.
#include "platform/excel/csv_reader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/excel/file_error.h"

namespace corvane::excel {
namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0;
    uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      n = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, cp = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + n >= s.size()) {
      return false;
    }
    for (size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        return false;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

// Windows-1252's 0x80..0x9F; the five bytes it leaves undefined map to the
// same C1 code points, as Windows' own conversion does.
constexpr std::array<uint16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string FromWindows1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else if (b < 0xA0) {
      AppendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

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
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(out, u);
  }
  if (i < s.size()) {
    AppendUtf8(out, 0xFFFD);  // an odd last byte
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
    return {FromWindows1252(rest), TextEncoding::Utf8Bom};
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
    return {FromUtf16(bytes.substr(2), true), TextEncoding::Utf16Le};
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
    return {FromUtf16(bytes.substr(2), false), TextEncoding::Utf16Be};
  }
  if (bytes.find('\0') != std::string_view::npos) {
    throw FileError(FileProblem::WrongFormat, "the file holds binary data, not CSV text");
  }
  if (IsValidUtf8(bytes)) {
    return {std::string(bytes), TextEncoding::Utf8};
  }
  return {FromWindows1252(bytes), TextEncoding::Windows1252};
}

SheetData ParseCsv(std::string_view text, std::string sheetName) {
  SheetData sheet(std::move(sheetName), SheetKind::Worksheet, kMaxRowsXlsx, kMaxColumnsXlsx);
  int32_t row = 1;
  int32_t column = 1;
  std::string field;
  bool fieldStarted = false;  // the current record has at least one character or comma
  size_t i = 0;
  const size_t n = text.size();

  auto emit = [&] {
    if (column > kMaxColumnsXlsx) {
      throw FileError(FileProblem::TooLarge, "row " + std::to_string(row) + " has more than " +
                                                 std::to_string(kMaxColumnsXlsx) + " columns");
    }
    if (!field.empty()) {
      sheet.Set(row, column, com::Variant(std::move(field)));
    }
    field.clear();
  };
  auto endRecord = [&] {
    emit();
    ++row;
    column = 1;
    fieldStarted = false;
  };

  while (i < n) {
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
      if (row > kMaxRowsXlsx) {
        throw FileError(FileProblem::TooLarge,
                        "the file has more than " + std::to_string(kMaxRowsXlsx) + " rows");
      }
      endRecord();
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    fieldStarted = true;
    field.push_back(c);
    ++i;
  }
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
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadCsvBytes(bytes, path);
}

}  // namespace corvane::excel
