// The placeholder recipient: putting it into a To line, taking it out, and
// telling it from real recipients.
#include "common/placeholder_recipient.h"

#include <memory>
#include <vector>

#include "common/address_checks.h"
#include "common/registry_access.h"
#include "common/safe_item_binding.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::common {

namespace {

constexpr int32_t kTo = static_cast<int32_t>(outlook::OlMailRecipientType::olTo);

const std::string& PlaceholderPrefix() {
  static const std::string prefix =
      runtime::Left(kPlaceholderDisplayText, kPlaceholderPrefixLength);
  return prefix;
}

std::shared_ptr<safeitems::SafeMailItem> SafeMailOf(const com::ObjectPtr& item) {
  auto safe =
      std::dynamic_pointer_cast<safeitems::SafeMailItem>(com::CreateObject(kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(item);
  return safe;
}

// The (type, name) of each recipient, in order, of a safe mail item or of a
// mail item.
struct RecipientView {
  int32_t type;
  std::string name;
};
std::vector<RecipientView> RecipientsOf(const com::ObjectPtr& item) {
  std::vector<RecipientView> out;
  if (auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(item)) {
    auto recipients = safe->Recipients();
    const int32_t count = recipients->Count();
    for (int32_t i = 1; i <= count; ++i) {
      auto r = recipients->Item(i);
      out.push_back({r->Type(), r->Name()});
    }
    return out;
  }
  auto recipients = outlook::As<outlook::MailItem>(item)->Recipients();
  const int32_t count = recipients->Count();
  for (int32_t i = 1; i <= count; ++i) {
    auto r = recipients->Item(i);
    out.push_back({static_cast<int32_t>(r->Type()), r->Name()});
  }
  return out;
}

void SaveIgnoringErrors(safeitems::SafeMailItem& safe) {
  try {
    safe.Save();
  } catch (...) {
  }
}

// Removes the To recipients whose names the cut of the To text covers. The
// To text is the To recipients' names joined by "; "; when it is not (the
// names cannot be placed in it), the cut text itself becomes the To line.
void RemoveCutRecipients(safeitems::SafeMailItem& safe, outlook::MailItem& mail,
                         const std::string& to, const ToTextCut& cut) {
  auto recipients = safe.Recipients();
  struct Span {
    int32_t index;
    int64_t first, last;  // 1-based character positions in the To text
  };
  std::vector<Span> spans;
  std::string joined;
  const int32_t count = recipients->Count();
  for (int32_t i = 1; i <= count; ++i) {
    auto r = recipients->Item(i);
    if (r->Type() != kTo)
      continue;
    if (!joined.empty())
      joined += "; ";
    const int64_t first = runtime::Len(joined) + 1;
    const std::string name = r->Name();
    joined += name;
    spans.push_back({i, first, first + runtime::Len(name) - 1});
  }
  if (joined != to) {
    mail.SetTo(runtime::Trim(cut.rest));
    return;
  }
  const int64_t cutLast = cut.q > 0 ? cut.q : runtime::Len(to);
  for (auto it = spans.rbegin(); it != spans.rend(); ++it)
    if (it->first <= cutLast && it->last >= cut.p)
      recipients->Remove(it->index);
}

}  // namespace

std::string PlaceholderRecipientAddress() {
  const std::string address =
      runtime::Trim(GetSettingValue(kPlaceholderAddressSetting, kPlaceholderAddressDefault));
  if (!IsEmailAddressLike(address) ||
      address.find_first_of(";,<>\"()[]\\ \t\r\n") != std::string::npos)
    return kPlaceholderAddressDefault;
  return address;
}

std::string PlaceholderRecipientText() {
  return std::string("\"") + kPlaceholderDisplayText + "\" <" + PlaceholderRecipientAddress() + ">";
}

bool IsPlaceholderName(std::string_view name, int32_t type) {
  return type == kTo && runtime::Left(name, kPlaceholderPrefixLength) == PlaceholderPrefix();
}

std::optional<ToTextCut> PlaceholderCutFromToText(std::string_view to) {
  ToTextCut cut;
  cut.p = runtime::InStr(to, PlaceholderPrefix(), runtime::Compare::Text);
  if (cut.p <= 0)
    return std::nullopt;
  cut.q = runtime::InStr(cut.p, to, ";");
  cut.rest = cut.q > 0 ? runtime::Left(to, cut.p - 1) + runtime::Mid(to, cut.q + 1)
                       : runtime::Left(to, cut.p - 1);
  return cut;
}

void PlaceholderRecipientSet(const com::ObjectPtr& item, bool add) {
  auto safe = SafeMailOf(item);
  auto mail = outlook::As<outlook::MailItem>(safe->Item());
  auto recipients = safe->Recipients();
  if (!add) {
    for (int32_t i = recipients->Count(); i >= 1; --i) {
      auto r = recipients->Item(i);
      if (IsPlaceholderName(r->Name(), r->Type()))
        recipients->Remove(i);
    }
    // Only a To line that still shows the placeholder is changed, so the
    // other recipients keep the addresses they were given.
    const std::string to = mail->To();
    if (auto cut = PlaceholderCutFromToText(to))
      RemoveCutRecipients(*safe, *mail, to, *cut);
    SaveIgnoringErrors(*safe);
  } else {
    const std::string text = PlaceholderRecipientText();
    recipients->Add(text);
    mail->SetTo(text);
    auto last = recipients->Item(recipients->Count());
    last->SetType(kTo);
    last->Resolve();
    SaveIgnoringErrors(*safe);
  }
  recipients->ResolveAll();
}

bool IsPlaceholderOnlyRecipient(const com::ObjectPtr& item) {
  int32_t toCount = 0;
  bool firstIsPlaceholder = false;
  for (const auto& r : RecipientsOf(item)) {
    if (r.type != kTo)
      continue;
    if (++toCount == 1)
      firstIsPlaceholder = IsPlaceholderName(r.name, r.type);
    if (toCount == 2)
      break;
  }
  return toCount == 1 && firstIsPlaceholder;
}

bool HasPlaceholderRecipient(const com::ObjectPtr& item) {
  for (const auto& r : RecipientsOf(item)) {
    if (IsPlaceholderName(r.name, r.type))
      return true;
  }
  return false;
}

}  // namespace corvane::common
