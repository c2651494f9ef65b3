// A form's focused text box as the keyboard's target: characters arrive
// through the box's own key events, and nothing is found when the focus is
// elsewhere or the form cannot be reached.
#include "platform/forms/keyboard_focus.h"

#include <gtest/gtest.h>

#include "test_forms.h"

namespace corvane::forms::testing {
namespace {

using KeyboardFocusTest = FormsTest;

TEST_F(KeyboardFocusTest, TheFocusedTextBoxTypesWhatArrives) {
  auto form = New<frmSample>();
  std::vector<int32_t> presses;
  form->txtName.OnKeyPress = [&](int32_t& ascii) { presses.push_back(ascii); };
  form->Show(vbModeless);
  ASSERT_TRUE(form->txtName.Focus());
  std::shared_ptr<win::TextTarget> target = FocusedTextBoxTarget(form->hWnd());
  ASSERT_TRUE(target);
  for (char32_t c : {U'[', U'P', U'r', U'é', U'n', U'X', U'\b', U']'})
    target->ReceiveCharacter(c);
  EXPECT_EQ(form->txtName.Text(), "[Prén]");
  EXPECT_EQ(presses, (std::vector<int32_t>{'[', 'P', 'r', 0xE9, 'n', 'X', 8, ']'}));
  target->ReceiveKey(vbKeyHome, 0);
  target->ReceiveCharacter(U'>');
  EXPECT_EQ(form->txtName.Text(), ">[Prén]");
  // With no window in front, the active form's box is the one.
  EXPECT_TRUE(FocusedTextBoxTarget(0));
  // Esc presses the cancel button, which unloads the form.
  target->ReceiveCharacter(27);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(KeyboardFocusTest, NothingIsFoundWhenNoTextBoxCanTakeTheCharacters) {
  auto form = New<frmSample>();
  EXPECT_FALSE(FocusedTextBoxTarget(form->hWnd())) << "not shown";
  form->Show(vbModeless);
  form->cmdOK.Focus();
  EXPECT_FALSE(FocusedTextBoxTarget(form->hWnd())) << "the focus is on a button";
  form->txtName.Focus();
  EXPECT_FALSE(FocusedTextBoxTarget(form->hWnd() + 12345)) << "another window is in front";
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms::testing
