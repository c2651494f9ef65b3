// TemplateSave: the e-mail of the active compose window filed as a template
// (see template_save.h).
#include "savedata/template_save.h"

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/constants.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::savedata {

namespace {

constexpr const char* kNotSaved = "Your template could not be saved.";

}  // namespace

void TemplateSave() {
  if (!common::TemplateSubjectCheck())
    return;
  com::ObjectPtr inspector =
      com::CallByName(common::OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
          .AsObject();
  com::ObjectPtr item =
      com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();

  // Save through a safe mail item, then close the window; a failure of
  // either leaves the filing to go ahead.
  try {
    auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
        com::CreateObject(common::kSafeMailItemProgId));
    if (safe) {
      safe->SetItem(item);
      safe->Save();
    }
  } catch (const com::ComError&) {
  }
  try {
    com::CallByName(item, "Close", com::CallKind::Method,
                    static_cast<int32_t>(outlook::OlInspectorClose::olSave));
  } catch (const com::ComError&) {
  }

  // Without a Templates folder there is nowhere to file it: the command
  // ends without a message.
  outlook::FolderPtr templates;
  try {
    templates = common::GetTemplatesFolder();
  } catch (const com::ComError&) {
    return;
  }
  if (!templates)
    return;

  // The filing reports its own failures; an error raised on the way ends
  // the command silently.
  bool filed = false;
  try {
    filed = common::MailItemMove(item, templates->EntryID(), true);
  } catch (...) {
    return;
  }
  if (!filed)
    common::MsgBoxTop(kNotSaved, forms::vbInformation,
                      "Template not saved - " + common::AppTitle());
}

}  // namespace corvane::savedata
