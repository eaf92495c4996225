/*
 * Names the strings by which the web API says why it refused a call, so that callers compare with
 * a constant that the compiler checks instead of repeating a literal. The constants are views of
 * string literals, valid for the whole run of the program, and need no definition in a source
 * file. Comparison is by exact text, letter case included.
 */
#pragma once

#include <string_view>

namespace quennath::web {

/// The refusal codes of the web API's contract, which a `WebRefusedException` carries as its
/// `Code`. A caller compares with these; a code that it does not single out is a refusal like any
/// other.
struct WebRefusal {
  // The text on the right is what is compared with an answer's code. A member can be renamed
  // freely within the program, but a changed text would no longer match the code that arrives.
  static constexpr std::string_view UsernameNotPermitted = "username_not_permitted";
  static constexpr std::string_view PasswordTooShort = "password_too_short";
  static constexpr std::string_view PasswordTooLong = "password_too_long";
  static constexpr std::string_view UsernameTaken = "username_taken";
  static constexpr std::string_view EmailNotPermitted = "email_not_permitted";
  static constexpr std::string_view EmailTaken = "email_taken";
  static constexpr std::string_view LegalNotPublished = "legal_not_published";
  static constexpr std::string_view AgreementOutOfDate = "agreement_out_of_date";
  static constexpr std::string_view RulebookNotPublished = "rulebook_not_published";
  static constexpr std::string_view VerificationRefused = "verification_refused";
  static constexpr std::string_view EmailNotVerified = "email_not_verified";
  static constexpr std::string_view InvalidCredentials = "invalid_credentials";
  static constexpr std::string_view TooManyAttempts = "too_many_attempts";
  // A reset code has four separate refusals: wrong, expired, used and locked. A caller that treats
  // them alike has to compare with all four.
  static constexpr std::string_view ResetCodeWrong = "reset_code_wrong";
  static constexpr std::string_view ResetCodeExpired = "reset_code_expired";
  static constexpr std::string_view ResetCodeUsed = "reset_code_used";
  static constexpr std::string_view ResetCodeLocked = "reset_code_locked";
  static constexpr std::string_view Unauthenticated = "unauthenticated";
  static constexpr std::string_view AlreadySeated = "already_seated";
  static constexpr std::string_view CodeAlreadyHeld = "code_already_held";
  // Compare the whole code, not its beginning: this one, "code_already_held" and
  // "code_is_your_own" all start with "code_".
  static constexpr std::string_view CodeRefused = "code_refused";
  static constexpr std::string_view CodeIsYourOwn = "code_is_your_own";
  static constexpr std::string_view CardSetMismatch = "card_set_mismatch";
  static constexpr std::string_view NoEligibleServer = "no_eligible_server";
  static constexpr std::string_view NoSeat = "no_seat";
  static constexpr std::string_view NoSuchDuel = "no_such_duel";
  static constexpr std::string_view NoSuchPlayer = "no_such_player";
  static constexpr std::string_view NoSuchProvider = "no_such_provider";
  // Distinct from `NoSuchProvider`; a test for one does not catch the other.
  static constexpr std::string_view ProviderNotConfigured = "provider_not_configured";
  static constexpr std::string_view NoSuchAttempt = "no_such_attempt";
  static constexpr std::string_view AttemptNotReady = "attempt_not_ready";
  static constexpr std::string_view LimitNotPermitted = "limit_not_permitted";
  static constexpr std::string_view AvatarNotOwned = "avatar_not_owned";
  static constexpr std::string_view DeckMalformed = "deck_malformed";
  static constexpr std::string_view DeckLimitReached = "deck_limit_reached";
  static constexpr std::string_view NoSuchDeck = "no_such_deck";
  static constexpr std::string_view NoLegalDeck = "no_legal_deck";
  // Separate from `CardSetMismatch`, although both begin with "card_set_".
  static constexpr std::string_view CardSetNotServed = "card_set_not_served";
  static constexpr std::string_view QueueLocked = "queue_locked";
  static constexpr std::string_view NoMatchOffer = "no_match_offer";
};

}  // namespace quennath::web
