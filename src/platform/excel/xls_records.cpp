// The BIFF8 record scan behind XlsRecordFacts.
#include "platform/excel/xls_records.h"

#include <cstring>

#include "platform/excel/cell_text.h"
#include "platform/runtime/utf8.h"

namespace corvane::excel {
namespace {

// Walks the workbook stream in two steps: first the globals at offset 0, which give the password
// flag and the sheet list, then the records of each worksheet from the offset its list entry
// names. Both steps pull records from a RecordReader, whose Next hands out views into the caller's
// stream and stops at the first header or body that does not fit. A password ends the work after
// the first step. Rows and columns are 0-based in the records and leave here 1-based.
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kBof = 0x0809;

struct Record {
  uint16_t type;
  std::string_view data;
};

class RecordReader {
 public:
  RecordReader(std::string_view stream, size_t offset) : stream_(stream), pos_(offset) {}
  bool Next(Record& record) {
    // The position is compared with the size before the subtraction, which would wrap around for a
    // sheet offset beyond the end. In this order such an offset just yields no record.
    if (pos_ > stream_.size() || stream_.size() - pos_ < 4) {
      return false;
    }
    const uint16_t type = U16(stream_, pos_);
    const uint16_t length = U16(stream_, pos_ + 2);
    if (stream_.size() - pos_ - 4 < length) {
      return false;
    }
    record = Record{type, stream_.substr(pos_ + 4, length)};
    pos_ += 4 + length;
    return true;
  }
  static uint16_t U16(std::string_view s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  static uint32_t U32(std::string_view s, size_t at) {
    return U16(s, at) | (static_cast<uint32_t>(U16(s, at + 2)) << 16);
  }

 private:
  std::string_view stream_;
  size_t pos_;
};

// Characters of a BIFF8 string body: 8-bit (the low bytes of UTF-16) or 16-bit.
std::string Characters(std::string_view data, size_t at, size_t count, bool wide) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    const size_t p = at + i * (wide ? 2 : 1);
    // A count larger than the data gives only the characters that fit, so a damaged length cannot
    // read past the record.
    if (p + (wide ? 2 : 1) > data.size()) {
      break;
    }
    runtime::utf8::Append(out,
                          wide ? RecordReader::U16(data, p) : static_cast<unsigned char>(data[p]));
  }
  return out;
}

// The error number is the file's byte plus 2000: code 7 gives 2007, Excel's number for #DIV/0!,
// and 42 gives 2042 for #N/A.
com::Variant ErrorCell(uint8_t code) {
  return com::Variant(CellError(2000 + code));
}

void ScanSheet(std::string_view stream, size_t offset, XlsSheetFacts& sheet) {
  RecordReader reader(stream, offset);
  Record record;
  bool pendingString = false;
  int32_t pendingRow = 0, pendingColumn = 0;
  int depth = 0;
  while (reader.Next(record)) {
    if (record.type == kBof) {
      ++depth;
      continue;
    }
    if (record.type == kEof) {
      // An embedded chart brings its own BOF and EOF inside the sheet's pair, so the sheet ends
      // only when the depth is back at zero. Returning at the first EOF would lose the cells after
      // the chart.
      if (--depth <= 0) {
        return;
      }
      continue;
    }
    const std::string_view d = record.data;
    if (record.type == kFormula && d.size() >= 14) {
      const int32_t row = RecordReader::U16(d, 0) + 1;
      const int32_t column = RecordReader::U16(d, 2) + 1;
      // A new formula cancels the wait for a STRING record, so text belonging to a later cell is
      // not put into an earlier one whose text never came.
      pendingString = false;
      // Bytes 6 to 13 hold the cached result as a double. With 0xFFFF in the top two they would be
      // a NaN, so that pattern marks a result that is no number: byte 6 then tells its kind and
      // byte 8 holds the boolean or error code.
      if (static_cast<unsigned char>(d[12]) == 0xFF && static_cast<unsigned char>(d[13]) == 0xFF) {
        switch (static_cast<unsigned char>(d[6])) {
          case 0:  // text: in the STRING record that follows
            pendingString = true;
            pendingRow = row;
            pendingColumn = column;
            break;
          case 1:
            sheet.cells.push_back({row, column, com::Variant(d[8] != 0)});
            break;
          case 2:
            sheet.cells.push_back({row, column, ErrorCell(static_cast<uint8_t>(d[8]))});
            break;
          default:  // an empty text
            break;
        }
      } else {
        double value = 0;
        std::memcpy(&value, d.data() + 6, sizeof value);
        sheet.cells.push_back({row, column, com::Variant(value)});
      }
    } else if (record.type == kString && pendingString && d.size() >= 3) {
      const uint16_t count = RecordReader::U16(d, 0);
      const bool wide = (static_cast<unsigned char>(d[2]) & 1) != 0;
      sheet.cells.push_back(
          {pendingRow, pendingColumn, com::Variant(Characters(d, 3, count, wide))});
      pendingString = false;
    } else if (record.type == kBoolErr && d.size() >= 8) {
      const int32_t row = RecordReader::U16(d, 0) + 1;
      const int32_t column = RecordReader::U16(d, 2) + 1;
      const auto value = static_cast<uint8_t>(d[6]);
      sheet.cells.push_back({row, column, d[7] != 0 ? ErrorCell(value) : com::Variant(value != 0)});
    }
  }
}

}  // namespace

XlsRecordFacts ScanXlsRecords(std::string_view stream) {
  XlsRecordFacts facts;
  RecordReader reader(stream, 0);
  Record record;
  std::vector<uint32_t> offsets;
  bool first = true;
  while (reader.Next(record)) {
    if (first) {
      first = false;
      if (record.type != kBof) {
        return facts;
      }
      continue;
    }
    if (record.type == kEof) {
      break;
    }
    if (record.type == kFilePass) {
      facts.filePassword = true;
    } else if (record.type == kBoundSheet && record.data.size() >= 8) {
      const std::string_view d = record.data;
      XlsSheetFacts sheet;
      sheet.kind = static_cast<unsigned char>(d[5]) == 2 ? SheetKind::Chart : SheetKind::Worksheet;
      const size_t count = static_cast<unsigned char>(d[6]);
      const bool wide = (static_cast<unsigned char>(d[7]) & 1) != 0;
      sheet.name = Characters(d, 8, count, wide);
      // Pushed together with the sheet, so that offsets[i] belongs to facts.sheets[i] in the loop
      // below.
      offsets.push_back(RecordReader::U32(d, 0));
      facts.sheets.push_back(std::move(sheet));
    }
  }
  if (facts.filePassword) {
    return facts;  // the sheets' records are encrypted
  }
  for (size_t i = 0; i < facts.sheets.size(); ++i) {
    if (facts.sheets[i].kind == SheetKind::Worksheet) {
      ScanSheet(stream, offsets[i], facts.sheets[i]);
    }
  }
  return facts;
}

}  // namespace corvane::excel
