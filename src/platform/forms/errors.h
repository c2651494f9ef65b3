// The errors of the forms runtime.
//
// Two kinds. What VB's forms engine raises to the code that misuses a form or
// a control (an index out of range, showing a shown form modally) is a
// com::ComError with the platform's number and text, since the add-in's
// error handlers catch and report those. What a test or scenario gets wrong
// (an unexpected window, a click on a disabled button, a modal form its
// script left open) is a UiScriptError: it is not a ComError, so no error
// handler of the add-in mistakes it for a platform error it should report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace corvane::forms {

namespace err {
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kControlArrayElementDoesNotExist = 340;
inline constexpr int32_t kObjectAlreadyLoaded = 360;
inline constexpr int32_t kCantLoadOrUnloadThisObject = 361;
inline constexpr int32_t kCantUnloadDesignTimeControl = 362;
inline constexpr int32_t kInvalidPropertyValue = 380;
inline constexpr int32_t kInvalidPropertyArrayIndex = 381;
inline constexpr int32_t kCantSetAtRunTime = 382;
inline constexpr int32_t kTextPropertyReadOnly = 383;
inline constexpr int32_t kFormAlreadyDisplayed = 400;
// The common controls' collections (list items, column headers, tabs, images).
inline constexpr int32_t kIndexOutOfBounds = 35600;
inline constexpr int32_t kElementNotFound = 35601;
inline constexpr int32_t kKeyNotUnique = 35602;
inline constexpr int32_t kInvalidKey = 35603;
// The data grid: a column index outside its Columns collection.
inline constexpr int32_t kInvalidColumnIndex = 6148;
}  // namespace err

// Raises the ComError of a forms-runtime error number with the platform's text.
[[noreturn]] void Raise(int32_t number, const std::string& source = "");

// What a test or scenario did that a person at the screen could not have done,
// or a window that appeared without the script expecting it.
class UiScriptError : public std::logic_error {
 public:
  explicit UiScriptError(const std::string& what) : std::logic_error(what) {}
};

// A form, message box or file dialog that the script did not expect.
class UnexpectedUi : public UiScriptError {
 public:
  explicit UnexpectedUi(const std::string& what) : UiScriptError(what) {}
};

}  // namespace corvane::forms
