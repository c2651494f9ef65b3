// Benchmark support: an apartment of its own for a wizard that runs without
// Outlook, with a fixed clock and a person who answers every message with
// OK (without Outlook the wizard's load cannot read its cases). A wizard is
// recorded as already open in the run, so its load shows no start-up tip.
#pragma once

#include <memory>

#include "common/app_globals.h"
#include "platform/com/apartment.h"
#include "platform/forms/constants.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/clock.h"

namespace corvane::bench {

class WizardApartment {
 public:
  WizardApartment()
      : apartment_(com::Apartment::Create("bench")),
        enter_(*apartment_),
        useClock_(std::make_shared<runtime::FixedClock>(com::Date{46000.5})),
        host_(std::make_shared<forms::ScriptedUiHost>()),
        useHost_(host_) {
    host_->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    common::Globals().gWizardLoaded = true;
  }
  WizardApartment(const WizardApartment&) = delete;
  WizardApartment& operator=(const WizardApartment&) = delete;

 private:
  std::shared_ptr<com::Apartment> apartment_;
  com::ApartmentScope enter_;
  runtime::ScopedClock useClock_;
  std::shared_ptr<forms::ScriptedUiHost> host_;
  forms::ScopedUiHost useHost_;
};

}  // namespace corvane::bench
