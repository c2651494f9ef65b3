// The stand-in's message items.
#include "sim/mail_items.h"

#include <fstream>

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "sim/account_impl.h"
#include "sim/attachments_impl.h"
#include "sim/body_text.h"
#include "sim/entry_id.h"
#include "sim/folder_impl.h"
#include "sim/message_body.h"
#include "sim/msg_binding.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"
#include "sim/transport.h"
#include "sim/windows_impl.h"

namespace corvane::sim {

using namespace outlook::tags;
using outlook::OlMailRecipientType;

namespace {

// Implements mail, post and report items as thin views over a shared property bag, recipient list
// and attachment list. Typed getters usually call ReadCheck() with their name and then read a
// property, while setters write through Change() or a shared helper. Bodies, recipient lines, the
// unread flag and saving to a file go through free functions, so that the item classes behave
// alike. Access by name through GetBuiltIn(), SetBuiltIn() and Invoke() handles the names a class
// knows and hands the rest to ItemImpl. Send() and Post() are the steps that turn a draft into a
// finished message.
bool IsUnread(const ItemImpl& item) {
  return (item.MessageFlags() & outlook::msgflag::kRead) == 0;
}

// Unread is stored the other way round, as the absence of the read bit, so marking an item unread
// clears the bit. The other flag bits are written back as they were.
void SetUnreadFlag(ItemImpl& item, bool unread) {
  item.CheckLive();
  int32_t f = item.MessageFlags();
  item.SetMessageFlags(unread ? f & ~outlook::msgflag::kRead : f | outlook::msgflag::kRead);
}

// Cuts out what lies between the body tags, so that the content can be placed inside another page.
// Text without a complete opening body tag is returned whole.
std::string BodyInnerHtml(const std::string& html) {
  // Tags are searched in a lower-case copy, which has the same length as the original, so
  // positions found in it can be used to cut the original with its case kept.
  std::string lower = html;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The tag is searched without its closing bracket because it may carry attributes; the bracket
  // is looked for separately from there.
  size_t b = lower.find("<body");
  if (b == std::string::npos)
    return html;
  size_t gt = lower.find('>', b);
  size_t e = lower.rfind("</body");
  if (gt == std::string::npos)
    return html;
  // If the closing tag is missing or stands before the opening one, the cut runs to the end of the
  // text. With the opening bracket at 7 and the closing tag at 10, the cut starts at 8 and takes
  // 10 - 7 - 1 = 2 characters.
  return html.substr(gt + 1, (e == std::string::npos || e < gt ? html.size() : e) - gt - 1);
}

}  // namespace

void SaveMessageAs(const ItemImpl& item, const std::filesystem::path& path,
                   outlook::OlSaveAsType type) {
  item.CheckLive();
  // Both message formats go to the same writer, which receives the whole item and its store. The
  // header lines built below are for HTML and text only.
  if (type == outlook::OlSaveAsType::olMSG || type == outlook::OlSaveAsType::olMSGUnicode) {
    SaveItemAsMsg(item.Data(), *item.Store(), path);
    return;
  }
  const auto& p = item.Data().props;
  // The name the message was sent on behalf of comes first; the sender's own name is used when
  // there is none.
  std::string from = p.Text(PR_SENT_REPRESENTING_NAME, p.Text(PR_SENDER_NAME));
  std::string to = RecipientLine(item.Data(), OlMailRecipientType::olTo);
  std::string cc = RecipientLine(item.Data(), OlMailRecipientType::olCC);
  std::string subject = p.Text(PR_SUBJECT);
  std::string attachments;
  for (const auto& a : item.Data().attachments) {
    // Detached attachments are still in the list, so they have to be passed over here.
    if (a->detached)
      continue;
    if (!attachments.empty())
      attachments += "; ";
    attachments += a->props.Text(PR_ATTACH_LONG_FILENAME);
  }
  auto sentOn = p.Time(PR_CLIENT_SUBMIT_TIME);
  std::string out;
  if (type == outlook::OlSaveAsType::olHTML) {
    // HtmlBodyOf() is asked only when the item has stored HTML. Otherwise, or if the HTML comes
    // back empty, the page is made from the plain body.
    std::string html = p.Binary(PR_HTML) ? HtmlBodyOf(item) : std::string();
    // The plain body is escaped first and its line ends are replaced afterwards; in the other
    // order the inserted BR tags would be escaped too and show up as text.
    std::string content = html.empty()
                              ? runtime::Replace(HtmlEscape(p.Text(PR_BODY)), "\r\n", "<BR>\r\n")
                              : BodyInnerHtml(html);
    out =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=utf-8\">\r\n";
    out += "<base href=\"file:///\">\r\n";
    out += "<title>" + HtmlEscape(subject) + "</title>\r\n</head>\r\n<body>\r\n";
    out += "<B>From:</B> " + HtmlEscape(from) + "<BR>\r\n";
    // A message without a submit time, such as an unsent draft, gets no Sent line. CC and
    // attachments are likewise left out when empty, but From, To and Subject are written even if
    // blank.
    if (sentOn)
      out += "<B>Sent:</B> " + HtmlEscape(runtime::GeneralDate(com::Date{*sentOn})) + "<BR>\r\n";
    out += "<B>To:</B> " + HtmlEscape(to) + "<BR>\r\n";
    if (!cc.empty())
      out += "<B>CC:</B> " + HtmlEscape(cc) + "<BR>\r\n";
    out += "<B>Subject:</B> " + HtmlEscape(subject) + "<BR>\r\n";
    if (!attachments.empty())
      out += "<B>Attachments:</B> " + HtmlEscape(attachments) + "<BR>\r\n";
    out += "<BR>\r\n" + content + "\r\n</body>\r\n</html>\r\n";
  } else if (type == outlook::OlSaveAsType::olTXT) {
    out = "From:\t" + from + "\r\n";
    if (sentOn)
      out += "Sent:\t" + runtime::GeneralDate(com::Date{*sentOn}) + "\r\n";
    out += "To:\t" + to + "\r\n";
    if (!cc.empty())
      out += "Cc:\t" + cc + "\r\n";
    out += "Subject:\t" + subject + "\r\n";
    if (!attachments.empty())
      out += "Attachments:\t" + attachments + "\r\n";
    out += "\r\n" + p.Text(PR_BODY);
  } else {
    // Raised before the file is opened, so an unsupported format does not empty a file that
    // already exists at the path.
    outlook::Raise(outlook::err::kNotSupported, "This file format is not supported here.");
  }
  // Binary mode keeps the line ends as built; in text mode Windows would turn each "\r\n" into
  // "\r\r\n". An existing file is replaced.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // A stream that failed to open skips the write and arrives at the raise below, which also
  // handles a write that set the stream's error state.
  if (f)
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f)
    outlook::Raise(outlook::err::kOperationFailed, "Cannot save the file " + path.string() + ".");
}

// ---- SimMailItem ----

std::string SimMailItem::To() const {
  // The line is made from the recipient list at each read, so changes made through Recipients()
  // show up here. CC and BCC work the same way with their own recipient type.
  ReadCheck("To");
  return RecipientLine(Data(), OlMailRecipientType::olTo);
}
void SimMailItem::SetTo(std::string_view to) {
  SetRecipientLine(*this, OlMailRecipientType::olTo, to);
}
std::string SimMailItem::CC() const {
  ReadCheck("CC");
  return RecipientLine(Data(), OlMailRecipientType::olCC);
}
void SimMailItem::SetCC(std::string_view cc) {
  SetRecipientLine(*this, OlMailRecipientType::olCC, cc);
}
std::string SimMailItem::BCC() const {
  ReadCheck("BCC");
  return RecipientLine(Data(), OlMailRecipientType::olBCC);
}
void SimMailItem::SetBCC(std::string_view bcc) {
  SetRecipientLine(*this, OlMailRecipientType::olBCC, bcc);
}

outlook::RecipientsPtr SimMailItem::Recipients() {
  CheckLive();
  // Each call makes a new collection object over the same item, so two results differ as objects
  // but show the same recipients.
  return std::make_shared<RecipientsImpl>(Self());
}

std::string SimMailItem::HTMLBody() const {
  return HtmlBodyOf(*this);
}
void SimMailItem::SetHTMLBody(std::string_view html) {
  SetHtmlBodyOf(*this, html);
}
std::string SimMailItem::RTFBody() const {
  return RtfBodyOf(*this);
}
void SimMailItem::SetRTFBody(std::string_view rtf) {
  SetRtfBodyOf(*this, rtf);
}
outlook::OlBodyFormat SimMailItem::BodyFormat() const {
  return BodyFormatOf(*this);
}
void SimMailItem::SetBodyFormat(outlook::OlBodyFormat format) {
  SetBodyFormatOf(*this, format);
}

outlook::AttachmentsPtr SimMailItem::Attachments() {
  CheckLive();
  return std::make_shared<AttachmentsImpl>(Self());
}

bool SimMailItem::Sent() const {
  ReadCheck("Sent");
  // Derived from the flag bits and not stored by itself: a message counts as sent as soon as the
  // unsent bit is gone.
  return (MessageFlags() & outlook::msgflag::kUnsent) == 0;
}

com::Date SimMailItem::SentOn() const {
  ReadCheck("SentOn");
  return TimeProp(PR_CLIENT_SUBMIT_TIME);
}

com::Date SimMailItem::ReceivedTime() const {
  ReadCheck("ReceivedTime");
  return TimeProp(PR_MESSAGE_DELIVERY_TIME);
}

bool SimMailItem::UnRead() const {
  ReadCheck("UnRead");
  return IsUnread(*this);
}
void SimMailItem::SetUnRead(bool unread) {
  SetUnreadFlag(*this, unread);
}

std::string SimMailItem::SenderName() const {
  ReadCheck("SenderName");
  return TextProp(PR_SENDER_NAME);
}
std::string SimMailItem::SenderEmailAddress() const {
  ReadCheck("SenderEmailAddress");
  return TextProp(PR_SENDER_EMAIL_ADDRESS);
}
std::string SimMailItem::SenderEmailType() const {
  ReadCheck("SenderEmailType");
  return TextProp(PR_SENDER_ADDRTYPE);
}
std::string SimMailItem::SentOnBehalfOfName() const {
  ReadCheck("SentOnBehalfOfName");
  return TextProp(PR_SENT_REPRESENTING_NAME);
}
void SimMailItem::SetSentOnBehalfOfName(std::string_view name) {
  // An empty name removes the property instead of storing empty text, which leaves SaveMessageAs()
  // to fall back on the sender's name.
  if (name.empty())
    Change().props.Erase(PR_SENT_REPRESENTING_NAME.id);
  else
    SetTextProp(PR_SENT_REPRESENTING_NAME, name);
}
std::string SimMailItem::ReceivedByName() const {
  ReadCheck("ReceivedByName");
  return TextProp(PR_RECEIVED_BY_NAME);
}

com::Date SimMailItem::DeferredDeliveryTime() const {
  ReadCheck("DeferredDeliveryTime");
  return TimeProp(PR_DEFERRED_DELIVERY_TIME);
}
void SimMailItem::SetDeferredDeliveryTime(com::Date when) {
  SetTimeProp(PR_DEFERRED_DELIVERY_TIME, when);
}

// Gives null when no folder was chosen, and also when the stored id cannot be parsed, its store is
// not found or the folder has been deleted since. A stale choice thus reads like no choice.
outlook::FolderPtr SimMailItem::SaveSentMessageFolder() {
  ReadCheck("SaveSentMessageFolder");
  const Bytes* id = Data().props.Binary(tags::kSentMailEntryId);
  if (!id)
    return nullptr;
  // The id is stored as raw bytes, but the parser takes hexadecimal text.
  auto parsed = ParseEntryId(HexEncode(id->data(), id->size()));
  if (!parsed)
    return nullptr;
  auto store = State().StoreByKey(parsed->store);
  if (!store || !store->Folder(parsed->row()))
    return nullptr;
  return State().MakeFolder(store, parsed->row());
}

void SimMailItem::SetSaveSentMessageFolder(const outlook::FolderPtr& folder) {
  CheckLive();
  // Null clears the choice, after which the getter gives null again.
  if (!folder) {
    Change().props.Erase(tags::kSentMailEntryId.id);
    return;
  }
  // Only folders of this implementation are accepted; another implementation of the interface
  // raises and leaves the earlier choice in place.
  auto f = std::dynamic_pointer_cast<FolderImpl>(folder);
  if (!f)
    outlook::Raise(outlook::err::kInvalidArgument, "The value is not a folder.");
  // The reverse of the getter's conversion: the folder gives its id as hexadecimal text and the
  // item keeps the bytes.
  auto raw = HexDecode(f->EntryID());
  Change().props.SetBinary(tags::kSentMailEntryId, Bytes(raw->begin(), raw->end()));
}

bool SimMailItem::DeleteAfterSubmit() const {
  ReadCheck("DeleteAfterSubmit");
  return Data().props.Boolean(PR_DELETE_AFTER_SUBMIT);
}
void SimMailItem::SetDeleteAfterSubmit(bool value) {
  Change().props.SetBoolean(PR_DELETE_AFTER_SUBMIT, value);
}

outlook::AccountPtr SimMailItem::SendUsingAccount() {
  ReadCheck("SendUsingAccount");
  // Only the account's name is kept on the item, so the account is looked up at each read. A name
  // that matches no account gives null.
  const AccountSpec* a = FindAccount(State(), TextProp(tags::kAccountName));
  return a ? std::make_shared<AccountImpl>(*a) : nullptr;
}

void SimMailItem::SetSendUsingAccount(const outlook::AccountPtr& account) {
  if (!account) {
    Change().props.Erase(tags::kAccountName.id);
    return;
  }
  // The display name is the key for the later lookup. No reference to the account object is held.
  SetTextProp(tags::kAccountName, account->DisplayName());
}

void SimMailItem::Send() {
  CheckLive();
  bool cancel = false;
  // Handlers run before anything is submitted and can set cancel, in which case the item stays as
  // the handlers left it.
  OnSend().Raise(cancel);
  if (cancel)
    return;
  // Checked a second time because a handler may have deleted or moved the item during the event.
  CheckLive();
  State().faults.Check("Item.Send");
  std::shared_ptr<SimInspector> window;
  // The window is looked up before submission, while the item is still live, and the shared
  // pointer keeps it for the close below. The window list is held weakly; if it no longer exists
  // there is nothing to close.
  if (auto windows = State().windows.lock())
    window = windows->InspectorOf(this);
  SubmitMessage(*this);
  // A message sent from its window closes the window.
  if (window && Dead())
    window->CloseWindow();
}

void SimMailItem::SaveAs(const std::filesystem::path& path, outlook::OlSaveAsType type) {
  SaveMessageAs(*this, path, type);
}

// Gives properties by name, as the typed getters do but without their ReadCheck() calls. True
// means that out was filled; names not listed here are left to ItemImpl, whose result is passed
// on.
bool SimMailItem::GetBuiltIn(std::string_view name, com::Variant& out) const {
  using com::NamesEqual;
  if (NamesEqual(name, "To"))
    out = RecipientLine(Data(), OlMailRecipientType::olTo);
  else if (NamesEqual(name, "CC"))
    out = RecipientLine(Data(), OlMailRecipientType::olCC);
  else if (NamesEqual(name, "BCC"))
    out = RecipientLine(Data(), OlMailRecipientType::olBCC);
  else if (NamesEqual(name, "HTMLBody"))
    out = HtmlBodyOf(*this);
  else if (NamesEqual(name, "BodyFormat"))
    out = static_cast<int32_t>(BodyFormatOf(*this));
  else if (NamesEqual(name, "Sent"))
    out = (MessageFlags() & outlook::msgflag::kUnsent) == 0;
  else if (NamesEqual(name, "SentOn"))
    out = TimeProp(PR_CLIENT_SUBMIT_TIME);
  else if (NamesEqual(name, "ReceivedTime"))
    out = TimeProp(PR_MESSAGE_DELIVERY_TIME);
  else if (NamesEqual(name, "UnRead"))
    out = IsUnread(*this);
  else if (NamesEqual(name, "SenderName"))
    out = TextProp(PR_SENDER_NAME);
  else if (NamesEqual(name, "SenderEmailAddress"))
    out = TextProp(PR_SENDER_EMAIL_ADDRESS);
  else if (NamesEqual(name, "SentOnBehalfOfName"))
    out = TextProp(PR_SENT_REPRESENTING_NAME);
  else if (NamesEqual(name, "ReceivedByName"))
    out = TextProp(PR_RECEIVED_BY_NAME);
  else if (NamesEqual(name, "DeferredDeliveryTime"))
    out = TimeProp(PR_DEFERRED_DELIVERY_TIME);
  else
    return ItemImpl::GetBuiltIn(name, out);
  return true;
}

// Goes through the typed setters, so their rules hold here too: an empty SentOnBehalfOfName, for
// example, removes the property. The value is converted before the setter runs, so a failed
// conversion leaves the item unchanged. Names that can only be read here, such as "Sent", go on to
// ItemImpl.
bool SimMailItem::SetBuiltIn(std::string_view name, const com::Variant& value) {
  using com::NamesEqual;
  if (NamesEqual(name, "To"))
    SetTo(runtime::CStr(value));
  else if (NamesEqual(name, "CC"))
    SetCC(runtime::CStr(value));
  else if (NamesEqual(name, "BCC"))
    SetBCC(runtime::CStr(value));
  else if (NamesEqual(name, "HTMLBody"))
    SetHTMLBody(runtime::CStr(value));
  else if (NamesEqual(name, "BodyFormat"))
    SetBodyFormat(static_cast<outlook::OlBodyFormat>(runtime::CLng(value)));
  else if (NamesEqual(name, "UnRead"))
    SetUnRead(runtime::CBool(value));
  else if (NamesEqual(name, "SentOnBehalfOfName"))
    SetSentOnBehalfOfName(runtime::CStr(value));
  else if (NamesEqual(name, "DeferredDeliveryTime"))
    SetDeferredDeliveryTime(runtime::CDate(value));
  else
    return ItemImpl::SetBuiltIn(name, value);
  return true;
}

com::Variant SimMailItem::Invoke(std::string_view name, com::CallKind kind,
                                 std::span<com::Variant> args) {
  // Only a method call to Send is handled here, and its arguments are ignored. Reading a property
  // called Send goes to ItemImpl like any other name.
  if (kind == com::CallKind::Method && com::NamesEqual(name, "Send")) {
    Send();
    return {};
  }
  return ItemImpl::Invoke(name, kind, args);
}

// ---- SimPostItem ----

std::string SimPostItem::HTMLBody() const {
  return HtmlBodyOf(*this);
}
void SimPostItem::SetHTMLBody(std::string_view html) {
  SetHtmlBodyOf(*this, html);
}
outlook::OlBodyFormat SimPostItem::BodyFormat() const {
  return BodyFormatOf(*this);
}
void SimPostItem::SetBodyFormat(outlook::OlBodyFormat format) {
  SetBodyFormatOf(*this, format);
}
outlook::AttachmentsPtr SimPostItem::Attachments() {
  CheckLive();
  return std::make_shared<AttachmentsImpl>(Self());
}
com::Date SimPostItem::SentOn() const {
  ReadCheck("SentOn");
  return TimeProp(PR_CLIENT_SUBMIT_TIME);
}
com::Date SimPostItem::ReceivedTime() const {
  ReadCheck("ReceivedTime");
  return TimeProp(PR_MESSAGE_DELIVERY_TIME);
}
bool SimPostItem::UnRead() const {
  ReadCheck("UnRead");
  return IsUnread(*this);
}
void SimPostItem::SetUnRead(bool unread) {
  SetUnreadFlag(*this, unread);
}
std::string SimPostItem::SenderName() const {
  ReadCheck("SenderName");
  return TextProp(PR_SENDER_NAME);
}
std::string SimPostItem::SenderEmailAddress() const {
  ReadCheck("SenderEmailAddress");
  return TextProp(PR_SENDER_EMAIL_ADDRESS);
}

// Finishes the post in place: no submission and no send event take place, only the properties of a
// delivered message are set and the item is saved.
void SimPostItem::Post() {
  CheckLive();
  // The time is read once, so the submit and delivery times are exactly equal.
  double now = State().Now().serial;
  auto& d = Change();
  // Clears the unsent bit and sets the read bit in one write, so the poster's own item does not
  // appear as unread. Other bits are kept.
  d.props.SetLong(PR_MESSAGE_FLAGS, (d.props.Long(PR_MESSAGE_FLAGS) & ~outlook::msgflag::kUnsent) |
                                        outlook::msgflag::kRead);
  d.props.SetTime(PR_CLIENT_SUBMIT_TIME, now);
  d.props.SetTime(PR_MESSAGE_DELIVERY_TIME, now);
  d.props.SetText(PR_SENDER_NAME, State().settings.userName);
  d.props.SetText(PR_SENDER_EMAIL_ADDRESS, State().settings.userAddress);
  // Saving comes last so that flags, times and sender are stored together.
  Save();
}

void SimPostItem::SaveAs(const std::filesystem::path& path, outlook::OlSaveAsType type) {
  SaveMessageAs(*this, path, type);
}

// Covers a shorter list of names than the mail item does; the others are answered by ItemImpl.
bool SimPostItem::GetBuiltIn(std::string_view name, com::Variant& out) const {
  using com::NamesEqual;
  if (NamesEqual(name, "HTMLBody"))
    out = HtmlBodyOf(*this);
  else if (NamesEqual(name, "SenderName"))
    out = TextProp(PR_SENDER_NAME);
  else if (NamesEqual(name, "ReceivedTime"))
    out = TimeProp(PR_MESSAGE_DELIVERY_TIME);
  else if (NamesEqual(name, "UnRead"))
    out = IsUnread(*this);
  else
    return ItemImpl::GetBuiltIn(name, out);
  return true;
}

// ---- SimReportItem ----

outlook::AttachmentsPtr SimReportItem::Attachments() {
  CheckLive();
  return std::make_shared<AttachmentsImpl>(Self());
}
bool SimReportItem::UnRead() const {
  ReadCheck("UnRead");
  return IsUnread(*this);
}
// Shares the flag helper with mail and post items, so a report that is no longer live is refused
// in the same way.
void SimReportItem::SetUnRead(bool unread) {
  SetUnreadFlag(*this, unread);
}
com::Date SimReportItem::ReceivedTime() const {
  ReadCheck("ReceivedTime");
  return TimeProp(PR_MESSAGE_DELIVERY_TIME);
}

}  // namespace corvane::sim
