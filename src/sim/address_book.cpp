// The profile's directory: reading it from a description and finding
// entries by name, address and entry id.
#include "sim/address_book.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/com/com_error.h"
#include "platform/outlook/address_book.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"
#include "sim/entry_id.h"

namespace corvane::sim {

namespace {

using json = nlohmann::json;
using namespace outlook::tags;

// These sixteen bytes follow the four flag bytes in each id that ExchangeEntryId builds. Changing
// one changes every directory entry id, and IndexOfEntryId would then find nothing for an id kept
// from before.
const uint8_t kDirectoryUid[16] = {0xDC, 0xA7, 0x40, 0xC8, 0xC0, 0x42, 0x10, 0x1A,
                                   0xB4, 0xB9, 0x08, 0x00, 0x2B, 0x2F, 0xE1, 0x82};

// Being noreturn lets the checks below end in a call to Bad with no return after it. The pointer
// is relative to the address_book object, so a fault in the object itself has an empty pointer.
[[noreturn]] void Bad(const std::string& pointer, const std::string& message) {
  throw AddressBookError(pointer, message);
}

std::string TextAt(const json& v, const std::string& p) {
  if (!v.is_string())
    Bad(p, "expected a text");
  return v.get<std::string>();
}

// Reads a tag written as 0x and eight hex digits, 0x3A4F001E for example. Text of another length
// or prefix gives nullopt, and the caller turns that into an error with its own pointer.
std::optional<PropTag> TagOfText(const std::string& s) {
  if (s.size() != 10 || (s.compare(0, 2, "0x") != 0 && s.compare(0, 2, "0X") != 0))
    return std::nullopt;
  try {
    size_t used = 0;
    unsigned long v = std::stoul(s.substr(2), &used, 16);
    // stoul stops quietly at the first character that is not a hex digit: for 0x12G40001 it reads
    // two characters and succeeds. Requiring all eight to be used rejects such text.
    if (used != 8)
      return std::nullopt;
    return PropTag(static_cast<uint32_t>(v));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The directory fields a user or list may give by name.
const std::map<std::string, PropTag>& NamedFields() {
  static const std::map<std::string, PropTag> fields = {
      {"first_name", PR_GIVEN_NAME},
      {"last_name", PR_SURNAME},
      {"title", PR_TITLE},
      {"department", PR_DEPARTMENT_NAME},
      {"company", PR_COMPANY_NAME},
      {"office", PR_OFFICE_LOCATION},
      {"phone", PR_BUSINESS_TELEPHONE_NUMBER},
      {"mobile", PR_MOBILE_TELEPHONE_NUMBER},
      {"street", PR_STREET_ADDRESS},
      {"city", PR_LOCALITY},
      {"state", PR_STATE_OR_PROVINCE},
      {"postal_code", PR_POSTAL_CODE},
      {"country", PR_COUNTRY},
  };
  return fields;
}

// Stores a value only when its JSON type fits the tag's own type; nothing is converted, so the
// text "5" for a long tag is an error. Multi-valued text needs a list, and a bad element is
// reported at its own position, such as /users/0/fields/0x800F101E/2.
void SetField(PropBag& bag, PropTag tag, const json& v, const std::string& p) {
  if (outlook::IsMultiTextType(tag.type)) {
    if (!v.is_array())
      Bad(p, "expected a list of texts for a multi-valued tag");
    std::vector<std::string> values;
    for (size_t i = 0; i < v.size(); ++i)
      values.push_back(TextAt(v[i], p + "/" + std::to_string(i)));
    bag.Set({tag, values});
  } else if (outlook::IsTextType(tag.type)) {
    bag.SetText(tag, TextAt(v, p));
  } else if (tag.type == PropType::Long && v.is_number_integer()) {
    bag.SetLong(tag, v.get<int32_t>());
  } else if (tag.type == PropType::Boolean && v.is_boolean()) {
    bag.SetBoolean(tag, v.get<bool>());
  } else {
    Bad(p, "the value does not fit the tag's type (text, long, boolean or list of texts)");
  }
}

}  // namespace

// Folds one code point at a time and steps by the byte length DecodeAt reports, so a multi-byte
// character is never split. The index keys and the look-up texts both pass through here; folding
// one side differently would make the look-ups miss.
std::string FoldedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    runtime::utf8::Append(out, runtime::utf8::Fold(runtime::utf8::DecodeAt(text, i, length)));
    i += length;
  }
  return out;
}

// Reads the bag without CheckRead, as do LegacyDn, Proxies and Smtp. BuildIndexes relies on that:
// it reads deleted and unreadable entries too, and must not raise for them.
std::string AbEntry::Name() const {
  return props.Text(PR_DISPLAY_NAME);
}

std::string AbEntry::LegacyDn() const {
  return props.Text(PR_EMAIL_ADDRESS);
}

// Find goes by property id alone, so the stored value may have another type, for instance when
// "fields" gave the same id with a single-text type. The variant is tested first, and a value that
// is not a list of texts counts as no proxies.
std::vector<std::string> AbEntry::Proxies() const {
  const Prop* p = props.Find(PR_EMS_AB_PROXY_ADDRESSES.id);
  if (p && std::holds_alternative<std::vector<std::string>>(p->value))
    return std::get<std::vector<std::string>>(p->value);
  return {};
}

std::string AbEntry::Smtp() const {
  std::string s = props.Text(PR_SMTP_ADDRESS);
  return s.empty() ? outlook::PrimaryProxyAddress(Proxies()) : s;
}

// The deleted test comes first, so a deleted entry raises the deleted error even for a tag that is
// also unreadable. Unreadable tags compare by id without the type: listing 0x39FE001E also blocks
// a read of 0x39FE001F.
void AbEntry::CheckRead(PropTag tag) const {
  if (deleted)
    throw com::ComError(kDeletedEntryError, "The entry no longer exists in the address book.",
                        "Microsoft Exchange Address Book");
  for (const auto& t : unreadable)
    if (t.id == tag.id)
      throw com::ComError(kNoAccessError, "The property " + t.ToString() + " cannot be read.",
                          "Microsoft Exchange Address Book");
}

// The header is 4 flag bytes, 16 UID bytes, 4 version bytes and 4 type bytes, 28 in all, then the
// DN and a closing zero byte. The DN "/" therefore gives 30 bytes. The type byte is 1 for a list
// and 0 otherwise, so a user and a list with the same DN still have different ids.
std::string ExchangeEntryId(std::string_view legacyDn, bool list) {
  std::vector<uint8_t> b(4, 0);
  b.insert(b.end(), kDirectoryUid, kDirectoryUid + 16);
  const uint8_t version[4] = {1, 0, 0, 0};
  b.insert(b.end(), version, version + 4);
  const uint8_t type[4] = {static_cast<uint8_t>(list ? 1 : 0), 0, 0, 0};
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), legacyDn.begin(), legacyDn.end());
  b.push_back(0);
  return HexEncode(b.data(), b.size());
}

// Works in two passes: the first builds every entry and records its id, the second turns member
// ids into indices. The first fault found throws, so a caller never receives a partly read book.
std::shared_ptr<AddressBook> AddressBook::FromJson(const json& j) {
  if (!j.is_object())
    Bad("", "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // An unknown key is an error, so a misspelt one is reported instead of being silently ignored.
    // A new key has to be added here, or to the entry check below, before it can be read.
    static const char* known[] = {"name", "organization", "site", "users", "lists"};
    if (std::find_if(std::begin(known), std::end(known),
                     [&](const char* k) { return it.key() == k; }) == std::end(known))
      Bad("/" + it.key(), "unknown key \"" + it.key() + "\"");
  }
  auto book = std::make_shared<AddressBook>();
  if (j.contains("name"))
    book->galName_ = TextAt(j["name"], "/name");
  std::string org = j.contains("organization") ? TextAt(j["organization"], "/organization")
                                               : std::string("Example");
  std::string site = j.contains("site") ? TextAt(j["site"], "/site") : std::string("First Site");

  // One map serves users and lists together, so a user and a list cannot share an id, and a member
  // reference needs no mark saying which kind it names.
  std::map<std::string, size_t> byKey;
  // The pointers refer into j itself, which is const and outlives this function's work; nothing is
  // copied.
  std::vector<std::pair<const json*, std::string>> pendingMembers;
  // Users are read before lists whatever their order in the JSON, so user indices come first in
  // entries_. That is also the order in which Match returns its hits.
  for (const char* part : {"users", "lists"}) {
    if (!j.contains(part))
      continue;
    const json& arr = j[part];
    std::string ap = std::string("/") + part;
    if (!arr.is_array())
      Bad(ap, "expected a list");
    bool list = std::string_view(part) == "lists";
    for (size_t i = 0; i < arr.size(); ++i) {
      const json& e = arr[i];
      std::string p = ap + "/" + std::to_string(i);
      if (!e.is_object())
        Bad(p, "expected an object");
      for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        // "members" is accepted for lists only, "kind" and the named directory fields for users
        // only. A list can still be given directory properties through "fields".
        bool ok = k == "id" || k == "name" || k == "alias" || k == "smtp" || k == "proxies" ||
                  k == "fields" || k == "deleted" || k == "unreadable" || k == "unresolvable" ||
                  (list ? k == "members" : k == "kind" || NamedFields().count(k) > 0);
        if (!ok)
          Bad(p + "/" + k, "unknown key \"" + k + "\"");
      }
      if (!e.contains("name"))
        Bad(p, "\"name\" is missing");
      AbEntry entry;
      entry.list = list;
      std::string name = TextAt(e["name"], p + "/name");
      if (runtime::Trim(name).empty())
        Bad(p + "/name", "the name is empty");
      // Without an alias the name serves, and spaces are removed either way: "Ann Lee" becomes
      // "AnnLee". That alias is also the id when none is given, so two entries named "Ann Lee"
      // with neither alias nor id are rejected as duplicates.
      std::string alias = e.contains("alias") ? TextAt(e["alias"], p + "/alias") : name;
      alias.erase(std::remove(alias.begin(), alias.end(), ' '), alias.end());
      entry.key = e.contains("id") ? TextAt(e["id"], p + "/id") : alias;
      if (byKey.count(entry.key))
        Bad(p + (e.contains("id") ? "/id" : "/name"), "the id \"" + entry.key + "\" is used twice");
      // With the default organization and site, the alias AnnLee gives /o=Example/ou=First
      // Site/cn=Recipients/cn=AnnLee. The entry id is computed from this same string further down.
      std::string dn = "/o=" + org + "/ou=" + site + "/cn=Recipients/cn=" + alias;
      entry.props.SetText(PR_DISPLAY_NAME, name);
      entry.props.SetText(PR_ACCOUNT, alias);
      entry.props.SetText(PR_EMAIL_ADDRESS, dn);
      entry.props.SetText(PR_ADDRTYPE, "EX");
      entry.props.SetLong(PR_OBJECT_TYPE, list ? outlook::MAPI_DISTLIST : outlook::MAPI_MAILUSER);
      entry.props.SetLong(outlook::tags::PR_DISPLAY_TYPE, list ? 1 : 0);
      std::vector<std::string> proxies;
      std::string smtp;
      if (e.contains("smtp")) {
        smtp = TextAt(e["smtp"], p + "/smtp");
        if (smtp.find('@') == std::string::npos)
          Bad(p + "/smtp", "\"" + smtp + "\" is not an SMTP address");
        entry.props.SetText(PR_SMTP_ADDRESS, smtp);
      }
      if (e.contains("proxies")) {
        const json& px = e["proxies"];
        if (!px.is_array())
          Bad(p + "/proxies", "expected a list");
        for (size_t k = 0; k < px.size(); ++k) {
          std::string t = TextAt(px[k], p + "/proxies/" + std::to_string(k));
          if (t.find(':') == std::string::npos)
            Bad(p + "/proxies/" + std::to_string(k),
                "a proxy address is \"TYPE:address\" (\"SMTP:\" marks the primary)");
          proxies.push_back(t);
        }
      }
      if (!smtp.empty() && outlook::PrimaryProxyAddress(proxies).empty())
        proxies.insert(proxies.begin(), "SMTP:" + smtp);
      if (!proxies.empty())
        entry.props.Set({outlook::tags::PR_EMS_AB_PROXY_ADDRESSES, proxies});
      for (const auto& [key, tag] : NamedFields())
        if (e.contains(key))
          entry.props.SetText(tag, TextAt(e[key], p + "/" + key));
      // Raw tags are applied after the standard properties and the named fields. The entry id is
      // still computed from dn, so giving PR_EMAIL_ADDRESS here does not change it.
      if (e.contains("fields")) {
        const json& f = e["fields"];
        if (!f.is_object())
          Bad(p + "/fields", "expected an object of \"0xTTTTTTTT\": value");
        for (auto it = f.begin(); it != f.end(); ++it) {
          auto tag = TagOfText(it.key());
          if (!tag)
            Bad(p + "/fields/" + it.key(), "\"" + it.key() + "\" is not a tag such as 0x3A4F001E");
          SetField(entry.props, *tag, it.value(), p + "/fields/" + it.key());
        }
      }
      // No list gets here, since the key check above rejects "kind" for lists. "user" needs no
      // branch of its own because userKind already starts at 0.
      if (e.contains("kind")) {
        const std::string kind = TextAt(e["kind"], p + "/kind");
        if (kind == "remote")
          entry.userKind = 5;
        else if (kind == "public_folder")
          entry.userKind = 2;
        else if (kind != "user")
          Bad(p + "/kind", "expected \"user\", \"remote\" or \"public_folder\"");
      }
      if (e.contains("deleted")) {
        if (!e["deleted"].is_boolean())
          Bad(p + "/deleted", "expected true or false");
        entry.deleted = e["deleted"].get<bool>();
      }
      // The boolean sets unresolvable, which keeps the entry out of both text indexes; the text
      // "address" sets addressUnresolvable, which removes only the legacy DN.
      if (e.contains("unresolvable")) {
        const json& u = e["unresolvable"];
        if (u.is_boolean())
          entry.unresolvable = u.get<bool>();
        else if (u.is_string() && u.get<std::string>() == "address")
          entry.addressUnresolvable = true;
        else
          Bad(p + "/unresolvable", "expected true, false or \"address\"");
      }
      if (e.contains("unreadable")) {
        const json& u = e["unreadable"];
        if (!u.is_array())
          Bad(p + "/unreadable", "expected a list of tags");
        for (size_t k = 0; k < u.size(); ++k) {
          std::string up = p + "/unreadable/" + std::to_string(k);
          auto tag = TagOfText(TextAt(u[k], up));
          if (!tag)
            Bad(up, "expected a tag such as 0x39FE001E");
          entry.unreadable.push_back(*tag);
        }
      }
      entry.entryId = ExchangeEntryId(dn, list);
      // The property holds the same bytes as entryId, so both forms of the id agree. The decoded
      // value is dereferenced unchecked because HexEncode has just produced that text.
      entry.props.SetBinary(
          PR_ENTRYID, *[&] {
            auto raw = HexDecode(entry.entryId);
            return std::optional<Bytes>(Bytes(raw->begin(), raw->end()));
          }());
      // The current size is the index push_back is about to give this entry. This must come before
      // the push_back below, which moves the entry, and its key with it, away.
      byKey[entry.key] = book->entries_.size();
      // Each list adds exactly one slot, a null pointer when it has no "members". The second pass
      // pairs slots with lists by position alone, so leaving one out would give later lists the
      // wrong members.
      if (list && e.contains("members"))
        pendingMembers.emplace_back(&e["members"], p + "/members");
      else if (list)
        pendingMembers.emplace_back(nullptr, p + "/members");
      book->entries_.push_back(std::move(entry));
    }
  }
  // Members refer to ids, so they resolve once every entry exists.
  size_t pending = 0;
  for (auto& entry : book->entries_) {
    if (!entry.list)
      continue;
    // The slot is taken before the null test, so a list without members still uses up its own.
    auto [members, p] = pendingMembers[pending++];
    if (!members)
      continue;
    if (!members->is_array())
      Bad(p, "expected a list of ids");
    for (size_t k = 0; k < members->size(); ++k) {
      std::string mp = p + "/" + std::to_string(k);
      std::string ref = TextAt((*members)[k], mp);
      auto it = byKey.find(ref);
      if (it == byKey.end())
        Bad(mp, "no user or list has the id \"" + ref + "\"");
      // Comparing addresses works because entries_ no longer grows at this point, so the
      // references into it stay put.
      if (&book->entries_[it->second] == &entry)
        Bad(mp, "a list cannot be its own member");
      entry.members.push_back(it->second);
    }
  }
  book->BuildIndexes();
  return book;
}

// Needs the complete entries_ and is run once, at the end of FromJson. The indexes store positions
// in entries_, so adding, removing or reordering entries afterwards would make them point at the
// wrong ones.
void AddressBook::BuildIndexes() {
  sortedByName_.resize(entries_.size());
  // The lower-case names are made once per entry, not on each comparison of the sort.
  std::vector<std::string> sortKeys(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    sortedByName_[i] = i;
    sortKeys[i] = runtime::LCase(entries_[i].Name());
  }
  // A stable sort keeps entries of equal name in description order, which makes the choice of the
  // first entry in ByAddress repeatable.
  std::stable_sort(sortedByName_.begin(), sortedByName_.end(),
                   [&](size_t a, size_t b) { return sortKeys[a] < sortKeys[b]; });
  for (size_t i = 0; i < entries_.size(); ++i) {
    const AbEntry& e = entries_[i];
    // Filled before the unresolvable test, so deleted and unresolvable entries can still be opened
    // by id. emplace keeps the first entry when two share an id, as two users with the same alias
    // but different "id" values do.
    byEntryId_.emplace(FoldedText(e.entryId), i);
    if (e.unresolvable)
      continue;
    std::vector<std::string> keys = {FoldedText(e.Name()), FoldedText(e.props.Text(PR_ACCOUNT)),
                                     FoldedText(e.Smtp())};
    if (!e.addressUnresolvable)
      keys.push_back(FoldedText(e.LegacyDn()));
    for (const auto& proxy : e.Proxies()) {
      auto colon = proxy.find(':');
      if (colon != std::string::npos)
        keys.push_back(FoldedText(proxy.substr(colon + 1)));
    }
    // An entry often has the same text twice, for instance an SMTP address that is also its
    // primary proxy. Without removing repeats its index would be stored twice under that key, and
    // Match would report one entry as two hits.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto& key : keys)
      if (!key.empty())
        byText_[key].push_back(i);
  }
  // The address look-up answers with the first entry in list order.
  for (size_t i : sortedByName_) {
    const AbEntry& e = entries_[i];
    if (e.unresolvable || e.deleted)
      continue;
    if (!e.addressUnresolvable && !e.LegacyDn().empty())
      byAddress_.emplace(FoldedText(e.LegacyDn()), i);
    if (!e.Smtp().empty())
      byAddress_.emplace(FoldedText(e.Smtp()), i);
  }
}

// The pointer leads into entries_, so it is valid only as long as the book itself lives.
const AbEntry* AddressBook::ByEntryId(std::string_view entryIdHex) const {
  auto i = IndexOfEntryId(entryIdHex);
  return i ? &entries_[*i] : nullptr;
}

std::optional<size_t> AddressBook::IndexOfEntryId(std::string_view entryIdHex) const {
  auto it = byEntryId_.find(FoldedText(entryIdHex));
  if (it == byEntryId_.end())
    return std::nullopt;
  return it->second;
}

// Several entries may share a text, so more than one index means an ambiguous name. Blank text
// matches nothing.
std::vector<size_t> AddressBook::Match(std::string_view text) const {
  std::string t = runtime::Trim(text);
  if (t.empty())
    return {};
  auto it = byText_.find(FoldedText(t));
  return it == byText_.end() ? std::vector<size_t>() : it->second;
}

// Blank text finds nothing, as BuildIndexes stores no empty address. Proxies other than the
// primary are not searched here; Match covers those.
std::optional<size_t> AddressBook::ByAddress(std::string_view text) const {
  auto it = byAddress_.find(FoldedText(runtime::Trim(text)));
  if (it == byAddress_.end())
    return std::nullopt;
  return it->second;
}

}  // namespace corvane::sim
