// The preview's two rendering members of frmWizard: the preview template
// (a copy of the e-mail with tokens where each recipient's To, CC, BCC and
// attachment names belong, saved as HTML) and one recipient's page made
// from it with the merge run's own personalising, so the page shows what
// the merge sends.
#include "wizard/frm_wizard.h"

#include <filesystem>
#include <system_error>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/file_date_checks.h"
#include "common/markup_escape.h"
#include "common/merge_fields.h"
#include "common/safe_item_binding.h"
#include "legacy/object_model_members.h"
#include "merge/gal_addr_bk.h"
#include "merge/mapi_namespace.h"
#include "merge/merge_pieces.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/attachment.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "preview/preview_html.h"
#include "preview/preview_tokens.h"
#include "preview/temp_files.h"
#include "savedata/cls_templates.h"

namespace corvane::wizard {

namespace fs = std::filesystem;
using runtime::Compare;

namespace {

// Creates the safe wrapper by its ProgID and ties it to the item. The cast gives null when the
// created object is of another type, and that is raised here as a type mismatch, so callers can
// use the result without testing it.
std::shared_ptr<safeitems::SafeMailItem> NewSafeMailItem(const com::ObjectPtr& item) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject(common::kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch, "Type mismatch", "SafeMailItem");
  safe->SetItem(item);
  return safe;
}

// Puts the token into a recipient line: the whole line when it is blank,
// else after "; ".
std::string WithToken(const std::string& line, const char* token) {
  return runtime::Trim(line).empty() ? std::string(token) : line + "; " + token;
}

}  // namespace

// Finds the e-mail in three steps: the id passed in, then the id held for the chosen list row,
// then the current row of the template list. CopyTemplateEnterField passes true for moveTemplates
// and SetItemToDisplay false, so the latter reads whichever row is current.
com::ObjectPtr frmWizard::PreviewEmailFind(const std::string& entryID, bool moveTemplates) {
  auto ns = merge::MapiNamespace();
  if (!entryID.empty())
    return ns->GetItemFromID(entryID);
  // The template chosen on page 0: the entry id the merge run takes, else
  // the template list's own row.
  const int32_t choice = lstTemplates.ListIndex();
  // The sign is tested before the cast, since -1 as size_t would be a huge index. An index past
  // the end, or an empty id, falls through to the template list.
  if (choice >= 0 && static_cast<size_t>(choice) < TemplateEntryIDs.size() &&
      !TemplateEntryIDs[static_cast<size_t>(choice)].empty())
    return ns->GetItemFromID(TemplateEntryIDs[static_cast<size_t>(choice)]);
  auto templates = std::dynamic_pointer_cast<savedata::clsTemplates>(oclsTemplates);
  if (!templates)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (moveTemplates) {
    templates->AbsolutePosition(choice);
  }
  return ns->GetItemFromID(templates->strTemplateEntryID());
}

// Returns the path of the saved preview template, or an empty string when the block failed. The
// copy and the placeholder path are declared outside the block so that the clean-up after it can
// reach them.
std::string frmWizard::CopyTemplateEnterField(bool& addressBookSource, std::string& entryID,
                                              bool& workOnCopy) {
  (void)workOnCopy;  // always a copy: the e-mail previewed is never changed
  const fs::path folder = preview::WorkingFolderPath();
  // The file's name is the attachments token itself. Where the page shows the attachment by name,
  // it therefore holds the text that SetItemToDisplay later looks for and replaces.
  const std::string placeholder = (folder / preview::kAttachmentsToken).string();
  std::string result;
  outlook::OutlookItemPtr copy;
  const bool ran = common::ReportErrors("frmWizard.CopyTemplateEnterField", [&] {
    com::ObjectPtr email = PreviewEmailFind(entryID, true);
    auto original = std::dynamic_pointer_cast<outlook::OutlookItem>(email);
    if (!original)
      throw com::ComError(com::err::kTypeMismatch, "Type mismatch", "CopyTemplateEnterField");
    com::ObjectPtr made = common::Globals().gblnGoogleApp
                              ? common::MailItemCopyWithoutMessageId(email)
                              : com::ObjectPtr(original->Copy());
    // Kept before the test for a mail item, so that a copy of another item type, which raises just
    // below, is still deleted by the clean-up.
    copy = std::dynamic_pointer_cast<outlook::OutlookItem>(made);
    auto mail = std::dynamic_pointer_cast<outlook::MailItem>(copy);
    if (!mail)
      throw com::ComError(com::err::kTypeMismatch, "Type mismatch", "CopyTemplateEnterField");
    // Replaces the whole To line, unlike CC and BCC below, which keep the addresses already there
    // and add the token.
    mail->SetTo(preview::kToToken);
    // CC, BCC and attachment fields are columns of the recipient list, so an address-book source
    // gets only the To token. SetItemToDisplay makes the same distinction when it fills the
    // tokens.
    if (!addressBookSource) {
      auto safe = NewSafeMailItem(copy);
      if (!BccFieldText.empty())
        safe->SetBCC(WithToken(safe->BCC(), preview::kBccToken));
      if (!CcFieldText.empty())
        safe->SetCC(WithToken(safe->CC(), preview::kCcToken));
      common::ResumeNext steps("frmWizard.CopyTemplateEnterField");
      steps.Step([&] { safe->Save(); });
      steps.Step([&] { copy->Save(); });
      bool anyAttachmentField = false;
      // One placeholder serves any number of attachment fields: with fields "", "12" and "14" a
      // single file is attached, and its token later gives way to the joined names.
      for (const std::string& field : AttachmentFields)
        anyAttachmentField = anyAttachmentField || !runtime::Trim(field).empty();
      if (anyAttachmentField) {
        steps.Step([&] {
          // A placeholder already in the folder is used as it is; only a missing one is written,
          // and a failed write raises before the attachment is added.
          if (!fs::exists(placeholder) && !preview::TextFileWrite(placeholder, "Test Text File"))
            throw com::ComError(75, "Path/File access error", "TextFileWrite");
          mail->Attachments()->Add(placeholder, outlook::OlAttachmentType::olByValue);
        });
      }
    }
    common::ResumeNext saving("frmWizard.CopyTemplateEnterField");
    // Stands outside the address-book test because both kinds of source need the To token saved
    // before the HTML is made.
    saving.Step([&] { copy->Save(); });
    result = preview::GetHTMLFile(copy, "EmailPreviewTemplate");
    if (!runtime::Trim(result).empty()) {
      const std::string page = preview::TextFileRead(result);
      preview::TextFileWrite(result, common::StripSpellTags(page));
    }
  });
  // The copy carries the tokens and the placeholder attachment, and lands
  // where the e-mail's copies land (for a template, among the templates):
  // it goes whatever happened above, as does the placeholder file. It is
  // a working file, so it goes for good: moved into Deleted Items and
  // deleted there, leaving no copy per preview for the person to find.
  if (copy) {
    try {
      const outlook::FolderPtr deleted =
          merge::MapiNamespace()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems);
      copy->Move(deleted)->Delete();
    } catch (...) {
      // Reached when Deleted Items cannot be opened or the move or second delete fails; the copy
      // is then deleted through the reference still held.
      try {
        copy->Delete();
      } catch (...) {
        // A copy that cannot be deleted now is reported by nothing further.
      }
    }
  }
  preview::FileDelete(placeholder);
  // A failure late in the block can leave a path in result, so the outcome of the block decides
  // and not the path.
  return ran ? result : "";
}

// Gives one of three results: the path of the finished page, kGALAddressBookDL for a distribution
// list, or an empty string when there is no one to show or an error was reported. A caller has to
// tell the marker from a path.
std::string frmWizard::SetItemToDisplay(int32_t& item, bool& withFieldNames, std::string& entryID,
                                        bool& blankEmail) {
  std::string result;
  common::ReportErrors("frmWizard.SetItemToDisplay", [&] {
    const fs::path folder = preview::WorkingFolderPath();
    const fs::path templateFile = folder / preview::kTemplateFileName;
    const fs::path pageFile = folder / preview::kPageFileName;
    const bool addressBook = optGALAddrBk.Value();
    // No recipient list loaded yet, or one without rows: there is no one
    // to show.
    if (!addressBook &&
        (!m_Rs || m_Rs->State() != ado::adStateOpen || (m_Rs->IsBOF() && m_Rs->IsEOF())))
      return;
    outlook::ExchangeUserPtr user;
    if (addressBook) {
      const com::ObjectPtr dialog = common::Globals().SelectNamesDialog;
      if (!dialog)
        throw com::ComError(com::err::kObjectVariableNotSet);
      const com::ObjectPtr entry = legacy::PickedAddressEntry(dialog, item);
      if (!entry)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // Tested before the Exchange user is asked for, because a list has no single person to
      // personalise for. The page file is not touched in this case.
      if (legacy::AddressEntryUserTypeOf(entry) ==
          outlook::OlAddressEntryUserType::olExchangeDistributionListAddressEntry) {
        result = kGALAddressBookDL;
        return;
      }
      user = legacy::ExchangeUserOf(entry);
      if (!user)
        throw com::ComError(com::err::kObjectVariableNotSet);
    }
    std::error_code ec;
    // Each recipient starts from a fresh copy of the template, because the previous page no longer
    // holds the tokens. CopyTemplateEnterField must therefore have run first.
    fs::copy_file(templateFile, pageFile, fs::copy_options::overwrite_existing, ec);
    if (ec)
      throw com::ComError(53, "File not found", "SetItemToDisplay");
    // Must come before the row texts below, which belong to the recipient at this position.
    if (!addressBook)
      m_Rs->SetAbsolutePosition(item);
    std::string page = preview::TextFileRead(pageFile.string());

    std::string toText;
    if (addressBook) {
      const std::string name = legacy::ExchangeUserName(user);
      const std::string address = legacy::ExchangeUserSmtpAddress(user);
      toText = preview::ToLineText(name, address);
    } else {
      const std::string display = runtime::Trim(EMailDisplayGet());
      const std::string address = merge::RowText(*this, cboEmail.Text());
      toText = preview::ToLineText(display, address);
    }
    // The last two numbers are the start and the count: only the first match from the beginning is
    // replaced, so the same text further down in the message stays.
    page = runtime::Replace(page, preview::kToToken, toText, 1, 1, Compare::Text);

    if (!addressBook) {
      if (!BccFieldText.empty())
        page = runtime::Replace(page, preview::kBccToken,
                                common::MarkupEscape(merge::RowText(*this, BccFieldText)), 1, 1);
      if (!CcFieldText.empty())
        page = runtime::Replace(page, preview::kCcToken,
                                common::MarkupEscape(merge::RowText(*this, CcFieldText)), 1, 1);
      if (runtime::InStr(page, preview::kAttachmentsToken, Compare::Text) > 0) {
        std::vector<std::string> names;
        // Each entry is the number of a field as text: "12" leads to the field name at position 12
        // and from there to the path in this row. Blank entries, empty paths and files that do not
        // exist add no name.
        for (const std::string& field : AttachmentFields) {
          if (runtime::Trim(field).empty())
            continue;
          int32_t index = runtime::CLng(com::Variant(runtime::Trim(field)));
          const std::string path = merge::RowText(*this, varFieldList_GetItem(index));
          if (!path.empty() && common::FileExists(path))
            names.push_back(preview::AttachmentFileName(path));
        }
        // Two files give "a.pdf; b.pdf ", and no file at all gives a single space, so the token
        // never stays visible.
        page = runtime::Replace(page, preview::kAttachmentsToken,
                                common::MarkupEscape(runtime::Join(names, "; ")) + " ", 1, 1,
                                Compare::Text);
      }
    }

    // Three cases: a blank e-mail has no fields, withFieldNames works the list out again, and with
    // neither flag the list left by an earlier call is used again.
    if (blankEmail) {
      strArrPreviewFieldIndex = {""};
    } else if (withFieldNames) {
      // Cleared first, so that a failure while the e-mail is read does not leave the fields of
      // another one behind.
      strArrPreviewFieldIndex = {""};
      auto safe = NewSafeMailItem(PreviewEmailFind(entryID, false));
      // Subject and body are searched as one text, so a field used in only one of them is found
      // too.
      std::string text = safe->Subject() + "\r\n" + safe->Body();
      const std::string indexes = common::GetFieldNamesToMerge(text, varFieldList, false);
      strArrPreviewFieldIndex = runtime::Split(indexes, ",");
    }

    // Runs after the tokens are filled, so the merge also passes over the header text put in
    // above.
    if (addressBook) {
      page = merge::GALAddrBkCorvane(*this, page, MergedText::Html, *user, strArrPreviewFieldIndex,
                                     true);
    } else {
      page = Corvane(page, MergedText::Html, strArrPreviewFieldIndex, true);
    }
    preview::RemoveEmptyFieldInEmail(page, true);
    page = preview::DeclareUtf8(page);
    if (!preview::TextFileWrite(pageFile.string(), page))
      throw com::ComError(75, "Path/File access error", "TextFileWrite");
    // Set only once the page is written; an error in an earlier step therefore returns an empty
    // string and not the path of a half-made page.
    result = pageFile.string();
  });
  return result;
}

}  // namespace corvane::wizard
