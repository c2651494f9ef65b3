// The .xlsx reader: package parts, styles, shared strings and sheet cells.
#include "platform/excel/xlsx_reader.h"

#include <zip.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "platform/excel/cell_text.h"
#include "platform/excel/compound_file.h"
#include "platform/excel/file_error.h"
#include "platform/runtime/dates.h"

namespace corvane::excel {
namespace {

// A part larger than this is refused rather than inflated (a ZIP bomb).
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t{1} << 30;

// Reports every kind of broken content as Truncated. Being noreturn, it lets callers use an
// optional or a pointer right after the check that calls it.
[[noreturn]] void Damaged(const std::string& detail) {
  throw FileError(FileProblem::Truncated, "the workbook is damaged or incomplete: " + detail);
}

// Discarding closes the archive without writing anything back, which suits a package that is
// opened read-only.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

class Package {
 public:
  // The package keeps a view and libzip reads straight from that buffer (the 0 tells it not to
  // free it), so the bytes must outlive this object.
  explicit Package(std::string_view bytes) : bytes_(bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source == nullptr) {
      zip_error_fini(&error);
      Damaged("cannot read the package");
    }
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (z == nullptr) {
      // A failed open leaves the source with the caller, so it is freed here. After a successful
      // open the archive owns it, and freeing it again would be a double free.
      zip_source_free(source);
      Refuse();
    }
    zip_.reset(z);
  }

  bool Has(const std::string& name) const {
    return zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
  }

  // The part's bytes; nullopt when the package has no such part.
  std::optional<std::string> Read(const std::string& name) const {
    // Part names are compared without regard to case, so a relationship that says
    // "sharedstrings.xml" still finds "sharedStrings.xml".
    const zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
      return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The size is needed before anything is inflated, both for the limit below and for the buffer,
    // so an entry without a known size counts as damage.
    if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_SIZE) == 0) {
      Damaged("part " + name + " cannot be read");
    }
    if (st.size > kMaxPartSize) {
      throw FileError(FileProblem::TooLarge, "part " + name + " is too large");
    }
    zip_file_t* f = zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0);
    if (f == nullptr) {
      Damaged("part " + name + " cannot be opened");
    }
    std::string data(static_cast<size_t>(st.size), '\0');
    // An empty part skips this read and goes straight to the check for the end.
    zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
    // One more read must find the end: a part longer than its header said is damage too.
    char extra = 0;
    const zip_int64_t more = zip_fread(f, &extra, 1);
    zip_fclose(f);
    // The last read gives 0 at a clean end, 1 when there is more data than declared and a negative
    // number on an error, so anything but 0 is refused. The handle is closed before this test
    // because Damaged throws.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size || more != 0) {
      Damaged("part " + name + " is cut off");
    }
    return data;
  }

 private:
  // Sorts out why libzip would not open the bytes. An encrypted .xlsx is a compound file and no
  // ZIP, so it gets its own answer; bytes starting with "PK" were meant as a ZIP and count as
  // damaged; the rest is some other kind of file. It uses only bytes_, since zip_ is still empty
  // when the constructor calls it.
  [[noreturn]] void Refuse() const {
    if (IsEncryptedOfficePackage(bytes_)) {
      throw FileError(FileProblem::PasswordProtected, "the workbook is password protected");
    }
    if (bytes_.substr(0, 2) == "PK") {
      Damaged("the ZIP package is cut off");
    }
    throw FileError(FileProblem::WrongFormat, "the file is not an Excel workbook (.xlsx)");
  }

  std::string_view bytes_;
  ZipPtr zip_;
};

// load_buffer copies the text, so the string may go away afterwards. Nodes and attributes are only
// handles into the returned document, which callers must keep alive while they use them.
pugi::xml_document ParseXml(const std::string& text, const std::string& part) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    Damaged("part " + part + " is not well-formed XML (" + result.description() + ")");
  }
  return doc;
}

// Element and attribute names without their namespace prefix.
std::string_view LocalName(const char* name) {
  std::string_view n(name);
  const size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Gives the first matching child element, or a null node. A null node has no children either, so
// calls can be nested and a missing level shows up only at the end: Child(Child(doc, "sst"), "si")
// is null without an sst, and a loop over it runs zero times.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c.name()) == name) {
      return c;
    }
  }
  return {};
}

// Matches without the prefix, so "id" finds r:id but not sheetId. A missing attribute comes back
// null, whose value() is "" and whose as_int() gives the default passed in.
pugi::xml_attribute Attr(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (LocalName(a.name()) == name) {
      return a;
    }
  }
  return {};
}

// The text of a string item: <t> directly, or the runs' <t>; phonetic
// guides (<rPh>) are not part of the text.
std::string StringItemText(pugi::xml_node si) {
  std::string text;
  for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
    const std::string_view name = LocalName(c.name());
    if (name == "t") {
      text += c.text().get();
    } else if (name == "r") {
      if (pugi::xml_node t = Child(c, "t")) {
        text += t.text().get();
      }
    }
  }
  return text;
}

// "A1" to 1-based row and column; nullopt when it is no cell reference.
std::optional<std::pair<int32_t, int32_t>> ParseCellRef(std::string_view ref) {
  size_t i = 0;
  int64_t column = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    // Letters are digits of base 26 running from 1 to 26, and | 0x20 makes them lower case. For
    // "BC12", B gives 2 and C gives 2 * 26 + 3 = 55, so the result is row 12, column 55. Checking
    // the limit after each letter keeps a long run from overflowing.
    column = column * 26 + ((ref[i] | 0x20) - 'a' + 1);
    if (column > kMaxColumnsXlsx) {
      return std::nullopt;
    }
    ++i;
  }
  int64_t row = 0;
  const size_t digits = i;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
    row = row * 10 + (ref[i] - '0');
    if (row > kMaxRowsXlsx) {
      return std::nullopt;
    }
    ++i;
  }
  // Both parts must be there and nothing may follow: "A", "12", "A0" and "A1:B2" are all refused.
  if (column == 0 || row == 0 || i == digits || i != ref.size()) {
    return std::nullopt;
  }
  return std::make_pair(static_cast<int32_t>(row), static_cast<int32_t>(column));
}

// Takes the text only if strtod uses all of it and the result is finite. "12x", "nan" and "1e999"
// give nullopt, as does empty text, which callers have to tell apart from bad text themselves.
std::optional<double> ParseNumber(const char* text) {
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

// "2024-03-05T14:30:00" (a cell of type d) to an automation date.
std::optional<double> ParseIsoDate(std::string_view s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  const std::string text(s);
  // The count of matched fields decides: three are enough, so "2024-03-05" passes with its time
  // left at midnight. The example above gives 45356 plus 52200 / 86400, about 45356.604. %2d also
  // accepts a sign, which is why the hour and minute are tested for negative values.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf", &y, &mo, &d, &h, &mi, &sec);
  // Automation dates run from the year 100 to 9999.
  if (n < 3 || y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 ||
      mi < 0 || mi > 59 || !(sec >= 0 && sec < 61)) {
    return std::nullopt;
  }
  return runtime::DateSerial(y, mo, d).serial + (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
}

// Styles may use these ids without any format code in the file, so the number alone has to decide.
// Id 14 is a date, while 23 to 26 fall between the ranges and are not.
bool IsBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

// The result is indexed by a cell's s attribute, which is a position in cellXfs. Each xf must
// therefore add exactly one entry, in file order. Without a styles part the list is empty and
// numbers stay plain numbers.
std::vector<bool> ReadDateStyles(const Package& package, const std::string& part) {
  std::vector<bool> dates;
  const auto text = package.Read(part);
  if (!text) {
    return dates;
  }
  const pugi::xml_document doc = ParseXml(*text, part);
  const pugi::xml_node styleSheet = Child(doc, "styleSheet");
  std::map<int, bool> custom;
  for (pugi::xml_node f = Child(Child(styleSheet, "numFmts"), "numFmt"); f; f = f.next_sibling()) {
    if (LocalName(f.name()) == "numFmt") {
      custom[Attr(f, "numFmtId").as_int(-1)] = IsDateFormatCode(Attr(f, "formatCode").value());
    }
  }
  for (pugi::xml_node xf = Child(Child(styleSheet, "cellXfs"), "xf"); xf; xf = xf.next_sibling()) {
    if (LocalName(xf.name()) != "xf") {
      continue;
    }
    const int id = Attr(xf, "numFmtId").as_int(0);
    // A format the file defines itself wins over the built-in meaning of the same id.
    auto it = custom.find(id);
    dates.push_back(it != custom.end() ? it->second : IsBuiltInDateFormat(id));
  }
  return dates;
}

// Cells name their text by position in this list, so an item without text still adds an empty
// string; leaving it out would shift all the later ones.
std::vector<std::string> ReadSharedStrings(const Package& package, const std::string& part) {
  std::vector<std::string> strings;
  const auto text = package.Read(part);
  if (!text) {
    return strings;
  }
  const pugi::xml_document doc = ParseXml(*text, part);
  for (pugi::xml_node si = Child(Child(doc, "sst"), "si"); si; si = si.next_sibling()) {
    if (LocalName(si.name()) == "si") {
      strings.push_back(StringItemText(si));
    }
  }
  return strings;
}

// A relationship target resolved against the folder of the part that names it.
std::string ResolveTarget(const std::string& baseFolder, std::string target) {
  // A leading slash means the target starts at the package root. Part names in the ZIP have no
  // such slash, so it is dropped.
  if (!target.empty() && target[0] == '/') {
    return target.substr(1);
  }
  std::string path = baseFolder + target;
  // Fold "dir/../" segments.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string seg =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (seg == "..") {
      if (!parts.empty()) {
        // A ".." takes back the last folder, and at the root it does nothing. With base "xl/", the
        // target "../custom/a.xml" becomes "custom/a.xml".
        parts.pop_back();
      }
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    if (slash == std::string::npos) {
      break;
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& p : parts) {
    out += (out.empty() ? "" : "/") + p;
  }
  return out;
}

// The workbook part named by the package's root relationships.
std::string WorkbookPart(const Package& package) {
  if (const auto rels = package.Read("_rels/.rels")) {
    const pugi::xml_document doc = ParseXml(*rels, "_rels/.rels");
    for (pugi::xml_node r = Child(Child(doc, "Relationships"), "Relationship"); r;
         r = r.next_sibling()) {
      const std::string_view type = Attr(r, "Type").value();
      // Only the end of the type is compared (15 is the length of "/officeDocument"), because the
      // transitional and strict forms of the standard put different addresses before it.
      if (type.size() >= 15 && type.substr(type.size() - 15) == "/officeDocument") {
        return ResolveTarget("", Attr(r, "Target").value());
      }
    }
  }
  return "xl/workbook.xml";
}

}  // namespace

bool IsDateFormatCode(std::string_view code) {
  // Only the first section (positive numbers) decides, as in Excel.
  bool inQuote = false;
  // Whether the word General, in any case, starts at position i. It has to be recognised as a
  // whole, or its "e" would be taken for a year below. The caller then adds 6, and the loop's own
  // step passes the seventh letter.
  auto general = [&](size_t i) {
    static constexpr std::string_view kGeneral = "general";
    if (code.size() - i < kGeneral.size()) {
      return false;
    }
    for (size_t k = 0; k < kGeneral.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(code[i + k])) != kGeneral[k]) {
        return false;
      }
    }
    return true;
  };
  // Walks the code and stops at the first date or time letter that is really a placeholder,
  // skipping quoted text, escaped characters and bracketed tags. So "yyyy-mm" and "[h]:mm" are
  // dates, while "0 \"days\"" and "0\\d" are not.
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (inQuote) {
      inQuote = c != '"';
      continue;
    }
    if (general(i)) {
      i += 6;
      continue;
    }
    switch (c) {
      case '"':
        inQuote = true;
        break;
      case '\\':
      case '_':
      case '*':
        ++i;  // an escaped or padding character
        break;
      case ';':
        // Ends the first section: "0;yyyy" is no date format. A semicolon in quotes or brackets
        // never gets here.
        return false;
      case '[': {
        const size_t close = code.find(']', i);
        if (close == std::string_view::npos) {
          return false;
        }
        const std::string_view inner = code.substr(i + 1, close - i - 1);
        // [h], [mm], [ss]: elapsed time; [$-409], [Red], [>100]: not dates.
        if (!inner.empty() && (inner[0] == 'h' || inner[0] == 'H' || inner[0] == 'm' ||
                               inner[0] == 'M' || inner[0] == 's' || inner[0] == 'S')) {
          return true;
        }
        // Jumps over the whole tag; otherwise the "e" and "d" in [Red] would make a number format
        // look like a date.
        i = close;
        break;
      }
      case 'd':
      case 'D':
      case 'm':
      case 'M':
      case 'y':
      case 'Y':
      case 'h':
      case 'H':
      case 's':
      case 'S':
      case 'e':
      case 'E':
        if ((c == 'e' || c == 'E') && i > 0 && (code[i - 1] == '0' || code[i - 1] == '#')) {
          break;  // "0.00E+00" is scientific, not an era year
        }
        return true;
      default:
        break;
    }
  }
  return false;
}

double ExcelSerialToOleDate(double serial, bool date1904) {
  if (date1904) {
    // Day 0 of the 1904 system is 1 January 1904, which is automation date 1462.
    return serial + 1462.0;
  }
  // Excel counts 29 February 1900, which never was: serials before 1 March
  // 1900 are one day ahead of the automation date.
  if (serial >= 1.0 && serial < 61.0) {
    // Serial 1 (1 January 1900) becomes 2, and 59 (28 February) becomes 60. The day that never
    // was, 60 up to 61, also becomes 60 and loses its time; from 61 on both counts agree. Serials
    // below 1 are pure times and stay as they are, so 0.5 is still noon.
    return serial < 60.0 ? serial + 1.0 : 60.0;
  }
  return serial;
}

SheetData ParseXlsxSheet(std::string_view xml, const XlsxSheetContext& context, std::string name) {
  SheetData sheet(std::move(name), SheetKind::Worksheet, kMaxRowsXlsx, kMaxColumnsXlsx);
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    Damaged(std::string("a worksheet is not well-formed XML (") + result.description() + ")");
  }
  // A sheet without sheetData gives a null node here, so the loop below does not run and the sheet
  // stays empty.
  const pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
  int32_t rowNumber = 0;
  for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
    if (LocalName(row.name()) != "row") {
      continue;
    }
    const pugi::xml_attribute r = Attr(row, "r");
    // A row may leave out its number and then follows the one before: after row 5 comes 6. An
    // unreadable number turns into 0 and is refused by the range check.
    const int64_t declared = r ? r.as_llong(0) : rowNumber + 1;
    if (declared < 1 || declared > kMaxRowsXlsx) {
      Damaged("a row number is out of range");
    }
    rowNumber = static_cast<int32_t>(declared);
    int32_t columnNumber = 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
      if (LocalName(c.name()) != "c") {
        continue;
      }
      if (const pugi::xml_attribute ref = Attr(c, "r")) {
        const auto cell = ParseCellRef(ref.value());
        if (!cell) {
          Damaged(std::string("bad cell reference \"") + ref.value() + "\"");
        }
        // A cell's own reference sets the column, and cells without one count on from it: after C5
        // the next such cell is in column 4.
        columnNumber = cell->second;
        if (cell->first != rowNumber) {
          Damaged(std::string("cell ") + ref.value() + " lies outside its row");
        }
      } else {
        ++columnNumber;
        if (columnNumber > kMaxColumnsXlsx) {
          Damaged("a row has too many cells");
        }
      }
      const std::string_view type = Attr(c, "t").value();
      const int style = Attr(c, "s").as_int(0);
      const pugi::xml_node v = Child(c, "v");
      com::Variant value;
      if (type == "inlineStr") {
        value = com::Variant(StringItemText(Child(c, "is")));
      } else if (!v) {
        // no value: a formula without a cached result, or a styled blank
      } else if (type == "s") {
        const auto index = ParseNumber(v.text().get());
        // The index must be a whole number below the size of the list; this has to be checked
        // before the cast to size_t, which is undefined for negative or huge values.
        if (!index || *index < 0 || *index >= static_cast<double>(context.sharedStrings.size()) ||
            *index != std::floor(*index)) {
          Damaged("a cell names a shared string that does not exist");
        }
        value = com::Variant(context.sharedStrings[static_cast<size_t>(*index)]);
      } else if (type == "str") {
        value = com::Variant(std::string(v.text().get()));
      } else if (type == "b") {
        value = com::Variant(std::string_view(v.text().get()) == "1");
      } else if (type == "e") {
        const auto error = CellErrorFromText(v.text().get());
        // An error text that is not recognised still becomes an error value, kErrValue, and does
        // not fail the whole file.
        value = com::Variant(error ? *error : CellError(kErrValue));
      } else if (type == "d") {
        const auto date = ParseIsoDate(v.text().get());
        if (!date) {
          Damaged(std::string("bad date value \"") + v.text().get() + "\"");
        }
        value = com::Variant(CellDate(*date));
      } else if (type.empty() || type == "n") {
        const auto number = ParseNumber(v.text().get());
        if (number) {
          // A style index outside the list counts as no date, so the cell keeps its plain number.
          const bool isDate = style >= 0 &&
                              static_cast<size_t>(style) < context.dateStyles.size() &&
                              context.dateStyles[static_cast<size_t>(style)];
          value = isDate ? com::Variant(CellDate(ExcelSerialToOleDate(*number, context.date1904)))
                         : com::Variant(*number);
        } else if (*v.text().get() != '\0') {
          Damaged(std::string("bad number \"") + v.text().get() + "\"");
        }
      } else {
        Damaged("unknown cell type \"" + std::string(type) + "\"");
      }
      // A cell without a value is noted only when its style is not 0; with style 0 it leaves no
      // trace in the sheet.
      if (!value.IsEmpty()) {
        sheet.Set(rowNumber, columnNumber, std::move(value));
      } else if (style != 0) {
        sheet.MarkFormatted(rowNumber, columnNumber);
      }
    }
  }
  sheet.Finish();
  return sheet;
}

// Works from the outside in: root relationships, workbook part, its relationships, then strings
// and styles, and the sheets last, because their cells refer to both tables. Sheets keep the order
// of the workbook's list.
WorkbookData ReadXlsxBytes(std::string_view bytes) {
  if (bytes.empty()) {
    throw FileError(FileProblem::WrongFormat, "the file is empty");
  }
  const Package package(bytes);
  const std::string workbookPart = WorkbookPart(package);
  const auto workbookText = package.Read(workbookPart);
  if (!workbookText) {
    throw FileError(FileProblem::WrongFormat, "the package holds no workbook");
  }
  const size_t slash = workbookPart.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : workbookPart.substr(0, slash + 1);
  // Relationships sit in a _rels folder beside their part: "xl/workbook.xml" has
  // "xl/_rels/workbook.xml.rels".
  const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";

  struct Target {
    std::string part;
    bool chart = false;
  };
  std::map<std::string, Target> targets;
  // These are the usual names, kept if the relationships name no other part. Either part may be
  // missing, which gives an empty table.
  std::string sharedStringsPart = folder + "sharedStrings.xml";
  std::string stylesPart = folder + "styles.xml";
  if (const auto rels = package.Read(relsPart)) {
    const pugi::xml_document doc = ParseXml(*rels, relsPart);
    for (pugi::xml_node r = Child(Child(doc, "Relationships"), "Relationship"); r;
         r = r.next_sibling()) {
      const std::string type = Attr(r, "Type").value();
      const std::string part = ResolveTarget(folder, Attr(r, "Target").value());
      auto endsWith = [&](std::string_view tail) {
        return type.size() >= tail.size() &&
               type.compare(type.size() - tail.size(), tail.size(), tail) == 0;
      };
      if (endsWith("/sharedStrings")) {
        sharedStringsPart = part;
      } else if (endsWith("/styles")) {
        stylesPart = part;
      }
      // Sheets refer to their parts by relationship id, so each target is stored under it, with
      // the type deciding whether it is a chart sheet.
      targets[Attr(r, "Id").value()] = Target{part, endsWith("/chartsheet")};
    }
  }

  const pugi::xml_document workbook = ParseXml(*workbookText, workbookPart);
  const pugi::xml_node root = Child(workbook, "workbook");
  XlsxSheetContext context;
  const pugi::xml_attribute date1904 = Attr(Child(root, "workbookPr"), "date1904");
  context.date1904 = date1904 && (std::string_view(date1904.value()) == "1" ||
                                  std::string_view(date1904.value()) == "true");
  context.sharedStrings = ReadSharedStrings(package, sharedStringsPart);
  context.dateStyles = ReadDateStyles(package, stylesPart);

  WorkbookData book;
  book.format = FileFormat::Xlsx;
  for (pugi::xml_node s = Child(Child(root, "sheets"), "sheet"); s; s = s.next_sibling()) {
    if (LocalName(s.name()) != "sheet") {
      continue;
    }
    const std::string name = Attr(s, "name").value();
    auto target = targets.find(Attr(s, "id").value());
    if (target == targets.end()) {
      Damaged("sheet \"" + name + "\" has no part");
    }
    if (target->second.chart) {
      // A chart sheet has no cells to read but keeps its place in the list, so that activeTab
      // still points at the right sheet.
      book.sheets.emplace_back(name, SheetKind::Chart, kMaxRowsXlsx, kMaxColumnsXlsx);
      book.sheets.back().Finish();
      continue;
    }
    const auto xml = package.Read(target->second.part);
    if (!xml) {
      Damaged("the part of sheet \"" + name + "\" is missing");
    }
    book.sheets.push_back(ParseXlsxSheet(*xml, context, name));
  }
  if (book.sheets.empty()) {
    Damaged("the workbook lists no sheet");
  }
  const int active = Attr(Child(Child(root, "bookViews"), "workbookView"), "activeTab").as_int(0);
  // activeTab is a 0-based position in the sheet list; a missing, negative or too large one falls
  // back to the first sheet.
  book.activeSheet = active >= 0 && static_cast<size_t>(active) < book.sheets.size() ? active : 0;
  return book;
}

WorkbookData ReadXlsxFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw FileError(FileProblem::NotFound, "cannot open " + path.string());
  }
  // The whole file is held in memory, since the package reads from this buffer until ReadXlsxBytes
  // returns. The extra parentheses keep the line from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadXlsxBytes(bytes);
}

}  // namespace corvane::excel
