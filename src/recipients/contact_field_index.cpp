// The names of the ContactFieldIndex positions.
#include "recipients/contact_field_index.h"

#include "platform/com/com_error.h"

namespace corvane::recipients {

namespace {

// Written position by position so the order can be read against the
// enumeration; the test checks each named position against its name.
constexpr std::array<std::string_view, kContactFieldCount> kNames = {
    "strName",                       // 0
    "EMail1Address",                 // 1
    "LastName",                      // 2
    "FirstName",                     // 3
    "FullName",                      // 4
    "CompanyName",                   // 5
    "Title",                         // 6
    "Department",                    // 7
    "BusinessAddress",               // 8
    "MailingAddress",                // 9
    "EntryID",                       // 10
    "Categories",                    // 11
    "HomeAddress",                   // 12
    "NickName",                      // 13
    "JobTitle",                      // 14
    "AssistantName",                 // 15
    "AssistantTelephoneNumber",      // 16
    "Birthday",                      // 17
    "BusinessAddressCity",           // 18
    "BusinessAddressCountry",        // 19
    "BusinessAddressPostalCode",     // 20
    "BusinessAddressPostOfficeBox",  // 21
    "BusinessAddressState",          // 22
    "BusinessAddressStreet",         // 23
    "BusinessFaxNumber",             // 24
    "BusinessHomePage",              // 25
    "BusinessTelephoneNumber",       // 26
    "CompanyMainTelephoneNumber",    // 27
    "Email1AddressType",             // 28
    "Email1DisplayName",             // 29
    "HomeAddressCity",               // 30
    "HomeAddressCountry",            // 31
    "HomeAddressPostalCode",         // 32
    "HomeAddressPostOfficeBox",      // 33
    "HomeAddressState",              // 34
    "HomeAddressStreet",             // 35
    "HomeFaxNumber",                 // 36
    "HomeTelephoneNumber",           // 37
    "MailingAddressCity",            // 38
    "MailingAddressCountry",         // 39
    "MailingAddressPostalCode",      // 40
    "MailingAddressPostOfficeBox",   // 41
    "MailingAddressState",           // 42
    "MailingAddressStreet",          // 43
    "OfficeLocation",                // 44
    "Profession",                    // 45
    "Spouse",                        // 46
    "ManagerName",                   // 47
    "User1",                         // 48
    "User2",                         // 49
    "User3",                         // 50
    "User4",                         // 51
    "WebPage",                       // 52
    "Anniversary",                   // 53
    "Email2Address",                 // 54
    "Email2DisplayName",             // 55
    "Email3Address",                 // 56
    "Email3DisplayName",             // 57
    "MobileTelephoneNumber",         // 58
    "Email2AddressType",             // 59
    "Email3AddressType",             // 60
};

}  // namespace

// Hands out the table by reference, without a copy; it and the literals behind its views last as
// long as the program. The array size is fixed by kContactFieldCount: a name too many does not
// compile, but a name too few does, and leaves an empty view at the end. A new position therefore
// needs its enumerator, the count and its name changed together, in the same order.
const std::array<std::string_view, kContactFieldCount>& ContactFieldNames() {
  return kNames;
}

// Checks the index before the table is touched, since the array's own subscript does no checking.
// 0 gives "strName" and 60 gives "Email3AddressType", while -1 and 61 raise. The index is signed,
// so both ends need a test.
std::string_view ContactFieldName(int32_t index) {
  if (index < 0 || index > kContactFieldLast)
    throw com::ComError(com::err::kSubscriptOutOfRange);
  // The cast is sound only after the test above: -1 would turn into a very large position. The
  // view returned points at a literal, so the caller may keep it.
  return kNames[static_cast<size_t>(index)];
}

}  // namespace corvane::recipients
