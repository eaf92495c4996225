#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "core/task.h"
#include "web/account_link.h"
#include "web/web_link.h"
#include "web_server.h"

namespace quennath::web {

/// The session every signed-in test sends, whose token the server sees as "Bearer tok".
WebSession TestSession();

/// A scripted server and an account signed in to it.
class SignedIn : public testing::Test {
 protected:
  WebServer server;
  AccountLink account = WebLink(server.Url()).SignedIn(TestSession());
};

/// One route as a call makes it, and the answer that lets the call succeed.
struct RouteCase {
  std::function<AnyTask(const AccountLink&)> Call;
  /// Empty for a route that answers nothing, which the server then does with 204.
  std::string Answer;
  std::string Method;
  /// The path and query as sent, escapes included.
  std::string Target;
  /// Sent as JSON, or no content and no content type at all.
  std::optional<std::string> Body;
};

/// Makes each call against a server of its own, and checks that it succeeds and sends exactly its
/// method, target, bearer token and body.
void ExpectRoutes(std::span<const RouteCase> cases);

}  // namespace quennath::web
