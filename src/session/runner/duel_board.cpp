/*
 * Writes views, offers, questions, actions and options as plain text. The `TextOf` overloads give
 * a piece of text without a line feed, and `Row`, `Head`, `Middle`, `Totals`, `Field` and `Piles`
 * join such pieces into finished lines, which `Render` strings together. Unions are tried one
 * alternative after another; most chains end in `KindOf`, so a kind without wording of its own
 * still prints its name. Nothing is kept between calls.
 */
#include "session/runner/duel_board.h"

#include <cstddef>
#include <string_view>

#include <fmt/format.h>

#include "wire/card_views.h"
#include "wire/duel_basics.h"
#include "wire/pending.h"

namespace quennath::session {
namespace {

using wire::DuelAction;
using wire::OfferedOption;

// Stands for an empty slot and for a union that holds no alternative.
constexpr const char* kAbsent = "-";

template <class Union>
std::string KindOf(const Union& value) {
  return value ? std::string(value.KindName()) : kAbsent;
}

template <class Value>
std::string OrNobody(const std::optional<Value>& value) {
  return value ? wire::Print(*value) : "nobody";
}

// Attack, then current of maximum hit points: a card named Ash with 3, 2 and 4 gives `Ash [3/2 of
// 4]`. A face without stats is its name alone.
std::string TextOf(const wire::EffectiveView& face) {
  if (!face.Stats) return face.Name;
  return fmt::format("{} [{}/{} of {}]", face.Name, face.Stats->Atk, face.Stats->CurrentHp,
                     face.Stats->MaxHp);
}

// The parts keep a fixed order and missing ones leave no gap. Card 12 of definition 7, with the
// face above and a status `guard` of 2, gives `#12 Ash [3/2 of 4] (7) guard=2`. Attached equipment
// follows, each piece after a plus sign.
std::string TextOf(const wire::CardView& card) {
  std::string text = fmt::format("#{}", card.Id);
  if (card.FaceDown) text += " face-down";
  if (card.Effective) text += " " + TextOf(*card.Effective);
  text += fmt::format(" ({})", card.DefinitionId);
  for (const auto& status : card.Statuses) text += fmt::format(" {}={}", status.Name, status.Value);
  for (const auto& equipment : card.AttachedEquipment) text += " +" + TextOf(equipment);
  return text;
}

// Any slot that is not `Known` reads `set`, which tells that something lies there but not what.
std::string TextOf(const wire::TrapSlotView& slot) {
  const auto* known = slot.As<wire::TrapSlotView::Known>();
  return known ? TextOf(known->Card) : "set";
}

template <class Occupant>
std::string TextOf(const std::optional<Occupant>& slot) {
  // The occupant types belong to `wire`, so argument-dependent lookup does not search this
  // namespace. A `TextOf` overload for an occupant must therefore be declared above this template.
  return slot ? TextOf(*slot) : kAbsent;
}

std::string TextOf(const wire::UnitRef& unit) {
  if (const auto* card = unit.As<wire::UnitRef::OfCard>()) return fmt::format("#{}", card->Card);
  if (const auto* player = unit.As<wire::UnitRef::OfPlayer>()) return wire::Name(player->Player);
  return KindOf(unit);
}

// Targets follow in list order: effect 2 of card 9 aimed at cards 4 and 6 gives `effect 2 of #9 ->
// #4 -> #6`. Other kinds of entry print their kind alone.
std::string TextOf(const wire::Resolvable& entry) {
  const auto* effect = entry.As<wire::Resolvable::PendingEffect>();
  if (!effect) return KindOf(entry);
  std::string text = fmt::format("effect {} of #{}", effect->EffectId, effect->Card);
  for (const auto& target : effect->Targets) text += " -> " + TextOf(target);
  return text;
}

std::string TextOf(const wire::GameResult& result) {
  if (const auto* won = result.As<wire::GameResult::Won>())
    return fmt::format("{} won", won->Player);
  // Whatever is neither a win nor a draw reads as ongoing.
  return result.Is<wire::GameResult::Draw>() ? "a draw" : "ongoing";
}

std::string TextOf(std::string_view verb, const wire::PendingTrigger& trigger) {
  return fmt::format("{} {} effect {}", verb, trigger.CardName, trigger.EffectId);
}

template <class Entry>
std::string Row(std::string_view heading, const wire::List<Entry>& entries) {
  // An empty list leaves the heading alone on its line. As with the slots above, the overload for
  // an entry type has to be declared before this template.
  std::string text(heading);
  for (const Entry& entry : entries) text += " " + TextOf(entry);
  return text + '\n';
}

std::string Head(const wire::PlayerView& view) {
  return fmt::format("turn {}  phase {}  active {}  viewer {}  to act {}\nresult {}\n",
                     view.TurnNumber, view.Phase, view.ActivePlayer, view.Viewer,
                     OrNobody(view.ToAct), TextOf(view.Result));
}

/// What belongs to neither side, as far as there is any.
std::string Middle(const wire::PlayerView& view) {
  // Each part adds its line just when it is present, so a view with no prompt, window, battle,
  // arena or stack gives an empty string and no blank line.
  std::string text;
  if (view.Prompt) text += fmt::format("prompt {}\n", *view.Prompt);
  if (const auto& window = view.Window) {
    text += fmt::format("window {}, priority {}, passes {}\n", window->Step, window->Priority,
                        window->Passes);
  }
  if (const auto& battle = view.Battle) {
    text += fmt::format("battle {}: {} attacking, blocked by {}\n", battle->Step, battle->Attacker,
                        OrNobody(battle->Blocker));
  }
  if (view.Arena) text += fmt::format("arena {}\n", TextOf(*view.Arena));
  // The number is the position in the view's list, starting at 0.
  for (std::size_t index = 0; index < view.Stack.size(); ++index)
    text += fmt::format("stack {} {}\n", index, TextOf(view.Stack[index]));
  return text;
}

// One `Count` type serves all three numbers, so they must share a type at each call. Own zones
// pass the sizes of their lists, while the opponent's pass the counts that the view carries.
template <class Count>
std::string Totals(std::string_view who, const wire::BoardView& board, Count hand, Count reserve,
                   Count nexusDeck) {
  return fmt::format("{}: {} hp, {} in deck, {} in hand, {} in reserve, {} in the Nexus deck\n",
                     who, board.Hp, board.MainDeckSize, hand, reserve, nexusDeck);
}

std::string Field(const wire::BoardView& board) {
  return fmt::format("  legend {}\n", TextOf(board.LegendZone)) + Row("  army", board.Army);
}

std::string Piles(const wire::BoardView& board) {
  return fmt::format("  discard {}, exile {}\n", board.Discard.size(), board.Exile.size());
}

std::string Side(const wire::OwnSideView& side) {
  return Totals("you", side.Board, side.Hand.size(), side.Reserve.size(), side.NexusDeck.size()) +
         Field(side.Board) + Row("  traps", side.TrapZones) + Row("  hand", side.Hand) +
         Piles(side.Board);
}

// There is no hand row here: this side gives its hand as a count, which `Totals` has already
// printed.
std::string Side(const wire::OpponentSideView& side) {
  return Totals("them", side.Board, side.HandCount, side.ReserveCount, side.NexusDeckCount) +
         Field(side.Board) + Row("  traps", side.TrapZones) + Piles(side.Board);
}

}  // namespace

std::string DuelBoard::Render(const wire::PlayerView& view,
                              const std::optional<wire::ControllerReveal>& reveal) {
  std::string text = Head(view) + Middle(view) + Side(view.Own) + Side(view.Opponent);
  if (reveal) text += Row(fmt::format("revealed to {}:", reveal->Controller), reveal->Cards);
  return text;
}

std::string DuelBoard::Render(const ActionOffer& offer) {
  std::string text = fmt::format("{} may, at revision {}:\n", offer.Player(), offer.Revision());
  // `OfferedAction` does not expose its ordinal, so the loop counts for itself. `Actions` lists
  // from 0 in the offer's order, so the printed number is the index that `At` takes.
  for (int index = 0; const OfferedAction& entry : offer.Actions())
    text += fmt::format("  {}) {}\n", index++, Render(entry.Action()));
  return text;
}

std::string DuelBoard::Render(const QuestionOffer& question) {
  const wire::OfferedQuestion& asked = question.Question();
  std::string text = fmt::format("{} asks {}:\n", asked.Stage, KindOf(asked.Asks));
  // Here the entry tells its own ordinal, again the index that an agent answers with.
  for (const OfferedAnswer& entry : question.Options())
    text += fmt::format("  {}) {}\n", entry.Ordinal(), Render(entry.Option()));
  return text;
}

// Names the card, branch or order for the kinds that need it to be told apart. The rest, such as
// passing or conceding, fall through to the kind's name.
std::string DuelBoard::Render(const DuelAction& action) {
  if (const auto* play = action.As<DuelAction::PlayCard>())
    return fmt::format("play #{}", play->Card);
  if (const auto* attack = action.As<DuelAction::Attack>())
    return fmt::format("attack with #{}", attack->Attacker);
  if (const auto* block = action.As<DuelAction::Block>())
    return fmt::format("block with #{}", block->Blocker);
  if (const auto* equip = action.As<DuelAction::Equip>())
    return fmt::format("equip #{}", equip->Equipment);
  if (const auto* set = action.As<DuelAction::SetTrap>()) return fmt::format("set #{}", set->Card);
  // The three trigger-like actions share the two-argument `TextOf`, so they differ in the verb
  // alone: `fire Ash effect 1` against `decline Ash effect 1`.
  if (const auto* fire = action.As<DuelAction::FireTrigger>()) return TextOf("fire", fire->Trigger);
  if (const auto* decline = action.As<DuelAction::DeclineTrigger>())
    return TextOf("decline", decline->Trigger);
  if (const auto* use = action.As<DuelAction::UseQuickEffect>()) return TextOf("use", use->Effect);
  if (const auto* order = action.As<DuelAction::ChooseTurnOrder>())
    return order->GoFirst ? "go first" : "go second";
  if (const auto* branch = action.As<DuelAction::ChooseBranch>())
    return fmt::format("take branch {}", branch->Branch);
  return KindOf(action);
}

std::string DuelBoard::Render(const OfferedOption& option) {
  if (const auto* named = option.As<OfferedOption::NamedCard>())
    return fmt::format("#{}", named->Card);
  if (const auto* named = option.As<OfferedOption::NamedPlayer>()) return wire::Name(named->Player);
  if (const auto* named = option.As<OfferedOption::NamedPosition>())
    return fmt::format("position {}", named->Position);
  // Gives the kind alone and does not call `Render` on the action, so an attack offered as an
  // option does not show its attacker's number.
  if (const auto* named = option.As<OfferedOption::NamedAction>()) return KindOf(named->Action);
  // A bare number, easily mistaken for the ordinal before it: `  0) 3` is option 0, which stands
  // for the count 3.
  if (const auto* counted = option.As<OfferedOption::Counted>())
    return std::to_string(counted->Value);
  return KindOf(option);
}

}  // namespace quennath::session
