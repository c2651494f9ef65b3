// Range::Find: Excel's search over cell values, in row or column order,
// forwards or backwards, wrapping round so the `after` cell comes last.
#include <algorithm>
#include <tuple>

#include "platform/com/com_error.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/range.h"
#include "platform/runtime/text.h"

namespace corvane::excel {
namespace {

// Excel's wildcards: * any run, ? one character, ~ makes the next literal.
bool Glob(std::string_view text, std::string_view pattern) {
  // Byte length of the UTF-8 character that starts at i, read from its lead byte: 0xC3 >> 5 is 6,
  // so two bytes. A byte that leads no character counts as one, and the final min keeps a
  // character cut off at the end inside the string.
  auto charLength = [](std::string_view s, size_t i) -> size_t {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 1;
    return std::min(n, s.size() - i);
  };
  size_t t = 0, p = 0;
  // The last * met and the text position up to which it has matched. On a mismatch only this star
  // is widened; earlier ones need no second try. With "*bd" on "abcbd" the star grows over "a",
  // "ab" and "abc" until "bd" fits the rest.
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
      continue;
    }
    if (p < pattern.size()) {
      if (pattern[p] == '?') {
        t += charLength(text, t);
        p += charLength(pattern, p);
        continue;
      }
      // lit is where the literal character starts: p itself, or the character after a ~, so "~*"
      // compares with a real star. A ~ that ends the pattern stands for itself.
      size_t lit = p;
      if (pattern[p] == '~' && p + 1 < pattern.size()) {
        lit = p + 1;
      }
      const size_t n = charLength(pattern, lit);
      if (text.substr(t, n) == pattern.substr(lit, n)) {
        t += n;
        p = lit + n;
        continue;
      }
    }
    if (starP == std::string_view::npos) {
      return false;
    }
    // Backtrack: the star takes one more whole character and the pattern restarts just after it.
    // Stepping by bytes could resume in the middle of a character.
    p = starP + 1;
    starT += charLength(text, starT);
    t = starT;
  }
  // The text is used up, so only stars, which may match nothing, can be left over in the pattern.
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

// The search pattern, prepared once per Find so that wrapping and case folding are not repeated
// for each cell.
class Matcher {
 public:
  Matcher(std::string pattern, bool part, bool matchCase) : matchCase_(matchCase) {
    // Glob has to match the whole text, so a partial search adds a star at each end: "ab" becomes
    // "*ab*" and matches "cabd".
    if (part) {
      pattern = "*" + pattern + "*";
    }
    // True as well for an empty pattern, as all_of holds for an empty range.
    anything_ = std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '*'; });
    pattern_ = matchCase ? pattern : runtime::UCase(pattern);
  }

  bool Matches(const com::Variant& value) const {
    // Comes before the wildcard shortcut, so even "*" does not find a cell holding an empty text.
    if (!HoldsValue(value)) {
      return false;
    }
    if (anything_) {
      return true;
    }
    const std::string text = CellText(value);
    return Glob(matchCase_ ? text : runtime::UCase(text), pattern_);
  }

 private:
  std::string pattern_;
  bool anything_ = false;
  bool matchCase_;
};

}  // namespace

RangePtr Range::Find(const com::Variant& what, const FindOptions& options) const {
  const SheetData& data = Sheet();
  // Without `after` the search starts from the top-left cell, which is therefore the last one
  // looked at.
  int32_t afterRow = box_.top;
  int32_t afterColumn = box_.left;
  if (options.after) {
    if (options.after->SheetIndex() != sheet_) {
      throw com::ComError(kExcelError, "Method 'Find' of object 'Range' failed", "Microsoft Excel");
    }
    afterRow = options.after->Box().top;
    afterColumn = options.after->Box().left;
    if (afterRow < box_.top || afterRow > box_.bottom || afterColumn < box_.left ||
        afterColumn > box_.right) {
      throw com::ComError(kExcelError, "Method 'Find' of object 'Range' failed", "Microsoft Excel");
    }
  }
  if (options.lookIn == xlComments) {
    return nullptr;
  }
  const Matcher matcher(CellText(what), options.lookAt == xlPart, options.matchCase);
  const auto& cells = data.Cells();
  const bool byRows = options.searchOrder != xlByColumns;

  // The cells in search order, as indices into `cells`.
  std::vector<uint32_t> rowOrder;
  const std::vector<uint32_t>* order = &data.ColumnOrder();
  if (byRows) {
    // Cells() is already sorted by row then column, so row order is just 0, 1, 2 and so on; column
    // order uses the sheet's own index without copying it.
    rowOrder.resize(cells.size());
    for (uint32_t i = 0; i < rowOrder.size(); ++i) {
      rowOrder[i] = i;
    }
    order = &rowOrder;
  }
  // Must compare the same way `order` is sorted, or the binary searches below give meaningless
  // positions.
  auto key = [&](uint32_t i) {
    return byRows ? std::make_tuple(cells[i].row, cells[i].column)
                  : std::make_tuple(cells[i].column, cells[i].row);
  };
  const auto afterKey =
      byRows ? std::make_tuple(afterRow, afterColumn) : std::make_tuple(afterColumn, afterRow);
  // `order` covers the whole sheet, so cells outside this range have to be filtered out one by
  // one.
  auto inBox = [&](uint32_t i) {
    return cells[i].row >= box_.top && cells[i].row <= box_.bottom &&
           cells[i].column >= box_.left && cells[i].column <= box_.right;
  };
  auto hit = [&](uint32_t i) -> RangePtr {
    return std::make_shared<Range>(
        book_, sheet_, CellBox{cells[i].row, cells[i].column, cells[i].row, cells[i].column});
  };
  const size_t n = order->size();
  // Must return before the loops, which take positions modulo n.
  if (n == 0) {
    return nullptr;
  }
  // First position strictly after the `after` cell in search order.
  const size_t split =
      static_cast<size_t>(std::upper_bound(order->begin(), order->end(), afterKey,
                                           [&](const auto& k, uint32_t i) { return k < key(i); }) -
                          order->begin());
  if (options.searchDirection != xlPrevious) {
    for (size_t step = 0; step < n; ++step) {
      // With n = 5 and split = 3 the positions are 3, 4, 0, 1, 2; if the `after` cell is stored it
      // sits at 2 and is tested last.
      const uint32_t i = (*order)[(split + step) % n];
      if (inBox(i) && matcher.Matches(cells[i].value)) {
        return hit(i);
      }
    }
    return nullptr;
  }
  // Backwards: from the last cell before `after`, wrapping to the end.
  const size_t firstNotBefore =
      static_cast<size_t>(std::lower_bound(order->begin(), order->end(), afterKey,
                                           [&](uint32_t i, const auto& k) { return key(i) < k; }) -
                          order->begin());
  for (size_t step = 0; step < n; ++step) {
    // n is added first because size_t cannot go below zero. With n = 5 and firstNotBefore = 2 the
    // positions are 1, 0, 4, 3, 2, so a stored `after` cell again comes last.
    const size_t pos = (firstNotBefore + n - 1 - step) % n;
    const uint32_t i = (*order)[pos];
    if (inBox(i) && matcher.Matches(cells[i].value)) {
      return hit(i);
    }
  }
  return nullptr;
}

}  // namespace corvane::excel
