/*
 * Exercises the session's account calls and its seat tickets against the fixture's web server,
 * which Fault makes refuse, drop or garble requests. The first tests walk through a real
 * registration and a real reset. The next reduce each operation to the number of its outcome, so
 * that one table can cover them all; those numbers are the enums' values, and reordering an enum
 * breaks the tables. Two later tests put in a session with a counting transport, to see what is
 * sent and how often.
 */
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "core/http.h"
#include "session_fixture.h"
#include "support/log_capture.h"
#include "web/web_errors.h"
#include "words/duel/narration.h"

namespace quennath::menus {
namespace {

using Accounts = SessionTest;

TEST_F(Accounts, RegisterVerifyWithTheMailedCodeAndSignIn) {
  const LegalAnswer terms = Await(session->LegalAsync(web::LegalDocumentName::Terms));
  const LegalAnswer privacy = Await(session->LegalAsync(web::LegalDocumentName::Privacy));
  // These stop the test on failure, because the lines below dereference Document.
  ASSERT_EQ(terms.Outcome, LegalOutcome::Published);
  ASSERT_EQ(privacy.Outcome, LegalOutcome::Published);
  EXPECT_EQ(privacy.Document->Document, web::LegalDocumentName::Privacy);
  EXPECT_FALSE(terms.Document->Body.empty());

  EXPECT_EQ(Await(session->RegisterAsync("cyd", "a long pass phrase", "cyd@example.com",
                                         terms.Document->Version, privacy.Document->Version)),
            RegisterOutcome::Registered);
  EXPECT_FALSE(session->SignedIn());
  // Only the user name clashes, as the mail address is a different one, so the refusal can be put
  // down to the name.
  EXPECT_EQ(Await(session->RegisterAsync("cyd", "a long pass phrase", "cyd2@example.com",
                                         terms.Document->Version, privacy.Document->Version)),
            RegisterOutcome::UsernameTaken);
  EXPECT_EQ(Await(session->SignInAsync("cyd", "a long pass phrase", false)),
            SignInOutcome::EmailNotVerified);

  // A wrong code does not shut the account out: the code read from the mail after the resend still
  // verifies it.
  EXPECT_EQ(Await(session->VerifyAsync("cyd", "000000")), VerifyOutcome::Refused);
  EXPECT_EQ(Await(session->ResendVerificationAsync("cyd")), ResendOutcome::Sent);
  EXPECT_EQ(Await(session->VerifyAsync("cyd", CodeMailedTo("cyd@example.com"))),
            VerifyOutcome::Verified);
  EXPECT_EQ(Await(session->SignInAsync("cyd", "a long pass phrase", false)),
            SignInOutcome::SignedIn);
}

TEST_F(Accounts, AResetPasswordSignsInAndAnswersTheUserName) {
  Verified("ada");
  EXPECT_EQ(Await(session->RequestPasswordResetAsync("ada@example.com")),
            ResetRequestOutcome::Sent);
  const std::string code = CodeMailedTo("ada@example.com");
  // A wrong code gives no user name away and does not spend the real one, which works in the next
  // step.
  const PasswordResetAnswer wrong =
      Await(session->ResetPasswordAsync("ada@example.com", "not it", "a new pass phrase"));
  EXPECT_EQ(wrong.Outcome, PasswordResetOutcome::CodeWrong);
  EXPECT_EQ(wrong.Username, std::nullopt);

  const PasswordResetAnswer reset =
      Await(session->ResetPasswordAsync("ada@example.com", code, "a new pass phrase"));
  EXPECT_EQ(reset.Outcome, PasswordResetOutcome::Reset);
  EXPECT_EQ(reset.Username, "ada");
  // A code works once. The last sign-in, with "a new pass phrase", also shows that this third
  // password never took hold.
  EXPECT_EQ(
      Await(session->ResetPasswordAsync("ada@example.com", code, "a third pass phrase")).Outcome,
      PasswordResetOutcome::CodeUsed);
  EXPECT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::InvalidCredentials);
  EXPECT_EQ(Await(session->SignInAsync("ada", "a new pass phrase", false)),
            SignInOutcome::SignedIn);
}

/// One operation, reduced to the number of its outcome.
using Operation = std::function<int(MenuSession&)>;

// The operations below use fixed arguments and need no account named eve, since the tests call
// them only under a fault or with an unusable address. The cast to int lets calls with different
// outcome enums share one signature.
int Register(MenuSession& session) {
  return static_cast<int>(Await(session.RegisterAsync(
      "eve", "a long pass phrase", "eve@example.com", "2025-06-01", "2025-06-01")));
}
int Verify(MenuSession& session) {
  return static_cast<int>(Await(session.VerifyAsync("eve", "123456")));
}
int Resend(MenuSession& session) {
  return static_cast<int>(Await(session.ResendVerificationAsync("eve")));
}
int RequestReset(MenuSession& session) {
  return static_cast<int>(Await(session.RequestPasswordResetAsync("eve@example.com")));
}
// Each call made through here is meant to fail, so it also checks that no user name comes back.
int Reset(MenuSession& session) {
  const PasswordResetAnswer answer =
      Await(session.ResetPasswordAsync("eve@example.com", "123456", "a long pass phrase"));
  EXPECT_EQ(answer.Username, std::nullopt);
  return static_cast<int>(answer.Outcome);
}
int Legal(MenuSession& session) {
  const LegalAnswer answer = Await(session.LegalAsync(web::LegalDocumentName::Privacy));
  EXPECT_EQ(answer.Document, std::nullopt);
  return static_cast<int>(answer.Outcome);
}
int Rulebook(MenuSession& session) {
  const RulebookAnswer answer = Await(session.RulebookAsync());
  EXPECT_EQ(answer.Markdown, std::nullopt);
  return static_cast<int>(answer.Outcome);
}

// One row: the web server refuses Path with Code, and Call must then give Outcome. Name only
// labels a failure.
struct RefusalCase {
  std::string Name;
  Operation Call;
  std::string Path;
  std::string Code;
  int Outcome;
};

// The last row of each operation uses a code that belongs to another one and expects the
// unreadable outcome: reset_code_wrong is 5 for a reset but 10 for a registration. The number left
// out before it, 9 for a registration, is the unreachable outcome, which has its own test below.
TEST_F(Accounts, EachNamedRefusalGivesItsOutcomeAndAnyOtherIsUnreadable) {
  const RefusalCase cases[] = {
      {"register", Register, "/v1/register", "username_not_permitted", 1},
      {"register", Register, "/v1/register", "password_too_short", 2},
      {"register", Register, "/v1/register", "password_too_long", 3},
      {"register", Register, "/v1/register", "username_taken", 4},
      {"register", Register, "/v1/register", "email_not_permitted", 5},
      {"register", Register, "/v1/register", "email_taken", 6},
      {"register", Register, "/v1/register", "legal_not_published", 7},
      {"register", Register, "/v1/register", "agreement_out_of_date", 8},
      {"register", Register, "/v1/register", "reset_code_wrong", 10},
      {"verify", Verify, "/v1/verify", "verification_refused", 1},
      {"verify", Verify, "/v1/verify", "too_many_attempts", 2},
      {"verify", Verify, "/v1/verify", "email_taken", 4},
      {"resend", Resend, "/v1/verify/resend", "too_many_attempts", 1},
      {"resend", Resend, "/v1/verify/resend", "verification_refused", 3},
      {"request", RequestReset, "/v1/password/forgot", "email_not_permitted", 1},
      {"request", RequestReset, "/v1/password/forgot", "too_many_attempts", 2},
      {"request", RequestReset, "/v1/password/forgot", "reset_code_used", 4},
      {"reset", Reset, "/v1/password/reset", "email_not_permitted", 1},
      {"reset", Reset, "/v1/password/reset", "too_many_attempts", 2},
      {"reset", Reset, "/v1/password/reset", "password_too_short", 3},
      {"reset", Reset, "/v1/password/reset", "password_too_long", 4},
      {"reset", Reset, "/v1/password/reset", "reset_code_wrong", 5},
      {"reset", Reset, "/v1/password/reset", "reset_code_expired", 6},
      {"reset", Reset, "/v1/password/reset", "reset_code_used", 7},
      {"reset", Reset, "/v1/password/reset", "reset_code_locked", 8},
      {"reset", Reset, "/v1/password/reset", "email_taken", 10},
      {"legal", Legal, "/v1/legal/privacy", "legal_not_published", 1},
      {"legal", Legal, "/v1/legal/privacy", "rulebook_not_published", 3},
      {"rulebook", Rulebook, "/v1/rulebook", "rulebook_not_published", 1},
      {"rulebook", Rulebook, "/v1/rulebook", "legal_not_published", 3},
  };
  for (const RefusalCase& refusal : cases) {
    // Path and Code are spliced in as they stand, so neither may hold a character that JSON has to
    // escape. With times at 1 the fault is spent by this call, and the next row meets only its
    // own.
    Fault(R"({"kind":"refuse","status":400,"times":1,"path":")" + refusal.Path + R"(","code":")" +
          refusal.Code + R"("})");
    EXPECT_EQ(refusal.Call(*session), refusal.Outcome) << refusal.Name << " " << refusal.Code;
  }
}

TEST_F(Accounts, AnUnnamedRefusalLogsItsOperationsWarning) {
  const std::pair<Operation, std::string> cases[] = {
      {Register, "the web server refused the registration with email_taken2"},
      {Verify, "the web server refused the verification with email_taken2"},
      {Resend, "the web server refused another code with email_taken2"},
      {RequestReset, "the web server refused a password reset request with email_taken2"},
      {Reset, "the web server refused a password reset with email_taken2"},
      {Legal, "the web server refused the document with email_taken2"},
      {Rulebook, "the web server refused the rulebook with email_taken2"},
  };
  // Without a path or a count this fault answers all the operations in turn, until ClearFaults.
  // Its code is one character longer than email_taken, which a registration does name, so a match
  // on the beginning alone would miss the warning.
  Fault(R"({"kind":"refuse","status":400,"code":"email_taken2"})");
  for (const auto& [call, warning] : cases) {
    // A new capture for each operation, so that an earlier one's warning cannot pass for this
    // one's.
    LogCapture log;
    call(*session);
    EXPECT_TRUE(log.Contains(warning)) << warning;
  }
  // A refusal that the operation names is no warning.
  ClearFaults();
  Fault(R"({"kind":"refuse","status":404,"code":"legal_not_published"})");
  LogCapture log;
  EXPECT_EQ(Legal(*session), 1);
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());
}

TEST_F(Accounts, NoAnswerOrNoUsableAddressIsUnreachable) {
  // Each number is one below the same operation's unreadable one in the refusal table: 9 against
  // 10 for a registration, 2 against 3 for the rulebook.
  const std::pair<Operation, int> cases[] = {
      {Register, 9}, {Verify, 3}, {Resend, 2},   {RequestReset, 3},
      {Reset, 9},    {Legal, 2},  {Rulebook, 2},
  };
  Fault(R"({"kind":"outage"})");
  for (const auto& [call, unreachable] : cases) EXPECT_EQ(call(*session), unreachable);
  ClearFaults();
  // The outage has been cleared, so it is the address that makes these calls fail, and it must
  // give the same numbers as a silent server.
  settings.Set(SessionSettings::WebServer, "ftp://example.com");
  for (const auto& [call, unreachable] : cases) EXPECT_EQ(call(*session), unreachable);
  // And an unreadable answer is unreadable.
  settings.Set(SessionSettings::WebServer, web_->Url());
  // The body is valid JSON but an array, so an answer does arrive and it is the reading of it that
  // fails.
  Fault(R"({"kind":"malformed","path":"/v1/legal/*","body":"[]"})");
  EXPECT_EQ(Legal(*session), 3);
}

/// The client's transport, counting the requests it carries and keeping the last.
class CountingTransport final : public HttpTransport {
 public:
  // The lock guards last_ and Sent is atomic, so the test may read both while a request runs on
  // another thread. The lock is let go before the request is carried, or Last would wait for the
  // network. Counting comes first, so a request that fails is counted too.
  HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) override {
    {
      const std::lock_guard hold(lock_);
      last_ = request;
    }
    ++Sent;
    return inner_->Send(request, timeout, stop);
  }
  // Returns a copy, since a reference would be read after the lock is gone.
  HttpRequest Last() const {
    const std::lock_guard hold(lock_);
    return last_;
  }
  std::atomic<int> Sent{0};

 private:
  mutable std::mutex lock_;
  HttpRequest last_;
  std::shared_ptr<HttpTransport> inner_ = MakeHttpTransport();
};

TEST_F(Accounts, TheInterfaceLanguageGoesWithTheResetRequestAndTheRulebook) {
  auto counting = std::make_shared<CountingTransport>();
  // Replaces the fixture's session with one that sends through the counting transport. Last is
  // read right after each Await, before another request takes its place.
  session =
      std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)), counting, decks);
  Verified("ada");
  EXPECT_EQ(Await(session->RequestPasswordResetAsync("ada@example.com")),
            ResetRequestOutcome::Sent);
  EXPECT_EQ(counting->Last().Body, R"({"email":"ada@example.com","language":"en"})");
  EXPECT_EQ(Await(session->RulebookAsync()).Outcome, LegalOutcome::Published);
  // English is named in the reset request but adds nothing to the rulebook's address, while German
  // shows in both.
  EXPECT_EQ(counting->Last().Url, web_->Url() + "/v1/rulebook");

  words::Narration::SetLanguage(words::GameLanguage::German);
  Await(session->RequestPasswordResetAsync("ada@example.com"));
  EXPECT_EQ(counting->Last().Body, R"({"email":"ada@example.com","language":"de"})");
  Await(session->RulebookAsync());
  EXPECT_EQ(counting->Last().Url, web_->Url() + "/v1/rulebook?language=de");
}

using SeatTickets = SessionTest;

// The source is taken from the session once and then called by itself. The count shows that each
// call asks the web server and that no ticket is kept for the next one.
TEST_F(SeatTickets, AFreshTicketEachCallOverALinkOfItsOwn) {
  auto counting = std::make_shared<CountingTransport>();
  session =
      std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)), counting, decks);
  EXPECT_FALSE(session->SeatTickets());
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  const auto tickets = session->SeatTickets();
  ASSERT_TRUE(tickets);

  int before = counting->Sent;
  // Having no seat is an answer, not a failure: nothing is thrown, and the request is still made.
  EXPECT_EQ((*tickets)({}), std::nullopt);
  EXPECT_EQ(counting->Sent, before + 1);

  const sandbox::Answered seated = Send("POST", "/sandbox/sparring", R"({"username":"ada"})");
  ASSERT_EQ(seated.Status, 200) << seated.Body;
  // The source outlives the session that made it.
  session.reset();
  // Read again so that only the two calls below count; a ticket handed out twice would raise it by
  // 1, not 2.
  before = counting->Sent;
  const std::optional<hosting::SeatTicket> first = (*tickets)({});
  const std::optional<hosting::SeatTicket> second = (*tickets)({});
  EXPECT_EQ(counting->Sent, before + 2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Server, seated.Text("server"));
  EXPECT_FALSE(first->Ticket.empty());
  EXPECT_FALSE(second->Ticket.empty());
}

// A refusal, an unreadable answer and a dropped connection each give their own exception type, so
// a caller can tell them apart. Each fault has times at 1 and is spent by its own call, so the
// next is met alone.
TEST_F(SeatTickets, AnyFailureButNoSeatReachesTheCaller) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  const auto tickets = session->SeatTickets();
  ASSERT_TRUE(tickets);
  Fault(R"({"kind":"refuse","path":"/v1/me/seat","status":500,"code":"broken","times":1})");
  EXPECT_THROW((*tickets)({}), web::WebRefusedException);
  Fault(R"({"kind":"malformed","path":"/v1/me/seat","body":"{}","times":1})");
  EXPECT_THROW((*tickets)({}), web::WebProtocolException);
  Fault(R"({"kind":"drop","path":"/v1/me/seat","times":1})");
  EXPECT_THROW((*tickets)({}), web::WebUnreachableException);
  // A new source is taken after the address has changed, and the unusable address shows as an
  // ArgumentError when that source is called.
  settings.Set(SessionSettings::WebServer, "nowhere");
  EXPECT_THROW((*session->SeatTickets())({}), ArgumentError);
}

}  // namespace
}  // namespace quennath::menus
