// The menu session's operations that need no signed-in session, and the seat-ticket source.

#include <array>
#include <utility>

#include "core/errors.h"
#include "menus/account/detail/web_failures.h"
#include "menus/account/menu_session.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"
#include "words/duel/narration.h"

namespace quennath::menus {
namespace {

using web::WebRefusal;
using words::GameLanguage;
using words::Narration;

// OutcomeOf walks this table from the top and returns the outcome of the first row whose code
// equals the refusal's, so a second row for the same code would never be reached. The count in the
// type must match the rows. With more rows than the count it does not compile, and with fewer the
// spare entries would hold an empty code that still takes part in the comparison.
constexpr std::array<std::pair<std::string_view, RegisterOutcome>, 8> kRegisterCodes{{
    {WebRefusal::UsernameNotPermitted, RegisterOutcome::UsernameNotPermitted},
    {WebRefusal::PasswordTooShort, RegisterOutcome::PasswordTooShort},
    {WebRefusal::PasswordTooLong, RegisterOutcome::PasswordTooLong},
    {WebRefusal::UsernameTaken, RegisterOutcome::UsernameTaken},
    {WebRefusal::EmailNotPermitted, RegisterOutcome::EmailNotPermitted},
    {WebRefusal::EmailTaken, RegisterOutcome::EmailTaken},
    {WebRefusal::LegalNotPublished, RegisterOutcome::LegalNotPublished},
    {WebRefusal::AgreementOutOfDate, RegisterOutcome::AgreementOutOfDate},
}};
// The map keeps a span over kRegisterCodes and copies nothing, so the table has to live as long as
// the map; both are namespace constants. The sentence ends in a space because OutcomeOf appends
// the code directly to it. A code without a row is logged this way and comes back as Unreadable.
constexpr detail::FailureMap<RegisterOutcome> kRegister{
    kRegisterCodes, "the web server refused the registration with ", RegisterOutcome::Unreachable,
    RegisterOutcome::Unreadable};

// A code that another operation names means nothing here without a row of its own: UsernameTaken,
// listed for registration, would be logged and become VerifyOutcome::Unreadable.
constexpr std::array<std::pair<std::string_view, VerifyOutcome>, 2> kVerifyCodes{{
    {WebRefusal::VerificationRefused, VerifyOutcome::Refused},
    {WebRefusal::TooManyAttempts, VerifyOutcome::TooManyAttempts},
}};
constexpr detail::FailureMap<VerifyOutcome> kVerify{
    kVerifyCodes, "the web server refused the verification with ", VerifyOutcome::Unreachable,
    VerifyOutcome::Unreadable};

constexpr std::array<std::pair<std::string_view, ResendOutcome>, 1> kResendCodes{{
    {WebRefusal::TooManyAttempts, ResendOutcome::TooManyAttempts},
}};
constexpr detail::FailureMap<ResendOutcome> kResend{
    kResendCodes, "the web server refused another code with ", ResendOutcome::Unreachable,
    ResendOutcome::Unreadable};

// EmailNotPermitted is a distinct outcome here, so the form can show its own sentence for it;
// without the row it would fall to Unreadable.
constexpr std::array<std::pair<std::string_view, ResetRequestOutcome>, 2> kResetRequestCodes{{
    {WebRefusal::EmailNotPermitted, ResetRequestOutcome::EmailNotPermitted},
    {WebRefusal::TooManyAttempts, ResetRequestOutcome::TooManyAttempts},
}};
constexpr detail::FailureMap<ResetRequestOutcome> kResetRequest{
    kResetRequestCodes, "the web server refused a password reset request with ",
    ResetRequestOutcome::Unreachable, ResetRequestOutcome::Unreadable};

// Four of these rows concern the emailed code and stay separate, because the reset form has a
// different sentence for each: wrong, expired, used and locked.
constexpr std::array<std::pair<std::string_view, PasswordResetOutcome>, 8> kResetCodes{{
    {WebRefusal::EmailNotPermitted, PasswordResetOutcome::EmailNotPermitted},
    {WebRefusal::TooManyAttempts, PasswordResetOutcome::TooManyAttempts},
    {WebRefusal::PasswordTooShort, PasswordResetOutcome::PasswordTooShort},
    {WebRefusal::PasswordTooLong, PasswordResetOutcome::PasswordTooLong},
    {WebRefusal::ResetCodeWrong, PasswordResetOutcome::CodeWrong},
    {WebRefusal::ResetCodeExpired, PasswordResetOutcome::CodeExpired},
    {WebRefusal::ResetCodeUsed, PasswordResetOutcome::CodeUsed},
    {WebRefusal::ResetCodeLocked, PasswordResetOutcome::CodeLocked},
}};
constexpr detail::FailureMap<PasswordResetOutcome> kReset{
    kResetCodes, "the web server refused a password reset with ", PasswordResetOutcome::Unreachable,
    PasswordResetOutcome::Unreadable};

constexpr std::array<std::pair<std::string_view, LegalOutcome>, 1> kLegalCodes{{
    {WebRefusal::LegalNotPublished, LegalOutcome::NotPublished},
}};
constexpr detail::FailureMap<LegalOutcome> kLegal{
    kLegalCodes, "the web server refused the document with ", LegalOutcome::Unreachable,
    LegalOutcome::Unreadable};

// The rulebook shares LegalOutcome with the legal documents but has its own code for a missing
// text. Read through kLegal, RulebookNotPublished would match no row and end as Unreadable instead
// of NotPublished.
constexpr std::array<std::pair<std::string_view, LegalOutcome>, 1> kRulebookCodes{{
    {WebRefusal::RulebookNotPublished, LegalOutcome::NotPublished},
}};
constexpr detail::FailureMap<LegalOutcome> kRulebook{
    kRulebookCodes, "the web server refused the rulebook with ", LegalOutcome::Unreachable,
    LegalOutcome::Unreadable};

}  // namespace

// The other web operations below follow this shape: get a link, await the request, return the good
// outcome from inside the try, and translate a stored failure after it. The strings are taken by
// value, so the coroutine owns them while it is suspended and can move them into the request.
Task<RegisterOutcome> MenuSession::RegisterAsync(std::string username, std::string password,
                                                 std::string email, std::string acceptedTerms,
                                                 std::string acceptedPrivacy) {
  const std::optional<web::WebLink> link = TryLink();
  // Without a link nothing is sent, and the caller gets the same outcome as for a server that did
  // not answer.
  if (!link) co_return RegisterOutcome::Unreachable;
  std::exception_ptr failure;
  try {
    co_await link->RegisterAsync(std::move(username), std::move(password), std::move(email),
                                 std::move(acceptedTerms), std::move(acceptedPrivacy));
    co_return RegisterOutcome::Registered;
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached after the catch block alone, since success has already returned. The pointer is
  // therefore never null here, which OutcomeOf needs in order to rethrow it. An exception that is
  // not one of the web client's three failures passes through and ends the task.
  co_return detail::OutcomeOf(failure, kRegister);
}

Task<VerifyOutcome> MenuSession::VerifyAsync(std::string username, std::string code) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return VerifyOutcome::Unreachable;
  std::exception_ptr failure;
  try {
    co_await link->VerifyAsync(std::move(username), std::move(code));
    co_return VerifyOutcome::Verified;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return detail::OutcomeOf(failure, kVerify);
}

Task<ResendOutcome> MenuSession::ResendVerificationAsync(std::string username) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ResendOutcome::Unreachable;
  std::exception_ptr failure;
  try {
    co_await link->ResendVerificationAsync(std::move(username));
    co_return ResendOutcome::Sent;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return detail::OutcomeOf(failure, kResend);
}

Task<ResetRequestOutcome> MenuSession::RequestPasswordResetAsync(std::string email) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ResetRequestOutcome::Unreachable;
  // The letter is written in the language the player reads the menus in.
  std::string language(Narration::Code(Narration::Language()));
  std::exception_ptr failure;
  try {
    co_await link->RequestPasswordResetAsync(std::move(email), std::move(language));
    co_return ResetRequestOutcome::Sent;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return detail::OutcomeOf(failure, kResetRequest);
}

// The user name comes from the server's reply, as the caller knows just the email address. It is
// present with the outcome Reset and empty with every other one.
Task<PasswordResetAnswer> MenuSession::ResetPasswordAsync(std::string email, std::string code,
                                                          std::string password) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return PasswordResetAnswer{PasswordResetOutcome::Unreachable, std::nullopt};
  std::exception_ptr failure;
  try {
    std::string username =
        co_await link->ResetPasswordAsync(std::move(email), std::move(code), std::move(password));
    co_return PasswordResetAnswer{PasswordResetOutcome::Reset, std::move(username)};
  } catch (...) {
    failure = std::current_exception();
  }
  co_return PasswordResetAnswer{detail::OutcomeOf(failure, kReset), std::nullopt};
}

// The document is carried in the answer with Published alone; in the other answers it is nullopt,
// so callers check the outcome before reading it.
Task<LegalAnswer> MenuSession::LegalAsync(web::LegalDocumentName document) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return LegalAnswer{LegalOutcome::Unreachable, std::nullopt};
  std::exception_ptr failure;
  try {
    web::LegalDocument published = co_await link->LegalAsync(document);
    co_return LegalAnswer{LegalOutcome::Published, std::move(published)};
  } catch (...) {
    failure = std::current_exception();
  }
  co_return LegalAnswer{detail::OutcomeOf(failure, kLegal), std::nullopt};
}

Task<RulebookAnswer> MenuSession::RulebookAsync() {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return RulebookAnswer{LegalOutcome::Unreachable, std::nullopt};
  const GameLanguage language = Narration::Language();
  // The code stays empty for English, so the request names no language. For another language it
  // holds the text that Narration::Code gives. It is settled before the await, so a change of
  // language during the request does not affect it.
  std::optional<std::string> code;
  if (language != GameLanguage::English) code.emplace(Narration::Code(language));
  std::exception_ptr failure;
  try {
    std::string markdown = co_await link->RulebookAsync(std::move(code));
    co_return RulebookAnswer{LegalOutcome::Published, std::move(markdown)};
  } catch (...) {
    failure = std::current_exception();
  }
  co_return RulebookAnswer{detail::OutcomeOf(failure, kRulebook), std::nullopt};
}

// Gives no source at all when there is no web session. That differs from a source that returns
// nullopt, which means the server was asked and had no seat.
std::optional<hosting::SeatedPlay::TicketSource> MenuSession::SeatTickets() const {
  if (!web_) return std::nullopt;
  // The address, transport and session are captured by value and `this` is not, so the function
  // works without the MenuSession. It keeps the session held at this moment; a later change to
  // web_ does not reach a source already handed out.
  return [address = WebServer(), transport = transport_,
          session = *web_](std::stop_token stop) -> std::optional<hosting::SeatTicket> {
    // A link of its own, which goes with the call: the seat may outlive the menus.
    const web::WebLink link(address, transport);
    try {
      // The function is no coroutine, so it takes the result with Get on the calling thread. The
      // stop token goes both to the request and to the wait for it.
      const web::SeatAnswer seat = link.SignedIn(session).SeatAsync(stop).Get(stop);
      return hosting::SeatTicket{.Server = seat.Server, .Ticket = seat.Ticket};
    } catch (const web::WebRefusedException& refused) {
      // NoSeat is an ordinary answer and becomes nullopt. Other refusals are thrown on unchanged,
      // and failures of other types are not caught here, so the caller has to handle both.
      if (refused.Code() == WebRefusal::NoSeat) return std::nullopt;
      throw;
    }
  };
}

}  // namespace quennath::menus
