// SelectNamesDialog: Outlook's address-book picker. The caller sets the list
// it opens on, whether only that list is offered, the display mode and the
// caption, then Display shows it modally. The picks are the dialog's
// Recipients; they persist on the object, so a later Display starts with
// the earlier picks (and a cancelled Display leaves them as they were).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

enum class OlDefaultSelectNamesDisplayMode : int32_t {
  olDefaultMail = 1,
  olDefaultMeeting = 2,
  olDefaultSharingRequest = 3,
  olDefaultTask = 4,
  olDefaultSingleName = 5,
  olDefaultMembers = 6,
  olDefaultDelegates = 7,
  olDefaultPickRooms = 8,
};

class SelectNamesDialog : public com::Object {
 public:
  std::string TypeName() const override { return "SelectNamesDialog"; }
  // By name: Caption, Display and Recipients.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual AddressListPtr InitialAddressList() const = 0;
  virtual void SetInitialAddressList(const AddressListPtr& list) = 0;
  virtual bool ShowOnlyInitialAddressList() const = 0;
  virtual void SetShowOnlyInitialAddressList(bool only) = 0;
  virtual void SetDefaultDisplayMode(OlDefaultSelectNamesDisplayMode mode) = 0;
  // Shows the dialog modally; true when the person pressed OK.
  virtual bool Display() = 0;
  virtual RecipientsPtr Recipients() = 0;
};

}  // namespace corvane::outlook
