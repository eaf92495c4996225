#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "presentation/board/affordance.h"
#include "presentation/board/board_drawing.h"
#include "presentation/board/board_look.h"
#include "presentation/board/board_offers.h"
#include "presentation/board/board_placement.h"
#include "presentation/board/board_seat.h"
#include "presentation/board/card_backs.h"
#include "presentation/board/card_handling.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/clock_reading.h"
#include "presentation/board/event_history.h"
#include "presentation/board/play_verdict.h"
#include "presentation/board/shown_board.h"
#include "presentation/board/shown_duel.h"
#include "presentation/board/table_side.h"
#include "presentation/board/toss_and_badges.h"
#include "presentation/board/view_zones.h"
#include "presentation/board/zone_address.h"
#include "presentation/cards/card_face.h"
#include "session/duel_session.h"
#include "session/offers.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/coin_toss.h"
#include "wire/duel_basics.h"
#include "wire/events.h"
#include "wire/seat_badge.h"
#include "wire/views.h"
#include "words/duel/board_words.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class CardEntity;
class CardModel;
class CardZone;

/// The board of one duel scene, seen by one viewer: everything the table shows of a duel goes
/// through it. Main thread; a component on the duel scene's board object, one per scene.
///
/// The scene behaviours hand it views, events, clock readings, the toss and the badges. It never
/// calls its readers: it raises `Changed` when what may be chosen, the toss or the badges change,
/// and it moves four counters that readers poll each frame, acting when a value differs from the
/// last they saw. A drawing raises no `Changed`.
///
/// It owns its collaborators, each with its own state: the shown board (binding, catalogue, the
/// shown duel and its zone contents), the placement of groups, zones and sides on the table, the
/// card entities of the drawing, the pointer's card states, the event history, the clock reading,
/// the toss and badges, and the offers. A drawing is accepted only when every known card of the
/// view stands in exactly one zone and carries its printing; only then is the scene touched. The
/// duel's words read the board through `IBoardWords`.
///
/// Reads of the shown duel throw `InvalidOperationError` before any drawing. A failed `Show`
/// leaves the presenter as it stood when it failed: bound, with its groups and sides made once it
/// was bound, and with its events remembered where the order of the steps did so, but with the
/// last drawing standing and no drawing counted.
class DuelPresenter final : public scene::Component, public words::IBoardWords {
 public:
  /// The zone kinds that get a group, in the order the groups are made.
  static constexpr const auto& GroupedKinds = kGroupedKinds;
  /// What `Keywords` gives without a catalogue: an empty list.
  static const wire::List<std::string>& NoKeywords();

  explicit DuelPresenter(BoardLook look = {}) : look_(look) {}

  // Showing a duel.

  /// A seat's view with the cards revealed to it alone and the events that came with it, which the
  /// history remembers even when the drawing then fails.
  void Show(const wire::PlayerView& view, const std::optional<wire::ControllerReveal>& reveal,
            const wire::CardCatalogue& printed, const wire::List<wire::EventView>& since);
  /// The same without events: `Since` becomes none.
  void Show(const wire::PlayerView& view, const std::optional<wire::ControllerReveal>& reveal,
            const wire::CardCatalogue& printed);
  /// A spectator's view. The spectator behaviour remembers what its watch heard itself.
  void Show(const wire::SpectatorView& view, const wire::CardCatalogue& printed);
  /// One step of a replay with its events.
  void Show(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
            const wire::List<wire::EventView>& since);
  /// Jumps a replay: the history becomes `history`, and `Seeks` moves before `Drawings`.
  void Seek(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
            const wire::List<wire::EventView>& history);

  /// What `session` shows `reader`, with the cards revealed to it alone and no events.
  void ShowFrom(session::IDuelSession& session, wire::PlayerId reader,
                const wire::CardCatalogue& printed);

  // The shown duel. Each throws before any drawing.

  const ShownDuel& Shown() const;
  int TurnNumber() const { return Shown().TurnNumber(); }
  wire::TurnPhase Phase() const { return Shown().Phase(); }
  wire::PlayerId ActivePlayer() const { return Shown().ActivePlayer(); }
  std::optional<wire::PlayerId> ToAct() const { return Shown().ToAct(); }
  const wire::GameResult& Result() const { return Shown().Result(); }
  std::optional<wire::PromptSort> Prompt() const { return Shown().Prompt(); }
  const std::optional<wire::ResponseWindowView>& Window() const { return Shown().Window(); }
  const std::optional<wire::BattleView>& Battle() const { return Shown().Battle(); }
  const wire::List<wire::Resolvable>& Stack() const { return Shown().Stack(); }
  int OwnHp() const { return Shown().Near().Hp; }
  const wire::List<wire::StatusInstance>& OwnStatuses() const { return Shown().Near().Statuses; }
  const wire::List<wire::StatusInstance>& OwnHeldStatuses() const {
    return Shown().Near().HeldStatuses;
  }
  const wire::CountersView& OwnCounters() const { return Shown().Near().Counters; }
  int OpponentHp() const { return Shown().Far().Hp; }
  const wire::List<wire::StatusInstance>& OpponentStatuses() const {
    return Shown().Far().Statuses;
  }
  const wire::List<wire::StatusInstance>& OpponentHeldStatuses() const {
    return Shown().Far().HeldStatuses;
  }
  const wire::CountersView& OpponentCounters() const { return Shown().Far().Counters; }
  /// A fresh pair, near board first.
  std::array<wire::BoardView, 2> Boards() const;

  // What never fails.

  bool HasView() const { return board_.Shown().has_value(); }
  /// `Seat` before any view.
  BoardSight Sight() const { return board_.Sight(); }
  /// A view is shown and nobody at this board plays.
  bool Watching() const { return HasView() && Sight() != BoardSight::Seat; }
  bool Replaying() const { return Sight() == BoardSight::Replay; }
  bool Spectated() const { return HasView() && Shown().Spectated(); }
  /// The catalogue's keywords; empty without a catalogue.
  const wire::List<std::string>& Keywords() const;
  /// The zones of the last drawing, in drawing order, with their cards.
  std::span<const ZoneContents> Contents() const { return board_.Zones(); }
  /// Null when the last drawing named no such zone.
  const ZoneContents* ContentsAt(const ZoneAddress& address) const {
    return board_.ZoneAt(address);
  }
  /// Where the last drawing put a known card; equipment stands at its wearer's address.
  std::optional<ZoneAddress> StandingOf(wire::CardInstanceId card) const {
    return board_.Where(card);
  }
  /// The entity of that card in the last drawing, equipment included, or null.
  CardEntity* EntityFor(wire::CardInstanceId id) const { return drawing_.EntityFor(id); }
  /// The entities of the last drawing's reveal, in its order.
  const BoardDrawing::Entities& Revealed() const { return drawing_.Revealed(); }
  /// The printing of the catalogue last drawn with, or null.
  const wire::CatalogueEntry* Printing(const wire::CardDefinitionId& id) const {
    return board_.Printing(id);
  }

  /// Throws `InvalidOperationError` before the first view.
  wire::PlayerId Viewer() const override { return board_.Viewer(); }
  wire::PlayerId Opponent() const { return wire::Other(Viewer()); }

  // Placement: the zone groups, slots and sides, and where cards stand.

  /// Every zone group, those the scene authored first; made at the first drawing.
  const BoardPlacement::Groups& Groups() const { return placement_.AllGroups(); }
  /// Every zone slot of the last drawing, in the order made.
  const BoardPlacement::Zones& Zones() const { return placement_.AllZones(); }
  /// The two seats' sides, the viewer's first; made at the first drawing.
  const BoardPlacement::Sides& Sides() const { return placement_.AllSides(); }
  /// Null when the last drawing named no such zone.
  CardZone* Zone(const ZoneAddress& at) const { return placement_.Zone(at); }
  /// The first group of that owner and kind, or null.
  CardZoneGroup* Group(std::optional<wire::PlayerId> owner, ZoneKind kind) const {
    return placement_.Group(owner, kind);
  }
  /// Throws `InvalidOperationError` before the first drawing.
  DuelSide& Side(wire::PlayerId player) const { return placement_.Side(player); }
  /// Where the place-th of `places` cards of a group of that kind stands in the group's frame.
  Pose PlaceOf(ZoneKind kind, int place, int places, bool showsItsFace, bool mirrored) const {
    return placement_.PlaceOf(kind, place, places, showsItsFace, mirrored);
  }
  /// Where the place-th of `places` cards of that owner's hand stands, for a card flying there.
  Pose HandPlaceOf(std::optional<wire::PlayerId> owner, int place, int places) const {
    return placement_.HandPlaceOf(owner, place, places);
  }
  /// A hand group of the other seat, in a replay, authored facing away from the board.
  bool TurnedBack(const CardZoneGroup& group) const { return placement_.TurnedBack(group); }
  /// The owner is the other seat: the far side of the table.
  bool Across(std::optional<wire::PlayerId> owner) const { return placement_.Across(owner); }
  static bool Stacked(ZoneKind kind) { return BoardPlacement::Stacked(kind); }
  static bool Undrawn(ZoneKind kind) { return BoardPlacement::Undrawn(kind); }
  static bool Shared(ZoneKind kind) { return BoardPlacement::Shared(kind); }
  static bool Piled(ZoneKind kind) { return BoardPlacement::Piled(kind); }
  static bool Fighting(const std::optional<wire::BattleView>& battle, const CardEntity& card) {
    return BoardPlacement::Fighting(battle, card);
  }

  /// Where the zone's card rests in the world. A trap or Reserve card rests where its row puts it,
  /// turned up only when kept, so that a card the pointer turns up does not move its resting place.
  Mat4 RestingFrame(const CardZone& zone) const {
    return placement_.RestingFrame(zone, handling_.Kept());
  }

  // Card handling: what the pointer does to the cards.

  /// The card resting under the pointer, or null when the pointer is elsewhere. A card the viewer
  /// may turn up is drawn turned up, and a Reserve card is drawn raised out of its row.
  void Hover(CardEntity* card);
  /// Keeps a card turned up, as one picked to pay a cost; nothing in a replay.
  void Keep(CardEntity& card);
  void Unkeep(CardEntity& card);
  /// Lifts a card for a drag: false for a card that stands in no zone, as equipment.
  bool Hold(CardEntity* card);
  /// Ends the drag, keeping the card's pose for card travel to carry it back from.
  void LetGo();
  /// The card last let go, with its world pose then.
  std::optional<LetGoPose> LetGoFrom() const { return handling_.LetGoFrom(); }
  /// In a replay, a card drawn face down that the replay knows: a ready Reserve card or a trap.
  bool Conceals(const CardEntity& card) const;
  /// Whether a lifted card turns its face up: one the viewer may turn up.
  bool TurnsUpWhenLifted(const CardEntity& card) const;
  /// Once an action's questions are over, the cards kept to pay for it fall back.
  void LetTheWalkGo();
  /// Who takes the cards that leave the board at a drawing; null for nobody.
  void HandDeparturesTo(ICardsLeaving* taker) { handling_.HandDeparturesTo(taker); }
  bool HandsDeparturesTo(const ICardsLeaving* taker) const {
    return handling_.HandsDeparturesTo(taker);
  }
  CardEntity* Held() const { return handling_.Held(); }
  CardEntity* Hovered() const { return handling_.Hovered(); }
  CardEntity* Uppermost() const { return handling_.Uppermost(); }
  const TurnedUpCards& Kept() const { return handling_.Kept(); }
  /// The kept cards and the hovered one, drawn turned up.
  const TurnedUpCards& TurnedUp() const { return handling_.TurnedUp(); }

  // What the duel's words read.

  /// None for a card shown only by its back or blank.
  std::optional<words::ShownCard> CardFor(wire::CardInstanceId id) const override;
  /// The battle's attacker; none without a battle or a view.
  std::optional<wire::CardInstanceId> Attacker() const override;

  // Counters: they only increase.

  /// +1 as the last step of every completed drawing.
  int Drawings() const { return drawings_; }
  /// +1 by each seek, before its drawing: the history was replaced.
  int Seeks() const { return seeks_; }
  /// +1 each time a held card is let go.
  int Releases() const { return releases_; }
  /// +1 each time the turned-up rows are laid out again.
  int Restandings() const { return restandings_; }

  // The offers.

  const std::shared_ptr<const session::ActionOffer>& Offer() const { return offers_.Offer(); }
  const std::shared_ptr<const session::QuestionOffer>& Question() const {
    return offers_.Question();
  }
  const PlayAffordances& Plays() const { return offers_.Plays(); }
  const AnswerAffordances& Answers() const { return offers_.Answers(); }
  PlayAffordances& PlayEntries() { return offers_.PlayEntries(); }
  AnswerAffordances& AnswerEntries() { return offers_.AnswerEntries(); }
  std::optional<wire::Resolvable::PendingEffect> Redirecting() const override {
    return offers_.Redirecting();
  }
  /// Why the last submission did not go through; a new object for each one that did not.
  const std::shared_ptr<const PlayVerdict>& Verdict() const { return offers_.Verdict(); }

  // Offers handed in by the scene behaviour, which submits the player's choices itself. Each
  // throws `InvalidOperationError` on a seated board, and marks the board as handed for good.
  // Each distributes what may be chosen, lets the kept cards go and raises `Changed`.

  /// A new offer: the question and what was being redirected end. Throws `ArgumentError` on
  /// "offered" for none, before anything else.
  void Offered(std::shared_ptr<const session::ActionOffer> offered);
  /// A question on the way through the open offer's action; the offer stays open.
  void Questioned(std::shared_ptr<const session::QuestionOffer> offered);
  /// Nothing to choose: the offer, the question and every affordance go.
  void Settled();
  /// Lets the kept cards go and raises `Changed`, changing nothing else.
  void Announce();

  // A tutorial's narrowing. It survives drawings.

  bool Narrowed() const { return offers_.Narrowed(); }
  /// Only `actions` and then `answers` may be chosen, the very entries; drops aim at slot
  /// `placing`. The board is distributed again only when the set in force changes, and announces
  /// that only while an offer or a question is open.
  void Narrow(std::span<const session::OfferedAction> actions,
              std::span<const session::OfferedAnswer> answers, std::optional<int> placing);
  /// Everything offered may be chosen again.
  void Widen();
  bool Admits(const session::OfferedAction& entry) const { return offers_.Admits(entry); }
  bool Admits(const session::OfferedAnswer& entry) const { return offers_.Admits(entry); }
  bool AdmitsAny(const session::QuestionOffer& asking) const { return offers_.AdmitsAny(asking); }
  /// Whether a card being dragged may be dropped on `zone`, which may be null.
  bool Lands(const CardZone* zone) const { return offers_.Lands(zone); }

  // Reading what may be chosen.

  /// The open offer's concession, unless the narrowing leaves it out.
  std::optional<session::OfferedAction> Conceding() const { return offers_.Conceding(); }
  /// The sentence of what the open offer expects; none without an offer.
  std::optional<std::string> Expected() const;
  /// The sentence of the open question; none without a question.
  std::optional<std::string> Asked() const;
  /// The duel screen notes the answer the player picks, so that the words of the target choices
  /// that follow can speak of the stack entry being redirected.
  void Answering(const session::OfferedAnswer& answer) { offers_.Answering(answer); }
  /// The live entity of the card an action is about, or null.
  CardEntity* CardNamedBy(const wire::DuelAction& action) const;
  /// The live entity of a named card's option, or null for an option of another kind.
  CardEntity* CardNamedBy(const wire::OfferedOption& option) const;

  // Seated: the board reads, draws and submits through a session itself. Nothing in the game
  // seats a board; the scene behaviours hand the offers in. Each throws `InvalidOperationError`
  // on a board that was handed an offer, and every failure of the session passes through with the
  // board as it stood.

  bool Playing() const { return seat_.Seated(); }
  /// Sits at `session` as `reader` and reads; afresh when the session, the catalogue or the reader
  /// changed. Throws `ArgumentError` on "session" for none.
  void Refresh(std::shared_ptr<session::IDuelSession> session, wire::PlayerId reader,
               const wire::CardCatalogue& printed);
  /// Reads again, unless the duel has not moved since the offer open now.
  void Refresh();
  /// Submits an action of the open offer. Throws `ArgumentError` on "action" for one of another
  /// offer.
  void Take(const session::OfferedAction& action);
  void Answer(const session::OfferedAnswer& answer);
  void AnswerAll(std::span<const session::OfferedAnswer> picks);
  /// Drops the action whose question is open, and reads afresh.
  void Cancel();

  // The event history.

  /// Appends; none or an empty list changes nothing.
  void Remember(const wire::List<wire::EventView>& earlier) { history_.Remember(earlier); }
  std::span<const wire::EventView> History() const { return history_.Entries(); }
  /// The events that came with the last drawing: none after a spectator's drawing or a seek.
  const std::optional<wire::List<wire::EventView>>& Since() const { return history_.Since(); }
  /// Moves each time the events of a drawing are handed in, with or without a list.
  int SinceSerial() const { return history_.SinceSerial(); }
  std::span<const wire::EventView> Recent() const override { return history_.Recent(); }
  void ShownAt(int revision) { history_.ShownAt(revision); }
  std::optional<int> ShownRevision() const { return history_.ShownRevision(); }
  void SetShownRevision(std::optional<int> revision) { history_.ShownAt(revision); }

  // The duel clock.

  /// Real time since start-up, in seconds: the duel overlay's one clock.
  static double Now();
  /// Keeps the reading, taken now.
  void Clocked(const wire::DuelClock& reading) { clock_.Take(reading, Now()); }
  void Clocked(const wire::DuelClock& reading, double at) { clock_.Take(reading, at); }
  const std::optional<wire::DuelClock>& Clock() const { return clock_.Reading(); }
  std::optional<double> SecondsLeft(wire::PlayerId player, double now) const {
    return clock_.SecondsLeft(player, now);
  }
  bool OutOfTime(wire::PlayerId player, double now) const { return clock_.OutOfTime(player, now); }
  /// Whether the seat on that side is the one to act in a duel that goes on.
  bool Choosing(TableSide side) const;

  // The toss and the badges.

  /// Raises `Changed`; then, for a toss, tells whoever waits on it (the scene crossing, which
  /// lowers its plate).
  void SetToss(std::optional<wire::CoinToss> toss, double at);
  std::optional<wire::CoinToss> Toss() const override { return seats_.Toss(); }
  double TossedAt() const { return seats_.TossedAt(); }
  /// Passes the viewer's call on to whoever listens.
  void CallCoin(wire::CoinFace face) { CoinCalled.emit(face); }
  /// Who hears that a toss is on. One at a time; empty stops telling.
  void TellTossTo(std::function<void()> tossed) { tossed_ = std::move(tossed); }
  /// Raises `Changed`.
  void SetBadges(std::optional<wire::SeatBadge> one, std::optional<wire::SeatBadge> two);
  const std::optional<wire::SeatBadge>& BadgeOf(wire::PlayerId chair) const {
    return seats_.BadgeOf(chair);
  }

  // The look.

  const Color& SideColour() const { return look_.SideColour; }
  const Color& UnknownFrontColour() const { return look_.UnknownFrontColour; }
  const Color& OfferedColour() const { return look_.OfferedColour; }
  const Color& TargetColour() const { return look_.TargetColour; }
  const Color& MarkColour() const { return look_.MarkColour; }
  const Color& PlayerColour() const { return look_.PlayerColour; }
  float CardWidth() const { return look_.CardWidth; }
  float CardHeight() const { return look_.CardHeight; }
  float CardThickness() const { return look_.CardThickness; }
  float CornerRadius() const { return look_.CornerRadius; }
  float CreatureSlotWidth() const { return placement_.CreatureSlotWidth(); }

  // The layouts the cards stand by.

  const HandFan& Fan() const { return look_.Layouts.Hand; }
  const presentation::ReserveRow& ReserveRow() const { return look_.Layouts.Reserve; }
  const SlotRow& ArmyRow() const { return look_.Layouts.Army; }
  const SlotRow& TrapRow() const { return look_.Layouts.Traps; }
  const SlotRow& LegendRow() const { return look_.Layouts.Legend; }
  const SlotRow& ArenaRow() const { return look_.Layouts.Arena; }
  const CardStance& Stance() const { return look_.Layouts.Stance; }
  const presentation::EquipmentStack& EquipmentStack() const { return look_.Layouts.Equipment; }
  /// Another authored look; each card takes it up at its next repaint.
  void SetLook(const BoardLook& look) { look_ = look; }

  // The drawing kits that every card of this board shares.

  /// Made on first use, and made again once it no longer fits the card size, corner or colours.
  CardHighlight::Kit& Highlights();
  /// Made on first use.
  CardReadout::Kit& Readouts();

  /// The colour an HTML colour text names: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA". Throws
  /// `ArgumentError` on "hex" for anything else, since there is no default to give a card.
  static Color Hex(std::string_view text);

  // Card backs.

  /// The plain card back, read on first use and kept.
  const CardFace& Back() { return backs_.Back(); }
  /// That side's sleeve, or the plain back without one. Throws `InvalidOperationError` before the
  /// first view, as `Viewer` does.
  const CardFace& BackFor(wire::PlayerId side) { return backs_.Sleeve(side == Viewer()); }
  /// What a blank shows: from behind in a hand, a flat colour anywhere else.
  CardFace BlankFront(std::optional<ZoneKind> blankIn, std::optional<wire::PlayerId> side);
  /// Forgets both sleeve faces and repaints every card of this board.
  void SetSleeves(std::optional<std::string> viewer, std::optional<std::string> opponent);

  /// A stand-alone card showing `printing` with no duel behind it, named by its serial on layer 0.
  /// It belongs to no zone: the caller owns its object and destroys it.
  CardModel& Showcase(const wire::CatalogueEntry& printing);

  /// When set, card entities take the art of their live fronts from it instead of the store.
  std::function<std::shared_ptr<render::Texture>(const wire::CatalogueEntry&)> LiveArt;

  /// Destroys an object made at run time, at the end of the frame.
  static void Retire(scene::Object& made);

  /// When what may be chosen, the toss or the badges change.
  Signal<> Changed;
  /// The viewer called the coin.
  Signal<wire::CoinFace> CoinCalled;
  /// The board is going, and with it every card: what reads it lets go now.
  Signal<> Ending;

 private:
  /// The rules of the pointer's states, as this board answers them for a duel spectated or not.
  class Pointing final : public CardHandling::Rules {
   public:
    Pointing(const DuelPresenter& board, bool spectated) : board_(board), spectated_(spectated) {}
    bool Turnable(const CardEntity& card) const override;
    bool Raisable(const CardEntity& card) const override;

   private:
    const DuelPresenter& board_;
    bool spectated_;
  };

  void RefuseWhileSeated() const;
  /// A seat's view whose events the history holds already: the drawing is handed them as its own.
  void ShowTold(const wire::PlayerView& view, const std::optional<wire::ControllerReveal>& reveal,
                const wire::CardCatalogue& printed,
                std::optional<wire::List<wire::EventView>> told);
  void RequireADuel() const;
  /// Distributes the open question, or else the open offer; without either, does nothing.
  void Redistributed();
  void Distributed();
  void Read(bool regardless);
  void Put(const session::Submission& submission);
  /// After a set was refused: every kept card falls back, and the turned-up cards are read again.
  void DropKeptCards();

  void OnDestroy() override;
  void Draw(ShownDuel showing, std::vector<ZoneContents> zones,
            const std::optional<wire::ControllerReveal>& reveal,
            const wire::CardCatalogue& printed);
  void PlaceOnTheTable();
  Pointing Rules() const { return {*this, Spectated()}; }
  std::optional<ZoneKind> KindHolding(const CardEntity& card) const;
  /// Reads the turned-up cards again, and lays their rows out again when they changed.
  void TurnUp();
  /// Lays out again the rows that show turned-up cards, and counts it.
  void Restand();
  /// Refreshes the highlights of the cards a held card's attacks aim at.
  void Aim(const CardEntity& card) const;

  BoardLook look_;
  ShownBoard board_;
  BoardPlacement placement_{look_, board_};
  BoardDrawing drawing_;
  CardHandling handling_;
  EventHistory history_;
  ClockReading clock_;
  TossAndBadges seats_;
  BoardOffers offers_;
  BoardSeat seat_;
  CardBacks backs_;
  std::function<void()> tossed_;
  std::unique_ptr<CardHighlight::Kit> highlights_;
  std::unique_ptr<CardReadout::Kit> readouts_;
  int drawings_ = 0;
  int seeks_ = 0;
  int releases_ = 0;
  int restandings_ = 0;
};

}  // namespace quennath::presentation
