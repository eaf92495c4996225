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
#include "presentation/board/board_offers.h"
#include "presentation/board/card_backs.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/clock_reading.h"
#include "presentation/board/event_history.h"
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

namespace quennath::scene {
class Object;
}

namespace quennath::presentation {

class CardModel;

/// What the duel scene authors on the board: card colours and dimensions in table units.
struct BoardLook {
  Color SideColour = Color::FromHex(0xE8791A);
  Color UnknownFrontColour = Color::FromHex(0x2B2B33);
  Color OfferedColour = Color::FromHex(0xFFD166);
  Color TargetColour = Color::FromHex(0xFF1A14);
  Color MarkColour = Color::FromHex(0xFFF6E4);
  Color PlayerColour = Color::FromHex(0x4DA0FF);
  float CardWidth = 2.5f;
  float CardHeight = 3.5f;
  float CardThickness = 0.02f;
  float CornerRadius = 0.1f;
};

/// The board of one duel scene, seen by one viewer: everything the table shows of a duel goes
/// through it. Main thread; a component on the duel scene's board object, one per scene.
///
/// The scene behaviours hand it views, events, clock readings, the toss and the badges. It never
/// calls its readers: it raises `Changed` when what may be chosen, the toss or the badges change,
/// and it moves four counters that readers poll each frame, acting when a value differs from the
/// last they saw. A drawing raises no `Changed`.
///
/// It owns its collaborators, each with its own state: the shown board (binding, catalogue, the
/// shown duel and its zone contents), the event history, the clock reading, the toss and badges,
/// and the offers. A drawing is accepted only when every known card of the view stands in exactly
/// one zone and carries its printing.
///
/// Reads of the shown duel throw `InvalidOperationError` before any drawing. A failed `Show`
/// leaves the presenter as it stood when it failed: bound, and with its events remembered where
/// the order of the steps did so, but with no drawing counted.
class DuelPresenter final : public scene::Component {
 public:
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
  /// The printing of the catalogue last drawn with, or null.
  const wire::CatalogueEntry* Printing(const wire::CardDefinitionId& id) const {
    return board_.Printing(id);
  }

  /// Throws `InvalidOperationError` before the first view.
  wire::PlayerId Viewer() const { return board_.Viewer(); }
  wire::PlayerId Opponent() const { return wire::Other(Viewer()); }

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
  const std::optional<wire::Resolvable::PendingEffect>& Redirecting() const {
    return offers_.Redirecting();
  }
  bool Narrowed() const { return offers_.Narrowed(); }

  // The event history.

  /// Appends; none or an empty list changes nothing.
  void Remember(const wire::List<wire::EventView>& earlier) { history_.Remember(earlier); }
  std::span<const wire::EventView> History() const { return history_.Entries(); }
  /// The events that came with the last drawing: none after a spectator's drawing or a seek.
  const std::optional<wire::List<wire::EventView>>& Since() const { return history_.Since(); }
  const wire::List<wire::EventView>& Recent() const { return history_.Recent(); }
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
  const std::optional<wire::CoinToss>& Toss() const { return seats_.Toss(); }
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
  float CreatureSlotWidth() const;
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

 private:
  void OnDestroy() override;
  void Draw(ShownDuel showing, std::vector<ZoneContents> zones,
            const std::optional<wire::ControllerReveal>& reveal,
            const wire::CardCatalogue& printed);

  BoardLook look_;
  ShownBoard board_;
  EventHistory history_;
  ClockReading clock_;
  TossAndBadges seats_;
  BoardOffers offers_;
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
