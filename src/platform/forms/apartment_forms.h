// The forms state of one apartment: its default instances, its loaded forms
// (VB's Forms collection, which keeps a loaded form alive) and the order in
// which its shown forms were activated. Internal to the forms runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace corvane::forms {

class Form;
using Hwnd = int64_t;

// A window handle no other window of the process has.
Hwnd NewWindowHandle();

struct ApartmentForms {
  ApartmentForms() = default;
  ApartmentForms(const ApartmentForms&) = delete;
  ApartmentForms& operator=(const ApartmentForms&) = delete;
  ~ApartmentForms() { Clear(); }

  // Drops the default instances, then the loaded forms.
  void Clear();

  std::vector<std::pair<std::type_index, std::shared_ptr<Form>>> defaults;
  std::vector<std::shared_ptr<Form>> loaded;
  std::vector<Form*> activation;   // shown forms, the active one last
  int32_t screenMousePointer = 0;  // vbDefault
};

// The current apartment's forms state.
ApartmentForms& CurrentForms();

}  // namespace corvane::forms
