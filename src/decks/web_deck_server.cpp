/*
 * Carries the deck store's calls to the account's web API link and brings the answers back. Each
 * call moves to the pool first, converts between the store's deck type and the web API's where a
 * deck is involved, and awaits the link through `Translated`. A failure that the web API reports
 * leaves as a `DeckServerError` with the original exception kept inside it.
 */
#include "decks/web_deck_server.h"

#include <exception>
#include <utility>

#include "web/web_errors.h"

namespace quennath::decks {
namespace {

template <class T>
std::vector<T> Copied(const wire::List<T>& list) {
  return list.ToVector();
}

// Keeps an absent list apart from an empty one: no list stays none, and an empty list becomes an
// empty vector. `Listed` keeps the same distinction on the way out.
template <class T>
std::optional<std::vector<T>> Copied(const std::optional<wire::List<T>>& list) {
  if (!list) return std::nullopt;
  return list->ToVector();
}

template <class T>
std::optional<wire::List<T>> Listed(const std::optional<std::vector<T>>& entries) {
  if (!entries) return std::nullopt;
  return wire::List<T>(*entries);
}

DeckServer::Deck FromWeb(const web::Deck& deck) {
  DeckServer::Deck read{.Id = deck.Id,
                        .Name = deck.Name,
                        .MainDeck = Copied(deck.MainDeck),
                        .NexusDeck = Copied(deck.NexusDeck),
                        .MainFinishes = Copied(deck.MainFinishes),
                        .NexusFinishes = Copied(deck.NexusFinishes)};
  // A deck without a presentation leaves the field unset, which is not the same as a presentation
  // with nothing chosen in it.
  if (deck.Presentation) {
    read.Presentation = DeckServer::Presentation{.Sleeve = deck.Presentation->Sleeve,
                                                 .Playmat = deck.Presentation->Playmat,
                                                 .Arena = deck.Presentation->Arena,
                                                 .Featured = Copied(deck.Presentation->Featured)};
  }
  return read;
}

web::Deck ToWeb(const DeckServer::Deck& deck) {
  web::Deck sent{.Id = deck.Id,
                 .Name = deck.Name,
                 .MainDeck = wire::List<std::string>(deck.MainDeck),
                 .NexusDeck = wire::List<std::string>(deck.NexusDeck),
                 .MainFinishes = Listed(deck.MainFinishes),
                 .NexusFinishes = Listed(deck.NexusFinishes)};
  if (deck.Presentation) {
    sent.Presentation = web::DeckPresentationView{
        .Sleeve = deck.Presentation->Sleeve,
        .Playmat = deck.Presentation->Playmat,
        .Arena = deck.Presentation->Arena,
        .Featured = wire::List<std::optional<std::string>>(deck.Presentation->Featured)};
  }
  return sent;
}

/// The web API's three failures, as the deck store tells them apart. Anything else, a
/// cancellation or an argument error among them, goes on as it is.
[[noreturn]] void Rethrow(const std::exception_ptr& failure) {
  try {
    // Throwing again is how a failure held only as a pointer is sorted by its type. One that
    // matches no handler below leaves the function from here, unchanged.
    std::rethrow_exception(failure);
  } catch (const web::WebUnreachableException& unreachable) {
    throw DeckServerError(DeckServerError::Why::Unreachable, unreachable.what(), {}, failure);
  } catch (const web::WebProtocolException& disagreement) {
    throw DeckServerError(DeckServerError::Why::Protocol, disagreement.what(), {}, failure);
  } catch (const web::WebRefusedException& refusal) {
    // Only a refusal brings a code of its own.
    throw DeckServerError(DeckServerError::Why::Refused, refusal.what(), refusal.Code(), failure);
  }
}

// Takes the task by value, so the coroutine's frame owns it until the call has finished.
template <class T>
Task<T> Translated(Task<T> call) {
  std::exception_ptr failure;
  try {
    co_return co_await call;
  } catch (...) {
    failure = std::current_exception();
  }
  // `Rethrow` never returns, so no path runs off the end of the coroutine without a value. Success
  // has already returned above, so `failure` is set whenever this is reached.
  Rethrow(failure);
}

Task<> Translated(Task<> call) {
  std::exception_ptr failure;
  try {
    co_await call;
    // Without this return, a call that succeeded would go on to `Rethrow` with a null pointer,
    // which `std::rethrow_exception` does not allow.
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  Rethrow(failure);
}

}  // namespace

WebDeckServer::WebDeckServer(web::AccountLink account) : account_(std::move(account)) {}

// Each call goes on off its caller's thread from the start, as the web API's own calls do, so that
// none waits for a main thread that may itself be waiting.

Task<DeckServer::Decks> WebDeckServer::DecksAsync(std::stop_token stop) {
  co_await ResumeOnPool();
  const web::DecksView listed = co_await Translated(account_.DecksAsync(stop));
  Decks decks{.ActiveDeck = listed.ActiveDeck};
  for (const web::DeckView& deck : listed.Decks) decks.Stored.push_back(FromWeb(deck));
  co_return decks;
}

// The deck is a parameter by value, so it lives in the coroutine's frame and can still be read
// after the switch to the pool, whatever the caller has done with its own. The ids below are taken
// in the same way.
Task<> WebDeckServer::StoreDeckAsync(Deck deck, std::stop_token stop) {
  co_await ResumeOnPool();
  co_await Translated(account_.StoreDeckAsync(ToWeb(deck), stop));
}

Task<> WebDeckServer::DeleteDeckAsync(std::string id, std::stop_token stop) {
  co_await ResumeOnPool();
  co_await Translated(account_.DeleteDeckAsync(std::move(id), stop));
}

Task<> WebDeckServer::ChooseActiveDeckAsync(std::string id, std::stop_token stop) {
  co_await ResumeOnPool();
  co_await Translated(account_.ChooseActiveDeckAsync(std::move(id), stop));
}

}  // namespace quennath::decks
