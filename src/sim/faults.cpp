// The stand-in Outlook's failure injection knobs.
#include "sim/faults.h"

#include <csignal>
#include <cstdlib>

namespace corvane::sim {

// Knobs live in a map by name and are made on first use, so setting one, counting a call and
// clearing it all meet at the same entry. The setters go through Get, which also notes when an
// "Item.Read:" name appears; CheckRead relies on that note. Clearing acts on the inner knob and
// leaves the entry in the map, which keeps references handed out earlier valid.
Faults::Knob& Faults::Get(std::string_view name) {
  auto it = knobs_.find(name);
  if (it == knobs_.end())
    it = knobs_.emplace(std::string(name), Knob{}).first;
  if (name.starts_with("Item.Read:"))
    anyRead_ = true;
  return it->second;
}

Faults::Knob& Faults::FailNth(std::string_view name, uint64_t nth, bool fromThenOn) {
  Knob& k = Get(name);
  k.knob.FailNth(nth, fromThenOn);
  return k;
}

Faults::Knob& Faults::FailNth(std::string_view name, uint64_t nth, bool fromThenOn, int32_t number,
                              std::string description) {
  Knob& k = FailNth(name, nth, fromThenOn);
  k.number = number;
  k.description = std::move(description);
  return k;
}

Faults::Knob& Faults::KillNth(std::string_view name, uint64_t nth) {
  Knob& k = FailNth(name, nth, false);
  k.kill = true;
  return k;
}

void Faults::KillProcess() {
  std::raise(SIGKILL);
  std::abort();  // not reached: SIGKILL cannot be caught
}

void Faults::Clear(std::string_view name) {
  auto it = knobs_.find(name);
  if (it != knobs_.end())
    it->second.knob.Clear();
}

void Faults::ClearAll() {
  for (auto& [name, k] : knobs_)
    k.knob.Clear();
}

void Faults::Check(std::string_view name) {
  Get(name).Check();
}

// Unlike Check, this does not create a missing knob, so reads of a property without one are not
// counted.
void Faults::CheckRead(std::string_view property) {
  if (!anyRead_)
    return;
  std::string name = "Item.Read:";
  name += property;
  auto it = knobs_.find(name);
  if (it != knobs_.end())
    it->second.Check();
}

uint64_t Faults::Calls(std::string_view name) const {
  auto it = knobs_.find(name);
  return it == knobs_.end() ? 0 : it->second.knob.Calls();
}

}  // namespace corvane::sim
