// A seeded duel of the stand-in rules library, seated at seat One, played by dragging cards with
// the pointer over what the staged table really draws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/scene/duel_ui.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "staged_board.h"
#include "wire/questions.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;
using wire::PlayerId;

/// Takes what the pointer drops as the duel screen does: it plays the action on the seated board,
/// answers a placement question with the slot the card was dropped into, and every other question
/// with its first option.
class SeatedOverlay final : public OverlayLog {
 public:
  using OverlayLog::OverlayLog;

  void Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) override {
    OverlayLog::Take(affordance, zone);
    const std::optional<int> slot =
        zone && zone->HasAddress() ? std::optional(zone->Address().Slot()) : std::nullopt;
    Board()->Take(affordance->Offered());
    for (int asked = 0; asked < 40; ++asked) {
      const auto question = Board()->Question();
      if (!question) return;
      std::optional<int> chosen;
      if (question->Question().Asks.Is<wire::Asking::ArmySlot>() && slot) {
        for (int option = 0; option < static_cast<int>(question->Count()); ++option) {
          const auto* counted = question->At(option).Option().As<wire::OfferedOption::Counted>();
          if (counted && counted->Value == *slot) chosen = option;
        }
      }
      Board()->Answer(question->At(chosen.value_or(0)));
    }
    FAIL() << "a question of the seeded duel is never answered";
  }
};

class SeededDuel : public StagedBoard {
 protected:
  SeededDuel() : StagedBoard({.ScreenSize = {1344, 840}}, false) {
    overlay = std::make_unique<SeatedOverlay>(board);
    std::string opening;
    for (const rules::StagedOpening& staged : rules::StagedOpenings())
      if (staged.Name == "QuennathOpeningSeed1") opening = staged.Text;
    duel = session::InProcessDuelSession::Open(opening);
    board->Refresh(duel, PlayerId::One, catalogue);
    game.Step(1);
  }

  /// The first card of seat One that carries an offered action of that kind.
  template <class Kind>
  CardEntity* Offering() const {
    for (const auto& zone : board->Zones()) {
      if (!zone || !zone->HasAddress() || zone->Address().Owner() != PlayerId::One) continue;
      for (const auto& card : zone->Cards())
        if (card && DuelUi::Entry<Kind>(*card)) return card.Get();
    }
    return nullptr;
  }
  /// A creature of seat One's hand that may be played.
  CardEntity* CreatureToPlay() const {
    const CardZoneGroup* hand = board->Group(PlayerId::One, ZoneKind::Hand);
    for (const auto& zone : hand ? hand->Members() : CardZoneGroup::Zones{}) {
      for (const auto& card : zone ? zone->Cards() : CardZone::Entities{}) {
        if (card && card->Printing() && card->Printing()->Kind == wire::CardKind::Creature &&
            DuelUi::Entry<DuelAction::PlayCard>(*card))
          return card.Get();
      }
    }
    return nullptr;
  }
  CardZone* EmptyArmySlot() const {
    for (int slot = 0; slot < 5; ++slot) {
      CardZone* zone = board->Zone({PlayerId::One, ZoneKind::Army, slot});
      if (zone && zone->Cards().empty()) return zone;
    }
    return nullptr;
  }
  void DragTo(const CardEntity& card, Vec2 to) {
    const Vec2 from = On(card);
    PointerFrame(from, true);
    for (int frame = 1; frame <= 8; ++frame)
      PointerFrame(glm::mix(from, to, static_cast<float>(frame) / 8), true);
    PointerFrame(to, false);
  }
};

TEST_F(SeededDuel, AnAttackerDraggedOverTheFarSideAttacks) {
  CardEntity* attacker = Offering<DuelAction::Attack>();
  ASSERT_NE(attacker, nullptr) << "the seeded duel opens with an attack on offer";
  const int id = attacker->InstanceId()->Value;
  DragTo(*attacker, Seen(Zone(PlayerId::Two, ZoneKind::Army, 2).Owner()));
  ASSERT_EQ(overlay->Calls.size(), 1u);
  EXPECT_THAT(overlay->Calls[0], testing::StartsWith("take Attack #" + std::to_string(id)));
  ASSERT_TRUE(board->Battle());
  EXPECT_EQ(board->Battle()->Attacker.Value, id);
}

TEST_F(SeededDuel, ACreatureDraggedOntoAnEmptySlotIsSummonedThere) {
  // Seat One plays on until a creature of its hand may be played.
  CardEntity* creature = CreatureToPlay();
  for (int move = 0; move < 30 && !creature; ++move, creature = CreatureToPlay()) {
    const auto offer = board->Offer();
    ASSERT_TRUE(offer);
    std::optional<session::OfferedAction> next;
    for (const auto& action : offer->Actions())
      if (action.Action().Is<DuelAction::EndPhase, DuelAction::Pass>()) next = action;
    ASSERT_TRUE(next) << "seat One can neither play a creature nor move on";
    board->Take(*next);
  }
  ASSERT_NE(creature, nullptr);
  CardZone* slot = EmptyArmySlot();
  ASSERT_NE(slot, nullptr);
  const int id = creature->InstanceId()->Value;
  const int at = slot->Address().Slot();
  DragTo(*creature, Seen(slot->Owner()));
  EXPECT_THAT(overlay->Calls, testing::ElementsAre("take PlayCard #" + std::to_string(id) +
                                                   " into One Army " + std::to_string(at)));
  EXPECT_EQ(board->StandingOf({id}), ZoneAddress(PlayerId::One, ZoneKind::Army, at));
}

}  // namespace
}  // namespace quennath::presentation
