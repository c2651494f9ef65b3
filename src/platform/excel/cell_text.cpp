// CellText: value to text, with Excel's error texts.
#include "platform/excel/cell_text.h"

#include <array>
#include <utility>

#include "platform/runtime/conversions.h"

namespace corvane::excel {
namespace {

// VB keeps CVErr values as the HRESULT 0x800A0000 + code.
constexpr int32_t kErrorBase = static_cast<int32_t>(0x800A0000);

// Turns cell values into text and converts cell errors between code, error value and text. One
// table serves both directions, so a new error needs a single entry here. CellText sends errors
// through that table and leaves numbers, dates and booleans to CStr.
constexpr std::array<std::pair<int32_t, std::string_view>, 7> kErrorTexts{{
    {kErrNull, "#NULL!"},
    {kErrDiv0, "#DIV/0!"},
    {kErrValue, "#VALUE!"},
    {kErrRef, "#REF!"},
    {kErrName, "#NAME?"},
    {kErrNum, "#NUM!"},
    {kErrNA, "#N/A"},
}};

}  // namespace

com::ErrorValue CellError(int32_t code) {
  // For kErrNA, 2042 is 0x7FA, so the result is 0x800A07FA.
  return com::ErrorValue{kErrorBase + code};
}

std::optional<com::ErrorValue> CellErrorFromText(std::string_view text) {
  for (const auto& [code, name] : kErrorTexts) {
    // Matches the whole text with case, so "#n/a" or a padded "#N/A " stays ordinary text.
    if (name == text) {
      return CellError(code);
    }
  }
  return std::nullopt;
}

std::string CellErrorText(com::ErrorValue error) {
  for (const auto& [code, name] : kErrorTexts) {
    if (kErrorBase + code == error.scode) {
      return std::string(name);
    }
  }
  return "#VALUE!";
}

std::string CellText(const com::Variant& value) {
  switch (value.Type()) {
    case com::VarType::Empty:
    case com::VarType::Null:
      return {};
    case com::VarType::String:
      return *value.Get<std::string>();
    case com::VarType::Error:
      return CellErrorText(*value.Get<com::ErrorValue>());
    default:
      return runtime::CStr(value);
  }
}

}  // namespace corvane::excel
