#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/errors.h"
#include "core/http.h"
#include "core/task.h"
#include "web/account_link.h"
#include "web/web_link.h"
#include "web/web_session.h"

namespace quennath::menus {

/// Runs the main thread's queue until `done` holds, for at most a minute of real time.
inline bool Until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MainQueue::Drain();
    std::this_thread::yield();
  }
  return true;
}

/// Runs the main thread's queue until `task` is done, and gives its value or throws its failure.
template <class T>
T Await(const Task<T>& task) {
  EXPECT_TRUE(Until([&] { return task.IsDone(); })) << "the task never ended";
  return task.Get();
}

/// Whether `task` ended with a failure of the kind `Failure`.
template <class Failure, class T>
bool FailsWith(const Task<T>& task) {
  try {
    Await(task);
  } catch (const Failure&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

/// The failure of `task` when it is a `Failure`, once it has ended.
template <class Failure, class T>
std::optional<Failure> FailureOf(const Task<T>& task) {
  try {
    Await(task);
  } catch (const Failure& failure) {
    return failure;
  } catch (...) {
  }
  return std::nullopt;
}

/// A web server played by the test behind the client's own transport: each request takes the next
/// answer of the script, and one that finds the script empty waits for the next answer or for its
/// stop. Any thread.
class PlayedWeb final : public HttpTransport {
 public:
  /// The next request is answered with `status` and `body`.
  void Answer(int status, std::string body = {}, std::vector<HttpHeader> headers = {}) {
    Play({.Response = {.Status = status, .Headers = std::move(headers), .Body = std::move(body)}});
  }
  /// The next request finds nobody there.
  void Unreachable() { Play({.Unreachable = true}); }
  /// Every request from now on, and every one still waiting, finds nobody there: the end of a
  /// test leaves no exchange hanging.
  void Close() {
    const std::lock_guard hold(lock_);
    closed_ = true;
    changed_.notify_all();
  }

  HttpResponse Send(const HttpRequest& request, Seconds, std::stop_token stop) override {
    std::unique_lock hold(lock_);
    seen_.push_back(request);
    changed_.notify_all();
    if (!changed_.wait(hold, stop, [this] { return closed_ || !script_.empty(); }))
      throw CancelledError();
    if (script_.empty()) throw HttpUnreachableError("The played web server has closed.");
    const Played played = std::move(script_.front());
    script_.pop_front();
    if (played.Unreachable) throw HttpUnreachableError("Nobody answered on the played port.");
    return played.Response;
  }

  std::vector<HttpRequest> Seen() const {
    const std::lock_guard hold(lock_);
    return seen_;
  }
  std::size_t Count() const { return Seen().size(); }
  /// Waits until `count` requests have arrived, for ten seconds at most.
  bool AwaitCount(std::size_t count) const {
    std::unique_lock hold(lock_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return seen_.size() >= count; });
  }

 private:
  struct Played {
    HttpResponse Response;
    bool Unreachable = false;
  };

  void Play(Played played) {
    const std::lock_guard hold(lock_);
    script_.push_back(std::move(played));
    changed_.notify_all();
  }

  mutable std::mutex lock_;
  mutable std::condition_variable_any changed_;
  std::deque<Played> script_;
  std::vector<HttpRequest> seen_;
  bool closed_ = false;
};

/// A session whose expiry no test reaches.
inline web::WebSession LongSession(std::string token) {
  return web::WebSession(std::move(token), *web::OffsetTime::Parse("2099-01-01T00:00:00Z"));
}

/// The waits a flow asks for, each ended by the test. A wait that heeds its token ends with a
/// cancellation when the token stops; one that does not stays open until the test ends it.
class PlayedWaits {
 public:
  struct Asked {
    std::chrono::milliseconds Span;
    std::stop_token Token;
    Promise<> Ends;
  };

  std::function<Task<>(std::chrono::milliseconds, std::stop_token)> Function() {
    return [this](std::chrono::milliseconds span, std::stop_token token) {
      return Waited(asked_.emplace_back(Asked{span, token, {}}), heed_);
    };
  }

  void HeedStops(bool heed) { heed_ = heed; }
  std::deque<Asked>& All() { return asked_; }
  std::vector<std::chrono::milliseconds> Spans() const {
    std::vector<std::chrono::milliseconds> spans;
    for (const auto& asked : asked_) spans.push_back(asked.Span);
    return spans;
  }
  /// Ends the latest wait as if its span had passed.
  void Pass() { asked_.back().Ends.SetResult(); }

 private:
  static Task<> Waited(Asked asked, bool heed) {
    const Promise<> ends = asked.Ends;
    std::optional<std::stop_callback<std::function<void()>>> stop;
    if (heed)
      stop.emplace(asked.Token,
                   [ends] { ends.SetFailure(std::make_exception_ptr(CancelledError())); });
    co_await ends.GetTask();
  }

  std::deque<Asked> asked_;
  bool heed_ = true;
};

}  // namespace quennath::menus
