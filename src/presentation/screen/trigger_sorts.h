#pragma once

#include "wire/actions.h"
#include "wire/enumerations.h"
#include "wire/pending.h"

namespace quennath::presentation {

/// Which offered actions declare a waiting effect, and which effects are declared from the board
/// rather than answered when the engine asks. Shared by the declaration icons and the inspect
/// panel's live rows. Static; any thread.
struct TriggerSorts {
  /// The effect an action declares: a fired trigger's or a used quick effect's; null for any
  /// other action. It lives as long as the action.
  static const wire::PendingTrigger* Waiting(const wire::DuelAction& action) {
    if (const auto* fire = action.As<wire::DuelAction::FireTrigger>()) return &fire->Trigger;
    if (const auto* use = action.As<wire::DuelAction::UseQuickEffect>()) return &use->Effect;
    return nullptr;
  }

  /// The kinds the player declares from a card on the table.
  static bool ActivatedSort(wire::Trigger trigger) {
    return trigger == wire::Trigger::Active || trigger == wire::Trigger::Haunt ||
           trigger == wire::Trigger::Hand;
  }
};

}  // namespace quennath::presentation
