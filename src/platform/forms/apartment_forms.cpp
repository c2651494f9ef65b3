// The forms state of each apartment, kept in the apartment's own slot so
// that every apartment has its own default instances and loaded forms.
#include "platform/forms/apartment_forms.h"

#include <cstdlib>

#include "platform/com/apartment.h"
#include "platform/forms/form.h"
#include "platform/runtime/pump.h"

namespace corvane::forms {

void ApartmentForms::Clear() {
  // The apartment is ending: its windows go with it. Drop the defaults first,
  // then the loaded forms (moved out so that a Terminate that touches the
  // runtime finds a consistent, empty state).
  auto defaultsGone = std::move(defaults);
  defaultsGone.clear();
  activation.clear();
  auto loadedGone = std::move(loaded);
  loadedGone.clear();
}

namespace {

// The main apartment lives until the process's statics are destroyed, and its
// forms' timers are registered with the message pump, whose state is another
// static. So that no form outlives the pump, the main apartment's forms go at
// exit, before either: both statics exist before this handler is registered,
// so it runs first.
void ReleaseMainApartmentFormsAtExit() {
  static const bool registered = [] {
    (void)com::Apartment::Main();
    (void)runtime::DoEventsCount();
    std::atexit([] {
      if (ApartmentForms* forms = com::Apartment::Main().FindSlot<ApartmentForms>()) {
        forms->Clear();
      }
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

ApartmentForms& CurrentForms() {
  ReleaseMainApartmentFormsAtExit();
  return com::Apartment::Current().Slot<ApartmentForms>();
}

namespace detail {

std::shared_ptr<Form>& DefaultSlot(std::type_index type) {
  ApartmentForms& forms = CurrentForms();
  for (auto& [t, form] : forms.defaults) {
    if (t == type)
      return form;
  }
  forms.defaults.emplace_back(type, nullptr);
  return forms.defaults.back().second;
}

}  // namespace detail

void ReleaseAllDefaults() {
  ApartmentForms& forms = CurrentForms();
  auto gone = std::move(forms.defaults);
  forms.defaults.clear();
  gone.clear();
}

Form* FindDefault(const std::string& name) {
  for (const auto& [type, form] : CurrentForms().defaults) {
    if (form && form->Name() == name)
      return form.get();
  }
  return nullptr;
}

std::vector<std::shared_ptr<Form>> LoadedForms() {
  return CurrentForms().loaded;
}

Form* ActiveForm() {
  const ApartmentForms& forms = CurrentForms();
  return forms.activation.empty() ? nullptr : forms.activation.back();
}

int32_t ScreenMousePointer() {
  return CurrentForms().screenMousePointer;
}

void SetScreenMousePointer(int32_t pointer) {
  CurrentForms().screenMousePointer = pointer;
}

Form* FormFromHwnd(Hwnd hwnd) {
  for (const auto& form : CurrentForms().loaded) {
    if (form->hWnd() == hwnd)
      return form.get();
  }
  return nullptr;
}

}  // namespace corvane::forms
