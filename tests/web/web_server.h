#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "core/task.h"

namespace quennath::web {

/// What the server saw of one request.
struct SeenRequest {
  std::string Method;
  /// The path and query as sent, escapes included.
  std::string Target;
  std::optional<std::string> ContentType;
  std::optional<std::string> Authorization;
  std::string Body;
};

struct Reply {
  int Status = 200;
  std::string Body = "{}";
  std::vector<std::pair<std::string, std::string>> Headers;
};

/// A real HTTP server on loopback that answers every request from a script, in order, and keeps
/// what it saw. Once the script is spent it answers 200 with {}.
class WebServer {
 public:
  WebServer();
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  std::string Url() const;

  void Answer(Reply reply);
  void Answer(std::string body) { Answer(Reply{.Body = std::move(body)}); }
  /// Requests from now on wait, unanswered, until the server ends.
  void Stall();

  std::vector<SeenRequest> Requests() const;
  /// The one request seen so far; a test failure when there were more or none.
  SeenRequest Only() const;
  /// Blocks until `count` requests have come.
  void AwaitRequests(std::size_t count) const;

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread serving_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::deque<Reply> script_;
  std::vector<SeenRequest> seen_;
  bool stalled_ = false;
  bool ending_ = false;
};

/// The sentence of the failure of `task` when it is a `Failure`; otherwise a sentence that says
/// what happened instead.
template <class Failure, class T>
std::string SentenceOf(const Task<T>& task) {
  try {
    task.Get();
  } catch (const Failure& failure) {
    return failure.what();
  } catch (const std::exception& other) {
    return std::string("another failure: ") + other.what();
  }
  return "no failure";
}

/// The failure of `task`, when it is a `Failure`.
template <class Failure, class T>
std::optional<Failure> FailureOf(const Task<T>& task) {
  try {
    task.Get();
  } catch (const Failure& failure) {
    return failure;
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace quennath::web
