// Controls by name: what a late-bound caller reaches through a form object
// ("frm.optCSV.Value", "frm.lstViewSource.ListItems(1).SubItems(2)").
//
// Form::Invoke answers a control's name (with an index for an element of a
// control array) with an object for that control; its properties and
// methods are the control's own, by VB's names. Covered: every control's
// Name, Tag, Visible, Enabled, Left, Top, Width and Height; Caption of the
// captioned kinds; Value of check boxes, option buttons and command
// buttons; Text of text boxes, combo boxes and list boxes; ListIndex,
// ListCount, List, AddItem, RemoveItem and Clear of the list kinds; a list
// view's ColumnHeaders and ListItems with their items. Anything else raises
// 438. Setting a value goes through the control's own setter, so it raises
// the events the setter raises (Click of an option button).
//
// The objects keep the form alive while held; a call on them touches the
// control, which loads the form as any use of a control does.
#pragma once

#include <memory>

#include "platform/com/object.h"

namespace corvane::forms {

class Control;

// The object for `control` of the form `form` holds (`form` keeps it alive).
com::ObjectPtr ControlObject(std::shared_ptr<const com::Object> form, Control& control);

}  // namespace corvane::forms
