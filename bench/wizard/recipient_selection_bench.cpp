// Page 4's links on a 100,000-row Outlook-source list, each run as the
// person uses it, grid reload included: ticking the 50,000 rows whose last
// name equals a typed value, unticking the rows of a category, and the
// do-not-send link re-marking every row against a changed list of 10,000
// addresses (one address added or removed in turn while the editor shows).
// The target: each under 1 s of CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/mailbox_folders.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "preview/frm_select_deselect.h"
#include "support/bench_do_not_send.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

constexpr int kRows = 100000;
constexpr int kListed = 10000;

constexpr const char* kProfile = R"({
  "outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

// 5,000 addresses of the list (rows 7, 21, 35, ..., none named "Even") and
// 5,000 others, as the do-not-send data e-mail.
void PutDoNotSendList(sim::SimApplication& app) {
  std::vector<std::string> addresses;
  for (int i = 0; i < kListed; ++i) {
    addresses.push_back(i % 2 == 0 ? "user" + std::to_string(i * 7 + 7) + "@example.com"
                                   : "nobody" + std::to_string(i) + "@example.org");
  }
  bench::PutDoNotSendMail(app, addresses);
}

// The wizard on page 4 with the list loaded and prepared as ListsLoad
// leaves it: half the rows with the last name "Even", a quarter in the
// category Business alone and a quarter in "Personal, Business".
class LoadedPage {
 public:
  LoadedPage() : machine_(kProfile, "selection") {
    PutDoNotSendList(*machine_.App());
    w = &forms::Default<wizard::frmWizard>();
    w->Load();
    w->optOutlookContacts.SetValue(true);
    w->cboEmail.SetText("Email1Address");
    w->RecordsetCreate();
    static const char* kCategories[] = {"Business", "Personal, Business", "", "Holiday Cards"};
    const std::vector<std::string> names = {"EMail1Address", "LastName", "Categories", "strName"};
    const com::Variant no(std::string("False"));
    for (int i = 0; i < kRows; ++i) {
      const std::string n = std::to_string(i);
      w->m_Rs->AddNew(
          names, std::vector<com::Variant>{com::Variant("user" + n + "@example.com"),
                                           com::Variant(std::string(i % 2 == 0 ? "Even" : "Odd")),
                                           com::Variant(std::string(kCategories[i % 4])),
                                           com::Variant("Person " + n)});
      w->m_Rs->Fields(wizard::kTickedColumn).SetValue(no);
      w->m_Rs->Fields(wizard::kDoNotSendToColumn).SetValue(no);
    }
    w->ListsLoadPrepare();
    int16_t page = wizard::kPageTickRecipients;
    w->setStep_WordEditor(page);
  }
  ~LoadedPage() {
    if (w->IsLoaded())
      w->Unload();
  }
  // The person's choice in the select-by-condition dialog, once or every
  // time.
  void Choose(const std::string& field, const std::string& condition, const std::string& value,
              bool select, bool always = true) {
    auto& rule =
        machine_.Ui().OnForm<preview::frmSelectDeselect>([=](preview::frmSelectDeselect& d) {
          d.cboFields.Choose(field);
          if (d.cboCategories.Visible())
            d.cboCategories.Type(value);
          else
            d.txtValue.Type(value);
          d.cboCondition.Choose(condition);
          (select ? d.cmdSelect : d.cmdDeSelect).Click();
        });
    if (always)
      rule.Always();
  }
  // While the do-not-send editor shows, one address is added to the list
  // or, the next time, removed again.
  void EditListEachTime() {
    machine_.Ui()
        .OnForm<donotsend::frmDoNotSendList>([this](donotsend::frmDoNotSendList& f) {
          auto list = std::make_shared<donotsend::clsDoNotSendList>();
          list->LoadDoNotSendList();
          std::string address = "user1@example.com";
          if (!list->AddToRS(address)) {
            for (int16_t at = 1; at <= list->RecordCount(); ++at) {
              list->AbsolutePosition(at);
              if (list->strDNSLEMail() == address) {
                list->EmailRemoveFromRS(at);
                break;
              }
            }
          }
          list->DoNotSendListSave();
          forms::ScriptedUiHost::CloseBox()(f);
          ++edits_;
        })
        .Always();
  }
  int edits() const { return edits_; }

  bench::Machine machine_;
  wizard::frmWizard* w = nullptr;

 private:
  int edits_ = 0;
};

void BM_SelectByTypedValue(benchmark::State& state) {
  LoadedPage page;
  page.Choose("LastName", "EQUALS", "Even", true);
  for (auto _ : state)
    page.w->lblCategory_Click();
  state.counters["ticked"] = std::stod(page.w->dgVData.Tag());
}
BENCHMARK(BM_SelectByTypedValue)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UntickByCategory(benchmark::State& state) {
  LoadedPage page;
  page.Choose("LastName", "IS NOT EMPTY", "", true, false);
  page.w->lblCategory_Click();
  page.Choose("Categories", "EQUALS", "Business", false);
  for (auto _ : state)
    page.w->lblCategory_Click();
  state.counters["ticked"] = std::stod(page.w->dgVData.Tag());
}
BENCHMARK(BM_UntickByCategory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DoNotSendLinkRemarks(benchmark::State& state) {
  LoadedPage page;
  page.EditListEachTime();
  for (auto _ : state)
    page.w->lblDoNotSendToListCountStatus_Click();
  if (page.edits() == 0)
    state.SkipWithError("the editor was never shown");
  state.counters["hidden"] = std::stod(page.w->lblDoNotSendToListCountStatus.Tag());
}
BENCHMARK(BM_DoNotSendLinkRemarks)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
