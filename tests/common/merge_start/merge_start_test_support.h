// Test support for the merge start: the stand-in Outlook on a profile with
// contacts and a distribution list that holds another, the safe-item
// library registered, and an e-mail written in a compose window. A merge
// left waiting on an e-mail is set up as the wizard leaves it when the user
// goes to edit the e-mail: the wizard loaded and hidden, the placeholder in
// the To line, the e-mail's entry id recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../common_test_support.h"
#include "common/app_globals.h"
#include "common/placeholder_recipient.h"
#include "platform/forms/form.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/keyboard.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "wizard/frm_wizard.h"

namespace corvane::common::testing {

inline std::string MergeStartProfile(const std::string& version) {
  return R"({
    "outlook_version": ")" +
         version + R"(",
    "editor": "html",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "clock": "2026-12-21 09:00:00",
    "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
    "stores": [{"name": "Personal Folders", "kind": "pst", "default": true, "folders": [
      {"name": "Contacts", "items": [
        {"type": "contact", "id": "bob", "FirstName": "Bob", "LastName": "Stone",
         "Email1Address": "bob@example.com"},
        {"type": "contact", "id": "cy", "FirstName": "Cy", "LastName": "Moor",
         "Email1Address": "cy@example.com"},
        {"type": "contact", "id": "dee", "FirstName": "Dee", "LastName": "Park",
         "Email1Address": "dee@example.com"},
        {"type": "distlist", "id": "inner", "DLName": "Inner Circle",
         "members": [{"contact": "dee"}]},
        {"type": "distlist", "DLName": "Friends",
         "members": [{"list": "inner"}, {"name": "Eve Gray", "address": "eve@example.com"}]}
      ]}
    ]}]
  })";
}

// What a person saw of the wizard when it came up modally.
struct WizardSeen {
  int16_t page = -1;
  bool backEnabled = false;
  bool mailInspOpen = false;
  bool continueSelected = false;
  bool previousEnabled = true;
  bool nextEnabled = true;
  bool largePreviewEnabled = false;
};

class MergeStartTest : public CommonTest {
 protected:
  void Start(const std::string& version = "16.0.0.4266") {
    Stop();
    profile_ =
        sim::Profile::BuildFromText(scratch_.path() / ("profile-" + std::to_string(++starts_)),
                                    MergeStartProfile(version), "merge_start.json");
    app_ = sim::SimApplication::Start(profile_);
    app_->WindowsRef().ConnectKeyboard(keyboard_.Get());
    library_.emplace();
    Globals().gOutlookApp = app_;
    WizardStartSettled();
    ns_ = app_->GetNamespace("MAPI");
    formsAtStart_ = Ui().Forms().size();
    messagesAtStart_ = Ui().Messages().size();
  }
  void Stop() {
    if (forms::HasDefault<wizard::frmWizard>() && forms::Default<wizard::frmWizard>().IsLoaded())
      forms::Default<wizard::frmWizard>().Unload();
    forms::ReleaseAllDefaults();
    Globals().gOutlookApp = nullptr;
    ns_.reset();
    library_.reset();
    app_.reset();
  }
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // An e-mail with merge fields, open in a compose window in front.
  outlook::MailItemPtr Compose(const std::string& to, const std::string& cc = "") {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject("Dear [FirstName]");
    mail->SetTo(to);
    if (!cc.empty())
      mail->SetCC(cc);
    mail->SetHTMLBody("<html><body><p>Dear [FirstName],</p><p>news.</p></body></html>");
    mail->Display();
    return mail;
  }

  // The wizard as it stands when the user left it to edit `mail`.
  void Suspend(const outlook::MailItemPtr& mail) {
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.blnMailInspOpen = true;
    wizard.Load();
    PlaceholderRecipientSet(mail, true);
    Globals().gWizardLoaded = true;
    Globals().gWizardLoadedOnInsptEID = mail->EntryID();
  }

  // The person looks at the wizard and leaves it: `hide` suspends it again,
  // otherwise the title bar's close box unloads it.
  void ExpectWizard(std::vector<WizardSeen>& seen, bool hide = true, int times = 1) {
    Ui().OnForm<wizard::frmWizard>([&seen, hide](wizard::frmWizard& w) {
          WizardSeen s;
          s.page = w.CurrentStep();
          s.backEnabled = w.cmdNav(wizard::kNavBack).Enabled();
          s.mailInspOpen = w.blnMailInspOpen;
          s.continueSelected = w.optContinueSendEmail.Value();
          s.previousEnabled = w.cmdPreviewNavigate(0).Enabled();
          s.nextEnabled = w.cmdPreviewNavigate(1).Enabled();
          s.largePreviewEnabled = w.lblLargeEmailPreview.Enabled();
          seen.push_back(s);
          if (hide)
            w.Hide();
          else
            w.CloseBox();
        })
        .Times(times);
  }

  // The choice between the wizard and a quick merge, answered with an option.
  void AnswerWizOrQuick(const std::string& option) {
    Ui().OnForm("frmWizOrQuickMerge", [option](forms::Form& f) {
      if (!option.empty())
        f.FindControl(option)->Click();
      f.FindControl(option.empty() ? "cmdCancel" : "cmdOK")->Click();
    });
  }

  // The question of Send on the waiting e-mail: an option then OK, or Cancel.
  void AnswerMergeOrSend(const std::string& option) {
    Ui().OnForm("frmMergeOrSend", [option](forms::Form& f) {
      if (!option.empty())
        f.FindControl(option)->Click();
      f.FindControl(option.empty() ? "cmdCancel" : "cmdOK")->Click();
    });
  }

  // The To recipients of the e-mail: name and address.
  std::vector<std::string> ToRecipients(const outlook::MailItemPtr& mail) {
    std::vector<std::string> out;
    auto recipients = mail->Recipients();
    for (int32_t i = 1; i <= recipients->Count(); ++i) {
      auto r = recipients->Item(i);
      if (r->Type() == outlook::OlMailRecipientType::olTo)
        out.push_back(r->Name() + " <" + r->Address() + ">");
    }
    return out;
  }

  bool HasPlaceholder(const outlook::MailItemPtr& mail) {
    auto recipients = mail->Recipients();
    for (int32_t i = 1; i <= recipients->Count(); ++i)
      if (recipients->Item(i)->Name() == kPlaceholderDisplayText)
        return true;
    return false;
  }

  // Forms and message boxes shown since Start (the person's script lives
  // as long as the test, across restarts).
  std::vector<std::string> FormsShown() {
    std::vector<std::string> out;
    const auto forms = Ui().Forms();
    for (size_t i = formsAtStart_; i < forms.size(); ++i)
      out.push_back(forms[i].form);
    return out;
  }
  std::vector<forms::UiRecord> MessagesShown() {
    const auto all = Ui().Messages();
    return std::vector<forms::UiRecord>(all.begin() + static_cast<std::ptrdiff_t>(messagesAtStart_),
                                        all.end());
  }

  int32_t CountIn(outlook::OlDefaultFolders folder) {
    return ns_->GetDefaultFolder(folder)->Items()->Count();
  }

  win::ScopedKeyboard keyboard_;
  int starts_ = 0;
  size_t formsAtStart_ = 0;
  size_t messagesAtStart_ = 0;
  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;
  outlook::NameSpacePtr ns_;
};

}  // namespace corvane::common::testing
