// VB's Format of dates: the named formats, VB's own pictures ("dd-mmm-yyyy",
// "h:nn AM/PM") and the locale's Windows pictures ("M/d/yyyy", "HH:mm:ss").
#include "platform/runtime/dates.h"

#include <cstdio>
#include <string>

#include "platform/runtime/calendar.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/text.h"

namespace corvane::runtime {

namespace {

// Pads with zeros on the left but never cuts digits off, so callers reduce a year modulo 100
// themselves before asking for two digits.
std::string Number(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// Midnight and noon both read as 12: hours 0 and 12 have remainder 0, while 13 becomes 1.
int Hour12(int hour) {
  return hour % 12 == 0 ? 12 : hour % 12;
}

// Setting bit 0x20 folds ASCII upper case to lower, so "Mm" counts as a run of two. lowerLetter
// must already have that bit set, or nothing matches.
size_t RunLength(std::string_view s, size_t i, char lowerLetter) {
  size_t n = 0;
  while (i + n < s.size() && (s[i + n] | 0x20) == lowerLetter)
    ++n;
  return n;
}

// Needs i <= s.size(): the subtraction is unsigned and would wrap to a huge length otherwise.
bool StartsWithText(std::string_view s, size_t i, std::string_view word) {
  return s.size() - i >= word.size() && EqualsText(s.substr(i, word.size()), word);
}

int64_t DayNumber(Date d) {
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(d, day, seconds);
  return day;
}

// Counts from 1: March 1, 2024 lies 60 days after January 1, so the result is 61.
int DayOfYear(const calendar::Fields& f) {
  return static_cast<int>(calendar::DaysFromCivil(f.year, f.month, f.day) -
                          calendar::DaysFromCivil(f.year, 1, 1)) +
         1;
}

int WeekOfYear(const calendar::Fields& f) {
  // Week 1 holds January 1; weeks begin on Sunday.
  const int64_t jan1 = calendar::DaysFromCivil(f.year, 1, 1);
  // The days of week 1 that fall before January 1. In 2025 January 1 is a Wednesday (4), so offset
  // is 3: January 4 gives (3 + 3) / 7 + 1 = 1, and Sunday January 5 gives (4 + 3) / 7 + 1 = 2.
  const int offset = calendar::WeekdayOfDay(jan1) - 1;
  return (DayOfYear(f) - 1 + offset) / 7 + 1;
}

// Formats d by a VB picture.
std::string FormatVbPicture(Date d, std::string_view p) {
  const Locale& locale = CurrentLocale();
  const calendar::Fields f = calendar::Split(d);
  const int64_t dayNumber = DayNumber(d);
  const int weekday = calendar::WeekdayOfDay(dayNumber);

  // Any AM/PM marker makes the hours 12-hour ones.
  bool twelveHour = false;
  // This scan has to finish before the main loop starts, because the marker usually stands after
  // the hour it governs, as in "h:nn AM/PM".
  for (std::string_view marker : {"am/pm", "a/p", "ampm"}) {
    for (size_t i = 0; i + marker.size() <= p.size(); ++i) {
      if (StartsWithText(p, i, marker))
        twelveHour = true;
    }
  }

  std::string out;
  bool afterHour = false;  // an "m" right after an hour is a minute
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    const char lower = static_cast<char>(c | 0x20);
    // A backslash makes the next character literal, whatever it would mean in a picture. One at
    // the very end has nothing to escape and is written out as itself.
    if (c == '\\' && i + 1 < p.size()) {
      out += p[i + 1];
      i += 2;
      continue;
    }
    if (c == '"') {
      const size_t end = p.find('"', i + 1);
      // A quote without a partner takes the rest of the picture as literal text; i then ends up
      // past the end and the loop stops.
      const size_t stop = end == std::string_view::npos ? p.size() : end;
      out += p.substr(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    // The three markers are tested before the separators and letters. Otherwise the "a" would be
    // copied as text, the "/" would turn into the date separator and the "m" into a month or
    // minute. The case of the marker's first letter picks the case of the output.
    if (StartsWithText(p, i, "am/pm")) {
      const bool upper = p[i] == 'A' || p[i] == 'P';
      out += f.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    if (StartsWithText(p, i, "a/p")) {
      const bool upper = p[i] == 'A' || p[i] == 'P';
      out += f.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
      i += 3;
      continue;
    }
    // Unlike the two markers above, this one writes the locale's own designator, which may be
    // empty.
    if (StartsWithText(p, i, "ampm")) {
      out += f.hour < 12 ? locale.amDesignator : locale.pmDesignator;
      i += 4;
      continue;
    }
    if (c == '/') {
      out += locale.dateSeparator;
      ++i;
      continue;
    }
    if (c == ':') {
      out += locale.timeSeparator;
      ++i;
      continue;
    }
    // GeneralDate works through the Windows pictures and never comes back here, so "c" cannot
    // recurse.
    if (lower == 'c') {
      out += GeneralDate(d);
      ++i;
      continue;
    }
    // n is at least 1 because the character at i matches itself. Each case consumes no more
    // letters than its longest form, and the rest of a longer run is read as a new field.
    const size_t n = RunLength(p, i, lower);
    switch (lower) {
      case 'd':
        if (n == 1)
          out += std::to_string(f.day);
        else if (n == 2)
          out += Number(f.day, 2);
        else if (n == 3)
          out += locale.abbreviatedDayNames[weekday - 1];
        else if (n == 4)
          out += locale.dayNames[weekday - 1];
        else if (n == 5)
          out += ShortDate(d);
        else
          out += LongDate(d);
        // Seven "d"s give the long date and then the day number, since six are consumed at most.
        i += std::min<size_t>(n, 6);
        afterHour = false;
        continue;
      case 'w':
        out += n == 1 ? std::to_string(weekday) : std::to_string(WeekOfYear(f));
        i += std::min<size_t>(n, 2);
        afterHour = false;
        continue;
      // One or two "m"s are minutes after an hour or just before seconds, and the month elsewhere.
      // In "mm/dd/yyyy hh:mm:ss" the first pair is followed by "/" and gives the month; the second
      // follows "hh" and gives the minute. Three or more always give a month name.
      case 'm': {
        const size_t next = i + n;
        const bool beforeSecond =
            next < p.size() && (p[next] == ':' ? next + 1 < p.size() && (p[next + 1] | 0x20) == 's'
                                               : (p[next] | 0x20) == 's');
        if (n <= 2 && (afterHour || beforeSecond)) {
          out += n == 1 ? std::to_string(f.minute) : Number(f.minute, 2);
        } else if (n == 1) {
          out += std::to_string(f.month);
        } else if (n == 2) {
          out += Number(f.month, 2);
        } else if (n == 3) {
          out += locale.abbreviatedMonthNames[f.month - 1];
        } else {
          out += locale.monthNames[f.month - 1];
        }
        i += std::min<size_t>(n, 4);
        afterHour = false;
        continue;
      }
      case 'n':
        out += n == 1 ? std::to_string(f.minute) : Number(f.minute, 2);
        i += std::min<size_t>(n, 2);
        afterHour = false;
        continue;
      case 'q':
        out += std::to_string((f.month - 1) / 3 + 1);
        ++i;
        continue;
      case 'y':
        if (n == 1)
          out += std::to_string(DayOfYear(f));
        else if (n < 4)
          out += Number(f.year % 100, 2);
        else
          out += Number(f.year, 4);
        // Consumes what was written: "yyy" gives the two-digit year and leaves one "y", which then
        // gives the day of the year.
        i += n == 1 ? 1 : (n < 4 ? 2 : 4);
        afterHour = false;
        continue;
      case 'h': {
        const int hour = twelveHour ? Hour12(f.hour) : f.hour;
        out += n == 1 ? std::to_string(hour) : Number(hour, 2);
        i += std::min<size_t>(n, 2);
        afterHour = true;
        continue;
      }
      case 's':
        out += n == 1 ? std::to_string(f.second) : Number(f.second, 2);
        i += std::min<size_t>(n, 2);
        afterHour = false;
        continue;
      case 't':
        // Fewer than five "t"s are no field and fall through to be copied one at a time.
        if (n >= 5) {
          out += LongTime(d);
          i += 5;
          afterHour = false;
          continue;
        }
        break;
      default:
        break;
    }
    // Any other character stands for itself; a blank or a separator keeps
    // "h:mm" reading as hours and minutes.
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

// Here case matters, unlike in VB pictures: "M" is the month and "m" the minute, "H" counts to 23
// and "h" to 12. A run of one letter is a single field however long it is, so the whole run is
// consumed at once and needs no look at its neighbours.
std::string FormatWindowsPicture(Date d, std::string_view p) {
  const Locale& locale = CurrentLocale();
  const calendar::Fields f = calendar::Split(d);
  const int weekday = calendar::WeekdayOfDay(DayNumber(d));
  std::string out;
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    if (c == '\'') {
      const size_t end = p.find('\'', i + 1);
      const size_t stop = end == std::string_view::npos ? p.size() : end;
      out += p.substr(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    size_t n = 0;
    while (i + n < p.size() && p[i + n] == c)
      ++n;
    switch (c) {
      case 'd':
        if (n == 1)
          out += std::to_string(f.day);
        else if (n == 2)
          out += Number(f.day, 2);
        else if (n == 3)
          out += locale.abbreviatedDayNames[weekday - 1];
        else
          out += locale.dayNames[weekday - 1];
        break;
      case 'M':
        if (n == 1)
          out += std::to_string(f.month);
        else if (n == 2)
          out += Number(f.month, 2);
        else if (n == 3)
          out += locale.abbreviatedMonthNames[f.month - 1];
        else
          out += locale.monthNames[f.month - 1];
        break;
      case 'y':
        // For 2005, "y" gives "5" and "yy" gives "05"; three or more letters give "2005".
        if (n <= 2)
          out += n == 1 ? std::to_string(f.year % 100) : Number(f.year % 100, 2);
        else
          out += Number(f.year, 4);
        break;
      case 'h':
        out += n == 1 ? std::to_string(Hour12(f.hour)) : Number(Hour12(f.hour), 2);
        break;
      case 'H':
        out += n == 1 ? std::to_string(f.hour) : Number(f.hour, 2);
        break;
      case 'm':
        out += n == 1 ? std::to_string(f.minute) : Number(f.minute, 2);
        break;
      case 's':
        out += n == 1 ? std::to_string(f.second) : Number(f.second, 2);
        break;
      case 't': {
        const std::string& designator = f.hour < 12 ? locale.amDesignator : locale.pmDesignator;
        out += n == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  // A locale without designators leaves no blank where they would stand.
  return RTrim(out);
}

std::string ShortDate(Date d) {
  return FormatWindowsPicture(d, CurrentLocale().shortDate);
}
std::string LongDate(Date d) {
  return FormatWindowsPicture(d, CurrentLocale().longDate);
}
std::string LongTime(Date d) {
  return FormatWindowsPicture(d, CurrentLocale().longTime);
}

std::string GeneralDate(Date d) {
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(d, day, seconds);
  // Day 0 marks a time without a date, as TimeSerial and ParseDate build it. Testing it first
  // makes the zero Date print as midnight's time and not as a date.
  if (day == 0)
    return LongTime(d);
  if (seconds == 0)
    return ShortDate(d);
  return ShortDate(d) + " " + LongTime(d);
}

std::string FormatDate(Date d, std::string_view format) {
  // The lower-case copy serves only to match the names. The picture itself is passed on as given,
  // because the case of its literal text and of its AM/PM markers shows in the output.
  const std::string name = LCase(format);
  if (name.empty() || name == "general date")
    return GeneralDate(d);
  if (name == "long date")
    return LongDate(d);
  if (name == "medium date")
    return FormatVbPicture(d, "dd-mmm-yy");
  if (name == "short date")
    return ShortDate(d);
  if (name == "long time")
    return LongTime(d);
  // In an English locale 21:30 gives "09:30 PM": the marker turns hour 21 into 9, and the
  // designator comes from the locale.
  if (name == "medium time")
    return FormatVbPicture(d, "hh:nn AMPM");
  if (name == "short time")
    return FormatVbPicture(d, "hh:nn");
  return FormatVbPicture(d, format);
}

}  // namespace corvane::runtime
