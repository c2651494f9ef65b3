// Test support for page 4's links: the recipient-list fixture with the
// wizard as the apartment's default instance (the dialogs the links open
// reach the wizard through it), helpers that load a list as the loaders do
// and show page 4, and the ticks read back by address.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "recipients/recipient_list_test_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard::testing {

// Replaces a fixture's own wizard by the apartment's default instance,
// loaded.
inline void UseDefaultWizard(std::shared_ptr<frmWizard>& wizard) {
  wizard->Unload();
  wizard = std::static_pointer_cast<frmWizard>(forms::Default<frmWizard>().shared_from_this());
  wizard->Load();
}

class RecipientPageTest : public recipients::testing::RecipientListTest {
 protected:
  void SetUp() override {
    RecipientListTest::SetUp();
    UseDefaultWizard(wizard);
  }
  void TearDown() override {
    if (wizard && wizard->IsLoaded())
      wizard->Unload();
    RecipientListTest::TearDown();
  }

  // The rows loaded and prepared as ListsLoad leaves them (sorted, marked,
  // shown in the grid), then page 4 on show.
  void Prepare() {
    wizard->ListsLoadPrepare();
    int16_t page = kPageTickRecipients;
    wizard->setStep_WordEditor(page);
  }
  // Ticks the rows with these addresses (in the column `email`).
  void Tick(const std::vector<std::string>& addresses, const std::string& email) {
    auto& rs = *wizard->m_Rs;
    const com::Variant filter = rs.Filter();
    rs.SetFilter("");
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
      const std::string a = runtime::CStr(rs.Fields(email).Value());
      for (const auto& wanted : addresses) {
        if (a == wanted)
          rs.Fields(kTickedColumn).SetValue(com::Variant(std::string("True")));
      }
    }
    bool onPage = true;
    wizard->Load_m_Rs_IntoListView(onPage);
  }
  // The addresses (column `email`) of the ticked rows among all rows,
  // sorted; the filter of m_Rs is cleared.
  std::vector<std::string> Ticked(const std::string& email) {
    std::vector<std::string> out;
    for (const auto& [address, ticked] : Pairs(email, kTickedColumn)) {
      if (ticked == "True")
        out.push_back(address);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace corvane::wizard::testing
