// Controls by name through their form: reads and assignments of a form's
// controls by a late-bound caller in another apartment, carried out in the
// form's own apartment, with the events the control's setters raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

// The base fixture supplies apartment_, where the forms live, and other_ plays the late-bound
// caller. Read and Write both enter other_, fetch the control through the form's proxy and then
// use its property, so each access crosses apartments twice: once for the control, once for the
// property.
class ControlDispatchTest : public FormsTest {
 protected:
  // The form as another apartment holds it: a proxy.
  com::ObjectPtr FromElsewhere(const std::shared_ptr<frmSample>& form) {
    return com::Marshal(form, *apartment_, *other_);
  }
  // A property of a control (with its index, for an array element), read
  // from the other apartment.
  com::Variant Read(const com::ObjectPtr& form, const std::string& control, int32_t index,
                    const std::string& property, std::vector<com::Variant> args = {}) {
    com::ApartmentScope there(*other_);
    // A negative index marks a plain control. Otherwise the index travels as an argument of the
    // property get that names the control, so "cmdNav" with 3 yields element 3 of the array.
    com::ObjectPtr c =
        index < 0 ? com::CallByName(form, control, com::CallKind::PropertyGet).AsObject()
                  : com::CallByName(form, control, com::CallKind::PropertyGet, index).AsObject();
    EXPECT_NE(com::AsProxy(c), nullptr) << "the control stays its form's apartment's";
    return com::CallByName(c, property, com::CallKind::PropertyGet, std::span<com::Variant>(args));
  }
  void Write(const com::ObjectPtr& form, const std::string& control, const std::string& property,
             com::Variant value) {
    // The scope ends with the function, so the test body is back in the form's apartment when it
    // then checks the form directly.
    com::ApartmentScope there(*other_);
    // No index is passed here, so Write reaches plain controls only, not elements of a control
    // array.
    com::ObjectPtr c = com::CallByName(form, control, com::CallKind::PropertyGet).AsObject();
    com::CallByName(c, property, com::CallKind::PropertyPut, value);
  }

  std::shared_ptr<com::Apartment> other_ = com::Apartment::Create("Other");
};

TEST_F(ControlDispatchTest, PropertiesReadByNameAreTheControlsOwn) {
  auto form = New<frmSample>();
  const com::ObjectPtr remote = FromElsewhere(form);
  struct Case {
    const char* control;
    int32_t index;
    const char* property;
    std::vector<com::Variant> args;
    std::string expected;
  };
  // "LBLINFO" and "caption" show that names match with letter case aside. List counts from 0, so
  // argument 1 gives "Beta", the second of three entries.
  const Case cases[] = {
      {"lblInfo", -1, "Caption", {}, "Design caption"},
      {"LBLINFO", -1, "caption", {}, "Design caption"},
      {"cmdNav", 3, "Caption", {}, "&Next >"},
      {"chkOption", -1, "Value", {}, "0"},
      {"optInFrame1", -1, "Value", {}, "True"},
      {"cboPick", -1, "ListCount", {}, "3"},
      {"cboPick", -1, "List", {com::Variant(int32_t{1})}, "Beta"},
      {"cboPick", -1, "ListIndex", {}, "-1"},
      {"lstItems", -1, "List", {com::Variant(int32_t{0})}, "one"},
      {"fraGroup", -1, "Caption", {}, "Group"},
      {"txtName", -1, "Tag", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + "." + c.property);
    // CStr turns strings, numbers and Booleans into text, so one table can cover them all: an
    // option button's True compares as "True", an unticked check box as "0".
    EXPECT_EQ(runtime::CStr(Read(remote, c.control, c.index, c.property, c.args)), c.expected);
  }
}

TEST_F(ControlDispatchTest, AssignmentsGoThroughTheSettersWithTheirEvents) {
  auto form = New<frmSample>();
  const com::ObjectPtr remote = FromElsewhere(form);
  // optInFrame1 starts selected, so selecting its neighbour must also clear it.
  Write(remote, "optInFrame2", "Value", com::Variant(true));
  Write(remote, "txtName", "Text", com::Variant(std::string("Ann")));
  Write(remote, "cboPick", "ListIndex", com::Variant(int32_t{2}));
  EXPECT_TRUE(form->optInFrame2.Value());
  EXPECT_FALSE(form->optInFrame1.Value()) << "one option of the group";
  EXPECT_EQ(form->txtName.Text(), "Ann");
  EXPECT_EQ(form->cboPick.Text(), "Gamma");
  // Each event is searched for rather than the whole log compared, since other events may stand in
  // the log too.
  for (const char* event : {"optInFrame2_Click", "txtName_Change", "cboPick_Click"})
    EXPECT_NE(std::find(form->log.begin(), form->log.end(), event), form->log.end()) << event;
}

TEST_F(ControlDispatchTest, FindingAControlLoadsNothingAndAnUnknownNameRaises438) {
  auto form = New<frmSample>();
  const com::ObjectPtr remote = FromElsewhere(form);
  {
    // The inner block ends this scope before Unload, which has to run in the form's own apartment.
    com::ApartmentScope there(*other_);
    com::ObjectPtr label =
        com::CallByName(remote, "lblInfo", com::CallKind::PropertyGet).AsObject();
    EXPECT_FALSE(form->IsLoaded());
    com::CallByName(label, "Caption", com::CallKind::PropertyGet);
    EXPECT_TRUE(form->IsLoaded()) << "using a control loads its form";
    // An array element has no name of its own: "cmdNav2" is as unknown as "lblNothing", because
    // elements are reached by "cmdNav" and an index.
    for (const char* name : {"lblNothing", "cmdNav2"}) {
      SCOPED_TRACE(name);
      try {
        com::CallByName(remote, name, com::CallKind::PropertyGet);
        ADD_FAILURE() << "no error";
      } catch (const com::ComError& error) {
        EXPECT_EQ(error.Number(), com::err::kMethodNotSupported);
      }
    }
  }
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms::testing
