/*
 * Turns a captured failure into the words shown to the player, and answers questions about it.
 * `Of` rethrows the exception to learn its type, then looks a refusal up by code or rule in one of
 * two constant tables; the other kinds have their sentences chosen in the handlers. What no row or
 * handler fits goes through `Generic`, which logs it. `OutOfDate` and `OffersResume` share
 * `RefusedFor`, so each names its web codes and server rules side by side.
 */
#include "menus/matchmaking/search_sentences.h"

#include <array>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/seat_ended.h"
#include "session/server/server_errors.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"
#include "wire/server_messages.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using words::MenuWords;

namespace {

constexpr std::string_view NoLegalDeck = SearchSentences::NoLegalDeck;
constexpr std::string_view OutOfDateGame = "Your game is out of date and needs updating.";
constexpr std::string_view CardSetMismatch =
    "Card Set mismatch between players. Make sure your client is up to date.";
constexpr std::string_view DuelOver = "That duel is over, so there is no seat to go back to.";
constexpr std::string_view SeatGone =
    "You did not return in time, so your seat in that duel is gone.";

// A web refusal's code and its English sentence. The sentence is also the key given to
// `MenuWords::Say`, and an empty one means that nothing is said.
struct Refused {
  std::string_view Code;
  std::string_view Sentence;
};

// The row for `QueueLocked` is empty on purpose of the lookup: it makes `Of` give an empty text,
// while leaving the row out would log a warning and show the generic sentence.
constexpr std::array WebRefusals{
    Refused{web::WebRefusal::NoSeat, "You do not hold a seat to go back to."},
    Refused{web::WebRefusal::CodeRefused, "Invalid Code."},
    Refused{web::WebRefusal::QueueLocked, ""},
    Refused{web::WebRefusal::NoLegalDeck, NoLegalDeck},
    Refused{web::WebRefusal::AlreadySeated, SearchSentences::AlreadyHeld},
    Refused{web::WebRefusal::Unauthenticated, "Your session has ended. Sign in again."},
    Refused{web::WebRefusal::CodeIsYourOwn, "You cannot redeem your own code."},
    Refused{web::WebRefusal::CodeAlreadyHeld,
            "You already have a code open. Cancel it before opening another."},
    Refused{web::WebRefusal::TooManyAttempts,
            "Too many attempts. Wait a few minutes and try again."},
    Refused{web::WebRefusal::CardSetMismatch, CardSetMismatch},
    Refused{web::WebRefusal::NoEligibleServer,
            "Server doesn't support the current card set. Make sure your client is up to date."},
    Refused{web::WebRefusal::CardSetNotServed, OutOfDateGame},
};

// The same pairing for the game server, keyed by rule. `Of` has no special case for an empty
// sentence here.
struct Ruled {
  wire::ServerRule Rule;
  std::string_view Sentence;
};

constexpr std::array GameRefusals{
    Ruled{wire::ServerRule::VersionMismatch, OutOfDateGame},
    Ruled{wire::ServerRule::AccountAlreadySeated,
          "Your seat is still held for your last connection. Wait a few seconds and press RESUME "
          "again."},
    Ruled{wire::ServerRule::CardSetMismatch, CardSetMismatch},
    Ruled{wire::ServerRule::DecklistRefused,
          "The game server refused your deck. Make sure the deck you chose to queue with is "
          "legal."},
    Ruled{wire::ServerRule::NoLegalDeck, NoLegalDeck},
    Ruled{wire::ServerRule::NoSuchMatch, DuelOver},
    Ruled{wire::ServerRule::MatchFull, "That duel already has both of its players."},
    Ruled{wire::ServerRule::SeatHeldForAnother,
          "That seat is being held for the player who left it."},
    Ruled{wire::ServerRule::SeatAbandoned, SeatGone},
    Ruled{wire::ServerRule::TicketRefused,
          "That seat ticket was refused. Press RESUME for a fresh one rather than trying this one "
          "again."},
    Ruled{wire::ServerRule::TicketAuthorityUnreachable,
          "The game server could not check your ticket just now. Nothing was decided, so you may "
          "try again."},
};

/// Whether `failed` is a refusal by the web API whose code `byTheWeb` picks, or by the game server
/// whose rule `byTheServer` picks.
template <typename WebCodes, typename ServerRules>
bool RefusedFor(const std::exception_ptr& failed, WebCodes byTheWeb, ServerRules byTheServer) {
  // Rethrowing null is undefined, so no failure is answered before the rethrow.
  if (!failed) return false;
  try {
    std::rethrow_exception(failed);
  } catch (const web::WebRefusedException& refused) {
    return byTheWeb(refused.Code());
  } catch (const session::ServerRefusedException& refused) {
    return byTheServer(refused.Rule());
  } catch (...) {
    // Failures that are not refusals, such as an unreachable server, match neither picker.
    return false;
  }
}

}  // namespace

std::string SearchSentences::Of(const std::exception_ptr& failed, const Places& places) {
  if (!failed) return {};
  try {
    std::rethrow_exception(failed);
  } catch (const web::WebRefusedException& refused) {
    for (const Refused& row : WebRefusals)
      if (row.Code == refused.Code())
        return std::string(row.Sentence.empty() ? "" : MenuWords::Say(row.Sentence));
    // A code without a row still gets words, and the log keeps the description that the player
    // does not see.
    return Generic(failed, WebGeneric);
  } catch (const session::ServerRefusedException& refused) {
    for (const Ruled& row : GameRefusals)
      if (row.Rule == refused.Rule()) return std::string(MenuWords::Say(row.Sentence));
    return Generic(failed, GameGeneric);
  } catch (const hosting::SeatEndedException& ended) {
    // Every reason other than `DuelEndedWhileAway` reads as a seat lost by returning too late.
    return std::string(MenuWords::Say(
        ended.Reason() == hosting::SeatEnd::DuelEndedWhileAway ? DuelOver : SeatGone));
  } catch (const web::WebUnreachableException&) {
    return MenuWords::Format(NotAnswering, places.WebServer);
  } catch (const session::ServerUnreachableException&) {
    // The address really dialled is named when there is one, since it may differ from the
    // configured one.
    return MenuWords::Format(NotAnswering, places.Dialled.value_or(places.GameServer));
  } catch (...) {
    // A `CancelledError` has no handler of its own and would be logged and worded as a game server
    // failure, so a caller that wants silence for it asks `Cancelled` first.
    return Generic(failed, GameGeneric);
  }
}

std::string SearchSentences::Generic(const std::exception_ptr& failed, std::string_view english) {
  // A null failure is allowed here and logs an empty description.
  log::Warning("Match Making could not go on: {}", failed ? Describe(failed) : std::string());
  return std::string(MenuWords::Say(english));
}

// True for exactly the code and the rule whose rows say `OutOfDateGame`. A card set mismatch
// between players does not count, although its sentence also speaks of updating.
bool SearchSentences::OutOfDate(const std::exception_ptr& failed) {
  return RefusedFor(
      failed, [](std::string_view code) { return code == web::WebRefusal::CardSetNotServed; },
      [](wire::ServerRule rule) { return rule == wire::ServerRule::VersionMismatch; });
}

// Covers a seat already held, as told by either server, and a refused ticket, where RESUME fetches
// a fresh one.
bool SearchSentences::OffersResume(const std::exception_ptr& failed) {
  return RefusedFor(
      failed, [](std::string_view code) { return code == web::WebRefusal::AlreadySeated; },
      [](wire::ServerRule rule) {
        return rule == wire::ServerRule::AccountAlreadySeated ||
               rule == wire::ServerRule::TicketRefused;
      });
}

// Looks at the exception's type alone, not at whether a stop was requested.
bool SearchSentences::Cancelled(const std::exception_ptr& failed) {
  if (!failed) return false;
  try {
    std::rethrow_exception(failed);
  } catch (const CancelledError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quennath::menus
