/*
 * Decides what the duel screen shows for an action, a zone or the current state of play, each
 * answer worked out from the arguments alone. Pending sorts out the two activation arms and
 * Activated builds on it to find a trigger; ZoneMarkResource likewise builds on ZoneMark. The
 * remaining rules turn a small record of flags into a yes or no, a row of buttons, or the look of
 * a folded panel.
 */
#include "presentation/screen/surface_rules.h"

#include "core/errors.h"

namespace quennath::presentation {

using wire::DuelAction;
using wire::Trigger;

bool SurfaceRules::Activation(const DuelAction& action) {
  return action.Is<DuelAction::FireTrigger, DuelAction::UseQuickEffect>();
}

// The result points into the action passed in, so it must not be kept longer than that action. Any
// other arm gives null.
const wire::PendingTrigger* SurfaceRules::Pending(const DuelAction& action) {
  if (const auto* fire = action.As<DuelAction::FireTrigger>()) return &fire->Trigger;
  if (const auto* quick = action.As<DuelAction::UseQuickEffect>()) return &quick->Effect;
  return nullptr;
}

Trigger SurfaceRules::Activated(const DuelAction& action) {
  if (const wire::PendingTrigger* pending = Pending(action)) return pending->Trigger;
  // Playing a card carries no pending trigger, so Hand stands in for it; every other action
  // throws.
  if (action.Is<DuelAction::PlayCard>()) return Trigger::Hand;
  throw ArgumentError("action", "a menu item is about one of the two activation arms and " +
                                    wire::Print(action) +
                                    " is neither, so it has no trigger to be marked with");
}

bool SurfaceRules::Paneled(const DuelAction& action, bool inWindow) {
  if (action.Is<DuelAction::FireTrigger>()) return true;
  if (const auto* quick = action.As<DuelAction::UseQuickEffect>()) {
    // Inside a window every quick effect is panelled. Outside one, those triggered by Active,
    // Haunt or Hand are not, and a card play is panelled in a window alone.
    if (inWindow) return true;
    switch (quick->Effect.Trigger) {
      case Trigger::Active:
      case Trigger::Haunt:
      case Trigger::Hand: return false;
      default: return true;
    }
  }
  return inWindow && action.Is<DuelAction::PlayCard>();
}

std::optional<std::string> SurfaceRules::ZoneMark(const ZoneAddress& address) {
  // Slots count from zero but marks from one, so army slot 0 gives "army1". Kinds other than army
  // and trap ignore the slot.
  const std::string slot = std::to_string(address.Slot() + 1);
  switch (address.Kind()) {
    case ZoneKind::Hand: return "hand";
    case ZoneKind::Army: return "army" + slot;
    case ZoneKind::TrapZone: return "trap" + slot;
    case ZoneKind::Legend: return "legend";
    case ZoneKind::Discard: return "archive";
    case ZoneKind::Exile: return "exile";
    case ZoneKind::Reserve: return "reserve";
    case ZoneKind::Arena: return "arena";
    default: return std::nullopt;
  }
}

std::optional<std::string> SurfaceRules::ZoneMarkResource(const ZoneAddress& address) {
  std::optional<std::string> mark = ZoneMark(address);
  if (!mark) return std::nullopt;
  return "Menus/zones/" + *mark;
}

bool SurfaceRules::ComesIn(const Offered& offered) {
  if (offered.Asking || offered.Items || offered.OrderedPick) return true;
  if (offered.Verdict) return true;
  // A pass by itself is not enough: it needs something beside it, automatic choosing turned off,
  // or Showing already set.
  return offered.Pass && (offered.Beside || !offered.AutoChoosing || offered.Showing);
}

SurfaceRules::Row SurfaceRules::Beside(const Sight& sight) {
  // A halted seat can neither be played nor conceded any more, so leaving is the one way out.
  if (sight.HasView && !sight.Watching)
    return sight.Tutorial || sight.Halted ? Row{.Leave = true} : Row{.Concede = true};
  // From here the seat is watching or there is no view. Without a view the row is empty unless in
  // a tutorial or halted.
  if (sight.HasView) return {.Leave = true, .Pace = sight.Replaying};
  return {.Leave = sight.Tutorial || sight.Halted};
}

bool SurfaceRules::FlagUp(const Concession& concession) {
  if (concession.Halted || !concession.Ongoing) return false;
  if (concession.Link != DuelLink::Healthy && concession.Link != DuelLink::Slow) return false;
  // A concession under way keeps the flag up even while Open is set, so it is tested first.
  // Otherwise Open lowers it, and failing that the previous answer stands.
  if (concession.Conceding) return true;
  return concession.Open ? false : concession.Was;
}

SurfaceRules::Look SurfaceRules::Folded(const Holding& holding) {
  Look look;
  look.CollapsedClass = holding.Collapsed;
  look.ItemsShown = holding.Items && !holding.Collapsed;
  // Collapsed is left out here, so the chevron stays while the rest is folded away.
  look.ChevronShown = holding.Items || holding.PassShown || holding.CancelShown;
  // Plain items show OK without further conditions, but an ordered pick or an open set also needs
  // ConfirmMultipleChoice. The actions row reads this result, so it has to be settled first.
  look.OkShown = (holding.Items || holding.OrderedPick) && !holding.Collapsed &&
                 ((!holding.OrderedPick && !holding.OpenSet) || holding.ConfirmMultipleChoice);
  look.ActionsShown =
      !holding.Collapsed && (look.OkShown || holding.PassShown || holding.CancelShown);
  // Both halves require an unfolded panel, so a collapsed one never takes the pointer.
  look.TakesPointer = look.ActionsShown || (holding.Items && !holding.Collapsed);
  return look;
}

}  // namespace quennath::presentation
