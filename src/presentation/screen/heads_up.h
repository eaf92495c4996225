#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"
#include "presentation/board/rolling_number.h"
#include "presentation/board/zone_address.h"
#include "presentation/screen/screen_records.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"

namespace quennath::ui {
class Button;
class Label;
class TextElement;
}  // namespace quennath::ui

namespace quennath::presentation {

class CardZoneGroup;
class ChairNames;
class DuelPresenter;
class DuelZoneLabel;
class PhaseTransition;
class RopeRing;

/// What the heads-up display needs of the rest of the duel overlay.
class HeadsUpNeeds {
 public:
  /// Writes a line as its parts, the name picked out.
  virtual void Spell(ui::Element& into, const std::string& said,
                     const std::optional<std::string>& name, std::string_view partClass) = 0;
  /// Appends a sticker for each status; `held` marks those a passive holds.
  virtual void Stickered(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                         bool held) = 0;
  /// Whether a pending effect on the stack aims at the seat.
  virtual bool AimedAtSeat(wire::PlayerId seat) const = 0;
  /// Since when the seat has been away, when it is.
  virtual std::optional<double> AwaySince(wire::PlayerId seat) const = 0;
  virtual bool Tutorial() const = 0;

 protected:
  ~HeadsUpNeeds() = default;
};

/// The overlay's seat plates, turn strip and zone counts: both seats' names, avatars, rank rings,
/// hit points that roll from one value to the next, statuses, target rings and turn clocks; the
/// phase, the turn and the decided line; and the count on each deck. Owned by the duel screen;
/// main thread.
class HeadsUp {
 public:
  static constexpr std::string_view FarHitPointsName = "far-hp";
  static constexpr std::string_view FarFaceName = "far-face";
  static constexpr std::string_view FarNameName = "far-name";
  static constexpr std::string_view NearNameName = "near-name";
  static constexpr std::string_view NearFaceName = "near-face";
  static constexpr std::string_view NearHitPointsName = "near-hp";
  static constexpr std::string_view FallingClass = "duel-hp--falling";
  static constexpr std::string_view RisingClass = "duel-hp--rising";

  /// Binds the plates' names, faces and hit points, the turn strip when there is one, and the
  /// zone markers of the labels that have all their parts.
  HeadsUp(ui::Element& root, DuelPresenter* board, const ChairNames* chairs, ui::Element* turnStrip,
          std::span<DuelZoneLabel* const> zones, HeadsUpNeeds& needs);
  ~HeadsUp();
  HeadsUp(const HeadsUp&) = delete;
  HeadsUp& operator=(const HeadsUp&) = delete;

  /// Binds the rest of the plates, after the declaration layer is built.
  void BindPlates(ui::Element& root);

  // Words.

  /// The seat's name for display: the seat names' own, else the seat's word in capitals.
  std::string Named(wire::PlayerId seat) const;
  static std::string Seat(wire::PlayerId seat);
  static std::string TurnWords(int turn);
  static std::vector<std::string> PhaseNames();
  /// In invariant decimal digits.
  static std::string Number(int n);

  /// The seat's avatar, else its fallback portrait, as the face's background.
  void Faced(ui::Element& face, wire::PlayerId seat) const;
  void Badged(ui::Element& ring, ui::Element& pips, wire::PlayerId seat) const;
  static void Unbadged(ui::Element& ring, ui::Element& pips);

  // The refresh's steps.

  /// Both plates and their statuses, from the board.
  void Plates(bool rolling, double countedAt);
  /// The target rings, the phase strip, the decided line and the counts.
  void Strip();
  /// The plates of a board that shows nothing: no numbers, names, faces, ranks, clocks, statuses
  /// or targets.
  void BlankPlates();
  /// The strip's and the markers' words of a board that shows nothing.
  void BlankStrip();
  void Targeted();
  void Decided(const std::optional<wire::GameResult>& result);
  void Counts();
  /// The demonstration hides the corners, the touch turn block and the strip.
  void Demonstrated(bool demo, ui::Element* touchTurnBlock);

  // Every frame.

  /// While counting, the zone markers show their counts.
  void Counting(bool counting);
  /// Rolls the hit points on to `now`.
  void Roll(double now);
  /// The target rings pulse together, once every one and a half seconds.
  void Pulse(double now);
  /// Runs both turn clocks, and ticks the last seconds of the player's own.
  void Ropes(double now);
  void Pointing(Vec2 point);
  /// The near turn clock shows and the pointer is over the near avatar.
  bool NearPointed() const { return nearPointed_; }
  bool NearRopeShown() const;

  /// A rolling number drawn into its label, with the classes of its roll.
  static void Drawn(ui::TextElement& label, const RollingNumber& number);
  /// The seat's turn clock read at `now`, stopped where it was while the seat is away.
  double RopeAt(wire::PlayerId seat, double now) const;

  const std::vector<ZoneMarker>& Markers() const { return markers_; }
  bool Turning() const { return phase_ != nullptr; }
  /// The turn strip's row of the phase and the turn, or null without a strip.
  ui::Element* TurnWords() const { return phase_ ? phase_->Parent() : nullptr; }
  const ui::Ref<ui::Button>& EndPhase() const { return endPhase_; }
  const ui::Ref<ui::Label>& EndPhaseLabel() const { return endPhaseLabel_; }
  const ui::Ref<>& FarBlock() const { return farBlock_; }
  const ui::Ref<>& NearBlock() const { return nearBlock_; }
  const ui::Ref<>& FarAvatar() const { return farAvatar_; }
  const ui::Ref<>& NearAvatar() const { return nearAvatar_; }
  const ui::Ref<>& FarCorner() const { return farCorner_; }
  const ui::Ref<>& NearCorner() const { return nearCorner_; }
  const ui::Ref<>& FarTarget() const { return farTarget_; }
  const ui::Ref<>& NearTarget() const { return nearTarget_; }
  const ui::Ref<>& FarStatuses() const { return farStatuses_; }
  const ui::Ref<>& NearStatuses() const { return nearStatuses_; }
  RopeRing* NearRope() const { return nearRope_.get(); }
  RopeRing* FarRope() const { return farRope_.get(); }
  /// The phase strip's and, on touch screens, the touch block's words.
  void TouchStrip(ui::Ref<> plate, ui::Ref<ui::Label> phase, ui::Ref<ui::Label> turn);

 private:
  void Counted(ui::Label& label, RollingNumber& number, int value, bool rolling, double at);
  void Statused(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                const wire::List<wire::StatusInstance>& held);
  void RopeTicks(std::optional<double> left);

  DuelPresenter* board_;
  const ChairNames* chairs_;
  HeadsUpNeeds& needs_;

  ui::Ref<ui::Label> farHitPoints_, farName_, nearName_, nearHitPoints_;
  ui::Ref<> farFace_, nearFace_;
  ui::Ref<> turnStrip_;
  ui::Ref<ui::Label> phase_, turn_;
  ui::Ref<> result_;
  ui::Ref<ui::Button> endPhase_;
  ui::Ref<ui::Label> endPhaseLabel_;
  std::unique_ptr<PhaseTransition> phaseTransition_;
  ui::Ref<ui::Label> touchPhase_, touchTurn_;
  std::unique_ptr<PhaseTransition> touchTransition_;
  std::vector<ZoneMarker> markers_;
  bool counting_ = false;

  ui::Ref<> nearCorner_, farCorner_, farBlock_, nearBlock_, farAvatar_, nearAvatar_;
  ui::Ref<> farPips_, nearPips_, farStatuses_, farTarget_, nearTarget_, nearStatuses_;
  std::unique_ptr<RopeRing> farRope_, nearRope_;

  RollingNumber farCount_;
  RollingNumber nearCount_;
  int ropeHeard_ = 0;
  bool nearPointed_ = false;
};

}  // namespace quennath::presentation
