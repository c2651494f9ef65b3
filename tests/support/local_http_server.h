// A small HTTP/1.0 server on 127.0.0.1 for tests of the web client and the
// update check: it listens on a free port, answers each request from the
// test's handler (status, body, an optional wait before the answer) in its
// own thread, and stops when destroyed. Nothing but the loopback address is
// ever used, and every wait is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::test_support {

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string extraHeaders;           // each line ending in \r\n
  std::chrono::milliseconds wait{0};  // before the answer is sent
  bool drop = false;                  // close the connection without an answer
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const std::string& target)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request targets received so far ("/services/uploadversion.asp?...").
  std::vector<std::string> Targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0)
        continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0)
        continue;
      Answer(client);
      ::close(client);
    }
  }
  void Answer(int client) {
    std::string request;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && !stop_) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0)
        continue;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0)
        return;
      request.append(buffer, static_cast<size_t>(n));
    }
    const size_t first = request.find(' ');
    const size_t second = request.find(' ', first + 1);
    const std::string target = first == std::string::npos || second == std::string::npos
                                   ? std::string()
                                   : request.substr(first + 1, second - first - 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      targets_.push_back(target);
    }
    const HttpAnswer answer = handler_(target);
    const auto until = std::chrono::steady_clock::now() + answer.wait;
    while (std::chrono::steady_clock::now() < until && !stop_)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stop_ || answer.drop)
      return;
    const std::string head =
        "HTTP/1.0 " + std::to_string(answer.status) + " Answer\r\n" +
        "Content-Type: text/plain\r\nContent-Length: " + std::to_string(answer.body.size()) +
        "\r\n" + answer.extraHeaders + "Connection: close\r\n\r\n";
    const std::string all = head + answer.body;
    size_t sent = 0;
    while (sent < all.size()) {
      const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
      if (n <= 0)
        return;
      sent += static_cast<size_t>(n);
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
};

}  // namespace corvane::test_support
