#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/task.h"
#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"

namespace quennath::menus {

/// Runs the main thread's queue until `task` is done, and gives its value.
template <class T>
T Await(const Task<T>& task) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
    MainQueue::Drain();
    std::this_thread::yield();
  }
  return task.Get();
}

/// A sandbox web API of the test's own, and a menu session pointed at it over fresh settings and
/// an empty deck store.
class SessionTest : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  void SetUp() override {
    Start();
    settings.Set(SessionSettings::WebServer, web_->Url());
    session = Make();
  }
  void TearDown() override { session.reset(); }

  std::unique_ptr<MenuSession> Make() {
    return std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)), nullptr,
                                         decks);
  }

  /// Plans a fault of the web API, as JSON.
  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }
  void ClearFaults() { Send("DELETE", "/sandbox/faults"); }
  /// Runs the main thread's queue until every planned fault with a count has acted.
  void UntilFaultsActed() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Send("GET", "/sandbox/faults").Body.find("\"kind\"") != std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      MainQueue::Drain();
      std::this_thread::yield();
    }
  }

  /// A new verified account, signed in neither here nor anywhere.
  void Verified(const std::string& username) {
    const std::string email = username + "@example.com";
    ASSERT_EQ(
        Send("POST", "/v1/register", RegisterBody(username, std::string(Password), email)).Status,
        201);
    ASSERT_EQ(Send("POST", "/v1/verify",
                   R"({"username":")" + username + R"(","code":")" + CodeMailedTo(email) + R"("})")
                  .Status,
              204);
  }

  /// Empty: each test says which web server it points at.
  HeldSessionSettings settings{std::map<std::string, std::string>{}};
  TemporaryFolder deckFolder;
  decks::DeckStore decks{deckFolder.Path()};
  std::unique_ptr<MenuSession> session;
};

}  // namespace quennath::menus
