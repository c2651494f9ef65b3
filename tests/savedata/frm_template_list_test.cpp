// The template manager against the stand-in Outlook: its list and preview,
// New and Edit (the e-mail opened with the template marker, then tip 4 or
// its Word road), Delete, the large preview and Close.
#include "savedata/frm_template_list.h"
#include "savedata/template_manager_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "host/inspwrap/inspwrap_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/text.h"
#include "platform/word/running_word.h"
#include "preview/frm_email_preview.h"
#include "settings/tips.h"
#include "sim/faults.h"

namespace corvane::savedata {
namespace {

namespace fs = std::filesystem;
using outlook::OlDefaultFolders;

// Drives the template dialog through its own handlers and checks what the person would see:
// entries, button states, the preview page, messages and folder contents. Templates are filed
// before the dialog is loaded, since its list is expected to show them from then on, and the
// answer to a message or window is scripted before the call that raises it. Messages() gathers the
// texts shown and tips_ the tip numbers. Table tests call Begin again for each case, so a case
// finds its own mailbox and an empty tips_.
class TemplateManagerTest : public host::testing::InspWrapTest {
 protected:
  void SetUp() override { Begin("16.0.0.4266"); }

  // Outlook of that version and editor; the person closes every tip,
  // which is noted.
  void Begin(const std::string& version, const std::string& editor = "html") {
    // SetUp has already run Begin once when a table test calls it again on the same fixture.
    // Without the clear, the tip 4 of one case would still be in tips_ for the next, which would
    // then compare {4, 4} with {4}.
    Start(version, editor);
    tips_.clear();
    Ui().OnForm<settings::frmTips>([this](settings::frmTips& tips) {
          tips_.push_back(tips.mnCurTip);
          tips.CloseBox();
        })
        .Always();
  }

  outlook::FolderPtr Templates() { return common::GetTemplatesFolder(); }
  // A saved template with that subject and body; its entry id.
  std::string PutTemplate(const std::string& subject, const std::string& body = "") {
    // The id is read from the item that Move returns, because a moved Outlook item is not sure to
    // keep the entry id it had before. With no body given, subject "A" gets the body "The body of
    // A".
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetBody(body.empty() ? "The body of " + subject : body);
    mail->Save();
    return mail->Move(Templates())->EntryID();
  }
  std::vector<std::string> Subjects(const outlook::FolderPtr& folder) {
    std::vector<std::string> subjects;
    // Outlook collections count from 1, unlike the dialog's list, which counts from 0. The
    // subjects come in the folder's own order, and an empty folder gives an empty vector.
    for (int32_t i = 1; i <= folder->Items()->Count(); ++i)
      subjects.push_back(folder->Items()->Item(i)->Subject());
    return subjects;
  }
  // The manager, loaded as TemplateListShow loads it.
  frmTemplateList& Manager() { return testing::LoadedManager(); }
  static std::vector<std::string> Entries(const frmTemplateList& manager) {
    return testing::ManagerEntries(manager);
  }
  // The page the preview pane read last.
  static std::string Previewed(const frmTemplateList& manager) {
    // back() on an empty vector is undefined, so a pane that has shown nothing answers with an
    // empty string.
    const auto& shown = manager.WebBrowser1.Shown();
    return shown.empty() ? std::string() : shown.back().content;
  }
  // The order is New, Edit, Delete, Import, Close, and the tables below rely on it: {1, 0, 0, 1,
  // 1} means that Edit and Delete are off. The defaulted comparison lets one EXPECT_EQ check all
  // five.
  struct Buttons {
    bool add, edit, remove, import, close;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons Enabled(const frmTemplateList& m) {
    return {m.cmdAdd.Enabled(), m.cmdEdit.Enabled(), m.cmdDelete.Enabled(), m.cmdImport.Enabled(),
            m.cmdCancel.Enabled()};
  }
  // Null when no inspector is open, so a test that goes on to use the item asserts it first.
  outlook::OutlookItemPtr ItemInFront() {
    auto window = app_->ActiveInspector();
    return window ? window->CurrentItem() : nullptr;
  }

  std::vector<int16_t> tips_;
};

TEST_F(TemplateManagerTest, AnEmptyFolderLeavesNewImportAndCloseAndNoPreview) {
  frmTemplateList& manager = Manager();
  EXPECT_EQ(manager.Caption(), "Templates");
  EXPECT_EQ(manager.lstTemplates.ListCount(), 0);
  EXPECT_TRUE(manager.blnListLoaded);
  EXPECT_EQ(Enabled(manager), (Buttons{true, false, false, true, true}));
  EXPECT_FALSE(manager.WebBrowser1.Visible());
  EXPECT_FALSE(manager.lblStatus.Visible());
  EXPECT_EQ(manager.lblStatus.Caption(), "Importing Templates. Please wait ...");

  // The label answers a click even without a template, but with a message instead of a window. Its
  // answer has to be in place before the click, which does not return until the message is closed.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  manager.lblTemplateLargePreview_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "There are no Templates to display.");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_EQ(Messages()[0].title, "No Templates - " + common::AppTitle());
}

// Entries follow the list by subject, padded to 500 characters (a longer
// subject as it is); the first is selected and previewed, a click previews
// another, and the list scrolls as far as the widest subject.
TEST_F(TemplateManagerTest, TheListIsBySubjectAndTheSelectedTemplateIsPreviewed) {
  // 9 + 600 = 609 characters, past the padding width of 500, with a subject that sorts between
  // Alpha and Zeta. The templates are filed out of order so that the sorting shows.
  const std::string longSubject = "Mid-year " + std::string(600, 'm');
  PutTemplate("Zeta offer", "Zeta is here.");
  PutTemplate("Alpha letter", "Alpha is here.");
  PutTemplate(longSubject, "Long one here.");
  PutTemplate("   ", "Blank one here.");

  frmTemplateList& manager = Manager();
  EXPECT_EQ(Entries(manager),
            (std::vector<std::string>{"<No Subject>", "Alpha letter", longSubject, "Zeta offer"}));
  // Entries strips the padding, so the raw entry is measured here: "Alpha letter" has 12
  // characters and is followed by 488 blanks.
  EXPECT_EQ(runtime::Len(manager.lstTemplates.List(1)), 500);
  EXPECT_EQ(manager.lstTemplates.List(2), longSubject) << "no padding for a longer subject";
  EXPECT_EQ(manager.lstTemplates.ListIndex(), 0);
  EXPECT_EQ(Enabled(manager), (Buttons{true, true, true, true, true}));
  EXPECT_TRUE(manager.WebBrowser1.Visible());
  EXPECT_EQ(fs::path(manager.WebBrowser1.LocationURL()).filename(), "temp_html.html");
  EXPECT_NE(Previewed(manager).find("Blank one here."), std::string::npos);
  // The expected extent is the widest subject's width converted from the form's scale units to
  // pixels, plus 10 pixels, then rounded. The unpadded subject is measured, which here is also the
  // entry itself.
  const double widest = std::round(
      manager.ScaleX(manager.TextWidth(longSubject), manager.ScaleMode(), forms::vbPixels) + 10);
  EXPECT_EQ(manager.lstTemplates.HorizontalExtent(), static_cast<int32_t>(widest));

  // Setting the index from code has the same effect as a click: the preview changes without any
  // further call.
  manager.lstTemplates.SetListIndex(3);
  EXPECT_NE(Previewed(manager).find("Zeta is here."), std::string::npos);
  ASSERT_TRUE(manager.htmlTemplate);
  auto document = std::dynamic_pointer_cast<forms::HtmlDocument>(manager.htmlTemplate);
  ASSERT_TRUE(document);
  EXPECT_NE(document->Content().find("Zeta is here."), std::string::npos);
  EXPECT_FALSE(document->ContextMenu()) << "no context menu on the preview";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TemplateManagerTest, DeletingRemovesTheSelectedTemplateIntoDeletedItems) {
  struct Case {
    const char* label;
    int32_t templates;
    int32_t selected;
    int32_t answer;
    // Deleting a template moves it to Deleted Items, so a failing Item.Move stands for a Delete
    // that fails.
    bool moveFails;
    std::vector<std::string> listed;
    std::vector<std::string> deleted;
    Buttons buttons;
  };
  const Case cases[] = {
      {"the first of three", 3, 0, forms::vbYes, false, {"B", "C"}, {"A"}, {1, 1, 1, 1, 1}},
      {"the last of three", 3, 2, forms::vbYes, false, {"A", "B"}, {"C"}, {1, 1, 1, 1, 1}},
      {"No to the question", 3, 1, forms::vbNo, false, {"A", "B", "C"}, {}, {1, 1, 1, 1, 1}},
      {"a move that fails", 3, 1, forms::vbYes, true, {"A", "B", "C"}, {}, {1, 1, 1, 1, 1}},
      {"the only one", 1, 0, forms::vbYes, false, {}, {"A"}, {1, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Begin("16.0.0.4266");
    // Subject and body share the index, so i = 2 gives "C" with "Body 2". The body check further
    // down works its number back from the subject letter.
    for (int32_t i = 0; i < c.templates; ++i)
      PutTemplate(std::string(1, static_cast<char>('A' + i)), "Body " + std::to_string(i));
    frmTemplateList& manager = Manager();
    manager.lstTemplates.SetListIndex(c.selected);
    // Messages of earlier cases may still be counted, so the case compares with the number it
    // started from.
    const size_t before = Messages().size();
    Ui().OnMessage(forms::TextMatch::Any(), c.answer);
    // Armed after the templates are filed, because PutTemplate moves items too and would otherwise
    // use up the failure meant for Delete.
    if (c.moveFails)
      app_->Faults().FailNth("Item.Move", 1);
    manager.cmdDelete_Click();

    ASSERT_EQ(Messages().size(), before + 1) << "the question alone";
    EXPECT_EQ(Messages().back().text,
              "Do you wish to delete the selected template?\r\n\r\nThe Delete cannot be undone.");
    EXPECT_EQ(Messages().back().style, forms::vbYesNo + forms::vbQuestion);
    EXPECT_EQ(Messages().back().title, "Delete Template - " + common::AppTitle());
    EXPECT_EQ(Entries(manager), c.listed);
    EXPECT_EQ(Subjects(Default(OlDefaultFolders::olFolderDeletedItems)), c.deleted);
    EXPECT_EQ(Enabled(manager), c.buttons);
    EXPECT_EQ(manager.WebBrowser1.Visible(), !c.listed.empty());
    // The selection returns to the top just when something was deleted and something is left.
    // After "A" is deleted the list starts with "B", so 'B' - 'A' = 1 and the pane must show "Body
    // 1"; after "C" is deleted it is "Body 0".
    if (!c.listed.empty() && c.answer == forms::vbYes && !c.moveFails) {
      EXPECT_EQ(manager.lstTemplates.ListIndex(), 0) << "the first remaining one";
      const std::string body = "Body " + std::to_string(c.listed.front()[0] - 'A');
      EXPECT_NE(Previewed(manager).find(body), std::string::npos);
    }
    // The manager is the form's default instance, used again by the next case. It is unloaded here
    // so that the next load fills the list from the new mailbox.
    manager.Unload();
  }
}

TEST_F(TemplateManagerTest, EditAndDeleteWithNothingSelectedSaySo) {
  PutTemplate("A");
  frmTemplateList& manager = Manager();
  // -1 is the list's "nothing selected". It turns Edit and Delete off, so the handlers are called
  // directly below to reach the check they make themselves.
  manager.lstTemplates.SetListIndex(-1);
  EXPECT_EQ(Enabled(manager), (Buttons{true, false, false, true, true}));
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  manager.cmdEdit_Click();
  manager.cmdDelete_Click();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0].text, "Select a template to edit!");
  EXPECT_EQ(Messages()[1].text, "Select a template to delete!");
  for (const auto& m : Messages()) {
    EXPECT_EQ(m.style, forms::vbInformation);
    EXPECT_EQ(m.title, "No Template Selected - " + common::AppTitle());
  }
  EXPECT_EQ(Subjects(Templates()), std::vector<std::string>{"A"});
}

TEST_F(TemplateManagerTest, EditingTheTemplateOpenInTheActiveWindowIsRefused) {
  const std::string id = PutTemplate("Open one");
  // Displaying the template puts it in the active window, where Edit must recognise it as the one
  // selected in the list.
  app_->GetNamespace("MAPI")->GetItemFromID(id)->Display();
  frmTemplateList& manager = Manager();
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  manager.cmdEdit_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text,
            "This item is already open or it is selected in Outlook.\r\n\r\nIf you want to edit it "
            "close the " +
                common::AppTitle() + " screen or else choose another template to edit.");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_EQ(Messages()[0].title, common::AppTitle());
  EXPECT_TRUE(manager.IsLoaded()) << "the dialog stays open";
  // The refusal has to come before the e-mail is marked; a marker left here would make the open
  // window count as a template being edited.
  EXPECT_FALSE(common::IsTemplateEditItem(ItemInFront()));
  EXPECT_TRUE(tips_.empty());
}

// New and Edit (also by a double click) end the dialog and open the
// e-mail marked as a template, then show tip 4.
TEST_F(TemplateManagerTest, NewAndEditOpenTheEmailMarkedAndShowTipFour) {
  struct Case {
    const char* label;
    bool googleApp;
    // A plain function pointer is enough, as the lambdas capture nothing and get the dialog as
    // their argument.
    void (*act)(frmTemplateList&);
    bool isTemplate;     // the e-mail in front is the listed template
    const char* folder;  // where the e-mail in front is kept
  };
  const Case cases[] = {
      {"New", false, [](frmTemplateList& m) { m.cmdAdd_Click(); }, false, "Drafts"},
      {"New with Google Apps Sync", true, [](frmTemplateList& m) { m.cmdAdd_Click(); }, false,
       "Templates"},
      {"Edit", false, [](frmTemplateList& m) { m.cmdEdit_Click(); }, true, "Templates"},
      {"double click", false, [](frmTemplateList& m) { m.lstTemplates.OnDblClick(); }, true,
       "Templates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Begin("16.0.0.4266");
    const std::string id = PutTemplate("Listed");
    common::Globals().gblnGoogleApp = c.googleApp;
    frmTemplateList& manager = Manager();
    c.act(manager);
    // Each action unloads the dialog by itself, so this loop needs no Unload before its next case.
    EXPECT_FALSE(manager.IsLoaded());
    outlook::OutlookItemPtr front = ItemInFront();
    ASSERT_TRUE(front);
    EXPECT_TRUE(common::IsTemplateEditItem(front));
    // New must bring up a different e-mail and Edit the listed one itself, so the ids are expected
    // to be equal in the Edit and double click rows alone.
    EXPECT_EQ(front->EntryID() == id, c.isTemplate);
    const outlook::FolderPtr kept =
        std::string(c.folder) == "Drafts" ? Default(OlDefaultFolders::olFolderDrafts) : Templates();
    EXPECT_EQ(outlook::As<outlook::Folder>(front->Parent())->EntryID(), kept->EntryID());
    EXPECT_EQ(tips_, std::vector<int16_t>{4});
    EXPECT_TRUE(Messages().empty());
  }
}

// The notice after New and Edit by Outlook version, editor and whether the
// add-in wraps a window: tip 4, the Word template's macro, or nothing.
TEST_F(TemplateManagerTest, TheNoticeAfterOpeningComesByVersionAndEditor) {
  struct Case {
    const char* label;
    const char* version;
    const char* editor;
    bool window;
    std::vector<int16_t> tips;
    std::vector<std::string> macros;
  };
  // The rows with a wrapped window differ in version and editor: Outlook's editor gives tip 4,
  // Word gives the macro on version 11 and nothing on version 9. The last row would give tip 4
  // like the second if a window were open.
  const Case cases[] = {
      {"Outlook 2016", "16.0.0.4266", "html", true, {4}, {}},
      {"Outlook 2003, Outlook's editor", "11.0.0.8169", "html", true, {4}, {}},
      {"Outlook 2003, Word", "11.0.0.8169", "word", true, {}, {"load_frmEditAddTemplatePrompt"}},
      {"Outlook 2000, Word", "9.0.0.2711", "word", true, {}, {}},
      {"Outlook 2003, no wrapped window", "11.0.0.8169", "html", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Begin(c.version, c.editor);
    word::RunningWord word;
    app_->WindowsRef().UseWord(word.App());
    // The Word template's macro, as the add-in's Word template brings it.
    const auto dot = scratch_.path() / "Corvane.dot";
    // AddIns is given a path, so a file is put there first. Its text does not matter: the macros
    // come from the content defined under the same file name, and this macro does nothing but get
    // recorded in MacrosRun.
    common::testing::WriteFile(dot, "template");
    word::TemplateContent content;
    content.macros.emplace_back("load_frmEditAddTemplatePrompt",
                                [](std::span<com::Variant>) { return com::Variant(); });
    word.App()->DefineTemplate("Corvane.dot", content);
    word.App()->AddIns()->Add(dot.string());
    if (c.window)
      Compose("New template", true);
    // Called directly rather than through New or Edit, so that the open window is decided by the
    // table and not by the dialog.
    forms::Default<frmTemplateList>().PromptAddEditMessage();
    EXPECT_EQ(tips_, c.tips);
    EXPECT_EQ(word.App()->MacrosRun(), c.macros);
    EXPECT_TRUE(Messages().empty());
    // Outlook was handed this case's Word, so it is stopped before word goes out of scope at the
    // end of the loop body.
    Stop();
  }
}

// A template that can no longer be opened: the error is told and the
// buttons keep the states they had.
TEST_F(TemplateManagerTest, APreviewThatFailsIsToldAndLeavesTheButtonsAsTheyWere) {
  PutTemplate("A");
  const std::string gone = PutTemplate("B");
  frmTemplateList& manager = Manager();
  auto session = app_->GetNamespace("MAPI");
  // The first Delete just moves the item to Deleted Items; the one below, made on the item there,
  // removes it for good. The list was loaded earlier and still offers "B" with an id that opens
  // nothing.
  session->GetItemFromID(gone)->Delete();
  auto deleted = Default(OlDefaultFolders::olFolderDeletedItems);
  deleted->Items()->Item(1)->Delete();
  // A preview that works would turn Edit on. Switching it off by hand makes the two outcomes
  // differ, so the check at the end shows that the failure left the buttons alone.
  manager.cmdEdit.SetEnabled(false);
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  manager.lstTemplates.SetListIndex(1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text.rfind("Error ", 0), 0u) << Messages()[0].text;
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Messages()[0].title,
            "frmProcTemplateList.DisableEnableAddEdit - " + common::AppTitle());
  EXPECT_FALSE(manager.cmdEdit.Enabled());
  EXPECT_TRUE(manager.cmdDelete.Enabled());
}

TEST_F(TemplateManagerTest, TheLargePreviewShowsThePanesPageWithoutNavigation) {
  PutTemplate("Shown large", "Large body.");
  frmTemplateList& manager = Manager();
  // The two flags start as the opposite of what is expected, so the test also fails if the window
  // never opens.
  std::string path;
  bool templateMode = false;
  bool navigationShown = true;
  // The window's state is copied out while it is open, and the handler closes it so that the click
  // below can return.
  Ui().OnForm<preview::frmEmailPreview>([&](preview::frmEmailPreview& window) {
    path = window.strCurrentHtmFilePath;
    templateMode = window.blnLoadTemplates;
    navigationShown = window.cmdPreviewNavigateFirst.Visible() || window.txtItemAt.Visible();
    window.cmdClose.Click();
  });
  manager.lblTemplateLargePreview_Click();
  EXPECT_TRUE(templateMode);
  EXPECT_FALSE(navigationShown);
  EXPECT_EQ(path, manager.WebBrowser1.LocationURL());
  EXPECT_NE(common::testing::ReadFile(path).find("Large body."), std::string::npos);
  // The streamed part is evaluated just when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(Messages().empty()) << Messages().front().text;
}

TEST_F(TemplateManagerTest, TheLinkTurnsOrangeUnderThePointerAndCloseReleasesTheList) {
  PutTemplate("A");
  frmTemplateList& manager = Manager();
  EXPECT_EQ(manager.lblTemplateLargePreview.Caption(), "Show Preview in Larger Window");
  // Colours hold blue in the high byte and red in the low one: 0xFF0000 is blue, and 0x80FF is red
  // FF with green 80, which is orange.
  EXPECT_EQ(manager.lblTemplateLargePreview.ForeColor(), 0xFF0000u);
  manager.lblTemplateLargePreview.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(manager.lblTemplateLargePreview.ForeColor(), 0x80FFu);
  // The colour goes back when the pointer moves over the picture box, which stands in for leaving
  // the label.
  manager.picUnprocessedEmails.OnMouseMove(0, 0, 0, 0);
  EXPECT_EQ(manager.lblTemplateLargePreview.ForeColor(), 0xFF0000u);

  manager.cmdCancel_Click();
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_FALSE(manager.oclsTemplates);
  EXPECT_FALSE(manager.htmlTemplate);
  EXPECT_EQ(Subjects(Templates()), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace corvane::savedata
