// The hand-over of the wizard's field lists to the open compose windows
// (frmWizard::SetFieldNamesOnInspector, defined in compose_field_lists.cpp).
//
// Outlook 2010 and later redraws the main window's ribbon, whose field menu
// reads the lists through the wizard's accessors when it drops; Outlook
// 2007 needs nothing. Before 2007 each compose window has an m-Field pop-up
// that its inspector wrapper rebuilds on request, and the wizard may run in
// Word's apartment: the hand-over then writes the wizard's state into
// Outlook's main apartment through a connection object that Outlook makes
// there, and rebuilds the pop-ups of the unsent e-mails.
#pragma once

namespace corvane::filesources {

// Which list the rebuild of the wizard's own e-mail passes.
enum class MFieldList {
  FieldList,          // the source's merge fields (varFieldList)
  OutlookFieldNames,  // the Outlook contact fields (varOutlookFieldNames)
  None,               // no list: the wrapper takes the wizard's own
};

// The arguments of SetMFieldValues for the wizard's own e-mail.
struct MFieldRebuild {
  MFieldList list = MFieldList::None;
  bool externalFileSource = false;
  bool updateOnCancel = false;
  bool operator==(const MFieldRebuild&) const = default;
};

// The rebuild of the wizard's e-mail: in Word, the file's fields only while
// the wizard stays on it; in Outlook's editor, the Outlook fields when it
// leaves for good and no list otherwise.
MFieldRebuild WizardEmailRebuild(bool wordEditor, bool fileSource, bool updateOnCancel);

}  // namespace corvane::filesources
