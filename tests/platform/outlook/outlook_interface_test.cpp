// The concrete parts of the object model's interface: DASL schema names,
// property tags, As<T> and event dispatch.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/event.h"
#include "platform/outlook/proptag.h"

namespace corvane::outlook {
namespace {

// Checks the small building blocks of the Outlook layer, each test on its own: property names
// parsed from schema strings into an id or name with a type, property tags split into their two
// halves, the checked cast between object types, and event sinks that may change the connections
// while an event is raised.
TEST(PropertyNames, ParseTheThreeDaslForms) {
  // The high 16 bits are the property id, 0x3A26, and the low 16 the type, 0x001E for String8.
  auto tag = PropertyName::Parse("http://schemas.microsoft.com/mapi/proptag/0x3A26001E");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->kind, PropertyName::Kind::Tag);
  EXPECT_EQ(tag->tag.id, 0x3A26);
  EXPECT_EQ(tag->tag.type, PropType::String8);

  // The same split without the 0x prefix: 8514 is the id and 000B the Boolean type.
  auto id = PropertyName::Parse(
      "http://schemas.microsoft.com/mapi/id/{00062008-0000-0000-C000-000000000046}/8514000B");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->kind, PropertyName::Kind::NamedId);
  EXPECT_EQ(id->set, propset::Common());
  EXPECT_EQ(id->tag.id, 0x8514);
  EXPECT_EQ(id->tag.type, PropType::Boolean);

  auto str = PropertyName::Parse(
      "http://schemas.microsoft.com/mapi/string/{D900C334-08A3-4163-8654-2BDB59CBAB2C}/"
      "PR_EMS_MESSAGE_ID");
  ASSERT_TRUE(str);
  EXPECT_EQ(str->kind, PropertyName::Kind::NamedString);
  EXPECT_EQ(str->name, "PR_EMS_MESSAGE_ID");
  // The string form carries no type here, so the field stays empty.
  EXPECT_FALSE(str->type);
  EXPECT_EQ(PropertyName::Parse(str->ToSchemaName())->name, "PR_EMS_MESSAGE_ID");

  // In order: empty text, another schema, a tag that is not hex, a broken GUID, and a GUID with no
  // name after it.
  for (const char* bad :
       {"", "urn:schemas:httpmail:subject", "http://schemas.microsoft.com/mapi/proptag/xyz",
        "http://schemas.microsoft.com/mapi/id/{bad}/8514000B",
        "http://schemas.microsoft.com/mapi/string/{D900C334-08A3-4163-8654-2BDB59CBAB2C}/"})
    EXPECT_FALSE(PropertyName::Parse(bad)) << bad;
}

TEST(PropTags, SplitIntoIdAndType) {
  PropTag t(0x0FF40003u);
  EXPECT_EQ(t, tags::PR_ACCESS);
  EXPECT_EQ(t.ToString(), "0x0FF40003");
  EXPECT_TRUE(IsTextType(PropTag(0x3001001Eu).type));
  EXPECT_TRUE(PropTag(0x8083001Fu).IsNamedRange());
}

struct Base : com::Object {
  std::string TypeName() const override { return "Base"; }
};
// Inherits TypeName, so both kinds report "Base" and only their C++ type tells them apart.
struct Derived : Base {};

TEST(AsCast, NothingStaysNothingAndOtherKindsMismatch) {
  std::shared_ptr<com::Object> none;
  EXPECT_EQ(As<Derived>(none), nullptr);
  std::shared_ptr<com::Object> base = std::make_shared<Base>();
  try {
    As<Derived>(base);
    FAIL();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kTypeMismatch);
  }
  std::shared_ptr<com::Object> derived = std::make_shared<Derived>();
  // The cast yields the same object, not a copy.
  EXPECT_EQ(As<Derived>(derived).get(), derived.get());
}

TEST(Events, SinksRunInOrderAndMayDisconnectDuringDispatch) {
  Event<bool&> event;
  std::vector<int> calls;
  // Declared before the first sink, which captures it by reference and uses it only once the event
  // is raised.
  EventConnection second;
  auto first = event.Connect([&](bool& cancel) {
    calls.push_back(1);
    second.Disconnect();  // the next sink is skipped
    cancel = true;
  });
  second = event.Connect([&](bool&) { calls.push_back(2); });
  auto third = event.Connect([&](bool& cancel) {
    calls.push_back(3);
    EXPECT_TRUE(cancel);  // by reference, as ItemSend's Cancel
  });
  bool cancel = false;
  event.Raise(cancel);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_TRUE(cancel);
  {
    // The connection ends with its scope, so sink 4 never runs.
    auto scoped = event.Connect([&](bool&) { calls.push_back(4); });
  }
  calls.clear();
  event.Raise(cancel);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // The first and third remain; the second disconnected itself from no later raise than the first.
  EXPECT_EQ(event.SinkCount(), 2u);
}

}  // namespace
}  // namespace corvane::outlook
