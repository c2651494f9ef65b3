// Loading add-ins: OnConnection with the instance object, a failed
// connection reported and not left half-connected, start-up, user unload
// and shutdown in Office's order.
#include "platform/office/addin_host.h"

#include <gtest/gtest.h>

#include "platform/office/fake_addins.h"
#include "platform/office/ribbon_host.h"

namespace corvane::office {
namespace {

using testing::FakeRibbonAddIn;
using testing::FakeWindow;
using Events = std::vector<std::string>;

// Holds what a host is built from, new for every test. The AddInHost itself is made in the tests,
// because some pass no ribbons and one adds a function that creates objects.
struct AddInHostFixture : ::testing::Test {
  std::shared_ptr<FakeWindow> application = std::make_shared<FakeWindow>("Outlook");
  std::shared_ptr<RibbonHost> ribbons = RibbonHost::Create();
  std::shared_ptr<FakeRibbonAddIn> addIn = std::make_shared<FakeRibbonAddIn>();
};

TEST_F(AddInHostFixture, ConnectsWithTheInstanceObjectAndShutsDownInOrder) {
  AddInHost host(application, ribbons);
  auto other = std::make_shared<FakeRibbonAddIn>();
  COMAddInPtr instance = host.Load(addIn, "Corvane.crvConnect", "Mail merge");
  host.Load(other, "Other.Connect");
  EXPECT_EQ(addIn->progIdSeen, "Corvane.crvConnect") << "ProgId read by name";
  EXPECT_TRUE(instance->Connect());
  EXPECT_EQ(instance->Status(), kStatusLoaded);
  EXPECT_EQ(instance->Description(), "Mail merge");
  EXPECT_EQ(host.COMAddIns()->Count(), 2);
  // ProgIDs are compared without regard to case, so the lower-case form finds the same entry.
  EXPECT_EQ(host.COMAddIns()->Item(com::Variant("corvane.crvconnect")), instance);
  EXPECT_EQ(host.AddInObject("Corvane.crvConnect"), addIn);

  host.StartupComplete();
  // Start-up and shutdown are both called twice; the event list below has each step once, so a
  // repeated call does nothing.
  host.StartupComplete();
  host.Shutdown();
  host.Shutdown();
  // The number after OnConnection is the connect mode, 1 for a connection during start-up; the one
  // after OnDisconnection is 0 when the host shuts down and 1 when the user unloads.
  EXPECT_EQ(addIn->events, (Events{"OnConnection 1 app", "OnStartupComplete", "OnBeginShutdown",
                                   "OnDisconnection 0"}));
  EXPECT_EQ(other->events, addIn->events);
  EXPECT_FALSE(instance->Connect());
  EXPECT_FALSE(host.IsLoaded("Corvane.crvConnect"));
  EXPECT_TRUE(host.Failures().empty());
}

TEST_F(AddInHostFixture, AFailedConnectionIsRecordedAndNothingElseIsCalled) {
  addIn->failConnection = true;
  // The add-in has a ribbon document to offer, so the check that it was not asked for one means
  // something.
  addIn->documents[std::string(ribbon_id::kExplorer)] =
      "<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\"/>";
  std::weak_ptr<FakeRibbonAddIn> weak = addIn;
  // Declared outside the block so that it outlives the host. When the weak pointer is checked at
  // the end, this entry still exists, which shows that it does not keep the failed add-in alive
  // either.
  COMAddInPtr instance;
  {
    AddInHost host(application, ribbons);
    instance = host.Load(addIn, "Corvane.crvConnect");
    EXPECT_FALSE(instance->Connect());
    EXPECT_EQ(instance->Status(),
              "Not loaded. A runtime error occurred during the loading of the COM Add-in.");
    ASSERT_EQ(host.LoadFailures().size(), 1u);
    const AddInFailure f = host.LoadFailures()[0];
    EXPECT_EQ(f.progId, "Corvane.crvConnect");
    EXPECT_EQ(f.number, 53);
    EXPECT_EQ(f.description, "File not found");
    EXPECT_EQ(f.source, "ProductInfoLoad");
    EXPECT_FALSE(host.IsLoaded("Corvane.crvConnect"));

    // Opening a window, start-up and shutdown are the occasions on which a connected add-in would
    // be called; the failed one gets none of them.
    ribbons->OpenWindow(std::string(ribbon_id::kExplorer), application);
    host.StartupComplete();
    host.Shutdown();
    EXPECT_TRUE(addIn->customUiAsked.empty()) << "no ribbon for an add-in that failed";
    EXPECT_EQ(addIn->events, (Events{"OnConnection 1 app"}));
  }
  addIn.reset();
  EXPECT_TRUE(weak.expired()) << "the host keeps no reference to a failed add-in";
}

TEST_F(AddInHostFixture, AnObjectWithoutTheConnectionInterfaceFailsToLoad) {
  AddInHost host(application);
  // An object of the wrong kind is reported through the failure list and an entry that is not
  // connected, whereas loading a ProgID a second time throws to the caller.
  COMAddInPtr instance = host.Load(std::make_shared<FakeWindow>("x"), "Not.AnAddIn");
  EXPECT_FALSE(instance->Connect());
  ASSERT_EQ(host.LoadFailures().size(), 1u);
  EXPECT_EQ(host.LoadFailures()[0].number, com::err::kE_NoInterface);
  host.Load(addIn, "Corvane.crvConnect");
  EXPECT_THROW(host.Load(addIn, "Corvane.crvConnect"), com::ComError) << "a ProgID loads once";
}

TEST_F(AddInHostFixture, TheUserUnloadsThroughConnectAndTheRibbonLetsGo) {
  addIn->documents[std::string(ribbon_id::kExplorer)] =
      "<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\"><ribbon><tabs>"
      "<tab id=\"t\" label=\"T\"/></tabs></ribbon></customUI>";
  int created = 0;
  // The function makes the object again when the user reconnects. The first Load is handed its
  // object directly, so `created` is 1 at the end, not 2. It returns the same add-in, which is why
  // the events go on in one list.
  AddInHost host(application, ribbons, [&](const std::string& progId) -> com::ObjectPtr {
    ++created;
    return progId == "Corvane.crvConnect" ? addIn : nullptr;
  });
  COMAddInPtr instance = host.Load(addIn, "Corvane.crvConnect");
  host.StartupComplete();
  auto explorer = ribbons->OpenWindow(std::string(ribbon_id::kExplorer), application);
  EXPECT_EQ(explorer->Paint().size(), 1u);

  // Sets the property by name, as a late-bound caller would; putting False disconnects the add-in
  // and takes its tab out of the open window.
  com::CallByName(instance, "Connect", com::CallKind::PropertyPut, false);
  EXPECT_FALSE(instance->Connect());
  EXPECT_EQ(addIn->events.back(), "OnDisconnection 1");
  EXPECT_TRUE(explorer->Paint().empty());

  com::CallByName(instance, "Connect", com::CallKind::PropertyPut, true);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(instance->Connect());
  // The connect mode is now 0, because start-up was already complete; OnAddInsUpdate follows it,
  // so this is the last event but one.
  EXPECT_EQ(addIn->events[addIn->events.size() - 2], "OnConnection 0 app")
      << "connected after start-up";
  EXPECT_EQ(addIn->events.back(), "OnAddInsUpdate") << "no OnStartupComplete after start-up";
  // The result tells whether anything was unloaded: true for the connected add-in in any letter
  // case, false once it is gone.
  EXPECT_TRUE(host.Unload("corvane.crvconnect"));
  EXPECT_FALSE(host.Unload("Corvane.crvConnect"));
}

TEST_F(AddInHostFixture, ErrorsFromOtherEventsAreRecordedAndTheHostCarriesOn) {
  class Failing : public FakeRibbonAddIn {
   public:
    // Throws in place of the base method, so the failure happens in the middle of shutdown, after
    // a successful connection.
    void OnBeginShutdown(com::SafeArray&) override { throw com::ComError(91, "FailingAddIn"); }
  };
  auto failing = std::make_shared<Failing>();
  AddInHost host(application);
  host.Load(failing, "Failing.Connect");
  // Loaded after the failing add-in, to show that the error stops neither the failing add-in's own
  // OnDisconnection nor the shutdown of the next one.
  host.Load(addIn, "Corvane.crvConnect");
  host.Shutdown();
  ASSERT_EQ(host.Failures().size(), 1u);
  EXPECT_EQ(host.Failures()[0].event, "OnBeginShutdown");
  EXPECT_EQ(failing->events.back(), "OnDisconnection 0");
  EXPECT_EQ(addIn->events.back(), "OnDisconnection 0");
}

}  // namespace
}  // namespace corvane::office
