// Which object an item becomes, by its message class; and the session's
// look-ups of stores, folders and items.
#include <algorithm>

#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/address_book.h"
#include "sim/contact_items.h"
#include "sim/folder_impl.h"
#include "sim/item_impl.h"
#include "sim/mail_items.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {
// Maps message classes to item objects and answers the session's look-ups of stores, folders and
// items. Classes are matched by case-blind prefix, so a custom class such as "IPM.Contact.Custom"
// is treated like its base class. OpenItem prefers the object already open for an id, and
// otherwise loads the record, builds its object through MakeItemObject and registers it with the
// store. NewItem goes through the same factory with id 0 and registers nothing, as the item has no
// record before its first save.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && runtime::EqualsText(s.substr(0, prefix.size()), prefix);
}
}  // namespace

// There is no default case: a value outside the cases falls out of the switch and raises.
std::string MessageClassOf(outlook::OlItemType type) {
  switch (type) {
    case outlook::OlItemType::olMailItem:
      return "IPM.Note";
    case outlook::OlItemType::olContactItem:
      return "IPM.Contact";
    case outlook::OlItemType::olDistributionListItem:
      return "IPM.DistList";
    case outlook::OlItemType::olPostItem:
      return "IPM.Post";
    case outlook::OlItemType::olAppointmentItem:
      return "IPM.Appointment";
    case outlook::OlItemType::olTaskItem:
      return "IPM.Task";
    case outlook::OlItemType::olJournalItem:
      return "IPM.Activity";
    case outlook::OlItemType::olNoteItem:
      return "IPM.StickyNote";
  }
  outlook::Raise(outlook::err::kInvalidArgument, "The item type is not valid.");
}

// The order of the tests is free here, as no two prefixes with different results overlap.
// "IPM.TaskRequest" starts with "IPM.Task" and so gives 13; posts, notes and an empty class give
// 16.
int32_t DefaultFolderKindOf(std::string_view mc) {
  if (StartsWithNoCase(mc, "IPM.Contact") || StartsWithNoCase(mc, "IPM.DistList"))
    return 10;
  if (StartsWithNoCase(mc, "IPM.Appointment"))
    return 9;
  if (StartsWithNoCase(mc, "IPM.Task"))
    return 13;
  if (StartsWithNoCase(mc, "IPM.Activity"))
    return 11;
  if (StartsWithNoCase(mc, "IPM.StickyNote"))
    return 12;
  return 16;
}

std::shared_ptr<ItemImpl> MakeItemObject(std::shared_ptr<SessionState> state,
                                         std::shared_ptr<MessageStore> store, int64_t folder,
                                         int64_t id, ItemData data) {
  using C = outlook::OlObjectClass;
  // A copy of its own, taken first: data is moved away below while mc is still being compared.
  std::string mc = data.props.Text(outlook::tags::PR_MESSAGE_CLASS);
  // Captures data by reference and moves from it, so it may run at most once; each branch returns
  // at once, which ensures that.
  auto other = [&](C cls, const char* type) -> std::shared_ptr<ItemImpl> {
    return std::make_shared<SimOtherItem>(state, store, folder, id, std::move(data), cls, type);
  };
  if (StartsWithNoCase(mc, "IPM.Contact"))
    return std::make_shared<SimContactItem>(state, store, folder, id, std::move(data));
  if (StartsWithNoCase(mc, "IPM.DistList"))
    return std::make_shared<SimDistListItem>(state, store, folder, id, std::move(data));
  if (StartsWithNoCase(mc, "IPM.Post"))
    return std::make_shared<SimPostItem>(state, store, folder, id, std::move(data));
  // Reports carry the original class after their prefix: "REPORT.IPM.Note.NDR" matches here and
  // not as an IPM class.
  if (StartsWithNoCase(mc, "REPORT."))
    return std::make_shared<SimReportItem>(state, store, folder, id, std::move(data));
  if (StartsWithNoCase(mc, "IPM.Schedule.Meeting"))
    return other(C::olMeetingRequest, "MeetingItem");
  if (StartsWithNoCase(mc, "IPM.Appointment"))
    return other(C::olAppointment, "AppointmentItem");
  // Must come before the "IPM.Task" test, whose prefix a task request also has; swapped, requests
  // would become plain TaskItems.
  if (StartsWithNoCase(mc, "IPM.TaskRequest"))
    return other(C::olTaskRequest, "TaskRequestItem");
  if (StartsWithNoCase(mc, "IPM.Task"))
    return other(C::olTask, "TaskItem");
  if (StartsWithNoCase(mc, "IPM.StickyNote"))
    return other(C::olNote, "NoteItem");
  if (StartsWithNoCase(mc, "IPM.Activity"))
    return other(C::olJournal, "JournalItem");
  if (StartsWithNoCase(mc, "IPM.Document"))
    return other(C::olDocument, "DocumentItem");
  // The fallback for whatever matched nothing above, an empty class included.
  return std::make_shared<SimMailItem>(state, store, folder, id, std::move(data));
}

// ---- SessionState ----

com::Date SessionState::Now() const {
  // A clock set on the session replaces the system time, also for the times that saves stamp on
  // items.
  return clock ? clock->Now() : runtime::Now();
}

std::shared_ptr<MessageStore> SessionState::DefaultStore() const {
  if (stores.empty())
    outlook::Raise(outlook::err::kStoreUnavailable, "The profile has no message store.");
  // The index is clamped to the last store: with two stores and defaultStore 5, min(5, 1) picks
  // stores[1]. The empty check must come first, since size() - 1 would wrap around on zero.
  return stores[std::min(defaultStore, stores.size() - 1)];
}

std::shared_ptr<MessageStore> SessionState::StoreByKey(const RecordKey& key) const {
  for (const auto& s : stores)
    if (s->Key() == key)
      return s;
  // Null means that no store has this key; callers must test for it.
  return nullptr;
}

std::shared_ptr<MessageStore> SessionState::StoreById(std::string_view storeId) const {
  for (const auto& s : stores)
    if (runtime::EqualsText(s->StoreId(), storeId))
      return s;
  return nullptr;
}

std::shared_ptr<ItemImpl> SessionState::OpenItem(const std::shared_ptr<MessageStore>& store,
                                                 int64_t id) {
  // Returning the open object keeps one object per record, so its unsaved changes are seen by
  // whoever opens the item again.
  if (auto open = store->OpenItem(id))
    return open;
  auto loaded = store->LoadItem(id);
  if (!loaded)
    return nullptr;
  // The folder comes from the loaded record, as the caller knows only the id.
  auto item =
      MakeItemObject(shared_from_this(), store, loaded->folder, id, std::move(loaded->data));
  // Without this the next OpenItem would build a second object with its own copy of the data.
  store->RegisterOpen(id, item);
  return item;
}

std::shared_ptr<ItemImpl> SessionState::NewItem(const std::shared_ptr<MessageStore>& store,
                                                int64_t folder, std::string_view messageClass) {
  ItemData data;
  data.props.SetText(outlook::tags::PR_MESSAGE_CLASS, messageClass);
  // A new item starts as unsent and read, whatever its class.
  data.props.SetLong(outlook::tags::PR_MESSAGE_FLAGS,
                     outlook::msgflag::kUnsent | outlook::msgflag::kRead);
  return MakeItemObject(shared_from_this(), store, folder, 0, std::move(data));
}

outlook::FolderPtr SessionState::MakeFolder(const std::shared_ptr<MessageStore>& store,
                                            int64_t id) {
  // Needs a SessionState owned by a shared_ptr. The folder's existence is not tested here.
  return std::make_shared<FolderImpl>(shared_from_this(), store, id);
}

}  // namespace corvane::sim
