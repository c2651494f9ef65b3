// frmWizard::MailsMake, the merge run: one message per ticked row of m_Rs
// from copies of the composed e-mail, and MailsAddTo.
//
// Where the run differs from the run as first written:
// - the listed fields are merged in one pass, and a value (also one a case
//   puts in) is never merged again; values are escaped into HTML and RTF
//   bodies (merge_pieces.h);
// - a row's e-mail becomes its To only when it passes the address test, and
//   then as one structured recipient with its name quoted; a value holding
//   ";", ",", "<", ">" or a blank fails that test;
// - the copy keeps its own CC and BCC (those of the composed e-mail): they
//   are not set again from display names, which could resolve to others;
// - a copy whose row fails before it reaches the Outbox or Drafts is
//   deleted, so nothing is left beside the source (in Templates for a
//   template);
// - only regular files are attached;
// - sending on behalf of an empty name (which would send as the user) is
//   refused before the first row;
// - the subject and the body are read, repaired and compiled once per run;
//   each copy only renders them.
#include "merge/mails_make.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/file_date_checks.h"
#include "common/merge_fields.h"
#include "common/merge_fields_template.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "common/word_editor.h"
#include "merge/body_plan.h"
#include "merge/corvane_merge.h"
#include "merge/marker_repairs.h"
#include "merge/send_using_pref_acct.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

using wizard::frmWizard;

constexpr const char* kMailsMake = "frmWizard.MailsMake";
constexpr const char* kTickedFilter = "Orvath_CRV_Ticked='True'";
constexpr int32_t kProgressMargin = 80;
// A text compiled once for the run; with cases ticked only the repaired
// text is kept, and each row runs the cases and the merge on it.
struct CompiledText {
  std::string text;
  MergedText kind = MergedText::Plain;
  bool spellCheck = false;
  std::optional<common::MergeTemplate> compiled;
};

class MergeRun {
 public:
  explicit MergeRun(frmWizard& wizard) : w_(wizard) {}
  void Run();

 private:
  void Prepare();
  void MakeRow(int32_t position);
  bool RowUsable();
  std::string Column(const std::string& name) { return RowText(w_, name); }
  void Personalise(safeitems::SafeMailItem& safe, outlook::MailItem& mail);
  std::string Render(const CompiledText& text);
  void AddFieldRecipient(safeitems::SafeMailItem& safe, const std::string& column,
                         outlook::OlMailRecipientType type);
  void AddAttachments(safeitems::SafeMailItem& safe);
  void Output(outlook::OutlookItemPtr copy, std::shared_ptr<safeitems::SafeMailItem> safe);
  void Progress();

  frmWizard& w_;
  std::shared_ptr<outlook::Application> app_;
  outlook::NameSpacePtr ns_;
  outlook::FolderPtr drafts_;
  outlook::FolderPtr outbox_;
  outlook::FolderPtr sentFolder_;
  outlook::OutlookItemPtr source_;
  std::shared_ptr<safeitems::SafeMailItem> sourceSafe_;
  std::string blankEntryId_;
  int16_t version_ = 0;
  int32_t editorKind_ = 0;
  int32_t bodyFormat_ = 0;
  bool outboxMode_ = false;
  std::optional<DeliverySchedule> schedule_;
  std::optional<std::vector<std::string>> fieldIndexes_;
  std::optional<CompiledText> subject_;
  std::optional<CompiledText> body_;
  BodyPlan plan_;
  bool casesTicked_ = false;
  int32_t rowCount_ = 0;
};

void MergeRun::Prepare() {
  ns_ = app_->GetNamespace("MAPI");
  drafts_ = ns_->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  outbox_ = ns_->GetDefaultFolder(outlook::OlDefaultFolders::olFolderOutbox);
  version_ = common::GetOutlookVersionNumber();
  outboxMode_ = w_.optSendNSave.Value();

  source_ = TakeComposedEmail(w_, *app_, *ns_, blankEntryId_);
  const bool wordPreferred =
      version_ < 12 && !w_.blnMailInspOpen && common::IsWordEditorPreferred();
  editorKind_ = wordPreferred ? kEditorWord : source_->GetInspector()->EditorType();
  try {
    if (version_ > 9) {
      if (auto mail = outlook::As<outlook::MailItem>(source_))
        bodyFormat_ = static_cast<int32_t>(mail->BodyFormat());
    } else {
      bodyFormat_ = source_->GetInspector()->EditorType();
    }
  } catch (...) {
    bodyFormat_ = 0;
  }
  source_.reset();
  source_ = TakeComposedEmail(w_, *app_, *ns_, blankEntryId_);

  common::RedemptionCleanup();
  sourceSafe_ = common::NewSafeMailItem(source_);
  if (version_ == 10 && wordPreferred)
    bodyFormat_ = common::GetBodyFormatOfHtml(sourceSafe_->HTMLBody());
  auto sourceMail = outlook::As<outlook::MailItem>(source_);
  if (sourceMail)
    sourceMail->SetTo("");

  const bool ruleApplies = w_.CurrentStep() == wizard::kPageCreateAndSend && outboxMode_;
  schedule_.emplace(w_.lblRuleLink.Caption(), ruleApplies,
                    ScheduleBase(w_.lblScheduleLink.Caption()));

  runtime::DoEvents();
  w_.m_Rs->SetFilter(kTickedFilter);

  const std::string tag = runtime::Trim(w_.lblSaveSentFolder.Tag());
  if (outboxMode_ && !tag.empty()) {
    try {
      const size_t comma = tag.find(',');
      sentFolder_ = ns_->GetFolderFromID(tag.substr(0, comma),
                                         comma == std::string::npos ? "" : tag.substr(comma + 1));
    } catch (...) {
      sentFolder_.reset();
    }
  }

  if (bodyFormat_ == kFormatHtml) {
    sourceSafe_->SetHTMLBody(common::StripSpellTags(sourceSafe_->HTMLBody()));
    source_->Save();
  }
  casesTicked_ = AnyCaseTicked(w_);
  rowCount_ = w_.m_Rs->RecordCount();
}

bool MergeRun::RowUsable() {
  if (IsUsableAddress(Column(w_.cboEmail.Text())))
    return true;
  for (const std::string* column : {&w_.CcFieldText, &w_.BccFieldText}) {
    if (!column->empty() && IsUsableAddress(Column(*column)))
      return true;
  }
  return false;
}

std::string MergeRun::Render(const CompiledText& text) {
  if (text.compiled) {
    RepairRowDates(w_);
    const std::vector<std::string> values =
        FieldValues(w_, ListedFieldNames(w_, *fieldIndexes_), text.kind);
    return text.compiled->Render({values.begin(), values.end()});
  }
  return w_.Corvane(text.text, text.kind, *fieldIndexes_, text.spellCheck);
}

// The subject and the body of one copy. The first copy's texts are read,
// repaired and compiled: every copy is one of the same source.
void MergeRun::Personalise(safeitems::SafeMailItem& safe, outlook::MailItem& mail) {
  if (!fieldIndexes_) {
    std::string scanned = mail.Subject() + "\r\n" + safe.Body();
    const std::string list = common::GetFieldNamesToMerge(scanned, w_.varFieldList, false);
    fieldIndexes_.emplace();
    if (!list.empty())
      *fieldIndexes_ = runtime::Split(list, ",");
  }
  if (!subject_) {
    const bool spell =
        version_ > 11 && common::Globals().gblnWizardInitiatedAtExplorer && !w_.blnMailInspOpen;
    plan_ = PlanBody(editorKind_, bodyFormat_, common::GetSettingValue("HTML Routine", "A") == "B",
                     spell);
    std::string body = PlannedBody(safe, plan_);
    const auto compile = [&](std::string text, MergedText kind, bool spellCheck) {
      CompiledText out{std::move(text), kind, spellCheck, std::nullopt};
      if (!casesTicked_ && !fieldIndexes_->empty())
        out.compiled.emplace(out.text,
                             TemplateFields(ListedFieldNames(w_, *fieldIndexes_), spellCheck));
      return out;
    };
    subject_ = compile(mail.Subject(), MergedText::Plain, false);
    body_ = compile(std::move(body), KindOf(plan_.property), plan_.spellCheck);
  }

  mail.SetSubject(Render(*subject_));
  const std::string merged = Render(*body_);
  WritePlannedBody(safe, plan_, merged);
}

void MergeRun::AddFieldRecipient(safeitems::SafeMailItem& safe, const std::string& column,
                                 outlook::OlMailRecipientType type) {
  if (column.empty())
    return;
  const std::string value = Column(column);
  if (!IsUsableAddress(value))
    return;
  auto recipients = safe.Recipients();
  recipients->Add(runtime::Trim(value));
  auto added = recipients->Item(recipients->Count());
  added->SetType(static_cast<int32_t>(type));
  added->Resolve();
  safe.Save();
}

void MergeRun::AddAttachments(safeitems::SafeMailItem& safe) {
  bool attached = false;
  for (const std::string& entry : w_.AttachmentFields) {
    if (runtime::Trim(entry).empty())
      continue;
    int32_t index = runtime::CLng(com::Variant(entry));
    const std::string path = Column(w_.varFieldList_GetItem(index));
    std::error_code ec;
    if (!common::FileExists(path) || !std::filesystem::is_regular_file(path, ec))
      continue;
    safe.Attachments()->Add(path, outlook::OlAttachmentType::olByValue);
    attached = true;
  }
  // Saved before: only an attachment makes another save needed.
  if (attached)
    safe.Save();
}

void MergeRun::Output(outlook::OutlookItemPtr copy, std::shared_ptr<safeitems::SafeMailItem> safe) {
  if (!outboxMode_) {
    try {
      safe->Move(drafts_);
    } catch (...) {
    }
    ++w_.lngXEmailsMerged;
    return;
  }
  if (!common::Globals().gblnGoogleApp) {
    try {
      copy = copy->Move(outbox_);
    } catch (...) {
    }
  }
  runtime::DoEvents();
  safe = common::NewSafeMailItem(copy);
  if (w_.lblRuleLink.Caption() != wizard::kRuleAllAtOnceCaption ||
      w_.lblScheduleLink.Caption() != wizard::kScheduleNowCaption)
    safe->SetDeferredDeliveryTime(
        runtime::CDate(com::Variant(runtime::GeneralDate(schedule_->Time()))));
  const std::string account = w_.cboAccounts.Text();
  if (account == kSendOnBehalfEntry) {
    safe->SetSentOnBehalfOfName(runtime::Trim(w_.txtOtherAccName.Text()));
    safe->Send();
    ++w_.lngXEmailsMerged;
  } else if (version_ == 9) {
    safe->Send();
    ++w_.lngXEmailsMerged;
  } else {
    SendMailUsingAccount(safe, account, kWizardCaller);
  }
}

void MergeRun::Progress() {
  int32_t& count = common::Globals().glngProgressCount;
  ++count;
  w_.lblXofY.SetCaption(std::to_string(count) + " of " + std::to_string(rowCount_) + " ...");
  if (rowCount_ > 0) {
    const double share = static_cast<double>(count) / rowCount_;
    w_.txtProgressBar.SetWidth(static_cast<int32_t>(share * (w_.Text1.Width() - kProgressMargin)));
  }
}

void MergeRun::MakeRow(int32_t position) {
  w_.m_Rs->SetAbsolutePosition(position);
  schedule_->Step(position);
  if (!RowUsable()) {
    std::string& list = common::Globals().InvalidAddressList;
    if (!list.empty())
      list += "\r\n";
    list += w_.EMailDisplayGet() + " <" + Column(w_.cboEmail.Text()) + ">";
    return;
  }
  if (source_->TypeName() != "MailItem") {
    common::MsgBoxTop("Unexpected type oMail: " + source_->TypeName(), forms::vbExclamation,
                      common::AppTitle());
    return;
  }
  outlook::OutlookItemPtr copy;
  if (common::Globals().gblnGoogleApp) {
    copy = std::dynamic_pointer_cast<outlook::OutlookItem>(
        common::MailItemCopyWithoutMessageId(source_));
    if (copy && !w_.blnMailInspOpen && common::Globals().gblnWizardInitiatedAtExplorer &&
        w_.lstTemplates.ListIndex() != 0)
      copy = copy->Move(drafts_);
  } else {
    copy = source_->Copy();
  }
  auto mail = outlook::As<outlook::MailItem>(copy);
  if (!mail) {
    common::MsgBoxTop("Unexpected type oNewMail: " + (copy ? copy->TypeName() : "Nothing"),
                      forms::vbExclamation, common::AppTitle());
    if (copy)
      copy->Delete();
    return;
  }
  // Until the copy reaches the Outbox or Drafts, an error removes it, so
  // no half-made message stays beside the source.
  std::shared_ptr<safeitems::SafeMailItem> safe;
  try {
    safe = common::NewSafeMailItem(copy);
    const std::string email = Column(w_.cboEmail.Text());
    if (IsUsableAddress(email)) {
      auto recipients = safe->Recipients();
      recipients->Add(MergeRecipientText(w_.EMailDisplayGet(), runtime::Trim(email)));
      auto to = recipients->Item(recipients->Count());
      to->SetType(static_cast<int32_t>(outlook::OlMailRecipientType::olTo));
      to->Resolve();
    }
    if (outboxMode_ && sentFolder_)
      safe->SetSaveSentMessageFolder(sentFolder_);
    Personalise(*safe, *mail);
    safe->Recipients()->ResolveAll();
    safe->Save();
    AddFieldRecipient(*safe, w_.CcFieldText, outlook::OlMailRecipientType::olCC);
    AddFieldRecipient(*safe, w_.BccFieldText, outlook::OlMailRecipientType::olBCC);
    AddAttachments(*safe);
  } catch (...) {
    try {
      copy->Delete();
    } catch (...) {
    }
    throw;
  }
  Output(copy, safe);
  Progress();
}

void MergeRun::Run() {
  try {
    app_ = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (!app_)
      throw com::ComError(com::err::kObjectVariableNotSet);
    if (RefuseEmptyOnBehalf(w_))
      return;
    Prepare();
    for (int32_t position = 1; position <= rowCount_; ++position) {
      runtime::DoEvents();
      if (w_.blnCancel) {
        w_.blnCancel = false;
        return;
      }
      MakeRow(position);
    }
    source_.reset();
    sourceSafe_.reset();
    common::RedemptionCleanup();
  } catch (...) {
    const com::ComError error = common::CurrentError(kMailsMake);
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      std::string(kMailsMake) + " - " + common::AppTitle());
  }
}

}  // namespace

}  // namespace corvane::merge

namespace corvane::wizard {

void frmWizard::MailsMake(bool boolMsg) {
  common::WriteLog("MailsMake");
  (void)boolMsg;
  merge::MergeRun run(*this);
  run.Run();
}

}  // namespace corvane::wizard
