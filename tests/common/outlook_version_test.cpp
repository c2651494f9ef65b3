// Outlook's major version text, read from the stand-in Outlook, and the
// activation of its active inspector.
#include "common/outlook_version.h"

#include <gtest/gtest.h>

#include "common_test_support.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::common {
namespace {

class OutlookVersionTest : public testing::CommonTest {
 protected:
  // Starts the stand-in Outlook with that Application.Version.
  std::shared_ptr<sim::SimApplication> StartOutlook(const std::string& version) {
    // The running one stops first (each start installs the profile's machine
    // until it stops, so starts and stops must nest).
    Globals().gOutlookApp = nullptr;
    outlook_.reset();
    std::filesystem::path folder = scratch_.path() / ("profile-" + std::to_string(++profiles_));
    auto profile = sim::Profile::BuildFromText(
        folder,
        R"({"outlook_version": ")" + version + R"(", "stores": [{"name": "Personal Folders"}]})",
        "inline.json");
    outlook_ = sim::SimApplication::Start(profile);
    return outlook_;
  }
  void TearDown() override {
    Globals() = AppGlobals{};
    outlook_.reset();
  }

  std::shared_ptr<sim::SimApplication> outlook_;
  int profiles_ = 0;
};

TEST_F(OutlookVersionTest, MajorVersionTextAndNumberFollowTheVersionTable) {
  struct Case {
    std::string version;
    std::string major;
    int16_t number;
  } cases[] = {
      {"9.0.0.2711", "9", 9},    {"10.0.0.6515", "10", 10}, {"11.0.0.8000", "11", 11},
      {"12.0.0.6423", "12", 12}, {"14.0.0.4760", "14", 14}, {"16.0.0.4266", "16", 16},
  };
  StartOutlook("12.0.0.6423");
  Globals().gOutlookApp = outlook_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The version is read anew at every call: nothing caches it.
    outlook_->ProfileRef()->Settings().outlookVersion = c.version;
    EXPECT_EQ(c.major, GetOutlookVersion());
    EXPECT_EQ(c.number, GetOutlookVersionNumber());
    // The two ways callers test it: text against "9"/"10"/"11", number >= 14.
    EXPECT_EQ(c.number <= 11, c.major == "9" || c.major == "10" || c.major == "11");
    EXPECT_EQ(c.number >= 14, GetOutlookVersionNumber() >= 14);
  }
  outlook_->ProfileRef()->Settings().outlookVersion = "15";  // no point at all
  EXPECT_EQ("15", GetOutlookVersion());
}

TEST_F(OutlookVersionTest, AnEmptyApplicationIsCreatedAndKeptPerApartment) {
  StartOutlook("14.0.0.4760");
  ASSERT_EQ(nullptr, Globals().gOutlookApp);
  EXPECT_EQ("14", GetOutlookVersion());
  EXPECT_EQ(com::ObjectPtr(outlook_), Globals().gOutlookApp);

  // Word's apartment makes a reference of its own: a proxy to Outlook's.
  auto word = com::Apartment::Create("Word");
  {
    com::ApartmentScope inWord(*word);
    EXPECT_EQ(nullptr, Globals().gOutlookApp);
    EXPECT_EQ("14", GetOutlookVersion());
    ASSERT_NE(nullptr, Globals().gOutlookApp);
    EXPECT_NE(nullptr, com::AsProxy(Globals().gOutlookApp));
    Globals() = AppGlobals{};
  }
  EXPECT_EQ(com::ObjectPtr(outlook_), Globals().gOutlookApp);
}

TEST_F(OutlookVersionTest, WithoutOutlookTheCreationErrorReachesTheCaller) {
  try {
    GetOutlookVersion();
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(com::err::kCantCreateObject, e.Number());
  }
  EXPECT_TRUE(ActiveInspectorActivate()) << "never raises; failure is its result";
}

// Outlook's application reached by name, with an active inspector whose
// Activate succeeds or raises.
class InspectorDouble : public com::DispatchObject {
 public:
  explicit InspectorDouble(bool fails) {
    Members().Method("Activate", 0, [this, fails](std::span<com::Variant>) {
      ++activations;
      if (fails)
        throw com::ComError(com::err::kE_Fail, "Activate");
      return com::Variant();
    });
  }
  std::string TypeName() const override { return "Inspector"; }
  int activations = 0;
};

class ApplicationDouble : public com::DispatchObject {
 public:
  explicit ApplicationDouble(com::ObjectPtr inspector) {
    Members().Property("ActiveInspector", [inspector] { return com::Variant(inspector); });
  }
  std::string TypeName() const override { return "Application"; }
};

TEST_F(OutlookVersionTest, ActiveInspectorActivateIsFalseOnlyWhenActivationWorked) {
  auto works = std::make_shared<InspectorDouble>(false);
  Globals().gOutlookApp = std::make_shared<ApplicationDouble>(works);
  EXPECT_FALSE(ActiveInspectorActivate());
  EXPECT_EQ(1, works->activations);
  auto fails = std::make_shared<InspectorDouble>(true);
  Globals().gOutlookApp = std::make_shared<ApplicationDouble>(fails);
  EXPECT_TRUE(ActiveInspectorActivate());
  EXPECT_EQ(1, fails->activations);
  Globals().gOutlookApp = std::make_shared<ApplicationDouble>(nullptr);  // no inspector open
  EXPECT_TRUE(ActiveInspectorActivate());
}

TEST_F(OutlookVersionTest, ActiveInspectorActivateWithoutAnInspectorIsTrue) {
  StartOutlook("14.0.0.4760");
  EXPECT_TRUE(ActiveInspectorActivate());
  EXPECT_EQ(com::ObjectPtr(outlook_), Globals().gOutlookApp) << "created on the way";
}

}  // namespace
}  // namespace corvane::common
