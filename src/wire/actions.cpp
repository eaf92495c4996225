/*
 * Finds an action's card by testing one alternative after another; an action holds a single
 * alternative, so the order of the tests does not matter.
 */
#include "wire/actions.h"

namespace quennath::wire {

std::optional<CardInstanceId> CardOf(const DuelAction& action) {
  if (const auto* play = action.As<DuelAction::PlayCard>()) return play->Card;
  if (const auto* set = action.As<DuelAction::SetTrap>()) return set->Card;
  // The attacker, not the target, which may be missing.
  if (const auto* attack = action.As<DuelAction::Attack>()) return attack->Attacker;
  if (const auto* block = action.As<DuelAction::Block>()) return block->Blocker;
  if (const auto* equip = action.As<DuelAction::Equip>()) return equip->Equipment;
  if (const auto* fire = action.As<DuelAction::FireTrigger>()) return fire->Trigger.Card;
  if (const auto* decline = action.As<DuelAction::DeclineTrigger>()) return decline->Trigger.Card;
  if (const auto* use = action.As<DuelAction::UseQuickEffect>()) return use->Effect.Card;
  // Also reached by actions with a list of cards, such as `ChooseHandPlays`.
  return std::nullopt;
}

}  // namespace quennath::wire
