// Forward declarations of Outlook's object model and the shared-pointer names
// the interfaces pass around, so headers can name each other cheaply.
#pragma once

#include <memory>

namespace corvane::outlook {

// These types are incomplete here: their shared pointers can be declared, copied and returned, but
// calling a member or converting to a base pointer needs the header that defines the class.
class Account;
class Accounts;
class AddressEntries;
// Base of ExchangeUser and ExchangeDistributionList; passing either as an AddressEntryPtr compiles
// only with address_book.h included.
class AddressEntry;
class AddressList;
class AddressLists;
class Application;
class Attachment;
class Attachments;
class ContactItem;
class DistListItem;
class ExchangeDistributionList;
class ExchangeUser;
class Folder;
// Some interfaces have a member named like its class, as Folder::Folders(), which hides the class
// name inside that scope. The pointer aliases below avoid the clash; without one, the name must be
// qualified, as in outlook::Explorers.
class Folders;
class Inspector;
class Items;
class MailItem;
class NameSpace;
// ContactItem and DistListItem inherit this virtually, so a static cast down from it does not
// compile; use As or a dynamic pointer cast.
class OutlookItem;
class PostItem;
class PropertyAccessor;
class Recipient;
class Recipients;
class ReportItem;
class SelectNamesDialog;
class Store;
class Stores;
class UserProperties;
class UserProperty;

using AccountPtr = std::shared_ptr<Account>;
using AccountsPtr = std::shared_ptr<Accounts>;
using AddressEntriesPtr = std::shared_ptr<AddressEntries>;
using AddressEntryPtr = std::shared_ptr<AddressEntry>;
using AddressListPtr = std::shared_ptr<AddressList>;
using AddressListsPtr = std::shared_ptr<AddressLists>;
using ApplicationPtr = std::shared_ptr<Application>;
using AttachmentPtr = std::shared_ptr<Attachment>;
using AttachmentsPtr = std::shared_ptr<Attachments>;
using ContactItemPtr = std::shared_ptr<ContactItem>;
using DistListItemPtr = std::shared_ptr<DistListItem>;
using ExchangeDistributionListPtr = std::shared_ptr<ExchangeDistributionList>;
using ExchangeUserPtr = std::shared_ptr<ExchangeUser>;
using FolderPtr = std::shared_ptr<Folder>;
using FoldersPtr = std::shared_ptr<Folders>;
using InspectorPtr = std::shared_ptr<Inspector>;
using ItemsPtr = std::shared_ptr<Items>;
using MailItemPtr = std::shared_ptr<MailItem>;
using NameSpacePtr = std::shared_ptr<NameSpace>;
using OutlookItemPtr = std::shared_ptr<OutlookItem>;
using PostItemPtr = std::shared_ptr<PostItem>;
using PropertyAccessorPtr = std::shared_ptr<PropertyAccessor>;
using RecipientPtr = std::shared_ptr<Recipient>;
using RecipientsPtr = std::shared_ptr<Recipients>;
using ReportItemPtr = std::shared_ptr<ReportItem>;
using SelectNamesDialogPtr = std::shared_ptr<SelectNamesDialog>;
using StorePtr = std::shared_ptr<Store>;
using StoresPtr = std::shared_ptr<Stores>;
using UserPropertiesPtr = std::shared_ptr<UserProperties>;
using UserPropertyPtr = std::shared_ptr<UserProperty>;

}  // namespace corvane::outlook
