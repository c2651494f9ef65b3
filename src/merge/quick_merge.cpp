// The quick merge: the run, the count, the working copy's repairs, the list
// walk, one message and the merge of the three name markers.
#include "merge/quick_merge.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/markup_escape.h"
#include "common/merge_fields_template.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/rtf_escape.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "merge/display_name_parsing.h"
#include "merge/marker_repairs.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::merge {

namespace {

using runtime::Compare;

// Property tags of a recipient's address entry.
constexpr int32_t kGivenName = 0x3A06001E;
constexpr int32_t kSurname = 0x3A11001E;
constexpr int32_t kDisplayNamePrefix = 0x3A45001E;
constexpr int32_t kMiddleName = 0x3A44001E;
constexpr int32_t kGeneration = 0x3A05001E;
constexpr int32_t kDisplayName = 0x3001001E;

constexpr int32_t kEditorText = 1;
constexpr int32_t kEditorHtml = 2;
constexpr int32_t kEditorRtf = 3;
constexpr int32_t kEditorWord = 4;

constexpr const char* kConvertedFromText = "<!-- Converted from text/plain format -->";
constexpr const char* kConvertedFromRtf = "<!-- Converted from text/rtf format -->";

constexpr const char* kNoRecipients =
    "There must be at least one name or distribution list in the To... field.";
constexpr const char* kSuccess = "The e-mails were successfully sent out";
constexpr const char* kNoComposeWindow = "There is no compose window open to merge.";
constexpr const char* kNoOpenMail = "The compose window holds no e-mail to merge.";

// Which body of an item is read, repaired and merged.
enum class BodyKind { None, Plain, Html, Rtf };

// The subject and body of the messages, compiled once per run.
struct CompiledMessage {
  BodyKind kind = BodyKind::None;
  common::MergeTemplate subject;
  common::MergeTemplate body;
};

// The run's shared state: what it reports, where its progress goes, the
// lists on the path of the walk (a list met again on its own path is a
// cycle), the recipient whose message is being made and the compiled
// message.
struct Run {
  int32_t editorType = 0;
  bool bindOlder = false;
  outlook::NameSpacePtr ns;
  frmProgressBar* progress = nullptr;
  std::set<std::string> listPath;
  std::optional<std::string> inHand;
  std::optional<CompiledMessage> compiled;
  QuickMergeOutcome outcome;
};

// Holds a list on the walk's path while its members are walked. False when
// the list is on the path already: walking it again would never end.
class ListOnPath {
 public:
  ListOnPath(std::set<std::string>& path, std::string key) : path_(path) {
    auto [it, inserted] = path_.insert(std::move(key));
    if (inserted)
      it_ = it;
  }
  ~ListOnPath() {
    if (it_)
      path_.erase(*it_);
  }
  ListOnPath(const ListOnPath&) = delete;
  ListOnPath& operator=(const ListOnPath&) = delete;
  explicit operator bool() const { return it_.has_value(); }

 private:
  std::set<std::string>& path_;
  std::optional<std::set<std::string>::iterator> it_;
};

// Outlook before 2007 with Word as the editor: the library is handed
// Outlook's session before it touches safe items.
void BindOlder(const Run& run) {
  if (!run.bindOlder || !run.ns)
    return;
  auto utils =
      std::dynamic_pointer_cast<safeitems::MAPIUtils>(com::CreateObject(common::kMAPIUtilsProgId));
  if (utils)
    utils->SetMAPIOBJECT(run.ns->MAPIOBJECT());
}

bool IsDistList(const safeitems::AddressEntry& entry) {
  const int32_t type = entry.DisplayType();
  return type == static_cast<int32_t>(outlook::OlDisplayType::olDistList) ||
         type == static_cast<int32_t>(outlook::OlDisplayType::olPrivateDistList);
}

// The identity by which a list is walked once: its entry id, else its name
// and address.
std::string ListKey(const safeitems::AddressEntry& entry) {
  std::string id = entry.OutlookEntry()->ID();
  if (!id.empty())
    return "id:" + id;
  return "name:" + entry.Name() + "\n" + entry.Address();
}

// The body an item's merge works on, by the editor type and, for the Word
// editor (and any other), by the body format and the converted-format
// comments.
BodyKind BodyOf(outlook::MailItem& mail, int32_t editorType, bool wordRtfAsHtml) {
  switch (editorType) {
    case kEditorText:
      return BodyKind::Plain;
    case kEditorHtml:
      return BodyKind::Html;
    case kEditorRtf:
      return BodyKind::Rtf;
    default:
      break;
  }
  (void)wordRtfAsHtml;
  switch (mail.BodyFormat()) {
    case outlook::OlBodyFormat::olFormatPlain:
      return BodyKind::Plain;
    case outlook::OlBodyFormat::olFormatHTML:
      return BodyKind::Html;
    case outlook::OlBodyFormat::olFormatRichText:
      return BodyKind::Rtf;
    default:
      break;
  }
  const std::string html = mail.HTMLBody();
  if (runtime::InStr(html, kConvertedFromText, Compare::Text) > 0)
    return BodyKind::Plain;
  if (runtime::InStr(html, kConvertedFromRtf, Compare::Text) > 0)
    return BodyKind::Rtf;
  return BodyKind::Html;
}

std::string ReadBody(safeitems::SafeMailItem& safe, BodyKind kind) {
  switch (kind) {
    case BodyKind::Plain:
      return safe.Body();
    case BodyKind::Html:
      return safe.HTMLBody();
    case BodyKind::Rtf:
      return safe.RTFBody();
    case BodyKind::None:
      break;
  }
  return "";
}

void WriteBody(safeitems::SafeMailItem& safe, BodyKind kind, const std::string& body) {
  switch (kind) {
    case BodyKind::Plain:
      safe.SetBody(body);
      break;
    case BodyKind::Html:
      safe.SetHTMLBody(body);
      break;
    case BodyKind::Rtf:
      safe.SetRTFBody(body);
      break;
    case BodyKind::None:
      break;
  }
}

outlook::MailItem& MailOf(safeitems::SafeMailItem& safe) {
  auto mail = outlook::As<outlook::MailItem>(safe.Item());
  if (!mail)
    throw com::ComError(com::err::kObjectVariableNotSet, kNoOpenMail, "QuickMerge");
  return *mail;
}

NameValues Escaped(const NameValues& values, std::string (*escape)(std::string_view)) {
  return {escape(values.fullName), escape(values.firstName), escape(values.lastName)};
}

// The values as a body of this kind holds them.
NameValues ForBody(BodyKind kind, const NameValues& values) {
  switch (kind) {
    case BodyKind::Html:
      return Escaped(values, common::MarkupEscape);
    case BodyKind::Rtf:
      return Escaped(values, common::RtfEscape);
    default:
      return values;
  }
}

// The three markers, found in the order DoQuickMerge replaces them.
common::MergeTemplate QuickMergeTemplate(std::string_view text) {
  using common::MarkerRule;
  return common::MergeTemplate(text, {{"FullName", MarkerRule::NameAndBracket},
                                      {"FirstName", MarkerRule::NameAndBracket},
                                      {"LastName", MarkerRule::NameAndBracket}});
}

std::string Render(const common::MergeTemplate& compiled, const NameValues& values) {
  return compiled.Render({values.fullName, values.firstName, values.lastName});
}

// The subject and body of one copy, from the run's compiled texts. The first
// copy's texts are compiled: every copy is one of the same working copy.
void MergeCompiled(Run& run, outlook::MailItem& mail, safeitems::SafeMailItem& safe,
                   const NameValues& values) {
  if (!run.compiled) {
    const BodyKind kind = BodyOf(mail, run.editorType, false);
    run.compiled = CompiledMessage{kind, QuickMergeTemplate(mail.Subject()),
                                   QuickMergeTemplate(ReadBody(safe, kind))};
  }
  mail.SetSubject(Render(run.compiled->subject, values));
  runtime::DoEvents();
  const BodyKind kind = run.compiled->kind;
  WriteBody(safe, kind, Render(run.compiled->body, ForBody(kind, values)));
  safe.Save();
}

// An SMTP address that can stand alone as one recipient: address-like, and
// free of the characters that separate or frame recipients.
bool IsUsableSmtpAddress(const std::string& address) {
  if (!common::IsEmailAddressLike(address))
    return false;
  return address.find_first_of(";,<>\" \t\r\n") == std::string::npos;
}

std::string RecipientLine(const std::string& name, const std::string& address) {
  return name + " <" + address + ">";
}

std::string SkipLine(const std::string& name, const std::string& address,
                     const std::string& reason) {
  return RecipientLine(name, address) + " - " + reason;
}

void Step(Run& run) {
  if (run.progress)
    run.progress->UpdateProgBar();
}

std::string FieldText(safeitems::AddressEntry& entry, int32_t tag) {
  return runtime::CStr(entry.Fields(com::Variant(tag)));
}

// An item of the run removed for good: moved to Deleted Items, fetched
// there again through the MAPI utilities and deleted, so it stays in no
// folder (the working copy at the end of the run, a message that failed
// before its sending steps). When the move fails, the item is deleted for
// good where it is. Every error is ignored.
void RemoveForGood(const Run& run, const outlook::OutlookItemPtr& item) {
  if (!item)
    return;
  try {
    std::string entryId = item->EntryID();
    try {
      entryId =
          item->Move(run.ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems))
              ->EntryID();
    } catch (...) {
    }
    if (entryId.empty())
      return;
    auto utils = std::dynamic_pointer_cast<safeitems::MAPIUtils>(
        com::CreateObject(common::kMAPIUtilsProgId));
    if (!utils)
      return;
    utils->SetMAPIOBJECT(run.ns->MAPIOBJECT());
    if (auto message = utils->GetItemFromID(entryId))
      message->Delete();
  } catch (...) {
  }
}

// One message to one recipient (SendToRec). `address` is the recipient's
// SMTP address, `fallbackName` the name used when it is empty.
void SendToRec(Run& run, const outlook::MailItemPtr& workingCopy,
               const safeitems::AddressEntryPtr& entryPtr, const std::string& fallbackName,
               const std::string& address) {
  safeitems::AddressEntry& entry = *entryPtr;
  common::WriteLog("SendToRec");
  run.inHand = RecipientLine(entry.Name(), address.empty() ? fallbackName : address);
  BindOlder(run);
  com::ObjectPtr copy = common::Globals().gblnGoogleApp
                            ? common::MailItemCopyWithoutMessageId(workingCopy)
                            : std::static_pointer_cast<com::Object>(workingCopy->Copy());
  const std::string typeName = copy ? copy->TypeName() : "Nothing";
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(copy);
  if (typeName != "MailItem" || !mail) {
    common::MsgBoxTop("Unexpected type oNewMail: " + typeName, forms::vbInformation,
                      common::AppTitle());
    run.outcome.skipped.push_back(
        SkipLine(entry.Name(), address, "its copy of the e-mail could not be made"));
    run.inHand.reset();
    return;
  }
  // Until its sending steps, an error stops the run; the message in hand is
  // removed for good first, so no half-made copy stays in Drafts.
  try {
    auto safe = common::NewSafeMailItem(copy);
    const NameValues values = NameValuesFromEntry(entryPtr);

    auto recipients = safe->Recipients();
    recipients->Add(address.empty() ? fallbackName : RecipientText(entry.Name(), address));
    auto last = recipients->Item(recipients->Count());
    last->SetType(static_cast<int32_t>(outlook::OlMailRecipientType::olTo));
    last->Resolve();

    MergeCompiled(run, *mail, *safe, values);
  } catch (...) {
    RemoveForGood(run, mail);
    throw;
  }
  run.inHand.reset();

  // From here on no error stops the run: a message that cannot be moved or
  // sent goes to Deleted Items.
  outlook::OutlookItemPtr moved;
  bool sent = false;
  try {
    moved = mail->Move(run.ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderOutbox));
    auto movedSafe = common::NewSafeMailItem(moved);
    movedSafe->Send();
    sent = true;
  } catch (...) {
  }
  if (sent) {
    ++run.outcome.sent;
    return;
  }
  ++run.outcome.failed;
  run.outcome.skipped.push_back(SkipLine(entry.Name(), address, "the e-mail could not be sent"));
  try {
    auto deleted = run.ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems);
    if (moved)
      moved->Move(deleted);
    else
      mail->Move(deleted);
  } catch (...) {
  }
}

// The members of a list, in list order, nested lists where they stand
// (DistListSend); a list met again inside itself is not walked again. A member without a usable
// SMTP address is skipped and reported: it is never mailed through the name of the list.
void DistListSend(Run& run, const outlook::MailItemPtr& workingCopy,
                  const safeitems::AddressEntryPtr& listPtr, const std::string& fallbackName) {
  safeitems::AddressEntry& list = *listPtr;
  common::WriteLog("DistListSend");
  BindOlder(run);
  const ListOnPath onPath(run.listPath, ListKey(list));
  if (!onPath)
    return;  // the list holds itself: its members are being walked already
  auto members = list.Members();
  if (!members)
    return;
  const int32_t count = members->Count();
  for (int32_t i = 1; i <= count; ++i) {
    runtime::DoEvents();
    safeitems::AddressEntryPtr member = members->Item(i);
    std::string name;
    std::shared_ptr<safeitems::AddressEntries> nested;
    std::string smtp;
    try {
      name = member->Name();
      nested = member->Members();
      if (!nested)
        smtp = member->SmtpAddress();
    } catch (const com::ComError&) {
      run.outcome.skipped.push_back(SkipLine(name, "", "its address-book entry could not be read"));
      Step(run);
      continue;
    }
    if (nested) {
      DistListSend(run, workingCopy, member, fallbackName);
      continue;
    }
    if (!IsUsableSmtpAddress(smtp)) {
      run.outcome.skipped.push_back(SkipLine(name, smtp, "it has no usable SMTP address"));
      Step(run);
      continue;
    }
    SendToRec(run, workingCopy, member, fallbackName, smtp);
    Step(run);
  }
}

int32_t CountOnce(Run& run, safeitems::SafeMailItem& safe) {
  std::set<std::string> path;
  int32_t count = 0;
  auto recipients = safe.Recipients();
  try {
    recipients->ResolveAll();
  } catch (const com::ComError&) {
  }
  const int32_t total = recipients->Count();
  for (int32_t i = 1; i <= total; ++i) {
    try {
      auto recipient = recipients->Item(i);
      if (recipient->Type() != static_cast<int32_t>(outlook::OlMailRecipientType::olTo))
        continue;
      safeitems::AddressEntryPtr entry = recipient->AddressEntry();
      if (!entry)
        continue;  // unresolved: not counted
      if (IsDistList(*entry))
        DistListMemberCount(count, entry, path);
      else
        ++count;
    } catch (const com::ComError&) {
      // An entry that cannot be read is not counted; the count goes on.
    }
  }
  (void)run;
  return count;
}

// The counts of a run that did not send to everyone, then one line per
// recipient that got no message.
std::string CountLines(const QuickMergeOutcome& outcome, std::string_view sentText) {
  std::string text = std::to_string(outcome.sent) + " of " + std::to_string(outcome.planned) +
                     " e-mail(s) were sent out" + std::string(sentText) + ".";
  const int32_t skipped = static_cast<int32_t>(outcome.skipped.size()) - outcome.failed;
  if (skipped > 0)
    text += "\r\n" + std::to_string(skipped) + " recipient(s) were skipped.";
  if (outcome.failed > 0) {
    text += "\r\n" + std::to_string(outcome.failed) +
            " e-mail(s) could not be sent and were moved to Deleted Items.";
  }
  return text;
}

std::string SkippedList(const QuickMergeOutcome& outcome) {
  std::string text;
  for (const std::string& line : outcome.skipped)
    text += "\r\n" + line;
  return text.empty() ? text : "\r\n" + text;
}

std::string ClosingMessage(const QuickMergeOutcome& outcome) {
  if (outcome.skipped.empty() && outcome.failed == 0)
    return std::string(kSuccess) + "\r\n\r\n" + std::to_string(outcome.sent) + " e-mail(s) sent.";
  return CountLines(outcome, "") + SkippedList(outcome);
}

// The message of a run stopped by an error: the error, what was sent before
// it, and the recipient whose message was being made.
std::string StoppedMessage(const QuickMergeOutcome& outcome, const com::ComError& error) {
  std::string text = common::ErrorText(error) + "\r\n\r\n";
  if (outcome.planned > 0)
    text += CountLines(outcome, " before the error");
  else
    text += "No e-mail was sent.";
  if (!outcome.stoppedAt.empty()) {
    text += "\r\nThe error came while the e-mail to " + outcome.stoppedAt +
            " was being made; it and the recipients after it got no e-mail.";
  }
  return text + SkippedList(outcome);
}

// The run proper, on Outlook's own objects (in Outlook's apartment).
void RunQuickMerge(Run& run, const std::shared_ptr<outlook::Application>& app) {
  outlook::OutlookItemPtr workingCopy;
  try {
    auto inspector = app->ActiveInspector();
    if (!inspector)
      throw com::ComError(com::err::kObjectVariableNotSet, kNoComposeWindow, "QuickMerge");
    com::ObjectPtr openItem = inspector->CurrentItem();
    auto openMail = outlook::As<outlook::MailItem>(openItem);
    if (!openMail)
      throw com::ComError(com::err::kObjectVariableNotSet, kNoOpenMail, "QuickMerge");
    run.editorType = inspector->EditorType();
    run.ns = app->GetNamespace("MAPI");
    run.bindOlder = common::GetOutlookVersionNumber() < 12 && run.editorType == kEditorWord;

    // The working copy.
    com::ObjectPtr copy = common::Globals().gblnGoogleApp
                              ? common::MailItemCopyWithoutMessageId(openItem)
                              : std::static_pointer_cast<com::Object>(openMail->Copy());
    workingCopy = std::dynamic_pointer_cast<outlook::OutlookItem>(copy);

    common::RedemptionCleanup();
    BindOlder(run);
    auto openSafe = common::NewSafeMailItem(openItem);
    run.outcome.planned = CountOnce(run, *openSafe);

    if (run.outcome.planned == 0) {
      common::MsgBoxTop(kNoRecipients, forms::vbExclamation,
                        "No Receipients - " + common::AppTitle());
      RemoveForGood(run, workingCopy);
      common::RedemptionCleanup();
      return;
    }

    const std::string copyType = copy ? copy->TypeName() : "Nothing";
    auto workingMail = std::dynamic_pointer_cast<outlook::MailItem>(copy);
    if (copyType != "MailItem" || !workingMail) {
      common::MsgBoxTop("Unexpected type oCopy: " + copyType, forms::vbInformation,
                        common::AppTitle());
      RemoveForGood(run, workingCopy);
      common::RedemptionCleanup();
      return;
    }
    auto workingSafe = common::NewSafeMailItem(copy);
    auto workingRecipients = workingSafe->Recipients();
    for (int32_t i = workingRecipients->Count(); i >= 1; --i) {
      if (workingRecipients->Item(i)->Type() ==
          static_cast<int32_t>(outlook::OlMailRecipientType::olTo))
        workingRecipients->Remove(i);
    }
    UpdateTag(workingSafe, run.editorType);

    runtime::DoEvents();
    if (run.progress)
      run.progress->ProgBarMax = run.outcome.planned;
    auto recipients = openSafe->Recipients();
    const int32_t total = recipients->Count();
    for (int32_t i = 1; i <= total; ++i) {
      runtime::DoEvents();
      BindOlder(run);
      auto recipient = recipients->Item(i);
      run.inHand = RecipientLine(recipient->Name(), recipient->Address());
      recipient->Resolve();
      if (recipient->Type() != static_cast<int32_t>(outlook::OlMailRecipientType::olTo))
        continue;
      if (!recipient->Resolved()) {
        run.outcome.skipped.push_back(
            SkipLine(recipient->Name(), recipient->Address(), "the name could not be resolved"));
        continue;
      }
      safeitems::AddressEntryPtr entry = recipient->AddressEntry();
      if (!entry)
        continue;
      if (IsDistList(*entry)) {
        DistListSend(run, workingMail, entry, recipient->Name());
        continue;
      }
      const std::string smtp = entry->SmtpAddress();
      if (!smtp.empty() && !IsUsableSmtpAddress(smtp)) {
        run.outcome.skipped.push_back(
            SkipLine(recipient->Name(), smtp, "it has no usable SMTP address"));
        Step(run);
        continue;
      }
      SendToRec(run, workingMail, entry, recipient->Name(), smtp);
      Step(run);
    }
    run.inHand.reset();
    run.outcome.completed = true;
  } catch (...) {
    const com::ComError error = common::CurrentError("QuickMerge");
    run.outcome.stoppedOnError = true;
    run.outcome.stoppedAt = run.inHand.value_or("");
    common::MsgBoxTop(StoppedMessage(run.outcome, error), forms::vbCritical, common::AppTitle());
  }
  RemoveForGood(run, workingCopy);
  try {
    common::RedemptionCleanup();
  } catch (...) {
  }
  if (run.outcome.completed) {
    const bool clean = run.outcome.skipped.empty() && run.outcome.failed == 0;
    common::MsgBoxTop(ClosingMessage(run.outcome),
                      clean ? forms::vbInformation : forms::vbExclamation, common::AppTitle());
  }
}

}  // namespace

std::string RecipientText(const std::string& name, const std::string& address) {
  std::string quoted;
  for (char ch : name) {
    if (ch != '"' && ch != '\\' && ch != '\r' && ch != '\n')
      quoted += ch;
  }
  quoted = runtime::Trim(quoted);
  if (quoted.empty())
    return address;
  return "\"" + quoted + "\" <" + address + ">";
}

QuickMergeOutcome QuickMerge() {
  common::WriteLog("QuickMerge");
  Run run;
  if (forms::HasDefault<frmProgressBar>())
    run.progress = &forms::Default<frmProgressBar>();

  com::ObjectPtr app;
  try {
    app = common::OutlookAppEnsure();
  } catch (...) {
    run.outcome.stoppedOnError = true;
    common::MsgBoxTop(common::ErrorText(common::CurrentError("QuickMerge")), forms::vbCritical,
                      common::AppTitle());
    return run.outcome;
  }
  // Started from Word's apartment, the run works in Outlook's, on Outlook's
  // own objects; the progress window stays the one that was shown.
  std::optional<com::ApartmentScope> inOutlook;
  if (const com::ApartmentProxy* proxy = com::AsProxy(app)) {
    if (auto owner = proxy->Owner()) {
      inOutlook.emplace(*owner);
      app = proxy->Target();
    }
  }
  auto outlookApp = std::dynamic_pointer_cast<outlook::Application>(app);
  if (!outlookApp) {
    run.outcome.stoppedOnError = true;
    common::MsgBoxTop("Error 13: Type mismatch", forms::vbCritical, common::AppTitle());
    return run.outcome;
  }
  RunQuickMerge(run, outlookApp);
  return run.outcome;
}

int32_t RecipientCount(const com::ObjectPtr& safeMail, int32_t editorType) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(safeMail);
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  Run run;
  run.editorType = editorType;
  return CountOnce(run, *safe);
}

void DistListMemberCount(int32_t& count, const com::ObjectPtr& addressEntry,
                         std::set<std::string>& path) {
  auto list = std::dynamic_pointer_cast<safeitems::AddressEntry>(addressEntry);
  if (!list)
    return;
  const ListOnPath onPath(path, ListKey(*list));
  if (!onPath)
    return;
  auto members = list->Members();
  if (!members)
    return;
  const int32_t total = members->Count();
  for (int32_t i = 1; i <= total; ++i) {
    try {
      safeitems::AddressEntryPtr member = members->Item(i);
      if (auto nested = member->Members())
        DistListMemberCount(count, member, path);
      else
        ++count;
    } catch (const com::ComError&) {
      // A member that cannot be read still gets its line in the report.
      ++count;
    }
  }
}

void UpdateTag(const com::ObjectPtr& safeMail, int32_t editorType) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(safeMail);
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  outlook::MailItem& mail = MailOf(*safe);
  mail.SetSubject(MarkerReverseFix(mail.Subject()));

  const auto html = [](std::string body) {
    return MarkerBracketFix(MarkerReverseFix(MarkerAnchorFix(body)));
  };
  const auto rtf = [](std::string body) {
    return MarkerBracketFix(MarkerReverseFix(MarkerRtfFix(body)));
  };
  switch (editorType) {
    case kEditorText:
      safe->SetBody(MarkerReverseFix(safe->Body()));
      return;
    case kEditorHtml:
      safe->SetHTMLBody(html(safe->HTMLBody()));
      return;
    case kEditorRtf:
      safe->SetRTFBody(rtf(safe->RTFBody()));
      return;
    case kEditorWord:
      break;
    default:
      return;
  }
  switch (mail.BodyFormat()) {
    case outlook::OlBodyFormat::olFormatPlain:
      safe->SetBody(MarkerReverseFix(safe->Body()));
      return;
    case outlook::OlBodyFormat::olFormatHTML:
      safe->SetHTMLBody(html(MarkerWrapFix(safe->HTMLBody(), "[<", ">]")));
      return;
    case outlook::OlBodyFormat::olFormatRichText:
      // Rich text under Word gets the rich-text repair, as the rich-text
      // editor's body does (the anchor repair finds nothing in RTF).
      safe->SetRTFBody(rtf(safe->RTFBody()));
      return;
    default:
      break;
  }
  const std::string current = safe->HTMLBody();
  if (runtime::InStr(current, kConvertedFromText, Compare::Text) > 0) {
    safe->SetBody(MarkerReverseFix(safe->Body()));
  } else if (runtime::InStr(current, kConvertedFromRtf, Compare::Text) > 0) {
    safe->SetRTFBody(rtf(safe->RTFBody()));
  } else {
    safe->SetHTMLBody(html(MarkerSpanFix(current)));
  }
}

// One pass from left to right: each marker found is replaced by its value,
// and a value is never searched again, so a name that reads like a marker
// stays as it is.
std::string DoQuickMerge(std::string_view text, const NameValues& values) {
  return Render(QuickMergeTemplate(text), values);
}

void MergeBody(const com::ObjectPtr& safeMail, int32_t editorType, const NameValues& values) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(safeMail);
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  runtime::DoEvents();
  const BodyKind kind = BodyOf(MailOf(*safe), editorType, false);
  WriteBody(*safe, kind, DoQuickMerge(ReadBody(*safe, kind), ForBody(kind, values)));
  safe->Save();
}

NameValues NameValuesFromEntry(const com::ObjectPtr& addressEntry) {
  auto entry = std::dynamic_pointer_cast<safeitems::AddressEntry>(addressEntry);
  if (!entry)
    throw com::ComError(com::err::kTypeMismatch);
  NameValues v;
  v.firstName = runtime::Trim(FieldText(*entry, kGivenName));
  v.lastName = runtime::Trim(FieldText(*entry, kSurname));
  std::string full = FieldText(*entry, kDisplayNamePrefix);
  for (int32_t tag : {kGivenName, kMiddleName, kSurname, kGeneration})
    full = runtime::Trim(full) + " " + FieldText(*entry, tag);
  full = runtime::Trim(full);
  if (full.empty())
    full = FieldText(*entry, kDisplayName);
  full = DisplayNameAddressStrip(DisplayNameBracketStrip(full));
  if (full.size() >= 1 && full.front() == '\'' && full.back() == '\'')
    full = full.size() >= 2 ? full.substr(1, full.size() - 2) : std::string();
  if (v.firstName.empty() && v.lastName.empty() && !full.empty()) {
    const std::string stripped = DisplayNameAddressStrip(DisplayNameBracketStrip(full));
    v.firstName = FirstNameFromDisplayName(stripped);
    v.lastName = LastNameFromDisplayName(stripped);
  }
  if (full.empty() && (!v.firstName.empty() || !v.lastName.empty())) {
    full = v.firstName;
    if (!v.lastName.empty())
      full = full + " " + v.lastName;
  }
  v.fullName = full;
  return v;
}

}  // namespace corvane::merge
