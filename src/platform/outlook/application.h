// Application: Outlook's root object. The running instance is what
// CreateObject("Outlook.Application") returns.
//
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/event.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/windows.h"

namespace corvane::outlook {

class Application : public com::Object {
 public:
  std::string TypeName() const override { return "Application"; }
  OlObjectClass Class() const { return OlObjectClass::olApplication; }

  // "16.0.0.4266": major before the first ".", build after the last.
  virtual std::string Version() const = 0;
  virtual std::string Name() const = 0;  // "Outlook"
  virtual NameSpacePtr Session() = 0;
  // "MAPI" (case-insensitive); any other type raises.
  virtual NameSpacePtr GetNamespace(std::string_view type) = 0;
  // A new, unsaved item of that type, whose Save files it in the default
  // folder of its kind (Drafts for mail and posts, Contacts for contacts and
  // distribution lists).
  virtual OutlookItemPtr CreateItem(OlItemType type) = 0;
  // A new, unsaved item made from an Outlook message file (.msg): its
  // message class, properties, recipients and attachments, unsent. It is
  // saved in `folder` when given, else where its kind goes (Drafts for
  // mail). A file that is missing or not a valid message raises
  // (0x80004005, "Cannot open file: ...") and nothing is made.
  virtual OutlookItemPtr CreateItemFromTemplate(const std::filesystem::path& path,
                                                const FolderPtr& folder = nullptr) = 0;
  // An object made in Outlook's own apartment, as Application.CreateObject.
  virtual com::ObjectPtr CreateObject(std::string_view progId) = 0;

  // The windows (windows.h). ActiveExplorer and ActiveInspector are the
  // window of that kind most recently in front, nullptr (Nothing) when none
  // is open.
  virtual std::shared_ptr<outlook::Explorers> Explorers() = 0;
  virtual std::shared_ptr<outlook::Inspectors> Inspectors() = 0;
  virtual std::shared_ptr<Explorer> ActiveExplorer() = 0;
  virtual std::shared_ptr<Inspector> ActiveInspector() = 0;

  // ItemSend(Item, Cancel): raised by Send before the item is submitted;
  // setting Cancel leaves the item unsent where it is.
  using ItemSendEvent = Event<const com::ObjectPtr&, bool&>;
  virtual ItemSendEvent& ItemSend() = 0;
};

}  // namespace corvane::outlook
