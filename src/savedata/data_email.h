// Data e-mails: the mail items of the settings folder whose plain-text
// bodies hold one of the add-in's saved tables (cases, recipient filter,
// do-not-send list) as a recordset's ADO XML form.
//
// Each table class describes its data e-mail with a DataEmailKind and
// builds its members from these steps:
// - the lookup: the first item of the settings folder, in item order, whose
//   subject equals the kind's subject exactly (letter case counting), made
//   with the kind's initial body when there is none;
// - the load: the body read through the safe mail item, its XML part kept
//   (GetXML_Only), no-break spaces removed, and the recordset opened from
//   that text through a stream;
// - the save: the recordset written through a stream in the XML persist
//   format and set as the body through the safe mail item.
//
// A body that does not open as a table is never rewritten: the save refuses
// it, so a hand-damaged data e-mail stays as the user left it until they
// mend, rename or delete it.
//
// Errors are com::ComError; the table classes turn them into their own
// messages.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ado/recordset.h"
#include "platform/outlook/fwd.h"

namespace corvane::savedata {

// Which no-break spaces (U+00A0) the load takes out of the table text.
enum class NoBreakSpaces {
  // Outside attribute values only: a case text or a filter value holding
  // one keeps it from one load and save to the next, and a body edited by
  // hand with no-break spaces between the attributes still loads.
  OutsideValues,
  // Everywhere, inside values too (the do-not-send addresses).
  Everywhere,
};

struct DataEmailKind {
  std::string subject;      // "Corvane CASES"
  std::string initialBody;  // the body a new data e-mail gets
  NoBreakSpaces noBreakSpaces = NoBreakSpaces::OutsideValues;
  std::string saveName;          // "CaseSave": the save's message titles
  std::string corruptedOpening;  // the corrupted-data text's first sentence
  bool quoteSubject = false;     // the subject in single quotes in that text
};

// The lines joined by CR LF, with no line break after the last.
std::string JoinLines(std::initializer_list<std::string_view> lines);

// "Unable to load list from the folder " + the path + " as the folder could
// not be found!".
std::string FolderNotFoundText(const std::string& folderPath);
// Shows FolderNotFoundText with the stored FolderPath (critical icon, the
// application title).
void ShowFolderNotFound();

// The corrupted-data text of the kind, naming its subject and the stored
// FolderPath.
std::string CorruptedDataText(const DataEmailKind& kind);

// The first mail item of the folder whose subject is exactly `subject`,
// walking the items from 1 to the count taken once; nullptr when none.
outlook::MailItemPtr FindDataMail(const outlook::FolderPtr& folder, const std::string& subject);

// The data e-mail of the kind in the settings folder, made with `make` when
// missing. Without a settings folder (an error getting it is ignored):
// ShowFolderNotFound and nullptr.
outlook::MailItemPtr GetDataMail(
    const DataEmailKind& kind,
    const std::function<outlook::MailItemPtr(outlook::FolderPtr&)>& make);

// A new mail item with the kind's subject and initial body, saved through
// the safe mail item unless gblnGoogleApp, then moved into `folder`. When
// the move fails the new item is deleted where it is, the folder message is
// shown and the result is nullptr, so no stray data e-mail is left behind
// for later lookups to miss. Other errors reach the caller.
outlook::MailItemPtr MakeDataMail(const outlook::FolderPtr& folder, const DataEmailKind& kind);

// The text a recordset opens from: GetXML_Only of the body, then the
// no-break spaces removed by the rule.
std::string TableTextOf(const std::string& body, NoBreakSpaces rule);
// The text with its no-break spaces (U+00A0, in UTF-8) taken out: outside
// the quoted attribute values of the markup's tags each becomes a blank (so
// one that stood for the blank between two attributes still parts them);
// inside a value it is dropped (Everywhere) or kept (OutsideValues).
std::string RemoveNoBreakSpaces(std::string_view text, NoBreakSpaces rule);

// Opens `rs` (closed) from the table text through a new stream; raises when
// the text is no table (the recordset stays closed).
void OpenTableFromText(ado::Recordset& rs, const std::string& text);
// The recordset's XML form, written through a new stream.
std::string TableXmlOf(ado::Recordset& rs);
// True when the body's table text opens as a recordset.
bool IsReadableTable(const std::string& body, NoBreakSpaces rule);

// The body of the data e-mail, read through a safe mail item.
std::string ReadDataMailBody(const outlook::MailItemPtr& mail);
// Sets the body through a safe mail item and saves it. Raises, leaving the
// item untouched, when its present body is not a readable table.
void WriteDataMailBody(const outlook::MailItemPtr& mail, const std::string& text,
                       NoBreakSpaces rule);

// The load of a table class: a new recordset in `rs`, the data e-mail from
// `get`, the recordset opened from its body. False without a data e-mail
// (its message was shown); False after the corrupted-data message when
// anything on the way raised, `afterOpen` (the table's own sort) included.
// RedemptionCleanup runs before and after.
bool LoadDataTable(const DataEmailKind& kind, const std::function<outlook::MailItemPtr()>& get,
                   ado::RecordsetPtr& rs,
                   const std::function<void(ado::Recordset&)>& afterOpen = {});

// The save of a table class: the recordset's XML form into the body of the
// data e-mail from `get`. No data e-mail: "Unable to find mail item that is
// used to save e-mail addresses" under "Error: <saveName> - " + the
// application title; any other error: "Error: " + its description under
// "Error:<saveName> - " + the application title. False in both cases.
bool SaveDataTable(const DataEmailKind& kind, const std::function<outlook::MailItemPtr()>& get,
                   const com::Variant& rs);

}  // namespace corvane::savedata
