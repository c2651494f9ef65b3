// The values a profile description holds, checked as the reader takes them:
// dates, Outlook versions, 32-bit integers, and the texts that end up in a
// message's header lines (names and addresses). Each check answers yes/no
// or nullopt; the reader turns a refusal into its "file:line" message.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace corvane::sim {

// The years a date of the platform can hold.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

// "2026-12-21", "2026-12-21 09:30", "2026-12-21T09:30:15": the date serial.
// Exactly these shapes (two digits for each part but the year's four), a
// day the month has, a year from 100 to 9999, nothing after; else nullopt.
std::optional<double> ParseIsoDate(std::string_view text);

// "16.0.0.4266", "11.0": numbers separated by single points, at least two.
bool IsOutlookVersion(std::string_view text);

// A JSON integer that fits 32 bits; nullopt for anything else.
std::optional<int32_t> Int32Of(const nlohmann::json& value);

// A CR or LF: such a text would add lines to a message header.
bool HasLineBreak(std::string_view text);

// A control character (below U+0020, or DEL).
bool HasControlCharacter(std::string_view text);

}  // namespace corvane::sim
