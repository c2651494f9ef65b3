// Calls by name on a class that publishes its members: by-reference
// arguments, case-insensitive names, VB's 438 and 450, optional arguments,
// and CallByName's write-back to the caller's variables.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "support/error_of.h"

namespace corvane::com {
namespace {

using test_support::ErrorOf;

// A class as the add-in publishes them: a read-write property, a read-only
// one, a method with by-reference parameters and one with optional ones.
class Sample final : public DispatchObject {
 public:
  // Publishes one member of each shape that the tests call. A property with only a getter is
  // read-only, one count after a method's name fixes the number of arguments, and two counts give
  // the minimum and maximum. The handlers for Caption capture this, so they are valid only as long
  // as the object lives.
  Sample() {
    Members()
        .Property(
            "Caption", [this] { return Variant(caption_); },
            [this](const Variant& v) { caption_ = *v.Get<std::string>(); })
        .Property("Count", [] { return Variant(7); })
        .Method("Swap", 2,
                [](std::span<Variant> a) {
                  // Writing into the span is what makes the parameters by-reference: CallByName
                  // carries the changed elements back to the caller's variables.
                  std::swap(a[0], a[1]);
                  return Variant();
                })
        .Method("Join", 1, 3,
                [](std::span<Variant> a) {
                  std::string text;
                  for (const Variant& v : a)
                    text += v.IsString() ? *v.Get<std::string>() : "?";
                  return Variant(text);
                })
        .Method("Total", 0, [](std::span<Variant>) { return Variant(10); })
        .PropertyGet("Cell", 1,
                     [](std::span<Variant> a) { return Variant(*a[0].Get<int32_t>() * 2); });
  }
  std::string TypeName() const override { return "Sample"; }

 private:
  std::string caption_ = "start";
};

TEST(DispatchTest, ByReferenceArgumentsComeBackToTheCaller) {
  ObjectPtr s = std::make_shared<Sample>();
  Variant a(1);
  Variant b("two");
  // Both are non-const variables, so each receives its argument's final value, even where the type
  // changes from number to text.
  CallByName(s, "Swap", CallKind::Method, a, b);
  EXPECT_EQ(a, Variant("two"));
  EXPECT_EQ(b, Variant(1));

  // A const variable and a temporary go by value.
  const Variant fixed(3);
  // The handler swaps 3 and 4 as usual, but only the non-const variable is written back, so both
  // end up as 3.
  Variant changed(4);
  CallByName(s, "swap", CallKind::Method, fixed, changed);
  EXPECT_EQ(fixed, Variant(3));
  EXPECT_EQ(changed, Variant(3));

  // With a span the vector's own elements are the arguments, and the results land in them.
  std::vector<Variant> args{Variant("x"), Variant("y")};
  CallByName(s, "SWAP", CallKind::Method, std::span<Variant>(args));
  EXPECT_EQ(args[0], Variant("y"));
}

TEST(DispatchTest, PropertiesAreReadAndAssignedByName) {
  ObjectPtr s = std::make_shared<Sample>();
  EXPECT_EQ(CallByName(s, "caption", CallKind::PropertyGet), Variant("start"));
  // The value to assign travels as an ordinary argument and reaches the setter, which expects a
  // text.
  CallByName(s, "CAPTION", CallKind::PropertyPut, Variant("new"));
  EXPECT_EQ(CallByName(s, "Caption", CallKind::PropertyGet), Variant("new"));
  // As VB's late binding: a read reaches a method, a method call a read.
  EXPECT_EQ(CallByName(s, "Total", CallKind::PropertyGet), Variant(10));
  // Cell is published as a property with one argument, yet a method call finds it: 4 * 2 gives 8.
  EXPECT_EQ(CallByName(s, "Cell", CallKind::Method, Variant(4)), Variant(8));
  EXPECT_EQ(CallByName(s, "Join", CallKind::Method, Variant("a")), Variant("a"));
  EXPECT_EQ(CallByName(s, "Join", CallKind::Method, Variant("a"), Variant("b"), Variant("c")),
            Variant("abc"));
}

TEST(DispatchTest, UnknownNamesAndWrongArgumentCountsRaiseVbsErrors) {
  ObjectPtr s = std::make_shared<Sample>();
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t number;
  };
  // Two kinds of refusal are kept apart. A name that is unknown, or known but not assignable such
  // as Count or Swap, raises 438; a usable member called with the wrong number of arguments raises
  // 450. A null object raises 91 even though Swap would also lack its arguments.
  const Case cases[] = {
      {"unknown method", [&] { CallByName(s, "Nope", CallKind::Method); },
       err::kMethodNotSupported},
      {"unknown property", [&] { CallByName(s, "Nope", CallKind::PropertyGet); },
       err::kMethodNotSupported},
      {"assign a read-only property",
       [&] { CallByName(s, "Count", CallKind::PropertyPut, Variant(1)); },
       err::kMethodNotSupported},
      {"assign a method", [&] { CallByName(s, "Swap", CallKind::PropertyPut, Variant(1)); },
       err::kMethodNotSupported},
      {"too few arguments", [&] { CallByName(s, "Swap", CallKind::Method, Variant(1)); },
       err::kWrongNumberOfArguments},
      {"too many arguments",
       [&] { CallByName(s, "Join", CallKind::Method, Variant(), Variant(), Variant(), Variant()); },
       err::kWrongNumberOfArguments},
      {"none for a required one", [&] { CallByName(s, "Join", CallKind::Method); },
       err::kWrongNumberOfArguments},
      {"argument to a plain property",
       [&] { CallByName(s, "Count", CallKind::PropertyGet, Variant(1)); },
       err::kWrongNumberOfArguments},
      {"assignment without a value", [&] { CallByName(s, "Caption", CallKind::PropertyPut); },
       err::kWrongNumberOfArguments},
      {"Nothing", [&] { CallByName(ObjectPtr(), "Swap", CallKind::Method); },
       err::kObjectVariableNotSet},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;

  try {
    CallByName(s, "Nope", CallKind::Method);
  } catch (const ComError& e) {
    // The error's source is the TypeName of the object that was called, which tells the caller
    // where the name was missing.
    EXPECT_EQ(e.Source(), "Sample");
  }
}

TEST(DispatchTest, AnObjectWithoutMembersRaises438) {
  // Derives from Object directly, not from DispatchObject, so it has no member table to search.
  // The call must still end in the ordinary 438 error.
  class Plain final : public Object {
   public:
    std::string TypeName() const override { return "Plain"; }
  };
  EXPECT_EQ(ErrorOf([] { CallByName(std::make_shared<Plain>(), "Anything", CallKind::Method); }),
            err::kMethodNotSupported);
}

}  // namespace
}  // namespace corvane::com
