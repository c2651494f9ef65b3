// HRESULT: the result code of the platform's COM calls, with the well-known
// codes under the platform's own names (com::S_OK, com::E_FAIL, ...).
//
// A call that returns an HRESULT never throws. Where VB surfaces a failed
// HRESULT as a run-time error, the error number is the HRESULT itself, except
// for codes that wrap a VB error number (facility "control", 0x800A....),
// whose number is the low word: ErrorNumberFromHResult and
// HResultFromErrorNumber translate between the two.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/com_error.h"

namespace corvane::com {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = err::kE_NotImpl;
inline constexpr HRESULT E_NOINTERFACE = err::kE_NoInterface;
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = err::kE_Fail;
inline constexpr HRESULT E_UNEXPECTED = err::kE_Unexpected;
inline constexpr HRESULT E_ACCESSDENIED = err::kE_AccessDenied;
inline constexpr HRESULT E_OUTOFMEMORY = err::kE_OutOfMemory;
inline constexpr HRESULT E_INVALIDARG = err::kE_InvalidArg;
inline constexpr HRESULT DISP_E_UNKNOWNNAME = err::kDispE_UnknownName;
inline constexpr HRESULT DISP_E_TYPEMISMATCH = err::kDispE_TypeMismatch;
inline constexpr HRESULT DISP_E_OVERFLOW = err::kDispE_Overflow;
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = err::kDispE_BadParamCount;
inline constexpr HRESULT DISP_E_EXCEPTION = err::kDispE_Exception;
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = err::kClassE_ClassNotAvailable;
inline constexpr HRESULT REGDB_E_CLASSNOTREG = err::kRegDb_E_ClassNotReg;
inline constexpr HRESULT MK_E_UNAVAILABLE = err::kMkE_UnavailableOperation;
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

constexpr bool Succeeded(HRESULT hr) {
  return hr >= 0;
}
constexpr bool Failed(HRESULT hr) {
  return hr < 0;
}

// The VB error number that a failed HRESULT raises (429 for 0x800A01AD; the
// HRESULT itself otherwise).
constexpr int32_t ErrorNumberFromHResult(HRESULT hr) {
  const auto bits = static_cast<uint32_t>(hr);
  return (bits & 0xFFFF0000u) == 0x800A0000u ? static_cast<int32_t>(bits & 0xFFFFu) : hr;
}

// The HRESULT that carries a VB error number (0x800A01AD for 429); numbers
// that are already HRESULTs (negative) pass unchanged.
constexpr HRESULT HResultFromErrorNumber(int32_t number) {
  if (number < 0)
    return number;
  if (number == 0)
    return S_OK;
  if (number > 0xFFFF)
    return E_FAIL;
  return static_cast<HRESULT>(0x800A0000u | static_cast<uint32_t>(number));
}

// "S_OK", "E_FAIL", "DISP_E_UNKNOWNNAME": for test output; "0x%08X" otherwise.
std::string HResultName(HRESULT hr);

// The ComError a failed HRESULT raises in VB, with the platform's text.
ComError ErrorFromHResult(HRESULT hr, std::string source = {});

}  // namespace corvane::com
