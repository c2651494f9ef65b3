// The two ribbon documents: each compared, element by element and attribute
// by attribute in order, with the document the compose and main windows are
// to show; the ids that get no document; and the compose group's label,
// which is the application title, whatever characters it holds.
#include "host/ribbon_documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "host/ribbon_callbacks.h"
#include "platform/office/ribbon_document.h"
#include "ribbon_test_support.h"

namespace corvane::host {
namespace {

using testing::Flatten;

// Checks what GetCustomUI returns for a ribbon id. The two expected documents are written out
// here, and both they and the real ones go through Lines, which parses and flattens them before
// they are compared. Spacing between attributes therefore does not count, but nesting, order and
// values do. The texts are XML source, so the label "Insert &amp;m-Field" reads "Insert &m-Field"
// once parsed. The last test changes the title in the shared globals, which the fixture resets.
constexpr const char* kComposeDocument = R"(
<customUI xmlns="http://schemas.microsoft.com/office/2006/01/customui" onLoad="Ribbon_OnLoad">
  <ribbon>
    <tabs>
      <tab idMso="TabNewMailMessage">
        <group id="Corvane" label="Corvane">
          <dynamicMenu id="crvMField" label="Insert &amp;m-Field" invalidateContentOnDrop="true"
                       getContent="OnGetContent" size="normal"/>
          <button id="cmdCorvane" onAction="cmdCorvane_Click" getLabel="cmdCorvane_GetLabel"
                  getSupertip="cmdCorvane_GetSupertip" getVisible="cmdCorvane_GetVisible"
                  imageMso="QueryBuilder"/>
          <button id="cmdSaveTemplate" onAction="cmdSaveTemplate_Click" label="&amp;Save Template"
                  getSupertip="cmdSaveTemplate_GetSupertip" getVisible="cmdSaveTemplate_GetVisible"
                  imageMso="SendDefault"/>
          <button id="cmdHelp" onAction="cmdHelp_Click" label="&amp;Help"
                  getSupertip="cmdHelp_GetSupertip" getVisible="cmdHelp_GetVisible"
                  imageMso="Help"/>
        </group>
      </tab>
    </tabs>
  </ribbon>
</customUI>)";

// This document has the 2009/07 namespace and the compose one the 2006/01 namespace; Lines
// compares that as well. Callback names do not all follow from the ids: cbbCRVHelp calls
// cmdCRVHelp_Click, the menu cbbCrvDropDown calls cbbECrvDropDown_GetLabel, and cmdCorvaneE_Mail
// shares cbbWizard_Click with cbbWizard. A renamed callback has to change here, in the real
// document and in the published members alike.
constexpr const char* kExplorerDocument = R"(
<customUI xmlns="http://schemas.microsoft.com/office/2009/07/customui" onLoad="ERibbon_OnLoad">
  <ribbon>
    <tabs>
      <tab idMso="TabMail">
        <group id="Corvane" label="Corvane">
          <splitButton id="SBtnCorvane" size="large">
            <button id="cmdCorvaneE_Mail" label="Corvane" onAction="cbbWizard_Click"
                    imageMso="QueryBuilder"/>
            <menu id="cbbCrvDropDown" getLabel="cbbECrvDropDown_GetLabel" itemSize="normal">
              <button id="cbbWizard" getLabel="cbbWizard_GetLabel" onAction="cbbWizard_Click"
                      imageMso="QueryBuilder"/>
              <button id="cbbDoNotSendListViewedit" getLabel="cbbDoNotSendListViewedit_GetLabel"
                      onAction="cbbDoNotSendListViewedit_Click"
                      getVisible="cbbDoNotSendListViewedit_GetVisible"
                      imageMso="QuickSearchModifiedDateGallery"/>
              <button id="cbbTemplateManager" getLabel="cbbTemplateManager_GetLabel"
                      onAction="cbbTemplateManager_Click" imageMso="CopyAttach"/>
              <menuSeparator id="cbbS1"/>
              <menu id="cbbCRVMore" label="More" itemSize="normal"
                    imageMso="ApplicationOptionsDialog">
                <button id="cbbCRVSettings" onAction="cbbCRVSettings_Click" label="Settings..."/>
                <menuSeparator id="cbbS3_crv"/>
                <button id="cbbCRVCheckUpdates" onAction="cbbCRVCheckUpdates_Click"
                        label="Check for Updates..."/>
                <button id="cbbCRVContactSupport" onAction="cbbCRVContactSupport_Click"
                        label="Contact Support"/>
                <button id="cbbCRVHelp" onAction="cmdCRVHelp_Click" label="Help" imageMso="Help"/>
                <menuSeparator id="cbbS2_crv"/>
                <button id="cbbCRVAboutCorvane" onAction="cbbCRVAboutCorvane_Click"
                        getLabel="cbbCRVAboutCorvane_GetLabel"/>
              </menu>
            </menu>
          </splitButton>
          <button id="cmdDraftSend" onAction="cmdDraftSend_Click" label="Send" size="large"
                  getSupertip="cmdDraftSend_GetSupertip" getVisible="cmdDraftSend_GetVisible"
                  imageMso="SendDefault"/>
          <dialogBoxLauncher>
            <button id="CRVSettings2" screentip="Corvane Settings"
                    onAction="cbbCRVSettings2_Click"/>
          </dialogBoxLauncher>
        </group>
      </tab>
    </tabs>
  </ribbon>
</customUI>)";

// The result is the namespace followed by one line per element, indented two spaces per level.
// cmdHelp lies under customUI, ribbon, tabs, tab and group, so its line starts with ten spaces,
// and a button moved to another level differs even with the same attributes.
std::vector<std::string> Lines(const std::string& xml) {
  office::RibbonDocument doc = office::RibbonDocument::Parse(xml);
  std::vector<std::string> lines = Flatten(doc.Root());
  lines.insert(lines.begin(), doc.Namespace());
  return lines;
}

class RibbonDocumentsTest : public ::testing::Test {
 protected:
  // Runs after each test, since googletest makes a new fixture object for every one. Assigning a
  // fresh AppGlobals resets all of it, so the last odd title does not reach a later test.
  ~RibbonDocumentsTest() override { common::Globals() = common::AppGlobals{}; }
};

TEST_F(RibbonDocumentsTest, ComposeAndMainWindowDocumentsAreTheGroupsTheWindowsShow) {
  // No title is set here, so this also pins the one a fresh AppGlobals holds: the group's label
  // has to come out as "Corvane".
  EXPECT_EQ(Lines(GetCustomUI("Microsoft.Outlook.Mail.Compose")), Lines(kComposeDocument));
  EXPECT_EQ(Lines(GetCustomUI("Microsoft.Outlook.Explorer")), Lines(kExplorerDocument));
}

TEST_F(RibbonDocumentsTest, OtherWindowsGetNoDocument) {
  // Ids are matched exactly: the compose id in lower case and the Explorer id with a trailing
  // space get nothing, just like the ids of other Outlook windows.
  for (const char* id : {"Microsoft.Outlook.Mail.Read", "Microsoft.Outlook.Post.Compose",
                         "Microsoft.Outlook.Contact", "Microsoft.Outlook.Appointment",
                         "microsoft.outlook.mail.compose", "Microsoft.Outlook.Explorer ", ""})
    EXPECT_EQ(GetCustomUI(id), "") << "ribbon id \"" << id << "\"";
}

// The title goes into the group's label as attribute text: whatever it
// holds, the document stays well formed and the label reads the title.
TEST_F(RibbonDocumentsTest, TheComposeGroupIsLabelledWithTheApplicationTitleWhateverItHolds) {
  // "A&amp;B" looks escaped already but is a plain title, so its ampersand has to be escaped once
  // more to come back unchanged. The line break needs a character reference, because an XML parser
  // turns a raw one inside an attribute into a space.
  for (const std::string title :
       {"Corvane", "Smith & Jones Mailer", "<Mailer>", "The \"Best\" Mailer", "A&amp;B",
        "Line one\nline two", "Caf\xC3\xA9 Mail"}) {
    common::Globals().AppTitle = title;
    // Asked for again after every change of title: a document built once and kept would still say
    // "Corvane" in the second round.
    const std::string xml = GetCustomUI("Microsoft.Outlook.Mail.Compose");
    office::RibbonDocument doc = office::RibbonDocument::Parse(xml);
    const office::RibbonNode* group = doc.Find("Corvane");
    // Stops the whole test, not just this round, because the next line reads through the pointer.
    ASSERT_TRUE(group) << title;
    EXPECT_EQ(group->AttributeOr("label"), title);
    // The tab, the group, the menu and the three buttons: nothing lost or added.
    EXPECT_EQ(doc.Controls().size(), 6u) << title;
  }
}

}  // namespace
}  // namespace corvane::host
