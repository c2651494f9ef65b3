// The error table (names and texts), ComError's defaults, and the
// translation between HRESULTs and VB error numbers.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/com/hresult.h"

namespace corvane::com {
namespace {

// The name is what NameOf returns, which need not be the constant's spelling:
// err::kAdoErrorsOccurred is reported as DB_E_ERRORSOCCURRED.
struct KnownCase {
  int32_t number;
  const char* name;
  const char* description;
};

TEST(ComErrorTest, WellKnownNumbersHaveTheirNamesAndTexts) {
  // Most numbers are written as literals, not as err constants, so a constant and its table entry
  // cannot drift together unnoticed.
  const KnownCase cases[] = {
      {5, "kInvalidProcedureCall", "Invalid procedure call or argument"},
      {9, "kSubscriptOutOfRange", "Subscript out of range"},
      {11, "kDivisionByZero", "Division by zero"},
      {13, "kTypeMismatch", "Type mismatch"},
      {91, "kObjectVariableNotSet", "Object variable or With block variable not set"},
      {424, "kObjectRequired", "Object required"},
      {429, "kCantCreateObject", "ActiveX component can't create object"},
      {438, "kMethodNotSupported", "Object doesn't support this property or method"},
      {450, "kWrongNumberOfArguments", "Wrong number of arguments or invalid property assignment"},
      {457, "kKeyAlreadyAssociated",
       "This key is already associated with an element of this collection"},
      {3265, "kItemNotFoundInCollection",
       "Item cannot be found in the collection corresponding to the requested name or ordinal."},
      {E_FAIL, "E_FAIL", "Unspecified error"},
      {E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
      {err::kAdoErrorsOccurred, "DB_E_ERRORSOCCURRED",
       "Multiple-step OLE DB operation generated errors. Check each OLE DB status value, if "
       "available. No work was done."},
  };
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(NameOf(c.number), c.name);
    EXPECT_EQ(DescriptionOf(c.number), c.description);
    // Given only a number and a source, the error must take its description from the table, and
    // what() must return that same text.
    ComError e(c.number, "Source");
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Description(), c.description);
    EXPECT_EQ(e.Source(), "Source");
    EXPECT_STREQ(e.what(), c.description);
  }
}

TEST(ComErrorTest, UnknownNumbersGetVbsDefaultTextAndAPrintableName) {
  EXPECT_EQ(DescriptionOf(1), "");
  EXPECT_EQ(ComError(1).Description(), "Application-defined or object-defined error");
  EXPECT_EQ(NameOf(1), "1");
  // The value does not fit a positive int32_t, so the cast makes it negative; NameOf then prints
  // it in hex, where the small number 1 above comes out in decimal.
  EXPECT_EQ(NameOf(static_cast<int32_t>(0x80041234)), "0x80041234");
  // A description passed in wins over the default text. Mind the argument order: here the second
  // argument is the description, while in the two-argument form used above it is the source.
  ComError own(1, "Unexpected Error in KillExpl", "crvConnect");
  EXPECT_EQ(own.Description(), "Unexpected Error in KillExpl");
}

TEST(HResultTest, VbNumbersTravelInsideHResultsAndBack) {
  struct Case {
    HRESULT hr;
    int32_t number;
  };
  // An HRESULT starting with 0x800A carries a VB number in its low 16 bits: 0x01AD is 429 and
  // 0x000D is 13. Other failure codes keep their value as the error number.
  const Case cases[] = {
      {static_cast<HRESULT>(0x800A01AD), 429},
      {static_cast<HRESULT>(0x800A000D), 13},
      {E_FAIL, E_FAIL},
      {DISP_E_EXCEPTION, DISP_E_EXCEPTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(HResultName(c.hr));
    EXPECT_EQ(ErrorNumberFromHResult(c.hr), c.number);
    // Checked in both directions, so each row must survive the round trip without loss.
    EXPECT_EQ(HResultFromErrorNumber(c.number), c.hr);
    EXPECT_TRUE(Failed(c.hr));
    EXPECT_EQ(ErrorFromHResult(c.hr).Number(), c.number);
  }
  EXPECT_TRUE(Succeeded(S_OK));
  // S_FALSE is 1, not 0: success means a non-negative code, so comparing with S_OK alone would
  // take it for a failure.
  EXPECT_TRUE(Succeeded(S_FALSE));
  EXPECT_EQ(HResultFromErrorNumber(0), S_OK);
  EXPECT_EQ(HResultName(S_FALSE), "S_FALSE");
  EXPECT_EQ(HResultName(REGDB_E_CLASSNOTREG), "REGDB_E_CLASSNOTREG");
}

}  // namespace
}  // namespace corvane::com
