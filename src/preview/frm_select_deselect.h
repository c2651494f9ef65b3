// frmSelectDeselect: the modal condition by which the wizard ticks or
// unticks every matching recipient of its grid: a field, a comparison and
// a value typed into txtValue or, for the field "Categories" of an Outlook
// source, a category picked in cboCategories (at the same place; exactly
// one of the two is visible). The wizard fills the lists before the show
// and reads, after it, intFilter (1 Select, 2 UnSelect, 0 nothing; 0 after
// each load, so a title-bar close changes nothing), bln_txtValue (the value
// came from txtValue), the field and condition texts and the value.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::preview {

inline constexpr int16_t kSelectDeselectNothing = 0;
inline constexpr int16_t kSelectDeselectSelect = 1;
inline constexpr int16_t kSelectDeselectUnselect = 2;
// The conditions of cboCondition, in list order.
inline constexpr const char* kConditionEquals = "EQUALS";
inline constexpr const char* kConditionNotEquals = "NOT EQUALS";
inline constexpr const char* kConditionContains = "CONTAINS";
inline constexpr const char* kConditionIsNotEmpty = "IS NOT EMPTY";
// The field of an Outlook source whose value is a category.
inline constexpr const char* kCategoriesField = "Categories";
// The background of the value box: editable, and greyed for "IS NOT EMPTY".
inline constexpr uint32_t kValueBoxWhite = 0xFFFFFF;
inline constexpr uint32_t kValueBoxGrey = 0x80000011;

class frmSelectDeselect : public forms::Form {
 public:
  frmSelectDeselect();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox cboFields{*this, "cboFields"};
  forms::ComboBox cboCondition{*this, "cboCondition"};
  forms::TextBox txtValue{*this, "txtValue"};
  forms::ComboBox cboCategories{*this, "cboCategories"};
  forms::CommandButton cmdSelect{*this, "cmdSelect"};
  forms::CommandButton cmdDeSelect{*this, "cmdDeSelect"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // 1 tick the matching recipients, 2 untick them, 0 nothing.
  int16_t intFilter = kSelectDeselectNothing;
  // The value was typed in txtValue (False: a category of cboCategories).
  bool bln_txtValue = false;

  // The reactions to a choice of condition and of field (also when the
  // wizard chooses them from code).
  void cboCondition_Click();
  void cboFields_Click();

 protected:
  void Form_Load() override;

 private:
  void Answer(int16_t filter);
};

}  // namespace corvane::preview
