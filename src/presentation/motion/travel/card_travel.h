#pragma once

#include <memory>
#include <optional>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "presentation/board/card_handling.h"
#include "presentation/motion/travel/battle_clashes.h"
#include "presentation/motion/travel/burying.h"
#include "presentation/motion/travel/draw_sequence.h"
#include "presentation/motion/travel/drawing_snapshot.h"
#include "presentation/motion/travel/equipment_travel.h"
#include "presentation/motion/travel/glimpses.h"
#include "presentation/motion/travel/hand_holds.h"
#include "presentation/motion/travel/hand_steps.h"
#include "presentation/motion/travel/inherited_places.h"
#include "presentation/motion/travel/leg_player.h"
#include "presentation/motion/travel/move_log.h"
#include "presentation/motion/travel/pile_moves.h"
#include "presentation/motion/travel/recycling.h"
#include "presentation/motion/travel/restanding.h"
#include "presentation/motion/travel/shuffles.h"
#include "presentation/motion/travel/travel_table.h"

namespace quennath::presentation {

class DuelPresenter;
class PresenterTable;

/// Makes the table's cards move instead of jumping. Each frame, after the duel overlay's work, it
/// notices a new drawing through the presenter's counters, compares where every card stands with
/// where it stood at the end of the last frame, reads the events since the last drawing, and gives
/// each card that changed place a travel that it then plays; the cards the presenter gives up it
/// may take, to fly them onto a pile before destroying them. A scene component of the duel scene,
/// a thin driver over the families that decide each kind of move. Main thread.
class CardTravel final : public scene::Component, public ICardsLeaving {
 public:
  /// The per-frame work runs after the duel overlay's.
  static constexpr int AfterTheDuelUi = 100;

  CardTravel();
  ~CardTravel() override;

  // Settings; the scene may change them.

  /// Seconds of one leg of a route, before the travel preferences scale it.
  float travelSeconds = travel::DefaultTravelSeconds;
  /// Span of the opening deal of one hand, likewise.
  float openingDealSeconds = travel::DefaultOpeningDealSeconds;
  /// Lift height as a share of the card height.
  float riseFraction = travel::DefaultRiseFraction;

  float TravelSeconds() const;
  float OpeningDealSeconds() const;
  float RiseFraction() const { return riseFraction; }

  /// Animates another presenter's drawings, taking its departures while enabled; forgets
  /// everything. Null animates nothing.
  void Read(DuelPresenter* board);
  DuelPresenter* Board() const { return presenter_.Get(); }

  /// The presenter gives up a card while it redraws: true keeps it, to fly it onto a pile and
  /// destroy it once it lands.
  bool Take(CardEntity& card) override;

  /// One frame of scaled game time; the scene calls it through the late update.
  void Advance(float seconds);

  /// The running travels, for the tests and the gallery that look at a frame in mid-flight.
  const Flights& Flying() const { return flights_; }
  /// The blanks held up while the card used from their hand is pending; they rest in the air.
  const KeyedList<Holding>& HeldBlanks() const { return holds_.Held(); }

  int Order() const override { return AfterTheDuelUi; }
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  TravelFrame Frame() const;
  TravelContext Context(const TravelFrame& frame);
  void Walk(DrawingSnapshot& into) const;
  void Remember();
  void Forget();
  void Abandon();
  void Leave(float seconds);
  void Begin();
  void RouteTheArrivals(const TravelContext& at);
  void Turn();
  void CarryBack();

  scene::Handle<DuelPresenter> presenter_;
  std::unique_ptr<PresenterTable> table_;

  DrawingSnapshot remembered_;
  DrawingSnapshot arrived_;
  MoveLog log_;
  Flights flights_;
  DrawingTally tally_;

  InheritedPlaces places_;
  Glimpses glimpses_;
  Recycling recycling_;
  PileMoves piles_;
  HandHolds holds_;
  DrawSequence sequence_;
  HandSteps steps_;
  Burying burying_;
  Shuffles shuffles_;
  BattleClashes clashes_;
  EquipmentTravel equipment_;
  Restanding restanding_;
  LegPlayer player_;
  std::vector<Leg> route_;

  int drawn_ = 0;
  int released_ = 0;
  int restood_ = 0;
  int sought_ = 0;
};

}  // namespace quennath::presentation
