// The add-in instance object and Application.COMAddIns.
#include "platform/office/addin_connection.h"

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/runtime/conversions.h"

namespace corvane::office {

// Lets an add-in's instance object and the collection of them be read by member name, on the same
// state that the C++ accessors use. Assigning Connect goes to SetConnect, which passes the wish to
// the host's handler; the host answers through SetConnected, which changes the flag and the status
// text. The collection searches its list in order, and Item turns a miss into an error where Find
// gives null.
IDTExtensibility2::~IDTExtensibility2() = default;

COMAddIn::COMAddIn(std::string progId, std::string description, std::string guid)
    : progId_(std::move(progId)), description_(std::move(description)), guid_(std::move(guid)) {
  Members()
      .Property("ProgId", [this] { return com::Variant(progId_); })
      .Property(
          "Description", [this] { return com::Variant(description_); },
          [this](const com::Variant& v) { description_ = runtime::CStr(v); })
      .Property("Guid", [this] { return com::Variant(guid_); })
      .Property(
          "Connect", [this] { return com::Variant(connected_); },
          [this](const com::Variant& v) { SetConnect(runtime::CBool(v)); })
      .Property(
          "Object", [this] { return com::Variant(object_); },
          [this](const com::Variant& v) { object_ = v.AsObject(); });
}

void COMAddIn::SetConnect(bool connect) {
  if (connectHandler_) {
    auto handler = connectHandler_;  // the host may replace it while it runs
    handler(connect);
  } else {
    connected_ = connect;
  }
}

// Writes the state without calling the handler, so the host can report a result without asking
// itself to connect again.
void COMAddIn::SetConnected(bool connected, std::string status) {
  connected_ = connected;
  status_ = std::move(status);
}

COMAddIns::COMAddIns() {
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); });
}

COMAddInPtr COMAddIns::Item(const com::Variant& indexOrProgId) const {
  // Text is taken as a ProgID even when it looks like a number: "2" is searched as a name.
  if (const std::string* s = indexOrProgId.Get<std::string>()) {
    if (auto found = Find(*s))
      return found;
    throw com::ComError(com::err::kSubscriptOutOfRange, "COMAddIns");
  }
  int32_t index = runtime::CLng(indexOrProgId);
  // Checked before the shift to a 0-based position: with two add-ins, 1 and 2 give items_[0] and
  // items_[1], while 0 and 3 raise.
  if (index < 1 || index > Count())
    throw com::ComError(com::err::kSubscriptOutOfRange, "COMAddIns");
  return items_[static_cast<size_t>(index - 1)];
}

COMAddInPtr COMAddIns::Find(std::string_view progId) const {
  for (const auto& item : items_) {
    if (com::NamesEqual(item->ProgId(), progId))
      return item;
  }
  return nullptr;
}

// A ProgID already held leaves the list as it is, so the first instance stays. The pointer must
// not be null.
void COMAddIns::Add(COMAddInPtr addIn) {
  if (!Find(addIn->ProgId()))
    items_.push_back(std::move(addIn));
}

}  // namespace corvane::office
