// Custom UI documents and dynamic menu content: what is accepted and what
// is refused, with the message a developer needs to find the fault.
#include "platform/office/ribbon_document.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"

namespace corvane::office {
namespace {

// The tests hand XML text to RibbonDocument::Parse or ParseMenuContent, then look through the
// resulting tree or check the com::ComError raised. This document is the accepted case, with an
// escaped ampersand and both kinds of id. Refusals are rows of a table run by one parameterized
// test, so a new rule needs only a new row. Menu content goes through its own entry point, which
// wants a menu as the root and not customUI.
constexpr const char* kCompose =
    R"(<customUI xmlns="http://schemas.microsoft.com/office/2006/01/customui" onLoad="Ribbon_OnLoad">
 <ribbon><tabs><tab idMso="TabNewMailMessage">
  <group id="grp" label="Tools &amp; more">
   <dynamicMenu id="dyn" label="Insert" invalidateContentOnDrop="true" getContent="GetContent"/>
   <button id="b1" onAction="B1_Click" getLabel="B1_GetLabel" imageMso="Help"/>
  </group></tab></tabs></ribbon></customUI>)";

TEST(RibbonDocument, ParsesControlsInDocumentOrderWithAttributes) {
  RibbonDocument doc = RibbonDocument::Parse(kCompose);
  EXPECT_EQ(doc.Namespace(), kCustomUi2006);
  EXPECT_EQ(doc.OnLoad(), "Ribbon_OnLoad");
  std::vector<std::string> ids;
  // Only elements with an id of some kind are listed, so customUI, ribbon and tabs are absent. The
  // tab has just an idMso, and Id() returns that. A parent comes before its children.
  for (const RibbonNode* n : doc.Controls())
    ids.push_back(n->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"TabNewMailMessage", "grp", "dyn", "b1"}));
  const RibbonNode* group = doc.Find("grp");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->AttributeOr("label"), "Tools & more");
  EXPECT_EQ(doc.Find("b1")->AttributeOr("getLabel"), "B1_GetLabel");
  EXPECT_EQ(doc.Find("nothing"), nullptr);
}

TEST(RibbonDocument, AcceptsThe2009NamespaceAndAPrefix) {
  // The prefix is bound to the 2009 namespace, so elements must be recognized by namespace and not
  // by how their names are written.
  RibbonDocument doc = RibbonDocument::Parse(
      R"(<c:customUI xmlns:c="http://schemas.microsoft.com/office/2009/07/customui"><c:ribbon><c:tabs><c:tab idMso="TabMail"><c:group id="g" label="G"><c:splitButton id="s" size="large"><c:button id="x" label="X" onAction="A"/><c:menu id="m" itemSize="normal"><c:button id="y" label="Y"/><c:menuSeparator id="sep"/></c:menu></c:splitButton><c:dialogBoxLauncher><c:button id="d" screentip="S" onAction="A"/></c:dialogBoxLauncher></c:group></c:tab></c:tabs></c:ribbon></c:customUI>)");
  EXPECT_EQ(doc.Namespace(), kCustomUi2009);
  // The element name is kept without its prefix: "c:customUI" becomes "customUI".
  EXPECT_EQ(doc.Root().element, "customUI");
  // Both ids sit deep in the tree, one in a menu inside a split button and one in a dialog box
  // launcher, so Find must search all levels.
  EXPECT_NE(doc.Find("sep"), nullptr);
  EXPECT_NE(doc.Find("d"), nullptr);
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `messagePart` need only occur somewhere in the description.
struct Refused {
  const char* name;
  const char* xml;
  const char* messagePart;
};

class RibbonDocumentRefuses : public testing::TestWithParam<Refused> {};

// Two parts of the message are checked: the opening shared by all refusals, and the part that
// names this particular fault.
TEST_P(RibbonDocumentRefuses, WithAClearMessage) {
  const Refused& c = GetParam();
  try {
    RibbonDocument::Parse(c.xml);
    FAIL() << "accepted: " << c.xml;
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kE_Fail);
    EXPECT_NE(e.Description().find("Error found in Custom UI XML"), std::string::npos)
        << e.Description();
    EXPECT_NE(e.Description().find(c.messagePart), std::string::npos) << e.Description();
  }
}

// A macro and not a constant, because it has to join with the string literals around it. It has no
// spaces of its own, so each use supplies them.
#define NS "xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\""
// Where a row expects a position, lines and columns count from 1. In "AmpersandInText" the second
// line starts with two spaces, so "A" is in column 3 and the bare ampersand in column 5. The
// function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonDocumentRefuses,
    testing::Values(
        Refused{"NotWellFormed", "<customUI " NS "><ribbon>\n<tabs></ribbon></customUI>",
                "line 2, column"},
        Refused{"Empty", "", "not well formed"},
        Refused{"UnescapedAmpersand", "<customUI " NS "><ribbon label=\"A & B\"/></customUI>",
                "not well formed"},
        Refused{"AmpersandInText", "<customUI " NS "><ribbon>\n  A & B</ribbon></customUI>",
                "line 2, column 5"},
        Refused{"UnknownEntity", "<customUI " NS " onLoad=\"&bogus;\"/>", "entity reference"},
        Refused{"LessThanInAttribute", "<customUI " NS " onLoad=\"a<b\"/>", "\"<\" inside"},
        Refused{"AttributeTwice", "<customUI " NS " onLoad=\"a\" onLoad=\"b\"/>",
                "\"onLoad\" is given twice"},
        Refused{"DocumentType", "<!DOCTYPE customUI><customUI " NS "/>", "document type"},
        Refused{"WrongRoot", "<menu " NS "/>", "the root element is \"menu\""},
        Refused{"NoNamespace", "<customUI><ribbon/></customUI>", "no custom UI namespace"},
        Refused{"OtherNamespace", "<customUI xmlns=\"urn:x\"/>", "is not a custom UI namespace"},
        Refused{"DuplicateId",
                "<customUI " NS "><ribbon><tabs><tab id=\"t\" label=\"T\"><group id=\"g\" "
                "label=\"G\"><button id=\"b\" label=\"1\"/><button id=\"b\" "
                "label=\"2\"/></group></tab></tabs></ribbon></customUI>",
                "the id \"b\" is used more than once"},
        Refused{"StaticAndCallback",
                "<customUI " NS "><ribbon><tabs><tab id=\"t\" label=\"T\"><group id=\"g\" "
                "label=\"G\"><button id=\"b\" label=\"1\" "
                "getLabel=\"L\"/></group></tab></tabs></ribbon></customUI>",
                "both \"label\" and \"getLabel\""},
        Refused{"UnknownElement",
                "<customUI " NS "><ribbon><tabs><tab id=\"t\"><gizmo "
                "id=\"z\"/></tab></tabs></ribbon></customUI>",
                "\"gizmo\" is unexpected"},
        Refused{"ForeignElement",
                "<customUI " NS " xmlns:o=\"urn:o\"><ribbon><o:tabs/></ribbon></customUI>",
                "not in the custom UI namespace"},
        Refused{"BadBoolean",
                "<customUI " NS "><ribbon><tabs><tab id=\"t\" "
                "visible=\"yes\"/></tabs></ribbon></customUI>",
                "is not a boolean"},
        Refused{"ControlWithoutId",
                "<customUI " NS "><ribbon><tabs><tab id=\"t\"><group id=\"g\"><button "
                "label=\"x\"/></group></tab></tabs></ribbon></customUI>",
                "\"button\" has no id"},
        Refused{"Text", "<customUI " NS "><ribbon>words</ribbon></customUI>",
                "text is not allowed"}),
    [](const testing::TestParamInfo<Refused>& p) { return p.param.name; });

TEST(MenuContent, ParsesAMenuAndRefusesAnythingElse) {
  // A bare ampersand is allowed inside a comment, though not in text or attributes. The references
  // in onLoad stand for A, B and an apostrophe, and an empty CDATA section does not count as the
  // text refused above.
  EXPECT_NO_THROW(RibbonDocument::Parse("<?xml version=\"1.0\"?><!-- a & b --><customUI " NS
                                        " onLoad=\"&#65;&#x42;&apos;\"><![CDATA[]]></customUI>"))
      << "comments, CDATA and character references are well formed";
  // The returned node is the menu element itself, so its buttons are its direct children, in
  // document order.
  RibbonNode menu = ParseMenuContent(
      "<menu " NS
      "><button id=\"f1\" label=\"A &amp; B\" tag=\"A &amp; B\" onAction=\"Ins\"/>"
      "<button id=\"f2\" label=\"&lt;x&gt;\" tag=\"&quot;q&quot;\" onAction=\"Ins\"/></menu>");
  ASSERT_EQ(menu.children.size(), 2u);
  // Attribute values come back decoded, so a callback sees the tag as its author meant it and not
  // the escaped form.
  EXPECT_EQ(menu.children[0].AttributeOr("tag"), "A & B");
  EXPECT_EQ(menu.children[1].AttributeOr("label"), "<x>");
  EXPECT_EQ(menu.children[1].AttributeOr("tag"), "\"q\"");

  // In turn: a bare ampersand, the wrong root, a missing namespace and an id used twice. Only the
  // exception type is checked here, not the message.
  for (const char* bad : {"<menu " NS "><button id=\"a\" label=\"A & B\"/></menu>",
                          "<customUI " NS "/>", "<menu><button id=\"a\"/></menu>",
                          "<menu " NS "><button id=\"a\"/><button id=\"a\"/></menu>"}) {
    EXPECT_THROW(ParseMenuContent(bad), com::ComError) << bad;
  }
}

}  // namespace
}  // namespace corvane::office
