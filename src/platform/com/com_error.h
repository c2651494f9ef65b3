// ComError: the error the platform raises, carrying VB's Err triple
// (number, description, source).
//
// Error style of the platform: members that the real platform lets raise throw
// ComError; members that return a result code (the registry, HRESULT-returning
// calls) return it and never throw. The add-in catches ComError at a
// procedure's boundary and turns it into the message that procedure reports.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::com {

// VB run-time error numbers and automation HRESULTs the add-in tests for.
// HRESULTs are kept as the signed 32-bit values that VB's Err.Number shows.
namespace err {
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kBadFileNameOrNumber = 52;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kFileAlreadyOpen = 55;
inline constexpr int32_t kPathFileAccessError = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kObjectVariableNotSet = 91;
inline constexpr int32_t kInvalidPatternString = 93;
inline constexpr int32_t kInvalidUseOfNull = 94;
inline constexpr int32_t kInvalidPropertyValue = 380;
inline constexpr int32_t kObjectRequired = 424;
inline constexpr int32_t kCantCreateObject = 429;
inline constexpr int32_t kFileOrClassNameNotFound = 432;
inline constexpr int32_t kMethodNotSupported =
    438;  // "Object doesn't support this property or method"
inline constexpr int32_t kWrongNumberOfArguments = 450;
inline constexpr int32_t kKeyAlreadyAssociated = 457;
inline constexpr int32_t kRemoteServerUnavailable = 462;
inline constexpr int32_t kInvalidPicture = 481;
inline constexpr int32_t kItemNotFoundInCollection = 3265;  // ADO/DAO: item not found

inline constexpr int32_t kE_Fail = static_cast<int32_t>(0x80004005);
inline constexpr int32_t kE_Unexpected = static_cast<int32_t>(0x8000FFFF);
inline constexpr int32_t kE_NotImpl = static_cast<int32_t>(0x80004001);
inline constexpr int32_t kE_NoInterface = static_cast<int32_t>(0x80004002);
inline constexpr int32_t kE_InvalidArg = static_cast<int32_t>(0x80070057);
inline constexpr int32_t kE_OutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t kE_AccessDenied = static_cast<int32_t>(0x80070005);
inline constexpr int32_t kDispE_UnknownName = static_cast<int32_t>(0x80020006);
inline constexpr int32_t kDispE_TypeMismatch = static_cast<int32_t>(0x80020005);
inline constexpr int32_t kDispE_Overflow = static_cast<int32_t>(0x8002000A);
inline constexpr int32_t kDispE_BadParamCount = static_cast<int32_t>(0x8002000E);
inline constexpr int32_t kDispE_Exception = static_cast<int32_t>(0x80020009);
inline constexpr int32_t kClassE_ClassNotAvailable = static_cast<int32_t>(0x80040111);
inline constexpr int32_t kRegDb_E_ClassNotReg = static_cast<int32_t>(0x80040154);
inline constexpr int32_t kMkE_UnavailableOperation = static_cast<int32_t>(0x800401E3);
inline constexpr int32_t kAdoItemNotFound = static_cast<int32_t>(0x800A0CC1);  // 3265 as HRESULT
inline constexpr int32_t kAdoBofOrEof = static_cast<int32_t>(0x800A0BCD);      // 3021
inline constexpr int32_t kAdoArgumentsWrongType = static_cast<int32_t>(0x800A0BB9);  // 3001
inline constexpr int32_t kAdoErrorsOccurred =
    static_cast<int32_t>(0x80040E21);  // multiple-step error
}  // namespace err

// The platform's text for a well-known error number ("Type mismatch",
// "ActiveX component can't create object", ...); "" when it has none.
std::string_view DescriptionOf(int32_t number);

// The symbolic name of a well-known error number ("kTypeMismatch",
// "E_FAIL"), for test output; when it has none, a VB number in decimal and an
// HRESULT (a negative number) as "0x%08X".
std::string NameOf(int32_t number);

class ComError : public std::runtime_error {
 public:
  // Uses the platform's own description for a well-known number, and VB's
  // "Application-defined or object-defined error" for any other.
  explicit ComError(int32_t number, std::string source = {});
  ComError(int32_t number, std::string description, std::string source);

  int32_t Number() const noexcept { return number_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& Source() const noexcept { return source_; }

 private:
  int32_t number_;
  std::string description_;
  std::string source_;
};

}  // namespace corvane::com
