/*
 * Checks the sentences that tell a player what is expected: Expected condenses the actions of an
 * offer into one line, and Asked words a single question. The tables map lists of actions or
 * questions to whole sentences. A shared FakeBoard supplies names and standing zones, which decide
 * details such as whether a card is played from the hand, and some checks pass no board at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_board.h"
#include "session/offers.h"
#include "words/duel/play_words.h"

namespace quennath::words {
namespace {

using wire::Asking;
using wire::CardKind;
using wire::DuelAction;
using wire::PlayerId;
using Arms = std::vector<DuelAction>;

/// Cards 7 and 8 stand in the viewer's hand, 6 in its army.
FakeBoard Board() {
  FakeBoard board;
  const auto creature = Printed(CardKind::Creature, 1, wire::ResourceType::Mana);
  board.Put(7, "Wild Boar", creature, wire::ZoneRef::Hand{.Player = PlayerId::One});
  board.Put(8, "Stone Imp", creature, wire::ZoneRef::Hand{.Player = PlayerId::One});
  board.Put(6, "Ash Wolf", creature, wire::ZoneRef::Army{.Player = PlayerId::One});
  // Stands in the other player's hand, while the board's viewer defaults to player One. Playing it
  // must therefore not read as "from your hand".
  board.Put(5, "Far Imp", creature, wire::ZoneRef::Hand{.Player = PlayerId::Two});
  return board;
}

TEST(Expected, JoinsTheClausesOfAnOfferAsAlternatives) {
  // The question starts in lower case on purpose: the sentence expected below starts with a
  // capital, so the wording has to raise the first letter.
  const wire::OptionalWords words{.Ask = "sacrifice a creature?", .Take = "Yes", .Decline = "No"};
  // UpTo decides how declining is worded: true gives "cancel", false gives "none of them". When
  // both are offered, "cancel" wins.
  const auto found = [](bool upTo) { return DuelAction::DeclineFoundCard{.UpTo = upTo}; };
  // Actions of the same kind merge, so playing 7 and 8 gives one clause. "From your hand" needs
  // all the played cards in the viewer's hand: adding card 6 from the army, or naming unshown card
  // 9, drops it. Two clauses are joined by "or", longer lists also by commas. Conceding is not
  // mentioned, and an offer of nothing else gives no sentence. The order of clauses is fixed, not
  // taken from the offer: the mulligan is listed first but said second.
  const std::vector<std::pair<Arms, std::optional<std::string>>> cases{
      {{DuelAction::PlayCard{.Card = {7}}, DuelAction::PlayCard{.Card = {8}},
        DuelAction::Attack{.Attacker = {6}}, DuelAction::EndPhase{}, DuelAction::Pass{},
        DuelAction::Concede{}},
       "Play a card from your hand, attack with a creature, end the phase, or pass"},
      {{DuelAction::PlayCard{.Card = {7}}, DuelAction::PlayCard{.Card = {6}}, DuelAction::Pass{}},
       "Play a card or pass"},
      {{DuelAction::PlayCard{.Card = {5}}}, "Play a card"},
      {{DuelAction::PlayCard{.Card = {9}}}, "Play a card"},
      {{DuelAction::Pass{}, DuelAction::Concede{}}, "There is nothing to do but pass"},
      {{DuelAction::Concede{}}, std::nullopt},
      {{}, std::nullopt},
      {{DuelAction::MulliganHand{}, DuelAction::KeepHand{}}, "Keep this hand or mulligan it"},
      {{DuelAction::MulliganHand{}}, "Mulligan this hand"},
      {{DuelAction::ChooseTurnOrder{.GoFirst = true}, DuelAction::ChooseTurnOrder{}},
       "Choose whether to go first or second"},
      {{found(true)}, "Cancel"},
      {{DuelAction::TakeFoundCard{}, found(true), found(false)},
       "Take one of the found cards or cancel"},
      {{DuelAction::TakeFoundCard{}, found(false)}, "Take one of the found cards or none of them"},
      {{found(false)}, "Take none of the found cards"},
      {{DuelAction::TakeOptionalStep{}, DuelAction::DeclineOptionalStep{.Words = words}},
       "Sacrifice a creature?"},
      {{DuelAction::TakeOptionalStep{}, DuelAction::DeclineOptionalStep{}}, "Approve or deny"},
      {{DuelAction::DeclineOptionalStep{}}, "Deny"},
      {{DuelAction::FireTrigger{}, DuelAction::DeclineTrigger{}, DuelAction::Pass{}},
       "Fire a waiting trigger or pass"},
      {{DuelAction::DeclineTrigger{}}, "Fire a waiting trigger"},
      {{DuelAction::SetTrap{}, DuelAction::FinishSettingTraps{}},
       "Set a trap face-down or set no more"},
      {{DuelAction::FinishEquipping{}}, "Equip nothing further"},
      {{DuelAction::Equip{}}, "Equip a creature for the battle"},
      {{DuelAction::ChooseBranch{}, DuelAction::DrawCompensation{}, DuelAction::UseQuickEffect{},
        DuelAction::Interrupt{}},
       "Take the compensation draw, choose which of the card's options happens, use a fast "
       "effect, or choose the action your card counters or redirects"},
      {{DuelAction::ChooseHandPlays{}, DuelAction::ChooseRefund{},
        DuelAction::ReturnStolenCreature{}, DuelAction::ChooseDiscard{},
        DuelAction::ChoosePassOn{}},
       "Choose a card to discard, choose a creature to pass it on to, choose which cards to play "
       "from your hand, accept Bounty, or take the stolen creature back"},
      {{DuelAction::PickCardsInOrder{}, DuelAction::ReorderRevealedCards{},
        DuelAction::TakeScriedCard{}},
       "Add one of the revealed cards to your hand, put the revealed cards back in any order, or "
       "choose cards from your Main Deck to put on top, in order"},
  };
  const FakeBoard board = Board();
  for (const auto& [arms, said] : cases) EXPECT_EQ(PlayWords::Expected(arms, &board), said);
}

TEST(Expected, NamesTheAttackToBlockWhenABattleIsOn) {
  FakeBoard board = Board();
  // Letting the attack through is listed first, yet the sentence starts with the block.
  const Arms both{DuelAction::LetAttackThrough{}, DuelAction::Block{.Blocker = {6}}};
  EXPECT_EQ(PlayWords::Expected(both, &board), "Block the attack or let it through");
  // The attacker's name comes from the board's current battle, not from the offered actions, so
  // the same list now gives a longer sentence.
  board.Attacking = wire::CardInstanceId{5};
  EXPECT_EQ(PlayWords::Expected(both, &board), "Block the attack by Far Imp or let it through");
  // An attacker that is not shown face up is still mentioned, as a face-down card.
  board.Attacking = wire::CardInstanceId{9};
  EXPECT_EQ(PlayWords::Expected(Arms{DuelAction::LetAttackThrough{}}, &board),
            "Let the attack by a face-down card through");
  // With no board there is no battle to read, so the attacker is left out.
  EXPECT_EQ(PlayWords::Expected(Arms{DuelAction::Block{}}, nullptr), "Block the attack");
}

TEST(Expected, ReadsEveryActionOfAnOffer) {
  // Goes through a real offer instead of a bare list, to check that this overload reads the
  // actions alike: the play and the phase end are worded and the concession is dropped.
  const auto offer = session::ActionOffer::Make(
      4, PlayerId::One,
      {DuelAction::PlayCard{.Card = {7}}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  EXPECT_EQ(PlayWords::Expected(*offer, Board()), "Play a card from your hand or end the phase");
  // Card 7 is in the hand on the shared board, but with a null board its zone is unknown, so the
  // hand is not claimed.
  EXPECT_EQ(PlayWords::Expected(Arms{DuelAction::PlayCard{.Card = {7}}}, nullptr), "Play a card");
}

TEST(Asked, SaysWhatEachKindOfQuestionAsks) {
  using wire::OfferedChoice;
  // Wraps a filter as the target slot of a payload choice, so that the rows below differ in the
  // filter alone.
  const auto target = [](wire::TargetFilter filter) {
    return Asking::PayloadChoice{.Slot =
                                     OfferedChoice::Target{.Spec = {.Filter = std::move(filter)}}};
  };
  // Some questions carry a second part after a dash: the filter's words for a target, the cost's
  // words for a cost card. An empty filter still gets its fallback text, and a payload choice
  // without a slot is reduced to "Choose". Position is said as given, so 2 of 3 reads "card 2 of
  // 3" with nothing added. A refund of 1 takes the article and a refund of 3 the number.
  const std::vector<std::pair<Asking, std::string>> cases{
      {target({}), "Choose a target — any of the offered targets"},
      {target({.Kind = CardKind::Creature, .Controller = wire::PlayerRef::Opponent}),
       "Choose a target — an opposing creature"},
      {Asking::PayloadChoice{.Slot = OfferedChoice::DiscardedCard{}}, "Choose a card to discard"},
      {Asking::PayloadChoice{}, "Choose"},
      {Asking::ResourcePayment{.Resource = wire::ResourceType::Sparks, .Owed = 3},
       "Choose Reserve cards worth 3 to flip for the Sparks cost"},
      {Asking::PaymentSubstitution{},
       "Choose how much of the cost to pay in HP instead of flipping Reserve cards"},
      {Asking::CostArm{}, "Choose which of the printed costs to pay"},
      {Asking::VariableValue{.Variable = wire::VariableName::Y}, "Choose a value for Y"},
      {Asking::CostCard{.Cost = wire::Cost::SacrificeCreatures{.Count = 2, .All = true}},
       "Choose a card for the cost — sacrifice all of your creatures"},
      {Asking::ArmySlot{}, "Choose an Army slot for it"},
      {Asking::EquipmentWearer{}, "Choose the creature that wears it"},
      {Asking::TrapZone{}, "Choose a trap zone for it"},
      {Asking::FoundCard{}, "Choose one of the found cards"},
      {Asking::RevealedCard{}, "Choose one of the revealed cards"},
      {Asking::PickedCard{.Position = 2, .Of = 3},
       "Choose card 2 of 3 for the top of your Main Deck"},
      {Asking::InterruptedAction{}, "Choose the action to counter or redirect"},
      {Asking::RedirectedTarget{}, "Choose which of its targets to redirect"},
      {Asking::Substitute{}, "Choose what the redirected target is changed to"},
      {Asking::RefundedCard{.Count = 1}, "Choose a Reserve card for the refund"},
      {Asking::RefundedCard{.Count = 3}, "Choose 3 Reserve cards for the refund"},
      {Asking::CompensationDraws{}, "How many compensation draws do you take?"},
  };
  // Only Asks is filled in; the other members of the question keep their defaults.
  for (const auto& [asks, said] : cases) EXPECT_EQ(PlayWords::Asked({.Asks = asks}), said) << asks;
}

}  // namespace
}  // namespace quennath::words
