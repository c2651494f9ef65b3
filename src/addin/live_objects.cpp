// The objects handed out by the library's factories, held weakly.
#include "addin/live_objects.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::addin {
namespace {

// Remembers the objects the factories made without keeping them alive: one function-local static
// holds weak references behind a mutex that both functions take. Tracking adds entries, and the
// liveness question only scans them.
struct Live {
  std::mutex mutex;
  std::vector<std::weak_ptr<com::Object>> objects;
};

Live& TheLive() {
  static Live live;
  return live;
}

}  // namespace

void TrackObject(const com::ObjectPtr& object) {
  if (!object)
    return;
  Live& live = TheLive();
  std::lock_guard lock(live.mutex);
  // Expired entries are dropped on each addition, so the list does not grow with every object ever
  // made.
  std::erase_if(live.objects, [](const std::weak_ptr<com::Object>& w) { return w.expired(); });
  live.objects.push_back(object);
}

bool AnyObjectAlive() {
  Live& live = TheLive();
  std::lock_guard lock(live.mutex);
  return std::any_of(live.objects.begin(), live.objects.end(),
                     [](const std::weak_ptr<com::Object>& w) { return !w.expired(); });
}

}  // namespace corvane::addin
