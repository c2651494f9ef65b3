// Variant kinds, equality (same kind and value, objects by identity), array
// copies and the test-output text.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/com/variant.h"

namespace corvane::com {
namespace {

// Checks the Variant value type, mostly through tables whose rows pair a Variant with the expected
// result; one loop per table runs the same assertions on its rows and names the failing row in a
// trace. Named is the smallest Object that can be stored. Its TypeName supplies the word that
// DebugString prints after VT_DISPATCH, and separate instances of it show that objects compare by
// identity. The tests share no state, so they can run in any order.
class Named final : public Object {
 public:
  std::string TypeName() const override { return "Named"; }
};

TEST(VariantTest, EachKindReportsItsTypeAndDebugText) {
  struct Case {
    Variant value;
    VarType type;
    // Serves both as the expected DebugString and as the trace label, so a failure names its row.
    const char* text;
  };
  // Currency counts ten-thousandths: -12345 prints as -1.2345, and -5000 as -0.5 with its trailing
  // zeros dropped. A Date's whole part counts days from 1899-12-30 and its fraction is the time of
  // day whatever the sign, so -1.25 is one day back plus a quarter of a day: 1899-12-29 06:00.
  const Case cases[] = {
      {Variant(), VarType::Empty, "VT_EMPTY"},
      {Variant::Null(), VarType::Null, "VT_NULL"},
      {Variant(int16_t{-7}), VarType::Integer, "VT_I2 -7"},
      {Variant(42), VarType::Long, "VT_I4 42"},
      {Variant(uint8_t{255}), VarType::Byte, "VT_UI1 255"},
      {Variant(1.5f), VarType::Single, "VT_R4 1.5"},
      {Variant(0.1), VarType::Double, "VT_R8 0.1"},
      {Variant(Currency{-12345}), VarType::Currency, "VT_CY -1.2345"},
      {Variant(Currency{-5000}), VarType::Currency, "VT_CY -0.5"},
      {Variant(Date{45723.875}), VarType::Date, "VT_DATE 2025-03-07 21:00:00 (45723.875)"},
      {Variant(Date{-1.25}), VarType::Date, "VT_DATE 1899-12-29 06:00:00 (-1.25)"},
      {Variant("abc"), VarType::String, "VT_BSTR \"abc\""},
      {Variant(true), VarType::Boolean, "VT_BOOL True"},
      {Variant(ErrorValue{static_cast<int32_t>(0x800A07FA)}), VarType::Error,
       "VT_ERROR 0x800A07FA"},
      {Variant(nullptr), VarType::Object, "VT_DISPATCH Nothing"},
      {Variant(std::make_shared<Named>()), VarType::Object, "VT_DISPATCH Named"},
      {Variant(SafeArray::Of({Variant(1), Variant("x")})), VarType::Array,
       "VT_ARRAY|VT_VARIANT(0 To 1) {VT_I4 1, VT_BSTR \"x\"}"},
      {Variant(SafeArray()), VarType::Array, "VT_ARRAY|VT_VARIANT(0 To -1) {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.Type(), c.type);
    EXPECT_EQ(c.value.DebugString(), c.text);
  }
}

TEST(VariantTest, PredicatesFollowTheKind) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant::Null().IsNull());
  EXPECT_TRUE(Variant(nullptr).IsNothing());
  EXPECT_TRUE(Variant(nullptr).IsObject());
  EXPECT_FALSE(Variant(std::make_shared<Named>()).IsNothing());
  EXPECT_FALSE(Variant().IsNothing());
  for (const Variant& n : {Variant(int16_t{1}), Variant(1), Variant(1.0), Variant(1.0f),
                           Variant(Currency{1}), Variant(uint8_t{1})}) {
    EXPECT_TRUE(n.IsNumber()) << n.DebugString();
  }
  // IsNumber looks at the stored kind, not at whether the value could be converted, so a string of
  // digits, a Boolean and a Date stay outside it.
  for (const Variant& n : {Variant(), Variant(true), Variant("1"), Variant(Date{1})}) {
    EXPECT_FALSE(n.IsNumber()) << n.DebugString();
  }
}

TEST(VariantTest, EqualityNeedsTheSameKindAndValue) {
  auto object = std::make_shared<Named>();
  struct Case {
    Variant a;
    Variant b;
    bool equal;
  };
  const Case cases[] = {
      {Variant(1), Variant(1), true},
      {Variant(1), Variant(int16_t{1}), false},  // no conversion: that is VB's "=", not this
      {Variant("a"), Variant("A"), false},
      {Variant(), Variant(), true},
      {Variant(), Variant::Null(), false},
      {Variant(object), Variant(object), true},
      {Variant(object), Variant(std::make_shared<Named>()), false},
      {Variant(nullptr), Variant(ObjectPtr()), true},
      {Variant(SafeArray::Of({Variant(1)})), Variant(SafeArray::Of({Variant(1)})), true},
      {Variant(SafeArray::Of({Variant(1)})), Variant(SafeArray::Of({Variant(2)})), false},
      {Variant(SafeArray({{1, 1}})), Variant(SafeArray({{0, 0}})),
       false},  // same elements, other bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.DebugString() + " vs " + c.b.DebugString());
    // Both orders are compared, so an equality that depends on which operand is on the left fails
    // here.
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

TEST(VariantTest, ArraysAreCopiedWithTheVariant) {
  Variant original(SafeArray::Of({Variant(1), Variant(2)}));
  Variant copy = original;
  copy.AsArray()[0] = Variant("changed");
  // The argument is the new upper bound, not a count: the copy now runs from 0 To 5 and holds six
  // elements, while the original must keep its bound of 1.
  copy.AsArray().RedimPreserve(5);
  EXPECT_EQ(original.AsArray()[0], Variant(1));
  EXPECT_EQ(original.AsArray().UBound(), 1);
  Variant assigned;
  assigned = original;
  EXPECT_EQ(assigned, original);

  // Comes last because nothing may rely on the contents of copy after the move.
  Variant moved = std::move(copy);
  EXPECT_EQ(moved.AsArray().UBound(), 5);
}

TEST(VariantTest, WrongKindAccessRaisesVbsErrors) {
  try {
    (void)Variant(1).AsObject();
    // FAIL leaves the test at once, so a call that raises nothing is reported and cannot pass
    // unnoticed.
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), err::kObjectRequired);
  }
  try {
    (void)Variant("a").AsArray();
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), err::kTypeMismatch);
  }
  // Nothing is still an object, so AsObject gives a null pointer without raising. Get never
  // converts either: asked for another kind than the stored one, it answers with a null pointer
  // where the As methods raise.
  EXPECT_EQ(Variant(nullptr).AsObject(), nullptr);
  EXPECT_EQ(Variant(1).Get<std::string>(), nullptr);
  ASSERT_NE(Variant(1).Get<int32_t>(), nullptr);
}

}  // namespace
}  // namespace corvane::com
