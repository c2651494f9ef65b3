// The member fields' tags.
#include "recipients/dist_list_fields.h"

#include <array>

#include "recipients/contact_field_index.h"

namespace corvane::recipients {

namespace {

// By ContactFieldIndex; 0 where the field is not read by tag.
constexpr std::array<uint32_t, kContactFieldCount> kTags = {
    0,  // 0 strName
    0,  // 1 EMail1Address
    kTagSurname,
    kTagGivenName,
    0,  // 4 FullName
    kTagCompanyName,
    kTagDisplayNamePrefix,
    0x3A18001E,  // 7 Department
    0x801B001E,  // 8 BusinessAddress (not "EX")
    0x3A15001E,  // 9 MailingAddress (not "EX")
    0,           // 10 EntryID
    0x9001001E,  // 11 Categories
    0x801A001E,  // 12 HomeAddress (not "EX")
    0x3A4F001E,
    0x3A17001E,
    0x3A30001E,
    0x3A2E001E,
    0x3A42001E,
    0x3A27001E,
    0x3A26001E,
    0x3A2A001E,
    0x804A001E,
    0x3A28001E,
    0x8045001E,
    0x3A23001E,
    0x3A51001E,
    0x3A08001E,
    0x3A57001E,
    0x8082001E,
    0x8080001E,
    0x3A59001E,
    0x3A5A001E,
    0x3A5B001E,
    0x3A5E001E,
    0x3A5C001E,
    0x3A5D001E,
    0x3A25001E,
    0x3A09001E,
    0x3A27001E,
    0x3A26001E,
    0x3A2A001E,
    0x3A2B001E,
    0x3A28001E,
    0x3A29001E,
    0x3A19001E,
    0x3A46001E,
    0x3A48001E,
    0x3A4E001E,
    0x804F001E,
    0x8050001E,
    0x8051001E,
    0x8052001E,
    0x802B001E,
    0x3A41001E,
    0x8093001E,
    0x8090001E,
    0x80A3001E,
    0x80A0001E,
    0x3A1C001E,
    0x8092001E,
    0x80A2001E,
};

// Every position has its entry (a short list would leave the last ones 0).
static_assert(kTags[kContactFieldLast] == 0x80A2001E);

constexpr uint32_t kTagOfficeLocation = 0x3A19001E;
constexpr uint32_t kTagStreetAddress = 0x3A29001E;

}  // namespace

uint32_t DistListFieldTag(int32_t index, bool exchangeEntry) {
  if (index < 0 || index >= kContactFieldCount)
    return 0;
  if (exchangeEntry) {
    if (index == cfiBusinessAddress)
      return kTagOfficeLocation;
    if (index == cfiMailingAddress || index == cfiHomeAddress)
      return kTagStreetAddress;
  }
  return kTags[static_cast<size_t>(index)];
}

}  // namespace corvane::recipients
