// Apartments: per-apartment slots, the current apartment under scopes, and
// calls by name across apartments through proxies (the context switched for
// the call and restored after, also on a throw; by-reference arguments and
// objects travelling both ways).
#include <gtest/gtest.h>

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/hresult.h"

namespace corvane::com {
namespace {

// Stands for an apartment's copy of the add-in's globals.
struct Globals {
  std::string madeIn = Apartment::Current().Name();
  std::string title = "unset";
  bool wizardLoaded = false;
};

// Stands for the connect class's bridge members, living in the main apartment.
class Bridge final : public DispatchObject {
 public:
  Bridge() {
    // Exchange(ByRef title, ByRef loaded): stores loaded in the running
    // apartment's globals and hands back that apartment's title.
    Members()
        .Method("Exchange", 2,
                [this](std::span<Variant> a) {
                  seenIn = Apartment::Current().Name();
                  Globals& g = Apartment::Current().Slot<Globals>();
                  g.wizardLoaded = *a[1].Get<bool>();
                  a[0] = g.title;
                  return Variant();
                })
        .Method("Fail", 1,
                [this](std::span<Variant> a) -> Variant {
                  seenIn = Apartment::Current().Name();
                  a[0] = "changed before the error";
                  throw ComError(err::kInvalidProcedureCall, "Bridge");
                })
        .Method("Echo", 1, [](std::span<Variant> a) { return a[0]; })
        .Method("Self", 0, [this](std::span<Variant>) { return Variant(shared_from_this()); })
        .Method("IsProxy", 1,
                [](std::span<Variant> a) { return Variant(AsProxy(a[0].AsObject()) != nullptr); })
        .Method("AskWhere", 1, [](std::span<Variant> a) {
          // Calls back into an object of the caller's apartment.
          return CallByName(a[0].AsObject(), "Where", CallKind::Method);
        });
  }
  std::string TypeName() const override { return "Bridge"; }
  std::string seenIn;
};

// An object of the Word apartment.
class Locator final : public DispatchObject {
 public:
  Locator() {
    Members().Method("Where", 0,
                     [](std::span<Variant>) { return Variant(Apartment::Current().Name()); });
  }
  std::string TypeName() const override { return "Locator"; }
};

class ApartmentTest : public ::testing::Test {
 protected:
  void TearDown() override { Apartment::Main().ResetSlots(); }

  std::shared_ptr<Apartment> word_ = Apartment::Create("Word");
  std::shared_ptr<Bridge> bridge_ = std::make_shared<Bridge>();  // made in Main
};

TEST_F(ApartmentTest, EachApartmentHasItsOwnSlotsMadeInsideIt) {
  EXPECT_EQ(&Apartment::Current(), &Apartment::Main());
  Apartment::Main().Slot<Globals>().title = "main";
  Globals& wordGlobals = word_->Slot<Globals>();  // made from Main, for Word
  EXPECT_EQ(wordGlobals.madeIn, "Word");
  EXPECT_EQ(wordGlobals.title, "unset");
  EXPECT_EQ(Apartment::Main().Slot<Globals>().madeIn, "Main");
  EXPECT_EQ(&word_->Slot<Globals>(), &wordGlobals);  // made once
  EXPECT_EQ(Apartment::Create("Other")->FindSlot<Globals>(), nullptr);
}

TEST_F(ApartmentTest, ScopesSwitchAndRestoreAlsoOnThrow) {
  {
    ApartmentScope inWord(*word_);
    EXPECT_EQ(Apartment::Current().Name(), "Word");
    EXPECT_TRUE(word_->IsCurrent());
    {
      ApartmentScope backInMain(Apartment::Main());
      EXPECT_EQ(Apartment::Current().Name(), "Main");
    }
    EXPECT_EQ(Apartment::Current().Name(), "Word");
  }
  try {
    ApartmentScope inWord(*word_);
    throw ComError(err::kFileNotFound);
  } catch (const ComError&) {
  }
  EXPECT_EQ(Apartment::Current().Name(), "Main");
}

TEST_F(ApartmentTest, CallByNameWithByRefArgumentsRunsInTheOwnersApartment) {
  Apartment::Main().Slot<Globals>().title = "Corvane";
  ApartmentScope inWord(*word_);
  word_->Slot<Globals>().title = "Word's copy";

  ObjectPtr proxy = Marshal(bridge_, Apartment::Main());
  ASSERT_NE(AsProxy(proxy), nullptr);
  EXPECT_EQ(proxy->TypeName(), "Bridge");

  Variant title("from Word");
  Variant loaded(true);
  CallByName(proxy, "exchange", CallKind::Method, title, loaded);

  EXPECT_EQ(bridge_->seenIn, "Main");
  EXPECT_EQ(Apartment::Current().Name(), "Word");
  EXPECT_EQ(title, Variant("Corvane"));  // the main apartment's value, by reference
  EXPECT_TRUE(Apartment::Main().Slot<Globals>().wizardLoaded);
  EXPECT_FALSE(word_->Slot<Globals>().wizardLoaded);
  EXPECT_EQ(word_->Slot<Globals>().title, "Word's copy");
}

TEST_F(ApartmentTest, TheCallersApartmentComesBackWhenTheCalleeThrows) {
  ApartmentScope inWord(*word_);
  ObjectPtr proxy = Marshal(bridge_, Apartment::Main());
  Variant arg("x");
  try {
    CallByName(proxy, "Fail", CallKind::Method, arg);
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), err::kInvalidProcedureCall);
    EXPECT_EQ(e.Source(), "Bridge");
  }
  EXPECT_EQ(bridge_->seenIn, "Main");
  EXPECT_EQ(Apartment::Current().Name(), "Word");
  // Unknown members raise through the proxy as they do directly.
  try {
    CallByName(proxy, "Nope", CallKind::Method);
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), err::kMethodNotSupported);
  }
  EXPECT_EQ(Apartment::Current().Name(), "Word");
}

TEST_F(ApartmentTest, ObjectsStayOwnedByTheirApartmentBothWays) {
  ApartmentScope inWord(*word_);
  ObjectPtr proxy = Marshal(bridge_, Apartment::Main());
  auto locator = std::make_shared<Locator>();  // Word's

  // Handed to Main, the Word object arrives as a proxy, and calls on it run in Word.
  EXPECT_EQ(CallByName(proxy, "IsProxy", CallKind::Method, Variant(locator)), Variant(true));
  EXPECT_EQ(CallByName(proxy, "AskWhere", CallKind::Method, Variant(locator)), Variant("Word"));
  // Returned home, it is the object itself again.
  Variant echoed = CallByName(proxy, "Echo", CallKind::Method, Variant(locator));
  EXPECT_EQ(echoed.AsObject(), locator);
  Variant byRef(locator);
  CallByName(proxy, "Echo", CallKind::Method, byRef);
  EXPECT_EQ(byRef.AsObject(), locator);
  // A main object returned to Word is a proxy, the same one each time.
  Variant self = CallByName(proxy, "Self", CallKind::Method);
  EXPECT_EQ(self.AsObject(), proxy);
  // Objects inside arrays travel the same way.
  Variant list(SafeArray::Of({Variant(locator), Variant(1)}));
  Variant back = CallByName(proxy, "Echo", CallKind::Method, list);
  EXPECT_EQ(back.AsArray()[0].AsObject(), locator);
  // A proxy handed back to its own apartment is unwrapped there.
  EXPECT_EQ(Marshal(proxy, *word_, Apartment::Main()), bridge_);
  EXPECT_EQ(Marshal(nullptr, *word_, Apartment::Main()), nullptr);
}

TEST_F(ApartmentTest, ACallIntoAnEndedApartmentRaisesDisconnected) {
  auto temp = Apartment::Create("Temp");
  ObjectPtr proxy;
  {
    ApartmentScope inTemp(*temp);
    auto locator = std::make_shared<Locator>();
    proxy = Marshal(locator, *temp, Apartment::Main());
  }
  EXPECT_EQ(CallByName(proxy, "Where", CallKind::Method), Variant("Temp"));
  temp.reset();
  try {
    CallByName(proxy, "Where", CallKind::Method);
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), RPC_E_DISCONNECTED);
  }
}

TEST_F(ApartmentTest, ResetDestroysSlotsNewestFirstInsideTheApartment) {
  static std::vector<std::string> log;
  log.clear();
  struct First {
    ~First() { log.push_back("First in " + Apartment::Current().Name()); }
  };
  struct Second {
    ~Second() { log.push_back("Second in " + Apartment::Current().Name()); }
  };
  word_->Slot<First>();
  word_->Slot<Second>();
  word_->ResetSlots();
  EXPECT_EQ(log, (std::vector<std::string>{"Second in Word", "First in Word"}));
  EXPECT_EQ(word_->FindSlot<First>(), nullptr);
  EXPECT_EQ(Apartment::Current().Name(), "Main");
}

}  // namespace
}  // namespace corvane::com
