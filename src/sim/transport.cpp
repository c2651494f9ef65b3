// Submission and delivery of the stand-in's messages.
#include "sim/transport.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/com/apartment.h"
#include "platform/com/guid.h"
#include "platform/outlook/application.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "sim/account_impl.h"
#include "sim/address_text.h"
#include "sim/application_impl.h"
#include "sim/attachments_impl.h"
#include "sim/eml_writer.h"
#include "sim/entry_id.h"
#include "sim/item_impl.h"
#include "sim/message_body.h"
#include "sim/recipients_impl.h"
#include "sim/send_rights.h"
#include "sim/sim_tags.h"
#include "sim/transport_files.h"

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

bool ComposedAsHtml(const SessionState& state, const ItemImpl& item) {
  constexpr int32_t kHtmlEditor = 2;  // olEditorHTML
  const auto& p = item.Data().props;
  return state.settings.editorType == kHtmlEditor && !p.Find(tags::kNativeBodyInfo.id) &&
         !p.Find(PR_RTF_COMPRESSED.id) && !p.Find(PR_HTML.id);
}

// A message with no deferred delivery time, or one the clock has reached.
bool IsDue(const SessionState& state, const ItemImpl& item) {
  auto deferred = item.Data().props.Time(PR_DEFERRED_DELIVERY_TIME);
  return !deferred || outlook::IsNoDate(com::Date{*deferred}) ||
         *deferred <= state.Now().serial + 1e-9;
}

OutgoingFiles& FilesOf(SessionState& state) {
  if (!state.outgoingFiles)
    state.outgoingFiles = std::make_shared<OutgoingFiles>(state.outgoingFolder);
  return *state.outgoingFiles;
}

// The message of an item as the .eml and envelope say it; returns the base
// name its files were written aside under.
std::string WriteOutgoing(SessionState& state, const ItemImpl& item) {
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
  // HTML goes out with its text as multipart/alternative; so does a plain
  // body typed into an HTML compose window (an item with no format of its
  // own in a profile whose editor is HTML), as the quick merge sends it.
  if (BodyFormatOf(item) == outlook::OlBodyFormat::olFormatHTML || ComposedAsHtml(state, item))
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

  OutgoingFiles& files = FilesOf(state);
  const std::string name = files.NextName();
  auto envelope = nlohmann::json::object();
  auto list = [](const std::vector<Mailbox>& v) {
    auto a = nlohmann::json::array();
    for (const auto& x : v)
      a.push_back({{"name", x.name}, {"address", x.address}});
    return a;
  };
  envelope["file"] = files.EmlPath(name).filename().string();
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
  // Where the message came from: after a kill, the files aside are settled
  // by whether the store recorded this item as sent.
  envelope["store"] = HexEncode(item.Store()->Key().data(), item.Store()->Key().size());
  envelope["bag"] = item.Store()->BagOfItem(item.Id());
  files.WriteAside(name, envelope.dump(2) + "\n", WriteEml(m));
  return name;
}

// Delivers one submitted message: its files written aside, the store told
// in one transaction (the sent flags and the move to where the sent copy
// goes, or its removal), then the files renamed. A failure before the
// store's transaction leaves the message in the Outbox and no file behind.
void Deliver(SessionState& state, const std::shared_ptr<ItemImpl>& item,
             std::vector<std::filesystem::path>& written) {
  OutgoingFiles& files = FilesOf(state);
  const std::string name = WriteOutgoing(state, *item);
  // The properties a delivery sets, as they were, for a delivery that fails.
  const PropTag kSet[] = {PR_MESSAGE_FLAGS, PR_CLIENT_SUBMIT_TIME, PR_MESSAGE_DELIVERY_TIME,
                          tags::kOutgoingFile};
  std::vector<std::optional<Prop>> before;
  for (PropTag tag : kSet) {
    const Prop* p = item->Data().props.Find(tag.id);
    before.push_back(p ? std::optional<Prop>(*p) : std::nullopt);
  }
  try {
    state.faults.Check("Transport.Written");
    double now = state.Now().serial;
    auto& d = item->Change();
    int32_t flags = d.props.Long(PR_MESSAGE_FLAGS);
    d.props.SetLong(PR_MESSAGE_FLAGS, (flags & ~(msgflag::kUnsent | msgflag::kSubmit)) |
                                          msgflag::kRead | msgflag::kFromMe);
    d.props.SetTime(PR_CLIENT_SUBMIT_TIME, now);
    d.props.SetTime(PR_MESSAGE_DELIVERY_TIME, now);
    d.props.SetText(tags::kOutgoingFile, files.EmlPath(name).filename().string());
    if (d.props.Boolean(PR_DELETE_AFTER_SUBMIT)) {
      item->Store()->DeleteItem(item->Id());
      item->MarkDead();
    } else {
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
      if (target && targetStore != item->Store()) {
        // Another store's folder: the sent copy (as this object holds it) is
        // written there first and the Outbox's item removed last; that
        // removal records the send. Until then the Outbox's record is left
        // as it was, still waiting to be sent.
        item->MoveRecord(targetStore, *target);
      } else {
        MessageStore::Bulk bulk(*item->Store());
        item->SaveNow();
        if (target)
          item->MoveRecord(targetStore, *target);
        bulk.Commit();
      }
    }
  } catch (...) {
    files.Discard(name);
    if (!item->Dead()) {
      auto& d = item->Change();
      for (size_t i = 0; i < before.size(); ++i) {
        if (before[i])
          d.props.Set(*before[i]);
        else
          d.props.Erase(kSet[i].id);
      }
    }
    throw;
  }
  state.faults.Check("Transport.Recorded");
  files.Publish(name);
  written.push_back(files.EmlPath(name));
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
    // An e-mail that Word edits is sent from Word's window: the event runs
    // in Word's apartment, which sees the item through a proxy.
    std::shared_ptr<com::Apartment> editor;
    if (auto sim = std::dynamic_pointer_cast<SimApplication>(app)) {
      if (auto inspector = sim->WindowsRef().InspectorOf(&item))
        editor = inspector->EditorApartment();
    }
    if (editor && !editor->IsCurrent()) {
      com::ObjectPtr seen = com::Marshal(item.Self(), com::Apartment::Main(), *editor);
      com::ApartmentScope inEditor(*editor);
      app->ItemSend().Raise(seen, cancel);
    } else {
      app->ItemSend().Raise(item.Self(), cancel);
    }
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
  if (item.Id() != 0 && item.Store() == store && item.FolderId() == *outbox && IsDue(state, item)) {
    // Already in the Outbox and due: the submission is saved (a kill from
    // here on leaves it submitted, for the next start to send), then this
    // object is delivered as it is, without being read back.
    item.SaveNow();
    std::vector<std::filesystem::path> written;
    try {
      Deliver(state, item.Self(), written);
    } catch (...) {
      if (!item.Dead())
        item.MarkDead();
      throw;
    }
  } else if (item.Id() == 0) {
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

int RecoverDeliveries(const std::shared_ptr<SessionState>& state) {
  return FilesOf(*state).Recover([&](const OutgoingFiles::Origin& origin) {
    auto store = state->StoreByKey(origin.store);
    // A store this profile no longer has cannot send the message again:
    // its file is the only copy left.
    if (!store || store->Config().unavailable)
      return true;
    auto outbox = store->DefaultFolder(kOutbox);
    auto folder = store->FolderOfBag(origin.bag);
    return !(folder && outbox && *folder == *outbox);
  });
}

std::vector<std::filesystem::path> DeliverDueMessages(const std::shared_ptr<SessionState>& state) {
  std::vector<std::filesystem::path> written;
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
      if (!IsDue(*state, *item))
        continue;
      Deliver(*state, item, written);
    }
  }
  return written;
}

}  // namespace corvane::sim
