// OutAddIn: the add-in's hold on Outlook's application object and, through
// it, the send event. The connection class owns one, initialises it at
// start-up (and again when a window opens after the last one had closed)
// and uninitialises it when the last window closes and at shutdown.
//
// InitHandler and UnInitHandler let their errors reach the caller.
// UnInitHandler also releases gOutlookApp, gExcelApp and both wrapper
// collections (the inspector wrappers through KillInsp first).
//
// The send event: a mail item (Class 43) whose Send nobody has cancelled
// goes to ItemSendResume, which may take the Send over for the merge
// waiting on it. An error in the handler never lets the e-mail a wizard
// waits on go out unmerged: for that e-mail (or when its id cannot be read
// while a wizard is loaded) the Send is cancelled and the error reported.
//
// Outlook 2002 and 2003 with Word editing the e-mail: the event runs in
// Word's apartment, which fetches the main apartment's merge state first.
// For the e-mail the merge waits on, the placeholder alone in To cancels the
// Send with a notice; other recipients get one question: Yes sends it as it
// is (the placeholder removed, the merge ended), No cancels. The outcome is
// written back to the main apartment (whose wizard, when it held the merge,
// is unloaded with it). Any other e-mail goes out without a word.
#pragma once

#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/outlook/event.h"
#include "platform/outlook/fwd.h"

namespace corvane::host {

class OutAddIn {
 public:
  OutAddIn();
  ~OutAddIn();
  OutAddIn(const OutAddIn&) = delete;
  OutAddIn& operator=(const OutAddIn&) = delete;

  void InitHandler(const com::ObjectPtr& application, const std::string& progId);
  void UnInitHandler();
  bool IsInitialized() const { return m_blnInitialized; }
  void RemoveWrappedInspector();

  // Application.ItemSend(Item, Cancel).
  void objOutlook_ItemSend(const com::ObjectPtr& item, bool& cancel);

  // Views for the add-in and tests.
  bool Hooked() const { return sendHook_.Connected(); }
  const std::string& ProgID() const { return m_strProgID; }

 private:
  void WordEditorItemSend(const com::ObjectPtr& item, bool& cancel);

  com::ObjectPtr objOutlook;
  outlook::NameSpacePtr objNS;
  std::string m_strProgID;
  bool m_blnInitialized = false;
  outlook::EventConnection sendHook_;
};

}  // namespace corvane::host
