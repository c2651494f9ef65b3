// Event<Args...>: an event source of the object model (Application.ItemSend
// and the ones that come with windows). Connect returns a connection that
// disconnects when destroyed, as a WithEvents variable set to Nothing would.
// Raise calls the sinks connected at that moment, in connection order, over a
// snapshot: a sink may disconnect itself or others while the event runs, and
// a sink disconnected before its turn is skipped. By-reference arguments
// (ItemSend's Cancel) are plain references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace corvane::outlook {

class EventConnection {
 public:
  EventConnection() = default;
  explicit EventConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  EventConnection(EventConnection&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
    other.disconnect_ = nullptr;
  }
  EventConnection& operator=(EventConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::move(other.disconnect_);
      other.disconnect_ = nullptr;
    }
    return *this;
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Disconnect(); }

  void Disconnect() {
    if (disconnect_) {
      auto d = std::move(disconnect_);
      disconnect_ = nullptr;
      d();
    }
  }
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] EventConnection Connect(Handler handler) {
    auto sink = std::make_shared<Sink>(Sink{std::move(handler), true});
    sinks_->push_back(sink);
    std::weak_ptr<std::vector<std::shared_ptr<Sink>>> list = sinks_;
    std::weak_ptr<Sink> weakSink = sink;
    return EventConnection([list, weakSink] {
      auto l = list.lock();
      auto s = weakSink.lock();
      if (!s)
        return;
      s->connected = false;
      if (!l)
        return;
      std::erase(*l, s);
    });
  }

  void Raise(Args... args) const {
    auto snapshot = *sinks_;
    for (auto& sink : snapshot) {
      if (sink->connected)
        sink->handler(args...);
    }
  }

  size_t SinkCount() const { return sinks_->size(); }

 private:
  struct Sink {
    Handler handler;
    bool connected;
  };
  std::shared_ptr<std::vector<std::shared_ptr<Sink>>> sinks_ =
      std::make_shared<std::vector<std::shared_ptr<Sink>>>();
};

}  // namespace corvane::outlook
