// The sending-account list on real stand-in profiles: the account names in
// Outlook's order, the on-behalf entry only with an Exchange store, the
// default entry alone when no name can be read, and names left out when
// empty.
#include "common/accts_list_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/send_using_pref_acct.h"
#include "merge/sending_test_support.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::common {
namespace {

class AccountForm : public forms::Form {
 public:
  AccountForm() : forms::Form("frmAccounts") { cboAccounts.SetStyle(forms::vbComboDropDownList); }
  forms::ComboBox cboAccounts{*this, "cboAccounts"};
};

std::vector<std::string> Entries(const forms::ComboBox& combo) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < combo.ListCount(); ++i)
    out.push_back(combo.List(i));
  return out;
}

// A profile with these accounts (a JSON array) and an Exchange mailbox or
// only a personal-folders store.
std::string ProfileJson(const std::string& accounts, bool exchange) {
  const std::string store =
      exchange ? R"({"name": "Mailbox - Ann Lee", "kind": "exchange", "default": true,
                    "server": "exch01.example.com"})"
               : R"({"name": "Personal Folders", "kind": "pst"})";
  return R"({"outlook_version": "16.0.0.4266",
             "user": {"name": "Ann Lee", "address": "ann@example.com"},
             "accounts": )" +
         accounts + R"(, "stores": [)" + store + "]}";
}

class AcctsListFillTest : public merge::testing::SendingTest {};

TEST_F(AcctsListFillTest, NamesInOrderThenTheOnBehalfEntryWithExchange) {
  const std::string workHome =
      R"([{"name": "Work", "address": "ann@work.example"},
          {"name": "Home", "address": "ann@home.example"}])";
  struct Row {
    const char* label;
    std::string accounts;
    bool exchange;
    bool library;  // the safe-item library is installed
    std::vector<std::string> entries;
  } rows[] = {
      {"Work and Home with Exchange",
       workHome,
       true,
       true,
       {"Work", "Home", merge::kSendOnBehalfEntry}},
      {"Work and Home without Exchange", workHome, false, true, {"Work", "Home"}},
      {"no accounts", "[]", true, true, {merge::kDefaultAccountEntry}},
      // The library missing: no session, so no names; the Exchange store is
      // then not even asked about (its test would report the missing library).
      {"an unreadable list with Exchange", workHome, true, false, {merge::kDefaultAccountEntry}},
      {"an empty name among others",
       R"([{"name": "Work", "address": "w@x.example"}, {"name": "", "address": "e@x.example"},
           {"name": "Home", "address": "h@x.example"}])",
       false,
       true,
       {"Work", "Home"}},
      {"only an empty name",
       R"([{"name": "", "address": "e@x.example"}])",
       true,
       true,
       {merge::kDefaultAccountEntry}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Start("16.0.0.4266", ProfileJson(row.accounts, row.exchange));
    if (!row.library)
      library_.reset();
    auto form = forms::New<AccountForm>();
    form->cboAccounts.AddItem("left from before");
    AcctsListFill(form->cboAccounts);
    EXPECT_EQ(Entries(form->cboAccounts), row.entries);
    EXPECT_EQ(form->cboAccounts.ListIndex(), -1) << "nothing is selected";
    EXPECT_TRUE(Messages().empty()) << Ui().Report();
    form->Unload();
  }
}

}  // namespace
}  // namespace corvane::common
