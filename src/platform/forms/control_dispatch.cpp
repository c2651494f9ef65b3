// Controls by name (see control_dispatch.h): one object kind per control,
// and the list view's collections and items, each answering VB's names.
#include "platform/forms/control_dispatch.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/com/variant.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/conversions.h"

namespace corvane::forms {

namespace {

using com::CallKind;
using com::NamesEqual;
using com::Variant;

[[noreturn]] void NotSupported(std::string_view name) {
  throw com::ComError(com::err::kMethodNotSupported,
                      "Object doesn't support this property or method: " + std::string(name));
}

// Only an assignment counts as a put; the members below answer any other call kind as a read.
bool IsPut(CallKind kind) {
  return kind == CallKind::PropertyPut;
}

// The assigned value of a property assignment (its last argument).
const Variant& Assigned(std::span<Variant> args) {
  if (args.empty())
    throw com::ComError(com::err::kWrongNumberOfArguments);
  return args.back();
}

const Variant& Arg(std::span<Variant> args, size_t i) {
  if (args.size() <= i)
    throw com::ComError(com::err::kWrongNumberOfArguments);
  return args[i];
}

// An object that keeps the form alive while a caller holds it.
class FormPart : public com::Object {
 protected:
  // Holding the form's shared pointer keeps the form alive, and with it the controls that are its
  // members, which matters because derived classes keep plain pointers to the control or list
  // view. Objects handed out further down receive the same pointer, so a list item held by a
  // caller keeps the form too.
  explicit FormPart(std::shared_ptr<const com::Object> form) : form_(std::move(form)) {}
  const std::shared_ptr<const com::Object>& Form() const { return form_; }

 private:
  std::shared_ptr<const com::Object> form_;
};

class ColumnHeaderObject final : public FormPart {
 public:
  ColumnHeaderObject(std::shared_ptr<const com::Object> form, std::shared_ptr<ColumnHeader> header)
      : FormPart(std::move(form)), header_(std::move(header)) {}
  std::string TypeName() const override { return "ColumnHeader"; }
  Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args) override {
    // An assignment falls through to the read, so a put also returns the value as stored after
    // conversion: Width assigned the string "1500" stores the number 1500 and returns it. Text and
    // Tag work alike.
    if (NamesEqual(name, "Text")) {
      if (IsPut(kind))
        header_->Text = runtime::CStr(Assigned(args));
      return header_->Text;
    }
    if (NamesEqual(name, "Width")) {
      if (IsPut(kind))
        header_->Width = runtime::CLng(Assigned(args));
      return header_->Width;
    }
    if (NamesEqual(name, "Tag")) {
      if (IsPut(kind))
        header_->Tag = runtime::CStr(Assigned(args));
      return header_->Tag;
    }
    if (NamesEqual(name, "Index"))
      return header_->Index();
    if (NamesEqual(name, "Key"))
      return header_->Key();
    NotSupported(name);
  }

 private:
  // A shared pointer of its own, so the header outlives its removal from the collection while a
  // caller still holds this object.
  std::shared_ptr<ColumnHeader> header_;
};

class ListItemObject final : public FormPart {
 public:
  ListItemObject(std::shared_ptr<const com::Object> form, std::shared_ptr<ListItem> item)
      : FormPart(std::move(form)), item_(std::move(item)) {}
  std::string TypeName() const override { return "ListItem"; }
  Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args) override {
    if (NamesEqual(name, "Text")) {
      if (IsPut(kind))
        item_->SetText(runtime::CStr(Assigned(args)));
      return item_->Text();
    }
    if (NamesEqual(name, "SubItems")) {
      // The index comes first and the assigned value last: SubItems(2) = "Open" arrives as the
      // arguments 2 and "Open", so the index is read from position 0 for both reading and writing.
      const int32_t index = runtime::CLng(Arg(args, 0));
      if (IsPut(kind))
        item_->SetSubItems(index, runtime::CStr(Assigned(args)));
      return item_->SubItems(index);
    }
    if (NamesEqual(name, "Tag")) {
      if (IsPut(kind))
        item_->Tag = runtime::CStr(Assigned(args));
      return item_->Tag;
    }
    if (NamesEqual(name, "Checked")) {
      if (IsPut(kind))
        item_->Checked = runtime::CBool(Assigned(args));
      return item_->Checked;
    }
    if (NamesEqual(name, "Selected")) {
      if (IsPut(kind))
        item_->SetSelected(runtime::CBool(Assigned(args)));
      return item_->Selected();
    }
    if (NamesEqual(name, "Index"))
      return item_->Index();
    if (NamesEqual(name, "Key"))
      return item_->Key();
    NotSupported(name);
  }

 private:
  std::shared_ptr<ListItem> item_;
};

// An item of a keyed collection by 1-based position (a number) or key.
template <class Items>
auto KeyedItem(const Items& items, const Variant& indexOrKey) {
  // Only the type of the argument decides: the string "3" is looked up as a key, the number 3 as
  // the third item. A string is never tried as a position.
  if (indexOrKey.IsString())
    return items.Item(runtime::CStr(indexOrKey));
  return items.Item(runtime::CLng(indexOrKey));
}

class ColumnHeadersObject final : public FormPart {
 public:
  ColumnHeadersObject(std::shared_ptr<const com::Object> form, ListView& view)
      : FormPart(std::move(form)), view_(&view) {}
  std::string TypeName() const override { return "ColumnHeaders"; }
  Variant Invoke(std::string_view name, CallKind, std::span<Variant> args) override {
    ColumnHeaders& headers = view_->ColumnHeaders();
    if (NamesEqual(name, "Count"))
      return headers.Count();
    // An empty name is treated as Item, so the collection can be indexed without naming a member:
    // an empty name with the argument 1 gives the first header.
    if (NamesEqual(name, "Item") || name.empty())
      return Wrap(KeyedItem(headers, Arg(args, 0)));
    if (NamesEqual(name, "Add")) {
      // Index, key and width may be left out or passed as Empty and then become 0, an empty key
      // and -1; a missing text becomes empty. The arguments Empty, Empty, "Name" thus call Add(0,
      // "", "Name", -1).
      const int32_t index = args.size() > 0 && !args[0].IsEmpty() ? runtime::CLng(args[0]) : 0;
      const std::string key = args.size() > 1 && !args[1].IsEmpty() ? runtime::CStr(args[1]) : "";
      const std::string text = args.size() > 2 ? runtime::CStr(args[2]) : "";
      const int32_t width = args.size() > 3 && !args[3].IsEmpty() ? runtime::CLng(args[3]) : -1;
      return Wrap(headers.Add(index, key, text, width));
    }
    if (NamesEqual(name, "Clear")) {
      headers.Clear();
      return {};
    }
    NotSupported(name);
  }

 private:
  // Makes a new object each time, so two reads of one header give two objects that share the same
  // ColumnHeader: a change made through one is seen through the other.
  Variant Wrap(std::shared_ptr<ColumnHeader> header) const {
    return Variant(com::ObjectPtr(std::make_shared<ColumnHeaderObject>(Form(), std::move(header))));
  }
  ListView* view_;
};

class ListItemsObject final : public FormPart {
 public:
  ListItemsObject(std::shared_ptr<const com::Object> form, ListView& view)
      : FormPart(std::move(form)), view_(&view) {}
  std::string TypeName() const override { return "ListItems"; }
  Variant Invoke(std::string_view name, CallKind, std::span<Variant> args) override {
    ListItems& items = view_->ListItems();
    if (NamesEqual(name, "Count"))
      return items.Count();
    if (NamesEqual(name, "Item") || name.empty())
      return Wrap(KeyedItem(items, Arg(args, 0)));
    if (NamesEqual(name, "Add")) {
      const int32_t index = args.size() > 0 && !args[0].IsEmpty() ? runtime::CLng(args[0]) : 0;
      const std::string key = args.size() > 1 && !args[1].IsEmpty() ? runtime::CStr(args[1]) : "";
      const std::string text = args.size() > 2 ? runtime::CStr(args[2]) : "";
      return Wrap(items.Add(index, key, text));
    }
    if (NamesEqual(name, "Clear")) {
      items.Clear();
      return {};
    }
    NotSupported(name);
  }

 private:
  Variant Wrap(std::shared_ptr<ListItem> item) const {
    return Variant(com::ObjectPtr(std::make_shared<ListItemObject>(Form(), std::move(item))));
  }
  ListView* view_;
};

// The members of the list kinds (list box, combo box).
template <class L>
bool ListMember(L& list, std::string_view name, CallKind kind, std::span<Variant> args,
                Variant& result) {
  // The return value tells whether the name was a list member. The answer itself goes into result,
  // because Empty is a proper answer for methods such as Clear and could not also mean an unknown
  // name.
  if (NamesEqual(name, "ListIndex")) {
    if (IsPut(kind))
      list.SetListIndex(runtime::CLng(Assigned(args)));
    result = list.ListIndex();
    return true;
  }
  if (NamesEqual(name, "ListCount")) {
    result = list.ListCount();
    return true;
  }
  if (NamesEqual(name, "List")) {
    const int32_t index = runtime::CLng(Arg(args, 0));
    if (IsPut(kind))
      list.SetList(index, runtime::CStr(Assigned(args)));
    result = list.List(index);
    return true;
  }
  if (NamesEqual(name, "AddItem")) {
    // The position is the second argument and optional: AddItem "Red", 0 passes 0, while AddItem
    // "Red" alone passes -1.
    const int32_t index = args.size() > 1 && !args[1].IsEmpty() ? runtime::CLng(args[1]) : -1;
    list.AddItem(runtime::CStr(Arg(args, 0)), index);
    result = Variant();
    return true;
  }
  if (NamesEqual(name, "RemoveItem")) {
    list.RemoveItem(runtime::CLng(Arg(args, 0)));
    result = Variant();
    return true;
  }
  if (NamesEqual(name, "Clear")) {
    list.Clear();
    result = Variant();
    return true;
  }
  return false;
}

// A captioned control's Caption.
template <class C>
bool CaptionMember(Control& control, std::string_view name, CallKind kind, std::span<Variant> args,
                   Variant& result) {
  // False both for another kind of control and for another name, so KindMember can try one kind
  // after another and then go on to its other members.
  auto* captioned = dynamic_cast<C*>(&control);
  if (!captioned || !NamesEqual(name, "Caption"))
    return false;
  if (IsPut(kind))
    captioned->SetCaption(runtime::CStr(Assigned(args)));
  result = captioned->Caption();
  return true;
}

class ControlObjectImpl final : public FormPart {
 public:
  ControlObjectImpl(std::shared_ptr<const com::Object> form, Control& control)
      : FormPart(std::move(form)), control_(&control) {}
  std::string TypeName() const override { return control_->TypeName(); }

  Variant Invoke(std::string_view name, CallKind kind, std::span<Variant> args) override {
    Variant result;
    // The kind's own members are tried first, so they would win if a name were in both sets. False
    // means only that the name is unknown there; a failed conversion or refused value throws and
    // is not retried as a common member.
    if (KindMember(name, kind, args, result))
      return result;
    if (CommonMember(name, kind, args, result))
      return result;
    NotSupported(name);
  }

 private:
  bool KindMember(std::string_view name, CallKind kind, std::span<Variant> args, Variant& result) {
    Control& c = *control_;
    if (CaptionMember<Label>(c, name, kind, args, result) ||
        CaptionMember<Frame>(c, name, kind, args, result) ||
        CaptionMember<CommandButton>(c, name, kind, args, result) ||
        CaptionMember<CheckBox>(c, name, kind, args, result) ||
        CaptionMember<OptionButton>(c, name, kind, args, result))
      return true;
    // Value depends on the kind: a check box takes a number, so that grayed (2) can be expressed,
    // while an option button and a command button take a Boolean. For other kinds the code goes on
    // to the checks below.
    if (NamesEqual(name, "Value")) {
      if (auto* box = dynamic_cast<CheckBox*>(&c)) {
        if (IsPut(kind))
          box->SetValue(runtime::CLng(Assigned(args)));
        result = box->Value();
        return true;
      }
      if (auto* option = dynamic_cast<OptionButton*>(&c)) {
        if (IsPut(kind))
          option->SetValue(runtime::CBool(Assigned(args)));
        result = option->Value();
        return true;
      }
      if (auto* button = dynamic_cast<CommandButton*>(&c)) {
        if (IsPut(kind))
          button->SetValue(runtime::CBool(Assigned(args)));
        // Reading a command button's Value gives False, even directly after True was assigned.
        result = false;
        return true;
      }
    }
    if (auto* text = dynamic_cast<TextBox*>(&c); text && NamesEqual(name, "Text")) {
      if (IsPut(kind))
        text->SetText(runtime::CStr(Assigned(args)));
      result = text->Text();
      return true;
    }
    if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
      if (NamesEqual(name, "Text")) {
        if (IsPut(kind))
          combo->SetText(runtime::CStr(Assigned(args)));
        result = combo->Text();
        return true;
      }
      // For a name such as Left this is false, which sends Invoke on to CommonMember. A combo box
      // never gets past this return, so members meant for it must be handled above.
      return ListMember(*combo, name, kind, args, result);
    }
    if (auto* list = dynamic_cast<ListBox*>(&c)) {
      if (NamesEqual(name, "Text")) {
        result = list->Text();
        return true;
      }
      return ListMember(*list, name, kind, args, result);
    }
    if (auto* view = dynamic_cast<ListView*>(&c)) {
      if (NamesEqual(name, "ColumnHeaders")) {
        result = Variant(com::ObjectPtr(std::make_shared<ColumnHeadersObject>(Form(), *view)));
        return true;
      }
      if (NamesEqual(name, "ListItems")) {
        result = Variant(com::ObjectPtr(std::make_shared<ListItemsObject>(Form(), *view)));
        return true;
      }
    }
    return false;
  }

  bool CommonMember(std::string_view name, CallKind kind, std::span<Variant> args,
                    Variant& result) {
    Control& c = *control_;
    if (NamesEqual(name, "Name")) {
      result = c.Name();
      return true;
    }
    if (NamesEqual(name, "Index")) {
      result = c.Index();
      return true;
    }
    if (NamesEqual(name, "Tag")) {
      if (IsPut(kind))
        c.SetTag(runtime::CStr(Assigned(args)));
      result = c.Tag();
      return true;
    }
    // Assignments go through Control's setters, so their side effects hold for callers by name as
    // well: hiding or disabling the control that has the focus clears the form's active control.
    if (NamesEqual(name, "Visible")) {
      if (IsPut(kind))
        c.SetVisible(runtime::CBool(Assigned(args)));
      result = c.Visible();
      return true;
    }
    if (NamesEqual(name, "Enabled")) {
      if (IsPut(kind))
        c.SetEnabled(runtime::CBool(Assigned(args)));
      result = c.Enabled();
      return true;
    }
    // These measures have getters and setters of the same shape, so one table of member pointers
    // serves them all. Width assigned 1200 matches the third row, calls SetWidth(1200) and returns
    // Width(); -5 is refused by SetWidth itself. A further int32_t property needs only a new row.
    struct Measure {
      const char* name;
      int32_t (Control::*get)() const;
      void (Control::*set)(int32_t);
    };
    static constexpr Measure kMeasures[] = {
        {"Left", &Control::Left, &Control::SetLeft},
        {"Top", &Control::Top, &Control::SetTop},
        {"Width", &Control::Width, &Control::SetWidth},
        {"Height", &Control::Height, &Control::SetHeight},
    };
    for (const Measure& m : kMeasures) {
      if (!NamesEqual(name, m.name))
        continue;
      if (IsPut(kind))
        (c.*m.set)(runtime::CLng(Assigned(args)));
      result = (c.*m.get)();
      return true;
    }
    return false;
  }

  Control* control_;
};

}  // namespace

// The control is held by address, so form must be the object whose lifetime covers it. Each call
// makes a new wrapper, hence two wrappers for one control are different objects.
com::ObjectPtr ControlObject(std::shared_ptr<const com::Object> form, Control& control) {
  return std::make_shared<ControlObjectImpl>(std::move(form), control);
}

}  // namespace corvane::forms
