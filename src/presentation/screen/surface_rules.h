#pragma once

#include <optional>
#include <string>

#include "presentation/board/zone_address.h"
#include "presentation/screen/duel_link.h"
#include "wire/actions.h"
#include "wire/enumerations.h"
#include "wire/pending.h"

namespace quennath::presentation {

/// What the prompt surface decides, apart from the tree that shows it: which plays become tiles,
/// the zone picture of a slot, whether the panel comes in, which of the buttons beside it stand,
/// and how a folded or unfolded panel looks. Plain functions over values; main thread or any.
struct SurfaceRules {
  // Offered actions.

  /// A pending trigger fired, or a quick effect used: the two arms a menu tile stands for.
  static bool Activation(const wire::DuelAction& action);
  /// The pending trigger of an activation; null for any other action.
  static const wire::PendingTrigger* Pending(const wire::DuelAction& action);
  /// The trigger a tile is marked with: the pending one's, or `Hand` for playing a card. Throws
  /// `ArgumentError` on "action" for any other action.
  static wire::Trigger Activated(const wire::DuelAction& action);
  /// Whether the play becomes a tile. A quick effect of the player's own moves (activated, hand,
  /// haunt) stands on the board outside a response window, where its declaration icon offers it.
  static bool Paneled(const wire::DuelAction& action, bool inWindow);

  // Zone pictures.

  /// "army2" for the second army slot; none for the decks and the revealed cards.
  static std::optional<std::string> ZoneMark(const ZoneAddress& address);
  /// The same beneath "Menus/zones/".
  static std::optional<std::string> ZoneMarkResource(const ZoneAddress& address);

  // The panel.

  /// What a rebuild found, for deciding whether the panel comes in.
  struct Offered {
    bool Asking = false;
    /// Tiles or entries were made.
    bool Items = false;
    bool OrderedPick = false;
    bool Verdict = false;
    /// The Pass button holds a play.
    bool Pass = false;
    /// The offer holds an action other than Pass and Concede.
    bool Beside = false;
    bool AutoChoosing = false;
    /// The options key is held.
    bool Showing = false;
  };
  /// A bare Pass that would be taken for the player stays out of the way.
  static bool ComesIn(const Offered& offered);

  /// Where the board stands, for the buttons beside the panel.
  struct Sight {
    bool HasView = false;
    bool Watching = false;
    bool Replaying = false;
    bool Tutorial = false;
    /// The seat or the watch stopped, and the screen shows why.
    bool Halted = false;
  };
  /// Which of the concede flag, the leave button and the pace switch the sight allows. The flag
  /// is then up or down by `FlagUp`, and each button stands only while the inspect panel is shut.
  struct Row {
    bool Concede = false;
    bool Leave = false;
    bool Pace = false;
  };
  static Row Beside(const Sight& sight);

  /// The concede flag of a seated duel that is not a tutorial.
  struct Concession {
    bool Was = false;
    bool Halted = false;
    bool Ongoing = true;
    DuelLink Link = DuelLink::Healthy;
    /// The open offer holds a concession the board admits.
    bool Conceding = false;
    /// An offer or a question is open.
    bool Open = false;
  };
  /// Between two offers the flag keeps its state, so that it does not blink at every move.
  static bool FlagUp(const Concession& concession);

  /// What the panel holds, for drawing it folded or open.
  struct Holding {
    bool Items = false;
    bool OrderedPick = false;
    bool OpenSet = false;
    bool ConfirmMultipleChoice = false;
    bool Collapsed = false;
    bool PassShown = false;
    bool CancelShown = false;
  };
  struct Look {
    bool CollapsedClass = false;
    bool ItemsShown = false;
    bool ChevronShown = false;
    bool OkShown = false;
    bool ActionsShown = false;
    bool TakesPointer = false;
  };
  static Look Folded(const Holding& holding);
};

}  // namespace quennath::presentation
