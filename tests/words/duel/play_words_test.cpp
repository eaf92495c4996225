/*
 * Checks the label and detail given to an action or an answer. Action words what a player may do,
 * while Option words an answer in the light of the question it replies to, so the same counted
 * value can become a slot, a cost or a number of draws. Both take names from a FakeBoard on which
 * cards 7 and 8 are shown. The last tests change the board's redirected effect and its viewer to
 * reach the wording that depends on them.
 */
#include "words/duel/play_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "fake_board.h"

namespace quennath::words {
namespace {

using wire::Asking;
using wire::CardKind;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PendingAction;
using wire::PlayerId;
using wire::UnitRef;

/// Card 7 is a creature in the viewer's hand, 8 prints two Passive effects; any other card is not
/// shown face up.
FakeBoard Board() {
  FakeBoard board;
  // The rules text has a plain line first, then an Entrance effect broken over two lines, then a
  // Haunt effect. This tests that an effect's text is joined with a space and stops at the next
  // tag.
  board.Put(7, "Wild Boar",
            Printed(CardKind::Creature, 2, wire::ResourceType::Mana,
                    "Charge.\n<ENTRANCE> Deal 1 damage\nto each foe.\n<HAUNT> Draw 1 card.",
                    wire::CreatureStats{
                        .BaseAtk = 3, .BaseMaxHp = 2, .Subtypes = {wire::Subtype::Beast}}),
            wire::ZoneRef::Hand{.Player = PlayerId::One});
  // Two effects under one tag make it unclear which of them a Passive trigger means, so no effect
  // text is expected for it.
  board.Put(
      8, "Twin Idol",
      Printed(CardKind::Arena, 1, wire::ResourceType::Gold, "<PASSIVE> One.\n<PASSIVE> Two."));
  return board;
}

// "Ghost Hound" is the name carried by the trigger itself. It shows up just where the board does
// not show the card: a trigger on card 9 uses it, one on card 7 says Wild Boar.
wire::PendingTrigger Trigger(int card, wire::Trigger trigger, bool mandatory) {
  return {.Card = {card}, .CardName = "Ghost Hound", .Trigger = trigger, .Mandatory = mandatory};
}

// The summary, a dash and the first line of rules text. The ellipsis is there because more lines
// follow "Charge."
constexpr auto kBoar = "Creature · 2 Mana · 3/2 Beast — Charge. \u2026";

TEST(PlayWords, WordsEveryKindOfAction) {
  // Take and Decline become the labels of the two actions; without them the labels are "Approve"
  // and "Deny". Ask is not used in either label.
  const wire::OptionalWords asked{
      .Ask = "Sacrifice a creature?", .Take = "Sacrifice", .Decline = "Keep it"};
  // An unshown card leaves the detail empty. For a trigger, a single matching effect supplies the
  // detail, even when the trigger is mandatory. Otherwise a mandatory trigger says so, as with
  // card 8's two Passive effects, and an optional one says nothing, as with Battle, which card 7
  // does not print. Branches count from 0, so branch 0 reads "option 1" unless it has words of its
  // own. Cards played from the hand are named in the order given, and an empty list means playing
  // none.
  const std::vector<std::pair<DuelAction, Wording>> cases{
      {DuelAction::PlayCard{.Card = {7}}, {"Play Wild Boar", kBoar}},
      {DuelAction::PlayCard{.Card = {9}}, {"Play a face-down card", ""}},
      {DuelAction::Attack{.Attacker = {7}}, {"Attack with Wild Boar", kBoar}},
      {DuelAction::Attack{.Attacker = {7}, .Target = {{9}}},
       {"Attack the Frozen a face-down card with Wild Boar", kBoar}},
      {DuelAction::Attack{.Attacker = {9}, .Target = {{7}}},
       {"Attack the Frozen Wild Boar with a face-down card", ""}},
      {DuelAction::Block{.Blocker = {9}}, {"Block with a face-down card", ""}},
      {DuelAction::Equip{.Equipment = {9}}, {"Equip a face-down card", ""}},
      {DuelAction::SetTrap{.Card = {9}}, {"Set a face-down card face-down", ""}},
      {DuelAction::FireTrigger{.Trigger = Trigger(7, wire::Trigger::Entrance, true)},
       {"Fire Wild Boar's Entrance effect", "Deal 1 damage to each foe."}},
      {DuelAction::DeclineTrigger{.Trigger = Trigger(9, wire::Trigger::Haunt, true)},
       {"Decline Ghost Hound's Haunt effect", "this trigger is mandatory"}},
      {DuelAction::UseQuickEffect{.Effect = Trigger(9, wire::Trigger::Active, false)},
       {"Use Ghost Hound's Active effect", ""}},
      {DuelAction::FireTrigger{.Trigger = Trigger(8, wire::Trigger::Passive, true)},
       {"Fire Twin Idol's Passive effect", "this trigger is mandatory"}},
      {DuelAction::FireTrigger{.Trigger = Trigger(7, wire::Trigger::Battle, false)},
       {"Fire Wild Boar's Battle effect", ""}},
      {DuelAction::EndPhase{}, {"End the phase", ""}},
      {DuelAction::Pass{},
       {"Pass", "take no action; a response window closes when both players pass in a row"}},
      {DuelAction::TakeOptionalStep{.Words = asked}, {"Sacrifice", ""}},
      {DuelAction::TakeOptionalStep{}, {"Approve", ""}},
      {DuelAction::DeclineOptionalStep{.Words = asked}, {"Keep it", ""}},
      {DuelAction::DeclineOptionalStep{}, {"Deny", ""}},
      {DuelAction::TakeFoundCard{}, {"Take one of the found cards", ""}},
      {DuelAction::DeclineFoundCard{.UpTo = true}, {"Cancel", ""}},
      {DuelAction::DeclineFoundCard{}, {"Take none of them", ""}},
      {DuelAction::TakeScriedCard{}, {"Add one of the revealed cards to your hand", ""}},
      {DuelAction::ReorderRevealedCards{},
       {"Put the revealed cards back in any order",
        "you choose where each one goes, one place at a time"}},
      {DuelAction::PickCardsInOrder{},
       {"Choose cards from your Main Deck to put on top, in order",
        "the first you choose ends up on top, and the rest of the deck is shuffled"}},
      {DuelAction::Interrupt{}, {"Choose the action to counter or redirect", ""}},
      {DuelAction::ChooseBranch{.Branch = 0}, {"Resolve the card's option 1", ""}},
      {DuelAction::ChooseBranch{.Branch = 2, .Words = "Recycle"}, {"Recycle", ""}},
      {DuelAction::ChooseDiscard{}, {"Choose a card to discard", ""}},
      {DuelAction::ChoosePassOn{}, {"Choose a creature to pass it on to", ""}},
      {DuelAction::ChooseHandPlays{}, {"Play none of them", ""}},
      {DuelAction::ChooseHandPlays{.Cards = {{7}, {9}, {8}}},
       {"Play Wild Boar, a face-down card, Twin Idol from your hand", ""}},
      {DuelAction::ChooseRefund{}, {"Accept Bounty", ""}},
      {DuelAction::ReturnStolenCreature{}, {"Take the stolen creature back", ""}},
      {DuelAction::ChooseTurnOrder{.GoFirst = true}, {"Go first", ""}},
      {DuelAction::ChooseTurnOrder{.GoFirst = false}, {"Go second", ""}},
      {DuelAction::MulliganHand{},
       {"Mulligan", "put this hand on the bottom of your deck and draw the same number of cards"}},
      {DuelAction::KeepHand{}, {"Keep this hand", ""}},
      {DuelAction::DrawCompensation{}, {"Take the compensation draw", ""}},
      {DuelAction::FinishSettingTraps{}, {"Set no more traps", ""}},
      {DuelAction::LetAttackThrough{}, {"Let the attack through unblocked", ""}},
      {DuelAction::FinishEquipping{}, {"Equip nothing further", ""}},
      {DuelAction::Concede{}, {"Concede the duel", ""}},
  };
  const FakeBoard board = Board();
  // The kind of action is streamed on failure to identify the row, since labels such as "Cancel"
  // do not say which action they came from.
  for (const auto& [action, wording] : cases)
    EXPECT_EQ(PlayWords::Action(action, board), wording) << action.KindName();
}

TEST(PlayWords, WordsAnswersByWhatTheyNameAndWhatTheQuestionAsks) {
  // A default question gives no context, so a counted answer stays a bare number: 4 is said as
  // "4".
  const Asking none;
  // Two alternatives, so the values 0 and 1 pick a cost. The values 2 and -1 lie outside the list
  // and are said as plain numbers instead of being looked up.
  const Asking costArm =
      Asking::CostArm{.Requirement = {.Alternatives = {wire::Cost::PayHp{.Amount = 3},
                                                       wire::Cost::DiscardCards{.Count = 2}}}};
  // Slots count from 0 and are said from 1, so value 2 reads "Slot 3", while draws are said as
  // they are. Paying HP has separate wordings for 0, 1 and more. A label starts with a capital
  // even when the name inside it would not, as in "A face-down card". The flip answer wraps card 7
  // but reads just "Flip".
  const std::vector<std::tuple<OfferedOption, Asking, Wording>> cases{
      {OfferedOption::NamedCard{.Card = {7}}, none, {"Wild Boar", "Creature · 2 Mana · 3/2 Beast"}},
      {OfferedOption::NamedCard{.Card = {9}}, none, {"A face-down card", ""}},
      {OfferedOption::NamedPlayer{.Player = PlayerId::One}, none, {"You", ""}},
      {OfferedOption::NamedPlayer{.Player = PlayerId::Two}, none, {"Your opponent", ""}},
      {OfferedOption::NamedPosition{.Position = 0}, none, {"Target 1 of the effect", ""}},
      {OfferedOption::NamedAction{.Action = PendingAction::Attack{.Attacker = {7}}},
       none,
       {"The attack by Wild Boar", ""}},
      {OfferedOption::NamedAction{.Action = PendingAction::Play{.Card = {9}}},
       none,
       {"The play of a face-down card", ""}},
      {OfferedOption::NamedAction{.Action = PendingAction::Effect{.Entry = {.Card = {8}}}},
       none,
       {"The waiting effect of Twin Idol on the stack", ""}},
      {OfferedOption::Counted{.Value = 0}, Asking::ArmySlot{}, {"Slot 1", ""}},
      {OfferedOption::Counted{.Value = 2}, Asking::TrapZone{}, {"Slot 3", ""}},
      {OfferedOption::Counted{.Value = 1}, Asking::CompensationDraws{}, {"1 draw", ""}},
      {OfferedOption::Counted{.Value = 2}, Asking::CompensationDraws{}, {"2 draws", ""}},
      {OfferedOption::Counted{.Value = 0}, Asking::CompensationDraws{}, {"0 draws", ""}},
      {OfferedOption::Counted{.Value = 0}, costArm, {"Pay 3 HP", ""}},
      {OfferedOption::Counted{.Value = 1}, costArm, {"Discard 2 cards", ""}},
      {OfferedOption::Counted{.Value = 2}, costArm, {"2", ""}},
      {OfferedOption::Counted{.Value = -1}, costArm, {"-1", ""}},
      {OfferedOption::Counted{.Value = 0},
       Asking::PaymentSubstitution{},
       {"Pay no HP", "flip Reserve cards for the whole cost"}},
      {OfferedOption::Counted{.Value = 1},
       Asking::PaymentSubstitution{},
       {"Pay HP for 1 resource", "one fewer Reserve card flips"}},
      {OfferedOption::Counted{.Value = 3},
       Asking::PaymentSubstitution{},
       {"Pay HP for 3 resources", "3 fewer Reserve cards flip"}},
      {OfferedOption::Counted{.Value = 4}, Asking::VariableValue{}, {"4", ""}},
      {OfferedOption::Counted{.Value = 4}, none, {"4", ""}},
      {OfferedOption::Counted{.Value = 0},
       Asking::RedirectedTarget{},
       {"Target 1 of the effect", ""}},
      {OfferedOption::Flip{OfferedOption::NamedCard{.Card = {7}}, 2}, none, {"Flip", ""}},
  };
  // The viewer defaults to player One, which is why player One reads "You" and player Two "Your
  // opponent". No effect is being redirected here, so a position can be worded only by its number.
  const FakeBoard board = Board();
  for (const auto& [option, asks, wording] : cases)
    EXPECT_EQ(PlayWords::Option(option, asks, board), wording) << option << " " << asks;
}

TEST(PlayWords, NamesTheTargetsOfTheEffectBeingRedirected) {
  FakeBoard board = Board();
  // The targets mix an unshown card, a player and a shown card, so that a position has to be
  // resolved through the board and the viewer as well as the list.
  board.Redirected = wire::Resolvable::PendingEffect{
      .Card = {7},
      .Targets = {UnitRef::OfCard{.Card = {9}}, UnitRef::OfPlayer{.Player = PlayerId::Two},
                  UnitRef::OfCard{.Card = {8}}}};
  const std::string of = "a target of Wild Boar's effect";
  // Positions 0 to 2 index the three targets and name the effect in the detail. Positions 3 and -1
  // fall outside and go back to the numbered wording, one higher than the position, with an empty
  // detail.
  const std::vector<std::pair<int, Wording>> cases{{0, {"A face-down card", of}},
                                                   {1, {"Your opponent", of}},
                                                   {2, {"Twin Idol", of}},
                                                   {3, {"Target 4 of the effect", ""}},
                                                   {-1, {"Target 0 of the effect", ""}}};
  for (const auto& [position, wording] : cases) {
    EXPECT_EQ(PlayWords::Option(OfferedOption::NamedPosition{.Position = position}, {}, board),
              wording)
        << position;
    // The same position can arrive as a plain count when the question is about a redirected
    // target. It must read exactly as the named position does, so one expected wording serves both
    // checks.
    EXPECT_EQ(PlayWords::Option(OfferedOption::Counted{.Value = position},
                                Asking::RedirectedTarget{}, board),
              wording)
        << position;
  }
}

TEST(PlayWords, ANamedSeatNeedsABoardThatWasShownAView) {
  FakeBoard board = Board();
  // Clearing the seat makes Viewer() throw. Without a viewer there is no telling "You" from "Your
  // opponent", so the failure has to reach the caller instead of a guess.
  board.Seat.reset();
  EXPECT_THROW(PlayWords::Option(OfferedOption::NamedPlayer{.Player = PlayerId::One}, {}, board),
               InvalidOperationError);
  // Naming a card does not need the viewer, so the same board still answers here.
  EXPECT_EQ(PlayWords::Option(OfferedOption::NamedCard{.Card = {9}}, {}, board).Label,
            "A face-down card");
}

}  // namespace
}  // namespace quennath::words
