// The minimal .xlsx writer over libzip.
#include "xlsx_writer.h"

#include <zip.h>

#include <cctype>
#include <stdexcept>
#include <vector>

namespace corvane::excel::testing {
namespace {

// Builds the five parts of a one-sheet workbook as strings and then packs them into a zip archive
// with libzip. The parts refer to each other by path and relationship id, so a changed name or id
// has to be changed wherever it is repeated. The sheet part is filled row by row from the caller's
// function, with small helpers for escaping, number detection and column letters. The strings must
// outlive the archive handle, because libzip reads them only when the archive is closed. A failing
// libzip step ends in a std::runtime_error.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool IsNumber(const std::string& s) {
  // Fifteen digits is the longest integer a double is sure to hold exactly. A leading zero means
  // text, so "00123" keeps its zeros; this makes a lone "0" text as well.
  if (s.empty() || s.size() > 15 || s[0] == '0') {
    return false;
  }
  for (char c : s) {
    // The cast matters for UTF-8 text: its bytes can be negative as char, and std::isdigit is
    // undefined for such values.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

std::string Column(int c) {
  std::string letters;
  while (c > 0) {
    // Column letters have no zero digit, hence the c - 1 in both steps. For 28, 27 % 26 gives B
    // and 27 / 26 leaves 1, which gives A in front: "AB". For 26, the result is Z and the loop
    // ends.
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    c = (c - 1) / 26;
  }
  return letters;
}

}  // namespace

void WriteXlsx(const std::filesystem::path& path, const std::string& sheetName, int rows,
               int columns, const std::function<std::string(int, int)>& cell) {
  std::vector<std::pair<std::string, std::string>> parts;
  parts.emplace_back("[Content_Types].xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas."
                     "openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                     "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override "
                     "PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-"
                     "officedocument.spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/"
                     "worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-"
                     "officedocument.spreadsheetml.worksheet+xml\"/></Types>");
  parts.emplace_back("_rels/.rels",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://"
                     "schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                     "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  parts.emplace_back("xl/workbook.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas."
                     "openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas."
                     "openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
                     "name=\"" +
                         Escape(sheetName) +
                         "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                         "</workbook>");
  parts.emplace_back(
      "xl/_rels/workbook.xml.rels",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://"
      "schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
  std::string sheet =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
      "openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (int r = 1; r <= rows; ++r) {
    sheet += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 1; c <= columns; ++c) {
      const std::string text = cell(r, c);
      // Only the cell is left out; its row element is still written, even when the whole row is
      // empty.
      if (text.empty()) {
        continue;
      }
      const std::string ref = Column(c) + std::to_string(r);
      if (IsNumber(text)) {
        sheet += "<c r=\"" + ref + "\"><v>" + text + "</v></c>";
      } else {
        sheet += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + Escape(text) + "</t></is></c>";
      }
    }
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));

  int error = 0;
  // ZIP_TRUNCATE drops what an existing file at this path held, so no old parts remain.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (z == nullptr) {
    throw std::runtime_error("cannot create " + path.string());
  }
  // Starts only after the last part was added, since a growing vector could move the strings whose
  // addresses libzip is given here.
  for (const auto& [name, data] : parts) {
    // The final 0 tells libzip not to free the buffer, which belongs to the string.
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    if (src == nullptr || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
      // A successful zip_file_add takes over the source, so it is freed here only on failure.
      // Freeing a null source does nothing.
      zip_source_free(src);
      zip_discard(z);
      throw std::runtime_error("cannot add " + name);
    }
  }
  // zip_close reads the buffers, which `parts` keeps alive until here.
  if (zip_close(z) != 0) {
    // A failed zip_close leaves the handle open, so it still has to be released.
    zip_discard(z);
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace corvane::excel::testing
