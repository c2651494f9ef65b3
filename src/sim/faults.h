// Faults: the stand-in Outlook's failure injection. Each operation the
// add-in's error paths depend on has a knob, found by name; a knob fails the
// Nth call from when it is set, once or from then on, with the error number
// and text Outlook would raise (E_FAIL "The operation failed." unless told).
//
// Knob names:
//   "Item.Save", "Item.Copy", "Item.Move", "Item.Delete", "Item.Display",
//   "Item.Send", "Item.SetBody" (Body, HTMLBody, RTFBody assigned)
//   "Item.Read:<property>"  a property read by object-model name
//                           ("Item.Read:Email1Address", "Item.Read:Subject")
//   "Folders.Add", "Folders.Count", "Items.Count", "Folder.SetName",
//   "Folder.Delete", "Folder.MoveTo"
//   "Store.Open:<display name>"  the store raises on every use
//   "AddressEntry.Read:<id>"  a directory entry's property read through its
//                           PropertyAccessor, by property id ("AddressEntry.Read:39FE")
//   "SelectNamesDialog.Display"
//   "Inspector.CurrentItem" a compose window's CurrentItem reads Nothing (as
//                           while its item is being closed), raising nothing
//   "Message.Delete"        a message deleted at the MAPI level (the safe-item
//                           library's RDOMail.Delete)
//   "Message.Send"          a message submitted at the MAPI level (RDOMail.Send)
//   "Message.Save"          a message saved at the MAPI level (RDOMail.Save)
//   "Store.Write"           a row written inside a save fails (the save is
//                           rolled back: nothing of it reaches the store)
//   "Transport.Written"     a delivery whose files are written aside, before
//                           the store records the send
//   "Transport.Recorded"    a delivery the store recorded as sent, before its
//                           files get their names
// A knob set with KillNth ends the process (as a kill -9 would) instead of
// raising: the kill tests stop a session at exactly that point.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/outlook/errors.h"
#include "platform/win/failure_knob.h"

namespace corvane::sim {

class Faults {
 public:
  [[noreturn]] static void KillProcess();

  struct Knob {
    win::FailureKnob knob;
    int32_t number = outlook::err::kOperationFailed;
    std::string description = "The operation failed.";
    bool kill = false;

    // Counts a call; throws the knob's error when it is due.
    void Check() {
      if (!knob.ShouldFail())
        return;
      if (kill)
        KillProcess();
      outlook::Raise(number, description);
    }
  };

  // The knob of that name (made on first use; references stay valid).
  Knob& Get(std::string_view name);
  // Sets a knob: the nth call from now fails (once, or from then on).
  Knob& FailNth(std::string_view name, uint64_t nth, bool fromThenOn = false);
  Knob& FailNth(std::string_view name, uint64_t nth, bool fromThenOn, int32_t number,
                std::string description);
  // Sets a knob that ends the process at its nth call from now.
  Knob& KillNth(std::string_view name, uint64_t nth);
  void Clear(std::string_view name);
  void ClearAll();

  // Counts a call of an operation whose knob may not exist (cheap when it
  // does not); throws when it is due.
  void Check(std::string_view name);
  // Property reads: nothing to do unless some "Item.Read:" knob was set.
  void CheckRead(std::string_view property);

  uint64_t Calls(std::string_view name) const;

 private:
  std::map<std::string, Knob, std::less<>> knobs_;
  bool anyRead_ = false;
};

}  // namespace corvane::sim
