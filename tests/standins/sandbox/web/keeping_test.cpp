/*
 * Checks what outlives a restart of the web API and which secrets must stay out of its folder and
 * its log. The tests act over HTTP, then start the server again or read its files back as raw
 * bytes.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/files.h"
#include "support/log_capture.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

class Keeping : public WebApiTest {
 protected:
  void SetUp() override { Start(); }

  /// Every byte the web API has written to its folder.
  std::string Written() const {
    // Joins the files directly in the folder into one string. Their order is left open, which is
    // fine for a caller that only searches the result.
    std::string everything;
    for (const auto& file : std::filesystem::directory_iterator(data_.Path())) {
      everything += files::Read(file.path());
    }
    return everything;
  }
};

TEST_F(Keeping, ARestartKeepsAccountsSessionsDecksAndTheActiveDeck) {
  const std::string token = SignUp("keeper", "remembered password");
  StoreLegalDeck(token, "kept");
  // Storing a second deck must not take over as the active one, which the check for "kept" below
  // relies on.
  Send("PUT", "/v1/me/decks/empty", DeckBody("empty", {}, {}), token);
  const std::string before = Send("GET", "/v1/me/decks", std::nullopt, token).Body;

  Restart();
  EXPECT_EQ(Send("GET", "/v1/me/decks", std::nullopt, token).Body, before);
  EXPECT_TRUE(before.starts_with(R"({"activeDeck":"kept",)"));
  EXPECT_FALSE(SignIn("keeper", "remembered password").empty());
}

TEST_F(Keeping, PasswordsTokensAndCodesAreNeitherStoredNorLoggedInTheClear) {
  // Starts before the sign-up, so that the log lines of every step that handles a secret are
  // captured.
  const LogCapture log;
  const std::string password = "plain-password-7Q4";
  const std::string token = SignUp("secretive", password);
  ASSERT_EQ(Send("POST", "/v1/password/forgot", R"({"email":"secretive@example.com"})").Status,
            204);
  const std::string code = CodeMailedTo("secretive@example.com");
  const std::string ticket = [&] {
    const PlannedMatch planned = arena_.Plan(
        true, {Sitter{.Account = "secretive"}, Sitter{.Account = "SparringBot", .IsBot = true}});
    return arena_.TicketFor(planned.Match, "secretive")->Ticket;
  }();
  web_.reset();  // so that the database has written everything out

  const std::string written = Written();
  // Proves that the account did reach the files. Without it, the searches below would also pass on
  // an empty folder.
  ASSERT_NE(written.find("secretive"), std::string::npos);
  for (const std::string& secret : {password, token, code}) {
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
    for (const std::string& line : log.Lines()) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(ticket), std::string::npos);
}

}  // namespace
}  // namespace quennath::sandbox
