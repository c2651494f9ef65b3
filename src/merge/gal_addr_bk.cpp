// GALAddrBkMailsMake: the merge to the names picked in Select Names, its
// count and its walk of Exchange lists.
#include "merge/gal_addr_bk.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/merge_fields.h"
#include "common/merge_fields_template.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "merge/body_plan.h"
#include "merge/corvane_merge.h"
#include "merge/mails_make.h"
#include "merge/marker_repairs.h"
#include "merge/send_using_pref_acct.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

using wizard::frmWizard;
using Kind = outlook::OlAddressEntryUserType;

constexpr const char* kRunTitle = "basGALAddrBk_GALAddrBkMailsMake - ";
constexpr const char* kCountTitle = "basGALAddrBk.GALAddrBkCount - ";
constexpr const char* kContactTitle = "basGALAddrBk - SendToGALContact";
constexpr int32_t kProgressMargin = 80;

// The run's state, made once and handed to every step of the run.
struct GALAddrBkMergeState {
  int32_t lngEditorType = 0;
  int32_t lngTotal = 0;
  std::string strInvalidList;
  int16_t intCurrentStep = 0;
  int32_t intBodyFormat = 0;
  int32_t lngNext = 1;
  outlook::FolderPtr objDrafts;
  outlook::FolderPtr objOutbox;
  std::shared_ptr<safeitems::SafeMailItem> objSafeTemplate;
};

std::string ErrorLine(const com::ComError& error, const char* separator) {
  return "Error " + std::to_string(error.Number()) + separator + error.Description();
}

std::shared_ptr<outlook::SelectNamesDialog> PickedNames() {
  return std::dynamic_pointer_cast<outlook::SelectNamesDialog>(common::Globals().SelectNamesDialog);
}

// The To picks of Select Names, in order.
std::vector<outlook::RecipientPtr> ToPicks() {
  std::vector<outlook::RecipientPtr> picks;
  auto dialog = PickedNames();
  if (!dialog)
    return picks;
  auto recipients = dialog->Recipients();
  const int32_t count = recipients->Count();
  for (int32_t i = 1; i <= count; ++i) {
    auto recipient = recipients->Item(i);
    if (recipient->Type() == outlook::OlMailRecipientType::olTo)
      picks.push_back(recipient);
  }
  return picks;
}

// Adds the users of a list to the count, each list walked once.
void GALAddrBkDistListCount(int32_t& count, outlook::AddressEntries& members,
                            std::set<std::string>& walked) {
  const int32_t n = members.Count();
  for (int32_t i = 1; i <= n; ++i) {
    auto member = members.Item(i);
    const Kind kind = member->AddressEntryUserType();
    if (kind == Kind::olExchangeUserAddressEntry ||
        kind == Kind::olExchangeRemoteUserAddressEntry) {
      ++count;
    } else if (kind == Kind::olExchangeDistributionListAddressEntry) {
      auto list = member->GetExchangeDistributionList();
      if (list && walked.insert(list->ID()).second)
        GALAddrBkDistListCount(count, *list->GetExchangeDistributionListMembers(), walked);
    }
  }
}

int32_t GALAddrBkCount() {
  try {
    int32_t count = 0;
    std::set<std::string> walked;
    for (const auto& pick : ToPicks()) {
      auto entry = pick->AddressEntry();
      if (entry && entry->AddressEntryUserType() == Kind::olExchangeDistributionListAddressEntry) {
        auto list = entry->GetExchangeDistributionList();
        if (list && walked.insert(list->ID()).second)
          GALAddrBkDistListCount(count, *list->GetExchangeDistributionListMembers(), walked);
      } else {
        ++count;
      }
    }
    return count;
  } catch (...) {
    const com::ComError error = common::CurrentError("basGALAddrBk.GALAddrBkCount");
    common::MsgBoxTop(ErrorLine(error, ": "), forms::vbCritical, kCountTitle + common::AppTitle());
    return 0;
  }
}

// A text of the composed e-mail, compiled once when no case is ticked.
struct GalText {
  std::string text;
  MergedText kind = MergedText::Plain;
  bool spellCheck = false;
  std::optional<common::MergeTemplate> compiled;
};

class GalRun {
 public:
  GalRun(frmWizard& wizard, bool merge, int16_t step) : w_(wizard), merge_(merge) {
    s_.intCurrentStep = step;
  }
  void Run();

 private:
  void Prepare();
  void SendToGALDistList(outlook::ExchangeDistributionList& list);
  void SendToGALContact(outlook::ExchangeUser& user);
  void PrepareTexts(safeitems::SafeMailItem& safe, outlook::MailItem& mail);
  std::string Render(const GalText& text, outlook::ExchangeUser& user);
  void Personalise(safeitems::SafeMailItem& safe, outlook::MailItem& mail,
                   outlook::ExchangeUser& user);
  void Output(outlook::OutlookItemPtr copy, std::shared_ptr<safeitems::SafeMailItem> safe);
  void Progress();
  void Publish() { common::Globals().InvalidAddressList = s_.strInvalidList; }

  frmWizard& w_;
  bool merge_;
  GALAddrBkMergeState s_;
  std::shared_ptr<outlook::Application> app_;
  outlook::NameSpacePtr ns_;
  outlook::FolderPtr sentFolder_;
  outlook::OutlookItemPtr source_;
  std::string blankEntryId_;
  bool outboxMode_ = false;
  std::optional<DeliverySchedule> schedule_;
  std::vector<std::string> fieldIndexes_;
  std::vector<std::string> names_;
  BodyPlan plan_;
  std::optional<GalText> subject_;
  std::optional<GalText> body_;
  std::set<std::string> walked_;
};

void GalRun::Prepare() {
  ns_ = app_->GetNamespace("MAPI");
  s_.objDrafts = ns_->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  s_.objOutbox = ns_->GetDefaultFolder(outlook::OlDefaultFolders::olFolderOutbox);
  outboxMode_ = w_.optSendNSave.Value();

  source_ = TakeComposedEmail(w_, *app_, *ns_, blankEntryId_);
  s_.lngEditorType = source_->GetInspector()->EditorType();
  try {
    if (auto mail = outlook::As<outlook::MailItem>(source_))
      s_.intBodyFormat = static_cast<int32_t>(mail->BodyFormat());
  } catch (...) {
    s_.intBodyFormat = 0;
  }
  source_.reset();
  source_ = TakeComposedEmail(w_, *app_, *ns_, blankEntryId_);

  common::RedemptionCleanup();
  s_.objSafeTemplate = common::NewSafeMailItem(source_);
  if (auto mail = outlook::As<outlook::MailItem>(source_))
    mail->SetTo("");

  s_.lngTotal = GALAddrBkCount();
  schedule_.emplace(w_.lblRuleLink.Caption(), s_.intCurrentStep == wizard::kPageCreateAndSend,
                    ScheduleBase(w_.lblScheduleLink.Caption()));

  runtime::DoEvents();
  common::Globals().InvalidAddressList.clear();

  const std::string tag = runtime::Trim(w_.lblSaveSentFolder.Tag());
  if (outboxMode_ && !tag.empty()) {
    try {
      const size_t comma = tag.find(',');
      if (comma != std::string::npos)
        sentFolder_ = ns_->GetFolderFromID(tag.substr(0, comma), tag.substr(comma + 1));
    } catch (...) {
      sentFolder_.reset();
    }
  }

  auto mail = outlook::As<outlook::MailItem>(source_);
  if (mail && static_cast<int32_t>(mail->BodyFormat()) == kFormatHtml) {
    auto safe = common::NewSafeMailItem(source_);
    safe->SetHTMLBody(common::StripSpellTags(safe->HTMLBody()));
    safe->Save();
  }
}

void GalRun::SendToGALDistList(outlook::ExchangeDistributionList& list) {
  if (!walked_.insert(list.ID()).second)
    return;
  auto members = list.GetExchangeDistributionListMembers();
  const int32_t count = members->Count();
  for (int32_t i = 1; i <= count && s_.lngNext <= s_.lngTotal; ++i) {
    auto member = members->Item(i);
    const Kind kind = member->AddressEntryUserType();
    if (kind == Kind::olExchangeUserAddressEntry ||
        kind == Kind::olExchangeRemoteUserAddressEntry) {
      auto user = member->GetExchangeUser();
      if (user && !user->PrimarySmtpAddress().empty())
        SendToGALContact(*user);
    } else if (kind == Kind::olExchangeDistributionListAddressEntry) {
      if (auto nested = member->GetExchangeDistributionList())
        SendToGALDistList(*nested);
    }
  }
}

// The texts are read, repaired and (without ticked cases) compiled from the
// first copy: every copy is one of the same composed e-mail.
void GalRun::PrepareTexts(safeitems::SafeMailItem& safe, outlook::MailItem& mail) {
  std::string scanned = mail.Subject() + "\r\n" + s_.objSafeTemplate->Body();
  const std::string list = common::GetFieldNamesToMerge(scanned, w_.varFieldList, false);
  if (!list.empty())
    fieldIndexes_ = runtime::Split(list, ",");
  const bool spell = common::GetOutlookVersionNumber() >= 12 &&
                     common::Globals().gblnWizardInitiatedAtExplorer && !w_.blnMailInspOpen;
  plan_ = PlanBody(s_.lngEditorType, s_.intBodyFormat,
                   common::GetSettingValue("HTML Routine", "A") == "B", spell);
  std::string body = PlannedBody(safe, plan_);
  names_ = GALAddrBkListedNames(w_, fieldIndexes_);
  const bool compile = !AnyCaseTicked(w_);
  const auto make = [&](std::string text, MergedText kind, bool spellCheck) {
    GalText out{std::move(text), kind, spellCheck, std::nullopt};
    if (compile)
      out.compiled.emplace(out.text, TemplateFields(names_, spellCheck));
    return out;
  };
  subject_ = make(mail.Subject(), MergedText::Plain, false);
  body_ = make(std::move(body), KindOf(plan_.property), plan_.spellCheck);
}

std::string GalRun::Render(const GalText& text, outlook::ExchangeUser& user) {
  if (!text.compiled)
    return GALAddrBkCorvane(w_, text.text, text.kind, user, fieldIndexes_, text.spellCheck);
  const std::vector<std::string> values = GALAddrBkValues(names_, user, text.kind);
  return text.compiled->Render({values.begin(), values.end()});
}

void GalRun::Personalise(safeitems::SafeMailItem& safe, outlook::MailItem& mail,
                         outlook::ExchangeUser& user) {
  if (!subject_)
    PrepareTexts(safe, mail);
  mail.SetSubject(Render(*subject_, user));
  const std::string merged = Render(*body_, user);
  WritePlannedBody(safe, plan_, merged);
}

void GalRun::Output(outlook::OutlookItemPtr copy, std::shared_ptr<safeitems::SafeMailItem> safe) {
  if (!outboxMode_) {
    try {
      safe->Move(s_.objDrafts);
    } catch (...) {
    }
    ++w_.lngXEmailsMerged;
    return;
  }
  try {
    copy = copy->Move(s_.objOutbox);
  } catch (...) {
  }
  runtime::DoEvents();
  safe = common::NewSafeMailItem(copy);
  safe->Recipients()->ResolveAll();
  if (w_.lblRuleLink.Caption() != wizard::kRuleAllAtOnceCaption ||
      w_.lblScheduleLink.Caption() != wizard::kScheduleNowCaption)
    safe->SetDeferredDeliveryTime(
        runtime::CDate(com::Variant(runtime::GeneralDate(schedule_->Time()))));
  const std::string account = w_.cboAccounts.Text();
  if (account == kSendOnBehalfEntry) {
    safe->SetSentOnBehalfOfName(runtime::Trim(w_.txtOtherAccName.Text()));
    safe->Send();
    ++w_.lngXEmailsMerged;
  } else {
    SendMailUsingAccount(safe, account, kWizardCaller);
  }
}

void GalRun::Progress() {
  int32_t& count = common::Globals().glngProgressCount;
  ++count;
  w_.lblXofY.SetCaption(std::to_string(count) + " of " + std::to_string(s_.lngTotal) + " ...");
  if (s_.lngTotal > 0) {
    const double share = static_cast<double>(count) / s_.lngTotal;
    w_.txtProgressBar.SetWidth(static_cast<int32_t>(share * (w_.Text1.Width() - kProgressMargin)));
  }
  ++s_.lngNext;
}

void GalRun::SendToGALContact(outlook::ExchangeUser& user) {
  const std::string address = user.PrimarySmtpAddress();
  if (!IsUsableAddress(address)) {
    if (!s_.strInvalidList.empty())
      s_.strInvalidList += "\r\n";
    s_.strInvalidList += user.Name() + " <" + address + ">";
    return;
  }
  // Only users that get an e-mail take a place in a batch.
  schedule_->Step(s_.lngNext);
  if (source_->TypeName() != "MailItem")
    common::MsgBoxTop("Unexpected type oMail: " + source_->TypeName(), forms::vbExclamation,
                      common::AppTitle());
  outlook::OutlookItemPtr copy = common::Globals().gblnGoogleApp
                                     ? std::dynamic_pointer_cast<outlook::OutlookItem>(
                                           common::MailItemCopyWithoutMessageId(source_))
                                     : source_->Copy();
  auto mail = outlook::As<outlook::MailItem>(copy);
  if (!mail) {
    common::MsgBoxTop("Unexpected type oNewMail: " + (copy ? copy->TypeName() : "Nothing"),
                      forms::vbExclamation, common::AppTitle());
    if (copy)
      copy->Delete();
    return;
  }
  // Until the copy reaches the Outbox or Drafts, an error removes it.
  std::shared_ptr<safeitems::SafeMailItem> safe;
  try {
    safe = common::NewSafeMailItem(copy);
    auto recipients = safe->Recipients();
    recipients->Add(MergeRecipientText(user.Name(), runtime::Trim(address)));
    auto to = recipients->Item(recipients->Count());
    to->SetType(static_cast<int32_t>(outlook::OlMailRecipientType::olTo));
    to->Resolve();
    if (outboxMode_ && sentFolder_)
      safe->SetSaveSentMessageFolder(sentFolder_);
    if (merge_)
      Personalise(*safe, *mail, user);
    safe->Save();
  } catch (...) {
    try {
      copy->Delete();
    } catch (...) {
    }
    throw;
  }
  try {
    Output(copy, safe);
    Progress();
  } catch (...) {
    const com::ComError error = common::CurrentError("basGALAddrBk.SendToGALContact");
    common::MsgBoxTop(ErrorLine(error, " : "), forms::vbCritical, kContactTitle);
  }
}

void GalRun::Run() {
  try {
    app_ = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (!app_)
      throw com::ComError(com::err::kObjectVariableNotSet);
    if (RefuseEmptyOnBehalf(w_))
      return;
    Prepare();
    const std::vector<outlook::RecipientPtr> picks = [] {
      auto dialog = PickedNames();
      std::vector<outlook::RecipientPtr> all;
      if (!dialog)
        return all;
      auto recipients = dialog->Recipients();
      const int32_t count = recipients->Count();
      for (int32_t i = 1; i <= count; ++i)
        all.push_back(recipients->Item(i));
      return all;
    }();
    for (const auto& pick : picks) {
      runtime::DoEvents();
      if (w_.blnCancel) {
        w_.blnCancel = false;
        Publish();
        return;
      }
      if (s_.lngNext > s_.lngTotal)
        break;
      if (pick->Type() != outlook::OlMailRecipientType::olTo)
        continue;
      auto entry = pick->AddressEntry();
      if (!entry)
        continue;
      const Kind kind = entry->AddressEntryUserType();
      if (kind == Kind::olExchangeDistributionListAddressEntry) {
        if (auto list = entry->GetExchangeDistributionList())
          SendToGALDistList(*list);
      } else if (kind == Kind::olExchangeUserAddressEntry) {
        if (auto user = entry->GetExchangeUser())
          SendToGALContact(*user);
      }
    }
    Publish();
    source_.reset();
    s_.objSafeTemplate.reset();
    common::RedemptionCleanup();
  } catch (...) {
    const com::ComError error = common::CurrentError("basGALAddrBk.GALAddrBkMailsMake");
    Publish();
    common::MsgBoxTop(ErrorLine(error, ": "), forms::vbCritical, kRunTitle + common::AppTitle());
  }
}

}  // namespace

void GALAddrBkMailsMake(wizard::frmWizard& wizard, bool& blnMerge, bool& blnSecond,
                        int16_t& intCurrentStep) {
  common::WriteLog("GALAddrBkMailsMake");
  (void)blnSecond;
  GalRun run(wizard, blnMerge, intCurrentStep);
  run.Run();
}

}  // namespace corvane::merge
