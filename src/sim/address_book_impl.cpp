// The address book's Outlook objects over the profile's directory and its
// contact folders.
#include "sim/address_book_impl.h"

#include "platform/forms/ui_host.h"
#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/contact_items.h"
#include "sim/folder_impl.h"
#include "sim/property_accessor_impl.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

using namespace outlook::tags;

// A read-only accessor over a directory entry; reads raise as the entry's
// faults say.
outlook::PropertyAccessorPtr EntryAccessor(std::shared_ptr<SessionState> state, size_t index) {
  // The reader captures the session and an index, so it keeps the session alive and looks the
  // entry up afresh on each read. Only get is set on the backend; no writer is supplied.
  PropBackend b;
  b.get = [state, index](PropTag tag) -> std::optional<Prop> {
    const AbEntry& e = state->addressBook->Entries().at(index);
    // Checked before the look-up, so a deleted entry or unreadable tag raises even when the bag
    // does not hold the property.
    e.CheckRead(tag);
    if (const Prop* p = e.props.Find(tag.id)) {
      // The fault name ends in the four characters after the tag text's first two: for 0x39FE001E
      // that is AddressEntry.Read:39FE. It is built from the stored tag, not the requested one,
      // and is not consulted for a property the entry lacks.
      state->faults.Check("AddressEntry.Read:" + p->tag.ToString().substr(2, 4));
      return *p;
    }
    return std::nullopt;
  };
  return std::make_shared<PropertyAccessorImpl>(std::move(b));
}

// What every directory entry answers, for the user and the list views.
template <class Base>
class DirectoryEntry : public Base {
 public:
  // Holds an index, not a copy of the entry. That works because the directory does not change
  // after it is read; the index must be valid, as Entries().at throws otherwise.
  DirectoryEntry(std::shared_ptr<SessionState> state, size_t index)
      : state_(std::move(state)), index_(index) {}

  std::string Name() const override { return Read(PR_DISPLAY_NAME); }
  std::string Address() const override { return Read(PR_EMAIL_ADDRESS); }
  // Type and ID skip CheckRead, so they still answer for a deleted entry, whose name and address
  // reads raise.
  std::string Type() const override { return "EX"; }
  std::string ID() const override { return E().entryId; }
  // Checks the SMTP tag and then uses Smtp, which may fall back on the primary proxy. Marking
  // PR_SMTP_ADDRESS unreadable therefore blocks this call even when the address would come from a
  // proxy.
  std::string PrimarySmtpAddress() const override {
    E().CheckRead(PR_SMTP_ADDRESS);
    return E().Smtp();
  }
  std::string Alias() const override { return Read(PR_ACCOUNT); }
  outlook::PropertyAccessorPtr PropertyAccessor() override { return EntryAccessor(state_, index_); }

 protected:
  const AbEntry& E() const { return state_->addressBook->Entries().at(index_); }
  // The text getters go through here so that the entry's own faults raise. The session's
  // AddressEntry.Read faults are not consulted on this path, only when the property accessor
  // reads.
  std::string Read(PropTag tag) const {
    E().CheckRead(tag);
    return E().props.Text(tag);
  }
  std::shared_ptr<SessionState> state_;
  size_t index_;
};

// Each getter maps to one directory property read through Read, so a deleted entry or an
// unreadable tag raises from the getter itself.
class ExchangeUserImpl : public DirectoryEntry<outlook::ExchangeUser> {
 public:
  using DirectoryEntry::DirectoryEntry;
  outlook::OlAddressEntryUserType AddressEntryUserType() const override {
    // userKind already holds the numeric value of Outlook's enumeration (0, 5 or 2), so a plain
    // cast is enough. A new kind read in FromJson must use Outlook's number as well.
    return static_cast<outlook::OlAddressEntryUserType>(E().userKind);
  }
  outlook::OlDisplayType DisplayType() const override { return outlook::OlDisplayType::olUser; }
  // A public folder has no user view; mailbox and remote users have.
  outlook::ExchangeUserPtr GetExchangeUser() override {
    if (E().userKind == 2)
      return nullptr;
    // Returns this same object in its user view, not a second one. shared_from_this needs the
    // object to be owned by a shared_ptr, which MakeDirectoryEntry provides.
    return std::static_pointer_cast<outlook::ExchangeUser>(shared_from_this());
  }
  std::string FirstName() const override { return Read(PR_GIVEN_NAME); }
  std::string LastName() const override { return Read(PR_SURNAME); }
  std::string JobTitle() const override { return Read(PR_TITLE); }
  std::string Department() const override { return Read(PR_DEPARTMENT_NAME); }
  std::string CompanyName() const override { return Read(PR_COMPANY_NAME); }
  std::string OfficeLocation() const override { return Read(PR_OFFICE_LOCATION); }
  std::string BusinessTelephoneNumber() const override {
    return Read(PR_BUSINESS_TELEPHONE_NUMBER);
  }
  std::string MobileTelephoneNumber() const override { return Read(PR_MOBILE_TELEPHONE_NUMBER); }
  std::string StreetAddress() const override { return Read(PR_STREET_ADDRESS); }
  std::string City() const override { return Read(PR_LOCALITY); }
  std::string StateOrProvince() const override { return Read(PR_STATE_OR_PROVINCE); }
  std::string PostalCode() const override { return Read(PR_POSTAL_CODE); }
  std::string AssistantName() const override { return Read(PR_ASSISTANT); }
};

class ExchangeListImpl : public DirectoryEntry<outlook::ExchangeDistributionList> {
 public:
  using DirectoryEntry::DirectoryEntry;
  outlook::OlAddressEntryUserType AddressEntryUserType() const override {
    return outlook::OlAddressEntryUserType::olExchangeDistributionListAddressEntry;
  }
  outlook::OlDisplayType DisplayType() const override { return outlook::OlDisplayType::olDistList; }
  outlook::ExchangeDistributionListPtr GetExchangeDistributionList() override {
    return std::static_pointer_cast<outlook::ExchangeDistributionList>(shared_from_this());
  }
  // Copies the member indices and makes an entry object only when Item asks for one. Nested lists
  // are not expanded: a list among the members comes back as a list entry, with its own members
  // one call further down.
  outlook::AddressEntriesPtr GetExchangeDistributionListMembers() override {
    auto state = state_;
    std::vector<size_t> members = E().members;
    return std::make_shared<AddressEntriesImpl>(members.size(), [state, members](size_t i) {
      return MakeDirectoryEntry(state, members[i]);
    });
  }
  outlook::AddressEntriesPtr Members() override { return GetExchangeDistributionListMembers(); }
};

// A view over the session's directory that uses addressBook without a null test. MakeAddressLists
// and MakeGlobalAddressList both check for a directory before creating one.
class GlobalAddressList : public outlook::AddressList {
 public:
  explicit GlobalAddressList(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}
  std::string Name() const override { return state_->addressBook->GalName(); }
  // No entry stands behind this id: it is the fixed encoding of the DN "/", so it is the same on
  // each call, and IndexOfEntryId finds it only if some entry has that very DN.
  std::string ID() const override { return ExchangeEntryId("/", false); }
  outlook::OlAddressListType AddressListType() const override {
    return outlook::OlAddressListType::olExchangeGlobalAddressList;
  }
  int32_t DisplayType() const override { return outlook::DT_GLOBAL; }
  // The position in the collection is the position in the name-sorted order: Item(1) asks for
  // order[0], which may be any index in the directory. Entry objects are made on request, so
  // opening a large list costs just the copy of the order.
  outlook::AddressEntriesPtr AddressEntries() override {
    auto state = state_;
    auto order = state_->addressBook->SortedByName();
    return std::make_shared<AddressEntriesImpl>(
        order.size(), [state, order](size_t i) { return MakeDirectoryEntry(state, order[i]); });
  }
  outlook::PropertyAccessorPtr PropertyAccessor() override {
    PropBag bag;
    bag.SetText(PR_DISPLAY_NAME, Name());
    bag.SetLong(outlook::tags::PR_DISPLAY_TYPE, outlook::DT_GLOBAL);
    bag.SetLong(PR_OBJECT_TYPE, outlook::MAPI_ABCONT);
    return ReadOnlyAccessor(std::move(bag));
  }

  // The reader outlives this call, so the bag moves into shared ownership and the lambda keeps it
  // alive. It is public and static because ContactAddressList uses it too. A property the bag
  // lacks gives nullopt, not an error.
  static outlook::PropertyAccessorPtr ReadOnlyAccessor(PropBag bag) {
    auto shared = std::make_shared<PropBag>(std::move(bag));
    PropBackend b;
    b.get = [shared](PropTag tag) -> std::optional<Prop> {
      if (const Prop* p = shared->Find(tag.id))
        return *p;
      return std::nullopt;
    };
    return std::make_shared<PropertyAccessorImpl>(std::move(b));
  }

 private:
  std::shared_ptr<SessionState> state_;
};

// The entries of one contact folder: a contact's e-mail addresses, each an
// entry, and its distribution lists.
class ContactAddressList : public outlook::AddressList {
 public:
  ContactAddressList(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                     int64_t folder)
      : state_(std::move(state)), store_(std::move(store)), folder_(folder) {}
  std::string Name() const override {
    const FolderRow* f = store_->Folder(folder_);
    // The folder row may be missing, and the name is then empty instead of a null being
    // dereferenced.
    return f ? f->name : std::string();
  }
  std::string ID() const override { return store_->FolderEntryId(folder_); }
  outlook::OlAddressListType AddressListType() const override {
    return outlook::OlAddressListType::olOutlookAddressList;
  }
  int32_t DisplayType() const override { return outlook::DT_NOT_SPECIFIC; }
  // Opens each item of the folder and builds all rows before returning, so the collection is a
  // snapshot: a contact changed later shows up at the next call. Items that are neither contacts
  // nor distribution lists add nothing.
  outlook::AddressEntriesPtr AddressEntries() override {
    std::vector<PropBag> rows;
    for (int64_t id : store_->ItemIds(folder_)) {
      auto item = state_->OpenItem(store_, id);
      if (auto contact = std::dynamic_pointer_cast<SimContactItem>(item)) {
        // A contact gives one row for each of its three address slots that is filled: with
        // Email1Address and Email3Address set it gives two, and with none it does not appear at
        // all.
        for (int n = 1; n <= 3; ++n) {
          std::string p = "Email" + std::to_string(n);
          std::string address = contact->FieldText(p + "Address");
          if (address.empty())
            continue;
          std::string shown = contact->FieldText(p + "DisplayName");
          PropBag row;
          // A slot without a display name is shown under the contact's FullName. All rows of one
          // contact carry the same item EntryID, so that id alone does not tell its addresses
          // apart.
          ApplyResolution(
              row, Resolution{shown.empty() ? contact->FieldText("FullName") : shown, address,
                              contact->FieldText(p + "AddressType"), 1, item->EntryID()});
          rows.push_back(std::move(row));
        }
      } else if (auto list = std::dynamic_pointer_cast<SimDistListItem>(item)) {
        PropBag row;
        // A contact-folder list has no address of its own, so the address stays empty and the type
        // MAPIPDL marks it as a personal distribution list.
        ApplyResolution(row, Resolution{list->DLName(), "", "MAPIPDL", 2, item->EntryID()});
        rows.push_back(std::move(row));
      }
    }
    // Shared ownership keeps the rows alive for as long as the collection's factory exists, well
    // after this method has returned.
    auto shared = std::make_shared<std::vector<PropBag>>(std::move(rows));
    return std::make_shared<AddressEntriesImpl>(shared->size(), [shared](size_t i) {
      return std::make_shared<AddressEntryImpl>((*shared)[i]);
    });
  }
  outlook::PropertyAccessorPtr PropertyAccessor() override {
    PropBag bag;
    bag.SetText(PR_DISPLAY_NAME, Name());
    bag.SetLong(outlook::tags::PR_DISPLAY_TYPE, outlook::DT_NOT_SPECIFIC);
    bag.SetLong(PR_OBJECT_TYPE, outlook::MAPI_ABCONT);
    return GlobalAddressList::ReadOnlyAccessor(std::move(bag));
  }

 private:
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t folder_;
};

class AddressListsImpl : public outlook::AddressLists {
 public:
  explicit AddressListsImpl(std::vector<outlook::AddressListPtr> lists)
      : lists_(std::move(lists)) {}
  int32_t Count() override { return static_cast<int32_t>(lists_.size()); }
  // Outlook collections count from 1, so index 1 is lists_[0], and both 0 and Count() + 1 raise.
  outlook::AddressListPtr Item(int32_t index) override {
    if (index < 1 || index > Count())
      outlook::RaiseIndexOutOfBounds();
    return lists_[static_cast<size_t>(index - 1)];
  }
  // The first list with the name wins. MakeAddressLists puts the directory first, so a contact
  // folder of the same name can be reached by index only.
  outlook::AddressListPtr Item(std::string_view name) override {
    for (const auto& l : lists_)
      if (runtime::EqualsText(l->Name(), name))
        return l;
    outlook::RaiseNotFound(name);
  }

 private:
  std::vector<outlook::AddressListPtr> lists_;
};

// Recipients of no item: the picks of a Select Names dialog.
class PickedRecipients : public outlook::Recipients {
 public:
  explicit PickedRecipients(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}
  int32_t Count() override { return static_cast<int32_t>(rows_.size()); }
  outlook::RecipientPtr Item(int32_t index) override {
    if (index < 1 || index > Count())
      outlook::RaiseIndexOutOfBounds();
    return std::make_shared<RecipientImpl>(nullptr, state_, rows_[static_cast<size_t>(index - 1)]);
  }
  // The row starts as a To recipient and is not resolved here; that waits for ResolveAll. Going
  // through Item(Count()) returns the row just added.
  outlook::RecipientPtr Add(std::string_view name) override {
    rows_.push_back(MakeRecipientRow(name, outlook::OlMailRecipientType::olTo));
    return Item(Count());
  }
  void Remove(int32_t index) override {
    if (index < 1 || index > Count())
      outlook::RaiseIndexOutOfBounds();
    rows_.erase(rows_.begin() + (index - 1));
  }
  bool ResolveAll() override {
    bool all = true;
    for (auto& r : rows_)
      all = ResolveRow(*state_, r->props) && all;
    return all;
  }
  // The display names of the picks by type, each type in the order picked.
  forms::NamesByType Names() const {
    forms::NamesByType out;
    for (const auto& r : rows_) {
      std::string name = r->props.Text(PR_DISPLAY_NAME);
      // A row without a recipient type counts as 1, To, and the default branch also puts a type
      // other than CC or BCC there, so no pick is lost from the request.
      switch (static_cast<outlook::OlMailRecipientType>(r->props.Long(PR_RECIPIENT_TYPE, 1))) {
        case outlook::OlMailRecipientType::olCC:
          out.cc.push_back(std::move(name));
          break;
        case outlook::OlMailRecipientType::olBCC:
          out.bcc.push_back(std::move(name));
          break;
        default:
          out.to.push_back(std::move(name));
          break;
      }
    }
    return out;
  }
  // The dialog's answer replaces every pick: To, then CC, then BCC, each
  // name resolved as Recipients.Add and Resolve would.
  void Replace(const forms::NamesByType& picked) {
    // The new rows are built apart and moved in at the end, so if making or resolving one throws,
    // the earlier picks are still in place.
    std::vector<RowPtr> rows;
    const auto add = [&](const std::vector<std::string>& names, outlook::OlMailRecipientType type) {
      for (const auto& name : names) {
        rows.push_back(MakeRecipientRow(name, type));
        // The result is ignored on purpose of keeping the pick: a name that does not resolve stays
        // in the list as an unresolved recipient.
        ResolveRow(*state_, rows.back()->props);
      }
    };
    add(picked.to, outlook::OlMailRecipientType::olTo);
    add(picked.cc, outlook::OlMailRecipientType::olCC);
    add(picked.bcc, outlook::OlMailRecipientType::olBCC);
    rows_ = std::move(rows);
  }

 private:
  std::shared_ptr<SessionState> state_;
  std::vector<RowPtr> rows_;
};

class SelectNamesDialogImpl : public outlook::SelectNamesDialog {
 public:
  // recipients_ is built from the member state_, since the parameter has been moved from by then.
  // Members initialise in declaration order, so state_ must stay declared before recipients_.
  explicit SelectNamesDialogImpl(std::shared_ptr<SessionState> state)
      : state_(std::move(state)), recipients_(std::make_shared<PickedRecipients>(state_)) {}
  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override { caption_ = caption; }
  outlook::AddressListPtr InitialAddressList() const override { return initial_; }
  void SetInitialAddressList(const outlook::AddressListPtr& list) override { initial_ = list; }
  bool ShowOnlyInitialAddressList() const override { return only_; }
  void SetShowOnlyInitialAddressList(bool only) override { only_ = only; }
  void SetDefaultDisplayMode(outlook::OlDefaultSelectNamesDisplayMode mode) override {
    mode_ = mode;
  }
  // Shown by the UI host, starting with the current picks; OK replaces
  // them with the host's answer, Cancel leaves them as they were.
  bool Display() override {
    // Checked before the request is built, so an injected fault raises with no dialog shown and
    // the picks unchanged.
    state_->faults.Check("SelectNamesDialog.Display");
    forms::SelectNamesRequest request;
    request.caption = caption_;
    // An empty name tells the host that no initial list was set.
    request.initialList = initial_ ? initial_->Name() : std::string();
    request.showOnlyInitialList = only_;
    request.displayMode = static_cast<int32_t>(mode_);
    request.current = recipients_->Names();
    const std::optional<forms::NamesByType> answer = forms::CurrentUiHost().SelectNames(request);
    // No answer means Cancel. An answer without names is still an OK: it clears the picks and
    // returns true.
    if (!answer)
      return false;
    recipients_->Replace(*answer);
    return true;
  }
  // Hands out the same collection each time, and Replace changes its rows in place, so a caller
  // that fetched it before Display sees the new picks afterwards.
  outlook::RecipientsPtr Recipients() override { return recipients_; }

 private:
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<PickedRecipients> recipients_;
  std::string caption_;
  outlook::AddressListPtr initial_;
  bool only_ = false;
  outlook::OlDefaultSelectNamesDisplayMode mode_ =
      outlook::OlDefaultSelectNamesDisplayMode::olDefaultMail;
};

}  // namespace

outlook::AddressEntryPtr AddressEntriesImpl::Item(int32_t index) {
  // The test for less than 1 comes before the cast, as a negative index would turn into a huge
  // size_t. make_ receives the zero-based position and runs on each call; the factories in this
  // file build a new object every time, so two calls for one index give different objects.
  if (index < 1 || static_cast<size_t>(index) > count_)
    outlook::RaiseIndexOutOfBounds();
  return make_(static_cast<size_t>(index - 1));
}

// The single place that picks the list or the user class for a directory index. The caller must
// have made sure there is a directory; an index past its end throws from at().
outlook::AddressEntryPtr MakeDirectoryEntry(const std::shared_ptr<SessionState>& state,
                                            size_t index) {
  if (state->addressBook->Entries().at(index).list)
    return std::make_shared<ExchangeListImpl>(state, index);
  return std::make_shared<ExchangeUserImpl>(state, index);
}

// A profile without a directory and an id the directory does not know both give null, so the
// caller has one case to test.
outlook::AddressEntryPtr DirectoryEntryOfId(const std::shared_ptr<SessionState>& state,
                                            std::string_view entryIdHex) {
  if (!state->addressBook)
    return nullptr;
  auto i = state->addressBook->IndexOfEntryId(entryIdHex);
  return i ? MakeDirectoryEntry(state, *i) : nullptr;
}

// The directory comes first when there is one, then the contact folders of each store in session
// order. This order fixes the indices that callers pass to Item.
outlook::AddressListsPtr MakeAddressLists(const std::shared_ptr<SessionState>& state) {
  std::vector<outlook::AddressListPtr> lists;
  if (state->addressBook)
    lists.push_back(std::make_shared<GlobalAddressList>(state));
  for (const auto& store : state->stores) {
    // An unavailable store is passed over before any of its folders is read, so the other stores'
    // lists still appear.
    if (store->Config().unavailable)
      continue;
    // Walks the folders level by level: a root holding A and B, with C inside A, is visited as A,
    // B, C. The root is walked but never listed itself.
    std::vector<int64_t> pending{store->RootId()};
    while (!pending.empty()) {
      int64_t cur = pending.front();
      pending.erase(pending.begin());
      const FolderRow* f = store->Folder(cur);
      if (f && cur != store->RootId() &&
          ItemTypeOfContainer(f->containerClass) == outlook::OlItemType::olContactItem)
        lists.push_back(std::make_shared<ContactAddressList>(state, store, cur));
      // Children are queued whatever the folder's own type, so a contact folder below a mail
      // folder is found as well.
      for (int64_t c : store->Children(cur))
        pending.push_back(c);
    }
  }
  return std::make_shared<AddressListsImpl>(std::move(lists));
}

// Asking for the directory itself raises when the profile has none, whereas MakeAddressLists
// simply leaves it out of the collection.
outlook::AddressListPtr MakeGlobalAddressList(const std::shared_ptr<SessionState>& state) {
  if (!state->addressBook)
    outlook::Raise(outlook::err::kObjectNotFound,
                   "The Global Address List is not available in this profile.");
  return std::make_shared<GlobalAddressList>(state);
}

// Each call gives a separate dialog that starts without picks, so nothing carries over from one
// shown earlier.
outlook::SelectNamesDialogPtr MakeSelectNamesDialog(const std::shared_ptr<SessionState>& state) {
  return std::make_shared<SelectNamesDialogImpl>(state);
}

}  // namespace corvane::sim
