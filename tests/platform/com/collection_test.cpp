// VB's Collection: order, 1-based indices, case-insensitive keys, the
// positions of Add's before/after, and VB's error numbers; also through calls
// by name.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/collection.h"
#include "platform/com/com_error.h"
#include "support/error_of.h"

namespace corvane::com {
namespace {

using test_support::ErrorOf;

// Joins the items in iteration order, so a test can state the whole expected order as one short
// string. Each item must hold a text: the result of Get is dereferenced unchecked, so a collection
// with numbers or objects must not be passed here.
std::string Order(const Collection& c) {
  std::string text;
  for (const Variant& v : c)
    text += *v.Get<std::string>();
  return text;
}

TEST(CollectionTest, ItemsByIndexAndByKeyWithoutRegardToCase) {
  Collection c;
  c.Add("a", "1");
  c.Add("b", "Key");
  // Added without a key, so only its position, 3, reaches this item.
  c.Add("c");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1), Variant("a"));
  // Any numeric type selects by position, here a 16-bit integer and a Double; a text is looked up
  // as a key.
  EXPECT_EQ(c.Item(int16_t{3}), Variant("c"));
  EXPECT_EQ(c.Item(2.0), Variant("b"));
  EXPECT_EQ(c.Item("KEY"), Variant("b"));
  EXPECT_EQ(c.Item("key"), Variant("b"));
  EXPECT_EQ(c.Item("1"), Variant("a"));  // a text is a key, even of digits
  EXPECT_TRUE(c.ContainsKey("kEy"));
  EXPECT_EQ(Order(c), "abc");
}

TEST(CollectionTest, AddPlacesBeforeOrAfterAnIndexOrKey) {
  struct Case {
    Variant before;
    Variant after;
    const char* order;
  };
  // An empty Variant stands for an argument not given, so the first row simply appends. The row
  // with "Z" finds the item keyed "z" and puts N in front of it, which gives xyNz.
  const Case cases[] = {
      {Variant(), Variant(), "xyzN"},    {Variant(1), Variant(), "Nxyz"},
      {Variant("Z"), Variant(), "xyNz"}, {Variant(), Variant(3), "xyzN"},
      {Variant(), Variant("x"), "xNyz"}, {Variant(2), Variant(), "xNyz"},
  };
  for (const Case& c : cases) {
    Collection col;
    col.Add("x", "x");
    col.Add("y", "y");
    col.Add("z", "z");
    col.Add("N", {}, c.before, c.after);
    EXPECT_EQ(Order(col), c.order) << c.before.DebugString() << " / " << c.after.DebugString();
  }
}

TEST(CollectionTest, ErrorsAreVbsAndLeaveTheCollectionUnchanged) {
  Collection c;
  c.Add("a", "k1");
  c.Add("b", "k2");
  auto object = std::make_shared<Collection>();
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t number;
  };
  // The collection holds a and b at positions 1 and 2, so 3 and 9 lie past the end, and "K1"
  // collides with "k1". True counts as the number -1 and fails by range, while an object is no
  // index at all and fails by type.
  const Case cases[] = {
      {"duplicate key", [&] { c.Add("x", "K1"); }, err::kKeyAlreadyAssociated},
      {"missing key", [&] { (void)c.Item("nope"); }, err::kInvalidProcedureCall},
      {"remove missing key", [&] { c.Remove("nope"); }, err::kInvalidProcedureCall},
      {"index 0", [&] { (void)c.Item(0); }, err::kSubscriptOutOfRange},
      {"index past the end", [&] { (void)c.Item(3); }, err::kSubscriptOutOfRange},
      {"negative index", [&] { c.Remove(-1); }, err::kSubscriptOutOfRange},
      {"True as index (-1)", [&] { (void)c.Item(true); }, err::kSubscriptOutOfRange},
      {"object as index", [&] { (void)c.Item(Variant(object)); }, err::kTypeMismatch},
      {"key not text", [&] { c.Add("x", 5); }, err::kTypeMismatch},
      {"before and after", [&] { c.Add("x", {}, 1, 1); }, err::kInvalidProcedureCall},
      {"before missing key", [&] { c.Add("x", "new", "nope"); }, err::kInvalidProcedureCall},
      {"after bad index", [&] { c.Add("x", "new", {}, 9); }, err::kSubscriptOutOfRange},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ErrorOf(k.call), k.number) << k.what;
    // The rows share one collection, so a failed call that left something behind would also upset
    // the rows after it. "new" is the key of the two rows with a bad position: it must not stay
    // registered when the item is not placed.
    EXPECT_EQ(Order(c), "ab") << k.what;
    EXPECT_FALSE(c.ContainsKey("new")) << k.what;
  }
}

TEST(CollectionTest, RemoveShiftsTheIndicesAndFreesTheKey) {
  Collection c;
  c.Add("a", "1");
  c.Add("b", "2");
  c.Add("c", "3");
  c.Remove("2");
  EXPECT_EQ(Order(c), "ac");
  EXPECT_EQ(c.Item(2), Variant("c"));
  c.Add("b2", "2");  // the key is free again
  // The order is now a, c, b2, so this leaves c at position 1 and b2 at 2.
  c.Remove(1);
  EXPECT_EQ(Order(c), "cb2");
  // The snapshot is independent of the collection: the removal that follows leaves one item in the
  // collection and still two in the snapshot.
  std::vector<Variant> snapshot = c.Snapshot();
  c.Remove(1);
  EXPECT_EQ(snapshot.size(), 2u);
}

TEST(CollectionTest, MembersAnswerCallsByName) {
  auto c = std::make_shared<Collection>();
  Variant item("v");
  Variant key("K");
  CallByName(c, "add", CallKind::Method, item, key);
  // Arguments go by position as item, key, before. The empty Variant leaves the key out, and 1
  // puts "first" ahead of "v".
  CallByName(c, "Add", CallKind::Method, Variant("first"), Variant(), Variant(1));
  EXPECT_EQ(CallByName(c, "COUNT", CallKind::PropertyGet), Variant(2));
  EXPECT_EQ(CallByName(c, "Item", CallKind::Method, Variant("k")), Variant("v"));
  EXPECT_EQ(CallByName(c, "", CallKind::PropertyGet, Variant(1)), Variant("first"));
  CallByName(c, "Remove", CallKind::Method, Variant(1));
  EXPECT_EQ(c->Count(), 1);
  // Item needs its index, so a call without one is refused by the argument count.
  EXPECT_EQ(ErrorOf([&] { CallByName(c, "Item", CallKind::Method); }),
            err::kWrongNumberOfArguments);
}

}  // namespace
}  // namespace corvane::com
