// Test support for runs of the quick merge against the stand-in Outlook.
#include "sim/merging/merge_run.h"

#include "common/app_globals.h"
#include "merge/frm_progress_bar.h"
#include "platform/forms/constants.h"
#include "platform/outlook/outlook.h"
#include "sim/profile.h"

namespace corvane::sim::testing {

std::string ListProfileText(int members) {
  std::string users;
  std::string ids;
  for (int i = 0; i < members; ++i) {
    const std::string n = std::to_string(i);
    // JSON allows no trailing comma, so the separator goes before every element but the first.
    if (i > 0) {
      users += ",";
      ids += ",";
    }
    users += R"({"id": "u)" + n + R"(", "name": "Member )" + n + R"( Person", "alias": "m)" + n +
             R"(", "smtp": "member)" + n + R"(@example.com", "first_name": "Member", )" +
             R"("last_name": "Person)" + n + R"("})";
    ids += "\"u" + n + "\"";
  }
  return R"({
    "outlook_version": "16.0.0.4266", "editor": "html",
    "clock": "2026-12-21 09:00:00",
    "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
    "stores": [{"name": "Personal Folders", "kind": "pst"}],
    "address_book": {"organization": "Example", "site": "First Site",
      "users": [)" +
         users + R"(],
      "lists": [{"id": "big", "name": "Big List", "alias": "biglist", "smtp": "big@example.com",
                 "members": [)" +
         ids + R"(]}]}
  })";
}

MergeHost::MergeHost(const std::filesystem::path& root)
    : roots_(win::FileSystemRoots{root / "temp", root}),
      ui_(std::make_shared<forms::ScriptedUiHost>()),
      uiHost_(ui_) {
  std::filesystem::create_directories(root / "temp");
  // Answers every message box with OK, so that none holds up an unattended run.
  ui_->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
}

// The global gOutlookApp shares ownership of the application, so resetting app_ alone would not
// release it; the globals are cleared first.
MergeHost::~MergeHost() {
  common::Globals() = common::AppGlobals{};
  forms::ReleaseAllDefaults();
  library_.reset();
  app_.reset();
}

std::shared_ptr<SimApplication> MergeHost::Start(const std::filesystem::path& profileFolder) {
  app_ = SimApplication::Start(Profile::Open(profileFolder));
  library_.emplace();
  common::Globals().gOutlookApp = app_;
  return app_;
}

// Start must have run, since app_ is used here. The body is filled until it reaches bodyBytes,
// then closed, so the result is somewhat longer than asked.
void MergeHost::QuickMergeToTheList(size_t bodyBytes) {
  std::string html = "<html><body><p>Dear [FirstName] [LastName],</p>";
  while (html.size() < bodyBytes)
    html += "<p>Our quarterly report is attached. Thank you for your support.</p>\n";
  html += "</body></html>";
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Report for [FirstName]");
  mail->SetTo("Big List");
  mail->SetHTMLBody(html);
  mail->Display();
  // The modal Show returns only once the form is done, so the message is not closed under it;
  // olDiscard then drops the message unsaved.
  forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
  mail->Close(outlook::OlInspectorClose::olDiscard);
}

}  // namespace corvane::sim::testing
