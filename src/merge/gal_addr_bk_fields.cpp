// The Exchange user's values of the Outlook contact fields, its address
// block, and the personalisation of one text for the user.
#include "merge/gal_addr_bk.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "merge/corvane_merge.h"
#include "platform/com/variant.h"
#include "platform/forms/list_view.h"
#include "platform/outlook/property_accessor.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

using outlook::ExchangeUser;
using Reader = std::function<std::string(ExchangeUser&)>;

constexpr int16_t kFirstListed = 1;
constexpr int16_t kLastListed = 60;
constexpr int16_t kEntryIdIndex = 10;
constexpr int16_t kCategoriesIndex = 11;

// A directory property read through the entry's property accessor.
Reader Prop(std::string_view tag) {
  std::string schema = std::string(outlook::kProptagNamespace) + std::string(tag);
  return [schema](ExchangeUser& user) {
    auto accessor = user.PropertyAccessor();
    if (!accessor)
      return std::string();
    return runtime::CStr(accessor->GetProperty(schema));
  };
}

Reader Member(std::string (ExchangeUser::*member)() const) {
  return [member](ExchangeUser& user) { return (user.*member)(); };
}

std::string Block(ExchangeUser& user) {
  return GALAddrBkAddressBlock(user);
}

const Reader& Country() {
  static const Reader reader = Prop("0x3A26001E");
  return reader;
}

// The field table, by upper-cased field name. Names not in it are empty.
const std::unordered_map<std::string, Reader>& FieldTable() {
  static const std::unordered_map<std::string, Reader> table = {
      {"EMAIL1ADDRESS", Member(&ExchangeUser::PrimarySmtpAddress)},
      {"LASTNAME", Member(&ExchangeUser::LastName)},
      {"FIRSTNAME", Member(&ExchangeUser::FirstName)},
      {"FULLNAME", Member(&ExchangeUser::Name)},
      {"COMPANYNAME", Member(&ExchangeUser::CompanyName)},
      {"DEPARTMENT", Member(&ExchangeUser::Department)},
      {"BUSINESSADDRESS", Block},
      {"MAILINGADDRESS", Block},
      {"JOBTITLE", Member(&ExchangeUser::JobTitle)},
      {"ASSISTANTNAME", Member(&ExchangeUser::AssistantName)},
      {"BUSINESSADDRESSCITY", Member(&ExchangeUser::City)},
      {"BUSINESSADDRESSCOUNTRY", Country()},
      {"BUSINESSADDRESSPOSTALCODE", Member(&ExchangeUser::PostalCode)},
      {"BUSINESSADDRESSSTATE", Member(&ExchangeUser::StateOrProvince)},
      {"BUSINESSADDRESSSTREET", Member(&ExchangeUser::StreetAddress)},
      {"BUSINESSFAXNUMBER", Prop("0x3A23001E")},
      {"BUSINESSTELEPHONENUMBER", Member(&ExchangeUser::BusinessTelephoneNumber)},
      {"COMPANYMAINTELEPHONENUMBER", Member(&ExchangeUser::BusinessTelephoneNumber)},
      {"EMAIL1ADDRESSTYPE", Prop("0x3002001E")},
      {"EMAIL1DISPLAYNAME", Prop("0x3001001E")},
      {"HOMETELEPHONENUMBER", Prop("0x3A09001E")},
      {"MAILINGADDRESSCITY", Member(&ExchangeUser::City)},
      {"MAILINGADDRESSCOUNTRY", Country()},
      {"MAILINGADDRESSPOSTALCODE", Member(&ExchangeUser::PostalCode)},
      {"MAILINGADDRESSSTATE", Member(&ExchangeUser::StateOrProvince)},
      {"MAILINGADDRESSSTREET", Member(&ExchangeUser::StreetAddress)},
      {"OFFICELOCATION", Member(&ExchangeUser::OfficeLocation)},
      {"MOBILETELEPHONENUMBER", Member(&ExchangeUser::MobileTelephoneNumber)},
  };
  return table;
}

std::string ReadOrEmpty(const Reader& reader, ExchangeUser& user) {
  try {
    return reader(user);
  } catch (...) {
    return "";
  }
}

}  // namespace

std::string GALAddrBkAddressBlock(ExchangeUser& user) {
  std::string block = ReadOrEmpty(Member(&ExchangeUser::StreetAddress), user);
  const auto append = [&](const char* before, const Reader& reader) {
    const std::string part = ReadOrEmpty(reader, user);
    if (!part.empty())
      block += before + part;
  };
  append("\r\n", Member(&ExchangeUser::PostalCode));
  append(" ", Member(&ExchangeUser::City));
  append(" ", Member(&ExchangeUser::StateOrProvince));
  append("\r\n", Country());
  return block;
}

std::string GALAddrBkFieldValue(const std::string& fieldName, ExchangeUser& user) {
  const auto& table = FieldTable();
  const auto found = table.find(runtime::UCase(fieldName));
  if (found == table.end())
    return "";
  return ReadOrEmpty(found->second, user);
}

std::string GALAddrBkDoCorvane(const std::string& text, const std::string& strField1,
                               const std::string& strField2, const std::string& strCriteria,
                               const std::string& strField1Val, ExchangeUser& user,
                               MergedText kind) {
  MergePieces pieces{{text, false}};
  ApplyCaseBy([&user](const std::string& name) { return GALAddrBkFieldValue(name, user); }, pieces,
              strField1, strField2, strCriteria, strField1Val, kind);
  return Flatten(pieces);
}

std::vector<std::string> GALAddrBkListedNames(wizard::frmWizard& wizard,
                                              const std::vector<std::string>& fieldIndexes) {
  std::vector<std::string> names;
  for (const std::string& entry : fieldIndexes) {
    try {
      int32_t index = runtime::CInt(com::Variant(entry));
      if (index < kFirstListed || index > kLastListed || index == kEntryIdIndex ||
          index == kCategoriesIndex)
        continue;
      names.push_back(wizard.varFieldList_GetItem(index));
    } catch (...) {
      // An entry that names no field leaves its markers as they are.
    }
  }
  return names;
}

std::vector<std::string> GALAddrBkValues(const std::vector<std::string>& names, ExchangeUser& user,
                                         MergedText kind) {
  std::vector<std::string> values;
  values.reserve(names.size());
  for (const std::string& name : names)
    values.push_back(ValueAs(GALAddrBkFieldValue(name, user), kind,
                             kind == MergedText::Html && IsAddressField(name)));
  return values;
}

std::string GALAddrBkCorvane(wizard::frmWizard& wizard, const std::string& text, MergedText kind,
                             ExchangeUser& user, const std::vector<std::string>& fieldIndexes,
                             bool spellCheck) {
  const FieldValueOf valueOf = [&user](const std::string& name) {
    return GALAddrBkFieldValue(name, user);
  };
  MergePieces pieces{{text, false}};
  forms::ListItems& cases = wizard.lstVReplaceFields.ListItems();
  for (int32_t i = 1; i <= cases.Count(); ++i) {
    const forms::ListItem& c = *cases.Item(i);
    if (c.Checked)
      ApplyCaseBy(valueOf, pieces, c.SubItems(1), c.SubItems(5), c.SubItems(2), c.SubItems(3),
                  kind);
  }

  const std::vector<std::string> names = GALAddrBkListedNames(wizard, fieldIndexes);
  const std::vector<std::string> values = GALAddrBkValues(names, user, kind);
  return RenderPieces(pieces, TemplateFields(names, spellCheck), values);
}

}  // namespace corvane::merge
