// Profiles: building one from its description, opening it, saving its settings.
#include "sim/profile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/com/com_error.h"
#include "platform/com/guid.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/user_property.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/text.h"
#include "sim/address_book.h"
#include "sim/address_text.h"
#include "sim/contact_items.h"
#include "sim/folder_impl.h"
#include "sim/json_lines.h"
#include "sim/mail_items.h"
#include "sim/profile_values.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads a whole file as bytes. Binary mode keeps CR LF pairs as they are, so the byte offset of a
// JSON fault still points into the file's own text when LineOfOffset counts lines.
std::string ReadFile(const fs::path& p) {
  std::error_code ec;
  // Asked first because on some systems a stream opens on a folder without complaint and would
  // give an empty text.
  if (fs::is_directory(p, ec))
    throw ProfileError(p.string() + ": cannot read the file: it is a folder");
  std::ifstream in(p, std::ios::binary);
  if (!in)
    throw ProfileError(p.string() + ": cannot read the file: " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a neighbour named with ".tmp" and renames it over the target, so a reader meets the old
// text or the new one, not half of either. Being in the same folder, the rename stays within one
// file system.
void WriteFileAtomically(const fs::path& p, const std::string& text) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, since Windows may refuse to rename a
    // file that is still open. The flush comes before the test so that a full disk shows up here.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out)
      throw ProfileError(p.string() + ": cannot write the file: " + std::strerror(errno));
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw ProfileError(p.string() + ": cannot write the file: " + ec.message());
  }
}

// Gives a serial date as "2026-12-21 09:30:00", the form Open reads back with ParseIsoDate. That
// is 19 characters for a four-digit year, well inside the buffer.
std::string IsoOf(double serial) {
  com::Date d{serial};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", runtime::Year(d),
                runtime::Month(d), runtime::Day(d), runtime::Hour(d), runtime::Minute(d),
                runtime::Second(d));
  return buf;
}

// The words used in descriptions and in profile.json. POP3 has no case of its own: it and any
// value not listed come out as "pop3".
const char* AccountTypeText(outlook::OlAccountType t) {
  switch (t) {
    case outlook::OlAccountType::olExchange:
      return "exchange";
    case outlook::OlAccountType::olImap:
      return "imap";
    case outlook::OlAccountType::olHttp:
      return "http";
    case outlook::OlAccountType::olEas:
      return "eas";
    case outlook::OlAccountType::olOtherAccount:
      return "other";
    default:
      return "pop3";
  }
}

// Reads a word by trying each type through AccountTypeText, so the two directions cannot disagree.
// A new type needs a case there and a place in this list. For an unknown word Builder raises a
// fault, while Open falls back to POP3.
std::optional<outlook::OlAccountType> AccountTypeOf(const std::string& s) {
  for (auto t : {outlook::OlAccountType::olExchange, outlook::OlAccountType::olImap,
                 outlook::OlAccountType::olPop3, outlook::OlAccountType::olHttp,
                 outlook::OlAccountType::olEas, outlook::OlAccountType::olOtherAccount})
    if (s == AccountTypeText(t))
      return t;
  return std::nullopt;
}

// What is wrong with a refused value.
constexpr const char* kLineBreakRefused =
    "a name or an address cannot hold a line break (CR or LF)";
constexpr const char* kVersionRefused = "the Outlook version must look like \"16.0.0.4266\"";
constexpr const char* kEditorRefused =
    "the editor must be \"word\", \"html\", \"plain\" or \"rtf\" (or 4, 2, 1, 3)";
std::string DateRefused() {
  return "expected a date such as \"2026-12-21 09:30:00\" (a day its month has, in the years " +
         std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) + ", nothing after it)";
}

// The item properties that become names and addresses of a message's
// header: a contact's names and e-mail fields, a list's name, the sender.
bool IsNameOrAddressField(const std::string& key) {
  // Fill sends the texts of these fields through HeaderText, which refuses line breaks. A field
  // left out here would be stored with whatever breaks its text holds.
  static const char* kFields[] = {
      "FullName",   "FirstName",          "MiddleName",         "LastName",           "DLName",
      "SenderName", "SenderEmailAddress", "SentOnBehalfOfName", "ReplyRecipientNames"};
  for (const char* f : kFields) {
    if (runtime::EqualsText(key, f))
      return true;
  }
  // Email1Address, Email2DisplayName, Email3AddressType, ...
  return key.size() > 5 && runtime::EqualsText(key.substr(0, 5), "Email");
}

// The editor of compose windows: its OlEditorType number (1 to 4) or name.
std::optional<int32_t> EditorOf(const json& v) {
  // A number must be a JSON integer from 1 to 4: 5 gives nothing, and so does 4.0, which is
  // neither an integer nor a text. SettingsJson writes the number form, descriptions may use
  // either.
  if (v.is_number_integer()) {
    auto n = Int32Of(v);
    if (!n || *n < 1 || *n > 4)
      return std::nullopt;
    return n;
  }
  if (!v.is_string())
    return std::nullopt;
  std::string s = v.get<std::string>();
  if (s == "plain")
    return 1;
  if (s == "html")
    return 2;
  if (s == "rtf")
    return 3;
  if (s == "word")
    return 4;
  return std::nullopt;
}

// The settings part of profile.json, under the keys Open reads; SaveSettings adds the stores. What
// is left out here comes back as the default of ProfileSettings, so a new setting must be written
// here and read in both Open and Builder::Settings.
json SettingsJson(const ProfileSettings& s) {
  json j;
  j["outlook_version"] = s.outlookVersion;
  j["editor"] = s.editorType;
  j["user"] = {{"name", s.userName}, {"address", s.userAddress}};
  if (s.userAddressType != "SMTP")
    j["user"]["type"] = s.userAddressType;
  j["locale"] = s.locale;
  // A missing clock means the profile has no fixed time; Fill then takes the session's current
  // time instead.
  if (s.clock)
    j["clock"] = IsoOf(*s.clock);
  // Made an array up front, so that a profile without accounts still gets an empty list.
  j["accounts"] = json::array();
  for (const auto& a : s.accounts)
    j["accounts"].push_back({{"name", a.displayName},
                             {"address", a.smtpAddress},
                             {"user", a.userName},
                             {"type", AccountTypeText(a.type)}});
  return j;
}

// The description's reader: every fault names the file and the line.
class Builder {
 public:
  Builder(std::string text, std::string source)
      : text_(std::move(text)), source_(std::move(source)) {}

  // Comes before Settings and Stores, which read doc_ and report faults through lines_. It checks
  // the JSON, the top-level keys and the directory; the other parts are checked as they are read.
  void Parse() {
    try {
      doc_ = json::parse(text_);
    } catch (const json::parse_error& e) {
      // The line table does not exist yet, so Fail cannot be used here. The parser counts bytes
      // from 1 and LineOfOffset takes an offset from 0: byte 1 becomes offset 0, and a byte of 0
      // stays 0 instead of wrapping round.
      throw ProfileError(source_ + ":" +
                         std::to_string(LineOfOffset(text_, e.byte > 0 ? e.byte - 1 : 0)) +
                         ": not valid JSON (" + e.what() + ")");
    }
    lines_ = JsonValueLines(text_);
    if (!doc_.is_object())
      Fail("", "the description must be a JSON object");
    Keys(doc_, "",
         {"outlook_version", "editor", "user", "locale", "clock", "accounts", "stores",
          "address_book"});
    if (doc_.contains("address_book")) {
      try {
        // Read for its checks alone; the result is dropped. The error's pointer starts at the
        // directory, so "/address_book" goes in front of it to find the line in the whole
        // description.
        AddressBook::FromJson(doc_["address_book"]);
      } catch (const AddressBookError& e) {
        Fail("/address_book" + e.Pointer(), e.what());
      }
      DirectoryNamesWithoutBreaks(doc_["address_book"]);
    }
  }

  // The directory's names and addresses go into headers as a contact's do.
  void DirectoryNamesWithoutBreaks(const json& book) const {
    // Looks at texts only and passes over values of another shape, because AddressBook::FromJson
    // has already had its say on the structure. HeaderText is called for its check; its result is
    // not used.
    for (const char* kind : {"users", "lists"}) {
      if (!book.contains(kind) || !book[kind].is_array())
        continue;
      for (size_t i = 0; i < book[kind].size(); ++i) {
        const json& entry = book[kind][i];
        const std::string p = std::string("/address_book/") + kind + "/" + std::to_string(i);
        for (const char* key : {"name", "alias", "smtp", "first_name", "last_name"}) {
          if (entry.contains(key) && entry[key].is_string())
            HeaderText(entry[key], p + "/" + key);
        }
        if (!entry.contains("proxies") || !entry["proxies"].is_array())
          continue;
        // Each proxy has a pointer of its own, such as "/address_book/users/0/proxies/2", so the
        // fault names the proxy's line and not the entry's.
        for (size_t k = 0; k < entry["proxies"].size(); ++k) {
          if (entry["proxies"][k].is_string())
            HeaderText(entry["proxies"][k], p + "/proxies/" + std::to_string(k));
        }
      }
    }
  }

  // The directory part of the description as the profile keeps it ("" for none).
  std::string AddressBookText() const {
    // The added line end makes even an empty directory "{}" a text that is not empty, so
    // BuildFromText can take "" to mean that no directory was described.
    return doc_.contains("address_book") ? doc_["address_book"].dump(2) + "\n" : std::string();
  }

  // Starts from the defaults of ProfileSettings and replaces what the description gives. It
  // touches no disk, so a fault here leaves nothing to clear away.
  ProfileSettings Settings() {
    ProfileSettings s;
    if (doc_.contains("outlook_version")) {
      s.outlookVersion = Text(doc_["outlook_version"], "/outlook_version");
      if (!IsOutlookVersion(s.outlookVersion))
        Fail("/outlook_version", kVersionRefused);
    }
    if (doc_.contains("editor")) {
      auto e = EditorOf(doc_["editor"]);
      if (!e)
        Fail("/editor", kEditorRefused);
      s.editorType = *e;
    }
    if (doc_.contains("user")) {
      const json& u = doc_["user"];
      Object(u, "/user");
      Keys(u, "/user", {"name", "address", "type"});
      if (u.contains("name"))
        s.userName = HeaderText(u["name"], "/user/name");
      if (u.contains("address"))
        s.userAddress = HeaderText(u["address"], "/user/address");
      if (u.contains("type"))
        s.userAddressType = Text(u["type"], "/user/type");
    }
    if (doc_.contains("locale")) {
      s.locale = Text(doc_["locale"], "/locale");
      // An unknown name yields a locale whose own name is empty; that is the test Open uses too.
      if (runtime::Locale::ByName(s.locale).name.empty())
        Fail("/locale", "unknown locale \"" + s.locale + "\"");
    }
    if (doc_.contains("clock"))
      s.clock = Date(doc_["clock"], "/clock");
    if (doc_.contains("accounts")) {
      const json& list = doc_["accounts"];
      Array(list, "/accounts");
      for (size_t i = 0; i < list.size(); ++i) {
        std::string p = "/accounts/" + std::to_string(i);
        const json& a = list[i];
        Object(a, p);
        Keys(a, p, {"name", "address", "user", "type"});
        AccountSpec spec;
        spec.displayName = HeaderText(Required(a, "name", p), p + "/name");
        spec.smtpAddress = HeaderText(Required(a, "address", p), p + "/address");
        // An account without a user takes the profile's user name, so the "user" block must have
        // been read before the accounts.
        spec.userName = a.contains("user") ? HeaderText(a["user"], p + "/user") : s.userName;
        if (a.contains("type")) {
          auto t = AccountTypeOf(Text(a["type"], p + "/type"));
          if (!t)
            Fail(p + "/type", "unknown account type");
          spec.type = *t;
        }
        s.accounts.push_back(spec);
      }
    }
    return s;
  }

  // Makes the stores in storesFolder and fills them.
  void Stores(const std::shared_ptr<SessionState>& state, const fs::path& storesFolder,
              std::vector<std::string>& files) {
    // Although Parse accepts a description without stores, building one does not: the list must be
    // there and hold at least one store.
    if (!doc_.contains("stores"))
      Fail("", "the description lists no stores");
    const json& list = doc_["stores"];
    Array(list, "/stores");
    if (list.empty())
      Fail("/stores", "the description lists no stores");
    bool haveDefault = false;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string p = "/stores/" + std::to_string(i);
      const json& s = list[i];
      Object(s, p);
      Keys(s, p,
           {"name", "kind", "default", "file", "provider_dll", "service", "server", "mailbox_dn",
            "unavailable", "folders", "exchange_store_type"});
      StoreConfig c;
      c.displayName = Text(Required(s, "name", p), p + "/name");
      // A folder path names its store after "\\" and ends the name at the next "\".
      if (runtime::Trim(c.displayName).empty() || c.displayName.find('\\') != std::string::npos ||
          HasControlCharacter(c.displayName))
        Fail(p + "/name",
             "the store name is not valid (blank, or holding \"\\\" or a control "
             "character): no folder path could reach its folders");
      std::string kind = s.contains("kind") ? Text(s["kind"], p + "/kind") : "pst";
      // The kind fills in a service name and, for "document", a provider DLL. The "service" and
      // "provider_dll" keys are read further down so that they replace these; read earlier, they
      // would be overwritten.
      if (kind == "pst") {
        c.kind = StoreKind::PersonalFolders;
        c.serviceName = "MSPST MS";
      } else if (kind == "exchange") {
        c.kind = StoreKind::ExchangeMailbox;
        c.serviceName = "MSEMS";
      } else if (kind == "document") {
        c.kind = StoreKind::Other;
        c.serviceName = "NRTMS";
        c.providerDll = "nrtms.dll";
      } else if (kind == "other") {
        c.kind = StoreKind::Other;
      } else {
        Fail(p + "/kind", "the kind must be \"pst\", \"exchange\", \"document\" or \"other\"");
      }
      // Compares with the stores made so far, which covers each pair once. Two stores of one name
      // could not be told apart in a folder path.
      for (const auto& other : state->stores)
        if (runtime::EqualsText(other->Config().displayName, c.displayName))
          Fail(p + "/name", "two stores are named \"" + c.displayName + "\"");
      if (s.contains("file"))
        c.filePath = Text(s["file"], p + "/file");
      // A personal store must show a path even if none is given: "Archive" gets the Outlook Files
      // folder and "Archive.pst". This is only what the store reports; its data goes into the .db
      // file made below.
      if (c.filePath.empty() && c.kind == StoreKind::PersonalFolders)
        c.filePath = "C:\\Users\\User\\Documents\\Outlook Files\\" + c.displayName + ".pst";
      if (s.contains("exchange_store_type")) {
        std::string t = Text(s["exchange_store_type"], p + "/exchange_store_type");
        if (c.kind != StoreKind::ExchangeMailbox)
          Fail(p + "/exchange_store_type", "only an Exchange store has an Exchange store type");
        // The numbers are those of Outlook's OlExchangeStoreType, in which 3 means a store that is
        // not Exchange; hence the step from 2 to 4.
        if (t == "primary")
          c.exchangeStoreType = 0;
        else if (t == "delegate")
          c.exchangeStoreType = 1;
        else if (t == "public")
          c.exchangeStoreType = 2;
        else if (t == "additional")
          c.exchangeStoreType = 4;
        else
          Fail(p + "/exchange_store_type",
               "the Exchange store type must be \"primary\", \"delegate\", \"public\" or "
               "\"additional\"");
      }
      if (s.contains("provider_dll"))
        c.providerDll = Text(s["provider_dll"], p + "/provider_dll");
      if (s.contains("service"))
        c.serviceName = Text(s["service"], p + "/service");
      if (s.contains("server"))
        c.server = Text(s["server"], p + "/server");
      if (s.contains("mailbox_dn"))
        c.mailboxDn = Text(s["mailbox_dn"], p + "/mailbox_dn");
      if (c.mailboxDn.empty() && c.kind == StoreKind::ExchangeMailbox)
        c.mailboxDn =
            "/o=Corvane/ou=Exchange Administrative Group/cn=Recipients/cn=" + c.displayName;
      if (s.contains("unavailable"))
        c.unavailable = Bool(s["unavailable"], p + "/unavailable");
      // Personal and Exchange stores start with default folders, which Folders then finds by name
      // and fills. Stores of the other kinds have just what the description lists.
      c.createDefaultFolders = c.kind != StoreKind::Other;
      // Numbered from 1 by place in the list, so the first store is "store-1.db". The display name
      // stays out of the file name, as it may hold characters a file system refuses.
      std::string file = "store-" + std::to_string(i + 1) + ".db";
      auto store = MessageStore::Create(storesFolder / file, c);
      store->SetFaults(&state->faults);
      // Kept relative to the profile folder: the profile is built under a temporary name and
      // renamed, and Open joins this path to whatever the folder is then called.
      files.push_back("stores/" + file);
      if (s.contains("default") && Bool(s["default"], p + "/default")) {
        if (haveDefault)
          Fail(p + "/default", "only one store can be the default");
        haveDefault = true;
        // Taken before the store is appended, so the size is the index it is about to get: with
        // two stores present, the third becomes default 2. Moving this below the push_back would
        // make it one too high.
        state->defaultStore = state->stores.size();
      }
      state->stores.push_back(store);
      if (s.contains("folders")) {
        if (c.unavailable)
          Fail(p + "/folders", "a store that cannot be opened has no folders to fill");
        // One bulk change covers the whole folder tree of the store. It is committed after the
        // last folder; a fault leaves by exception without the commit, and BuildFromText then
        // removes the files.
        MessageStore::Bulk bulk(*store);
        Folders(state, store, store->RootId(), s["folders"], p + "/folders");
        bulk.Commit();
      }
    }
    // Members and references resolve once every item exists.
    for (auto& pending : pendingMembers_)
      Members(pending);
  }

 private:
  // A distribution list whose members wait until all stores are filled. The members pointer leads
  // into doc_, so doc_ must not be changed or replaced before Members has run; the text is the
  // JSON pointer used for faults.
  struct PendingMembers {
    std::shared_ptr<ItemImpl> list;
    const json* members;
    std::string pointer;
  };

  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    int line = 1;
    auto it = lines_.find(pointer);
    if (it != lines_.end())
      line = it->second;
    throw ProfileError(source_ + ":" + std::to_string(line) + ": " + message);
  }

  void Object(const json& v, const std::string& p) const {
    if (!v.is_object())
      Fail(p, "expected an object");
  }
  void Array(const json& v, const std::string& p) const {
    if (!v.is_array())
      Fail(p, "expected a list");
  }
  std::string Text(const json& v, const std::string& p) const {
    if (!v.is_string())
      Fail(p, "expected a text");
    return v.get<std::string>();
  }
  // A name or an address: a line break in it would add lines to the header
  // of every message that carries it.
  std::string HeaderText(const json& v, const std::string& p) const {
    std::string text = Text(v, p);
    if (HasLineBreak(text))
      Fail(p, kLineBreakRefused);
    return text;
  }
  // Strict on purpose of the callers' switches: 1, 0 and "true" are refused, not converted.
  bool Bool(const json& v, const std::string& p) const {
    if (!v.is_boolean())
      Fail(p, "expected true or false");
    return v.get<bool>();
  }
  double Date(const json& v, const std::string& p) const {
    // A value that is no text gets the same message as a text that is no date, since the message
    // shows the form expected.
    auto d = v.is_string() ? ParseIsoDate(v.get<std::string>()) : std::nullopt;
    if (!d)
      Fail(p, DateRefused());
    return *d;
  }
  const json& Required(const json& v, const char* key, const std::string& p) const {
    // A missing key has no line of its own, so the fault points at the object that should hold it.
    // The reference returned leads into the description and lives as long as that does.
    if (!v.contains(key))
      Fail(p, std::string("\"") + key + "\" is missing");
    return v[key];
  }
  // Refuses keys outside the list, so that a misspelt one is reported and not silently ignored.
  // The value must be an object, as iterators of other kinds have no key. Items does not call
  // this: there an unknown key is taken as the name of an item property.
  void Keys(const json& v, const std::string& p, std::initializer_list<const char*> allowed) const {
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed)
        ok = ok || it.key() == a;
      if (!ok)
        Fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }

  // Walks the description's folder tree, making or reusing each folder and filling its items
  // before its subfolders. The depth is 1 for folders directly under the root. An empty list one
  // level past the limit is let through, as it makes no folder.
  void Folders(const std::shared_ptr<SessionState>& state,
               const std::shared_ptr<MessageStore>& store, int64_t parent, const json& list,
               const std::string& p, int depth = 1) {
    Array(list, p);
    if (depth > kMaxFolderDepth && !list.empty())
      Fail(p, "folders are nested more than " + std::to_string(kMaxFolderDepth) + " deep");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string fp = p + "/" + std::to_string(i);
      const json& f = list[i];
      Object(f, fp);
      Keys(f, fp, {"name", "type", "access", "folders", "items"});
      std::string name = Text(Required(f, "name", fp), fp + "/name");
      std::optional<int64_t> id;
      // A folder that exists already is reused, be it a default folder or one listed earlier under
      // the same parent. That is how a description puts items into a default folder.
      for (int64_t child : store->Children(parent))
        if (runtime::EqualsText(store->Folder(child)->name, name))
          id = child;
      if (!id) {
        // Without a "type" a new folder takes its parent's container class: one made below a
        // contact folder is a contact folder too, and ContactFolders will find it.
        std::string container = store->Folder(parent)->containerClass;
        if (f.contains("type")) {
          std::string t = Text(f["type"], fp + "/type");
          static const std::map<std::string, std::string> kTypes = {
              {"mail", "IPF.Note"}, {"contact", "IPF.Contact"}, {"calendar", "IPF.Appointment"},
              {"task", "IPF.Task"}, {"note", "IPF.StickyNote"}, {"journal", "IPF.Journal"},
              {"post", "IPF.Post"}};
          auto it = kTypes.find(t);
          if (it == kTypes.end())
            Fail(fp + "/type", "unknown folder type \"" + t + "\"");
          container = it->second;
        }
        if (runtime::Trim(name).empty() || name.find('\\') != std::string::npos ||
            HasControlCharacter(name))
          Fail(fp + "/name",
               "the folder name is not valid (blank, or holding \"\\\" or a control "
               "character): no folder path could reach it");
        id = store->CreateFolder(parent, name, container);
      } else if (f.contains("type")) {
        // The type takes effect only at creation. Giving one for a reused folder is refused so
        // that the author of the description does not believe it was applied.
        Fail(fp + "/type", "\"" + name + "\" exists already; its type cannot be given");
      }
      if (f.contains("access")) {
        // Applies to new and reused folders alike, so the access of a default folder can be set
        // too.
        auto access = Int32Of(f["access"]);
        if (!access)
          Fail(fp + "/access", "expected a 32-bit whole number (PR_ACCESS bits)");
        store->SetFolderAccess(*id, *access);
      }
      if (f.contains("items"))
        Items(state, store, *id, f["items"], fp + "/items");
      if (f.contains("folders"))
        Folders(state, store, *id, f["folders"], fp + "/folders", depth + 1);
    }
  }

  // Gives an empty text for an unknown type, which Items reports as a fault at the "type" key.
  static std::string MessageClassOfType(const std::string& t) {
    static const std::map<std::string, std::string> kClasses = {
        {"mail", "IPM.Note"},
        {"post", "IPM.Post"},
        {"report", "REPORT.IPM.Note.NDR"},
        {"contact", "IPM.Contact"},
        {"distlist", "IPM.DistList"},
        {"meeting", "IPM.Schedule.Meeting.Request"},
        {"appointment", "IPM.Appointment"},
        {"task", "IPM.Task"},
    };
    auto it = kClasses.find(t);
    return it == kClasses.end() ? std::string() : it->second;
  }

  // Makes each item in three steps: a new item of the right class, its properties from Fill, then
  // the save. References and members are noted afterwards and resolved by Members.
  void Items(const std::shared_ptr<SessionState>& state, const std::shared_ptr<MessageStore>& store,
             int64_t folder, const json& list, const std::string& p) {
    Array(list, p);
    for (size_t i = 0; i < list.size(); ++i) {
      std::string ip = p + "/" + std::to_string(i);
      const json& spec = list[i];
      Object(spec, ip);
      std::string type = spec.contains("type") ? Text(spec["type"], ip + "/type") : "mail";
      std::string mc = MessageClassOfType(type);
      if (mc.empty())
        Fail(ip + "/type", "unknown item type \"" + type + "\"");
      // The class replaces the one that follows from the type, but the type must still be a known
      // one: it was checked before this. NewItem gets the final class, as the kind of item cannot
      // be chosen later.
      if (spec.contains("message_class"))
        mc = Text(spec["message_class"], ip + "/message_class");
      auto item = state->NewItem(store, folder, mc);
      try {
        Fill(state, item, spec, ip);
        item->SaveNow();
      } catch (const com::ComError& e) {
        // Errors of the item model know nothing of the description, so they are turned into a
        // fault at the item's line. Fill gives a more exact place for the single property it sets.
        Fail(ip, "the item cannot be made: " + e.Description());
      }
      if (spec.contains("id")) {
        std::string ref = Text(spec["id"], ip + "/id");
        // The ids form one set over all folders and stores of the description, so a list in one
        // store may name a contact in another. A second use would make such a reference ambiguous.
        if (refs_.count(ref))
          Fail(ip + "/id", "the id \"" + ref + "\" is used twice");
        refs_[ref] = item;
      }
      if (spec.contains("members")) {
        if (!std::dynamic_pointer_cast<SimDistListItem>(item))
          Fail(ip + "/members", "only a distribution list has members");
        Array(spec["members"], ip + "/members");
        // Members may name items further down the description or in a later store, so only the
        // place of the list is noted here.
        pendingMembers_.push_back({item, &spec["members"], ip + "/members"});
      }
      // Keeps the item alive until Release, whether or not it has an id.
      held_.push_back(item);
    }
  }

  void Fill(const std::shared_ptr<SessionState>& state, const std::shared_ptr<ItemImpl>& item,
            const json& spec, const std::string& ip) {
    using namespace outlook::tags;
    static const char* kDateKeys[] = {"Birthday", "Anniversary", "DeferredDeliveryTime"};
    // The keys come in sorted order, not in the order of the text, because the JSON library keeps
    // objects in a std::map. So "received" is handled before "received_time", and "sent" before
    // "sent_on", however the description is written.
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      std::string kp = ip + "/" + key;
      // These belong to Items, which deals with them before and after this call. Without the skip
      // they would be tried as item properties below.
      if (key == "type" || key == "message_class" || key == "id" || key == "members")
        continue;
      if (key == "to" || key == "cc" || key == "bcc") {
        auto t = key == "to"   ? outlook::OlMailRecipientType::olTo
                 : key == "cc" ? outlook::OlMailRecipientType::olCC
                               : outlook::OlMailRecipientType::olBCC;
        // A list gives finished recipients that are taken as they stand. A text is one recipient
        // line, split into entries that each go through ResolveRow. The line break check covers
        // the whole text, before the split.
        if (v.is_array()) {
          RecipientObjects(item, v, kp, t);
          continue;
        }
        for (const auto& entry : SplitRecipientLine(HeaderText(v, kp))) {
          auto row = MakeRecipientRow(entry, t);
          ResolveRow(*state, row->props);
          item->Change().recipients.push_back(row);
        }
      } else if (key == "received" || key == "sent") {
        // False means the same as leaving the key out: the item stays unsent and gets no times.
        if (!Bool(v, kp))
          continue;
        item->SetMessageFlags(item->MessageFlags() & ~outlook::msgflag::kUnsent);
        // A message that went through a transport has its times; the
        // description may give them ("sent_on", "received_time"), else they
        // are the profile's clock.
        auto& props = item->Change().props;
        // The profile's fixed clock if it has one, so that the same description gives the same
        // times on each build; else the session's current time.
        double when = state->settings.clock.value_or(state->Now().serial);
        // Set only when absent. With both "received" and "sent" given, "received" comes first and
        // sets the submit time, and "sent" leaves it alone.
        if (!props.Find(PR_CLIENT_SUBMIT_TIME))
          props.SetTime(PR_CLIENT_SUBMIT_TIME, when);
        if (key == "received") {
          props.SetText(PR_RECEIVED_BY_NAME, state->settings.userName);
          if (!props.Find(PR_MESSAGE_DELIVERY_TIME))
            props.SetTime(PR_MESSAGE_DELIVERY_TIME, when);
        }
      } else if (key == "unread") {
        // The flag says "read", the key says "unread", so true clears the bit and false sets it.
        // The other flags are carried over.
        int32_t f = item->MessageFlags();
        item->SetMessageFlags(Bool(v, kp) ? f & ~outlook::msgflag::kRead
                                          : f | outlook::msgflag::kRead);
      } else if (key == "sent_on") {
        // Overwrites the time that "sent" or "received" took from the clock. It does not mark the
        // message as sent: without one of those keys the item has a submit time but keeps its
        // unsent flag.
        item->Change().props.SetTime(PR_CLIENT_SUBMIT_TIME, Date(v, kp));
      } else if (key == "received_time") {
        item->Change().props.SetTime(PR_MESSAGE_DELIVERY_TIME, Date(v, kp));
      } else if (key == "sender") {
        Object(v, kp);
        Keys(v, kp, {"name", "address", "type"});
        auto& props = item->Change().props;
        if (v.contains("name"))
          props.SetText(PR_SENDER_NAME, HeaderText(v["name"], kp + "/name"));
        if (v.contains("address"))
          props.SetText(PR_SENDER_EMAIL_ADDRESS, HeaderText(v["address"], kp + "/address"));
        // Written even if only a name is given; "SMTP" stands in for a missing type.
        props.SetText(PR_SENDER_ADDRTYPE,
                      v.contains("type") ? Text(v["type"], kp + "/type") : "SMTP");
        if (v.contains("name"))
          props.SetText(PR_SENT_REPRESENTING_NAME, Text(v["name"], kp + "/name"));
      } else if (key == "on_behalf") {
        // A message sent on behalf of another mailbox: whom it represents.
        Object(v, kp);
        Keys(v, kp, {"name", "address", "type"});
        auto& props = item->Change().props;
        if (v.contains("name"))
          props.SetText(PR_SENT_REPRESENTING_NAME, HeaderText(v["name"], kp + "/name"));
        if (v.contains("address"))
          props.SetText(PR_SENT_REPRESENTING_EMAIL_ADDRESS,
                        HeaderText(v["address"], kp + "/address"));
        props.SetText(PR_SENT_REPRESENTING_ADDRTYPE,
                      v.contains("type") ? Text(v["type"], kp + "/type") : "SMTP");
      } else if (key == "encrypted") {
        // False writes nothing, so the property is there or absent and is not stored as false.
        if (Bool(v, kp))
          item->Change().props.SetBoolean(tags::kItemEncrypted, true);
      } else if (key == "attachments") {
        Array(v, kp);
        for (size_t k = 0; k < v.size(); ++k)
          Attachment(item, v[k], kp + "/" + std::to_string(k));
      } else if (key == "user_properties") {
        Array(v, kp);
        for (size_t k = 0; k < v.size(); ++k)
          UserProperty(item, v[k], kp + "/" + std::to_string(k));
      } else if (key == "html") {
        item->SetItemProperty("HTMLBody", Text(v, kp));
      } else {
        // Every other key is the name of an item property, and the JSON value decides the type
        // passed on: text, boolean, 32-bit integer or double. Dates and header fields are the
        // exceptions, picked out by their key.
        com::Variant value;
        bool isDate = false;
        // JSON has no date type, so these properties are known by name; any other property given a
        // date text would receive it as plain text.
        for (const char* d : kDateKeys)
          isDate = isDate || runtime::EqualsText(key, d);
        if (isDate)
          value = com::Date{Date(v, kp)};
        else if (v.is_string() && IsNameOrAddressField(key))
          value = HeaderText(v, kp);
        else if (v.is_string())
          value = v.get<std::string>();
        else if (v.is_boolean())
          value = v.get<bool>();
        else if (v.is_number_integer()) {
          // An integer such as 3000000000 is refused here, not cut down to 32 bits. A number
          // written with a fraction goes through as a double and skips this check.
          auto n = Int32Of(v);
          if (!n)
            Fail(kp, "the number does not fit 32 bits");
          value = *n;
        } else if (v.is_number())
          value = v.get<double>();
        else
          Fail(kp, "expected a text, a number or true/false");
        try {
          item->SetItemProperty(key, value);
        } catch (const com::ComError& e) {
          Fail(kp, "\"" + key + "\" cannot be set on this item: " + e.Description());
        }
      }
    }
  }

  // Recipients given one by one as one-offs: {"name", "address", "type"},
  // with the faults "deleted" (its address and entry raise 0x8000FFFF) and
  // "unreadable" (its entry cannot be opened).
  void RecipientObjects(const std::shared_ptr<ItemImpl>& item, const json& list,
                        const std::string& p, outlook::OlMailRecipientType type) {
    using namespace outlook::tags;
    // Builds each row straight from the given address, without ResolveRow, so a contact of the
    // same name does not change it. A recipient without a name shows its address as the name.
    for (size_t k = 0; k < list.size(); ++k) {
      const std::string rp = p + "/" + std::to_string(k);
      const json& r = list[k];
      Object(r, rp);
      Keys(r, rp, {"name", "address", "type", "deleted", "unreadable"});
      Resolution one;
      one.address = HeaderText(Required(r, "address", rp), rp + "/address");
      one.name = r.contains("name") ? HeaderText(r["name"], rp + "/name") : one.address;
      if (r.contains("type"))
        one.addressType = Text(r["type"], rp + "/type");
      auto row = std::make_shared<Row>();
      ApplyResolution(row->props, one);
      // Set after ApplyResolution, which fills the row from the resolution; the resolution does
      // not carry whether the recipient is To, Cc or Bcc.
      row->props.SetLong(PR_RECIPIENT_TYPE, static_cast<int32_t>(type));
      // The row marks for faults are stored when true and left out otherwise, so an ordinary
      // recipient carries neither.
      if (r.contains("deleted") && Bool(r["deleted"], rp + "/deleted"))
        row->props.SetBoolean(tags::kRowDeleted, true);
      if (r.contains("unreadable") && Bool(r["unreadable"], rp + "/unreadable"))
        row->props.SetBoolean(tags::kRowUnreadable, true);
      item->Change().recipients.push_back(row);
    }
  }

  void Attachment(const std::shared_ptr<ItemImpl>& item, const json& a, const std::string& p) {
    using namespace outlook::tags;
    Object(a, p);
    Keys(a, p, {"name", "text", "file", "content_id"});
    std::string name = Text(Required(a, "name", p), p + "/name");
    Bytes data;
    // If both "text" and "file" are given, the text is used and the file is not opened. The text's
    // bytes are stored as they are, in UTF-8, with no byte order mark added.
    if (a.contains("text")) {
      std::string t = Text(a["text"], p + "/text");
      data.assign(t.begin(), t.end());
    } else if (a.contains("file")) {
      fs::path f = Text(a["file"], p + "/file");
      // A relative path counts from the folder of the description, not from the working directory,
      // so a description and its files can be moved together.
      if (f.is_relative())
        f = baseFolder_ / f;
      std::ifstream in(f, std::ios::binary);
      if (!in)
        Fail(p + "/file", "cannot read " + f.string());
      data.assign(std::istreambuf_iterator<char>(in), {});
    } else {
      Fail(p, "an attachment needs \"text\" or \"file\"");
    }
    auto row = std::make_shared<Row>();
    // MAPI's ATTACH_BY_VALUE: the content itself lies in PR_ATTACH_DATA_BIN, not a link to a file.
    row->props.SetLong(PR_ATTACH_METHOD, 1);
    row->props.SetText(PR_ATTACH_LONG_FILENAME, name);
    row->props.SetText(PR_ATTACH_FILENAME, name);
    row->props.SetText(PR_DISPLAY_NAME, name);
    row->props.SetText(PR_ATTACH_MIME_TAG, "application/octet-stream");
    if (a.contains("content_id"))
      row->props.SetText(PR_ATTACH_CONTENT_ID, Text(a["content_id"], p + "/content_id"));
    row->props.SetBinary(PR_ATTACH_DATA_BIN, std::move(data));
    auto& d = item->Change();
    d.attachments.push_back(row);
    // The flag is added to those already set, so sent and read state survive. The row and the flag
    // belong together: with the row alone the message would hold an attachment its flags deny.
    d.props.SetLong(PR_MESSAGE_FLAGS,
                    d.props.Long(PR_MESSAGE_FLAGS) | outlook::msgflag::kHasAttach);
  }

  // Adds one user property to the item. The type decides how it is declared; "text" is taken if
  // none is given.
  void UserProperty(const std::shared_ptr<ItemImpl>& item, const json& u, const std::string& p) {
    Object(u, p);
    Keys(u, p, {"name", "type", "value"});
    static const std::map<std::string, outlook::OlUserPropertyType> kTypes = {
        {"text", outlook::OlUserPropertyType::olText},
        {"number", outlook::OlUserPropertyType::olNumber},
        {"date", outlook::OlUserPropertyType::olDateTime},
        {"yesno", outlook::OlUserPropertyType::olYesNo},
        {"integer", outlook::OlUserPropertyType::olInteger}};
    std::string type = u.contains("type") ? Text(u["type"], p + "/type") : "text";
    auto t = kTypes.find(type);
    if (t == kTypes.end())
      Fail(p + "/type", "unknown user property type \"" + type + "\"");
    auto props = item->UserProperties();
    auto prop = props->Add(Text(Required(u, "name", p), p + "/name"), t->second, true);
    // A property without a value is still added, with whatever value a new one starts with.
    if (!u.contains("value"))
      return;
    const json& v = u["value"];
    com::Variant value;
    // The declared type matters here for dates alone, since JSON can give them only as texts.
    // Other values go by their JSON kind, integers as doubles, and SetValue decides whether they
    // suit the property; its refusal is reported at the value's line.
    if (t->second == outlook::OlUserPropertyType::olDateTime)
      value = com::Date{Date(v, p + "/value")};
    else if (v.is_string())
      value = v.get<std::string>();
    else if (v.is_boolean())
      value = v.get<bool>();
    else if (v.is_number())
      value = v.get<double>();
    else
      Fail(p + "/value", "expected a text, a number or true/false");
    try {
      prop->SetValue(value);
    } catch (const com::ComError& e) {
      Fail(p + "/value", e.Description());
    }
  }

  // Adds the noted members to one list, once all items of all stores exist. Items let only
  // distribution lists into the queue, so the cast here does not fail.
  void Members(const PendingMembers& pending) {
    auto list = std::dynamic_pointer_cast<SimDistListItem>(pending.list);
    const json& members = *pending.members;
    for (size_t k = 0; k < members.size(); ++k) {
      std::string mp = pending.pointer + "/" + std::to_string(k);
      const json& m = members[k];
      Object(m, mp);
      Keys(
          m, mp,
          {"contact", "list", "entry", "name", "address", "type", "deleted", "gone", "unreadable"});
      Resolution r;
      // If a member gives several kinds of source, the order of these tests decides: a directory
      // entry, then a contact, then a list, and a plain address last.
      if (m.contains("entry")) {
        r = DirectoryMember(Text(m["entry"], mp + "/entry"), mp + "/entry");
      } else if (m.contains("contact") || m.contains("list")) {
        bool isContact = m.contains("contact");
        std::string ref =
            Text(isContact ? m["contact"] : m["list"], mp + (isContact ? "/contact" : "/list"));
        auto it = refs_.find(ref);
        if (it == refs_.end())
          Fail(mp, "no item has the id \"" + ref + "\"");
        if (isContact) {
          auto c = std::dynamic_pointer_cast<SimContactItem>(it->second);
          if (!c)
            Fail(mp + "/contact", "\"" + ref + "\" is not a contact");
          // Only the contact's first address counts: a contact that has just Email2Address is
          // refused below, though ContactNames would find it by name.
          r = {c->FieldText("FullName"), c->FieldText("Email1Address"),
               c->FieldText("Email1AddressType"), 1, c->EntryID()};
          if (r.address.empty())
            Fail(mp + "/contact", "the contact \"" + ref + "\" has no e-mail address");
        } else {
          auto l = std::dynamic_pointer_cast<SimDistListItem>(it->second);
          if (!l)
            Fail(mp + "/list", "\"" + ref + "\" is not a distribution list");
          // The same shape that ContactNames gives a list: no address, type "MAPIPDL", object kind
          // 2. The entry id is what leads to the list.
          r = {l->DLName(), "", "MAPIPDL", 2, l->EntryID()};
        }
      } else {
        r.address = HeaderText(Required(m, "address", mp), mp + "/address");
        r.name = m.contains("name") ? HeaderText(m["name"], mp + "/name") : r.address;
        if (m.contains("type"))
          r.addressType = HeaderText(m["type"], mp + "/type");
      }
      // The row is returned so that the fault marks below can be put on it before the list is
      // saved.
      RowPtr row = list->AddMemberRow(r);
      if (m.contains("deleted") && Bool(m["deleted"], mp + "/deleted"))
        row->props.SetBoolean(tags::kRowDeleted, true);
      if (m.contains("gone") && Bool(m["gone"], mp + "/gone")) {
        // Only kind 1, a contact in a store, can vanish behind the member. Nested lists (2) and
        // directory entries (3) are refused.
        if (r.objectKind != 1)
          Fail(mp + "/gone", "only a contact member can be gone");
        row->props.SetBoolean(tags::kRowContactGone, true);
      }
      if (m.contains("unreadable") && Bool(m["unreadable"], mp + "/unreadable"))
        row->props.SetBoolean(tags::kRowUnreadable, true);
    }
    // Items saved the list before it had members; without this second save the rows added here
    // would not be stored.
    list->SaveNow();
  }

  // A member that is an entry of the directory, by its id there.
  Resolution DirectoryMember(const std::string& id, const std::string& pointer) {
    // The directory is read on the first member that needs it and kept for the next ones. Parse
    // has already checked it, so its faults do not turn up here.
    if (!directory_) {
      if (!doc_.contains("address_book"))
        Fail(pointer, "the profile has no address_book");
      directory_ = AddressBook::FromJson(doc_["address_book"]);
    }
    for (const AbEntry& e : directory_->Entries()) {
      if (e.key == id)
        return Resolution{e.Name(), e.LegacyDn(), "EX", 3, e.entryId, e.Smtp()};
    }
    Fail(pointer, "the directory has no entry \"" + id + "\"");
  }

 public:
  // Lets go of the items made, so the stores can close.
  void Release() {
    // All three hold shared pointers to items, and a list with members can be in each of them, so
    // all must be cleared. Calling it twice does no harm.
    refs_.clear();
    pendingMembers_.clear();
    held_.clear();
  }
  // The folder that relative attachment paths start from; BuildFromText must set it before Stores
  // runs.
  fs::path baseFolder_;

 private:
  std::string text_;
  std::string source_;
  // The parsed description. PendingMembers points into it, so it stays unchanged after Parse.
  json doc_;
  std::map<std::string, int> lines_;
  // Items by the "id" the description gives them, for the members of lists. Items without an id
  // are in held_ alone.
  std::map<std::string, std::shared_ptr<ItemImpl>> refs_;
  std::vector<PendingMembers> pendingMembers_;
  std::vector<std::shared_ptr<ItemImpl>> held_;
  std::shared_ptr<AddressBook> directory_;
};

}  // namespace

std::shared_ptr<Profile> Profile::Build(const fs::path& folder, const fs::path& description) {
  std::string text = ReadFile(description);
  auto profile = BuildFromText(folder, text, description.string());
  return profile;
}

// Checks the description first, then builds in a temporary folder, renames that into place and
// opens the result. The target must not exist or must be empty.
std::shared_ptr<Profile> Profile::BuildFromText(const fs::path& folder, std::string_view text,
                                                std::string_view sourceName) {
  std::error_code ec;
  // If the look inside fails, is_empty answers false and the folder is refused as well.
  if (fs::exists(folder) && !fs::is_empty(folder, ec))
    throw ProfileError(folder.string() + ": the profile folder is not empty");
  Builder builder{std::string(text), std::string(sourceName)};
  // Empty for a source name without a folder part; relative attachment paths then count from the
  // working directory.
  builder.baseFolder_ = fs::path(std::string(sourceName)).parent_path();
  builder.Parse();
  ProfileSettings settings = builder.Settings();

  // Built beside the target and renamed into place at the end, so that a
  // fault leaves nothing half-made.
  fs::path partial = folder;
  // The text form of a GUID opens with a brace, so the eight characters after it are hex digits:
  // "demo" becomes something like "demo.partial-1A2B3C4D". The name differs from run to run, so
  // two builds of one target do not write into each other's folder.
  partial += ".partial-" + com::GUID::New().ToString().substr(1, 8);
  fs::create_directories(partial / "stores");
  std::vector<std::string> files;
  try {
    // The state and the temporary profile live in this block alone. Once the items are released,
    // leaving it lets go of the stores as well, so their files are closed before the rename;
    // Windows would not move a folder with open files in it.
    auto state = std::make_shared<SessionState>();
    state->settings = settings;
    builder.Stores(state, partial / "stores", files);
    // A profile on the temporary folder, used just to write profile.json through SaveSettings. The
    // one given to the caller comes from Open.
    Profile p;
    p.folder_ = partial;
    p.state_ = state;
    p.storeFiles_ = files;
    p.SaveSettings();
    if (std::string book = builder.AddressBookText(); !book.empty())
      WriteFileAtomically(partial / "address_book.json", book);
    builder.Release();
  } catch (...) {
    // By now the state has gone with the block, but the builder still holds items. They must go
    // before the files are removed, as an open file can block its removal.
    builder.Release();
    fs::remove_all(partial, ec);
    throw;
  }
  if (fs::exists(folder))
    fs::remove(folder, ec);  // only an empty folder goes
  fs::rename(partial, folder, ec);
  if (ec) {
    // Another program made the folder meanwhile, or it cannot be written.
    std::error_code ignored;
    // A second error code, so that the cleanup does not overwrite the rename's reason, which the
    // message below reports.
    fs::remove_all(partial, ignored);
    throw ProfileError(folder.string() + ": the profile cannot be put in place: " + ec.message());
  }
  // The new profile is read back from disk, so it goes through the same checks as any later
  // opening. This also sets what the build left out, such as the address book and the outgoing
  // folder.
  return Open(folder);
}

// Rewrites profile.json in full from the current settings; keys it does not know, added by hand,
// are lost. The stores are listed in the order of the session, as default_store is an index into
// that list.
void Profile::SaveSettings() const {
  json j = SettingsJson(state_->settings);
  j["stores"] = json::array();
  for (const auto& f : storeFiles_)
    j["stores"].push_back(f);
  j["default_store"] = state_->defaultStore;
  WriteFileAtomically(folder_ / "profile.json", j.dump(2) + "\n");
}

// Opens a profile folder: settings first, then the stores, then the directory if there is one.
// Unlike a description, profile.json may hold unknown keys, which are passed over.
std::shared_ptr<Profile> Profile::Open(const fs::path& folder) {
  fs::path file = folder / "profile.json";
  std::string text = ReadFile(file);
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw ProfileError(file.string() + ":" +
                       std::to_string(LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0)) +
                       ": not valid JSON");
  }
  auto profile = std::shared_ptr<Profile>(new Profile());
  profile->folder_ = folder;
  auto state = std::make_shared<SessionState>();
  // profile.json may have been edited by hand: its settings are held to
  // what a description may give, each fault reported at its line.
  const std::map<std::string, int> lines = JsonValueLines(text);
  const auto fail = [&](const std::string& pointer, const std::string& message) {
    auto it = lines.find(pointer);
    throw ProfileError(file.string() + ":" + std::to_string(it == lines.end() ? 1 : it->second) +
                       ": " + message);
  };
  // Hands the value back, so the check can stand inside the assignment.
  const auto noBreak = [&](const std::string& value, const std::string& pointer) {
    if (HasLineBreak(value))
      fail(pointer, kLineBreakRefused);
    return value;
  };
  try {
    ProfileSettings& s = state->settings;
    // A missing key keeps the default already in the settings. A value of the wrong JSON type
    // throws, and the handler below reports it by file, without a line.
    s.outlookVersion = j.value("outlook_version", s.outlookVersion);
    if (!IsOutlookVersion(s.outlookVersion))
      fail("/outlook_version", kVersionRefused);
    if (j.contains("editor")) {
      auto editor = EditorOf(j["editor"]);
      if (!editor)
        fail("/editor", kEditorRefused);
      s.editorType = *editor;
    }
    if (j.contains("user")) {
      s.userName = noBreak(j["user"].value("name", s.userName), "/user/name");
      s.userAddress = noBreak(j["user"].value("address", s.userAddress), "/user/address");
      s.userAddressType = j["user"].value("type", s.userAddressType);
    }
    s.locale = j.value("locale", s.locale);
    if (runtime::Locale::ByName(s.locale).name.empty())
      fail("/locale", "unknown locale \"" + s.locale + "\"");
    if (j.contains("clock")) {
      s.clock = ParseIsoDate(j["clock"].get<std::string>());
      if (!s.clock)
        fail("/clock", DateRefused());
    }
    const json accounts = j.value("accounts", json::array());
    for (size_t i = 0; i < accounts.size(); ++i) {
      const json& a = accounts[i];
      const std::string p = "/accounts/" + std::to_string(i);
      AccountSpec spec;
      // A missing field becomes an empty text here, whereas a description must give an account's
      // name and address.
      spec.displayName = noBreak(a.value("name", ""), p + "/name");
      spec.smtpAddress = noBreak(a.value("address", ""), p + "/address");
      spec.userName = noBreak(a.value("user", ""), p + "/user");
      // An unknown type word opens as POP3 and does not stop the profile, unlike in a description.
      spec.type = AccountTypeOf(a.value("type", "pop3")).value_or(outlook::OlAccountType::olPop3);
      s.accounts.push_back(spec);
    }
    // The list is required: without "stores" the access throws and becomes a ProfileError. The
    // state's stores and storeFiles_ grow in step, so SaveSettings can write the same list back.
    for (const auto& f : j.at("stores")) {
      std::string rel = f.get<std::string>();
      auto store = MessageStore::Open(folder / rel);
      store->SetFaults(&state->faults);
      state->stores.push_back(store);
      profile->storeFiles_.push_back(rel);
    }
    state->defaultStore = j.value("default_store", size_t{0});
    fs::path book = folder / "address_book.json";
    // BuildFromText writes this file only for a description with a directory. Without it the
    // address book stays unset and ResolveName looks at the contacts alone.
    if (fs::exists(book)) {
      try {
        state->addressBook = AddressBook::FromJson(json::parse(ReadFile(book)));
      } catch (const AddressBookError& e) {
        throw ProfileError(book.string() + ": " + e.Pointer() + ": " + e.what());
      }
    }
  } catch (const json::exception& e) {
    throw ProfileError(file.string() + ": " + e.what());
  } catch (const SqliteError& e) {
    // Errors of the database become a ProfileError too, so a caller has one type to handle for a
    // store that does not open.
    throw ProfileError(file.string() + ": " + e.what());
  }
  // The outgoing folder is only named here, not created.
  state->profileFolder = folder;
  state->outgoingFolder = folder / "outgoing";
  profile->state_ = state;
  return profile;
}

}  // namespace corvane::sim
