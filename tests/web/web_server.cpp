/*
 * Serves HTTP on a thread of its own while the test thread fills the script and reads what was
 * seen, both under one mutex. A request is recorded first, then takes the next scripted reply or,
 * once stalled, waits for the destructor. One condition variable wakes both a test that awaits
 * requests and a handler that is stalled.
 */
#include "web_server.h"

#include <gtest/gtest.h>

namespace quennath::web {

WebServer::WebServer() {
  // Routed, rather than caught ahead of routing, so that the body has been read.
  const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
    Serve(request, response);
  };
  server_.Get(".*", serve);
  server_.Post(".*", serve);
  server_.Put(".*", serve);
  server_.Delete(".*", serve);
  // Binding comes before the thread starts, so the port is known by the time Url can be called.
  port_ = server_.bind_to_any_port("127.0.0.1");
  serving_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the loop has begun would be lost, and the loop would never end.
  while (!server_.is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  {
    const std::lock_guard hold(lock_);
    // Set and announced before the join: a stalled handler would otherwise wait forever, and the
    // serving thread with it.
    ending_ = true;
  }
  changed_.notify_all();
  server_.stop();
  serving_.join();
}

std::string WebServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void WebServer::Answer(Reply reply) {
  const std::lock_guard hold(lock_);
  script_.push_back(std::move(reply));
}

void WebServer::Stall() {
  const std::lock_guard hold(lock_);
  stalled_ = true;
}

std::vector<SeenRequest> WebServer::Requests() const {
  const std::lock_guard hold(lock_);
  return seen_;
}

SeenRequest WebServer::Only() const {
  const auto seen = Requests();
  EXPECT_EQ(seen.size(), 1u);
  // EXPECT_EQ does not end the function, so an empty list must not reach front().
  return seen.empty() ? SeenRequest{} : seen.front();
}

void WebServer::AwaitRequests(std::size_t count) const {
  std::unique_lock hold(lock_);
  changed_.wait(hold, [&] { return seen_.size() >= count; });
}

void WebServer::Serve(const httplib::Request& request, httplib::Response& response) {
  SeenRequest seen{.Method = request.method, .Target = request.target, .Body = request.body};
  if (request.has_header("Content-Type"))
    seen.ContentType = request.get_header_value("Content-Type");
  if (request.has_header("Authorization")) {
    seen.Authorization = request.get_header_value("Authorization");
  }

  std::unique_lock hold(lock_);
  seen_.push_back(std::move(seen));
  changed_.notify_all();
  if (stalled_) {
    // The wait gives up the lock, so further requests can still be recorded.
    changed_.wait(hold, [this] { return ending_; });
    return;
  }
  Reply reply;
  if (!script_.empty()) {
    reply = std::move(script_.front());
    script_.pop_front();
  }
  hold.unlock();

  response.status = reply.Status;
  for (const auto& [name, value] : reply.Headers) response.set_header(name, value);
  if (!reply.Body.empty()) response.set_content(reply.Body, "application/json");
}

}  // namespace quennath::web
