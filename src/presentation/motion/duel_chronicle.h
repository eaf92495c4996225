#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/identities.h"
#include "wire/views.h"
#include "words/phrase.h"

namespace quennath::session {
class ActionOffer;
}

namespace quennath::words {
class IBoardWords;
}

namespace quennath::presentation {

/// The effects pushed onto the stack from the moment it was last empty. Every log line written
/// while the chain is open shares it, so the log panel can bracket the rows of a chain of more than
/// one link and close the bracket once the chain ends. Only the duel log changes it.
class ChronicleChain {
 public:
  /// How many effects were pushed since the chain opened.
  int Links() const { return links_; }
  /// Set once, when the stack is empty again at a phase, a turn, a window or the end.
  bool Closed() const { return closed_; }

 private:
  friend class DuelChronicle;
  int links_ = 0;
  bool closed_ = false;
};

/// One row of the duel log: a sentence or a heading, as shown. Immutable.
class ChronicleEntry {
 public:
  ChronicleEntry(std::string text, std::optional<std::string> notice,
                 std::optional<wire::PlayerId> actor, bool heading,
                 std::shared_ptr<const ChronicleChain> chain, std::optional<int> link);

  const std::string& Text() const { return text_; }
  /// What to raise as a notice, or none: the text itself for a notable line, and the "turn began"
  /// sentence for a turn's heading.
  const std::optional<std::string>& Notice() const { return notice_; }
  /// The seat the line is about, which makes it near or far.
  std::optional<wire::PlayerId> Actor() const { return actor_; }
  /// The opening's heading and each turn's.
  bool Heading() const { return heading_; }
  /// The chain open when the line was written; none on headings and outside chains.
  const ChronicleChain* Chain() const { return chain_.get(); }
  /// On the line of a pushed effect only: its number within the chain, from 1.
  std::optional<int> Link() const { return link_; }

  /// The same row with other words.
  ChronicleEntry Reworded(std::string text) const;

 private:
  std::string text_;
  std::optional<std::string> notice_;
  std::optional<wire::PlayerId> actor_;
  bool heading_;
  std::shared_ptr<const ChronicleChain> chain_;
  std::optional<int> link_;
};

/// What the log may know of a card at the moment it tells an event about it.
struct ChronicledCard {
  /// As shown, already in the card-text language; empty when the card has no name to show.
  std::string Name;
  /// The printing's English name and rules text, when the printing is known.
  std::optional<std::string> PrintedName;
  std::optional<std::string> RulesText;
  std::optional<wire::PlayerId> Controller;
};

/// The duel log: the event history as one viewer was told it, made into short sentences in the
/// interface language, with a heading for the opening and each turn, the stacked effects of one
/// chain grouped, and a notice on each line a player should see pop up. It decides only; the duel
/// screen's log panel draws its entries and raises their notices.
///
/// The duel screen owns one for its life and, on each refresh, hands it the open offer, the
/// battle and the coin toss, then the history from where it stopped hearing. The log keeps its
/// own memory of the stack, of statuses, of the names cards were told by and of aimed attacks, so
/// a card that turns face-down or leaves view keeps the name it had. Entries only grow; only the
/// coin line is ever rewritten. Main thread.
class DuelChronicle {
 public:
  using CardLookup = std::function<std::optional<ChronicledCard>(wire::CardInstanceId)>;
  using SeatNames = std::function<std::string(wire::PlayerId)>;

  /// A status as the log last told it.
  struct HeardStatus {
    wire::StatusName Name{};
    int Value = 0;
  };

  /// The log's picture of one stack entry.
  struct Stacked {
    std::optional<wire::PlayerId> Controller;
    std::optional<wire::CardInstanceId> Source;
    std::optional<std::string> PrintedName;
  };

  /// The English printed name of the one card whose Curse is never told.
  static constexpr std::string_view CurseFiredUnsaid = "To Never See You Again";
  /// The grant that renames a card: its group is the new name.
  static constexpr std::string_view RenameGrant = "^Renamed (.+) in battle$";

  /// Throws `ArgumentError` for a missing lookup ("cards") or name function ("names").
  DuelChronicle(wire::PlayerId viewer, CardLookup cards, SeatNames names, bool replaying);

  /// A card lookup over a board, which must outlive it: what the board shows face up, named in
  /// the card-text language, its controller the seat of the zone it stands in, else its owner.
  static CardLookup Looking(const words::IBoardWords& board);

  std::span<const ChronicleEntry> Entries() const { return entries_; }
  bool Replaying() const { return replaying_; }
  /// The index of the coin line in `Entries`, or -1.
  int CoinAt() const { return coinAt_; }

  /// The turns that began before the first event it hears, as for a seat that sits down in the
  /// middle of a duel: the next turn it hears of is told as the one after them. Never negative.
  void BeganAfter(int turns) { turn_ = std::max(turns, 0); }
  int Turn() const { return turn_; }

  /// Tells every event of `history` from index `from` on, and returns how many entries that
  /// added. The caller keeps track of how far it has heard; an event heard twice is told twice.
  int Hear(std::span<const wire::EventView> history, int from);
  /// Remembers the trigger kinds of the pending triggers that the offer names; none is ignored.
  void Learn(const session::ActionOffer* offer);
  /// Remembers what the battle's attack is aimed at; none ends the battle's memory.
  void Learn(const std::optional<wire::BattleView>& battle);
  /// Takes the coin toss record and rewrites the coin line if its words changed; true if so.
  bool Toss(const std::optional<wire::CoinToss>& toss);

  /// The verb that a card search by each pile keyword names.
  static std::span<const std::pair<wire::PileKeyword, words::Phrase>> Verbs();
  /// Whether a pile keyword has its own verb.
  static bool Tells(wire::PileKeyword keyword);
  /// The verb a card search names.
  static std::string Verb(wire::PileKeyword keyword);
  /// The numbers joined with " · "; empty for none.
  static std::string Progress(std::span<const int> progress);
  /// `phrase` with its slots filled from `fills`, alternately slot names and values, 2, 4 or 6 of
  /// them (an `ArgumentError` for "fills" otherwise). Unless its template starts with "{name}",
  /// the sentence starts with a capital.
  static std::string Say(words::Phrase phrase, std::span<const std::string> fills);

 private:
  void Heard(const wire::EventView& event, const wire::EventView* next);
  void Told(const wire::DisclosedEvent& event, const wire::DisclosedEvent* next);
  void Moved(const wire::DisclosedEvent::CardMoved& moved, const wire::DisclosedEvent* next);
  void MovedHidden(const wire::EventView::HiddenCardMoved& moved, const wire::EventView* next);
  void Flipped(const wire::DisclosedEvent::ReserveCardFlipped& flipped);
  void Applied(const wire::DisclosedEvent::StatusApplied& applied);
  void Adjusted(const wire::DisclosedEvent::StatusAdjusted& adjusted);
  void Removed(const wire::DisclosedEvent::StatusRemoved& removed);
  void HpChanged(const wire::DisclosedEvent::PlayerHpChanged& changed);
  void Attacked(const wire::DisclosedEvent::AttacksDeclaredChanged& attack);
  void Pushed(const wire::DisclosedEvent::StackPushed& pushed);
  void Popped();
  void Granted(const wire::GrantView& grant);
  void CurseFired(std::optional<wire::CardInstanceId> card);
  void TurnBegan(wire::PlayerId player);
  void Unchained();
  void Ordered(wire::PlayerId hand);

  void Line(std::string text, std::optional<wire::PlayerId> actor, bool notable);
  /// As `Say`, except that a sentence that starts with a seat's name in any slot keeps it as
  /// written.
  std::string Said(words::Phrase phrase, std::initializer_list<std::string> fills) const;
  std::string CoinSentence() const;
  static std::string Filled(words::Phrase phrase, std::span<const std::string> fills);

  std::string Card(wire::CardInstanceId id);
  std::string Cards(std::span<const wire::CardInstanceId> ids);
  std::string Unit(const wire::UnitRef& unit);
  std::string Name(wire::PlayerId seat) const;
  std::optional<wire::PlayerId> Controller(wire::CardInstanceId id) const;
  bool UnsaidCurse() const;

  static std::string Where(const wire::ZoneRef& zone);
  static std::optional<wire::PlayerId> PlayerOf(const wire::ZoneRef& zone);
  /// The key of a unit's statuses: "card 7", "player One", or "unit" for anything else.
  static std::string UnitKey(const wire::UnitRef& unit);
  static std::string CardKey(wire::CardInstanceId card);
  static std::string Key(std::string_view printedName, int effectId);
  static std::string Number(std::int64_t value);

  wire::PlayerId viewer_;
  CardLookup cards_;
  SeatNames names_;
  std::vector<ChronicleEntry> entries_;
  std::map<wire::CardInstanceId, std::string> remembered_;
  std::map<std::string, wire::Trigger, std::less<>> learned_;
  std::vector<Stacked> stack_;
  std::optional<Stacked> resolving_;
  std::optional<wire::EventView> previous_;
  std::shared_ptr<ChronicleChain> chain_;
  std::optional<int> linking_;
  std::optional<wire::PlayerId> active_;
  std::optional<wire::PlayerId> doing_;
  int turn_ = 0;
  bool headed_ = false;
  bool replaying_;
  std::map<wire::CardInstanceId, wire::CardInstanceId> aimedAt_;
  std::set<wire::CardInstanceId> aimSaid_;
  bool coinHeard_ = false;
  wire::CoinFace coinFace_{};
  std::optional<wire::CoinToss> tossed_;
  int coinAt_ = -1;
  bool orderSaid_ = false;
  std::optional<wire::PlayerId> hiddenSetter_;
  std::map<std::string, std::map<int, HeardStatus>, std::less<>> statuses_;
};

}  // namespace quennath::presentation
