#pragma once

#include <vector>

#include "core/signal.h"
#include "session/offers.h"

namespace quennath::presentation {

class CardEntity;

/// Everything the duel overlay tells its owners: the player's decisions and requests. The overlay
/// never calls its owners; the scene host and the duel behaviours subscribe here. Raising one that
/// nobody hears does nothing. Main thread.
struct DuelNotifications {
  /// An action: played, passed, conceded, declared, or taken for the player as the only one.
  Signal<const session::OfferedAction&> Chosen;
  /// One answer to the open question.
  Signal<const session::OfferedAnswer&> Answered;
  /// Several answers confirmed together, in the order picked.
  Signal<const std::vector<session::OfferedAnswer>&> AnsweredAll;
  /// The open question is dropped.
  Signal<> Cancelled;
  /// The card the inspect panel opened on, or null once it closes.
  Signal<CardEntity*> Inspected;
  Signal<> Reconnecting;
  Signal<> Leaving;
  /// The replay's new pace: 1, 2 or 4.
  Signal<int> Paced;
  Signal<bool> Pausing;
  /// The replay frame to go to.
  Signal<int> Seeking;
  Signal<> SettingsRequested;
  Signal<> ReturningToMatchmaking;
  Signal<> ReturningToMainMenu;
  Signal<> Exiting;
};

}  // namespace quennath::presentation
