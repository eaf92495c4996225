#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "core/task.h"
#include "decks/deck_document.h"
#include "hosting/seated_play.h"
#include "menus/matchmaking/match_format.h"
#include "menus/matchmaking/matchmaking_flow.h"
#include "menus/matchmaking/search_sentences.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/services/duel_stakes.h"
#include "session/server/server_address.h"
#include "web/account_link.h"
#include "web/matchmaking_answers.h"
#include "web/player_answers.h"
#include "wire/seat_badge.h"
#include "wire/server_messages.h"

namespace quennath::menus {

class DuelSceneStep;
class MenuSession;
class SearchNotices;
class SearchStanding;

/// The elements of the match-found panel and the message line, looked up by the screen.
struct FoundElements {
  ui::Ref<ui::TextElement> Countdown;
  ui::Ref<> You;
  ui::Ref<ui::TextElement> YourName;
  ui::Ref<ui::TextElement> YourRank;
  ui::Ref<ui::TextElement> YourDeck;
  ui::Ref<> Them;
  ui::Ref<ui::TextElement> TheirName;
  ui::Ref<ui::TextElement> TheirRank;
  ui::Ref<ui::TextElement> TheirDeck;
  ui::Ref<ui::TextElement> Message;
  ui::Ref<ui::TextField> Code;  // "code-field"
};

/// The road from the find button to a seat handed into the duel scene: the deck upload, the
/// ranked queue or a private code, the poll at the server's pace, the seat taken on the game
/// server with the ticket the web server issued, the countdown and the hand-over with both
/// duelists' stakes; and the resume of a seat the account still holds, cancelling, and every
/// failure said in one sentence on the message line.
///
/// Main thread; owned by the matchmaking screen beside the standing, the notices, the flow and
/// the duel step it is made over, all of which outlive it. One search at a time: it lives from
/// `FindAsync` or `ResumeAsync` to its end under one cancellation source, and the seat runs on a
/// thread of its own that the search only reads and disposes. Whoever starts a search runs it in
/// a scope that ends before the search does (the screen's own), so none resumes once it is gone.
class MatchSearch {
 public:
  /// What the search reads of the session, the settings, the deck store and the deck choice.
  /// Every member is required.
  struct Needs {
    /// The signed-in player, none while signed out.
    std::function<std::optional<web::PlayerView>()> Player;
    /// The session's account link, none while signed out.
    std::function<std::optional<web::AccountLink>()> Account;
    /// The web API's base address.
    std::function<std::string()> WebServer;
    /// Fresh seat tickets for retaking a seat after a drop; none while signed out.
    std::function<std::optional<hosting::SeatedPlay::TicketSource>()> Tickets;
    /// The "gameServer" setting.
    std::function<std::string()> GameServer;
    /// The card set's fingerprint.
    std::function<std::string()> Fingerprint;
    /// Sends the account's pending deck changes (`DeckStore::UploadAsync`).
    std::function<Task<>()> Upload;
    /// The deck choice: its format, the chosen deck (none when the chosen id names no deck of
    /// the store), its lock, and the start of a duel against the computer.
    std::function<MatchFormat()> Format;
    std::function<std::optional<decks::DeckDocument>()> ChosenDeck;
    std::function<void(bool)> Lock;
    std::function<void()> StartVsAi;
    /// The record's words of a player: the rating line and "{0} W / {1} L".
    std::function<std::string(const web::PlayerView&)> Rating;
    std::function<std::string(const web::PlayerView&)> Record;
  };

  static constexpr int CountdownSeconds = 3;
  static constexpr std::chrono::milliseconds StandingPollMilliseconds{100};
  static constexpr std::chrono::milliseconds SeatPollMilliseconds{250};
  static constexpr std::chrono::milliseconds OfferPollMilliseconds{1000};
  static constexpr std::int64_t PlayerOneSeed = 32;
  static constexpr std::int64_t PlayerTwoSeed = 33;
  static constexpr std::string_view NobodyNamed = "corvel";

  /// A missing element or need is an `ArgumentError` on "elements" or "needs".
  MatchSearch(FoundElements elements, Needs needs, MatchmakingFlow& flow, SearchStanding& standing,
              SearchNotices& notices, DuelSceneStep& toTheDuel);
  MatchSearch(const MatchSearch&) = delete;
  MatchSearch& operator=(const MatchSearch&) = delete;
  ~MatchSearch();

  /// The needs over the menu session and the settings' "gameServer"; the deck store, deck
  /// choice and record words are the caller's to add.
  static Needs Over(const MenuSession& session, std::function<std::string()> gameServer);

  // What the buttons start.
  Task<> FindAsync();
  Task<> ResumeAsync();
  Task<> CancelAsync();
  /// The menu shell's pause (true) and resume of the application.
  void Paused(bool pausing);
  /// The screen's take-down: the search is stopped, the seat let go and the notices ended,
  /// without waiting on any server.
  void TakeDown();

  // The parts of the road, in its order.
  Task<std::optional<web::MatchmakingAnswer>> PollAsync(std::stop_token stopping);
  bool Settled(const web::MatchmakingAnswer& answer) const;
  Task<> RedeemAsync(web::MatchmakingAnswer go, std::stop_token stopping);
  std::shared_ptr<hosting::SeatedPlay> Redeem(const std::string& server, const std::string& ticket);
  std::optional<session::ServerAddress> ParseAddress(const std::string& text);
  static wire::DecklistDocument Decklist(const decks::DeckDocument& deck);
  static std::optional<std::string> Sleeve(const decks::DeckDocument* deck);
  Task<> SitAsync(std::shared_ptr<hosting::SeatedPlay> seated, std::stop_token stopping);
  Task<> FoundAsync(std::shared_ptr<hosting::SeatedPlay> seated, std::stop_token stopping);
  void ShowFound(const std::optional<std::string>& yours, const std::optional<std::string>& theirs);
  Task<> FillOpponentAsync(std::optional<std::string> named);
  std::string Mine(const hosting::SeatedPlay& seated) const;
  std::optional<std::string> Their(const hosting::SeatedPlay& seated) const;
  static void Badged(ui::Element& side, const std::optional<web::PlayerView>& player);
  static std::optional<wire::SeatBadge> Worn(const std::optional<web::PlayerView>& player);
  void Stake(const hosting::SeatedPlay& seated);
  static std::optional<presentation::Duelist> Duelist(const std::optional<web::PlayerView>& player);
  Task<> GiveUpAsync(std::exception_ptr failed);
  void Stand();

  // The message line.
  std::string Sentence(const std::exception_ptr& failed) const;
  void Failed(const std::exception_ptr& failed);
  /// What the failure offers the player: the client update when the game is out of date, RESUME
  /// when its sentence names it.
  void Offer(const std::exception_ptr& failed);
  void Say(const std::string& sentence);

  // What the screen reads and replaces.
  const std::optional<std::stop_source>& SearchToken() const { return searchToken_; }
  /// The route of a queue entry still on its way, none once it was answered or given up.
  const std::optional<QueueRoute>& Entering() const { return entering_; }
  const std::shared_ptr<hosting::SeatedPlay>& Seat() const { return seat_; }
  const std::optional<web::PlayerView>& Opponent() const { return opponent_; }
  const std::optional<std::string>& RedeemedTicket() const { return redeemedTicket_; }
  const std::optional<std::string>& Dialled() const { return dialled_; }
  const std::string& YouSaid() const;
  const std::string& ThemSaid() const;
  /// The client update's out-of-date offer; none until the shell sets it.
  std::function<void()> OutOfDate;

  TaskScope& Scope() { return scope_; }

 private:
  /// Stands the search down and forgets what the flow held, for the ends that leave nothing to
  /// go on with: no ticket, no address, a seat that stopped before the duel.
  void EndWithoutASeat();
  /// A resume while no legal deck is chosen: a seat is taken with the chosen deck's decklist, so
  /// there is nothing to sit with. The seat is still held, so RESUME stays offered, and the player
  /// is told to choose or build a legal deck rather than to try the same again.
  Task<> EndDecklessAsync();
  Task<> WithdrawEntryAsync(QueueRoute entering);
  /// An entry answered after the search was cancelled: the cancel could not see the route it
  /// opened, so it is withdrawn now, unless a newer search holds the flow.
  Task<> WithdrawLateAsync(std::stop_source search);

  FoundElements elements_;
  Needs needs_;
  MatchmakingFlow& flow_;
  SearchStanding& standing_;
  SearchNotices& notices_;
  DuelSceneStep& toTheDuel_;

  std::optional<std::stop_source> searchToken_;
  std::shared_ptr<hosting::SeatedPlay> seat_;
  std::optional<web::PlayerView> opponent_;
  /// Moves on with every found panel shown and every stand-down, so that the opponent's record
  /// read for a panel no longer shown changes nothing when it comes back.
  std::uint64_t foundPanel_ = 0;
  /// Moves on with every found panel shown, each of which preloads the duel scene.
  std::uint64_t panelsShown_ = 0;
  bool ticketed_ = false;
  std::optional<std::string> dialled_;
  std::optional<std::string> redeemedTicket_;
  /// The format chosen when the search or resume began: a ranked search is rated whatever the
  /// chips say by the time the seat is handed over.
  MatchFormat searchFormat_ = MatchFormat::Ranked;
  /// The route of a queue entry still on its way, which a cancel withdraws itself since the flow
  /// opens a route only once the entry has been answered.
  std::optional<QueueRoute> entering_;
  /// Last, so that the road ends before anything it uses.
  TaskScope scope_;
};

}  // namespace quennath::menus
