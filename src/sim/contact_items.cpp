// The stand-in's contacts and distribution lists.
#include "sim/contact_items.h"

#include <unordered_map>

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/conversions.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using outlook::tags::PR_DISPLAY_NAME;
using outlook::tags::PR_SUBJECT;

// Keeps a contact's fields as MAPI properties found by name, and a distribution list's members as
// recipient rows. One table maps contact field names to property tags, and the typed accessors as
// well as the by-name GetBuiltIn and SetBuiltIn go through it. Names outside it fall through to
// ItemImpl. A contact's missing names are worked out on reading and partly written down by
// BeforeSave. List members are counted and looked up without detached rows.
constexpr PropType U = PropType::Unicode;

// Built once, on the first call, and shared from then on. The keys are folded with FoldName, so a
// lookup has to fold its name the same way. Accessors in this file dereference the result of
// ContactFieldTag for fixed names, so removing or renaming such an entry breaks them.
const std::unordered_map<std::string, PropTag>& FieldTable() {
  static const std::unordered_map<std::string, PropTag> table = [] {
    const std::pair<const char*, PropTag> fields[] = {
        {"FirstName", {0x3A06, U}},
        {"LastName", {0x3A11, U}},
        {"MiddleName", {0x3A44, U}},
        {"FullName", {0x3001, U}},
        {"Title", {0x3A45, U}},
        {"Suffix", {0x3A05, U}},
        {"Initials", {0x3A0A, U}},
        {"NickName", {0x3A4F, U}},
        {"FileAs", {0x8005, U}},
        {"CompanyName", {0x3A16, U}},
        {"Department", {0x3A18, U}},
        {"JobTitle", {0x3A17, U}},
        {"OfficeLocation", {0x3A19, U}},
        {"Profession", {0x3A46, U}},
        {"ManagerName", {0x3A4E, U}},
        {"AssistantName", {0x3A30, U}},
        {"Spouse", {0x3A48, U}},
        {"Children", {0x3A58, U}},
        {"Hobby", {0x3A43, U}},
        {"Language", {0x3A0C, U}},
        {"ReferredBy", {0x3A47, U}},
        {"Account", {0x3A00, U}},
        {"CustomerID", {0x3A4A, U}},
        {"GovernmentIDNumber", {0x3A07, U}},
        {"Email1Address", {0x8083, U}},
        {"Email1AddressType", {0x8082, U}},
        {"Email1DisplayName", {0x8080, U}},
        {"Email2Address", {0x8093, U}},
        {"Email2AddressType", {0x8092, U}},
        {"Email2DisplayName", {0x8090, U}},
        {"Email3Address", {0x80A3, U}},
        {"Email3AddressType", {0x80A2, U}},
        {"Email3DisplayName", {0x80A0, U}},
        {"BusinessAddress", {0x801B, U}},
        {"BusinessAddressStreet", {0x8045, U}},
        {"BusinessAddressCity", {0x8046, U}},
        {"BusinessAddressState", {0x8047, U}},
        {"BusinessAddressPostalCode", {0x8048, U}},
        {"BusinessAddressCountry", {0x8049, U}},
        {"BusinessAddressPostOfficeBox", {0x804A, U}},
        {"HomeAddress", {0x801A, U}},
        {"HomeAddressStreet", {0x3A5D, U}},
        {"HomeAddressCity", {0x3A59, U}},
        {"HomeAddressState", {0x3A5C, U}},
        {"HomeAddressPostalCode", {0x3A5B, U}},
        {"HomeAddressCountry", {0x3A5A, U}},
        {"HomeAddressPostOfficeBox", {0x3A5E, U}},
        {"MailingAddress", {0x3A15, U}},
        {"MailingAddressStreet", {0x3A29, U}},
        {"MailingAddressCity", {0x3A27, U}},
        {"MailingAddressState", {0x3A28, U}},
        {"MailingAddressPostalCode", {0x3A2A, U}},
        {"MailingAddressCountry", {0x3A26, U}},
        {"MailingAddressPostOfficeBox", {0x3A2B, U}},
        {"OtherAddress", {0x801C, U}},
        {"BusinessTelephoneNumber", {0x3A08, U}},
        {"Business2TelephoneNumber", {0x3A1B, U}},
        {"HomeTelephoneNumber", {0x3A09, U}},
        {"Home2TelephoneNumber", {0x3A2F, U}},
        {"MobileTelephoneNumber", {0x3A1C, U}},
        {"AssistantTelephoneNumber", {0x3A2E, U}},
        {"CompanyMainTelephoneNumber", {0x3A57, U}},
        {"PrimaryTelephoneNumber", {0x3A1A, U}},
        {"OtherTelephoneNumber", {0x3A1F, U}},
        {"PagerNumber", {0x3A21, U}},
        {"BusinessFaxNumber", {0x3A24, U}},
        {"HomeFaxNumber", {0x3A25, U}},
        {"OtherFaxNumber", {0x3A23, U}},
        {"BusinessHomePage", {0x3A51, U}},
        {"PersonalHomePage", {0x3A50, U}},
        {"WebPage", {0x802B, U}},
        {"User1", {0x804F, U}},
        {"User2", {0x8050, U}},
        {"User3", {0x8051, U}},
        {"User4", {0x8052, U}},
        {"Birthday", {0x3A42, PropType::SysTime}},
        {"Anniversary", {0x3A41, PropType::SysTime}},
    };
    std::unordered_map<std::string, PropTag> t;
    for (const auto& [name, tag] : fields)
      t[com::FoldName(name)] = tag;
    return t;
  }();
  return table;
}

// Empty parts are skipped along with their space: "", "Ann", "", "Lee", "" gives "Ann Lee".
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty())
      continue;
    if (!out.empty())
      out += ' ';
    out += p;
  }
  return out;
}

}  // namespace

// Returns nullopt for a name that is not a contact field, which GetBuiltIn and SetBuiltIn take as
// the sign to ask the base class.
std::optional<PropTag> ContactFieldTag(std::string_view name) {
  auto it = FieldTable().find(com::FoldName(name));
  if (it == FieldTable().end())
    return std::nullopt;
  return it->second;
}

// A stored value wins over a derived one. Only when the property is absent are the full name, and
// an address type or display name, worked out from other fields; any other absent field reads as
// empty text. An unknown name raises kObjectNotFound.
std::string SimContactItem::FieldText(std::string_view name) const {
  ReadCheck(name);
  auto tag = ContactFieldTag(name);
  if (!tag)
    outlook::Raise(outlook::err::kObjectNotFound,
                   "The property \"" + std::string(name) + "\" is unknown.");
  const auto& p = Data().props;
  if (p.Find(*tag))
    return p.Text(*tag);
  // Values Outlook derives when they were never set.
  if (com::NamesEqual(name, "FullName")) {
    // The dereference needs no test because the five names used below are in the table.
    auto t = [&](const char* f) { return p.Text(*ContactFieldTag(f)); };
    return Join({t("Title"), t("FirstName"), t("MiddleName"), t("LastName"), t("Suffix")});
  }
  for (int n = 1; n <= 3; ++n) {
    std::string prefix = "Email" + std::to_string(n);
    std::string address = p.Text(*ContactFieldTag(prefix + "Address"));
    // Without an address the slot has no type or display name to derive, so both read as empty.
    if (address.empty())
      continue;
    if (com::NamesEqual(name, prefix + "AddressType"))
      return "SMTP";
    if (com::NamesEqual(name, prefix + "DisplayName")) {
      // Goes through FieldText so that a full name that was never stored is itself derived. The
      // recursion ends there, since the FullName branch returns before this loop.
      std::string full = FieldText("FullName");
      return full.empty() ? address : full + " (" + address + ")";
    }
  }
  return {};
}

// Takes text fields only: a date field such as Birthday raises the same error as an unknown name.
// SetBuiltIn therefore sends dates to SetTimeProp.
void SimContactItem::SetFieldText(std::string_view name, std::string_view value) {
  auto tag = ContactFieldTag(name);
  if (!tag || tag->type != U)
    outlook::Raise(outlook::err::kObjectNotFound,
                   "The property \"" + std::string(name) + "\" is unknown.");
  // Erasing instead of storing empty text makes the property absent, so FieldText derives it
  // again: clearing FullName brings back the name joined from its parts.
  if (value.empty())
    Change().props.Erase(tag->id);
  else
    SetTextProp(*tag, value);
}

#define CORVANE_SIM_TEXT_FIELD(F)                       \
  std::string SimContactItem::F() const {               \
    return FieldText(#F);                               \
  }                                                     \
  void SimContactItem::Set##F(std::string_view value) { \
    SetFieldText(#F, value);                            \
  }
// Each accessor passes its own name as text, so a name in the list but not in FieldTable still
// compiles and raises kObjectNotFound when called. The date accessors below dereference the tag
// without a test, so their names must be in the table.
CORVANE_CONTACT_TEXT_FIELDS(CORVANE_SIM_TEXT_FIELD)
#undef CORVANE_SIM_TEXT_FIELD

#define CORVANE_SIM_DATE_FIELD(F)                \
  com::Date SimContactItem::F() const {          \
    ReadCheck(#F);                               \
    return TimeProp(*ContactFieldTag(#F));       \
  }                                              \
  void SimContactItem::Set##F(com::Date value) { \
    SetTimeProp(*ContactFieldTag(#F), value);    \
  }
CORVANE_CONTACT_DATE_FIELDS(CORVANE_SIM_DATE_FIELD)
#undef CORVANE_SIM_DATE_FIELD

bool SimContactItem::GetBuiltIn(std::string_view name, com::Variant& out) const {
  // The tag's type picks the kind of variant: dates come out as dates, everything else as text,
  // including derived values.
  if (auto tag = ContactFieldTag(name)) {
    if (tag->type == PropType::SysTime)
      out = TimeProp(*tag);
    else
      out = FieldText(name);
    return true;
  }
  return ItemImpl::GetBuiltIn(name, out);
}

// The value is converted to the type of the field first, so a caller may pass, for example, a
// number for a text field.
bool SimContactItem::SetBuiltIn(std::string_view name, const com::Variant& value) {
  if (auto tag = ContactFieldTag(name)) {
    if (tag->type == PropType::SysTime)
      SetTimeProp(*tag, runtime::CDate(value));
    else
      SetFieldText(name, runtime::CStr(value));
    return true;
  }
  return ItemImpl::SetBuiltIn(name, value);
}

// Fills in only what is absent, so names set by the caller are kept. The full name is read through
// FieldText and may be the joined one.
void SimContactItem::BeforeSave() {
  auto& p = Change().props;
  std::string full = FieldText("FullName");
  if (!p.Find(PR_DISPLAY_NAME) && !full.empty())
    p.SetText(PR_DISPLAY_NAME, full);
  // Unlike the display name, the subject is written even when the full name is empty.
  if (!p.Find(PR_SUBJECT))
    p.SetText(PR_SUBJECT, full);
  auto fileAs = *ContactFieldTag("FileAs");
  if (!p.Find(fileAs)) {
    std::string last = p.Text(*ContactFieldTag("LastName"));
    std::string first = p.Text(*ContactFieldTag("FirstName"));
    // With both names present this gives "Lee, Ann"; with either missing it falls back to the full
    // name, and if that is empty too, nothing is stored.
    std::string value = !last.empty() && !first.empty() ? last + ", " + first : full;
    if (!value.empty())
      p.SetText(fileAs, value);
  }
}

// ---- SimDistListItem ----

std::string SimDistListItem::DLName() const {
  ReadCheck("DLName");
  return TextProp(tags::kDLName);
}

// Writes the same name to three properties, so the list's own name, its subject and its display
// name stay equal.
void SimDistListItem::SetDLName(std::string_view name) {
  auto& p = Change().props;
  p.SetText(tags::kDLName, name);
  p.SetText(PR_SUBJECT, name);
  p.SetText(PR_DISPLAY_NAME, name);
}

int32_t SimDistListItem::MemberCount() const {
  ReadCheck("MemberCount");
  int32_t n = 0;
  // Detached rows are left out, matching the walk in GetMember.
  for (const auto& r : Data().recipients)
    n += r->detached ? 0 : 1;
  return n;
}

outlook::RecipientPtr SimDistListItem::GetMember(int32_t index) {
  CheckLive();
  // A row that is detached leaves the rows at once (RemoveMember and the
  // recipients' Delete erase it), so member i is row i, found without a
  // walk: a list of thousands of members is read member by member. The
  // count in place covers a detached row still there.
  const auto& rows = Data().recipients;
  // The test for index >= 1 has to come first: members count from 1, and zero or a negative number
  // would turn into a huge size_t in the cast.
  if (index >= 1 && static_cast<size_t>(index) <= rows.size() &&
      !rows[static_cast<size_t>(index - 1)]->detached)
    return std::make_shared<RecipientImpl>(Self(), StatePtr(), rows[static_cast<size_t>(index - 1)],
                                           true);
  if (index >= 1) {
    int32_t n = 0;
    for (const auto& r : Data().recipients) {
      if (!r->detached && ++n == index)
        return std::make_shared<RecipientImpl>(Self(), StatePtr(), r, true);
    }
  }
  // Reached for zero, for negative numbers and for an index past the last row.
  outlook::RaiseIndexOutOfBounds();
}

void SimDistListItem::AddMember(const outlook::RecipientPtr& recipient) {
  CheckLive();
  // A null recipient, or one of another implementation, gives a null r and raises the same error
  // as an unresolved one.
  auto r = std::dynamic_pointer_cast<RecipientImpl>(recipient);
  if (!r || !r->Resolved())
    outlook::Raise(outlook::err::kOperationFailed, "The member must be a resolved recipient.");
  auto row = std::make_shared<Row>(Row{r->RowRef()->props});
  // To, Cc or Bcc says how a recipient gets a message and means nothing for a member of a list.
  row->props.Erase(outlook::tags::PR_RECIPIENT_TYPE.id);
  Change().recipients.push_back(row);
}

// Finds the member by display name and address, not by row, so a recipient obtained elsewhere can
// name the member to remove. A null recipient is ignored, and nothing happens when no row matches.
void SimDistListItem::RemoveMember(const outlook::RecipientPtr& recipient) {
  CheckLive();
  if (!recipient)
    return;
  std::string name = recipient->Name();
  std::string address = recipient->Address();
  auto& rows = Change().recipients;
  for (auto& row : rows) {
    if (row->detached)
      continue;
    if (row->props.Text(PR_DISPLAY_NAME) == name &&
        row->props.Text(outlook::tags::PR_EMAIL_ADDRESS) == address) {
      // The mark is set before the row leaves the list, so a holder of the same RowPtr can tell
      // that it is gone. Only the first match is marked; a duplicate member stays.
      row->detached = true;
      break;
    }
  }
  std::erase_if(rows, [](const RowPtr& r) { return r->detached; });
}

// Adds a member straight from a Resolution, without the recipient object that AddMember requires.
// The row returned is the one now in the list, so later changes to it change the member.
RowPtr SimDistListItem::AddMemberRow(const Resolution& member) {
  auto row = std::make_shared<Row>();
  ApplyResolution(row->props, member);
  Change().recipients.push_back(row);
  return row;
}

bool SimDistListItem::GetBuiltIn(std::string_view name, com::Variant& out) const {
  if (com::NamesEqual(name, "DLName"))
    out = TextProp(tags::kDLName);
  else if (com::NamesEqual(name, "MemberCount"))
    out = MemberCount();
  else
    return ItemImpl::GetBuiltIn(name, out);
  return true;
}

bool SimDistListItem::SetBuiltIn(std::string_view name, const com::Variant& value) {
  // DLName is the only name handled here; MemberCount follows from the rows and is passed on to
  // the base class like other names.
  if (com::NamesEqual(name, "DLName")) {
    SetDLName(runtime::CStr(value));
    return true;
  }
  return ItemImpl::SetBuiltIn(name, value);
}

}  // namespace corvane::sim
