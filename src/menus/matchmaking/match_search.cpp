/*
 * Takes a chosen deck into a ranked queue or a private code, waits for the match, and hands the
 * resulting seat over to the duel scene. FindAsync makes the entry, PollAsync waits for an answer,
 * RedeemAsync turns it into a seat, SitAsync watches that seat, and FoundAsync shows the panel and
 * counts down; ResumeAsync joins the same path at the redeeming step. The steps are coroutines, so
 * after a wait they check their stop token, or compare searchToken_ and foundPanel_ with what they
 * held, to learn whether they are still current. Stand ends a search locally and at once, while
 * CancelAsync also tells the server.
 */
#include "menus/matchmaking/match_search.h"

#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "hosting/duel_handoff.h"
#include "menus/account/menu_session.h"
#include "menus/kit/avatar_portraits.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/rank_tiers.h"
#include "menus/matchmaking/search_notices.h"
#include "menus/matchmaking/search_standing.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/services/sounds.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using hosting::SeatStanding;
using std::chrono::milliseconds;
using web::MatchmakingState;
using words::MenuWords;

namespace {

constexpr std::string_view DeckUnknown = "Deck unknown";

// A player whose tier is empty counts as unranked, so callers have a single optional to test.
std::optional<web::Rank> RankOf(const std::optional<web::PlayerView>& player) {
  if (!player || player->Rank.Tier.empty()) return std::nullopt;
  return player->Rank;
}

/// Binds words that are already in the player's language, such as a sentence or a name.
void Show(ui::TextElement& label, std::string text) {
  MenuWords::Put(label, [text = std::move(text)] { return text; });
}

/// The rating line of a player, said again in each new language.
void ShowRating(ui::TextElement& label,
                const std::function<std::string(const web::PlayerView&)>& rating,
                web::PlayerView player) {
  // The closure owns copies of the function and the player, because it is called again on a
  // language change, long after the arguments are gone.
  MenuWords::Put(label, [rating, player = std::move(player)] { return rating(player); });
}

/// A deck's line: the deck, or "Deck unknown", followed by the player's record when there is a
/// player, said again in each new language.
void ShowDeckLine(ui::TextElement& label, std::optional<std::string> deck,
                  const std::function<std::string(const web::PlayerView&)>& record,
                  std::optional<web::PlayerView> player) {
  // With a deck named Ember and a record of "3 W / 1 L" the line reads "Ember · 3 W / 1 L";
  // without a player it is the deck alone. The fallback is looked up inside the closure so that it
  // follows the language too.
  MenuWords::Put(label, [deck = std::move(deck), record, player = std::move(player)] {
    std::string line = deck ? *deck : std::string(MenuWords::Say(DeckUnknown));
    if (player) line += " · " + record(*player);
    return line;
  });
}

}  // namespace

MatchSearch::MatchSearch(FoundElements elements, Needs needs, MatchmakingFlow& flow,
                         SearchStanding& standing, SearchNotices& notices, DuelSceneStep& toTheDuel)
    : elements_(std::move(elements)),
      needs_(std::move(needs)),
      flow_(flow),
      standing_(standing),
      notices_(notices),
      toTheDuel_(toTheDuel) {
  // The checks read the members, since the parameters have been moved from by now.
  const auto& e = elements_;
  if (!e.Countdown || !e.You || !e.YourName || !e.YourRank || !e.YourDeck || !e.Them ||
      !e.TheirName || !e.TheirRank || !e.TheirDeck || !e.Message || !e.Code)
    throw ArgumentError("elements", "The search shows the match-found panel and the message line.");
  const auto& n = needs_;
  if (!n.Player || !n.Account || !n.WebServer || !n.Tickets || !n.GameServer || !n.Fingerprint ||
      !n.Upload || !n.Format || !n.ChosenDeck || !n.Lock || !n.StartVsAi || !n.Rating || !n.Record)
    throw ArgumentError("needs", "The search reads the session, the decks and the deck choice.");
  // The reads are stamped on the standing's clock, against which it measures the offer windows.
  flow_.SetClock([&standing = standing_] { return standing.NowIs(); });
}

// The scope ends first, so that none of its tasks resumes into members being torn down. The flow
// outlives this object, so the clock installed by the constructor is taken out again. A seat still
// held here was not handed over, and is let go.
MatchSearch::~MatchSearch() {
  scope_.End();
  flow_.SetClock(nullptr);
  if (seat_) seat_->Dispose();
}

// The closures hold the session by reference, so it must outlive the needs. The result is
// incomplete: the constructor throws until the caller has filled in the fingerprint, the upload,
// the deck choice and the record words.
MatchSearch::Needs MatchSearch::Over(const MenuSession& session,
                                     std::function<std::string()> gameServer) {
  Needs needs;
  needs.Player = [&session] { return session.Player(); };
  needs.Account = [&session] { return session.Account(); };
  needs.WebServer = [&session] { return session.WebServer(); };
  needs.Tickets = [&session] { return session.SeatTickets(); };
  needs.GameServer = std::move(gameServer);
  return needs;
}

// Finding.

Task<> MatchSearch::FindAsync() {
  // Read once, so the whole search follows the format chosen at the press. A duel against the
  // computer leaves here without touching any search state.
  const MatchFormat format = needs_.Format();
  if (format == MatchFormat::VsAi) {
    needs_.StartVsAi();
    co_return;
  }
  const std::optional<decks::DeckDocument> deck = needs_.ChosenDeck();
  // A press during a search, without a deck or during a ranked lockout returns silently, before
  // anything has been changed.
  if (standing_.Standing() != MatchmakingStanding::Idle || !deck || standing_.RankedLocked())
    co_return;

  standing_.BeginSearch();
  // The id is copied before the first wait, so the entry names the deck chosen at the press.
  const std::string queued = deck->Id();
  searchFormat_ = format;
  needs_.Lock(true);
  Say({});
  // Copies of a stop source share one state and compare equal. Comparing searchToken_ with this
  // local one therefore tells, after any wait, whether this search is still the current one.
  std::stop_source stopping;
  searchToken_ = stopping;
  const std::stop_token token = stopping.get_token();
  standing_.ShowSearching();
  presentation::Sounds::Play(presentation::SoundCue::QueueStart);

  // A coroutine cannot wait inside a handler, so the failure is carried out of it.
  std::exception_ptr failed;
  try {
    // Pending deck changes go up before the entry, which names the deck by its id alone.
    co_await needs_.Upload();
    // The upload does not heed the search's token, so a search cancelled meanwhile stops here.
    if (token.stop_requested()) throw CancelledError();
    if (format == MatchFormat::Private) {
      const std::string code = SearchStanding::Typed(elements_.Code.get());
      // Set before the request is sent, so that a cancel during the wait knows which kind of entry
      // to withdraw.
      entering_ = QueueRoute::Private;
      if (!code.empty()) {
        co_await flow_.RedeemPrivateCodeAsync(code, queued, token);
        if (token.stop_requested()) co_return co_await WithdrawLateAsync(stopping);
      } else {
        const std::string opened = co_await flow_.OpenPrivateCodeAsync(queued, token);
        if (token.stop_requested()) co_return co_await WithdrawLateAsync(stopping);
        standing_.ShowCode(opened);
      }
      // The entry has been answered, so a cancel from here on goes through the route the flow
      // holds.
      entering_.reset();
    } else {
      // The route is marked only after this wait: until then no entry has been sent, and a cancel
      // has none to withdraw.
      const std::optional<web::MatchNotify> notify =
          co_await notices_.NotifyReadyAsync(token, flow_.Wait());
      entering_ = QueueRoute::Ranked;
      co_await flow_.EnterRankedAsync(queued, token, notify);
      if (token.stop_requested()) co_return co_await WithdrawLateAsync(stopping);
      entering_.reset();
      if (searchToken_ == stopping) notices_.StartNotifying(stopping);
    }
    const std::optional<web::MatchmakingAnswer> answer = co_await PollAsync(token);
    if (answer && !token.stop_requested()) {
      // An idle answer means the wait ended without a match, so the search stands down. The
      // lockout is shown after Stand, whose idle display would otherwise come on top of it.
      if (answer->State != MatchmakingState::Idle) {
        co_await RedeemAsync(*answer, token);
      } else {
        Stand();
        flow_.Forget();
        if (answer->LockedFor) standing_.ShowLockout(*answer->LockedFor);
      }
    }
  } catch (...) {
    failed = std::current_exception();
  }
  // The entry itself failed, so the mark is cleared and the cancel below sends no withdrawal for
  // it. After a cancel the tokens differ, and the mark may belong to a newer search, so it is left
  // alone.
  if (failed && searchToken_ == stopping) entering_.reset();
  // A failure that arrives once the search was cancelled is not said: the cancel ended the
  // search, and standing it down again would end the one that may have started since.
  if (failed && !SearchSentences::Cancelled(failed) && !token.stop_requested()) {
    // The exception is rethrown only to read it. What is needed is copied out, because the cancel
    // that follows has to be awaited outside the handler.
    std::optional<milliseconds> retry;
    bool locked = false;
    try {
      std::rethrow_exception(failed);
    } catch (const web::WebRefusedException& refused) {
      locked = refused.Code() == web::WebRefusal::QueueLocked;
      retry = refused.RetryAfter();
    } catch (...) {
    }
    if (locked) {
      // The cancel comes first because it shows the idle state; the lockout goes on top, with the
      // length the refusal named or, failing that, one read from the server.
      co_await CancelAsync();
      if (retry)
        standing_.ShowLockout(*retry);
      else
        co_await standing_.ReadLockoutAsync();
    } else {
      co_await GiveUpAsync(failed);
    }
  }
  // Passes this search's own source, so that the notices can tell it from a search started since.
  if (searchToken_ != stopping) notices_.StopNotifying(stopping);
}

// Polls until the flow returns an answer. A failed poll ends the search unless an offer is open:
// then it rests for 1000 ms and asks again, so that one dropped request does not cost the player
// the match.
Task<std::optional<web::MatchmakingAnswer>> MatchSearch::PollAsync(std::stop_token stopping) {
  while (true) {
    std::exception_ptr failed;
    try {
      co_return co_await flow_.PollAsync(
          [this, stopping](const web::MatchmakingAnswer& answer) {
            // An answer that arrives after its search was cancelled shows nothing.
            if (!stopping.stop_requested()) standing_.Answered(answer, flow_.AskedAt());
          },
          std::nullopt, stopping,
          [this](const web::MatchmakingAnswer& answer) { return Settled(answer); });
    } catch (...) {
      failed = std::current_exception();
    }
    // If the standing cannot tell, the offer counts as closed and the poll's failure goes to the
    // caller.
    bool open = false;
    try {
      open = standing_.OfferOpen();
    } catch (...) {
    }
    if (SearchSentences::Cancelled(failed) || !open) std::rethrow_exception(failed);
    try {
      // Rethrown only to log its message; an exception not derived from std::exception is passed
      // over without a line, and the loop goes on.
      std::rethrow_exception(failed);
    } catch (const std::exception& failure) {
      log::Info("Match Making kept the offer through a failed poll: {}", failure.what());
    } catch (...) {
    }
    co_await flow_.RestAsync(OfferPollMilliseconds, stopping);
  }
}

// Idle gives true only once an offer has been seen, which means the offer came to nothing. An idle
// answer before any offer gives false.
bool MatchSearch::Settled(const web::MatchmakingAnswer& answer) const {
  return answer.State == MatchmakingState::Idle && standing_.OfferSeen();
}

Task<> MatchSearch::RedeemAsync(web::MatchmakingAnswer go, std::stop_token stopping) {
  // The ticket comes from the flow and not from the answer. Without one there is nothing to redeem
  // here, so the player is pointed to RESUME.
  const std::optional<std::string> ticket = flow_.Ticket();
  if (!ticket) {
    Say(std::string(MenuWords::Say(SearchSentences::AlreadyHeld)));
    standing_.ShowResume(true);
    EndWithoutASeat();
    co_return;
  }
  // The answer's own server wins over the one the flow remembers. If neither names one the text is
  // empty, and ParseAddress turns that into a sentence on the message line.
  const std::string server = go.Server ? *go.Server : flow_.Server().value_or("");
  co_await SitAsync(Redeem(server, *ticket), stopping);
}

std::shared_ptr<hosting::SeatedPlay> MatchSearch::Redeem(const std::string& server,
                                                         const std::string& ticket) {
  // A null result means that the address was refused and the player already told; SitAsync then
  // just ends the search.
  const std::optional<session::ServerAddress> address = ParseAddress(server);
  if (!address) return nullptr;
  redeemedTicket_ = ticket;
  // Read by Stake: a duel counts as rated only when its seat came from a ticket.
  ticketed_ = true;
  const std::optional<decks::DeckDocument> deck = needs_.ChosenDeck();
  // Throws instead of returning null, since nothing has been said to the player yet; the caller's
  // failure handling does that. ResumeAsync checks the deck beforehand and so does not get here
  // without one.
  if (!deck)
    throw InvalidOperationError(
        "A seat is taken with the chosen deck's decklist, and no deck is chosen.");
  return hosting::SeatedPlay::Redeem(
      *address, ticket, Decklist(*deck), needs_.Fingerprint(), Sleeve(&*deck), SeatPollMilliseconds,
      needs_.Tickets().value_or(hosting::SeatedPlay::TicketSource()));
}

std::optional<session::ServerAddress> MatchSearch::ParseAddress(const std::string& text) {
  if (!text.empty()) {
    if (std::optional<session::ServerAddress> address = session::ServerAddress::Parse(text)) {
      // Kept in its parsed form for Sentence, which may have to name the server that was dialled.
      dialled_ = address->ToString();
      return address;
    }
  }
  Say(MenuWords::Format(
      "'{0}' is not a game server address. It is a host and a port, as host:port.", text));
  return std::nullopt;
}

wire::DecklistDocument MatchSearch::Decklist(const decks::DeckDocument& deck) {
  const auto ids = [](const decks::DeckCopies& copies) {
    return wire::List<std::string>(
        std::vector<std::string>(copies.Cards().begin(), copies.Cards().end()));
  };
  const auto finishes =
      [](const decks::DeckCopies& copies) -> std::optional<wire::List<wire::Finish>> {
    // Left out when every copy is plain, separately for each part: a deck with foils only in its
    // Nexus part sends NexusFinishes and no MainFinishes. When sent, the list covers all of that
    // part's copies.
    if (copies.AllNonFoil()) return std::nullopt;
    return wire::List<wire::Finish>(
        std::vector<wire::Finish>(copies.Finishes().begin(), copies.Finishes().end()));
  };
  return wire::DecklistDocument{.MainDeck = ids(deck.MainDeck()),
                                .NexusDeck = ids(deck.NexusDeck()),
                                .MainFinishes = finishes(deck.MainDeck()),
                                .NexusFinishes = finishes(deck.NexusDeck())};
}

std::optional<std::string> MatchSearch::Sleeve(const decks::DeckDocument* deck) {
  if (!deck || !deck->Presentation) return std::nullopt;
  return deck->Presentation->Sleeve;
}

Task<> MatchSearch::SitAsync(std::shared_ptr<hosting::SeatedPlay> seated,
                             std::stop_token stopping) {
  if (!seated) {
    EndWithoutASeat();
    co_return;
  }
  // Stored before the first wait, so that Stand or TakeDown can dispose the seat. Both also
  // request the stop, which is why the loop may simply end without letting the seat go itself.
  seat_ = seated;
  while (!stopping.stop_requested()) {
    const SeatStanding standing = seated->Standing();
    if (standing == SeatStanding::BothSeated || standing == SeatStanding::Playing) {
      co_await FoundAsync(seated, stopping);
      co_return;
    }
    if (standing == SeatStanding::Stopped) {
      // Let go here first, so that the Stand inside EndWithoutASeat does not dispose the same seat
      // again. The failure is read before the seat is disposed.
      if (seat_ == seated) seat_.reset();
      const std::exception_ptr failure = seated->Failure();
      seated->Dispose();
      Failed(failure);
      EndWithoutASeat();
      co_return;
    }
    standing_.ShowElapsed();
    // The seat runs on its own thread, so its standing is sampled every 100 ms.
    co_await flow_.Wait()(StandingPollMilliseconds, stopping);
  }
}

Task<> MatchSearch::FoundAsync(std::shared_ptr<hosting::SeatedPlay> seated,
                               std::stop_token stopping) {
  ShowFound(Mine(*seated), Their(*seated));
  // Both are read after ShowFound has moved them on. For a first panel they are 1 and 1. A cancel
  // makes them 2 and 1, which stops the countdown and drops the preload. A newer panel makes them
  // 3 and 2, and the preload is then left to that panel.
  const std::uint64_t panel = foundPanel_;
  const std::uint64_t shown = panelsShown_;
  presentation::Sounds::Play(presentation::SoundCue::MatchFound);
  toTheDuel_.Preload();
  bool entered = false;
  std::exception_ptr failed;
  try {
    co_await FillOpponentAsync(Their(*seated));
    // The opponent's record is read without a cancel: a search stood down meanwhile, or another
    // one's panel, must not hear this one count down.
    if (stopping.stop_requested() || panel != foundPanel_) throw CancelledError();
    // Shows 3, 2 and 1 for a second each, then 0 as the hand-over begins. The wait carries the
    // token, so a cancel can cut in during any of them.
    for (int count = CountdownSeconds; count > 0; --count) {
      elements_.Countdown->SetText(fmt::format("{}", count));
      presentation::Sounds::Play(presentation::SoundCue::CountdownTick);
      co_await flow_.Wait()(std::chrono::seconds(1), stopping);
    }
    elements_.Countdown->SetText("0");
    if (!stopping.stop_requested()) {
      // Given up before the hand-over, so that a later Stand or the destructor cannot dispose a
      // seat the duel is playing on.
      if (seat_ == seated) seat_.reset();
      // The stakes are held before the hand-over, so they are in place once the duel has the seat;
      // the handler below clears them if it is refused.
      Stake(*seated);
      try {
        hosting::DuelHandoff::HandOver(seated, PlayerOneSeed, PlayerTwoSeed);
      } catch (...) {
        // The hand-off refused a seat that stopped: nobody else will let it go, nor the stakes
        // held for its duel.
        seated->Dispose();
        presentation::DuelStakes::Clear();
        throw;
      }
      flow_.Forget();
      notices_.StopNotifying();
      needs_.Lock(false);
      const std::optional<web::PlayerView> player = needs_.Player();
      // The names are taken from the labels, so the crossing shows exactly what the panel showed.
      // The opponent's badge is missing when their record could not be read.
      toTheDuel_.Take(
          presentation::CrossingSide{.Name = elements_.YourName->Text(), .Badge = Worn(player)},
          presentation::CrossingSide{.Name = elements_.TheirName->Text(),
                                     .Badge = Worn(opponent_)});
      entered = true;
    }
  } catch (...) {
    failed = std::current_exception();
  }
  // The preload is dropped unless a newer panel's search made it its own.
  if (!entered && shown == panelsShown_) toTheDuel_.Abandon();
  // Passed on only after the preload has been settled, so that a failure or cancel does not leave
  // it behind.
  if (failed) std::rethrow_exception(failed);
}

void MatchSearch::ShowFound(const std::optional<std::string>& yours,
                            const std::optional<std::string>& theirs) {
  // Moved on before anything is drawn, so that a record still being read for an earlier panel
  // finds itself outdated.
  ++foundPanel_;
  ++panelsShown_;
  standing_.ShowFound();
  const std::optional<web::PlayerView> player = needs_.Player();
  elements_.YourName->SetText(yours.value_or(""));
  Badged(*elements_.You, player);
  if (player)
    ShowRating(*elements_.YourRank, needs_.Rating, *player);
  else
    Show(*elements_.YourRank, "");
  const std::optional<decks::DeckDocument> deck = needs_.ChosenDeck();
  if (!deck)
    MenuWords::Put(*elements_.YourDeck, DeckUnknown);
  else
    ShowDeckLine(*elements_.YourDeck, deck->Name, needs_.Record, player);
  // The opponent's side starts with just the name and is cleared of what an earlier panel showed;
  // FillOpponentAsync adds the rest once the record arrives.
  elements_.TheirName->SetText(theirs.value_or(""));
  Show(*elements_.TheirRank, "");
  MenuWords::Put(*elements_.TheirDeck, DeckUnknown);
  Badged(*elements_.Them, std::nullopt);
  // Stands on the panel while the opponent's record is read, before the countdown sets its own
  // first number, and so matches CountdownSeconds.
  elements_.Countdown->SetText("3");
}

Task<> MatchSearch::FillOpponentAsync(std::optional<std::string> named) {
  const std::uint64_t panel = foundPanel_;
  // Cleared before the lookup, so that if it fails neither the badge nor the stakes use the
  // previous opponent.
  opponent_.reset();
  elements_.TheirName->SetText(named.value_or(""));
  MenuWords::Put(*elements_.TheirDeck, DeckUnknown);
  Show(*elements_.TheirRank, "");
  const std::optional<web::AccountLink> link = needs_.Account();
  // Without a name or an account there is nobody to ask about, and the panel keeps the bare name.
  if (!named || !link) co_return;
  std::optional<web::PlayerView> them;
  try {
    them = co_await link->PlayerAsync(*named);
  } catch (...) {
    // The panel keeps the name and "Deck unknown".
  }
  // A panel shown since, or a search stood down meanwhile, keeps what it shows.
  if (!them || panel != foundPanel_) co_return;
  opponent_ = them;
  elements_.TheirName->SetText(them->DisplayName);
  Badged(*elements_.Them, them);
  ShowRating(*elements_.TheirRank, needs_.Rating, *them);
  // The opponent's deck is not known here, so the line reads like "Deck unknown · 3 W / 1 L".
  ShowDeckLine(*elements_.TheirDeck, std::nullopt, needs_.Record, them);
}

std::string MatchSearch::Mine(const hosting::SeatedPlay& seated) const {
  if (const auto seating = seated.Seating()) {
    // A seat not yet assigned falls to the first chair's name. If that name is empty the session's
    // display name is used, and NobodyNamed when signed out.
    const auto& name = seated.Seat() == wire::PlayerId::Two ? seating->Two : seating->One;
    if (name && !name->empty()) return *name;
  }
  if (const std::optional<web::PlayerView> player = needs_.Player()) return player->DisplayName;
  return std::string(NobodyNamed);
}

std::optional<std::string> MatchSearch::Their(const hosting::SeatedPlay& seated) const {
  const auto seating = seated.Seating();
  if (!seating) return flow_.Opponent();
  // The mirror of Mine: a player in chair Two faces the name in chair One, and otherwise the name
  // in Two. Once there is a seating, an unnamed chair gives an empty string and the flow's
  // opponent is not consulted.
  return (seated.Seat() == wire::PlayerId::Two ? seating->One : seating->Two).value_or("");
}

void MatchSearch::Badged(ui::Element& side, const std::optional<web::PlayerView>& player) {
  const std::optional<web::Rank> rank = RankOf(player);
  if (rank) RankTiers::Dress(&side, rank);
  // The pips are optional in the layout, and are hidden for a player without a rank.
  if (const ui::Ref<> pips = side.Find(RankTiers::PipsElement)) pips->SetShown(rank.has_value());
  Avatars::Wear(side,
                player && player->Avatar ? std::string_view(*player->Avatar) : std::string_view());
}

std::optional<wire::SeatBadge> MatchSearch::Worn(const std::optional<web::PlayerView>& player) {
  if (!player) return std::nullopt;
  const std::optional<web::Rank> rank = RankOf(player);
  // An unranked player still gets a badge, with no tier and division 0, so that the avatar is
  // carried over. Only a missing player gives none.
  return wire::SeatBadge(rank ? std::optional<std::string>(rank->Tier) : std::nullopt,
                         rank ? rank->Division : 0, player->Avatar);
}

void MatchSearch::Stake(const hosting::SeatedPlay& seated) {
  const std::optional<wire::PlayerId> chair = seated.Seat();
  // Without a chair the two duelists cannot be put in order, so stakes from an earlier duel are
  // cleared rather than left standing.
  if (!chair) {
    presentation::DuelStakes::Clear();
    return;
  }
  std::optional<presentation::Duelist> mine = Duelist(needs_.Player());
  std::optional<presentation::Duelist> theirs = Duelist(opponent_);
  const bool rated = ticketed_ && searchFormat_ == MatchFormat::Ranked;
  // Hold takes chair One's duelist first. A player in chair Two is therefore passed second, with
  // the opponent in front.
  if (*chair == wire::PlayerId::Two)
    presentation::DuelStakes::Hold(std::move(theirs), std::move(mine), rated);
  else
    presentation::DuelStakes::Hold(std::move(mine), std::move(theirs), rated);
}

std::optional<presentation::Duelist> MatchSearch::Duelist(
    const std::optional<web::PlayerView>& player) {
  if (!player) return std::nullopt;
  const std::optional<web::Rank> rank = RankOf(player);
  // The rank is captured by value, because the badge is drawn after this function has returned.
  return presentation::Duelist(player->Rating, player->RatedDuels,
                               [rank](ui::Element& badge) { RankTiers::Dress(&badge, rank); });
}

// Resuming, cancelling and giving up.

Task<> MatchSearch::ResumeAsync() {
  // A resume would replace the current search's token and seat, so it starts only from idle.
  if (standing_.Standing() != MatchmakingStanding::Idle) co_return;
  Say({});
  std::stop_source stopping;
  searchToken_ = stopping;
  const std::stop_token token = stopping.get_token();
  searchFormat_ = needs_.Format();
  standing_.ShowSearching();
  std::exception_ptr failed;
  bool deckless = false;
  try {
    const web::SeatAnswer seat = co_await flow_.ResumeAsync(token);
    // An answer heard after the cancel takes no seat: nobody would let it go again.
    if (token.stop_requested()) throw CancelledError();
    // Noted before Redeem, which throws without a deck. The ending is awaited after the try block,
    // so its own failures are not taken for a failed resume.
    deckless = !needs_.ChosenDeck();
    if (!deckless) co_await SitAsync(Redeem(seat.Server, seat.Ticket), token);
  } catch (...) {
    failed = std::current_exception();
  }
  if (deckless) co_return co_await EndDecklessAsync();
  if (!failed || SearchSentences::Cancelled(failed)) co_return;
  // RESUME is taken away first; GiveUpAsync puts it back through Offer if the failure's sentence
  // tells the player to press it.
  standing_.ShowResume(false);
  co_await GiveUpAsync(failed);
}

Task<> MatchSearch::EndDecklessAsync() {
  // The cancel may put its own failure on the message line, so the deck sentence is said after it
  // and is the one that stays.
  co_await CancelAsync();
  Say(std::string(MenuWords::Say(SearchSentences::NoLegalDeck)));
}

Task<> MatchSearch::CancelAsync() {
  // Both are read before Stand and LeaveAsync can change them. Taking the mark out also keeps a
  // second cancel from withdrawing the same entry again.
  const std::optional<QueueRoute> entering = std::exchange(entering_, std::nullopt);
  const QueueRoute open = flow_.Route();
  // Stands down before the server is asked, so the screen is idle at once, however long the leave
  // takes.
  Stand();
  std::exception_ptr failed;
  try {
    co_await flow_.LeaveAsync();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) Failed(failed);
  // With an open route LeaveAsync has done the work. Only an entry without an answer, which the
  // flow knows nothing of, needs its own withdrawal.
  if (entering && open == QueueRoute::None) co_await WithdrawEntryAsync(*entering);
}

Task<> MatchSearch::WithdrawEntryAsync(QueueRoute entering) {
  // The entry may have reached the server before its request was cut short; withdrawing what
  // may not be open is harmless, and a failure here has nothing to tell the player.
  std::exception_ptr failed;
  try {
    // Taken inside the try, so that a failure to get the link is logged like a failed request.
    const web::AccountLink link = flow_.Link();
    if (entering == QueueRoute::Ranked)
      co_await link.LeaveRankedQueueAsync();
    else
      co_await link.CancelPrivateCodeAsync();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) log::Info("Match Making could not withdraw an entry cut short: {}", Describe(failed));
}

Task<> MatchSearch::WithdrawLateAsync(std::stop_source search) {
  // A newer search owns the flow now, and its own entry replaced this one.
  if (searchToken_ && *searchToken_ != search) co_return;
  entering_.reset();
  std::exception_ptr failed;
  try {
    co_await flow_.LeaveAsync();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed)
    log::Info("Match Making could not withdraw an entry answered after its cancel: {}",
              Describe(failed));
}

Task<> MatchSearch::GiveUpAsync(std::exception_ptr failed) {
  // Composed before the cancel, from the settings and address as they were at the failure, and
  // said after it so that it replaces any sentence from the cancel itself.
  const std::string sentence = Sentence(failed);
  co_await CancelAsync();
  Say(sentence);
  Offer(failed);
}

void MatchSearch::Stand() {
  // Emptied before the stop is requested, because stop callbacks run inside request_stop: code
  // woken by them must already find that its search is no longer current.
  if (std::optional<std::stop_source> search = std::exchange(searchToken_, std::nullopt))
    search->request_stop();
  if (std::shared_ptr<hosting::SeatedPlay> seat = std::exchange(seat_, nullptr)) seat->Dispose();
  // Outdates the panel on show, so that a record still being read fills in nothing and no
  // countdown follows it.
  ++foundPanel_;
  standing_.ShowIdle();
  notices_.StopNotifying();
}

// Sends the server nothing, unlike CancelAsync; only the local search and the flow's memory of it
// end.
void MatchSearch::EndWithoutASeat() {
  Stand();
  flow_.Forget();
}

void MatchSearch::Paused(bool pausing) {
  notices_.Paused(pausing);
  // Asks at once on return, since an offer may have come up while the application was paused.
  if (!pausing && searchToken_) flow_.PollNow();
}

// Ends the same things as Stand, but clears the code instead of showing the idle state, as the
// screen is going away.
void MatchSearch::TakeDown() {
  if (std::optional<std::stop_source> search = std::exchange(searchToken_, std::nullopt))
    search->request_stop();
  if (std::shared_ptr<hosting::SeatedPlay> seat = std::exchange(seat_, nullptr)) seat->Dispose();
  ++foundPanel_;
  standing_.ClearCode();
  notices_.StopNotifying();
}

// The message line.

std::string MatchSearch::Sentence(const std::exception_ptr& failed) const {
  return SearchSentences::Of(
      failed,
      {.WebServer = needs_.WebServer(), .Dialled = dialled_, .GameServer = needs_.GameServer()});
}

void MatchSearch::Failed(const std::exception_ptr& failed) {
  Say(Sentence(failed));
  Offer(failed);
}

void MatchSearch::Offer(const std::exception_ptr& failed) {
  // The update offer is optional and may not have been set, so it is tested before the call.
  if (SearchSentences::OutOfDate(failed) && OutOfDate) OutOfDate();
  // The sentence tells the player to press RESUME, so the button is there to press.
  if (SearchSentences::OffersResume(failed)) standing_.ShowResume(true);
}

void MatchSearch::Say(const std::string& sentence) {
  Show(*elements_.Message, sentence);
  // An empty sentence hides the line, which is how a new search or resume clears the last message.
  elements_.Message->SetShown(!sentence.empty());
}

// Reads the label itself, so it gives what the panel shows and not what a record says.
const std::string& MatchSearch::YouSaid() const { return elements_.YourName->Text(); }
const std::string& MatchSearch::ThemSaid() const { return elements_.TheirName->Text(); }

}  // namespace quennath::menus
