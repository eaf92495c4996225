#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::menus {

/// The one table from a failure of matchmaking (a web refusal by its code, a game-server refusal
/// by its rule, a seat that could not be taken back, a server that did not answer) to the
/// sentence the screen says, in the player's language. Pure, any thread that may use the menu
/// words; used by the search, the record and the live pane.
class SearchSentences {
 public:
  static constexpr std::string_view WebGeneric =
      "The server could not do that just now. Try again in a moment.";
  static constexpr std::string_view GameGeneric =
      "Something went wrong with the game server. Try again in a moment.";
  static constexpr std::string_view AlreadyHeld =
      "You already hold a seat in a duel. RESUME takes you back to it.";
  /// Said of the web server or of a game server that did not answer.
  static constexpr std::string_view NotAnswering = "There is no server answering at {0}.";
  static constexpr std::string_view NoLegalDeck =
      "The deck you chose to queue with isn't legal. Choose a legal deck here, or build one in the "
      "Deck Manager.";

  /// The addresses a "no server answering" sentence names.
  struct Places {
    /// The web API's base address.
    std::string WebServer;
    /// The game server last dialled, "host:port", or none before the first.
    std::optional<std::string> Dialled;
    /// The "gameServer" setting, named when nothing was dialled yet.
    std::string GameServer;
  };

  /// The empty text for none. A failure that only the generic sentence fits logs a warning with
  /// its whole description.
  static std::string Of(const std::exception_ptr& failed, const Places& places);
  /// Logs "Match Making could not go on: " and the failure's description; gives `english` said.
  static std::string Generic(const std::exception_ptr& failed, std::string_view english);
  /// Whether the failure says this game is too old for the servers.
  static bool OutOfDate(const std::exception_ptr& failed);
  /// Whether the failure's sentence sends the player to RESUME: the account still holds a seat.
  static bool OffersResume(const std::exception_ptr& failed);
  /// Whether it is a `CancelledError`.
  static bool Cancelled(const std::exception_ptr& failed);
};

}  // namespace quennath::menus
