// ParseDate: VB's lenient reading of a date, a time or both in the current
// locale: the locale's day/month order, month names (the locale's and
// English), ISO year-first dates, 12- and 24-hour times.
#include "platform/runtime/conversions.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/calendar.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/text.h"

namespace corvane::runtime {

namespace {

// For a number, text keeps the digits as typed, because their count matters later: "05" may be a
// day, while "2005" must be a year. value is set for numbers only, and a separator's text is one
// character.
struct Token {
  enum Kind { Number, Word, Separator } kind;
  std::string text;
  int64_t value = 0;
};

// Bytes from 0x80 up count as letters, so a name such as "März" stays one word. The parameter is
// unsigned because std::isalpha is undefined for negative values.
bool IsLetter(unsigned char c) {
  return std::isalpha(c) || c >= 0x80;
}

// Blanks only divide tokens and leave none behind, and a change from digits to letters divides as
// well: "9PM" gives 9 and "PM". Any character outside the known kinds, a line feed included, fails
// the whole text.
std::optional<std::vector<Token>> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (std::isdigit(c)) {
      Token t{Token::Number, {}, 0};
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (t.text.size() >= 9)
          return std::nullopt;  // no date field is that long
        t.text += s[i++];
      }
      // Cannot throw: the text holds one to nine digits, which always fit.
      t.value = std::stoll(t.text);
      tokens.push_back(std::move(t));
    } else if (IsLetter(c)) {
      Token t{Token::Word, {}, 0};
      while (i < s.size() && IsLetter(static_cast<unsigned char>(s[i])))
        t.text += s[i++];
      tokens.push_back(std::move(t));
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':') {
      tokens.push_back(Token{Token::Separator, std::string(1, static_cast<char>(c)), 0});
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

bool IsSeparator(const Token& t, char c) {
  return t.kind == Token::Separator && t.text[0] == c;
}

// 0 for a word that is no month name, else 1..12.
int MonthOf(const std::string& word, const Locale& locale) {
  // Built once and kept, so English names are accepted in every locale; the current locale's names
  // are tried first.
  static const Locale english = Locale::EnglishUS();
  for (const Locale* l : {&locale, &english}) {
    for (int m = 0; m < 12; ++m) {
      if (EqualsText(word, l->monthNames[m]) || EqualsText(word, l->abbreviatedMonthNames[m]))
        return m + 1;
    }
  }
  if (EqualsText(word, "Sept"))
    return 9;
  return 0;
}

bool IsDayName(const std::string& word, const Locale& locale) {
  static const Locale english = Locale::EnglishUS();
  for (const Locale* l : {&locale, &english}) {
    for (int d = 0; d < 7; ++d) {
      if (EqualsText(word, l->dayNames[d]) || EqualsText(word, l->abbreviatedDayNames[d]))
        return true;
    }
  }
  return false;
}

// +1 for a PM word, -1 for an AM word, 0 for neither.
int DesignatorOf(const std::string& word, const Locale& locale) {
  if ((!locale.pmDesignator.empty() && EqualsText(word, locale.pmDesignator)) ||
      EqualsText(word, "PM") || EqualsText(word, "P"))
    return 1;
  if ((!locale.amDesignator.empty() && EqualsText(word, locale.amDesignator)) ||
      EqualsText(word, "AM") || EqualsText(word, "A"))
    return -1;
  return 0;
}

// Takes the time out of the tokens; seconds of the day, nullopt for a bad
// time, and -1 when there is no time.
std::optional<int64_t> TakeTime(std::vector<Token>& tokens, const Locale& locale) {
  // start == tokens.size() means that no time has been found yet, and end is one past the last
  // token belonging to the time. The first number, colon, number sequence wins; the seconds are
  // optional.
  size_t start = tokens.size();
  for (size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Number && IsSeparator(tokens[i + 1], ':') &&
        tokens[i + 2].kind == Token::Number) {
      start = i;
      break;
    }
  }
  size_t end = start;
  int64_t hour = 0, minute = 0, second = 0;
  if (start < tokens.size()) {
    hour = tokens[start].value;
    minute = tokens[start + 2].value;
    end = start + 3;
    if (end + 1 < tokens.size() && IsSeparator(tokens[end], ':') &&
        tokens[end + 1].kind == Token::Number) {
      second = tokens[end + 1].value;
      end += 2;
    }
  } else {
    // "9 PM": an hour with a designator.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
      // At most two digits are taken as an hour here, so a year followed by such a word is not
      // mistaken for one.
      if (tokens[i].kind == Token::Number && tokens[i + 1].kind == Token::Word &&
          DesignatorOf(tokens[i + 1].text, locale) != 0 && tokens[i].text.size() <= 2) {
        start = i;
        hour = tokens[i].value;
        // Stops at the designator without including it; the step shared with the "9:30 PM" form
        // reads it and moves end past it.
        end = i + 1;
        break;
      }
    }
    if (start == tokens.size())
      return -1;
  }
  int designator = 0;
  // A word that is no designator, such as a month name after the time, stays in the tokens for
  // DateOf.
  if (end < tokens.size() && tokens[end].kind == Token::Word) {
    designator = DesignatorOf(tokens[end].text, locale);
    if (designator != 0)
      ++end;
  }
  if (designator != 0) {
    // With a designator the hour must be a 12-hour one, so "13:00 PM" is refused. 12 becomes 0
    // before the PM offset is added: 12 AM is hour 0, 12 PM is 12 and 9 PM is 21.
    if (hour < 1 || hour > 12)
      return std::nullopt;
    if (hour == 12)
      hour = 0;
    if (designator > 0)
      hour += 12;
  }
  if (hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  // Removing the time leaves the date tokens adjacent, wherever the time stood. This comes after
  // the last check, so the tokens are unchanged when the time is bad.
  tokens.erase(tokens.begin() + static_cast<ptrdiff_t>(start),
               tokens.begin() + static_cast<ptrdiff_t>(end));
  return hour * 3600 + minute * 60 + second;
}

// Places a year of one or two digits in the hundred years that end at twoDigitYearMax. With 2049,
// "49" gives 2049, while "50" gives 2050, which is too late and becomes 1950. Three or more digits
// are taken literally.
int64_t WindowYear(const Token& t, const Locale& locale) {
  if (t.text.size() > 2)
    return t.value;
  const int64_t century = (locale.twoDigitYearMax / 100) * 100;
  const int64_t year = century + t.value;
  return year > locale.twoDigitYearMax ? year - 100 : year;
}

// The order of the tests matters: DaysInMonth is called only once year and month are known to be
// in range.
bool Valid(int64_t year, int64_t month, int64_t day) {
  return year >= calendar::kMinYear && year <= calendar::kMaxYear && month >= 1 && month <= 12 &&
         day >= 1 && day <= calendar::DaysInMonth(static_cast<int>(year), static_cast<int>(month));
}

// The order of day, month and year in the locale's short date.
enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

// Compares where the first "y", "M" and "d" stand: "dd.MM.yyyy" is day first, "yyyy-MM-dd" year
// first. A picture lacking the letters to decide counts as month first.
Order OrderOf(const Locale& locale) {
  const std::string& p = locale.shortDate;
  const size_t y = p.find('y'), m = p.find('M'), d = p.find('d');
  if (y != std::string::npos && m != std::string::npos && y < m)
    return Order::YearMonthDay;
  if (d != std::string::npos && m != std::string::npos && d < m)
    return Order::DayMonthYear;
  return Order::MonthDayYear;
}

int64_t CurrentYear() {
  return calendar::Split(Now()).year;
}

// The calendar day of the date tokens, or nullopt.
std::optional<int64_t> DateOf(std::vector<Token> tokens, const Locale& locale) {
  // A leading day name ("Wednesday, March 5, 2025") says nothing more.
  if (!tokens.empty() && tokens.front().kind == Token::Word &&
      IsDayName(tokens.front().text, locale)) {
    // The tokens are this function's own copy, so erasing here leaves the caller's untouched.
    tokens.erase(tokens.begin());
    if (!tokens.empty() && IsSeparator(tokens.front(), ','))
      tokens.erase(tokens.begin());
  }
  std::vector<Token> numbers;
  int month = 0;
  // Starting as true makes a leading separator fail just as a doubled one does: "/3/7" and "3//7"
  // are both refused.
  bool lastWasSeparator = true;
  for (const Token& t : tokens) {
    if (t.kind == Token::Separator) {
      if (lastWasSeparator && !(IsSeparator(t, '.') && month != 0))
        return std::nullopt;
      // TakeTime has already removed the time, so a colon still here belongs to none.
      if (IsSeparator(t, ':'))
        return std::nullopt;
      lastWasSeparator = true;
      continue;
    }
    lastWasSeparator = false;
    if (t.kind == Token::Word) {
      const int m = MonthOf(t.text, locale);
      if (m == 0 || month != 0)
        return std::nullopt;
      month = m;
    } else {
      numbers.push_back(t);
    }
  }
  if (numbers.size() > 3 || (month != 0 && numbers.size() > 2))
    return std::nullopt;

  // More than two digits, or a value above 31, can be no day of a month, so it must be a year.
  auto isYear = [](const Token& t) { return t.text.size() > 2 || t.value > 31; };
  int64_t year = 0, mon = 0, day = 0;
  if (month != 0) {
    mon = month;
    if (numbers.empty())
      return std::nullopt;
    // One number beside a month name is a year if it can be no day: "March 2025" is March 1, 2025,
    // while "March 5" is that day in the current year.
    if (numbers.size() == 1) {
      if (isYear(numbers[0])) {
        year = WindowYear(numbers[0], locale);
        day = 1;
      } else {
        year = CurrentYear();
        day = numbers[0].value;
      }
    } else if (isYear(numbers[0]) && !isYear(numbers[1])) {
      year = WindowYear(numbers[0], locale);
      day = numbers[1].value;
    } else {
      // "March 5, 2025" and "5 March 2025" both read the day, then the year.
      day = numbers[0].value;
      year = WindowYear(numbers[1], locale);
    }
    if (!Valid(year, mon, day))
      return std::nullopt;
  } else if (numbers.size() == 3) {
    const Token& a = numbers[0];
    const Token& b = numbers[1];
    const Token& c = numbers[2];
    Order order = OrderOf(locale);
    // A year in front overrides the locale, so "2025-03-07" is March 7 everywhere.
    if (isYear(a))
      order = Order::YearMonthDay;
    if (order == Order::YearMonthDay) {
      year = WindowYear(a, locale);
      mon = b.value;
      day = c.value;
    } else {
      year = WindowYear(c, locale);
      // "3/7/2025" is March 7 where the month comes first and July 3 where the day does.
      mon = order == Order::MonthDayYear ? a.value : b.value;
      day = order == Order::MonthDayYear ? b.value : a.value;
    }
    // As VB does, a day and month that only fit the other way round are swapped.
    if (!Valid(year, mon, day) && Valid(year, day, mon))
      std::swap(mon, day);
    // Checks the result again after the possible swap. Month first, "25/3/2025" starts as month 25
    // and passes as March 25, but "30/2/2025" fits neither way.
    if (!Valid(year, mon, day))
      return std::nullopt;
  } else if (numbers.size() == 2) {
    const Token& a = numbers[0];
    const Token& b = numbers[1];
    // If both look like years, as in "2024/2025", the second is taken as the month and fails the
    // check below.
    if (isYear(a) || isYear(b)) {
      // A month and a year: the first of that month.
      const Token& y = isYear(a) ? a : b;
      const Token& m = isYear(a) ? b : a;
      year = WindowYear(y, locale);
      mon = m.value;
      day = 1;
    } else {
      // Without a year the answer depends on the clock: "29/2" is a date only while the current
      // year is a leap year. Year-first locales read the month first here too.
      year = CurrentYear();
      const bool dayFirst = OrderOf(locale) == Order::DayMonthYear;
      mon = dayFirst ? b.value : a.value;
      day = dayFirst ? a.value : b.value;
      if (!Valid(year, mon, day) && Valid(year, day, mon))
        std::swap(mon, day);
    }
    if (!Valid(year, mon, day))
      return std::nullopt;
  } else {
    // A lone number without a month name is no date.
    return std::nullopt;
  }
  return calendar::DaysFromCivil(static_cast<int>(year), static_cast<int>(mon),
                                 static_cast<int>(day));
}

}  // namespace

// The time is taken out first, because DateOf accepts no colon and no designator. What remains
// must be a complete date or nothing at all.
std::optional<com::Date> ParseDate(std::string_view text) {
  const Locale& locale = CurrentLocale();
  auto tokens = Tokenize(text);
  if (!tokens || tokens->empty())
    return std::nullopt;
  const std::optional<int64_t> time = TakeTime(*tokens, locale);
  // An empty result is a malformed time and fails the text; -1 only says that there is no time,
  // and parsing goes on.
  if (!time)
    return std::nullopt;
  // Separators left at either end once the time is out ("5.3.2025, 9:30").
  while (!tokens->empty() && tokens->back().kind == Token::Separator &&
         (IsSeparator(tokens->back(), ',') || IsSeparator(tokens->back(), '.')))
    tokens->pop_back();
  while (!tokens->empty() && tokens->front().kind == Token::Separator &&
         IsSeparator(tokens->front(), ','))
    tokens->erase(tokens->begin());
  const int64_t seconds = *time < 0 ? 0 : *time;
  // A time alone falls on day 0, so "21:30" gives day 0 and 77400 seconds. Without a time, nothing
  // but stripped separators was there, and the text is refused.
  if (tokens->empty()) {
    if (*time < 0)
      return std::nullopt;
    return calendar::FromDaySeconds(0, seconds);
  }
  const std::optional<int64_t> day = DateOf(*tokens, locale);
  if (!day)
    return std::nullopt;
  return calendar::FromDaySeconds(*day, seconds);
}

}  // namespace corvane::runtime
