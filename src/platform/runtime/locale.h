// The user's locale, as far as the add-in sees it: date and time formats,
// month and day names, the decimal and list separators.
//
// The current locale is process-wide, as the user's settings are on Windows:
// the profile sets it, tests replace it for a scope with ScopedLocale.
#pragma once

#include <array>
#include <string>

namespace corvane::runtime {

struct Locale {
  std::string name;              // "en-US"
  std::string shortDate;         // "M/d/yyyy" (Windows picture)
  std::string longDate;          // "dddd, MMMM d, yyyy"
  std::string shortTime;         // "h:mm tt"
  std::string longTime;          // "h:mm:ss tt"
  std::string amDesignator;      // "AM"
  std::string pmDesignator;      // "PM"
  std::string decimalSeparator;  // "."
  std::string thousandSeparator;
  std::string listSeparator;  // ","
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> abbreviatedMonthNames;
  std::array<std::string, 7> dayNames;  // Sunday first
  std::array<std::string, 7> abbreviatedDayNames;
  std::string dateSeparator = "/";  // what "/" in a VB date picture stands for
  std::string timeSeparator = ":";  // what ":" in a VB date picture stands for
  int twoDigitYearMax = 2029;       // "25" is 2025, "30" is 1930

  static Locale EnglishUS();
  static Locale GermanGermany();
  // "en-US" or "de-DE"; nullopt-like empty name for an unknown one.
  static Locale ByName(const std::string& name);
};

const Locale& CurrentLocale();

// Replaces the current locale until destroyed.
class ScopedLocale {
 public:
  explicit ScopedLocale(Locale locale);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  Locale previous_;
};

// Sets the current locale for good (the profile does this when it opens).
void SetCurrentLocale(Locale locale);

}  // namespace corvane::runtime
