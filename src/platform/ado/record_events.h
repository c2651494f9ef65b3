// The recordset's RecordChangeComplete event and the connection object that
// keeps a handler hooked up: the handler is called while its Subscription
// lives and never after it is destroyed or disconnected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ado/ado_types.h"

namespace corvane::ado {

class Recordset;

// RecordChangeComplete(adReason, cRecords, pError, adStatus, pRecordset).
struct RecordChangeEvent {
  EventReason reason = EventReason::adRsnUpdate;
  int32_t records = 1;
  int32_t status = adStatusOK;
  Recordset* recordset = nullptr;
};

using RecordChangeHandler = std::function<void(const RecordChangeEvent&)>;

// The handlers hooked to one recordset.
class RecordChangeHandlers {
 public:
  uint64_t Add(RecordChangeHandler handler) {
    handlers_.emplace_back(++lastId_, std::make_shared<RecordChangeHandler>(std::move(handler)));
    return lastId_;
  }
  void Remove(uint64_t id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  // Calls every handler hooked up when the call starts and still hooked up
  // when its turn comes.
  void Raise(const RecordChangeEvent& e) {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot) {
      if (IsHooked(id))
        (*handler)(e);
    }
  }
  size_t Count() const { return handlers_.size(); }

 private:
  bool IsHooked(uint64_t id) const {
    for (const auto& h : handlers_) {
      if (h.first == id)
        return true;
    }
    return false;
  }
  std::vector<std::pair<uint64_t, std::shared_ptr<RecordChangeHandler>>> handlers_;
  uint64_t lastId_ = 0;
};

// The connection of one handler; disconnects when destroyed.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<RecordChangeHandlers> handlers, uint64_t id)
      : handlers_(std::move(handlers)), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      handlers_ = std::move(other.handlers_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Disconnect(); }

  void Disconnect() {
    if (id_ == 0)
      return;
    if (auto h = handlers_.lock())
      h->Remove(id_);
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !handlers_.expired(); }

 private:
  std::weak_ptr<RecordChangeHandlers> handlers_;
  uint64_t id_ = 0;
};

}  // namespace corvane::ado
