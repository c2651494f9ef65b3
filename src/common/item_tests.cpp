// Sent, received and unsent tests through safe mail items.
#include "common/item_tests.h"

#include <memory>

#include "common/error_report.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/item.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::common {

namespace {

// Answers whether an Outlook item was submitted, sent or received by wrapping it in a safe mail
// item and reading from that wrapper. The three functions that read run RedemptionCleanup before
// they build the wrapper and again once they have their result, on the error path too. The unsent
// tests read nothing themselves but combine the answers of the sent and received tests.
constexpr int32_t PR_CLIENT_SUBMIT_TIME = 0x00390040;
constexpr int32_t PR_RECEIVED_BY_NAME = 0x0040001E;

// A new safe mail item holding `item`.
std::shared_ptr<safeitems::SafeMailItem> Wrap(const com::ObjectPtr& item) {
  auto safe = NewSafeMailItem();
  safe->SetItem(item);
  return safe;
}

// The item's object class: through the item itself, or by name for an item
// of another apartment. Nothing raises 91.
int32_t ClassOf(const com::ObjectPtr& item) {
  if (!item)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (auto typed = std::dynamic_pointer_cast<outlook::OutlookItem>(item))
    return static_cast<int32_t>(typed->Class());
  return runtime::CLng(com::CallByName(item, "Class", com::CallKind::PropertyGet));
}

}  // namespace

std::string SenderEmail(const com::ObjectPtr& item) {
  WriteLog("SenderEmail");
  std::shared_ptr<safeitems::SafeMailItem> safe;
  std::string result;
  // Failing to wrap the item is shown to the user and ends the call; a failure while reading the
  // property further down is silent and gives the empty text.
  try {
    RedemptionCleanup();
    safe = Wrap(item);
  } catch (...) {
    forms::MsgBox(ErrorText(CurrentError("basGlobals.SenderEmail")), forms::vbCritical,
                  "basGlobals.SenderEmail");
    safe.reset();
    RedemptionCleanup();
    return {};
  }
  try {
    const com::Variant submitted = safe->Fields(com::Variant(PR_CLIENT_SUBMIT_TIME));
    if (!submitted.IsEmpty())
      result = runtime::CStr(submitted);
  } catch (...) {
    result.clear();
  }
  // The wrapper is let go before the cleanup runs, not after it.
  safe.reset();
  RedemptionCleanup();
  return result;
}

bool IsSentMail(const com::ObjectPtr& item) {
  WriteLog("IsSentMail");
  bool result = false;
  RedemptionCleanup();
  try {
    // The wrapper is a temporary, gone at the end of this statement and so before the cleanup
    // below.
    result = Wrap(item)->Sent();
  } catch (...) {
    result = false;
  }
  RedemptionCleanup();
  return result;
}

bool IsReceivedMail(const com::ObjectPtr& item) {
  WriteLog("IsReceivedMail");
  bool result = false;
  RedemptionCleanup();
  try {
    const com::Variant receiver = Wrap(item)->Fields(com::Variant(PR_RECEIVED_BY_NAME));
    // A missing property and an empty name both count as not received.
    result = !receiver.IsEmpty() && !runtime::CStr(receiver).empty();
  } catch (...) {
    result = false;
  }
  RedemptionCleanup();
  return result;
}

bool IsUnsentMail(const com::ObjectPtr& item) {
  const bool sent = IsSentMail(item);
  const bool received = IsReceivedMail(item);
  return !sent && !received;
}

bool IsUnsentMailItem(const com::ObjectPtr& item) {
  try {
    // The class is tested first, so an item of another class is never wrapped. A null item raises
    // here and the catch answers false.
    if (ClassOf(item) != static_cast<int32_t>(outlook::OlObjectClass::olMail))
      return false;
    return IsUnsentMail(item);
  } catch (...) {
    return false;
  }
}

}  // namespace corvane::common
