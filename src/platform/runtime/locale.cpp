// The two locales the stand-in knows (en-US and de-DE) and the process-wide
// current locale.
#include "platform/runtime/locale.h"

#include <utility>

namespace corvane::runtime {

namespace {

Locale& Current() {
  static Locale current = Locale::EnglishUS();
  return current;
}

}  // namespace

Locale Locale::EnglishUS() {
  // Built in place: member-wise assignment of short literals trips a false
  // -Wrestrict of GCC 12 in optimised builds.
  return Locale{
      .name = "en-US",
      .shortDate = "M/d/yyyy",
      .longDate = "dddd, MMMM d, yyyy",
      .shortTime = "h:mm tt",
      .longTime = "h:mm:ss tt",
      .amDesignator = "AM",
      .pmDesignator = "PM",
      .decimalSeparator = ".",
      .thousandSeparator = ",",
      .listSeparator = ",",
      .monthNames = {"January", "February", "March", "April", "May", "June", "July", "August",
                     "September", "October", "November", "December"},
      .abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
                                "Oct", "Nov", "Dec"},
      .dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      .abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      .dateSeparator = "/",
      .timeSeparator = ":",
  };
}

Locale Locale::GermanGermany() {
  // Built in place: member-wise assignment of short literals trips a false
  // -Wrestrict of GCC 12 in optimised builds.
  return Locale{
      .name = "de-DE",
      .shortDate = "dd.MM.yyyy",
      .longDate = "dddd, d. MMMM yyyy",
      .shortTime = "HH:mm",
      .longTime = "HH:mm:ss",
      .amDesignator = "",
      .pmDesignator = "",
      .decimalSeparator = ",",
      .thousandSeparator = ".",
      .listSeparator = ";",
      .monthNames = {"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August",
                     "September", "Oktober", "November", "Dezember"},
      .abbreviatedMonthNames = {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep",
                                "Okt", "Nov", "Dez"},
      .dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
      .abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
      .dateSeparator = ".",
      .timeSeparator = ":",
  };
}

Locale Locale::ByName(const std::string& name) {
  if (name == "en-US")
    return EnglishUS();
  if (name == "de-DE")
    return GermanGermany();
  return Locale{};
}

const Locale& CurrentLocale() {
  return Current();
}

ScopedLocale::ScopedLocale(Locale locale)
    : previous_(std::exchange(Current(), std::move(locale))) {}

ScopedLocale::~ScopedLocale() {
  Current() = std::move(previous_);
}

void SetCurrentLocale(Locale locale) {
  Current() = std::move(locale);
}

}  // namespace corvane::runtime
