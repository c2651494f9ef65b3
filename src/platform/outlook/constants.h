// Outlook's enumerations with the platform's own numbers: object classes,
// default folders, item types, body formats, recipient and attachment types,
// save-as formats, and the "no date" value Outlook shows as 4501-01-01.
#pragma once

#include <cstdint>

#include "platform/com/variant.h"

namespace corvane::outlook {

// OlObjectClass: what an object's Class property answers.
enum class OlObjectClass : int32_t {
  // These numbers are separate from OlItemType's: a mail item is 43 here and 0 there, a contact 40
  // here and 2 there, so a cast between the two enums gives a wrong kind.
  olApplication = 0,
  olNamespace = 1,
  olFolder = 2,
  olRecipient = 4,
  olAttachment = 5,
  olAddressEntry = 8,
  olAppointment = 26,
  olContact = 40,
  olDocument = 41,
  olJournal = 42,
  olMail = 43,
  olNote = 44,
  olPost = 45,
  olReport = 46,
  olRemote = 47,
  olTask = 48,
  olTaskRequest = 49,
  olMeetingRequest = 53,
  olDistributionList = 69,
  olUserProperties = 38,
  olUserProperty = 39,
  olAccount = 105,
  olStore = 106,
  olPropertyAccessor = 112,
};

// OlDefaultFolders: the numbers of GetDefaultFolder.
enum class OlDefaultFolders : int32_t {
  // The numbers have gaps (6 is followed by 9), so a loop from the lowest to the highest meets
  // values that name no folder.
  olFolderDeletedItems = 3,
  olFolderOutbox = 4,
  olFolderSentMail = 5,
  olFolderInbox = 6,
  olFolderCalendar = 9,
  olFolderContacts = 10,
  olFolderJournal = 11,
  olFolderNotes = 12,
  olFolderTasks = 13,
  olFolderDrafts = 16,
  olPublicFoldersAllPublicFolders = 18,
  olFolderConflicts = 19,
  olFolderSyncIssues = 20,
  olFolderLocalFailures = 21,
  olFolderServerFailures = 22,
  olFolderJunk = 23,
  olFolderRssFeeds = 25,
  olFolderToDo = 28,
  olFolderManagedEmail = 29,
  olFolderSuggestedContacts = 30,
};

// OlItemType: what CreateItem makes and what a folder holds by default.
enum class OlItemType : int32_t {
  // Mail is zero, so a value-initialised OlItemType means mail rather than "not set".
  olMailItem = 0,
  olAppointmentItem = 1,
  olContactItem = 2,
  olTaskItem = 3,
  olJournalItem = 4,
  olNoteItem = 5,
  olPostItem = 6,
  olDistributionListItem = 7,
};

enum class OlBodyFormat : int32_t {
  olFormatUnspecified = 0,
  olFormatPlain = 1,
  olFormatHTML = 2,
  olFormatRichText = 3,
};

enum class OlMailRecipientType : int32_t {
  olOriginator = 0,
  olTo = 1,
  olCC = 2,
  olBCC = 3,
};

// No enumerator is zero, so a value-initialised OlAttachmentType matches none of them.
enum class OlAttachmentType : int32_t {
  olByValue = 1,
  olByReference = 4,
  olEmbeddeditem = 5,
  olOLE = 6,
};

enum class OlUserPropertyType : int32_t {
  olOutlookInternal = 0,
  olText = 1,
  olNumber = 3,
  olDateTime = 5,
  olYesNo = 6,
  olDuration = 7,
  olKeywords = 11,
  olPercent = 12,
  olCurrency = 14,
  olFormula = 18,
  olCombination = 19,
  olInteger = 20,
};

enum class OlSaveAsType : int32_t {
  olTXT = 0,
  olRTF = 1,
  olTemplate = 2,
  olMSG = 3,
  olDoc = 4,
  olHTML = 5,
  olVCard = 6,
  olVCal = 7,
  olICal = 8,
  olMSGUnicode = 9,
  olMHTML = 10,
};

// Zero is olSave, so a value-initialised argument saves; it is not a neutral choice.
enum class OlInspectorClose : int32_t {
  olSave = 0,
  olDiscard = 1,
  olPromptForSave = 2,
};

// olNotExchange sits between Exchange kinds: a test for values below 3 would miss
// olExchangeAdditionalMailbox at 4. Compare with olNotExchange itself.
enum class OlExchangeStoreType : int32_t {
  olPrimaryExchangeMailbox = 0,
  olExchangeMailbox = 1,
  olExchangePublicFolder = 2,
  olNotExchange = 3,
  olExchangeAdditionalMailbox = 4,
};

enum class OlAccountType : int32_t {
  olExchange = 0,
  olImap = 1,
  olPop3 = 2,
  olHttp = 3,
  olEas = 4,
  olOtherAccount = 5,
};

// Numbered in bands: Exchange entries 0 to 5, Outlook's own 10 and 11, then LDAP, SMTP and other.
enum class OlAddressEntryUserType : int32_t {
  olExchangeUserAddressEntry = 0,
  olExchangeDistributionListAddressEntry = 1,
  olExchangePublicFolderAddressEntry = 2,
  olExchangeAgentAddressEntry = 3,
  olExchangeOrganizationAddressEntry = 4,
  olExchangeRemoteUserAddressEntry = 5,
  olOutlookContactAddressEntry = 10,
  olOutlookDistributionListAddressEntry = 11,
  olLdapAddressEntry = 20,
  olSmtpAddressEntry = 30,
  olOtherAddressEntry = 40,
};

// MAPI access rights of a folder (PR_ACCESS).
namespace access {
// Each right is one bit, so rights combine with | and are tested with &: kModify | kRead is 0x03.
inline constexpr int32_t kModify = 0x01;
inline constexpr int32_t kRead = 0x02;
inline constexpr int32_t kDelete = 0x04;
inline constexpr int32_t kCreateHierarchy = 0x08;
inline constexpr int32_t kCreateContents = 0x10;
inline constexpr int32_t kCreateAssociated = 0x20;
// The six bits above together: 1 + 2 + 4 + 8 + 16 + 32 = 63. It is written out, so a new right
// must be added here too.
inline constexpr int32_t kAll = 0x3F;
}  // namespace access

// Outlook's "none" date, 4501-01-01 00:00, as an automation date serial.
inline constexpr double kNoDateSerial = 949998.0;
inline constexpr com::Date kNoDate{kNoDateSerial};
// Anything from the sentinel on counts as no date, so 949998.5 does as well, while 949997.0 is a
// real date. A serial of 0 is also a real date, not an unset one.
inline bool IsNoDate(com::Date d) {
  return d.serial >= kNoDateSerial;
}

}  // namespace corvane::outlook
