/*
 * Turns the game state into the views that players, spectators and all-seeing watchers receive.
 * Each public method picks a side builder, which decides how much of that side is visible, and
 * then passes the half-filled view through Completed for the turn, prompt, stack and battle. Card
 * details come from ViewOf, which hides nothing, so secrecy rests on which cards the side builders
 * hand to it. The state is read and not changed.
 */
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/game/battle.h"
#include "rules/game/choices.h"
#include "rules/game/game.h"
#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::CardView;
using wire::List;
using wire::PlayerId;
using wire::PromptSort;

// Declared ahead because ViewOf and ViewsOf call each other: a card's view contains the views of
// its equipment.
CardView ViewOf(const State& state, CardId card);

List<CardView> ViewsOf(const State& state, std::span<const CardId> cards) {
  std::vector<CardView> views;
  for (CardId card : cards) views.push_back(ViewOf(state, card));
  return views;
}

std::optional<CardView> SlotOf(const State& state, CardId card) {
  if (card == kNoCard) return std::nullopt;
  return ViewOf(state, card);
}

// Empty slots stay in the list as empty entries, so an entry's index is still the number of its
// slot.
List<std::optional<CardView>> SlotsOf(const State& state, std::span<const CardId> slots) {
  std::vector<std::optional<CardView>> views;
  for (CardId card : slots) views.push_back(SlotOf(state, card));
  return views;
}

List<wire::StatusInstance> StatusesOn(const State& state, Unit unit) {
  std::vector<wire::StatusInstance> statuses;
  for (const Status& status : state.Statuses) {
    if (status.On != unit) continue;
    statuses.push_back(
        {status.Name, status.Value, IdOf(status.Source), status.Order, status.Permanent});
  }
  return statuses;
}

// A share without a grant is printed on its source card. A granted one also says when it ends, and
// carries the source's name.
wire::ContributionSource SourceOf(const State& state, const Share& share) {
  if (!share.Granted) return wire::ContributionSource::PrintedOn{IdOf(share.Source)};
  return wire::ContributionSource::GrantedBy{std::string(state[share.Source].Definition->Name),
                                             share.Granted->ExpiresAfterTurn,
                                             share.Granted->EndsWithBattle, IdOf(share.Source)};
}

// Gives a card's name, subtypes and stats as they count now. Off the field a creature shows its
// printed numbers at full HP, and other cards show no stats.
wire::EffectiveView EffectiveOf(const State& state, CardId card) {
  const CardDefinition& printed = *state[card].Definition;
  wire::EffectiveView view{.Name = std::string(printed.Name), .Subtypes = printed.Tribes.Members()};
  if (!IsFielded(state, card)) {
    if (printed.IsCreature())
      view.Stats = {.Atk = printed.Atk, .MaxHp = printed.Hp, .CurrentHp = printed.Hp};
    return view;
  }
  std::vector<Share> shares;
  // Passing the list makes StatsOf also report the shares behind the totals, which become the
  // contributions.
  const Stats stats = StatsOf(state, card, &shares);
  std::vector<wire::StatContribution> contributions;
  for (const Share& share : shares) {
    contributions.push_back({SourceOf(state, share), share.Gives.Atk, share.Gives.MaxHp,
                             share.Gives.Abilities.Members()});
  }
  view.Stats = {stats.Atk, stats.MaxHp, stats.Hp, stats.Abilities.Members(), contributions};
  // This Poison comes from the computed stats, not from state.Statuses, so it is listed apart from
  // what StatusesOn finds.
  if (stats.HeldPoison > 0) {
    view.HeldStatuses = {{.Name = wire::StatusName::Poison,
                          .Value = stats.HeldPoison,
                          .Source = IdOf(stats.PoisonSource)}};
  }
  return view;
}

// Shows the card in full, even if it is a face-down trap: FaceDown is a mark and does not remove
// the definition. A caller that must keep a card secret must not send this view.
CardView ViewOf(const State& state, CardId card) {
  const Card& shown = state[card];
  // FaceDown and TurnSet have a meaning in the Trap Zone alone; elsewhere they are false and
  // empty.
  const bool isSet = shown.Where == Place::TrapZone;
  return {.Id = IdOf(card),
          .DefinitionId = {shown.Definition->Id},
          .Finish = shown.Finish,
          .Owner = shown.Owner,
          .Damage = shown.Damage,
          .AttachedEquipment = ViewsOf(state, EquipmentOn(state, card)),
          .FaceDown = isSet && !shown.Revealed,
          .TurnSet = isSet ? std::optional(shown.Since) : std::nullopt,
          .Statuses = StatusesOn(state, Unit::Of(card)),
          .Effective = EffectiveOf(state, card)};
}

// Creatures that have not attacked are left out of the attack counts, so a missing id means 0.
wire::CountersView CountersOf(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  std::map<wire::CardInstanceId, int> attacks;
  for (CardId creature : CreaturesOf(state, seat)) {
    if (state[creature].Attacks > 0) attacks[IdOf(creature)] = state[creature].Attacks;
  }
  std::vector<wire::EffectUsageView> uses;
  for (const EffectUse& use : side.Uses)
    uses.push_back({std::string(use.Definition->Name), use.EffectId});
  std::vector<std::string> facts;
  if (side.PlayedLegend) facts.emplace_back(kPlayedLegendFact);
  return {side.DeckOutDamage, side.WishesUsed, attacks, uses, side.Substitutions, facts};
}

// Holds what may be shown of a side to anyone. The Main Deck appears as a count, and hand, traps
// and reserve are left to the callers, which differ in how much of them they show.
wire::BoardView BoardOf(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  wire::BoardView board{.Hp = side.Hp,
                        .Army = SlotsOf(state, side.Army),
                        .LegendZone = SlotOf(state, side.Legend),
                        .Discard = ViewsOf(state, side.Discard),
                        .Exile = ViewsOf(state, side.Exile),
                        .MainDeckSize = side.MainDeck.Count(),
                        .Counters = CountersOf(state, seat),
                        .Statuses = StatusesOn(state, Unit::Of(seat)),
                        .MaxHp = side.MaxHp};
  // Without a running quest the Quest field stays empty.
  if (const auto& quest = side.RunningQuest) {
    board.Quest = {{state[quest->Card].Definition->Id}, {quest->Progress[0], quest->Progress[1]}};
  }
  return board;
}

// Gathers the revealed cards of the hand first and then those of the Nexus Deck.
List<CardView> RevealedOf(const State& state, PlayerId seat) {
  Pile revealed;
  for (const Pile* pile : {&state[seat].Hand, &state[seat].NexusDeck}) {
    for (CardId card : *pile) {
      if (state[card].Revealed) revealed.Add(card);
    }
  }
  return ViewsOf(state, revealed);
}

// Cards on offer go to the seat that must act, and just while it is deciding a Step. The other
// seat, a finished duel or another kind of decision gets an empty list.
List<CardView> ShownTo(const State& state, PlayerId seat) {
  if (state.IsOver() || state.ToAct != seat || state.Deciding != Decision::Step) return {};
  return ViewsOf(state, CardsOnOffer(state));
}

// The owner sees hand, traps, reserve and Nexus Deck in full, but the Main Deck still as a count,
// through BoardOf.
wire::OwnSideView OwnSideOf(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  std::vector<wire::ReserveCardView> reserve;
  for (CardId card : side.Reserve) reserve.push_back({ViewOf(state, card), state[card].Spent});
  return {BoardOf(state, seat), ViewsOf(state, side.Hand), SlotsOf(state, side.Traps), reserve,
          ViewsOf(state, side.NexusDeck)};
}

// Three answers are possible: an empty slot, a revealed trap with its card, or a hidden one that
// tells no more than that the slot is taken.
std::optional<wire::TrapSlotView> TrapSlotOf(const State& state, CardId trap) {
  if (trap == kNoCard) return std::nullopt;
  if (state[trap].Revealed) return wire::TrapSlotView::Known{ViewOf(state, trap)};
  return wire::TrapSlotView::Hidden{};
}

// Hidden zones become counts. A revealed card in hand is listed under Revealed and is still part
// of HandCount, so the two must not be added up.
wire::OpponentSideView OtherSideOf(const State& state, PlayerId seat) {
  const Side& side = state[seat];
  std::vector<std::optional<wire::TrapSlotView>> traps;
  for (CardId trap : side.Traps) traps.push_back(TrapSlotOf(state, trap));
  return {.Board = BoardOf(state, seat),
          .HandCount = side.Hand.Count(),
          .TrapZones = traps,
          .ReserveCount = side.Reserve.Count(),
          .FaceUpReserve = ViewsOf(state, ReserveOf(state, seat, true)),
          .NexusDeckCount = side.NexusDeck.Count(),
          .Revealed = RevealedOf(state, seat)};
}

// Joins the owner's full view of a side with what the side has revealed and what is being offered
// to it.
wire::OmniscientSideView WholeSideOf(const State& state, PlayerId seat) {
  return {OwnSideOf(state, seat), RevealedOf(state, seat), ShownTo(state, seat)};
}

// An open decision outranks a fight, and a fight outranks the moment. A Response during a battle
// therefore prompts as Window and not as Combat.
PromptSort PromptOf(const State& state) {
  switch (state.Deciding) {
    case Decision::Trigger:
    case Decision::Response: return PromptSort::Window;
    case Decision::Bounty: return PromptSort::Refund;
    case Decision::Step: return PromptOfChoice(state);
    case Decision::OfTheMoment: break;
  }
  if (state.Fight) return PromptSort::Combat;
  if (state.Now == Moment::ReturnStolen) return PromptSort::StealReturn;
  if (state.Now == Moment::HandLimit) return PromptSort::DiscardChoice;
  // Action is the settled state in which nothing is pending; the moments not handled above fall
  // under Turn.
  return state.Now == Moment::Action ? PromptSort::Settled : PromptSort::Turn;
}

// Must be called while state.Fight is set, as it is read without a test; Completed makes sure of
// that.
wire::BattleView BattleOf(const State& state) {
  const Battle& battle = *state.Fight;
  wire::BattleView view{.AttackingPlayer = state.Active,
                        .Attacker = IdOf(battle.Attacker),
                        .Blocker = IdOrNone(battle.Blocker),
                        .Step = state.Now == Moment::Equipping ? wire::BattleStep::Equipping
                                                               : wire::BattleStep::Resolving,
                        .FinishedEquipping = std::vector(battle.FinishedEquipping.begin(),
                                                         battle.FinishedEquipping.end()),
                        .Target = IdOrNone(battle.Target)};
  // Blocking replaces the step chosen above. Eligible blockers are listed if the battle has no
  // Target; otherwise the field stays unset.
  if (state.Now == Moment::Blocking) {
    view.Step = wire::BattleStep::Blocking;
    if (battle.Target == kNoCard) view.Eligible = IdsOf(BlockersOf(state).Eligible);
  }
  if (battle.Avenger) view.Delayed = {wire::BattleMoment::AfterDamage};
  return view;
}

/// Fills in what the three views have in common.
template <class View>
View Completed(const State& state, View view) {
  // The view arrives with its own sides filled in, and the template needs just the shared field
  // names to exist in each view type.
  view.TurnNumber = state.Turn;
  view.Phase = state.Phase;
  view.ActivePlayer = state.Active;
  view.Result = ResultOf(state);
  view.Arena = SlotOf(state, state.Arena);
  // In a finished duel nobody is to act, so prompt, window, stack and battle keep their defaults.
  if (state.IsOver()) return view;
  view.ToAct = state.ToAct;
  view.Prompt = PromptOf(state);
  if (const auto& window = state.OpenWindow)
    view.Window = {window->Step, window->Priority, window->Passes};
  std::vector<wire::Resolvable> stack;
  // The entries keep the order that they have in state.Stack.
  for (const Entry& entry : state.Stack) stack.push_back(PendingOf(entry));
  view.Stack = stack;
  if (state.Fight) view.Battle = BattleOf(state);
  // The flag is looked up for the active player alone, since it is that player's turn that will
  // end.
  if (state[state.Active].WinsAtEndOfTurn)
    view.PendingDuelResults = {{state.Active, wire::DuelResult::Win}};
  return view;
}

}  // namespace

// The viewer's own side is open, while the other side goes through OtherSideOf and keeps its
// secrets.
wire::PlayerView Game::View(PlayerId seat) const {
  return Completed(state_, wire::PlayerView{.Viewer = seat,
                                            .Own = OwnSideOf(state_, seat),
                                            .Opponent = OtherSideOf(state_, Other(seat))});
}

// Kept apart from View, which does not carry the cards on offer.
wire::ControllerReveal Game::Revealed(PlayerId seat) const { return {seat, ShownTo(state_, seat)}; }

// Both sides are built as an opponent would see them, so a spectator sees neither hand, and the
// seat decides no more than which side is Near.
wire::SpectatorView Game::Spectate(PlayerId seat) const {
  return Completed(state_, wire::SpectatorView{.Seat = seat,
                                               .Near = OtherSideOf(state_, seat),
                                               .Far = OtherSideOf(state_, Other(seat))});
}

// Both sides are shown in full. Replay takes its frames from this view.
wire::OmniscientView Game::Omniscient(PlayerId seat) const {
  return Completed(state_, wire::OmniscientView{.Seat = seat,
                                                .Near = WholeSideOf(state_, seat),
                                                .Far = WholeSideOf(state_, Other(seat))});
}

}  // namespace quennath::rules
