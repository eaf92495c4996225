#pragma once

#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/task.h"

namespace quennath::decks {

/// How a call to the deck server failed, as the deck store tells failures apart. Whoever adapts a
/// web client turns its own failures into these, keeping them as the cause.
class DeckServerError : public Error {
 public:
  enum class Why {
    /// No answer, or none in time.
    Unreachable,
    /// An answer of a shape the client does not model.
    Protocol,
    /// The server said no; `Code` is its reason in snake_case.
    Refused,
  };

  DeckServerError(Why why, const std::string& message, std::string code = {},
                  std::exception_ptr cause = nullptr);

  Why Reason() const { return why_; }
  const std::string& Code() const { return code_; }

 private:
  Why why_;
  std::string code_;
};

/// What the deck store asks of the web API for the signed-in account: its decks, storing and
/// deleting one, and choosing the Active Deck. The records are the deck routes' bodies.
///
/// Calls may complete on any thread. Each fails with a `DeckServerError`, an `ArgumentError` for a
/// request it will not send (an empty id), or `CancelledError` once `stop` is requested.
class DeckServer {
 public:
  struct Presentation {
    std::optional<std::string> Sleeve;
    std::optional<std::string> Playmat;
    std::optional<std::string> Arena;
    /// By slot; an empty slot is none. An answer may give any number.
    std::vector<std::optional<std::string>> Featured;

    bool operator==(const Presentation&) const = default;
  };

  struct Deck {
    std::string Id;
    std::string Name;
    std::vector<std::string> MainDeck;
    std::vector<std::string> NexusDeck;
    /// One finish word for each card, or none when every card of the part is plain.
    std::optional<std::vector<std::string>> MainFinishes;
    std::optional<std::vector<std::string>> NexusFinishes;
    std::optional<DeckServer::Presentation> Presentation;

    bool operator==(const Deck&) const = default;
  };

  struct Decks {
    /// None when the account has no Active Deck.
    std::optional<std::string> ActiveDeck;
    std::vector<Deck> Stored;
  };

  virtual ~DeckServer() = default;

  // Each call takes the store's stop token: a call still on its way when the store goes with its
  // scene ends at once, rather than holding the closing game for the whole of its web time-out.

  /// GET "/v1/me/decks".
  virtual Task<Decks> DecksAsync(std::stop_token stop) = 0;
  /// PUT "/v1/me/decks/{id}"; the deck as stored is not needed.
  virtual Task<> StoreDeckAsync(Deck deck, std::stop_token stop) = 0;
  /// DELETE "/v1/me/decks/{id}".
  virtual Task<> DeleteDeckAsync(std::string id, std::stop_token stop) = 0;
  /// PUT "/v1/me/active-deck" with {"deck": id}.
  virtual Task<> ChooseActiveDeckAsync(std::string id, std::stop_token stop) = 0;
};

}  // namespace quennath::decks
