/*
 * Builds a drawing and merges two of them, so that a reader who missed one still gets an unbroken
 * run of events.
 */
#include "hosting/seated_board.h"

#include <utility>
#include <vector>

namespace quennath::hosting {
namespace {

wire::List<wire::EventView> Joined(const wire::List<wire::EventView>& first,
                                   const std::optional<wire::List<wire::EventView>>& then) {
  // With nothing to add, the first list is handed back and no new one is built.
  if (!then || then->empty()) return first;
  std::vector<wire::EventView> both = first.ToVector();
  both.insert(both.end(), then->begin(), then->end());
  return wire::List<wire::EventView>(std::move(both));
}

}  // namespace

SeatedBoard::SeatedBoard(int revision, wire::PlayerView view,
                         std::optional<wire::ControllerReveal> reveal,
                         std::optional<wire::List<wire::EventView>> events,
                         std::shared_ptr<const session::ActionOffer> idle,
                         std::optional<wire::List<wire::EventView>> earlier,
                         std::optional<int> since)
    : Since(since),
      Earlier(std::move(earlier)),
      Idle(std::move(idle)),
      Revision(revision),
      View(std::move(view)),
      Reveal(std::move(reveal)),
      Events(std::move(events)) {}

SeatedBoard SeatedBoard::Folded(SeatedBoard older, SeatedBoard newer) {
  newer.Since = older.Since;
  // A first drawing stays one: Earlier [a, b] folded with Events [c] gives Earlier [a, b, c] and
  // no Events. Otherwise a drawing from 3 to 5 folded with one from 5 to 8 runs from 3 to 8.
  if (older.Earlier) {
    newer.Earlier = Joined(*older.Earlier, newer.Events);
    newer.Events = std::nullopt;
  } else {
    newer.Events = Joined(older.Events.value_or(wire::List<wire::EventView>{}), newer.Events);
  }
  return newer;
}

}  // namespace quennath::hosting
