// Submission and delivery of the stand-in's messages.
#include "sim/transport.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/com/guid.h"
#include "platform/outlook/application.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "sim/account_impl.h"
#include "sim/address_text.h"
#include "sim/attachments_impl.h"
#include "sim/eml_writer.h"
#include "sim/entry_id.h"
#include "sim/item_impl.h"
#include "sim/message_body.h"
#include "sim/recipients_impl.h"
#include "sim/send_rights.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using namespace outlook::tags;
namespace msgflag = outlook::msgflag;

constexpr int32_t kOutbox = 4;
constexpr int32_t kSentItems = 5;

const AccountSpec* SendingAccount(const SessionState& state, const ItemImpl& item) {
  std::string name = item.Data().props.Text(tags::kAccountName);
  if (!name.empty())
    if (const AccountSpec* a = FindAccount(state, name))
      return a;
  return state.settings.accounts.empty() ? nullptr : &state.settings.accounts.front();
}

Mailbox SenderMailbox(const SessionState& state, const AccountSpec* account) {
  if (account)
    return {account->userName.empty() ? account->displayName : account->userName,
            account->smtpAddress};
  return {state.settings.userName, state.settings.userAddress};
}

void WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
  auto tmp = path;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (f)
      f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.flush();
    if (!f) {
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      outlook::Raise(outlook::err::kOperationFailed,
                     "Cannot write the outgoing message " + path.string() + ".");
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec)
    outlook::Raise(outlook::err::kOperationFailed,
                   "Cannot write the outgoing message " + path.string() + ".");
}

std::filesystem::path NumberedFileName(const std::filesystem::path& folder, long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "message-%06ld.eml", n);
  return folder / buf;
}

// The next free "message-NNNNNN.eml": the messages are numbered from 1
// without gaps, so the first free number is found by doubling and then
// halving (a few look-ups however many messages were written, instead of
// one per message already there). Where a file in between was removed, the
// name found is still free and follows a taken one.
std::filesystem::path NextFileName(const std::filesystem::path& folder) {
  const auto taken = [&](long n) { return std::filesystem::exists(NumberedFileName(folder, n)); };
  if (!taken(1))
    return NumberedFileName(folder, 1);
  long low = 1;  // taken
  long high = 2;
  while (taken(high)) {
    low = high;
    high *= 2;
  }
  // low is taken, high is free: close in on a free number right after a taken one.
  while (high - low > 1) {
    const long mid = low + (high - low) / 2;
    if (taken(mid))
      low = mid;
    else
      high = mid;
  }
  return NumberedFileName(folder, high);
}

std::filesystem::path WriteOutgoing(SessionState& state, const ItemImpl& item) {
  const auto& p = item.Data().props;
  const AccountSpec* account = SendingAccount(state, item);
  Mailbox sender = SenderMailbox(state, account);
  OutgoingMessage m;
  std::string onBehalf = p.Text(PR_SENT_REPRESENTING_NAME);
  if (!onBehalf.empty() && onBehalf != sender.name) {
    AddressText parsed = ParseAddressText(onBehalf);
    Mailbox from{parsed.name, parsed.address};
    if (from.address.empty()) {
      auto r = state.ResolveName(onBehalf);
      // A directory entry's address is its DN; mail goes to its SMTP address.
      from.address = !r ? sender.address : (r->smtpAddress.empty() ? r->address : r->smtpAddress);
    }
    m.from = from;
    m.sender = sender;
  } else {
    m.from = sender;
  }
  for (const auto& r : item.Data().recipients) {
    if (r->detached)
      continue;
    Mailbox mb{r->props.Text(PR_DISPLAY_NAME),
               r->props.Text(PR_SMTP_ADDRESS, r->props.Text(PR_EMAIL_ADDRESS))};
    switch (r->props.Long(PR_RECIPIENT_TYPE, 1)) {
      case 2:
        m.cc.push_back(mb);
        break;
      case 3:
        m.bcc.push_back(mb);
        break;
      default:
        m.to.push_back(mb);
    }
  }
  m.subject = p.Text(PR_SUBJECT);
  m.textBody = p.Text(PR_BODY);
  if (BodyFormatOf(item) == outlook::OlBodyFormat::olFormatHTML)
    m.htmlBody = HtmlBodyOf(item);
  for (const auto& a : item.Data().attachments) {
    if (a->detached)
      continue;
    OutgoingMessage::Attachment att;
    att.fileName = a->props.Text(PR_ATTACH_LONG_FILENAME, a->props.Text(PR_ATTACH_FILENAME));
    att.mimeType = a->props.Text(PR_ATTACH_MIME_TAG, MimeTypeOf(att.fileName));
    att.contentId = a->props.Text(PR_ATTACH_CONTENT_ID);
    if (const Bytes* b = a->props.Binary(PR_ATTACH_DATA_BIN)) {
      att.data = *b;
    } else if (a->props.Long(PR_ATTACH_METHOD) == 2) {
      std::ifstream in(a->props.Text(PR_ATTACH_PATHNAME), std::ios::binary);
      att.data.assign(std::istreambuf_iterator<char>(in), {});
    }
    m.attachments.push_back(std::move(att));
  }
  m.date = state.Now();
  std::string g = com::GUID::New().ToString();
  m.messageId = runtime::LCase(g.substr(1, g.size() - 2)) + "@corvane.sim";

  std::filesystem::create_directories(state.outgoingFolder);
  auto path = NextFileName(state.outgoingFolder);
  auto envelope = nlohmann::json::object();
  auto list = [](const std::vector<Mailbox>& v) {
    auto a = nlohmann::json::array();
    for (const auto& x : v)
      a.push_back({{"name", x.name}, {"address", x.address}});
    return a;
  };
  envelope["file"] = path.filename().string();
  envelope["from"] = {{"name", m.from.name}, {"address", m.from.address}};
  if (m.sender)
    envelope["sender"] = {{"name", m.sender->name}, {"address", m.sender->address}};
  envelope["account"] = account ? account->displayName : "";
  envelope["to"] = list(m.to);
  envelope["cc"] = list(m.cc);
  envelope["bcc"] = list(m.bcc);
  envelope["subject"] = m.subject;
  envelope["date"] = Rfc5322Date(m.date);
  envelope["message_id"] = m.messageId;
  auto envelopePath = path;
  envelopePath.replace_extension(".envelope.json");
  // The envelope first: an .eml never exists without its Bcc beside it.
  WriteAtomically(envelopePath, envelope.dump(2) + "\n");
  WriteAtomically(path, WriteEml(m));
  return path;
}

void Deliver(SessionState& state, const std::shared_ptr<ItemImpl>& item,
             std::vector<std::filesystem::path>& written) {
  auto path = WriteOutgoing(state, *item);
  written.push_back(path);
  double now = state.Now().serial;
  auto& d = item->Change();
  int32_t flags = d.props.Long(PR_MESSAGE_FLAGS);
  d.props.SetLong(PR_MESSAGE_FLAGS, (flags & ~(msgflag::kUnsent | msgflag::kSubmit)) |
                                        msgflag::kRead | msgflag::kFromMe);
  d.props.SetTime(PR_CLIENT_SUBMIT_TIME, now);
  d.props.SetTime(PR_MESSAGE_DELIVERY_TIME, now);
  d.props.SetText(tags::kOutgoingFile, path.filename().string());
  if (d.props.Boolean(PR_DELETE_AFTER_SUBMIT)) {
    item->Store()->DeleteItem(item->Id());
    item->MarkDead();
    return;
  }
  std::shared_ptr<MessageStore> targetStore = item->Store();
  std::optional<int64_t> target;
  if (const Bytes* id = d.props.Binary(tags::kSentMailEntryId)) {
    auto parsed = ParseEntryId(HexEncode(id->data(), id->size()));
    if (parsed) {
      auto s = state.StoreByKey(parsed->store);
      if (s && s->Folder(parsed->row())) {
        targetStore = s;
        target = parsed->row();
      }
    }
  }
  if (!target)
    target = targetStore->DefaultFolder(kSentItems);
  item->SaveNow();
  if (target)
    item->MoveRecord(targetStore, *target);
}

}  // namespace

void SubmitMessage(ItemImpl& item) {
  SessionState& state = item.State();
  if ((item.MessageFlags() & msgflag::kUnsent) == 0)
    outlook::Raise(outlook::err::kOperationFailed, "The item has already been sent.");
  bool any = false;
  for (const auto& r : item.Data().recipients)
    any = any || !r->detached;
  if (!any)
    outlook::Raise(outlook::err::kOperationFailed,
                   "There must be at least one name or contact group in the To, Cc, or Bcc box.");
  bool resolvedAll = true;
  for (const auto& r : item.Data().recipients) {
    if (r->detached || RowResolved(r->props))
      continue;
    if (ResolveRow(state, r->props))
      item.Change();
    else
      resolvedAll = false;
  }
  if (!resolvedAll)
    outlook::Raise(outlook::err::kOperationFailed,
                   "Outlook does not recognize one or more names. ");

  if (auto app = state.App()) {
    bool cancel = false;
    app->ItemSend().Raise(item.Self(), cancel);
    if (cancel)
      return;
    item.CheckLive();
  }

  const AccountSpec* account = SendingAccount(state, item);
  Mailbox sender = SenderMailbox(state, account);
  RequireSendOnBehalfRight(state, item.Data().props, account, sender);
  auto& d = item.Change();
  d.props.SetText(PR_SENDER_NAME, sender.name);
  d.props.SetText(PR_SENDER_EMAIL_ADDRESS, sender.address);
  d.props.SetText(PR_SENDER_ADDRTYPE, "SMTP");
  if (!d.props.Find(PR_SENT_REPRESENTING_NAME))
    d.props.SetText(PR_SENT_REPRESENTING_NAME, sender.name);
  d.props.SetLong(PR_MESSAGE_FLAGS, d.props.Long(PR_MESSAGE_FLAGS) | msgflag::kSubmit);

  auto store = item.Store();
  auto outbox = store->DefaultFolder(kOutbox);
  if (!outbox) {
    store = state.DefaultStore();
    outbox = store->DefaultFolder(kOutbox);
  }
  if (!outbox)
    outlook::Raise(outlook::err::kObjectNotFound, "The store has no Outbox.");
  if (item.Id() == 0) {
    item.Retarget(store, *outbox);
    item.SaveNow();
    item.MarkDead();
  } else {
    item.SaveNow();
    if (item.FolderId() != *outbox || item.Store() != store)
      item.MoveRecord(store, *outbox);
    else
      item.MarkDead();
  }
  DeliverDueMessages(state.shared_from_this());
}

std::vector<std::filesystem::path> DeliverDueMessages(const std::shared_ptr<SessionState>& state) {
  std::vector<std::filesystem::path> written;
  double now = state->Now().serial;
  for (const auto& store : state->stores) {
    if (store->Config().unavailable)
      continue;
    auto outbox = store->DefaultFolder(kOutbox);
    if (!outbox)
      continue;
    for (int64_t id : store->ItemIds(*outbox)) {
      auto item = state->OpenItem(store, id);
      if (!item || item->Dead())
        continue;
      const auto& p = item->Data().props;
      if ((p.Long(PR_MESSAGE_FLAGS) & msgflag::kSubmit) == 0)
        continue;
      auto deferred = p.Time(PR_DEFERRED_DELIVERY_TIME);
      if (deferred && !outlook::IsNoDate(com::Date{*deferred}) && *deferred > now + 1e-9)
        continue;
      Deliver(*state, item, written);
    }
  }
  return written;
}

}  // namespace corvane::sim
