// The settings and Templates folders, folder paths, the filing permission,
// the move into a folder and the template checks.
#include "common/mailbox_folders.h"

#include <memory>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "legacy/object_model_members.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"
#include "savedata/template_properties.h"

namespace corvane::common {

namespace {

// Finds or makes the settings and Templates folders under the default store's root, turns folders
// into path texts, moves an e-mail into a folder, and tests templates. Folder look-ups go through
// MapiNamespace and StoreRoot, which start from Globals().gOutlookApp on each call. MailItemMove
// asks HavePermissionToFolder before it moves; that test fills the shared gRDOSession and empties
// it again, so a session left there earlier is lost. The helpers raise 91 for a missing object,
// and the public functions decide whether such an error is ignored, shown or passed on.
constexpr int16_t kResSettingsParent = 521;
constexpr int16_t kResSettingsFolder = 522;
constexpr const char* kBuiltInSettingsParent = "Pellmoor Settings";
constexpr const char* kBuiltInSettingsFolder = "Corvane";

constexpr int32_t PR_ACCESS = 0x0FF40003;
constexpr int32_t MAPI_ACCESS_CREATE_CONTENTS = 0x10;

constexpr const char* kNotFiled = "This email could not be saved to the Templates folder.";
constexpr const char* kNoSubject =
    "You must enter a subject for the Corvane Template.\r\n\r\n"
    "Note: If you have already entered the subject and this message is displayed, "
    "click OK and then move the cursor to the body of the e-mail. Then click Save Template "
    "again. ";

constexpr const char* kMarkerOpen = "<crv_temp>";
constexpr const char* kMarkerClose = "</crv_temp>";
constexpr const char* kMarkerValue = "showSaveTemplatebutton";

[[noreturn]] void RaiseNotSet() {
  throw com::ComError(com::err::kObjectVariableNotSet);
}

// A resource string of the shared reader, else the built-in name. The
// reader must exist.
std::string ResourceName(int16_t id, const char* builtIn) {
  const std::shared_ptr<clsResource>& res = Globals().clsRes;
  if (!res)
    RaiseNotSet();
  std::string text;
  if (res->DLL_LoadString(id, text, kResourceStringBuffer))
    return text;
  return builtIn;
}

// The "MAPI" namespace of the apartment's Outlook.
outlook::NameSpacePtr MapiNamespace() {
  const com::ObjectPtr& app = Globals().gOutlookApp;
  if (!app)
    RaiseNotSet();
  // A direct call when the pointer casts to the typed Application, otherwise the same method
  // called by name.
  if (auto typed = std::dynamic_pointer_cast<outlook::Application>(app))
    return typed->GetNamespace("MAPI");
  return outlook::As<outlook::NameSpace>(
      com::CallByName(app, "GetNamespace", com::CallKind::Method, com::Variant("MAPI")).AsObject());
}

// The root folder of the default store: the Inbox's parent, walked anew.
outlook::FolderPtr StoreRoot() {
  outlook::FolderPtr inbox =
      MapiNamespace()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  outlook::FolderPtr root = outlook::As<outlook::Folder>(inbox->Parent());
  if (!root)
    RaiseNotSet();
  return root;
}

// A folder's Name and Parent, through the folder itself or by name for a
// folder of another apartment. A parent that is no folder raises 13.
std::string NameOf(const com::ObjectPtr& folder) {
  if (!folder)
    RaiseNotSet();
  if (auto typed = std::dynamic_pointer_cast<outlook::Folder>(folder))
    return typed->Name();
  return runtime::CStr(com::CallByName(folder, "Name", com::CallKind::PropertyGet));
}

com::ObjectPtr FolderParentOf(const com::ObjectPtr& folder) {
  if (!folder)
    RaiseNotSet();
  if (auto typed = std::dynamic_pointer_cast<outlook::Folder>(folder))
    return outlook::As<outlook::Folder>(typed->Parent());
  com::ObjectPtr parent = com::CallByName(folder, "Parent", com::CallKind::PropertyGet).AsObject();
  // The type name stands in for the cast, which has already failed for this object. The mismatch
  // raised here also ends the walk of FolderPathGet at the store root.
  if (!parent || parent->TypeName() != "MAPIFolder")
    outlook::RaiseTypeMismatch();
  return parent;
}

// The item as a typed Outlook item. A null result raises 91, so callers can use what they get
// without a check.
outlook::OutlookItemPtr ItemOf(const com::ObjectPtr& item) {
  auto typed = outlook::As<outlook::OutlookItem>(item);
  if (!typed)
    RaiseNotSet();
  return typed;
}

// The walk of GetSettingsFolder, every step with its errors ignored: a
// look-up or a creation that raises finds nothing.
class SettingsFolderSearch {
 public:
  SettingsFolderSearch() {
    // A store that cannot be reached leaves root_ null; Find and Make then return null without
    // calling Outlook.
    steps_.Step([&] { root_ = StoreRoot(); });
  }

  const outlook::FolderPtr& Root() const { return root_; }

  outlook::FolderPtr Find(const outlook::FolderPtr& parent, const std::string& name) {
    outlook::FolderPtr found;
    // Accepting a null parent lets look-ups nest: when the outer folder is missing, the inner
    // look-up simply finds nothing.
    if (parent)
      steps_.Step([&] { found = parent->Folders()->Item(name); });
    return found;
  }
  outlook::FolderPtr Make(const outlook::FolderPtr& parent, const std::string& name) {
    outlook::FolderPtr made;
    if (parent)
      steps_.Step([&] { made = parent->Folders()->Add(name); });
    return made;
  }
  // True when the parent holds no folders and no items; a count that
  // cannot be read counts as empty.
  bool IsEmpty(const outlook::FolderPtr& parent) {
    int32_t folders = 0;
    int32_t items = 0;
    // The counts are read in separate steps, so a failure of the first does not keep the second
    // from being read. The parent is not checked here; the caller must have ruled out null.
    steps_.Step([&] { folders = parent->Folders()->Count(); });
    steps_.Step([&] { items = parent->Items()->Count(); });
    return folders < 1 && items < 1;
  }
  void Rename(const outlook::FolderPtr& folder, const std::string& name) {
    steps_.Step([&] { folder->SetName(name); });
  }

 private:
  ResumeNext steps_{"basGlobals.GetSettingsFolder"};
  outlook::FolderPtr root_;
};

}  // namespace

// Prefers the current layout, then the older one, and makes folders only when neither is found.
// The two names are read before the error-ignoring search begins, which is why a missing resource
// reader still raises to the caller.
outlook::FolderPtr GetSettingsFolder() {
  WriteLog("GetSettingsFolder");
  const std::string parentName = ResourceName(kResSettingsParent, kBuiltInSettingsParent);
  const std::string folderName = ResourceName(kResSettingsFolder, kBuiltInSettingsFolder);

  SettingsFolderSearch search;
  const outlook::FolderPtr& root = search.Root();
  if (auto current = search.Find(search.Find(root, parentName), folderName))
    return current;
  // An older folder that exists wins over making the current layout, so a mailbox that has one
  // keeps using it.
  if (auto old = search.Find(root, kOldSettingsFolderName))
    return old;
  outlook::FolderPtr parent = search.Find(root, parentName);
  if (parent) {
    // The full path is looked up again just before anything is made, so a folder that has become
    // reachable since the first look-up is used and not made a second time.
    if (auto current = search.Find(search.Find(root, parentName), folderName))
      return current;
  } else {
    // Stays null when the parent cannot be made; the Make that follows then gives null as well.
    parent = search.Make(root, parentName);
  }
  if (auto made = search.Make(parent, folderName))
    return made;

  // The current layout cannot be made: the older layout's name.
  if (!parent)
    return search.Make(root, kOldSettingsFolderName);
  // An empty parent is turned into the older folder by renaming it. It is returned even when the
  // renaming fails, and GetTemplatesFolder later tells the layout by the name it finds.
  if (search.IsEmpty(parent)) {
    search.Rename(parent, kOldSettingsFolderName);
    return parent;
  }
  // A parent that holds something keeps its name, and the older folder is made beside it at the
  // root. If that fails too, the parent itself serves as the settings folder.
  if (auto made = search.Make(root, kOldSettingsFolderName))
    return made;
  return parent;
}

outlook::FolderPtr GetTemplatesFolder() {
  WriteLog("GetTemplatesFolder");
  outlook::FolderPtr settings = GetSettingsFolder();
  if (!settings)
    return nullptr;
  // The name alone tells the layout, so a folder that got the older name through the fallback in
  // GetSettingsFolder is treated like one that always had it.
  if (settings->Name() == kOldSettingsFolderName) {
    try {
      return StoreRoot()->Folders()->Item(kOldTemplatesFolderName);
    } catch (const com::ComError&) {
      return StoreRoot()->Folders()->Add(kOldTemplatesFolderName);
    }
  }
  // Any ComError from the look-up leads to Add, whatever its number. Add runs outside the try
  // block, so its own error reaches the caller.
  try {
    return settings->Folders()->Item(kTemplatesFolderName);
  } catch (const com::ComError&) {
    return settings->Folders()->Add(kTemplatesFolderName);
  }
}

// Climbs from the folder through its parents and puts each name in front, until asking for the
// next parent raises. For C inside B inside the root A the path grows from "\C" to "\B\C" to
// "\A\B\C", and the return puts one more backslash before it.
std::string FolderPathGet(const com::ObjectPtr& folder) {
  std::string path;
  try {
    path = "\\" + NameOf(folder);
    com::ObjectPtr current = folder;
    for (;;) {
      com::ObjectPtr parent = FolderParentOf(current);
      // If reading the name raises, the assignment does not happen and the path stays as it was
      // for the child.
      path = "\\" + NameOf(parent) + path;
      current = parent;
    }
  } catch (...) {
    // The walk ends at the first error: the store root's parent is no folder.
  }
  return "\\" + path;
}

std::string FolderPathDisplay(const outlook::FolderPtr& folder, const std::string& name) {
  if (!folder)
    return {};
  const std::string path = legacy::FolderPathOf(folder);
  if (name.empty())
    return path;
  // The path after the store root's name; a root folder has none.
  const int64_t rest = runtime::InStr(3, path, "\\");
  if (rest == 0)
    return "\\\\" + name;
  // Positions count from 1. In "\\Root\Inbox" the search from 3 skips the two leading backslashes
  // and finds the next one at 7; Mid from there keeps "\Inbox", so the name "Box" gives
  // "\\Box\Inbox".
  return "\\\\" + name + runtime::Mid(path, rest);
}

// Fills gRDOSession with a new session, finds the same folder there by its entry and store ids,
// and tests one bit of its access mask. All errors are caught, so the release at the end runs on
// every path. The trace numbers show how far a call came: 3 is allowed, 4 refused, 5 an error.
bool HavePermissionToFolder(const outlook::FolderPtr& folder) {
  constexpr const char* kTrace = "basGlobals - HavePermissionToFolder";
  WriteLog(kTrace, 0);
  AppGlobals& g = Globals();
  bool allowed = false;
  safeitems::RDOFolderPtr sessionFolder;
  try {
    // The slot is emptied first, which ends its hold on an earlier session before the new one is
    // made. It is filled again before InitializeRDOSession, which is handed no session as an
    // argument.
    g.gRDOSession = nullptr;
    g.gRDOSession = NewRDOSession();
    InitializeRDOSession();
    WriteLog(kTrace, 1);
    if (!folder)
      RaiseNotSet();
    auto session = std::dynamic_pointer_cast<safeitems::RDOSession>(g.gRDOSession);
    sessionFolder = session->GetFolderFromID(folder->EntryID(), folder->StoreID());
    WriteLog(kTrace, 2);
    const com::Variant access = sessionFolder->Fields(com::Variant(PR_ACCESS));
    // Only the one bit matters: a mask of 0x13 gives 0x10 and allows filing, a mask of 0x03 gives
    // 0 and refuses it.
    if ((runtime::CLng(access) & MAPI_ACCESS_CREATE_CONTENTS) != 0) {
      allowed = true;
      WriteLog(kTrace, 3);
    } else {
      WriteLog(kTrace, 4);
    }
  } catch (...) {
    WriteLog(kTrace, 5);
    allowed = false;
  }
  // The folder is released before the session it came from.
  sessionFolder.reset();
  g.gRDOSession = nullptr;
  return allowed;
}

// Resolves the destination, asks for permission and then moves. Steps whose failure is expected
// run under ResumeNext and are judged by their outcome; other errors go to the catch, which shows
// them. Cleanup and the release of the folder references follow in either case.
bool MailItemMove(const com::ObjectPtr& item, const std::string& folderEntryId, bool removeMarker) {
  WriteLog("MailItemMove");
  bool result = false;
  outlook::FolderPtr destination;
  com::ObjectPtr parent;
  try {
    outlook::OutlookItemPtr mail = ItemOf(item);
    parent = mail->Parent();

    ResumeNext steps("basGlobals.MailItemMove");
    // Reading Name makes an unusable folder reference fail here, where the error is ignored, and
    // not later during the move.
    steps.Step([&] {
      destination = MapiNamespace()->GetFolderFromID(folderEntryId);
      (void)destination->Name();
    });
    // When only the Name read fails, destination is already assigned, so it has to be emptied by
    // hand.
    if (steps.Number() != 0)
      destination = nullptr;
    steps.Clear();

    if (!HavePermissionToFolder(destination)) {
      MsgBoxTop(kNotFiled, forms::vbInformation,
                "No permission to file to Templates folder - " + AppTitle());
      result = false;
    } else if (!destination) {
      MsgBoxTop(kNotFiled, forms::vbInformation,
                "Error occurred when filing to Templates folder- " + AppTitle());
      result = false;
    } else {
      // A move that raises leaves the e-mail where it was.
      bool moved = steps.Step([&] {
        // Move returns the item in its new folder, so the marker is taken off that one and not off
        // the item passed in.
        mail = mail->Move(destination);
        if (removeMarker)
          savedata::DeleteTemplateUserProperties(mail);
      });
      if (!moved) {
        std::string version;
        // A step of its own: if the version cannot be read it stays empty, and no second try is
        // made.
        steps.Step([&] { version = GetOutlookVersion(); });
        if (version == "10") {
          steps.Clear();
          moved = steps.Step([&] {
            // The second try fetches the e-mail anew by its entry id and does not reuse the
            // reference whose move has just failed.
            outlook::OutlookItemPtr again = MapiNamespace()->GetItemFromID(mail->EntryID());
            if (!again)
              return;
            again = again->Move(destination);
            if (removeMarker)
              savedata::DeleteTemplateUserProperties(again);
          });
        }
      }
      // A failed move is reported as such, so callers never tell the user
      // that an e-mail was filed when it was not.
      result = moved;
    }
  } catch (...) {
    const com::ComError error = CurrentError("basGlobals.MailItemMove");
    MsgBoxTop(ErrorText(error), forms::vbCritical, "basGlobals.MailItemMove - " + AppTitle());
    result = false;
  }
  RedemptionCleanup();
  destination.reset();
  parent.reset();
  return result;
}

// Works on the item of the active window, not on one passed in. Errors on the way are not shown as
// such: they leave the subject empty, and the user gets the message about a missing subject.
bool TemplateSubjectCheck() {
  WriteLog("TemplateSubjectCheck");
  ResumeNext steps("basGlobals.TemplateSubjectCheck");
  std::shared_ptr<safeitems::SafeMailItem> safe;
  std::string subject;
  steps.Step([&] {
    const com::ObjectPtr& app = Globals().gOutlookApp;
    if (!app)
      RaiseNotSet();
    com::ObjectPtr inspector =
        com::CallByName(app, "ActiveInspector", com::CallKind::PropertyGet).AsObject();
    com::ObjectPtr item =
        com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();
    // Assigned before SetItem and Save are called, so the wrapper is still there for reading the
    // subject when one of them raises.
    safe = NewSafeMailItem();
    safe->SetItem(item);
    safe->Save();
  });
  // A subject that cannot be read counts as empty.
  steps.Step([&] {
    if (!safe)
      RaiseNotSet();
    subject = safe->Subject();
  });
  safe.reset();
  // A subject of blanks alone counts as none.
  if (runtime::Trim(subject).empty()) {
    MsgBoxTop(kNoSubject, forms::vbInformation, "No Subject Entered - " + AppTitle());
    return false;
  }
  return true;
}

bool IsTemplateEditItem(const com::ObjectPtr& item) {
  WriteLog("IsTemplateEditItem");
  const std::string marker = savedata::GetTemplateItemProperty(item);
  // The tags are sought without regard to case; the text between them must
  // match exactly.
  const int64_t open = runtime::InStr(marker, kMarkerOpen, runtime::Compare::Text);
  if (open == 0)
    return false;
  const int64_t start = open + runtime::Len(kMarkerOpen);
  // Gives 0 when the closing tag is missing. The check below catches that too, because start is at
  // least 11.
  const int64_t close = runtime::InStr(marker, kMarkerClose, runtime::Compare::Text);
  // A marker without its closing tag after the opening one is no marker.
  if (close < start)
    return false;
  // For "<crv_temp>showSaveTemplatebutton</crv_temp>" open is 1, start is 1 + 10 = 11 and close is
  // 33, so the 22 characters between the tags are compared.
  return runtime::Mid(marker, start, close - start) == kMarkerValue;
}

}  // namespace corvane::common
