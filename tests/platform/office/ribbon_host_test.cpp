// The ribbon host: documents asked once per ribbon id, callbacks called by
// name with the control and its window, answers kept until invalidated,
// clicks, and dynamic menus refilled at each opening.
#include "platform/office/ribbon_host.h"

#include <gtest/gtest.h>

#include "platform/office/fake_addins.h"

namespace corvane::office {
namespace {

using testing::FakeRibbonAddIn;
using testing::FakeWindow;

// Drives the ribbon host with a fake add-in that serves customUI documents from a map and logs the
// callbacks it receives. A test opens windows, then paints, clicks or opens menus, and compares
// the states it gets with the fake's call log and the host's failure records. The shared host,
// add-in and two windows let a test tell work done once per document from work done once per
// window. The document is asked for when a window opens, not when the add-in is added, so a test
// may add one to the map right up to its own OpenWindow.
#define NS "xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\""

// The call counts below depend on this layout: getLabel sits on one button and getVisible on two,
// so a full round of questions for one window calls GetLabel once and GetVisible twice. The
// escaped &amp; reaches the label as a plain "&".
const std::string kCompose =
    "<customUI " NS
    " onLoad=\"Ribbon_OnLoad\"><ribbon><tabs><tab idMso=\"TabNewMailMessage\">"
    "<group id=\"grp\" label=\"Merge\">"
    "<dynamicMenu id=\"fields\" label=\"Insert &amp;m-Field\" invalidateContentOnDrop=\"true\" "
    "getContent=\"GetContent\"/>"
    "<button id=\"run\" onAction=\"OnAction\" getLabel=\"GetLabel\" getSupertip=\"GetSupertip\" "
    "getVisible=\"GetVisible\" imageMso=\"QueryBuilder\"/>"
    "<button id=\"save\" onAction=\"OnAction\" label=\"&amp;Save\" getVisible=\"GetVisible\"/>"
    "<button id=\"off\" onAction=\"OnAction\" label=\"Off\" getEnabled=\"GetEnabled\"/>"
    "</group></tab></tabs></ribbon></customUI>";

// Holds two items where kMenuB holds one, so the size of an opened menu shows which answer it was
// filled from.
const std::string kMenuA =
    "<menu " NS
    "><button id=\"f1\" label=\"First\" tag=\"First\" onAction=\"OnAction\"/>"
    "<button id=\"f2\" label=\"A &amp; B\" tag=\"A &amp; B\" onAction=\"OnAction\"/></menu>";
const std::string kMenuB =
    "<menu " NS "><button id=\"g1\" label=\"Only\" tag=\"Only\" onAction=\"OnAction\"/></menu>";

struct RibbonFixture : ::testing::Test {
  std::shared_ptr<RibbonHost> host = RibbonHost::Create();
  std::shared_ptr<FakeRibbonAddIn> addIn = std::make_shared<FakeRibbonAddIn>();
  std::shared_ptr<FakeWindow> window1 = std::make_shared<FakeWindow>("one");
  std::shared_ptr<FakeWindow> window2 = std::make_shared<FakeWindow>("two");

  void SetUp() override {
    addIn->documents[std::string(ribbon_id::kMailCompose)] = kCompose;
    addIn->labels["run"] = "&Corvane";
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a host
    // that has no add-in.
    ASSERT_TRUE(host->AddAddIn("Corvane.crvConnect", addIn));
  }
  // Returns a pointer into the caller's vector, or null when the id is not there. Keep the vector
  // in a local while using the result; one found in a temporary would dangle.
  static const RibbonControlState* Find(const std::vector<RibbonControlState>& states,
                                        std::string_view id) {
    for (const auto& s : states) {
      if (s.id == id)
        return &s;
    }
    return nullptr;
  }
};

TEST_F(RibbonFixture, AsksTheDocumentOncePerRibbonIdAndLoadsItOnce) {
  auto r1 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  auto r2 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window2);
  auto e = host->OpenWindow(std::string(ribbon_id::kExplorer), window1);
  // Three windows were opened but only two questions asked, in the order the ribbon ids first
  // appeared.
  EXPECT_EQ(addIn->customUiAsked, (std::vector<std::string>{std::string(ribbon_id::kMailCompose),
                                                            std::string(ribbon_id::kExplorer)}));
  EXPECT_EQ(host->CustomUiRequests(ribbon_id::kMailCompose), 1);
  ASSERT_EQ(addIn->ribbonUis.size(), 1u) << "onLoad once, for the one document";
  EXPECT_EQ(addIn->ribbonUis[0]->TypeName(), "IRibbonUI");
  EXPECT_TRUE(e->Paint().empty()) << "no document for the explorer";
  // Having no document for a ribbon id is an ordinary answer, so it leaves no record.
  EXPECT_TRUE(host->Failures().empty());
}

TEST_F(RibbonFixture, PaintsStaticAttributesAndCallbackAnswersWithTheWindowAsContext) {
  // Set before the first Paint, because an answer already given would be kept.
  addIn->visible["save"] = false;
  auto ribbon = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  auto states = ribbon->Paint();

  struct Expect {
    const char* id;
    const char* label;
    bool visible;
    bool enabled;
  };
  // "fields" and "save" check that &amp; is decoded. A hidden or disabled control still appears in
  // the states with its flag cleared, so Find must succeed for "save" and "off" too.
  for (const Expect& x :
       {Expect{"grp", "Merge", true, true}, Expect{"fields", "Insert &m-Field", true, true},
        Expect{"run", "&Corvane", true, true}, Expect{"save", "&Save", false, true},
        Expect{"off", "Off", true, false}}) {
    const RibbonControlState* s = Find(states, x.id);
    ASSERT_NE(s, nullptr) << x.id;
    EXPECT_EQ(s->label, x.label) << x.id;
    EXPECT_EQ(s->visible, x.visible) << x.id;
    EXPECT_EQ(s->enabled, x.enabled) << x.id;
  }
  const RibbonControlState* run = Find(states, "run");
  // The document gives no static supertip, so this text can only come from the callback.
  EXPECT_EQ(run->supertip, "tip of run");
  EXPECT_EQ(run->imageMso, "QueryBuilder");
  // The parent is the enclosing group, and the progId is the one the add-in was registered under.
  EXPECT_EQ(run->parentId, "grp");
  EXPECT_EQ(run->progId, "Corvane.crvConnect");

  ASSERT_EQ(addIn->CallsOf("GetLabel"), 1u);
  // Compares pointers: each logged call must carry the very window object the ribbon was opened
  // with.
  for (const auto& c : addIn->calls)
    EXPECT_EQ(c.context, window1) << c.callback << " of " << c.id;
}

TEST_F(RibbonFixture, KeepsAnswersUntilInvalidatedThenAsksAgain) {
  auto r1 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  auto r2 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window2);
  r1->Paint();
  r2->Paint();
  // A second paint of the same window must be served from the kept answers.
  r1->Paint();
  EXPECT_EQ(addIn->CallsOf("GetLabel", "run"), 2u) << "once per window";

  addIn->labels["run"] = "Resume &Corvane";
  // The add-in received this object through onLoad. at(0) throws if onLoad never ran, instead of
  // reading past the end.
  auto ui = std::dynamic_pointer_cast<RibbonUI>(addIn->ribbonUis.at(0));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(r1->Control("run")->label, "&Corvane") << "no new answer before invalidation";
  // The one object belongs to the document, so it drops the answers of both windows.
  ui->Invalidate();
  EXPECT_EQ(r1->Control("run")->label, "Resume &Corvane");
  EXPECT_EQ(r2->Control("run")->label, "Resume &Corvane");
  // Two from the first paints and one more for each window after Invalidate.
  EXPECT_EQ(addIn->CallsOf("GetLabel", "run"), 4u);

  // InvalidateControl asks that control alone again, called by name as the add-in does.
  const size_t visibleBefore = addIn->CallsOf("GetVisible");
  com::CallByName(ui, "InvalidateControl", com::CallKind::Method, std::string("save"));
  r1->Paint();
  EXPECT_EQ(addIn->CallsOf("GetLabel", "run"), 4u);
  // Only r1 is painted here, so r2 has not asked again and the count rises by one, not two.
  EXPECT_EQ(addIn->CallsOf("GetVisible"), visibleBefore + 1);
  // Two first paints, two after Invalidate and one now make 5. The round after Invalidate
  // therefore asks "save" as well, although the test read only "run".
  EXPECT_EQ(addIn->CallsOf("GetVisible", "save"), 5u);

  // The host counts the whole-document redraws per ribbon id; a single
  // control's does not count.
  EXPECT_EQ(host->WholeInvalidations(ribbon_id::kMailCompose), 1);
  EXPECT_EQ(host->WholeInvalidations(ribbon_id::kExplorer), 0);
}

TEST_F(RibbonFixture, AFailedCallbackKeepsTheEarlierAnswerAndIsRecorded) {
  auto r = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  // This first read puts a good answer in place for the failing call to fall back on.
  EXPECT_EQ(r->Control("run")->label, "&Corvane");
  addIn->failLabel = true;
  std::dynamic_pointer_cast<RibbonUI>(addIn->ribbonUis.at(0))->Invalidate();
  EXPECT_EQ(r->Control("run")->label, "&Corvane");
  // Only GetLabel fails, on one control in one window, hence a single record.
  ASSERT_EQ(host->Failures().size(), 1u);
  EXPECT_EQ(host->Failures()[0].callback, "GetLabel");
  EXPECT_EQ(host->Failures()[0].controlId, "run");
  EXPECT_EQ(host->Failures()[0].number, com::err::kTypeMismatch);
}

TEST_F(RibbonFixture, ACallbackTheAddInLacksIsRecordedAndTheDefaultStays) {
  addIn->documents[std::string(ribbon_id::kMailRead)] =
      "<customUI " NS
      "><ribbon><tabs><tab id=\"t\" label=\"T\"><group id=\"g\" label=\"G\">"
      "<button id=\"b\" getLabel=\"NoSuchCallback\" getVisible=\"NoSuchEither\"/>"
      "</group></tab></tabs></ribbon></customUI>";
  auto r = host->OpenWindow(std::string(ribbon_id::kMailRead), window1);
  auto b = r->Control("b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->label, "");
  EXPECT_TRUE(b->visible);
  // One record for each missing callback, getLabel's and getVisible's. ASSERT keeps the next line
  // from indexing an empty list.
  ASSERT_EQ(host->Failures().size(), 2u);
  EXPECT_EQ(host->Failures()[0].number, com::err::kMethodNotSupported);
}

TEST_F(RibbonFixture, ClickCallsOnActionWithTheControlAndItsWindow) {
  auto r1 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  auto r2 = host->OpenWindow(std::string(ribbon_id::kMailCompose), window2);
  // Clicks in the second window, so a host that passed on the first or latest painted window's
  // context by mistake would be caught by the check against window2.
  EXPECT_TRUE(r2->Click("run"));
  ASSERT_EQ(addIn->CallsOf("OnAction"), 1u);
  const auto& call = addIn->calls.back();
  EXPECT_EQ(call.id, "run");
  EXPECT_EQ(call.context, window2);

  struct Bad {
    const char* id;
    const char* messagePart;
  };
  // r1 has not asked about "save" yet, so its first answer is already False and no invalidation is
  // needed.
  addIn->visible["save"] = false;
  // One row for each reason to refuse a click: unknown id, hidden, disabled, and a control that
  // exists but has no action.
  for (const Bad& b : {Bad{"nothing", "has no control"}, Bad{"save", "is hidden"},
                       Bad{"off", "is disabled"}, Bad{"grp", "has no onAction"}}) {
    try {
      r1->Click(b.id);
      // Non-fatal, so the remaining rows still run.
      ADD_FAILURE() << b.id;
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), com::err::kInvalidProcedureCall);
      EXPECT_NE(e.Description().find(b.messagePart), std::string::npos) << e.Description();
    }
  }
  // Still the one call from r2: a refused click never reaches the add-in.
  EXPECT_EQ(addIn->CallsOf("OnAction"), 1u);
}

TEST_F(RibbonFixture, ADynamicMenuIsRefilledAtEveryOpening) {
  // The fake hands these out in order, one for each GetContent call.
  addIn->menuContent = {kMenuA, kMenuB};
  auto r = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);

  auto first = r->OpenMenu("fields");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].label, "A & B");
  EXPECT_EQ(first[1].tag, "A & B");
  EXPECT_EQ(first[1].parentId, "fields");
  // Items from the filled menu can be clicked by id like the document's own controls, but only
  // while the menu is open.
  EXPECT_TRUE(r->Click("f2"));
  EXPECT_EQ(addIn->calls.back().callback, "OnAction");
  EXPECT_EQ(addIn->calls.back().tag, "A & B");
  EXPECT_EQ(addIn->calls.back().context, window1);
  EXPECT_THROW(r->Click("f1"), com::ComError) << "the click closed the menu";

  auto second = r->OpenMenu("fields");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].id, "g1");
  EXPECT_EQ(addIn->CallsOf("GetContent"), 2u);
  // "f2" came from kMenuA, and the second opening replaced it with kMenuB's single item.
  EXPECT_THROW(r->Click("f2"), com::ComError) << "the old items are gone";
  EXPECT_THROW(r->OpenMenu("run"), com::ComError) << "not a dynamic menu";
}

TEST_F(RibbonFixture, WithoutInvalidateOnDropTheContentIsKeptUntilInvalidated) {
  addIn->documents[std::string(ribbon_id::kMailRead)] =
      "<customUI " NS
      " onLoad=\"Ribbon_OnLoad\"><ribbon><tabs><tab id=\"t\" label=\"T\">"
      "<group id=\"g\" label=\"G\"><dynamicMenu id=\"d\" label=\"D\" getContent=\"GetContent\"/>"
      "</group></tab></tabs></ribbon></customUI>";
  addIn->menuContent = {kMenuA, kMenuB};
  auto r = host->OpenWindow(std::string(ribbon_id::kMailRead), window1);
  EXPECT_EQ(r->OpenMenu("d").size(), 2u);
  // Still kMenuA's two items; a fresh question would have returned kMenuB's one.
  EXPECT_EQ(r->OpenMenu("d").size(), 2u);
  EXPECT_EQ(addIn->CallsOf("GetContent"), 1u);
  // Invalidating the menu's own id drops its content as well, so the next opening asks again.
  std::dynamic_pointer_cast<RibbonUI>(addIn->ribbonUis.back())->InvalidateControl("d");
  EXPECT_EQ(r->OpenMenu("d").size(), 1u);
  EXPECT_EQ(addIn->CallsOf("GetContent"), 2u);
}

TEST_F(RibbonFixture, MalformedMenuContentGivesAnEmptyMenuAndARecord) {
  // A bare "&" followed by a blank is not legal XML, unlike the &amp; in kMenuA.
  addIn->menuContent = {"<menu " NS "><button id=\"x\" label=\"A & B\"/></menu>"};
  auto r = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  // Bad content gives an empty menu instead of an exception; the cause is found only in the
  // failure record.
  EXPECT_TRUE(r->OpenMenu("fields").empty());
  ASSERT_EQ(host->Failures().size(), 1u);
  EXPECT_EQ(host->Failures()[0].callback, "GetContent");
  EXPECT_NE(host->Failures()[0].description.find("not well formed"), std::string::npos);
}

TEST_F(RibbonFixture, AMalformedDocumentIsRefusedWithTheAddInNamed) {
  // Malformed because both elements are left open.
  addIn->documents[std::string(ribbon_id::kExplorer)] =
      "<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\"><ribbon>";
  auto r = host->OpenWindow(std::string(ribbon_id::kExplorer), window1);
  EXPECT_TRUE(r->Paint().empty());
  ASSERT_EQ(host->Failures().size(), 1u);
  const RibbonFailure& f = host->Failures()[0];
  EXPECT_EQ(f.callback, "GetCustomUI");
  EXPECT_EQ(f.ribbonId, ribbon_id::kExplorer);
  EXPECT_NE(f.description.find("Error found in Custom UI XML of \"Corvane.crvConnect\""),
            std::string::npos)
      << f.description;
  EXPECT_TRUE(addIn->ribbonUis.empty()) << "no onLoad for a refused document";
}

TEST_F(RibbonFixture, RemovedAddInsLeaveEveryWindowAndTheirRibbonUiGoesQuiet) {
  auto r = host->OpenWindow(std::string(ribbon_id::kMailCompose), window1);
  EXPECT_FALSE(r->Paint().empty());
  host->RemoveAddIn("Corvane.crvConnect");
  // A window that is already open loses the controls at once, without being reopened.
  EXPECT_TRUE(r->Paint().empty());
  // The add-in still holds this object after its removal, so late calls on it must do no harm.
  auto ui = std::dynamic_pointer_cast<RibbonUI>(addIn->ribbonUis.at(0));
  ui->Invalidate();
  // Drops the fixture's reference while the window's ribbon and the RibbonUI are still held; both
  // must go on working without the host.
  host.reset();
  ui->Invalidate();  // the host is gone: nothing to do, nothing to crash
  EXPECT_TRUE(r->Paint().empty());
  r->Close();
  // Closed differs from empty: painting after Close raises an error.
  EXPECT_THROW(r->Paint(), com::ComError);
}

TEST_F(RibbonFixture, ObjectsWithoutTheInterfaceAreNotRibbonAddIns) {
  // An unsuitable object is refused by the return value, not by an exception.
  EXPECT_FALSE(host->AddAddIn("Other.Thing", std::make_shared<FakeWindow>("x")));
}

TEST(RibbonIds, WindowsHaveRibbonsFromTheirFirstVersion) {
  struct Case {
    std::string_view id;
    int32_t version;
    bool has;
  };
  // The rows sit on each side of the first version: 12 for the mail windows, 14 for the explorer.
  // An id the host does not know has no ribbon at any version tried.
  for (const Case& c :
       {Case{ribbon_id::kMailCompose, 11, false}, Case{ribbon_id::kMailCompose, 12, true},
        Case{ribbon_id::kMailRead, 12, true}, Case{ribbon_id::kExplorer, 12, false},
        Case{ribbon_id::kExplorer, 14, true}, Case{ribbon_id::kExplorer, 16, true},
        Case{"Microsoft.Word.Document", 16, false}}) {
    EXPECT_EQ(HasRibbon(c.id, c.version), c.has) << c.id << " " << c.version;
  }
  EXPECT_EQ(OutlookRibbonIds().front(), ribbon_id::kExplorer);
}

}  // namespace
}  // namespace corvane::office
