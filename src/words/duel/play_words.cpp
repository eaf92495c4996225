/*
 * Turns one offered action or answer into a label and an optional detail for the player. The two
 * public entry points switch on the record's kind, and small helpers look cards up on the board,
 * then fill phrases through Narration. A hidden card is worded as face down with no detail, while
 * a trigger can fall back on the name sent with it. An answer that is a bare number gets its
 * meaning from the question being asked. Positions count from zero in the records and from one in
 * the words. Nothing is kept between calls, so the board and the language are read afresh each
 * time.
 */
#include "words/duel/play_words.h"

#include <cstdint>

#include "wire/rules_markup.h"
#include "words/duel/detail/card_words.h"
#include "words/duel/detail/logic_words.h"
#include "words/duel/narration.h"
#include "words/text_forms.h"

namespace quennath::words {
namespace {

using detail::CardWords;
using detail::LogicWords;
using wire::DuelAction;
using wire::OfferedOption;

std::string FaceDown() { return Narration::Say(Phrase::FaceDownCard); }

std::string CardName(const ShownCard& card) { return *Narration::Card(card.DisplayName); }

// The summary and the printed text go into one phrase as named values, so the phrase, not this
// code, decides how they are arranged.
std::string CardDetail(const ShownCard& card) {
  return Narration::Say(Phrase::CardDetail, "summary", CardWords::Summary(card), "text",
                        CardWords::Says(card.Printing));
}

Wording Worded(Phrase label) { return {Narration::Say(label), {}}; }

// A card the board does not show gets the face-down words and an empty detail, so the wording
// gives away nothing about it beyond the action itself.
Wording Carded(Phrase doing, wire::CardInstanceId id, const IBoardWords& board) {
  const auto card = board.CardFor(id);
  if (!card) return {Narration::Say(doing, "card", FaceDown()), {}};
  return {Narration::Say(doing, "card", CardName(*card)), CardDetail(*card)};
}

/// The Frozen attack, whose target is named whether or not the attacker is shown.
Wording Carded(Phrase doing, wire::CardInstanceId id, const IBoardWords& board,
               wire::CardInstanceId target) {
  // Worked out before the attacker is looked up, because both returns below need it.
  const std::string aimed = CardWords::Named(target, &board);
  const auto card = board.CardFor(id);
  if (!card) return {Narration::Say(doing, "card", FaceDown(), "target", aimed), {}};
  return {Narration::Say(doing, "card", CardName(*card), "target", aimed), CardDetail(*card)};
}

/// The printed effect of the trigger's own kind, its lines on one line; otherwise whether the
/// trigger must fire.
std::string Effect(const std::optional<ShownCard>& card, const wire::PendingTrigger& trigger) {
  if (card && card->Printing) {
    const std::string text = Narration::CardText(card->Printing->RulesText).value_or("");
    const wire::PrintedText printed = wire::RulesMarkup::Parse(text);
    // An effect that is found but has no lines is treated like a missing one, so the result falls
    // through to the mandatory wording instead of an empty detail.
    if (const wire::PrintedEffect* effect = printed.EffectOf(trigger.Trigger);
        effect && !effect->Lines.empty()) {
      std::string lines;
      for (const std::string& line : effect->Lines) {
        if (!lines.empty()) lines += ' ';
        lines += line;
      }
      return lines;
    }
  }
  // An optional trigger without printed text yields an empty string, which leaves the Wording
  // without a detail.
  return trigger.Mandatory ? Narration::Say(Phrase::TriggerMandatory) : std::string();
}

Wording Triggered(Phrase doing, const wire::PendingTrigger& trigger, const IBoardWords& board) {
  const auto card = board.CardFor(trigger.Card);
  // A card the board no longer shows is still named by the name the engine sent with it.
  const std::string name = *Narration::Card(card ? card->DisplayName : trigger.CardName);
  return {Narration::Say(doing, "card", name, "trigger", Narration::Word(trigger.Trigger)),
          Effect(card, trigger)};
}

// The cards are named in the order given and a repeated card is named again. An empty list yields
// an empty string, so the caller words that case by itself.
std::string HandSet(const wire::List<wire::CardInstanceId>& cards, const IBoardWords& board) {
  const std::string separator = Narration::Say(Phrase::ChoiceSeparator);
  std::string set;
  // A flag marks the first card, so the separator depends on position and not on whether the text
  // so far is empty.
  bool first = true;
  for (const wire::CardInstanceId card : cards) {
    if (!first) set += separator;
    first = false;
    set += CardWords::Named(card, &board);
  }
  return set;
}

/// The engine's own English words, translated like card text.
std::string EngineWords(std::string_view english) { return *Narration::Card(english); }

// Whoever is not the viewer is called the opponent, so the words hold for a duel of two seats.
std::string Seat(wire::PlayerId player, wire::PlayerId viewer) {
  return Narration::Say(player == viewer ? Phrase::OptionYou : Phrase::OptionYourOpponent);
}

/// One target of the stack entry being redirected, by its position there.
Wording Targeted(std::int64_t position, const IBoardWords& board) {
  // The plain wording by position, made first because it serves both when no target can be found
  // and when the target is neither a card nor a player. Position 0 reads as number 1.
  const std::string inPlace =
      Narration::Say(Phrase::OptionTargetInPlace, "n", Number(position + 1));
  const auto effect = board.Redirecting();
  // The order matters: a negative position is turned away before it is cast to an unsigned index,
  // and the effect is known to exist before its targets are counted. With two targets, positions 0
  // and 1 pass and 2 falls back.
  if (position < 0 || !effect || position >= static_cast<std::int64_t>(effect->Targets.size())) {
    return {inPlace, {}};
  }
  // From here on the target exists, so each return carries a detail naming the card whose effect
  // is being redirected.
  std::string detail =
      Narration::Say(Phrase::OptionTargetOf, "card", CardWords::Named(effect->Card, &board));
  const wire::UnitRef& unit = effect->Targets[static_cast<std::size_t>(position)];
  if (const auto* card = unit.As<wire::UnitRef::OfCard>()) {
    return {Capitalized(CardWords::Named(card->Card, &board)), std::move(detail)};
  }
  if (const auto* player = unit.As<wire::UnitRef::OfPlayer>()) {
    return {Seat(player->Player, board.Viewer()), std::move(detail)};
  }
  // A target of another kind keeps its number as the label but still says which card it belongs
  // to.
  return {inPlace, std::move(detail)};
}

// Words the action that is waiting by the card behind it: the attacker, the card played, or the
// card of the effect's entry. Any other kind is said by its record name split into words.
std::string Pending(const wire::PendingAction& pending, const IBoardWords& board) {
  switch (pending.Kind()) {
    case wire::PendingAction::Tag::Attack:
      return Narration::Say(
          Phrase::OptionPendingAttack, "card",
          CardWords::Named(pending.Get<wire::PendingAction::Attack>().Attacker, &board));
    case wire::PendingAction::Tag::Play:
      return Narration::Say(
          Phrase::OptionPendingPlay, "card",
          CardWords::Named(pending.Get<wire::PendingAction::Play>().Card, &board));
    case wire::PendingAction::Tag::Effect:
      return Narration::Say(
          Phrase::OptionPendingEffect, "card",
          CardWords::Named(pending.Get<wire::PendingAction::Effect>().Entry.Card, &board));
    default: return Spaced(pending.KindName());
  }
}

/// The answers to how much of a cost to pay in HP, by the number of resources paid so.
Wording Substituted(int value) {
  // Zero and one have phrases of their own. Every other value goes to the counted phrases, which
  // take both the number and its written form.
  if (value == 0)
    return {Narration::Say(Phrase::OptionPayNoHp), Narration::Say(Phrase::OptionPayNoHpDetail)};
  if (value == 1) {
    return {Narration::Say(Phrase::OptionPayHpForOne),
            Narration::Say(Phrase::OptionPayHpForOneDetail)};
  }
  const std::string n = Number(value);
  return {Narration::Counted(Phrase::OptionPayHpForMany, value, n),
          Narration::Counted(Phrase::OptionPayHpForManyDetail, value, n)};
}

// The same number means different things by question: 2 is the third slot for an army slot or trap
// zone, the third alternative for a cost, and two draws for compensation. A question outside these
// cases leaves the bare number as the label.
Wording Counted(int value, const wire::Asking& asks, const IBoardWords& board) {
  switch (asks.Kind()) {
    case wire::Asking::Tag::RedirectedTarget: return Targeted(value, board);
    case wire::Asking::Tag::ArmySlot:
    case wire::Asking::Tag::TrapZone:
      // Widened before the addition, so that adding one cannot overflow an int.
      return {Narration::Say(Phrase::OptionSlot, "n", Number(std::int64_t{value} + 1)), {}};
    case wire::Asking::Tag::CostArm: {
      const auto& costs = asks.Get<wire::Asking::CostArm>().Requirement.Alternatives;
      // An index outside the alternatives leaves the switch and is shown as the plain number
      // below, so a bad index never reaches the list.
      if (value >= 0 && static_cast<std::size_t>(value) < costs.size()) {
        return {Capitalized(LogicWords::CostWords(costs[static_cast<std::size_t>(value)])), {}};
      }
      break;
    }
    case wire::Asking::Tag::CompensationDraws:
      return {LogicWords::Counted(value, Phrase::OptionOneDraw, Phrase::OptionDraws), {}};
    case wire::Asking::Tag::PaymentSubstitution: return Substituted(value);
    default: break;
  }
  return {Number(value), {}};
}

}  // namespace

// Each case reads the record that matches its own tag, so a new kind needs its case and its Get
// changed together. Kinds without a case still get a readable label from the default.
Wording PlayWords::Action(const DuelAction& action, const IBoardWords& board) {
  using Tag = DuelAction::Tag;
  switch (action.Kind()) {
    case Tag::PlayCard:
      return Carded(Phrase::ActionPlay, action.Get<DuelAction::PlayCard>().Card, board);
    case Tag::Attack: {
      const auto& attack = action.Get<DuelAction::Attack>();
      // Without a target the attack takes the ordinary phrase. With one, the fourth argument
      // selects the overload that also names the target.
      if (!attack.Target) return Carded(Phrase::ActionAttack, attack.Attacker, board);
      return Carded(Phrase::ActionAttackFrozen, attack.Attacker, board, *attack.Target);
    }
    case Tag::Block:
      return Carded(Phrase::ActionBlock, action.Get<DuelAction::Block>().Blocker, board);
    case Tag::Equip:
      return Carded(Phrase::ActionEquip, action.Get<DuelAction::Equip>().Equipment, board);
    case Tag::SetTrap:
      return Carded(Phrase::ActionSetTrap, action.Get<DuelAction::SetTrap>().Card, board);
    case Tag::FireTrigger:
      return Triggered(Phrase::ActionFireTrigger, action.Get<DuelAction::FireTrigger>().Trigger,
                       board);
    case Tag::DeclineTrigger:
      return Triggered(Phrase::ActionDeclineTrigger,
                       action.Get<DuelAction::DeclineTrigger>().Trigger, board);
    case Tag::UseQuickEffect:
      return Triggered(Phrase::ActionUseEffect, action.Get<DuelAction::UseQuickEffect>().Effect,
                       board);
    case Tag::EndPhase: return Worded(Phrase::ActionEndPhase);
    case Tag::Pass:
      return {Narration::Say(Phrase::ActionPass), Narration::Say(Phrase::ActionPassDetail)};
    case Tag::TakeOptionalStep: {
      const auto& words = action.Get<DuelAction::TakeOptionalStep>().Words;
      // Wording is spelled out because a bare braced list cannot be an operand of a conditional
      // expression. The engine's own words win over the general phrase when they were sent.
      return words ? Wording{EngineWords(words->Take), {}} : Worded(Phrase::ActionTakeOptionalStep);
    }
    case Tag::DeclineOptionalStep: {
      const auto& words = action.Get<DuelAction::DeclineOptionalStep>().Words;
      return words ? Wording{EngineWords(words->Decline), {}}
                   : Worded(Phrase::ActionDeclineOptionalStep);
    }
    case Tag::TakeFoundCard: return Worded(Phrase::ActionTakeFoundCard);
    case Tag::DeclineFoundCard:
      // The same record is worded as a cancel or as a decline, depending on its UpTo flag.
      return Worded(action.Get<DuelAction::DeclineFoundCard>().UpTo
                        ? Phrase::ActionCancelUpTo
                        : Phrase::ActionDeclineFoundCard);
    case Tag::TakeScriedCard: return Worded(Phrase::ActionTakeRevealedCard);
    case Tag::ReorderRevealedCards:
      return {Narration::Say(Phrase::ActionReorderRevealed),
              Narration::Say(Phrase::ActionReorderRevealedDetail)};
    case Tag::PickCardsInOrder:
      return {Narration::Say(Phrase::ActionPickCardsInOrder),
              Narration::Say(Phrase::ActionPickCardsInOrderDetail)};
    case Tag::Interrupt: return Worded(Phrase::ActionInterrupt);
    case Tag::ChooseBranch: {
      const auto& branch = action.Get<DuelAction::ChooseBranch>();
      // A branch with words of its own is called by them. Otherwise it is numbered from one, so
      // branch 0 reads as 1.
      if (branch.Words) return {EngineWords(*branch.Words), {}};
      return {
          Narration::Say(Phrase::ActionUnnamedBranch, "n", Number(std::int64_t{branch.Branch} + 1)),
          {}};
    }
    case Tag::ChooseDiscard: return Worded(Phrase::ActionChooseDiscard);
    case Tag::ChoosePassOn: return Worded(Phrase::ActionChoosePassOn);
    case Tag::ChooseHandPlays: {
      const auto& cards = action.Get<DuelAction::ChooseHandPlays>().Cards;
      // An empty choice has its own phrase, since the joined names would be an empty string and
      // leave the other phrase with nothing to list.
      if (cards.empty()) return Worded(Phrase::ActionPlayNoneFromHand);
      return {Narration::Say(Phrase::ActionPlayHandSet, "cards", HandSet(cards, board)), {}};
    }
    case Tag::ChooseRefund: return Worded(Phrase::ActionChooseRefund);
    case Tag::ReturnStolenCreature: return Worded(Phrase::ActionReturnStolenCreature);
    case Tag::ChooseTurnOrder:
      return Worded(action.Get<DuelAction::ChooseTurnOrder>().GoFirst ? Phrase::ActionGoFirst
                                                                      : Phrase::ActionGoSecond);
    case Tag::MulliganHand:
      return {Narration::Say(Phrase::ActionMulligan), Narration::Say(Phrase::ActionMulliganDetail)};
    case Tag::KeepHand: return Worded(Phrase::ActionKeepHand);
    case Tag::DrawCompensation: return Worded(Phrase::ActionDrawCompensation);
    case Tag::FinishSettingTraps: return Worded(Phrase::ActionFinishSettingTraps);
    case Tag::LetAttackThrough: return Worded(Phrase::ActionLetAttackThrough);
    case Tag::FinishEquipping: return Worded(Phrase::ActionFinishEquipping);
    case Tag::Concede: return Worded(Phrase::ActionConcede);
    default: return {Spaced(action.KindName()), {}};
  }
}

// The question is consulted only for counted answers; the other kinds carry enough in themselves
// to be worded.
Wording PlayWords::Option(const OfferedOption& option, const wire::Asking& asks,
                          const IBoardWords& board) {
  using Tag = OfferedOption::Tag;
  // By exact kind: a Reserve card to flip is also a named card, and is not worded as one.
  switch (option.Kind()) {
    case Tag::NamedCard: {
      const auto card = board.CardFor(option.Get<OfferedOption::NamedCard>().Card);
      if (!card) return {Capitalized(FaceDown()), {}};
      // An answer's detail is the summary alone, unlike an action's, which also carries the card's
      // printed text.
      return {CardName(*card), CardWords::Summary(*card)};
    }
    case Tag::NamedPlayer:
      return {Seat(option.Get<OfferedOption::NamedPlayer>().Player, board.Viewer()), {}};
    case Tag::NamedPosition:
      // Worded exactly like a counted answer to a redirected-target question, since both end in
      // the same helper.
      return Targeted(option.Get<OfferedOption::NamedPosition>().Position, board);
    case Tag::NamedAction:
      return {Pending(option.Get<OfferedOption::NamedAction>().Action, board), {}};
    case Tag::Counted: return Counted(option.Get<OfferedOption::Counted>().Value, asks, board);
    default: return {Spaced(option.KindName()), {}};
  }
}

// The namespace must be written out: inside this member the bare name would find the member itself
// and call it without end.
std::string PlayWords::Spaced(std::string_view pascal) { return words::Spaced(pascal); }

std::string PlayWords::KindWords(wire::CardKind kind) { return CardWords::KindWords(kind); }

std::string PlayWords::Economy(const wire::CatalogueEntry& printing) {
  return CardWords::Economy(printing);
}

}  // namespace quennath::words
